/*
 * Turns the store's alert lists into desktop notifications and notification clicks into
 * navigation. iniciar connects both directions and starts the reload timer; each published list
 * then goes through avaliar, which removes seen notifications, records new ids in the preferences
 * store and posts the chosen few once permission is answered. A click comes back through aoAcionar
 * to abrir. The handled ids and the first-run mark live in Padroes, so they last beyond this
 * object until esquecerConta removes them.
 */
#include "Avisos/CentralAvisos.h"

#include "Avisos/Avisos.h"
#include "Avisos/Notificador.h"
#include "Avisos/RotaAviso.h"
#include "Avisos/ToqueAviso.h"
#include "Base/Padroes.h"
#include "Base/Texto.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"

#include <QTimer>

#include <memory>

QString CentralAvisos::chaveMostrados()
{
    return QStringLiteral("carteira.avisos.conta.mostrados");
}

QString CentralAvisos::chaveIniciado()
{
    return QStringLiteral("carteira.avisos.conta.iniciado");
}

QStringList CentralAvisos::chavesDaConta()
{
    // This class reads and writes only the first two keys; the other four it just removes.
    return {
        chaveMostrados(),
        chaveIniciado(),
        QStringLiteral("carteira.avisos.enviados"),
        QStringLiteral("carteira.avisos.iniciado"),
        QStringLiteral("carteira.avisos.eventoIgnorado"),
        QStringLiteral("carteira.avisos.eventoMantido"),
    };
}

QString CentralAvisos::acaoAbrir()
{
    return QStringLiteral("carteira.aviso.abrir");
}

QList<CategoriaAviso> CentralAvisos::categorias()
{
    QList<CategoriaAviso> lista;
    for (AvisoConta::Destino d : AvisoConta::Destino::todos())
        lista.append(
            { QStringLiteral("carteira.aviso.") + d.rawValue(), acaoAbrir(), Avisos::tituloAcao(d) });
    return lista;
}

PedidoAviso CentralAvisos::pedido(const AvisoConta& aviso, bool ocultarValores)
{
    PedidoAviso p;
    // avaliar builds the same "aviso-" prefix to take the notification away once the alert is
    // seen; change both together.
    p.identificador = QStringLiteral("aviso-") + aviso.id;
    p.titulo = Texto::abreviado(aviso.titulo, limiteTitulo);
    // With values hidden, a body that may name amounts is not shown at all:
    // the notification then carries its title alone.
    if (!ocultarValores)
        p.corpo = Texto::abreviado(aviso.corpo, limiteCorpo);
    else if (aviso.corpo_sem_valores && !aviso.corpo_sem_valores->isEmpty())
        p.corpo = Texto::abreviado(*aviso.corpo_sem_valores, limiteCorpo);
    p.grupo = aviso.grupo;
    // Must equal an identifier registered by categorias(), which is where the open action and its
    // title come from.
    p.categoria = QStringLiteral("carteira.aviso.") + Avisos::destino(aviso).rawValue();
    p.userInfo = ToqueAviso::userInfo(aviso);
    return p;
}

CentralAvisos::CentralAvisos(
    Padroes& padroes, Preferencias& preferencias, Notificador& notificador, Relogio relogio, QObject* pai)
    : QObject(pai), m_padroes(padroes), m_preferencias(preferencias), m_notificador(notificador),
      m_relogio(relogio ? std::move(relogio) : Relogios::sistema())
{
}

CentralAvisos::~CentralAvisos() = default;

void CentralAvisos::iniciar(CarteiraStore& store, NavegacaoJanela& navegacao)
{
    m_notificador.definirCategorias(categorias());
    // The timer doubles as the mark of an earlier start: without this return, a second call would
    // connect again and evaluate each list twice.
    if (m_timer)
        return;
    m_store = &store;
    m_navegacao = &navegacao;
    connect(&store, &CarteiraStore::avisosChegaram, this, [this, s = &store] { avaliar(*s); });
    connect(&m_notificador, &Notificador::acionado, this, &CentralAvisos::aoAcionar);
    m_timer = new QTimer(this);
    // Coarse: a tick may come a few percent late, which saves wake-ups.
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setInterval(m_intervalo);
    connect(m_timer, &QTimer::timeout, this, &CentralAvisos::recarregar);
    m_timer->start();
}

void CentralAvisos::recarregar()
{
    // The timer keeps ticking outside the account mode; those ticks load nothing.
    if (m_store && m_store->modo() == CarteiraStore::Modo::conta)
        m_store->carregarAvisos();
}

