#include "ArvoreAcessivel.h"
#include "Componentes/Adiado.h"
#include "Componentes/PilhaVistas.h"
#include "Esperar.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A view that redraws once per turn of the event loop when asked, like the
// pages do, and counts its redraws; one part inside it does the same.
class VistaContada final : public QWidget {
public:
    explicit VistaContada(const QString& texto, QWidget* pai = nullptr) : QWidget(pai)
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(texto, this));
        l->addWidget(m_parte);
    }

    int redesenhos = 0;
    int redesenhosParte = 0;
    // Whether the view was on show when it last redrew.
    bool visivelAoRedesenhar = false;
    QWidget* m_parte = new QWidget(this);
    Adiado redesenho { this, [this] {
                          ++redesenhos;
                          visivelAoRedesenhar = isVisible();
                      } };
    Adiado redesenhoParte { m_parte, [this] { ++redesenhosParte; } };
};

// A part that counts the sizes it was given.
class ParteMedida final : public QWidget {
public:
    using QWidget::QWidget;
    QList<QSize> tamanhos;

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        tamanhos.append(evento->size());
        QWidget::resizeEvent(evento);
    }
};

struct Pilha {
    QWidget janela;
    PilhaVistas* pilha = new PilhaVistas(&janela);
    VistaContada* a = new VistaContada(QStringLiteral("first view"));
    VistaContada* b = new VistaContada(QStringLiteral("second view"));

    Pilha()
    {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(pilha);
        pilha->adicionar(a);
        pilha->adicionar(b);
        pilha->mostrar(a);
        janela.show();
        passarEventos();
    }

    // A third view, added out of sight in a 500 × 400 window, whose part
    // records every size it is given.
    std::pair<VistaContada*, ParteMedida*> terceiraMedida()
    {
        janela.resize(500, 400);
        passarEventos();
        auto* c = new VistaContada(QStringLiteral("third view"));
        auto* parte = new ParteMedida(c);
        c->layout()->addWidget(parte);
        pilha->adicionar(c);
        return { c, parte };
    }
};

} // namespace

// Out of sight a view does no work on a change, however many come: it runs
// each asked-for redraw once when it shows again, before it is on screen.
TEST(PilhaVistas, AViewOutOfSightRedrawsOnceWhenItShowsAgain)
{
    Pilha p;
    for (int i = 0; i < 5; ++i) {
        p.b->redesenho.pedir();
        p.b->redesenhoParte.pedir();
    }
    passarEventos();
    EXPECT_EQ(p.b->redesenhos, 0);
    EXPECT_EQ(p.b->redesenhosParte, 0);

    // The view on show redraws on the next turn, as always.
    p.a->redesenho.pedir();
    passarEventos();
    EXPECT_EQ(p.a->redesenhos, 1);

    p.pilha->mostrar(p.b);
    EXPECT_EQ(p.b->redesenhos, 1);
    EXPECT_EQ(p.b->redesenhosParte, 1);
    EXPECT_FALSE(p.b->visivelAoRedesenhar);
    EXPECT_TRUE(p.b->isVisible());
    EXPECT_FALSE(p.a->isVisible());
    passarEventos();
    EXPECT_EQ(p.b->redesenhos, 1);

    // Shown, it follows changes again; the one left sleeps in its turn.
    p.b->redesenho.pedir();
    p.a->redesenho.pedir();
    passarEventos();
    EXPECT_EQ(p.b->redesenhos, 2);
    EXPECT_EQ(p.a->redesenhos, 1);
}

// Redraws waiting in a view that goes are forgotten with it; nothing it
// leaves keeps another widget asleep.
TEST(PilhaVistas, DiscardedViewsTakeWhatTheyWaitedForWithThem)
{
    Pilha p;
    p.b->redesenhoParte.pedir();
    p.b->redesenho.pedir();
    p.pilha->descartar(p.b);
    passarEventos();
    EXPECT_EQ(p.pilha->vistas(), QList<QWidget*>({ p.a }));
    EXPECT_FALSE(Adiado::dormente(p.a));

    auto c = std::make_unique<QWidget>();
    EXPECT_FALSE(Adiado::dormente(c.get()));
    int vezes = 0;
    Adiado acao(c.get(), [&vezes] { ++vezes; });
    acao.pedir();
    passarEventos();
    EXPECT_EQ(vezes, 1);
}

