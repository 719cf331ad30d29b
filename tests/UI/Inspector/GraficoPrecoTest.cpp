/*
 * Drives the price chart from its request to the texts it shows. criar() builds a GraficoPreco,
 * whose requests are logged in api->series as "ticker|period" and wait until the test calls
 * responder() or falhar(). Stored choices, such as the period or the comparison, are written to
 * `padroes` before criar(), because the chart reads them for its first load. Points and texts are
 * read after carregando() turns false. An unchanged size of api->series shows that the cache
 * served a load.
 */
#include "Inspector/GraficoPreco.h"

#include "Componentes/Acessivel.h"
#include "Componentes/SeletorSegmentado.h"
#include "Componentes/Variacao.h"
#include "FixturaInspector.h"
#include "Tema/CarteiraTheme.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMouseEvent>

namespace {

// Weekdays of March 2026 from the 2nd, closing at these values.
SerieResposta serie(const QList<double>& closes, int primeiroDia = 2)
{
    // Gives one point per weekday, moving over weekends before it appends. From Monday the 2nd,
    // six values land on the 2nd to the 6th and on the 9th.
    SerieResposta r;
    QDate d(2026, 3, primeiroDia);
    for (double c : closes) {
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        r.serie.append({ d.toString(Qt::ISODate), c });
        d = d.addDays(1);
    }
    return r;
}

// Loads a portfolio holding PETR4 in its constructor, so `store` exists before criar() needs it.
// Series requests get no standing answer, which lets a test look at the chart while it is loading.
class Grafico : public FixturaInspector {
protected:
    Grafico() { carregar(Amostras::carteira({ "PETR4" })); }

    GraficoPreco& criar(const QString& ticker = QStringLiteral("PETR4"))
    {
        grafico = std::make_unique<GraficoPreco>(ticker, *store, series, padroes);
        grafico->resize(266, 260);
        grafico->show();
        passarEventos();
        return *grafico;
    }

    // Belongs to the derived class, so it is destroyed before the base destructor resets the store
    // it uses.
    std::unique_ptr<GraficoPreco> grafico;
};

} // namespace

TEST_F(Grafico, ShowsThePlaceholderUntilTheSeriesComesThenTheChartAndItsChange)
{
    GraficoPreco& g = criar();
    EXPECT_TRUE(g.mostraPlaceholder());
    EXPECT_TRUE(g.mensagem().isEmpty());
    EXPECT_EQ(api->series, QStringList { QStringLiteral("PETR4|6m") });
    // From 10 to 12.5 is 2.5 on 10, the 25,00% expected below; the last close is the R$ 12,50 of
    // the description.
    ASSERT_TRUE(api->serieR.responder(serie({ 10, 11, 12.5 })));
    ESPERAR_QUE(!g.carregando());
    EXPECT_TRUE(g.mostraGrafico());
    EXPECT_EQ(g.pontos().size(), 3);
    ASSERT_FALSE(g.selo()->isHidden());
    EXPECT_EQ(g.selo()->texto(), QStringLiteral("\u25B2 25,00% in 6M"));
    EXPECT_EQ(g.area()->accessibleName(), QStringLiteral("Price chart, 6M"));
    // The accessible value carries a plus sign where the seal draws an arrow.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(g.area())->text(QAccessible::Value), QStringLiteral("+25,00%"));
    EXPECT_TRUE(g.area()->accessibleDescription().contains(QStringLiteral("R$ 12,50")));
    EXPECT_EQ(g.corLinha(), CarteiraTheme::ganho());
}

TEST_F(Grafico, AnUnreadableStoredPeriodLoadsSixMonthsAndStaysUntilTheUserPicks)
{
    padroes.definirTexto(GraficoPreco::chavePeriodo(), QStringLiteral("dezAnos"));
    GraficoPreco& g = criar();
    EXPECT_EQ(api->series, QStringList { QStringLiteral("PETR4|6m") });
    EXPECT_EQ(g.chaveCarga(), QStringLiteral("PETR4-seisMeses-false"));
    EXPECT_EQ(g.periodos()->atual(), QStringLiteral("seisMeses"));
    // The fallback to six months is not written back: the unknown text stays stored until a click
    // on a period replaces it.
    EXPECT_EQ(padroes.texto(GraficoPreco::chavePeriodo()), QStringLiteral("dezAnos"));
    api->serieR.responder(serie({ 10, 11 }));
    ESPERAR_QUE(!g.carregando());
    EXPECT_EQ(g.selo()->texto(), QStringLiteral("\u25B2 10,00% in 6M"));

    g.periodos()->segmentos().at(1)->click(); // 1M
    EXPECT_EQ(padroes.texto(GraficoPreco::chavePeriodo()), QStringLiteral("umMes"));
    EXPECT_EQ(api->series.last(), QStringLiteral("PETR4|1m"));
    api->serieR.responder(serie({ 10, 11, 12, 13, 14, 15, 16, 17 }));
    ESPERAR_QUE(!g.carregando());
    // Five days after one month: the cached "1m" answer, cut to its last five points.
    g.periodos()->segmentos().at(0)->click();
    ESPERAR_QUE(!g.carregando());
    // Still two requests, 6m and 1m. Of the eight closes 10 to 17 the last five are 13 to 17,
    // hence a first value of 13.
    EXPECT_EQ(api->series.size(), 2);
    EXPECT_EQ(g.pontos().size(), 5);
    EXPECT_EQ(g.pontos().first().valor, 13);
}

