#pragma once

#include "Api/Avisos.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

// The Alerts page's sections: the account's alerts by calendar day, newest
// first, each titled "Today", "Yesterday" or its weekday and date. Pure.
namespace AvisosCalc {

// The days of the page: counted in `fuso`, written in `local`'s words.
struct Calendario {
    QTimeZone fuso;
    QLocale local;

    // São Paulo days in the user's own language.
    static Calendario padrao();
};

struct Dia {
    QString titulo;
    QList<AvisoConta> avisos; // in display order

    bool operator==(const Dia&) const = default;
};

// The sections in display order. Alerts are sorted by their date (release,
// else creation), newest first; equal dates keep the order given. Alerts
// without a readable date come last, in a section of their own titled
// "Undated".
QList<Dia> porDia(const QList<AvisoConta>& avisos, const QDateTime& agora, const Calendario& calendario);

// The title of the section of the day that starts at `dia`: "Today" and
// "Yesterday" against `agora`, else the weekday, day and month in the
// calendar's language, its first letter in capitals ("Thursday, March 5",
// "Quinta-feira, 5 de março").
QString titulo(const QDateTime& dia, const QDateTime& agora, const Calendario& calendario);

QString tituloSemData(); // "Undated"

// "1 alert", "12 alerts".
QString contagem(qsizetype n);

// The locale's long date format without its year and the separator that
// joined it ("dddd, MMMM d, yyyy" gives "dddd, MMMM d").
QString formatoSemAno(const QString& formato);

} // namespace AvisosCalc
