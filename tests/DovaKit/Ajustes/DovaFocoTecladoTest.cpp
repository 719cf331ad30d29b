#include "Ajustes/DovaFocoTeclado.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaToggle.h"
#include "AnelFoco.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window of a field (taken by a click) and two of the kit's buttons
// (reached by Tab only), watched as the application is.
class FocoTeclado : public ::testing::Test {
protected:
    FocoTeclado()
    {
        DovaFocoTeclado::instalar();
        auto* linha = new QHBoxLayout(&janela);
        campo = new QLineEdit(&janela);
        primeiro = new DovaBotao(QStringLiteral("Show"), DovaControlSize::regular, &janela);
        segundo = new DovaBotao(QStringLiteral("Check for Updates"), DovaControlSize::regular, &janela);
        linha->addWidget(campo);
        linha->addWidget(primeiro);
        linha->addWidget(segundo);
        AnelFoco::ativar(janela);
    }

    QWidget janela;
    QLineEdit* campo;
    DovaBotao* primeiro;
    DovaBotao* segundo;
};

TEST_F(FocoTeclado, TheWindowThatOpensHandsItsFocusWithoutARing)
{
    ASSERT_TRUE(campo->hasFocus());
    EXPECT_FALSE(DovaButtonStyle::focoVisivel(*campo));
}

// Tab shows the ring; a click anywhere in the window takes it away, also
// from a button that keeps the focus because a click does not take it.
TEST_F(FocoTeclado, TabShowsTheRingAndAClickTakesItAway)
{
    QTest::keyClick(&janela, Qt::Key_Tab);
    ASSERT_TRUE(primeiro->hasFocus());
    EXPECT_TRUE(DovaButtonStyle::focoVisivel(*primeiro));
    EXPECT_TRUE(AnelFoco::pintaFoco(*primeiro));

    QTest::mouseClick(segundo, Qt::LeftButton, {}, segundo->rect().center());
    EXPECT_TRUE(primeiro->hasFocus());
    EXPECT_FALSE(DovaButtonStyle::focoVisivel(*primeiro));
    EXPECT_FALSE(AnelFoco::pintaFoco(*primeiro));

    QTest::keyClick(&janela, Qt::Key_Tab);
    ASSERT_TRUE(segundo->hasFocus());
    EXPECT_TRUE(DovaButtonStyle::focoVisivel(*segundo));
    QTest::mouseClick(campo, Qt::LeftButton);
    ASSERT_TRUE(campo->hasFocus());
    EXPECT_FALSE(DovaButtonStyle::focoVisivel(*campo));
}

// A window shown again starts without the keyboard's mark, even where the
// keyboard left the focus the last time.
TEST_F(FocoTeclado, AWindowShownAgainOpensWithoutARing)
{
    QTest::keyClick(&janela, Qt::Key_Tab);
    ASSERT_TRUE(DovaButtonStyle::focoVisivel(*primeiro));
    janela.hide();
    AnelFoco::ativar(janela);
    EXPECT_TRUE(primeiro->hasFocus());
    EXPECT_FALSE(DovaButtonStyle::focoVisivel(*primeiro));
}

// Focus that code moves counts as the keyboard's right after a key (arrows
// between choices), and not after a click.
TEST_F(FocoTeclado, FocusMovedByCodeFollowsTheLastInput)
{
    const struct {
        const char* caso;
        bool tecla;
        bool anel;
    } casos[] = {
        { "after a key", true, true },
        { "after a click", false, false },
    };
    for (const auto& c : casos) {
        if (c.tecla)
            QTest::keyClick(campo, Qt::Key_A);
        else
            QTest::mouseClick(campo, Qt::LeftButton);
        segundo->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(DovaButtonStyle::focoVisivel(*segundo), c.anel) << c.caso;
        campo->setFocus(Qt::MouseFocusReason);
    }
}

// The kit's own controls draw their ring by the same rule.
TEST_F(FocoTeclado, TheKitsControlsDrawTheRingOnlyForTheKeyboard)
{
    auto* picker
        = new DovaPicker({ { 1, QStringLiteral("System") }, { 2, QStringLiteral("Dark") } }, 1, &janela);
    auto* toggle = new DovaToggle(false, &janela);
    janela.layout()->addWidget(picker);
    janela.layout()->addWidget(toggle);
    QApplication::processEvents();
    for (QWidget* controle : { static_cast<QWidget*>(picker), static_cast<QWidget*>(toggle) }) {
        campo->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 6 && !controle->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(controle->hasFocus()) << controle->metaObject()->className();
        EXPECT_TRUE(AnelFoco::pintaFoco(*controle)) << controle->metaObject()->className();
        QTest::mouseClick(campo, Qt::LeftButton);
        controle->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(AnelFoco::pintaFoco(*controle)) << controle->metaObject()->className();
    }
}

// A dialog hands its first control the focus as if Tab had moved it; opened
// right after a key (a shortcut), it still shows no ring there.
TEST_F(FocoTeclado, ADialogOpenedByAKeyShowsNoRingOnItsFirstControl)
{
    QTest::keyClick(campo, Qt::Key_N, Qt::ControlModifier);
    QDialog dialogo(&janela);
    auto* coluna = new QHBoxLayout(&dialogo);
    auto* cancelar = new QPushButton(QStringLiteral("Cancel"), &dialogo);
    coluna->addWidget(cancelar);
    dialogo.open();
    AnelFoco::ativar(dialogo);
    ASSERT_TRUE(cancelar->hasFocus());
    EXPECT_FALSE(DovaButtonStyle::focoVisivel(*cancelar));
}

} // namespace
