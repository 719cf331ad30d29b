/*
 * Sets up what the portfolio store needs to run under a test's control and counts the signals it
 * sends. A test may save a session or a snapshot first, then calls `criar`, which builds the store
 * and connects the counters, and then settles the waiting requests with `responderCarga`. The
 * scripted services are shared with the store, so the test can answer through the same objects the
 * store is calling.
 */
#pragma once

#include "Amostras.h"
#include "Base/Padroes.h"
#include "Conta/ContaService.h"
#include "Esperar.h"
#include "Rede/ClienteHTTPQt.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "ServidorHTTPTeste.h"
#include "Store/CacheDisco.h"
#include "Store/CarteiraStore.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// How often each change signal of the store fired.
class Contagem {
public:
    // The store is the context object of each connection, so the connections end with it. The
    // lambdas hold the map by shared pointer and not through `this`. Calling this twice for one
    // store would count each signal twice.
    void ligar(CarteiraStore& s)
    {
// The signal's own name becomes the key, so `carteiraMudou` is counted under "carteiraMudou".
#define DOVA_CONTAR(sinal)                                                                                   \
    QObject::connect(&s, &CarteiraStore::sinal, &s, [n = m_n] { ++(*n)[QStringLiteral(#sinal)]; })
        DOVA_CONTAR(carteiraMudou);
        DOVA_CONTAR(proventosMudou);
        DOVA_CONTAR(noticiasMudou);
        DOVA_CONTAR(carregandoMudou);
        DOVA_CONTAR(erroMudou);
        DOVA_CONTAR(modoMudou);
        DOVA_CONTAR(emailMudou);
        DOVA_CONTAR(atualizadoEmMudou);
        DOVA_CONTAR(temDadosMudou);
        DOVA_CONTAR(temProventosMudou);
        DOVA_CONTAR(temNoticiasMudou);
        DOVA_CONTAR(erroProventosMudou);
        DOVA_CONTAR(erroNoticiasMudou);
        DOVA_CONTAR(perfilMudou);
        DOVA_CONTAR(naoLidasMudou);
        DOVA_CONTAR(avisosMudou);
        DOVA_CONTAR(avisosNaoVistosMudou);
        DOVA_CONTAR(avisosDisponiveisMudou);
        DOVA_CONTAR(prefNotificacoesMudou);
        DOVA_CONTAR(erroPrefNotificacoesMudou);
        DOVA_CONTAR(metasMudou);
        DOVA_CONTAR(resumoNoticiasMudou);
        DOVA_CONTAR(desconectado);
        DOVA_CONTAR(avisosChegaram);
        DOVA_CONTAR(perfilACompletar);
        DOVA_CONTAR(sessaoMudou);
#undef DOVA_CONTAR
    }
    int operator[](const char* sinal) const
    {
        // A signal that has not fired reads as 0, and so does a misspelt name: check the spelling
        // when a test expects zero.
        return m_n->value(QString::fromLatin1(sinal));
    }
    void zerar()
    {
        // The map is emptied in place. Putting a new one in `m_n` would leave the connected
        // lambdas counting in the old one.
        m_n->clear();
    }

private:
    std::shared_ptr<QMap<QString, int>> m_n = std::make_shared<QMap<QString, int>>();
};

// A store over a scripted service, the real account service against a local
// server (an in-memory session), a snapshot file in a temporary folder, an
// in-memory defaults store and a clock the test moves.
class FixturaStore : public ::testing::Test {
protected:
    FixturaStore()
    {
        // Built in the body, when the server, client and clock declared below already exist.
        conta = std::make_unique<ContaService>(
            ambiente(), cliente, std::make_unique<GuardaSessaoMemoria>(), relogio.relogio());
    }

    Ambiente ambiente() const
    {
        return Ambiente { servidor.base(), servidor.base(), QStringLiteral("sb_publishable_teste") };
    }

    Sessao sessao(const char* id = "u1", const char* email = "ana@example.com",
        const QString& token = QStringLiteral("acesso-1")) const
    {
        // The time is one hour past the test clock at the moment of the call, so moving the clock
        // before or after the call gives different sessions.
        return Sessao { token, QStringLiteral("renovacao-1"), relogio.agora().addSecs(3600),
            QString::fromLatin1(id), QString::fromLatin1(email) };
    }
    void guardarSessao(const Sessao& s) { conta->guarda().gravar(s); }
    bool temSessao() const { return conta->sessaoGuardada().has_value(); }

    // Builds the store (once per test).
    CarteiraStore& criar(CarteiraStore::Modo modo, std::shared_ptr<CarteiraService> servico = nullptr,
        bool comConta = true, bool comCache = true)
    {
        // Without a service of its own, a test in account mode gets `api`; another mode gets a new
        // demo service, which `fabrica` also adds to `demos`.
        if (!servico)
            servico = modo == CarteiraStore::Modo::conta ? std::shared_ptr<CarteiraService>(api) : fabrica();
        store = std::make_unique<CarteiraStore>(std::move(servico), modo, comConta ? conta.get() : nullptr,
            comCache ? std::optional<CacheDisco>(cache) : std::nullopt, padroes, relogio.relogio(), fabrica);
        // Connected after construction, so signals sent by the store's constructor are not
        // counted.
        sinais.ligar(*store);
        return *store;
    }

    // Answers the four fetches of the oldest load still waiting.
    void responderCarga(ServicoRoteirizado& s, const CarteiraResposta& c, const ProventosResposta& p,
        const NoticiasResposta& n, const MetasCarteira& m)
    {
        s.carteiraR.responder(c);
        s.proventosR.responder(p);
        s.noticiasR.responder(n);
        s.metasR.responder(m);
    }

    // A snapshot as the store writes it, of the account `u1`.
    CacheDisco::Conteudo instantaneo(const char* dono = "id:u1") const
    {
        CacheDisco::Conteudo c;
        c.carteira = Amostras::carteira({ "ITSA4" });
        c.proventos = Amostras::proventos({ "ITSA4" });
        c.noticias = Amostras::noticias({ "Itaúsa reports" });
        // A fixed time, independent of `relogio`: a test about the snapshot's age has to set the
        // clock against it.
        c.salvoEm = QDateTime(QDate(2026, 3, 2), QTime(18, 30), Qt::UTC);
        c.metas = Amostras::metas(100000);
        c.conta = QString::fromLatin1(dono);
        return c;
    }

    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    RelogioTeste relogio;
    std::unique_ptr<ContaService> conta;
    QTemporaryDir pasta;
    // Takes its path from `pasta`, which must therefore stay declared above it.
    CacheDisco cache { pasta.path() + QStringLiteral("/dovacarteira/cache-teste.json") };
    Padroes padroes;
    std::shared_ptr<ServicoRoteirizado> api = std::make_shared<ServicoRoteirizado>(true);
    QList<std::shared_ptr<ServicoRoteirizado>> demos;
    // Captures the fixture and records each service it makes, so a test finds them in `demos` in
    // order of creation.
    CarteiraStore::FabricaDemo fabrica = [this] {
        auto d = std::make_shared<ServicoRoteirizado>(false);
        d->respostasPadrao();
        demos.append(d);
        return d;
    };
    // Declared after the account service it points to, so it is destroyed first.
    std::unique_ptr<CarteiraStore> store;
    Contagem sinais;
};

// GoogleTest finds this by overload and prints the description when an assertion on a failure
// value does not hold.
inline void PrintTo(const FalhaServico& f, std::ostream* os)
{
    *os << "FalhaServico{" << f.descricao().toStdString() << "}";
}
