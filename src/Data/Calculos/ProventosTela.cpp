/*
 * Turns dividend events and the server's summary into the lists, captions and figures that the
 * views show. Functions that depend on today take the instant `hoje`, reduce it to a day and
 * compare it with ProventosCalc::diaPagamento, so lists, states and captions agree on one payment
 * day. Lists are built in steps: filter, keep the day beside the event, sort stably, then copy the
 * events out or return their positions. Captions are joined from the parts that exist with one
 * shared separator, and semPartir splits on that same text. Nothing else is kept between calls.
 */
#include "Calculos/ProventosTela.h"

#include "Base/Texto.h"
#include "Calculos/CalculosInterno.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/Resumo.h"
#include "Formato/Formato.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ProventosTela {
namespace {

    // Joining and splitting must use the same text: semPartir finds the parts of a caption only
    // where exactly this string stands between them.
    const QString& separador()
    {
        static const QString s = QStringLiteral(" \u00B7 ");
        return s;
    }

    // An event without a status is neither "receber" nor "pago"; the callers then decide by its
    // day or by the negation of one of these tests.
    bool statusReceber(const EventoProvento& e)
    {
        return e.status && *e.status == u"receber";
    }

    bool statusPago(const EventoProvento& e)
    {
        return e.status && *e.status == u"pago";
    }

    // The date formatters take an instant, so a day becomes its first moment. No day, or one whose
    // start is not valid, gives nothing, and the captions then leave that part out.
    std::optional<QDateTime> instante(const std::optional<QDate>& dia)
    {
        if (!dia)
            return std::nullopt;
        const QDateTime i = Fuso::inicioDoDia(*dia);
        return i.isValid() ? std::optional(i) : std::nullopt;
    }

    std::optional<QDate> diaCom(const EventoProvento& e)
    {
        return e.data_com ? Formato::diaISO(*e.data_com) : std::nullopt;
    }

    // The day is worked out once and kept for the sort. The event is only borrowed: the pointer
    // holds while the source list lives unchanged, so copias must run before the function returns.
    struct Datado {
        std::optional<QDate> dia;
        const EventoProvento* evento;
    };

    QList<EventoProvento> copias(const QList<Datado>& datados)
    {
        QList<EventoProvento> saida;
        saida.reserve(datados.size());
        for (const Datado& d : datados)
            saida.append(*d.evento);
        return saida;
    }

    // The window and state rules with today's São Paulo day worked out once
    // per list, not once per event.
    bool contemNoDia(Prazo prazo, const EventoProvento& evento, QDate diaHoje)
    {
        // Needs no date: whatever is not marked "receber" belongs here, undated events and events
        // without a status included.
        if (prazo == Prazo::pagos)
            return !statusReceber(evento);
        const auto dia = ProventosCalc::diaPagamento(evento);
        if (!dia || !diaHoje.isValid())
            return false;
        // The year is compared too, or March of last year would count as this month.
        if (prazo == Prazo::esteMes)
            return dia->year() == diaHoje.year() && dia->month() == diaHoje.month();
        // The window reaches as far back as ahead, both ends included. With 60 days and today
        // 2025-03-31 it runs from 2025-01-30 through 2025-05-30.
        const int n = prazo == Prazo::dias60 ? 60 : 90;
        const QDate de = diaHoje.addDays(-n);
        const QDate ate = diaHoje.addDays(n);
        return de.isValid() && ate.isValid() && *dia >= de && *dia <= ate;
    }

    // An explicit status wins over the calendar. Without "pago" or "receber" the day decides:
    // yesterday counts as paid, while today and later are still to receive. With no payment day,
    // or no valid today, the event stays to receive.
    Situacao situacaoNoDia(const EventoProvento& evento, QDate diaHoje)
    {
        if (statusPago(evento))
            return Situacao::pago;
        if (statusReceber(evento))
            return Situacao::aReceber;
        const auto dia = ProventosCalc::diaPagamento(evento);
        if (!dia || !diaHoje.isValid())
            return Situacao::aReceber;
        return *dia < diaHoje ? Situacao::pago : Situacao::aReceber;
    }

} // namespace

