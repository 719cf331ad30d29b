/*
 * Checks how a month of the return history becomes the inspector's selection, by a click or by the
 * arrow keys, and how the keys that identify a load are written. The selection tests share a list
 * of three months, oldest first, and read the result from the navigation's context or as an index
 * into that list. The key tests compare exact strings, since two different inputs must not end in
 * the same key.
 */
#include "Base/Padroes.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/ChavesPatrimonio.h"
#include "Patrimonio/SelecaoMes.h"
#include "RelogioTeste.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three months of 2025 from March, invested 1000, 2000 and 3000.
QList<Rentabilidade::Mes> tresMeses()
{
    QList<Rentabilidade::Mes> meses;
    // For i = 2 this gives the key 2025/5, 3000 invested and the label "05/25". The list must stay
    // oldest first: the expected indices count from March at 0 to May at 2.
    for (int i = 0; i < 3; ++i) {
        Rentabilidade::Mes m;
        m.chave = { 2025, 3 + i };
        m.aplicado = 1000.0 * (i + 1);
        m.original.mes = QString::asprintf("%02d/25", 3 + i);
        meses.append(m);
    }
    return meses;
}

const ContextoInspector::Mes* comoMes(const std::optional<ContextoInspector>& c)
{
    return c ? c->como<ContextoInspector::Mes>() : nullptr;
}

TEST(SelecaoMes, AMonthCarriesWhatWasInvestedAtTheEndOfTheMonthBefore)
{
    Padroes padroes;
    RelogioTeste relogio;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    navegacao.definirPagina(Pagina::patrimonio);
    const QList<Rentabilidade::Mes> meses = tresMeses();

    // May is selected, so the amount carried is April's 2000, not May's own 3000.
    selecionarMes(meses.at(2), meses, navegacao);
    ASSERT_TRUE(comoMes(navegacao.contexto()));
    EXPECT_EQ(comoMes(navegacao.contexto())->mes.mes, QStringLiteral("05/25"));
    EXPECT_EQ(comoMes(navegacao.contexto())->aplicadoAnterior, 2000.0);

    // The oldest month, and a month the list no longer holds, have none.
    selecionarMes(meses.at(0), meses, navegacao);
    EXPECT_EQ(comoMes(navegacao.contexto())->aplicadoAnterior, std::nullopt);
    // A copy of April with another key and label: the month itself is still selected, but with no
    // place in the list there is no month before it to take an amount from.
    Rentabilidade::Mes fora = meses.at(1);
    fora.chave = { 2024, 1 };
    fora.original.mes = QStringLiteral("01/24");
    selecionarMes(fora, meses, navegacao);
    EXPECT_EQ(comoMes(navegacao.contexto())->mes.mes, QStringLiteral("01/24"));
    EXPECT_EQ(comoMes(navegacao.contexto())->aplicadoAnterior, std::nullopt);
}

TEST(SelecaoMes, ArrowKeysMoveWithinTheListAndStartFromTheLatestMonth)
{
    const QList<Rentabilidade::Mes> meses = tresMeses();
    const auto contextoDe = [&](qsizetype i) {
        return std::optional(SelecaoMes::contexto(meses.at(i), meses));
    };
    // `alvo` is the index expected after moving `passo` from the month in `contexto`.
    struct Caso {
        std::optional<ContextoInspector> contexto;
        int passo;
        qsizetype alvo;
    };
    const std::vector<Caso> casos = {
        { std::nullopt, +1, 2 }, // nothing selected: the latest month, either way
        { std::nullopt, -1, 2 },
        { ContextoInspector::ativo(QStringLiteral("PETR4")), -1, 2 }, // another kind of context
        { contextoDe(1), +1, 2 },
        { contextoDe(1), -1, 0 },
        { contextoDe(2), +1, 2 }, // the latest stays
        { contextoDe(0), -1, 0 }, // the oldest stays
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SelecaoMes::alvo(meses, c.contexto, c.passo), c.alvo);
    // With an empty list there is no latest month to fall back on, so no index comes back.
    EXPECT_FALSE(SelecaoMes::alvo({}, std::nullopt, +1));
    // A month no longer in the list counts as none selected.
    EXPECT_EQ(SelecaoMes::alvo(meses, ContextoInspector::mes(EvolucaoResposta::Mes { QStringLiteral("01/20") }, 1), -1), 2);
}

TEST(ChavesPatrimonio, TheLoadsKeysChangeExactlyWithTheirInputs)
{
    using Modo = CarteiraStore::Modo;
    // The 500 ms past the second become ".5"; a whole second still ends in ".0", and a missing
    // time is written as "0.0".
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(1763416800500, Qt::UTC);
    EXPECT_EQ(ChavesPatrimonio::tempo(t), QStringLiteral("1763416800.5"));
    EXPECT_EQ(ChavesPatrimonio::tempo(QDateTime::fromSecsSinceEpoch(1763416800, Qt::UTC)), QStringLiteral("1763416800.0"));
    EXPECT_EQ(ChavesPatrimonio::tempo(std::nullopt), QStringLiteral("0.0"));

    EXPECT_EQ(ChavesPatrimonio::evolucao(PeriodoEvolucao::vinteQuatro, std::nullopt, Modo::demonstracao),
        QStringLiteral("24m-0.0-demonstracao"));
    // Without goals the composition key ends in "-".
    EXPECT_EQ(ChavesPatrimonio::composicao(std::nullopt, Modo::conta, std::nullopt), QStringLiteral("0.0-conta-"));
    MetasCarteira metas;
    // Goals that exist but are empty give "[]", which keeps them apart from no goals at all.
    EXPECT_EQ(ChavesPatrimonio::composicao(std::nullopt, Modo::conta, metas), QStringLiteral("0.0-conta-[]"));
    // Given with FIIs first, yet the key lists Ações first: the order in which classes are stored
    // must not change the key.
    metas.alocacao = { { QStringLiteral("FIIs"), 15 }, { QStringLiteral("Ações"), 25 } };
    const QString com = ChavesPatrimonio::composicao(std::nullopt, Modo::conta, metas);
    EXPECT_EQ(com, QStringLiteral(R"(0.0-conta-[["Ações",25],["FIIs",15]])"));
    // Class names that hold the separators still give different keys.
    MetasCarteira a;
    // Pasted in unescaped, this single name with 1 would read [["A",5],["B",1]], exactly what the
    // two classes of `b` give.
    a.alocacao = { { QStringLiteral("A\",5],[\"B"), 1 } };
    MetasCarteira b;
    b.alocacao = { { QStringLiteral("A"), 5 }, { QStringLiteral("B"), 1 } };
    EXPECT_NE(ChavesPatrimonio::composicao(std::nullopt, Modo::conta, a),
        ChavesPatrimonio::composicao(std::nullopt, Modo::conta, b));
}

} // namespace
