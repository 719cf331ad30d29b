/*
 * Converts between a set of tickers and its stored text, and adds a ticker by reading that text,
 * inserting into the set and writing the whole text back.
 */
#include "Store/EventosDispensados.h"

#include "Base/Padroes.h"

#include <QStringList>

#include <algorithm>

namespace EventosDispensados {

QSet<QString> lista(const QString& texto)
{
    QSet<QString> tickers;
    for (const QString& t : texto.split(u',', Qt::SkipEmptyParts))
        tickers.insert(t);
    return tickers;
}

QString texto(const QSet<QString>& tickers)
{
    QStringList ordem(tickers.begin(), tickers.end());
    // Code points, not the locale: the text must be the same everywhere.
    std::sort(ordem.begin(), ordem.end());
    return ordem.join(u',');
}

void incluir(const QString& ticker, const QString& chave, Padroes& padroes)
{
    // A key with no text starts from the empty set.
    QSet<QString> tickers = lista(padroes.texto(chave).value_or(QString()));
    tickers.insert(ticker);
    padroes.definirTexto(chave, texto(tickers));
}

} // namespace EventosDispensados
