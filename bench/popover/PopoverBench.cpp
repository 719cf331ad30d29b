// The tray popover from the click to its first painted frame, over the demo
// portfolio: the first opening builds the window and its content; later
// openings only show it again. Budgets: 50 ms for the first, 16 ms after.
// The first opening of a run is measured once, before the repeated cases.

#include "Bandeja/ConteudoPopover.h"
#include "Bandeja/JanelaPopover.h"
#include "Base/Padroes.h"
#include "Plataforma/Aquecimento.h"
#include "Store/AutenticacaoDono.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QDateTime instante()
{
    return QDateTime(QDate(2026, 11, 17), QTime(16, 30), Qt::UTC);
}

// The demo store, loaded, as the tray's popover reads it.
struct Demo {
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorDono autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    std::unique_ptr<CarteiraStore> store;

    Demo()
    {
        const auto fabrica
            = [] { return std::make_shared<FixtureCarteiraService>([] { return instante(); }); };
        store = std::make_unique<CarteiraStore>(
            fabrica(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes,
            [] { return instante(); }, fabrica);
        const TarefaStore<Vazio> carga = store->carregar();
        const QDeadlineTimer limite(10000);
        while (!carga.concluida() && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    static Demo& unica()
    {
        static Demo d;
        return d;
    }
};

// Shows the window and paints its first frame, as the window system would
// ask for it.
void mostrarEPintar(JanelaPopover& janela, QImage& imagem)
{
    janela.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    janela.render(&imagem);
}

std::unique_ptr<JanelaPopover> abrir(Demo& d, QImage& imagem)
{
    auto janela = std::make_unique<JanelaPopover>(Demo::unica().bloqueio);
    janela->definirConteudo(new ConteudoPopover(
        *d.store, d.preferencias, new QLabel(QStringLiteral("invitation")), {}, janela.get()));
    mostrarEPintar(*janela, imagem);
    return janela;
}

void BM_PrimeiraAbertura(benchmark::State& state)
{
    Demo& d = Demo::unica();
    QImage imagem(JanelaPopover::tamanho, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<JanelaPopover> janela = abrir(d, imagem);
        benchmark::DoNotOptimize(imagem.constBits());
        state.PauseTiming();
        janela.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrimeiraAbertura)->Unit(benchmark::kMillisecond);

void BM_Reabertura(benchmark::State& state)
{
    Demo& d = Demo::unica();
    QImage imagem(JanelaPopover::tamanho, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<JanelaPopover> janela = abrir(d, imagem);
    // The evolution answer and anything else queued have arrived.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        janela->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        mostrarEPintar(*janela, imagem);
        benchmark::DoNotOptimize(imagem.constBits());
    }
}
BENCHMARK(BM_Reabertura)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    // The very first opening of a run, after what the program's start-up
    // warms on its other thread (the font list, the image readers). With
    // DOVA_PREPARADO set, as the program does it: the popover built and drawn
    // once offscreen after the first load, so the click only shows it.
    {
        {
            const Aquecimento aquecimento;
        }
        Demo& d = Demo::unica();
        QImage imagem(JanelaPopover::tamanho, QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer relogio;
        std::unique_ptr<JanelaPopover> janela;
        const bool preparado = qEnvironmentVariableIsSet("DOVA_PREPARADO");
        if (preparado) {
            janela = std::make_unique<JanelaPopover>(Demo::unica().bloqueio);
            janela->definirConteudo(new ConteudoPopover(
                *d.store, d.preferencias, new QLabel(QStringLiteral("invitation")), {}, janela.get()));
            QImage previa(JanelaPopover::tamanho, QImage::Format_ARGB32_Premultiplied);
            janela->render(&previa);
            QCoreApplication::processEvents();
            relogio.start();
            mostrarEPintar(*janela, imagem);
        } else {
            relogio.start();
            janela = abrir(d, imagem);
        }
        QTextStream(stdout) << (preparado ? "first opening, prepared: " : "first opening, not prepared: ")
                            << relogio.nsecsElapsed() / 1e6 << " ms\n";
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
