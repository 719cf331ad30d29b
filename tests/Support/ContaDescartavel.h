#pragma once

// A throw-away system account with a known password, for the tests that run
// a real PAM stack (the lock's).

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace ContaDescartavelDetalhe {

inline bool executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {})
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted())
        return false;
    p.write(entrada);
    p.closeWriteChannel();
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace ContaDescartavelDetalhe

// A throw-away account with a known password, for a real PAM stack. Only
// root can make one (and only root's pam_unix reads another account's
// password), so the tests that need it skip elsewhere.
class ContaDescartavel {
public:
    ContaDescartavel()
    {
        if (::geteuid() != 0)
            return;
        const QString useradd = QStandardPaths::findExecutable(QStringLiteral("useradd"));
        const QString chpasswd = QStandardPaths::findExecutable(QStringLiteral("chpasswd"));
        if (useradd.isEmpty() || chpasswd.isEmpty())
            return;
        removerSobras();
        nome = QStringLiteral("dovat%1x%2").arg(::getpid()).arg(QRandomGenerator::system()->bounded(100000));
        senha = QStringLiteral("S3nha-%1 ção").arg(QRandomGenerator::system()->generate());
        // Another test program may hold the account files' lock for a moment.
        bool feita = false;
        for (int tentativa = 0; tentativa < 5 && !feita; ++tentativa)
            feita = ContaDescartavelDetalhe::executar(useradd,
                { QStringLiteral("-M"), QStringLiteral("-N"), QStringLiteral("-s"),
                    QStringLiteral("/usr/sbin/nologin"), nome });
        if (!feita) {
            nome.clear();
            return;
        }
        criada = ContaDescartavelDetalhe::executar(chpasswd, {}, (nome + u':' + senha + u'\n').toUtf8());
    }
    ~ContaDescartavel()
    {
        if (!nome.isEmpty())
            ContaDescartavelDetalhe::executar(
                QStandardPaths::findExecutable(QStringLiteral("userdel")), { QStringLiteral("-f"), nome });
    }

    QString nome;
    QString senha;
    bool criada = false;

private:
    // Accounts left by a test program that crashed before cleaning up: the
    // name carries the program's process id.
    static void removerSobras()
    {
        QFile passwd(QStringLiteral("/etc/passwd"));
        if (!passwd.open(QIODevice::ReadOnly))
            return;
        static const QRegularExpression padrao(QStringLiteral("^dovat([0-9]+)x[0-9]+$"));
        const QString userdel = QStandardPaths::findExecutable(QStringLiteral("userdel"));
        for (const QByteArray& linha : passwd.readAll().split('\n')) {
            const QString conta = QString::fromUtf8(linha.left(linha.indexOf(':')));
            const QRegularExpressionMatch m = padrao.match(conta);
            if (m.hasMatch() && !QFile::exists(QStringLiteral("/proc/") + m.captured(1))
                && !userdel.isEmpty())
                ContaDescartavelDetalhe::executar(userdel, { QStringLiteral("-f"), conta });
        }
    }
};
