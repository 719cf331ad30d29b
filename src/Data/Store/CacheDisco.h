#pragma once

#include "Base/Json.h"
#include "Noticias/Noticias.h"
#include "Registros/Carteira.h"
#include "Registros/Metas.h"
#include "Registros/Proventos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

struct Ambiente;
struct Sessao;

// The last portfolio, dividends, news and goals the signed-in account loaded,
// kept in one JSON file so the next launch shows them before the first answer.
// Each backend has its own file, `cache-<host>.json`. Beside it,
// `cache-<host>.bin` holds what the first window shows (the portfolio,
// goals, owner and time) in a binary form that reads in a few milliseconds;
// it names the version of the JSON file it was written with and is read
// only while that file is still the same, so a JSON file an earlier version
// wrote (or replaced) is read as before.
//
// The file and the temporary it is written through are owner-only (0600)
// from the first byte, in a folder only the user can enter (0700); a write
// replaces the whole file at once, so a crash or a kill mid-write leaves the
// previous snapshot as it was. A link or anything but a regular file at the
// file's name or the folder's is neither read nor written through, and a
// read tightens the modes of both. The file also names the account it
// belongs to, and a snapshot of another account is never read.
//
// Every operation is synchronous (the store calls them on the UI thread) and
// silent: a failed write or delete leaves whatever file was there.
class CacheDisco final {
public:
    struct Conteudo {
        CarteiraResposta carteira;
        ProventosResposta proventos;
        NoticiasResposta noticias;
        QDateTime salvoEm; // when the portfolio was loaded; kept to the whole second
        std::optional<MetasCarteira> metas;
        // Whose session loaded it (`contaDa`); a snapshot without an owner,
        // or of another, is never read.
        QString conta;

        bool operator==(const Conteudo&) const = default;
    };

    // The production file of this backend, in the user's data folder. Touches no file.
    explicit CacheDisco(const Ambiente& ambiente);
    // Any file (tests).
    explicit CacheDisco(QString arquivo);

    // `<user data folder>/dovacarteira`; stops the program when the system names no such folder.
    static QString pastaPadrao();
    // "cache-" + the backend's host + ".json".
    static QString nomeArquivo(const Ambiente& ambiente);
    // The owner written into a snapshot: the session's user id, else its
    // e-mail in lower case; empty when the session names neither.
    static QString contaDa(const Sessao& sessao);

    const QString& arquivo() const { return m_arquivo; }
    // The binary first part beside the file.
    QString arquivoCabeca() const;

    void gravar(const Conteudo& conteudo) const;
    // Deletes the snapshot and any temporary a killed write left behind.
    void apagar() const;

    // The snapshot, or none when the file is missing, unreadable, too large
    // or not in the format.
    std::optional<Conteudo> ler() const;
    // The snapshot only when it belongs to this account (a non-empty identity).
    std::optional<Conteudo> lerDaConta(const QString& conta) const;

    // The snapshot in two steps, for the start: what the first window shows
    // (`conteudo`, its dividends and news left empty) decoded at once, and
    // the dividends' and news' text, most of the file, kept to be decoded
    // by `completar`. A file whose layout is not this program's plain one
    // comes decoded whole (`completo`).
    struct Partes {
        Conteudo conteudo;
        bool completo = false;
        QByteArray dados; // the file, while the rest waits
        std::pair<qsizetype, qsizetype> proventos; // offset and length in `dados`
        std::pair<qsizetype, qsizetype> noticias;
    };
    std::optional<Partes> lerEmPartes() const;
    // The first step from the binary first part: `conteudo` without
    // dividends and news, nothing of the JSON read. None when that part is
    // missing, damaged, or not of the JSON file now in place.
    std::optional<Partes> lerCabeca() const;
    // The second step's bytes after `lerCabeca`: the JSON file, with where
    // its dividends and news lie (or, in a layout not this program's plain
    // one, those two decoded: `completo`). None when it does not read.
    std::optional<Partes> lerResto() const;
    // Decodes the rest into `partes.conteudo`; false when it is not in the
    // format (the snapshot then counts as unreadable, as with `ler`).
    static bool completar(Partes& partes);

    static Json::Lido<QByteArray> codificar(const Conteudo& conteudo);
    static Json::Lido<Conteudo> decodificar(const QByteArray& dados);

    // A file larger than this is not a snapshot this program wrote.
    static constexpr qint64 tamanhoMaximo = 64 * 1024 * 1024;

private:
    // The JSON file in two steps; `comCabeca`: the first step is decoded too.
    std::optional<Partes> lerJson(bool comCabeca) const;

    QString m_arquivo;
};
