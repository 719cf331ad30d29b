#include "Store/Bloqueio.h"

#include "Base/Padroes.h"
#include "Formato/Privacidade.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Tipo = FalhaAutenticacao::Tipo;
using Resposta = Resultado<Vazio, FalhaAutenticacao>;

const Resposta sucesso = Vazio {};
Resposta falhou(Tipo t)
{
    return falha(FalhaAutenticacao { t });
}

// Answers each prompt when the test says so.
class AutenticadorFalso final : public AutenticadorDono {
public:
    bool disponivelAgora = true;
    bool digital = false;
    int pedidos = 0;
    QString motivo;
    std::optional<Promessa<Vazio, FalhaAutenticacao>> pendente;

    bool disponivel() const override { return disponivelAgora; }
    bool ofereceDigital() const override { return digital; }
    TarefaAutenticacao autenticar(const QString& m) override
    {
        ++pedidos;
        motivo = m;
        pendente.emplace();
        return pendente->tarefa();
    }
    void responder(const Resposta& r)
    {
        ASSERT_TRUE(pendente.has_value());
        auto p = *pendente;
        pendente.reset();
        p.cumprir(r);
    }
};

struct Estado {
    bool travada;
    bool pedindo;
    bool operator==(const Estado&) const = default;
};
constexpr Estado destravado { false, false };
constexpr Estado travado { true, false };
constexpr Estado pedindo { true, true };

std::ostream& operator<<(std::ostream& os, const Estado& e)
{
    return os << (e == destravado ? "unlocked"
                   : e == travado ? "locked"
                   : e == pedindo ? "asking"
                                  : "unlocked+asking");
}

struct Cenario {
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorFalso autenticador;
    MonitorEnergia energia;
    std::optional<Bloqueio> bloqueio;
    int mudancasTravada = 0;

    explicit Cenario(bool preferencia, bool disponivel = true)
    {
        preferencias.definirTravarComTouchID(preferencia);
        autenticador.disponivelAgora = disponivel;
        bloqueio.emplace(preferencias, autenticador, energia);
        QObject::connect(&*bloqueio, &Bloqueio::travadaMudou, [this] { ++mudancasTravada; });
    }
    Estado estado() const { return { bloqueio->travada(), bloqueio->pedindo() }; }
};

} // namespace

// Every row of the lock's table: where it starts, the event, where it ends
// and how many prompts were shown.
TEST(Bloqueio, StateTable)
{
    struct Linha {
        const char* nome;
        Estado de;
        bool preferencia;
        std::function<void(Cenario&)> evento;
        Estado para;
        int prompts;
    };
    const auto travar = [](Cenario& c) { c.bloqueio->travar(); };
    const auto dormir = [](Cenario& c) { Q_EMIT c.energia.vaiDormir(); };
    const auto destravar = [](Cenario& c) { c.bloqueio->destravar(); };
    const auto resposta = [](Resposta r) { return [r](Cenario& c) { c.autenticador.responder(r); }; };
    const Linha linhas[] = {
        { "sleep, preference on", destravado, true, dormir, travado, 0 },
        { "window closed, preference on", destravado, true, travar, travado, 0 },
        { "sleep, preference off", destravado, false, dormir, destravado, 0 },
        { "window closed, preference off", destravado, false, travar, destravado, 0 },
        { "unlock while locked", travado, true, destravar, pedindo, 1 },
        { "lock while locked", travado, true, travar, travado, 0 },
        { "sleep while locked", travado, true, dormir, travado, 0 },
        { "sleep while asking", pedindo, true, dormir, pedindo, 1 },
        { "unlock while asking: no second prompt", pedindo, true, destravar, pedindo, 1 },
        { "success", pedindo, true, resposta(sucesso), destravado, 1 },
        { "wrong answer", pedindo, true, resposta(falhou(Tipo::recusada)), travado, 1 },
        { "cancelled", pedindo, true, resposta(falhou(Tipo::cancelada)), travado, 1 },
        { "unlock while unlocked", destravado, true, destravar, destravado, 0 },
        { "unlock while unlocked, preference off", destravado, false, destravar, destravado, 0 },
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        // The starting state, reached the way the program reaches it.
        Cenario c(l.de != destravado);
        c.bloqueio->iniciar();
        if (l.de == pedindo)
            c.bloqueio->destravar();
        ASSERT_EQ(c.estado(), l.de);
        if (l.preferencia)
            c.preferencias.definirTravarComTouchID(true);
        ASSERT_EQ(c.preferencias.travarComTouchID(), l.preferencia);

        l.evento(c);
        EXPECT_EQ(c.estado(), l.para);
        EXPECT_EQ(c.autenticador.pedidos, l.prompts);
    }
}

