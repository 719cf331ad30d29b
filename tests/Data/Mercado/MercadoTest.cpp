/*
 * Checks how market figures are built from table rows, dated, labelled and written back, together
 * with the top movers' answer and the greeting. Rows given as JSON are read into Mercado::Linha
 * and passed to Mercado::deLinhas, which picks out the figures, the update times and the trading
 * day. fechamento and rotuloFechamento then work from those times and that day, and atrasado from
 * the times. Reading is lenient about a table row's payload but strict for Mercado's own stored
 * form and for TopMovimentosResposta.
 */
#include "Mercado/Mercado.h"

#include "Base/Fuso.h"
#include "Mercado/Saudacao.h"
#include "Mercado/TopMovimentos.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace MercadoTest {

QDateTime sp(int a, int m, int d, int h = 12, int mi = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi), Fuso::saoPaulo());
}

QDateTime utc(int a, int m, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s, ms), Qt::UTC);
}

Mercado mercado(const char* linhas)
{
    return Mercado::deLinhas(lerOk<QList<Mercado::Linha>>(linhas));
}

TEST(Mercado, TableRowsFailOnlyForAKeyOrAMissingPayload)
{
    // A payload that is null or not an object counts as empty, and a field of the wrong type is
    // dropped by itself: row d loses valor "1,5" and updated_at 3 but keeps data_pregao. Unknown
    // fields such as outro are ignored.
    EXPECT_EQ(lerOk<QList<Mercado::Linha>>(R"([
        {"key": "a", "payload": null},
        {"key": "b", "payload": 5},
        {"key": "c", "payload": [1]},
        {"key": "d", "payload": {"valor": "1,5", "updated_at": 3, "data_pregao": "2026-03-05"}},
        {"key": "e", "payload": {"valor": 10.5, "updated_at": "2026-03-05T14:30:00Z", "outro": 1}}
    ])"),
        (QList<Mercado::Linha> {
            { QStringLiteral("a"), {} },
            { QStringLiteral("b"), {} },
            { QStringLiteral("c"), {} },
            { QStringLiteral("d"), { .data_pregao = QStringLiteral("2026-03-05") } },
            { QStringLiteral("e"), { 10.5, QStringLiteral("2026-03-05T14:30:00Z"), std::nullopt } },
        }));

    // The key must be a string and payload must be present, though null is accepted above. One bad
    // element, such as the 3, fails the whole list.
    for (const char* ruim : {
             R"([{"key": 1, "payload": {}}])",
             R"([{"key": null, "payload": {}}])",
             R"([{"payload": {}}])",
             R"([{"key": "a"}])",
             R"([{"key": "a", "payload": {}}, 3])",
             R"({"key": "a", "payload": {}})",
         }) {
        EXPECT_FALSE(Json::ler<QList<Mercado::Linha>>(json(ruim))) << ruim;
    }
}

TEST(Mercado, ValuesComeFromTheFirstRowOfEachKey)
{
    const Mercado vazio = mercado("[]");
    // With neither update times nor a trading day there is no close to report or label.
    EXPECT_EQ(vazio, Mercado {});
    EXPECT_EQ(vazio.fechamento(), std::nullopt);
    EXPECT_EQ(vazio.rotuloFechamento(), std::nullopt);

    // Figures are found by key, not by position. The 2026 Ibovespa row comes first, so the 99 of
    // the later 2025 row is not taken.
    EXPECT_EQ(mercado(R"([
        {"key": "ibov_acum_2026", "payload": {"valor": -1.5}},
        {"key": "ifix_dy_12m", "payload": {"valor": 11.9}},
        {"key": "usd_brl", "payload": {"valor": 5.43}},
        {"key": "ipca_12m", "payload": {"valor": 4.2}},
        {"key": "selic_atual", "payload": {"valor": 14.25}},
        {"key": "ibov_acum_2025", "payload": {"valor": 99}}
    ])"),
        (Mercado { .selic = 14.25, .ipca12m = 4.2, .dolar = 5.43, .ifixDY = 11.9, .ibovAno = -1.5 }));

    // The first row of a key decides even when it has no valor: the empty payload leaves selic
    // unset instead of falling through to 10.5.
    EXPECT_EQ(mercado(R"([{"key": "selic_atual", "payload": {}},
                          {"key": "selic_atual", "payload": {"valor": 10.5}}])")
                  .selic,
        std::nullopt);
    EXPECT_EQ(mercado(R"([{"key": "selic_atual", "payload": {"valor": 10.5}},
                          {"key": "selic_atual", "payload": {}}])")
                  .selic,
        10.5);
}

