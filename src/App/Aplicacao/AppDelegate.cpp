#include "Aplicacao/AppDelegate.h"

#include "Ajustes/AjustesApp.h"
#include "Aparencia/DovaAppearance.h"
#include "Aplicacao/Arranque.h"
#include "Atualizacao/Updater.h"
#include "Avisos/CentralAvisos.h"
#include "Avisos/Notificador.h"
#include "Avisos/NotificadorBandeja.h"
#include "Avisos/NotificadorDBus.h"
#include "Bandeja/ConteudoPopover.h"
#include "Bandeja/JanelaPopover.h"
#include "Bandeja/MenuBarIcon.h"
#include "Bandeja/StatusItemController.h"
#include "Base/Fases.h"
#include "Base/HeapArranque.h"
#include "Base/Padroes.h"
#include "Calculos/FeedNoticias.h"
#include "Composicao/Vistas.h"
#include "Conta/ContaService.h"
#include "Conta/DialogoNavegador.h"
#include "Conta/EntrarComProvedor.h"
#include "Entrada/ConviteEntrar.h"
#include "Entrada/EntradaConta.h"
#include "Entrada/FormularioConta.h"
#include "Exportacao/Exportacao.h"
#include "Janela/JanelaAplicacao.h"
#include "Menu/MainMenu.h"
#include "Menu/MenuActions.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Onboarding/Onboarding.h"
#include "Patrimonio/CacheSeries.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Store/AtualizacaoAutomatica.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"

#include <QApplication>
#include <QDBusConnection>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QThreadPool>
#include <QTimer>

#include <malloc.h>

namespace {

// The first load leaves the heap with free pages the allocator keeps (the
// snapshot read, the answers decoded, the pages built): handed back to the
// system, on a worker, since walking the heap takes a while.
void devolverMemoriaLivre()
{
    QThreadPool::globalInstance()->start([] { ::malloc_trim(0); });
}

// Calls `feito` once, a turn after the first paint of `janela`.
class AposPrimeiroQuadro final : public QObject {
public:
    AposPrimeiroQuadro(QWidget* janela, std::function<void()> feito)
        : QObject(janela), m_feito(std::move(feito))
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint) {
            objeto->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_feito();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_feito;
};

void avisarComCaixa(const QString& texto)
{
    auto* caixa
        = new QMessageBox(QMessageBox::Warning, QStringLiteral("Dova Carteira"), texto, QMessageBox::Ok);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->setTextFormat(Qt::PlainText);
    caixa->open();
}

} // namespace

