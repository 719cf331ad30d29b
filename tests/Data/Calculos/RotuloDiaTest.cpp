/*
 * Pins down the label that tells which trading day the quotes belong to. A RotuloDia is built from
 * the server's quote state and a given now; the constructor settles the state, session day and
 * quote time, and the text methods derive their wording from those. The static functions work
 * without a label: they stamp a single position, format hours and days, and read instants. Days
 * and hours are those of São Paulo, while many inputs are in UTC, so several cases sit on either
 * side of 03:00 UTC, its midnight.
 */
#include "Calculos/RotuloDia.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace RotuloDiaTest {

QDateTime sp(int a, int m, int d, int h = 10, int mi = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi), Fuso::saoPaulo());
}

// Goes down to milliseconds because the server's instants may carry fractions of a second, which
// must survive the reading.
QDateTime utc(int a, int m, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s, ms), Qt::UTC);
}

CotacoesCarteira cotacoes(const char* texto)
{
    return lerOk<CotacoesCarteira>(texto);
}

// 10:00 on Friday 6 March 2026 in São Paulo.
const QDateTime agora = sp(2026, 3, 6);

TEST(RotuloDia, StateIsTheServersUnlessTheSessionDayIsNotToday)
{
    using E = RotuloDia::Estado;
    // The correction goes one way: "pregao" with a session day other than today becomes anterior,
    // but "anterior" dated today stays as sent. The 6 March session is still today at 02:30 UTC on
    // the 7th and an earlier one at 03:00. State texts are matched exactly, so "Pregao" is
    // unknown, and an unknown or missing state also drops the day and the time.
    struct Caso {
        const char* cotacoes;
        QDateTime agora;
        std::optional<E> estado;
        std::optional<QDateTime> dataPregao;
        // Kept only while the state ends up as pregao: the fechamento row sends a readable time
        // and still expects none. A time that cannot be read is dropped without touching the
        // state.
        std::optional<QDateTime> cotadoEm;
    } casos[] = {
        { R"({"estado": "pregao", "data_pregao": "2026-03-06", "cotado_em": "2026-03-06T13:05:00.123Z"})",
            agora, E::pregao, sp(2026, 3, 6, 0), utc(2026, 3, 6, 13, 5, 0, 123) },
        { R"({"estado": "pregao", "cotado_em": "2026-03-06T13:05:00Z"})", agora, E::pregao, std::nullopt,
            utc(2026, 3, 6, 13, 5) },
        { R"({"estado": "pregao", "cotado_em": "06/03/2026 10:05"})", agora, E::pregao, std::nullopt,
            std::nullopt },
        // A session of yesterday is an earlier one, and its quote time goes.
        { R"({"estado": "pregao", "data_pregao": "2026-03-05", "cotado_em": "2026-03-05T20:00:00Z"})", agora,
            E::anterior, sp(2026, 3, 5, 0), std::nullopt },
        { R"({"estado": "anterior", "data_pregao": "2026-03-06"})", agora, E::anterior, sp(2026, 3, 6, 0),
            std::nullopt },
        { R"({"estado": "fechamento", "data_pregao": "06/03/2026", "cotado_em": "2026-03-06T20:00:00Z"})",
            agora, E::fechamento, sp(2026, 3, 6, 0), std::nullopt },
        { R"({"estado": "previa", "data_pregao": "2026-03-06"})", agora, E::previa, sp(2026, 3, 6, 0),
            std::nullopt },
        // 23:30 in São Paulo is 02:30 UTC of the next day: still the same session day.
        { R"({"estado": "pregao", "data_pregao": "2026-03-06"})", utc(2026, 3, 7, 2, 30), E::pregao,
            sp(2026, 3, 6, 0), std::nullopt },
        { R"({"estado": "pregao", "data_pregao": "2026-03-06"})", utc(2026, 3, 7, 3, 0), E::anterior,
            sp(2026, 3, 6, 0), std::nullopt },
        // An unreadable day is no day: the state stays as received.
        { R"({"estado": "previa", "data_pregao": "2026-02-30"})", agora, E::previa, std::nullopt,
            std::nullopt },
        { R"({"estado": "Pregao", "data_pregao": "2026-03-05", "cotado_em": "2026-03-06T13:05:00Z"})", agora,
            std::nullopt, std::nullopt, std::nullopt },
        { R"({"estado": "", "data_pregao": "2026-03-05"})", agora, std::nullopt, std::nullopt, std::nullopt },
        { R"({"data_pregao": "2026-03-05", "fonte": "b3"})", agora, std::nullopt, std::nullopt,
            std::nullopt },
    };
    for (const Caso& c : casos) {
        const RotuloDia r(cotacoes(c.cotacoes), c.agora);
        EXPECT_EQ(r.estado, c.estado) << c.cotacoes;
        // The session day is midnight in São Paulo. QDateTime equality compares instants, so the
        // zone each side is expressed in does not matter.
        EXPECT_EQ(r.dataPregao, c.dataPregao) << c.cotacoes;
        EXPECT_EQ(r.cotadoEm, c.cotadoEm) << c.cotacoes;
    }
    // No quotes at all gives the same label as the default constructor.
    EXPECT_EQ(RotuloDia(std::nullopt, agora), RotuloDia());
}

