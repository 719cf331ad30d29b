/*
 * Holds the user's portfolio, dividends, news, goals, profile, alerts and notification settings in
 * memory, and emits a signal when a published value changes. Data comes through m_servico, which
 * is the account's API client or the service the demo factory makes, and is swapped when the
 * session changes. Fetches remember the m_epoca they started under; novaSessao moves it on, so an
 * answer that belongs to an ended session is dropped instead of shown. A full load publishes its
 * four results together, writes the account's snapshot and then starts the extras: profile, unread
 * news, settings and alerts. Portfolio writes go to the server and reload when the service saves
 * there; otherwise they edit the list in memory.
 */
#include "Store/CarteiraStore.h"

#include "Api/ApiCarteiraService.h"
#include "Base/Fases.h"
#include "Base/Observavel.h"
#include "Base/Padroes.h"
#include "Base/Texto.h"
#include "Calculos/AnaliseIA.h"
#include "Calculos/PrecoMedio.h"
#include "Conta/ContaService.h"
#include "Formato/NumeroBR.h"
#include "Formato/Privacidade.h"
#include "Rede/Ambiente.h"
#include "Rede/ClienteHTTP.h"
#include "Store/LeituraAdiantada.h"
#include "Store/MigracaoAvisos.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString textoErroCarteira = QStringLiteral("Couldn’t load your portfolio.");
const QString textoErroProventos = QStringLiteral("Couldn’t load your dividends.");
const QString textoErroNoticias = QStringLiteral("Couldn’t load the news.");
const QString textoErroCarregarPref = QStringLiteral("Couldn’t load your notification settings.");
const QString textoErroSalvarPref = QStringLiteral("Couldn’t save. Try again in a moment.");

constexpr qint64 limiteAvisos = 50;
// Bounds the fetch-and-mark rounds of marcarNoticiasLidas, so a server that keeps answering with
// unread items can't keep it going without end. After the twentieth accepted round it settles for
// what was accepted so far.
constexpr int rodadasLeitura = 20;

// An absent text and one with nothing left after trimming both count as blank, so a name made of
// spaces still leaves the profile incomplete.
bool emBranco(const std::optional<QString>& texto)
{
    return !texto || Texto::aparadoVista(*texto).isEmpty();
}

// The record a preference change starts from when none was loaded.
PrefNotificacoes prefPadrao()
{
    PrefNotificacoes p;
    // The keys are marked as available while valores is left as constructed, so salvarPreferencia
    // adds the one switch the user changed and makes up no value for the others.
    for (auto chave : PrefNotificacoes::Chave::todos())
        p.disponiveis.insert(chave);
    return p;
}

// An already finished task for paths with nothing to wait for, so callers can chain on it just as
// they do on a real request.
TarefaStore<Vazio> feita()
{
    return TarefaStore<Vazio>::pronta(Vazio {});
}

} // namespace

// Construction

// Members go in reverse order: the store, then the account service, then the transport.
CarteiraStore::Producao::~Producao() = default;

// Returns a task that is fulfilled when the keychain answers or when espera runs out, whichever
// comes first. Both paths end in entregar, which picks the service and builds the store. If the
// keychain answers after the wait with a stored session, the store that started signed out is
// connected and loaded in place.
TarefaStore<std::shared_ptr<CarteiraStore::Producao>> CarteiraStore::inicial(Padroes& padroes,
    FabricaDemo demo, FabricaHTTP http, const Ambiente& ambiente, std::unique_ptr<GuardaSessao> guarda,
    std::chrono::milliseconds espera)
{
    auto producao = std::make_shared<Producao>();
    producao->leitura = std::make_unique<LeituraAdiantada>(CacheDisco(ambiente));
    producao->http = http();
    // The account service works on *producao->http, so the transport has to be created before it
    // and has to outlive it.
    producao->conta = std::make_unique<ContaService>(ambiente, *producao->http, std::move(guarda));

    // Held whole until the store is handed over; after that the keychain's
    // late answer only finds it while the program still runs.
    struct Partida {
        std::shared_ptr<Producao> producao;
        std::weak_ptr<Producao> depois;
        Promessa<std::shared_ptr<Producao>, Interrompida> promessa;
    };
    auto partida = std::make_shared<Partida>();
    partida->producao = producao;
    partida->depois = producao;

    // The timer can run this after inicial has returned, so the demo factory and ambiente are
    // captured by value. padroes is captured by reference and has to outlive both the wait and the
    // store.
    const auto entregar = [partida, &padroes, demo = std::move(demo), ambiente]() {
        // Taking the pointer out lets this work once: if the keychain answered first, the timer
        // later finds null and builds no second store. It also ends the strong hold of Partida,
        // leaving the lifetime to whoever receives the promised pointer.
        const std::shared_ptr<Producao> p = std::exchange(partida->producao, nullptr);
        if (!p)
            return;
        ContaService& conta = *p->conta;
        // One test decides both the service and the mode, so the two agree: the API client goes
        // with Modo::conta, the demo service with Modo::semConta.
        const bool comSessao = conta.sessaoGuardada().has_value();
        std::shared_ptr<CarteiraService> servico;
        if (comSessao)
            servico = std::make_shared<ApiCarteiraService>(conta, conta.http());
        else
            servico = demo();
        // The store is given plain pointers to the account service and the read-ahead that this
        // same Producao owns, which is why it has to be destroyed before them.
        p->store.reset(new CarteiraStore(std::move(servico), comSessao ? Modo::conta : Modo::semConta, &conta,
            CacheDisco(ambiente), p->leitura.get(), padroes, Relogios::sistema(), demo, nullptr));
        partida->promessa.cumprir(p);
    };

    // The keychain answers once; from then on the session is read from memory.
    producao->conta->carregar().entao([partida, entregar](const Resultado<Vazio, ErroGuarda>&) {
        if (partida->producao) {
            Fases::marcar("chaveiro");
            entregar();
            return;
        }
        // Late: the store started signed out meanwhile.
        const std::shared_ptr<Producao> p = partida->depois.lock();
        // If the user opened the demo or signed in during the wait, the mode is no longer semConta
        // and the late session must not replace what they chose.
        if (!p || !p->store || p->store->modo() != Modo::semConta)
            return;
        if (const auto sessao = p->conta->sessaoGuardada()) {
            p->store->conectar(*sessao);
            p->store->carregar();
        }
    });
    // The account service is the timer's context, so the callback is dropped if that object is
    // destroyed first.
    QTimer::singleShot(espera, producao->conta.get(), entregar);
    return partida->promessa.tarefa();
}

// Delegates with no read-ahead, so a snapshot is read from the cache inside the constructor and
// arrives whole.
CarteiraStore::CarteiraStore(std::shared_ptr<CarteiraService> service, Modo modo, ContaService* conta,
    std::optional<CacheDisco> cache, Padroes& defaults, Relogio relogio, FabricaDemo demo, QObject* pai)
    : CarteiraStore(std::move(service), modo, conta, std::move(cache), nullptr, defaults, std::move(relogio),
        std::move(demo), pai)
{
}

// In account mode the store starts from the snapshot, so there is something to show before the
// first load. Fields are assigned directly and not through definir, because nobody can be
// connected to the signals of an object still being built. Without a snapshot the "tem" flags keep
// their initial values and the first load fills them.
CarteiraStore::CarteiraStore(std::shared_ptr<CarteiraService> service, Modo modo, ContaService* conta,
    std::optional<CacheDisco> cache, LeituraAdiantada* adiantada, Padroes& defaults, Relogio relogio,
    FabricaDemo demo, QObject* pai)
    : QObject(pai), m_modo(modo), m_servico(std::move(service)), m_conta(conta), m_cache(std::move(cache)),
      m_defaults(defaults), m_relogio(relogio ? std::move(relogio) : Relogios::sistema()),
      m_demo(std::move(demo))
{
    const auto sessao = m_conta ? m_conta->sessaoGuardada() : std::nullopt;
    if (sessao) {
        m_email = sessao->email;
        m_dono = CacheDisco::contaDa(*sessao);
    }
    if (m_modo != Modo::conta || !m_cache)
        return;
    // Only this account's snapshot: a file another account left behind
    // (a delete that failed at its sign-out) is not shown.
    std::optional<CacheDisco::Partes> partes;
    // A file read here is complete by definition. The read-ahead may instead deliver the portfolio
    // and goals now and the dividends and news later, which is what completo tells apart.
    if (adiantada)
        partes = adiantada->daConta(m_dono);
    else if (auto lido = m_cache->lerDaConta(m_dono))
        partes = CacheDisco::Partes { .conteudo = std::move(*lido), .completo = true };
    if (!partes)
        return;
    CacheDisco::Conteudo& instantaneo = partes->conteudo;
    m_carteira = std::move(instantaneo.carteira);
    m_atualizadoEm = instantaneo.salvoEm;
    m_temDados = true;
    m_metas = std::move(instantaneo.metas);
    if (partes->completo) {
        m_proventos = std::move(instantaneo.proventos);
        m_noticias = std::move(instantaneo.noticias);
        m_temProventos = m_temNoticias = true;
        return;
    }
    // The dividends and news follow once decoded, unless the session changed
    // or a load brought its own first.
    m_adiantada = adiantada;
    // The epoch is captured by value and compared on arrival. Dividends and news are tested
    // separately, because a load may have brought one and failed on the other: with fresh
    // dividends and no news, just the news is taken from the snapshot.
    adiantada->aoCompletar(this, [this, epoca = m_epoca](std::optional<LeituraAdiantada::Resto> resto) {
        if (!resto || epoca != m_epoca || m_modo != Modo::conta)
            return;
        if (!m_temProventos) {
            definir(m_proventos, std::move(resto->proventos), &CarteiraStore::proventosMudou);
            definir(m_temProventos, true, &CarteiraStore::temProventosMudou);
        }
        if (!m_temNoticias) {
            definir(m_noticias, std::move(resto->noticias), &CarteiraStore::noticiasMudou);
            definir(m_temNoticias, true, &CarteiraStore::temNoticiasMudou);
        }
    });
}

