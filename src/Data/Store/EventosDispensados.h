#pragma once

#include <QSet>
#include <QString>

class Padroes;

// The tickers whose suspected split or reverse split the user dealt with on
// this computer, kept as one text per key: the members sorted by code point,
// without repetitions, joined by "," (the empty set is the empty text).
// Nothing is cached: every reader reads the stored text.
namespace EventosDispensados {

// Notices the user dismissed.
inline QString chaveIgnorados()
{
    return QStringLiteral("carteira.avisos.eventoIgnorado");
}
// Positions whose quantity the user kept as it is.
inline QString chaveMantidos()
{
    return QStringLiteral("carteira.avisos.eventoMantido");
}

// The set a stored text names: split on ",", empty pieces dropped.
QSet<QString> lista(const QString& texto);
// The stored text of a set.
QString texto(const QSet<QString>& tickers);
// Adds the ticker (exactly as given) to the set under `chave`.
void incluir(const QString& ticker, const QString& chave, Padroes& padroes);

} // namespace EventosDispensados
