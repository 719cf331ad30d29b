/*
 * Follows the choice between light, dark and system from its stored text to the scheme in force
 * and the settings row that edits it. DovaAppearance turns the stored text into a choice, and
 * Aparencia combines that choice with the desktop's scheme, signalling escuroMudou only when the
 * outcome changes. DovaAppearanceRow works on both: a pick is stored and applied in one go. The
 * desktop here is an AjustesDesktopFixos that the tests switch by hand, so results are checked
 * directly, without waiting.
 */
#include "Aparencia/Aparencia.h"

#include "Ajustes/DovaPicker.h"
#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/DovaAppearance.h"
#include "Aparencia/DovaAppearanceRow.h"
#include "Base/Padroes.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

TEST(DovaAppearanceTest, ReadsOnlyItsThreeExactTextsAndFallsBackToSystem)
{
    EXPECT_EQ(DovaAppearance::defaultsKey(), QStringLiteral("dova.appearance"));
    Padroes padroes;
    // With nothing stored yet, the answer is already system.
    EXPECT_EQ(DovaAppearance::stored(padroes), DovaAppearance::system);

    // The texts are matched by exact case, so "Dark" is not dark. "auto" is refused as well: Auto
    // is only the English title of the choice stored as "system".
    const struct {
        const char16_t* texto;
        DovaAppearance esperada;
    } casos[] = {
        { u"light", DovaAppearance::light },
        { u"dark", DovaAppearance::dark },
        { u"system", DovaAppearance::system },
        { u"Dark", DovaAppearance::system },
        { u"auto", DovaAppearance::system },
        { u"", DovaAppearance::system },
    };
    for (const auto& c : casos) {
        padroes.definirTexto(DovaAppearance::defaultsKey(), QString::fromUtf16(c.texto));
        EXPECT_EQ(DovaAppearance::stored(padroes), c.esperada) << QString::fromUtf16(c.texto).toStdString();
        // Reading never rewrites what is there.
        EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QString::fromUtf16(c.texto));
    }
    // A boolean under the key is not a text, so it counts as no choice.
    padroes.definirBooleano(DovaAppearance::defaultsKey(), true);
    EXPECT_EQ(DovaAppearance::stored(padroes), DovaAppearance::system);

    DovaAppearance(DovaAppearance::dark).store(padroes);
    EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QStringLiteral("dark"));
    // Three outcomes, not two: false forces light, true forces dark, and no value leaves the
    // decision to the desktop. Treating no value as false would turn system into light.
    EXPECT_EQ(DovaAppearance(DovaAppearance::light).escuroForcado(), false);
    EXPECT_EQ(DovaAppearance(DovaAppearance::dark).escuroForcado(), true);
    EXPECT_EQ(DovaAppearance(DovaAppearance::system).escuroForcado(), std::nullopt);
}

TEST(DovaAppearanceTest, TitlesComeFromTheKitTexts)
{
    // The order of the titles is light, dark, system; the last is worded as automatic in the three
    // languages.
    const struct {
        DovaLanguage lingua;
        const char16_t *claro, *escuro, *sistema;
    } casos[] = {
        { DovaLanguage::pt, u"Claro", u"Escuro", u"Automático" },
        { DovaLanguage::en, u"Light", u"Dark", u"Auto" },
        { DovaLanguage::es, u"Claro", u"Oscuro", u"Automático" },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DovaAppearance(DovaAppearance::light).title(c.lingua), QString::fromUtf16(c.claro));
        EXPECT_EQ(DovaAppearance(DovaAppearance::dark).title(c.lingua), QString::fromUtf16(c.escuro));
        EXPECT_EQ(DovaAppearance(DovaAppearance::system).title(c.lingua), QString::fromUtf16(c.sistema));
    }
}

TEST(AparenciaTest, SystemFollowsTheDesktopAndAChoiceForcesItsScheme)
{
    AjustesDesktopFixos desktop(false);
    Aparencia aparencia(desktop);
    QList<bool> mudou;
    // The list keeps the value sent with each signal, so its size tells how often the scheme in
    // force has changed.
    QObject::connect(&aparencia, &Aparencia::escuroMudou, [&](bool escuro) { mudou.append(escuro); });
    EXPECT_EQ(aparencia.escolha(), DovaAppearance::system);
    EXPECT_FALSE(aparencia.escuro());

    desktop.definirEscuro(true);
    EXPECT_TRUE(aparencia.escuro());
    ASSERT_EQ(mudou.size(), 1);
    EXPECT_TRUE(mudou.at(0));

    // Forcing light ignores the desktop from then on.
    DovaAppearance(DovaAppearance::light).apply(aparencia);
    EXPECT_FALSE(aparencia.escuro());
    // Two flips under a forced choice leave no trace, and they end on dark, which the return to
    // system below relies on.
    desktop.definirEscuro(false);
    desktop.definirEscuro(true);
    EXPECT_FALSE(aparencia.escuro());
    // The entries so far are true from the desktop and false from forcing light.
    EXPECT_EQ(mudou.size(), 2);

    // Back to the system: the desktop's dark at once.
    DovaAppearance(DovaAppearance::system).apply(aparencia);
    EXPECT_TRUE(aparencia.escuro());
    EXPECT_EQ(mudou.size(), 3);

    // Dark while the desktop is dark changes nothing that is drawn.
    DovaAppearance(DovaAppearance::dark).apply(aparencia);
    EXPECT_EQ(mudou.size(), 3);
    // The desktop turns light under a forced dark: the outcome stays dark, so there is still no
    // fourth signal.
    desktop.definirEscuro(false);
    EXPECT_TRUE(aparencia.escuro());
    EXPECT_EQ(mudou.size(), 3);
}