TEST_F(Grafico, AChangeOfPeriodDropsTheAnswerOfTheLoadItReplaced)
{
    GraficoPreco& g = criar();
    g.periodos()->segmentos().at(5)->click(); // 1Y while 6M is on its way
    ASSERT_EQ(api->series, (QStringList { QStringLiteral("PETR4|6m"), QStringLiteral("PETR4|1y") }));
    // The 6M request was cancelled: only the 1Y one waits.
    EXPECT_EQ(api->serieR.esperando(), 1);
    EXPECT_TRUE(g.carregando());
    // From 30 to 15 is a fall of half, so the seal reads 50,00% with the down arrow and the line
    // takes the loss colour.
    EXPECT_TRUE(api->serieR.responder(serie({ 30, 20, 15 })));
    ESPERAR_QUE(!g.carregando());
    EXPECT_EQ(g.pontos().size(), 3);
    EXPECT_EQ(g.selo()->texto(), QStringLiteral("\u25BC 50,00% in 1Y"));
    EXPECT_EQ(g.corLinha(), CarteiraTheme::perda());

    // A later load keeps the chart on screen until its answer arrives.
    g.periodos()->segmentos().at(2)->click();
    EXPECT_TRUE(g.carregando());
    EXPECT_TRUE(g.mostraGrafico());
    // The old chart stays during the load but does not survive its failure: the message takes over
    // and the seal, which spoke of the former period, is hidden.
    api->serieR.falhar(FalhaServico(ErroHTTP { ErroHTTP::Tipo::semConexao, QString() }));
    ESPERAR_QUE(!g.carregando());
    EXPECT_TRUE(g.falhou());
    EXPECT_EQ(g.mensagem(), GraficoPreco::textoFalhou());
    EXPECT_TRUE(g.selo()->isHidden());
}

TEST_F(Grafico, ComparingRebasesBothLinesAndAFailedReferenceFailsTheChart)
{
    padroes.definirBooleano(GraficoPreco::chaveComparar(), true);
    GraficoPreco& g = criar();
    ASSERT_NE(g.caixaComparar(), nullptr);
    EXPECT_TRUE(g.caixaComparar()->isChecked());
    EXPECT_EQ(g.caixaComparar()->toolTip(), GraficoPreco::dicaComparar());
    // The asset starts on Tuesday the 3rd, one day after the reference below, so that there is a
    // reference point to drop.
    api->serieR.responder(serie({ 10, 12, 11 }, 3));
    // The asset first, then BOVA11, one after the other.
    ESPERAR_QUE(api->series.size() == 2);
    EXPECT_EQ(api->series.last(), QStringLiteral("BOVA11|6m"));
    // The 100 of the 2nd falls before the asset's first day. The 101, 102 and 103 remain, and 101
    // becomes the reference's 0 %.
    api->serieR.responder(serie({ 100, 101, 102, 103 }, 2));
    ESPERAR_QUE(!g.carregando());
    ASSERT_TRUE(g.modoComparacao());
    // The reference's points before the asset's first day are dropped; both start at 0 %.
    EXPECT_EQ(g.comparacao().size(), 3);
    EXPECT_EQ(g.serieAtivo().first().valor, 0);
    EXPECT_EQ(g.serieReferencia().first().valor, 0);
    EXPECT_EQ(g.serieAtivo().first().data, g.serieReferencia().first().data);
    EXPECT_EQ(g.base(), 0);
    EXPECT_TRUE(g.desenho().rotulosValor.first().texto.endsWith(u'%'));

    // Unticked, the cached asset series is drawn in reais again, no request made.
    g.caixaComparar()->setChecked(false);
    // value_or(true) makes a missing key fail as well: the choice has to be stored as false.
    EXPECT_FALSE(padroes.booleano(GraficoPreco::chaveComparar()).value_or(true));
    ESPERAR_QUE(!g.carregando());
    EXPECT_EQ(api->series.size(), 2);
    EXPECT_FALSE(g.modoComparacao());
    EXPECT_EQ(g.serieAtivo().first().valor, 10);
}

