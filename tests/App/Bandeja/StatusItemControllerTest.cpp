/*
 * Checks the tray item from its texts up to its popover. The static functions for text, label,
 * icon and menu are tested with plain values. The controller tests then build a Mundo, which holds
 * the store, preferences, lock, window and navigation, and put a Bandeja on top of it. A change in
 * any of these reaches the label, icon and menu through the event loop, so the tests wait before
 * they read them. No real tray is needed: clicks are passed to the controller directly. The last
 * test covers where the popover is placed and its window flags.
 */
#include "Bandeja/StatusItemController.h"

#include "ArvoreAcessivel.h"
#include "Atualizacao/Updater.h"
#include "Bandeja/ConteudoPopover.h"
#include "Bandeja/JanelaPopover.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/NotaBreve.h"
#include "Componentes/Protegido.h"
#include "FixturaApp.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using Texto = Preferencias::TextoBarra;

// Here valor is the value today and impacto the day's change in reais, so yesterday's value is
// their difference: 600 with +60 was 540. Without impacto the field keeps its default, which the
// texts treat as no known change.
Ativo ativo(const char* ticker, double valor, std::optional<double> impacto)
{
    Ativo a;
    a.ticker = QString::fromLatin1(ticker);
    a.classe = QStringLiteral("Ações");
    a.qtd = 1;
    a.valorAtual = valor;
    if (impacto)
        a.impactoDia = *impacto;
    return a;
}

// Three outcomes have to stay apart: no text at all, a dash when there are positions but no change
// to report, and a formatted change.
TEST(StatusItemTextoTest, TheTextOfTodaysChange)
{
    CarteiraResposta vazia;
    // With no positions there is not even a dash, so the icon stands alone.
    EXPECT_EQ(StatusItemController::texto(vazia, Texto::percentual, false), std::nullopt);

    CarteiraResposta semDia;
    semDia.ativos = { ativo("TESOURO", 1000, std::nullopt) };
    semDia.ativos[0].classe = QStringLiteral("Renda Fixa");
    EXPECT_EQ(StatusItemController::texto(semDia, Texto::percentual, false), QStringLiteral("—"));
    // Hiding values does not mask the dash, as it tells no amount.
    EXPECT_EQ(StatusItemController::texto(semDia, Texto::reais, true), QStringLiteral("—"));
    // The icon-only preference wins over the dash too.
    EXPECT_EQ(StatusItemController::texto(semDia, Texto::nada, false), std::nullopt);

    // The day computed from the positions: 1.100 today after a change of +100.
    CarteiraResposta calculada;
    // Yesterday was 540 + 460 = 1000, so +100 is 10%.
    calculada.ativos = { ativo("PETR4", 600, 60.0), ativo("VALE3", 500, 40.0) };
    // The expected texts are kept as UTF-8 bytes, because "•" is outside ASCII, and are decoded
    // with fromUtf8 at the comparison.
    struct Caso {
        Texto modo;
        bool oculto;
        const char* texto;
    };
    for (const Caso& c :
        { Caso { Texto::percentual, false, "+10,0%" }, Caso { Texto::percentual, true, "+10,0%" },
            Caso { Texto::reais, false, "+R$ 100" }, Caso { Texto::reais, true, "R$ •••" } })
        EXPECT_EQ(StatusItemController::texto(calculada, c.modo, c.oculto), QString::fromUtf8(c.texto))
            << c.texto;

    CarteiraResposta queda;
    // Yesterday was 944 + 56.4 = 1000.4, and −56.4 over that is −5.64%, shown with one decimal.
    // The amount is rounded to whole reais.
    queda.ativos = { ativo("MGLU3", 944, -56.4) };
    EXPECT_EQ(StatusItemController::texto(queda, Texto::reais, false), QStringLiteral("−R$ 56"));
    EXPECT_EQ(StatusItemController::texto(queda, Texto::percentual, false), QStringLiteral("−5,6%"));

    // The server's day result wins when it has its percentage.
    CarteiraResposta servidor = calculada;
    HojeCarteira hoje;
    hoje.resultado = 1234.4;
    hoje.pct = 1.23;
    // The positions still add up to +100, so the texts below can only come from the server's
    // numbers.
    servidor.hoje = hoje;
    EXPECT_EQ(StatusItemController::texto(servidor, Texto::percentual, false), QStringLiteral("+1,2%"));
    EXPECT_EQ(StatusItemController::texto(servidor, Texto::reais, false), QStringLiteral("+R$ 1.234"));

    // Without its percentage the percentage is computed from net worth and
    // the server's result; a net worth equal to the change reads 0,0%.
    HojeCarteira semPct;
    // The result equals the net worth of 1100, so yesterday's value is 0. Dividing by it is
    // avoided and the text reads 0,0%.
    semPct.resultado = 1100.0;
    servidor.hoje = semPct;
    EXPECT_EQ(StatusItemController::texto(servidor, Texto::percentual, false), QStringLiteral("0,0%"));
    // Now yesterday is 1100 − 100 = 1000, which gives 10% again.
    semPct.resultado = 100.0;
    // The earlier assignment stored a copy, so the changed result has to be assigned again before
    // it counts.
    servidor.hoje = semPct;
    EXPECT_EQ(StatusItemController::texto(servidor, Texto::percentual, false), QStringLiteral("+10,0%"));
    semPct.resultado = 0.0;
    servidor.hoje = semPct;
    EXPECT_EQ(StatusItemController::texto(servidor, Texto::reais, false), QStringLiteral("+R$ 0"));
}

