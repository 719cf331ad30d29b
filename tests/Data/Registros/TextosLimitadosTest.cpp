// A server (or a snapshot, or a sample file) may send any amount of text in
// any field. What a record keeps of a text the screen shows is cut where it is
// read, to a length fit for its kind, at a user-perceived character; short
// texts and everything else read as sent.

#include "Api/Avisos.h"
#include "Base/Texto.h"
#include "Formularios/Lancamentos.h"
#include "Mercado/TopMovimentos.h"
#include "Noticias/Noticias.h"
#include "Registros/ApiErro.h"
#include "Registros/Carteira.h"
#include "Registros/Composicao.h"
#include "Registros/Metas.h"
#include "Registros/Perfil.h"
#include "Registros/Proventos.h"
#include "Registros/Tickers.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Has to exceed every limit used below, or the expected run of `limite` letters would be longer
// than the text sent.
constexpr qsizetype longo = 100'000;

// A JSON answer with every "@" replaced by a text of `longo` characters.
QJsonValue com(const char* modelo)
{
    // The replacement works on the raw JSON, so one template can fill many fields at once, and "@"
    // cannot stand in it for anything else. "W" needs no escaping and is both one UTF-16 unit and
    // one character, so sizes and character counts agree.
    const QString texto = QString::fromUtf8(modelo).replace(u'@', QString(longo, u'W'));
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8());
    // A template that fails to parse gives a null document and reaches the reader as an empty
    // object; the mistake then shows in `ler` or in the comparison of texts, not here.
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

// The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used
// in a function that returns T. On a failed read the template is printed and an empty T is handed
// back.
template <class T> T ler(const char* modelo)
{
    auto r = Json::ler<T>(com(modelo));
    EXPECT_TRUE(r.ok()) << modelo;
    return r ? r.valor() : T {};
}

// An absent text becomes one that cannot equal the expected run of "W", so a field the reader
// dropped fails the comparison with a readable message and no empty optional is dereferenced.
QString ou(const std::optional<QString>& t)
{
    return t.value_or(QStringLiteral("(none)"));
}

TEST(TextosLimitados, EveryTextARecordShowsIsCutToItsKindsLength)
{
    using L = std::function<QStringList()>;
    namespace Lim = Texto::Limite;
    // Each row holds a function, not its result, so the reading runs inside the loop, under the
    // trace that names the row.
    struct Caso {
        const char* onde;
        L textos;
        qsizetype limite;
    } casos[] = {
        { "asset ticker", [] { return QStringList { ler<Ativo>(R"({"ticker": "@"})").ticker }; }, Lim::codigo },
        { "asset names",
            [] {
                // One object fills the nine texts that share this limit, the two inside "rf" among
                // them. A field added to the template is checked only if the list below returns it
                // too.
                const Ativo a = ler<Ativo>(R"({"ticker": "X", "nome": "@", "classe": "@", "setor": "@",
                    "tipo": "@", "perfil": "@", "preco_fonte": "@", "cotacao_fonte": "@",
                    "rf": {"emissor": "@", "tipo": "@"}})");
                return QStringList { ou(a.nome), ou(a.classe), ou(a.setor), ou(a.tipo), ou(a.perfil),
                    ou(a.preco_fonte), a.cotacao_fonte.value_or(QString()), ou(a.rf->emissor), ou(a.rf->tipo) };
            },
            Lim::nome },
        { "asset signal and closing",
            [] {
                const Ativo a = ler<Ativo>(R"({"ticker": "X", "sinais": [{"tipo": "t", "gravidade": "alta",
                    "texto": "@"}], "encerrado": {"motivo": "m", "texto": "@"}})");
                return QStringList { a.sinais->first().texto, a.encerrado->texto };
            },
            Lim::titulo },
        { "closing detail",
            [] {
                return QStringList { ou(ler<Ativo>(R"({"ticker": "X", "encerrado": {"motivo": "m", "texto": "t",
                    "detalhe": "@"}})").encerrado->detalhe) };
            },
            Lim::corpo },
        { "article headline",
            [] { return QStringList { ou(ler<Artigo>(R"({"titulo": "@"})").titulo) }; }, Lim::titulo },
        { "article source and tags",
            [] {
                // The source comes in two places, at the top and inside "raw", and each must be
                // cut on its own; tags are cut one by one.
                const Artigo a = ler<Artigo>(R"({"fonte": "@", "raw": {"fonte": "@"}, "tags": ["@", "b"]})");
                return QStringList { ou(a.fonteServidor), ou(a.raw->fonte), a.tags->first() };
            },
            Lim::nome },
        { "article body",
            [] { return QStringList { ou(ler<Artigo>(R"({"descricao": "@"})").descricao) }; }, Lim::corpo },
        { "article tickers",
            [] { return ler<Artigo>(R"({"tickers": ["@"], "tickers_em_carteira": ["@"]})").tickers.value(); },
            Lim::codigo },
        { "alert title",
            [] {
                return QStringList { ler<AvisoConta>(R"({"id": "1", "tipo": "t", "grupo": "g", "titulo": "@",
                    "corpo": "c", "rota": {}})").titulo };
            },
            Lim::titulo },
        { "alert bodies",
            [] {
                const AvisoConta a = ler<AvisoConta>(R"({"id": "1", "tipo": "t", "grupo": "g", "titulo": "t",
                    "corpo": "@", "corpo_sem_valores": "@", "rota": {}})");
                return QStringList { a.corpo, ou(a.corpo_sem_valores) };
            },
            Lim::corpo },
        { "profile name", [] { return QStringList { ou(ler<PerfilConta>(R"({"nome": "@"})").nome) }; },
            Lim::nome },
        { "dividend event",
            [] {
                const EventoProvento e = ler<EventoProvento>(R"({"tipo": "@", "classe": "@"})");
                return QStringList { ou(e.tipo), ou(e.classe) };
            },
            Lim::nome },
        { "today's movers",
            [] {
                const HojeCarteira h = ler<HojeCarteira>(R"({"maiores": [{"ticker": "X", "nome": "@"}]})");
                return QStringList { h.maiores->first().nome.value_or(QString()) };
            },
            Lim::nome },
        { "search result",
            [] { return QStringList { ou(ler<TickerSugestao>(R"({"ticker": "X", "nome": "@"})").nome) }; },
            Lim::nome },
        { "transaction note",
            [] {
                return QStringList { ou(ler<Lancamento>(R"({"id": "1", "tipo": "compra", "qtd": 1, "preco": 1,
                    "total": 1, "data": "2026-01-02", "observacao": "@"})").observacao) };
            },
            Lim::titulo },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde);
        const QStringList textos = c.textos();
        // Without this, a row that returned no texts would pass, as the loop below would compare
        // nothing.
        ASSERT_FALSE(textos.isEmpty());
        // Equality pins both length and content: a text cut earlier, or ending in an ellipsis,
        // fails as surely as one left whole.
        for (const QString& t : textos)
            EXPECT_EQ(t, QString(c.limite, u'W'));
    }
}

