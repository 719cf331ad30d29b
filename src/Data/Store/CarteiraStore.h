#pragma once

#include "Api/CarteiraService.h"
#include "Base/Enumeracao.h"
#include "Base/Relogio.h"
#include "Base/Tarefa.h"
#include "Conta/ContaErro.h"
#include "Conta/GuardaSessao.h"
#include "Conta/EntrarComProvedor.h"
#include "Rede/Ambiente.h"
#include "Store/CacheDisco.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ClienteHTTP;
class ContaService;
class LeituraAdiantada;
class Padroes;

// The only way a task of the store ends without its outcome: the caller
// stopped waiting. Every failure of these operations ends in the store's state.
struct Interrompida {
    static Interrompida cancelamento() { return {}; }
    bool operator==(const Interrompida&) const = default;
};
template <class T> using TarefaStore = Tarefa<T, Interrompida>;

// The one store every view reads: the last answers of the backend, the mode
// (signed-in account, signed out, demo), loading and error state, and every
// operation that reads or changes the portfolio, through the current service.
//
// Lives on the UI thread. Each observed property `x` has a getter `x()` and a
// signal `xMudou()` that fires only when the value really changed.
//
// Late answers are dropped by counters: a full load publishes only while its
// generation is the newest; alert and news-summary answers only while no
// clearing happened since they were asked. Above them, every change of who
// the store serves (sign-in, demo, sign-out) starts a new session epoch, and
// every continuation of every operation checks it first: nothing asked for
// one account or mode is ever published in another.
//
// Ownership: the store holds the current service through a shared pointer and
// each operation keeps its own copy until it ends, so an operation started
// before the store replaced its service still runs to its end (its answer is
// then dropped by the epoch). The account service and the transport belong
// to whoever built the store (`Producao` in the program) and outlive it.
class CarteiraStore final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarteiraStore)

