#include "Conta/GuardaSessaoKeychain.h"

#include "Esperar.h"
#include "ItemKeychain.h"
#include "Segredo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <qt6keychain/keychain.h>

namespace {

// The item as the keychain holds it, read past the store.
std::optional<QByteArray> itemBruto(const QString& conta)
{
    return itemKeychain(GuardaSessaoKeychain::servicoPadrao(), conta);
}

bool escreverBruto(const QString& conta, const QByteArray& dados)
{
    const auto fim = executarNoChaveiro([conta, dados] {
        auto* job = new QKeychain::WritePasswordJob(GuardaSessaoKeychain::servicoPadrao());
        job->setKey(conta);
        job->setTextData(QString::fromUtf8(dados));
        return job;
    });
    return fim && fim->erro == QKeychain::NoError;
}

class GuardaSessaoKeychainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuardaSessaoKeychain sonda(conta);
        const auto r = esperar(sonda.carregar());
        if (!r.ok())
            DOVA_SEM_KEYCHAIN();
    }

    void TearDown() override
    {
        GuardaSessaoKeychain limpeza(conta);
        (void)esperar(limpeza.apagar());
    }

    // A fresh store over the same item, as at the next start-up.
    std::optional<Sessao> relido()
    {
        GuardaSessaoKeychain outra(conta);
        EXPECT_TRUE(esperar(outra.carregar()).ok());
        return outra.ler();
    }

    // Each run its own item, so runs and programs never meet.
    const QString conta = QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Sessao a{QStringLiteral("acesso-a"), QStringLiteral("renovacao-a"),
                   QDateTime(QDate(2026, 5, 4), QTime(15, 0, 0, 250), Qt::UTC), QStringLiteral("u1"),
                   QStringLiteral("ana@example.com")};
    const Sessao b{QStringLiteral("acesso-b"), QStringLiteral("renovacao-b"),
                   QDateTime(QDate(2026, 5, 5), QTime(9, 0), Qt::UTC), std::nullopt, std::nullopt};
};

TEST_F(GuardaSessaoKeychainTest, WritesReplacesAndDeletesTheOneItem)
{
    GuardaSessaoKeychain guarda(conta);
    ASSERT_TRUE(esperar(guarda.carregar()).ok());
    EXPECT_FALSE(guarda.ler());

    auto gravacao = guarda.gravar(a);
    // Write-through: memory answers before the keychain does.
    EXPECT_EQ(guarda.ler(), a);
    ASSERT_TRUE(esperar(gravacao).ok());
    EXPECT_EQ(relido(), a);

    // The item is named by service and account and holds the stored form.
    const auto bruto = itemBruto(conta);
    ASSERT_TRUE(bruto);
    EXPECT_TRUE(*bruto == a.formaGuardada()) << "the item holds something else (not shown)";

    ASSERT_TRUE(esperar(guarda.gravar(b)).ok());
    EXPECT_EQ(relido(), b);

    ASSERT_TRUE(esperar(guarda.apagar()).ok());
    EXPECT_FALSE(guarda.ler());
    EXPECT_FALSE(relido());
    EXPECT_FALSE(itemBruto(conta));
    // Deleting when nothing is stored is no error.
    EXPECT_TRUE(esperar(guarda.apagar()).ok());
}

TEST_F(GuardaSessaoKeychainTest, ChangesReachTheKeychainInTheOrderTheyWereMade)
{
    GuardaSessaoKeychain guarda(conta);
    auto t1 = guarda.gravar(a);
    auto t2 = guarda.apagar();
    auto t3 = guarda.gravar(b);
    auto t4 = guarda.apagar();
    for (const auto& t : {t1, t2, t3, t4})
        EXPECT_TRUE(esperar(t).ok());
    EXPECT_FALSE(relido());

    // A read still running when a change is made does not undo the change.
    ASSERT_TRUE(esperar(guarda.gravar(a)).ok());
    GuardaSessaoKeychain nova(conta);
    auto carga = nova.carregar();
    nova.apagar();
    EXPECT_TRUE(esperar(carga).ok());
    EXPECT_FALSE(nova.ler());
}

TEST_F(GuardaSessaoKeychainTest, AnUnreadableItemReadsAsNoSessionAndStays)
{
    for (const QByteArray& dados : {QByteArray(R"({"tokenAcesso":"t","tokenRenovacao":"r","expiraEm":"x"})"),
                                    QByteArray(R"({"tokenAcesso":"t","tokenRenovacao":"r"})"),
                                    QByteArray("not json")}) {
        ASSERT_TRUE(escreverBruto(conta, dados));
        EXPECT_FALSE(relido());
        const auto bruto = itemBruto(conta);
        ASSERT_TRUE(bruto);
        EXPECT_EQ(*bruto, dados);
    }
    // The next write replaces it.
    GuardaSessaoKeychain guarda(conta);
    ASSERT_TRUE(esperar(guarda.gravar(a)).ok());
    EXPECT_EQ(relido(), a);
}

// At start-up the window's thread has work of its own while the keychain
// answers; the keychain's round trips do not wait for its event loop.
TEST_F(GuardaSessaoKeychainTest, TheKeychainAnswersWhileTheCallersThreadIsBusy)
{
    {
        GuardaSessaoKeychain guarda(conta);
        ASSERT_TRUE(esperar(guarda.gravar(a)).ok());
    }
    GuardaSessaoKeychain nova(conta);
    auto carga = nova.carregar();
    // Only calls posted to this thread are delivered here: no D-Bus reply,
    // no timer, no turn of the event loop.
    QDeadlineTimer limite(15000);
    while (!carga.concluida() && !limite.hasExpired()) {
        QThread::msleep(5);
        QCoreApplication::sendPostedEvents();
    }
    ASSERT_TRUE(carga.concluida());
    EXPECT_TRUE(carga.resultado()->ok());
    EXPECT_EQ(nova.ler(), a);
}

// A store gone before its keychain answers hears nothing of it: its read
// ends as cancelled, and the answer that comes later finds no one.
TEST_F(GuardaSessaoKeychainTest, AStoreGoneBeforeTheAnswerIsNotCalled)
{
    {
        GuardaSessaoKeychain guarda(conta);
        ASSERT_TRUE(esperar(guarda.gravar(a)).ok());
    }
    auto nova = std::make_unique<GuardaSessaoKeychain>(conta);
    auto carga = nova->carregar();
    nova.reset();
    ASSERT_TRUE(carga.concluida());
    EXPECT_FALSE(carga.resultado()->ok());
    // The keychain's jobs run one at a time: this read comes after the
    // abandoned one has ended.
    EXPECT_EQ(relido(), a);
    passarEventos();
}

} // namespace