// The label is the application's name followed by the parts that exist: today's text, then the
// unseen alerts. A missing text or a count of zero leaves its part out together with the comma.
TEST(StatusItemTextoTest, TheAccessibleLabelAndTheIconsLook)
{
    EXPECT_EQ(StatusItemController::rotuloAcessivel(std::nullopt, 0), QStringLiteral("Dova Carteira"));
    EXPECT_EQ(StatusItemController::rotuloAcessivel(QStringLiteral("+1,2%"), 3),
        QStringLiteral("Dova Carteira, today +1,2%, 3 unseen alerts"));
    EXPECT_EQ(StatusItemController::rotuloAcessivel(QStringLiteral("R$ •••"), 0),
        QStringLiteral("Dova Carteira, today R$ •••"));
    EXPECT_EQ(StatusItemController::rotuloAcessivel(std::nullopt, 12),
        QStringLiteral("Dova Carteira, 12 unseen alerts"));

    using Tom = StatusItemController::Tom;
    // Tone and count are decided separately. For the tone an offered update comes before beta, and
    // beta before the plain template, as the case with both flags set shows. The count passes
    // through unchanged except that a negative one becomes 0.
    struct Caso {
        qint64 contador;
        bool atualizacao;
        bool beta;
        StatusItemController::Icone icone;
    };
    for (const Caso& c : {
             Caso { 0, false, false, { Tom::modelo, 0 } },
             Caso { -1, false, false, { Tom::modelo, 0 } },
             Caso { 0, true, false, { Tom::atualizacao, 0 } },
             Caso { 0, false, true, { Tom::beta, 0 } },
             Caso { 4, false, false, { Tom::modelo, 4 } },
             Caso { 4, true, true, { Tom::atualizacao, 4 } },
             Caso { 4, false, true, { Tom::beta, 4 } },
         })
        EXPECT_EQ(StatusItemController::iconePara(c.contador, c.atualizacao, c.beta), c.icone) << c.contador;

    // Only a template follows the panel; the looks keep their colour.
    EXPECT_TRUE(StatusItemController::aspecto({ Tom::modelo, 0 }, true).modelo());
    EXPECT_FALSE(StatusItemController::aspecto({ Tom::beta, 0 }, true).modelo());
    EXPECT_FALSE(StatusItemController::aspecto({ Tom::atualizacao, 2 }, false).modelo());
    // A template is drawn in one ink or the other depending on the panel; were the two equal, it
    // would vanish on one of them.
    EXPECT_NE(StatusItemController::tintaModelo(true), StatusItemController::tintaModelo(false));
}

