#pragma once

#include "Amostras.h"
#include "Base/Padroes.h"
#include "Conta/ContaService.h"
#include "Conta/GuardaSessao.h"
#include "Esperar.h"
#include "Rede/ClienteHTTPQt.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "ServidorHTTPTeste.h"
#include "Store/CarteiraStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Waits, running the event loop, until the condition holds, then checks it.
#define ESPERAR_QUE(c)                                                                                       \
    do {                                                                                                     \
        esperarAte([&] { return bool(c); });                                                                 \
        EXPECT_TRUE(c) << #c;                                                                                \
    } while (0)

// A store for the settings panes: a scripted portfolio service in the
// account mode (answers come at once unless a test holds them), demo
// services in the other modes, and the real account service against a local
// server, with the session in memory.
class FixturaAjustes : public ::testing::Test {
protected:
    using Modo = CarteiraStore::Modo;

    FixturaAjustes()
    {
        conta = std::make_unique<ContaService>(
            Ambiente { servidor.base(), servidor.base(), QStringLiteral("sb_publishable_teste") }, cliente,
            std::make_unique<GuardaSessaoMemoria>(), relogio.relogio());
        servir(*api);
    }
    ~FixturaAjustes() override
    {
        raiz.reset();
        store.reset();
    }

    static void servir(ServicoRoteirizado& s)
    {
        s.respostasPadrao();
        s.carteiraR.sempre(CarteiraResposta {});
        s.proventosR.sempre(ProventosResposta {});
        s.noticiasR.sempre(NoticiasResposta {});
        s.metasR.sempre(MetasCarteira {});
    }

    // The store in `modo`; in the account mode signed in as ana@example.com
    // with `perfil`, loaded.
    CarteiraStore& criar(Modo modo, const PerfilConta& perfil = {})
    {
        if (modo == Modo::conta) {
            conta->guarda().gravar(Sessao { QStringLiteral("acesso-1"), QStringLiteral("renovacao-1"),
                relogio.agora().addSecs(3600), QStringLiteral("u1"), QStringLiteral("ana@example.com") });
            api->perfilR.sempre(perfil);
        }
        store = std::make_unique<CarteiraStore>(
            modo == Modo::conta ? std::shared_ptr<CarteiraService>(api) : fabrica(), modo, conta.get(),
            std::nullopt, padroes, relogio.relogio(), fabrica);
        if (modo != Modo::semConta) {
            EXPECT_TRUE(esperar(store->carregar()).ok());
        }
        return *store;
    }

    // A window that holds the pane under test, shown.
    template <class W> W& mostrar(std::unique_ptr<W> pane)
    {
        raiz = std::make_unique<QWidget>();
        auto* coluna = new QVBoxLayout(raiz.get());
        coluna->setContentsMargins(16, 16, 16, 16);
        W& w = *pane;
        coluna->addWidget(pane.release());
        coluna->addStretch(1);
        raiz->resize(460, 1000);
        raiz->show();
        passarEventos();
        return w;
    }

    template <class T = QWidget> T* achar(const char* nome) const
    {
        return raiz->findChild<T*>(QString::fromLatin1(nome));
    }
    QAbstractButton* botao(const char* nome) const { return achar<QAbstractButton>(nome); }
    QLineEdit* campo(const char* nome) const { return achar<QLineEdit>(nome); }
    // Whether the widget would show once its window does.
    static bool aparece(const QWidget* w) { return w && w->isVisible(); }

    // The token answer of a sign-in for bia@example.com (user u2), and the
    // API answers of her first load.
    void servirEntrada()
    {
        servidor.responder("POST", QStringLiteral("/auth/v1/token"),
            RespostaTeste::json(200,
                R"({"access_token":"acesso-2","refresh_token":"r2","expires_in":3600,)"
                R"("user":{"id":"u2","email":"bia@example.com"}})"));
        servidor.responder("GET", QStringLiteral("/api/carteira-get"), RespostaTeste::json(200, R"({"ativos":[]})"));
        servidor.responder(
            "GET", QStringLiteral("/api/proventos-eventos"), RespostaTeste::json(200, R"({"eventos":[]})"));
        servidor.responder("GET", QStringLiteral("/api/news-feed"), RespostaTeste::json(200, R"({"artigos":[]})"));
        servidor.responder("GET", QStringLiteral("/api/carteira-metas"), RespostaTeste::json(200, "{}"));
        servidor.responder("GET", QStringLiteral("/api/perfil"),
            RespostaTeste::json(200, R"({"nome":"Bia","email_contato":"bia@example.com"})"));
        servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, ""));
    }

    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    RelogioTeste relogio;
    Padroes padroes;
    std::unique_ptr<ContaService> conta;
    std::shared_ptr<ServicoRoteirizado> api = std::make_shared<ServicoRoteirizado>(true);
    QList<std::shared_ptr<ServicoRoteirizado>> demos;
    CarteiraStore::FabricaDemo fabrica = [this] {
        auto d = std::make_shared<ServicoRoteirizado>(false);
        servir(*d);
        demos.append(d);
        return d;
    };
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<QWidget> raiz;
};
