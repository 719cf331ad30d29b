/*
 * Moves the quoted dates of a text from a fixed reference instant to the present. deslocamento
 * measures the shift in three units: the current session, whole months and seconds. ajustar then
 * walks the matches of padrao, and substituto picks the unit by the form of the date: seconds for
 * timestamps, sessions or months for days, months for the two month forms. A date that cannot be
 * read or moved stays as it was, as does all text between matches.
 */
#include "Store/RelogioDemonstracao.h"

#include "Base/DataISO.h"
#include "Base/Fuso.h"
#include "Formato/Formato.h"
#include "Mercado/CalendarioB3.h"

#include <QStringDecoder>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace RelogioDemonstracao {
namespace {

    // Invalid dates match no month, so a failed calendar lookup also falls through to the next
    // choice.
    bool mesmoMes(QDate a, QDate b)
    {
        return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
    }

    // A session of the day's own month: the last at or before it, else the
    // month's first (the day lies before any session of its month).
    QDate sessaoDoMes(QDate dia)
    {
        if (const QDate antes = CalendarioB3::pregaoAte(dia); mesmoMes(antes, dia))
            return antes;
        if (const QDate depois = CalendarioB3::pregaoDesde(dia); mesmoMes(depois, dia))
            return depois;
        return {};
    }

    // Sessions after `de` up to `ate`, both days close together.
    int sessoesEntre(QDate de, QDate ate)
    {
        // The start is not counted and the end is, so equal days give 0.
        int n = 0;
        for (QDate d = de.addDays(1); d.isValid() && d <= ate; d = d.addDays(1))
            n += CalendarioB3::ehPregao(d) ? 1 : 0;
        return n;
    }

    // `sessoes` sessions on from a session (back when negative), stopping at
    // the first or last session of its month.
    QDate andarNoMes(QDate sessao, int sessoes)
    {
        const int passo = sessoes < 0 ? -1 : 1;
        int restam = std::abs(sessoes);
        QDate atual = sessao;
        // Only sessions are stored in atual, so the result is never a closed day. Asked for 3
        // sessions with 1 left in the month, it stops at that one.
        for (QDate d = sessao.addDays(passo); restam > 0 && mesmoMes(d, sessao); d = d.addDays(passo)) {
            if (CalendarioB3::ehPregao(d)) {
                atual = d;
                --restam;
            }
        }
        return atual;
    }

    QString diaISO(QDate dia)
    {
        return QString::asprintf("%04d-%02d-%02d", dia.year(), dia.month(), dia.day());
    }

    // A timestamp keeps its exact distance from now; it comes back in UTC,
    // with milliseconds when it had a fraction.
    std::optional<QString> timestamp(QStringView texto, const Deslocamento& d)
    {
        const bool fracao = texto.contains(u'.');
        const std::optional<QDateTime> lido = fracao ? DataISO::comFracao(texto) : DataISO::semFracao(texto);
        // A shift that is not finite cannot be rounded to milliseconds.
        if (!lido || !std::isfinite(d.segundos))
            return std::nullopt;
        const QDateTime movido = lido->addMSecs(std::llround(d.segundos * 1000)).toUTC();
        if (!movido.isValid())
            return std::nullopt;
        const QString formato
            = fracao ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
        return movido.toString(formato) + u'Z';
    }

    // The day is taken in São Paulo time, moved by moverDia and written back as a plain date.
    std::optional<QString> dia(QStringView texto, const Deslocamento& d)
    {
        const std::optional<QDateTime> lido = Formato::dataISO(texto);
        if (!lido)
            return std::nullopt;
        const QDate movido = moverDia(Fuso::diaEm(*lido), d);
        if (!movido.isValid())
            return std::nullopt;
        return diaISO(movido);
    }

    std::optional<QString> mes(QStringView texto, const Deslocamento& d)
    {
        // A first day is added so that the month parses as a full date; it is cut off again by
        // left(7).
        const std::optional<QDateTime> lido
            = Formato::dataISO(QString(texto.toString() + QStringLiteral("-01")));
        // addMonths takes an int, so a larger shift is refused before it is narrowed.
        if (!lido || std::llabs(d.meses) > std::numeric_limits<int>::max())
            return std::nullopt;
        const QDate movido = Fuso::diaEm(*lido).addMonths(int(d.meses));
        if (!movido.isValid())
            return std::nullopt;
        return diaISO(movido).left(7);
    }

    std::optional<QString> mesAno(QStringView textoMes, QStringView textoAno, const Deslocamento& d)
    {
        bool okMes = false;
        bool okAno = false;
        const qint64 m = textoMes.toLongLong(&okMes);
        const qint64 a = textoAno.toLongLong(&okAno);
        if (!okMes || !okAno || m < 1 || m > 12)
            return std::nullopt;
        // Months are counted from the year 0, so the year carries by itself: "11/26" moved by 3
        // gives 2026 * 12 + 10 + 3 = 24325, which is month 2 of 2027, written "02/27".
        const qint64 t = (2000 + a) * 12 + (m - 1) + d.meses;
        // A month before the year 0 has no two-digit writing.
        if (t < 0)
            return std::nullopt;
        return QString::asprintf("%02d/%02d", int(t % 12 + 1), int((t / 12) % 100));
    }