// One menu is built three times with different arguments, so the test also covers that a rebuild
// leaves nothing of the previous menu behind.
TEST(StatusItemMenuTest, TheMenuItsIdentifiersAndTheKitsTail)
{
    QMenu menu;
    // The missing alerts count at the end means that alerts do not apply, so the item is left out.
    // A count of 0 keeps the item, without a number.
    StatusItemController::makeMenu(menu, std::nullopt, nullptr, false, std::nullopt);
    // Separators are written as "-", so the comparison covers the grouping as well as the order.
    QStringList ids;
    for (QAction* a : menu.actions())
        ids.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(ids,
        (QStringList { QStringLiteral("carteira.menu.open"), QStringLiteral("carteira.menu.ai"),
            QStringLiteral("-"), QStringLiteral("dova.menu.settings"),
            QStringLiteral("dova.menu.checkForUpdates"), QStringLiteral("dova.menu.about"),
            QStringLiteral("-"), QStringLiteral("dova.menu.quit") }));
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Open Portfolio"));
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Analyze with Your AI…"));
    EXPECT_FALSE(menu.actions()[1]->isEnabled());
    EXPECT_TRUE(menu.actions()[0]->shortcut().isEmpty());
    // No update framework here: the update item stays off.
    EXPECT_FALSE(menu.findChild<QAction*>(QStringLiteral("dova.menu.checkForUpdates"))->isEnabled());

    // Rebuilt from scratch: alerts with and without unseen ones.
    StatusItemController::makeMenu(menu, QStringLiteral("1.4"), nullptr, true, 0);
    EXPECT_TRUE(menu.actions()[1]->isEnabled());
    // The alerts item goes in at index 2, at the end of the first group, and moves everything
    // after it down by one.
    EXPECT_EQ(menu.actions()[2]->objectName(), QStringLiteral("carteira.menu.alerts"));
    EXPECT_EQ(menu.actions()[2]->text(), QStringLiteral("Alerts"));
    EXPECT_FALSE(menu.actions()[2]->icon().isNull());
    // findChild searches by name among the menu's children. An action left over from the first
    // build could be found instead and would show the old text, so a rebuild has to delete its
    // actions.
    EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("dova.menu.checkForUpdates"))->text(),
        QStringLiteral("Update to Version 1.4…"));
    // The eight entries from before, separators included, plus the alerts.
    EXPECT_EQ(menu.actions().size(), 9);

    StatusItemController::makeMenu(menu, std::nullopt, nullptr, true, 4);
    EXPECT_EQ(menu.actions()[2]->text(), QStringLiteral("Alerts (4)"));
    // With no version offered any more the text goes back to the plain check.
    EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("dova.menu.checkForUpdates"))->text(),
        QStringLiteral("Check for Updates…"));
}

// A controller over a world, as the application makes it.
struct Bandeja {
    // Held by reference, so the world has to be declared before the Bandeja in a test and outlive
    // it.
    Mundo& mundo;
    // Declared before the controller, which is given it in the constructor. Members are destroyed
    // in reverse order, so the controller goes first.
    Updater updater;
    // Records each request for the settings, in order, by the title of the tab asked for.
    QStringList ajustes;
    StatusItemController controlador;

    // Stands in for the application's wiring: the settings callback only takes notes, and the
    // popover's content is made by a function the controller calls when it needs it.
    explicit Bandeja(Mundo& m, bool beta = false)
        : mundo(m), controlador(StatusItemController::Ambiente { *m.store, m.preferencias, updater,
                                    m.bloqueio, m.janela, m.navegacao,
                                    [this](std::optional<SettingsTab> aba) {
                                        // No tab given means that the settings should open where
                                        // they were last, which is noted as "(remembered)".
                                        ajustes.append(aba ? aba->titulo() : QStringLiteral("(remembered)"));
                                    },
                                    nullptr, beta },
                        [&m](QWidget* pai, std::function<void()> fechar) -> QWidget* {
                            auto* convite = new QLabel(QStringLiteral("convite"));
                            // Both of the content's actions are the controller's fechar, so
                            // opening the window or the alerts from the popover closes it.
                            return new ConteudoPopover(
                                *m.store, m.preferencias, convite, { fechar, fechar }, pai);
                        })
    {
        controlador.install();
    }

    // Leaves the separators out, for tests that only ask whether a command is present.
    QStringList ids() const
    {
        QStringList saida;
        for (QAction* a : controlador.menu()->actions())
            if (!a->isSeparator())
                saida.append(a->objectName());
        return saida;
    }
};

// Texts, icon and menu are kept by the controller itself, so they can be read when there is no
// tray item to show them.
TEST(StatusItemControllerTest, WithoutATrayTheTextsAreStillKept)
{
    Mundo mundo;
    Bandeja bandeja(mundo);
    // The offscreen platform has no tray.
    EXPECT_EQ(bandeja.controlador.statusItem(), nullptr);
    EXPECT_EQ(bandeja.controlador.rotulo(), QStringLiteral("Dova Carteira"));
    EXPECT_EQ(bandeja.controlador.titulo(), QString());
    EXPECT_EQ(
        bandeja.controlador.icone(), (StatusItemController::Icone { StatusItemController::Tom::modelo, 0 }));
    // Signed out: no alerts item, and the AI command is off.
    EXPECT_FALSE(bandeja.ids().contains(QStringLiteral("carteira.menu.alerts")));
    EXPECT_FALSE(
        bandeja.controlador.menu()->findChild<QAction*>(QStringLiteral("carteira.menu.ai"))->isEnabled());
}