CarteiraStore::~CarteiraStore() = default;

void CarteiraStore::completarInstantaneo()
{
    // The pointer is taken out before the call, so a second call does nothing. The same holds when
    // the snapshot came whole or there was none.
    if (LeituraAdiantada* adiantada = std::exchange(m_adiantada, nullptr))
        adiantada->prosseguir();
}

// The field already holds its new value when the signal goes out, and an assignment that atribuir
// reports as no change emits nothing. A slot connected directly runs inside this call, so fields
// that the caller sets on later lines still have their old values at that moment.
template <class T, class U> void CarteiraStore::definir(T& campo, U&& valor, void (CarteiraStore::*sinal)())
{
    if (Observavel::atribuir(campo, std::forward<U>(valor)))
        Q_EMIT(this->*sinal)();
}

// Full load

struct CarteiraStore::Carga {
    // What one load carries from its start to its end, kept alive by the callbacks that share it.
    // geracao tells whether a newer load has overtaken it and epoca whether its session has ended.
    // The service is held too, so the later steps use the one the load began with even if
    // m_servico is swapped.
    quint64 geracao = 0;
    quint64 epoca = 0;
    std::shared_ptr<CarteiraService> servico;
    Promessa<Vazio, Interrompida> fim;
    std::optional<Resultado<CarteiraResposta, FalhaServico>> carteira;
    std::optional<Resultado<ProventosResposta, FalhaServico>> proventos;
    std::optional<Resultado<NoticiasResposta, FalhaServico>> noticias;
    std::optional<Resultado<MetasCarteira, FalhaServico>> metas;
    TarefaServico<ProventosResposta> tarefaProventos;
    TarefaServico<NoticiasResposta> tarefaNoticias;
    TarefaServico<MetasCarteira> tarefaMetas;
    // Has to match the number of fetches carregar starts. With one too many, the count would not
    // reach zero and the returned task would stay open.
    int faltam = 4;
    QDateTime agora;
};

// The returned task ends with Vazio even when the load fails or is overtaken. Callers that need to
// know the outcome look at the published error and data, not at the result.
TarefaStore<Vazio> CarteiraStore::carregar()
{
    if (m_modo == Modo::semConta) {
        // Signed out there is nothing to fetch, and data left over from an earlier state must not
        // stay on display.
        limpar();
        return feita();
    }
    auto carga = std::make_shared<Carga>();
    // Overtakes a load still under way. If load 4 is running, this one becomes 5; when the answers
    // of 4 are in, publicarCarga compares 4 with 5 and publishes nothing.
    carga->geracao = ++m_geracao;
    carga->epoca = m_epoca;
    carga->servico = m_servico;
    definir(m_carregando, true, &CarteiraStore::carregandoMudou);

    // The four fetches run together, on the service current now.
    auto tarefaCarteira = carga->servico->carteira();
    // These three tasks are stored before a callback is attached to the portfolio fetch, so that a
    // failure delivered at once already finds them there to cancel.
    carga->tarefaProventos = carga->servico->proventos();
    carga->tarefaNoticias = carga->servico->noticias();
    carga->tarefaMetas = carga->servico->metas();
    // Failures count as arrivals too. Each callback stores its result before calling this, because
    // publicarCarga dereferences the four optionals without testing them.
    auto chegou = [this, carga] {
        if (--carga->faltam == 0)
            publicarCarga(carga);
    };
    tarefaCarteira.entao(this, [carga, chegou](const Resultado<CarteiraResposta, FalhaServico>& r) {
        carga->carteira = r;
        // Without the portfolio the rest is not wanted.
        if (!r) {
            carga->tarefaProventos.cancelar();
            carga->tarefaNoticias.cancelar();
            carga->tarefaMetas.cancelar();
        }
        chegou();
    });
    carga->tarefaProventos.entao(this, [carga, chegou](const Resultado<ProventosResposta, FalhaServico>& r) {
        carga->proventos = r;
        chegou();
    });
    carga->tarefaNoticias.entao(this, [carga, chegou](const Resultado<NoticiasResposta, FalhaServico>& r) {
        carga->noticias = r;
        chegou();
    });
    carga->tarefaMetas.entao(this, [carga, chegou](const Resultado<MetasCarteira, FalhaServico>& r) {
        carga->metas = r;
        chegou();
    });
    return carga->fim.tarefa();
}

// Runs once the four results are in. The portfolio decides whether anything is published;
// dividends and news can then fail separately, and the goals may need one more trip to the server.
// Each way out fulfils carga->fim, here or through concluirCarga, since sign-in and the portfolio
// writes wait on it.
void CarteiraStore::publicarCarga(const std::shared_ptr<Carga>& carga)
{
    const bool atual = carga->geracao == m_geracao && carga->epoca == m_epoca;
    const auto& carteira = *carga->carteira;
    if (!carteira) {
        // The account service holds no session: this account is gone.
        const bool saiu = carteira.erro().semSessao() && carga->epoca == m_epoca && semSessao();
        if (!saiu && atual) {
            definir(m_erro, std::optional<QString>(textoErroCarteira), &CarteiraStore::erroMudou);
            definir(m_carregando, false, &CarteiraStore::carregandoMudou);
        }
        carga->fim.cumprir(Vazio {});
        return;
    }
    if (!atual) {
        // Overtaken: the newer load publishes and clears the flag.
        carga->fim.cumprir(Vazio {});
        return;
    }

    // Read once, so the time shown and the time saved in the snapshot are the same.
    carga->agora = m_relogio();
    // These trades describe changes made to the list that is now being replaced. If they stayed,
    // aplicando would combine them with holdings they no longer belong to.
    m_lancamentosLocais.clear();
    definir(m_carteira, carteira.valor(), &CarteiraStore::carteiraMudou);
    definir(m_atualizadoEm, std::optional<QDateTime>(carga->agora), &CarteiraStore::atualizadoEmMudou);
    definir(m_temDados, true, &CarteiraStore::temDadosMudou);
    definir(m_erro, std::optional<QString>(), &CarteiraStore::erroMudou);

    // A failed fetch keeps the dividends already held and sets just their own error.
    // erroSemProventos gives that error out while there are no dividends to show.
    if (const auto& p = *carga->proventos) {
        definir(m_proventos, p.valor(), &CarteiraStore::proventosMudou);
        definir(m_temProventos, true, &CarteiraStore::temProventosMudou);
        definir(m_erroProventos, std::optional<QString>(), &CarteiraStore::erroProventosMudou);
    } else {
        definir(
            m_erroProventos, std::optional<QString>(textoErroProventos), &CarteiraStore::erroProventosMudou);
    }
    if (const auto& n = *carga->noticias) {
        definir(m_noticias, n.valor(), &CarteiraStore::noticiasMudou);
        definir(m_temNoticias, true, &CarteiraStore::temNoticiasMudou);
        definir(m_erroNoticias, std::optional<QString>(), &CarteiraStore::erroNoticiasMudou);
    } else {
        definir(m_erroNoticias, std::optional<QString>(textoErroNoticias), &CarteiraStore::erroNoticiasMudou);
    }

    // Goals: in the demo, goals the user changed here survive the reload.
    const auto& metas = *carga->metas;
    // A failed goals fetch raises no error: the load ends normally with the goals already held.
    if (!metas || (!carga->servico->gravaNoServidor() && m_metas)) {
        concluirCarga(carga);
        return;
    }
    // Usually a ready task with the same goals. It waits on the server when a goal kept on this
    // machine has to be sent there first.
    migrarMetaLocal(metas.valor(), carga->servico)
        .entao(this, [this, carga](const Resultado<MetasCarteira, Interrompida>& r) {
            // The migration may have waited on the server: publish only if
            // this load is still the newest of this session.
            if (!r || carga->geracao != m_geracao || carga->epoca != m_epoca) {
                carga->fim.cumprir(Vazio {});
                return;
            }
            definir(m_metas, std::optional<MetasCarteira>(r.valor()), &CarteiraStore::metasMudou);
            concluirCarga(carga);
        });
}

