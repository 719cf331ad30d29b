#pragma once

#include <QObject>

// What the desktop says about how the program should look: whether the user
// prefers a dark appearance, and whether animations should be left out. Each
// change is signalled once, when the value really changes.
class AjustesDesktop : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesDesktop)

public:
    explicit AjustesDesktop(QObject* pai = nullptr) : QObject(pai) { }

    virtual bool escuro() const = 0;
    virtual bool reduzirMovimento() const = 0;

Q_SIGNALS:
    void escuroMudou(bool escuro);
    void reduzirMovimentoMudou(bool reduzir);
};

// Settings that the program fixes itself: tests, the screenshot command, and
// a desktop with neither portal nor palette to ask.
class AjustesDesktopFixos final : public AjustesDesktop {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesDesktopFixos)

public:
    explicit AjustesDesktopFixos(bool escuro = false, QObject* pai = nullptr);

    bool escuro() const override { return m_escuro; }
    bool reduzirMovimento() const override { return m_reduzir; }

    void definirEscuro(bool escuro);
    void definirReduzirMovimento(bool reduzir);

private:
    bool m_escuro;
    bool m_reduzir = false;
};
