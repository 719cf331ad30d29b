/*
 * Reads a chosen file through a single descriptor, so the checks, the bytes and the marks all
 * concern the same open file even if its path is pointed elsewhere meanwhile. The state is taken
 * before and after the read and compared; the bytes are handed out only if both agree. The mark
 * returned with them can later be compared with a fresh one taken by path, to learn whether the
 * file has changed since. Failures come back as an import error or as the system's own text.
 */
#include "Importacao/ArquivoImportacao.h"

#include "Base/Descritor.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArquivoImportacao {

QString Erro::descricao() const
{
    if (const auto* e = std::get_if<ErroImportacao>(&motivo))
        return e->errorDescription();
    return std::get<QString>(motivo);
}

QString textoMudouAoLer()
{
    return QCoreApplication::translate(
        "ArquivoImportacao", "The file changed while it was being read. Wait until it’s saved and choose it again.");
}

QString textoMudouDepois()
{
    return QCoreApplication::translate(
        "ArquivoImportacao", "The file changed after it was read. Choose it again to see what it holds now.");
}

namespace {

    Erro doSistema(int codigo)
    {
        return Erro { qt_error_string(codigo) };
    }

    Marca marcaDe(const struct stat& info)
    {
        // Seconds are widened to 64 bits before the multiplication, then the nanoseconds are
        // added: 2 s and 5 ns become 2'000'000'005.
        return Marca {
            .dispositivo = quint64(info.st_dev),
            .no = quint64(info.st_ino),
            .tamanho = qint64(info.st_size),
            .modificadoNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            .alteradoNs = qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec,
        };
    }

} // namespace

Resultado<Lido, Erro> ler(const QString& caminho)
{
    constexpr qint64 limite = CorpoImportacao::limiteArquivo;
    const QByteArray nome = QFile::encodeName(caminho);
    // Non-blocking: opening a named pipe would otherwise wait for a writer.
    const Descritor d(::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (d.fd() < 0)
        return falha(doSistema(errno));
    struct stat antes {};
    if (::fstat(d.fd(), &antes) != 0)
        return falha(doSistema(errno));
    // On Linux a directory opens read-only without error, so it has to be caught here.
    if (S_ISDIR(antes.st_mode))
        return falha(doSistema(EISDIR));
    // A pipe, a socket or a device has no fixed contents to preview.
    if (!S_ISREG(antes.st_mode))
        return falha(Erro { ErroImportacao(ErroImportacao::formatoDesconhecido) });
    // Spares reading a file already too large; the loop below still keeps its own bound, since the
    // file may grow.
    if (antes.st_size > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });

    QByteArray dados;
    dados.reserve(qsizetype(antes.st_size) + 1);
    char bloco[64 * 1024];
    while (dados.size() <= limite) {
        // At least 1 while the loop runs, so a read of 0 bytes can only mean the end. With exactly
        // `limite` bytes held, one more is asked for, which tells a file at the limit from one
        // past it.
        const qint64 falta = limite + 1 - dados.size();
        const ssize_t lidos = ::read(d.fd(), bloco, size_t(std::min<qint64>(sizeof bloco, falta)));
        if (lidos > 0) {
            dados.append(bloco, qsizetype(lidos));
            continue;
        }
        if (lidos == 0)
            break;
        // A signal cut the call short before any byte came: try again.
        if (errno == EINTR)
            continue;
        return falha(doSistema(errno));
    }
    if (dados.size() > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    struct stat depois {};
    if (::fstat(d.fd(), &depois) != 0)
        return falha(doSistema(errno));
    // Bytes beyond the size it had, or a size or time that moved: something
    // wrote to it while it was read, and the bytes may be half of each.
    if (dados.size() != antes.st_size || marcaDe(depois) != marcaDe(antes))
        return falha(Erro { textoMudouAoLer() });
    // Tested after the comparison, so a file truncated during the read is reported as changed, not
    // as empty.
    if (dados.isEmpty())
        return falha(Erro { ErroImportacao(ErroImportacao::arquivoVazio) });
    return Lido { std::move(dados), marcaDe(depois) };
}

std::optional<Marca> marca(const QString& caminho)
{
    // Looks the path up anew: a file saved by replacing the old one shows another inode, and its
    // mark differs.
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    return marcaDe(info);
}

} // namespace ArquivoImportacao
