#pragma once

// The margins of the inspector column's panels, shared by the column's own
// frame and the panels the pages give it, so the two line up.
struct MargensPainel {
    static constexpr int lados = 22;
    static constexpr int topo = 20;
};
