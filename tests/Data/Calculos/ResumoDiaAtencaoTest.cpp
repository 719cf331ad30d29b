/*
 * Exercises the day's attention list and the selections that feed it, from material facts and
 * payments to concentration and suspected events. The tests write small JSON lists, the helpers
 * wrap and parse them into the answer types, and atencao() runs the builder at the fixed instant
 * agora in the São Paulo zone. Results are mostly compared as ids or tickers in order, so a change
 * in sorting or in a cap fails just as a wrong filter does. The dates in the JSON are chosen
 * around agora, so moving it means working out the windows again.
 */
#include "Calculos/ResumoDiaAtencao.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace ResumoDiaAtencaoTest {

using ResumoDia::Atencao;

// Takes wall-clock time in São Paulo, not UTC: the default 10:00 is 13:00 UTC. The news cases give
// their times in UTC, so the three hours must be added when reading them.
QDateTime sp(int a, int m, int d, int h = 10, int mi = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi), Fuso::saoPaulo());
}

// 10:00 on Thursday 12 March 2026 in São Paulo.
const QDateTime agora = sp(2026, 3, 12);

// The inner QByteArray is needed because two plain C strings can't be joined with +. The joined
// temporary lives until the end of the return statement, so the pointer from constData() stays
// valid while lerOk parses it.
CarteiraResposta carteira(const char* ativos)
{
    return lerOk<CarteiraResposta>(QByteArray(QByteArray(R"({"ativos": )") + ativos + "}").constData());
}

ProventosResposta proventos(const char* eventos)
{
    return lerOk<ProventosResposta>(QByteArray(QByteArray(R"({"eventos": )") + eventos + "}").constData());
}

NoticiasResumo noticias(const char* atencao)
{
    return lerOk<NoticiasResumo>(QByteArray(QByteArray(R"({"atencao": )") + atencao + "}").constData());
}

// A missing ticker becomes "?" instead of being skipped, so an unexpected event without one still
// shows up in the comparison.
QStringList tickers(const QList<EventoProvento>& eventos)
{
    QStringList t;
    for (const EventoProvento& e : eventos)
        t.append(e.ticker.value_or(QStringLiteral("?")));
    return t;
}

// The id is a kind prefix plus what identifies the item, such as "sinal-P3", so one list of ids
// checks the kind, the choice and the order together.
QStringList ids(const QList<Atencao>& itens)
{
    QStringList t;
    for (const Atencao& i : itens)
        t.append(i.id());
    return t;
}

// Events default to an empty list and news to none at all, so a test that passes only positions
// gets only the items that come from positions.
QList<Atencao> atencao(
    const char* ativos, const char* eventos = "[]", const std::optional<NoticiasResumo>& n = std::nullopt)
{
    return ResumoDia::atencao(carteira(ativos), proventos(eventos), n, agora, Fuso::saoPaulo());
}

