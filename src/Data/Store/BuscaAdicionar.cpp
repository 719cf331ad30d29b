/*
 * Matches the typed text against the exchange positions first, then uses the server's hits twice:
 * once to add held positions the text missed, and once to list assets not held. Tickers are
 * compared in upper case throughout, and two sets, one of held tickers and one of those already
 * listed, keep the passes from overlapping. tickerDigitado stands apart and judges the typed text
 * alone as a possible new ticker.
 */
#include "Store/BuscaAdicionar.h"

#include "Base/Texto.h"

#include <QRegularExpression>
#include <QSet>

namespace BuscaAdicionar {
namespace {

    // Case and accents folded, as pt_BR users expect a search to match.
    QString dobrado(QStringView texto)
    {
        return Texto::semDiacriticos(texto).toCaseFolded();
    }

    // Only exchange positions take contributions from this sheet.
    bool ehBolsa(const Ativo& a)
    {
        // A position without a class counts as an exchange one.
        if (!a.classe)
            return true;
        // The lookup is exact, case included, which is why two spellings of the same class are
        // listed.
        static const QSet<QString> foraDaBolsa {
            QStringLiteral("Renda Fixa"),
            QStringLiteral("Renda fixa"),
            QStringLiteral("Fundos"),
            QStringLiteral("Outros"),
            QStringLiteral("Caixa"),
            QStringLiteral("Cripto"),
        };
        return !foraDaBolsa.contains(*a.classe);
    }

    Item itemAporte(const Ativo& a)
    {
        Item item { Item::Tipo::aporte, a.ticker, std::nullopt, a.qtd, a.pm, a.classe };
        // A name that only repeats the ticker, whatever its case, is dropped so that the item does
        // not show it twice.
        if (a.nome && !a.nome->isEmpty() && a.nome->toUpper() != a.ticker.toUpper())
            item.nome = a.nome;
        return item;
    }

} // namespace

QString Item::id() const
{
    // The prefix keeps ids apart by kind: PETR4 gives "a-PETR4" when held and "n-PETR4" when new.
    return (tipo == Tipo::aporte ? QStringLiteral("a-") : QStringLiteral("n-")) + ticker;
}

QList<Item> itens(const QList<Ativo>& ativos, const QString& termo, const QList<TickerSugestao>& achados)
{
    const QString busca = dobrado(Texto::aparadoVista(termo));

    QList<const Ativo*> bolsa;
    QSet<QString> possuidos;
    for (const Ativo& a : ativos) {
        if (!ehBolsa(a))
            continue;
        // Points into ativos, which must stay unchanged until the list is built.
        bolsa.append(&a);
        possuidos.insert(a.ticker.toUpper());
    }

    QList<Item> aportes;
    QSet<QString> listados;
    for (const Ativo* a : bolsa) {
        // An empty search keeps every exchange position; otherwise a match anywhere in the ticker
        // or the name is enough.
        if (!busca.isEmpty() && !dobrado(a->ticker).contains(busca)
            && !dobrado(a->nome.value_or(QString())).contains(busca))
            continue;
        aportes.append(itemAporte(*a));
        listados.insert(a->ticker.toUpper());
    }

    // Held tickers the server matched (by a name it knows, say) that the text missed.
    for (const TickerSugestao& t : achados) {
        const QString ticker = t.ticker.toUpper();
        if (!possuidos.contains(ticker) || listados.contains(ticker))
            continue;
        for (const Ativo* a : bolsa) {
            if (a->ticker.toUpper() == ticker) {
                aportes.append(itemAporte(*a));
                break;
            }
        }
        // Marks the ticker so that a repeated hit does not add the position again.
        listados.insert(ticker);
    }

    // The cut comes after both passes, so text matches win: with four of them and three more from
    // the server, the last two are dropped.
    QList<Item> saida = aportes.mid(0, maximoPorTipo);
    qsizetype novos = 0;
    for (const TickerSugestao& t : achados) {
        if (novos == maximoPorTipo)
            break;
        const QString ticker = t.ticker.toUpper();
        // Held tickers are left out here even when the cut above removed them from the list.
        if (possuidos.contains(ticker))
            continue;
        saida.append(Item { Item::Tipo::novo, ticker, t.nome, std::nullopt, std::nullopt, std::nullopt });
        ++novos;
    }
    return saida;
}

std::optional<QString> tickerDigitado(const QString& texto, const QList<Ativo>& ativos)
{
    // Anchored at the very end: a "$" would also take a trailing line break.
    static const QRegularExpression formato(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{4}[0-9]{1,2}")));
    // " petr4 " becomes "PETR4" and passes; "PETR" has no digit and "PETR123" has three, so both
    // give nothing.
    const QString ticker = Texto::aparado(texto).toUpper();
    if (!formato.match(ticker).hasMatch())
        return std::nullopt;
    for (const Ativo& a : ativos)
        if (a.ticker.toUpper() == ticker)
            return std::nullopt;
    return ticker;
}

} // namespace BuscaAdicionar