QString Prazo::rotulo() const
{
    switch (caso()) {
    case esteMes:
        return QCoreApplication::translate("ProventosTela", "This month");
    case dias60:
        return QCoreApplication::translate("ProventosTela", "60 days");
    case dias90:
        return QCoreApplication::translate("ProventosTela", "90 days");
    case pagos:
        return QCoreApplication::translate("ProventosTela", "Paid");
    }
    // Reached only by a value outside the enumeration; the switch has no default case, so a
    // compiler can warn when a new window lacks its label.
    return {};
}

QString Situacao::rotulo() const
{
    // "Paid" as a state of one event; the list window "Paid" is another key.
    return m_caso == pago ? QCoreApplication::translate("ProventosTela", "Paid", "status")
                          : QCoreApplication::translate("ProventosTela", "To receive");
}

QList<EventoProvento> aReceber(const QList<EventoProvento>& lista, const QDateTime& hoje)
{
    const QDate diaHoje = CalculosInterno::diaDe(hoje);
    if (!diaHoje.isValid())
        return {};
    QList<Datado> datados;
    for (const EventoProvento& e : lista) {
        // A missing amount counts as 0 and is dropped. The test is written as a negated "greater
        // than" so that NaN, which compares false, is dropped as well.
        if (!statusReceber(e) || !(e.valor_total.value_or(0) > 0))
            continue;
        if (const auto dia = ProventosCalc::diaPagamento(e); dia && *dia >= diaHoje)
            datados.append({ dia, &e });
    }
    // Every entry has a day by now, so the comparison may dereference it. The stable sort keeps
    // events of one day in the order of the list.
    std::stable_sort(
        datados.begin(), datados.end(), [](const Datado& a, const Datado& b) { return *a.dia < *b.dia; });
    return copias(datados);
}

double totalAReceber(const ProventosResposta& resposta, const QDateTime& hoje)
{
    // The choice depends on the list being empty, not on the sum: when there are events but none
    // qualifies, the result is 0 and the server's total is not used.
    if (resposta.eventos.isEmpty())
        return resposta.resumo ? resposta.resumo->total_a_receber.value_or(0) : 0;
    double soma = 0;
    for (const EventoProvento& e : aReceber(resposta.eventos, hoje))
        soma += e.valor_total.value_or(0);
    return soma;
}

// Each part is added only when it has text, so a missing ticker, type or day leaves no stray
// separator behind.
QString legendaProximo(const EventoProvento& evento, const QDateTime& hoje)
{
    QStringList partes;
    if (evento.ticker && !evento.ticker->isEmpty())
        partes.append(*evento.ticker);
    if (evento.tipo)
        if (const QString t = tipoPorExtenso(*evento.tipo); !t.isEmpty())
            partes.append(t);
    if (const auto data = instante(ProventosCalc::diaPagamento(evento)))
        partes.append(Formato::diaMes(*data, hoje));
    return partes.join(separador());
}

bool contem(Prazo prazo, const EventoProvento& evento, const QDateTime& hoje)
{
    return contemNoDia(prazo, evento, CalculosInterno::diaDe(hoje));
}

