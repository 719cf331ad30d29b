/*
 * Turns one or two price series and a box size into drawing coordinates, keeping no state between
 * calls. `desenhar` ties the pieces together in a fixed order: the value range, the marks inside
 * it, the gutter their labels need, the plot left over, and only then the x and y of each point.
 * `xDe` and `dataDe` are inverses as long as both get the same span and plot, so a pointer
 * position can be turned back into an instant. `maisPerto` then snaps that instant to a point, and
 * `balao` places a box beside it.
 */
#include "Inspector/GeometriaGrafico.h"

#include "Base/Fuso.h"
#include "Componentes/CurvaMonotona.h"
#include "Componentes/EscalaGrafico.h"
#include "Formato/Formato.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace GeometriaGrafico {

Dominio dominio(const QList<PontoSerie>& ativo, const QList<PontoSerie>& comparacao)
{
    double lo = 0;
    double hi = 1;
    bool algum = false;
    for (const QList<PontoSerie>* serie : { &ativo, &comparacao }) {
        for (const PontoSerie& p : *serie) {
            if (!std::isfinite(p.valor))
                continue;
            // The first finite value replaces the 0 and 1 above instead of being compared with
            // them; otherwise a series from 30 to 40 would be stretched down to 0.
            lo = algum ? std::min(lo, p.valor) : p.valor;
            hi = algum ? std::max(hi, p.valor) : p.valor;
            algum = true;
        }
    }
    // Values from 10 to 20 give a pad of 0.8, so 9.2 to 20.8. A series flat at 50 has no span and
    // takes the 0.2 % floor: 0.1, so 49.9 to 50.1.
    double pad = (hi - lo) * 0.08;
    if (pad <= std::fabs(hi) * 0.002)
        pad = std::fabs(hi) * 0.002;
    // A series flat at zero (a comparison rebased to 0 %) still needs height.
    if (!(pad > 0))
        pad = 1;
    return { lo - pad, hi + pad };
}

QList<double> marcas(double minimo, double maximo, int alvo)
{
    QList<double> r;
    const double vao = maximo - minimo;
    if (!std::isfinite(vao) || !(vao > 0) || alvo < 1)
        return r;
    // Of the round steps near span / alvo, the one whose count of marks is
    // nearest `alvo` (the finer one on a tie).
    const double grandeza = std::pow(10.0, std::floor(std::log10(vao / alvo)));
    // Counts the multiples of a step inside the range without building them. The 1e-6 keeps a mark
    // that sits on a bound from being lost to rounding.
    const auto contar = [&](double passo) {
        return std::floor(maximo / passo + 1e-6) - std::ceil(minimo / passo - 1e-6) + 1;
    };
    double passo = 0;
    double melhor = std::numeric_limits<double>::infinity();
    // For 9.2 to 20.8 and a target of 3 the magnitude is 1. Steps 1, 2, 2.5, 5 and 10 give 11, 6,
    // 5, 3 and 2 marks, so 5 wins and the marks are 10, 15 and 20.
    for (double fator : { 1.0, 2.0, 2.5, 5.0, 10.0 }) {
        const double candidato = fator * grandeza;
        const double distancia = std::fabs(contar(candidato) - alvo);
        if (distancia < melhor) {
            melhor = distancia;
            passo = candidato;
        }
    }
    const double folga = passo * 1e-6;
    // Each mark is a whole number times the step, not a running sum, so rounding errors don't
    // build up along the axis.
    for (double k = std::ceil((minimo - folga) / passo);; k += 1) {
        const double v = k * passo;
        if (v > maximo + folga)
            break;
        // -0 reads as 0.
        r.append(v == 0 ? 0.0 : v);
    }
    return r;
}

QString rotuloValor(double valor, bool comparacao)
{
    if (!std::isfinite(valor))
        return {};
    if (comparacao)
        return Formato::percentual(valor, 0, true);
    return Formato::numero(valor, valor < 100 ? 2 : 0);
}

QList<MarcaData> marcasData(const QDateTime& inicio, const QDateTime& fim, bool porDia, int alvo)
{
    QList<MarcaData> r;
    if (!inicio.isValid() || !fim.isValid() || fim <= inicio || alvo < 1)
        return r;
    const QDate primeiro = Fuso::diaEm(inicio);
    const QDate ultimo = Fuso::diaEm(fim);
    if (porDia) {
        const qint64 dias = primeiro.daysTo(ultimo);
        int passo = 14;
        for (int p : { 1, 2, 3, 5, 7, 14 }) {
            // Whole division: 30 days with a target of 4 gives 6 for a step of 5 and 4 for a step
            // of 7, so labels fall a week apart. Longer spans that fit no step keep 14.
            if (dias / p <= alvo) {
                passo = p;
                break;
            }
        }
        for (QDate d = primeiro; d <= ultimo; d = d.addDays(passo)) {
            const QDateTime instante = Fuso::inicioDoDia(d);
            // A mark stands at the start of its day, so the first day is left out when the series
            // begins later than that.
            if (instante >= inicio && instante <= fim)
                r.append({ instante, EscalaGrafico::rotuloData(d, EscalaGrafico::RotuloData::diaMes) });
        }
        return r;
    }
    const int meses = (ultimo.year() - primeiro.year()) * 12 + ultimo.month() - primeiro.month();
    // Twelve months with a target of 4 give a step of 3. A series starting on 10 February moves on
    // to March, then to April, the first month on a multiple of the step.
    const int passo = std::max(1, int(std::ceil(double(meses) / alvo)));
    QDate d(primeiro.year(), primeiro.month(), 1);
    if (Fuso::inicioDoDia(d) < inicio)
        d = d.addMonths(1);
    // Months on multiples of the step (January, April, July, October for 3).
    while ((d.month() - 1) % passo != 0)
        d = d.addMonths(1);
    for (; d <= ultimo; d = d.addMonths(passo)) {
        const QDateTime instante = Fuso::inicioDoDia(d);
        if (instante >= inicio && instante <= fim)
            r.append({ instante, EscalaGrafico::rotuloData(d, EscalaGrafico::RotuloData::mes) });
    }
    return r;
}

