// The News page with 1,000 articles about twelve assets over three weeks,
// 1000 × 800 offscreen. Budgets: building the page and painting it in a
// frame (16 ms); a next page of 20 appended and painted without making
// again the rows already there (counter `feitas`: rows made per append);
// the repaint after a scroll step (4 ms).

#include "Base/Padroes.h"
#include "Calculos/FeedNoticias.h"
#include "Componentes/RolagemPagina.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Noticias/ListaNoticias.h"
#include "Noticias/NoticiasCalc.h"
#include "Noticias/NoticiasPage.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Tema/TemaAplicacao.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QDateTime agora(QDate(2026, 3, 6), QTime(15, 0), Qt::UTC);

QList<Artigo> artigosBench(int n, int desde = 0)
{
    QList<Artigo> r;
    for (int i = desde; i < desde + n; ++i) {
        Artigo a;
        a.id = Json::TextoOuNumero { QStringLiteral("n%1").arg(i) };
        a.titulo = QStringLiteral("Empresa %1 anuncia resultado do trimestre e revisa a projeção de "
                                  "investimentos para o próximo ano &amp; dividendos")
                       .arg(i % 12);
        a.publicado_em = agora.addSecs(-1800LL * i).toString(Qt::ISODate);
        a.fonteServidor = QStringLiteral("infomoney");
        a.urlServidor = QStringLiteral("https://example.com/n%1").arg(i);
        a.tickers_em_carteira = QList<QString> { QStringLiteral("TCK%1").arg(i % 12) };
        if (i % 7 == 0)
            a.impacto = QStringLiteral("alto");
        if (i % 11 == 0)
            a.fato_relevante = true;
        r.append(a);
    }
    return r;
}

void passar()
{
    QEventLoop laco;
    QTimer::singleShot(0, &laco, &QEventLoop::quit);
    laco.exec();
}

struct AmbienteNoticias {
    Padroes padroes;
    NavegacaoJanela navegacao { padroes, [] { return agora; } };
    FeedNoticias feed;
    std::shared_ptr<ServicoRoteirizado> servico = std::make_shared<ServicoRoteirizado>(true);
    std::unique_ptr<CarteiraStore> store;
    QImage imagem { QSize(1000, 800), QImage::Format_ARGB32_Premultiplied };

    explicit AmbienteNoticias(bool escuro)
    {
        servico->respostasPadrao();
        servico->carteiraR.sempre(CarteiraResposta {});
        servico->proventosR.sempre(ProventosResposta {});
        NoticiasResposta noticias;
        noticias.artigos = artigosBench(1000);
        noticias.total = 1000;
        servico->noticiasR.sempre(noticias);
        servico->resumoR.sempre(std::optional<NoticiasResumo> {});
        servico->marcarLidasR.sempre(Vazio {});
        servico->metasR.sempre(MetasCarteira {});
        store = std::make_unique<CarteiraStore>(
            servico, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes, [] { return agora; },
            [this] { return servico; });
        const TarefaStore<Vazio> carga = store->carregar();
        while (!carga.concluida())
            passar();
        navegacao.ir(Pagina::noticias);
        QApplication::setPalette(TemaAplicacao::paleta(escuro));
    }

    std::unique_ptr<NoticiasPage> pagina()
    {
        auto p = std::make_unique<NoticiasPage>(
            *store, navegacao, feed, padroes, [](const QUrl&) { return true; });
        p->resize(imagem.size());
        p->setAttribute(Qt::WA_DontShowOnScreen);
        p->show();
        p->renderizarAgora();
        return p;
    }
};

// From nothing to the painted page: grouping, the rows on screen, the frame.
void BM_MontarEPintar(benchmark::State& state)
{
    AmbienteNoticias a(state.range(0) != 0);
    a.pagina()->render(&a.imagem); // fonts and glyph caches once
    for (auto _ : state) {
        auto p = a.pagina();
        p->render(&a.imagem);
        benchmark::DoNotOptimize(a.imagem.constBits());
        state.PauseTiming();
        p.reset();
        passar();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MontarEPintar)->Arg(0)->Arg(1)->ArgName("escuro")->Unit(benchmark::kMillisecond)->UseRealTime();

// The list of 1,000 at the top of the screen takes a page of 20 more at its
// end: measured, the new state and the frame.
void BM_ProximaPagina(benchmark::State& state)
{
    AmbienteNoticias a(false);
    auto p = a.pagina();
    ListaNoticias* lista = p->lista();
    const QList<Artigo> antes = artigosBench(1000);
    const QList<Artigo> depois = antes + artigosBench(20, 1000);
    ListaNoticias::Estado curto;
    curto.grupos = NoticiasCalc::agrupar(antes, NoticiasCalc::Agrupamento::data, agora);
    curto.temMais = true;
    ListaNoticias::Estado longo = curto;
    longo.grupos = NoticiasCalc::agrupar(depois, NoticiasCalc::Agrupamento::data, agora);
    p->render(&a.imagem);
    qint64 feitas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lista->definir(curto);
        const int criadas = lista->linhasCriadas();
        state.ResumeTiming();
        lista->definir(longo);
        p->render(&a.imagem);
        benchmark::DoNotOptimize(a.imagem.constBits());
        feitas += lista->linhasCriadas() - criadas;
    }
    state.counters["feitas"] = benchmark::Counter(double(feitas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProximaPagina)->Unit(benchmark::kMillisecond)->UseRealTime();

// One scroll step down the list and the page painted again.
void BM_Rolar(benchmark::State& state)
{
    AmbienteNoticias a(false);
    auto p = a.pagina();
    p->render(&a.imagem);
    QScrollBar* barra = p->rolagem()->verticalScrollBar();
    // Far from the end: the footer never asks for a page here.
    const int fim = barra->maximum() / 2;
    for (auto _ : state) {
        const int proximo = barra->value() + 60;
        barra->setValue(proximo > fim ? 0 : proximo);
        p->render(&a.imagem);
        benchmark::DoNotOptimize(a.imagem.constBits());
    }
}
BENCHMARK(BM_Rolar)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