// The positions index `lista` exactly as passed in, so they are good only until that list changes.
// Today's day and the trimmed search text are prepared before the loop because they are the same
// for every event.
QList<qsizetype> posicoesEventos(
    const QList<EventoProvento>& lista, Prazo prazo, const QDateTime& hoje, const QString& busca)
{
    const QString termo = Texto::aparado(busca);
    const QDate diaHoje = CalculosInterno::diaDe(hoje);
    struct Posicao {
        std::optional<QDate> dia;
        qsizetype i;
    };
    QList<Posicao> achados;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const EventoProvento& e = lista.at(i);
        if (!contemNoDia(prazo, e, diaHoje))
            continue;
        // An empty or blank search lets every ticker through. With a search text, an event without
        // a ticker is compared as an empty string and drops out.
        if (!termo.isEmpty() && !e.ticker.value_or(QString()).contains(termo, Qt::CaseInsensitive))
            continue;
        achados.append({ ProventosCalc::diaPagamento(e), i });
    }
    std::stable_sort(achados.begin(), achados.end(), [](const Posicao& a, const Posicao& b) {
        // Two undated events must compare as equal, hence false both ways; the sort needs a
        // consistent order, and being stable it then leaves them as they came.
        if (!a.dia || !b.dia)
            return a.dia && !b.dia; // undated last
        return *a.dia > *b.dia;
    });
    QList<qsizetype> saida;
    saida.reserve(achados.size());
    for (const Posicao& p : std::as_const(achados))
        saida.append(p.i);
    return saida;
}

// Copying counterpart of posicoesEventos, which does all the filtering and sorting, so both give
// the same events in the same order.
QList<EventoProvento> eventos(
    const QList<EventoProvento>& lista, Prazo prazo, const QDateTime& hoje, const QString& busca)
{
    QList<EventoProvento> saida;
    const QList<qsizetype> posicoes = posicoesEventos(lista, prazo, hoje, busca);
    saida.reserve(posicoes.size());
    for (qsizetype i : posicoes)
        saida.append(lista.at(i));
    return saida;
}

QString tipoPorExtenso(const QString& tipo)
{
    const QString t = Texto::aparado(tipo);
    if (t.isEmpty())
        return t;
    // Upper case and the removal of accents let "Amortização" and "AMORTIZACAO" meet in one key.
    // The key serves only for comparing; an unknown type is shown from `t`, with its accents.
    const QString chave = Texto::semDiacriticos(t.toUpper());
    if (chave == u"JCP" || chave == u"JUROS SOBRE CAPITAL PROPRIO")
        return QStringLiteral("JCP");
    if (chave == u"DIVIDENDO" || chave == u"DIVIDENDOS")
        return QCoreApplication::translate("ProventosTela", "Dividend");
    if (chave == u"RENDIMENTO" || chave == u"RENDIMENTOS")
        return QCoreApplication::translate("ProventosTela", "Fund income");
    if (chave == u"AMORTIZACAO")
        return QCoreApplication::translate("ProventosTela", "Amortization");
    if (chave == u"BONIFICACAO")
        return QCoreApplication::translate("ProventosTela", "Bonus");
    // A character outside the basic plane takes two UTF-16 units, and cutting between them would
    // break it. Otherwise one unit is the initial: "RESGATE" becomes "R" plus "esgate".
    const qsizetype primeiro = t.front().isHighSurrogate() && t.size() > 1 ? 2 : 1;
    return t.first(primeiro).toUpper() % t.sliced(primeiro).toLower();
}

Situacao situacao(const EventoProvento& evento, const QDateTime& hoje)
{
    return situacaoNoDia(evento, CalculosInterno::diaDe(hoje));
}

QString datasPorExtenso(const EventoProvento& evento, const QDateTime& hoje)
{
    const auto pagamento = instante(ProventosCalc::diaPagamento(evento));
    // A paid event shows its payment day alone, without the record date, and gives an empty text
    // when it has no day.
    if (situacao(evento, hoje) == Situacao::pago)
        return pagamento ? QCoreApplication::translate("ProventosTela", "paid on %1")
                               .arg(Formato::diaMesExtenso(*pagamento, hoje))
                         : QString();
    QStringList partes;
    if (const auto com = instante(diaCom(evento)))
        partes.append(QCoreApplication::translate("ProventosTela", "record date %1")
                          .arg(Formato::diaMesExtenso(*com, hoje)));
    if (pagamento)
        partes.append(QCoreApplication::translate("ProventosTela", "pays %1")
                          .arg(Formato::diaMesExtenso(*pagamento, hoje)));
    return partes.join(separador());
}

