/*
 * Checks two paths: a JSON answer read into a list of transactions and written back, and a typed
 * draft validated and turned into a movement. The JSON tests compare whole structures, so an
 * unexpected field value fails them as surely as a missing item. The draft tests start from the
 * valid purchase built by rascunho(), change some fields, and ask problema() for the first
 * complaint or movimento() for the result. The current time is passed in as hoje(), which keeps
 * the date checks independent of the real clock. The hidden mode is shared by the whole process,
 * so the test that switches it on puts the old value back.
 */
#include "Formularios/Lancamentos.h"

#include "Formato/Privacidade.h"
#include "TesteJson.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

// The user's own zone is the system zone: UTC, and Asia/Tokyo in the test
// command's second run.
namespace LancamentosTest {

// A wall-clock time in the user's own zone.
QDateTime local(int ano, int mes, int dia, int hora, int minuto = 0, int segundo = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo), QTimeZone::systemTimeZone());
}

// 15:00 on 5 March where the user is.
QDateTime hoje()
{
    // Mid-afternoon leaves room for a moment that is later than now but still on the same day.
    return local(2026, 3, 5, 15);
}

TEST(LancamentosResposta, EmptyAnswersReadAsNoTransactions)
{
    for (const char* texto :
        { R"({})", R"({"lancamentos": null})", R"({"ticker": null, "posicao": null})" }) {
        EXPECT_EQ(lerOk<LancamentosResposta>(texto), LancamentosResposta {}) << texto;
    }
    // An empty list is still written as an array, while an absent ticker or position leaves no key
    // at all.
    EXPECT_EQ(escritoOk(LancamentosResposta {}), json(R"({"lancamentos": []})"));
}

TEST(LancamentosResposta, ItemsWithoutQuantityOrPriceAreDropped)
{
    // Item b has a null quantity and item c has no price. Both go, and a and d keep their order.
    const auto r = lerOk<LancamentosResposta>(R"({
        "ticker": "PETR4",
        "posicao": {"qtd": 150, "pm": 31.2},
        "lancamentos": [
            {"id": "a", "tipo": "compra", "qtd": 100, "preco": 30, "total": 3000, "data": "2026-01-10"},
            {"id": "b", "tipo": "compra", "qtd": null, "preco": 30, "data": "2026-01-11"},
            {"id": "c", "tipo": "compra", "qtd": 10, "data": "2026-01-12"},
            {"id": "d", "tipo": "venda", "qtd": 50, "preco": 33.5, "data": "2026-02-01", "observacao": "parcial"}
        ]
    })");
    // The position is taken as sent, not worked out from the items: 100 bought less 50 sold would
    // give 50, yet 150 stays.
    const LancamentosResposta esperado { .ticker = u"PETR4"_qs,
        .posicao = LancamentosResposta::Posicao { 150.0, 31.2 },
        .lancamentos = {
            { u"a"_qs, u"compra"_qs, 100, 30, 3000.0, u"2026-01-10"_qs, std::nullopt },
            { u"d"_qs, u"venda"_qs, 50, 33.5, std::nullopt, u"2026-02-01"_qs, u"parcial"_qs },
        } };
    EXPECT_EQ(r, esperado);
    // What is written reads back the same.
    const QJsonValue escrito = escritoOk(r);
    // Index 1 is d because b and c are already gone. Its missing total is left out, not written as
    // null.
    EXPECT_EQ(escrito[u"lancamentos"][1], json(R"({"id": "d", "tipo": "venda", "qtd": 50, "preco": 33.5,
                                                   "data": "2026-02-01", "observacao": "parcial"})"));
    EXPECT_EQ(Json::ler<LancamentosResposta>(escrito).valor(), r);
}

TEST(LancamentosResposta, AnyOtherBrokenValueFailsTheWholeAnswer)
{
    // Only a missing or null quantity or price drops an item; a wrong type such as "10" fails
    // everything. The last case has neither value and would be dropped, but its text total still
    // fails the answer, so an item's other fields are checked before it is let go.
    for (const char* ruim : {
             R"([])",
             R"({"ticker": 4})",
             R"({"posicao": {"qtd": "10"}})",
             R"({"posicao": []})",
             R"({"lancamentos": {}})",
             R"({"lancamentos": [null]})",
             R"({"lancamentos": [{"id": "a", "tipo": "compra", "qtd": "10", "preco": 1, "data": "x"}]})",
             R"({"lancamentos": [{"tipo": "compra", "qtd": 10, "preco": 1, "data": "x"}]})",
             R"({"lancamentos": [{"id": 1, "tipo": "compra", "qtd": 10, "preco": 1, "data": "x"}]})",
             R"({"lancamentos": [{"id": "a", "qtd": 10, "preco": 1, "data": "x"}]})",
             R"({"lancamentos": [{"id": "a", "tipo": "compra", "qtd": 10, "preco": 1}]})",
             R"({"lancamentos": [{"id": "a", "tipo": "compra", "data": "x", "total": "1"}]})",
         }) {
        EXPECT_FALSE(Json::ler<LancamentosResposta>(json(ruim))) << ruim;
    }
}

TEST(Lancamento, ReadOnItsOwnRequiresQuantityAndPrice)
{
    // The leniency belongs to the list. A single item without a quantity is an error here.
    EXPECT_FALSE(Json::ler<Lancamento>(json(R"({"id": "a", "tipo": "compra", "preco": 1, "data": "x"})")));
    EXPECT_EQ(
        lerOk<Lancamento>(R"({"id": "a", "tipo": "compra", "qtd": 2, "preco": 1, "data": "x"})").qtd, 2.0);
}