TEST(Mercado, UpdateTimes)
{
    // Unlike the figures, a later row replaces an earlier one here, but not if its time is
    // unreadable: "ontem" leaves 5 March in place. 14:30 at -03:00 is expected as 17:30 UTC with
    // its 250 ms, and a date without a time adds no entry.
    struct Caso {
        const char* linhas;
        QMap<QString, QDateTime> atualizados;
    } casos[] = {
        { R"([{"key": "usd_brl", "payload": {"updated_at": "2026-03-05T14:30:00.250-03:00"}}])",
            { { QStringLiteral("usd_brl"), utc(2026, 3, 5, 17, 30, 0, 250) } } },
        { R"([{"key": "usd_brl", "payload": {"updated_at": "2026-03-05T14:30:00Z"}}])",
            { { QStringLiteral("usd_brl"), utc(2026, 3, 5, 14, 30) } } },
        { R"([{"key": "usd_brl", "payload": {"updated_at": "2026-03-05"}}])", {} },
        // The last readable time of a key wins; any key takes part.
        { R"([{"key": "x", "payload": {"updated_at": "2026-03-05T10:00:00Z"}},
             {"key": "x", "payload": {"updated_at": "2026-03-04T10:00:00Z"}}])",
            { { QStringLiteral("x"), utc(2026, 3, 4, 10, 0) } } },
        { R"([{"key": "x", "payload": {"updated_at": "2026-03-05T10:00:00Z"}},
             {"key": "x", "payload": {"updated_at": "ontem"}}])",
            { { QStringLiteral("x"), utc(2026, 3, 5, 10, 0) } } },
    };
    for (const auto& c : casos)
        EXPECT_EQ(mercado(c.linhas).atualizados, c.atualizados) << c.linhas;
}

TEST(Mercado, TradingDayOfTheFirstIbovespaRow)
{
    // The text is kept as written: 05/03/2026 and a full timestamp both pass, while 5-3-2026 is
    // dropped. The first Ibovespa row decides even when its payload is empty, and a row of another
    // key does not count.
    struct Caso {
        const char* linhas;
        std::optional<QString> dataPregao;
    } casos[] = {
        { R"([{"key": "ibov_acum_2026", "payload": {"data_pregao": "05/03/2026"}}])",
            QStringLiteral("05/03/2026") },
        { R"([{"key": "ibov_acum_2026", "payload": {"data_pregao": "2026-03-05T00:00:00Z"}}])",
            QStringLiteral("2026-03-05T00:00:00Z") },
        { R"([{"key": "ibov_acum_2026", "payload": {"data_pregao": "5-3-2026"}}])", std::nullopt },
        { R"([{"key": "ibov_acum_2026", "payload": {}},
             {"key": "ibov_acum_2026", "payload": {"data_pregao": "2026-03-05"}}])",
            std::nullopt },
        { R"([{"key": "selic_atual", "payload": {"data_pregao": "2026-03-05"}}])", std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(mercado(c.linhas).dataPregao, c.dataPregao) << c.linhas;
}

TEST(Mercado, Fechamento)
{
    // Puts an older selic_atual time beside the given one, so the expected close shows that the
    // latest update counts and not the first entry in key order.
    const auto comAtualizacao = [](QDateTime quando) {
        return Mercado { .atualizados
            = { { QStringLiteral("selic_atual"), sp(2026, 1, 5) }, { QStringLiteral("usd_brl"), quando } } };
    };
    // From 21:00 São Paulo time a trading day counts as its own close; before that the previous
    // trading day does. In the row with a dataPregao, the update at 22:00 on Monday 9 March would
    // point to that Monday, yet 7 March wins. Unreadable text with no update times gives neither
    // close nor label.
    struct Caso {
        Mercado m;
        std::optional<QDateTime> fechamento;
        std::optional<QString> rotulo;
    } casos[] = {
        // Wednesday 4 March: before 21:00 the figures are Tuesday's.
        { comAtualizacao(sp(2026, 3, 4, 20, 59)), sp(2026, 3, 3, 0, 0),
            QString::fromUtf8("Close of 03/03 \u00b7 BCB and B3") },
        { comAtualizacao(sp(2026, 3, 4, 21, 0)), sp(2026, 3, 4, 0, 0),
            QString::fromUtf8("Close of 04/03 \u00b7 BCB and B3") },
        { comAtualizacao(sp(2026, 3, 7, 10, 0)), sp(2026, 3, 6, 0, 0),
            QString::fromUtf8("Close of 06/03 \u00b7 BCB and B3") },
        // After Carnival: Ash Wednesday morning stands for the Friday before.
        { comAtualizacao(sp(2026, 2, 18, 10, 0)), sp(2026, 2, 13, 0, 0),
            QString::fromUtf8("Close of 13/02 \u00b7 BCB and B3") },
        // The table's trading day is used as it is, even a Saturday.
        { Mercado { .atualizados = { { QStringLiteral("x"), sp(2026, 3, 9, 22, 0) } },
              .dataPregao = QStringLiteral("2026-03-07") },
            sp(2026, 3, 7, 0, 0), QString::fromUtf8("Close of 07/03 \u00b7 BCB and B3") },
        { Mercado { .dataPregao = QStringLiteral("sete de março") }, std::nullopt, std::nullopt },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.m.fechamento(), c.fechamento) << c.rotulo.value_or(QString()).toStdString();
        // The label carries the close's day and month without a year, and is absent when there is
        // no close.
        EXPECT_EQ(c.m.rotuloFechamento(), c.rotulo);
    }
}