public:
    // Its text is also the first part of the owner key of per-account data.
    class Modo final : public Enumeracao::ComTexto<Modo> {
    public:
        enum Caso { conta, semConta, demonstracao };
        static constexpr Enumeracao::Tabela<Caso, 3> textos { {
            { conta, u"conta" },
            { semConta, u"semConta" },
            { demonstracao, u"demonstracao" },
        } };
        using ComTexto::ComTexto;
    };

    // A new demo service over the sample files; the store asks for one at
    // sign-out and when the demo opens.
    using FabricaDemo = std::function<std::shared_ptr<CarteiraService>()>;

    // What the program runs on: the transport, the account service over the
    // keychain and the store over them, destroyed in the reverse order.
    struct Producao {
        // The snapshot's read, begun beside the keychain's (done by then).
        std::unique_ptr<LeituraAdiantada> leitura;
        std::unique_ptr<ClienteHTTP> http;
        std::unique_ptr<ContaService> conta;
        std::unique_ptr<CarteiraStore> store;
        ~Producao();
    };

    // Builds the program's store for a backend (the build's, unless a test
    // build names a local one): reads the stored
    // session from the keychain once (asynchronously, before the first
    // window), then starts in the account mode over the API with the cached
    // snapshot of that account, or signed out over the demo service. Starts
    // no load. Never fails: without a keychain the program starts signed out.
    //
    // A keychain that has not answered within `espera` (a service that hangs,
    // a prompt left open) does not hold the start: the store starts signed
    // out, and a session the keychain names later is taken as a sign-in
    // would be (its load starts), unless the user signed in or opened the
    // demo meanwhile. `guarda`: the session's store (the keychain's when null).
    // `http` makes the transport the account service and the API use.
    using FabricaHTTP = std::function<std::unique_ptr<ClienteHTTP>()>;
    static TarefaStore<std::shared_ptr<Producao>> inicial(Padroes& padroes, FabricaDemo demo,
        FabricaHTTP http, const Ambiente& ambiente = Ambiente::producao(),
        std::unique_ptr<GuardaSessao> guarda = nullptr, std::chrono::milliseconds espera = esperaChaveiro);
    static constexpr std::chrono::milliseconds esperaChaveiro { 3000 };

    // `conta` may be null (no account operations); when given it must outlive
    // the store. Reads the stored session from memory and, in the account mode
    // with a cache, that account's snapshot.
    CarteiraStore(std::shared_ptr<CarteiraService> service, Modo modo, ContaService* conta,
        std::optional<CacheDisco> cache, Padroes& defaults, Relogio relogio, FabricaDemo demo,
        QObject* pai = nullptr);
    // The program's: the snapshot from a read begun earlier (`adiantada`,
    // of the same file as `cache`, outliving the store); its portfolio at
    // once, its dividends and news from the event loop once decoded (after
    // `completarInstantaneo`).
    CarteiraStore(std::shared_ptr<CarteiraService> service, Modo modo, ContaService* conta,
        std::optional<CacheDisco> cache, LeituraAdiantada* adiantada, Padroes& defaults, Relogio relogio,
        FabricaDemo demo, QObject* pai = nullptr);
    ~CarteiraStore() override;

    // Observed properties.
    const CarteiraResposta& carteira() const { return m_carteira; }
    const ProventosResposta& proventos() const { return m_proventos; }
    const NoticiasResposta& noticias() const { return m_noticias; }
    bool carregando() const { return m_carregando; }
    const std::optional<QString>& erro() const { return m_erro; }
    Modo modo() const { return m_modo; }
    const std::optional<QString>& email() const { return m_email; }
    const std::optional<QDateTime>& atualizadoEm() const { return m_atualizadoEm; }
    bool temDados() const { return m_temDados; }
    bool temProventos() const { return m_temProventos; }
    bool temNoticias() const { return m_temNoticias; }
    const std::optional<QString>& erroProventos() const { return m_erroProventos; }
    const std::optional<QString>& erroNoticias() const { return m_erroNoticias; }
    const std::optional<PerfilConta>& perfil() const { return m_perfil; }
    const QList<NotificacoesResposta::Notificacao>& naoLidas() const { return m_naoLidas; }
    const QList<AvisoConta>& avisos() const { return m_avisos; }
    qint64 avisosNaoVistos() const { return m_avisosNaoVistos; }
    bool avisosDisponiveis() const { return m_avisosDisponiveis; }
    const std::optional<PrefNotificacoes>& prefNotificacoes() const { return m_prefNotificacoes; }
    const std::optional<QString>& erroPrefNotificacoes() const { return m_erroPrefNotificacoes; }
    const std::optional<MetasCarteira>& metas() const { return m_metas; }
    const std::optional<NoticiasResumo>& resumoNoticias() const { return m_resumoNoticias; }

    // The service of every read and write; replaced on sign-in, demo and
    // sign-out. Callers that wait on it keep their own copy of the pointer.
    CarteiraService& service() const { return *m_servico; }
    std::shared_ptr<CarteiraService> servicoAtual() const { return m_servico; }
    ContaService* conta() const { return m_conta; }
    // The current instant that pages pass to the trading-day labels.
    const Relogio& relogio() const { return m_relogio; }

    // Loading and sign-out.

    // The full refresh: portfolio, dividends, news and goals in parallel, then
    // the extras (profile, unread news, notification preferences, alerts) on
    // their own. Ends when this load has published (or was overtaken); never
    // fails. Signed out, it only clears the store.
    TarefaStore<Vazio> carregar();
    // The snapshot's dividends and news, when the store started from a read
    // begun earlier, are decoded from now on (the program asks once its
    // first frame is drawn). Again: nothing.
    void completarInstantaneo();
    // The settings' sign-out: ends the session on the server and here,
    // deletes the snapshot, and turns the store signed out.
    TarefaStore<Vazio> sair();

    // Alerts and derived values.

    TarefaStore<Vazio> carregarAvisos();
    // Absent ids: every alert.
    TarefaStore<Vazio> marcarAvisosVistos(const std::optional<QStringList>& ids);
    // The first position with exactly this ticker.
    std::optional<Ativo> ativo(const std::optional<QString>& ticker) const;
    std::optional<double> metaPatrimonio() const;
    std::optional<QMap<QString, qint64>> metaAlocacao() const;
    // A section's error, only while it holds nothing and no load runs.
    std::optional<QString> erroSemCarteira() const;
    std::optional<QString> erroSemProventos() const;
    std::optional<QString> erroSemNoticias() const;
    // The error strip's dismissal: the portfolio, dividends and news errors
    // go, whatever page showed them.
    void limparErros();
    // The "Analyze with Your AI" text of the portfolio, dividends and news
    // held now, at the current instant, with the hidden-values switch as it is.
    QString textoAnaliseIA() const;

    // Account operations. Each fails with the account service's (or the
    // provider sign-in's) error and then leaves the store as it was.

    Tarefa<Vazio, FalhaConta> entrar(const QString& email, const QString& senha);
    // True when the store is now signed in; false when the e-mail must be
    // confirmed first (or there is no account service).
    Tarefa<bool, FalhaConta> criarConta(const QString& email, const QString& senha);
    Tarefa<Vazio, FalhaConta> entrar(Provedor provedor, EntrarComProvedor& fluxo);
    TarefaStore<Vazio> verDemonstracao();
    // True when the server left no part of the account behind. Signed out
    // either way once the server answered.
    TarefaServico<bool> excluirConta();
    // The account settings' profile save; a profile fetch already on its way
    // is then not published over it.
    TarefaServico<PerfilConta> salvarPerfil(
        const QString& nome, const QString& emailContato, const QString& telefone);

    // Profile tests and notification preferences.

    bool perfilIncompleto() const;
    bool entrouComApple() const;
    TarefaStore<Vazio> carregarPreferenciasNotificacao();
    // Moves the switch at once; a failed save moves back only this switch.
    TarefaStore<Vazio> salvarPreferencia(PrefNotificacoes::Chave chave, bool valor);

    // Portfolio writes: to the server and then a full load, or, when the
    // service keeps nothing (demo), to the store's own portfolio.

    // The ticker added; absent when the form has a problem (nothing is done).
    TarefaServico<std::optional<QString>> adicionar(const Cadastro& cadastro);
    TarefaServico<Vazio> editar(const EdicaoCadastro& edicao);
    TarefaServico<Vazio> registrar(const Movimento& movimento);
    TarefaServico<Vazio> remover(const QString& ticker);
    TarefaServico<Vazio> ajustarEvento(const QString& ticker, double fator);
    // The position after a purchase or sale, computed here. With the asset's
    // trades, by the server's rule: what a purchase and a sale of the same
    // day match stays out of the quantity and the average price (the
    // details are `PrecoMedio::apos`'s); without them, a purchase averages
    // its price in and a sale keeps the average.
    static Ativo aplicando(
        const Movimento& movimento, const Ativo& ativo, const QList<Lancamento>& lancamentos = {});
    // The trades `registrar` applies a movement with when the service keeps
    // nothing (demo): those recorded here since the portfolio was read.
    QList<Lancamento> lancamentosLocais(const QString& ticker) const { return m_lancamentosLocais.value(ticker); }
    // Positions the server suspects of an unadjusted split.
    QList<Ativo> avisosEvento() const;
    // Marks the unread news read on the server (at most 20 rounds); answers
    // the article ids the server accepted as read.
    TarefaStore<QSet<QString>> marcarNoticiasLidas();
    TarefaStore<Vazio> carregarResumoNoticias(qint64 dias);

    // Goals.

    // Not above 0 or absent: the goal is removed.
    TarefaServico<Vazio> salvarMetaPatrimonio(std::optional<double> valor);
    TarefaServico<Vazio> salvarMetaRenda(std::optional<double> valor);
    // Absent: the allocation goal is removed.
    TarefaServico<Vazio> salvarMetaAlocacao(const std::optional<QMap<QString, qint64>>& alocacao);
    // The map without its zero entries, or the error the server would give.
    static Resultado<QMap<QString, qint64>, ApiErro> validarAlocacao(const QMap<QString, qint64>& alocacao);
    // The eight allocation classes, in display order: the only valid keys.
    static const QStringList& classesAlocacao();

    // The defaults key of the net-worth goal an older version kept here.
    static QString chaveMetaLocal() { return QStringLiteral("carteira.meta"); }

