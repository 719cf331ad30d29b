#include "Janela/Pagina.h"

#include "Base/Enumeracao.h"

std::optional<Pagina> Pagina::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<Pagina>(texto);
}

// `id()` returns this text too, so two pages must not share one. It is separate from the displayed
// title: `patrimonio` is titled "Net Worth".
QString Pagina::rawValue() const
{
    switch (m_caso) {
    case resumo:
        return QStringLiteral("resumo");
    case carteira:
        return QStringLiteral("carteira");
    case patrimonio:
        return QStringLiteral("patrimonio");
    case proventos:
        return QStringLiteral("proventos");
    case noticias:
        return QStringLiteral("noticias");
    case avisos:
        return QStringLiteral("avisos");
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets
    // compilers warn about a page left out.
    return {};
}

QString Pagina::titulo() const
{
    switch (m_caso) {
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
    return {};
}

QString Pagina::simbolo() const
{
    switch (m_caso) {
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
