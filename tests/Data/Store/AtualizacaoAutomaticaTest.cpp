/*
 * Checks when a reload fires, with time moved by hand and loads merely counted. Each test sets the
 * clock and the last load time, then calls verificar() directly as a timer tick would, and reads
 * cargas. The counting callback never updates atualizadoEm, so a load looks failed until the test
 * sets a new time itself. The last two tests cover iniciar() and the wake signal, which need real
 * event processing.
 */
#include "Store/AtualizacaoAutomatica.h"

#include "Base/Fuso.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "Store/MonitorEnergia.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

QDateTime sp(int dia, int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 3, dia), QTime(h, m, s), Fuso::saoPaulo());
}

class AtualizacaoTeste : public ::testing::Test {
protected:
    RelogioTeste relogio { sp(9, 11, 0) }; // Monday
    std::optional<QDateTime> atualizadoEm;
    int cargas = 0;
    MonitorEnergia energia;
    // Declared last because members are built in order: its lambdas and references use the clock,
    // atualizadoEm, cargas and energia.
    AtualizacaoAutomatica atualizacao { relogio.relogio(), [this] { return atualizadoEm; },
        [this] { ++cargas; }, energia };
};

} // namespace

TEST_F(AtualizacaoTeste, OpenSessionReloadsOnceTheLastLoadIs895SecondsOld)
{
    atualizadoEm = relogio.agora().addSecs(-894);
    atualizacao.verificar();
    EXPECT_EQ(cargas, 0);
    // The age goes from 894 to exactly 895 seconds, so the limit itself counts as old.
    relogio.avancar(1);
    atualizacao.verificar();
    EXPECT_EQ(cargas, 1);

    // A failed load leaves the last time as it was: every tick tries again.
    relogio.avancar(60);
    atualizacao.verificar();
    EXPECT_EQ(cargas, 2);

    atualizadoEm = relogio.agora();
    relogio.avancar(60);
    atualizacao.verificar();
    EXPECT_EQ(cargas, 2);
}

TEST_F(AtualizacaoTeste, NoLastLoadReloadsAtEveryTickOfTheSession)
{
    atualizacao.verificar();
    relogio.avancar(60);
    atualizacao.verificar();
    EXPECT_EQ(cargas, 2);
    // An optional holding an invalid date must count as no last load, just like an empty one.
    atualizadoEm = QDateTime();
    atualizacao.verificar();
    EXPECT_EQ(cargas, 3);
}

TEST_F(AtualizacaoTeste, SessionBoundsDecideWhateverTheAge)
{
    struct Caso {
        QDateTime agora;
        int cargas;
    };
    // Both ends are inclusive to the minute: 18:15:59 still reloads, 18:16:00 does not.
    const Caso casos[] = {
        { sp(9, 9, 44, 59), 0 }, { sp(9, 9, 45, 0), 1 }, { sp(13, 18, 15, 59), 1 }, { sp(13, 18, 16, 0), 0 },
        { sp(7, 11, 0), 0 }, // Saturday
        { sp(8, 11, 0), 0 }, // Sunday
    };
    for (const Caso& c : casos) {
        cargas = 0;
        relogio.definir(c.agora);
        atualizadoEm = c.agora.addDays(-1); // yesterday's snapshot
        atualizacao.verificar();
        EXPECT_EQ(cargas, c.cargas) << c.agora.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(AtualizacaoTeste, StartingTwiceLeavesOneTimerAndOneWakeWatch)
{
    atualizacao.definirEsperaAoAcordar(std::chrono::milliseconds(1));
    EXPECT_FALSE(atualizacao.iniciada());
    atualizacao.iniciar();
    atualizacao.iniciar();
    EXPECT_TRUE(atualizacao.iniciada());
    const auto timers = atualizacao.findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.first()->intervalAsDuration(), std::chrono::seconds(60));
    EXPECT_TRUE(timers.first()->isActive());
    EXPECT_FALSE(timers.first()->isSingleShot());

    // Sunday 23:00 with a fresh load: a wake still reloads, once.
    relogio.definir(sp(8, 23, 0));
    // Closed session and zero age: verificar() would refuse on either count, so a reload here can
    // only come from the wake.
    atualizadoEm = relogio.agora();
    Q_EMIT energia.acordou();
    EXPECT_EQ(cargas, 0); // only after the wait
    ASSERT_TRUE(esperarAte([&] { return cargas > 0; }));
    // Lets a duplicate reload from the second iniciar() arrive before counting.
    passarEventos();
    EXPECT_EQ(cargas, 1);
}

TEST_F(AtualizacaoTeste, NotStartedIgnoresWakes)
{
    atualizacao.definirEsperaAoAcordar(std::chrono::milliseconds(1));
    Q_EMIT energia.acordou();
    EXPECT_FALSE(esperarAte([&] { return cargas > 0; }, 50));
}
