/*
 * Builds the main window on the first `show` and from then on copies the state of the navigation,
 * the store and the lock into it. Data runs one way: commands and the search field change the
 * navigation or the store, their signals ask `m_passe` for a pass, and `acompanhar` rewrites the
 * title, toolbar and search text from what it finds. `criarJanela` depends on its order: columns,
 * split, toolbar, `m_janela`, then the first pass. The inspector is built late, and signing out
 * collapses both side columns without touching the stored inspector choice.
 */
#include "Janela/MainWindowController.h"

#include "Base/Fases.h"
#include "Base/Padroes.h"
#include "Calculos/Posicoes.h"
#include "Calculos/RotuloDia.h"
#include "Componentes/NotaBreve.h"
#include "Componentes/Protegido.h"
#include "Folhas/EscolhaArquivo.h"
#include "Janela/BarraLateral.h"
#include "Janela/ConteudoJanela.h"
#include "Janela/DivisaoJanela.h"
#include "Janela/JanelaPrincipal.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace {

// Stops at the first exchange-listed asset and gives false for an empty portfolio. Both the
// toolbar state and the menu's Sell item rely on it.
bool temBolsa(const CarteiraStore& store)
{
    for (const Ativo& a : store.carteira().ativos)
        if (a.tipoCadastro() == TipoCadastro::bolsa)
            return true;
    return false;
}

// The inspector column: whatever the builder gives, under the lock overlay
// like the page (it shows the selected asset's figures). Built when first
// shown, or when asked once the window has painted: a collapsed column (the
// signed-out screen's) is then not built before the first frame.
class ColunaInspector final : public QWidget {
public:
    // Only the empty layout is made here; the factory is kept until `construir` calls it.
    ColunaInspector(std::function<QWidget*()> fabrica, Bloqueio& bloqueio, QWidget* pai)
        : QWidget(pai), m_fabrica(std::move(fabrica)), m_bloqueio(bloqueio)
    {
        m_linhas = new QVBoxLayout(this);
        m_linhas->setContentsMargins(0, 0, 0, 0);
    }

    // Reached from `showEvent` and from the timer set after the window's first paint, whichever
    // comes first; the later call finds the flag set and returns.
    void construir()
    {
        if (m_construida)
            return;
        // Set before the factory runs, so a show event arriving during the build cannot start a
        // second one.
        m_construida = true;
        QWidget* conteudo = m_fabrica ? m_fabrica() : nullptr;
        // Dropping the factory also releases what its lambda captured, since it is called once at
        // most.
        m_fabrica = {};
        // Without a factory, or when it gives null, an empty widget stands in so that the overlay
        // still has content to cover.
        if (!conteudo)
            conteudo = new QWidget;
        m_linhas->addWidget(new Protegido(m_bloqueio, false, conteudo, this));
    }

protected:
    void showEvent(QShowEvent* evento) override
    {
        construir();
        QWidget::showEvent(evento);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), CarteiraTheme::painelDegrade().vertical(rect(), palette()));
    }

private:
    std::function<QWidget*()> m_fabrica;
    Bloqueio& m_bloqueio;
    QVBoxLayout* m_linhas;
    bool m_construida = false;
};

} // namespace

// Both connections are made before there is a window. Their handlers go through `itemInspector`,
// which is null until then, so an early request does nothing.
MainWindowController::MainWindowController(ServicosJanela servicos, QObject* pai)
    : QObject(pai), m_servicos(std::move(servicos))
{
    connect(&m_servicos.navegacao, &NavegacaoJanela::inspectorPedido, this,
        &MainWindowController::abrirInspectorPedido);
    connect(&m_servicos.navegacao, &NavegacaoJanela::alternarInspectorPedido, this,
        &MainWindowController::alternarInspectorAcao);
}

// Deleting in the body means the window and its columns go while `m_servicos` and the other
// members still exist. The guarded pointer is null if `show` was never called, and deleting null
// does nothing.
MainWindowController::~MainWindowController()
{
    delete m_janela.data();
}

JanelaPrincipal* MainWindowController::window() const
{
    return m_janela.data();
}

ColunaDivisao* MainWindowController::itemInspector() const
{
    return m_split ? m_split->itemInspector() : nullptr;
}

ColunaDivisao* MainWindowController::itemBarra() const
{
    return m_split ? m_split->itemBarra() : nullptr;
}

CampoBusca* MainWindowController::itemBusca() const
{
    return m_barra ? m_barra->campoBusca() : nullptr;
}