TEST(StatusItemControllerTest, TheTextsTheIconAndTheMenuFollowTheStoreAndThePreferences)
{
    Mundo mundo;
    Bandeja bandeja(mundo);
    int mudancas = 0;
    // Counts the signals, so that the end of the test can tell one combined update from several.
    QObject::connect(&bandeja.controlador, &StatusItemController::estadoMudou, [&] { ++mudancas; });

    mundo.verDemo();
    // Waits for the text itself instead of one round of events, as the demo's data may take
    // several to arrive; on a timeout the label reached so far is printed.
    ASSERT_TRUE(esperarAte([&] {
        return bandeja.controlador.rotulo() == QStringLiteral("Dova Carteira, today +2,1%");
    })) << bandeja.controlador.rotulo().toStdString();
    // The title is the bare text with a space in front, without the name and the word "today" that
    // the label has.
    EXPECT_EQ(bandeja.controlador.titulo(), QStringLiteral(" +2,1%"));
    // The demo shows its alerts in the menu but no badge on the icon.
    EXPECT_EQ(bandeja.controlador.icone().contador, 0);
    const QStringList ids = bandeja.ids();
    EXPECT_TRUE(ids.contains(QStringLiteral("carteira.menu.alerts")));
    EXPECT_TRUE(
        bandeja.controlador.menu()->findChild<QAction*>(QStringLiteral("carteira.menu.ai"))->isEnabled());
    EXPECT_TRUE(bandeja.controlador.analiseDisponivel());

    // Reais, hidden.
    mundo.preferencias.definirTextoBarra(Texto::reais);
    mundo.preferencias.definirOcultarValores(true);
    // Both preferences have to arrive before this label is possible: hidden values alone would
    // leave a percentage as it is.
    ASSERT_TRUE(esperarAte(
        [&] { return bandeja.controlador.rotulo() == QStringLiteral("Dova Carteira, today R$ •••"); }));

    // Icon only: no title, and nothing in the label.
    mundo.preferencias.definirTextoBarra(Texto::nada);
    ASSERT_TRUE(esperarAte([&] { return bandeja.controlador.rotulo() == QStringLiteral("Dova Carteira"); }));
    EXPECT_EQ(bandeja.controlador.titulo(), QString());

    // An offered update turns the icon blue.
    bandeja.updater.encontrouAtualizacao(QStringLiteral("1.4"));
    ASSERT_TRUE(esperarAte(
        [&] { return bandeja.controlador.icone().tom == StatusItemController::Tom::atualizacao; }));
    EXPECT_EQ(
        bandeja.controlador.menu()->findChild<QAction*>(QStringLiteral("dova.menu.checkForUpdates"))->text(),
        QStringLiteral("Update to Version 1.4…"));
    // Skipping the version withdraws the offer, and the icon goes back to the template.
    bandeja.updater.escolhaDoUsuario(Updater::Escolha::pular);
    ASSERT_TRUE(
        esperarAte([&] { return bandeja.controlador.icone().tom == StatusItemController::Tom::modelo; }));

    // The lock turns the AI command off.
    mundo.travar();
    ASSERT_TRUE(esperarAte([&] {
        return !bandeja.controlador.menu()
                    ->findChild<QAction*>(QStringLiteral("carteira.menu.ai"))
                    ->isEnabled();
    }));
    EXPECT_FALSE(bandeja.controlador.analiseDisponivel());

    // A burst of changes is one update.
    const int antes = mudancas;
    mundo.preferencias.definirTextoBarra(Texto::percentual);
    mundo.preferencias.definirOcultarValores(false);
    mundo.preferencias.definirAvisosNesteMac(false);
    // None of the three changes is handled before this point. They have to be gathered until the
    // event loop runs and then give a single signal.
    passarEventos();
    EXPECT_EQ(mudancas, antes + 1);
}

