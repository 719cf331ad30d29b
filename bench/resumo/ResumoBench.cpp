// The Overview page over the demo portfolio: built, laid out at 1000 × 900
// and painted, as a switch to the page does it (budget: one frame, 16 ms);
// and one movers row repainted, as hovering it does (budget: 4 ms).

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Resumo/PesouHoje.h"
#include "Resumo/ResumoPage.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"

#include <QDeadlineTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One fixed instant serves as the clock for the navigation, the fixture service and the store, so
// runs on different days see the same date.
QDateTime instante()
{
    return QDateTime(QDate(2026, 11, 17), QTime(16, 30), Qt::UTC);
}

// Keeps turning the event loop until the full ms have passed, even when the queue is already
// empty.
void passar(int ms)
{
    const QDeadlineTimer limite(ms);
    while (!limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Demo {
    Padroes padroes;
    AjustesDesktopFixos desktop;
    // Must stay declared after padroes, which its initializer uses: members are built in
    // declaration order.
    NavegacaoJanela navegacao { padroes, [] { return instante(); } };
    std::unique_ptr<CarteiraStore> store;

    Demo()
    {
        desktop.definirReduzirMovimento(true);
        const auto fabrica
            = [] { return std::make_shared<FixtureCarteiraService>([] { return instante(); }); };
        store = std::make_unique<CarteiraStore>(
            fabrica(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes,
            [] { return instante(); }, fabrica);
        const TarefaStore<Vazio> carga = store->carregar();
        const QDeadlineTimer limite(10000);
        // The load needs the event loop to turn; the wait ends on completion or after 10 s,
        // whichever comes first.
        while (!carga.concluida() && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

void BM_TrocaParaResumo(benchmark::State& state)
{
    // Built before the loop, so loading is not timed, though it repeats whenever the library calls
    // this function again with another iteration count.
    Demo d;
    QImage imagem(QSize(1000, 900), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto pagina = std::make_unique<ResumoPage>(*d.store, d.navegacao, d.padroes, d.desktop);
        pagina->resize(1000, 900);
        pagina->show();
        // Delivers only the pending layout requests, leaving other queued events out of the timed
        // part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        pagina->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
        // Destroying the page and the 5 ms of events after it stay off the clock.
        state.PauseTiming();
        pagina.reset();
        passar(5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrocaParaResumo)->Unit(benchmark::kMillisecond);

void BM_RepintarLinha(benchmark::State& state)
{
    Demo d;
    ResumoPage pagina(*d.store, d.navegacao, d.padroes, d.desktop);
    pagina.resize(1000, 900);
    pagina.show();
    passar(100);
    QWidget* linha = pagina.pesou()->linhas().value(0);
    // value(0) gives null when the list is empty.
    if (!linha) {
        state.SkipWithError("no movers row");
        return;
    }
    QImage imagem(linha->size(), QImage::Format_ARGB32_Premultiplied);
    // An untimed first paint keeps any one-time drawing work out of the measured repaints.
    linha->render(&imagem);
    for (auto _ : state) {
        linha->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
    }
}
BENCHMARK(BM_RepintarLinha)->Unit(benchmark::kMicrosecond);

} // namespace
