/*
 * Builds the About page from a sample record and checks the texts, rows and clicks a user would
 * meet. Where links are clicked, a recorder takes the place of the real opener, so addresses are
 * collected in a list. The optional parts, the update row and the credit line, are tested both
 * present and absent. Qt needs a QApplication before any of these widgets is made.
 */
#include "Sobre/DovaAboutView.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSection.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace DovaAboutViewTest {

// This has external linkage, so the file's namespace keeps it apart from the function of the same
// name in DovaAboutInfoTest.cpp if both are linked into one program.
DovaAboutInfo carteira()
{
    return { QStringLiteral("Dova Carteira"), QStringLiteral("Your portfolio in the tray."),
        QStringLiteral("1.4"), QStringLiteral("carteira"), {}, {}, {} };
}

struct Abertos {
    QList<QUrl> urls;
    // The returned callback holds a pointer to this object, so the object must outlive the view
    // and stay in place. The tests declare it before the view, which is therefore destroyed first.
    DovaAbridor abridor()
    {
        return [this](const QUrl& url) {
            urls.append(url);
            return true;
        };
    }
};

TEST(DovaAboutViewTest, WithoutAnUpdateCallbackThereIsNoUpdateRow)
{
    Abertos abertos;
    DovaAboutView vista(carteira(), DovaLanguage::en, abertos.abridor());
    EXPECT_EQ(vista.botaoAtualizar(), nullptr);
    // With no callback and no extra content, the identity is the section's single row.
    EXPECT_EQ(vista.secaoIdentidade()->linhas().size(), 1);
    EXPECT_EQ(vista.nome()->text(), QStringLiteral("Dova Carteira"));
    // pixelSize() is -1 for a font sized in points, so this also fixes the unit in which the size
    // is set.
    EXPECT_EQ(vista.nome()->font().pixelSize(), 22);
    EXPECT_EQ(vista.nome()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(vista.tagline()->text(), QStringLiteral("Your portfolio in the tray."));
    EXPECT_EQ(vista.linhaVersao()->text(), QStringLiteral("Version 1.4 · free"));
    // The version can be selected and copied.
    EXPECT_TRUE(vista.linhaVersao()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Texts of the record are never markup.
    EXPECT_EQ(vista.nome()->textFormat(), Qt::PlainText);
}

TEST(DovaAboutViewTest, TheUpdateRowFollowsWhetherAChecksCanStart)
{
    int verificacoes = 0;
    auto* extra = new QLabel(QStringLiteral("Version 1.5 is available."));
    // The last argument holds the callback, whether a check can start now, and the caller's extra
    // widget. No link is clicked here, so the opener is left empty.
    DovaAboutView vista(carteira(), DovaLanguage::es, {}, { [&] { ++verificacoes; }, false, extra });
    ASSERT_NE(vista.botaoAtualizar(), nullptr);
    EXPECT_EQ(vista.botaoAtualizar()->text(), QStringLiteral("Buscar actualizaciones"));
    EXPECT_FALSE(vista.botaoAtualizar()->isEnabled());
    // Identity, the update row, then the caller's own content.
    ASSERT_EQ(vista.secaoIdentidade()->linhas().size(), 3);
    EXPECT_EQ(vista.secaoIdentidade()->linhas().at(2), extra);

    // A click on a disabled button does nothing, so the count stays at 0; once checks are allowed,
    // the same click brings it to 1.
    vista.botaoAtualizar()->click();
    EXPECT_EQ(verificacoes, 0);
    vista.definirPodeProcurar(true);
    vista.botaoAtualizar()->click();
    EXPECT_EQ(verificacoes, 1);
}

TEST(DovaAboutViewTest, LinksAreHeadedInTheLanguageAndOpenTheirAddress)
{
    const struct {
        DovaLanguage lingua;
        const char16_t* cabecalho;
    } casos[] = {
        { DovaLanguage::pt, u"Links" },
        { DovaLanguage::en, u"Links" },
        { DovaLanguage::es, u"Enlaces" },
    };
    for (const auto& c : casos) {
        Abertos abertos;
        DovaAboutView vista(carteira(), c.lingua, abertos.abridor());
        // The cast gives null if the heading is not a label, and the ASSERT then stops before its
        // text is read.
        auto* cabecalho = qobject_cast<QLabel*>(vista.secaoLinks()->cabecalho());
        ASSERT_NE(cabecalho, nullptr);
        EXPECT_EQ(cabecalho->text(), QString::fromUtf16(c.cabecalho));

        const QList<DovaAboutLinkRow*> linhas = vista.linhasLinks();
        const QList<DovaAboutInfo::Link> links = carteira().links(c.lingua);
        ASSERT_EQ(linhas.size(), 4);
        // Dividers stand only between rows, so four rows have three.
        EXPECT_EQ(vista.secaoLinks()->divisores().size(), 3);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(linhas[i]->link(), links[i]);
            EXPECT_EQ(linhas[i]->accessibleName(), links[i].title);
            // The hint is the full address.
            EXPECT_EQ(linhas[i]->accessibleDescription(), links[i].url.toString());
        }
        // Clicking the second and fourth rows must record just their two addresses, in that order.
        // An extra entry would mean that building the page had opened something by itself.
        linhas[1]->click();
        linhas[3]->click();
        ASSERT_EQ(abertos.urls.size(), 2);
        EXPECT_EQ(abertos.urls[0].path(), QStringLiteral("/suporte"));
        EXPECT_EQ(abertos.urls[1].path(), QStringLiteral("/termos"));
    }
}

TEST(DovaAboutViewTest, TheCreditLineShowsOnlyForAProgramBasedOnAnother)
{
    DovaAboutView propria(carteira(), DovaLanguage::en, {});
    // Without an upstream program the label does not exist at all, so code using linhaCredito()
    // has to check for null.
    EXPECT_EQ(propria.linhaCredito(), nullptr);
    EXPECT_EQ(propria.linhaAssinatura()->text(), QStringLiteral("Developed by Hollin - @hollin"));
    // A label's alignment also carries a vertical flag, so the mask keeps the horizontal part for
    // the comparison.
    EXPECT_EQ(propria.linhaAssinatura()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    DovaAboutInfo baseada = carteira();
    baseada.upstreamName = QStringLiteral("Ledger");
    baseada.upstreamYear = QStringLiteral("2021");
    baseada.upstreamAuthor = QStringLiteral("Ana");
    DovaAboutView vista(baseada, DovaLanguage::pt, {});
    ASSERT_NE(vista.linhaCredito(), nullptr);
    EXPECT_EQ(vista.linhaCredito()->text(), QStringLiteral("Baseado em Ledger (2021), de Ana"));
    EXPECT_EQ(vista.linhaAssinatura()->text(), QStringLiteral("Desenvolvido por Hollin - @hollin"));
}

TEST(DovaAboutViewTest, AProgramWithoutAnIconGetsADrawnMark)
{
    const QIcon icone = DovaAboutView::iconePrograma(QStringLiteral("Dova Carteira"));
    ASSERT_FALSE(icone.isNull());
    const QImage imagem = icone.pixmap(64, 64).toImage();
    // An icon can be non-null and still paint nothing, so one point is sampled at the middle of
    // the width, 8 pixels from the top, and must not be clear.
    EXPECT_GT(imagem.pixelColor(32, 8).alpha(), 0);
}

} // namespace DovaAboutViewTest
