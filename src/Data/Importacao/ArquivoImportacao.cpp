#include "Importacao/ArquivoImportacao.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArquivoImportacao {

QString Erro::descricao() const
{
    if (const auto* e = std::get_if<ErroImportacao>(&motivo))
        return e->errorDescription();
    return std::get<QString>(motivo);
}

namespace {

    Erro semDados()
    {
        return Erro { QCoreApplication::translate("ArquivoImportacao", "The file stopped sending data.") };
    }

    Erro doSistema(int codigo)
    {
        return Erro { qt_error_string(codigo) };
    }

    // Closes the descriptor on every way out.
    struct Descritor {
        int fd;
        ~Descritor()
        {
            if (fd >= 0)
                ::close(fd);
        }
    };

} // namespace

Resultado<QByteArray, Erro> ler(QIODevice& dispositivo, std::chrono::milliseconds espera)
{
    constexpr qint64 limite = CorpoImportacao::limiteArquivo;
    if (!dispositivo.isSequential() && dispositivo.size() > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });

    QByteArray dados;
    dados.reserve(
        qsizetype(std::min<qint64>(dispositivo.isSequential() ? 64 * 1024 : dispositivo.size(), limite) + 1));
    char bloco[64 * 1024];
    while (dados.size() <= limite) {
        const qint64 falta = limite + 1 - dados.size();
        const qint64 lidos = dispositivo.read(bloco, std::min<qint64>(sizeof bloco, falta));
        if (lidos < 0)
            return falha(Erro { dispositivo.errorString() });
        if (lidos == 0) {
            // A pipe may have nothing yet without being at its end.
            if (dispositivo.isSequential() && !dispositivo.atEnd()) {
                if (dispositivo.waitForReadyRead(int(espera.count())))
                    continue;
                return falha(semDados());
            }
            break;
        }
        dados.append(bloco, qsizetype(lidos));
    }
    if (dados.isEmpty())
        return falha(Erro { ErroImportacao(ErroImportacao::arquivoVazio) });
    if (dados.size() > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    return dados;
}

Resultado<QByteArray, Erro> ler(const QString& caminho, std::chrono::milliseconds espera)
{
    constexpr qint64 limite = CorpoImportacao::limiteArquivo;
    const QByteArray nome = QFile::encodeName(caminho);
    // Non-blocking: opening a named pipe would otherwise wait for a writer.
    Descritor d { ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) };
    if (d.fd < 0)
        return falha(doSistema(errno));
    struct stat info {};
    if (::fstat(d.fd, &info) != 0)
        return falha(doSistema(errno));
    if (S_ISDIR(info.st_mode))
        return falha(doSistema(EISDIR));
    if (S_ISREG(info.st_mode) && info.st_size > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });

    QByteArray dados;
    dados.reserve(qsizetype(std::min<qint64>(S_ISREG(info.st_mode) ? info.st_size : 64 * 1024, limite) + 1));
    char bloco[64 * 1024];
    while (dados.size() <= limite) {
        const qint64 falta = limite + 1 - dados.size();
        const ssize_t lidos = ::read(d.fd, bloco, size_t(std::min<qint64>(sizeof bloco, falta)));
        if (lidos > 0) {
            dados.append(bloco, qsizetype(lidos));
            continue;
        }
        if (lidos == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return falha(doSistema(errno));
        // A pipe or terminal with nothing yet: wait a bounded while.
        pollfd p { d.fd, POLLIN, 0 };
        int pronto;
        do
            pronto = ::poll(&p, 1, int(espera.count()));
        while (pronto < 0 && errno == EINTR);
        if (pronto < 0)
            return falha(doSistema(errno));
        if (pronto == 0)
            return falha(semDados());
    }
    if (dados.isEmpty())
        return falha(Erro { ErroImportacao(ErroImportacao::arquivoVazio) });
    if (dados.size() > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    return dados;
}

} // namespace ArquivoImportacao
