/*
 * Ties menu actions to commands, keeps their ticks, titles and enabled states current, and runs
 * them. `ligar` records an action's command; changes in the store, lock, preferences, navigation,
 * focus or clipboard reach `agendarValidacao`, which gathers a burst of them into one
 * `validarTodos`. A triggered action goes through `executar`, which asks `permitido` again before
 * `rodar` does the work, then schedules another validation. `permitido` decides whether a command
 * may run, and `validateMenuItem` shows that answer on the action. Editing commands are judged by
 * the focused widget in `edicaoPossivel` and sent to it as key events.
 */
#include "Menu/MenuActions.h"

#include "Calculos/Posicoes.h"
#include "Calculos/ProventosCalc.h"
#include "Exportacao/Exportacao.h"
#include "Formato/Privacidade.h"
#include "Janela/AcessoJanela.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Registros/TipoCadastro.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

using Comando = MenuActions::Comando;

// The key of a standard editing command, as the focused widget knows it.
std::optional<QKeySequence::StandardKey> teclaPadrao(Comando comando)
{
    // An empty result also means "not an editing command": `ehEdicao` rests on it, so a new
    // editing command needs its key here, its rules in the functions below and its case in
    // `rodar`.
    switch (comando) {
    case Comando::desfazer:
        return QKeySequence::Undo;
    case Comando::refazer:
        return QKeySequence::Redo;
    case Comando::recortar:
        return QKeySequence::Cut;
    case Comando::copiar:
        return QKeySequence::Copy;
    case Comando::colar:
        return QKeySequence::Paste;
    case Comando::selecionarTudo:
        return QKeySequence::SelectAll;
    default:
        return std::nullopt;
    }
}

// Sends an editing command to the widget with the keyboard focus, as its
// own key: each widget does what it does for that key.
void enviarAoFoco(QKeySequence::StandardKey tecla)
{
    QWidget* foco = QApplication::focusWidget();
    const QList<QKeySequence> sequencias = QKeySequence::keyBindings(tecla);
    if (!foco || sequencias.isEmpty() || sequencias.first().isEmpty())
        return;
    // Takes the first binding the platform lists, and its first chord: where Copy is Ctrl+C, that
    // is C with the Control modifier. `sendEvent` delivers before it returns, so the events can
    // live on the stack.
    const QKeyCombination combinacao = sequencias.first()[0];
    QKeyEvent pressionar(QEvent::KeyPress, combinacao.key(), combinacao.keyboardModifiers());
    QCoreApplication::sendEvent(foco, &pressionar);
    QKeyEvent soltar(QEvent::KeyRelease, combinacao.key(), combinacao.keyboardModifiers());
    QCoreApplication::sendEvent(foco, &soltar);
}

bool ehEdicao(Comando comando)
{
    return teclaPadrao(comando).has_value();
}

// The text field a widget edits with: itself, or the one inside an editable
// combo box or a spin box.
const QLineEdit* campoDe(const QWidget* w)
{
    if (const auto* campo = qobject_cast<const QLineEdit*>(w))
        return campo;
    // Qt gives the focus to the combo box or spin box and not to the line edit inside it, so the
    // inner field has to be looked up. A combo box that is not editable gives null.
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->lineEdit();
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return w->findChild<const QLineEdit*>();
    return nullptr;
}

// The rules for a plain text field, a text document and a list of items.
bool edicaoCampo(Comando c, const QLineEdit& campo, bool textoNaAreaDeTransferencia)
{
    const bool editavel = !campo.isReadOnly() && campo.isEnabled();
    // A field that masks its text, as for a password, must not let it reach the clipboard: cutting
    // and copying are refused, while pasting stays possible.
    const bool visivel = campo.echoMode() == QLineEdit::Normal;
    switch (c) {
    case Comando::desfazer:
        return editavel && campo.isUndoAvailable();
    case Comando::refazer:
        return editavel && campo.isRedoAvailable();
    case Comando::recortar:
        return editavel && visivel && campo.hasSelectedText();
    case Comando::copiar:
        return visivel && campo.hasSelectedText();
    case Comando::colar:
        return editavel && textoNaAreaDeTransferencia;
    case Comando::selecionarTudo:
        return !campo.text().isEmpty();
    default:
        return false;
    }
}

