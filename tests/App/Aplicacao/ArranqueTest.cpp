#include "Aplicacao/Arranque.h"

#include "FixturaApp.h"

#include <gtest/gtest.h>

namespace {

struct Registro {
    QStringList passos;
    std::optional<Promessa<Vazio, Interrompida>> carga;
    bool concluida = false;

    Arranque::Passos passosFalsos()
    {
        const auto marcar
            = [this](const char* nome) { return [this, nome] { passos.append(QString::fromLatin1(nome)); }; };
        Arranque::Passos p;
        p.aplicarAparencia = marcar("aparencia");
        p.instalarBandeja = marcar("bandeja");
        p.iniciarAtualizacao = marcar("atualizacao");
        p.iniciarBloqueio = marcar("bloqueio");
        p.ligarAvisos = marcar("avisos");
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
            QStringLiteral("bloqueio"), QStringLiteral("avisos"), QStringLiteral("central"),
            QStringLiteral("desconexao"), QStringLiteral("perfil"), QStringLiteral("carregar") }));

    // Nothing more until the load ends, whatever its outcome.
    passarEventos();
    EXPECT_EQ(r.passos.size(), 9);
    r.carga->cumprir(falha(Interrompida {}));
    passarEventos();
    EXPECT_EQ(r.passos.mid(9), (QStringList { QStringLiteral("flag"), QStringLiteral("introducao") }));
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
    EXPECT_EQ(r.passos.last(), QStringLiteral("flag"));
    EXPECT_FALSE(r.passos.contains(QStringLiteral("introducao")));
}

TEST(ArranqueTest, NothingRunsForAnApplicationAlreadyGone)
{
    Registro r;
    {
        QObject contexto;
        Arranque::executar(r.passosFalsos(), &contexto);
    }
    passarEventos();
    EXPECT_EQ(r.passos, (QStringList { QStringLiteral("aparencia"), QStringLiteral("bandeja") }));
}

TEST(ArranqueTest, SignOutClearsTheNavigationAndExactlyTheSixPerAccountKeys)
{
    Mundo mundo;
    const QStringList seis { QStringLiteral("carteira.avisos.conta.mostrados"),
        QStringLiteral("carteira.avisos.conta.iniciado"), QStringLiteral("carteira.avisos.enviados"),
        QStringLiteral("carteira.avisos.iniciado"), QStringLiteral("carteira.avisos.eventoIgnorado"),
        QStringLiteral("carteira.avisos.eventoMantido") };
    for (const QString& chave : seis)
        mundo.padroes.definirBooleano(chave, true);
    const QStringList ficam { QStringLiteral("carteira.ocultarValores"), QStringLiteral("dova.appearance"),
        QStringLiteral("carteira.onboarding.v1"), QStringLiteral("carteira.avisos.migrouLocais"),
        QStringLiteral("carteira.avisos.nesteMac") };
    for (const QString& chave : ficam)
        mundo.padroes.definirTexto(chave, QStringLiteral("x"));
    mundo.navegacao.ir(Pagina::proventos);
    mundo.navegacao.definirSelecao({ QStringLiteral("PETR4") });
    mundo.navegacao.definirBusca(QStringLiteral("pet"));
    mundo.navegacao.definirFolha(Folha::importar());

    Arranque::limparConta(mundo.navegacao, mundo.padroes, seis);

    for (const QString& chave : seis)
        EXPECT_FALSE(mundo.padroes.contem(chave)) << chave.toStdString();
    for (const QString& chave : ficam)
        EXPECT_TRUE(mundo.padroes.contem(chave)) << chave.toStdString();
    EXPECT_TRUE(mundo.navegacao.selecao().isEmpty());
    EXPECT_TRUE(mundo.navegacao.busca().isEmpty());
    EXPECT_FALSE(mundo.navegacao.folha().has_value());
    // The page stays.
    EXPECT_EQ(mundo.navegacao.pagina(), Pagina::proventos);
}

} // namespace
