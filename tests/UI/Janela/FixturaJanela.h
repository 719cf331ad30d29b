#pragma once

#include "Amostras.h"
#include "AutenticadorTeste.h"
#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Entrada/FormularioConta.h"
#include "Esperar.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// Waits, running the event loop, until the two are equal (or the wait's
// limit passes), then compares them.
#define ESPERAR_IGUAL(a, b)                                                                                  \
    do {                                                                                                     \
        esperarAte([&] { return (a) == (b); });                                                              \
        EXPECT_EQ(a, b);                                                                                     \
    } while (0)
#define ESPERAR_QUE(c)                                                                                       \
    do {                                                                                                     \
        esperarAte([&] { return bool(c); });                                                                 \
        EXPECT_TRUE(c) << #c;                                                                                \
    } while (0)

// Positions for the window's tests.
namespace Posicao {

inline Ativo bolsa(const char* ticker, double qtd = 100, double preco = 12)
{
    return Amostras::ativo(ticker, qtd, 10, preco);
}

inline Ativo deClasse(const char* ticker, const char* classe, std::optional<QString> nome = std::nullopt)
{
    Ativo a = Amostras::ativo(ticker, 1, 1000, 1000);
    a.classe = QString::fromUtf8(classe);
    a.nome = std::move(nome);
    return a;
}

inline CarteiraResposta carteira(QList<Ativo> ativos)
{
    CarteiraResposta c;
    c.ativos = std::move(ativos);
    return c;
}

} // namespace Posicao

// The real window over a store whose service the test scripts (answers come
// at once), an in-memory defaults store, the window lock with a prompt the
// test answers, and a desktop that asks for no motion unless a test says so.
class FixturaJanela : public ::testing::Test {
protected:
    FixturaJanela() { desktop.definirReduzirMovimento(true); }
    ~FixturaJanela() override
    {
        controller.reset();
        store.reset();
    }

    // The store in `modo`; in the account and demo modes it has loaded
    // `carteira` (also what every later load answers).
    CarteiraStore& criarStore(CarteiraStore::Modo modo, const CarteiraResposta& carteira = {})
    {
        api->respostasPadrao();
        servir(*api, carteira);
        const bool demo = modo != CarteiraStore::Modo::conta;
        carteiraDemo = carteira;
        store = std::make_unique<CarteiraStore>(demo ? fabrica() : std::shared_ptr<CarteiraService>(api),
            modo, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
        if (modo != CarteiraStore::Modo::semConta) {
            EXPECT_TRUE(esperar(store->carregar()).ok());
        }
        return *store;
    }

    static void servir(ServicoRoteirizado& s, const CarteiraResposta& carteira)
    {
        s.carteiraR.sempre(carteira);
        s.proventosR.sempre(ProventosResposta {});
        s.noticiasR.sempre(NoticiasResposta {});
        s.metasR.sempre(MetasCarteira {});
        s.escritaR.sempre(Vazio {});
    }

    ServicosJanela servicos()
    {
        EntradaConta entrada;
        entrada.formulario = &formulario;
        entrada.abrirAjustesConta = [this] { ++aberturasConta; };
        return ServicosJanela { *store, navegacao, preferencias, bloqueio, padroes, desktop, entrada,
            fabricas };
    }

    // The controller over the store (made first when there is none), the
    // window shown.
    MainWindowController& abrir(
        CarteiraStore::Modo modo = CarteiraStore::Modo::conta, const CarteiraResposta& carteira = {})
    {
        if (!store)
            criarStore(modo, carteira);
        controller = std::make_unique<MainWindowController>(servicos());
        controller->show();
        passarEventos();
        return *controller;
    }

    RelogioTeste relogio;
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    FormularioConta formulario;
    int aberturasConta = 0;
    ServicosJanela::Fabricas fabricas;
    std::shared_ptr<ServicoRoteirizado> api = std::make_shared<ServicoRoteirizado>(true);
    CarteiraResposta carteiraDemo;
    QList<std::shared_ptr<ServicoRoteirizado>> demos;
    CarteiraStore::FabricaDemo fabrica = [this] {
        auto d = std::make_shared<ServicoRoteirizado>(false);
        d->respostasPadrao();
        servir(*d, carteiraDemo);
        demos.append(d);
        return d;
    };
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<MainWindowController> controller;
};
