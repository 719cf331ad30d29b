#pragma once

#include "Patrimonio/Rentabilidade.h"
#include "Registros/Evolucao.h"

#include <QList>

#include <optional>

// The month rows of the net-worth evolution. No return is computed here: the
// month's return is the server's.
namespace Rentabilidade {

// One month of the evolution, as the Net worth page reads it. Amounts in
// reais, the return in percent.
struct Mes {
    ChaveMes chave; // also the row's identity
    double patrimonio = 0; // aplicado + ganho
    double aplicado = 0;
    double ganho = 0;
    double aporte = 0; // net contribution of the month
    std::optional<double> retorno;
    bool pelocusto = false; // valued at cost: no exchange quote
    bool cadastro = false; // the registration month
    std::optional<double> proventos;
    double reavaliacao = 0;
    EvolucaoResposta::Mes original;

    bool operator==(const Mes&) const = default;
};

// The rows of a server series, oldest first. A month whose text is not a
// month is dropped; two months with the same key both stay, in the order
// received. The first row's contribution is 0; each later one takes the
// server's `fluxo`, else the change of `aplicado` from the row before it.
QList<Mes> meses(const QList<EvolucaoResposta::Mes>& serie);

// The plain mean of the contributions of the rows strictly between the first
// and the last, registration months left out; nothing with fewer than three
// rows or no row left.
std::optional<double> mediaAportes(const QList<Mes>& meses);

} // namespace Rentabilidade
