/*
 * Writes a snapshot as JSON text plus a smaller binary first part, and reads it back whole or in
 * steps. gravar replaces the JSON file, takes its identity and stamps the first part with it;
 * lerCabeca accepts that part only while the identity still matches. A stepwise start runs
 * lerCabeca, then lerResto and completar on what lerResto gave, or else lerEmPartes and completar.
 * Those steps rest on membrosDoTopo, which finds where each top-level value lies so the dividends
 * and news can wait undecoded. ler and lerDaConta decode everything at once.
 */
#include "Store/CacheDisco.h"

#include "Base/ArquivoPrivado.h"
#include "Base/DataISO.h"
#include "Conta/Sessao.h"
#include "Rede/Ambiente.h"
#include "Store/CamposBinarios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <functional>

#include <zlib.h>

namespace {

Json::Erro erroEm(const char* chave, Json::Erro::Tipo tipo = Json::Erro::Tipo::dadosCorrompidos)
{
    return Json::Erro { tipo, QString::fromLatin1(chave), {} };
}

// The binary first part: this mark, the JSON file's identity, the length and
// CRC-32 of what follows, then the owner, the time, the goals and the
// portfolio. Another mark is another layout, read as no first part at all.
constexpr char marcaCabeca[8] = { 'D', 'o', 'v', 'a', 'C', 'a', 'b', '1' };

// Goes to disk as raw memory, so field order, sizes and byte order are part of the format:
// changing any of them calls for a new mark. reservado is written as zero and not checked on
// reading.
struct TopoCabeca {
    char marca[8];
    ArquivoPrivado::Identidade json;
    quint64 tamanho;
    quint32 crc;
    quint32 reservado;
};
// Both the writer and lerCabeca copy this struct byte by byte, which is only defined for trivially
// copyable types.
static_assert(std::is_trivially_copyable_v<TopoCabeca>);

quint32 crcDe(const char* dados, qsizetype tamanho)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (tamanho > 0) {
        // zlib takes the length as a 32-bit uInt, so the data goes in pieces of at most 1 GiB: a 3
        // GiB buffer would take three passes, each continuing from the last sum.
        const uInt parte = uInt(std::min<qsizetype>(tamanho, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(dados), parte);
        dados += parte;
        tamanho -= parte;
    }
    return quint32(crc);
}

QByteArray cabecaDe(const CacheDisco::Conteudo& c, const ArquivoPrivado::Identidade& json)
{
    // The fields carry no names, so lerCabeca must read them in this same order and with the same
    // types. Dividends and news are left out on purpose: they are read later from the JSON.
    CamposBinarios::Escritor e;
    e.valor(c.conta);
    // Whole seconds, as in the JSON, so both files give back the same time.
    e.valor(c.salvoEm.toSecsSinceEpoch());
    e.valor(c.metas);
    e.valor(c.carteira);
    TopoCabeca topo {};
    std::memcpy(topo.marca, marcaCabeca, sizeof marcaCabeca);
    topo.json = json;
    topo.tamanho = quint64(e.dados.size());
    topo.crc = crcDe(e.dados.constData(), e.dados.size());
    QByteArray bytes(reinterpret_cast<const char*>(&topo), qsizetype(sizeof topo));
    bytes += e.dados;
    return bytes;
}

// Deletes a file and any temporary a killed write left beside it.
void apagarComSobras(const QString& arquivo)
{
    QFile::remove(arquivo);
    // Where the system has no unnamed temporaries, a killed write leaves a
    // named one beside the file: it holds the account's data too.
    const QFileInfo info(arquivo);
    // The listing below takes any suffix; this narrows it to a dot and six letters or digits. For
    // "cache-x.json", "cache-x.json.aB3dE9" is deleted and "cache-x.json.bak" stays.
    const QRegularExpression sobra(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir pasta = info.absoluteDir();
    const QStringList nomes
        = pasta.entryList({ info.fileName() + QStringLiteral(".*") }, QDir::Files | QDir::Hidden);
    for (const QString& nome : nomes)
        if (sobra.match(nome).hasMatch())
            QFile::remove(pasta.filePath(nome));
}

} // namespace

CacheDisco::CacheDisco(const Ambiente& ambiente) : m_arquivo(pastaPadrao() + u'/' + nomeArquivo(ambiente))
{
}

CacheDisco::CacheDisco(QString arquivo) : m_arquivo(std::move(arquivo))
{
}

QString CacheDisco::arquivoCabeca() const
{
    QString nome = m_arquivo;
    // "cache-x.json" becomes "cache-x.bin"; a name with another ending keeps it, so "x.dat"
    // becomes "x.dat.bin".
    if (nome.endsWith(QStringLiteral(".json")))
        nome.chop(5);
    return nome + QStringLiteral(".bin");
}

QString CacheDisco::pastaPadrao()
{
    // The generic location does not include the application's name, so the program's own folder is
    // added below.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        qFatal("The system names no data folder for this user.");
    return base + QStringLiteral("/dovacarteira");
}

QString CacheDisco::nomeArquivo(const Ambiente& ambiente)
{
    // Without a host the whole address stands in; its slashes must not make folders.
    QString host = ambiente.nomeDoHost();
    host.replace(u'/', QStringLiteral("%2F"));
    return QStringLiteral("cache-") + host + QStringLiteral(".json");
}

QString CacheDisco::contaDa(const Sessao& sessao)
{
    return sessao.conta();
}

Json::Lido<QByteArray> CacheDisco::codificar(const Conteudo& c)
{
    // A snapshot without a valid time is refused as a whole, since decodificar could not read one
    // back.
    if (!c.salvoEm.isValid())
        return falha(erroEm("salvoEm", Json::Erro::Tipo::valorAusente));
    QJsonObject o;
    // Inserts one encoded member and returns nothing, or returns the error with the member's key
    // added to its path. The callers below therefore stop when it does hold a value.
    auto por = [&o](const char* chave, Json::Lido<QJsonValue> v) -> std::optional<Json::Erro> {
        if (!v)
            return std::move(v).erro().dentro(QString::fromLatin1(chave));
        o.insert(QLatin1String(chave), std::move(v).valor());
        return std::nullopt;
    };
    if (auto e = por("carteira", Json::escrever(c.carteira)))
        return falha(*e);
    if (auto e = por("proventos", Json::escrever(c.proventos)))
        return falha(*e);
    if (auto e = por("noticias", Json::escrever(c.noticias)))
        return falha(*e);
    // Goals and owner are optional: when absent, their keys are left out rather than written as
    // null.
    if (c.metas) {
        if (auto e = por("metas", Json::escrever(*c.metas)))
            return falha(*e);
    }
    // Whole seconds in UTC: 2025-03-14T12:34:56Z.
    o.insert(
        QLatin1String("salvoEm"), c.salvoEm.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
    if (!c.conta.isEmpty())
        o.insert(QLatin1String("conta"), c.conta);
    return Json::texto(o);
}

namespace {

// A member's value: none when its text is not JSON, undefined when missing.
using ValorMembro = std::function<std::optional<QJsonValue>(const char* chave)>;

// Keeps three failures apart: text that is not JSON, a missing key, and a value of the wrong
// shape, whose error gets the key added to its path.
template <class T> Json::Lido<T> membroDe(const ValorMembro& valor, const char* chave)
{
    const std::optional<QJsonValue> v = valor(chave);
    if (!v)
        return falha(erroEm(chave));
    if (v->isUndefined())
        return falha(erroEm(chave, Json::Erro::Tipo::chaveAusente));
    auto lido = Json::ler<T>(*v);
    if (!lido)
        return falha(std::move(lido).erro().dentro(QString::fromLatin1(chave)));
    return lido;
}

// Everything but the dividends and the news.
std::optional<Json::Erro> decodificarCabeca(const ValorMembro& valor, CacheDisco::Conteudo& c)
{
    auto carteira = membroDe<CarteiraResposta>(valor, "carteira");
    if (!carteira)
        return std::move(carteira).erro();
    c.carteira = std::move(carteira).valor();

    const std::optional<QJsonValue> salvo = valor("salvoEm");
    if (salvo && salvo->isUndefined())
        return erroEm("salvoEm", Json::Erro::Tipo::chaveAusente);
    // Unparsable text, a value that is not a string and a malformed date all end up as no instant,
    // and so as the same corrupted-data error.
    const auto instante = salvo && salvo->isString() ? DataISO::semFracao(salvo->toString()) : std::nullopt;
    if (!instante)
        return erroEm("salvoEm");
    c.salvoEm = instante->toUTC();

    const std::optional<QJsonValue> metas = valor("metas");
    if (!metas)
        return erroEm("metas");
    // A null here reads like a missing key: no goals.
    if (!metas->isUndefined() && !metas->isNull()) {
        auto lidas = Json::ler<MetasCarteira>(*metas);
        if (!lidas)
            return std::move(lidas).erro().dentro(QStringLiteral("metas"));
        c.metas = std::move(lidas).valor();
    }

    const std::optional<QJsonValue> conta = valor("conta");
    if (!conta)
        return erroEm("conta");
    // A missing owner leaves conta empty, which lerDaConta never matches; an owner that is not a
    // string, null included, makes the snapshot unreadable.
    if (!conta->isUndefined()) {
        if (!conta->isString())
            return erroEm("conta");
        c.conta = conta->toString();
    }
    return std::nullopt;
}

// Where each member of the top-level object lies, its value's text as offset
// and length, found without decoding anything; none when the text is not a
// plain object (a key with an escape or a repeated key included: the whole
// decoder reads those).
std::optional<QHash<QByteArray, std::pair<qsizetype, qsizetype>>> membrosDoTopo(const QByteArray& dados)
{
    // One pass with a single index i that the helpers move too. For {"a":1,"b":[2]} it yields a at
    // offset 5 with length 1 and b at offset 11 with length 3. It checks only the outline; whether
    // each value is valid JSON shows when valorEm decodes it.
    const char* p = dados.constData();
    const qsizetype n = dados.size();
    qsizetype i = 0;
    const auto espacos = [&] {
        while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r'))
            ++i;
    };
    // From an opening quote to just past its closing one.
    const auto texto = [&]() -> bool {
        for (++i; i < n; ++i) {
            // Skips the escaped character, so \" does not end the string.
            if (p[i] == '\\')
                ++i;
            else if (p[i] == '"') {
                ++i;
                return true;
            }
        }
        return false;
    };
    QHash<QByteArray, std::pair<qsizetype, qsizetype>> membros;
    espacos();
    if (i >= n || p[i] != '{')
        return std::nullopt;
    ++i;
    espacos();
    if (i < n && p[i] == '}') {
        ++i;
    } else {
        for (;;) {
            espacos();
            if (i >= n || p[i] != '"')
                return std::nullopt;
            const qsizetype inicioChave = i + 1;
            if (!texto())
                return std::nullopt;
            // i is already past the closing quote, hence the 1 taken off the length.
            const QByteArray chave(p + inicioChave, i - 1 - inicioChave);
            if (chave.contains('\\') || membros.contains(chave))
                return std::nullopt;
            espacos();
            if (i >= n || p[i] != ':')
                return std::nullopt;
            ++i;
            espacos();
            const qsizetype inicio = i;
            // Depth inside the value. Braces and brackets share the count, so a mismatched pair
            // such as [} passes here and is left for the decoding to refuse.
            int fundo = 0;
            while (i < n) {
                const char c = p[i];
                if (c == '"') {
                    // Strings are jumped over whole, so a brace or comma inside one does not
                    // count. At depth 0 the string is the value itself and ends it.
                    if (!texto())
                        return std::nullopt;
                    if (fundo == 0)
                        break;
                    continue;
                }
                if (c == '{' || c == '[') {
                    ++fundo;
                } else if (c == '}' || c == ']') {
                    // A closing brace at depth 0 belongs to the outer object: it ends a bare value
                    // such as a number and is left for the check after the loop.
                    if (fundo == 0)
                        break;
                    if (--fundo == 0) {
                        ++i;
                        break;
                    }
                } else if (fundo == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
                    break;
                }
                ++i;
            }
            // Refuses an empty value, as in {"a":}, and nesting still open when the text ends.
            if (i == inicio || fundo != 0)
                return std::nullopt;
            membros.insert(chave, { inicio, i - inicio });
            espacos();
            if (i < n && p[i] == ',') {
                // The next round demands a quote, so a trailing comma before the closing brace is
                // refused.
                ++i;
                continue;
            }
            if (i < n && p[i] == '}') {
                ++i;
                break;
            }
            return std::nullopt;
        }
    }
    espacos();
    // Anything but white space after the object makes the text not plain.
    if (i != n)
        return std::nullopt;
    return membros;
}

// One member's value read from its own text.
std::optional<QJsonValue> valorEm(const QByteArray& dados, std::pair<qsizetype, qsizetype> onde)
{
    // Wraps the bytes without copying them, so dados must stay alive and unchanged during the
    // parse. onde must come from membrosDoTopo run on these same bytes.
    auto lido = Json::analisar(QByteArray::fromRawData(dados.constData() + onde.first, onde.second));
    if (!lido)
        return std::nullopt;
    return std::move(lido).valor();
}

} // namespace

Json::Lido<CacheDisco::Conteudo> CacheDisco::decodificar(const QByteArray& dados)
{
    auto raiz = Json::analisar(dados);
    if (!raiz)
        return falha(std::move(raiz).erro());
    if (!raiz->isObject())
        return falha(Json::tipoErrado("object"));
    const QJsonObject o = raiz->toObject();
    // Never gives none: the whole text has parsed by now, and a missing key comes back as
    // undefined.
    const ValorMembro valor = [&o](const char* chave) -> std::optional<QJsonValue> {
        return o.value(QLatin1String(chave));
    };

    Conteudo c;
    if (auto erro = decodificarCabeca(valor, c))
        return falha(*erro);
    auto proventos = membroDe<ProventosResposta>(valor, "proventos");
    if (!proventos)
        return falha(std::move(proventos).erro());
    c.proventos = std::move(proventos).valor();
    auto noticias = membroDe<NoticiasResposta>(valor, "noticias");
    if (!noticias)
        return falha(std::move(noticias).erro());
    c.noticias = std::move(noticias).valor();
    return c;
}

// Reads the file once and leaves the dividends and news as positions in its bytes, unless the
// layout forces a full decode.
std::optional<CacheDisco::Partes> CacheDisco::lerJson(bool comCabeca) const
{
    auto dados = ArquivoPrivado::ler(m_arquivo, tamanhoMaximo);
    if (!dados || dados->size() > tamanhoMaximo)
        return std::nullopt;
    Partes partes;
    const auto membros = membrosDoTopo(*dados);
    // Text the scan cannot follow goes to the whole decoder, which has the final word. A file
    // lacking either key lands here too and is refused there for the missing key.
    if (!membros || !membros->contains("proventos") || !membros->contains("noticias")) {
        auto lido = decodificar(*dados);
        if (!lido)
            return std::nullopt;
        if (comCabeca) {
            partes.conteudo = std::move(lido).valor();
        } else {
            // Without comCabeca only these two are handed over, although the whole snapshot had to
            // be decoded to get them.
            partes.conteudo.proventos = std::move(lido->proventos);
            partes.conteudo.noticias = std::move(lido->noticias);
        }
        partes.completo = true;
        return partes;
    }
    if (comCabeca) {
        const QByteArray& bytes = *dados;
        const ValorMembro valor = [&bytes, &membros](const char* chave) -> std::optional<QJsonValue> {
            const auto it = membros->constFind(QByteArray(chave));
            if (it == membros->cend())
                return QJsonValue(QJsonValue::Undefined);
            return valorEm(bytes, *it);
        };
        // A value here is an error, so the snapshot counts as unreadable.
        if (decodificarCabeca(valor, partes.conteudo))
            return std::nullopt;
    }
    partes.proventos = membros->value("proventos");
    partes.noticias = membros->value("noticias");
    // Moved last, because the lookup above reads from these bytes. The positions are offsets, not
    // pointers, so they hold after the move.
    partes.dados = std::move(*dados);
    return partes;
}

std::optional<CacheDisco::Partes> CacheDisco::lerEmPartes() const
{
    return lerJson(true);
}

std::optional<CacheDisco::Partes> CacheDisco::lerCabeca() const
{
    // Taken from the JSON file without reading its content; it is what the first part must name to
    // be accepted.
    const auto json = ArquivoPrivado::identidade(m_arquivo);
    if (!json)
        return std::nullopt;
    const auto dados = ArquivoPrivado::ler(arquivoCabeca(), tamanhoMaximo);
    if (!dados || dados->size() > tamanhoMaximo || dados->size() < qsizetype(sizeof(TopoCabeca)))
        return std::nullopt;
    TopoCabeca topo;
    // Copied out rather than cast in place, since the buffer need not be aligned for the struct.
    std::memcpy(&topo, dados->constData(), sizeof topo);
    const char* corpo = dados->constData() + sizeof topo;
    const qsizetype tamanho = dados->size() - qsizetype(sizeof topo);
    // Ordered from cheap to costly: mark, identity and length are compared before the checksum
    // runs over the whole body. Any mismatch means no first part, and the JSON remains the source.
    if (std::memcmp(topo.marca, marcaCabeca, sizeof marcaCabeca) != 0 || !(topo.json == *json)
        || topo.tamanho != quint64(tamanho) || topo.crc != crcDe(corpo, tamanho))
        return std::nullopt;
    CamposBinarios::Leitor l(corpo, tamanho);
    Partes partes;
    Conteudo& c = partes.conteudo;
    qint64 salvoEm = 0;
    // The same order as in cabecaDe; the fields have no tags that would reveal a swap.
    l.valor(c.conta);
    l.valor(salvoEm);
    l.valor(c.metas);
    l.valor(c.carteira);
    // Bytes left over are refused as well as bytes missing: either means the fields read are not
    // the ones written.
    if (!l.ok() || !l.noFim())
        return std::nullopt;
    c.salvoEm = QDateTime::fromSecsSinceEpoch(salvoEm, Qt::UTC);
    if (!c.salvoEm.isValid())
        return std::nullopt;
    return partes;
}

std::optional<CacheDisco::Partes> CacheDisco::lerResto() const
{
    return lerJson(false);
}

bool CacheDisco::completar(Partes& partes)
{
    // Makes a second call harmless, as the bytes are gone after the first success.
    if (partes.completo)
        return true;
    const auto proventos = valorEm(partes.dados, partes.proventos);
    const auto noticias = valorEm(partes.dados, partes.noticias);
    if (!proventos || !noticias)
        return false;
    // Both are decoded before either is stored, so a failure leaves partes as it was.
    auto p = Json::ler<ProventosResposta>(*proventos);
    auto n = Json::ler<NoticiasResposta>(*noticias);
    if (!p || !n)
        return false;
    partes.conteudo.proventos = std::move(p).valor();
    partes.conteudo.noticias = std::move(n).valor();
    partes.completo = true;
    // Frees the file's text; the two positions mean nothing from here on, and completo keeps them
    // from being used.
    partes.dados.clear();
    return true;
}

void CacheDisco::gravar(const Conteudo& conteudo) const
{
    // Encoded before anything on disk is touched, so a snapshot that cannot be encoded leaves the
    // previous files in place.
    const auto bytes = codificar(conteudo);
    if (!bytes)
        return;

    // A folder only the user can enter, so no one else can list the file or
    // put a link in its place; a link or anything but a file already there
    // (the user's own doing) is left alone, never written through.
    if (!ArquivoPrivado::prepararPasta(QFileInfo(m_arquivo).absolutePath())
        || !ArquivoPrivado::prepararArquivo(m_arquivo, false))
        return;

    if (!ArquivoPrivado::substituir(m_arquivo, bytes.valor()))
        return;

    // The first part for the next start, naming the file just written; a
    // failure leaves one that names the previous file, which is then not read.
    const QString cabeca = arquivoCabeca();
    // Must come after the replacement: an identity taken earlier would name the old file, and
    // lerCabeca would refuse the new first part.
    const auto json = ArquivoPrivado::identidade(m_arquivo);
    if (!json || !ArquivoPrivado::prepararArquivo(cabeca, false))
        return;
    ArquivoPrivado::substituir(cabeca, cabecaDe(conteudo, *json));
}

void CacheDisco::apagar() const
{
    // The JSON goes first: should the second delete fail, the first part left behind has no
    // matching file and is not read.
    apagarComSobras(m_arquivo);
    apagarComSobras(arquivoCabeca());
}

std::optional<CacheDisco::Conteudo> CacheDisco::ler() const
{
    // Read on the UI thread at start: a FIFO here must not hold it.
    const auto dados = ArquivoPrivado::ler(m_arquivo, tamanhoMaximo);
    if (!dados || dados->size() > tamanhoMaximo)
        return std::nullopt;
    auto lido = decodificar(*dados);
    if (!lido)
        return std::nullopt;
    return std::move(lido).valor();
}

std::optional<CacheDisco::Conteudo> CacheDisco::lerDaConta(const QString& conta) const
{
    // Without this, an empty conta would equal the empty owner of a snapshot that names none.
    if (conta.isEmpty())
        return std::nullopt;
    auto conteudo = ler();
    if (!conteudo || conteudo->conta != conta)
        return std::nullopt;
    return conteudo;
}
