/*
 * Checks a segmented chooser, a cover that hides loading content behind bars, and a curve drawn
 * through points. The widget tests each build a window on the stack that owns what is put in it,
 * then compare state, geometry and what accessibility reads. The curve tests need no window: they
 * sample the path and compare coordinates.
 */
#include "ApoioComponentes.h"
#include "Componentes/Acessivel.h"
#include "Componentes/CurvaMonotona.h"
#include "Componentes/Redigido.h"
#include "Componentes/SeletorSegmentado.h"
#include "Esperar.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The chooser belongs to pai, so callers do not delete it. The tests rely on the order here:
// segment 0 is "carteira" and segment 1 is "mercado".
SeletorSegmentado* seletor(QWidget* pai, const QString& atual)
{
    return new SeletorSegmentado(QStringLiteral("Show"),
        { { QStringLiteral("carteira"), QStringLiteral("Portfolio") },
            { QStringLiteral("mercado"), QStringLiteral("Market") } },
        atual, TamanhoControle::small, pai);
}

} // namespace

TEST(SeletorSegmentado, AClickOrAnArrowChoosesAndTellsOnlyTheUsersChoice)
{
    QWidget janela;
    auto* s = seletor(&janela, QStringLiteral("mercado"));
    janela.show();
    QStringList escolhas;
    QObject::connect(s, &SeletorSegmentado::escolhido, [&](const QString& v) { escolhas.append(v); });
    EXPECT_EQ(s->atual(), QStringLiteral("mercado"));
    // Choosing from code says nothing; an unknown value changes nothing.
    s->definirAtual(QStringLiteral("carteira"));
    s->definirAtual(QStringLiteral("outro"));
    EXPECT_EQ(s->atual(), QStringLiteral("carteira"));
    EXPECT_EQ(escolhas.count(), 0);

    // click() goes through the button as a user's click does, so unlike definirAtual it must emit
    // escolhido, and just once.
    s->segmentos().at(1)->click();
    EXPECT_EQ(s->atual(), QStringLiteral("mercado"));
    EXPECT_EQ(escolhas, QStringList { QStringLiteral("mercado") });

    // From the keyboard: Left moves the choice to the first segment.
    janela.activateWindow();
    // Activation comes from the window system some time later, and a widget gets keyboard focus
    // only in the active window, so the test waits and stops here if it never comes.
    ASSERT_TRUE(esperarAte([&] { return janela.isActiveWindow(); }));
    s->segmentos().at(1)->setFocus();
    QKeyEvent esquerda(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the result can be checked at once.
    QApplication::sendEvent(s->segmentos().at(1), &esquerda);
    EXPECT_EQ(s->atual(), QStringLiteral("carteira"));
    EXPECT_EQ(escolhas, (QStringList { QStringLiteral("mercado"), QStringLiteral("carteira") }));
}

TEST(SeletorSegmentado, CanSpreadItsSegmentsEquallyOverTheWidthGiven)
{
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    // Without margins the chooser gets the whole 400, so each of the two segments is 200 wide and
    // the second starts at x = 200.
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* s = seletor(&janela, QStringLiteral("carteira"));
    s->preencherLargura();
    coluna->addWidget(s);
    janela.resize(400, 60);
    janela.show();
    EXPECT_EQ(s->width(), 400);
    EXPECT_EQ(s->segmentos().at(0)->width(), 200);
    EXPECT_EQ(s->segmentos().at(1)->x(), 200);
}

TEST(SeletorSegmentado, IsReadAsAGroupOfRadioButtons)
{
    QWidget janela;
    auto* s = seletor(&janela, QStringLiteral("carteira"));
    QAccessibleInterface* grupo = QAccessible::queryAccessibleInterface(s);
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->text(QAccessible::Name), QStringLiteral("Show"));
    QStringList nomes;
    for (QAbstractButton* b : s->segmentos()) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
        EXPECT_EQ(i->role(), QAccessible::RadioButton);
        // The star marks the checked segment, so one comparison of the list covers the names,
        // their order and the choice.
        nomes.append(i->text(QAccessible::Name) + (i->state().checked ? QStringLiteral("*") : QString()));
    }
    EXPECT_EQ(nomes, (QStringList { QStringLiteral("Portfolio*"), QStringLiteral("Market") }));
    // With equal hints, a layout that respects the minimum does not squeeze the chooser below its
    // preferred size.
    EXPECT_EQ(s->sizeHint(), s->minimumSizeHint());
}

