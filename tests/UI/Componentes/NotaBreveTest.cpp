#include "Componentes/NotaBreve.h"

#include "Esperar.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The copy note stays through the click that gave the command and the focus
// moving on (which take a tooltip away), then leaves by itself; a second copy
// replaces it rather than stacking another.
TEST(NotaBreve, CopyingSaysSoUntilTheNoteLeavesByItself)
{
    QPushButton outro(QStringLiteral("Elsewhere"));
    outro.show();
    QGuiApplication::clipboard()->clear();

    const QPoint ponto(300, 200);
    NotaBreve::copiar(QStringLiteral("# Carteira\n- PETR4"), ponto);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("# Carteira\n- PETR4"));
    NotaBreve* nota = NotaBreve::atual();
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->text(), QStringLiteral("Copied"));
    EXPECT_EQ(nota->textFormat(), Qt::PlainText);
    EXPECT_EQ(nota->geometry().top(), ponto.y());
    EXPECT_NEAR(nota->geometry().center().x(), ponto.x(), 1);

    for (QEvent::Type tipo : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent clique(tipo, QPointF(5, 5), outro.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
            tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&outro, &clique);
    }
    outro.setFocus();
    passarEventos();
    EXPECT_EQ(NotaBreve::atual(), nota);

    NotaBreve::mostrar(QStringLiteral("Copied"), QPoint(100, 100));
    EXPECT_EQ(NotaBreve::atual(), nota);
    EXPECT_EQ(nota->geometry().top(), 100);

    EXPECT_TRUE(esperarAte([] { return NotaBreve::atual() == nullptr; }));
}

} // namespace
