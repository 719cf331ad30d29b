/*
 * Checks the texts that explain the portfolio's figures: four fixed texts per concept, plus an
 * optional one built from the user's own numbers. Most tests go through numero(), which fills in
 * some fields of NumerosConceito and reads back seuNumero; a missing field drops its part of the
 * text, or the whole text when the concept depends on it. Amounts also depend on the global
 * Privacidade switch, which the fixture turns off after each test. The expected texts are English
 * sentences with Brazilian number format and a true minus sign (−), not a hyphen.
 */
#include "Patrimonio/ExplicaConceito.h"

#include "Formato/Privacidade.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class ExplicaConceitoTeste : public ::testing::Test {
protected:
    // The switch is global, so without this the tests that run after the one hiding values would
    // get "R$ •••" where they expect amounts.
    void TearDown() override { Privacidade::definir(false); }

    static std::optional<QString> numero(Conceito c, const NumerosConceito& n)
    {
        return ExplicaConceito::texto(c, n).seuNumero;
    }
};

// Gives the optional type that numero() returns, so that an absent text (std::nullopt) and an
// empty one stay different in the comparisons.
std::optional<QString> u8(const char* texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

TEST_F(ExplicaConceitoTeste, EveryConceptHasItsFixedTextsWithoutNumbers)
{
    QStringList titulos;
    for (Conceito c : Conceito::todos()) {
        const auto t = ExplicaConceito::texto(c, {});
        titulos.append(t.titulo);
        EXPECT_FALSE(t.oQueE.isEmpty()) << c.id().toStdString();
        EXPECT_FALSE(t.comoLer.isEmpty()) << c.id().toStdString();
        EXPECT_FALSE(t.regra.isEmpty()) << c.id().toStdString();
        // With no numbers given the text is absent, not an empty string.
        EXPECT_EQ(t.seuNumero, std::nullopt) << c.id().toStdString();
    }
    EXPECT_EQ(titulos,
        (QStringList { QStringLiteral("Return"), QStringLiteral("Return against CDI"),
            QStringLiteral("Net worth growth"), QStringLiteral("Initial registration"),
            QStringLiteral("Typical contribution month"), QStringLiteral("At the current pace"),
            QStringLiteral("Yield on cost"), QString::fromUtf8("Estimate (≈)") }));

    const auto rent = ExplicaConceito::texto(Conceito::rentabilidade, {});
    EXPECT_EQ(rent.regra,
        QString::fromUtf8(
            "Modified Dietz, month by month, compounded: (end − start − contributions) ÷ (start + "
            "half of the month’s contributions). Months valued at cost (no B3 quote) and the "
            "registration month stay out."));
    EXPECT_EQ(ExplicaConceito::texto(Conceito::yoc, {}).regra,
        QString::fromUtf8(
            "Per asset: dividends paid in the last 12 months ÷ (quantity × average price). The "
            "portfolio figure weighs each asset by the amount invested. “On cost” in Top payers is "
            "the same calculation per asset."));
    EXPECT_EQ(ExplicaConceito::texto(Conceito::cadastro, {}).comoLer,
        QString::fromUtf8(
            "It isn’t a new contribution: that money already existed. That’s why it stays out of "
            "the contribution average, the largest contribution and the return."));
    // An unknown identifier gives std::nullopt instead of falling back to some concept.
    EXPECT_EQ(Conceito::deRawValue(u"pctCDI"), Conceito(Conceito::pctCDI));
    EXPECT_EQ(Conceito::deRawValue(u"retorno"), std::nullopt);
}

TEST_F(ExplicaConceitoTeste, ReturnWithItsPeriodAndTheGrowthWarning)
{
    // Without a period the percentage stands alone, with no full stop; with one it becomes a
    // sentence, so -0.5 and "12M" give "−0,50% in 12M."
    EXPECT_EQ(numero(Conceito::rentabilidade, { .retorno = 12.3 }), u8("+12,30%"));
    EXPECT_EQ(numero(Conceito::rentabilidade, { .periodo = QStringLiteral("12M"), .retorno = -0.5 }),
        u8("−0,50% in 12M."));
    // The warning about growth needs a growth above 0: neither 0 nor -50 brings it out, though
    // contributions of 100 are given.
    EXPECT_EQ(numero(Conceito::rentabilidade, { .retorno = 12.3, .crescimento = 0, .aportes = 100 }),
        u8("+12,30%"));
    EXPECT_EQ(numero(Conceito::rentabilidade, { .retorno = 12.3, .crescimento = -50, .aportes = 100 }),
        u8("+12,30%"));
    // Percentages keep two decimals and amounts none here: 4 becomes "+4,00%" and 5000 becomes "R$
    // 5.000".
    EXPECT_EQ(
        numero(Conceito::rentabilidade,
            { .periodo = QStringLiteral("All time"), .retorno = 4, .crescimento = 5000, .aportes = 3000 }),
        u8("+4,00% in All time. Your net worth grew R$ 5.000, but R$ 3.000 of that is money you put in: "
           "return "
           "only measures what the money already invested earned."));
    // The return is what this concept explains, so growth and contributions without it give no
    // text.
    EXPECT_EQ(numero(Conceito::rentabilidade, { .crescimento = 5000, .aportes = 3000 }), std::nullopt);
}

TEST_F(ExplicaConceitoTeste, ReturnAgainstCdiNeedsAllThree)
{
    // The share of CDI is rounded to a whole number (112.02 gives 112%), while the two returns
    // keep two decimals and their sign.
    EXPECT_EQ(numero(Conceito::pctCDI, { .retorno = 12.3, .cdi = 10.98, .pctCDI = 112.02 }),
        u8("112% of CDI: your +12,30% against CDI +10,98% in the same months."));
    // First cdi is left out, then retorno: the sentence compares the two, so either gap drops it
    // whole.
    EXPECT_EQ(numero(Conceito::pctCDI, { .retorno = 12.3, .pctCDI = 112 }), std::nullopt);
    EXPECT_EQ(numero(Conceito::pctCDI, { .cdi = 10, .pctCDI = 112 }), std::nullopt);
}

TEST_F(ExplicaConceitoTeste, GrowthAddsUpItsParts)
{
    EXPECT_EQ(numero(Conceito::crescimento, { .crescimento = 1500 }), u8("R$ 1.500"));
    // A registration of 0.5 is under R$ 1 and gets no part in the sum. Contributions carry their
    // sign before the currency: -200 gives "−R$ 200".
    EXPECT_EQ(numero(Conceito::crescimento, { .crescimento = 1500, .cadastro = 0.5, .aportes = -200 }),
        u8("R$ 1.500 = contributions −R$ 200."));
    // Zero is not the same as absent: contributions of 0 appear as "+R$ 0" and the starting net
    // worth as "R$ 0". The appreciation of 250.4 is rounded to "R$ 250".
    EXPECT_EQ(numero(Conceito::crescimento,
                  { .crescimento = 10250,
                      .cadastro = 10000,
                      .aportes = 0,
                      .valorizacao = 250.4,
                      .patrimonioInicial = 0,
                      .patrimonio = 11250 }),
        u8("R$ 10.250 = registration R$ 10.000 + contributions +R$ 0 + appreciation +R$ 250. From R$ 0 to "
           "R$ 11.250."));
    // The stretch from the first to the last net worth does not need the parts of the sum.
    EXPECT_EQ(
        numero(Conceito::crescimento, { .crescimento = -300, .patrimonioInicial = 1000, .patrimonio = 700 }),
        u8("−R$ 300 From R$ 1.000 to R$ 700."));
    EXPECT_EQ(numero(Conceito::crescimento, { .aportes = 100 }), std::nullopt);
}

TEST_F(ExplicaConceitoTeste, HiddenValuesHideEveryAmountAndItsSignButNoPercentage)
{
    Privacidade::definir(true);
    // The appreciation is -250 here, yet it shows as "R$ •••" without a minus: a sign left in
    // place would still reveal the loss.
    EXPECT_EQ(numero(Conceito::crescimento,
                  { .crescimento = 10250,
                      .cadastro = 10000,
                      .aportes = 0,
                      .valorizacao = -250,
                      .patrimonioInicial = 0,
                      .patrimonio = 11250 }),
        u8("R$ ••• = registration R$ ••• + contributions R$ ••• + appreciation R$ •••. From R$ ••• to R$ "
           "•••."));
    EXPECT_EQ(numero(Conceito::rentabilidade, { .periodo = QStringLiteral("12M"), .retorno = 12.3 }),
        u8("+12,30% in 12M."));
    EXPECT_EQ(numero(Conceito::yoc, { .yoc = 6.84 }), u8("6,8% on your cost."));
    // The "≈" belongs to the sentence and not to the amount, so it stays when the amount is
    // hidden.
    EXPECT_EQ(numero(Conceito::estimativa, { .estimativaTotal = 3600 }), u8("≈ R$ ••• in 12 months."));
}

TEST_F(ExplicaConceitoTeste, RegistrationFromOneReal)
{
    // The limit of R$ 1 is included: 0.99 gives no text and 1 does. The month only adds to the
    // sentence and gives nothing by itself.
    EXPECT_EQ(numero(Conceito::cadastro, { .cadastro = 0.99 }), std::nullopt);
    EXPECT_EQ(numero(Conceito::cadastro, { .cadastro = 1 }), u8("R$ 1"));
    EXPECT_EQ(numero(Conceito::cadastro, { .cadastro = 12000, .cadastroMes = QStringLiteral("jan/24") }),
        u8("R$ 12.000 registered in jan/24."));
    EXPECT_EQ(numero(Conceito::cadastro, { .cadastroMes = QStringLiteral("jan/24") }), std::nullopt);
}

TEST_F(ExplicaConceitoTeste, TypicalMonthAndItsAverage)
{
    // 1500 is exactly 1.5 times the typical 1000 and gets no explanation, while 1500.01 does. Both
    // are shown as "R$ 1.500", so the comparison uses the values before rounding.
    EXPECT_EQ(numero(Conceito::aporteTipico, { .aporteTipico = 1000, .aporteMedio = 1500 }),
        u8("Typical month R$ 1.000 · average R$ 1.500."));
    EXPECT_EQ(numero(Conceito::aporteTipico, { .aporteTipico = 1000, .aporteMedio = 1500.01 }),
        u8("Typical month R$ 1.000 · average R$ 1.500. The average is much higher because of a few big "
           "months; "
           "the typical month is what you usually put in."));
    // A missing average becomes a dash, whereas a missing typical month, in the next check, drops
    // the text.
    EXPECT_EQ(
        numero(Conceito::aporteTipico, { .aporteTipico = 1000 }), u8("Typical month R$ 1.000 · average —."));
    EXPECT_EQ(numero(Conceito::aporteTipico, { .aporteMedio = 1000 }), std::nullopt);
}

TEST_F(ExplicaConceitoTeste, ProjectionAtTheCurrentPace)
{
    EXPECT_EQ(numero(Conceito::projecao, { .aporteTipico = 1000, .mesPrevisto = QStringLiteral("mar/27") }),
        u8("Contributing R$ 1.000 a month, you get there in mar/27."));
    // The 12-month return and the number of months are optional additions; the two checks after
    // this one show that the typical contribution and the expected month are both required.
    EXPECT_EQ(numero(Conceito::projecao,
                  { .aporteTipico = 1000,
                      .rentabilidade12m = 9.5,
                      .mesPrevisto = QStringLiteral("mar/27"),
                      .mesesAteMeta = 18 }),
        u8("Contributing R$ 1.000 a month and return of +9,50% in 12 months, you get there in mar/27 (18 "
           "months)."));
    EXPECT_EQ(numero(Conceito::projecao, { .aporteTipico = 1000 }), std::nullopt);
    EXPECT_EQ(numero(Conceito::projecao, { .mesPrevisto = QStringLiteral("mar/27") }), std::nullopt);
}

TEST_F(ExplicaConceitoTeste, YieldOnCostAndTheEstimate)
{
    // The yield has one decimal and no sign, unlike the returns: 6.84 gives "6,8%".
    EXPECT_EQ(numero(Conceito::yoc, { .yoc = 6.84 }), u8("6,8% on your cost."));
    EXPECT_EQ(numero(Conceito::estimativa, { .estimativaTotal = 3600 }), u8("≈ R$ 3.600 in 12 months."));
    // The split needs both halves, so the announced 1200 alone is left out; with the estimated
    // 2400 it adds up to the 3600 shown.
    EXPECT_EQ(numero(Conceito::estimativa, { .estimativaTotal = 3600, .estimativaAnunciado = 1200 }),
        u8("≈ R$ 3.600 in 12 months."));
    EXPECT_EQ(numero(Conceito::estimativa,
                  { .estimativaTotal = 3600, .estimativaAnunciado = 1200, .estimativaEstimado = 2400 }),
        u8("≈ R$ 3.600 in 12 months: R$ 1.200 announced + R$ 2.400 estimated."));
    // The total is not worked out from its halves: 1200 and 2400 without estimativaTotal give no
    // text.
    EXPECT_EQ(numero(Conceito::estimativa, { .estimativaAnunciado = 1200, .estimativaEstimado = 2400 }),
        std::nullopt);
}