bool edicaoDocumento(
    Comando c, const QTextDocument& documento, bool selecao, bool soLeitura, bool textoNaAreaDeTransferencia)
{
    // A read-only document still lets its text be copied and selected; the commands that would
    // change it are refused.
    switch (c) {
    case Comando::desfazer:
        return !soLeitura && documento.isUndoAvailable();
    case Comando::refazer:
        return !soLeitura && documento.isRedoAvailable();
    case Comando::recortar:
        return !soLeitura && selecao;
    case Comando::copiar:
        return selecao;
    case Comando::colar:
        return !soLeitura && textoNaAreaDeTransferencia;
    case Comando::selecionarTudo:
        return !documento.isEmpty();
    default:
        return false;
    }
}

bool edicaoLista(Comando c, const QAbstractItemView& lista)
{
    const QItemSelectionModel* selecao = lista.selectionModel();
    switch (c) {
    case Comando::copiar:
        // The list copies what it has selected (or its current item).
        return selecao && (selecao->hasSelection() || selecao->currentIndex().isValid());
    case Comando::selecionarTudo:
        // Selecting all needs rows under the shown root and a mode that allows several at once; a
        // single-selection list refuses it however many rows it has.
        return lista.model() && lista.model()->rowCount(lista.rootIndex()) > 0
            && (lista.selectionMode() == QAbstractItemView::ExtendedSelection
                || lista.selectionMode() == QAbstractItemView::MultiSelection
                || lista.selectionMode() == QAbstractItemView::ContiguousSelection);
    default:
        return false;
    }
}

} // namespace

// Judges an editing command only from what it is given, without asking for the focus or the
// clipboard itself. The first matching kind of widget decides. No focus, a widget of another kind
// or a command that is not an editing one gives false.
bool MenuActions::edicaoPossivel(Comando comando, const QWidget* foco, bool textoNaAreaDeTransferencia)
{
    if (!foco || !ehEdicao(comando))
        return false;
    if (const QLineEdit* campo = campoDe(foco))
        return edicaoCampo(comando, *campo, textoNaAreaDeTransferencia);
    if (const auto* texto = qobject_cast<const QTextEdit*>(foco))
        return edicaoDocumento(comando, *texto->document(), texto->textCursor().hasSelection(),
            texto->isReadOnly(), textoNaAreaDeTransferencia);
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(foco))
        return edicaoDocumento(comando, *texto->document(), texto->textCursor().hasSelection(),
            texto->isReadOnly(), textoNaAreaDeTransferencia);
    if (const auto* rotulo = qobject_cast<const QLabel*>(foco)) {
        // A label the user can select text in: copying, and selecting all
        // from the keyboard.
        if (comando == Comando::copiar)
            return rotulo->hasSelectedText();
        if (comando == Comando::selecionarTudo)
            return rotulo->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard)
                && !rotulo->text().isEmpty();
        return false;
    }
    if (const auto* lista = qobject_cast<const QAbstractItemView*>(foco))
        return edicaoLista(comando, *lista);
    return false;
}

MenuActions::MenuActions(Ambiente ambiente, QObject* pai) : QObject(pai), m_ambiente(std::move(ambiente))
{
    // What the rules read: the enabled states follow it, so shortcuts fire
    // when they should even before a menu was opened.
    CarteiraStore& store = m_ambiente.store;
    connect(&store, &CarteiraStore::modoMudou, this, &MenuActions::agendarValidacao);
    connect(&store, &CarteiraStore::carteiraMudou, this, &MenuActions::agendarValidacao);
    connect(&m_ambiente.bloqueio, &Bloqueio::travadaMudou, this, &MenuActions::agendarValidacao);
    connect(
        &m_ambiente.preferencias, &Preferencias::ocultarValoresMudou, this, &MenuActions::agendarValidacao);
    connect(&m_ambiente.navegacao, &NavegacaoJanela::paginaMudou, this, &MenuActions::agendarValidacao);
    connect(&m_ambiente.navegacao, &NavegacaoJanela::selecaoMudou, this, &MenuActions::agendarValidacao);
    // The editing commands follow the focused widget: what it holds, what is
    // selected in it and what the clipboard offers.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            acompanharFoco(agora);
            agendarValidacao();
        });
    if (QClipboard* area = QGuiApplication::clipboard())
        connect(area, &QClipboard::dataChanged, this, &MenuActions::agendarValidacao);
    // `focusChanged` reports later changes only; a widget that already has the focus is picked up
    // here.
    acompanharFoco(QApplication::focusWidget());
}

