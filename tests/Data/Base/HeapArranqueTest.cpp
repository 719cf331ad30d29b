#include "Base/HeapArranque.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

char* fimDoHeap()
{
    return static_cast<char*>(::sbrk(0));
}

// Whether the system gives huge pages to a range that asks for them.
bool paginasGrandesPedidas()
{
    QFile modo(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!modo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = modo.readAll();
    return texto.contains("[always]") || texto.contains("[madvise]");
}

// The THPeligible line of the mapping that holds `endereco`, from this
// process's smaps; -1 when not found.
int elegivelParaPaginasGrandes(const char* endereco)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const auto alvo = reinterpret_cast<std::uintptr_t>(endereco);
    bool dentro = false;
    // Read whole: a file of /proc tells no size, so it seems to end at once.
    const QList<QByteArray> linhas = smaps.readAll().split('\n');
    for (const QByteArray& linha : linhas) {
        const int traco = linha.indexOf('-');
        const int espaco = linha.indexOf(' ');
        bool ok1 = false, ok2 = false;
        if (traco > 0 && espaco > traco) {
            const std::uintptr_t inicio = linha.left(traco).toULongLong(&ok1, 16);
            const std::uintptr_t fim = linha.mid(traco + 1, espaco - traco - 1).toULongLong(&ok2, 16);
            if (ok1 && ok2) {
                dentro = alvo >= inicio && alvo < fim;
                continue;
            }
        }
        if (dentro && linha.startsWith("THPeligible:"))
            return linha.mid(12).trimmed().toInt();
    }
    return -1;
}

} // namespace

TEST(HeapArranque, LeavesALargeFreeTopThatAsksForHugePages)
{
    const HeapArranque::Faixa faixa = HeapArranque::preparar(HeapArranque::inicial);
    ASSERT_NE(faixa.inicio, nullptr);
    constexpr std::uintptr_t grande = std::uintptr_t(2) << 20;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(faixa.inicio) % grande, 0u);
    EXPECT_EQ(faixa.bytes % grande, 0u);
    // Whole huge pages of the free top: all but the partial ones at its ends.
    EXPECT_GE(faixa.bytes, HeapArranque::inicial - 2 * grande);
    EXPECT_LE(faixa.inicio + faixa.bytes, fimDoHeap());

    // The blocks that follow come from that top, and it holds them.
    std::vector<char*> blocos;
    for (int i = 0; i < 1024; ++i) {
        blocos.push_back(static_cast<char*>(::malloc(4096)));
        blocos.back()[0] = char(i);
    }
    EXPECT_LE(blocos.back() + 4096, fimDoHeap());
    EXPECT_GE(blocos.back(), faixa.inicio);
    if (paginasGrandesPedidas()) {
        EXPECT_EQ(elegivelParaPaginasGrandes(faixa.inicio + faixa.bytes / 2), 1);
    }
    for (char* b : blocos)
        ::free(b);
    HeapArranque::encerrar();
}

TEST(HeapArranque, AfterItsEndFreedMemoryGoesBackToTheSystem)
{
    // 8 MB in blocks the heap serves (under the threshold of their own
    // mappings), within the free top left; how much the heap shrank once
    // they were freed.
    const auto crescerELiberar = [] {
        std::vector<void*> blocos;
        for (int i = 0; i < 256; ++i)
            blocos.push_back(::malloc(32 * 1024));
        char* const cheio = fimDoHeap();
        for (auto it = blocos.rbegin(); it != blocos.rend(); ++it)
            ::free(*it);
        return cheio - fimDoHeap();
    };
    for (const auto& [nome, fim] : { std::pair { "first frame", &HeapArranque::encerrarCrescimento },
             std::pair { "first load", &HeapArranque::encerrar } }) {
        ASSERT_NE(HeapArranque::preparar(HeapArranque::inicial).inicio, nullptr) << nome;
        // While it lasts, memory freed at the top stays for the next blocks.
        EXPECT_EQ(crescerELiberar(), 0) << nome;
        fim();
        // Afterwards the heap gives back most of what it had taken.
        EXPECT_GE(crescerELiberar(), std::ptrdiff_t(6) << 20) << nome;
    }
}

TEST(HeapArranque, AfterTheFirstLoadBlocksUpTo1MBComeFromTheHeap)
{
    // The threshold a fresh process starts with (this one's may have risen).
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ASSERT_NE(HeapArranque::preparar(HeapArranque::inicial).inicio, nullptr);
    HeapArranque::encerrar();
    // Its free top given back, so the next large block does not fit in it.
    ::malloc_trim(0);
    // The heap lies below its end; a block of its own mapping does not.
    const auto doHeap = [](const void* bloco) { return static_cast<const char*>(bloco) < fimDoHeap(); };
    void* medio = ::malloc(std::size_t(512) << 10);
    void* grande = ::malloc(std::size_t(2) << 20);
    EXPECT_TRUE(doHeap(medio));
    EXPECT_FALSE(doHeap(grande));
    ::free(grande);
    ::free(medio);
}

TEST(HeapArranque, ASizeOutOfReasonChangesNothing)
{
    char* const antes = fimDoHeap();
    for (const std::size_t bytes : { std::size_t(0), std::size_t(4096), std::size_t(4) << 30 })
        EXPECT_EQ(HeapArranque::preparar(bytes).inicio, nullptr) << bytes;
    EXPECT_EQ(fimDoHeap(), antes);
}