AppDelegate::AppDelegate(Partes partes, QObject* pai) : QObject(pai), m_partes(std::move(partes))
{
    Padroes& padroes = m_partes.padroes;
    CarteiraStore& store = m_partes.store;
    if (!m_partes.avisar)
        m_partes.avisar = avisarComCaixa;

    m_preferencias = std::make_unique<Preferencias>(padroes);
    m_navegacao = std::make_unique<NavegacaoJanela>(padroes, m_partes.relogio);
    m_bloqueio = std::make_unique<Bloqueio>(*m_preferencias, m_partes.autenticador, m_partes.energia);
    m_atualizacao = std::make_unique<AtualizacaoAutomatica>(
        m_partes.relogio, [&store] { return store.atualizadoEm(); }, [&store] { store.carregar(); },
        m_partes.energia);
    Notificador* notificador = m_partes.notificador;
    if (!notificador) {
        m_notificadorDBus = std::make_unique<NotificadorDBus>(QDBusConnection::sessionBus());
        m_notificadorBandeja = std::make_unique<NotificadorBandeja>();
        m_notificadorComReserva
            = std::make_unique<NotificadorComReserva>(*m_notificadorDBus, *m_notificadorBandeja);
        notificador = m_notificadorComReserva.get();
    }
    m_central = std::make_unique<CentralAvisos>(padroes, *m_preferencias, *notificador, m_partes.relogio);
    m_central->acompanharTrava(*m_bloqueio);
    m_onboarding = std::make_unique<Onboarding>(padroes, &m_partes.desktop);
    m_patrimonio = std::make_unique<PatrimonioDados>(padroes);
    m_cacheSeries = std::make_unique<CacheSeries>(m_partes.relogio);
    m_cacheSeries->acompanhar(store);
    m_feed = std::make_unique<FeedNoticias>();
    // A query's articles belong to the session that asked: another account,
    // the demo or signing out shows the store's own news again.
    connect(&store, &CarteiraStore::sessaoMudou, m_feed.get(),
        [this, &store] { m_feed->aplicar(FiltroNoticias {}, store.service()); });
    m_updater = std::make_unique<Updater>();

    if (m_partes.conta) {
        m_entrar = std::make_unique<EntrarComProvedor>(
            *m_partes.conta, m_partes.abrirNavegador ? m_partes.abrirNavegador : abrirNoNavegador);
        // A session the keychain did not keep (or could not delete) is the
        // user's to know about.
        connect(m_partes.conta, &ContaService::guardaFalhou, this,
            [this](const QString& texto) { m_partes.avisar(texto); });
    }

    m_formulario = std::make_unique<FormularioConta>();
    ServicosAjustes ajustes { padroes, m_partes.aparencia, m_partes.desktop, store, *m_formulario,
        *m_preferencias, *m_bloqueio, m_partes.autenticador };
    ajustes.provedor = m_entrar.get();
    ajustes.mostrarIntroducao = [this] { m_onboarding->show(); };
    ajustes.podeNotificar = [this] { return m_central->podeNotificar(); };
    ajustes.pedirPermissao = [this] { m_central->pedirPermissao(); };
    ajustes.updater = m_updater.get();
    m_ajustes = std::make_unique<AjustesApp>(std::move(ajustes));
    EntradaConta entrada;
    entrada.provedor = m_entrar.get();
    entrada.formulario = m_formulario.get();
    entrada.abrirAjustesConta = [this] { m_ajustes->show(SettingsTab(SettingsTab::account)); };
    PerguntaSalvar* pergunta = m_partes.perguntaSalvar;
    if (!pergunta) {
        m_perguntaPropria = std::make_unique<PerguntaSalvarDialogo>();
        pergunta = m_perguntaPropria.get();
    }
    m_exportacao
        = std::make_unique<Exportacao>(*pergunta, *m_navegacao, [this] { return m_janela->window(); });
    ServicosVistas vistas { store, *m_navegacao, *m_preferencias, *m_bloqueio, padroes, m_partes.desktop,
        m_partes.relogio };
    vistas.patrimonio = m_patrimonio.get();
    vistas.series = m_cacheSeries.get();
    vistas.feed = m_feed.get();
    vistas.perguntaSalvar = pergunta;
    vistas.exportacao = m_exportacao.get();
    vistas.abrir = m_partes.abrirNavegador;
    vistas.abrirAjustesNotificacoes = [this] { m_ajustes->show(SettingsTab(SettingsTab::notifications)); };
    m_janela = std::make_unique<JanelaAplicacao>(ServicosJanela { store, *m_navegacao, *m_preferencias,
        *m_bloqueio, padroes, m_partes.desktop, entrada, fabricasVistas(std::move(vistas)) });
    connect(m_janela.get(), &AcessoJanela::janelaCriada, this, &AppDelegate::janelaCriada);
    m_central->definirMostrarJanela([this] { m_janela->show(); });

    const AbrirAjustes abrirAjustes = [this](std::optional<SettingsTab> aba) { m_ajustes->show(aba); };
    m_menuActions
        = std::make_unique<MenuActions>(MenuActions::Ambiente { store, *m_navegacao, *m_preferencias,
            *m_bloqueio, *m_janela, *m_exportacao, abrirAjustes, [this] { return m_semBandeja; } });

    StatusItemController::Ambiente ambiente { store, *m_preferencias, *m_updater, *m_bloqueio, *m_janela,
        *m_navegacao, abrirAjustes, &m_partes.desktop,
        MenuBarIcon::ehBeta(Updater::identificadorPrograma()) };
    auto conteudo = [this, &store, entrada](QWidget* pai, std::function<void()> fechar) -> QWidget* {
        auto* convite = new ConviteEntrar(store, entrada, true, fechar);
        ConteudoPopover::Acoes acoes;
        acoes.abrirJanela = [this, fechar] {
            fechar();
            m_janela->show();
        };
        acoes.abrirAvisos = [this] { m_statusItem->openAlerts(); };
        return new ConteudoPopover(store, *m_preferencias, convite, std::move(acoes), pai);
    };
    m_statusItem = std::make_unique<StatusItemController>(std::move(ambiente), conteudo);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    CarteiraStore& store = m_partes.store;
    Arranque::Passos passos;
    passos.aplicarAparencia = [this] { DovaAppearance::applyStored(m_partes.padroes, m_partes.aparencia); };
    passos.instalarBandeja = [this] { instalarBandeja(); };
    passos.iniciarAtualizacao = [this] { m_atualizacao->iniciar(); };
    passos.iniciarBloqueio = [this] { m_bloqueio->iniciar(); };
    passos.iniciarCentral = [this, &store] { m_central->iniciar(store, *m_navegacao); };
    passos.ligarDesconexao = [this, &store] {
        connect(&store, &CarteiraStore::desconectado, this, [this] {
            m_navegacao->limparConta();
            m_central->esquecerConta();
        });
    };
    passos.ligarPerfil = [this, &store] {
        connect(&store, &CarteiraStore::perfilACompletar, this,
            [this] { m_ajustes->show(SettingsTab(SettingsTab::account)); });
    };
    passos.carregar = [this, &store] {
        // The snapshot's dividends and news: after the first frame of a
        // window shown at start, else now (and at the latest once the load ends).
        const QWidget* janela = m_janela->window();
        if (!janela || !janela->isVisible())
            store.completarInstantaneo();
        TarefaStore<Vazio> carga = store.carregar();
        // Started from the snapshot, the pages are laid out from it while the
        // first load runs (a slow server may hold it for long).
        if (store.temDados())
            m_janela->adiantarPaginas();
        carga.entao(this, [this, &store](const Resultado<Vazio, Interrompida>&) {
            store.completarInstantaneo();
            // The pages prepared next allocate as the allocator would by now.
            HeapArranque::encerrar();
            Q_EMIT primeiraCargaConcluida();
            prepararPopover();
            prepararPaginas();
        });
        return carga;
    };
    passos.introducaoConcluida = [this] { return !m_onboarding->deveMostrar(); };
    passos.mostrarIntroducao = [this] {
        // A turn later, so a window shown at start paints before the panel
        // (whose shadow takes a while) is built.
        QTimer::singleShot(0, this, [this] {
            m_onboarding->show();
            m_introducaoMostrada = true;
            Fases::marcar("introducao");
        });
    };
    Arranque::executar(std::move(passos), this);
}

