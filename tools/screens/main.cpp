// dova-screens: renders every scene in light and dark into PNG files.
//   dova-screens [OUTPUT FOLDER] [SCENE ...]
//   dova-screens --list      prints the name of every scene, one a line
// Run it under Xvfb (`./dova.sh screens`) so the pictures use the real
// window system and fonts; nothing is read from or written to the user's own
// settings.

#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "Cena.h"
#include "Entrada/MarcaD.h"
#include "Tema/TemaAplicacao.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

namespace {

// Waits (briefly) for the window system to show the widget, so what is saved
// is what a user would see.
void mostrar(QWidget& w)
{
    w.show();
    const QDeadlineTimer limite(3000);
    while (!limite.hasExpired() && !(w.windowHandle() && w.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A window resized while shown settles its layouts over a few turns of
    // the loop (a stage's new height, then its page's).
    const QDeadlineTimer assentar(100);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (!assentar.hasExpired());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dova-screens"));
    QApplication::setWindowIcon(MarcaD::icone());

    QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.contains(QStringLiteral("--list"))) {
        QTextStream saida(stdout);
        for (const Cena& cena : todasAsCenas())
            saida << cena.nome << '\n';
        return 0;
    }
    const QString pasta = argumentos.isEmpty() ? QStringLiteral("build/screens") : argumentos.takeFirst();
    if (!QDir().mkpath(pasta)) {
        QTextStream(stderr) << "Cannot create " << pasta << '\n';
        return 1;
    }

    Padroes padroes; // in memory: the user's settings are never touched
    AjustesDesktopFixos desktop;
    Aparencia aparencia(desktop);
    TemaAplicacao tema(aparencia, app);
    ContextoCena contexto { padroes, aparencia };

    const QList<Cena> cenas = todasAsCenas();
    int salvas = 0;
    bool falhou = false;
    for (const auto& [esquema, sufixo] :
        { std::pair { DovaAppearance::light, "claro" }, std::pair { DovaAppearance::dark, "escuro" } }) {
        aparencia.definirEscolha(esquema);
        for (const Cena& cena : cenas) {
            if (!argumentos.isEmpty() && !argumentos.contains(cena.nome))
                continue;
            std::unique_ptr<QWidget> w = cena.criar(contexto);
            w->setWindowTitle(cena.nome);
            w->resize(cena.tamanho.isEmpty() ? w->sizeHint() : cena.tamanho);
            mostrar(*w);
            const QString arquivo = QDir(pasta).filePath(cena.nome + u'-' + QLatin1String(sufixo) + u".png");
            if (w->grab().save(arquivo)) {
                QTextStream(stdout) << arquivo << '\n';
                ++salvas;
            } else {
                QTextStream(stderr) << "Cannot write " << arquivo << '\n';
                falhou = true;
            }
        }
    }
    if (salvas == 0) {
        QTextStream(stderr) << "No scene matched (--list prints their names).\n";
        return 1;
    }
    return falhou ? 1 : 0;
}