TEST(Bloqueio, StartsLockedOnlyWithThePreferenceOn)
{
    Cenario ligado(true);
    EXPECT_EQ(ligado.estado(), destravado); // nothing before the start
    ligado.bloqueio->iniciar();
    EXPECT_EQ(ligado.estado(), travado);
    EXPECT_EQ(ligado.mudancasTravada, 1);
    // The first showing of the window asks at once, with the program's reason.
    ligado.bloqueio->destravar();
    EXPECT_EQ(ligado.autenticador.pedidos, 1);
    EXPECT_EQ(ligado.autenticador.motivo, QStringLiteral("unlock your portfolio"));

    Cenario desligado(false);
    desligado.bloqueio->iniciar();
    EXPECT_EQ(desligado.estado(), destravado);
    EXPECT_EQ(desligado.mudancasTravada, 0);
}

TEST(Bloqueio, SleepLocksOnlyOnceStarted)
{
    Cenario c(true);
    Q_EMIT c.energia.vaiDormir();
    EXPECT_EQ(c.estado(), destravado);

    c.bloqueio->iniciar();
    c.bloqueio->iniciar();
    c.bloqueio->destravar();
    c.autenticador.responder(sucesso);
    EXPECT_EQ(c.estado(), destravado);
    Q_EMIT c.energia.vaiDormir();
    EXPECT_EQ(c.estado(), travado);
    // locked at start, unlocked, locked at the sleep: one change each
    EXPECT_EQ(c.mudancasTravada, 3);
}

TEST(Bloqueio, CancelledPromptAsksAgainAndALateSuccessStillUnlocks)
{
    Cenario c(true);
    c.bloqueio->iniciar();
    c.bloqueio->destravar();
    c.autenticador.responder(falhou(Tipo::cancelada));
    EXPECT_EQ(c.estado(), travado);
    c.bloqueio->destravar();
    EXPECT_EQ(c.autenticador.pedidos, 2);
    Q_EMIT c.energia.vaiDormir();
    c.autenticador.responder(sucesso);
    EXPECT_EQ(c.estado(), destravado);
}

// Turning the lock off while the window is locked needs the same proof as
// unlocking; otherwise the settings would open the portfolio to anyone.
TEST(Bloqueio, TurningTheLockOffWhileLockedAsksFirst)
{
    Cenario c(true);
    c.bloqueio->iniciar();

    EXPECT_FALSE(c.preferencias.definirTravarComTouchID(false));
    EXPECT_TRUE(c.preferencias.travarComTouchID());
    EXPECT_EQ(c.padroes.booleano(Preferencias::chaveTravar()), true);

    TarefaAutenticacao recusada = c.bloqueio->desligarTrava();
    EXPECT_EQ(c.estado(), pedindo);
    EXPECT_EQ(c.autenticador.motivo, QStringLiteral("turn off the window lock"));
    // One prompt at a time: neither an unlock nor a second request stacks one.
    c.bloqueio->destravar();
    TarefaAutenticacao segunda = c.bloqueio->desligarTrava();
    ASSERT_TRUE(segunda.concluida());
    EXPECT_EQ(segunda.resultado()->erro().tipo, Tipo::cancelada);
    EXPECT_EQ(c.autenticador.pedidos, 1);

    c.autenticador.responder(falhou(Tipo::recusada));
    ASSERT_TRUE(recusada.concluida());
    EXPECT_EQ(recusada.resultado()->erro().tipo, Tipo::recusada);
    EXPECT_EQ(c.estado(), travado);
    EXPECT_TRUE(c.preferencias.travarComTouchID());

    TarefaAutenticacao aceita = c.bloqueio->desligarTrava();
    c.autenticador.responder(sucesso);
    ASSERT_TRUE(aceita.concluida());
    EXPECT_TRUE(aceita.resultado()->ok());
    EXPECT_EQ(c.estado(), destravado);
    EXPECT_FALSE(c.preferencias.travarComTouchID());
    EXPECT_EQ(c.padroes.booleano(Preferencias::chaveTravar()), false);
    EXPECT_EQ(c.autenticador.pedidos, 2);
}

// The tray's tooltip and the popover read the hidden-values switch: behind
// the lock values can be hidden, and shown again only once it lifts.
TEST(Bloqueio, WhileLockedValuesCanBeHiddenButNotShown)
{
    Cenario c(true);
    c.bloqueio->iniciar();
    ASSERT_TRUE(c.bloqueio->travada());
    EXPECT_TRUE(c.preferencias.definirOcultarValores(true));
    EXPECT_FALSE(c.preferencias.definirOcultarValores(false));
    EXPECT_TRUE(c.preferencias.ocultarValores());
    EXPECT_TRUE(Privacidade::ativo());
    EXPECT_EQ(c.padroes.booleano(Preferencias::chaveOcultarValores()), true);

    c.bloqueio->destravar();
    c.autenticador.responder(sucesso);
    ASSERT_FALSE(c.bloqueio->travada());
    EXPECT_TRUE(c.preferencias.definirOcultarValores(false));
    EXPECT_FALSE(Privacidade::ativo());
    EXPECT_EQ(c.padroes.booleano(Preferencias::chaveOcultarValores()), false);
}

