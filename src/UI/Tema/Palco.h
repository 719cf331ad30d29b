#pragma once

// The two stage flags. A view that draws on the dark page header stage, or
// that shows a ribbon complete at once, is told so by its parent through
// these, passed down explicitly: both are false unless a view above sets them.
struct SinaisPalco {
    // Drawn on the stage: signed changes take their stage colours.
    bool sobrePalco = false;
    // A ribbon appears complete at once instead of drawing itself.
    bool fitaPronta = false;

    // The flags as the stage hands them to its content.
    SinaisPalco noPalco() const
    {
        SinaisPalco s = *this;
        s.sobrePalco = true;
        return s;
    }

    bool operator==(const SinaisPalco&) const = default;
};