TEST(Redigido, CoversItsContentWithBarsTheSizeOfItsTextsAndTakesNoClicks)
{
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    auto* conteudo = new QWidget;
    auto* interior = new QVBoxLayout(conteudo);
    interior->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(QStringLiteral("R$ 1.234,56"));
    auto* oculto = new QLabel(QStringLiteral("not shown"));
    // Hidden explicitly, the label stays hidden when the window shows, so of the three widgets
    // only two give a bar.
    oculto->hide();
    auto* botao = new QPushButton(QStringLiteral("Go"));
    interior->addWidget(rotulo);
    interior->addWidget(oculto);
    interior->addWidget(botao);
    auto* redigido = new Redigido(conteudo);
    coluna->addWidget(redigido);
    janela.resize(300, 200);
    janela.show();
    // Layout has to settle first, since the bars are compared with the positions and sizes of the
    // widgets.
    QApplication::processEvents();

    redigido->definirAtivo(true);
    QApplication::processEvents();
    const QList<QRectF> formas = Redigido::formas(conteudo);
    // One bar per visible leaf; the label's as wide as its text.
    ASSERT_EQ(formas.size(), 2);
    EXPECT_DOUBLE_EQ(formas.at(0).width(), QFontMetricsF(rotulo->font()).horizontalAdvance(rotulo->text()));
    EXPECT_DOUBLE_EQ(formas.at(0).left(), rotulo->x());
    EXPECT_LT(formas.at(0).height(), rotulo->height() + 1);
    // A button's bar takes the width of the widget, not that of its text as for a label.
    EXPECT_EQ(formas.at(1).width(), botao->width());
    // Nothing of the content is drawn; the cover reads "Loading".
    EXPECT_NE(conteudo->graphicsEffect(), nullptr);
    // The cover is found as the direct child that is not the content. Searching direct children
    // only keeps the content's own labels and button out of the result.
    QWidget* cobertura = nullptr;
    for (QWidget* w : redigido->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != conteudo)
            cobertura = w;
    ASSERT_NE(cobertura, nullptr);
    EXPECT_TRUE(cobertura->isVisible());
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(cobertura)->text(QAccessible::Name), QStringLiteral("Loading"));
    // What a click there reaches is the cover.
    const QPoint meio = botao->mapToGlobal(botao->rect().center());
    EXPECT_EQ(QApplication::widgetAt(meio), cobertura);

    // Turning it off must undo all of it: the effect that kept the content from being drawn, the
    // cover, and any mouse transparency. The same screen point then reaches the button again.
    redigido->definirAtivo(false);
    EXPECT_EQ(conteudo->graphicsEffect(), nullptr);
    EXPECT_FALSE(cobertura->isVisible());
    EXPECT_FALSE(conteudo->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(QApplication::widgetAt(meio), botao);
}

TEST(CurvaMonotona, NeverOvershootsItsPoints)
{
    // Gives the lowest and highest y over 401 samples, both ends included. The starting values lie
    // far outside the data, so the first sample replaces both.
    const auto extremos = [](const QPainterPath& p) {
        double menor = 1e9;
        double maior = -1e9;
        for (int i = 0; i <= 400; ++i) {
            const QPointF q = p.pointAtPercent(i / 400.0);
            menor = std::min(menor, q.y());
            maior = std::max(maior, q.y());
        }
        return std::pair { menor, maior };
    };
    // A peak stays at the peak; a plateau stays flat between its points.
    const auto [menorPico, maiorPico] = extremos(CurvaMonotona::linha({ { 0, 0 }, { 10, 10 }, { 20, 0 } }));
    EXPECT_NEAR(maiorPico, 10, 1e-6);
    EXPECT_NEAR(menorPico, 0, 1e-6);
    const QPainterPath plato = CurvaMonotona::linha({ { 0, 0 }, { 10, 10 }, { 20, 10 }, { 30, 40 } });
    int noPlato = 0;
    for (int i = 0; i <= 400; ++i) {
        const QPointF q = plato.pointAtPercent(i / 400.0);
        // The margin of 0.01 leaves out samples at the corners, where rounding could let in a
        // little of the neighbouring pieces.
        if (q.x() > 10.01 && q.x() < 19.99) {
            EXPECT_NEAR(q.y(), 10, 1e-6) << q.x();
            ++noPlato;
        }
    }
    // Guards the loop above, which would pass without checking anything if no sample fell on the
    // plateau.
    EXPECT_GT(noPlato, 10);
    // One move and three cubic pieces of three elements each: 1 + 3 × 3 = 10. Straight lines would
    // give only 4.
    EXPECT_EQ(CurvaMonotona::linha({ { 0, 0 }, { 10, 10 }, { 20, 10 }, { 30, 40 } }).elementCount(), 10);
    // Rising data draw a rising line.
    const QPainterPath subida = CurvaMonotona::linha({ { 0, 0 }, { 1, 1 }, { 2, 30 }, { 3, 31 } });
    // Starts below the first point's y of 0, so the first sample passes. The steep step from 1 to
    // 30 is the hard case: with slopes of 1 and 15 at the ends of the first piece, a plain cubic
    // would dip to -1.25 halfway.
    double anterior = -1;
    for (int i = 0; i <= 200; ++i) {
        const double y = subida.pointAtPercent(i / 200.0).y();
        EXPECT_GE(y, anterior - 1e-9);
        anterior = y;
    }
    // The area closes down to its base.
    const QPainterPath area = CurvaMonotona::area({ { 0, 5 }, { 10, 2 } }, 20);
    // From the highest point at y = 2 down to the base at 20 is a height of 18; y grows downwards.
    EXPECT_EQ(area.boundingRect(), QRectF(0, 2, 10, 18));
    EXPECT_TRUE(CurvaMonotona::linha({}).isEmpty());
}
