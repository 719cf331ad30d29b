/*
 * Supplies the title and symbol name of each page and picks the pages to list for a given store.
 */
#include "Navegacao/Pagina.h"

#include "Store/CarteiraStore.h"

QString Pagina::titulo() const
{
    switch (caso()) {
    case resumo:
        return QStringLiteral("Overview");
    case carteira:
        return QStringLiteral("Portfolio");
    case patrimonio:
        return QStringLiteral("Net Worth");
    case proventos:
        return QStringLiteral("Dividends");
    case noticias:
        return QStringLiteral("News");
    case avisos:
        return QStringLiteral("Alerts");
    }
    // Only a value outside the enum gets here, and it yields an empty title.
    return {};
}

QString Pagina::simbolo() const
{
    switch (caso()) {
    case resumo:
        return QStringLiteral("square.grid.2x2");
    case carteira:
        return QStringLiteral("chart.pie");
    case patrimonio:
        return QStringLiteral("chart.line.uptrend.xyaxis");
    case proventos:
        return QStringLiteral("dollarsign.circle");
    case noticias:
        return QStringLiteral("newspaper");
    case avisos:
        return QStringLiteral("bell");
    }
    return {};
}

// The result is a snapshot: when avisosDisponiveis() changes, the list has to be asked for again.
// The store is consulted only for Alerts, since the first half of the condition already admits the
// other pages.
QList<Pagina> Pagina::visiveis(const CarteiraStore& store)
{
    QList<Pagina> paginas;
    for (Pagina p : todos())
        if (p != avisos || store.avisosDisponiveis())
            paginas.append(p);
    return paginas;
}
