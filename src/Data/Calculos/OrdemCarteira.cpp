/*
 * Maps each choice of the sort menu to its label and to the table's sort descriptor, and finds the
 * choice back from the descriptors in use.
 */
#include "Calculos/OrdemCarteira.h"

#include <QCoreApplication>

QString OrdemCarteira::titulo() const
{
    switch (caso()) {
    case peso:
        return QCoreApplication::translate("OrdemCarteira", "Weight");
    case valorizacao:
        return QCoreApplication::translate("OrdemCarteira", "Appreciation");
    case hoje:
        return QCoreApplication::translate("OrdemCarteira", "Today");
    case nome:
        return QCoreApplication::translate("OrdemCarteira", "Name");
    }
    return {};
}

QList<ComparadorLinha> OrdemCarteira::comparadores() const
{
    switch (caso()) {
    case peso:
        // Reversed, so the largest weight comes first; the other orderings run upwards.
        return { { ChaveLinha::peso, SentidoOrdem::reversa } };
    // Rows without an average price or a day change sort last (their key is +∞).
    case valorizacao:
        return { { ChaveLinha::chaveValorizacao, SentidoOrdem::direta } };
    case hoje:
        return { { ChaveLinha::chaveHoje, SentidoOrdem::direta } };
    case nome:
        return { { ChaveLinha::titulo, SentidoOrdem::direta } };
    }
    return {};
}

std::optional<OrdemCarteira> OrdemCarteira::atual(const QList<ComparadorLinha>& comparadores)
{
    if (comparadores.isEmpty())
        return std::nullopt;
    // Further descriptors are ignored. The four keys differ, so at most one ordering matches;
    // weight sorted upwards matches none, because the direction counts too.
    for (OrdemCarteira o : todos())
        if (o.comparadores().first() == comparadores.first())
            return o;
    return std::nullopt;
}