// The window opens at São Paulo's midnight of the day before, 2026-03-11T03:00Z, and closes an
// hour after agora, at 14:00Z. Article 2 sits exactly on the opening and counts; article 1 is a
// minute too early and article 3 a minute too late.
TEST(ResumoDiaAtencao, MaterialFactsSinceYesterdayUpToAnHourAhead)
{
    // Articles 4 to 7 fail for a flag that is false or absent, or for tickers that are empty or
    // absent. Article 8 has a date without a time and is left out too.
    const NoticiasResumo n = noticias(R"([
        {"id": 1, "fato_relevante": true, "tickers_em_carteira": ["PETR4"], "publicado_em": "2026-03-11T02:59:00Z"},
        {"id": 2, "fato_relevante": true, "tickers_em_carteira": ["PETR4"], "publicado_em": "2026-03-11T03:00:00.000Z"},
        {"id": 3, "fato_relevante": true, "tickers_em_carteira": ["PETR4"], "publicado_em": "2026-03-12T14:01:00Z"},
        {"id": 4, "fato_relevante": false, "tickers_em_carteira": ["PETR4"], "publicado_em": "2026-03-12T12:00:00Z"},
        {"id": 5, "tickers_em_carteira": ["PETR4"], "publicado_em": "2026-03-12T12:00:00Z"},
        {"id": 6, "fato_relevante": true, "tickers_em_carteira": [], "publicado_em": "2026-03-12T12:00:00Z"},
        {"id": 7, "fato_relevante": true, "publicado_em": "2026-03-12T12:00:00Z"},
        {"id": 8, "fato_relevante": true, "tickers_em_carteira": ["VALE3"], "publicado_em": "2026-03-12"},
        {"id": "9", "fato_relevante": true, "tickers_em_carteira": ["VALE3"], "publicado_em": "2026-03-12T13:30:00-00:00"},
        {"id": 10, "fato_relevante": true, "tickers_em_carteira": ["VALE3"], "publicado_em": "2026-03-12T12:00:00Z"}
    ])");
    // Article 10 qualifies but comes third, and two facts are the limit. The answer's order is
    // kept: article 2 stays ahead of 9 although it is a day older. An id sent as the text "9"
    // gives the same form of identity as a number.
    EXPECT_EQ(
        ids(atencao("[]", "[]", n)), (QStringList { QStringLiteral("fato-2"), QStringLiteral("fato-9") }));
    EXPECT_TRUE(atencao("[]", "[]", NoticiasResumo {}).isEmpty());

    // The size is asserted first because indexing a shorter list would be out of range. An article
    // without a title is still listed, and its title stays absent instead of becoming an empty
    // string.
    const auto itens = atencao("[]", "[]", n);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].caso(), Atencao::fatoRelevante);
    EXPECT_EQ(std::get<Atencao::FatoRelevante>(itens[0].item).artigo.titulo, std::nullopt);
}

TEST(ResumoDiaAtencao, ArticleIdentityFallsBackToLinkTitleThenContent)
{
    // The first article has both a link and a title, so it shows that the link wins; the second
    // has only the title to go by.
    const NoticiasResumo n = noticias(R"([
        {"url_canonica": "https://ex.com/a", "titulo": "T", "fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-12T12:00:00Z"},
        {"titulo": "Fato", "fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-12T12:00:00Z"}
    ])");
    EXPECT_EQ(ids(atencao("[]", "[]", n)),
        (QStringList { QStringLiteral("fato-https://ex.com/a"), QStringLiteral("fato-Fato") }));

    // Nothing names it: the same article keeps the same identity on every call.
    const NoticiasResumo anonimo = noticias(
        R"([{"fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-12T12:00:00Z"}])");
    // value(0) gives an empty string when the list is empty, so a missing item fails the prefix
    // check below instead of reading out of range.
    const QString id = ids(atencao("[]", "[]", anonimo)).value(0);
    EXPECT_TRUE(id.startsWith(u"fato-")) << id.toStdString();
    // "fato-" alone is 5 characters, so a longer id proves that something follows the prefix even
    // for an article that nothing names.
    EXPECT_GT(id.size(), 5);
    EXPECT_EQ(ids(atencao("[]", "[]", anonimo)).value(0), id);
}

