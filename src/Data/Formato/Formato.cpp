/*
 * Builds the texts for amounts, percentages and dates around the digits that Decimal writes. Where
 * a minus or an arrow goes in front, the number is passed on as an absolute value and the sign is
 * decided here, from the unrounded value. Dates go through a calendar day: diaDe reads one from
 * text, diaSaoPaulo takes one from an instant, and an invalid day ends as an empty text or no
 * value.
 */
#include "Formato/Formato.h"

#include "Base/Fuso.h"
#include "Formato/Decimal.h"

#include <QTextBoundaryFinder>

#include <array>
#include <cmath>

namespace Formato {
namespace {

    const QString& menos()
    {
        static const QString s = QStringLiteral("\u2212");
        return s;
    }

    // The sign goes before "R$", so `numero` must come without one.
    QString moeda(bool negativo, const QString& numero)
    {
        return (negativo ? menos() : QString()) % u"R$ " % numero;
    }

    QString seta(double valor)
    {
        if (valor > 0)
            return QStringLiteral("\u25B2 ");
        if (valor < 0)
            return QStringLiteral("\u25BC ");
        return QString(); // zero and NaN
    }

    QString ocultoDinheiro()
    {
        return QStringLiteral("R$ \u2022\u2022\u2022");
    }

    // Exactly two ASCII digits, or nothing.
    int doisDigitos(QStringView t, qsizetype i)
    {
        // Reads two characters without a length check; diaDe passes positions inside its ten
        // characters. -1 can stand for failure because a valid pair gives 0 to 99.
        const char16_t a = t[i].unicode(), b = t[i + 1].unicode();
        if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
            return -1;
        return (a - u'0') * 10 + (b - u'0');
    }

    // Needs at least ten characters, since index 9 is read. The year is read as two pairs: 20 and
    // 25 give 20 * 100 + 25 = 2025.
    QDate diaDe(QStringView t)
    {
        int dia, mes, ano1, ano2;
        // "yyyy-MM-dd" first: its digit checks leave no room for a "/", so
        // the common form skips the search.
        const bool iso = t[4] == u'-' && t[7] == u'-';
        if (!iso && t.contains(u'/')) {
            if (t[2] != u'/' || t[5] != u'/')
                return {};
            dia = doisDigitos(t, 0);
            mes = doisDigitos(t, 3);
            ano1 = doisDigitos(t, 6);
            ano2 = doisDigitos(t, 8);
        } else {
            if (t[4] != u'-' || t[7] != u'-')
                return {};
            ano1 = doisDigitos(t, 0);
            ano2 = doisDigitos(t, 2);
            mes = doisDigitos(t, 5);
            dia = doisDigitos(t, 8);
        }
        if (dia < 0 || mes < 0 || ano1 < 0 || ano2 < 0)
            return {};
        return QDate(ano1 * 100 + ano2, mes, dia); // invalid for 2025-02-30
    }

    QDate diaSaoPaulo(const QDateTime& instante)
    {
        return instante.isValid() ? Fuso::diaEm(instante) : QDate();
    }

    // The locale's month names, read once: the abbreviated ones without their
    // period ("jan." is shown as "jan").
    const QString& nomeDoMes(int mes, QLocale::FormatType formato)
    {
        // Built once, on the first call. `mes` must be 1 to 12, as it indexes the table unchecked;
        // callers test the date first.
        static const auto nomes = [] {
            std::array<std::array<QString, 12>, 2> n;
            const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
            for (int m = 1; m <= 12; ++m) {
                n[0][m - 1] = pt.monthName(m, QLocale::ShortFormat).remove(u'.');
                n[1][m - 1] = pt.monthName(m, QLocale::LongFormat);
            }
            return n;
        }();
        return nomes[formato == QLocale::ShortFormat ? 0 : 1][mes - 1];
    }

