// The Dividends page over the demo portfolio with 10,000 dividend events
// (twenty years of 300 tickers, paid and announced): building the page,
// laying it out and painting the window's view of it; a hover over the bars
// (the chart and its balloon repainted); a scroll of the page. The budgets
// are 16 ms a page and 2 ms a hover.

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/BarrasProventos.h"
#include "Proventos/CartaoEventos.h"
#include "Componentes/ListaLinhas.h"
#include "Proventos/ProventosPage.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Tema/TemaAplicacao.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 17 November 2026, after the session: the demo's own recording.
const QDateTime agora(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC);

// The demo's sample files with 10,000 events in place of its own.
QString pastaComEventos(QTemporaryDir& pasta)
{
    const QString demo = FixtureCarteiraService::pastaPadrao();
    for (const QString& nome : QDir(demo).entryList(QDir::Files))
        QFile::copy(demo + u'/' + nome, pasta.filePath(nome));
    QFile original(demo + QStringLiteral("/proventos-eventos.json"));
    original.open(QIODevice::ReadOnly);
    QJsonObject raiz = QJsonDocument::fromJson(original.readAll()).object();
    QJsonArray eventos;
    const QStringList tipos { QStringLiteral("Dividendo"), QStringLiteral("JCP"), QStringLiteral("Rendimento") };
    const QStringList classes { QStringLiteral("Ação"), QStringLiteral("Ação"), QStringLiteral("FII") };
    for (int i = 0; i < 10000; ++i) {
        const QDate dia = QDate(2006, 12, 1).addDays(i * 7305 / 10000 + (i % 11));
        const bool futuro = dia > agora.date();
        eventos.append(QJsonObject {
            { QStringLiteral("ticker"), QStringLiteral("TCK%1").arg(i % 300, 3, 10, QChar(u'0')) },
            { QStringLiteral("tipo"), tipos.at(i % 3) },
            { QStringLiteral("classe"), classes.at(i % 3) },
            { QStringLiteral("valor_total"), 10.0 + (i * 37 % 500) / 3.0 },
            { QStringLiteral("status"), futuro ? QStringLiteral("receber") : QStringLiteral("pago") },
            { QStringLiteral("data_pagto"), dia.toString(Qt::ISODate) },
            { QStringLiteral("data_com"), dia.addDays(-20).toString(Qt::ISODate) },
            { QStringLiteral("pagamento_estimado"), futuro && i % 2 == 0 },
        });
    }
    raiz.insert(QStringLiteral("eventos"), eventos);
    QFile saida(pasta.filePath(QStringLiteral("proventos-eventos.json")));
    saida.open(QIODevice::WriteOnly | QIODevice::Truncate);
    saida.write(QJsonDocument(raiz).toJson(QJsonDocument::Compact));
    return pasta.path();
}

struct MundoProventos {
    QTemporaryDir pasta;
    Padroes padroes;
    AjustesDesktopFixos desktop;
    Relogio relogio = [] { return agora; };
    NavegacaoJanela navegacao { padroes, relogio };
    std::unique_ptr<CarteiraStore> store;

    explicit MundoProventos(const QString& prazo)
    {
        const QString caminho = pastaComEventos(pasta);
        const auto servico = [this, caminho] { return std::make_shared<FixtureCarteiraService>(relogio, caminho); };
        store = std::make_unique<CarteiraStore>(
            servico(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes, relogio, servico);
        QEventLoop laco;
        store->carregar().entao(&laco, [&laco](const auto&) { laco.quit(); });
        QTimer::singleShot(20000, &laco, &QEventLoop::quit);
        laco.exec();
        navegacao.definirPagina(Pagina::proventos);
        padroes.definirTexto(CartaoEventos::chavePrazo(), prazo);
    }

    std::unique_ptr<ProventosPage> pagina()
    {
        auto p = std::make_unique<ProventosPage>(*store, navegacao, padroes, desktop, nullptr);
        p->setPalette(TemaAplicacao::paleta(false));
        p->setAutoFillBackground(true);
        return p;
    }
};

const QStringList prazos { QStringLiteral("esteMes"), QStringLiteral("pagos") };

// Building the page, laying it out at the window's size and painting what
// the window shows of it.
void BM_PaginaProventos(benchmark::State& state)
{
    MundoProventos mundo(prazos.at(state.range(0)));
    QImage imagem(1000, 760, QImage::Format_ARGB32_Premultiplied);
    qsizetype eventos = 0;
    for (auto _ : state) {
        std::unique_ptr<ProventosPage> p = mundo.pagina();
        p->resize(imagem.size());
        p->show();
        // Each layout asks the one around it on a later turn.
        for (int k = 0; k < 4; ++k)
            QCoreApplication::processEvents();
        p->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
        state.PauseTiming();
        eventos = mundo.store->proventos().eventos.size();
        p.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["eventos"] = double(eventos);
}
BENCHMARK(BM_PaginaProventos)->Arg(0)->Arg(1)->ArgName("pagos")->Unit(benchmark::kMillisecond);

// The pointer moving to the next month: the chart and its balloon repainted.
void BM_SobreBarra(benchmark::State& state)
{
    MundoProventos mundo(prazos.at(0));
    std::unique_ptr<ProventosPage> p = mundo.pagina();
    p->resize(1000, 760);
    p->show();
    for (int k = 0; k < 4; ++k)
        QCoreApplication::processEvents();
    BarrasProventos* barras = p->barras();
    GraficoProventos* grafico = barras->grafico();
    QImage imagem(barras->size(), QImage::Format_ARGB32_Premultiplied);
    const int n = int(grafico->barras().size());
    int i = 0;
    for (auto _ : state) {
        grafico->passarSobre(i++ % n);
        barras->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
    }
    state.counters["barras"] = n;
}
BENCHMARK(BM_SobreBarra)->Unit(benchmark::kMicrosecond);

// A step of the scroll wheel down the page with every paid event listed.
void BM_RolarPagina(benchmark::State& state)
{
    MundoProventos mundo(prazos.at(1));
    std::unique_ptr<ProventosPage> p = mundo.pagina();
    p->resize(1000, 760);
    p->show();
    for (int k = 0; k < 4; ++k)
        QCoreApplication::processEvents();
    QScrollBar* barra = p->rolagem()->verticalScrollBar();
    QImage imagem(p->size(), QImage::Format_ARGB32_Premultiplied);
    int y = 0;
    for (auto _ : state) {
        y = (y + 120) % std::max(1, barra->maximum());
        barra->setValue(y);
        p->render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
    }
    state.counters["altura"] = barra->maximum();
    state.counters["linhas"] = p->eventos()->lista()->quantidade();
}
BENCHMARK(BM_RolarPagina)->Unit(benchmark::kMicrosecond);

} // namespace
