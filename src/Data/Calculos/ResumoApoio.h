#pragma once

#include "Registros/Ativo.h"
#include "Registros/Carteira.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the summaries share: the value of a position, the payment day of a
// dividend event, the 12-month window of received dividends, the class totals
// and the guarded turn of a share into a whole percent.
namespace ResumoApoio {

// `valorAtual`, else quantity × (price, else average price); a missing
// quantity or price counts as 0.
double valorPosicao(const Ativo& a);

// The first present text of `data_pagto`, `data_pagamento`, `data_com`, read
// as a São Paulo day; nothing when that first text does not read (the later
// ones are not tried).
std::optional<QDateTime> dataPagamento(const EventoProvento& e);

// The first instant of the São Paulo month of `instante`.
QDateTime inicioDoMes(const QDateTime& instante);

// The closed 12-month window of received dividends: the server's own when both
// of its days read in order, else from the first day of the month eleven
// months back to 23:59:59 of `hoje`'s day, São Paulo time.
struct Janela {
    QDateTime inicio;
    QDateTime fim;
};
Janela janela(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje);

// The events not to be received ("receber") whose payment day lies in the
// window, both ends included, in the answer's order.
QList<EventoProvento> pagosNaJanela(const ProventosResposta& p, const QDateTime& hoje);

// One class of the portfolio under its normalised name: no class, an empty
// one and "Caixa" are "Outros", "Renda fixa" is "Renda Fixa", "ETF" is "ETFs".
struct TotalClasse {
    QString classe;
    double valor = 0;
    double peso = 0; // percent of the net worth; 0 when that is 0 or less

    bool operator==(const TotalClasse&) const = default;
};
QList<TotalClasse> classes(const CarteiraResposta& c);

// A percentage rounded to a whole number, halves away from zero. NaN gives 0
// and what lies beyond the range of int stops at its ends, so a share of a
// tiny net worth never turns into an undefined conversion.
int inteiroArredondado(double pct);

// Sort key of a descending order: NaN sorts last instead of breaking the
// order the sort needs.
double chaveDecrescente(double v);

} // namespace ResumoApoio