QToolButton* MainWindowController::botaoNovo() const
{
    return m_barra ? m_barra->botaoNovo() : nullptr;
}

// The window is made before the navigation moves, so a page change asked for here reaches it
// through the connections `criarJanela` has just made.
void MainWindowController::show(std::optional<Pagina> pagina)
{
    if (!m_janela)
        criarJanela();
    if (pagina)
        m_servicos.navegacao.ir(*pagina);
    // A plain `show()` would leave a minimized window minimized.
    if (m_janela->isMinimized())
        m_janela->showNormal();
    else
        m_janela->show();
    Fases::marcar("janela.mostrada");
    m_janela->raise();
    m_janela->activateWindow();
    m_servicos.bloqueio.destravar();
}

// Runs once, from the first `show`. Nothing is visible while it works, so the first pass can set
// titles and collapse columns before the user sees them.
void MainWindowController::criarJanela()
{
    auto* janela = new JanelaPrincipal(m_servicos.padroes);
    janela->setWindowTitle(m_servicos.navegacao.pagina().titulo());
    // Without a saved frame the window takes its initial size, centred on the part of the primary
    // screen that panels leave free. On a 1920 by 1040 area at the origin, a 1320 by 800 frame
    // goes to 300, 120. With no screen only the size is set.
    if (!janela->restaurarQuadro()) {
        janela->resize(JanelaPrincipal::tamanhoInicial);
        if (const QScreen* tela = QGuiApplication::primaryScreen()) {
            QRect quadro = janela->frameGeometry();
            quadro.moveCenter(tela->availableGeometry().center());
            janela->move(quadro.topLeft());
        }
    }
    // Has to follow the restore or resize above, because the buffer is made for the size the
    // window has now.
    janela->prepararSuperficie();

    Fases::marcar("janela.quadro");
    m_barraLateral = new BarraLateral(
        m_servicos.store, m_servicos.navegacao, m_servicos.preferencias, m_servicos.bloqueio, nullptr);
    Fases::marcar("janela.lateral");
    m_conteudo = new ConteudoJanela(m_servicos, nullptr);
    Fases::marcar("janela.conteudo");
    // Once built, the inspector's panels are prepared after the pages.
    auto* inspector = new ColunaInspector(
        [fabrica = m_servicos.fabricas.inspector, conteudo = QPointer<ConteudoJanela>(m_conteudo)]() -> QWidget* {
            // This runs later, when the column is built, so it holds its own copy of the factory
            // and a guarded pointer to the page host, which may be gone by then.
            QWidget* feito = fabrica ? fabrica(nullptr) : nullptr;
            if (feito && conteudo)
                conteudo->prepararTambem(feito);
            return feito;
        },
        m_servicos.bloqueio, nullptr);
    m_inspectorColuna = inspector;
    m_inspectorColuna->setObjectName(QStringLiteral("carteira.inspector"));
    Fases::marcar("janela.inspector");

    m_split = new DivisaoJanela(
        m_barraLateral, m_conteudo, m_inspectorColuna, m_servicos.padroes, m_servicos.desktop, janela);
    // Nothing is ever drawn under another column: the window holds them all.
    connect(m_split, &DivisaoJanela::minimoMudou, janela, &JanelaPrincipal::definirLarguraColunas);
    // Restored after the connection above, so a minimum width reported during the restore already
    // reaches the window.
    m_split->restaurar(janela->width());
    // The stored flag wins over the restored layout.
    const bool inspectorOculto = m_servicos.padroes.booleano(chaveInspector()) == false;
    // Set before `recolhidaMudou` is connected below, so applying the stored choice does not write
    // it back.
    m_split->itemInspector()->definirRecolhida(inspectorOculto);
    janela->setCentralWidget(m_split);
    Fases::marcar("janela.divisao");
    // The arrow keys move through the sidebar from the start.
    m_barraLateral->setFocus();

    // Its visibility is remembered, except for the entry mode's collapsing.
    connect(m_split->itemInspector(), &ColunaDivisao::recolhidaMudou, this, [this](bool recolhida) {
        // The entry mode is tested one event-loop turn later, while `recolhida` keeps the value of
        // this change. With true stored, signing out collapses the column but writes nothing, so
        // signing in reads true and shows it again.
        QTimer::singleShot(0, this, [this, recolhida] {
            if (!m_modoEntrada)
                m_servicos.padroes.definirBooleano(chaveInspector(), !recolhida);
        });
    });

    m_barra = new BarraFerramentasJanela(*m_split, janela);
    janela->addToolBar(Qt::TopToolBarArea, m_barra);
    Fases::marcar("janela.barra");
    connect(m_barra->acaoBarraLateral(), &QAction::triggered, this,
        [this] { m_split->itemBarra()->alternar(true); });
    connect(m_barra->acaoRegistrar(), &QAction::triggered, this, &MainWindowController::registrar);
    connect(m_barra->acaoAnaliseIA(), &QAction::triggered, this, &MainWindowController::copiarAnaliseIA);
    connect(m_barra->acaoAtualizar(), &QAction::triggered, this, &MainWindowController::atualizar);
    connect(
        m_barra->acaoInspector(), &QAction::triggered, this, &MainWindowController::alternarInspectorAcao);
    connect(m_barra->botaoNovo(), &QToolButton::clicked, this, &MainWindowController::menuNovoLancamento);
    // The typed text returns through `buscaMudou` and a pass; `acompanhar` then finds field and
    // navigation equal and leaves the field alone, which ends the loop.
    connect(m_barra->campoBusca(), &QLineEdit::textChanged, this,
        [this](const QString& texto) { m_servicos.navegacao.definirBusca(texto); });

    // Hiding the window locks it, and `show` is what asks the lock to open again.
    connect(janela, &JanelaPrincipal::fechada, this, [this] { m_servicos.bloqueio.travar(); });

    // `acompanhar` returns early while this is null, so it must be set before the first pass
    // below.
    m_janela = janela;
    // A statement dropped on the window opens the import with it (not while
    // signed out or locked).
    new AlvoSoltarExtrato(janela, [this](const QString& caminho) {
        // Tested at the drop, not when the target is installed, because the account mode and the
        // lock change while the window lives.
        if (m_servicos.store.modo() != CarteiraStore::Modo::semConta && !m_servicos.bloqueio.travada())
            m_servicos.navegacao.definirFolha(Folha::importar(QUrl::fromLocalFile(caminho)));
    });

    // Connects a signal of any object to a request for a pass, ignoring the signal's arguments:
    // the pass reads the current state afresh. A new source that affects the title, toolbar or
    // columns needs a line here.
    const auto passe
        = [this](auto* objeto, auto sinal) { connect(objeto, sinal, this, [this] { m_passe.pedir(); }); };
    NavegacaoJanela* nav = &m_servicos.navegacao;
    passe(nav, &NavegacaoJanela::paginaMudou);
    passe(nav, &NavegacaoJanela::filtroDecisaoMudou);
    passe(nav, &NavegacaoJanela::filtroClasseMudou);
    passe(nav, &NavegacaoJanela::buscaMudou);
    passe(&m_servicos.store, &CarteiraStore::carteiraMudou);
    passe(&m_servicos.store, &CarteiraStore::modoMudou);
    passe(&m_servicos.bloqueio, &Bloqueio::travadaMudou);
    // The first pass is called directly, so the signed-out collapse is in place before the window
    // shows and the inspector is not built for nothing.
    acompanhar();
    Fases::marcar("janela.acompanhar");
    // Shown, it is built already; collapsed, a turn after the window's first frame.
    connect(
        m_conteudo, &ConteudoJanela::pintadaPrimeiraVez, inspector,
        [inspector] { QTimer::singleShot(0, inspector, [inspector] { inspector->construir(); }); },
        Qt::SingleShotConnection);
    // Emitted once the columns, toolbar and first pass are done, so a listener can use every
    // accessor; the window is not on screen yet.
    Q_EMIT janelaCriada();
    Fases::marcar("janela.menus");
}

