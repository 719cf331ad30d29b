#pragma once

#include "Base/Json.h"
#include "Formularios/Lancamentos.h"

#include <QList>
#include <QString>

#include <optional>

// One transaction of the all-assets listing, with the ticker it belongs to.
struct LancamentoComTicker {
    QString ticker; // as received
    Lancamento lancamento;

    bool operator==(const LancamentoComTicker&) const = default;
};

// One page of the transactions of all assets. Transactions without a ticker,
// a quantity or a price are left out; any other broken transaction, or a
// paging member of the wrong kind, fails the whole page.
struct TodosLancamentosResposta {
    QList<LancamentoComTicker> lancamentos; // in the server's order
    bool temMais = false; // more transactions follow this page
    std::optional<qint64> proximoOffset; // where the next page begins

    bool operator==(const TodosLancamentosResposta&) const = default;
};

template <> struct Json::Codec<TodosLancamentosResposta> {
    static Lido<TodosLancamentosResposta> ler(const QJsonValue& v);
};
