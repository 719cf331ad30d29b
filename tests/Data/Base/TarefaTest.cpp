/*
 * Follows a result from the Promessa that produces it to the Tarefa that others wait on. Keeping
 * the promise ends its task and runs the waiting continuations, and depois chains a further step
 * whose end becomes that of the chain. The tests also cover the ways a task ends without a value:
 * a dropped promise, a cancelled chain and a context object that is gone.
 */
#include "Base/Tarefa.h"

#include "Esperar.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// Tests tell a cancelled end from an ordinary failure by cancelado, so cancelamento() must set it.
struct Erro {
    bool cancelado = false;
    int codigo = 0;
    static Erro cancelamento() { return {true, 0}; }
    bool operator==(const Erro&) const = default;
};

using T = Tarefa<int, Erro>;

TEST(Tarefa, ContinuationsRunOnceWhenThePromiseIsKeptAndNeverInsideEntao)
{
    Promessa<int, Erro> p;
    std::vector<int> vistos;
    p.tarefa().entao([&](const Resultado<int, Erro>& r) { vistos.push_back(r.valor()); });
    // Runs the waiting continuation before returning: vistos is checked with no turn of the event
    // loop in between.
    p.cumprir(7);
    p.cumprir(8); // ignored: a task ends once
    EXPECT_EQ(vistos, std::vector<int>{7});

    // Attached to a finished task: runs from the event loop.
    bool rodou = false;
    T::pronta(3).entao([&](const Resultado<int, Erro>&) { rodou = true; });
    EXPECT_FALSE(rodou);
    passarEventos();
    EXPECT_TRUE(rodou);
}

TEST(Tarefa, ADroppedPromiseEndsItsTaskAsCancelled)
{
    // Declared outside the block so that it outlives the promise.
    T tarefa;
    {
        Promessa<int, Erro> p;
        tarefa = p.tarefa();
        EXPECT_FALSE(tarefa.concluida());
    }
    ASSERT_TRUE(tarefa.concluida());
    EXPECT_TRUE(tarefa.resultado()->erro().cancelado);
}

TEST(Tarefa, CancellingAChainCancelsTheStepThatRunsAndEveryWaiterHearsIt)
{
    Promessa<int, Erro> primeira;
    Promessa<QString, Erro> segunda;
    int canceladasNaOrigem = 0;
    segunda.aoCancelar([&] { ++canceladasNaOrigem; });

    // This step returns a task, so the chain stays open until segunda ends and takes its type,
    // QString.
    auto cadeia = primeira.tarefa().depois([&](const Resultado<int, Erro>& r) {
        EXPECT_EQ(r.valor(), 1);
        return segunda.tarefa();
    });
    std::optional<Resultado<QString, Erro>> visto;
    cadeia.entao([&](const Resultado<QString, Erro>& r) { visto = r; });

    primeira.cumprir(1); // the chain now waits on the second step
    // The first step is over, so the cancel has to reach segunda: its handler runs once and it
    // ends as cancelled.
    cadeia.cancelar();

    EXPECT_EQ(canceladasNaOrigem, 1);
    ASSERT_TRUE(segunda.concluida());
    ASSERT_TRUE(visto);
    EXPECT_TRUE(visto->erro().cancelado);
    segunda.cumprir(QStringLiteral("late")); // changes nothing
    EXPECT_TRUE(cadeia.resultado()->erro().cancelado);
}

TEST(Tarefa, AStepThatGivesAResultMapsValuesAndPassesErrors)
{
    struct Caso {
        Resultado<int, Erro> entrada;
        Resultado<QString, Erro> esperado;
    };
    const std::vector<Caso> casos = {
        {5, QStringLiteral("5")},
        {falha(Erro{false, 42}), falha(Erro{false, 42})},
    };
    for (const auto& c : casos) {
        Promessa<int, Erro> p;
        // A step that returns a result ends the chain at once. It is called for failures too, so
        // it must pass the error on itself.
        auto mapeada = p.tarefa().depois([](const Resultado<int, Erro>& r) -> Resultado<QString, Erro> {
            if (!r)
                return falha(r.erro());
            return QString::number(r.valor());
        });
        p.cumprir(c.entrada);
        ASSERT_TRUE(mapeada.concluida());
        EXPECT_TRUE(*mapeada.resultado() == c.esperado);
    }
}

TEST(Tarefa, AContinuationWhoseContextIsGoneIsSkipped)
{
    Promessa<int, Erro> p;
    bool rodou = false;
    {
        QObject contexto;
        p.tarefa().entao(&contexto, [&](const Resultado<int, Erro>&) { rodou = true; });
    }
    p.cumprir(1);
    EXPECT_FALSE(rodou);

    // And a chained step whose context is gone ends as cancelled.
    Promessa<int, Erro> q;
    T cadeia;
    {
        QObject contexto;
        // The chain can't just be skipped like a plain continuation: left open, it would keep its
        // waiters waiting forever.
        cadeia = q.tarefa().depois(&contexto, [](const Resultado<int, Erro>& r) { return r; });
    }
    q.cumprir(2);
    ASSERT_TRUE(cadeia.concluida());
    EXPECT_TRUE(cadeia.resultado()->erro().cancelado);
}

} // namespace
