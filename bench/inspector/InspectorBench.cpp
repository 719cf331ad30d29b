// The inspector column offscreen, 310 points wide. Budgets: an asset of the
// demo built, laid out and painted in one frame (16 ms); a chart hover over
// 1,300 points repainted in 2 ms; the calendar of 200 payments built and
// painted in 16 ms.

#include "Base/Fuso.h"
#include "Base/Padroes.h"
#include "Inspector/GraficoPreco.h"
#include "Inspector/InspectorAtivo.h"
#include "Inspector/PaineisContexto.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CacheSeries.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/Preferencias.h"
#include "Tema/TemaAplicacao.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each benchmark loads a store to completion inside an Ambiente, then times widgets painted into a
// QImage. Loading and data generation stay outside the timed loops. BM_AtivoDemo and
// BM_Calendario200 build a new widget on each pass, while BM_GraficoSobre keeps one chart and
// times only the hover and its repaint. Clocks and generated dates derive from this fixed instant,
// so the data does not shift with the day of the run.
const QDateTime agora(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC);

// Runs the event loop until `feito` holds (the stores answer through it).
template <class F> void ate(F&& feito)
{
    // Gives up after 2,000 turns of about 1 ms and returns without telling whether `feito` holds.
    for (int i = 0; i < 2000 && !feito(); ++i) {
        QEventLoop laco;
        // The timer ends the nested loop even when no other event arrives, so the condition is
        // tested again after each turn.
        QTimer::singleShot(1, &laco, &QEventLoop::quit);
        laco.exec();
    }
}

// A store over `servico`, loaded, with the column's other objects.
struct Ambiente {
    // Declared first because the members below are initialised from it, in declaration order.
    Padroes padroes;
    Preferencias preferencias { padroes };
    NavegacaoJanela navegacao { padroes, [] { return agora; } };
    std::unique_ptr<CarteiraStore> store;
    CacheSeries series { [] { return agora; } };

    explicit Ambiente(std::shared_ptr<CarteiraService> servico, CarteiraStore::Modo modo)
    {
        store = std::make_unique<CarteiraStore>(
            servico, modo, nullptr, std::nullopt, padroes, [] { return agora; },
            [servico] { return servico; });
        // The load is waited for here, so its cost falls in the benchmark's setup.
        const auto carga = store->carregar();
        ate([&] { return carga.concluida(); });
    }

    ServicosInspector servicos()
    {
        ServicosInspector s { *store, navegacao, preferencias, padroes };
        // Points into this Ambiente, which must outlive the returned services and the widgets
        // built on them.
        s.series = &series;
        return s;
    }
};

// Shows `w` offscreen at the column's width and paints it into `imagem`.
void pintar(QWidget& w, QImage& imagem, bool escuro)
{
    w.setPalette(TemaAplicacao::paleta(escuro));
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.resize(310, 900);
    w.show();
    // Delivers the events posted by the show, such as layout requests, before the widget is
    // rendered.
    QCoreApplication::processEvents();
    // The image is kept between passes and allocated again only when the size differs, as on the
    // first pass with an empty image.
    if (imagem.size() != w.size())
        imagem = QImage(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&imagem);
}

void BM_AtivoDemo(benchmark::State& state)
{
    Ambiente a(
        std::make_shared<FixtureCarteiraService>([] { return agora; }), CarteiraStore::Modo::demonstracao);
    // The chart's series comes from the cache, as on a second visit.
    const auto serie = a.series.serie(QStringLiteral("PETR4"), QStringLiteral("6m"), *a.store);
    ate([&] { return serie.concluida(); });
    QImage imagem;
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time covers both as well as the painting.
        InspectorAtivo ativo(QStringLiteral("PETR4"), a.servicos());
        pintar(ativo, imagem, state.range(0) != 0);
        benchmark::DoNotOptimize(imagem.constBits());
    }
}
BENCHMARK(BM_AtivoDemo)->Arg(0)->Arg(1)->ArgName("escuro")->Unit(benchmark::kMillisecond);

