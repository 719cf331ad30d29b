/*
 * Keeps files and their folder private to the effective user by opening them first and then
 * checking and tightening what was opened. The preparing and reading functions go through
 * proprioCom, which judges the descriptor rather than the path. Reading opens the folder first and
 * the file relative to it. Replacing goes through a temporary file instead, and the identity is
 * taken from the name without opening anything.
 */
#include "Base/ArquivoPrivado.h"

#include "Base/Descritor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ArquivoPrivado {
namespace {

constexpr mode_t modoPasta = 0700;
constexpr mode_t modoArquivo = 0600;

// O_NOFOLLOW covers only the last component of the path: links among the parents are still
// followed. On failure errno is left for the caller, and prepararArquivo depends on it.
int abrir(const QString& caminho, int bandeiras, mode_t modo = 0)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(caminho).constData(), bandeiras | O_CLOEXEC | O_NOFOLLOW, modo);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// What `fd` is must be of `tipo` and this user's; then its mode is `modo`.
bool proprioCom(int fd, mode_t tipo, mode_t modo)
{
    struct stat st { };
    // Asked of the open descriptor, so a name swapped in the meantime cannot make the check and
    // the fchmod concern different files.
    if (::fstat(fd, &st) != 0 || (st.st_mode & S_IFMT) != tipo || st.st_uid != ::geteuid())
        return false;
    // The mask takes in the set-id and sticky bits too: a folder at 01700 is brought back to 0700.
    return (st.st_mode & 07777) == modo || ::fchmod(fd, modo) == 0;
}

Descritor abrirPasta(const QString& pasta)
{
    Descritor d(abrir(pasta, O_RDONLY | O_DIRECTORY));
    if (d.valido() && !proprioCom(d.fd(), S_IFDIR, modoPasta))
        return Descritor(-1);
    return d;
}

} // namespace

bool prepararPasta(const QString& pasta)
{
    // Cleaning drops a trailing slash, with which the system would resolve a link in spite of
    // O_NOFOLLOW.
    const QString limpa = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    const QByteArray nome = QFile::encodeName(limpa);
    // ENOENT means a parent is missing. Any other failure, such as a folder already there, is left
    // for abrirPasta to judge, as is the result of the second mkdir.
    if (::mkdir(nome.constData(), modoPasta) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(limpa).absolutePath());
        ::mkdir(nome.constData(), modoPasta);
    }
    return abrirPasta(limpa).valido();
}

bool prepararArquivo(const QString& arquivo, bool criar)
{
    // Without O_NONBLOCK a FIFO would hold the open until a writer came.
    Descritor d(abrir(arquivo, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!d.valido()) {
        // A link fails with ELOOP, so it is refused here and not taken for a missing file.
        if (errno != ENOENT)
            return false;
        if (!criar)
            return true;
        // O_EXCL makes this fail if something took the name since the first open.
        Descritor novo(abrir(arquivo, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY, modoArquivo));
        return novo.valido() && proprioCom(novo.fd(), S_IFREG, modoArquivo);
    }
    return proprioCom(d.fd(), S_IFREG, modoArquivo);
}

std::optional<QByteArray> ler(const QString& arquivo, qint64 maximo)
{
    const QFileInfo info(arquivo);
    const Descritor pasta = abrirPasta(info.absolutePath());
    if (!pasta.valido())
        return std::nullopt;
    int fd;
    do
        fd = ::openat(pasta.fd(), QFile::encodeName(info.fileName()).constData(),
            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    const Descritor d(fd);
    if (!d.valido() || !proprioCom(d.fd(), S_IFREG, modoArquivo))
        return std::nullopt;

    QByteArray dados;
    // Room for the whole file at once: a large one is not copied while it grows.
    struct stat estado {};
    if (::fstat(d.fd(), &estado) == 0 && estado.st_size > 0)
        dados.reserve(qsizetype(std::min<qint64>(estado.st_size, maximo) + 1));
    char bloco[64 * 1024];
    while (dados.size() <= maximo) {
        // One byte past the limit is let in to reveal a file that is too large: with `maximo`
        // 100000 the reads ask for 65536 and then 34465 bytes, and a size of 100001 ends the loop.
        const qint64 falta = std::min<qint64>(qint64(sizeof bloco), maximo + 1 - dados.size());
        const ssize_t n = ::read(d.fd(), bloco, size_t(falta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        dados.append(bloco, qsizetype(n));
    }
    return dados;
}

std::optional<Identidade> identidade(const QString& arquivo)
{
    struct stat st { };
    // lstat describes a link itself, not its target, so a link fails the test for a regular file.
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0 || (st.st_mode & S_IFMT) != S_IFREG
        || st.st_uid != ::geteuid())
        return std::nullopt;
    return Identidade { qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
        quint64(st.st_ino), quint64(st.st_dev) };
}

bool substituir(const QString& arquivo, const QByteArray& dados)
{
    QSaveFile novo(arquivo);
    if (!novo.open(QIODevice::WriteOnly))
        return false;
    // The mode is set before the first byte is written; on failure the temporary is dropped and
    // the old file stays.
    if (!novo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || novo.write(dados) != dados.size()) {
        novo.cancelWriting();
        return false;
    }
    return novo.commit();
}

} // namespace ArquivoPrivado
