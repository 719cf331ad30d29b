#include "CenasJanela.h"

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Base/Relogio.h"
#include "Conta/ContaService.h"
#include "Conta/EntrarComProvedor.h"
#include "Entrada/ConviteEntrar.h"
#include "Entrada/FormularioConta.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "Janela/NavegacaoJanela.h"
#include "Janela/Vistas.h"
#include "Patrimonio/CacheSeries.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Rede/ClienteHTTPQt.h"
#include "Store/AutenticacaoDono.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace {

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

// Everything a window needs, over the demo's sample files, with a defaults
// store of its own (no frame, layout or page carries over between scenes).
class Cenario final : public QWidget {
public:
    explicit Cenario(CarteiraStore::Modo modo)
    {
        desktop.definirReduzirMovimento(true);
        const auto fabrica = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
        store = std::make_unique<CarteiraStore>(
            fabrica(), modo, nullptr, std::nullopt, padroes, Relogios::sistema(), fabrica);
        series.acompanhar(*store);
        if (modo != CarteiraStore::Modo::semConta)
            esperar(store->carregar());
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
    }

    ServicosJanela servicos()
    {
        EntradaConta entrada;
        entrada.formulario = &formulario;
        entrada.provedor = &provedor;
        ServicosVistas vistas { *store, navegacao, preferencias, bloqueio, padroes, desktop, Relogios::sistema() };
        vistas.patrimonio = &patrimonio;
        vistas.series = &series;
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

    // Runs the event loop until the task ends (the demo answers at once).
    template <class T> static void esperar(const TarefaStore<T>& tarefa)
    {
        QEventLoop laco;
        tarefa.entao(&laco, [&laco](const auto&) { laco.quit(); });
        QTimer::singleShot(10000, &laco, &QEventLoop::quit);
        if (!tarefa.concluida())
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
    std::unique_ptr<MainWindowController> controller;
};

std::unique_ptr<QWidget> janelaDemo(Pagina pagina, std::optional<FiltroDecisao> filtro = std::nullopt)
{
    auto a = std::make_unique<Cenario>(CarteiraStore::Modo::demonstracao);
    a->janela(pagina);
    if (filtro)
        a->navegacao.definirFiltroDecisao(filtro);
    return a;
}

// The window after it was closed with the lock on: covered until unlocked.
std::unique_ptr<QWidget> janelaTravada(ContextoCena&)
{
    auto a = std::make_unique<Cenario>(CarteiraStore::Modo::demonstracao);
    a->preferencias.definirTravarComTouchID(true);
    a->janela(Pagina::resumo);
    a->bloqueio.travar();
    // The toolbar follows on the next turn of the event loop.
    QEventLoop laco;
    QTimer::singleShot(0, &laco, &QEventLoop::quit);
    laco.exec();
    return a;
}

std::unique_ptr<QWidget> semConta(ContextoCena&)
{
    auto a = std::make_unique<Cenario>(CarteiraStore::Modo::semConta);
    a->janela(Pagina::carteira);
    return a;
}

std::unique_ptr<QWidget> convite(bool compacto)
{
    auto a = std::make_unique<Cenario>(CarteiraStore::Modo::semConta);
    auto* c = new ConviteEntrar(*a->store, a->servicos().entrada, compacto, {}, a.get());
    a->layout()->addWidget(c);
    return a;
}

} // namespace

QList<Cena> cenasJanela()
{
    const QSize tamanho(1320, 800);
    QList<Cena> cenas { { QStringLiteral("janela-semconta"), tamanho, semConta } };
    for (Pagina p : Pagina::todos())
        cenas.append({ QStringLiteral("janela-") + p.rawValue(), tamanho,
            [p](ContextoCena&) { return janelaDemo(p); } });
    cenas.append({ QStringLiteral("janela-carteira-filtro"), tamanho,
        [](ContextoCena&) { return janelaDemo(Pagina::carteira, FiltroDecisao::peso); } });
    cenas.append({ QStringLiteral("janela-travada"), tamanho, janelaTravada });
    cenas.append(
        { QStringLiteral("convite-compacto"), QSize(360, 540), [](ContextoCena&) { return convite(true); } });
    cenas.append(
        { QStringLiteral("convite"), QSize(640, 420), [](ContextoCena&) { return convite(false); } });
    return cenas;
}
