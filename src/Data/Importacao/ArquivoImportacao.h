#pragma once

#include "Base/Resultado.h"
#include "Importacao/Importacao.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <variant>

class QIODevice;

// Reading a statement file the user picked. Never more than the import limit
// plus one byte is read, even from a pipe or a device whose size is unknown.
namespace ArquivoImportacao {

struct Erro {
    // An import error (empty, too large), or the system's description of a
    // file that could not be opened or read.
    std::variant<ErroImportacao, QString> motivo;

    QString descricao() const;
    bool operator==(const Erro&) const = default;
};

// How long a pipe or terminal may go without sending anything before the
// reading gives up: the file is read on the UI thread.
inline constexpr std::chrono::milliseconds esperaPadrao { 2000 };

// A named pipe without a writer reads as empty instead of blocking the open.
Resultado<QByteArray, Erro> ler(const QString& caminho, std::chrono::milliseconds espera = esperaPadrao);
// From a device already open for reading (unbuffered, for a pipe to give up
// no more than that); its size is asked only when it is not sequential.
Resultado<QByteArray, Erro> ler(QIODevice& dispositivo, std::chrono::milliseconds espera = esperaPadrao);

} // namespace ArquivoImportacao
