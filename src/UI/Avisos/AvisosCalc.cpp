/*
 * Groups account alerts into titled sections by calendar day. Each alert is paired with its parsed
 * date, the pairs are sorted once, and a single pass opens a new section whenever the day changes.
 * The day of an alert and the day called today are both taken in the calendar's time zone, so
 * grouping and titles agree. Other titles come from the locale's long date pattern, which is cut
 * into pieces so that the year can go together with its separator. Nothing here reads the clock:
 * the current time comes in as an argument.
 */
#include "Avisos/AvisosCalc.h"

#include "Avisos/RotaAviso.h"
#include "Base/Fuso.h"

#include <algorithm>
#include <optional>

namespace AvisosCalc {

namespace {

    // Holds the parsed date so that sorting does not parse it at each comparison. The pointer
    // refers into the caller's list, which must stay unchanged while the pairs are in use.
    struct Datado {
        std::optional<QDateTime> quando;
        const AvisoConta* aviso;
    };

    QDate diaNo(const QDateTime& instante, const QTimeZone& fuso)
    {
        return instante.toTimeZone(fuso).date();
    }

    // One piece of a Qt date format: a field ("dddd", "yyyy") or what joins
    // fields (blanks, punctuation, a quoted literal).
    struct Peca {
        QString texto;
        bool campo = false;
        bool ano = false;
    };

    // Joining the pieces gives back the same format. "MMMM d, yyyy" becomes "MMMM", " ", "d", ",",
    // " ", "yyyy". A quoted literal keeps its quotes, and one that is never closed runs to the
    // end.
    QList<Peca> pecasDoFormato(const QString& formato)
    {
        QList<Peca> pecas;
        qsizetype i = 0;
        while (i < formato.size()) {
            const QChar c = formato.at(i);
            qsizetype fim = i + 1;
            if (c == u'\'') {
                // Up to the closing quote; two quotes stand for one.
                while (fim < formato.size()) {
                    if (formato.at(fim) == u'\'') {
                        if (fim + 1 < formato.size() && formato.at(fim + 1) == u'\'') {
                            fim += 2;
                            continue;
                        }
                        ++fim;
                        break;
                    }
                    ++fim;
                }
                pecas.append({ formato.mid(i, fim - i), false, false });
            } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
                while (fim < formato.size() && formato.at(fim) == c)
                    ++fim;
                pecas.append({ formato.mid(i, fim - i), true, c == u'y' });
            } else {
                pecas.append({ QString(c), false, false });
            }
            i = fim;
        }
        return pecas;
    }

} // namespace

Calendario Calendario::padrao()
{
    return { Fuso::saoPaulo(), QLocale() };
}

QString tituloSemData()
{
    return QStringLiteral("Undated");
}

QString contagem(qsizetype n)
{
    if (n == 1)
        return QStringLiteral("1 alert");
    return QString::number(n) + QStringLiteral(" alerts");
}

QString formatoSemAno(const QString& formato)
{
    QList<Peca> pecas = pecasDoFormato(formato);
    const auto ano = std::find_if(pecas.cbegin(), pecas.cend(), [](const Peca& p) { return p.ano; });
    if (ano == pecas.cend())
        return formato;
    // Looks for the nearest field on each side of the year. In "d 'de' MMMM 'de' yyyy" the field
    // before is "MMMM" and none follows, so the cut starts right after "MMMM". In "yyyy MMMM d"
    // the field after is "MMMM", so "yyyy" and the blank go.
    const qsizetype i = ano - pecas.cbegin();
    qsizetype anterior = -1;
    for (qsizetype k = i - 1; k >= 0 && anterior < 0; --k)
        if (pecas.at(k).campo)
            anterior = k;
    qsizetype seguinte = -1;
    for (qsizetype k = i + 1; k < pecas.size() && seguinte < 0; ++k)
        if (pecas.at(k).campo)
            seguinte = k;
    if (seguinte < 0)
        // The year ends the date: it goes with everything after the field before it.
        pecas.remove(anterior + 1, pecas.size() - anterior - 1);
    else
        // The year opens the date (or sits inside it): it goes with what joins it to the next field.
        pecas.remove(i, seguinte - i);
    QString r;
    for (const Peca& p : std::as_const(pecas))
        r += p.texto;
    return r;
}

QString titulo(const QDateTime& dia, const QDateTime& agora, const Calendario& calendario)
{
    const QDate d = diaNo(dia, calendario.fuso);
    const QDateTime hoje = agora.toTimeZone(calendario.fuso);
    if (d == hoje.date())
        return QStringLiteral("Today");
    // Steps back one calendar day in the zone rather than 24 hours, so a clock change does not
    // shift the date.
    const QDateTime ontem = hoje.addDays(-1);
    if (ontem.isValid() && d == ontem.date())
        return QStringLiteral("Yesterday");
    QString texto
        = calendario.local.toString(d, formatoSemAno(calendario.local.dateFormat(QLocale::LongFormat)));
    if (!texto.isEmpty())
        texto.replace(0, 1, calendario.local.toUpper(texto.left(1)));
    return texto;
}

QList<Dia> porDia(const QList<AvisoConta>& avisos, const QDateTime& agora, const Calendario& calendario)
{
    QList<Datado> ordenados;
    ordenados.reserve(avisos.size());
    for (const AvisoConta& a : avisos)
        ordenados.append({ Avisos::data(a), &a });
    // Newest first; undated after every dated one.
    std::stable_sort(ordenados.begin(), ordenados.end(), [](const Datado& x, const Datado& y) {
        // Two undated alerts compare as equal, which keeps the ordering consistent and lets the
        // stable sort leave them in the order given.
        if (!x.quando || !y.quando)
            return x.quando.has_value() && !y.quando.has_value();
        return *x.quando > *y.quando;
    });

    QList<Dia> dias;
    std::optional<QDate> atual;
    Dia semData { tituloSemData(), {} };
    for (const Datado& d : std::as_const(ordenados)) {
        if (!d.quando) {
            semData.avisos.append(*d.aviso);
            continue;
        }
        const QDate dia = diaNo(*d.quando, calendario.fuso);
        // An empty optional differs from any date, so the first dated alert opens a section and
        // dias.last() below has one to refer to.
        if (atual != dia) {
            atual = dia;
            dias.append({ titulo(dia.startOfDay(calendario.fuso), agora, calendario), {} });
        }
        dias.last().avisos.append(*d.aviso);
    }
    if (!semData.avisos.isEmpty())
        dias.append(std::move(semData));
    return dias;
}

} // namespace AvisosCalc
