/*
 * Works out which trading session the quotes belong to and words every label from that. The
 * constructor settles three fields once: the state, the session day and, only during the session,
 * the quote time. The text methods then just read them, so title, suffix, detail and short line
 * agree with each other. carimbo() is separate: it labels a single position from its own quote
 * time and source. Days and hours are read in the zone of CalendarioB3.
 */
#include "Calculos/RotuloDia.h"

#include "Base/DataISO.h"
#include "Base/Enumeracao.h"
#include "Formato/Formato.h"
#include "Mercado/CalendarioB3.h"

#include <QCoreApplication>

namespace {

QString tr(const char* texto)
{
    return QCoreApplication::translate("RotuloDia", texto);
}

const QString& ponto()
{
    static const QString s = QStringLiteral(" \u00B7 ");
    return s;
}

bool mesmoDia(const QDateTime& a, const QDateTime& b)
{
    // The validity check matters because two invalid dates compare equal and would otherwise pass
    // as the same day.
    const QDate da = a.toTimeZone(CalendarioB3::fuso()).date();
    return da.isValid() && da == b.toTimeZone(CalendarioB3::fuso()).date();
}

} // namespace

std::optional<RotuloDia::Estado> RotuloDia::Estado::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<Estado>(texto);
}

QString RotuloDia::Estado::rawValue() const
{
    switch (m_caso) {
    case pregao:
        return QStringLiteral("pregao");
    case previa:
        return QStringLiteral("previa");
    case fechamento:
        return QStringLiteral("fechamento");
    case anterior:
        return QStringLiteral("anterior");
    }
    // Reached only if m_caso holds a value outside the enumeration.
    return {};
}

RotuloDia::RotuloDia(const std::optional<CotacoesCarteira>& cotacoes, const QDateTime& agora)
{
    // Leaving early keeps the fields empty, and the labels then read "Today" without any detail. A
    // state text that is not recognised ends the same way.
    if (!cotacoes || !cotacoes->estado)
        return;
    estado = Estado::deRawValue(*cotacoes->estado);
    if (!estado)
        return;
    if (cotacoes->data_pregao)
        dataPregao = Formato::dataISO(*cotacoes->data_pregao);
    // The server's state is of its own session day: a day that is not today
    // in São Paulo is an earlier session, whatever the state says.
    if (dataPregao && !mesmoDia(*dataPregao, agora))
        estado = Estado(Estado::anterior);
    // Must follow the correction above: a session state from an earlier day has become `anterior`
    // by now, so its quote hour is not kept and cannot be shown as today's.
    if (*estado == Estado::pregao && cotacoes->cotado_em)
        cotadoEm = instante(*cotacoes->cotado_em);
}

QString RotuloDia::titulo() const
{
    // An empty state does not equal `anterior`, so it takes the "Today" path. sufixo(),
    // tituloPesou() and filtroCaindo() rely on the same comparison.
    if (estado == Estado::anterior) {
        if (dataPregao)
            return tr("On the %1 session").arg(diaMes(*dataPregao));
        return tr("In the last session");
    }
    return tr("Today");
}

QString RotuloDia::sufixo() const
{
    if (estado == Estado::anterior) {
        if (dataPregao)
            return tr("on the %1 session").arg(diaMes(*dataPregao));
        return tr("in the last session");
    }
    return tr("today");
}

std::optional<QString> RotuloDia::detalhe() const
{
    if (!estado)
        return std::nullopt;
    switch (estado->caso()) {
    case Estado::pregao:
        if (cotadoEm)
            return tr("quote at %1 · B3, 15 min delay").arg(hora(*cotadoEm));
        return tr("B3, 15 min delay");
    // Both states share one wording, so the reader sees no difference between them.
    case Estado::previa:
    case Estado::fechamento:
        return tr("Close");
    // No detail here, because the title already names the session.
    case Estado::anterior:
        break;
    }
    return std::nullopt;
}

QString RotuloDia::linha() const
{
    const auto d = detalhe();
    if (!d)
        return titulo();
    // For a closed session today this gives "Today · Close"; without a detail the title stands
    // alone, with no trailing separator.
    return titulo() % ponto() % *d;
}

QString RotuloDia::curto() const
{
    if (!estado)
        return titulo();
    switch (estado->caso()) {
    case Estado::pregao:
        // The time is appended as is: it is no text to translate.
        if (cotadoEm)
            return titulo() % ponto() % hora(*cotadoEm);
        return titulo();
    case Estado::previa:
    case Estado::fechamento:
        return linha();
    case Estado::anterior:
        break;
    }
    return titulo();
}

QString RotuloDia::tituloPesou() const
{
    if (estado == Estado::anterior) {
        if (dataPregao)
            return tr("What weighed most in the %1 session").arg(diaMes(*dataPregao));
        return tr("What weighed most in the last session");
    }
    return tr("What weighed most today");
}

QString RotuloDia::filtroCaindo() const
{
    if (estado == Estado::anterior)
        return tr("Falling in the session");
    return tr("Falling today");
}

std::optional<QString> RotuloDia::carimbo(const Ativo& ativo, const QDateTime& agora)
{
    if (!ativo.cotado_em)
        return std::nullopt;
    const auto quando = instante(*ativo.cotado_em);
    if (!quando)
        return std::nullopt;
    QString fonte;
    // Only these two sources have a label. With another source, or none, the position gets no
    // stamp at all rather than one without its origin.
    if (ativo.cotacao_fonte == QStringLiteral("b3-intradia"))
        fonte = tr("B3, 15 min delay");
    else if (ativo.cotacao_fonte == QStringLiteral("coingecko"))
        fonte = QStringLiteral("CoinGecko");
    else
        return std::nullopt;
    // A quote from today shows the hour alone, an older one the day too: "Quote of 05/03, 14h05".
    // Both branches are turned into QString because the % expressions have different types, which
    // ?: could not join.
    const QString texto = mesmoDia(*quando, agora)
        ? QString(tr("Quote at") % u' ' % hora(*quando))
        : QString(tr("Quote of ") % diaMes(*quando) % u", " % hora(*quando));
    return texto % ponto() % fonte;
}

std::optional<QDateTime> RotuloDia::instante(QStringView texto)
{
    return DataISO::ler(texto);
}

QString RotuloDia::hora(const QDateTime& instante)
{
    const QTime t = instante.toTimeZone(CalendarioB3::fuso()).time();
    // Two digits each, such as "09h05". An invalid time yields a fixed placeholder, so the labels
    // keep their shape; diaMes() does the same for dates.
    return t.isValid() ? QString::asprintf("%02dh%02d", t.hour(), t.minute()) : QStringLiteral("00h00");
}

QString RotuloDia::diaMes(const QDateTime& instante)
{
    const QDate d = instante.toTimeZone(CalendarioB3::fuso()).date();
    return d.isValid() ? QString::asprintf("%02d/%02d", d.day(), d.month()) : QStringLiteral("00/00");
}
