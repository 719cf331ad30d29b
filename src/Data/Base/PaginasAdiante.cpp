#include "Base/PaginasAdiante.h"

#include "Base/Fases.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A batch: a stop waits for one at most.
constexpr qsizetype paginasPorLote = 64;

} // namespace

PaginasAdiante::PaginasAdiante(void* inicio, qsizetype bytes)
{
    if (!inicio || bytes <= 0)
        return;
    m_linha = std::thread([this, inicio = static_cast<char*>(inicio), bytes] { percorrer(inicio, bytes); });
}

PaginasAdiante::~PaginasAdiante()
{
    parar();
}

void PaginasAdiante::parar()
{
    m_parar.store(true, std::memory_order_relaxed);
    if (m_linha.joinable())
        m_linha.join();
}

void PaginasAdiante::percorrer(char* inicio, qsizetype bytes)
{
    const auto pagina = static_cast<qsizetype>(::sysconf(_SC_PAGESIZE));
    if (pagina <= 0)
        return;
    const auto endereco = reinterpret_cast<quintptr>(inicio);
    // Whole pages only for the kernel; every page that holds a byte of the
    // buffer is touched, at a byte of the buffer.
    char* alinhado = inicio - (endereco % pagina);
    char* const fim = inicio + bytes;
    const qsizetype lote = paginasPorLote * pagina;
    while (alinhado < fim) {
        if (m_parar.load(std::memory_order_relaxed))
            return;
        char* const ate = std::min(alinhado + lote, fim);
        // The kernel maps the batch's pages at once (an older kernel that
        // does not know the advice leaves it to the touches).
        (void)::madvise(alinhado, static_cast<size_t>(ate - alinhado), MADV_POPULATE_WRITE);
        for (char* p = alinhado; p < ate; p += pagina)
            std::atomic_ref<char>(*std::max(p, inicio)).fetch_or(0, std::memory_order_relaxed);
        alinhado = ate;
    }
    m_concluidas.store(true, std::memory_order_release);
    Fases::marcar("paginas");
}
