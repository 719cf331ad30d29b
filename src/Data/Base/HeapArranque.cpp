#include "Base/HeapArranque.h"

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace HeapArranque {

namespace {

    // mallopt(3)'s default for M_TOP_PAD.
    constexpr int crescimentoPadrao = 128 * 1024;
    constexpr int limiteMapeamento = 1024 * 1024;
    constexpr std::uintptr_t paginaGrande = std::uintptr_t(2) << 20;
    // Under the allocator's threshold for blocks of their own mappings, so
    // they come from the heap.
    constexpr std::size_t bloco = 64 * 1024;

} // namespace

Faixa preparar(std::size_t bytes)
{
    if (bytes < paginaGrande || bytes > (std::size_t(1) << 30))
        return {};
    if (::mallopt(M_TOP_PAD, int(bytes)) != 1)
        return {};
    // Blocks taken until the heap grows (by `bytes` on top of the block that
    // made it grow), then given back: they join its free top.
    char* const fimAntes = static_cast<char*>(::sbrk(0));
    std::vector<void*> blocos;
    blocos.reserve(bytes / bloco + 2);
    char* menor = nullptr;
    while (static_cast<char*>(::sbrk(0)) == fimAntes && blocos.size() < bytes / bloco + 2) {
        void* b = ::malloc(bloco);
        if (!b)
            break;
        blocos.push_back(b);
        if (!menor || static_cast<char*>(b) < menor)
            menor = static_cast<char*>(b);
    }
    for (void* b : blocos)
        ::free(b);
    char* const fim = static_cast<char*>(::sbrk(0));
    if (!menor || fim == fimAntes)
        return {};
    const std::uintptr_t inicio
        = (reinterpret_cast<std::uintptr_t>(menor) + paginaGrande - 1) & ~(paginaGrande - 1);
    const std::uintptr_t termino = reinterpret_cast<std::uintptr_t>(fim) & ~(paginaGrande - 1);
    if (termino <= inicio)
        return {};
    Faixa faixa { reinterpret_cast<char*>(inicio), std::size_t(termino - inicio) };
    // Only advice: without transparent huge pages it changes nothing.
    if (::madvise(faixa.inicio, faixa.bytes, MADV_HUGEPAGE) != 0)
        return {};
    return faixa;
}

void encerrarCrescimento()
{
    ::mallopt(M_TOP_PAD, crescimentoPadrao);
}

void encerrar()
{
    encerrarCrescimento();
    // Setting the growth stopped the allocator from raising its thresholds
    // as large blocks come and go (it raises them to the largest block freed,
    // a window's buffer of several MB). Fixed here instead: blocks up to 1 MB
    // (a page's caches and lists) come from the heap, not from mappings of
    // their own that fault in anew at each use, and a free top over 2 MB goes
    // back to the system (measured: page switches as quick as with the
    // raised thresholds, and less memory held).
    ::mallopt(M_MMAP_THRESHOLD, limiteMapeamento);
    ::mallopt(M_TRIM_THRESHOLD, 2 * limiteMapeamento);
}

} // namespace HeapArranque
