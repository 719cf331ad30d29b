#include "CenasApp.h"

#include "Atualizacao/Updater.h"
#include "Bandeja/ConteudoPopover.h"
#include "Bandeja/JanelaPopover.h"
#include "Bandeja/MenuBarIcon.h"
#include "Bandeja/StatusItemController.h"
#include "Base/Padroes.h"
#include "Entrada/ConviteEntrar.h"
#include "Exportacao/Exportacao.h"
#include "Janela/AcessoJanela.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Menu/MainMenu.h"
#include "Menu/MenuActions.h"
#include "ServicoRoteirizado.h"
#include "Store/AutenticacaoDono.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"
#include "Tema/Tipo.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

// The demo's own day, so the pictures do not change with the calendar.
QDateTime instante()
{
    // The time is given in UTC, so the instant does not depend on the machine's time zone. The
    // store, the navigation and the fixture services share it and agree on what today is.
    return QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC);
}

// A window that is never shown: the menus only need one to exist.
class JanelaNenhuma final : public AcessoJanela {
public:
    void show(std::optional<Pagina>) override { }
    QWidget* window() const override { return nullptr; }
    bool temInspector() const override { return false; }
    // The two collapsed states answer true and the toggles do nothing, so the answers never change
    // while the menus are built.
    bool inspectorRecolhido() const override { return true; }
    void alternarInspector() override { }
    bool barraLateralRecolhida() const override { return true; }
    void alternarBarraLateral() override { }
    bool buscar() override { return false; }
    void novoAtivo() override { }
    void registrar() override { }
};

// Answers the save question at once with no value, inside perguntar itself, so no dialog opens and
// no scene waits for a person.
class SemPergunta final : public PerguntaSalvar {
public:
    void perguntar(QWidget*, const QString&, Resposta r) override { r(std::nullopt); }
};

// An owner check that is there and never answers, so the lock can be on.
class AutenticadorPresente final : public AutenticadorDono {
public:
    bool disponivel() const override { return true; }
};

