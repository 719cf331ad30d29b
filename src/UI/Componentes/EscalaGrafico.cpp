#include "Componentes/EscalaGrafico.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace EscalaGrafico {

double passo(double minimo, double maximo, int alvo)
{
    const double faixa = maximo - minimo;
    if (!std::isfinite(faixa) || faixa <= 0 || alvo < 1)
        return 1;
    const double bruto = faixa / alvo;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    const double fracao = bruto / potencia;
    double redondo = 10;
    for (double candidato : { 1.0, 2.0, 2.5, 5.0 })
        if (fracao <= candidato * 1.000001) {
            redondo = candidato;
            break;
        }
    return redondo * potencia;
}

QList<double> marcas(double minimo, double maximo, int alvo)
{
    QList<double> saida;
    if (!std::isfinite(minimo) || !std::isfinite(maximo) || maximo < minimo)
        return saida;
    const double p = passo(minimo, maximo, alvo);
    const double folga = p * 1e-6;
    const double primeiro = std::ceil((minimo - folga) / p);
    const double ultimo = std::floor((maximo + folga) / p);
    for (double k = primeiro; k <= ultimo && saida.size() < 1000; ++k) {
        const double v = k * p;
        saida.append(v == 0 ? 0.0 : v); // no "-0"
    }
    return saida;
}

std::pair<double, double> arredondar(double minimo, double maximo, int alvo)
{
    if (!std::isfinite(minimo) || !std::isfinite(maximo))
        return { 0, 1 };
    if (maximo < minimo)
        std::swap(minimo, maximo);
    if (maximo == minimo) {
        minimo -= 1;
        maximo += 1;
    }
    const double p = passo(minimo, maximo, alvo);
    const double folga = p * 1e-6;
    return { std::floor((minimo + folga) / p) * p, std::ceil((maximo - folga) / p) * p };
}

int passoMeses(qsizetype meses)
{
    if (meses < 14)
        return 2;
    if (meses < 26)
        return 4;
    return 6;
}

QPainterPath curvaMonotona(const QList<QPointF>& pontos)
{
    QPainterPath caminho;
    const qsizetype n = pontos.size();
    if (n == 0)
        return caminho;
    caminho.moveTo(pontos.first());
    if (n == 1)
        return caminho;
    if (n == 2) {
        caminho.lineTo(pontos.last());
        return caminho;
    }
    // Fritsch–Carlson: secant slopes, tangents that keep each piece monotone.
    std::vector<double> inclinacao(static_cast<size_t>(n - 1));
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double dx = pontos[i + 1].x() - pontos[i].x();
        inclinacao[size_t(i)] = dx > 0 ? (pontos[i + 1].y() - pontos[i].y()) / dx : 0;
    }
    std::vector<double> tangente(static_cast<size_t>(n));
    tangente[0] = inclinacao[0];
    tangente[size_t(n - 1)] = inclinacao[size_t(n - 2)];
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const double a = inclinacao[size_t(i - 1)];
        const double b = inclinacao[size_t(i)];
        tangente[size_t(i)] = a * b <= 0 ? 0 : (a + b) / 2;
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double d = inclinacao[size_t(i)];
        if (d == 0) {
            tangente[size_t(i)] = 0;
            tangente[size_t(i + 1)] = 0;
            continue;
        }
        const double a = tangente[size_t(i)] / d;
        const double b = tangente[size_t(i + 1)] / d;
        const double s = a * a + b * b;
        if (s > 9) {
            const double t = 3 / std::sqrt(s);
            tangente[size_t(i)] = t * a * d;
            tangente[size_t(i + 1)] = t * b * d;
        }
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF& p0 = pontos[i];
        const QPointF& p1 = pontos[i + 1];
        const double h = (p1.x() - p0.x()) / 3;
        caminho.cubicTo(QPointF(p0.x() + h, p0.y() + tangente[size_t(i)] * h),
            QPointF(p1.x() - h, p1.y() - tangente[size_t(i + 1)] * h), p1);
    }
    return caminho;
}

} // namespace EscalaGrafico