// Today and the thirtieth day both count: 12 March plus 30 days is 11 April, so DIA30 is in and
// DIA31 is out. The result is ordered by payment day, not by the answer's order.
TEST(ResumoDiaAtencao, PaymentsDueWithinThirtyDays)
{
    // A missing status doesn't exclude an event, but "pago" does, as does an amount that is zero,
    // negative or absent. SEGUNDA shows data_pagamento standing in for an absent data_pagto; CURTO
    // shows that it does not replace one that is present but badly written. COM is kept by its
    // payment day although its record date has passed.
    const ProventosResposta p = proventos(R"([
        {"ticker": "PAGO", "status": "pago", "valor_total": 10, "data_pagto": "2026-03-20"},
        {"ticker": "DIA30", "valor_total": 10, "data_pagto": "2026-04-11"},
        {"ticker": "DIA31", "valor_total": 10, "data_pagto": "2026-04-12"},
        {"ticker": "HOJE", "status": "receber", "valor_total": 10, "data_pagto": "12/03/2026"},
        {"ticker": "ONTEM", "valor_total": 10, "data_pagto": "2026-03-11"},
        {"ticker": "ZERO", "valor_total": 0, "data_pagto": "2026-03-20"},
        {"ticker": "SEMVALOR", "data_pagto": "2026-03-20"},
        {"ticker": "NEGATIVO", "valor_total": -5, "data_pagto": "2026-03-20"},
        {"ticker": "CURTO", "valor_total": 10, "data_pagto": "2026-3-2", "data_pagamento": "2026-03-20"},
        {"ticker": "SEGUNDA", "valor_total": 10, "data_pagamento": "2026-03-20"},
        {"ticker": "COM", "valor_total": 10, "data_pagto": "2026-03-15", "data_com": "2026-03-01"}
    ])");
    EXPECT_EQ(tickers(ResumoDia::proventosAReceber(p, agora, Fuso::saoPaulo())),
        (QStringList { QStringLiteral("HOJE"), QStringLiteral("COM"), QStringLiteral("SEGUNDA"),
            QStringLiteral("DIA30") }));
}

// Today and the seventh day both count, so the 19th is in and the 20th is out. Unlike payments,
// record dates need no positive amount: HOJE has 0 and most others have none, yet they are listed.
TEST(ResumoDiaAtencao, RecordDatesWithinAWeekInTheOrderOfTheirDays)
{
    // ILEGIVEL and PAGTO show that a payment date never stands in for a record date that is
    // unreadable or absent. MESMODIA would fall on the evening of the 14th in São Paulo if read as
    // an instant; it is taken by its written day, the 15th, and so follows D3 in the answer's
    // order.
    const ProventosResposta p = proventos(R"([
        {"ticker": "D5", "data_com": "2026-03-17"},
        {"ticker": "D3", "data_com": "2026-03-15"},
        {"ticker": "BARRAS", "data_com": "16/03/2026"},
        {"ticker": "HOJE", "valor_total": 0, "data_com": "2026-03-12"},
        {"ticker": "DIA7", "data_com": "2026-03-19"},
        {"ticker": "DIA8", "data_com": "2026-03-20"},
        {"ticker": "PAGO", "status": "pago", "data_com": "2026-03-13"},
        {"ticker": "ILEGIVEL", "data_com": "2026-03", "data_pagto": "2026-03-13"},
        {"ticker": "PAGTO", "data_pagto": "2026-03-13"},
        {"ticker": "MESMODIA", "data_com": "2026-03-15T00:00:00Z"}
    ])");
    // "16/03/2026" stands between the 15th and the 17th, whatever its text.
    EXPECT_EQ(tickers(ResumoDia::dataComProxima(p, agora, Fuso::saoPaulo())),
        (QStringList { QStringLiteral("HOJE"), QStringLiteral("D3"), QStringLiteral("MESMODIA"),
            QStringLiteral("BARRAS"), QStringLiteral("D5"), QStringLiteral("DIA7") }));

    // Compared as text, "14/03/2026" would come before "2026-03-13", so this pair fails if the
    // sort uses the strings instead of the days.
    const ProventosResposta formas = proventos(R"([
        {"ticker": "ISO", "data_com": "2026-03-13"},
        {"ticker": "BR", "data_com": "14/03/2026"}
    ])");
    EXPECT_EQ(tickers(ResumoDia::dataComProxima(formas, agora, Fuso::saoPaulo())),
        (QStringList { QStringLiteral("ISO"), QStringLiteral("BR") }));
}

