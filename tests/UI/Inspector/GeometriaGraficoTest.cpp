#include "Inspector/GeometriaGrafico.h"

#include "Base/Fuso.h"
#include "LocalPadrao.h"
#include "Tema/Tipo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QDateTime dia(int ano, int mes, int d)
{
    return Fuso::inicioDoDia(QDate(ano, mes, d));
}

QList<PontoSerie> serie(std::initializer_list<std::pair<int, double>> pontos)
{
    QList<PontoSerie> r;
    for (const auto& [d, v] : pontos)
        r.append({ dia(2026, 3, d), v });
    return r;
}

} // namespace

TEST(GeometriaGrafico, DomainPadsBothSeriesAndNeverHasNoHeight)
{
    struct Caso {
        const char* nome;
        QList<PontoSerie> ativo;
        QList<PontoSerie> comparacao;
        double minimo;
        double maximo;
    };
    const Caso casos[] = {
        // 8 % of a span of 10 each way.
        { "span", serie({ { 2, 10 }, { 3, 20 } }), {}, 9.2, 20.8 },
        // Flat at 10: 0.2 % of its level, a band from 9.98 to 10.02.
        { "flat", serie({ { 2, 10 }, { 3, 10 } }), {}, 9.98, 10.02 },
        // Flat at zero (a rebased comparison): a fixed unit each way.
        { "flat at zero", serie({ { 2, 0 }, { 3, 0 } }), serie({ { 2, 0 } }), -1, 1 },
        // One point behaves as a flat series.
        { "one point", serie({ { 2, 50 } }), {}, 49.9, 50.1 },
        // The comparison widens the span: −5 % to +10 %.
        { "comparison", serie({ { 2, 0 }, { 3, 10 } }), serie({ { 2, 0 }, { 3, -5 } }), -6.2, 11.2 },
        { "nothing", {}, {}, -0.08, 1.08 },
    };
    for (const Caso& c : casos) {
        const GeometriaGrafico::Dominio d = GeometriaGrafico::dominio(c.ativo, c.comparacao);
        EXPECT_NEAR(d.minimo, c.minimo, 1e-9) << c.nome;
        EXPECT_NEAR(d.maximo, c.maximo, 1e-9) << c.nome;
    }
}

TEST(GeometriaGrafico, ValueAxisTakesRoundMarksAndWritesThemInPtBR)
{
    EXPECT_EQ(GeometriaGrafico::marcas(9.2, 20.8, 3), (QList<double> { 10, 15, 20 }));
    EXPECT_EQ(GeometriaGrafico::marcas(-6.2, 11.2, 3), (QList<double> { -5, 0, 5, 10 }));
    // A flat series' band still gets marks, at its own small step.
    const QList<double> estreitas = GeometriaGrafico::marcas(9.98, 10.02, 3);
    ASSERT_EQ(estreitas.size(), 3);
    EXPECT_NEAR(estreitas[0], 9.98, 1e-9);
    EXPECT_NEAR(estreitas[1], 10.0, 1e-9);
    EXPECT_NEAR(estreitas[2], 10.02, 1e-9);
    EXPECT_TRUE(GeometriaGrafico::marcas(5, 5, 3).isEmpty());
    EXPECT_TRUE(GeometriaGrafico::marcas(0, NAN, 3).isEmpty());

    struct Caso {
        double valor;
        bool comparacao;
        const char* texto;
    };
    const Caso casos[] = {
        { 37.5, false, "37,50" },
        { 1234, false, "1.234" },
        { 99.994, false, "99,99" },
        { 100, false, "100" },
        { 4.6, true, "+5%" },
        { -12.4, true, "\u221212%" },
        { 0, true, "0%" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GeometriaGrafico::rotuloValor(c.valor, c.comparacao), QString::fromUtf8(c.texto))
            << c.valor;
    EXPECT_TRUE(GeometriaGrafico::rotuloValor(INFINITY, false).isEmpty());
}

TEST(GeometriaGrafico, DateAxisMarksDaysOrMonthsAlignedToRoundSteps)
{
    // The labels are the user's locale's, the day where it writes it.
    const struct Caso {
        QLocale local;
        const char* dia;
        const char* meses;
    } casos[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates), "Feb 10", "Jan,Mar,May" },
        { QLocale(QLocale::Portuguese, QLocale::Brazil), "10 fev", "jan,mar,mai" },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), "10 Feb", "Jan,Mar,May" },
    };
    for (const Caso& c : casos) {
        const LocalPadrao local(c.local);
        SCOPED_TRACE(c.local.name().toStdString());
        // One month: days, every few days.
        const auto dias = GeometriaGrafico::marcasData(dia(2026, 2, 10), dia(2026, 3, 10), true, 4);
        ASSERT_FALSE(dias.isEmpty());
        EXPECT_LE(dias.size(), 5);
        EXPECT_EQ(dias.first().rotulo, QString::fromUtf8(c.dia));
        // Six months: month starts every two months (January, March, May…).
        const auto meses = GeometriaGrafico::marcasData(dia(2025, 12, 15), dia(2026, 6, 10), false, 4);
        QStringList rotulos;
        for (const auto& m : meses)
            rotulos << m.rotulo;
        EXPECT_EQ(rotulos.join(u','), QString::fromUtf8(c.meses));
        for (const auto& m : meses)
            EXPECT_EQ(Fuso::diaEm(m.data).day(), 1);
    }
    EXPECT_TRUE(GeometriaGrafico::marcasData(dia(2026, 3, 10), dia(2026, 3, 10), false, 4).isEmpty());
}

