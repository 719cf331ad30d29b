// The Portfolio page with 500 positions in eight classes, every group open,
// 1000 × 800 offscreen. Budgets: building the page's model and painting it
// in a frame (16 ms); sorting or filtering again and repainting (8 ms); the
// repaint after a scroll step (4 ms, here the whole visible table).

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Calculos/OrdemCarteira.h"
#include "Carteira/CarteiraPage.h"
#include "Carteira/TabelaPosicoes.h"
#include "Navegacao/NavegacaoJanela.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/NomesGuardados.h"
#include "Tema/TemaAplicacao.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The one clock for navigation and store, so nothing on the page depends on the day of the run.
const QDateTime agora(QDate(2026, 3, 6), QTime(15, 0), Qt::UTC);

// Eight classes in rotation, so the first four get 63 positions and the others 62. The remainders
// 37 and 41 drift apart, which mixes gains and losses: position 40 costs 15.1 and trades at 86,
// position 41 costs 16.8 and trades at 10.
CarteiraResposta quinhentas()
{
    const char* classes[] = { "Ações", "FIIs", "ETFs", "BDRs", "Renda Fixa", "Fundos", "Cripto", "Caixa" };
    CarteiraResposta c;
    for (int i = 0; i < 500; ++i) {
        Ativo a;
        // Padded to three digits, TCK000 to TCK499, so text order and numeric order agree.
        a.ticker = QStringLiteral("TCK%1").arg(i, 3, 10, QChar(u'0'));
        a.nome = QStringLiteral("Empresa %1 Participações S.A.").arg(i);
        a.classe = QString::fromUtf8(classes[i % 8]);
        a.qtd = 100 + i;
        a.pm = 10 + (i % 37) * 1.7;
        a.preco = 10 + (i % 41) * 1.9;
        a.varPct = (i % 13) - 6.5;
        a.preco_fonte = QStringLiteral("live");
        a.proventos12m = i % 5 ? 0.8 : 0.0;
        // 56 positions have a signal, half of them alta and half media.
        if (i % 9 == 0)
            a.sinais = QList<Sinal> { { QStringLiteral("queda"),
                i % 2 ? QStringLiteral("alta") : QStringLiteral("media"),
                QStringLiteral("Fell 12% in 30 days") } };
        c.ativos.append(a);
    }
    return c;
}

// Runs the event loop until a zero timer fires, so that work already queued on this thread gets
// its turn.
void passar()
{
    QEventLoop laco;
    QTimer::singleShot(0, &laco, &QEventLoop::quit);
    laco.exec();
}

// Everything a page needs, loaded and ready. The order of the members matters: navegacao is built
// from padroes, and the store, declared later, is destroyed before both. A page is built over
// these members, so it must be destroyed before its Ambiente; the benchmarks ensure this by
// declaring it afterwards.
struct Ambiente {
    Padroes padroes;
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, [] { return agora; } };
    std::shared_ptr<ServicoRoteirizado> servico = std::make_shared<ServicoRoteirizado>(true);
    std::unique_ptr<CarteiraStore> store;
    QImage imagem { QSize(1000, 800), QImage::Format_ARGB32_Premultiplied };

    explicit Ambiente(bool escuro)
    {
        padroes.definirTexto(GruposRecolhidos::chave(), QString());
        // The general answers go in first, then the ones this benchmark depends on; the other way
        // round, a default could replace the 500 positions.
        servico->respostasPadrao();
        servico->carteiraR.sempre(quinhentas());
        servico->proventosR.sempre(ProventosResposta {});
        servico->noticiasR.sempre(NoticiasResposta {});
        servico->metasR.sempre(MetasCarteira {});
        // The last lambda holds this, so an Ambiente has to stay where it was built.
        store = std::make_unique<CarteiraStore>(
            servico, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes, [] { return agora; },
            [this] { return servico; });
        // Loading finishes through the event loop, so the wait has to keep running it; a bare loop
        // would block the completion it waits for.
        const TarefaStore<Vazio> carga = store->carregar();
        while (!carga.concluida())
            passar();
        // The palette belongs to the whole application and outlives this object; the next Ambiente
        // sets its own.
        QApplication::setPalette(TemaAplicacao::paleta(escuro));
    }

    std::unique_ptr<CarteiraPage> pagina()
    {
        auto p = std::make_unique<CarteiraPage>(*store, navegacao, padroes, desktop);
        p->resize(imagem.size());
        // Must come before show(), which then does the layout and polishing of a visible widget
        // without putting a window on screen.
        p->setAttribute(Qt::WA_DontShowOnScreen);
        p->show();
        return p;
    }
};

