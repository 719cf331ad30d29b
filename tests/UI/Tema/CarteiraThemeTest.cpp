/*
 * Pins the colours of the theme in light and dark: palette tokens, named colours, class colours,
 * gain and loss, and gradients. Most checks turn a colour into hex text through hex and compare it
 * with a literal, so a failure shows the value in readable form. CorHex is tested first because
 * the later comparisons rest on its description. The last test covers names outside the palette,
 * which end the program instead of giving a default colour.
 */
#include "Tema/CarteiraTheme.h"

#include "Tema/CorHex.h"
#include "Tema/TemaAplicacao.h"

#include <QPalette>
#include <QRectF>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace CarteiraTheme;

// rgb() puts an opaque alpha in the top byte whatever the colour's real alpha is, so that byte is
// masked off and the alpha passed separately. A colour of 0B1220 with alpha 20 gives "#0B122014".
QString hex(const QColor& c)
{
    return CorHex { quint32(c.rgb() & 0xFFFFFF), quint8(c.alpha()) }.description();
}

TEST(CorHexTest, DescribesItselfAsHexWithAlphaOnlyWhenNotOpaque)
{
    // Alpha is written as two hex digits at the end: 20 is 0x14. At 255, also the default when it
    // is left out, the digits are omitted, while 0 is still written, so a fully transparent white
    // differs from an opaque one.
    EXPECT_EQ((CorHex { 0x0B1220, 20 }).description(), QStringLiteral("#0B122014"));
    EXPECT_EQ((CorHex { 0x0B1220, 255 }).description(), QStringLiteral("#0B1220"));
    EXPECT_EQ((CorHex { 0x00C7BE }).description(), QStringLiteral("#00C7BE"));
    EXPECT_EQ((CorHex { 0xFFFFFF, 0 }).description(), QStringLiteral("#FFFFFF00"));
    EXPECT_EQ((CorHex { 0x0B1220, 20 }).cor(), QColor(0x0B, 0x12, 0x20, 20));
    EXPECT_NE((CorHex { 0x0B1220, 20 }), (CorHex { 0x0B1220, 21 }));
}

TEST(CarteiraThemeTest, ThePaletteHasTheSeventeenTokens)
{
    const struct {
        const char16_t* nome;
        const char16_t* claro;
        const char16_t* escuro;
    } tabela[] = {
        { u"fundo", u"#F4F7FB", u"#0B0F1A" },
        { u"painel", u"#EEF2F7", u"#0B0F1A" },
        { u"barraLateral", u"#E9EEF4", u"#0B0F1A" },
        { u"cartao", u"#FFFFFF", u"#1B2133" },
        { u"cartaoInterno", u"#F7F9FC", u"#1F2638" },
        { u"fio", u"#0B122014", u"#FFFFFF14" },
        { u"divisor", u"#0B122017", u"#262D42" },
        { u"divisorLinha", u"#0B12200F", u"#262D42" },
        { u"controle", u"#0B12200F", u"#FFFFFF12" },
        { u"selecao", u"#0B122012", u"#FFFFFF14" },
        { u"anunciado", u"#0B12202E", u"#FFFFFF38" },
        { u"tinta", u"#0B1220", u"#E8EDF5" },
        { u"tinta2", u"#0B1220", u"#C9CFDA" },
        { u"mudo", u"#5E6A7D", u"#9AA9C2" },
        { u"acaoTexto", u"#1E68CA", u"#7FC2FF" },
        { u"alerta", u"#C93400", u"#FFB340" },
        { u"erro", u"#D60B00", u"#FF6B6B" },
    };
    // The count catches a token added to the palette but not to this table; the loop catches one
    // that was removed or renamed. Adding a token means changing both.
    ASSERT_EQ(paleta().size(), 17);
    for (const auto& t : tabela) {
        const QString nome = QString::fromUtf16(t.nome);
        ASSERT_TRUE(paleta().contains(nome)) << nome.toStdString();
        EXPECT_EQ(paleta().value(nome).claro.description(), QString::fromUtf16(t.claro))
            << nome.toStdString();
        EXPECT_EQ(paleta().value(nome).escuro.description(), QString::fromUtf16(t.escuro))
            << nome.toStdString();
        // The same values are checked a second time through token, which hands out ready QColor
        // values, so a slip in converting CorHex would show here even when the stored entry is
        // right.
        const CorAdaptativa cor = token(nome);
        EXPECT_EQ(hex(cor.claro), QString::fromUtf16(t.claro)) << nome.toStdString();
        EXPECT_EQ(hex(cor.escuro), QString::fromUtf16(t.escuro)) << nome.toStdString();
    }
}