// Last step of a successful load: queue the extras, write the snapshot, clear the loading flag and
// fulfil the task.
void CarteiraStore::concluirCarga(const std::shared_ptr<Carga>& carga)
{
    // The extras run on their own, once this load gives up the UI thread.
    QTimer::singleShot(0, this, [this, epoca = carga->epoca] {
        if (epoca == m_epoca)
            carregarExtras();
    });

    // A snapshot needs both dividends and news, though either may come from an earlier load if
    // this one failed to bring it. It also needs an owner, since the constructor looks a snapshot
    // up by account.
    if (m_modo == Modo::conta && m_temProventos && m_temNoticias && m_cache && !m_dono.isEmpty()) {
        CacheDisco::Conteudo instantaneo;
        instantaneo.carteira = carga->carteira->valor();
        instantaneo.proventos = m_proventos;
        instantaneo.noticias = m_noticias;
        instantaneo.salvoEm = carga->agora;
        instantaneo.metas = m_metas;
        instantaneo.conta = m_dono;
        m_cache->gravar(instantaneo);
    }

    // The flag goes down before the task is fulfilled, so whoever waits on the load finds the
    // store no longer loading.
    definir(m_carregando, false, &CarteiraStore::carregandoMudou);
    carga->fim.cumprir(Vazio {});
}

// Moves a net worth goal kept in the local settings to the server and yields the goals to publish.
// With 50000 stored locally and no goal on the server, 50000 is saved and the server's reply is
// used. With 50000 locally and 80000 on the server, the server wins and the local key is removed.
// With nothing stored, the goals pass through unchanged.
TarefaStore<MetasCarteira> CarteiraStore::migrarMetaLocal(
    const MetasCarteira& metas, const std::shared_ptr<CarteiraService>& servico)
{
    using Pronta = TarefaStore<MetasCarteira>;
    // m_migrandoMeta keeps a second load from sending the same goal while the first save is still
    // on its way.
    if (m_modo != Modo::conta || !servico->gravaNoServidor() || m_migrandoMeta)
        return Pronta::pronta(metas);
    const double local = m_defaults.numero(chaveMetaLocal()).value_or(0);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!(local > 0))
        return Pronta::pronta(metas);
    if (metas.patrimonio) {
        m_defaults.remover(chaveMetaLocal());
        return Pronta::pronta(metas);
    }
    m_migrandoMeta = true;
    return servico->salvarMetas(MudancaPatrimonio::definir(local), std::nullopt)
        .depois(this,
            [this, metas](
                const Resultado<MetasCarteira, FalhaServico>& r) -> Resultado<MetasCarteira, Interrompida> {
                m_migrandoMeta = false;
                if (!r)
                    return metas; // the key stays: the next load tries again
                m_defaults.remover(chaveMetaLocal());
                return r.valor();
            });
}

void CarteiraStore::carregarExtras()
{
    // The epoch, profile version and service are fixed here, because the steps below run one after
    // another and the store may change in between.
    const quint64 epoca = m_epoca;
    const quint64 versao = m_versaoPerfil;
    const auto servico = m_servico;
    auto tarefaPerfil = servico->perfil();
    // Asked for together with the profile, but its answer is handled inside the profile's
    // callback. By the time perfilIncompleto is tested, the profile has been stored if it arrived.
    auto tarefaNaoLidas = servico->notificacoesNaoLidas();
    tarefaPerfil.entao(
        this, [this, epoca, versao, tarefaNaoLidas](const Resultado<PerfilConta, FalhaServico>& r) {
            if (epoca != m_epoca)
                return;
            // A profile edited here meanwhile is newer than this answer.
            if (r && versao == m_versaoPerfil)
                definir(m_perfil, std::optional<PerfilConta>(r.valor()), &CarteiraStore::perfilMudou);
            tarefaNaoLidas.entao(this,
                [this, epoca](const Resultado<QList<NotificacoesResposta::Notificacao>, FalhaServico>& r) {
                    if (epoca != m_epoca)
                        return;
                    // A failure empties the unread list, where a failed profile fetch leaves the
                    // old profile in place.
                    definir(m_naoLidas, r ? r.valor() : QList<NotificacoesResposta::Notificacao> {},
                        &CarteiraStore::naoLidasMudou);
                    // m_perfilCobrado stays set until desconectar, so the reloads that follow
                    // portfolio writes don't ask again. Accounts that came in through Apple are
                    // left out.
                    if (perfilIncompleto() && !entrouComApple() && !m_perfilCobrado) {
                        m_perfilCobrado = true;
                        Q_EMIT perfilACompletar();
                    }
                    if (m_modo != Modo::conta) {
                        carregarAvisos();
                        return;
                    }
                    // The alerts wait for the settings to finish, whether these loaded or failed,
                    // and the epoch is checked again because that wait can outlast the session.
                    carregarPreferenciasNotificacao().entao(
                        this, [this, epoca](const Resultado<Vazio, Interrompida>&) {
                            if (epoca == m_epoca)
                                carregarAvisos();
                        });
                });
        });
}

// Empties the published data. The mode, e-mail, owner, service and loading flag are left to the
// caller. The alert and summary generations move as well, because carregar can call this without
// starting a new session, and m_epoca alone would then let answers still on their way refill what
// was just cleared.
void CarteiraStore::limpar()
{
    definir(m_perfil, std::optional<PerfilConta>(), &CarteiraStore::perfilMudou);
    definir(m_naoLidas, QList<NotificacoesResposta::Notificacao> {}, &CarteiraStore::naoLidasMudou);
    ++m_geracaoAvisos;
    definir(m_avisos, QList<AvisoConta> {}, &CarteiraStore::avisosMudou);
    definir(m_avisosNaoVistos, qint64(0), &CarteiraStore::avisosNaoVistosMudou);
    definir(m_avisosDisponiveis, false, &CarteiraStore::avisosDisponiveisMudou);
    definir(m_prefNotificacoes, std::optional<PrefNotificacoes>(), &CarteiraStore::prefNotificacoesMudou);
    definir(m_erroPrefNotificacoes, std::optional<QString>(), &CarteiraStore::erroPrefNotificacoesMudou);
    m_prefServidor.reset();
    definir(m_metas, std::optional<MetasCarteira>(), &CarteiraStore::metasMudou);
    definir(m_resumoNoticias, std::optional<NoticiasResumo>(), &CarteiraStore::resumoNoticiasMudou);
    ++m_geracaoResumo;
    m_lancamentosLocais.clear();
    definir(m_carteira, CarteiraResposta {}, &CarteiraStore::carteiraMudou);
    definir(m_proventos, ProventosResposta {}, &CarteiraStore::proventosMudou);
    definir(m_noticias, NoticiasResposta {}, &CarteiraStore::noticiasMudou);
    definir(m_atualizadoEm, std::optional<QDateTime>(), &CarteiraStore::atualizadoEmMudou);
    definir(m_temDados, false, &CarteiraStore::temDadosMudou);
    definir(m_temProventos, false, &CarteiraStore::temProventosMudou);
    definir(m_temNoticias, false, &CarteiraStore::temNoticiasMudou);
    definir(m_erroProventos, std::optional<QString>(), &CarteiraStore::erroProventosMudou);
    definir(m_erroNoticias, std::optional<QString>(), &CarteiraStore::erroNoticiasMudou);
    definir(m_erro, std::optional<QString>(), &CarteiraStore::erroMudou);
}

// Has to run before the service and owner are replaced by those of the next session.
void CarteiraStore::novaSessao()
{
    // Whatever is still on its way belongs to the session that ends here.
    ++m_epoca;
    // The callbacks of these saves return early once the epoch differs and would not remove their
    // entries. Left here, publicarPreferencias would lay the old session's switches over the new
    // one's.
    m_prefPendentes.clear();
    m_prefUltimaSalva.clear();
    // A load from the ended session leaves this flag alone when it finishes, so it has to be
    // lowered here.
    definir(m_carregando, false, &CarteiraStore::carregandoMudou);
}