// atrasado takes no current time, so a key is measured against the other times in the map.
// ipca_12m is late though only two minutes separate it from usd_brl, while usd_brl is not, though
// almost 18 hours older than selic_atual. A key without a time gives nullopt.
TEST(Mercado, AtrasadoComparesWholeDaysInTheGivenZone)
{
    // 23:59 on 4 March and 00:01 on 5 March, São Paulo time.
    const Mercado m { .atualizados = { { QStringLiteral("ipca_12m"), sp(2026, 3, 4, 23, 59) },
                          { QStringLiteral("usd_brl"), sp(2026, 3, 5, 0, 1) },
                          { QStringLiteral("selic_atual"), sp(2026, 3, 5, 18, 0) } } };
    // Caso holds its zone by reference, so this local must outlive the loop below. In UTC, 23:59
    // on 4 March becomes 02:59 on 5 March.
    const QTimeZone utcZona = QTimeZone::utc();
    struct Caso {
        const char* chave;
        const QTimeZone& zona;
        std::optional<QDateTime> atrasado;
    } casos[] = {
        { "ipca_12m", Fuso::saoPaulo(), sp(2026, 3, 4, 23, 59) },
        { "usd_brl", Fuso::saoPaulo(), std::nullopt },
        { "selic_atual", Fuso::saoPaulo(), std::nullopt },
        { "ifix_dy_12m", Fuso::saoPaulo(), std::nullopt },
        // In UTC all three fall on 5 March.
        { "ipca_12m", utcZona, std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(m.atrasado(QString::fromLatin1(c.chave), c.zona), c.atrasado) << c.chave;
}

TEST(Mercado, OwnWrittenFormReadsBack)
{
    const Mercado completo { .selic = 14.25,
        .dolar = 5.43,
        .atualizados = { { QStringLiteral("usd_brl"), utc(2026, 3, 5, 14, 30, 0, 250) } },
        .dataPregao = QStringLiteral("2026-03-05") };
    // Unset figures such as ipca12m are left out, and times are written in UTC with milliseconds.
    EXPECT_EQ(escritoOk(completo), json(R"({"selic": 14.25, "dolar": 5.43, "dataPregao": "2026-03-05",
                                             "atualizados": {"usd_brl": "2026-03-05T14:30:00.250Z"}})"));
    EXPECT_EQ(lerOk<Mercado>(R"({"selic": 14.25, "dolar": 5.43, "dataPregao": "2026-03-05",
                                 "atualizados": {"usd_brl": "2026-03-05T11:30:00.250-03:00"}})"),
        completo);
    EXPECT_EQ(escritoOk(Mercado {}), json(R"({"atualizados": {}})"));

    // Unlike table rows, the stored form is read strictly: atualizados must be an object, and one
    // unreadable time or a number given as text rejects the whole value. That is why an empty map
    // is still written above.
    for (const char* ruim : {
             R"({})",
             R"({"atualizados": null})",
             R"({"atualizados": {"x": "ontem"}})",
             R"({"atualizados": {"x": 5}})",
             R"({"atualizados": {}, "selic": "14"})",
         }) {
        EXPECT_FALSE(Json::ler<Mercado>(json(ruim))) << ruim;
    }
}

TEST(TopMovimentos, ReadStrictly)
{
    const auto r = lerOk<TopMovimentosResposta>(R"({
        "tickers": [{"ticker": "PETR4", "nome": "Petrobras", "delta": -3.2, "preco": 36.1}, {"ticker": "VALE3"}],
        "updated_at": "2026-03-05T14:30:00Z", "stale": false})");
    EXPECT_EQ(r,
        (TopMovimentosResposta {
            .tickers = { { QStringLiteral("PETR4"), QStringLiteral("Petrobras"), -3.2, 36.1 },
                { QStringLiteral("VALE3") } },
            .updated_at = QStringLiteral("2026-03-05T14:30:00Z"),
            .stale = false }));
    EXPECT_EQ(r.tickers[1].id(), u"VALE3");
    EXPECT_EQ(escritoOk(r), json(R"({
        "tickers": [{"ticker": "PETR4", "nome": "Petrobras", "delta": -3.2, "preco": 36.1}, {"ticker": "VALE3"}],
        "updated_at": "2026-03-05T14:30:00Z", "stale": false})"));
    EXPECT_EQ(escritoOk(TopMovimentosResposta {}), json(R"({"tickers": []})"));

    // An item needs its ticker and nothing else, but an optional field of the wrong type, such as
    // delta "-3,2", fails the whole answer.
    for (const char* ruim : {
             R"({})",
             R"({"tickers": null})",
             R"({"tickers": [{"ticker": "PETR4"}, {"nome": "x"}]})",
             R"({"tickers": [{"ticker": "PETR4", "delta": "-3,2"}]})",
             R"({"tickers": [], "stale": "true"})",
             R"({"tickers": [], "updated_at": 20260305})",
         }) {
        EXPECT_FALSE(Json::ler<TopMovimentosResposta>(json(ruim))) << ruim;
    }
}

