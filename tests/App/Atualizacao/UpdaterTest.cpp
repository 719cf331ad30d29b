/*
 * Checks who may start the updater and how a found version is announced. mayStart decides from an
 * identifier and a key alone; an instance keeps one optional version, which a find sets and a skip
 * or an empty search clears. The tests call these callbacks directly, with no update framework
 * behind them.
 */
#include "Atualizacao/Updater.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdaterTest, OnlyTheReleaseIdentifierWithAKeyMayStart)
{
    struct Caso {
        std::optional<QString> id;
        std::optional<QString> chave;
        bool pode;
    };
    const QString release = QStringLiteral("com.hollin.dova.carteira");
    const QString chave = QStringLiteral("c2lnbmluZyBrZXk=");
    // The identifier has to match exactly, letter case included and with no suffix, and an empty
    // key counts as no key.
    for (const Caso& c : {
             Caso { release, chave, true },
             Caso { release, std::nullopt, false },
             Caso { release, QString(), false },
             Caso { QStringLiteral("com.hollin.dova.carteira.beta"), chave, false },
             Caso { QStringLiteral("Com.Hollin.Dova.Carteira"), chave, false },
             Caso { QStringLiteral("dovacarteira"), chave, false },
             Caso { std::nullopt, chave, false },
         })
        EXPECT_EQ(Updater::mayStart(c.id, c.chave), c.pode)
            << c.id.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(UpdaterTest, ThisBuildRunsWithoutAFramework)
{
    // No signing key is configured: the tray's update item stays disabled.
    EXPECT_FALSE(Updater::chavePublica().has_value());
    EXPECT_FALSE(Updater::mayStart());
    Updater updater;
    EXPECT_FALSE(updater.temControlador());
    EXPECT_FALSE(updater.canCheckForUpdates());
    EXPECT_FALSE(updater.availableVersion().has_value());
    // Without a controller the request is accepted and changes nothing.
    updater.checkForUpdates();
    EXPECT_FALSE(updater.availableVersion().has_value());
}

TEST(UpdaterTest, AnOfferedVersionLastsUntilNothingIsFoundOrItIsSkipped)
{
    Updater updater;
    // Counts change notifications, not versions.
    int versao = 0;
    QObject::connect(&updater, &Updater::availableVersionMudou, [&] { ++versao; });
    updater.encontrouAtualizacao(QStringLiteral("1.4"));
    EXPECT_EQ(updater.availableVersion(), QStringLiteral("1.4"));
    updater.encontrouAtualizacao(QStringLiteral("1.4"));
    EXPECT_EQ(versao, 1); // the same value notifies nobody

    updater.escolhaDoUsuario(Updater::Escolha::dispensar);
    updater.escolhaDoUsuario(Updater::Escolha::instalar);
    EXPECT_EQ(updater.availableVersion(), QStringLiteral("1.4"));
    updater.escolhaDoUsuario(Updater::Escolha::pular);
    EXPECT_FALSE(updater.availableVersion().has_value());

    updater.encontrouAtualizacao(QStringLiteral("1.5"));
    updater.semAtualizacao();
    EXPECT_FALSE(updater.availableVersion().has_value());
    // Four changes: 1.4 found, 1.4 skipped, 1.5 found, 1.5 cleared. The repeated 1.4 and the
    // dispensar and instalar choices add none.
    EXPECT_EQ(versao, 4);
}

TEST(UpdaterTest, AScheduledUpdateOutOfFocusBecomesTheTraysReminder)
{
    Updater updater;
    int ativar = 0;
    QObject::connect(&updater, &Updater::ativacaoPedida, [&] { ++ativar; });
    EXPECT_FALSE(Updater::mostrarAgendada(false));
    EXPECT_TRUE(Updater::mostrarAgendada(true));
    EXPECT_TRUE(Updater::suportaLembretes());

    // False means the update will not be shown now: its version is stored for the tray and no
    // activation is asked for. True asks for activation and leaves the stored 2.0 alone.
    updater.vaiMostrar(false, QStringLiteral("2.0"));
    EXPECT_EQ(updater.availableVersion(), QStringLiteral("2.0"));
    EXPECT_EQ(ativar, 0);
    updater.vaiMostrar(true, QStringLiteral("2.1"));
    EXPECT_EQ(ativar, 1);
    EXPECT_EQ(updater.availableVersion(), QStringLiteral("2.0"));
}

} // namespace