TEST(RotuloDia, TextsOfEachState)
{
    // The full line is the title, joined to the detail when there is one. The short form keeps
    // only the time or "Close", so "B3, 15 min delay" does not appear in it and a session without
    // a quote time shortens to "Today". An earlier session names its day if known, else "the last
    // session". An unknown state reads as a plain "Today", even when a session day was sent.
    struct Caso {
        const char* cotacoes;
        const char* titulo;
        const char* sufixo;
        std::optional<const char*> detalhe;
        const char* linha;
        const char* curto;
        const char* pesou;
        const char* caindo;
    } casos[] = {
        { R"({"estado": "pregao", "data_pregao": "2026-03-06", "cotado_em": "2026-03-06T13:05:00.123Z"})",
            "Today", "today", "quote at 10h05 · B3, 15 min delay",
            "Today · quote at 10h05 · B3, 15 min delay", "Today · 10h05", "What weighed most today",
            "Falling today" },
        { R"({"estado": "pregao"})", "Today", "today", "B3, 15 min delay", "Today · B3, 15 min delay",
            "Today", "What weighed most today", "Falling today" },
        { R"({"estado": "fechamento"})", "Today", "today", "Close", "Today · Close", "Today · Close",
            "What weighed most today", "Falling today" },
        { R"({"estado": "previa", "data_pregao": "2026-03-06"})", "Today", "today", "Close", "Today · Close",
            "Today · Close", "What weighed most today", "Falling today" },
        { R"({"estado": "pregao", "data_pregao": "2026-03-05", "cotado_em": "2026-03-05T20:00:00Z"})",
            "On the 05/03 session", "on the 05/03 session", std::nullopt, "On the 05/03 session",
            "On the 05/03 session", "What weighed most in the 05/03 session", "Falling in the session" },
        { R"({"estado": "anterior"})", "In the last session", "in the last session", std::nullopt,
            "In the last session", "In the last session", "What weighed most in the last session",
            "Falling in the session" },
        { R"({"estado": "desconhecido", "data_pregao": "2026-03-05"})", "Today", "today", std::nullopt,
            "Today", "Today", "What weighed most today", "Falling today" },
    };
    for (const Caso& c : casos) {
        const RotuloDia r(cotacoes(c.cotacoes), agora);
        EXPECT_EQ(r.titulo(), QString::fromUtf8(c.titulo)) << c.cotacoes;
        EXPECT_EQ(r.sufixo(), QString::fromUtf8(c.sufixo)) << c.cotacoes;
        // A missing detail must stay an empty optional, not become an empty text. fromUtf8 is
        // needed because the expected literals contain the middle dot.
        EXPECT_EQ(r.detalhe(), c.detalhe ? std::optional(QString::fromUtf8(*c.detalhe)) : std::nullopt)
            << c.cotacoes;
        EXPECT_EQ(r.linha(), QString::fromUtf8(c.linha)) << c.cotacoes;
        EXPECT_EQ(r.curto(), QString::fromUtf8(c.curto)) << c.cotacoes;
        EXPECT_EQ(r.tituloPesou(), QString::fromUtf8(c.pesou)) << c.cotacoes;
        EXPECT_EQ(r.filtroCaindo(), QString::fromUtf8(c.caindo)) << c.cotacoes;
    }
    // The separator is a middle dot between spaces.
    EXPECT_EQ(RotuloDia(cotacoes(R"({"estado": "fechamento"})"), agora).linha(),
        QStringLiteral("Today \u00B7 Close"));
}