// Moves the listening from the old focused widget to the new one. Typing, selecting or undoing
// inside a widget changes which editing commands apply, and `focusChanged` says nothing about
// that.
void MenuActions::acompanharFoco(QWidget* foco)
{
    // Without this a field left behind would go on scheduling validations, and coming back to it
    // would connect it twice.
    for (const QMetaObject::Connection& c : std::as_const(m_ligacoesFoco))
        disconnect(c);
    m_ligacoesFoco.clear();
    if (!foco)
        return;
    const auto ligar = [this](const auto* emissor, auto sinal) {
        m_ligacoesFoco.append(connect(emissor, sinal, this, &MenuActions::agendarValidacao));
    };
    if (const QLineEdit* campo = campoDe(foco)) {
        ligar(campo, &QLineEdit::textChanged);
        ligar(campo, &QLineEdit::selectionChanged);
    } else if (const auto* texto = qobject_cast<QTextEdit*>(foco)) {
        ligar(texto, &QTextEdit::copyAvailable);
        ligar(texto, &QTextEdit::undoAvailable);
        ligar(texto, &QTextEdit::redoAvailable);
        ligar(texto, &QTextEdit::textChanged);
    } else if (const auto* texto = qobject_cast<QPlainTextEdit*>(foco)) {
        ligar(texto, &QPlainTextEdit::copyAvailable);
        ligar(texto, &QPlainTextEdit::undoAvailable);
        ligar(texto, &QPlainTextEdit::redoAvailable);
        ligar(texto, &QPlainTextEdit::textChanged);
    } else if (const auto* lista = qobject_cast<QAbstractItemView*>(foco)) {
        if (const QItemSelectionModel* selecao = lista->selectionModel()) {
            ligar(selecao, &QItemSelectionModel::selectionChanged);
            ligar(selecao, &QItemSelectionModel::currentChanged);
        }
    }
}

MenuActions::~MenuActions() = default;

// Registers an action under its command; several actions may share one, as the page entries do.
// The validation at the end gives the action its enabled state before a menu is opened.
void MenuActions::ligar(QAction* acao, Comando comando)
{
    m_itens.insert(acao, comando);
    // `triggered` comes from the user's choice or the shortcut, not from setChecked, so a
    // validation that changes a tick runs no command.
    connect(acao, &QAction::triggered, this, [this, acao] { executar(acao); });
    // Drops the action as it is destroyed, or `validarTodos` would reach a dead pointer.
    connect(acao, &QObject::destroyed, this, [this, acao] { m_itens.remove(acao); });
    validateMenuItem(acao);
}

std::optional<MenuActions::Comando> MenuActions::comando(const QAction* acao) const
{
    const auto it = m_itens.constFind(const_cast<QAction*>(acao));
    if (it == m_itens.constEnd())
        return std::nullopt;
    return *it;
}

QString MenuActions::tituloMostrarInspector()
{
    return QStringLiteral("Show Inspector");
}

QString MenuActions::tituloOcultarInspector()
{
    return QStringLiteral("Hide Inspector");
}

QString MenuActions::tituloMostrarBarraLateral()
{
    return QStringLiteral("Show Sidebar");
}

QString MenuActions::tituloOcultarBarraLateral()
{
    return QStringLiteral("Hide Sidebar");
}

bool MenuActions::janelaVisivel() const
{
    const QWidget* janela = m_ambiente.janela.window();
    return janela && janela->isVisible();
}

