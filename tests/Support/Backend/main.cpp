// dova-backend: the local backend as a program, for tests that start the
// real application against it. It listens on 127.0.0.1 only, prints its base
// address on the first line of its output, and serves until its input ends
// or says "sair". "expirar" on its input ends every access token given so far.
//
//   dova-backend [--posicoes N] [--semente N] [--hoje yyyy-MM-dd]
//                [--validade SECONDS] [--confirmar-email] [--textos-longos N]

#include "BackendLocal.h"

#include "Base/Fuso.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>

#include <cstdio>
#include <unistd.h>

// Turns the command line into the backend's options, starts the backend and hands control to Qt's
// event loop. The address is printed only once the backend has a port, so a reader that gets the
// first line can connect at once. From then on standard input drives the program: a notifier on
// the same loop gathers bytes into lines and runs each known command between the backend's other
// work. The exit code is 2 for a bad day and 1 when there is no port.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser linha;
    linha.addHelpOption();
    const QCommandLineOption posicoes(QStringLiteral("posicoes"), QStringLiteral("Positions of the account."),
        QStringLiteral("n"), QStringLiteral("150"));
    const QCommandLineOption semente(QStringLiteral("semente"), QStringLiteral("Seed of the account."),
        QStringLiteral("n"), QStringLiteral("2026"));
    const QCommandLineOption hoje(QStringLiteral("hoje"), QStringLiteral("The account's today (yyyy-MM-dd)."),
        QStringLiteral("dia"));
    const QCommandLineOption validade(QStringLiteral("validade"),
        QStringLiteral("Seconds an access token lives."), QStringLiteral("s"), QStringLiteral("3600"));
    const QCommandLineOption confirmar(QStringLiteral("confirmar-email"),
        QStringLiteral("A sign-up waits for the e-mail's confirmation."));
    const QCommandLineOption longos(QStringLiteral("textos-longos"),
        QStringLiteral("A hostile server: every text its answers show this many characters long."),
        QStringLiteral("n"), QStringLiteral("0"));
    linha.addOptions({ posicoes, semente, hoje, validade, confirmar, longos });
    linha.process(app);

    Backend::BackendLocal::Opcoes opcoes;
    // Text that is not a number reads as 0, so "abc" gives 1 position, and 5000 gives 2000.
    opcoes.conta.posicoes = std::clamp(linha.value(posicoes).toInt(), 1, 2000);
    opcoes.conta.semente = linha.value(semente).toULongLong();
    opcoes.validadeSegundos = std::max(1LL, linha.value(validade).toLongLong());
    opcoes.confirmarEmail = linha.isSet(confirmar);
    opcoes.textosLongos = std::clamp<qsizetype>(linha.value(longos).toLongLong(), 0, 1'000'000);
    if (linha.isSet(hoje)) {
        const QDate dia = QDate::fromString(linha.value(hoje), QStringLiteral("yyyy-MM-dd"));
        if (!dia.isValid()) {
            std::fputs("dova-backend: --hoje takes a day as yyyy-MM-dd\n", stderr);
            return 2;
        }
        // The clock stands still at 15:00 in São Paulo for the whole run, since the lambda returns
        // its own copy. Without --hoje the options keep the clock they came with.
        const QDateTime instante(dia, QTime(15, 0), Fuso::saoPaulo());
        opcoes.relogio = [instante] { return instante; };
    }
    Backend::BackendLocal backend(opcoes);
    if (backend.base().port() <= 0) {
        std::fputs("dova-backend: could not listen on 127.0.0.1\n", stderr);
        return 1;
    }
    std::printf("%s\n", backend.base().toString().toUtf8().constData());
    // Output to a pipe is buffered in full, so without the flush a parent process would wait for
    // an address still held here.
    std::fflush(stdout);

    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pendente;
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&] {
        char bloco[256];
        const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
        // Zero is the end of the input and a negative count a failed read; both end the program.
        // An ended input stays readable, so the notifier is switched off to keep it from firing
        // again before the loop stops.
        if (n <= 0) {
            entrada.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pendente.append(bloco, n);
        qsizetype fim;
        // One read may bring half a line or several. "expirar\nsa" runs the first command and
        // keeps "sa" until "ir\n" arrives; a last line with no newline is never run.
        while ((fim = pendente.indexOf('\n')) >= 0) {
            const QByteArray comando = pendente.left(fim).trimmed();
            pendente.remove(0, fim + 1);
            if (comando == "sair")
                QCoreApplication::quit();
            else if (comando == "expirar")
                backend.expirarTokens();
        }
    });
    return QCoreApplication::exec();
}
