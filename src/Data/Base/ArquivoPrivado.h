#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files only this user may read (0600), in a folder only this user may enter
// (0700). Nothing here follows a link at the file's own name or the folder's,
// and nothing opens anything but a regular file: a link put in the file's
// place cannot send a write elsewhere, and a FIFO cannot hold the caller
// waiting. Synchronous; the modes of what is already there are tightened.
namespace ArquivoPrivado {

// `pasta` as a folder of this user with mode 0700, created (with its
// parents) when missing. False when it is a link, not a folder, or another
// user's: then nothing is changed.
bool prepararPasta(const QString& pasta);

// Whether `arquivo` may be written: nothing is there (created empty with
// mode 0600 when `criar`), or a regular file of this user, tightened to
// 0600. False for a link, anything else, or another user's file.
bool prepararArquivo(const QString& arquivo, bool criar);

// The bytes of a regular file of this user in a folder of this user, at
// most `maximo` + 1 of them (more than `maximo` means too large), after
// tightening both. None when either is missing, a link, of another kind or
// another user's, or when reading fails.
std::optional<QByteArray> ler(const QString& arquivo, qint64 maximo);

// What tells one version of a file from another: a replaced file is a new
// one (another inode, another time), whatever its size.
struct Identidade {
    qint64 tamanho = 0;
    qint64 modificadoNs = 0;
    quint64 inode = 0;
    quint64 dispositivo = 0;

    bool operator==(const Identidade&) const = default;
};
// The identity of a regular file of this user; none when it is missing, a
// link, of another kind or another user's. Reads nothing of it.
std::optional<Identidade> identidade(const QString& arquivo);

// Replaces the content of `arquivo` with `dados` at once: through a
// temporary that is owner-only before its first byte, renamed over the file
// (a link at the name is replaced, never written through). False when any
// step fails, the old file then left as it was. Any thread.
bool substituir(const QString& arquivo, const QByteArray& dados);

} // namespace ArquivoPrivado