// Everything the tray and the menus read, owned by the scene's widget.
class Mundo final : public QObject {
public:
    // Signed out, or the demo; or an account over `conta`.
    explicit Mundo(Padroes& padroes, bool demo, std::shared_ptr<CarteiraService> conta = nullptr)
        : preferencias(padroes), navegacao(padroes, [] { return instante(); }),
          bloqueio(preferencias, autenticador, energia), exportacao(pergunta, navegacao, nullptr)
    {
        // Makes a new fixture service at each call. It supplies the store's service when no
        // account service is given, and is also passed to the store as its last argument.
        const auto servico
            = [] { return std::make_shared<FixtureCarteiraService>([] { return instante(); }); };
        // A given service puts the store in account mode over it; without one the store starts
        // signed out over a fixture.
        store = std::make_unique<CarteiraStore>(conta ? conta : servico(),
            conta ? CarteiraStore::Modo::conta : CarteiraStore::Modo::semConta, nullptr, std::nullopt, padroes,
            [] { return instante(); }, servico);
        if (demo) {
            // The sample files answer through the event loop.
            auto carga = store->verDemonstracao();
            // Runs the loop in slices of up to 20 ms until the load ends. After five seconds the
            // constructor goes on with whatever the store holds, instead of hanging.
            const QDeadlineTimer limite(5000);
            while (!carga.concluida() && !limite.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // The order of these members matters. They are built from top to bottom: bloqueio needs
    // preferencias, autenticador and energia, and exportacao needs pergunta and navegacao. They
    // are destroyed in reverse, so the store goes first and the things the lock was built from go
    // after it.
    Preferencias preferencias;
    NavegacaoJanela navegacao;
    AutenticadorPresente autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio;
    JanelaNenhuma janela;
    SemPergunta pergunta;
    Exportacao exportacao;
    Updater updater;
    std::unique_ptr<CarteiraStore> store;
};

// The icon's looks, large and at a tray's size, on a light and a dark panel.
class FolhaIcones final : public QWidget {
public:
    // The two bands, 200 high with a gap of 10 and 5 above, end at 415 of 420. Four columns of 150
    // starting at 16 end at 616 of 640.
    QSize sizeHint() const override { return { 640, 420 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), CarteiraTheme::fundo().em(*this));
        const int contadores[] = { 0, 1, 4, 12 };
        const int alturaFaixa = 200;
        for (int faixa = 0; faixa < 2; ++faixa) {
            const bool escuro = faixa == 1;
            // Each band takes the palette of its own light or dark panel, not the widget's, so one
            // picture shows both whatever theme is active.
            const QPalette painel = TemaAplicacao::paleta(escuro);
            const QRect area(0, faixa * (alturaFaixa + 10) + 5, width(), alturaFaixa);
            p.fillRect(area, painel.color(QPalette::Window));
            p.setPen(painel.color(QPalette::WindowText));
            p.setFont(Tipo::fonte(Tipo::Estilo::rotulo));
            p.drawText(area.adjusted(8, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                escuro ? QStringLiteral("Dark panel") : QStringLiteral("Light panel"));
            using Tom = StatusItemController::Tom;
            const Tom tons[] = { Tom::modelo, Tom::beta, Tom::atualizacao };
            // The limits 3 and 4 repeat the lengths of tons and contadores and must change with
            // them.
            for (int linha = 0; linha < 3; ++linha) {
                for (int coluna = 0; coluna < 4; ++coluna) {
                    const MenuBarIcon::Aspecto aspecto
                        = StatusItemController::aspecto({ tons[linha], contadores[coluna] }, escuro);
                    const QColor tinta = StatusItemController::tintaModelo(escuro);
                    const int x = 16 + coluna * 150;
                    // Rows start 26 below the band's top, clear of the caption, and are 58 apart.
                    // The third starts at 142 and its 48 px square ends at 190, inside the 200.
                    const int y = area.top() + 26 + linha * 58;
                    // The tray's square twice its size and at its own 22 px,
                    // then the drawing with the counter beside the icon.
                    p.drawImage(QPoint(x, y), MenuBarIcon::quadrado(aspecto, 48, tinta));
                    // The offset of 13 is half of 48 − 22, which centres the small square on the
                    // large one's height.
                    p.drawImage(QPoint(x + 56, y + 13), MenuBarIcon::quadrado(aspecto, 22, tinta));
                    // A look with a colour of its own keeps it; otherwise the counter drawing
                    // takes the panel's tint.
                    p.drawImage(QPoint(x + 84, y + 15),
                        MenuBarIcon::comContador(aspecto.contador, aspecto.cor.value_or(tinta), 1));
                }
            }
        }
    }
};

// Builds the popover over a new Mundo, signed out or with the demo loaded, and optionally locked.
// The content is made in the same way for each case; what differs is the state it reads.
std::unique_ptr<QWidget> popover(ContextoCena& c, bool demo, bool travado = false)
{
    auto* mundo = new Mundo(c.padroes, demo);
    if (travado) {
        // The preference is turned on before locking, and both come before the window is made, so
        // the window is built over a lock that is already on.
        mundo->preferencias.definirTravarComTouchID(true);
        mundo->bloqueio.travar();
    }
    auto janela = std::make_unique<JanelaPopover>(mundo->bloqueio);
    // Shown as a plain window here: a popup would take the pointer.
    janela->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* convite = new ConviteEntrar(*mundo->store, EntradaConta {}, true, [] {});
    janela->definirConteudo(new ConteudoPopover(*mundo->store, mundo->preferencias, convite, {}));
    // After the content, so it outlives the overlay that follows its lock.
    mundo->setParent(janela.get());
    return janela;
}

// The dividends failed to load and a refresh runs: the payments keep their
// shape with the sample row, drawn only as a placeholder.
std::unique_ptr<QWidget> popoverProventosCarregando(ContextoCena& c)
{
    // The sample portfolio is copied from a fixture service into a scripted one, because the
    // scripted one lets the scene decide when and how each request ends.
    const auto demo = std::make_shared<FixtureCarteiraService>([] { return instante(); });
    auto servico = std::make_shared<ServicoRoteirizado>(true);
    servico->respostasPadrao();
    bool pronta = false;
    // The callback writes to local variables by reference, which is sound because the wait below
    // keeps this function running. A failed answer also sets pronta, so the wait ends early and no
    // portfolio is copied.
    demo->carteira().entao(nullptr, [&](const Resultado<CarteiraResposta, FalhaServico>& r) {
        if (r)
            servico->carteiraR.sempre(r.valor());
        pronta = true;
    });
    const QDeadlineTimer limite(5000);
    while (!pronta && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    servico->noticiasR.sempre(NoticiasResposta {});
    servico->metasR.sempre(MetasCarteira {});
    auto* mundo = new Mundo(c.padroes, false, servico);
    // This first load leaves its dividends request waiting, since no answer was set for it here,
    // so falhar can end it with an HTTP 500. The passes through the event loop let each step take
    // effect before the next one starts.
    mundo->store->carregar();
    QCoreApplication::processEvents();
    servico->proventosR.falhar(FalhaServico(ApiErro::http(500)));
    QCoreApplication::processEvents();
    mundo->store->carregar(); // its dividends never answer
    QCoreApplication::processEvents();
    auto janela = std::make_unique<JanelaPopover>(mundo->bloqueio);
    janela->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* convite = new ConviteEntrar(*mundo->store, EntradaConta {}, true, [] {});
    janela->definirConteudo(new ConteudoPopover(*mundo->store, mundo->preferencias, convite, {}));
    mundo->setParent(janela.get());
    return janela;
}

std::unique_ptr<QWidget> menuBandeja(ContextoCena& c)
{
    auto menu = std::make_unique<QMenu>();
    auto* mundo = new Mundo(c.padroes, true);
    mundo->setParent(menu.get());
    // The unseen alerts are read after Mundo's constructor has loaded the demo, so they come from
    // the sample data.
    StatusItemController::makeMenu(*menu, std::nullopt, nullptr, true, mundo->store->avisosNaoVistos());
    return menu;
}

// Takes one menu out of a whole menu bar. indice counts the bar's entries from 0 and must be
// within them, as at() requires.
std::unique_ptr<QWidget> menuPrincipal(ContextoCena& c, int indice)
{
    auto* mundo = new Mundo(c.padroes, true);
    auto* acoes
        = new MenuActions(MenuActions::Ambiente { *mundo->store, mundo->navegacao, mundo->preferencias,
                              mundo->bloqueio, mundo->janela, mundo->exportacao, nullptr },
            mundo);
    QMenuBar* barra = MainMenu::make(*acoes);
    std::unique_ptr<QMenu> menu(barra->actions().at(indice)->menu());
    // The unique_ptr now owns the menu, so its Qt parent is cleared or there would be two owners.
    // Setting a parent this way also replaces the window flags, which is why Popup is given again.
    menu->setParent(nullptr, Qt::Popup);
    acoes->validarTodos();
    // The world, which is the parent of the actions, and the bar become children of the menu they
    // came with, so the actions last as long as the menu that shows them.
    mundo->setParent(menu.get());
    barra->setParent(menu.get());
    // A child that is not hidden explicitly appears when its parent is shown, and the bar would
    // then be drawn over the menu.
    barra->hide();
    return menu;
}

} // namespace

QList<Cena> cenasApp()
{
    QList<Cena> cenas {
        { QStringLiteral("bandeja-icones"), {},
            [](ContextoCena&) { return std::make_unique<FolhaIcones>(); } },
        { QStringLiteral("bandeja-menu"), {}, menuBandeja },
        { QStringLiteral("popover-convite"), QSize(360, 540),
            [](ContextoCena& c) { return popover(c, false); } },
        { QStringLiteral("popover-demo"), QSize(360, 540), [](ContextoCena& c) { return popover(c, true); } },
        { QStringLiteral("popover-proventos-carregando"), QSize(360, 540), popoverProventosCarregando },
        { QStringLiteral("popover-travado"), QSize(360, 540),
            [](ContextoCena& c) { return popover(c, true, true); } },
    };
    // The order must follow the menu bar's, because the position is what menuPrincipal receives:
    // "menu-editar" opens entry 2. The lambda copies i, as it runs after the loop has ended.
    const char* nomes[] = { "menu-app", "menu-arquivo", "menu-editar", "menu-ver", "menu-janela" };
    for (int i = 0; i < 5; ++i)
        cenas.append(
            { QString::fromLatin1(nomes[i]), {}, [i](ContextoCena& c) { return menuPrincipal(c, i); } });
    return cenas;
}
