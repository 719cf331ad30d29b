#include "Base/PaginasAdiante.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A fresh private mapping of `paginas` pages, none of them present yet.
struct Mapeamento {
    explicit Mapeamento(size_t paginas)
        : tamanho(paginas * size_t(::sysconf(_SC_PAGESIZE))),
          base(static_cast<char*>(::mmap(
              nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)))
    {
    }
    ~Mapeamento()
    {
        if (base != MAP_FAILED)
            ::munmap(base, tamanho);
    }

    // How many of its pages are present.
    size_t presentes() const
    {
        const size_t pagina = size_t(::sysconf(_SC_PAGESIZE));
        std::vector<unsigned char> v(tamanho / pagina);
        if (::mincore(base, tamanho, v.data()) != 0)
            return 0;
        size_t n = 0;
        for (unsigned char c : v)
            n += c & 1;
        return n;
    }

    size_t tamanho;
    char* base;
};

TEST(PaginasAdiante, EveryPageOfTheBufferComesInAndKeepsWhatItHolds)
{
    const size_t pagina = size_t(::sysconf(_SC_PAGESIZE));
    Mapeamento m(257);
    ASSERT_NE(m.base, MAP_FAILED);
    // A buffer that starts and ends inside a page, with values already in it.
    char* inicio = m.base + 100;
    const qsizetype bytes = qsizetype(256 * pagina);
    inicio[0] = 'a';
    inicio[pagina * 7] = 'b';
    inicio[bytes - 1] = 'z';
    ASSERT_EQ(m.presentes(), 3u);

    PaginasAdiante adiante(inicio, bytes);
    for (int i = 0; i < 10000 && !adiante.concluidas(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    adiante.parar();
    ASSERT_TRUE(adiante.concluidas());
    EXPECT_EQ(m.presentes(), 257u);
    EXPECT_EQ(inicio[0], 'a');
    EXPECT_EQ(inicio[pagina * 7], 'b');
    EXPECT_EQ(inicio[bytes - 1], 'z');
    for (size_t i = 0; i < m.tamanho; i += 61) {
        const char* c = m.base + i;
        if (c != inicio && c != inicio + pagina * 7 && c != inicio + bytes - 1) {
            ASSERT_EQ(*c, 0) << i;
        }
    }
}

TEST(PaginasAdiante, AStopWaitsForThePageInHandSoTheBufferCanGoAtOnce)
{
    // Far more pages than a stop right away leaves time for: the buffer is
    // unmapped the moment the stop returns (a thread still touching it would
    // end the test).
    for (int vez = 0; vez < 20; ++vez) {
        auto m = std::make_unique<Mapeamento>(16384);
        ASSERT_NE(m->base, MAP_FAILED);
        {
            PaginasAdiante adiante(m->base, qsizetype(m->tamanho));
            if (vez % 2)
                adiante.parar();
            // Otherwise its end stops it.
        }
        m.reset();
    }

    // Nothing to bring in: nothing done.
    PaginasAdiante vazio(nullptr, 4096);
    vazio.parar();
    EXPECT_FALSE(vazio.concluidas());
}

} // namespace
