// The Net worth page holding 20 years of monthly net worth (240 months, 20
// rows of monthly returns, the demo's composition): built, laid out and
// painted offscreen as a page switch does (a 1100 × 900 content area): the
// first screen, then the whole page with the sections below it; one hover
// frame of the evolution chart; and the visible area painted again after a
// scroll step. The budgets are 16 ms, 2 ms and 4 ms.

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CartaoEvolucao.h"
#include "Patrimonio/GraficoMeses.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/PatrimonioPage.h"
#include "ServicoPatrimonioFalso.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Tema/TemaAplicacao.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

template <class T, class E> T esperarBench(const Tarefa<T, E>& t)
{
    QEventLoop laco;
    t.entao(&laco, [&laco](const auto&) { laco.quit(); });
    QTimer::singleShot(10000, &laco, &QEventLoop::quit);
    if (!t.concluida())
        laco.exec();
    return t.resultado() && t.resultado()->ok() ? **t.resultado() : T {};
}

// 240 months from January 2006, growing with a wobble, with their returns.
EvolucaoResposta vinteAnos()
{
    EvolucaoResposta r;
    BlocoRentabilidade bloco;
    for (int i = 0; i < 240; ++i) {
        const int ano = 2006 + i / 12;
        const int mes = i % 12 + 1;
        EvolucaoResposta::Mes m;
        m.mes = QString::asprintf("%02d/%02d", mes, ano % 100);
        m.aplicado = 10000.0 + 1500.0 * i;
        m.ganho = 0.3 * m.aplicado.value_or(0) * (i / 240.0) + 2000 * std::sin(i / 7.0);
        m.fluxo = 1500;
        m.retorno = 1.2 * std::sin(i / 3.0);
        r.serie.append(m);
        bloco.curva.append({ QString::asprintf("%04d-%02d", ano, mes), 0.9 * i });
        if (mes == 1)
            bloco.anos.append({ ano, {}, 9.5 });
        bloco.anos.last().meses.append(m.retorno);
    }
    bloco.acumulado = 216;
    BlocoRentabilidade::Indices indices;
    indices.cdi = BlocoRentabilidade::Indice {};
    for (const auto& p : std::as_const(bloco.curva))
        indices.cdi->curva.append({ p.mes, p.valor * 0.8 });
    bloco.indices = indices;
    r.rentabilidade = bloco;
    return r;
}

struct Cenario {
    Padroes padroes;
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, Relogios::sistema() };
    PatrimonioDados dados { padroes };
    std::shared_ptr<ServicoPatrimonioFalso> servico = std::make_shared<ServicoPatrimonioFalso>();
    std::unique_ptr<CarteiraStore> store;
    QImage imagem;

    explicit Cenario(bool escuro)
    {
        desktop.definirReduzirMovimento(true);
        navegacao.definirPagina(Pagina::patrimonio);
        // The demo's portfolio and composition, through a service whose
        // later loads never answer, so the 20 years stay.
        FixtureCarteiraService demo(Relogios::sistema());
        servico->carteiraFixa = esperarBench(demo.carteira());
        servico->metasFixas = esperarBench(demo.metas());
        store = std::make_unique<CarteiraStore>(servico, CarteiraStore::Modo::demonstracao, nullptr, std::nullopt,
            padroes, Relogios::sistema(), [s = servico] { return std::shared_ptr<CarteiraService>(s); });
        esperarBench(store->carregar());
        auto evolucao = dados.carregar(*store);
        servico->evolucoes.responder(0, vinteAnos());
        QCoreApplication::processEvents();
        auto composicao = dados.carregarComposicao(*store);
        servico->composicoes.responder(0, esperarBench(demo.composicao(std::nullopt)));
        QCoreApplication::processEvents();
        qApp->setPalette(TemaAplicacao::paleta(escuro));
        imagem = QImage(1100, 900, QImage::Format_ARGB32_Premultiplied);
    }

    // The page as a switch to it builds it: shown, its first screen painted
    // and, with `completa`, the sections below it built on the next turn.
    std::unique_ptr<PatrimonioPage> pagina(bool completa = true)
    {
        auto p = std::make_unique<PatrimonioPage>(*store, navegacao, dados, desktop);
        p->resize(1100, 900); // the content area of the window
        p->show();
        if (completa)
            while (p->pagina() && !p->pagina()->composicao())
                QCoreApplication::processEvents();
        return p;
    }
};

// The first screen: what a page switch paints at once.
void BM_PrimeiraTela(benchmark::State& state)
{
    Cenario c(state.range(0) != 0);
    { auto aquecer = c.pagina(); aquecer->render(&c.imagem); }
    for (auto _ : state) {
        auto p = c.pagina(false);
        p->render(&c.imagem);
        benchmark::DoNotOptimize(c.imagem.constBits());
    }
    state.counters["meses"] = double(c.dados.meses().size());
}
BENCHMARK(BM_PrimeiraTela)->Arg(0)->Arg(1)->ArgName("escuro")->Unit(benchmark::kMillisecond);

// The whole page: the first screen and every section below it.
void BM_PaginaVinteAnos(benchmark::State& state)
{
    Cenario c(state.range(0) != 0);
    { auto aquecer = c.pagina(); aquecer->render(&c.imagem); }
    for (auto _ : state) {
        auto p = c.pagina();
        p->render(&c.imagem);
        benchmark::DoNotOptimize(c.imagem.constBits());
    }
    state.counters["meses"] = double(c.dados.meses().size());
    state.counters["widgets"] = double(c.pagina()->findChildren<QWidget*>().size());
}
BENCHMARK(BM_PaginaVinteAnos)->Arg(0)->Arg(1)->ArgName("escuro")->Unit(benchmark::kMillisecond);

void BM_SobreGraficoEvolucao(benchmark::State& state)
{
    Cenario c(false);
    auto p = c.pagina();
    GraficoMeses* g = p->findChild<GraficoMeses*>(QStringLiteral("patrimonio.evolucao.grafico"));
    QImage imagem(g->size(), QImage::Format_ARGB32_Premultiplied);
    g->render(&imagem);
    const QRectF plot = g->areaPlot();
    int passo = 0;
    for (auto _ : state) {
        const QPointF ponto(plot.left() + std::fmod(passo++ * 37.0, plot.width()), plot.center().y());
        QMouseEvent mover(QEvent::MouseMove, ponto, g->mapToGlobal(ponto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g, &mover);
        g->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
    }
}
BENCHMARK(BM_SobreGraficoEvolucao)->Unit(benchmark::kMicrosecond);

// A scroll step: the visible area painted again at a new position (a real
// scroll moves what it can and paints only the new strip).
void BM_RolarPagina(benchmark::State& state)
{
    Cenario c(false);
    auto p = c.pagina();
    QScrollBar* barra = p->pagina()->verticalScrollBar();
    int passo = 0;
    for (auto _ : state) {
        barra->setValue((passo++ * 120) % std::max(1, barra->maximum()));
        p->render(&c.imagem);
        benchmark::DoNotOptimize(c.imagem.constBits());
    }
    state.counters["altura"] = double(barra->maximum() + p->height());
}
BENCHMARK(BM_RolarPagina)->Unit(benchmark::kMillisecond);

} // namespace