TEST_F(Grafico, AFailedReferenceFailsTheWholeChart)
{
    padroes.definirBooleano(GraficoPreco::chaveComparar(), true);
    GraficoPreco& g = criar();
    api->serieR.responder(serie({ 10, 12 }));
    // With the asset's request answered, the one now waiting is the reference's. Failing it
    // earlier would fail the asset instead.
    ESPERAR_QUE(api->serieR.esperando() == 1);
    api->serieR.falhar(FalhaServico(ErroHTTP { ErroHTTP::Tipo::tempoEsgotado, QString() }));
    ESPERAR_QUE(!g.carregando());
    EXPECT_TRUE(g.falhou());
    // The asset's two points did arrive, but they are not shown alone when the comparison was
    // asked for.
    EXPECT_TRUE(g.pontos().isEmpty());
    EXPECT_EQ(g.mensagem(), GraficoPreco::textoFalhou());
}

TEST_F(Grafico, TheReferenceFundItselfHasNoComparison)
{
    // The stored choice is on, yet for BOVA11 there is no box and no second request, since it
    // would be compared with itself.
    padroes.definirBooleano(GraficoPreco::chaveComparar(), true);
    GraficoPreco& g = criar(QStringLiteral("BOVA11"));
    EXPECT_EQ(g.caixaComparar(), nullptr);
    api->serieR.responder(serie({ 100, 101 }));
    ESPERAR_QUE(!g.carregando());
    EXPECT_EQ(api->series, QStringList { QStringLiteral("BOVA11|6m") });
    EXPECT_FALSE(g.modoComparacao());
}

TEST_F(Grafico, TheYearToDateInEarlyJanuaryMayHaveTooFewPoints)
{
    // The clock has to move before criar(), because the start of the year is taken from it.
    relogio.definir(diaSP(2027, 1, 4));
    padroes.definirTexto(GraficoPreco::chavePeriodo(), QStringLiteral("ano"));
    GraficoPreco& g = criar();
    SerieResposta r;
    r.serie = { { QStringLiteral("2026-12-30"), 10 }, { QStringLiteral("2026-12-31"), 11 },
        { QStringLiteral("2027-01-04"), 12 } };
    api->serieR.responder(r);
    ESPERAR_QUE(!g.carregando());
    // The two December points fall before 1 January 2027. The one left is not enough for a line,
    // so the empty text shows in place of the chart.
    EXPECT_EQ(g.pontos().size(), 1);
    EXPECT_FALSE(g.mostraGrafico());
    EXPECT_EQ(g.mensagem(), GraficoPreco::textoVazio());
}

TEST_F(Grafico, TheSelectionFollowsThePointerToTheNearestPointAndTheBubbleSaysItsPrice)
{
    // Hides the user's values, to show that a quoted price is not one of them.
    preferencias.definirOcultarValores(true);
    GraficoPreco& g = criar();
    api->serieR.responder(serie({ 10, 12, 9 }));
    ESPERAR_QUE(!g.carregando());
    const GeometriaGrafico::Desenho& d = g.desenho();
    ASSERT_EQ(d.ativo.size(), 3);
    // Exactly between the first two points: the earlier.
    const double meio = (d.ativo[0].x() + d.ativo[1].x()) / 2;
    // A plain hover with no button down, sent straight to the drawing area so that the real
    // pointer plays no part. Its x decides the point; leaving the area clears the selection.
    QMouseEvent mover(QEvent::MouseMove, QPointF(meio, 50), g.area()->mapToGlobal(QPointF(meio, 50)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.area(), &mover);
    ASSERT_TRUE(g.pontoSelecionado());
    EXPECT_EQ(g.pontoSelecionado()->valor, 10);
    QEvent sair(QEvent::Leave);
    QApplication::sendEvent(g.area(), &sair);
    EXPECT_FALSE(g.pontoSelecionado());

    // The price shows even with values hidden; the change is against the first point.
    const GraficoPreco::Balao b = GraficoPreco::balao(g.serieAtivo()[1], g.base(), false, {});
    EXPECT_EQ(b.valor, QStringLiteral("R$ 12,00"));
    EXPECT_EQ(b.linha, QStringLiteral("+20,00%"));
    EXPECT_EQ(b.variacao, 20);
    EXPECT_EQ(b.data, QStringLiteral("03/03/2026"));
    EXPECT_EQ(GraficoPreco::balao({ g.serieAtivo()[1].data, 12345 }, 10, false, {}).valor,
        QStringLiteral("R$ 12.345"));
    // A price of zero is written as a dash, not as R$ 0,00.
    EXPECT_EQ(
        GraficoPreco::balao({ g.serieAtivo()[1].data, 0 }, 10, false, {}).valor, QStringLiteral("\u2014"));
    // Comparing: the point's own percent and the reference's nearest point.
    const GraficoPreco::Balao c = GraficoPreco::balao({ g.serieAtivo()[1].data, 3.456 }, 0, true,
        { { g.serieAtivo()[0].data, 0 }, { g.serieAtivo()[2].data, 1.05 } });
    EXPECT_EQ(c.valor, QStringLiteral("+3,46%"));
    EXPECT_EQ(c.linha, QStringLiteral("BOVA11 0,00%"));
    EXPECT_FALSE(c.variacao);
}
