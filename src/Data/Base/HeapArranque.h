#pragma once

#include <cstddef>

// The main thread's heap during start-up. The first window allocates a few
// megabytes in small blocks (widgets, the fonts' layout tables, text layouts)
// and each new page of them costs a fault, which is dear on a virtual
// machine. Grown in one large step over which huge pages are asked for, those
// faults become a few; after the first frame the heap grows and shrinks as
// the allocator's defaults have it again, and after the first load its
// thresholds for large blocks are set for the pages' work.
namespace HeapArranque {

// What the first window of a large portfolio takes, with room.
inline constexpr std::size_t inicial = std::size_t(16) << 20;

struct Faixa {
    char* inicio = nullptr;
    std::size_t bytes = 0;
};

// Leaves at least `bytes` free at the top of the main heap, grows it by that
// much at each step from now on, and asks for huge pages over the free top
// (whole, aligned ones only). Before any other thread allocates. Returns the
// range advised (empty when the heap could not grow or no huge page fits).
Faixa preparar(std::size_t bytes);
// The allocator's default growth again (once the first frame is drawn):
// memory freed from then on goes back to the system as before; what is in
// use stays where it is.
void encerrarCrescimento();
// That, and the allocator's thresholds for large blocks, which it no longer
// moves by itself once the growth was set: blocks up to 1 MB from the heap,
// a free top over 2 MB given back (once the first load has ended).
void encerrar();

} // namespace HeapArranque