void BM_GraficoSobre(benchmark::State& state)
{
    auto servico = std::make_shared<ServicoRoteirizado>(true);
    servico->respostasPadrao();
    servico->carteiraR.sempre(CarteiraResposta {});
    servico->proventosR.sempre(ProventosResposta {});
    servico->noticiasR.sempre(NoticiasResposta {});
    servico->metasR.sempre(MetasCarteira {});
    // Five years of trading days.
    SerieResposta r;
    // The date advances before it is used. If `agora` falls on 17 November 2026, the series starts
    // on 18 November 2021, and its 1,300 weekdays (260 weeks) end on 11 November 2026.
    QDate d = Fuso::diaEm(agora).addYears(-5);
    double preco = 30;
    while (r.serie.size() < 1300) {
        d = d.addDays(1);
        // Qt numbers Saturday 6 and Sunday 7.
        if (d.dayOfWeek() > 5)
            continue;
        // Each factor lies between 0.99 and 1.01, so the price stays positive. The first is 1
        // (sine of 0), giving 30, and the second gives about 30.11.
        preco *= 1 + 0.01 * std::sin(r.serie.size() * 0.37);
        r.serie.append({ d.toString(Qt::ISODate), preco });
    }
    servico->serieR.sempre(r);
    Ambiente a(servico, CarteiraStore::Modo::conta);
    a.padroes.definirTexto(GraficoPreco::chavePeriodo(), QStringLiteral("umAno"));
    GraficoPreco grafico(QStringLiteral("PETR4"), *a.store, a.series, a.padroes);
    QImage imagem;
    pintar(grafico, imagem, false);
    ate([&] { return !grafico.carregando(); });
    QWidget* area = grafico.area();
    QImage quadro(area->size(), QImage::Format_ARGB32_Premultiplied);
    area->render(&quadro); // the first paint lays the series down once
    const QList<PontoSerie>& pontos = grafico.pontos();
    qsizetype i = 0;
    for (auto _ : state) {
        grafico.definirDataSobre(pontos.at(i).data);
        // Steps of 7 move the hover on each pass and wrap at the end: with 1,300 points, 1295 is
        // followed by 2. The series must not be empty, for both `at` and the remainder.
        i = (i + 7) % pontos.size();
        area->render(&quadro);
        benchmark::DoNotOptimize(quadro.constBits());
    }
    state.counters["pontos"] = double(pontos.size());
}
BENCHMARK(BM_GraficoSobre)->Unit(benchmark::kMicrosecond);

void BM_Calendario200(benchmark::State& state)
{
    auto servico = std::make_shared<ServicoRoteirizado>(true);
    servico->respostasPadrao();
    servico->carteiraR.sempre(CarteiraResposta {});
    ProventosResposta p;
    const char* tipos[] = { "DIVIDENDO", "JCP", "RENDIMENTO" };
    for (int i = 0; i < 260; ++i) {
        EventoProvento e;
        e.ticker = QStringLiteral("TICK%1").arg(i % 40);
        e.tipo = QString::fromUtf8(tipos[i % 3]);
        e.status = QStringLiteral("receber");
        e.valor_total = 10.5 + i;
        e.data_com = Fuso::diaEm(agora).addDays(i / 2).toString(Qt::ISODate);
        // Payments fall every second day, from 3 to 521 days ahead, and always after the event's
        // `data_com`, which advances one day per two events.
        e.data_pagto = Fuso::diaEm(agora).addDays(3 + i * 2).toString(Qt::ISODate);
        // One event in five is marked as estimated, 52 of the 260.
        e.pagamento_estimado = i % 5 == 0;
        p.eventos.append(e);
    }
    servico->proventosR.sempre(p);
    servico->noticiasR.sempre(NoticiasResposta {});
    servico->metasR.sempre(MetasCarteira {});
    Ambiente a(servico, CarteiraStore::Modo::conta);
    QImage imagem;
    for (auto _ : state) {
        InspectorCalendario calendario(a.servicos());
        pintar(calendario, imagem, state.range(0) != 0);
        benchmark::DoNotOptimize(imagem.constBits());
    }
}
BENCHMARK(BM_Calendario200)->Arg(0)->Arg(1)->ArgName("escuro")->Unit(benchmark::kMillisecond);

} // namespace