// The badge needs an account, unseen alerts and the preference for this computer. The test takes
// these away one at a time.
TEST(StatusItemControllerTest, TheBadgeCountsUnseenAccountAlertsOnlyWithAlertsOnThisComputer)
{
    Mundo mundo(CarteiraStore::Modo::conta);
    Bandeja bandeja(mundo, true);
    mundo.carregar();
    ASSERT_TRUE(esperarAte([&] { return mundo.store->avisosDisponiveis(); }));
    const qint64 naoVistos = mundo.store->avisosNaoVistos();
    // With a count of zero the comparisons below would hold even if the badge never worked.
    ASSERT_GT(naoVistos, 0);
    EXPECT_EQ(StatusItemController::contadorAvisos(*mundo.store, true), naoVistos);
    EXPECT_EQ(StatusItemController::contadorAvisos(*mundo.store, false), 0);
    EXPECT_TRUE(StatusItemController::temAvisos(*mundo.store));
    ASSERT_TRUE(esperarAte([&] { return bandeja.controlador.icone().contador == naoVistos; }));
    // A beta build draws the badge orange.
    EXPECT_EQ(bandeja.controlador.icone().tom, StatusItemController::Tom::beta);
    EXPECT_TRUE(bandeja.controlador.rotulo().endsWith(QStringLiteral(", %1 unseen alerts").arg(naoVistos)));
    EXPECT_EQ(bandeja.controlador.menu()->findChild<QAction*>(QStringLiteral("carteira.menu.alerts"))->text(),
        QStringLiteral("Alerts (%1)").arg(naoVistos));

    // Only the badge depends on this preference; the store's own count of unseen alerts is not
    // touched by it.
    mundo.preferencias.definirAvisosNesteMac(false);
    ASSERT_TRUE(esperarAte([&] { return bandeja.controlador.icone().contador == 0; }));

    // Signed out, alerts do not apply at all; the demo always has them.
    Mundo fora;
    EXPECT_FALSE(StatusItemController::temAvisos(*fora.store));
    fora.verDemo();
    EXPECT_TRUE(StatusItemController::temAvisos(*fora.store));
    // The demo has alerts for the menu, yet its count stays 0 even with the preference on, so the
    // icon gets no badge for sample data.
    EXPECT_EQ(StatusItemController::contadorAvisos(*fora.store, true), 0);
}

TEST(StatusItemControllerTest, TheMenusCommands)
{
    Mundo mundo;
    mundo.verDemo();
    Bandeja bandeja(mundo);
    // Lets the controller take in the demo, as the alerts item must be in the menu before it is
    // looked up.
    passarEventos();
    QMenu* menu = bandeja.controlador.menu();
    // Each command is looked up by name right when it is triggered and not kept, because a rebuild
    // of the menu replaces its actions.
    menu->findChild<QAction*>(QStringLiteral("carteira.menu.open"))->trigger();
    EXPECT_EQ(mundo.janela.chamadas, QStringList { QStringLiteral("show:") });

    menu->findChild<QAction*>(QStringLiteral("carteira.menu.alerts"))->trigger();
    EXPECT_EQ(mundo.navegacao.pagina(), Pagina::avisos);

    menu->findChild<QAction*>(QStringLiteral("dova.menu.settings"))->trigger();
    menu->findChild<QAction*>(QStringLiteral("dova.menu.about"))->trigger();
    // Settings names no tab and gets the remembered one, while About opens its own tab by name.
    EXPECT_EQ(bandeja.ajustes, (QStringList { QStringLiteral("(remembered)"), QStringLiteral("About") }));

    QGuiApplication::clipboard()->clear();
    menu->findChild<QAction*>(QStringLiteral("carteira.menu.ai"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), mundo.store->textoAnaliseIA());
    // Needed next to the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
    ASSERT_NE(NotaBreve::atual(), nullptr);
    EXPECT_EQ(NotaBreve::atual()->text(), QStringLiteral("Copied"));
}