// Events are gathered into one item per kind, not one item each. A appears in both lists because
// its two dates are tested separately; B has no amount or payment date and appears only under its
// record date.
TEST(ResumoDiaAtencao, OneEventCanBeAPaymentAndARecordDate)
{
    const auto itens = atencao(
        "[]", R"([{"ticker": "A", "valor_total": 5, "data_pagto": "2026-03-20", "data_com": "2026-03-13"},
                                         {"ticker": "B", "data_com": "2026-03-14"}])");
    ASSERT_EQ(ids(itens), (QStringList { QStringLiteral("proventos"), QStringLiteral("data-com") }));
    EXPECT_EQ(
        tickers(std::get<Atencao::Proventos>(itens[0].item).eventos), QStringList { QStringLiteral("A") });
    EXPECT_EQ(tickers(std::get<Atencao::DataCom>(itens[1].item).eventos),
        (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
}

TEST(ResumoDiaAtencao, WindowsAreMeasuredInTheUsersZone)
{
    // Manaus is an hour behind São Paulo: today's São Paulo midnight falls on
    // the evening before there, so an event of today's date is left out.
    const QTimeZone manaus(QByteArrayLiteral("America/Manaus"));
    // At agora it is 09:00 on the 12th in Manaus, where the day began at 04:00 UTC, an hour after
    // São Paulo's. The event of the 13th falls at 23:00 on the 12th there, so it stays inside the
    // window.
    const ProventosResposta p = proventos(R"([
        {"ticker": "HOJE", "valor_total": 5, "data_pagto": "2026-03-12", "data_com": "2026-03-12"},
        {"ticker": "AMANHA", "valor_total": 5, "data_pagto": "2026-03-13", "data_com": "2026-03-13"}
    ])");
    EXPECT_EQ(
        tickers(ResumoDia::proventosAReceber(p, agora, manaus)), QStringList { QStringLiteral("AMANHA") });
    EXPECT_EQ(tickers(ResumoDia::dataComProxima(p, agora, manaus)), QStringList { QStringLiteral("AMANHA") });
    EXPECT_EQ(tickers(ResumoDia::proventosAReceber(p, agora, Fuso::saoPaulo())),
        (QStringList { QStringLiteral("HOJE"), QStringLiteral("AMANHA") }));

    // Tokyo is ahead: São Paulo's midnight is still within the same day there,
    // and yesterday began earlier.
    const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
    // At agora it is 22:00 on the 12th in Tokyo, and São Paulo's midnight of the 12th was noon of
    // that same day there.
    EXPECT_EQ(tickers(ResumoDia::dataComProxima(p, agora, tokyo)),
        (QStringList { QStringLiteral("HOJE"), QStringLiteral("AMANHA") }));
    // Yesterday in Tokyo began at 2026-03-10T15:00Z, so article 2 lies exactly on the limit and
    // article 1 a minute before it. For São Paulo yesterday began twelve hours later, at 03:00Z on
    // the 11th, and neither counts.
    const NoticiasResumo n = noticias(R"([
        {"id": 1, "fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-10T14:59:00Z"},
        {"id": 2, "fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-10T15:00:00Z"}
    ])");
    EXPECT_EQ(ids(ResumoDia::atencao(carteira("[]"), proventos("[]"), n, agora, tokyo)),
        QStringList { QStringLiteral("fato-2") });
    EXPECT_TRUE(ResumoDia::atencao(carteira("[]"), proventos("[]"), n, agora, Fuso::saoPaulo()).isEmpty());
}