void AppDelegate::instalarBandeja()
{
    m_statusItem->install();
    if (m_notificadorBandeja)
        m_notificadorBandeja->definirIcone(m_statusItem->statusItem());
    if (m_statusItem->statusItem()) {
        QApplication::setQuitOnLastWindowClosed(false);
        return;
    }
    // No tray on this desktop: the window is the program, and closing it
    // ends the program.
    m_semBandeja = true;
    m_onboarding->definirComBandeja(false);
    connect(m_janela.get(), &AcessoJanela::fechada, this, [] { QCoreApplication::quit(); });
    m_janela->show();
}

void AppDelegate::prepararPopover()
{
    // Built and drawn once offscreen, a turn after the first load: the first
    // click then only shows it, instead of building it and drawing its text
    // for the first time (several frames).
    if (!m_statusItem->statusItem())
        return;
    QTimer::singleShot(0, this, [this] {
        JanelaPopover* popover = m_statusItem->garantirPopover();
        if (!popover || popover->isVisible())
            return;
        QImage imagem(popover->size(), QImage::Format_ARGB32_Premultiplied);
        popover->render(&imagem);
    });
}

void AppDelegate::prepararPaginas()
{
    // Once the first load is on screen, the pages not shown yet are built out
    // of sight, one per turn, so that a first visit only shows them; then
    // what was freed on the way goes back to the system.
    QTimer::singleShot(0, this, [this] {
        m_janela->prepararPaginas();
        QTimer::singleShot(1000, this, &devolverMemoriaLivre);
    });
}

void AppDelegate::applicationShouldHandleReopen()
{
    m_janela->show();
}

bool AppDelegate::abrirUrl(const QUrl& url)
{
    return m_entrar && m_entrar->receberCallback(url);
}

void AppDelegate::janelaCriada(QWidget* janela)
{
    // The start-up's heap growth ends with the first frame (or, without a
    // window shown, with the first load), and the snapshot's rest is decoded
    // from then on.
    new AposPrimeiroQuadro(janela, [&store = m_partes.store] {
        HeapArranque::encerrarCrescimento();
        store.completarInstantaneo();
    });
    if (auto* principal = qobject_cast<QMainWindow*>(janela))
        principal->setMenuBar(MainMenu::make(*m_menuActions, principal));
}