TEST(Bloqueio, TurningTheLockOffWhileUnlockedAsksNothing)
{
    Cenario c(true);
    c.bloqueio->iniciar();
    c.bloqueio->destravar();
    c.autenticador.responder(sucesso);

    TarefaAutenticacao t = c.bloqueio->desligarTrava();
    ASSERT_TRUE(t.concluida());
    EXPECT_TRUE(t.resultado()->ok());
    EXPECT_FALSE(c.preferencias.travarComTouchID());
    EXPECT_EQ(c.autenticador.pedidos, 1);
    // Off: sleep and closing the window no longer lock.
    Q_EMIT c.energia.vaiDormir();
    c.bloqueio->travar();
    EXPECT_EQ(c.estado(), destravado);
}

// When nothing can check the owner the lock is unavailable rather than a
// door nobody can open.
TEST(Bloqueio, WithoutAnAuthenticatorTheLockIsUnavailable)
{
    Cenario c(true, false);
    EXPECT_FALSE(c.bloqueio->disponivel());
    c.bloqueio->iniciar();
    Q_EMIT c.energia.vaiDormir();
    c.bloqueio->travar();
    EXPECT_EQ(c.estado(), destravado);
    EXPECT_EQ(c.autenticador.pedidos, 0);
    TarefaAutenticacao t = c.bloqueio->desligarTrava();
    EXPECT_TRUE(t.resultado()->ok());
    EXPECT_FALSE(c.preferencias.travarComTouchID());

    // The do-nothing authenticator says it cannot check anyone.
    Padroes padroes;
    Preferencias preferencias(padroes);
    preferencias.definirTravarComTouchID(true);
    AutenticadorDono nenhum;
    MonitorEnergia energia;
    Bloqueio b(preferencias, nenhum, energia);
    b.iniciar();
    EXPECT_FALSE(b.disponivel());
    EXPECT_FALSE(b.travada());
}

TEST(Bloqueio, ALockThatTurnsOutUncheckableLifts)
{
    Cenario c(true);
    int mudancasDisponivel = 0;
    QObject::connect(&*c.bloqueio, &Bloqueio::disponivelMudou, [&] { ++mudancasDisponivel; });
    c.bloqueio->iniciar();
    c.bloqueio->destravar();
    c.autenticador.responder(falhou(Tipo::indisponivel));
    EXPECT_EQ(c.estado(), destravado);
    EXPECT_FALSE(c.bloqueio->disponivel());
    EXPECT_EQ(mudancasDisponivel, 1);
    // The preference is left as the user set it; the settings show the lock as unavailable.
    EXPECT_TRUE(c.preferencias.travarComTouchID());
    c.bloqueio->travar();
    EXPECT_EQ(c.estado(), destravado);
}

TEST(Bloqueio, WordingFollowsWhatTheSystemOffers)
{
    Cenario c(true);
    EXPECT_EQ(c.bloqueio->textoDestravar(), QStringLiteral("Unlock with your password"));
    c.autenticador.digital = true;
    EXPECT_EQ(c.bloqueio->textoDestravar(), QStringLiteral("Unlock with your fingerprint"));
}

// Before signing out or deleting the account: unlocked, nothing is asked;
// locked, the owner is, and the action goes only when the owner is proved
// (the window unlocks with it) or nothing can check the owner any more (the
// lock lifts with it).
TEST(Bloqueio, TheOwnerIsProvedBeforeAnActionOnlyWhileLocked)
{
    {
        Cenario c(true);
        TarefaAutenticacao livre = c.bloqueio->provarDono(Bloqueio::motivoSair());
        ASSERT_TRUE(livre.concluida());
        EXPECT_TRUE(livre.resultado()->ok());
        EXPECT_EQ(c.autenticador.pedidos, 0);
    }
    const struct {
        const char* nome;
        Resposta resposta;
        bool segue;
        Estado depois;
    } casos[] = {
        { "proved", sucesso, true, destravado },
        { "refused", falhou(Tipo::recusada), false, travado },
        { "cancelled", falhou(Tipo::cancelada), false, travado },
        { "nothing can check", falhou(Tipo::indisponivel), true, destravado },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cenario c(true);
        c.bloqueio->iniciar();
        TarefaAutenticacao t = c.bloqueio->provarDono(Bloqueio::motivoExcluir());
        EXPECT_EQ(c.estado(), pedindo);
        EXPECT_EQ(c.autenticador.motivo, QStringLiteral("delete your account"));
        // One prompt at a time.
        TarefaAutenticacao outra = c.bloqueio->provarDono(Bloqueio::motivoSair());
        ASSERT_TRUE(outra.concluida());
        EXPECT_FALSE(outra.resultado()->ok());
        c.autenticador.responder(caso.resposta);
        ASSERT_TRUE(t.concluida());
        EXPECT_EQ(t.resultado()->ok(), caso.segue);
        EXPECT_EQ(c.estado(), caso.depois);
        EXPECT_EQ(c.autenticador.pedidos, 1);
        // The lock's preference is not touched.
        EXPECT_TRUE(c.preferencias.travarComTouchID());
    }
}