// Ends the session locally: the snapshot is deleted, the epoch moves, and the demo service and the
// signed-out mode take over before the data is cleared. It doesn't touch the stored session; sair
// and excluirConta have the account service do that first.
void CarteiraStore::desconectar()
{
    m_perfilCobrado = false;
    if (m_cache)
        m_cache->apagar();
    novaSessao();
    m_servico = m_demo();
    definir(m_modo, Modo(Modo::semConta), &CarteiraStore::modoMudou);
    definir(m_email, std::optional<QString>(), &CarteiraStore::emailMudou);
    m_dono.clear();
    limpar();
    // Both signals come last, so their slots find the mode, service, owner and data already
    // switched.
    Q_EMIT sessaoMudou();
    Q_EMIT desconectado();
}

// Returns true when the account was really ended. The load relies on this to choose between
// staying silent and showing an error.
bool CarteiraStore::semSessao()
{
    // Whoever found the session refused (the account service, the API
    // client) discarded that one and only that one; the store deletes none.
    // A session of this account stored now came later (a refresh, the same
    // account signing in again): the account goes on.
    if (m_conta && !m_dono.isEmpty()) {
        const auto guardada = m_conta->sessaoGuardada();
        if (guardada && CacheDisco::contaDa(*guardada) == m_dono)
            return false;
    }
    desconectar();
    return true;
}

TarefaStore<Vazio> CarteiraStore::sair()
{
    Promessa<Vazio, Interrompida> fim;
    const quint64 epoca = m_epoca;
    // Shared by the paths with and without an account service. The epoch is tested when it runs,
    // not when it is made, because the account service may take a while to answer.
    auto concluir = [this, fim, epoca] {
        // A sign-out that happened meanwhile (a load found no session) did all this.
        if (epoca == m_epoca) {
            if (m_cache)
                m_cache->apagar();
            desconectar();
        }
        fim.cumprir(Vazio {});
    };
    if (!m_conta) {
        concluir();
        return fim.tarefa();
    }
    // The result is ignored on purpose: the user leaves the account on this machine even if the
    // account service reports a failure.
    m_conta->sair().entao(this, [concluir](const Resultado<Vazio, FalhaConta>&) { concluir(); });
    return fim.tarefa();
}

// Alerts and derived values

TarefaStore<Vazio> CarteiraStore::carregarAvisos()
{
    if (m_modo == Modo::semConta)
        return feita();
    Promessa<Vazio, Interrompida> fim;
    // limpar moves this number, so alerts asked for before the data was cleared are dropped when
    // they arrive.
    const quint64 geracao = m_geracaoAvisos;
    const quint64 epoca = m_epoca;
    m_servico->avisos(limiteAvisos)
        .entao(this,
            [this, fim, geracao, epoca](const Resultado<std::optional<AvisosResposta>, FalhaServico>& r) {
                // A failure other than a lost session leaves the alerts on display as they are.
                if (!r) {
                    if (r.erro().semSessao() && epoca == m_epoca)
                        semSessao();
                    fim.cumprir(Vazio {});
                    return;
                }
                if (geracao != m_geracaoAvisos || epoca != m_epoca) {
                    fim.cumprir(Vazio {});
                    return;
                }
                if (const auto& resposta = r.valor()) {
                    definir(m_avisos, resposta->avisos, &CarteiraStore::avisosMudou);
                    // The server's count is preferred because the list is requested with a limit
                    // of 50 and may not hold all that is unseen. Without it the list is counted,
                    // and an absent visto counts as unseen: three alerts with true, false and
                    // absent give 2.
                    const qint64 naoVistos
                        = resposta->nao_vistos.value_or(std::count_if(resposta->avisos.begin(),
                            resposta->avisos.end(), [](const AvisoConta& a) { return a.visto != true; }));
                    definir(m_avisosNaoVistos, naoVistos, &CarteiraStore::avisosNaoVistosMudou);
                    definir(m_avisosDisponiveis, true, &CarteiraStore::avisosDisponiveisMudou);
                    Q_EMIT avisosChegaram();
                } else {
                    // A successful answer without a value means there are no alerts to offer, so
                    // the list and count are cleared and the feature is marked unavailable.
                    definir(m_avisos, QList<AvisoConta> {}, &CarteiraStore::avisosMudou);
                    definir(m_avisosNaoVistos, qint64(0), &CarteiraStore::avisosNaoVistosMudou);
                    definir(m_avisosDisponiveis, false, &CarteiraStore::avisosDisponiveisMudou);
                }
                fim.cumprir(Vazio {});
            });
    return fim.tarefa();
}

TarefaStore<Vazio> CarteiraStore::marcarAvisosVistos(const std::optional<QStringList>& ids)
{
    // An absent list means mark everything, while an empty list marks nothing.
    const std::optional<QSet<QString>> marcar
        = ids ? std::optional<QSet<QString>>(QSet<QString>(ids->begin(), ids->end())) : std::nullopt;
    QList<AvisoConta> novos = m_avisos;
    qint64 marcados = 0;
    for (AvisoConta& a : novos) {
        if (a.visto != true && (!marcar || marcar->contains(a.id))) {
            a.visto = true;
            ++marcados;
        }
    }
    definir(m_avisos, std::move(novos), &CarteiraStore::avisosMudou);
    // The change shows at once, before the server replies. With 5 unseen and ids naming two unseen
    // alerts and one already seen, marcados is 2 and the count becomes 3. The floor of zero covers
    // a count lower than the number of alerts just marked.
    definir(m_avisosNaoVistos, ids ? std::max<qint64>(0, m_avisosNaoVistos - marcados) : qint64(0),
        &CarteiraStore::avisosNaoVistosMudou);
    // With ids that changed nothing there is no request to make. Without ids the request still
    // goes out, since the server may hold unseen alerts beyond those loaded here.
    if ((ids && marcados == 0) || !m_servico->gravaNoServidor())
        return feita();

    Promessa<Vazio, Interrompida> fim;
    const quint64 epoca = m_epoca;
    m_servico->marcarAvisosVistos(ids).entao(
        this, [this, fim, epoca](const Resultado<std::optional<qint64>, FalhaServico>& r) {
            // A count in the reply replaces the local estimate. If the request fails, the alerts
            // stay marked here.
            if (r && r.valor() && epoca == m_epoca)
                definir(m_avisosNaoVistos, *r.valor(), &CarteiraStore::avisosNaoVistosMudou);
            fim.cumprir(Vazio {});
        });
    return fim.tarefa();
}

std::optional<Ativo> CarteiraStore::ativo(const std::optional<QString>& ticker) const
{
    if (!ticker)
        return std::nullopt;
    for (const Ativo& a : m_carteira.ativos)
        if (a.ticker == *ticker)
            return a;
    return std::nullopt;
}

std::optional<double> CarteiraStore::metaPatrimonio() const
{
    // A goal of zero or less is treated as no goal.
    if (m_metas && m_metas->patrimonio && *m_metas->patrimonio > 0)
        return m_metas->patrimonio;
    return std::nullopt;
}

std::optional<QMap<QString, qint64>> CarteiraStore::metaAlocacao() const
{
    if (m_metas && !m_metas->alocacao.isEmpty())
        return m_metas->alocacao;
    return std::nullopt;
}

std::optional<QString> CarteiraStore::erroSemCarteira() const
{
    // With data to show, or a load under way, the error is held back.
    if (m_temDados || m_carregando)
        return std::nullopt;
    return m_erro;
}

std::optional<QString> CarteiraStore::erroSemProventos() const
{
    if (m_temProventos || m_carregando)
        return std::nullopt;
    // When the portfolio fetch fails, publicarCarga returns before it sets an error for the
    // dividends, so the general load error stands in for it.
    return m_erroProventos ? m_erroProventos : m_erro;
}

std::optional<QString> CarteiraStore::erroSemNoticias() const
{
    if (m_temNoticias || m_carregando)
        return std::nullopt;
    return m_erroNoticias ? m_erroNoticias : m_erro;
}

void CarteiraStore::limparErros()
{
    definir(m_erro, std::nullopt, &CarteiraStore::erroMudou);
    definir(m_erroProventos, std::nullopt, &CarteiraStore::erroProventosMudou);
    definir(m_erroNoticias, std::nullopt, &CarteiraStore::erroNoticiasMudou);
}

QString CarteiraStore::textoAnaliseIA() const
{
    return AnaliseIA::texto(
        AnaliseIA::contexto(m_carteira, m_proventos, m_noticias, m_relogio(), Privacidade::ativo()));
}

// Account operations

