#include "Componentes/ErroCarregamento.h"
#include "FixturaPatrimonio.h"
#include "Patrimonio/CartaoIsentometro.h"

#include <gtest/gtest.h>

namespace {

TodosLancamentosResposta umaPagina(bool temMais)
{
    Lancamento venda { QStringLiteral("v"), QStringLiteral("venda"), 100, 100, std::nullopt,
        QStringLiteral("2026-03-02"), std::nullopt };
    return { { { QStringLiteral("PETR4"), venda } }, temMais, std::nullopt };
}

class CartaoDestruido : public FixturaPatrimonio { };

} // namespace

// A card that goes while its load waits: the answer that comes later finds
// no card, asks for nothing more and keeps nothing for the next card.
TEST_F(CartaoDestruido, TheLoadsLateAnswerDoesNothing)
{
    struct Caso {
        const char* nome;
        bool retentativa; // the error view's retry, which the card's key does not cancel
        bool porAtivo; // the per-stock path, four requests in flight
    };
    const Caso casos[] = {
        { "the card's own load, paging", false, false },
        { "the card's own load, per stock", false, true },
        { "a retry, paging", true, false },
    };
    for (const Caso& c : casos) {
        CargaIsentometro::guardado().reset();
        servico = std::make_shared<ServicoPatrimonioFalso>();
        servico->carteiraFixa = Amostras::carteira({ "PETR4", "VALE3", "ITUB4", "BBAS3", "WEGE3", "ABEV3" });
        for (Ativo& a : servico->carteiraFixa.ativos)
            a.classe = QStringLiteral("Ações");
        criarStore();
        auto cartao = std::make_unique<CartaoIsentometro>(*store);
        cartao->show();
        passarEventos();
        ASSERT_EQ(servico->todos.quantos(), 1) << c.nome;
        qsizetype pagina = 0;
        if (c.retentativa) {
            // Fail everything: the error view and its retry.
            servico->todos.falhar(0);
            esperarAte([&] { return servico->porTicker.quantos() == 4; });
            for (qsizetype k = 0; k < 6; ++k) {
                esperarAte([&] { return servico->porTicker.quantos() > k; });
                servico->porTicker.falhar(k);
            }
            esperarAte([&] { return cartao->findChild<ErroCarregamento*>() != nullptr; });
            ErroCarregamento* erro = cartao->findChild<ErroCarregamento*>();
            ASSERT_TRUE(erro) << c.nome;
            erro->botaoTentar()->click();
            passarEventos();
            ASSERT_EQ(servico->todos.quantos(), 2) << c.nome;
            pagina = 1;
        } else if (c.porAtivo) {
            servico->todos.falhar(0);
            esperarAte([&] { return servico->porTicker.quantos() == 4; });
            ASSERT_EQ(servico->porTicker.quantos(), 4) << c.nome;
        }
        const qsizetype paginas = servico->todos.quantos();
        const qsizetype porAtivo = servico->porTicker.quantos();

        cartao.reset();
        // What the card's own load waited on is called off; a retry is not.
        if (c.porAtivo) {
            for (qsizetype k = 0; k < porAtivo; ++k)
                EXPECT_TRUE(servico->porTicker.cancelado(k)) << c.nome << ' ' << k;
        } else {
            EXPECT_EQ(servico->todos.cancelado(pagina), !c.retentativa) << c.nome;
        }

        // The late answers: one that asks for more, or every stock.
        if (c.porAtivo) {
            for (qsizetype k = 0; k < porAtivo; ++k)
                if (!servico->porTicker.lista.at(k).promessa.tarefa().concluida())
                    servico->porTicker.responder(k, LancamentosResposta {});
        } else if (!servico->todos.lista.at(pagina).promessa.tarefa().concluida()) {
            servico->todos.responder(pagina, umaPagina(true));
        }
        passarEventos();
        passarEventos();
        EXPECT_EQ(servico->todos.quantos(), paginas) << c.nome << ": a next page was asked";
        EXPECT_EQ(servico->porTicker.quantos(), porAtivo) << c.nome << ": another stock was asked";
        EXPECT_FALSE(CargaIsentometro::guardado()) << c.nome << ": a result was kept";

        // A new card under the same key asks afresh.
        CartaoIsentometro nova(*store);
        nova.show();
        passarEventos();
        EXPECT_EQ(servico->todos.quantos(), paginas + 1) << c.nome;
    }
}
