// A hostile server: every text of the account (names, titles, sources,
// bodies, tags, notes, the profile) 100,000 characters long. Each page of the
// window, and the inspector on an asset, built over the API client against
// the local backend, laid out at 1280 × 820 and painted (budget: one frame,
// 16 ms, as for the demo).

#include "Janela/DivisaoJanela.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "JanelaSobreBackend.h"
#include "Navegacao/NavegacaoJanela.h"

#include <QDeadlineTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void passar(int ms)
{
    const QDeadlineTimer limite(ms);
    while (!limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Hostil : JanelaSobreBackend {
    static Backend::BackendLocal::Opcoes opcoes()
    {
        Backend::BackendLocal::Opcoes o = opcoesTerca();
        o.textosLongos = 100'000;
        return o;
    }

    Hostil() : JanelaSobreBackend(opcoes())
    {
        if (const auto r = entrarECarregar(60000); !r)
            qWarning("%s", r.message());
        passar(200);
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
