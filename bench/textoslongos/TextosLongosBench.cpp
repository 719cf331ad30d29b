// A hostile server: every text of the account (names, titles, sources,
// bodies, tags, notes, the profile) 100,000 characters long. Each page of the
// window, and the inspector on an asset, built over the API client against
// the local backend, laid out at 1280 × 820 and painted (budget: one frame,
// 16 ms, as for the demo).

#include "Aparencia/AjustesDesktop.h"
#include "Api/ApiCarteiraService.h"
#include "BackendLocal.h"
#include "Base/Fuso.h"
#include "Base/Padroes.h"
#include "Calculos/FeedNoticias.h"
#include "Conta/ContaService.h"
#include "Conta/GuardaSessao.h"
#include "Janela/DivisaoJanela.h"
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
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QDeadlineTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An owner check that is never asked here.
class SemDono final : public AutenticadorDono {
public:
    bool disponivel() const override { return false; }
    TarefaAutenticacao autenticar(const QString&) override
    {
        Promessa<Vazio, FalhaAutenticacao> p;
        p.cumprir(falha(FalhaAutenticacao::cancelamento()));
        return p.tarefa();
    }
};

void passar(int ms)
{
    const QDeadlineTimer limite(ms);
    while (!limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <class T> bool esperar(const T& tarefa)
{
    const QDeadlineTimer limite(60000);
    while (!tarefa.concluida() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return tarefa.concluida();
}

struct Hostil {
    std::unique_ptr<Backend::BackendLocal> backend;
    Relogio relogio;
    ClienteHTTPQt http;
    std::unique_ptr<ContaService> conta;
    Padroes padroes;
    Preferencias preferencias { padroes };
    SemDono dono;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, dono, energia };
    AjustesDesktopFixos desktop;
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<CacheSeries> series;
    std::unique_ptr<NavegacaoJanela> navegacao;
    PatrimonioDados patrimonio { padroes };
    FeedNoticias feed;

    Hostil()
    {
        desktop.definirReduzirMovimento(true);
        Backend::BackendLocal::Opcoes o;
        o.conta.agora = QDateTime(QDate(2026, 3, 10), QTime(15, 0), Fuso::saoPaulo());
        o.conta.posicoes = 24;
        o.textosLongos = 100'000;
        const QDateTime agora = o.conta.agora;
        o.relogio = [agora] { return agora; };
        relogio = o.relogio;
        backend = std::make_unique<Backend::BackendLocal>(std::move(o));
        conta = std::make_unique<ContaService>(
            Ambiente { backend->base(), backend->base(), backend->chave() }, http, std::make_unique<GuardaSessaoMemoria>());
        esperar(conta->entrar(backend->emailPrincipal(), backend->senha()));
        auto api = std::make_shared<ApiCarteiraService>(*conta, http);
        store = std::make_unique<CarteiraStore>(api, CarteiraStore::Modo::conta, conta.get(), std::nullopt, padroes,
            relogio, [] { return std::shared_ptr<CarteiraService>(); });
        series = std::make_unique<CacheSeries>(relogio);
        series->acompanhar(*store);
        navegacao = std::make_unique<NavegacaoJanela>(padroes, relogio);
        esperar(store->carregar());
        esperar(store->carregarAvisos());
        passar(200);
    }

    ServicosJanela servicos()
    {
        ServicosVistas vistas { *store, *navegacao, preferencias, bloqueio, padroes, desktop, relogio };
        vistas.patrimonio = &patrimonio;
        vistas.series = series.get();
        vistas.feed = &feed;
        vistas.abrir = [](const QUrl&) { return false; };
        return ServicosJanela { *store, *navegacao, preferencias, bloqueio, padroes, desktop, {},
            fabricasVistas(std::move(vistas)) };
    }
};

Hostil& hostil()
{
    static Hostil h;
    return h;
}

// The window built on a page, laid out and painted.
void BM_PaginaComTextosLongos(benchmark::State& state)
{
    Hostil& h = hostil();
    const QList<Pagina> paginas = Pagina::visiveis(*h.store);
    const Pagina pagina = paginas.value(int(state.range(0)), Pagina::resumo);
    state.SetLabel(pagina.rawValue().toStdString());
    QImage imagem(QSize(1280, 820), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto controller = std::make_unique<MainWindowController>(h.servicos());
        controller->show(pagina);
        QWidget* janela = controller->window();
        janela->resize(1280, 820);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        janela->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
        state.PauseTiming();
        controller.reset();
        passar(5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaginaComTextosLongos)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The inspector column on an asset, from a window already on the Portfolio page.
void BM_InspectorAtivoComTextosLongos(benchmark::State& state)
{
    Hostil& h = hostil();
    auto controller = std::make_unique<MainWindowController>(h.servicos());
    controller->show(Pagina::carteira);
    QWidget* janela = controller->window();
    janela->resize(1280, 820);
    if (controller->itemInspector() && controller->itemInspector()->recolhida())
        controller->itemInspector()->definirRecolhida(false);
    passar(100);
    const QString ticker = h.store->carteira().ativos.value(0).ticker;
    QImage imagem(QSize(1280, 820), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        h.navegacao->definirTickerSelecionado(ticker);
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        janela->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
        state.PauseTiming();
        h.navegacao->definirTickerSelecionado(std::nullopt);
        passar(5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InspectorAtivoComTextosLongos)->Unit(benchmark::kMillisecond);

} // namespace