void CentralAvisos::avaliar(CarteiraStore& store)
{
    if (store.modo() != CarteiraStore::Modo::conta || !store.avisosDisponiveis())
        return;
    const QList<AvisoConta> avisos = store.avisos();

    // Done before the preference is checked, so notifications already on screen go away even after
    // alerts were turned off here.
    QStringList vistos;
    for (const AvisoConta& a : avisos)
        if (a.visto == true)
            vistos.append(QStringLiteral("aviso-") + a.id);
    if (!vistos.isEmpty())
        m_notificador.remover(vistos);

    // Nothing is recorded while the preference is off, so the first run waits for the first
    // evaluation with it on.
    if (!m_preferencias.avisosNesteMac())
        return;

    // Alerts that were there before the first run are recorded without a banner, so a new sign-in
    // does not bring up old ones. Permission is still asked for now, ahead of the first real
    // notification.
    if (m_padroes.booleano(chaveIniciado()) != true) {
        m_padroes.definirBooleano(chaveIniciado(), true);
        QStringList todos;
        for (const AvisoConta& a : avisos)
            todos.append(a.id);
        registrar(todos);
        m_notificador.garantirPermissao();
        return;
    }

    const QStringList guardados = m_padroes.textos(chaveMostrados()).value_or(QStringList {});
    const QSet<QString> mostrados(guardados.begin(), guardados.end());
    QStringList novos;
    for (const AvisoConta& a : avisos)
        if (!mostrados.contains(a.id))
            novos.append(a.id);
    // `mostrados` was read before the new ids are recorded, so they still count as not shown here.
    // Of five new alerts that qualify, three are posted and all five recorded; the other two do
    // not come up at the next evaluation.
    const QList<AvisoConta> banners = Avisos::paraBanner(avisos, mostrados, m_relogio());
    // Recorded before posting, so a later evaluation never posts them again.
    registrar(novos);
    if (banners.isEmpty())
        return;

    // A notification shows over the lock, to whoever is at the computer.
    const bool ocultar = m_preferencias.ocultarValores() || (m_bloqueio && m_bloqueio->travada())
        || (store.prefNotificacoes() && !store.prefNotificacoes()->mostrarValores());
    // Shared because the permission answer and each posting step come after this method has
    // returned.
    auto pedidos = std::make_shared<QList<PedidoAviso>>();
    for (const AvisoConta& a : banners)
        pedidos->append(pedido(a, ocultar));

    // A refusal or an interruption posts nothing, and the ids stay recorded, so these alerts are
    // not tried again.
    m_notificador.garantirPermissao().entao(this, [this, pedidos](const Resultado<bool, Interrompida>& r) {
        if (r && *r)
            postar(pedidos, 0);
    });
}

// One after the other, each once the one before it was answered; a failed
// one does not stop the rest.
void CentralAvisos::postar(const std::shared_ptr<const QList<PedidoAviso>>& pedidos, qsizetype i)
{
    // Past the last request the chain ends; each answer starts the next step with i + 1.
    if (i >= pedidos->size())
        return;
    m_notificador.adicionar(pedidos->at(i))
        .entao(this, [this, pedidos, i](const Resultado<bool, Interrompida>&) { postar(pedidos, i + 1); });
}

void CentralAvisos::registrar(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    const QStringList guardados = m_padroes.textos(chaveMostrados()).value_or(QStringList {});
    // The stored list is read again and merged, not replaced. Past 400 ids the oldest are dropped,
    // which keeps the setting from growing without end.
    m_padroes.definirTextos(chaveMostrados(), Avisos::historico(guardados, ids, limiteMostrados));
}

void CentralAvisos::abrir(const ToqueAviso& toque, CarteiraStore& store, NavegacaoJanela& navegacao)
{
    if (m_mostrarJanela)
        m_mostrarJanela();
    // The route opens even when the notification carried no alert id; only marking it as seen
    // needs one.
    Avisos::abrirRota(navegacao, toque.rota, store);
    if (toque.avisoId)
        store.marcarAvisosVistos(QStringList { *toque.avisoId });
}

void CentralAvisos::aoAcionar(const QMap<QString, QString>& userInfo, const QString& acao)
{
    // A click on the notification itself and its open button do the same thing; other actions are
    // ignored.
    if (acao != Notificador::acaoPadrao() && acao != acaoAbrir())
        return;
    // Both are guarded pointers, null before iniciar and again once their object is destroyed, so
    // a late click does nothing.
    if (!m_store || !m_navegacao)
        return;
    abrir(ToqueAviso::deUserInfo(userInfo), *m_store, *m_navegacao);
}

void CentralAvisos::pedirPermissao()
{
    m_notificador.pedirPermissao();
}

TarefaStore<bool> CentralAvisos::podeNotificar()
{
    return m_notificador.garantirPermissao();
}

void CentralAvisos::esquecerConta()
{
    // The ids and the first-run mark must go together: with the mark left behind, the next
    // account's recent alerts would be posted at once instead of being recorded quietly.
    for (const QString& chave : chavesDaConta())
        m_padroes.remover(chave);
}

void CentralAvisos::definirMostrarJanela(std::function<void()> mostrar)
{
    m_mostrarJanela = std::move(mostrar);
}

void CentralAvisos::acompanharTrava(const Bloqueio& bloqueio)
{
    // Only the pointer is kept; the lock's state is read at each evaluation that has something to
    // post.
    m_bloqueio = &bloqueio;
}

void CentralAvisos::definirIntervalo(std::chrono::milliseconds intervalo)
{
    // Kept even without a timer: iniciar uses this value when it creates one.
    m_intervalo = intervalo;
    if (m_timer)
        m_timer->setInterval(m_intervalo);
}

bool CentralAvisos::temporizadorAtivo() const
{
    return m_timer && m_timer->isActive();
}
