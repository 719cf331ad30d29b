/*
 * Tests the net worth goal, the allocation of classes against their goals and the short date
 * label. For the goal, a projection from the server is used if it fits the saved goal; otherwise
 * the saved goal counts, and without one an automatic milestone is computed from the net worth.
 * The tests run over tables of cases, with goals and portfolios parsed from JSON, and print the
 * failing case's input or expected text.
 */
#include "Calculos/ResumoDiaMeta.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ResumoDia::LinhaAlocacao;
using ResumoDia::Meta;

MetasCarteira metas(const char* texto)
{
    return lerOk<MetasCarteira>(texto);
}

// The step grows with the net worth: 10,000 below 100,000, then 100,000, and 250,000 from a
// million on. The milestone is strictly above the net worth, so 10,000 already aims at 20,000 and
// shows half the way. Below zero the same steps apply, -15,000 aiming at -10,000, but the progress
// stays 0.
TEST(ResumoDiaMeta, AutomaticMilestoneIsTheNextRoundStepAboveTheNetWorth)
{
    struct Caso {
        double patrimonio;
        Meta meta;
    } casos[] = {
        { 0, { 10'000, 0, true } },
        { 9'999.99, { 10'000, 0.999999, true } },
        { 10'000, { 20'000, 0.5, true } },
        { 99'999.99, { 100'000, 0.9999999, true } },
        { 100'000, { 200'000, 0.5, true } },
        { 150'000, { 200'000, 0.75, true } },
        { 1'000'000, { 1'250'000, 0.8, true } },
        { 2'600'000, { 2'750'000, 2'600'000.0 / 2'750'000, true } },
        { -5'000, { 0, 0, true } },
        { -15'000, { -10'000, 0, true } },
        // A net worth that is no number counts as nothing.
        { std::nan(""), { 10'000, 0, true } },
        { std::numeric_limits<double>::infinity(), { 10'000, 0, true } },
    };
    for (const Caso& c : casos) {
        // No goals at all, an empty set and a saved goal of 0 must all lead to the same automatic
        // milestone.
        for (const std::optional<MetasCarteira>& m : { std::optional<MetasCarteira>(),
                 std::optional(MetasCarteira::vazia()), std::optional(metas(R"({"patrimonio": 0})")) }) {
            const Meta r = ResumoDia::meta(m, c.patrimonio);
            EXPECT_DOUBLE_EQ(r.alvo, c.meta.alvo) << c.patrimonio;
            EXPECT_NEAR(r.progresso, c.meta.progresso, 1e-6) << c.patrimonio;
            EXPECT_TRUE(r.marco) << c.patrimonio;
        }
    }
}

// With a saved goal, the projection must aim at about the same amount and not be marked automatic:
// 500,000.3 passes for 500,000, but 480,000 does not. Without one, it must be marked automatic and
// have a positive target. A saved goal of -1 counts as none.
TEST(ResumoDiaMeta, ProjectionSavedGoalOrMilestone)
{
    // A refused projection also loses its progress: 0.42 gives way to 100,000 / 500,000 = 0.2. An
    // accepted one without progress gets it from the net worth, 150,000 / 300,000 = 0.5. Progress
    // is held between 0 and 1, so 1.3 becomes 1, and so does 250,000 against a goal of 100,000.
    struct Caso {
        const char* metas;
        double patrimonio;
        bool projecaoValida;
        Meta meta;
    } casos[] = {
        { R"({"patrimonio": 500000, "projecao": {"alvo": 500000.3, "marco_automatico": false, "progresso": 0.42}})",
            100'000, true, { 500'000.3, 0.42, false } },
        { R"({"patrimonio": 500000, "projecao": {"alvo": 499999.5, "progresso": 0.42}})", 100'000, false,
            { 500'000, 0.2, false } },
        { R"({"patrimonio": 500000, "projecao": {"alvo": 480000, "progresso": 0.42}})", 100'000, false,
            { 500'000, 0.2, false } },
        { R"({"patrimonio": 500000, "projecao": {"alvo": 500000, "marco_automatico": true, "progresso": 0.9}})",
            100'000, false, { 500'000, 0.2, false } },
        { R"({"projecao": {"alvo": 300000, "marco_automatico": true}})", 150'000, true,
            { 300'000, 0.5, true } },
        { R"({"patrimonio": -1, "projecao": {"alvo": 300000, "marco_automatico": true, "progresso": 1.3}})",
            150'000, true, { 300'000, 1, true } },
        { R"({"projecao": {"alvo": 300000, "marco_automatico": true, "progresso": -0.2}})", 150'000, true,
            { 300'000, 0, true } },
        { R"({"projecao": {"alvo": 300000, "marco_automatico": false}})", 150'000, false,
            { 200'000, 0.75, true } },
        { R"({"projecao": {"alvo": 300000}})", 150'000, false, { 200'000, 0.75, true } },
        { R"({"projecao": {"alvo": 0, "marco_automatico": true}})", 150'000, false, { 200'000, 0.75, true } },
        { R"({"projecao": {"marco_automatico": true}})", 150'000, false, { 200'000, 0.75, true } },
        { R"({"patrimonio": 100000})", 250'000, false, { 100'000, 1, false } },
        { R"({"patrimonio": 100000})", -1, false, { 100'000, 0, false } },
    };
    for (const Caso& c : casos) {
        const MetasCarteira m = metas(c.metas);
        const auto projecao = ResumoDia::projecaoValida(m);
        EXPECT_EQ(projecao.has_value(), c.projecaoValida) << c.metas;
        // The projection comes back as the server sent it, even with a progress of 1.3; the limits
        // are applied only in meta().
        if (projecao) {
            EXPECT_EQ(*projecao, *m.projecao) << c.metas;
        }
        const Meta r = ResumoDia::meta(m, c.patrimonio);
        EXPECT_DOUBLE_EQ(r.alvo, c.meta.alvo) << c.metas;
        EXPECT_NEAR(r.progresso, c.meta.progresso, 1e-12) << c.metas;
        EXPECT_EQ(r.marco, c.meta.marco) << c.metas;
    }
    EXPECT_EQ(ResumoDia::projecaoValida(std::nullopt), std::nullopt);
}

// The two spellings of fixed income are added before rounding: 376 of 1000 is 37.6 %, shown as 38.
// Rows go by share, and FIIs, which has a goal but no position, comes last at 0. Without goals
// there are no rows, whatever is held.
TEST(ResumoDiaMeta, AllocationAgainstTheGoal)
{
    const CarteiraResposta c = lerOk<CarteiraResposta>(R"({"ativos": [
        {"ticker": "A", "classe": "Ações", "valorAtual": 624},
        {"ticker": "T", "classe": "Renda fixa", "valorAtual": 176},
        {"ticker": "C", "classe": "Renda Fixa", "valorAtual": 200}
    ]})");
    const QMap<QString, qint64> meta { { QStringLiteral("Ações"), 50 }, { QStringLiteral("FIIs"), 30 },
        { QStringLiteral("Renda Fixa"), 20 } };
    EXPECT_EQ(ResumoDia::alocacaoComMeta(c, meta),
        (QList<LinhaAlocacao> {
            { QStringLiteral("Ações"), 62, 50 },
            { QStringLiteral("Renda Fixa"), 38, 20 },
            { QStringLiteral("FIIs"), 0, 30 },
        }));
    EXPECT_TRUE(ResumoDia::alocacaoComMeta(c, QMap<QString, qint64> {}).isEmpty());
    EXPECT_TRUE(ResumoDia::alocacaoComMeta(c, std::nullopt).isEmpty());
}

TEST(ResumoDiaMeta, AllocationOrderAndClassNames)
{
    // In the second case the held class "ETF" becomes "ETFs", but the names of the goals are taken
    // as written. The goal "ETF" therefore gets a row of its own at 0 %, and "ETFs" shows a goal
    // of 0. In the third, 5 of 1000 is 0.5 % and rounds to 1, while 4.9 is 0.49 % and gives 0. A
    // net worth of 0 gives shares of 0 instead of a division by zero.
    struct Caso {
        const char* carteira;
        QMap<QString, qint64> meta;
        QList<LinhaAlocacao> linhas;
    } casos[] = {
        // Held nowhere: larger goal first, then by name.
        { R"({"ativos": []})",
            { { QStringLiteral("B"), 10 }, { QStringLiteral("C"), 30 }, { QStringLiteral("A"), 10 } },
            { { QStringLiteral("C"), 0, 30 }, { QStringLiteral("A"), 0, 10 },
                { QStringLiteral("B"), 0, 10 } } },
        // A class held at 0 % still comes before one held nowhere; equal
        // shares go by goal. Cash and no class are "Outros", "ETF" is "ETFs".
        { R"({"ativos": [{"ticker": "Z", "classe": "Ações", "valorAtual": 0},
                        {"ticker": "X", "classe": "Caixa", "valorAtual": 25},
                        {"ticker": "Y", "valorAtual": 25},
                        {"ticker": "E", "classe": "ETF", "valorAtual": 25},
                        {"ticker": "F", "classe": "FIIs", "valorAtual": 25}]})",
            { { QStringLiteral("FIIs"), 40 }, { QStringLiteral("Cripto"), 5 },
                { QStringLiteral("ETF"), 10 } },
            { { QStringLiteral("Outros"), 50, 0 }, { QStringLiteral("FIIs"), 25, 40 },
                { QStringLiteral("ETFs"), 25, 0 }, { QStringLiteral("Ações"), 0, 0 },
                { QStringLiteral("ETF"), 0, 10 }, { QStringLiteral("Cripto"), 0, 5 } } },
        // Shares against the server's net worth, rounded halves away from zero.
        { R"({"agregados": {"atual": 1000}, "ativos": [{"ticker": "A", "classe": "Ações", "valorAtual": 5},
                                                     {"ticker": "B", "classe": "FIIs", "valorAtual": 4.9}]})",
            { { QStringLiteral("Ações"), 100 } },
            { { QStringLiteral("Ações"), 1, 100 }, { QStringLiteral("FIIs"), 0, 0 } } },
        // A tiny net worth gives shares beyond any whole number: they stop at the end.
        { R"({"agregados": {"atual": 1e-300}, "ativos": [{"ticker": "A", "classe": "Ações", "valorAtual": 1}]})",
            { { QStringLiteral("Ações"), 100 } },
            { { QStringLiteral("Ações"), std::numeric_limits<int>::max(), 100 } } },
        { R"({"agregados": {"atual": 0}, "ativos": [{"ticker": "A", "classe": "Ações", "valorAtual": 1}]})",
            { { QStringLiteral("FIIs"), 100 } },
            { { QStringLiteral("Ações"), 0, 0 }, { QStringLiteral("FIIs"), 0, 100 } } },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ResumoDia::alocacaoComMeta(lerOk<CarteiraResposta>(c.carteira), c.meta), c.linhas)
            << c.carteira;
}

