#include "Esperar.h"
#include "Plataforma/Aquecimento.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// What the warm-up did, seen through the two calls it makes.
struct RegistroTipo {
    int antes = 0;
    int perguntas = 0;
    bool respondido = false;
    int perguntasAoResponder = -1;

    // The keychain's answer, posted as it comes from the keychain's thread.
    void responderDepois()
    {
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                respondido = true;
                perguntasAoResponder = perguntas;
            },
            Qt::QueuedConnection);
    }
};

TEST(AquecimentoTipo, LoadsWhileTheAnswerIsAwaitedAndGivesWayToItAtOnce)
{
    // Answered before the event loop turns: nothing is done (the store's
    // answer makes the theme then).
    {
        RegistroTipo r;
        r.responderDepois();
        const AquecimentoTipo tipo([&] { ++r.antes; }, [&] { return ++r.perguntas, r.respondido; });
        ASSERT_TRUE(esperarAte([&] { return r.respondido; }));
        passarEventos();
        EXPECT_EQ(r.antes, 0);
        EXPECT_EQ(r.perguntas, 1);
    }
    // Answered after the theme and two styles: the warm-up stops at the
    // next turn, so the answer waited for one style at most.
    {
        RegistroTipo r;
        const AquecimentoTipo tipo([&] { ++r.antes; },
            [&] {
                if (++r.perguntas == 3)
                    r.responderDepois();
                return r.respondido;
            });
        ASSERT_TRUE(esperarAte([&] { return r.respondido; }));
        passarEventos();
        EXPECT_EQ(r.antes, 1);
        EXPECT_EQ(r.perguntasAoResponder, 3);
        EXPECT_EQ(r.perguntas, 4);
    }
    // Never answered: every style is loaded once, then it ends by itself.
    {
        RegistroTipo r;
        const AquecimentoTipo tipo([&] { ++r.antes; }, [&] { return ++r.perguntas, false; });
        int antes = -1;
        ASSERT_TRUE(esperarAte([&] {
            const bool parado = r.perguntas == antes;
            antes = r.perguntas;
            passarEventos();
            return parado;
        }));
        EXPECT_EQ(r.antes, 1);
        EXPECT_GT(r.perguntas, 8); // the theme's turn, then one per style
        EXPECT_LT(r.perguntas, 40);
    }
}

} // namespace
