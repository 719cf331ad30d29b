#include "Ajustes/AjustesApp.h"

#include "Ajustes/DovaSettingsPane.h"
#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "AutenticadorTeste.h"
#include "Base/Padroes.h"
#include "Entrada/FormularioConta.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The settings over a signed-out store, nothing opened anywhere.
class AjustesAppTest : public ::testing::Test {
protected:
    AjustesApp& criar()
    {
        ServicosAjustes s { padroes, aparencia, desktop, store, formulario, preferencias, bloqueio, autenticador };
        s.abrir = [](const QUrl&) { return false; };
        app = std::make_unique<AjustesApp>(std::move(s));
        return *app;
    }

    Padroes padroes;
    AjustesDesktopFixos desktop;
    Aparencia aparencia { desktop };
    RelogioTeste relogio;
    CarteiraStore::FabricaDemo fabrica = [] { return std::make_shared<ServicoRoteirizado>(false); };
    CarteiraStore store { fabrica(), CarteiraStore::Modo::semConta, nullptr, std::nullopt, padroes,
        relogio.relogio(), fabrica };
    FormularioConta formulario;
    Preferencias preferencias { padroes };
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    std::unique_ptr<AjustesApp> app;
};

TEST(AjustesAppTamanho, APaneIs460WideAndItsHeightPaddedRoundedUpAndKeptInBounds)
{
    struct Caso {
        double altura;
        int esperada;
    };
    for (const Caso& c : { Caso { 0, 120 }, Caso { 80, 120 }, Caso { 88, 120 }, Caso { 200.2, 233 },
             Caso { 688, 720 }, Caso { 700, 720 } }) {
        SCOPED_TRACE(c.altura);
        EXPECT_EQ(AjustesApp::tamanhoPara(c.altura), QSize(460, c.esperada));
    }
}

TEST_F(AjustesAppTest, FivePanesInToolbarOrderNamedByTheirIds)
{
    const QList<DovaSettingsPane> panes = criar().makePanes();
    QStringList ids;
    for (const DovaSettingsPane& p : panes) {
        ids.append(p.id);
        EXPECT_EQ(p.contentSize.width(), 460) << p.id.toStdString();
        EXPECT_NE(p.content(), nullptr) << p.id.toStdString();
    }
    EXPECT_EQ(ids,
        (QStringList { QStringLiteral("account"), QStringLiteral("general"), QStringLiteral("notifications"),
            QStringLiteral("support"), QStringLiteral("about") }));
}

TEST_F(AjustesAppTest, TheAccountPaneIsMeasuredCreatingAnAccountAndTheUsersChoiceComesBack)
{
    AjustesApp& a = criar();
    QSignalSpy mudancas(&formulario, &FormularioConta::criandoMudou);
    const QSize medida = a.contentSize(SettingsTab::account);
    EXPECT_FALSE(formulario.criando());
    EXPECT_EQ(mudancas.size(), 2); // on for the measure, off again
    EXPECT_EQ(medida.width(), 460);

    // Already creating: measured the same, and nothing published.
    formulario.definirCriando(true);
    mudancas.clear();
    EXPECT_EQ(a.contentSize(SettingsTab::account), medida);
    EXPECT_TRUE(formulario.criando());
    EXPECT_EQ(mudancas.size(), 0);
}

TEST_F(AjustesAppTest, TheWindowIsBuiltOnceAndOpensOnTheTabAsked)
{
    AjustesApp& a = criar();
    EXPECT_EQ(a.janela(), nullptr);
    a.show(SettingsTab::notifications);
    QWidget* janela = a.janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(padroes.texto(QStringLiteral("dova.settings.lastPane")), QStringLiteral("notifications"));
    EXPECT_NE(janela->findChild<QWidget*>(QStringLiteral("ajustes.notificacoes")), nullptr);

    janela->close();
    a.show();
    EXPECT_EQ(a.janela(), janela);
    EXPECT_TRUE(janela->isVisible());
}

} // namespace