QString semPartir(const QString& texto)
{
    QStringList partes = texto.split(separador());
    // Splitting first keeps the blanks around the middle dot out of this replacement; only those
    // inside a part change, such as the three in "pays 15 de maio".
    for (QString& p : partes)
        p.replace(u' ', QChar(0x00A0));
    // The blank before the dot does not break and the one after it does, so the dot stays at the
    // end of a line and never opens the next.
    return partes.join(QStringLiteral("\u00A0\u00B7 "));
}

QString detalheEvento(const EventoProvento& evento, const QDateTime& hoje)
{
    QStringList partes;
    if (const auto com = instante(diaCom(evento)))
        partes.append(
            QCoreApplication::translate("ProventosTela", "record date %1").arg(Formato::diaMes(*com, hoje)));
    if (const auto pagamento = instante(ProventosCalc::diaPagamento(evento))) {
        const QString dia = Formato::diaMes(*pagamento, hoje);
        // The wording follows the status alone, not the day as in situacao.
        partes.append(statusReceber(evento)
                ? QCoreApplication::translate("ProventosTela", "pays %1").arg(dia)
                : QCoreApplication::translate("ProventosTela", "paid %1").arg(dia));
    }
    if (const auto r = aliquotaJCP(evento)) {
        // Rates come in half points, so one decimal is enough: 17.5 keeps it and 15 is shown
        // without.
        const int casas = *r != std::round(*r) ? 1 : 0;
        partes.append(QCoreApplication::translate("ProventosTela", "net of %1")
                          .arg(Formato::percentual(*r, casas, false)));
    }
    return partes.join(separador());
}

std::optional<double> aliquotaJCP(const EventoProvento& evento)
{
    if (!evento.tipo || evento.tipo->toUpper() != u"JCP")
        return std::nullopt;
    const double bruto = evento.valor_bruto.value_or(0);
    const double ir = evento.ir_retido.value_or(0);
    // The amounts of the event itself come first; the rate by year is used only when either of
    // them is missing or not positive. The test also keeps the division away from zero.
    if (bruto > 0 && ir > 0) {
        // Doubling before rounding and halving after gives steps of 0.5. With 200 gross and 34.90
        // withheld, 17.45 doubles to 34.9, rounds to 35 and ends as 17.5.
        const double x = ir / bruto * 100 * 2;
        return std::round(x) * 0.5; // to the half point, halves away from zero
    }
    // The record date decides the year and the payment day only stands in for it: a record date in
    // December 2025 paid in February 2026 gives 15.
    std::optional<QDate> dia = diaCom(evento);
    if (!dia)
        dia = ProventosCalc::diaPagamento(evento);
    if (!dia)
        return std::nullopt;
    return dia->year() < 2026 ? 15.0 : 17.5;
}

QString legendaIR(const QDateTime& hoje)
{
    const QDate dia = CalculosInterno::diaDe(hoje);
    // Without a valid day the caption falls through to the rate in force from 2026.
    if (dia.isValid() && dia.year() < 2026)
        return QCoreApplication::translate("ProventosTela", "15% withheld at source");
    return QCoreApplication::translate("ProventosTela", "17.5% since 2026");
}

