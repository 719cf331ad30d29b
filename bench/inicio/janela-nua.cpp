// The yardstick of the start-up benchmark: an empty QMainWindow that says
// "pintada" once it has painted, and ends at "sair" on its input.

#include "Base/Fases.h"

#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

// The first paint queues a report that runs from the event loop started in main, and input on
// stdin ends that same loop.
class Janela final : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QMainWindow::paintEvent(evento);
        if (m_pintada)
            return;
        m_pintada = true;
        // Queued, so the report waits until this paint event has returned; the flush is needed
        // because stdout into a pipe is block-buffered and a reader would go on waiting for the
        // line.
        QMetaObject::invokeMethod(
            this,
            [] {
                Fases::marcar("pintada");
                std::fputs("pintada\n", stdout);
                std::fflush(stdout);
            },
            Qt::QueuedConnection);
    }

private:
    bool m_pintada = false;
};

} // namespace

int main(int argc, char** argv)
{
    // Marked before QApplication exists, so the gap to the next mark is the cost of constructing
    // it.
    Fases::marcar("main");
    QApplication app(argc, argv);
    Fases::marcar("aplicacao");
    Janela janela;
    janela.setWindowTitle(QStringLiteral("Bare"));
    janela.resize(1100, 700);
    janela.show();
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&entrada] {
        char bloco[64];
        // The bytes are not compared: whatever arrives quits, and so does end of input, where the
        // descriptor stays readable and would keep firing the notifier.
        if (::read(STDIN_FILENO, bloco, sizeof bloco) <= 0)
            entrada.setEnabled(false);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
