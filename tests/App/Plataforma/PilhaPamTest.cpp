/*
 * Checks how PilhaPam::ler sums up a service file, and the files it includes, without running PAM.
 * The expected values show three flags in order: the service was found, an auth line can check
 * somebody, and a fingerprint module is among them. Each test writes its files to a temporary
 * folder first and then compares the flags.
 */
#include "Plataforma/PilhaPam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PilhaPamTeste : public ::testing::Test {
protected:
    void escrever(const QString& nome, const QByteArray& texto)
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    PilhaPam ler(const QString& servico) { return PilhaPam::ler(servico, pasta.path()); }

    QTemporaryDir pasta;
};

} // namespace

TEST_F(PilhaPamTeste, FollowsIncludesToWhatAuthenticates)
{
    // Only the uncommented module line may count; tabs and a bracketed control with a space inside
    // must not upset the parsing.
    escrever(QStringLiteral("common-auth"),
        "# comment pam_fprintd.so\n"
        "auth\t[success=2 default=ignore]\tpam_fprintd.so max-tries=1 timeout=10\n"
        "auth [success=1 default=ignore] pam_unix.so nullok\n"
        "auth requisite pam_deny.so\n");
    escrever(QStringLiteral("senha"), "auth required pam_unix.so\n");
    escrever(QStringLiteral("login"),
        "auth optional pam_faildelay.so delay=3000000\n"
        "@include common-auth\n"
        "session required pam_limits.so\n");
    escrever(QStringLiteral("pilha"), "auth substack senha\n");
    // Two levels deep, through `include` and then `substack`. The fingerprint module stands on an
    // account line, so the third flag stays false.
    escrever(QStringLiteral("inclui"), "-auth include pilha\naccount required pam_fprintd.so\n");

    EXPECT_EQ(ler(QStringLiteral("login")), (PilhaPam { true, true, true }));
    EXPECT_EQ(ler(QStringLiteral("inclui")), (PilhaPam { true, true, false }));
}

TEST_F(PilhaPamTeste, StacksThatCanCheckNobody)
{
    escrever(QStringLiteral("nega"), "auth requisite pam_deny.so\n@include nega\n");
    escrever(QStringLiteral("vazia"), "# nothing\n\n");
    // pam_unix alone is not enough: on session and password lines it authenticates nobody.
    escrever(QStringLiteral("sessao"), "session required pam_unix.so\npassword required pam_unix.so\n");
    escrever(QStringLiteral("quebrada"), "auth include inexistente\n");
    EXPECT_EQ(ler(QStringLiteral("nega")), (PilhaPam { true, false, false }));
    EXPECT_EQ(ler(QStringLiteral("vazia")), (PilhaPam { true, false, false }));
    EXPECT_EQ(ler(QStringLiteral("sessao")), (PilhaPam { true, false, false }));
    // The service's own file exists and only its include is missing, so the first flag stays true,
    // unlike the next case.
    EXPECT_EQ(ler(QStringLiteral("quebrada")), (PilhaPam { true, false, false }));
    EXPECT_EQ(ler(QStringLiteral("inexistente")), PilhaPam {});
    // A name is a service, never a path.
    EXPECT_EQ(PilhaPam::ler(QStringLiteral("../") + QDir(pasta.path()).dirName() + QStringLiteral("/nega"),
                  pasta.path()),
        PilhaPam {});
    EXPECT_EQ(ler(QString()), PilhaPam {});
}

TEST_F(PilhaPamTeste, IncludeCyclesEnd)
{
    escrever(QStringLiteral("a"), "@include b\nauth required pam_unix.so\n");
    escrever(QStringLiteral("b"), "auth include a\n");
    // The way back from b into a is cut, yet the rest of a is still read: its pam_unix line sets
    // the second flag.
    EXPECT_EQ(ler(QStringLiteral("a")), (PilhaPam { true, true, false }));
}
