#pragma once

#include "Base/Resultado.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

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

// Where the data of an accepted entry lies in the archive.
struct Local {
    qint64 inicio = 0;
    qint64 comprimido = 0; // length of the data in the archive
    qint64 tamanho = 0; // declared uncompressed size
    bool deflate = false;
    QByteArray inflado; // a DEFLATE entry's bytes, when the check kept them
};
using Indice = QHash<QString, Local>;

// The same checks and the same answer as `entradas`, every DEFLATE entry
// decoded once, but only where each entry lies is kept: its bytes are read
// again, piece by piece, when needed. DEFLATE entries are kept decoded
// while together they stay within `guardar` bytes, so a small workbook is
// inflated once.
Resultado<Indice, Erro> indice(const QByteArray& arquivo, const Filtro& onde, qint64 guardar = 0);

// The bytes of one entry of an index, a piece at a time: what `entradas`
// gives for it, without holding it whole.
class Leitor final {
public:
    Leitor(const QByteArray& arquivo, const Local& local);
    ~Leitor();
    Leitor(Leitor&&) noexcept;
    Leitor& operator=(Leitor&&) noexcept;

    // Writes the next bytes into `destino`, at most `espaco` of them; 0 at
    // the end. A stream that breaks ends the entry early and sets `falhou`.
    qint64 ler(char* destino, qint64 espaco);
    bool falhou() const;

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

// Raw DEFLATE (no zlib header) into exactly `tamanho` bytes; a longer stream
// is cut to that size, a shorter or broken one is `corrompido`. The caller
// bounds `tamanho`.
Resultado<QByteArray, Erro> inflar(QByteArrayView dados, qint64 tamanho);

// Little-endian unsigned 32-bit value at `pos`; 0 when fewer than four bytes remain.
quint32 u32(QByteArrayView dados, qint64 pos);

} // namespace ZipLeve