TEST(StatusItemControllerTest, AClickTogglesThePopoverWhichShowsTheInvitationWhileSignedOut)
{
    Mundo mundo;
    Bandeja bandeja(mundo);
    // Made at its first opening.
    EXPECT_EQ(bandeja.controlador.popover(), nullptr);
    JanelaPopover* popover = bandeja.controlador.garantirPopover();
    ASSERT_NE(popover, nullptr);
    // The second call returns the same popover, so its state survives between openings.
    EXPECT_EQ(bandeja.controlador.garantirPopover(), popover);
    EXPECT_EQ(popover->size(), QSize(360, 540));
    auto* conteudo = qobject_cast<ConteudoPopover*>(popover->conteudo());
    ASSERT_NE(conteudo, nullptr);
    EXPECT_EQ(conteudo->atual(), conteudo->convite());

    // A Trigger is the plain click: the first one shows the popover, the next one hides it.
    bandeja.controlador.clicked(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->accessibleName(), QStringLiteral("Dova Carteira"));
    // The context menu belongs to the tray: a right click leaves the popover.
    bandeja.controlador.clicked(QSystemTrayIcon::Context);
    EXPECT_TRUE(popover->isVisible());
    bandeja.controlador.clicked(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(popover->isVisible());

    // The store changes while the popover is closed, and the content already made has to follow it
    // without being built again.
    mundo.verDemo();
    passarEventos();
    EXPECT_EQ(conteudo->atual(), conteudo->resumo());
}

// The popover shows the portfolio: behind the lock it has the window's
// cover, so whatever content it holds is neither shown nor in the
// accessibility tree; asking to unlock closes it, as a popup would keep the
// keyboard from the prompt.
TEST(StatusItemControllerTest, LockedThePopoverIsCoveredLikeTheWindow)
{
    Mundo mundo;
    mundo.verDemo();
    Bandeja bandeja(mundo);
    // Locked before the first click, so the popover is made under the lock and must be covered
    // from its very first showing.
    mundo.travar();
    ASSERT_TRUE(mundo.bloqueio.travada());
    bandeja.controlador.clicked(QSystemTrayIcon::Trigger);
    JanelaPopover* popover = bandeja.controlador.popover();
    ASSERT_TRUE(popover && popover->isVisible());
    // The content exists behind the cover, which is why its absence from view and from the
    // accessibility tree has to be checked explicitly.
    QWidget* conteudo = popover->conteudo();
    ASSERT_NE(conteudo, nullptr);
    EXPECT_FALSE(conteudo->isVisible());
    const auto arvore = ArvoreAcessivel::de(popover);
    EXPECT_FALSE(arvore.alcanca(conteudo));
    // Each descendant is checked as well, since one could be reachable even if the content itself
    // is not.
    for (QObject* parte : conteudo->findChildren<QObject*>())
        EXPECT_FALSE(arvore.alcanca(parte)) << parte->metaObject()->className();

    ASSERT_TRUE(popover->protecao() && popover->protecao()->botao());
    popover->protecao()->botao()->click();
    EXPECT_TRUE(mundo.bloqueio.pedindo());
    // Already closed while the request to unlock is still open; the lock itself is only released
    // later, which the next line waits for.
    EXPECT_FALSE(popover->isVisible());
    ASSERT_TRUE(esperarAte([&] { return !mundo.bloqueio.travada(); }));
    // An empty rectangle means that the icon's place is unknown, so the popover goes to the given
    // point.
    popover->mostrarEm(QRect(), QPoint(10, 10));
    EXPECT_TRUE(conteudo->isVisible());
}

TEST(JanelaPopoverTest, ItSitsAtTheIconOrTheCursorInsideTheScreen)
{
    const QRect tela(0, 0, 1920, 1080);
    const QSize tam(360, 540);
    // Horizontally the popover is centred and then kept within 0 and 1920 − 360 = 1560: the icon
    // at 1900 would give 1910 − 180 = 1730, the one at 20 would give −148. A bottom panel gives
    // 1056 − 4 − 540 = 512. A cursor acts like an icon one pixel in size: 10 + 1 + 4 = 15 below
    // it, or 1079 − 4 − 540 = 535 above it.
    struct Caso {
        QRect icone;
        QPoint cursor;
        QPoint esperado;
    };
    for (const Caso& c : {
             // A top panel: centred under the icon, 4 below.
             Caso { QRect(1000, 0, 24, 24), {}, QPoint(832, 28) },
             // At the right edge: kept on the screen.
             Caso { QRect(1900, 0, 20, 24), {}, QPoint(1560, 28) },
             // A bottom panel: above the icon.
             Caso { QRect(20, 1056, 24, 24), {}, QPoint(0, 512) },
             // No icon place: at the cursor.
             Caso { QRect(), QPoint(700, 10), QPoint(520, 15) },
             Caso { QRect(), QPoint(1919, 1079), QPoint(1560, 535) },
         })
        EXPECT_EQ(JanelaPopover::posicao(c.icone, c.cursor, tela, tam), c.esperado);

    EXPECT_TRUE(JanelaPopover::bandeiras(QStringLiteral("xcb")).testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(JanelaPopover::bandeiras(QStringLiteral("xcb")) & Qt::WindowType_Mask, Qt::Popup);
    // The window type is compared through its mask because Qt::Tool contains the bits of
    // Qt::Popup, so testing for the popup flag alone would also be true for a tool window.
    EXPECT_EQ(JanelaPopover::bandeiras(QStringLiteral("wayland")) & Qt::WindowType_Mask, Qt::Tool);
}

} // namespace