// Only the view on show is in the accessibility tree: a hidden widget would
// still be there as an invisible node whose texts can be read.
TEST(PilhaVistas, OnlyTheViewOnShowIsInTheAccessibilityTree)
{
    Pilha p;
    const auto arvore = [&p] { return ArvoreAcessivel::de(&p.janela); };
    EXPECT_TRUE(arvore().menciona(QStringLiteral("first view")));
    EXPECT_FALSE(arvore().menciona(QStringLiteral("second view")));
    p.pilha->mostrar(p.b);
    EXPECT_FALSE(arvore().menciona(QStringLiteral("first view")));
    EXPECT_TRUE(arvore().menciona(QStringLiteral("second view")));
    p.pilha->mostrar(nullptr);
    EXPECT_FALSE(arvore().menciona(QStringLiteral("first view")));
    EXPECT_FALSE(arvore().menciona(QStringLiteral("second view")));
}

// A redraw asked while the view was on show, whose turn comes once it is out
// of sight (the page was left in between), waits for its return too.
TEST(PilhaVistas, ARedrawAskedJustBeforeTheViewLeavesWaitsForItsReturn)
{
    Pilha p;
    p.a->redesenho.pedir();
    p.a->redesenhoParte.pedir();
    p.pilha->mostrar(p.b);
    passarEventos();
    EXPECT_EQ(p.a->redesenhos, 0);
    EXPECT_EQ(p.a->redesenhosParte, 0);
    p.a->redesenho.pedir();
    passarEventos();

    p.pilha->mostrar(p.a);
    EXPECT_EQ(p.a->redesenhos, 1);
    EXPECT_EQ(p.a->redesenhosParte, 1);
    EXPECT_FALSE(p.a->visivelAoRedesenhar);
    passarEventos();
    EXPECT_EQ(p.a->redesenhos, 1);
}

// A view shows at the stack's size, laid out once: never at half of it on
// the way, while the view it replaces is still on show; and showing it again
// lays nothing out.
TEST(PilhaVistas, AViewIsLaidOutOnceAtTheStacksSizeWhenItShows)
{
    Pilha p;
    const auto [c, parte] = p.terceiraMedida();
    p.pilha->mostrar(c);
    passarEventos();
    EXPECT_EQ(c->geometry(), p.pilha->rect());
    ASSERT_FALSE(parte->tamanhos.isEmpty());
    for (QSize t : std::as_const(parte->tamanhos))
        EXPECT_EQ(t, parte->size());

    const qsizetype vezes = parte->tamanhos.size();
    p.pilha->mostrar(p.a);
    passarEventos();
    p.pilha->mostrar(c);
    passarEventos();
    EXPECT_EQ(parte->tamanhos.size(), vezes);
}

// Prepared, a view out of sight does now what showing it would do: what it
// asked for while asleep runs (and it sleeps again), and it is laid out at
// the stack's size, its parts too; showing it later resizes nothing. It
// stays out of sight and out of the accessibility tree.
TEST(PilhaVistas, APreparedViewIsLaidOutAtItsShowingSizeWhileOutOfSight)
{
    Pilha p;
    const auto [c, parte] = p.terceiraMedida();
    c->redesenho.pedir();
    passarEventos();
    ASSERT_EQ(c->redesenhos, 0);
    ASSERT_TRUE(parte->tamanhos.isEmpty());

    p.pilha->preparar(c);
    EXPECT_EQ(c->redesenhos, 1);
    EXPECT_FALSE(c->visivelAoRedesenhar);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(ArvoreAcessivel::de(&p.janela).menciona(QStringLiteral("third view")));
    EXPECT_EQ(c->size(), p.pilha->size());
    ASSERT_EQ(parte->tamanhos.size(), 1);
    EXPECT_EQ(parte->tamanhos.last(), parte->size());
    EXPECT_EQ(parte->width(), c->contentsRect().width() - c->layout()->contentsMargins().left()
            - c->layout()->contentsMargins().right());
    // Asleep again: a new request waits.
    c->redesenho.pedir();
    passarEventos();
    EXPECT_EQ(c->redesenhos, 1);

    p.pilha->mostrar(c);
    passarEventos();
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->redesenhos, 2);
    EXPECT_EQ(parte->tamanhos.size(), 1);
    EXPECT_EQ(c->geometry(), p.pilha->rect());

    // The view on show, or one of a stack out of sight, is left alone.
    p.pilha->preparar(c);
    EXPECT_EQ(parte->tamanhos.size(), 1);
}
