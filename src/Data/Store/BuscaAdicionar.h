#pragma once

#include "Registros/Ativo.h"
#include "Registros/Tickers.h"

#include <QList>
#include <QString>

#include <optional>

// The result list of the add-asset search: exchange positions the portfolio
// holds that match the typed text (to add to them), then the ticker search's
// hits for assets it does not hold (to register them). Pure: the sheet passes
// the positions, the text and the latest hits on every call.
namespace BuscaAdicionar {

struct Item {
    enum class Tipo {
        aporte, // a position the portfolio holds
        novo, // an asset it does not hold
    };

    Tipo tipo = Tipo::novo;
    QString ticker;
    std::optional<QString> nome;
    std::optional<double> qtd; // held positions only
    std::optional<double> pm; // held positions only, in reais
    std::optional<QString> classe; // held positions only, the server's class name

    bool operator==(const Item&) const = default;

    // "a-" or "n-" followed by the ticker.
    QString id() const;
};

constexpr qsizetype maximoPorTipo = 5;

// At most five held positions (portfolio order, then held tickers the search
// found that the text missed), then at most five hits not held (server order).
QList<Item> itens(const QList<Ativo>& ativos, const QString& termo, const QList<TickerSugestao>& achados);

// The typed text as a new ticker (trimmed, upper-cased: four letters A–Z and
// one or two digits), or nothing when it is no such ticker or a position of
// any class already has it.
std::optional<QString> tickerDigitado(const QString& texto, const QList<Ativo>& ativos);

} // namespace BuscaAdicionar
