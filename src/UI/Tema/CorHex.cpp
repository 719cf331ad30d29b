/*
 * Unpacks a packed RGB value and its alpha into a QColor or hexadecimal text.
 */
#include "Tema/CorHex.h"

QColor CorHex::cor() const
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), int(alfa));
}

QString CorHex::description() const
{
    QString texto = u'#' + QStringLiteral("%1").arg(uint(rgb & 0xFFFFFF), 6, 16, QChar(u'0')).toUpper();
    // Alpha 20 on 0x0B1220 gives #0B122014.
    if (alfa != 255)
        texto += QStringLiteral("%1").arg(uint(alfa), 2, 16, QChar(u'0')).toUpper();
    return texto;
}
