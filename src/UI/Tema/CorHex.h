#pragma once

#include <QColor>
#include <QString>

// One sRGB colour as 0xRRGGBB and an 8-bit opacity.
struct CorHex {
    quint32 rgb = 0;
    quint8 alfa = 255;

    QColor cor() const;
    // "#RRGGBB", with "AA" appended only when not opaque ("#0B122014").
    QString description() const;

    friend constexpr bool operator==(CorHex a, CorHex b) { return a.rgb == b.rgb && a.alfa == b.alfa; }
};

// A colour's light and dark values.
struct ParCor {
    CorHex claro;
    CorHex escuro;

    friend constexpr bool operator==(ParCor a, ParCor b)
    {
        return a.claro == b.claro && a.escuro == b.escuro;
    }
};