Q_SIGNALS:
    void carteiraMudou();
    void proventosMudou();
    void noticiasMudou();
    void carregandoMudou();
    void erroMudou();
    void modoMudou();
    void emailMudou();
    void atualizadoEmMudou();
    void temDadosMudou();
    void temProventosMudou();
    void temNoticiasMudou();
    void erroProventosMudou();
    void erroNoticiasMudou();
    void perfilMudou();
    void naoLidasMudou();
    void avisosMudou();
    void avisosNaoVistosMudou();
    void avisosDisponiveisMudou();
    void prefNotificacoesMudou();
    void erroPrefNotificacoesMudou();
    void metasMudou();
    void resumoNoticiasMudou();

    // After every sign-out, once the store is signed out and empty.
    void desconectado();
    // After every alert load that the server answered with alerts.
    void avisosChegaram();
    // At most once a session: the profile lacks a required field.
    void perfilACompletar();
    // Sign-in, demo or sign-out, once mode and e-mail are the new ones:
    // caches kept per session (price series) empty themselves.
    void sessaoMudou();

private:
    struct Carga;
    struct Leitura;


    template <class T, class U> void definir(T& campo, U&& valor, void (CarteiraStore::*sinal)());

    void publicarCarga(const std::shared_ptr<Carga>& carga);
    void concluirCarga(const std::shared_ptr<Carga>& carga);
    TarefaStore<MetasCarteira> migrarMetaLocal(
        const MetasCarteira& metas, const std::shared_ptr<CarteiraService>& servico);
    void carregarExtras();
    void limpar();
    void desconectar();
    // "No session" reached this account: signs out, unless a session of this
    // account is stored again (then false).
    bool semSessao();
    void novaSessao();
    void conectar(const Sessao& sessao);
    TarefaStore<Vazio> completarComApple(const std::optional<QString>& emailSessao);
    static std::optional<QString> camposDaApple(
        const PerfilConta& perfil, const std::optional<QString>& emailSessao);
    void publicarPreferencias(PrefNotificacoes recebidas);
    TarefaServico<Vazio> gravarERecarregar(TarefaServico<Vazio> escrita);
    void definirCarteiraLocal(QList<Ativo> ativos);
    void passoLeitura(const std::shared_ptr<Leitura>& leitura);
    void concluirLeitura(const std::shared_ptr<Leitura>& leitura, bool servidorSemNaoLidas);
    TarefaServico<Vazio> salvarMetas(const MudancaPatrimonio& patrimonio,
        const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda,
        const std::function<void(MetasCarteira&)>& local);

    // The demo's trades recorded here, by ticker, since the portfolio was
    // read: a sale knows the purchases of its day.
    QHash<QString, QList<Lancamento>> m_lancamentosLocais;

    // Observed.
    CarteiraResposta m_carteira;
    ProventosResposta m_proventos;
    NoticiasResposta m_noticias;
    bool m_carregando = false;
    std::optional<QString> m_erro;
    Modo m_modo;
    std::optional<QString> m_email;
    std::optional<QDateTime> m_atualizadoEm;
    bool m_temDados = false;
    bool m_temProventos = false;
    bool m_temNoticias = false;
    std::optional<QString> m_erroProventos;
    std::optional<QString> m_erroNoticias;
    std::optional<PerfilConta> m_perfil;
    QList<NotificacoesResposta::Notificacao> m_naoLidas;
    QList<AvisoConta> m_avisos;
    qint64 m_avisosNaoVistos = 0;
    bool m_avisosDisponiveis = false;
    std::optional<PrefNotificacoes> m_prefNotificacoes;
    std::optional<QString> m_erroPrefNotificacoes;
    std::optional<MetasCarteira> m_metas;
    std::optional<NoticiasResumo> m_resumoNoticias;

    // Not observed.
    std::shared_ptr<CarteiraService> m_servico;
    ContaService* m_conta;
    std::optional<CacheDisco> m_cache;
    LeituraAdiantada* m_adiantada = nullptr; // until its rest is asked for
    Padroes& m_defaults;
    Relogio m_relogio;
    FabricaDemo m_demo;
    QString m_dono; // the snapshot owner of the signed-in session
    quint64 m_epoca = 0;
    quint64 m_geracao = 0;
    quint64 m_geracaoAvisos = 0;
    quint64 m_geracaoResumo = 0;
    quint64 m_versaoPerfil = 0;
    bool m_migrandoMeta = false;
    bool m_perfilCobrado = false;
    // The preference record the server last answered, and the switches whose
    // save is still on its way (the newest change of each).
    std::optional<PrefNotificacoes> m_prefServidor;
    struct PrefPendente {
        quint64 versao;
        bool valor;
    };
    QMap<PrefNotificacoes::Chave, PrefPendente> m_prefPendentes;
    // The newest save of each switch, answered or not: only it reports.
    QMap<PrefNotificacoes::Chave, quint64> m_prefUltimaSalva;
    quint64 m_versaoPref = 0;
};
