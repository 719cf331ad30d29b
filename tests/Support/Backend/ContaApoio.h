#pragma once

// Small helpers the parts of the backend's account share.

#include "Base/Fuso.h"
#include "Mercado/CalendarioB3.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cmath>

namespace Backend::Apoio {

inline double centavos(double v)
{
    return std::round(v * 100.0) / 100.0;
}

inline double casas(double v, int n)
{
    const double f = std::pow(10.0, n);
    return std::round(v * f) / f;
}

inline QString dia(QDate d)
{
    return d.toString(Qt::ISODate); // yyyy-MM-dd, without the format parser
}

// Read by hand: every answer reads thousands of days, and the format parser
// made most of the backend's time.
inline QDate deDia(const QString& texto)
{
    if (texto.size() != 10 || texto[4] != u'-' || texto[7] != u'-')
        return QDate();
    const auto numero = [&texto](qsizetype de, qsizetype n) {
        int v = 0;
        for (qsizetype i = de; i < de + n; ++i) {
            const char16_t c = texto[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int ano = numero(0, 4), mes = numero(5, 2), diaDoMes = numero(8, 2);
    if (ano < 0 || mes < 0 || diaDoMes < 0)
        return QDate();
    return QDate(ano, mes, diaDoMes); // invalid when the day does not exist
}

inline QString mes(QDate d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}

inline QString instante(const QDateTime& t)
{
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

// An instant of a São Paulo day at a given time.
inline QDateTime em(QDate d, int hora, int minuto = 0)
{
    return QDateTime(d, QTime(hora, minuto), Fuso::saoPaulo());
}

// The first session on or after a day, and the last on or before it.
inline QDate pregaoDesde(QDate d)
{
    return CalendarioB3::pregaoDesde(d);
}

inline QDate pregaoAte(QDate d)
{
    return CalendarioB3::pregaoAte(d);
}

// Income tax withheld on interest on equity, by the year it is paid.
inline double aliquotaJCP(QDate pagamento)
{
    return pagamento.year() >= 2026 ? 0.175 : 0.15;
}

// The CDI of a month, in percent; and the yearly rate it stands for.
double cdiMes(int ano, int mes);
double ipcaMes(int ano, int mes);
double ibovMes(int ano, int mes);
double cdiAnual();

} // namespace Backend::Apoio