    QString ano(int a)
    {
        // Four digits at least: the year 987 is "0987".
        return QString::asprintf("%04d", a);
    }

} // namespace

const QLocale& ptBR()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString dinheiro(double valor, bool centavos, bool oculto)
{
    if (oculto)
        return ocultoDinheiro();
    const int casas = centavos ? 2 : 0;
    // `casas` is both minimum and maximum, so 1234.5 with cents is "R$ 1.234,50". The sign is that
    // of the amount before rounding: -0.3 without cents is "−R$ 0".
    return moeda(valor < 0, Decimal::ptBR(std::fabs(valor), casas, casas).value_or(QStringLiteral("0")));
}

QString dinheiroSeta(double valor, bool centavos, bool oculto)
{
    // The absolute value keeps dinheiro from adding a minus beside the arrow.
    return seta(valor) % dinheiro(std::fabs(valor), centavos, oculto);
}

QString dinheiroCompacto(double valor, bool oculto)
{
    if (oculto)
        return ocultoDinheiro();
    // NaN and infinity take the plain amount's "R$ 0".
    if (!std::isfinite(valor))
        return dinheiro(valor, false, false);
    // The million is tested first because such amounts also pass the ten thousand test. At most
    // one decimal is written: 12345 gives "R$ 12,3 mil", 20000 gives "R$ 20 mil".
    const double a = std::fabs(valor);
    // Thresholds on the unrounded amount: 999.999 is "R$ 1.000 mil".
    if (a >= 1'000'000)
        return moeda(valor < 0, Decimal::ptBR(a / 1'000'000, 0, 1).value_or(QString()) % u" mi");
    if (a >= 10'000)
        return moeda(valor < 0, Decimal::ptBR(a / 1'000, 0, 1).value_or(QString()) % u" mil");
    return dinheiro(valor, false, false);
}

QString percentual(double valor, int casas, bool sinal)
{
    // Rounded here first, so the half-even rounding inside Decimal::ptBR finds nothing left to
    // round: 12.345 to two places is "12,35", where half-even alone would give "12,34".
    const double r = arredondado(std::fabs(valor), casas);
    const QString n = Decimal::ptBR(r, casas, casas).value_or(QStringLiteral("0"));
    const QString prefixo = valor < 0 ? menos() : (sinal && valor > 0 ? QStringLiteral("+") : QString());
    return prefixo % n % u'%';
}

QString percentualSeta(double valor, int casas)
{
    return seta(valor) % percentual(std::fabs(valor), casas, false);
}

QString quantidade(double valor, bool oculto)
{
    if (oculto)
        return QStringLiteral("\u2022\u2022\u2022");
    int casas = 0;
    // Whole quantities get no decimals. Others get fewer as they grow, without padding: 0.00012345
    // keeps all eight, 12.3456 is "12,346" and 1234.567 is "1.234,57".
    if (valor != std::round(valor)) {
        const double a = std::fabs(valor);
        casas = a < 1 ? 8 : a < 1'000 ? 3 : 2;
    }
    // NaN and infinity: "0", as every other amount.
    return Decimal::ptBR(valor, 0, casas).value_or(QStringLiteral("0"));
}

QString numero(double valor, int casas)
{
    return Decimal::ptBR(valor, casas, casas).value_or(QStringLiteral("0"));
}

double arredondado(double valor, int casas)
{
    // Works on the shortest digits, so 2.675 is an exact tie and goes up to 2.68, although the
    // binary value lies slightly below it.
    auto digitos = Decimal::curto(valor);
    if (!digitos)
        return valor; // NaN and infinity unchanged
    Decimal::arredondar(*digitos, casas, Decimal::Empate::longeDoZero);
    return Decimal::paraDouble(*digitos);
}

std::optional<QDate> diaISO(QStringView texto)
{
    // A longer timestamp is cut to its day: the first ten characters.
    if (texto.size() < 10)
        return std::nullopt;
    const QDate dia = diaDe(texto.first(10));
    if (!dia.isValid())
        return std::nullopt;
    // The tenth character is the user-perceived one: a combining mark after
    // the last digit makes it another character and the text no day.
    if (texto.size() > 10 && texto[10].unicode() >= 0x80) {
        // The finder gets the whole text, not the first ten characters: whether position 10 is a
        // boundary depends on what follows it.
        QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto.data(), texto.size());
        limites.setPosition(10);
        if (!limites.isAtBoundary())
            return std::nullopt;
    }
    return dia;
}

std::optional<QDateTime> dataISO(QStringView texto)
{
    return Fuso::inicioDoDia(diaISO(texto));
}

QString dataCurta(const QDateTime& data)
{
    const QDate d = diaSaoPaulo(data);
    if (!d.isValid())
        return QString();
    return QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year());
}

QString diaMes(const QDateTime& data, const QDateTime& agora)
{
    const QDate d = diaSaoPaulo(data);
    if (!d.isValid())
        return QString();
    // The abbreviated names carry a period ("jan."): it goes.
    QString texto = QString::number(d.day()) % u' ' % nomeDoMes(d.month(), QLocale::ShortFormat);
    // Both years are taken from São Paulo days, so the year turns at midnight there. An invalid
    // `agora` has year 0, which no valid date has, and the year is then written.
    if (d.year() != diaSaoPaulo(agora).year())
        texto += u' ' % ano(d.year());
    return texto;
}

QString diaMesExtenso(const QDateTime& data, const QDateTime& agora)
{
    const QDate d = diaSaoPaulo(data);
    if (!d.isValid())
        return QString();
    QString texto = QString::number(d.day()) % u" de " % nomeDoMes(d.month(), QLocale::LongFormat);
    if (d.year() != diaSaoPaulo(agora).year())
        texto += u" de " % ano(d.year());
    return texto;
}

} // namespace Formato