TEST(AparenciaTest, ApplyStoredUsesTheStoredChoice)
{
    AjustesDesktopFixos desktop(false);
    Aparencia aparencia(desktop);
    Padroes padroes;
    padroes.definirTexto(DovaAppearance::defaultsKey(), QStringLiteral("dark"));
    // The Aparencia knows only the desktop; a stored text takes effect on it through this call,
    // not by being stored.
    DovaAppearance::applyStored(padroes, aparencia);
    EXPECT_EQ(aparencia.escolha(), DovaAppearance::dark);
    EXPECT_TRUE(aparencia.escuro());
}

// Picks an option as the user does, through the picker's menu.
void escolher(DovaPicker& seletor, int indice)
{
    // The menu is not opened on screen, so its opening signal is sent by hand; anything prepared
    // at that moment is then ready before an action is looked up. The index counts from 0 in menu
    // order and must exist.
    Q_EMIT seletor.menuOpcoes()->aboutToShow();
    seletor.menuOpcoes()->actions().at(indice)->trigger();
}

QStringList titulos(const DovaPicker& seletor)
{
    QStringList lista;
    for (const DovaPicker::Opcao& opcao : seletor.opcoes())
        lista.append(opcao.titulo);
    return lista;
}

TEST(DovaAppearanceRowTest, AFreshStoreShowsAutoAndPickingStoresAndAppliesAtOnce)
{
    AjustesDesktopFixos desktop(false);
    Aparencia aparencia(desktop);
    Padroes padroes;
    // The desktop is light, so a dark scheme later in this test can come only from the pick.
    DovaAppearanceRow linha(padroes, aparencia, DovaLanguage::en);

    EXPECT_EQ(linha.titulo()->text(), QStringLiteral("Appearance"));
    DovaPicker* seletor = linha.seletor();
    EXPECT_EQ(titulos(*seletor),
        (QStringList { QStringLiteral("Light"), QStringLiteral("Dark"), QStringLiteral("Auto") }));
    EXPECT_EQ(seletor->tituloAtual(), QStringLiteral("Auto"));
    // Auto is shown as the default, but building the row has written nothing: the key is still
    // absent.
    EXPECT_FALSE(padroes.contem(DovaAppearance::defaultsKey()));

    escolher(*seletor, 1);
    EXPECT_EQ(seletor->tituloAtual(), QStringLiteral("Dark"));
    EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QStringLiteral("dark"));
    EXPECT_TRUE(aparencia.escuro());

    // Going back to Auto writes "system" and does not remove the key.
    escolher(*seletor, 2);
    EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QStringLiteral("system"));
    EXPECT_EQ(aparencia.escolha(), DovaAppearance::system);
    EXPECT_FALSE(aparencia.escuro());
}

TEST(DovaAppearanceRowTest, ShowsTheStoredChoiceEachTimeItIsShown)
{
    AjustesDesktopFixos desktop(false);
    Aparencia aparencia(desktop);
    Padroes padroes;
    padroes.definirTexto(DovaAppearance::defaultsKey(), QStringLiteral("light"));
    DovaAppearanceRow linha(padroes, aparencia, DovaLanguage::pt);
    EXPECT_EQ(linha.seletor()->tituloAtual(), QStringLiteral("Claro"));

    // Changed in the store behind the row's back; showing the row is what makes it read the choice
    // again.
    padroes.definirTexto(DovaAppearance::defaultsKey(), QStringLiteral("Dark"));
    linha.show();
    EXPECT_EQ(linha.seletor()->tituloAtual(), QStringLiteral("Automático"));
    // A misspelt value is shown as Auto but left as it is until the user picks.
    EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QStringLiteral("Dark"));
}

TEST(DovaAppearanceRowTest, SpeaksTheKitLanguage)
{
    AjustesDesktopFixos desktop;
    Aparencia aparencia(desktop);
    Padroes padroes;
    // Holds the row's title followed by its three options in menu order.
    const struct {
        DovaLanguage lingua;
        const char16_t *titulo, *a, *b, *c;
    } casos[] = {
        { DovaLanguage::pt, u"Aparência", u"Claro", u"Escuro", u"Automático" },
        { DovaLanguage::es, u"Apariencia", u"Claro", u"Oscuro", u"Automático" },
    };
    for (const auto& c : casos) {
        // The language is given at construction, so each case needs a row of its own.
        DovaAppearanceRow linha(padroes, aparencia, c.lingua);
        EXPECT_EQ(linha.titulo()->text(), QString::fromUtf16(c.titulo));
        EXPECT_EQ(titulos(*linha.seletor()),
            (QStringList { QString::fromUtf16(c.a), QString::fromUtf16(c.b), QString::fromUtf16(c.c) }));
        // The picker carries the row's title as its accessible name, so a screen reader can say
        // what is being chosen.
        EXPECT_EQ(linha.seletor()->accessibleName(), QString::fromUtf16(c.titulo));
    }
}

} // namespace