void CarteiraStore::conectar(const Sessao& sessao)
{
    if (!m_conta)
        return;
    const QString dono = CacheDisco::contaDa(sessao);
    // Data of the demo, or of another account, must never show as this
    // account's, nor reach its snapshot.
    const bool outraConta = m_modo != Modo::conta || dono.isEmpty() || dono != m_dono;
    novaSessao();
    m_servico = std::make_shared<ApiCarteiraService>(*m_conta, m_conta->http());
    // The same account signing in again keeps its portfolio, dividends and news visible until the
    // reload. Goals and the news summary are dropped below in either case.
    if (outraConta)
        limpar();
    definir(m_modo, Modo(Modo::conta), &CarteiraStore::modoMudou);
    definir(m_metas, std::optional<MetasCarteira>(), &CarteiraStore::metasMudou);
    definir(m_resumoNoticias, std::optional<NoticiasResumo>(), &CarteiraStore::resumoNoticiasMudou);
    ++m_geracaoResumo;
    m_dono = dono;
    definir(m_email, sessao.email, &CarteiraStore::emailMudou);
    definir(m_erro, std::optional<QString>(), &CarteiraStore::erroMudou);
    // Nothing has been fetched yet: callers follow this with carregar, which then runs on the new
    // service and owner.
    Q_EMIT sessaoMudou();
}

// Fails only when the sign-in itself fails. After that the task waits for the load, but a load
// that fails still leaves the user signed in and is reported through m_erro.
Tarefa<Vazio, FalhaConta> CarteiraStore::entrar(const QString& email, const QString& senha)
{
    if (!m_conta)
        return Tarefa<Vazio, FalhaConta>::pronta(Vazio {});
    Promessa<Vazio, FalhaConta> fim;
    m_conta->entrar(email, senha).entao(this, [this, fim](const Resultado<Sessao, FalhaConta>& r) {
        if (!r) {
            fim.cumprir(falha(r.erro()));
            return;
        }
        conectar(r.valor());
        carregar().entao(this, [fim](const Resultado<Vazio, Interrompida>&) { fim.cumprir(Vazio {}); });
    });
    return fim.tarefa();
}

Tarefa<bool, FalhaConta> CarteiraStore::criarConta(const QString& email, const QString& senha)
{
    if (!m_conta)
        return Tarefa<bool, FalhaConta>::pronta(false);
    Promessa<bool, FalhaConta> fim;
    m_conta->criarConta(email, senha)
        .entao(this, [this, fim](const Resultado<ResultadoCadastro, FalhaConta>& r) {
            if (!r) {
                fim.cumprir(falha(r.erro()));
                return;
            }
            // The account was created but no session came with it, so the store stays as it was
            // and the caller gets false. True means the user is signed in and the load has ended.
            if (!r->entrou()) {
                fim.cumprir(false);
                return;
            }
            conectar(*r->sessao);
            carregar().entao(this, [fim](const Resultado<Vazio, Interrompida>&) { fim.cumprir(true); });
        });
    return fim.tarefa();
}

// The provider's flow yields a session, which is then connected as in a sign-in by password.
// Google goes straight to the load; the other branch first fills in the contact e-mail.
Tarefa<Vazio, FalhaConta> CarteiraStore::entrar(Provedor provedor, EntrarComProvedor& fluxo)
{
    if (!m_conta)
        return Tarefa<Vazio, FalhaConta>::pronta(Vazio {});
    Promessa<Vazio, FalhaConta> fim;
    fluxo.entrar(provedor).entao(this, [this, fim, provedor](const Resultado<Sessao, FalhaConta>& r) {
        if (!r) {
            fim.cumprir(falha(r.erro()));
            return;
        }
        conectar(r.valor());
        auto aoCarregar = [fim](const Resultado<Vazio, Interrompida>&) { fim.cumprir(Vazio {}); };
        if (provedor == Provedor::google) {
            carregar().entao(this, aoCarregar);
            return;
        }
        // Apple may hide the address: the profile is completed here, and
        // never asked of the user in this session.
        m_perfilCobrado = true;
        // Done before the load so that the profile carregarExtras fetches afterwards can already
        // include the contact. The load follows whether or not this succeeded.
        completarComApple(r->email).entao(this, [this, aoCarregar](const Resultado<Vazio, Interrompida>&) {
            carregar().entao(this, aoCarregar);
        });
    });
    return fim.tarefa();
}

// Fills a gap and doesn't overwrite: the session's e-mail is returned when the contact is blank
// and the session has one. A contact already filled in gives no change.
std::optional<QString> CarteiraStore::camposDaApple(
    const PerfilConta& perfil, const std::optional<QString>& emailSessao)
{
    if (emBranco(perfil.email_contato) && !emBranco(emailSessao))
        return emailSessao;
    return std::nullopt;
}

// A best-effort step: a failed fetch or save still ends with Vazio, so it can't hold up the
// sign-in that waits on it.
TarefaStore<Vazio> CarteiraStore::completarComApple(const std::optional<QString>& emailSessao)
{
    if (m_modo != Modo::conta)
        return feita();
    Promessa<Vazio, Interrompida> fim;
    const quint64 epoca = m_epoca;
    const auto servico = m_servico;
    servico->perfil().entao(
        this, [this, fim, epoca, servico, emailSessao](const Resultado<PerfilConta, FalhaServico>& r) {
            // A failed fetch, an ended session and a contact that needs no change all end up as an
            // empty value here, and nothing is sent.
            const auto contato = r && epoca == m_epoca ? camposDaApple(r.valor(), emailSessao) : std::nullopt;
            if (!contato) {
                fim.cumprir(Vazio {});
                return;
            }
            servico->completarPerfil(std::nullopt, contato)
                .entao(this, [this, fim, epoca](const Resultado<PerfilConta, FalhaServico>& r2) {
                    if (r2 && epoca == m_epoca) {
                        // Marks the stored profile as newer than requests already running. If
                        // carregarExtras noted version 3 and this makes it 4, its answer is
                        // ignored.
                        ++m_versaoPerfil;
                        definir(
                            m_perfil, std::optional<PerfilConta>(r2.valor()), &CarteiraStore::perfilMudou);
                    }
                    fim.cumprir(Vazio {});
                });
        });
    return fim.tarefa();
}

TarefaStore<Vazio> CarteiraStore::verDemonstracao()
{
    const bool outroModo = m_modo != Modo::demonstracao;
    novaSessao();
    m_servico = m_demo();
    // Opening the demo again from within the demo keeps the data on display until the reload.
    if (outroModo)
        limpar();
    definir(m_modo, Modo(Modo::demonstracao), &CarteiraStore::modoMudou);
    // publicarCarga keeps goals already held when the service doesn't save to the server. They
    // have to be cleared here for the demo to start from its own goals.
    definir(m_metas, std::optional<MetasCarteira>(), &CarteiraStore::metasMudou);
    definir(m_resumoNoticias, std::optional<NoticiasResumo>(), &CarteiraStore::resumoNoticiasMudou);
    ++m_geracaoResumo;
    Q_EMIT sessaoMudou();
    return carregar();
}

// Yields true when the server's answer lists nothing and false when it lists something. In both
// cases the account is then signed out and its local data cleared; a failed request leaves it in
// place unless the session itself was refused.
TarefaServico<bool> CarteiraStore::excluirConta()
{
    Promessa<bool, FalhaServico> fim;
    const quint64 epoca = m_epoca;
    m_servico->excluirConta().entao(this, [this, fim, epoca](const Resultado<QStringList, FalhaServico>& r) {
        if (!r) {
            // The session was refused and discarded on the way: the account
            // ends here, as a load ends it, and the deletion fails.
            if (r.erro().semSessao() && epoca == m_epoca)
                semSessao();
            fim.cumprir(falha(r.erro()));
            return;
        }
        const bool completa = r->isEmpty();
        // Another session started meanwhile is not this account's to end.
        if (epoca != m_epoca) {
            fim.cumprir(completa);
            return;
        }
        // The epoch is tested a second time because signing out of the account service takes its
        // own time, during which another session may begin.
        auto concluir = [this, fim, completa, epoca] {
            if (epoca == m_epoca) {
                if (m_cache)
                    m_cache->apagar();
                desconectar();
            }
            fim.cumprir(completa);
        };
        if (!m_conta) {
            concluir();
            return;
        }
        m_conta->sair().entao(this, [concluir](const Resultado<Vazio, FalhaConta>&) { concluir(); });
    });
    return fim.tarefa();
}

TarefaServico<PerfilConta> CarteiraStore::salvarPerfil(
    const QString& nome, const QString& emailContato, const QString& telefone)
{
    const quint64 epoca = m_epoca;
    // The caller receives the server's result even if the session has changed; the epoch only
    // decides whether the store keeps the profile.
    return m_servico->salvarPerfil(nome, emailContato, telefone)
        .depois(this, [this, epoca](const Resultado<PerfilConta, FalhaServico>& r) {
            if (r && epoca == m_epoca) {
                ++m_versaoPerfil;
                definir(m_perfil, std::optional<PerfilConta>(r.valor()), &CarteiraStore::perfilMudou);
            }
            return r;
        });
}

