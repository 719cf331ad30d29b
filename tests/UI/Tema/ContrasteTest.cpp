#include "Componentes/Etiqueta.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Contraste.h"
#include "Tema/TemaAplicacao.h"
#include "Tokens/DovaTheme.h"

#include <QPalette>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Contraste::razao;
using Contraste::sobre;

const char* esquema(bool escuro)
{
    return escuro ? "dark" : "light";
}

// The measure every other case stands on, against pairs whose ratio is known.
TEST(Contraste, MeasuresKnownPairs)
{
    EXPECT_NEAR(razao(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(razao(Qt::white, Qt::black), 21, 1e-9);
    EXPECT_NEAR(razao(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01); // the lightest grey that passes
    EXPECT_NEAR(razao(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(razao(QColor(0xFF, 0xD6, 0x0A), QColor(0xFF, 0xD6, 0x0A)), 1);
    QColor preto(Qt::black);
    preto.setAlpha(102); // 40 %
    EXPECT_EQ(sobre(preto, Qt::white), QColor(153, 153, 153));
}

// A colour that reads is kept; one that does not moves toward the ink only
// as far as it must; not even the ink reads at 4.5 on a mid grey, so the
// ink, the best there is, comes back.
TEST(Contraste, LegibleMovesAColourOnlyAsFarAsItMust)
{
    const QColor amarelo(0xFF, 0xD6, 0x0A);
    const QColor tinta(0x0B, 0x12, 0x20);
    EXPECT_EQ(Contraste::legivel(amarelo, Qt::white, { tinta }), amarelo);
    const QColor escurecido = Contraste::legivel(amarelo, tinta, { Qt::white });
    EXPECT_GE(razao(escurecido, Qt::white), Contraste::minimoTexto);
    EXPECT_LT(razao(escurecido, Qt::white), 7.0); // still a yellow-brown, not the ink
    EXPECT_GT(escurecido.red(), escurecido.blue());
    EXPECT_EQ(Contraste::legivel(amarelo, tinta, { QColor(0x77, 0x77, 0x77) }), tinta);
}

// Every colour text is drawn in reads at 4.5 : 1 on every surface text sits
// on, in both schemes: the palette's text roles and every text token.
TEST(Contraste, EveryTextColourReadsOnEverySurfaceInBothSchemes)
{
    using namespace CarteiraTheme;
    const struct {
        const char* nome;
        CorAdaptativa cor;
    } textos[] = {
        { "tinta", tinta() },
        { "tinta2", tinta2() },
        { "mudo", mudo() },
        { "acaoTexto", acaoTexto() },
        { "alerta", alerta() },
        { "erro", erro() },
        { "ganho", ganho() },
        { "perda", perda() },
    };
    for (const bool escuro : { false, true }) {
        const QPalette paleta = TemaAplicacao::paleta(escuro);
        const QList<QColor> fundos = superficies(paleta);
        ASSERT_EQ(fundos.size(), 5);
        for (const QColor& fundo : fundos) {
            for (const auto& texto : textos)
                EXPECT_GE(razao(texto.cor.em(paleta), fundo), Contraste::minimoTexto)
                    << texto.nome << " on " << fundo.name().toStdString() << ", " << esquema(escuro);
            for (const QPalette::ColorRole papel :
                { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText,
                    QPalette::Link, QPalette::ToolTipText })
                EXPECT_GE(razao(paleta.color(papel), fundo), Contraste::minimoTexto)
                    << "role " << int(papel) << " on " << fundo.name().toStdString() << ", " << esquema(escuro);
        }
    }
}

// The stage (the dark header band) keeps its own inks in both schemes.
TEST(Contraste, TheStagesInksReadOnTheStage)
{
    using namespace CarteiraTheme;
    for (const bool escuro : { false, true }) {
        const QPalette paleta = TemaAplicacao::paleta(escuro);
        for (const QColor& fundo : { palcoAlto().em(paleta), palcoBase().em(paleta) })
            for (const QColor& texto : { palcoTinta(), palcoMudo(), ganhoPalco(), perdaPalco() })
                EXPECT_GE(razao(sobre(texto, fundo), fundo), Contraste::minimoTexto)
                    << texto.name(QColor::HexArgb).toStdString() << " on " << fundo.name().toStdString() << ", "
                    << esquema(escuro);
    }
}

// A tag's text reads on its pill (its colour at 14 % over any surface) for
// every class colour, a class the table lacks, no class, and the other tag
// colours in use; where the colour already reads it is kept as it is.
// Crypto's yellow and Other's grey on their pale tints were unreadable.
TEST(Contraste, EveryTagReadsOnItsPillOverEverySurface)
{
    struct Caso {
        std::string nome;
        CorAdaptativa cor;
        bool neutra;
    };
    std::vector<Caso> casos;
    const auto daClasse = [](const std::optional<QString>& classe) {
        const QColor c = CarteiraTheme::corDaClasse(classe);
        return CorAdaptativa { c, c };
    };
    for (const QString& classe : CarteiraTheme::classes().keys())
        casos.push_back({ classe.toStdString(), daClasse(classe), false });
    casos.push_back({ "unknown class", daClasse(QStringLiteral("Imóveis")), false });
    casos.push_back({ "no class", daClasse(std::nullopt), false });
    casos.push_back({ "alerta", CarteiraTheme::alerta(), false });
    casos.push_back({ "ganho", CarteiraTheme::ganho(), false });
    casos.push_back({ "mudo", CarteiraTheme::mudo(), false });
    casos.push_back({ "accent", dovaAdaptive(DovaTheme::accent(), DovaTheme::accent()), false });
    casos.push_back({ "neutral", CarteiraTheme::mudo(), true });
    for (const bool escuro : { false, true }) {
        const QPalette paleta = TemaAplicacao::paleta(escuro);
        for (const Caso& caso : casos) {
            const QColor texto = Etiqueta::corTexto(caso.cor, caso.neutra, paleta);
            EXPECT_EQ(texto.alpha(), 255) << caso.nome;
            for (const QColor& superficie : CarteiraTheme::superficies(paleta)) {
                const QColor pilula = sobre(Etiqueta::corFundo(caso.cor, caso.neutra, paleta), superficie);
                EXPECT_GE(razao(texto, pilula), Contraste::minimoTexto)
                    << caso.nome << " over " << superficie.name().toStdString() << ", " << esquema(escuro);
            }
        }
    }
    // In dark Crypto's and REITs' colours read as they are on their tints: they stay.
    const QPalette escura = TemaAplicacao::paleta(true);
    for (const QString& classe : { QStringLiteral("Cripto"), QStringLiteral("FIIs") })
        EXPECT_EQ(Etiqueta::corTexto(daClasse(classe), false, escura), CarteiraTheme::corDaClasse(classe))
            << classe.toStdString();
}

// The kit's panels (onboarding, the About box) are always dark.
TEST(Contraste, TheKitsTextReadsOnItsPanels)
{
    for (const QColor& fundo : { DovaTheme::panel(), DovaTheme::surface() })
        for (const QColor& texto :
            { DovaTheme::textPrimary(), DovaTheme::textSecondary(), DovaTheme::textDetail(), DovaTheme::accentBright() })
            EXPECT_GE(razao(texto, fundo), Contraste::minimoTexto)
                << texto.name().toStdString() << " on " << fundo.name().toStdString();
}

} // namespace