    // Each alternative of padrao has its own groups, so the captured one tells the form. No value
    // means the caller keeps the original text.
    std::optional<QString> substituto(const QRegularExpressionMatch& m, const Deslocamento& d)
    {
        if (m.hasCaptured(1))
            return timestamp(m.capturedView(1), d);
        if (m.hasCaptured(2))
            return dia(m.capturedView(2), d);
        if (m.hasCaptured(3))
            return mes(m.capturedView(3), d);
        if (m.hasCaptured(4) && m.hasCaptured(5))
            return mesAno(m.capturedView(4), m.capturedView(5), d);
        return std::nullopt;
    }

} // namespace

// Without a valid session days do not move, so only the seconds can make a shift count.
bool Deslocamento::nulo() const
{
    return (!pregao.isValid() || pregao == diaReferencia()) && segundos == 0;
}

// Must fall on diaReferencia in São Paulo, since the seconds are measured from here and the
// sessions and months from that day.
QDateTime referencia()
{
    static const QDateTime instante = QDateTime::fromSecsSinceEpoch(1794952800, Qt::UTC);
    return instante;
}

QDate diaReferencia()
{
    return QDate(2026, 11, 17);
}

// The quotes belong to each alternative, so a date inside a longer string does not match. Groups 1
// to 5 are read by number in substituto and must keep their order.
const QRegularExpression& padrao()
{
    static const QRegularExpression expressao(QStringLiteral(
        R"RX("(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(?:\.\d+)?(?:Z|[+-]\d{2}:\d{2}))"|"(\d{4}-\d{2}-\d{2})"|"(\d{4}-\d{2})"|"(\d{2})/(\d{2})")RX"));
    Q_ASSERT(expressao.isValid());
    return expressao;
}

Deslocamento deslocamento(const QDateTime& agora)
{
    if (!agora.isValid())
        return {};
    const QDate ref = diaReferencia();
    Deslocamento d;
    d.pregao = CalendarioB3::pregaoAte(Fuso::diaEm(agora));
    // Counted from the session rather than from today: on a closed first of the month, the session
    // and its month are still the previous ones. A session in January of the year after the
    // reference gives 12 + (1 - 11) = 2.
    if (d.pregao.isValid())
        d.meses = (qint64(d.pregao.year()) - ref.year()) * 12 + (d.pregao.month() - ref.month());
    d.segundos = double(referencia().msecsTo(agora)) / 1000.0;
    return d;
}

// Days in the reference month keep their distance in sessions, so the day 2 sessions before the
// reference lands 2 before the current session, within that month. Days of other months move by
// whole months and land on a session. When the session is the reference day itself, days stay put
// even though timestamps may move.
QDate moverDia(QDate dia, const Deslocamento& d)
{
    const QDate ref = diaReferencia();
    if (!dia.isValid() || !d.pregao.isValid() || d.pregao == ref)
        return dia;
    if (mesmoMes(dia, ref)) {
        // A day on a closed day counts from the session before it (after it,
        // when it lies after the recording).
        if (dia <= ref) {
            const QDate sessao = CalendarioB3::pregaoAte(dia);
            return sessao.isValid() ? andarNoMes(d.pregao, -sessoesEntre(sessao, ref)) : QDate();
        }
        const QDate sessao = CalendarioB3::pregaoDesde(dia);
        return sessao.isValid() ? andarNoMes(d.pregao, sessoesEntre(ref, sessao)) : QDate();
    }
    if (std::llabs(d.meses) > std::numeric_limits<int>::max())
        return {};
    // The first of the month is moved, then the day is cut to the month's length: a 31 going into
    // a month of 30 days becomes 30 before a session is sought.
    const QDate destino = QDate(dia.year(), dia.month(), 1).addMonths(int(d.meses));
    if (!destino.isValid())
        return {};
    return sessaoDoMes(
        QDate(destino.year(), destino.month(), std::min(dia.day(), destino.daysInMonth())));
}

QByteArray ajustar(const QByteArray& dados, const QDateTime& agora)
{
    const Deslocamento d = deslocamento(agora);
    if (d.nulo())
        return dados;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Bytes that are not valid UTF-8 are returned untouched, as decoding and encoding them again
    // would alter them.
    const QString texto = utf8(dados);
    if (utf8.hasError())
        return dados;
    return ajustar(texto, d).toUtf8();
}

QString ajustar(const QString& texto, const Deslocamento& d)
{
    QString saida;
    saida.reserve(texto.size());
    // End of the last match copied; the text from here to the next match is carried over as it is.
    qsizetype depois = 0;
    QRegularExpressionMatchIterator it = padrao().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        saida.append(QStringView(texto).sliced(depois, m.capturedStart() - depois));
        if (const std::optional<QString> novo = substituto(m, d))
            saida.append(u'"' + *novo + u'"');
        else
            saida.append(m.capturedView());
        depois = m.capturedEnd();
    }
    // The tail after the last match, or the whole text when nothing matched.
    saida.append(QStringView(texto).sliced(depois));
    return saida;
}

} // namespace RelogioDemonstracao