// Positions are taken from the largest value down, with at most two signals and two maturities. P3
// and P4 at 200 push out P1 at 100, and CDB3 at 10 is the third maturity. P2 has only a "media"
// signal, but it weighs 300 of 950, about 31.6 %, and so becomes the concentration.
TEST(ResumoDiaAtencao, SignalsAndMaturitiesOfTheHeaviestPositions)
{
    const auto itens = atencao(R"([
        {"ticker": "P1", "valorAtual": 100, "sinais": [{"tipo": "queda_30d", "gravidade": "alta", "texto": "p1 a"},
                                                      {"tipo": "outro", "gravidade": "alta", "texto": "p1 b"}]},
        {"ticker": "P2", "valorAtual": 300, "sinais": [{"tipo": "queda_30d", "gravidade": "media", "texto": "p2"}]},
        {"ticker": "P3", "valorAtual": 200, "sinais": [{"tipo": "queda_30d", "gravidade": "ALTA", "texto": "p3 x"},
                                                      {"tipo": "queda_30d", "gravidade": "alta", "texto": "p3"}]},
        {"ticker": "P4", "valorAtual": 200, "sinais": [{"tipo": "x", "gravidade": "alta", "texto": "p4"}]},
        {"ticker": "CDB1", "classe": "Renda Fixa", "nome": "CDB Banco X", "valorAtual": 50,
         "sinais": [{"tipo": "vencimento_proximo", "gravidade": "alta", "texto": "vence"}]},
        {"ticker": "CDB2", "classe": "Renda Fixa", "nome": "cdb2", "valorAtual": 60,
         "sinais": [{"tipo": "vencimento_proximo", "gravidade": "baixa", "texto": "vence 2"}]},
        {"ticker": "CDB3", "classe": "Renda Fixa", "valorAtual": 10,
         "sinais": [{"tipo": "vencimento_proximo", "gravidade": "baixa", "texto": "vence 3"}]},
        {"ticker": "CX", "classe": "Caixa", "nome": "Conta", "valorAtual": 30}
    ])");
    // Equal values keep the answer's order: P3 before P4.
    EXPECT_EQ(ids(itens),
        (QStringList { QStringLiteral("sinal-P3"), QStringLiteral("sinal-P4"), QStringLiteral("venc-CDB2"),
            QStringLiteral("venc-CDB1"), QStringLiteral("conc-P2") }));
    // The gravity must be exactly "alta": the "ALTA" signal is passed over, and the text comes
    // from P3's second signal.
    EXPECT_EQ(std::get<Atencao::Sinal>(itens[0].item),
        (Atencao::Sinal { QStringLiteral("P3"), QStringLiteral("P3"), QStringLiteral("p3") }));
    // A maturity counts at any gravity, here "baixa". The name "cdb2" differs from the ticker only
    // in case, so the title stays the ticker.
    EXPECT_EQ(std::get<Atencao::Vencimento>(itens[2].item),
        (Atencao::Vencimento { QStringLiteral("CDB2"), QStringLiteral("CDB2"), QStringLiteral("vence 2") }));
    EXPECT_EQ(std::get<Atencao::Vencimento>(itens[3].item),
        (Atencao::Vencimento {
            QStringLiteral("CDB1"), QStringLiteral("CDB Banco X"), QStringLiteral("vence") }));
}

// One signal can feed two kinds, and neither removes the other. The peso of 5 keeps the position
// from also being a concentration, since alone it would weigh 100 %.
TEST(ResumoDiaAtencao, AHighMaturitySignalIsBothItems)
{
    EXPECT_EQ(ids(atencao(R"([{"ticker": "CDB", "classe": "Renda Fixa", "valorAtual": 10, "peso": 5,
                               "sinais": [{"tipo": "vencimento_proximo", "gravidade": "alta", "texto": "v"}]}])")),
        (QStringList { QStringLiteral("sinal-CDB"), QStringLiteral("venc-CDB") }));
}

