#include "Conta/InstanciaUnica.h"

#include "Esperar.h"

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

#include <sys/stat.h>

namespace {

// The second instance blocks while it hands over; it runs on a thread of its
// own so this thread's event loop can answer it.
bool entregarDeOutroProcesso(const QString& nome, const QUrl& url)
{
    auto futuro = std::async(std::launch::async, [nome, url] { return InstanciaUnica::entregar(nome, url); });
    esperarAte([&] { return futuro.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return futuro.get();
}

class InstanciaUnicaTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString nome = pasta.filePath(QStringLiteral("dova.sock"));
};

TEST_F(InstanciaUnicaTest, ASecondInstanceHandsItsUrlToTheRunningOne)
{
    EXPECT_FALSE(entregarDeOutroProcesso(nome, QUrl(QStringLiteral("dovacarteira://auth-callback?code=x"))));

    InstanciaUnica primeira(nome);
    ASSERT_TRUE(primeira.escutar());
    QList<QUrl> urls;
    int ativacoes = 0;
    QObject::connect(&primeira, &InstanciaUnica::urlRecebida, [&](const QUrl& u) { urls.append(u); });
    QObject::connect(&primeira, &InstanciaUnica::ativacaoPedida, [&] { ++ativacoes; });

    const std::vector<QUrl> casos = {
        QUrl(QStringLiteral("dovacarteira://auth-callback?code=abc&x=%20y")),
        QUrl(QStringLiteral("dovacarteira://auth-callback?error_description=N%C3%A3o")),
        QUrl(),
    };
    for (const QUrl& url : casos)
        EXPECT_TRUE(entregarDeOutroProcesso(nome, url)) << url.toString().toStdString();
    ASSERT_TRUE(esperarAte([&] { return urls.size() == 2 && ativacoes == 1; }));
    EXPECT_EQ(urls.at(0), casos.at(0));
    EXPECT_EQ(urls.at(1), casos.at(1));

    // Only this user may connect.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(nome).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);

    InstanciaUnica segunda(nome);
    EXPECT_FALSE(segunda.escutar());
}

TEST_F(InstanciaUnicaTest, GarbledOrOversizedMessagesAreDropped)
{
    InstanciaUnica primeira(nome);
    ASSERT_TRUE(primeira.escutar());
    QList<QUrl> urls;
    int ativacoes = 0;
    QObject::connect(&primeira, &InstanciaUnica::urlRecebida, [&](const QUrl& u) { urls.append(u); });
    QObject::connect(&primeira, &InstanciaUnica::ativacaoPedida, [&] { ++ativacoes; });

    const QList<QByteArray> mensagens = {
        QByteArray("HELLO dovacarteira://auth-callback?code=x\n"),
        QByteArray("DOVA1 ") + QByteArray(InstanciaUnica::tamanhoMaximo, 'a'),
        QByteArray("DOVA1 http://[::1\n"),
    };
    for (const QByteArray& mensagem : mensagens) {
        QLocalSocket socket;
        socket.connectToServer(nome);
        ASSERT_TRUE(esperarAte([&] { return socket.state() == QLocalSocket::ConnectedState; }));
        socket.write(mensagem);
        ASSERT_TRUE(esperarAte([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_TRUE(socket.readAll().isEmpty());
    }
    passarEventos();
    EXPECT_TRUE(urls.isEmpty());
    EXPECT_EQ(ativacoes, 0);
}

TEST_F(InstanciaUnicaTest, ASocketLeftByACrashIsReplaced)
{
    {
        // A file where the socket would be, with nobody listening.
        QFile resto(nome);
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    }
    InstanciaUnica nova(nome);
    ASSERT_TRUE(nova.escutar());
    int urls = 0;
    QObject::connect(&nova, &InstanciaUnica::urlRecebida, [&] { ++urls; });
    EXPECT_TRUE(entregarDeOutroProcesso(nome, QUrl(QStringLiteral("dovacarteira://auth-callback?code=1"))));
    ASSERT_TRUE(esperarAte([&] { return urls == 1; }));
}

} // namespace
