#pragma once

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Base/Relogio.h"
#include "Calculos/FeedNoticias.h"
#include "Conta/ContaService.h"
#include "Conta/EntrarComProvedor.h"
#include "Entrada/FormularioConta.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Composicao/Vistas.h"
#include "Patrimonio/CacheSeries.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Rede/ClienteHTTPQt.h"
#include "Store/AutenticacaoDono.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// An owner check that is available and never answers, so the lock can be on.
class AutenticadorJanela final : public AutenticadorDono {
public:
    using AutenticadorDono::AutenticadorDono;
    bool disponivel() const override { return true; }
    TarefaAutenticacao autenticar(const QString&) override
    {
        m_pedido.emplace();
        return m_pedido->tarefa();
    }

private:
    std::optional<Promessa<Vazio, FalhaAutenticacao>> m_pedido;
};

// Everything a window needs, over the demo's sample files (or a service the
// scene gives), with a defaults store of its own (no frame, layout or page
// carries over between scenes).
class CenarioJanela final : public QWidget {
public:
    // `servico`: what the store reads in the account mode instead of the
    // demo; `carregar`: whether the first load is awaited before the window.
    explicit CenarioJanela(
        CarteiraStore::Modo modo, std::shared_ptr<CarteiraService> servico = nullptr, bool carregar = true)
    {
        desktop.definirReduzirMovimento(true);
        const auto fabrica = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
        store = std::make_unique<CarteiraStore>(servico ? servico : fabrica(), modo, nullptr, std::nullopt,
            padroes, Relogios::sistema(), fabrica);
        series.acompanhar(*store);
        if (modo != CarteiraStore::Modo::semConta && carregar)
            esperar(store->carregar());
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
    }

    ServicosJanela servicos()
    {
        EntradaConta entrada;
        entrada.formulario = &formulario;
        entrada.provedor = &provedor;
        ServicosVistas vistas { *store, navegacao, preferencias, bloqueio, padroes, desktop,
            Relogios::sistema() };
        vistas.patrimonio = &patrimonio;
        vistas.series = &series;
        vistas.feed = &feed;
        return ServicosJanela { *store, navegacao, preferencias, bloqueio, padroes, desktop, entrada,
            fabricasVistas(std::move(vistas)) };
    }

    // Builds the window, shows `pagina` and puts the window in this widget.
    void janela(Pagina pagina)
    {
        controller = std::make_unique<MainWindowController>(servicos());
        controller->show(pagina);
        QMainWindow* w = controller->window();
        w->setParent(this, Qt::Widget);
        layout()->addWidget(w);
        w->show();
    }

    // Runs the event loop while the Net worth data loads (it starts once its
    // page shows), for `limiteMs` at most.
    void esperarPatrimonio(int limiteMs = 8000)
    {
        const QDeadlineTimer limite(limiteMs);
        while (!limite.hasExpired() && (patrimonio.carregando() || patrimonio.carregandoComposicao()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Runs the event loop until the task ends (the demo answers at once).
    template <class T> static void esperar(const TarefaStore<T>& tarefa)
    {
        QEventLoop laco;
        tarefa.entao(&laco, [&laco](const auto&) { laco.quit(); });
        QTimer::singleShot(10000, &laco, &QEventLoop::quit);
        if (!tarefa.concluida())
            laco.exec();
    }

    // Runs what is queued now (a page's redraw after a change of state).
    static void passar()
    {
        QEventLoop laco;
        QTimer::singleShot(0, &laco, &QEventLoop::quit);
        laco.exec();
    }

    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorJanela autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, Relogios::sistema() };
    FormularioConta formulario;
    // The provider sign-in (never started here: the session stays in memory
    // and no browser opens).
    ClienteHTTPQt http;
    ContaService conta { ::Ambiente::producao(), http, std::make_unique<GuardaSessaoMemoria>() };
    EntrarComProvedor provedor { conta, [](const QUrl&) { return false; } };
    std::unique_ptr<CarteiraStore> store;
    PatrimonioDados patrimonio { padroes };
    CacheSeries series { Relogios::sistema() };
    FeedNoticias feed;
    std::unique_ptr<MainWindowController> controller;
};