// Profile tests and notification preferences

bool CarteiraStore::perfilIncompleto() const
{
    // A profile that hasn't been loaded doesn't count as incomplete, so a failed fetch doesn't
    // lead to a request to fill it in.
    return m_modo == Modo::conta && m_perfil
        && (emBranco(m_perfil->nome) || emBranco(m_perfil->email_contato));
}

bool CarteiraStore::entrouComApple() const
{
    if (!m_conta)
        return false;
    const auto sessao = m_conta->sessaoGuardada();
    // The answer comes from the providers named in the stored access token, so it also holds after
    // a restart, when no sign-in took place in this run.
    return sessao && Sessao::provedores(sessao->tokenAcesso).contains(QStringLiteral("apple"));
}

void CarteiraStore::publicarPreferencias(PrefNotificacoes recebidas)
{
    // Kept exactly as received, before the pending choices are laid over it. If the server says
    // off and the user has just chosen on, the screen shows on while this copy says off, which is
    // the value a failed save goes back to.
    m_prefServidor = recebidas;
    // A switch whose save is still on its way shows the value the user chose.
    for (auto it = m_prefPendentes.cbegin(); it != m_prefPendentes.cend(); ++it)
        recebidas.valores.insert(it.key(), it->valor);
    definir(m_prefNotificacoes, std::optional<PrefNotificacoes>(std::move(recebidas)),
        &CarteiraStore::prefNotificacoesMudou);
}

TarefaStore<Vazio> CarteiraStore::carregarPreferenciasNotificacao()
{
    if (m_modo == Modo::semConta)
        return feita();
    Promessa<Vazio, Interrompida> fim;
    const quint64 epoca = m_epoca;
    const auto servico = m_servico;
    servico->preferenciasNotificacao().entao(
        this, [this, fim, epoca, servico](const Resultado<PrefNotificacoes, FalhaServico>& r) {
            if (epoca != m_epoca) {
                fim.cumprir(Vazio {});
                return;
            }
            if (!r) {
                // The error appears when there are no settings to show; a failed refresh leaves
                // the earlier ones without a message.
                if (!m_prefNotificacoes)
                    definir(m_erroPrefNotificacoes, std::optional<QString>(textoErroCarregarPref),
                        &CarteiraStore::erroPrefNotificacoesMudou);
                fim.cumprir(Vazio {});
                return;
            }
            publicarPreferencias(r.valor());
            definir(
                m_erroPrefNotificacoes, std::optional<QString>(), &CarteiraStore::erroPrefNotificacoesMudou);

            // The one-time move of locally stored settings is limited to an account whose service
            // saves to the server, and is skipped once the mark is set.
            if (m_modo != Modo::conta || !servico->gravaNoServidor()
                || m_defaults.booleano(Avisos::chaveMigrouLocais()) == true) {
                fim.cumprir(Vazio {});
                return;
            }
            const auto desligados = Avisos::migracaoLocal(m_defaults);
            // With nothing to carry over, the mark is set straight away so that later loads skip
            // this step.
            if (desligados.isEmpty()) {
                Avisos::marcarMigracao(m_defaults);
                fim.cumprir(Vazio {});
                return;
            }
            servico->salvarPreferenciasNotificacao(desligados)
                .entao(this, [this, fim, epoca](const Resultado<PrefNotificacoes, FalhaServico>& r2) {
                    // A failed save leaves the mark unset: the next load tries again.
                    if (r2) {
                        if (epoca == m_epoca)
                            publicarPreferencias(r2.valor());
                        Avisos::marcarMigracao(m_defaults);
                    }
                    fim.cumprir(Vazio {});
                });
        });
    return fim.tarefa();
}

// Shows the choice at once, sends it and settles it when the server replies. If a switch goes on
// as version 7 and off as version 8, the reply to 7 finds 8 pending and the screen keeps showing
// off. The reply to 8 removes the pending entry, and what the server says is shown.
TarefaStore<Vazio> CarteiraStore::salvarPreferencia(PrefNotificacoes::Chave chave, bool valor)
{
    PrefNotificacoes novo = m_prefNotificacoes.value_or(prefPadrao());
    novo.valores.insert(chave, valor);
    definir(m_prefNotificacoes, std::optional<PrefNotificacoes>(std::move(novo)),
        &CarteiraStore::prefNotificacoesMudou);
    definir(m_erroPrefNotificacoes, std::optional<QString>(), &CarteiraStore::erroPrefNotificacoesMudou);
    if (!m_servico->gravaNoServidor())
        return feita();

    // The counter is shared by the switches, so a version number points to a single save.
    const quint64 versao = ++m_versaoPref;
    m_prefPendentes.insert(chave, PrefPendente { versao, valor });
    m_prefUltimaSalva.insert(chave, versao);
    Promessa<Vazio, Interrompida> fim;
    const quint64 epoca = m_epoca;
    m_servico->salvarPreferenciasNotificacao({ { chave, valor } })
        .entao(this, [this, fim, epoca, chave, versao](const Resultado<PrefNotificacoes, FalhaServico>& r) {
            if (epoca != m_epoca) {
                fim.cumprir(Vazio {});
                return;
            }
            // Only the newest change of a switch decides what it shows.
            const auto pendente = m_prefPendentes.constFind(chave);
            const bool ultima = pendente != m_prefPendentes.cend() && pendente->versao == versao;
            // Removed before the reply is published. Otherwise publicarPreferencias would lay the
            // user's value over the server's answer to that very save.
            if (ultima)
                m_prefPendentes.remove(chave);
            if (r) {
                publicarPreferencias(r.valor());
            } else {
                if (ultima) {
                    // Back to what the server last said of this switch; the
                    // other switches keep what they show.
                    PrefNotificacoes atual = m_prefNotificacoes.value_or(prefPadrao());
                    // If the server hasn't given a value for this switch, the value is removed
                    // rather than set to off.
                    if (m_prefServidor && m_prefServidor->valores.contains(chave))
                        atual.valores.insert(chave, m_prefServidor->valores.value(chave));
                    else
                        atual.valores.remove(chave);
                    definir(m_prefNotificacoes, std::optional<PrefNotificacoes>(std::move(atual)),
                        &CarteiraStore::prefNotificacoesMudou);
                }
                // An older save of a switch the user changed again says
                // nothing: the newest one reports, failed or saved.
                if (m_prefUltimaSalva.value(chave) == versao) {
                    const QString descricao = r.erro().descricao();
                    // The text the service gives for the failure is preferred, and the general
                    // message fills in when it is empty.
                    definir(m_erroPrefNotificacoes,
                        std::optional<QString>(descricao.isEmpty() ? textoErroSalvarPref : descricao),
                        &CarteiraStore::erroPrefNotificacoesMudou);
                }
            }
            fim.cumprir(Vazio {});
        });
    return fim.tarefa();
}

// Portfolio writes

TarefaServico<Vazio> CarteiraStore::gravarERecarregar(TarefaServico<Vazio> escrita)
{
    Promessa<Vazio, FalhaServico> fim;
    const quint64 epoca = m_epoca;
    escrita.entao(this, [this, fim, epoca](const Resultado<Vazio, FalhaServico>& r) {
        // A failed write has nothing new to show, and after a change of session a reload would
        // belong to someone else, so the result is passed on as it is. In the other case the task
        // ends after the reload. A reload that fails is not reported as a failed write, because
        // the write did go through.
        if (!r || epoca != m_epoca) {
            fim.cumprir(r);
            return;
        }
        // The sheet stays busy until the server's state is shown.
        carregar().entao(this, [fim](const Resultado<Vazio, Interrompida>&) { fim.cumprir(Vazio {}); });
    });
    return fim.tarefa();
}

void CarteiraStore::definirCarteiraLocal(QList<Ativo> ativos)
{
    // Starts from a fresh response, so its other fields return to their defaults instead of
    // describing the list being replaced.
    CarteiraResposta local;
    local.ativos = std::move(ativos);
    definir(m_carteira, std::move(local), &CarteiraStore::carteiraMudou);
}

