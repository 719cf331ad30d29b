/*
 * Checks the start-up sequence by itself, with no window or store. Registro supplies steps that
 * write their names into a list and keeps the first load as a promise the test fulfils by hand.
 * Two steps run inside executar, the next ones wait for the event loop, and the introduction is
 * decided after the load, so pumping events between checks makes the stages visible.
 */
#include "Aplicacao/Arranque.h"

#include "FixturaApp.h"

#include <gtest/gtest.h>

namespace {

struct Registro {
    QStringList passos;
    // Empty until the carregar step has run, so a test must pump events before it fulfils the
    // load.
    std::optional<Promessa<Vazio, Interrompida>> carga;
    bool concluida = false;

    // The steps capture this, so the Registro must outlive them and stay in place.
    Arranque::Passos passosFalsos()
    {
        const auto marcar
            = [this](const char* nome) { return [this, nome] { passos.append(QString::fromLatin1(nome)); }; };
        Arranque::Passos p;
        p.aplicarAparencia = marcar("aparencia");
        p.instalarBandeja = marcar("bandeja");
        p.iniciarAtualizacao = marcar("atualizacao");
        p.iniciarBloqueio = marcar("bloqueio");
        p.iniciarCentral = marcar("central");
        p.ligarDesconexao = marcar("desconexao");
        p.ligarPerfil = marcar("perfil");
        p.carregar = [this] {
            passos.append(QStringLiteral("carregar"));
            carga.emplace();
            return carga->tarefa();
        };
        p.introducaoConcluida = [this] {
            passos.append(QStringLiteral("flag"));
            return concluida;
        };
        p.mostrarIntroducao = marcar("introducao");
        return p;
    }
};

TEST(ArranqueTest, TheStartUpRunsInOrderAndTheIntroductionWaitsForTheFirstLoad)
{
    QObject contexto;
    Registro r;
    Arranque::executar(r.passosFalsos(), &contexto);
    // The first steps now; the task after returning.
    EXPECT_EQ(r.passos, (QStringList { QStringLiteral("aparencia"), QStringLiteral("bandeja") }));

    passarEventos();
    EXPECT_EQ(r.passos,
        (QStringList { QStringLiteral("aparencia"), QStringLiteral("bandeja"), QStringLiteral("atualizacao"),
            QStringLiteral("bloqueio"), QStringLiteral("central"), QStringLiteral("desconexao"),
            QStringLiteral("perfil"), QStringLiteral("carregar") }));

    // Nothing more until the load ends, whatever its outcome.
    passarEventos();
    // Two immediate steps and six deferred ones; mid(8) below is therefore what the end of the
    // load added.
    EXPECT_EQ(r.passos.size(), 8);
    r.carga->cumprir(falha(Interrompida {}));
    passarEventos();
    EXPECT_EQ(r.passos.mid(8), (QStringList { QStringLiteral("flag"), QStringLiteral("introducao") }));
}

TEST(ArranqueTest, ACompletedIntroductionIsNotShownAgain)
{
    QObject contexto;
    Registro r;
    r.concluida = true;
    Arranque::executar(r.passosFalsos(), &contexto);
    passarEventos();
    r.carga->cumprir(Vazio {});
    passarEventos();
    // The flag is read after the load, and its being last shows that nothing followed.
    EXPECT_EQ(r.passos.last(), QStringLiteral("flag"));
    EXPECT_FALSE(r.passos.contains(QStringLiteral("introducao")));
}

TEST(ArranqueTest, NothingRunsForAnApplicationAlreadyGone)
{
    Registro r;
    {
        // The context dies before events are pumped, which cancels the deferred steps.
        QObject contexto;
        Arranque::executar(r.passosFalsos(), &contexto);
    }
    passarEventos();
    EXPECT_EQ(r.passos, (QStringList { QStringLiteral("aparencia"), QStringLiteral("bandeja") }));
}

} // namespace
