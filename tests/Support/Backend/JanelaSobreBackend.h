#pragma once

#include "Aparencia/AjustesDesktop.h"
#include "Api/ApiCarteiraService.h"
#include "AutenticadorTeste.h"
#include "BackendLocal.h"
#include "Base/Fuso.h"
#include "Base/Padroes.h"
#include "Calculos/FeedNoticias.h"
#include "Composicao/Vistas.h"
#include "Conta/ContaService.h"
#include "Conta/GuardaSessao.h"
#include "Esperar.h"
#include "Janela/ServicosJanela.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CacheSeries.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Rede/ClienteHTTPQt.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <gtest/gtest.h>

#include <memory>

// The real window's services over an account of the local backend: the
// account service and the API client against it (the session in memory),
// the store, the series and the navigation the pages use. For the tests and
// benchmarks that show the window as a server fills it; the widgets need a
// QApplication.
class JanelaSobreBackend {
public:
    // A Tuesday afternoon of March in São Paulo: an open session, news of
    // the day, payments on both sides of today; 24 positions.
    static Backend::BackendLocal::Opcoes opcoesTerca()
    {
        Backend::BackendLocal::Opcoes o;
        o.conta.agora = QDateTime(QDate(2026, 3, 10), QTime(15, 0), Fuso::saoPaulo());
        o.conta.posicoes = 24;
        const QDateTime agora = o.conta.agora;
        o.relogio = [agora] { return agora; };
        return o;
    }

    explicit JanelaSobreBackend(Backend::BackendLocal::Opcoes opcoes)
    {
        desktop.definirReduzirMovimento(true);
        backend = std::make_unique<Backend::BackendLocal>(std::move(opcoes));
        const QDateTime agora = backend->conta(backend->emailPrincipal())->agora();
        relogio = [agora] { return agora; };
        conta
            = std::make_unique<ContaService>(Ambiente { backend->base(), backend->base(), backend->chave() },
                http, std::make_unique<GuardaSessaoMemoria>());
        navegacao = std::make_unique<NavegacaoJanela>(padroes, relogio);
    }

    // Signs the account in, makes the store over the API client and loads
    // the portfolio and the alerts; the step that failed otherwise.
    ::testing::AssertionResult entrarECarregar(int limiteMs = 15000)
    {
        if (const auto r = esperar(conta->entrar(backend->emailPrincipal(), backend->senha()), limiteMs);
            !r.ok())
            return ::testing::AssertionFailure() << "sign in: " << r.erro().descricao().toStdString();
        auto api = std::make_shared<ApiCarteiraService>(*conta, http);
        const auto semDemo = [] { return std::shared_ptr<CarteiraService>(); };
        store = std::make_unique<CarteiraStore>(
            api, CarteiraStore::Modo::conta, conta.get(), std::nullopt, padroes, relogio, semDemo);
        series = std::make_unique<CacheSeries>(relogio);
        series->acompanhar(*store);
        if (!esperar(store->carregar(), limiteMs).ok())
            return ::testing::AssertionFailure() << "the portfolio did not load";
        if (!esperar(store->carregarAvisos(), limiteMs).ok())
            return ::testing::AssertionFailure() << "the alerts did not load";
        return ::testing::AssertionSuccess();
    }

    ServicosJanela servicos()
    {
        ServicosVistas vistas { *store, *navegacao, preferencias, bloqueio, padroes, desktop, relogio };
        vistas.patrimonio = &patrimonio;
        vistas.series = series.get();
        vistas.feed = &feed;
        vistas.abrir = [](const QUrl&) { return false; };
        return ServicosJanela { *store, *navegacao, preferencias, bloqueio, padroes, desktop, {},
            fabricasVistas(std::move(vistas)) };
    }

    std::unique_ptr<Backend::BackendLocal> backend;
    Relogio relogio;
    ClienteHTTPQt http;
    std::unique_ptr<ContaService> conta;
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    AjustesDesktopFixos desktop;
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<CacheSeries> series;
    std::unique_ptr<NavegacaoJanela> navegacao;
    PatrimonioDados patrimonio { padroes };
    FeedNoticias feed;
};