TEST(CarteiraThemeTest, FinancialAndStageColours)
{
    ASSERT_EQ(financeiro().size(), 2);
    // The three colours are for light, for dark and for the stage. They are the values that
    // ganho() and ganhoPalco() must return further down.
    EXPECT_EQ(financeiro().value(QStringLiteral("ganho")),
        (Financeira { { 0x207A36 }, { 0x3DD68C }, { 0x5BE39A } }));
    EXPECT_EQ(financeiro().value(QStringLiteral("perda")),
        (Financeira { { 0xD70015 }, { 0xFF6B6B }, { 0xFF8A80 } }));

    // Named colours are reached through functions, and some repeat a palette value: bordaCartao
    // has the same pair as fio. Both sides are written out, so changing a token without its named
    // twin is noticed. An ending of 00 means fully transparent, as for fundoFolha in light.
    const struct {
        const char* nome;
        CorAdaptativa cor;
        const char16_t *claro, *escuro;
    } nomeadas[] = {
        { "ganho", ganho(), u"#207A36", u"#3DD68C" },
        { "perda", perda(), u"#D70015", u"#FF6B6B" },
        { "bordaCartao", bordaCartao(), u"#0B122014", u"#FFFFFF14" },
        { "sombraPalco", sombraPalco(), u"#0A1426", u"#000000" },
        { "palcoAlto", palcoAlto(), u"#12264A", u"#1F2A45" },
        { "palcoBase", palcoBase(), u"#0A1426", u"#1B2133" },
        { "palcoBorda", palcoBorda(), u"#FFFFFF00", u"#FFFFFF14" },
        { "fundoFolha", fundoFolha(), u"#FFFFFF00", u"#1B2133" },
        { "nsFundoAlto", nsFundoAlto(), u"#F4F7FB", u"#171D30" },
        { "tinta2", tinta2(), u"#0B1220", u"#C9CFDA" },
    };
    for (const auto& n : nomeadas) {
        EXPECT_EQ(hex(n.cor.claro), QString::fromUtf16(n.claro)) << n.nome;
        EXPECT_EQ(hex(n.cor.escuro), QString::fromUtf16(n.escuro)) << n.nome;
    }
    // The stage colours are single values without a light and dark side, so one comparison is
    // enough for each.
    EXPECT_EQ(hex(ganhoPalco()), QStringLiteral("#5BE39A"));
    EXPECT_EQ(hex(perdaPalco()), QStringLiteral("#FF8A80"));
    EXPECT_EQ(hex(palcoTinta()), QStringLiteral("#EEF2F8"));
    EXPECT_EQ(hex(palcoMudo()), QStringLiteral("#E2EAF8CC"));
    EXPECT_EQ(hex(palcoProtagonista()), QStringLiteral("#F5F8FC"));
    EXPECT_EQ(hex(botaoTinta()), QStringLiteral("#FFFFFF"));
}

TEST(CarteiraThemeTest, ClassColoursMatchExactlyAndFallBackToGrey)
{
    // Matching is by exact text: another case, a doubled space or a trailing space all lead to the
    // grey. Spellings that should share a colour, such as "Renda fixa" and "Renda Fixa", therefore
    // need an entry each.
    const struct {
        std::optional<QString> classe;
        const char16_t* cor;
    } casos[] = {
        { QStringLiteral("Ações"), u"#3499FF" },
        { QStringLiteral("Ação"), u"#3499FF" },
        { QStringLiteral("FIIs"), u"#5AC8D8" },
        { QStringLiteral("FII"), u"#5AC8D8" },
        { QStringLiteral("Cripto"), u"#FFD60A" },
        { QStringLiteral("Renda fixa"), u"#7D7AFF" },
        { QStringLiteral("Renda Fixa"), u"#7D7AFF" },
        { QStringLiteral("Caixa"), u"#FFD60A" },
        { QStringLiteral("BDRs"), u"#DA8FFF" },
        { QStringLiteral("ETFs"), u"#00C7BE" },
        { QStringLiteral("ETF"), u"#00C7BE" },
        { QStringLiteral("Fundos"), u"#AC8E68" },
        { QStringLiteral("Outros"), u"#98989D" },
        { std::nullopt, u"#98989D" },
        { QString(), u"#98989D" },
        { QStringLiteral("ações"), u"#98989D" },
        { QStringLiteral("Renda  fixa"), u"#98989D" },
        { QStringLiteral("Renda fixa "), u"#98989D" },
        { QStringLiteral("Criptomoedas"), u"#98989D" },
    };
    // The first thirteen cases are the known names, and the count makes sure no further one exists
    // untested. "Outros" has the same grey as the fallback, so its colour alone cannot show
    // whether it was found.
    EXPECT_EQ(classes().size(), 13);
    for (const auto& c : casos)
        EXPECT_EQ(hex(corDaClasse(c.classe)), QString::fromUtf16(c.cor))
            << c.classe.value_or(u"(none)"_qs).toStdString();
}

