/*
 * Checks how a page of transactions is decoded: an entry that lacks something the list needs is
 * left out, while one that breaks the format fails the whole page. A table of raw JSON pages gives
 * the ids expected to survive, or none when decoding must fail, along with the paging fields. A
 * last page with one complete transaction is then compared field by field, since the table looks
 * only at ids.
 */
#include "Registros/TodosLancamentos.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TodosLancamentosTest, APageKeepsTheUsableTransactionsAndFailsOnBrokenOnes)
{
    struct Caso {
        const char* texto;
        std::optional<QStringList> ids; // empty: the page fails
        bool temMais;
        std::optional<qint64> proximo;
    };
    // In the long page, 2 has no ticker, 3 an empty one, 4 no quantity and 5 no price, so those
    // are dropped; 6 stays, as zeros, a null total and a date of "d" are accepted. A missing date
    // or id, or a value of the wrong JSON type, fails the page instead.
    const std::vector<Caso> casos = {
        { "{}", QStringList(), false, std::nullopt },
        { R"({"lancamentos":null,"tem_mais":true,"proximo_offset":200})", QStringList(), true, 200 },
        { R"({"lancamentos":[{"id":"1","ticker":"PETR4","tipo":"compra","qtd":1,"preco":2,"data":"2026-01-02"},)"
          R"({"id":"2","tipo":"venda","qtd":1,"preco":2,"data":"2026-01-02"},)"
          R"({"id":"3","ticker":"","tipo":"venda","qtd":1,"preco":2,"data":"2026-01-02"},)"
          R"({"id":"4","ticker":"VALE3","tipo":"venda","preco":2,"data":"2026-01-02"},)"
          R"({"id":"5","ticker":"VALE3","tipo":"venda","qtd":1,"data":"2026-01-02"},)"
          R"({"id":"6","ticker":"itsa4","tipo":"x","qtd":0,"preco":0,"data":"d","total":null}]})",
            QStringList { QStringLiteral("1"), QStringLiteral("6") }, false, std::nullopt },
        { R"({"lancamentos":[{"id":"1","ticker":"PETR4","tipo":"compra","qtd":1,"preco":2}]})", std::nullopt,
            false, std::nullopt },
        { R"({"lancamentos":[{"id":"1","ticker":"PETR4","tipo":"compra","qtd":"1","preco":2,"data":"d"}]})",
            std::nullopt, false, std::nullopt },
        { R"({"lancamentos":[{"id":1,"ticker":"PETR4","tipo":"compra","qtd":1,"preco":2,"data":"d"}]})",
            std::nullopt, false, std::nullopt },
        { R"({"lancamentos":[{"ticker":"PETR4","tipo":"compra","qtd":1,"preco":2,"data":"d"}]})",
            std::nullopt, false, std::nullopt },
        { R"({"tem_mais":"true"})", std::nullopt, false, std::nullopt },
        { R"({"proximo_offset":1.5})", std::nullopt, false, std::nullopt },
        { R"({"lancamentos":{}})", std::nullopt, false, std::nullopt },
        { "[]", std::nullopt, false, std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto r = Json::decodificar<TodosLancamentosResposta>(QByteArray(c.texto));
        // Has to stop the test on a mismatch: past this point a decoded page is known to have
        // expected ids, so `*c.ids` can be read.
        ASSERT_EQ(r.ok(), c.ids.has_value());
        if (!r)
            continue;
        QStringList ids;
        for (const auto& l : r->lancamentos)
            ids.append(l.lancamento.id);
        EXPECT_EQ(ids, *c.ids);
        EXPECT_EQ(r->temMais, c.temMais);
        EXPECT_EQ(r->proximoOffset, c.proximo);
    }

    const auto r = Json::decodificar<TodosLancamentosResposta>(
        R"({"lancamentos":[{"id":"7","ticker":"petr4","tipo":"venda","qtd":10,"preco":25.5,"total":255,)"
        R"("data":"2026-03-02","observacao":"o"}]})");
    ASSERT_TRUE(r.ok());
    // The ticker is expected in lower case, as sent: decoding does not normalise it. The braces
    // follow the declaration order of the fields.
    EXPECT_EQ(r->lancamentos,
        (QList<LancamentoComTicker> { { QStringLiteral("petr4"),
            Lancamento { QStringLiteral("7"), QStringLiteral("venda"), 10, 25.5, 255,
                QStringLiteral("2026-03-02"), QStringLiteral("o") } } }));
}

} // namespace
