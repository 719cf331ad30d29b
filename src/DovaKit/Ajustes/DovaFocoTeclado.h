#pragma once

#include <QObject>

class QWidget;

// Keeps each window's mark that the keyboard moved its focus
// (Qt::WA_KeyboardFocusChange, which `DovaButtonStyle::focoVisivel` and the
// style options read) true to its name. Qt sets the mark when Tab, Backtab,
// an arrow or a shortcut moves the focus and never clears it, so after one
// Tab every later click left a ring behind, and a window shown again opened
// with one. Here a press of the pointer clears it in the window pressed, a
// window that is shown starts without it, and focus that code moves right
// after a key (Return to the next field) counts as the keyboard's.
class DovaFocoTeclado final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaFocoTeclado)

public:
    // Watches the whole application from now on; once per application.
    static void instalar();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit DovaFocoTeclado(QObject* pai);
    static void marcar(QWidget* janela, bool teclado);

    // The last input was a key (not a pointer).
    bool m_teclado = false;
};
