#pragma once

#include <QObject>

#include <functional>
#include <memory>

// An action run once on a later turn of the event loop however many times it
// is asked for before then, so a burst of store changes redraws once. It
// belongs to `dono` (a member of it): the pending turn goes with it.
//
// A view kept out of sight (a built page or inspector view that is not on
// show) is put to sleep: what its parts ask for meanwhile (or asked for just
// before, whose turn had not come yet) is not run on every change but waits,
// once per action, until the view is woken, which runs it at once, before
// the view shows again.
class Adiado final {
    Q_DISABLE_COPY_MOVE(Adiado)

public:
    Adiado(QObject* dono, std::function<void()> acao);
    ~Adiado();

    void pedir();
    bool pendente() const { return m_pendente; }

    // Puts `raiz` and everything under it to sleep.
    static void adormecer(QObject* raiz);
    // Wakes `raiz`: what was asked under it meanwhile runs now, in the order
    // asked. Nothing happens when it was not asleep.
    static void acordar(QObject* raiz);
    // Whether `objeto` or one of its ancestors sleeps.
    static bool dormente(const QObject* objeto);

    struct Sono;

private:
    void agendar();

    QObject* m_dono;
    std::function<void()> m_acao;
    bool m_pendente = false;
    // The sleep this action waits in, while it waits in one.
    std::weak_ptr<Sono> m_sono;
};
