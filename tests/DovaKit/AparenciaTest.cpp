#include "Aparencia/Aparencia.h"

#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/DovaAppearance.h"
#include "Aparencia/DovaAppearanceRow.h"
#include "Base/Padroes.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(DovaAppearanceTest, ReadsOnlyItsThreeExactTextsAndFallsBackToSystem)
{
    EXPECT_EQ(DovaAppearance::defaultsKey(), QStringLiteral("dova.appearance"));
    Padroes padroes;
    EXPECT_EQ(DovaAppearance::stored(padroes), DovaAppearance::system);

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
    padroes.definirBooleano(DovaAppearance::defaultsKey(), true);
    EXPECT_EQ(DovaAppearance::stored(padroes), DovaAppearance::system);

    DovaAppearance(DovaAppearance::dark).store(padroes);
    EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QStringLiteral("dark"));
    EXPECT_EQ(DovaAppearance(DovaAppearance::light).escuroForcado(), false);
    EXPECT_EQ(DovaAppearance(DovaAppearance::dark).escuroForcado(), true);
    EXPECT_EQ(DovaAppearance(DovaAppearance::system).escuroForcado(), std::nullopt);
}

TEST(DovaAppearanceTest, TitlesComeFromTheKitTexts)
{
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
    desktop.definirEscuro(false);
    desktop.definirEscuro(true);
    EXPECT_FALSE(aparencia.escuro());
    EXPECT_EQ(mudou.size(), 2);

    // Back to the system: the desktop's dark at once.
    DovaAppearance(DovaAppearance::system).apply(aparencia);
    EXPECT_TRUE(aparencia.escuro());
    EXPECT_EQ(mudou.size(), 3);

    // Dark while the desktop is dark changes nothing that is drawn.
    DovaAppearance(DovaAppearance::dark).apply(aparencia);
    EXPECT_EQ(mudou.size(), 3);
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
    DovaAppearance::applyStored(padroes, aparencia);
    EXPECT_EQ(aparencia.escolha(), DovaAppearance::dark);
    EXPECT_TRUE(aparencia.escuro());
}

TEST(DovaAppearanceRowTest, AFreshStoreShowsAutoAndPickingStoresAndAppliesAtOnce)
{
    AjustesDesktopFixos desktop(false);
    Aparencia aparencia(desktop);
    Padroes padroes;
    DovaAppearanceRow linha(padroes, aparencia, DovaLanguage::en);

    EXPECT_EQ(linha.titulo()->text(), QStringLiteral("Appearance"));
    QComboBox* seletor = linha.seletor();
    ASSERT_EQ(seletor->count(), 3);
    EXPECT_EQ(seletor->itemText(0), QStringLiteral("Light"));
    EXPECT_EQ(seletor->itemText(1), QStringLiteral("Dark"));
    EXPECT_EQ(seletor->itemText(2), QStringLiteral("Auto"));
    EXPECT_EQ(seletor->currentIndex(), 2);
    EXPECT_FALSE(padroes.contem(DovaAppearance::defaultsKey()));

    seletor->setCurrentIndex(1);
    Q_EMIT seletor->activated(1);
    EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QStringLiteral("dark"));
    EXPECT_TRUE(aparencia.escuro());

    seletor->setCurrentIndex(2);
    Q_EMIT seletor->activated(2);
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
    EXPECT_EQ(linha.seletor()->currentIndex(), 0);

    padroes.definirTexto(DovaAppearance::defaultsKey(), QStringLiteral("Dark"));
    linha.show();
    EXPECT_EQ(linha.seletor()->currentIndex(), 2);
    // A misspelt value is shown as Auto but left as it is until the user picks.
    EXPECT_EQ(padroes.texto(DovaAppearance::defaultsKey()), QStringLiteral("Dark"));
}

TEST(DovaAppearanceRowTest, SpeaksTheKitLanguage)
{
    AjustesDesktopFixos desktop;
    Aparencia aparencia(desktop);
    Padroes padroes;
    const struct {
        DovaLanguage lingua;
        const char16_t *titulo, *a, *b, *c;
    } casos[] = {
        { DovaLanguage::pt, u"Aparência", u"Claro", u"Escuro", u"Automático" },
        { DovaLanguage::es, u"Apariencia", u"Claro", u"Oscuro", u"Automático" },
    };
    for (const auto& c : casos) {
        DovaAppearanceRow linha(padroes, aparencia, c.lingua);
        EXPECT_EQ(linha.titulo()->text(), QString::fromUtf16(c.titulo));
        EXPECT_EQ(linha.seletor()->itemText(0), QString::fromUtf16(c.a));
        EXPECT_EQ(linha.seletor()->itemText(1), QString::fromUtf16(c.b));
        EXPECT_EQ(linha.seletor()->itemText(2), QString::fromUtf16(c.c));
        EXPECT_EQ(linha.seletor()->accessibleName(), QString::fromUtf16(c.titulo));
    }
}

} // namespace
