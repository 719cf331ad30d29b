#pragma once

#include "Patrimonio/Conceito.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The user's own numbers behind an explanation; absent means unknown. Money in
// reais, percentages as numbers of percent, labels as the page prints them.
struct NumerosConceito {
    std::optional<QString> periodo;
    std::optional<double> retorno;
    std::optional<double> cdi;
    std::optional<double> pctCDI;
    std::optional<double> crescimento;
    std::optional<double> cadastro;
    std::optional<QString> cadastroMes;
    std::optional<double> aportes;
    std::optional<double> valorizacao;
    std::optional<double> patrimonioInicial;
    std::optional<double> patrimonio;
    std::optional<double> aporteTipico; // the median month
    std::optional<double> aporteMedio; // the plain average
    std::optional<double> rentabilidade12m;
    std::optional<QString> mesPrevisto;
    std::optional<qint64> mesesAteMeta;
    std::optional<double> yoc;
    std::optional<double> estimativaTotal;
    std::optional<double> estimativaAnunciado;
    std::optional<double> estimativaEstimado;

    bool operator==(const NumerosConceito&) const = default;
};

// The inspector's explanation of a figure with the user's numbers.
namespace ExplicaConceito {

struct Texto {
    QString titulo;
    QString oQueE;
    std::optional<QString> seuNumero; // only when the numbers it needs are known
    QString comoLer;
    QString regra;

    bool operator==(const Texto&) const = default;
};

// Amounts follow the hidden-values switch at the time of the call;
// percentages are never hidden.
Texto texto(Conceito conceito, const NumerosConceito& numeros);

} // namespace ExplicaConceito