// Tells whether a command may run now, in stages: the lock first, then the focused widget for
// editing commands, then the command's own rule. Passing the lock is not enough: with the window
// hidden, `alternarBarraLateral` gets through the first switch and is refused by the last one.
bool MenuActions::permitido(Comando comando) const
{
    // The window lock: only what shows no portfolio goes on. Editing
    // commands would reach the content behind the lock, so they stop too.
    if (m_ambiente.bloqueio.travada()) {
        switch (comando) {
        case Comando::ocultarValores:
            // Values can be hidden behind the lock, never shown.
            if (m_ambiente.preferencias.ocultarValores())
                return false;
            break;
        case Comando::openSettings:
        case Comando::sobre:
        // This one has to pass, since showing the window is what asks the lock to open.
        case Comando::abrirJanela:
        case Comando::ocultarApp:
        case Comando::sair:
        case Comando::fecharJanela:
        case Comando::alternarBarraLateral:
        case Comando::minimizar:
        case Comando::zoom:
            break;
        // A command not listed is refused behind the lock, so a new one stays closed until it is
        // added above.
        default:
            return false;
        }
    }

    const CarteiraStore& store = m_ambiente.store;
    const bool semConta = store.modo() == CarteiraStore::Modo::semConta;
    const NavegacaoJanela& navegacao = m_ambiente.navegacao;
    if (ehEdicao(comando)) {
        const QClipboard* area = QGuiApplication::clipboard();
        return edicaoPossivel(comando, QApplication::focusWidget(), area && !area->text().isEmpty());
    }
    switch (comando) {
    case Comando::alternarInspector:
    case Comando::alternarBarraLateral:
        return janelaVisivel();
    case Comando::exportar:
        return !semConta && !store.carteira().ativos.isEmpty();
    case Comando::novoAtivo:
    case Comando::importar:
    case Comando::metas:
        return !semConta;
    // Needs at least one asset of the exchange-listed kind; a portfolio holding only others leaves
    // the command disabled.
    case Comando::registrar:
        return !semConta
            && std::any_of(store.carteira().ativos.cbegin(), store.carteira().ativos.cend(),
                [](const Ativo& a) { return TipoCadastro::deClasse(a.classe) == TipoCadastro::bolsa; });
    // Removal acts on the one selected asset, so none or two refuse it. The window must also be
    // active with the focus in an item view: when the focus is in a text field the action is
    // disabled, and its Ctrl+Backspace is left to the field.
    case Comando::remover: {
        if (semConta || navegacao.selecao().size() != 1 || navegacao.pagina() != Pagina::carteira)
            return false;
        QWidget* janela = m_ambiente.janela.window();
        if (!janela || !janela->isVisible() || QApplication::activeWindow() != janela)
            return false;
        return qobject_cast<QAbstractItemView*>(janela->focusWidget()) != nullptr;
    }
    default:
        return true;
    }
}

// Brings one action up to date, tick or title first and then the enabled state, and returns that
// state. An action not registered through `ligar` is disabled.
bool MenuActions::validateMenuItem(QAction* acao) const
{
    if (!acao)
        return false;
    const auto c = comando(acao);
    if (!c) {
        acao->setEnabled(false);
        return false;
    }
    switch (*c) {
    case Comando::ocultarValores:
        acao->setCheckable(true);
        acao->setChecked(m_ambiente.preferencias.ocultarValores());
        break;
    case Comando::alternarInspector: {
        const AcessoJanela& janela = m_ambiente.janela;
        // Without an inspector, or with it collapsed, the title offers to show it; only an open
        // one gives "Hide Inspector".
        const bool mostrar = !janela.temInspector() || janela.inspectorRecolhido();
        acao->setText(mostrar ? tituloMostrarInspector() : tituloOcultarInspector());
        break;
    }
    case Comando::alternarBarraLateral:
        acao->setText(janelaVisivel() && !m_ambiente.janela.barraLateralRecolhida()
                ? tituloOcultarBarraLateral()
                : tituloMostrarBarraLateral());
        break;
    case Comando::irParaPagina:
        acao->setCheckable(true);
        acao->setChecked(
            janelaVisivel() && acao->data().toString() == m_ambiente.navegacao.pagina().rawValue());
        break;
    default:
        break;
    }
    const bool habilitado = permitido(*c);
    acao->setEnabled(habilitado);
    return habilitado;
}

