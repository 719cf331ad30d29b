#pragma once

#include "Base/Resultado.h"
#include "Importacao/Importacao.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// Reading a statement file the user picked. Only a regular file is read, and
// never more than the import limit plus one byte: a pipe, a device or a file
// that changes while it is read is refused, so what is previewed is one whole,
// fixed file.
namespace ArquivoImportacao {

struct Erro {
    // An import error (empty, too large, not a file), or this reader's or the
    // system's description of a file that could not be opened or read.
    std::variant<ErroImportacao, QString> motivo;

    QString descricao() const;
    bool operator==(const Erro&) const = default;
};

// Which file it is and how it stood: equal marks taken at two moments mean
// nothing wrote to it in between.
struct Marca {
    quint64 dispositivo = 0;
    quint64 no = 0;
    qint64 tamanho = 0;
    qint64 modificadoNs = 0;
    qint64 alteradoNs = 0; // the inode's change time: a rewrite within one mtime tick shows here

    bool operator==(const Marca&) const = default;
};

struct Lido {
    QByteArray dados;
    Marca marca; // the file as it was read
};

// Opening never waits (a named pipe without a writer is refused at once).
Resultado<Lido, Erro> ler(const QString& caminho);

// How the file stands now; none when it can no longer be looked at.
std::optional<Marca> marca(const QString& caminho);

// What a refused file that changed says.
QString textoMudouAoLer();
QString textoMudouDepois();

} // namespace ArquivoImportacao
