#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Backend {

// What the backend knows of an asset it can quote: the listed ones of B3 and
// crypto, plus the fixed-income, fund and other products the generated
// account holds. Prices and yields are plausible, not real.
struct ItemCatalogo {
    enum class Tipo { acao, fii, etf, bdr, tesouro, rendaFixa, fundo, cripto, outros, caixa };

    Tipo tipo = Tipo::acao;
    QString ticker;
    QString nome;
    QString setor;
    QString perfil; // "renda", "valorizacao", "equilibrio"
    double preco = 0; // a typical price; fixed income: the amount usually invested
    double dividendos = 0; // yield a year, percent (fixed income: the rate)
    double jcp = 0; // share of a stock's payouts that is interest on equity
    // Fixed income and funds.
    QString indexador; // "CDI", "IPCA", "PREFIXADO", "SELIC"
    QString emissor;
    QString produto; // "CDB", "LCI", "LCA", "Tesouro Selic" …; a fund's kind
    int mesesAteVencer = 0;

    // The account's class name of the asset ("Ações", "FIIs" …, "Caixa").
    QString classe() const;
    // The event class of its payments ("Ação", "FII", "BDR", "ETF").
    QString classeEvento() const;
    // The kind the ticker search names ("Ação", "FII" …).
    QString tipoTexto() const;
    bool listado() const; // quoted at the exchange or as crypto: a price path
};

namespace Catalogo {

// Every item, in a fixed order; the generated account picks from the front
// of each kind.
const QList<ItemCatalogo>& itens();

// The item of a ticker (exact), also a made-up one of the form the
// generator uses for large accounts.
std::optional<ItemCatalogo> item(const QString& ticker);

// The `n`-th item of a kind: the catalog's while it has them, then made-up
// listed assets of that kind ("ZQAB3 · Companhia Exemplo …").
ItemCatalogo enesimo(ItemCatalogo::Tipo tipo, int n);

// An exchange ticker the backend accepts for a new asset: four capital
// letters then one or two digits.
bool tickerListado(const QString& ticker);

} // namespace Catalogo

} // namespace Backend
