/*
 * Pins the JSON bodies and query items built for transactions, profile, contact, goals,
 * contribution and evolution requests. Each test hands typed values to a builder, either
 * Movimento::corpo or a static function of ApiCarteiraService, and compares what comes back;
 * nothing is sent. Bodies are compared as JSON values, so member order in the expected text is
 * irrelevant, but a missing, extra or null member fails. Query items are compared as a list, where
 * order does count.
 */
#include "Api/ApiCarteiraService.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Itens = QList<std::pair<QString, QString>>;

// Fixing the zone to UTC keeps the expected days independent of the machine running the tests.
QDateTime utc(int ano, int mes, int dia, int hora, int minuto)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Qt::UTC);
}

TEST(CorposTest, APurchaseOrSaleSendsTheSaoPauloDayAndTheUpperCasedTicker)
{
    struct Caso {
        const char* nome;
        Movimento movimento;
        const char* esperado;
    };
    const QTimeZone saoPaulo("America/Sao_Paulo");
    // The day is taken in São Paulo, three hours behind UTC on these dates: 01:00 UTC on the 10th
    // is 22:00 on the 9th there. The last row covers the other direction, as 23:30 local time is
    // already 02:30 UTC on the 11th. Its ticker also keeps the trailing space, so upper-casing
    // does not trim.
    const std::vector<Caso> casos = {
        { "sale typed in lower case",
            { QStringLiteral("petr4"), Movimento::Tipo::venda, 10, 12.5, utc(2026, 3, 10, 15, 0) },
            R"({"ticker":"PETR4","tipo":"venda","qtd":10,"preco":12.5,"data":"2026-03-10"})" },
        { "01:00 UTC is still the day before in São Paulo",
            { QStringLiteral("Vale3"), Movimento::Tipo::compra, 0.5, 60, utc(2026, 3, 10, 1, 0) },
            R"({"ticker":"VALE3","tipo":"compra","qtd":0.5,"preco":60,"data":"2026-03-09"})" },
        { "23:30 in São Paulo is that day",
            { QStringLiteral("ITSA4 "), Movimento::Tipo::compra, 100, 9.87,
                QDateTime(QDate(2026, 3, 10), QTime(23, 30), saoPaulo) },
            R"({"ticker":"ITSA4 ","tipo":"compra","qtd":100,"preco":9.87,"data":"2026-03-10"})" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(QJsonValue(c.movimento.corpo()), json(c.esperado));
    }
}

TEST(CorposTest, ATransactionEditSendsSixMembersAndNeverANullObservation)
{
    // Neither "venda" nor 60.5, which is 2 times 30.25, goes into the body. The ticker comes from
    // the separate argument, and the date text is passed on in its day/month/year form. The
    // missing observation is sent as an empty text, which keeps the member present.
    Lancamento l { QStringLiteral("l9"), QStringLiteral("venda"), 2, 30.25, 60.5,
        QStringLiteral("05/01/2026"), std::nullopt };
    EXPECT_EQ(QJsonValue(ApiCarteiraService::corpoEdicaoLancamento(l, QStringLiteral("bbdc4"))),
        json(R"({"id":"l9","ticker":"BBDC4","qtd":2,"preco":30.25,"data":"05/01/2026","observacao":""})"));
    // A given observation keeps its outer spaces.
    l.observacao = QStringLiteral("  nota ");
    EXPECT_EQ(ApiCarteiraService::corpoEdicaoLancamento(l, QStringLiteral("x")).value(u"observacao"),
        QJsonValue(QStringLiteral("  nota ")));
}

TEST(CorposTest, TheProfileSendsThePhoneDigitsAndOnlyNonBlankTexts)
{
    struct Caso {
        const char* nome;
        const char* email;
        const char* telefone;
        const char* esperado;
    };
    // The phone is present in each row, reduced to its digits, even when that leaves an empty text
    // as with "abc". Name and e-mail are dropped when blank, yet a text that is sent keeps its
    // outer spaces, as "  Ana  " shows.
    const std::vector<Caso> casos = {
        { "Ana Lima", "ana@x.com", "+55 (11) 98765-4321",
            R"({"nome":"Ana Lima","email_contato":"ana@x.com","telefone":"5511987654321"})" },
        { "  Ana  ", "", "abc", R"({"nome":"  Ana  ","telefone":""})" },
        { " \t ", "\t", "", R"({"telefone":""})" },
        // A line break is no blank here: only spaces and tabs are.
        { "\n", " a@b ", "1 2\t3", R"({"nome":"\n","email_contato":" a@b ","telefone":"123"})" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(QJsonValue(ApiCarteiraService::corpoPerfil(
                      QString::fromUtf8(c.nome), QString::fromUtf8(c.email), QString::fromUtf8(c.telefone))),
            json(c.esperado));
    }
}

TEST(CorposTest, APartialProfileSendsOnlyTheGivenFields)
{
    using O = std::optional<QString>;
    struct Caso {
        O nome;
        O email;
        const char* esperado;
    };
    // Here nullopt is what leaves a field out. A null QString inside the optional counts as given
    // and goes out as "", unlike the full profile body, which drops blank texts.
    const std::vector<Caso> casos = {
        { std::nullopt, std::nullopt, "{}" },
        { QStringLiteral(" Ana "), std::nullopt, R"({"nome":" Ana "})" },
        { std::nullopt, QString(), R"({"email_contato":""})" },
        { QStringLiteral("A"), QStringLiteral("a@b"), R"({"nome":"A","email_contato":"a@b"})" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(QJsonValue(ApiCarteiraService::corpoPerfilParcial(c.nome, c.email)), json(c.esperado));
    }
}

TEST(CorposTest, ASupportMessageIsTrimmedAtBothEndsOnly)
{
    struct Caso {
        AssuntoContato assunto;
        const char* mensagem;
        const char* esperado;
    };
    // Trimming covers line breaks, tabs and the no-break space U+00A0, but the blank line and the
    // indentation inside the message survive. A message of blanks only still sends an empty
    // mensagem. The subject travels as its display text, accents included, so rewording one
    // changes the request.
    const std::vector<Caso> casos = {
        { AssuntoContato::duvida, "\n\n  Olá,\n\n  tudo bem?  \n\t\n",
            R"({"assunto":"Dúvida técnica","mensagem":"Olá,\n\n  tudo bem?"})" },
        { AssuntoContato::conta, "x", R"({"assunto":"Problema na conta","mensagem":"x"})" },
        { AssuntoContato::sugestao, " \r\n ", R"({"assunto":"Sugestão","mensagem":""})" },
        { AssuntoContato::outro, "a\u00a0", R"({"assunto":"Parceria / outro","mensagem":"a"})" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(QJsonValue(ApiCarteiraService::corpoContato(c.assunto, QString::fromUtf8(c.mensagem))),
            json(c.esperado));
    }
}

TEST(CorposTest, GoalsSendANumberToSetNullToClearAndNothingToKeep)
{
    using M = MudancaPatrimonio;
    struct Caso {
        M patrimonio;
        std::optional<QMap<QString, qint64>> alocacao;
        M renda;
        const char* esperado;
    };
    // Each goal has three states: definir sends the number, remover sends null and manter omits
    // the member. Zero is a number like any other, so definir(0) sends 0 and not null. The
    // allocation follows a similar split: nullopt omits it, while an empty map sends {}.
    const std::vector<Caso> casos = {
        { M::definir(500000), std::nullopt, M::manter(), R"({"patrimonio":500000})" },
        { M::remover(), std::nullopt, M::remover(), R"({"patrimonio":null,"renda_mensal":null})" },
        { M::manter(), std::nullopt, M::manter(), "{}" },
        { M::manter(), QMap<QString, qint64> {}, M::definir(2500.5),
            R"({"alocacao":{},"renda_mensal":2500.5})" },
        { M::definir(0),
            QMap<QString, qint64> { { QStringLiteral("Ações"), 70 }, { QStringLiteral("Renda Fixa"), 30 } },
            M::manter(), R"({"patrimonio":0,"alocacao":{"Ações":70,"Renda Fixa":30}})" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(
            QJsonValue(ApiCarteiraService::corpoMetas(c.patrimonio, c.alocacao, c.renda)), json(c.esperado));
    }
}

TEST(CorposTest, TheContributionQueryIsInReaisRoundedToCents)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        std::optional<double> aporte;
        const char* esperado; // null: no query
    };
    // Decimals appear only if cents remain after rounding: 1499.999 gives "1500", but 1500.5 gives
    // "1500.50". A tiny positive amount still produces an item, so 0.004 yields "0" although 0
    // itself yields none. Large amounts are written out in full, without an exponent.
    const std::vector<Caso> casos = {
        { 1500, "1500" },
        { 1500.5, "1500.50" },
        { 1499.999, "1500" },
        { 0.004, "0" },
        { 0.005, "0.01" },
        { 1234.567, "1234.57" },
        { 1e15, "1000000000000000" },
        { 0, nullptr },
        { -10, nullptr },
        { std::nullopt, nullptr },
        { std::numeric_limits<double>::quiet_NaN(), nullptr },
        { inf, nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aporte ? std::to_string(*c.aporte) : std::string("none"));
        // A null esperado stands for an empty list: an unusable amount must add no item at all,
        // not one with an empty value.
        const Itens esperado
            = c.esperado ? Itens { { QStringLiteral("aporte"), QString::fromLatin1(c.esperado) } } : Itens {};
        EXPECT_EQ(ApiCarteiraService::consultaAporte(c.aporte), esperado);
    }
}

TEST(CorposTest, TheEvolutionQueryNamesThePeriodAndTheClass)
{
    const std::vector<std::pair<PeriodoEvolucao, const char*>> periodos = {
        { PeriodoEvolucao::tres, "3m" },
        { PeriodoEvolucao::seis, "6m" },
        { PeriodoEvolucao::doze, "12m" },
        { PeriodoEvolucao::vinteQuatro, "24m" },
        { PeriodoEvolucao::trintaSeis, "36m" },
        { PeriodoEvolucao::tudo, "tudo" },
    };
    const std::vector<std::pair<TipoEvolucao, const char*>> tipos = { { TipoEvolucao::todos, "todos" },
        { TipoEvolucao::acoes, "acoes" }, { TipoEvolucao::fiis, "fiis" }, { TipoEvolucao::rf, "rf" } };
    // Runs all 24 pairs of period and class, with periodo expected before tipo.
    for (const auto& [periodo, textoPeriodo] : periodos) {
        for (const auto& [tipo, textoTipo] : tipos) {
            EXPECT_EQ(ApiCarteiraService::consultaEvolucao(periodo, tipo),
                (Itens { { QStringLiteral("periodo"), QString::fromLatin1(textoPeriodo) },
                    { QStringLiteral("tipo"), QString::fromLatin1(textoTipo) } }));
        }
    }
}

TEST(CorposTest, TickersAreUpperCasedWithoutTrimming)
{
    // Spaces at both ends stay. Upper-casing can also lengthen the text, as ß becomes SS, so the
    // result may not have the length of the input.
    EXPECT_EQ(ApiCarteiraService::tickerEnviado(QStringLiteral(" petr4 ")), QStringLiteral(" PETR4 "));
    EXPECT_EQ(ApiCarteiraService::tickerEnviado(QStringLiteral("straße")), QStringLiteral("STRASSE"));
}

} // namespace
