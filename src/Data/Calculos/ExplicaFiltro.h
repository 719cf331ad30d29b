#pragma once

#include "Calculos/FiltroDecisao.h"
#include "Registros/Carteira.h"

#include <QList>
#include <QString>
#include <QStringList>

// The inspector's explanation of a decision filter of the positions list, and
// the portfolio's signals grouped by type for the signals filter.
namespace ExplicaFiltro {

// A signal type as the server sends it, with its label and rule.
struct TipoSinal {
    QString tipo;
    QString rotulo;
    QString regra;

    bool operator==(const TipoSinal&) const = default;
};

// One signal of one asset; the ticker is its identity.
struct ItemSinal {
    QString ticker;
    QString titulo;
    QString texto; // as the server sent it
    bool alta = false; // high severity

    bool operator==(const ItemSinal&) const = default;
};

struct Texto {
    QString oQueE;
    QString comoLer;
    QStringList regras; // one line each

    bool operator==(const Texto&) const = default;
};

struct Grupo {
    TipoSinal tipo;
    QList<ItemSinal> itens;

    bool operator==(const Grupo&) const = default;
};

// The known signal types, in display order.
QList<TipoSinal> tipos();

Texto texto(FiltroDecisao filtro);

// The portfolio's signals by type: the known types in table order, then the
// others by their text; a type without signals has no group. Inside a group,
// high severity first, then the larger position, then the order received.
QList<Grupo> porTipo(const CarteiraResposta& carteira);

} // namespace ExplicaFiltro