// When both filters are set the decision filter wins and the class is not mentioned.
std::optional<QString> MainWindowController::subtituloCarteira(
    const CarteiraStore& store, const NavegacaoJanela& navegacao)
{
    if (const auto filtro = navegacao.filtroDecisao()) {
        // This filter's title depends on the day, so it is worked out from the quotes and the
        // store's clock instead of being a fixed text.
        if (*filtro == FiltroDecisao::caindo)
            return RotuloDia(store.carteira().cotacoes.wrappedValue(), store.relogio()()).filtroCaindo();
        return filtro->titulo();
    }
    if (const auto& classe = navegacao.filtroClasse())
        return Posicoes::nomeClasse(*classe);
    return std::nullopt;
}

// A selection that is missing from the store, or is of another kind such as fixed income, gives
// none, and the form then opens without a ticker.
std::optional<QString> MainWindowController::tickerParaRegistrar(
    const CarteiraStore& store, const NavegacaoJanela& navegacao)
{
    const std::optional<Ativo> ativo = store.ativo(navegacao.tickerSelecionado());
    if (ativo && ativo->tipoCadastro() == TipoCadastro::bolsa)
        return ativo->ticker;
    return std::nullopt;
}

// The first two flags are separate because a portfolio holding just a fund is not empty yet has
// nothing exchange-listed: both are false.
BarraFerramentasJanela::Estado MainWindowController::estadoBarra(const CarteiraStore& store, bool travada)
{
    return {
        .semPosicoes = store.carteira().ativos.isEmpty(),
        .posicoesBolsa = temBolsa(store),
        .travada = travada,
        .semConta = store.modo() == CarteiraStore::Modo::semConta,
    };
}