TEST(ResumoDiaAtencao, TitleIsTheNameOnlyForFixedIncomeFundsAndCash)
{
    // Even in the classes that show a name, one that is empty or equal to the ticker apart from
    // case gives way to the ticker, as F2 and F1 show. "Renda fixa" counts despite its small f,
    // and VALE3 has no class and keeps its ticker.
    struct Caso {
        const char* ativo;
        const char* titulo;
    } casos[] = {
        { R"({"ticker": "CX", "classe": "Caixa", "nome": "Conta corrente", "valorAtual": 10, "evento_suspeito": true})",
            "Conta corrente" },
        { R"({"ticker": "TD", "classe": "Renda fixa", "nome": "Tesouro IPCA", "valorAtual": 10, "evento_suspeito": true})",
            "Tesouro IPCA" },
        { R"({"ticker": "F1", "classe": "Fundos", "nome": "f1", "valorAtual": 10, "evento_suspeito": true})",
            "F1" },
        { R"({"ticker": "F2", "classe": "Fundos", "nome": "", "valorAtual": 10, "evento_suspeito": true})",
            "F2" },
        { R"({"ticker": "O1", "classe": "Outros", "valorAtual": 10, "evento_suspeito": true})", "O1" },
        { R"({"ticker": "PETR4", "classe": "Ações", "nome": "Petrobras", "valorAtual": 10, "evento_suspeito": true})",
            "PETR4" },
        { R"({"ticker": "BTC", "classe": "Cripto", "nome": "Bitcoin", "valorAtual": 10, "evento_suspeito": true})",
            "BTC" },
        { R"({"ticker": "VALE3", "nome": "Vale", "valorAtual": 10, "evento_suspeito": true})", "VALE3" },
    };
    for (const Caso& c : casos) {
        // Each case yields the two kinds of item that carry this title, a concentration and a
        // suspected event in that order, so both are checked from one position.
        const auto itens = atencao(QByteArray(QByteArray("[") + c.ativo + "]").constData());
        ASSERT_EQ(itens.size(), 2) << c.ativo; // a lone position is also a concentration
        EXPECT_EQ(std::get<Atencao::Concentracao>(itens[0].item).titulo, QString::fromUtf8(c.titulo))
            << c.ativo;
        EXPECT_EQ(std::get<Atencao::Evento>(itens[1].item).titulo, QString::fromUtf8(c.titulo)) << c.ativo;
    }
}

