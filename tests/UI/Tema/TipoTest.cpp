#include "Tema/Tipo.h"

#include "Tokens/DovaTheme.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

TEST(TipoTest, TheEightStylesHaveTheirSizesAndWeights)
{
    const struct {
        const char16_t* nome;
        double tamanho;
        Tipo::Peso peso;
    } tabela[] = {
        { u"protagonista", 40, Tipo::Peso::bold },
        { u"titulo", 28, Tipo::Peso::bold },
        { u"secao", 20, Tipo::Peso::semibold },
        { u"tituloCartao", 15, Tipo::Peso::semibold },
        { u"base", 13, Tipo::Peso::regular },
        { u"rotulo", 12, Tipo::Peso::regular },
        { u"mini", 11, Tipo::Peso::semibold },
        { u"legenda", 11, Tipo::Peso::regular },
    };
    // With the count fixed at eight and each of the eight distinct names looked up below, a style
    // added without a row here fails the test.
    ASSERT_EQ(Tipo::usos().size(), 8);
    for (const auto& t : tabela) {
        const QString nome = QString::fromUtf16(t.nome);
        ASSERT_TRUE(Tipo::usos().contains(nome)) << nome.toStdString();
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(Tipo::usos().value(nome), (Tipo::Uso { t.tamanho, t.peso })) << nome.toStdString();
        const QFont f = Tipo::fonte(nome);
        // QFont takes whole pixels; the sizes in the table are whole, so the cast loses nothing.
        EXPECT_EQ(f.pixelSize(), int(t.tamanho)) << nome.toStdString();
        EXPECT_EQ(f.weight(), t.peso.qt()) << nome.toStdString();
    }
}

TEST(TipoTest, AWeightGivenReplacesTheStylesOwn)
{
    EXPECT_EQ(Tipo::fonte(u"titulo").weight(), QFont::Bold);
    EXPECT_EQ(Tipo::fonte(u"titulo", Tipo::Peso::semibold).weight(), QFont::DemiBold);
    // Compares whole fonts, not just weight: totalPainel must be exactly the titulo style, 28
    // pixels, with semibold in place of bold.
    EXPECT_EQ(Tipo::fonte(u"titulo", Tipo::Peso::semibold), Tipo::totalPainel());
    EXPECT_EQ(Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::bold).pixelSize(), 12);

    // Some names share a size and differ only in weight, such as materia (20, Bold) and
    // tituloPagina (20, DemiBold), so both values are checked.
    const struct {
        const char* nome;
        QFont fonte;
        int pixels;
        QFont::Weight peso;
    } nomeadas[] = {
        { "protagonista", Tipo::protagonista(), 40, QFont::Bold },
        { "precoPainel", Tipo::precoPainel(), 28, QFont::Bold },
        { "patrimonio", Tipo::patrimonio(), 28, QFont::Bold },
        { "saudacao", Tipo::saudacao(), 28, QFont::Bold },
        { "totalPainel", Tipo::totalPainel(), 28, QFont::DemiBold },
        { "materia", Tipo::materia(), 20, QFont::Bold },
        { "tickerPainel", Tipo::tickerPainel(), 20, QFont::Bold },
        { "tituloPagina", Tipo::tituloPagina(), 20, QFont::DemiBold },
        { "apoio", Tipo::apoio(), 20, QFont::DemiBold },
        { "tituloCartao", Tipo::tituloCartao(), 15, QFont::DemiBold },
        { "manchete", Tipo::manchete(), 15, QFont::Medium },
        { "base", Tipo::base(), 13, QFont::Normal },
        { "rotulo", Tipo::rotulo(), 12, QFont::Normal },
        { "mini", Tipo::mini(), 11, QFont::DemiBold },
        { "legenda", Tipo::legenda(), 11, QFont::Normal },
    };
    for (const auto& n : nomeadas) {
        EXPECT_EQ(n.fonte.pixelSize(), n.pixels) << n.nome;
        EXPECT_EQ(n.fonte.weight(), n.peso) << n.nome;
    }
}

TEST(TipoTest, WeightNamesAreExact)
{
    EXPECT_EQ(Tipo::Peso::deRawValue(u"semibold"), Tipo::Peso(Tipo::Peso::semibold));
    // Matching is case-sensitive, and a name that does not match gives an empty result rather than
    // a nearby weight.
    EXPECT_FALSE(Tipo::Peso::deRawValue(u"Bold"));
    EXPECT_FALSE(Tipo::Peso::deRawValue(u"heavy"));
    // An assert, because the next line indexes the list; the order counts too, with medium second.
    ASSERT_EQ(Tipo::Peso::todos().size(), 4u);
    EXPECT_EQ(Tipo::Peso::todos()[1].rawValue(), QStringLiteral("medium"));
}

// Figures must line up in columns and keep their width while they change: in
// every style, at every weight, each digit is as wide as any other. Each
// weight is drawn by a face of that weight, so a semibold title is not bold.
TEST(TipoTest, EveryStyleHasTabularDigitsInAFaceOfItsWeight)
{
    for (auto it = Tipo::usos().cbegin(); it != Tipo::usos().cend(); ++it)
        for (Tipo::Peso peso : Tipo::Peso::todos()) {
            const QFont f = Tipo::fonte(it.key(), peso);
            const QFontInfo face(f);
            EXPECT_EQ(face.family(), DovaFonte::familia()) << it.key().toStdString();
            // A missing face shows up here, since QFontInfo gives the weight of the one used in
            // its place.
            EXPECT_EQ(face.weight(), peso.qt())
                << it.key().toStdString() << " " << peso.rawValue().toStdString();
            const QFontMetricsF m(f);
            // The digit 1 is usually the narrowest in a proportional face, so it serves as the
            // reference; four in a row add up any difference.
            const qreal largura = m.horizontalAdvance(QStringLiteral("1111"));
            for (const char16_t* digitos : { u"0000", u"4444", u"7777", u"8888", u"9999" })
                EXPECT_DOUBLE_EQ(m.horizontalAdvance(QString::fromUtf16(digitos)), largura)
                    << it.key().toStdString() << " " << peso.rawValue().toStdString();
        }
}

// A line holds what Portuguese puts on it: the accents of capitals stay
// under the ascent and the tails and cedillas over the descent, so a label
// at its size shows "SÃO" and "É" whole.
TEST(TipoTest, EveryStyleHoldsAccentedCapitalsWithinItsLine)
{
    const QString amostra = QStringLiteral("ÁÉÍÓÚÂÊÔÃÕÇ gjpqy");
    for (auto it = Tipo::usos().cbegin(); it != Tipo::usos().cend(); ++it)
        for (Tipo::Peso peso : Tipo::Peso::todos()) {
            const QFontMetricsF m(Tipo::fonte(it.key(), peso));
            // The rectangle is relative to the baseline with y growing downwards, so ink 12 pixels
            // above it has a top of -12; hence the minus sign below. Half a pixel is allowed for
            // rounding.
            const QRectF tinta = m.tightBoundingRect(amostra);
            EXPECT_LE(-tinta.top(), m.ascent() + 0.5)
                << it.key().toStdString() << " " << peso.rawValue().toStdString();
            EXPECT_LE(tinta.bottom(), m.descent() + 0.5) << it.key().toStdString();
        }
}

} // namespace