// Takes no arguments and rereads everything, so running it twice for one change gives the same
// result.
void MainWindowController::acompanhar()
{
    if (!m_janela || !m_barra)
        return;
    const NavegacaoJanela& nav = m_servicos.navegacao;
    const CarteiraStore& store = m_servicos.store;
    const Pagina pagina = nav.pagina();
    const BarraFerramentasJanela::Estado estado = estadoBarra(store, m_servicos.bloqueio.travada());

    aplicarModoEntrada(estado.semConta);
    m_janela->setWindowTitle(pagina.titulo());
    // The filters may stay set on other pages, but their subtitle shows on the Portfolio page
    // alone.
    const QString subtitulo
        = pagina == Pagina::carteira ? subtituloCarteira(store, nav).value_or(QString()) : QString();
    m_barra->definirTitulo(pagina.titulo(), subtitulo);
    m_barra->aplicar(estado);
    CampoBusca* busca = m_barra->campoBusca();
    busca->setPlaceholderText(CampoBusca::textoIndicativo(pagina));
    // Setting equal text would still move the cursor to the end and clear the undo history while
    // the user types.
    if (busca->text() != nav.busca())
        busca->setText(nav.busca());
}

// Acts on a change of mode only. A repeated pass while signed out would otherwise find the sidebar
// already collapsed and remember that as the user's own state.
void MainWindowController::aplicarModoEntrada(bool semConta)
{
    if (semConta == m_modoEntrada || !m_split)
        return;
    ColunaDivisao* barra = m_split->itemBarra();
    ColunaDivisao* inspector = m_split->itemInspector();
    if (semConta) {
        m_barraRecolhidaAntes = barra->recolhida();
        // Raised, and layout saving suspended, before the columns collapse, so neither the
        // inspector key nor the saved layout picks up the forced state.
        m_modoEntrada = true;
        m_split->definirGravacaoSuspensa(true);
        barra->definirRecolhida(true);
        inspector->definirRecolhida(true);
        return;
    }
    m_modoEntrada = false;
    m_split->definirGravacaoSuspensa(false);
    // The sidebar returns to the state noted on entering, while the inspector returns to its
    // stored flag, which the entry mode left untouched.
    barra->definirRecolhida(m_barraRecolhidaAntes);
    inspector->definirRecolhida(m_servicos.padroes.booleano(chaveInspector()) == false);
}

// Opens but never closes: a column already open, or no window yet, leaves nothing to do.
void MainWindowController::abrirInspectorPedido()
{
    ColunaDivisao* inspector = itemInspector();
    if (inspector && inspector->recolhida())
        inspector->definirRecolhida(false, true);
}

// With no type given the form opens for an exchange-listed asset.
void MainWindowController::novoAtivo(std::optional<TipoCadastro> tipo)
{
    show();
    m_servicos.navegacao.definirFolha(Folha::adicionar(tipo.value_or(TipoCadastro::bolsa)));
}

// Same form as `vender`, differing in the movement type it starts with.
void MainWindowController::registrar()
{
    show();
    m_servicos.navegacao.definirFolha(Folha::registrar(
        tickerParaRegistrar(m_servicos.store, m_servicos.navegacao), Movimento::Tipo::compra));
}

void MainWindowController::vender()
{
    show();
    m_servicos.navegacao.definirFolha(Folha::registrar(
        tickerParaRegistrar(m_servicos.store, m_servicos.navegacao), Movimento::Tipo::venda));
}