TEST(CarteiraThemeTest, SignedChangesTakeGainLossOrNeutral)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero, negative zero and a value that is not a number are neither above nor below zero, so
    // they get the neutral colour. On the stage the expected pair has the same colour on both
    // sides, since the stage does not follow the light or dark theme here.
    const struct {
        double valor;
        bool palco;
        CorAdaptativa esperada;
    } casos[] = {
        { 1.5, false, ganho() },
        { -0.0001, false, perda() },
        { 0.0, false, mudo() },
        { -0.0, false, mudo() },
        { nan, false, mudo() },
        { 2, true, dovaAdaptive(ganhoPalco(), ganhoPalco()) },
        { -2, true, dovaAdaptive(perdaPalco(), perdaPalco()) },
        { 0, true, dovaAdaptive(QColor(0xEE, 0xF2, 0xF8), QColor(0xEE, 0xF2, 0xF8)) },
        { nan, true, dovaAdaptive(QColor(0xEE, 0xF2, 0xF8), QColor(0xEE, 0xF2, 0xF8)) },
    };
    for (const auto& c : casos)
        EXPECT_EQ(corDe(c.valor, c.palco), c.esperada) << c.valor << (c.palco ? " on stage" : "");
}

TEST(CarteiraThemeTest, ColumnGradientsAreFlatInLightAndRunFromTheTopColourInDark)
{
    const QRectF area(0, 0, 10, 100);
    // The palette passed in decides which side of the colours is used. The line runs from the top
    // to the bottom of the area, here 0 to 100. In light both ends are equal, which makes a flat
    // fill.
    const QLinearGradient claro = fundoDegrade().vertical(area, TemaAplicacao::paleta(false));
    ASSERT_EQ(claro.stops().size(), 2);
    EXPECT_EQ(hex(claro.stops().at(0).second), QStringLiteral("#F4F7FB"));
    EXPECT_EQ(hex(claro.stops().at(1).second), QStringLiteral("#F4F7FB"));
    EXPECT_EQ(claro.start(), QPointF(0, 0));
    EXPECT_EQ(claro.finalStop(), QPointF(0, 100));

    const QLinearGradient escuro = fundoDegrade().vertical(area, TemaAplicacao::paleta(true));
    // The top is the dark side of nsFundoAlto and the bottom is the dark fundo token.
    EXPECT_EQ(hex(escuro.stops().at(0).second), QStringLiteral("#171D30"));
    EXPECT_EQ(hex(escuro.stops().at(1).second), QStringLiteral("#0B0F1A"));

    EXPECT_EQ(hex(barraLateralDegrade().topo.claro), QStringLiteral("#E9EEF4"));
    EXPECT_EQ(hex(painelDegrade().base.escuro), QStringLiteral("#0B0F1A"));
    EXPECT_EQ(hex(gradienteBotao().topo.claro), QStringLiteral("#2873DD"));
    EXPECT_EQ(hex(gradienteBotao().base.escuro), QStringLiteral("#1A5FC0"));

    const QGradientStops fita = gradienteFita();
    // Stops the test if the size is wrong, since the loop below reads four entries by index.
    ASSERT_EQ(fita.size(), 4);
    const std::pair<double, const char16_t*> esperadas[]
        = { { 0.0, u"#1257D6" }, { 0.45, u"#12B8EE" }, { 0.78, u"#1ED9A8" }, { 1.0, u"#72E37A" } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(fita.at(i).first, esperadas[i].first);
        EXPECT_EQ(hex(fita.at(i).second), QString::fromUtf16(esperadas[i].second));
    }
}

// Suites whose name ends in DeathTest are run by GoogleTest before the others.
TEST(CarteiraThemeDeathTest, ANameOutsideThePaletteStopsTheProgram)
{
    // In this style the child process starts the test program afresh instead of continuing from a
    // fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A valid name goes first, to show that the deaths below come from the name and not from the
    // lookup itself.
    EXPECT_EQ(hex(token(u"fio").claro), QStringLiteral("#0B122014"));
    // bordaCartao is a named colour, not a palette token.
    EXPECT_DEATH(token(u"bordaCartao"), "Unknown colour token");
    // Names are case-sensitive: "fundo" is a token and "Fundo" is not. fundoColuna must stop with
    // the same message as token.
    EXPECT_DEATH(fundoColuna(u"Fundo"), "Unknown colour token");
}

} // namespace