// From nothing to the painted page: the model, the layout and the first frame.
void BM_MontarEPintar(benchmark::State& state)
{
    Ambiente a(state.range(0) != 0);
    a.pagina()->render(&a.imagem); // fonts and glyph caches once
    for (auto _ : state) {
        auto p = a.pagina();
        p->render(&a.imagem);
        benchmark::DoNotOptimize(a.imagem.constBits());
        // The page is destroyed with the clock stopped. Left to the end of the scope, its
        // destruction would count as part of building and painting.
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MontarEPintar)->Arg(0)->Arg(1)->ArgName("escuro")->Unit(benchmark::kMillisecond)->UseRealTime();

// Another order of the 500 rows (weight, then name), and the page repainted.
void BM_Reordenar(benchmark::State& state)
{
    Ambiente a(false);
    auto p = a.pagina();
    p->render(&a.imagem);
    bool nome = false;
    for (auto _ : state) {
        // Flips before use, so the first pass sorts by name and each pass asks for the order the
        // page does not have. The reported time averages the two directions.
        nome = !nome;
        p->definirOrdem(OrdemCarteira(nome ? OrdemCarteira::nome : OrdemCarteira::peso).comparadores());
        // No event loop runs between the change and the paint, so an update left for a later turn
        // would miss this frame.
        p->renderizarAgora();
        p->render(&a.imagem);
        benchmark::DoNotOptimize(a.imagem.constBits());
    }
}
BENCHMARK(BM_Reordenar)->Unit(benchmark::kMillisecond)->UseRealTime();

// A search typed and cleared (every row, then a third of them), repainted.
void BM_Refiltrar(benchmark::State& state)
{
    Ambiente a(false);
    auto p = a.pagina();
    p->render(&a.imagem);
    bool busca = false;
    for (auto _ : state) {
        busca = !busca;
        // The search goes in through the navigation object the page was given. tck1 begins 100 of
        // the 500 tickers, TCK100 to TCK199.
        a.navegacao.definirBusca(busca ? QStringLiteral("tck1") : QString());
        p->renderizarAgora();
        p->render(&a.imagem);
        benchmark::DoNotOptimize(a.imagem.constBits());
    }
}
BENCHMARK(BM_Refiltrar)->Unit(benchmark::kMillisecond)->UseRealTime();

// One scroll step of the table and its visible rows painted again.
void BM_Rolar(benchmark::State& state)
{
    Ambiente a(false);
    auto p = a.pagina();
    p->render(&a.imagem);
    TabelaPosicoes* t = p->tabela();
    QWidget* area = t->viewport();
    QImage imagem(area->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* barra = t->verticalScrollBar();
    for (auto _ : state) {
        // Past the end it jumps back to the top. Without that the bar would stay at its maximum,
        // and later passes would measure a table that no longer moves.
        const int proximo = barra->value() + TabelaPosicoes::alturaLinha;
        barra->setValue(proximo > barra->maximum() ? 0 : proximo);
        area->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
    }
    // Rows that fit in the viewport, as a fraction, to relate the time to the amount painted.
    state.counters["linhas"] = double(area->height()) / TabelaPosicoes::alturaLinha;
}
BENCHMARK(BM_Rolar)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
