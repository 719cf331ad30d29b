/*
 * Each function turns a literal RGB and an 8-bit opacity into a new QColor through CorHex and
 * keeps no state; only botao takes an argument, which raises white's opacity from 31 to 56 of 255,
 * about 12% to 22%.
 */
#include "Tema/CoresPalco.h"

#include "Tema/CorHex.h"

namespace CoresPalco {

QColor seloGanho()
{
    return CorHex { 0x3DDC84, 41 }.cor();
}
QColor seloPerda()
{
    return CorHex { 0xFF6B6B, 41 }.cor();
}
QColor seloNeutro()
{
    return CorHex { 0xFFFFFF, 36 }.cor();
}
QColor botao(bool pressionado)
{
    return CorHex { 0xFFFFFF, quint8(pressionado ? 56 : 31) }.cor();
}
QColor bordaBotao()
{
    return CorHex { 0xFFFFFF, 41 }.cor();
}
QColor veu()
{
    return CorHex { 0x12B8EE, 61 }.cor();
}
QColor pontaDaFita()
{
    return CorHex { 0x72E37A, 255 }.cor();
}
QColor origemCadastro()
{
    return CorHex { 0xFFFFFF, 0x52 }.cor();
}
QColor origemAportes()
{
    return CorHex { 0x5AB8FF, 0xFF }.cor();
}
QColor origemTrilho()
{
    return CorHex { 0xFFFFFF, 0x14 }.cor();
}

} // namespace CoresPalco
