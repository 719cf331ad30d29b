/*
 * Turns a value range into a readable axis. `passo` picks the step, and both `marcas` and
 * `arredondar` build on it with a tolerance of a millionth of a step, so rounding error neither
 * drops a mark nor adds an interval. The month functions stand apart and share no state with
 * these.
 */
#include "Componentes/EscalaGrafico.h"

#include <algorithm>
#include <cmath>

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
    // For 0 to 70 with `alvo` 4, the raw step 17.5 is 1.75 times 10, so 2 is chosen and the step
    // is 20. The factor lets a fraction a hair above a candidate still match it.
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
    // Multiplying an index avoids the error that repeated addition would build up; the size limit
    // bounds the list.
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
    // For 3 to 97 with `alvo` 4 the step is 25, giving 0 and 100. An end already on a multiple
    // stays put.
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

QString rotuloData(const QDate& dia, RotuloData forma, const QLocale& local)
{
    // The short date format tells where the locale puts the day and the
    // year around the month.
    const QString curta = local.dateFormat(QLocale::ShortFormat);
    // In "M/d/yy" the month comes before the day, so `diaMes` gives "MMM d".
    const qsizetype mes = curta.indexOf(u'M');
    QString padrao = QStringLiteral("MMM");
    if (forma == RotuloData::diaMes)
        padrao = curta.indexOf(u'd') < mes ? QStringLiteral("d MMM") : QStringLiteral("MMM d");
    else if (forma == RotuloData::mesAno)
        padrao = curta.indexOf(u'y') < mes ? QStringLiteral("yy MMM") : QStringLiteral("MMM yy");
    QString texto = local.toString(dia, padrao);
    texto.remove(u'.');
    return texto;
}

} // namespace EscalaGrafico
