/*
 * Builds the overview page, its inspector and the tray popover as widgets to be pictured, with the
 * clock they are given stopped at one instant. A Quadro holds the defaults, navigation and store
 * that a view refers to, and either waits for the demo to load or leaves a scripted first load
 * running. The page and the inspector sit inside the Quadro; for the popover it is the other way
 * round, the window owning a hidden Quadro that only keeps the data alive. Each builder then runs
 * the event loop for a while so that late updates reach the picture.
 */
#include "CenasResumo.h"

#include "Aparencia/AjustesDesktop.h"
#include "Bandeja/ConteudoPopover.h"
#include "Bandeja/JanelaPopover.h"
#include "Base/Padroes.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Resumo/InspectorResumo.h"
#include "Resumo/PesouHoje.h"
#include "Resumo/ResumoPage.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/AutenticacaoDono.h"
#include "Store/Bloqueio.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The demo's own day, so the pictures do not change with the calendar.
QDateTime instante()
{
    // Given in UTC, so it is the same instant whatever the time zone of the machine.
    return QDateTime(QDate(2026, 11, 17), QTime(16, 30), Qt::UTC);
}

void esperar(const TarefaStore<Vazio>& tarefa)
{
    // Keeps delivering events until the task ends, since its answer may arrive through them. After
    // five seconds it gives up silently and the scene is built with whatever the store has.
    const QDeadlineTimer limite(5000);
    while (!tarefa.concluida() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A page-coloured surface holding one view over the demo, with defaults of
// its own (a hidden-values switch set here never reaches another scene).
class Quadro final : public QWidget {
public:
    explicit Quadro(bool oculto, bool carregado = true)
    {
        desktop.definirReduzirMovimento(true);
        // Set before the store and the view exist, so both start with the switch in its final
        // state.
        preferencias.definirOcultarValores(oculto);
        if (carregado) {
            const auto fabrica
                = [] { return std::make_shared<FixtureCarteiraService>([] { return instante(); }); };
            store = std::make_unique<CarteiraStore>(
                fabrica(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes,
                [] { return instante(); }, fabrica);
            esperar(store->carregar());
        } else {
            // A first load that has not answered yet.
            auto servico = std::make_shared<ServicoRoteirizado>(true);
            servico->respostasPadrao();
            store = std::make_unique<CarteiraStore>(
                servico, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes,
                [] { return instante(); }, [servico] { return servico; });
            // Deliberately not waited for: the view has to be built while this load is still
            // pending.
            store->carregar();
        }
        navegacao.ir(Pagina::resumo);
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
    }
    ~Quadro() override
    {
        // Whatever else is drawn later reads the switch as it was.
        delete layout();
        // The views refer to the members below, which are gone by the time the base class deletes
        // children, so they are deleted here. Only direct children are listed, as each deletes its
        // own; a recursive list would delete the inner ones twice.
        qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        // Sets a fixed false and not a saved value, so scenes are expected to start with values
        // visible.
        Privacidade::definir(false);
    }

    void colocar(QWidget* w)
    {
        // The layout makes this widget the parent of w, and so its owner.
        layout()->addWidget(w);
        // The demo answers its reads through the event loop.
        const QDeadlineTimer limite(300);
        while (!limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Each member may refer only to those above it: preferencias and navegacao take padroes, and
    // bloqueio takes the three before it. The store comes last and is destroyed first.
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorDono autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, [] { return instante(); } };
    std::unique_ptr<CarteiraStore> store;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), CarteiraTheme::fundoDegrade().vertical(rect(), palette()));
    }
};

std::unique_ptr<QWidget> pagina(bool oculto, bool mercado, bool carregado = true)
{
    auto q = std::make_unique<Quadro>(oculto, carregado);
    // Written before the page is constructed, so that the page finds the choice already there.
    if (mercado)
        q->padroes.definirTexto(PesouHoje::chave(), QStringLiteral("mercado"));
    q->colocar(new ResumoPage(*q->store, q->navegacao, q->padroes, q->desktop));
    return q;
}

std::unique_ptr<QWidget> inspector(bool oculto)
{
    auto q = std::make_unique<Quadro>(oculto);
    q->colocar(new InspectorResumo(*q->store, q->navegacao, &q->preferencias));
    return q;
}

std::unique_ptr<QWidget> popover(bool oculto, bool carregado)
{
    // A plain pointer, because the window becomes its owner further down. It has to exist first,
    // as the window and its content are built from its members.
    auto* q = new Quadro(oculto, carregado);
    auto janela = std::make_unique<JanelaPopover>(q->bloqueio);
    // Shown as a plain window here: a popup would take the pointer.
    janela->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    janela->definirConteudo(new ConteudoPopover(
        *q->store, q->preferencias, new QLabel(QStringLiteral("invitation")), {}, janela.get()));
    // Last among the window's children: the store outlives the content.
    q->setParent(janela.get());
    // Showing a window also shows its children unless they were hidden explicitly; without this
    // the Quadro would appear over the popover's content.
    q->hide();
    const QDeadlineTimer limite(300);
    while (!limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return janela;
}

} // namespace

QList<Cena> cenasResumo()
{
    // The flags go by position: hidden, market and loaded for pagina(), hidden and loaded for
    // popover(). So pagina(false, false, false) is the page during its first load.
    const QSize tamanhoPagina(1000, 900);
    return {
        { QStringLiteral("resumo-pagina"), tamanhoPagina,
            [](ContextoCena&) { return pagina(false, false); } },
        { QStringLiteral("resumo-oculto"), tamanhoPagina, [](ContextoCena&) { return pagina(true, false); } },
        { QStringLiteral("resumo-mercado"), tamanhoPagina,
            [](ContextoCena&) { return pagina(false, true); } },
        { QStringLiteral("resumo-estreito"), QSize(700, 1200),
            [](ContextoCena&) { return pagina(false, false); } },
        { QStringLiteral("resumo-carregando"), tamanhoPagina,
            [](ContextoCena&) { return pagina(false, false, false); } },
        { QStringLiteral("resumo-inspector"), QSize(320, 900),
            [](ContextoCena&) { return inspector(false); } },
        { QStringLiteral("resumo-inspector-oculto"), QSize(320, 900),
            [](ContextoCena&) { return inspector(true); } },
        { QStringLiteral("popover-oculto"), QSize(360, 540),
            [](ContextoCena&) { return popover(true, true); } },
        { QStringLiteral("popover-carregando"), QSize(360, 540),
            [](ContextoCena&) { return popover(false, false); } },
    };
}
