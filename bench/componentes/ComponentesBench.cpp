// Painting a page-sized grid of the shared components offscreen: 50
// statistics (a two-column grid), 20 dividend rows, 3 proportion bars and a
// stage, in light and in dark, 1000 points wide. The budget is 2 ms a frame.

#include "Aparencia/AjustesDesktop.h"
#include "Componentes/BarraProporcao.h"
#include "Componentes/FitaPalco.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/LinhaProvento.h"
#include "Componentes/Palco.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fixed so that the dividend rows have the same past and future dates in every run.
const QDateTime agora(QDate(2026, 3, 6), QTime(15, 0), Qt::UTC);

// Builds the page once and repaints it on demand. The constructor lays everything out and only
// then creates the image; pintar() just draws into it. The widgets made with new end up as
// children of pagina through their layouts, so its unique_ptr frees them all, and desktop,
// declared first, outlives the components that receive it.
struct PaginaBench {
    AjustesDesktopFixos desktop;
    std::unique_ptr<QWidget> pagina = std::make_unique<QWidget>();
    QImage imagem;

    explicit PaginaBench(bool escuro)
    {
        // Set on the page and inherited by its children, so light and dark need no change to the
        // application's palette.
        pagina->setPalette(TemaAplicacao::paleta(escuro));
        pagina->setAutoFillBackground(true);
        auto* coluna = new QVBoxLayout(pagina.get());
        coluna->setContentsMargins(24, 24, 24, 24);
        coluna->setSpacing(16);

        SinaisPalco pronto;
        pronto.fitaPronta = true;
        auto* palco = new Palco(QStringLiteral("bench"), Palco::paddingAmplo(), desktop, pronto);
        auto* numeros = new QHBoxLayout;
        numeros->setSpacing(28);
        numeros->addWidget(
            new NumeroPalco(QStringLiteral("Portfolio"), Formato::dinheiro(184230.5, true, false)));
        numeros->addWidget(
            new NumeroPalco(QStringLiteral("Today"), Formato::dinheiro(-512.4, true, false), -1.0));
        numeros->addWidget(new SeloPalco(QStringLiteral("▲ 2,5%"), 2.5));
        palco->conteudo()->addLayout(numeros);
        coluna->addWidget(palco);

        // Two columns, as a page lays them out: the statistics beside the
        // dividends and the allocation bars.
        auto* colunas = new QHBoxLayout;
        colunas->setSpacing(16);
        auto* estatisticas = new Secao(QStringLiteral("Statistics"));
        QList<GradeEstatisticas::Item> itens;
        // Values run from -4.00 to 14.13, while the colour cycles through the signs -1, 0 and 1
        // regardless of the value, so the grid uses each of the three in turn.
        for (int i = 0; i < 50; ++i)
            itens.append({ QStringLiteral("Statistic %1").arg(i + 1),
                Formato::percentual(i * 0.37 - 4, 2, true), CarteiraTheme::corDe(i % 3 - 1, false) });
        estatisticas->adicionar(new GradeEstatisticas(itens));
        // Equal stretch gives both columns half the width; AlignTop keeps this section at its own
        // height when the other column is taller.
        colunas->addWidget(estatisticas, 1, Qt::AlignTop);

        auto* direita = new QVBoxLayout;
        direita->setSpacing(16);
        auto* proventos = new Secao(QStringLiteral("Dividends"));
        auto* lista = new QWidget;
        auto* linhas = new QVBoxLayout(lista);
        linhas->setContentsMargins(0, 0, 0, 0);
        linhas->setSpacing(0);
        const Relogio relogio = [] { return agora; };
        for (int i = 0; i < 20; ++i) {
            EventoProvento e;
            e.ticker = QStringLiteral("TICK%1").arg(i + 1);
            e.tipo = i % 2 ? QStringLiteral("JCP") : QStringLiteral("Dividendo");
            e.classe = i % 3 ? QStringLiteral("Ações") : QStringLiteral("FIIs");
            e.valor_total = 12.5 * (i + 1);
            // The day is padded to two digits to stay valid ISO text: 2026-03-01 to 2026-03-20.
            // Against agora, five rows are past, one is today and fourteen are ahead.
            e.data_pagto = QStringLiteral("2026-03-%1").arg(i + 1, 2, 10, QChar(u'0'));
            // Five of the twenty rows are estimates, and four get the true flag passed below, so
            // the row variants are painted side by side.
            e.pagamento_estimado = i % 4 == 0;
            linhas->addWidget(new LinhaProvento(e, true, i % 5 == 0, relogio));
        }
        proventos->adicionar(lista);
        direita->addWidget(proventos);

        auto* barras = new Secao(QStringLiteral("Allocation"));
        for (int b = 0; b < 3; ++b) {
            QList<BarraProporcao::Segmento> segmentos;
            for (const auto& [nome, peso] : { std::pair { "Ações", 42.0 }, std::pair { "FIIs", 28.0 },
                     std::pair { "Renda Fixa", 20.0 }, std::pair { "Cripto", 10.0 } }) {
                const QColor c = CarteiraTheme::corDaClasse(QString::fromUtf8(nome));
                // Adding b to each of the four weights makes the bars total 100, 104 and 108, so
                // the second and third are not ready-made percentages. The last flag is set for
                // the middle bar only.
                segmentos.append({ QString::fromUtf8(nome), peso + b, dovaAdaptive(c, c), b == 1 });
            }
            barras->adicionar(new BarraProporcao(segmentos, 9));
        }
        direita->addWidget(barras);
        // Takes up the spare height below, so the sections keep their natural size.
        direita->addStretch(1);
        colunas->addLayout(direita, 1);
        coluna->addLayout(colunas);

        // The height comes from the finished layout, so the whole page is in the frame. Showing it
        // and processing events settles pending layout work before the image takes the final size;
        // an image created earlier could have the wrong one.
        pagina->resize(1000, pagina->sizeHint().height());
        pagina->show();
        QCoreApplication::processEvents();
        imagem = QImage(pagina->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // Draws the page and all its children over the previous frame, without clearing the image; the
    // page's own filled background covers what was there.
    void pintar() { pagina->render(&imagem); }
};

void BM_PaginaComponentes(benchmark::State& state)
{
    PaginaBench bench(state.range(0) != 0);
    bench.pintar(); // the first paint prepares what is cached
    for (auto _ : state) {
        bench.pintar();
        benchmark::DoNotOptimize(bench.imagem.constBits());
    }
    state.counters["largura"] = bench.pagina->width();
    state.counters["altura"] = bench.pagina->height();
    // The search is recursive, so this counts widgets at all depths but not the page itself. It is
    // read after the loop and costs no measured time.
    state.counters["widgets"] = double(bench.pagina->findChildren<QWidget*>().size());
}
BENCHMARK(BM_PaginaComponentes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->ArgName("escuro");

// One frame of the ribbon while it draws itself: the stroke at full length.
void BM_FitaCompleta(benchmark::State& state)
{
    AjustesDesktopFixos desktop;
    FitaPalco fita(QStringLiteral("bench-fita"), true, desktop);
    QImage imagem(260, 105, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing is part of the timed frame: the stroke would otherwise blend over the one
        // before. It also has to happen before the painter opens on the image.
        imagem.fill(Qt::transparent);
        // Lives for one pass, so opening and closing the painter is included in the time.
        QPainter p(&imagem);
        fita.desenhar(p, QRectF(0, 0, 260, 105));
    }
}
BENCHMARK(BM_FitaCompleta)->Unit(benchmark::kMicrosecond);

} // namespace