void MainWindowController::abrirMetas()
{
    show();
    m_servicos.navegacao.definirFolha(Folha::metas(AbaMetas::patrimonio));
}

// Opens the sheet without a file, unlike a drop on the window, which passes the path along.
void MainWindowController::importar()
{
    show();
    m_servicos.navegacao.definirFolha(Folha::importar());
}

// Needs no window; the new figures reach the toolbar through the store's own signals.
void MainWindowController::atualizar()
{
    m_servicos.store.carregar();
}

void MainWindowController::alternarInspectorAcao()
{
    if (ColunaDivisao* inspector = itemInspector())
        inspector->alternar(true);
}

void MainWindowController::copiarAnaliseIA()
{
    // No sharing services here: the text goes to the clipboard, ready to
    // paste, and a note under the button says so.
    QWidget* botao = m_barra ? m_barra->widgetForAction(m_barra->acaoAnaliseIA()) : nullptr;
    // The point is centred under the button, 4 pixels below it: for one 32 wide and 28 high, (16,
    // 32) in its own coordinates. Without a button the cursor's position serves.
    const QPoint abaixo
        = botao ? botao->mapToGlobal(QPoint(botao->width() / 2, botao->height() + 4)) : QCursor::pos();
    NotaBreve::copiar(m_servicos.store.textoAnaliseIA(), abaixo);
}

// Enabled states are fixed when the menu is built, so Sell and Import test their condition again
// when triggered, in case the store or the lock changed while it was open.
QMenu* MainWindowController::criarMenuNovoLancamento(QWidget* pai)
{
    auto* menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("carteira.menu.novoLancamento"));
    const CarteiraStore& store = m_servicos.store;

    menu->addSection(QStringLiteral("Stocks and REITs"));
    QAction* comprar
        = menu->addAction(DovaSymbol::iconeDaPaleta(QStringLiteral("plus.circle")), QStringLiteral("Buy…"));
    comprar->setData(TipoCadastro(TipoCadastro::bolsa).rawValue());
    connect(comprar, &QAction::triggered, this, [this] { novoAtivo(TipoCadastro::bolsa); });
    QAction* vendaAcao
        = menu->addAction(DovaSymbol::iconeDaPaleta(QStringLiteral("minus.circle")), QStringLiteral("Sell…"));
    vendaAcao->setEnabled(temBolsa(store));
    connect(vendaAcao, &QAction::triggered, this, [this] {
        if (temBolsa(m_servicos.store))
            vender();
    });
    menu->addSeparator();

    menu->addSection(QStringLiteral("Other Investments"));
    // The order here is the order in the menu; each entry takes its label from the type's title
    // and opens the form for that type.
    const std::pair<TipoCadastro::Caso, const char*> outros[] = {
        { TipoCadastro::rendaFixa, "building.columns" },
        { TipoCadastro::fundos, "square.stack.3d.up" },
        { TipoCadastro::outros, "banknote" },
        { TipoCadastro::cripto, "bitcoinsign.circle" },
    };
    for (const auto& [caso, simbolo] : outros) {
        const TipoCadastro tipo(caso);
        QAction* a
            = menu->addAction(DovaSymbol::iconeDaPaleta(QString::fromLatin1(simbolo)), tipo.titulo() + u'…');
        a->setData(tipo.rawValue());
        connect(a, &QAction::triggered, this, [this, tipo] { novoAtivo(tipo); });
    }
    menu->addSeparator();

    QAction* importarAcao
        = menu->addAction(DovaSymbol::iconeDaPaleta(QStringLiteral("square.and.arrow.down")),
            QStringLiteral("Import from B3…"));
    const auto podeImportar = [this] {
        return m_servicos.store.modo() != CarteiraStore::Modo::semConta && !m_servicos.bloqueio.travada();
    };
    importarAcao->setEnabled(podeImportar());
    connect(importarAcao, &QAction::triggered, this, [this, podeImportar] {
        if (podeImportar())
            importar();
    });
    return menu;
}

// Does nothing while the button is disabled, even when called from elsewhere than a click.
void MainWindowController::menuNovoLancamento()
{
    QToolButton* botao = botaoNovo();
    if (!botao || !botao->isEnabled())
        return;
    QMenu* menu = criarMenuNovoLancamento(botao);
    // `popup` returns at once, so the menu deletes itself on closing; otherwise one menu per press
    // would pile up under the button.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(botao->mapToGlobal(QPoint(0, botao->height() + 4)));
}