QList<EventoProvento> calendarioPainel(const QList<EventoProvento>& lista, const QDateTime& hoje, int limite)
{
    QList<Datado> pagos;
    const QDate diaHoje = CalculosInterno::diaDe(hoje);
    const QDate inicioMes = CalculosInterno::mesDe(diaHoje);
    // Without a valid today there is no month to look back on, and the result holds only what the
    // calendar returns.
    if (diaHoje.isValid()) {
        for (const EventoProvento& e : lista) {
            const auto dia = ProventosCalc::diaPagamento(e);
            // Covers the first of the month up to yesterday. Today's events are left to the
            // calendar part below.
            if (!dia || *dia < inicioMes || *dia >= diaHoje || !(e.valor_total.value_or(0) > 0))
                continue;
            if (situacaoNoDia(e, diaHoje) == Situacao::pago)
                pagos.append({ dia, &e });
        }
        std::stable_sort(
            pagos.begin(), pagos.end(), [](const Datado& a, const Datado& b) { return *a.dia < *b.dia; });
    }
    QList<EventoProvento> saida = copias(pagos);
    // `limite` goes to the calendar alone; the paid events before it are not capped.
    for (const ProventosCalc::DiaCalendario& d : ProventosCalc::calendario(lista, hoje, limite))
        saida.append(d.eventos);
    return saida;
}

QList<Pagador> pagadores(const ProventosResposta& resposta, const QDateTime& hoje)
{
    QList<Pagador> linhas;
    const auto& resumo = resposta.resumo;
    // The server's list is taken whole or not at all: one entry in it is enough to leave the
    // events unused.
    if (resumo && resumo->por_ativo && !resumo->por_ativo->isEmpty()) {
        // The server's figures hold even when none of them is positive.
        for (const auto& p : *resumo->por_ativo)
            if (p.pago_12m && *p.pago_12m > 0)
                linhas.append({ p.ticker.toUpper(), *p.pago_12m, std::nullopt, p.yoc });
    } else {
        for (const auto& p : Resumo::pagadores(resposta, hoje, std::numeric_limits<qsizetype>::max()))
            linhas.append({ p.ticker, p.valor, std::nullopt, std::nullopt });
    }

    double total = 0;
    // Shares are measured against the server's total when it is positive, so they need not add up
    // to 100. Rows of 30 and 10 with a server total of 80 give 37.5 and 12.5; without that total
    // they give 75 and 25.
    if (resumo && resumo->total_pago_12m && *resumo->total_pago_12m > 0) {
        total = *resumo->total_pago_12m;
    } else {
        for (const Pagador& p : std::as_const(linhas))
            total += p.pago;
    }
    // Equal amounts are ordered by ticker, so the rows do not depend on the order they arrived in.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Pagador& a, const Pagador& b) {
        if (a.pago != b.pago)
            return a.pago > b.pago;
        return a.ticker < b.ticker;
    });
    // Without a positive total the share stays empty rather than 0.
    if (total > 0)
        for (Pagador& p : linhas)
            p.pctTotal = p.pago / total * 100;
    return linhas;
}

std::optional<Selo> seloCrescimento(const std::optional<ProventosResposta::Resumo>& resumo, bool oculto)
{
    // The previous total is the divisor, so it must be present and above zero; NaN fails this test
    // too.
    if (!resumo || !resumo->total_pago_12m || !resumo->total_pago_12m_anterior
        || !(*resumo->total_pago_12m_anterior > 0))
        return std::nullopt;
    const double anterior = *resumo->total_pago_12m_anterior;
    // With 1130 now and 1000 before, the change is 130 / 1000 * 100 = 13.
    const double valor = (*resumo->total_pago_12m - anterior) / anterior * 100;
    const QString texto = QCoreApplication::translate("ProventosTela", "%1 over the previous 12 months (%2)")
                              .arg(Formato::percentual(std::fabs(valor), 0, false),
                                  Formato::dinheiro(anterior, false, oculto));
    // The text holds the absolute value, so the arrow alone tells the direction; no change gets no
    // arrow. `oculto` goes only to the amount, and the percentage does not depend on it.
    QString seta;
    if (valor > 0)
        seta = QStringLiteral("\u25B2 ");
    else if (valor < 0)
        seta = QStringLiteral("\u25BC ");
    return Selo { seta % texto, valor };
}

} // namespace ProventosTela
