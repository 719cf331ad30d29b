// The yardstick of the start-up benchmark: an empty QMainWindow that says
// "pintada" once it has painted, and ends at "sair" on its input.

#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QSocketNotifier>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// As the program does under DOVA_FASES=1: "fase <name> <ns>" on the
// monotonic clock.
void fase(const char* nome)
{
    const char* pedidas = std::getenv("DOVA_FASES");
    if (!pedidas || std::strcmp(pedidas, "1") != 0)
        return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    std::printf("fase %s %lld\n", nome, static_cast<long long>(ns));
    std::fflush(stdout);
}

class Janela final : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QMainWindow::paintEvent(evento);
        if (m_pintada)
            return;
        m_pintada = true;
        QMetaObject::invokeMethod(
            this,
            [] {
                fase("pintada");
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
    fase("main");
    QApplication app(argc, argv);
    fase("aplicacao");
    Janela janela;
    janela.setWindowTitle(QStringLiteral("Bare"));
    janela.resize(1100, 700);
    janela.show();
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&entrada] {
        char bloco[64];
        if (::read(STDIN_FILENO, bloco, sizeof bloco) <= 0)
            entrada.setEnabled(false);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
