#include "Mercado/CalendarioB3.h"

#include "Base/Fuso.h"

namespace CalendarioB3 {
namespace {

    // A search never walks further back than this; no run of closed days
    // comes near it (Carnival with its weekend is four).
    constexpr int maxPassos = 30;

    // Black Consciousness Day became a national holiday, and an exchange
    // holiday, in 2024; before that the exchange traded on it.
    constexpr int inicioConscienciaNegra = 2024;

    bool feriadoFixo(int mes, int dia, int ano)
    {
        switch (mes * 100 + dia) {
        case 101: // New Year's Day
        case 421: // Tiradentes
        case 501: // Labour Day
        case 907: // Independence Day
        case 1012: // Our Lady of Aparecida
        case 1102: // All Souls' Day
        case 1115: // Proclamation of the Republic
        case 1224: // Christmas Eve: no trading
        case 1225: // Christmas Day
        case 1231: // New Year's Eve: no trading
            return true;
        case 1120: // Black Consciousness Day
            return ano >= inicioConscienciaNegra;
        default:
            return false;
        }
    }

    bool feriadoMovel(QDate dia)
    {
        const QDate p = pascoa(dia.year());
        if (!p.isValid())
            return false;
        switch (p.daysTo(dia)) {
        case -48: // Carnival Monday
        case -47: // Carnival Tuesday
        case -2: // Good Friday
        case 60: // Corpus Christi
            return true;
        default:
            return false;
        }
    }

    bool fimDeSemana(QDate dia)
    {
        return dia.dayOfWeek() >= 6;
    }

    // The first trading day from `dia` on in the direction of `passo`.
    QDate pregaoNaDirecao(QDate dia, int passo)
    {
        for (int n = 0; n < maxPassos && !ehPregao(dia); ++n) {
            const QDate proximo = dia.addDays(passo);
            if (!proximo.isValid())
                break;
            dia = proximo;
        }
        return dia;
    }

} // namespace

const QTimeZone& fuso()
{
    return Fuso::saoPaulo();
}

QDate pascoa(int ano)
{
    if (ano < 1583)
        return {};
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = ano % 19, b = ano / 100, c = ano % 100;
    const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

bool ehFeriado(QDate dia)
{
    if (!dia.isValid())
        return false;
    return feriadoFixo(dia.month(), dia.day(), dia.year()) || feriadoMovel(dia);
}

bool ehPregao(QDate dia)
{
    return dia.isValid() && !fimDeSemana(dia) && !ehFeriado(dia);
}

QList<QDate> feriados(int ano)
{
    QList<QDate> saida;
    const QDate fim(ano, 12, 31);
    for (QDate d(ano, 1, 1); d.isValid() && d <= fim; d = d.addDays(1))
        if (!fimDeSemana(d) && ehFeriado(d))
            saida.append(d);
    return saida;
}

QDate pregaoAte(QDate dia)
{
    return pregaoNaDirecao(dia, -1);
}

QDate pregaoDesde(QDate dia)
{
    return pregaoNaDirecao(dia, 1);
}

QDateTime ultimoPregaoAte(const QDateTime& instante)
{
    if (!instante.isValid())
        return {};
    return Fuso::inicioDoDia(pregaoAte(Fuso::diaEm(instante)));
}

QDateTime pregaoAnterior(const QDateTime& instante)
{
    if (!instante.isValid())
        return {};
    const QDate dia = Fuso::diaEm(instante);
    const QDate anterior = dia.addDays(-1);
    return Fuso::inicioDoDia(pregaoAte(anterior.isValid() ? anterior : dia));
}

} // namespace CalendarioB3