TEST(TopMovimentos, Rotulo)
{
    const QDateTime agora = sp(2026, 3, 6, 10);
    // With stale unset or false the label speaks of today even if the time is unreadable; with
    // stale true an unreadable time gives no label. The year appears when it differs from agora's,
    // as for 31 dez 2025 seen from 2026. A full timestamp has to be converted before its day is
    // taken: the first ten characters of 2026-03-06T01:00:00Z would give 6 mar.
    struct Caso {
        std::optional<QString> updated_at;
        std::optional<bool> stale;
        QDateTime agora;
        std::optional<QString> rotulo;
    } casos[] = {
        { std::nullopt, std::nullopt, agora, QStringLiteral("Market today") },
        { QStringLiteral("ontem"), false, agora, QStringLiteral("Market today") },
        { std::nullopt, true, agora, std::nullopt },
        { QStringLiteral("ontem"), true, agora, std::nullopt },
        { QStringLiteral("2026-03-05T14:30:00Z"), true, agora, QStringLiteral("Market on 5 mar") },
        { QStringLiteral("2026-03-05T14:30:00.5Z"), true, agora, QStringLiteral("Market on 5 mar") },
        // 01:00 UTC on 6 March is still 5 March in São Paulo.
        { QStringLiteral("2026-03-06T01:00:00Z"), true, agora, QStringLiteral("Market on 5 mar") },
        // Not an internet time: its first ten characters name the day.
        { QStringLiteral("2026-03-05 10:00:00"), true, agora, QStringLiteral("Market on 5 mar") },
        { QStringLiteral("2025-12-31"), true, agora, QStringLiteral("Market on 31 dez 2025") },
    };
    for (const auto& c : casos) {
        const TopMovimentosResposta r { .updated_at = c.updated_at, .stale = c.stale };
        EXPECT_EQ(r.rotulo(c.agora), c.rotulo) << c.updated_at.value_or(QString()).toStdString();
    }
}

TEST(Saudacao, ByTheHourInSaoPaulo)
{
    // Hours 5, 12 and 18 start morning, afternoon and evening, and evening runs past midnight
    // until 04:59. The name is inserted untrimmed, so " Ana " leaves two spaces after the comma,
    // while an empty name drops the comma too.
    struct Caso {
        QDateTime agora;
        std::optional<QString> nome;
        const char* texto;
    } casos[] = {
        { sp(2026, 3, 5, 4, 59), std::nullopt, "Good evening" },
        { sp(2026, 3, 5, 5, 0), std::nullopt, "Good morning" },
        { sp(2026, 3, 5, 11, 59), std::nullopt, "Good morning" },
        { sp(2026, 3, 5, 12, 0), std::nullopt, "Good afternoon" },
        { sp(2026, 3, 5, 17, 59), std::nullopt, "Good afternoon" },
        { sp(2026, 3, 5, 18, 0), std::nullopt, "Good evening" },
        { sp(2026, 3, 5, 0, 0), std::nullopt, "Good evening" },
        // 10:00 UTC is 07:00 in São Paulo, whatever the machine's zone.
        { utc(2026, 3, 5, 10, 0), std::nullopt, "Good morning" },
        { sp(2026, 3, 5, 9, 0), QStringLiteral("Ana"), "Good morning, Ana" },
        { sp(2026, 3, 5, 9, 0), QStringLiteral(" Ana "), "Good morning,  Ana " },
        { sp(2026, 3, 5, 9, 0), QString(), "Good morning" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Saudacao::texto(c.nome, c.agora), QString::fromUtf8(c.texto)) << c.texto;
}

} // namespace MercadoTest
