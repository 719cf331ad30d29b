#pragma once

#include "Base/Resultado.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>

// A small reader of ZIP archives held in memory: it opens the statement
// workbook. Stored and DEFLATE entries only; ZIP64, encryption and other
// methods are refused, and what the accepted entries expand to is bounded.
namespace ZipLeve {

enum class Erro {
    naoEZip, // not a ZIP archive
    corrompido, // damaged
    naoSuportado, // a feature the reader does not handle
    grandeDemais, // expands beyond the limits
};

// Uncompressed size of one accepted entry, and of all of them together.
inline constexpr qint64 limiteEntrada = 0x1E00000; // 30 MiB
inline constexpr qint64 limiteTotal = 0x5000000; // 80 MiB

using Entradas = QHash<QString, QByteArray>;
using Filtro = std::function<bool(const QString& nome)>;

// The uncompressed bytes of every entry whose name the filter accepts.
// All of them, or one error.
Resultado<Entradas, Erro> entradas(const QByteArray& arquivo, const Filtro& onde);

// Raw DEFLATE (no zlib header) into exactly `tamanho` bytes; a longer stream
// is cut to that size, a shorter or broken one is `corrompido`. The caller
// bounds `tamanho`.
Resultado<QByteArray, Erro> inflar(QByteArrayView dados, qint64 tamanho);

// Little-endian unsigned 32-bit value at `pos`; 0 when fewer than four bytes remain.
quint32 u32(QByteArrayView dados, qint64 pos);

} // namespace ZipLeve