TEST(TextosLimitados, ShortTextsAndIdentitiesReadAsSent)
{
    const Artigo a = ler<Artigo>(R"({"id": "@", "titulo": "Petrobras anuncia dividendos",
        "url": "https://example.com/@", "publicado_em": "2026-03-10T12:00:00Z"})");
    EXPECT_EQ(a.titulo, QStringLiteral("Petrobras anuncia dividendos"));
    // What is never shown is never cut: an identity or an address cut short
    // would name something else.
    EXPECT_EQ(a.id->texto.size(), longo);
    EXPECT_EQ(a.urlServidor->size(), longo + 20);
    // Written back, a record keeps what it read.
    EXPECT_EQ(Json::ler<Artigo>(Json::escrever(a).valor()).valor(), a);
}

TEST(TextosLimitados, ACutNeverSplitsACharacter)
{
    // 159 letters, then a letter with a combining accent across the limit.
    const QString nome = QString(159, u'a') + QStringLiteral("e\u0301") + QString(10, u'b');
    QJsonObject o { { QStringLiteral("nome"), nome } };
    const PerfilConta p = Json::ler<PerfilConta>(QJsonValue(o)).valor();
    // The kept text is 159 + 1 = 160 characters but 161 UTF-16 units, as the accent is a unit of
    // its own. A cut at 160 units would leave a bare "e" and fail here.
    EXPECT_EQ(p.nome, QString(159, u'a') + QStringLiteral("e\u0301"));
    EXPECT_EQ(Texto::caracteres(*p.nome), Texto::Limite::nome);
}

TEST(TextosLimitados, TheServersErrorWordsAreCutToo)
{
    const QByteArray corpo
        = QJsonDocument(QJsonObject { { QStringLiteral("error"), QString(QStringLiteral("Erro ") + QString(longo, u'X')) } }).toJson();
    const ApiErro e = ApiErro::daResposta(500, corpo);
    ASSERT_TRUE(e.mensagem());
    // The text is all ASCII, so `size()` equals the character count; the limit covers the whole
    // message, whatever words it opens with.
    EXPECT_EQ(e.mensagem()->size(), Texto::Limite::titulo);
}

} // namespace