TarefaServico<std::optional<QString>> CarteiraStore::adicionar(const Cadastro& cadastro)
{
    using Resposta = std::optional<QString>;
    // An entry with a problem ends in success with no ticker and nothing written; the empty value
    // is how the caller can tell.
    if (cadastro.problema(m_relogio()))
        return servicoPronto<Resposta>(Resposta());
    if (m_servico->gravaNoServidor()) {
        // Taken before the write starts, because the cadastro reference may no longer be valid
        // when the answer arrives.
        const Resposta ticker = cadastro.tickerResultante();
        return gravarERecarregar(m_servico->adicionar(cadastro))
            .depois(
                this, [ticker](const Resultado<Vazio, FalhaServico>& r) -> Resultado<Resposta, FalhaServico> {
                    if (!r)
                        return falha(r.erro());
                    return ticker;
                });
    }
    const Ativo novo = cadastro.ativoDemonstracao();
    QList<Ativo> ativos;
    // A holding with the same ticker is left out and the new one goes at the end, so adding it
    // twice replaces it instead of duplicating it.
    for (const Ativo& a : m_carteira.ativos)
        if (a.ticker != novo.ticker)
            ativos.append(a);
    ativos.append(novo);
    definirCarteiraLocal(std::move(ativos));
    return servicoPronto<Resposta>(Resposta(novo.ticker));
}

TarefaServico<Vazio> CarteiraStore::editar(const EdicaoCadastro& edicao)
{
    // An edit with a problem, or one for a ticker not in the local list, ends without a change and
    // without an error.
    if (edicao.problema())
        return servicoPronto<Vazio>(Vazio {});
    if (m_servico->gravaNoServidor())
        return gravarERecarregar(m_servico->editar(edicao));

    QList<Ativo> ativos = m_carteira.ativos;
    const auto it = std::find_if(
        ativos.begin(), ativos.end(), [&](const Ativo& a) { return a.ticker == edicao.ticker; });
    if (it == ativos.end())
        return servicoPronto<Vazio>(Vazio {});
    Ativo& a = *it;
    if (!edicao.nome.isEmpty())
        a.nome = edicao.nome;
    // Text that can't be read as a number becomes zero.
    auto numero = [](const QString& texto) { return NumeroBR::ler(texto).value_or(0); };
    switch (edicao.tipo.caso()) {
    case TipoCadastro::bolsa:
        break;
    case TipoCadastro::rendaFixa:
    case TipoCadastro::outros:
        // These types have no unit price to track, so the whole amount goes into both fields: 5000
        // typed gives a pm of 5000 and 5000 invested.
        a.pm = numero(edicao.valor);
        a.investido = a.pm;
        break;
    case TipoCadastro::fundos:
        a.preco = numero(edicao.cota);
        // Follows from the new quota: 10 units at 25.00 are worth 250.00. The average price and
        // the amount invested stay as they were.
        a.valorAtual = a.qtd.value_or(0) * *a.preco;
        break;
    case TipoCadastro::cripto:
        a.qtd = numero(edicao.qtd);
        a.pm = numero(edicao.pm);
        // Recomputed because both factors may have changed: 0.5 units at 200000 give 100000
        // invested.
        a.investido = *a.qtd * *a.pm;
        break;
    }
    definirCarteiraLocal(std::move(ativos));
    return servicoPronto<Vazio>(Vazio {});
}

TarefaServico<Vazio> CarteiraStore::registrar(const Movimento& movimento)
{
    if (m_servico->gravaNoServidor())
        return gravarERecarregar(m_servico->registrar(movimento));
    QList<Ativo> ativos = m_carteira.ativos;
    const auto it = std::find_if(
        ativos.begin(), ativos.end(), [&](const Ativo& a) { return a.ticker == movimento.ticker; });
    if (it == ativos.end())
        return servicoPronto<Vazio>(Vazio {});
    // The lookup creates an empty list for a ticker without trades. aplicando receives the earlier
    // trades and the new movement separately, so the movement is appended after that call; the
    // other way round it would be counted twice.
    QList<Lancamento>& locais = m_lancamentosLocais[movimento.ticker];
    *it = aplicando(movimento, *it, locais);
    locais.append(PrecoMedio::lancamento(movimento));
    definirCarteiraLocal(std::move(ativos));
    return servicoPronto<Vazio>(Vazio {});
}

// Works out the holding after a movement without touching the store. If PrecoMedio::apos gives 200
// units at an average of 15.00 and the price is 20.00, the current value is 4000, the amount
// invested 3000, the gain 1000 and the percentage about 33.3.
Ativo CarteiraStore::aplicando(const Movimento& movimento, const Ativo& ativo, const QList<Lancamento>& lancamentos)
{
    Ativo r = ativo;
    const double q0 = ativo.qtd.value_or(0);
    const double p0 = ativo.pm.value_or(0);
    // The opening balance is given as a quantity and a total cost, not an average: 100 units at
    // 10.00 go in as 100 and 1000. Absent values count as zero.
    const PrecoMedio::Saldo depois = PrecoMedio::apos({ q0, q0 * p0 }, lancamentos, movimento);
    const double quantidade = depois.qtd;
    // A sale keeps the average price as it was, present or absent, unless
    // it undid a purchase of its day; a purchase always has one.
    if (movimento.tipo == Movimento::Tipo::compra || (quantidade > 0 && std::abs(depois.pm() - p0) > 1e-9))
        r.pm = depois.pm();
    // Without a positive market price, the price of the movement itself is used to value the
    // holding.
    const double preco = ativo.preco && *ativo.preco > 0 ? *ativo.preco : movimento.preco;
    r.qtd = quantidade;
    r.preco = preco;
    r.valorAtual = quantidade * preco;
    r.investido = r.pm.value_or(0) * quantidade;
    r.lucroAbs = *r.valorAtual - *r.investido;
    // Selling the whole holding leaves nothing invested, and the test avoids dividing by zero; the
    // percentage is then 0.
    r.lucroPct = *r.investido > 0 ? *r.lucroAbs / *r.investido * 100 : 0;
    return r;
}

TarefaServico<Vazio> CarteiraStore::remover(const QString& ticker)
{
    if (m_servico->gravaNoServidor())
        return gravarERecarregar(m_servico->removerAtivo(ticker));
    QList<Ativo> ativos;
    for (const Ativo& a : m_carteira.ativos)
        if (a.ticker != ticker)
            ativos.append(a);
    // If the same ticker is added again later, its new trades must not be combined with those of
    // the removed holding.
    m_lancamentosLocais.remove(ticker);
    definirCarteiraLocal(std::move(ativos));
    return servicoPronto<Vazio>(Vazio {});
}

// Applies a split or a grouping of shares. In the local list, 100 shares at 30.00 with a factor of
// 2 become 200 at 15.00, and with 0.1 they become 10 at 300.00; the cost stays 3000 in both cases.
TarefaServico<Vazio> CarteiraStore::ajustarEvento(const QString& ticker, double fator)
{
    if (m_servico->gravaNoServidor())
        return gravarERecarregar(m_servico->ajustarEvento(ticker, fator));
    QList<Ativo> ativos = m_carteira.ativos;
    const auto it
        = std::find_if(ativos.begin(), ativos.end(), [&](const Ativo& a) { return a.ticker == ticker; });
    // The factor divides the average price below, so zero, negative values and NaN are turned away
    // first.
    if (it == ativos.end() || !(fator > 0))
        return servicoPronto<Vazio>(Vazio {});
    it->qtd = it->qtd.value_or(0) * fator;
    it->pm = it->pm.value_or(0) / fator;
    // Takes the holding off the list avisosEvento returns.
    it->evento_suspeito = false;
    // The trades recorded before the split count other shares.
    m_lancamentosLocais.remove(ticker);
    definirCarteiraLocal(std::move(ativos));
    return servicoPronto<Vazio>(Vazio {});
}

QList<Ativo> CarteiraStore::avisosEvento() const
{
    QList<Ativo> suspeitos;
    for (const Ativo& a : m_carteira.ativos)
        if (a.evento_suspeito == true)
            suspeitos.append(a);
    return suspeitos;
}

// Carried from round to round of marcarNoticiasLidas. Ids and articles are added after the server
// accepts them, so the result covers nothing that was merely requested.
struct CarteiraStore::Leitura {
    quint64 epoca = 0;
    std::shared_ptr<CarteiraService> servico;
    Promessa<QSet<QString>, Interrompida> fim;
    QSet<QString> artigos; // of the notifications the server accepted
    QSet<QString> aceitas; // notification ids
    int rodada = 0;
};

// Marks the unread news notifications as read and yields the ids of their articles. The task ends
// normally on failure too, with the articles accepted up to then.
TarefaStore<QSet<QString>> CarteiraStore::marcarNoticiasLidas()
{
    auto leitura = std::make_shared<Leitura>();
    leitura->epoca = m_epoca;
    leitura->servico = m_servico;
    passoLeitura(leitura);
    return leitura->fim.tarefa();
}