qsizetype maisPerto(const QList<qint64>& instantes, qint64 alvo)
{
    if (instantes.isEmpty())
        return -1;
    // The list must be in ascending order. This finds the first instant not before `alvo`, so only
    // it and its predecessor can be nearest.
    const auto it = std::lower_bound(instantes.cbegin(), instantes.cend(), alvo);
    if (it == instantes.cbegin())
        return 0;
    if (it == instantes.cend())
        return instantes.size() - 1;
    const qsizetype depois = it - instantes.cbegin();
    const qsizetype antes = depois - 1;
    // A tie goes to the earlier point.
    return alvo - instantes[antes] <= instantes[depois] - alvo ? antes : depois;
}

QRectF balao(const QSizeF& tamanho, const QPointF& ponto, const QRectF& limites)
{
    constexpr double distancia = 6;
    double x = ponto.x() - tamanho.width() / 2;
    // The inner `max` keeps the upper bound from falling below the lower one, which `std::clamp`
    // doesn't allow; a bubble wider than `limites` ends up at its left edge.
    x = std::clamp(x, limites.left(), std::max(limites.left(), limites.right() - tamanho.width()));
    double y = ponto.y() - distancia - tamanho.height();
    if (y < limites.top())
        y = ponto.y() + distancia;
    return { QPointF(x, y), tamanho };
}

double xDe(const QDateTime& data, const QDateTime& inicio, const QDateTime& fim, const QRectF& plot)
{
    const qint64 vao = inicio.msecsTo(fim);
    // One point, or no valid dates, leaves no span to divide by, so the point goes in the middle.
    if (vao <= 0)
        return plot.center().x();
    return plot.left() + plot.width() * double(inicio.msecsTo(data)) / double(vao);
}

QDateTime dataDe(double x, const QDateTime& inicio, const QDateTime& fim, const QRectF& plot)
{
    const qint64 vao = inicio.msecsTo(fim);
    if (vao <= 0 || !(plot.width() > 0))
        return inicio;
    // An x beside the plot, such as over the value labels, counts as the nearer end.
    const double f = std::clamp((x - plot.left()) / plot.width(), 0.0, 1.0);
    return inicio.addMSecs(qint64(std::llround(f * double(vao))));
}

Desenho desenhar(const QSizeF& tamanho, const QList<PontoSerie>& ativo, const QList<PontoSerie>& comparacao,
    bool porDia, bool emPercentual, const QFont& fonte)
{
    Desenho d;
    const QFontMetricsF m(fonte);
    d.dominio = dominio(ativo, comparacao);
    const QList<double> valores = marcas(d.dominio.minimo, d.dominio.maximo, 3);
    double gutter = 0;
    for (double v : valores)
        gutter = std::max(gutter, m.horizontalAdvance(rotuloValor(v, emPercentual)));
    // The labels stand 6 points right of the plot; the dates below it.
    const double topo = std::ceil(m.height() / 2);
    // Half a label's height is kept free above, since a label is centred on its line. The minimum
    // of 1 keeps the plot from having no size in a tiny box.
    d.plot = QRectF(0, topo, std::max(1.0, tamanho.width() - gutter - 6),
        std::max(1.0, tamanho.height() - topo - m.height() - 4));

    // The time span of both series: the comparison may start later.
    QDateTime inicio;
    QDateTime fim;
    for (const QList<PontoSerie>* serie : { &ativo, &comparacao }) {
        for (const PontoSerie& p : *serie) {
            if (!inicio.isValid() || p.data < inicio)
                inicio = p.data;
            if (!fim.isValid() || p.data > fim)
                fim = p.data;
        }
    }
    const double alto = d.dominio.maximo - d.dominio.minimo;
    // Screen y grows downwards, so the highest value gets the smallest y. The padding from
    // `dominio` keeps the divisor above zero even for a flat series.
    const auto y
        = [&](double v) { return d.plot.bottom() - (v - d.dominio.minimo) / alto * d.plot.height(); };
    for (const PontoSerie& p : ativo)
        d.ativo.append(QPointF(xDe(p.data, inicio, fim, d.plot), y(p.valor)));
    for (const PontoSerie& p : comparacao)
        d.comparacao.append(QPointF(xDe(p.data, inicio, fim, d.plot), y(p.valor)));
    d.linha = CurvaMonotona::linha(d.ativo);
    if (d.ativo.size() >= 2)
        d.area = CurvaMonotona::area(d.ativo, d.plot.bottom());
    d.linhaComparacao = CurvaMonotona::linha(d.comparacao);
    // The rule sits at the asset's first value, in whichever unit the series was passed.
    if (!ativo.isEmpty())
        d.yBase = y(ativo.first().valor);
    for (double v : valores)
        d.rotulosValor.append({ y(v), rotuloValor(v, emPercentual) });
    for (const MarcaData& marca : marcasData(inicio, fim, porDia, 4))
        d.rotulosData.append({ xDe(marca.data, inicio, fim, d.plot), marca.rotulo });
    return d;
}

} // namespace GeometriaGrafico
