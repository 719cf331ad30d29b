#pragma once

#include "Base/Fuso.h"
#include "Base/Texto.h"
#include "Calculos/ProventosCalc.h"
#include "Formato/Formato.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// What the position and dividend calculators share and callers never see.
// Dividend dates are compared as São Paulo days: forming an instant for each
// of thousands of events on every render would cost more than the rest.
namespace CalculosInterno {

// The São Paulo day of an instant; not valid for an invalid instant.
inline QDate diaDe(const QDateTime& instante)
{
    return instante.isValid() ? Fuso::diaEm(instante) : QDate();
}

// The first day of the day's month.
inline QDate mesDe(QDate dia)
{
    if (!dia.isValid())
        return QDate();
    int ano = 0, mes = 0, d = 0;
    dia.getDate(&ano, &mes, &d);
    return QDate(ano, mes, 1);
}

// Months as consecutive numbers (year × 12 + month − 1), for counting and
// indexing months without forming dates.
inline int numeroDoMes(QDate dia)
{
    int ano = 0, mes = 0, d = 0;
    dia.getDate(&ano, &mes, &d);
    return ano * 12 + mes - 1;
}

inline QDate mesDoNumero(int numero)
{
    const int ano = numero >= 0 ? numero / 12 : -((-numero + 11) / 12);
    return QDate(ano, numero - ano * 12 + 1, 1);
}

// The 12-month window as the days of its ends, both included.
struct JanelaDias {
    QDate inicio;
    QDate fim;

    bool valida() const { return inicio.isValid() && fim.isValid(); }
    bool contem(QDate dia) const { return valida() && dia.isValid() && dia >= inicio && dia <= fim; }
};

inline JanelaDias janelaDias(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    if (resumo && resumo->janela && resumo->janela->inicio && resumo->janela->fim) {
        const auto inicio = Formato::diaISO(*resumo->janela->inicio);
        const auto fim = Formato::diaISO(*resumo->janela->fim);
        if (inicio && fim && *inicio <= *fim)
            return { *inicio, *fim };
    }
    const QDate dia = diaDe(hoje);
    if (!dia.isValid())
        return {};
    return { mesDe(dia).addMonths(-11), dia };
}

// Calls `f(evento, dia)` for each paid event of the window, in order.
template <class F>
void paraCadaPagoNaJanela(const QList<EventoProvento>& eventos,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje, F&& f)
{
    const JanelaDias janela = janelaDias(resumo, hoje);
    if (!janela.valida())
        return;
    for (const EventoProvento& e : eventos) {
        if (ProventosCalc::aReceber(e))
            continue;
        if (const auto dia = ProventosCalc::diaPagamento(e); dia && janela.contem(*dia))
            f(e, *dia);
    }
}

} // namespace CalculosInterno