RascunhoMovimento rascunho()
{
    return RascunhoMovimento { .ticker = u"PETR4"_qs,
        .tipo = Movimento::Tipo::compra,
        .quantidade = u"10"_qs,
        .preco = u"30,50"_qs,
        .data = hoje(),
        .posicao = 100 };
}

TEST(RascunhoMovimento, FirstProblemInTheFixedOrder)
{
    // Changes type and quantity together and leaves the position at 100. Against that,
    // 100,0000000005 is over by only 5e-10 and passes, while 100,5 is refused.
    const auto venda = [](const char* q) {
        return [q](RascunhoMovimento& r) {
            r.tipo = Movimento::Tipo::venda;
            r.quantidade = QString::fromUtf8(q);
        };
    };
    const struct {
        const char* caso;
        std::function<void(RascunhoMovimento&)> mudar;
        std::optional<QString> esperado;
    } casos[] = {
        { "valid", [](RascunhoMovimento&) {}, std::nullopt },
        { "no asset whatever else",
            [](RascunhoMovimento& r) {
                // All four fields are broken at once, so the answer shows that the asset is
                // checked first.
                r.ticker.clear();
                r.quantidade = u"x"_qs;
                r.preco.clear();
                r.data = hoje().addYears(1);
            },
            u"Choose the asset."_qs },
        { "a ticker of spaces is chosen", [](RascunhoMovimento& r) { r.ticker = u" "_qs; }, std::nullopt },
        { "quantity of letters", [](RascunhoMovimento& r) { r.quantidade = u"dez"_qs; },
            u"The quantity isn’t a number."_qs },
        { "quantity before price",
            [](RascunhoMovimento& r) {
                r.quantidade = u"dez"_qs;
                r.preco = u"trinta"_qs;
            },
            u"The quantity isn’t a number."_qs },
        { "empty quantity", [](RascunhoMovimento& r) { r.quantidade.clear(); }, u"Enter the quantity."_qs },
        { "quantity 0", [](RascunhoMovimento& r) { r.quantidade = u"0"_qs; }, u"Enter the quantity."_qs },
        { "negative quantity", [](RascunhoMovimento& r) { r.quantidade = u"−5"_qs; },
            u"Enter the quantity."_qs },
        { "sale of all", venda("100"), std::nullopt },
        { "sale within the tolerance", venda("100,0000000005"), std::nullopt },
        { "sale above the position", venda("100,5"), u"You have 100 to sell."_qs },
        { "sale above a fractional position",
            [](RascunhoMovimento& r) {
                r.tipo = Movimento::Tipo::venda;
                r.posicao = 0.5;
                r.quantidade = u"1"_qs;
            },
            u"You have 0,5 to sell."_qs },
        { "sale bound before the price",
            [](RascunhoMovimento& r) {
                // 101 exceeds the 100 held and the price is empty too; the sale limit is reported
                // first.
                r.tipo = Movimento::Tipo::venda;
                r.quantidade = u"101"_qs;
                r.preco.clear();
            },
            u"You have 100 to sell."_qs },
        { "purchase not bounded", [](RascunhoMovimento& r) { r.quantidade = u"1.000.000"_qs; },
            std::nullopt },
        { "price of letters", [](RascunhoMovimento& r) { r.preco = u"R$"_qs; },
            u"The price isn’t a number."_qs },
        { "empty price", [](RascunhoMovimento& r) { r.preco.clear(); }, u"Enter the price."_qs },
        { "price 0", [](RascunhoMovimento& r) { r.preco = u"0,00"_qs; }, u"Enter the price."_qs },
        { "later today", [](RascunhoMovimento& r) { r.data = local(2026, 3, 5, 23, 59, 59); }, std::nullopt },
        { "tomorrow", [](RascunhoMovimento& r) { r.data = local(2026, 3, 6, 0); },
            u"The date can’t be in the future."_qs },
    };
    for (const auto& c : casos) {
        // A fresh draft for each case keeps one change from leaking into the next.
        RascunhoMovimento r = rascunho();
        c.mudar(r);
        // The date is compared by day, not by instant: 23:59:59 today is after 15:00 yet passes,
        // and midnight tomorrow fails.
        EXPECT_EQ(r.problema(hoje()), c.esperado) << c.caso;
    }
}

TEST(RascunhoMovimento, SaleMessageHidesTheQuantityInHiddenMode)
{
    const bool antes = Privacidade::ativo();
    Privacidade::definir(true);
    RascunhoMovimento r = rascunho();
    r.tipo = Movimento::Tipo::venda;
    r.quantidade = u"200"_qs;
    // Selling 200 of 100 gives the usual refusal, with the held quantity masked.
    EXPECT_EQ(r.problema(hoje()), u"You have ••• to sell."_qs);
    // EXPECT_EQ does not leave the test on failure, so this line still runs after a mismatch.
    Privacidade::definir(antes);
}

TEST(RascunhoMovimento, BecomesTheMovementToRegister)
{
    RascunhoMovimento r = rascunho();
    r.tipo = Movimento::Tipo::venda;
    // The dot groups thousands and the comma marks decimals, giving 1234.5.
    r.quantidade = u"1.234,5"_qs;
    EXPECT_EQ(r.movimento(), (Movimento { u"PETR4"_qs, Movimento::Tipo::venda, 1234.5, 30.5, hoje() }));
    // movimento() does not report an unreadable price but turns it into 0, so a caller learns of
    // the problem only from problema().
    r.preco = u"?"_qs;
    EXPECT_EQ(r.movimento().preco, 0.0);
}

} // namespace LancamentosTest