// The limit is strict: a weight of exactly 20 gives no item and 20.01 does. Where peso is absent
// the weight is the share of the total, as for A in the first cases, 20 of 100. Only the heaviest
// position is reported, even when another is above the limit.
TEST(ResumoDiaAtencao, ConcentrationAboveTwentyPercent)
{
    struct Caso {
        const char* ativos;
        std::optional<std::pair<const char*, double>> item;
    } casos[] = {
        { "[]", std::nullopt },
        { R"([{"ticker": "A", "valorAtual": 20}, {"ticker": "B", "valorAtual": 80, "peso": 10}])",
            std::nullopt },
        { R"([{"ticker": "A", "valorAtual": 20}, {"ticker": "B", "valorAtual": 80, "peso": 20}])",
            std::nullopt },
        { R"([{"ticker": "A", "valorAtual": 20}, {"ticker": "B", "valorAtual": 80, "peso": 20.01}])",
            std::pair { "B", 20.01 } },
        // The server's weight wins over the computed share.
        { R"([{"ticker": "A", "valorAtual": 10, "peso": 25}, {"ticker": "B", "valorAtual": 90, "peso": 24}])",
            std::pair { "A", 25.0 } },
        { R"([{"ticker": "A", "valorAtual": 10, "peso": 25}, {"ticker": "B", "valorAtual": 90}])",
            std::pair { "B", 90.0 } },
        // Equal weights: the first in the answer's order.
        { R"([{"ticker": "A", "valorAtual": 50}, {"ticker": "B", "valorAtual": 50}])",
            std::pair { "A", 50.0 } },
        // Without a positive total nothing weighs anything.
        { R"([{"ticker": "A", "valorAtual": 50}, {"ticker": "B", "valorAtual": -50}])", std::nullopt },
    };
    for (const Caso& c : casos) {
        // The whole list is compared, so a case also fails if an item of another kind appears.
        // These positions have no name, so the ticker is expected as the title too.
        QList<Atencao> esperado;
        if (c.item)
            esperado.append({ Atencao::Concentracao {
                QString::fromUtf8(c.item->first), QString::fromUtf8(c.item->first), c.item->second } });
        EXPECT_EQ(atencao(c.ativos), esperado) << c.ativos;
    }
    EXPECT_EQ(ResumoDia::maisPesado(carteira("[]")), std::nullopt);
    // B has no valorAtual and counts as 3 × 1 = 3, which is 75 % of a total of 4.
    const auto pesado = ResumoDia::maisPesado(
        carteira(R"([{"ticker": "A", "valorAtual": 1}, {"ticker": "B", "qtd": 3, "pm": 1}])"));
    ASSERT_TRUE(pesado);
    EXPECT_EQ(pesado->ativo.ticker, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(pesado->peso, 75);
}

// C is worth more than B, but value plays no part here: B comes first in the answer. The peso of 1
// on each position keeps a concentration out of the result.
TEST(ResumoDiaAtencao, OnlyTheFirstSuspectedEventInTheAnswersOrder)
{
    EXPECT_EQ(ids(atencao(R"([{"ticker": "A", "valorAtual": 10, "peso": 1, "evento_suspeito": false},
                              {"ticker": "B", "valorAtual": 10, "peso": 1, "evento_suspeito": true},
                              {"ticker": "C", "valorAtual": 90, "peso": 1, "evento_suspeito": true}])")),
        QStringList { QStringLiteral("evento-B") });
}

// The ten are the sum of the caps: two facts, one item each for payments and record dates, two
// signals, two maturities, one concentration and one suspected event. Each kind that has a cap is
// offered more than it can take, so f3, C's signal and maturity, and B's event are dropped.
TEST(ResumoDiaAtencao, EveryKindInItsPlaceAtMostTenItems)
{
    const NoticiasResumo n = noticias(R"([
        {"id": "f1", "fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-12T12:00:00Z"},
        {"id": "f2", "fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-12T12:00:00Z"},
        {"id": "f3", "fato_relevante": true, "tickers_em_carteira": ["A"], "publicado_em": "2026-03-12T12:00:00Z"}
    ])");
    // The "alta" maturity signals fill two kinds at once, and A, with 900 of 950, is the
    // concentration.
    const char* ativos = R"([
        {"ticker": "A", "valorAtual": 900, "evento_suspeito": true,
         "sinais": [{"tipo": "vencimento_proximo", "gravidade": "alta", "texto": "a"}]},
        {"ticker": "B", "valorAtual": 30, "evento_suspeito": true,
         "sinais": [{"tipo": "vencimento_proximo", "gravidade": "alta", "texto": "b"}]},
        {"ticker": "C", "valorAtual": 20, "sinais": [{"tipo": "vencimento_proximo", "gravidade": "alta", "texto": "c"}]}
    ])";
    const auto itens = atencao(ativos,
        R"([{"ticker": "A", "valor_total": 5, "data_pagto": "2026-03-20", "data_com": "2026-03-13"}])", n);
    EXPECT_EQ(ids(itens),
        (QStringList { QStringLiteral("fato-f1"), QStringLiteral("fato-f2"), QStringLiteral("proventos"),
            QStringLiteral("data-com"), QStringLiteral("sinal-A"), QStringLiteral("sinal-B"),
            QStringLiteral("venc-A"), QStringLiteral("venc-B"), QStringLiteral("conc-A"),
            QStringLiteral("evento-A") }));
    // Checks the kinds apart from the ids, since an item could carry the right id and still report
    // the wrong kind.
    QList<Atencao::Caso> casos;
    for (const Atencao& i : itens)
        casos.append(i.caso());
    EXPECT_EQ(casos,
        (QList<Atencao::Caso> { Atencao::fatoRelevante, Atencao::fatoRelevante, Atencao::proventos,
            Atencao::dataCom, Atencao::sinal, Atencao::sinal, Atencao::vencimento, Atencao::vencimento,
            Atencao::concentracao, Atencao::evento }));
}

} // namespace ResumoDiaAtencaoTest