TEST(RotuloDia, QuoteStampOfAPosition)
{
    // The date is added only when the quote is not from today in São Paulo: 01:30 UTC on the 6th
    // is 22h30 on the 5th, while 03:00 UTC is 00h00 of today. Sources are matched exactly, so
    // "B3-intradia" and "b3" give no stamp. Neither does a missing source, a missing time, or a
    // time with a space in place of the T.
    struct Caso {
        const char* ativo;
        std::optional<const char*> carimbo;
    } casos[] = {
        { R"({"ticker": "PETR4", "cotacao_fonte": "b3-intradia", "cotado_em": "2026-03-06T12:58:00Z"})",
            "Quote at 09h58 · B3, 15 min delay" },
        { R"({"ticker": "PETR4", "cotacao_fonte": "b3-intradia", "cotado_em": "2026-03-05T20:08:00.5Z"})",
            "Quote of 05/03, 17h08 · B3, 15 min delay" },
        { R"({"ticker": "BTC", "cotacao_fonte": "coingecko", "cotado_em": "2026-03-06T01:30:00Z"})",
            "Quote of 05/03, 22h30 · CoinGecko" },
        { R"({"ticker": "BTC", "cotacao_fonte": "coingecko", "cotado_em": "2026-03-06T03:00:00Z"})",
            "Quote at 00h00 · CoinGecko" },
        { R"({"ticker": "PETR4", "cotacao_fonte": "B3-intradia", "cotado_em": "2026-03-06T12:58:00Z"})",
            std::nullopt },
        { R"({"ticker": "PETR4", "cotacao_fonte": "b3", "cotado_em": "2026-03-06T12:58:00Z"})",
            std::nullopt },
        { R"({"ticker": "PETR4", "cotado_em": "2026-03-06T12:58:00Z"})", std::nullopt },
        { R"({"ticker": "PETR4", "cotacao_fonte": "b3-intradia"})", std::nullopt },
        { R"({"ticker": "PETR4", "cotacao_fonte": "b3-intradia", "cotado_em": "2026-03-06 12:58:00Z"})",
            std::nullopt },
    };
    for (const Caso& c : casos) {
        const auto carimbo = RotuloDia::carimbo(lerOk<Ativo>(c.ativo), agora);
        EXPECT_EQ(carimbo, c.carimbo ? std::optional(QString::fromUtf8(*c.carimbo)) : std::nullopt)
            << c.ativo;
    }
}

TEST(RotuloDia, TimeAndDayAreTwoDigitsInSaoPaulo)
{
    EXPECT_EQ(RotuloDia::hora(utc(2026, 3, 7, 12, 5)), QStringLiteral("09h05"));
    // 02:00 UTC on the 7th is 23:00 on the 6th in São Paulo.
    EXPECT_EQ(RotuloDia::diaMes(utc(2026, 3, 7, 2, 0)), QStringLiteral("06/03"));
    // An invalid instant formats as zeros, so the text keeps its shape.
    EXPECT_EQ(RotuloDia::hora(QDateTime()), QStringLiteral("00h00"));
    EXPECT_EQ(RotuloDia::diaMes(QDateTime()), QStringLiteral("00/00"));
    // The offset in the text is honoured: 13:05 at -03:00 is 16:05 UTC. A day without a time is
    // not an instant.
    EXPECT_EQ(RotuloDia::instante(u"2026-03-06T13:05:00-03:00"), utc(2026, 3, 6, 16, 5));
    EXPECT_EQ(RotuloDia::instante(u"2026-03-06"), std::nullopt);
}

} // namespace RotuloDiaTest