TEST(GeometriaGrafico, NearestPointByBinarySearchAgreesWithTheSeriesRule)
{
    const QList<PontoSerie> pontos = serie({ { 2, 1 }, { 3, 2 }, { 4, 3 }, { 9, 4 } });
    QList<qint64> instantes;
    for (const PontoSerie& p : pontos)
        instantes.append(p.data.toMSecsSinceEpoch());
    const QDateTime alvos[] = {
        dia(2026, 2, 1), // before the first
        dia(2026, 3, 3), // exactly on one
        dia(2026, 3, 3).addSecs(12 * 3600), // exactly between two: the earlier
        dia(2026, 3, 6).addSecs(12 * 3600), // exactly between 4 and 9
        dia(2026, 3, 7), // nearer the later
        dia(2026, 4, 1), // after the last
    };
    for (const QDateTime& alvo : alvos) {
        const qsizetype i = GeometriaGrafico::maisPerto(instantes, alvo.toMSecsSinceEpoch());
        ASSERT_GE(i, 0);
        EXPECT_EQ(pontos[i], *Serie::maisPerto(alvo, pontos)) << alvo.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(GeometriaGrafico::maisPerto({}, 5), -1);
}

TEST(GeometriaGrafico, BubbleStaysInsideSidewaysAndGoesBelowAtTheTop)
{
    const QRectF limites(0, 0, 200, 170);
    const QSizeF t(80, 40);
    struct Caso {
        QPointF ponto;
        QRectF esperado;
    };
    const Caso casos[] = {
        { { 100, 100 }, { 60, 54, 80, 40 } }, // centred, 6 above
        { { 10, 100 }, { 0, 54, 80, 40 } }, // kept inside on the left
        { { 195, 100 }, { 120, 54, 80, 40 } }, // and on the right
        { { 100, 20 }, { 60, 26, 80, 40 } }, // no room above: below the point
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GeometriaGrafico::balao(t, c.ponto, limites), c.esperado)
            << c.ponto.x() << "," << c.ponto.y();
}

TEST(GeometriaGrafico, LayoutPlacesPointsByTimeAndCoversBothSeries)
{
    const QSizeF tamanho(266, 170);
    const QFont fonte = Tipo::legenda();
    // Gaps: a weekend between the 6th and the 9th is wider than a day.
    const QList<PontoSerie> ativo = serie({ { 5, 10 }, { 6, 11 }, { 9, 12 } });
    const GeometriaGrafico::Desenho d = GeometriaGrafico::desenhar(tamanho, ativo, {}, true, false, fonte);
    ASSERT_EQ(d.ativo.size(), 3);
    EXPECT_DOUBLE_EQ(d.ativo[0].x(), d.plot.left());
    EXPECT_DOUBLE_EQ(d.ativo[2].x(), d.plot.right());
    EXPECT_NEAR((d.ativo[1].x() - d.ativo[0].x()) * 3, d.ativo[2].x() - d.ativo[1].x(), 1e-6);
    // Higher values are higher on screen, inside the plot.
    EXPECT_GT(d.ativo[0].y(), d.ativo[2].y());
    EXPECT_LT(d.ativo[0].y(), d.plot.bottom());
    EXPECT_GT(d.ativo[2].y(), d.plot.top());
    // The start rule sits at the first value; the labels right of the plot.
    ASSERT_TRUE(d.yBase);
    EXPECT_DOUBLE_EQ(*d.yBase, d.ativo[0].y());
    EXPECT_LT(d.plot.right(), tamanho.width());
    EXPECT_FALSE(d.rotulosValor.isEmpty());
    EXPECT_FALSE(d.area.isEmpty());

    // One point: in the middle, no area.
    const GeometriaGrafico::Desenho um
        = GeometriaGrafico::desenhar(tamanho, serie({ { 5, 10 } }), {}, true, false, fonte);
    ASSERT_EQ(um.ativo.size(), 1);
    EXPECT_DOUBLE_EQ(um.ativo[0].x(), um.plot.center().x());
    EXPECT_TRUE(um.area.isEmpty());

    // Comparing: a comparison that starts later still spans from the asset's
    // first day, and percent labels are written.
    const GeometriaGrafico::Desenho c = GeometriaGrafico::desenhar(
        tamanho, serie({ { 2, 0 }, { 9, 5 } }), serie({ { 5, 0 }, { 9, -3 } }), true, true, fonte);
    ASSERT_EQ(c.comparacao.size(), 2);
    EXPECT_GT(c.comparacao[0].x(), c.ativo[0].x());
    EXPECT_DOUBLE_EQ(c.comparacao[1].x(), c.plot.right());
    EXPECT_TRUE(c.rotulosValor.first().texto.endsWith(u'%'));
    EXPECT_FALSE(c.linhaComparacao.isEmpty());

    // Date and x go both ways.
    const QDateTime meio
        = GeometriaGrafico::dataDe(d.ativo[1].x(), ativo.first().data, ativo.last().data, d.plot);
    EXPECT_LE(std::abs(meio.msecsTo(ativo[1].data)), 1);
}
