/*
 * Filters a list of articles in memory, keeping their order. An article must pass the portfolio,
 * ticker, impact and search tests in turn, and a criterion left empty lets everything through.
 * Search words and titles go through the same folding, so "ITAÚ" finds "Itau".
 */
#include "Noticias/DemoNoticias.h"

#include "Base/Texto.h"

#include <QStringList>

namespace DemoNoticias {
namespace {

    // Case and accents folded, no locale.
    QString dobrado(QStringView texto)
    {
        return Texto::semDiacriticos(texto).toCaseFolded();
    }

    QStringList palavras(const QString& busca)
    {
        QStringList saida;
        const QString texto = dobrado(busca);
        qsizetype inicio = -1;
        // Runs one step past the end so that a last word with no space after it is still stored.
        // Words after the fifth are ignored.
        for (qsizetype i = 0; i <= texto.size(); ++i) {
            const bool separa = i == texto.size() || texto.at(i).isSpace();
            if (separa && inicio >= 0) {
                saida.append(texto.mid(inicio, i - inicio));
                inicio = -1;
                if (saida.size() == 5)
                    break;
            } else if (!separa && inicio < 0) {
                inicio = i;
            }
        }
        return saida;
    }

    bool contem(const std::optional<QList<QString>>& lista, const QString& ticker)
    {
        return lista && lista->contains(ticker);
    }

} // namespace

QList<Artigo> filtrar(const QList<Artigo>& artigos, const FiltroNoticias& filtro)
{
    const QStringList busca = palavras(filtro.busca.value_or(QString()));
    // A ticker of spaces alone trims to empty and switches this test off.
    const QString ticker = filtro.ticker ? Texto::aparado(*filtro.ticker).toUpper() : QString();

    QList<Artigo> saida;
    for (const Artigo& a : artigos) {
        if (filtro.escopo == FiltroNoticias::Escopo::carteira
            && (!a.tickers_em_carteira || a.tickers_em_carteira->isEmpty()))
            continue;
        if (!ticker.isEmpty() && !contem(a.tickers, ticker) && !contem(a.tickers_em_carteira, ticker))
            continue;
        // Only the article's side is lowered, so the filter's value has to arrive in lower case to
        // match.
        if (filtro.impacto && !filtro.impacto->isEmpty()
            && (!a.impacto || a.impacto->toLower() != *filtro.impacto))
            continue;
        if (!busca.isEmpty()) {
            const QString titulo = dobrado(Artigo::semEntidades(a.titulo.value_or(QString())));
            bool todas = true;
            // Every word must occur, in any order and also inside a longer word: "banc" matches
            // "bancos".
            for (const QString& p : busca)
                todas = todas && titulo.contains(p);
            if (!todas)
                continue;
        }
        saida.append(a);
    }
    return saida;
}

} // namespace DemoNoticias
