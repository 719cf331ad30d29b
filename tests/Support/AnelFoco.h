#pragma once

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

// Focus rings in widget tests: a window made active the way a user's is, and
// whether a control draws anything for the focus it has, by its picture
// against the one it has once the focus left it.
namespace AnelFoco {

inline void ativar(QWidget& janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(&janela);
    QApplication::processEvents();
}

// The control keeps its focus and the window its keyboard mark.
inline bool pintaFoco(QWidget& controle)
{
    QApplication::processEvents();
    if (!controle.hasFocus())
        return false;
    const QImage com = controle.grab().toImage();
    QWidget* janela = controle.window();
    const bool teclado = janela->testAttribute(Qt::WA_KeyboardFocusChange);
    controle.clearFocus();
    QApplication::processEvents();
    const QImage sem = controle.grab().toImage();
    controle.setFocus(Qt::ActiveWindowFocusReason);
    janela->setAttribute(Qt::WA_KeyboardFocusChange, teclado);
    QApplication::processEvents();
    return com != sem;
}

} // namespace AnelFoco