// The year is left out when the date and agora share it in São Paulo, whichever of the two comes
// first. An invalid date gives an empty label.
TEST(ResumoDiaMeta, DayOfMonthLabel)
{
    const QDateTime dia = Fuso::inicioDoDia(QDate(2026, 3, 5));
    // The fourth case turns on the date itself: 1 May 02:00 UTC is 23:00 on 30 April in São Paulo,
    // so the label names April.
    struct Caso {
        QDateTime data;
        QDateTime agora;
        const char* texto;
    } casos[] = {
        { dia, QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC), "5 de mar" },
        { dia, QDateTime(QDate(2027, 1, 1), QTime(12, 0), Qt::UTC), "5 de mar de 2026" },
        // The year of São Paulo: 1 January 02:00 UTC is still New Year's Eve there.
        { dia, QDateTime(QDate(2027, 1, 1), QTime(2, 0), Qt::UTC), "5 de mar" },
        { QDateTime(QDate(2026, 5, 1), QTime(2, 0), Qt::UTC),
            QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC), "30 de abr" },
        { Fuso::inicioDoDia(QDate(2025, 9, 21)), dia, "21 de set de 2025" },
        { QDateTime(), dia, "" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ResumoDia::diaDeMes(c.data, c.agora), QString::fromUtf8(c.texto)) << c.texto;
}

} // namespace
