/*
 * Checks the application's palette in the light and dark schemes, first as plain values and then
 * live on the running QApplication. The second test links fixed desktop settings, an Aparencia and
 * a TemaAplicacao, changes the desktop or the user's choice at one end, and reads the application
 * palette and an open widget at the other. Palette, style and font belong to the whole process, so
 * that test finishes by applying the light scheme.
 */
#include "Tema/TemaAplicacao.h"

#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "Esperar.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/EstiloAplicacao.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the palette changes a widget is told about, as every view is.
class Observador final : public QWidget {
public:
    int mudancas = 0;

protected:
    void changeEvent(QEvent* evento) override
    {
        if (evento->type() == QEvent::PaletteChange)
            ++mudancas;
        QWidget::changeEvent(evento);
    }
};

// Window differs between the schemes (F4F7FB light, 0B0F1A dark), so this one colour tells which
// is in force.
QColor janela()
{
    return QApplication::palette().color(QPalette::Window);
}

TEST(TemaAplicacaoTest, ThePaletteOfEachSchemeComesFromTheTokens)
{
    const QPalette claro = TemaAplicacao::paleta(false);
    EXPECT_EQ(claro.color(QPalette::Window), QColor(0xF4, 0xF7, 0xFB));
    EXPECT_EQ(claro.color(QPalette::WindowText), QColor(0x0B, 0x12, 0x20));
    EXPECT_EQ(claro.color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(claro.color(QPalette::PlaceholderText), QColor(0x5E, 0x6A, 0x7D));
    EXPECT_EQ(claro.color(QPalette::Link), QColor(0x1E, 0x68, 0xCA));
    EXPECT_FALSE(ehAparenciaEscura(claro));

    const QPalette escuro = TemaAplicacao::paleta(true);
    EXPECT_EQ(escuro.color(QPalette::Window), QColor(0x0B, 0x0F, 0x1A));
    EXPECT_EQ(escuro.color(QPalette::WindowText), QColor(0xE8, 0xED, 0xF5));
    EXPECT_EQ(escuro.color(QPalette::Base), QColor(0x1B, 0x21, 0x33));
    EXPECT_EQ(escuro.color(QPalette::AlternateBase), QColor(0x1F, 0x26, 0x38));
    // Disabled text fades, so a disabled item does not pass for an enabled one.
    EXPECT_EQ(escuro.color(QPalette::Disabled, QPalette::Text).rgb(), QColor(0xE8, 0xED, 0xF5).rgb());
    // The rgb() comparison above leaves alpha out, so the fading is measured here; one 8-bit step
    // is about 0.004, within the tolerance.
    EXPECT_NEAR(escuro.color(QPalette::Disabled, QPalette::ButtonText).alphaF(), 0.4, 0.005);
    EXPECT_EQ(escuro.color(QPalette::Disabled, QPalette::Base), escuro.color(QPalette::Window));
    EXPECT_TRUE(ehAparenciaEscura(escuro));

    // Tokens resolve against the palette in use.
    EXPECT_EQ(CarteiraTheme::cartao().em(escuro), QColor(0x1B, 0x21, 0x33));
    EXPECT_EQ(CarteiraTheme::cartao().em(claro), QColor(0xFF, 0xFF, 0xFF));
}

TEST(TemaAplicacaoTest, TheWholeApplicationRepaintsWhenTheSchemeChanges)
{
    // The cast gives null when the running application is not a QApplication; the assert stops
    // before it is dereferenced.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // Locals are destroyed in reverse order, so desktop and aparencia outlive the theme built on
    // them.
    AjustesDesktopFixos desktop(false);
    Aparencia aparencia(desktop);
    Observador janelaAberta;
    janelaAberta.show();

    TemaAplicacao tema(aparencia, *app);
    EXPECT_NE(qobject_cast<EstiloAplicacao*>(app->style()), nullptr);
    // QFontInfo reports the font actually matched; QFont alone would only repeat the family
    // requested.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), DovaFonte::familia());
    EXPECT_EQ(QApplication::font().pixelSize(), 13);
    EXPECT_EQ(janela(), QColor(0xF4, 0xF7, 0xFB));
    // The widget was open while the theme was installed, so changes already counted must not
    // satisfy the later check.
    const int antes = janelaAberta.mudancas;

    // The desktop turns dark: the application follows and every widget hears it.
    desktop.definirEscuro(true);
    EXPECT_EQ(janela(), QColor(0x0B, 0x0F, 0x1A));
    passarEventos();
    EXPECT_GT(janelaAberta.mudancas, antes);
    EXPECT_TRUE(ehAparenciaEscura(janelaAberta.palette()));
    EXPECT_EQ(CarteiraTheme::tinta().em(janelaAberta), QColor(0xE8, 0xED, 0xF5));

    // Light forced by the user: the desktop no longer decides.
    aparencia.definirEscolha(DovaAppearance::light);
    EXPECT_EQ(janela(), QColor(0xF4, 0xF7, 0xFB));
    // The desktop is already dark, so it goes light first to make the next call a real change.
    desktop.definirEscuro(false);
    desktop.definirEscuro(true);
    EXPECT_EQ(janela(), QColor(0xF4, 0xF7, 0xFB));
    passarEventos();
    EXPECT_EQ(CarteiraTheme::tinta().em(janelaAberta), QColor(0x0B, 0x12, 0x20));

    aparencia.definirEscolha(DovaAppearance::system);
    // The desktop was last set dark, so dark returns without another desktop change.
    EXPECT_EQ(janela(), QColor(0x0B, 0x0F, 0x1A));
    TemaAplicacao::aplicar(*app, false);
}

} // namespace
