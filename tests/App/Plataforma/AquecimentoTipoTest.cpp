#include "Esperar.h"
#include "Plataforma/Aquecimento.h"
#include "Simbolos/DovaSymbol.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <optional>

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

// Runs a warm-up that is never answered until it ends by itself.
void esperarAquecimento(RegistroTipo& r)
{
    const AquecimentoTipo tipo([&] { ++r.antes; }, [&] { return ++r.perguntas, false; });
    int antes = -1;
    ASSERT_TRUE(esperarAte([&] {
        const bool parado = r.perguntas == antes;
        antes = r.perguntas;
        passarEventos();
        return parado;
    }));
}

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
    // Never answered: every style, the painter's threads and every symbol
    // once, then it ends by itself.
    {
        RegistroTipo r;
        esperarAquecimento(r);
        EXPECT_EQ(r.antes, 1);
        const int simbolos = int(DovaSymbol::nomes().size());
        // The theme's turn (the threads' too), one per style and one per symbol.
        EXPECT_GT(r.perguntas, 8 + 1 + simbolos);
        EXPECT_LT(r.perguntas, 40 + 1 + simbolos);
        EXPECT_FALSE(DovaSymbol::lerAdiante());
    }
}

TEST(AquecimentoTipo, StartsThePaintersThreadsBeforeTheFirstPaint)
{
    const auto linhas = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    const qsizetype antes = linhas();
    RegistroTipo r;
    esperarAquecimento(r);
    // The pool the painter splits large translucent fills among is running
    // (how many threads a fill then adds depends on how quickly they free).
    EXPECT_GT(linhas(), antes);
    EXPECT_FALSE(iniciarLinhasDePintura());
    // A fill split among them still fills every line.
    QImage janela(1320, 800, QImage::Format_ARGB32_Premultiplied);
    janela.fill(Qt::white);
    QPainter p(&janela);
    p.fillRect(janela.rect(), QColor(0, 0, 0, 40));
    p.end();
    for (const int y : { 0, 63, 64, 400, 799 })
        EXPECT_EQ(janela.pixelColor(660, y), QColor(215, 215, 215)) << y;
}

} // namespace

// The painter's threads need no font: they start before the theme, which may
// wait for the interface face's registration.
TEST(AquecimentoTipo, StartsThePaintersThreadsBeforeTheTheme)
{
    std::optional<bool> iniciadasNoTema;
    RegistroTipo r;
    const AquecimentoTipo tipo(
        [&] {
            ++r.antes;
            // False: someone started them already.
            iniciadasNoTema = !iniciarLinhasDePintura();
        },
        [&] { return ++r.perguntas, r.antes > 0; });
    ASSERT_TRUE(esperarAte([&] { return r.antes > 0; }));
    ASSERT_TRUE(iniciadasNoTema.has_value());
    EXPECT_TRUE(*iniciadasNoTema);
}

// The symbols' drawings are read on the warm-up thread (once the keychain's
// warm-up ended), beside the main thread's work: the first window finds every
// one read, and draws them on its own thread as before.
TEST(Aquecimento, ReadsEverySymbolsDrawingOffTheMainThread)
{
    std::atomic<bool> esperouChaveiro = false;
    {
        const Aquecimento aquecimento({}, [&] { esperouChaveiro = true; });
    }
    EXPECT_TRUE(esperouChaveiro);
    EXPECT_FALSE(DovaSymbol::lerAdiante());
    const QImage globo = DovaSymbol::pixmap(QStringLiteral("globe"), Qt::black, 16, 1.0).toImage();
    ASSERT_FALSE(globo.isNull());
    int tinta = 0;
    for (int y = 0; y < globo.height(); ++y)
        for (int x = 0; x < globo.width(); ++x)
            tinta += qAlpha(globo.pixel(x, y)) > 0;
    EXPECT_GT(tinta, 30);
}