void MenuActions::validarTodos()
{
    // Clearing the flag here lets the opening of a menu use up a pending request: the timer then
    // finds it false and does nothing.
    m_validacaoAgendada = false;
    for (auto it = m_itens.cbegin(); it != m_itens.cend(); ++it)
        validateMenuItem(it.key());
}

void MenuActions::agendarValidacao()
{
    if (m_validacaoAgendada)
        return;
    m_validacaoAgendada = true;
    // A zero timer fires once control is back in the event loop. Ten changes in one handler thus
    // make one pass, which reads the state they leave at the end and not one half-way through.
    QTimer::singleShot(0, this, [this] {
        if (m_validacaoAgendada)
            validarTodos();
    });
}

void MenuActions::executar(QAction* acao)
{
    const auto c = comando(acao);
    // Validation runs a little after the change that asks for it, so the enabled state may be out
    // of date; the rules are asked again before the command runs.
    if (!c || !permitido(*c))
        return;
    rodar(*c, acao);
    // The command may have changed what the rules read. QAction also flips a checkable action's
    // tick by itself, so the tick is set again from the real state.
    agendarValidacao();
}

// Carries out the command without asking the rules: `executar` must have asked `permitido` first.
// With no default case, a compiler that warns about switches on enums points out a command left
// out here.
void MenuActions::rodar(Comando comando, QAction* acao)
{
    switch (comando) {
    case Comando::openSettings:
        return openSettings();
    case Comando::sobre:
        return sobre();
    case Comando::abrirJanela:
        return abrirJanela();
    case Comando::novoAtivo:
        return novoAtivo();
    case Comando::registrar:
        return registrar();
    case Comando::importar:
        return importar();
    case Comando::metas:
        return metas();
    case Comando::atualizar:
        return atualizar();
    case Comando::buscar:
        return buscar();
    case Comando::alternarInspector:
        return alternarInspector();
    case Comando::exportar:
        return exportar();
    case Comando::remover:
        return remover();
    case Comando::irParaPagina:
        return irParaPagina(acao);
    case Comando::ocultarValores:
        return ocultarValores();
    case Comando::ocultarApp: {
        // Without a tray nothing could bring a hidden window back: the
        // windows go to the desktop's taskbar instead.
        const bool minimizar = m_ambiente.semBandeja && m_ambiente.semBandeja();
        // hide() sends no close event, so what a window does on closing, such as engaging the
        // lock, is not set off by this command.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Popups and tooltips close by themselves. (Their flags share the
            // window bit, so the type is compared whole.)
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            if (minimizar)
                w->showMinimized();
            else
                w->hide();
        }
        return;
    }
    case Comando::sair:
        QCoreApplication::quit();
        return;
    case Comando::fecharJanela:
        if (QWidget* ativa = QApplication::activeWindow())
            ativa->close();
        return;
    case Comando::alternarBarraLateral:
        m_ambiente.janela.alternarBarraLateral();
        return;
    case Comando::minimizar:
        if (QWidget* ativa = QApplication::activeWindow())
            ativa->showMinimized();
        return;
    case Comando::zoom:
        if (QWidget* ativa = QApplication::activeWindow()) {
            if (ativa->isMaximized())
                ativa->showNormal();
            else
                ativa->showMaximized();
        }
        return;
    case Comando::desfazer:
    case Comando::refazer:
    case Comando::recortar:
    case Comando::copiar:
    case Comando::colar:
    case Comando::selecionarTudo:
        // These six are the commands `teclaPadrao` knows, so the optional holds a key.
        enviarAoFoco(*teclaPadrao(comando));
        return;
    }
}

void MenuActions::openSettings()
{
    if (m_ambiente.abrirAjustes)
        m_ambiente.abrirAjustes(std::nullopt);
}

void MenuActions::sobre()
{
    if (m_ambiente.abrirAjustes)
        m_ambiente.abrirAjustes(SettingsTab(SettingsTab::about));
}