// One round: fetch the unread items, mark them as read, then repeat until a fetch comes back
// empty. If a server handed out 50 at a time from 120, the rounds would take 50, 50 and 20, and
// the fourth fetch would end it.
void CarteiraStore::passoLeitura(const std::shared_ptr<Leitura>& leitura)
{
    leitura->servico->notificacoesNaoLidas().entao(
        this, [this, leitura](const Resultado<QList<NotificacoesResposta::Notificacao>, FalhaServico>& r) {
            // After a change of session the unread list belongs to someone else, so the task is
            // fulfilled without touching m_naoLidas.
            if (leitura->epoca != m_epoca) {
                leitura->fim.cumprir(leitura->artigos);
                return;
            }
            if (!r || r->isEmpty()) {
                concluirLeitura(leitura, r && r->isEmpty());
                return;
            }
            QStringList ids;
            QSet<QString> artigos;
            for (const auto& n : r.valor()) {
                ids.append(n.id.texto);
                if (n.artigo_id)
                    artigos.insert(n.artigo_id->texto);
            }
            leitura->servico->marcarLidas(ids).entao(
                this, [this, leitura, ids, artigos](const Resultado<Vazio, FalhaServico>& r2) {
                    if (leitura->epoca != m_epoca) {
                        leitura->fim.cumprir(leitura->artigos);
                        return;
                    }
                    if (!r2) {
                        concluirLeitura(leitura, false);
                        return;
                    }
                    leitura->aceitas.unite(QSet<QString>(ids.begin(), ids.end()));
                    leitura->artigos.unite(artigos);
                    // Only accepted rounds are counted. At the limit the list is trimmed by what
                    // was accepted, because the server hasn't confirmed that nothing is left.
                    if (++leitura->rodada >= rodadasLeitura) {
                        concluirLeitura(leitura, false);
                        return;
                    }
                    passoLeitura(leitura);
                });
        });
}

// With a, b and c unread here and a and b accepted, c stays on the list. When the server reports
// nothing unread, the list is emptied whatever the accepted ids say.
void CarteiraStore::concluirLeitura(const std::shared_ptr<Leitura>& leitura, bool servidorSemNaoLidas)
{
    // Only what the server took as read leaves the unread list, unless the
    // server itself said nothing is unread.
    QList<NotificacoesResposta::Notificacao> restantes;
    if (!servidorSemNaoLidas)
        for (const auto& n : m_naoLidas)
            if (!leitura->aceitas.contains(n.id.texto))
                restantes.append(n);
    definir(m_naoLidas, std::move(restantes), &CarteiraStore::naoLidasMudou);
    leitura->fim.cumprir(leitura->artigos);
}

TarefaStore<Vazio> CarteiraStore::carregarResumoNoticias(qint64 dias)
{
    if (m_modo == Modo::semConta) {
        definir(m_resumoNoticias, std::optional<NoticiasResumo>(), &CarteiraStore::resumoNoticiasMudou);
        return feita();
    }
    Promessa<Vazio, Interrompida> fim;
    const quint64 geracao = m_geracaoResumo;
    const quint64 epoca = m_epoca;
    m_servico->noticiasResumo(dias).entao(
        this, [this, fim, geracao, epoca](const Resultado<std::optional<NoticiasResumo>, FalhaServico>& r) {
            // A failure and an answer without a summary both clear the one on display. An answer
            // asked for before the summary was reset is ignored.
            if (geracao == m_geracaoResumo && epoca == m_epoca)
                definir(m_resumoNoticias, r ? r.valor() : std::optional<NoticiasResumo>(),
                    &CarteiraStore::resumoNoticiasMudou);
            fim.cumprir(Vazio {});
        });
    return fim.tarefa();
}

// Goals

const QStringList& CarteiraStore::classesAlocacao()
{
    // validarAlocacao compares keys with these texts exactly, accents included, so changing one
    // makes goals stored under the old name invalid.
    static const QStringList classes { QStringLiteral("Ações"), QStringLiteral("FIIs"),
        QStringLiteral("ETFs"), QStringLiteral("BDRs"), QStringLiteral("Renda Fixa"),
        QStringLiteral("Fundos"), QStringLiteral("Cripto"), QStringLiteral("Outros") };
    return classes;
}

// Accepts whole percentages that add up to exactly 100 and returns them without the zeros: Ações
// 60, FIIs 40 and Cripto 0 come back as Ações 60 and FIIs 40, while 60 and 30 are refused. An
// empty map is valid and stands for having no allocation goal.
Resultado<QMap<QString, qint64>, ApiErro> CarteiraStore::validarAlocacao(
    const QMap<QString, qint64>& alocacao)
{
    // A refusal made here has the form of an HTTP 400 with a code, so callers can treat it like
    // one that came from the service.
    auto recusa = [](const char* codigo) {
        const QString c = QString::fromLatin1(codigo);
        return falha(ApiErro::http(400, ApiErro::mensagemDoCodigo(c), c));
    };
    if (alocacao.isEmpty())
        return alocacao;
    for (auto it = alocacao.cbegin(); it != alocacao.cend(); ++it)
        if (!classesAlocacao().contains(it.key()))
            return recusa("alocacao_classe_invalida");
    qint64 soma = 0;
    for (auto it = alocacao.cbegin(); it != alocacao.cend(); ++it) {
        // The sum alone would let 150 and -50 through, since they make 100. Testing the range
        // first also keeps the sum small.
        if (*it < 0 || *it > 100)
            return recusa("alocacao_valor_invalido");
        soma += *it;
    }
    if (soma != 100)
        return recusa("alocacao_soma");
    QMap<QString, qint64> limpa;
    for (auto it = alocacao.cbegin(); it != alocacao.cend(); ++it)
        if (*it != 0)
            limpa.insert(it.key(), *it);
    return limpa;
}

// The shared path of the three goal setters. With a service that saves to the server, its reply
// becomes the new goals; otherwise local applies the same change to the goals in memory, starting
// from empty ones if there are none. The arguments sent and the local function must therefore
// describe the same change.
TarefaServico<Vazio> CarteiraStore::salvarMetas(const MudancaPatrimonio& patrimonio,
    const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda,
    const std::function<void(MetasCarteira&)>& local)
{
    if (!m_servico->gravaNoServidor()) {
        MetasCarteira metas = m_metas.value_or(MetasCarteira::vazia());
        local(metas);
        definir(m_metas, std::optional<MetasCarteira>(std::move(metas)), &CarteiraStore::metasMudou);
        return servicoPronto<Vazio>(Vazio {});
    }
    const quint64 epoca = m_epoca;
    return m_servico->salvarMetas(patrimonio, alocacao, renda)
        .depois(this,
            [this, epoca](const Resultado<MetasCarteira, FalhaServico>& r) -> Resultado<Vazio, FalhaServico> {
                if (!r)
                    return falha(r.erro());
                // If the session changed, the save still counts as successful but its goals are
                // not shown.
                if (epoca == m_epoca)
                    definir(m_metas, std::optional<MetasCarteira>(r.valor()), &CarteiraStore::metasMudou);
                return Vazio {};
            });
}

TarefaServico<Vazio> CarteiraStore::salvarMetaPatrimonio(std::optional<double> valor)
{
    // Absent, zero and negative values all mean removing the goal. alvo is used for both the
    // request and the local change, so the two agree.
    const auto alvo = valor && *valor > 0 ? valor : std::nullopt;
    return salvarMetas(alvo ? MudancaPatrimonio::definir(*alvo) : MudancaPatrimonio::remover(), std::nullopt,
        MudancaPatrimonio::manter(), [alvo](MetasCarteira& m) { m.patrimonio = alvo; });
}

TarefaServico<Vazio> CarteiraStore::salvarMetaRenda(std::optional<double> valor)
{
    const auto alvo = valor && *valor > 0 ? valor : std::nullopt;
    return salvarMetas(MudancaPatrimonio::manter(), std::nullopt,
        alvo ? MudancaPatrimonio::definir(*alvo) : MudancaPatrimonio::remover(),
        [alvo](MetasCarteira& m) { m.renda_mensal = alvo; });
}

TarefaServico<Vazio> CarteiraStore::salvarMetaAlocacao(const std::optional<QMap<QString, qint64>>& alocacao)
{
    // An absent allocation becomes an empty map, which passes validation and goes on as a cleared
    // goal. This differs from the nullopt the other two setters send to leave the allocation out
    // of their change.
    auto conferida = validarAlocacao(alocacao.value_or(QMap<QString, qint64> {}));
    // A refused allocation ends here, before the service is called or the goals in memory change.
    if (!conferida)
        return servicoPronto<Vazio>(falha(FalhaServico(conferida.erro())));
    const QMap<QString, qint64> mapa = conferida.valor();
    return salvarMetas(MudancaPatrimonio::manter(), mapa, MudancaPatrimonio::manter(),
        [mapa](MetasCarteira& m) { m.alocacao = mapa; });
}
