#include "Store/CacheDisco.h"

#include "Base/ArquivoPrivado.h"
#include "Base/DataISO.h"
#include "Conta/Sessao.h"
#include "Rede/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

constexpr QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

Json::Erro erroEm(const char* chave, Json::Erro::Tipo tipo = Json::Erro::Tipo::dadosCorrompidos)
{
    return Json::Erro { tipo, QString::fromLatin1(chave), {} };
}

template <class T> Json::Lido<T> membro(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined())
        return falha(erroEm(chave, Json::Erro::Tipo::chaveAusente));
    auto lido = Json::ler<T>(v);
    if (!lido)
        return falha(std::move(lido).erro().dentro(QString::fromLatin1(chave)));
    return lido;
}

} // namespace

CacheDisco::CacheDisco(const Ambiente& ambiente) : m_arquivo(pastaPadrao() + u'/' + nomeArquivo(ambiente))
{
}

CacheDisco::CacheDisco(QString arquivo) : m_arquivo(std::move(arquivo))
{
}

QString CacheDisco::pastaPadrao()
{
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
    if (!c.salvoEm.isValid())
        return falha(erroEm("salvoEm", Json::Erro::Tipo::valorAusente));
    QJsonObject o;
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

Json::Lido<CacheDisco::Conteudo> CacheDisco::decodificar(const QByteArray& dados)
{
    auto raiz = Json::analisar(dados);
    if (!raiz)
        return falha(std::move(raiz).erro());
    if (!raiz->isObject())
        return falha(Json::tipoErrado("object"));
    const QJsonObject o = raiz->toObject();

    Conteudo c;
    auto carteira = membro<CarteiraResposta>(o, "carteira");
    if (!carteira)
        return falha(std::move(carteira).erro());
    c.carteira = std::move(carteira).valor();
    auto proventos = membro<ProventosResposta>(o, "proventos");
    if (!proventos)
        return falha(std::move(proventos).erro());
    c.proventos = std::move(proventos).valor();
    auto noticias = membro<NoticiasResposta>(o, "noticias");
    if (!noticias)
        return falha(std::move(noticias).erro());
    c.noticias = std::move(noticias).valor();

    const QJsonValue salvo = o.value(QLatin1String("salvoEm"));
    if (salvo.isUndefined())
        return falha(erroEm("salvoEm", Json::Erro::Tipo::chaveAusente));
    const auto instante = salvo.isString() ? DataISO::semFracao(salvo.toString()) : std::nullopt;
    if (!instante)
        return falha(erroEm("salvoEm"));
    c.salvoEm = instante->toUTC();

    const QJsonValue metas = o.value(QLatin1String("metas"));
    if (!metas.isUndefined() && !metas.isNull()) {
        auto lidas = Json::ler<MetasCarteira>(metas);
        if (!lidas)
            return falha(std::move(lidas).erro().dentro(QStringLiteral("metas")));
        c.metas = std::move(lidas).valor();
    }

    const QJsonValue conta = o.value(QLatin1String("conta"));
    if (!conta.isUndefined()) {
        if (!conta.isString())
            return falha(erroEm("conta"));
        c.conta = conta.toString();
    }
    return c;
}

void CacheDisco::gravar(const Conteudo& conteudo) const
{
    const auto bytes = codificar(conteudo);
    if (!bytes)
        return;

    // A folder only the user can enter, so no one else can list the file or
    // put a link in its place; a link or anything but a file already there
    // (the user's own doing) is left alone, never written through.
    if (!ArquivoPrivado::prepararPasta(QFileInfo(m_arquivo).absolutePath())
        || !ArquivoPrivado::prepararArquivo(m_arquivo, false))
        return;

    // The new bytes go to a temporary that is owner-only before its first
    // byte, and take the old file's place in one rename at commit.
    QSaveFile arquivo(m_arquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        return;
    if (!arquivo.setPermissions(soDono)) {
        arquivo.cancelWriting();
        return;
    }
    if (arquivo.write(bytes.valor()) != bytes->size()) {
        arquivo.cancelWriting();
        return;
    }
    arquivo.commit();
}

void CacheDisco::apagar() const
{
    QFile::remove(m_arquivo);
    // Where the system has no unnamed temporaries, a killed write leaves a
    // named one beside the file: it holds the account's data too.
    const QFileInfo info(m_arquivo);
    const QRegularExpression sobra(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir pasta = info.absoluteDir();
    const QStringList nomes
        = pasta.entryList({ info.fileName() + QStringLiteral(".*") }, QDir::Files | QDir::Hidden);
    for (const QString& nome : nomes)
        if (sobra.match(nome).hasMatch())
            QFile::remove(pasta.filePath(nome));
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
    if (conta.isEmpty())
        return std::nullopt;
    auto conteudo = ler();
    if (!conteudo || conteudo->conta != conta)
        return std::nullopt;
    return conteudo;
}