void MenuActions::abrirJanela()
{
    m_ambiente.janela.show();
}

void MenuActions::novoAtivo()
{
    m_ambiente.janela.novoAtivo();
}

void MenuActions::registrar()
{
    m_ambiente.janela.registrar();
}

void MenuActions::importar()
{
    // The window may be hidden or not made yet, so it comes up before the sheet is set.
    m_ambiente.janela.show();
    m_ambiente.navegacao.definirFolha(Folha::importar());
}

void MenuActions::metas()
{
    m_ambiente.janela.show();
    m_ambiente.navegacao.definirFolha(Folha::metas(AbaMetas::patrimonio));
}

void MenuActions::atualizar()
{
    // Each use starts another load; the store drops an older one's answers.
    m_ambiente.store.carregar();
}

void MenuActions::buscar()
{
    m_ambiente.janela.show();
    m_ambiente.janela.buscar();
}

void MenuActions::alternarInspector()
{
    if (m_ambiente.janela.temInspector())
        m_ambiente.janela.alternarInspector();
}

void MenuActions::remover()
{
    const NavegacaoJanela& navegacao = m_ambiente.navegacao;
    const auto ticker = navegacao.tickerSelecionado();
    if (ticker && navegacao.selecao().size() == 1)
        m_ambiente.navegacao.definirRemovendo(*ticker);
}

void MenuActions::irParaPagina(const QAction* item)
{
    if (!item)
        return;
    // Reads the value set by `MainMenu::make`; a string that names no page leaves the window as it
    // is.
    if (const auto pagina = Pagina::deRawValue(item->data().toString()))
        m_ambiente.janela.show(*pagina);
}

void MenuActions::ocultarValores()
{
    Preferencias& preferencias = m_ambiente.preferencias;
    preferencias.definirOcultarValores(!preferencias.ocultarValores());
}

// Exports what the current page is about: one year's table on the `proventos` page, the portfolio
// on the others. The portfolio text takes the class filter, search and decision filter from the
// navigation, so the file follows what the window is narrowed to. `oculto` goes into both texts.
void MenuActions::exportar()
{
    m_ambiente.janela.show();
    const CarteiraStore& store = m_ambiente.store;
    const NavegacaoJanela& navegacao = m_ambiente.navegacao;
    const bool oculto = Privacidade::ativo();
    if (navegacao.pagina() == Pagina::proventos) {
        const QList<EventoProvento>& eventos = store.proventos().eventos;
        // The year chosen in the navigation is settled against the years found for the events, and
        // the one result goes into both the table and the file name, so the two agree. `relogio()`
        // returns a callable, hence the second pair of parentheses.
        const int ano = ProventosCalc::anoMostrado(
            ProventosCalc::anos(eventos, store.relogio()()), navegacao.anoProventos());
        m_ambiente.exportacao.salvar(ProventosCalc::csvAnual(eventos, ano, oculto), ProventosCalc::nomeCsvAnual(ano));
        return;
    }
    m_ambiente.exportacao.salvar(textoCarteira(store.carteira(), navegacao.filtroClasse(), navegacao.busca(),
                                     navegacao.filtroDecisao(), oculto),
        QStringLiteral("carteira.csv"));
}

QString MenuActions::textoCarteira(const CarteiraResposta& carteira, const std::optional<QString>& classe,
    const QString& busca, std::optional<FiltroDecisao> decisao, bool oculto)
{
    const QList<GrupoClasse> grupos = Posicoes::grupos(
        carteira, classe, busca, decisao, { ComparadorLinha { ChaveLinha::valor, SentidoOrdem::reversa } });
    // The file has no groups: their rows are joined into one list, in the order the groups come.
    QList<LinhaAtivo> linhas;
    for (const GrupoClasse& g : grupos)
        linhas.append(g.linhas);
    // Each cell is written for the file's own separator: a ";" in a name is
    // quoted with it, not turned into another character.
    QString texto = Posicoes::textoSeparado(linhas, oculto, u';');
    texto.append(u'\n');
    return texto;
}
