/*
 * Builds the pages that show the application's look, one function per scene, and lists the
 * functions in cenasAparencia under a name and, where one is fixed, a size. Each builder ignores
 * the context it is passed and returns a root widget without a parent, which owns the widgets
 * placed in its layout. The two pages of controls are laid out through Filas, which must be closed
 * with fim after the last row. The tooltip page works differently: it opens real top-level
 * windows, runs the event loop until they are visible, and keeps pictures of them.
 */
#include "CenasAparencia.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/NotaBreve.h"
#include "Onboarding/DovaOnboardingPanel.h"
#include "Onboarding/Onboarding.h"
#include "Onboarding/OnboardingView.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/Tipo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QLabel* legendaBotoes(const QString& texto)
{
    // The label has no parent yet; the layout it is added to gives it one. The colour is a palette
    // role rather than a fixed value, so it follows the palette of the page it ends up on.
    auto* l = new QLabel(texto);
    l->setFont(Tipo::legenda());
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

// A page of rows, each a caption and then its widgets from the left; the
// room left over goes below and to the right.
class Filas {
public:
    Filas(QWidget* pagina, Qt::Alignment alinhamento)
        : m_grade(new QGridLayout(pagina)), m_alinhamento(alinhamento)
    {
        // The grid was installed on the page by its constructor, so the page must not have a
        // layout already, and it owns the grid from then on. Column 0 holds captions and widgets
        // start at column 1, so a row of four ends at column 4 and the empty column 5 takes the
        // spare width. A fifth widget would land in the stretching column.
        m_grade->setContentsMargins(20, 20, 20, 20);
        m_grade->setHorizontalSpacing(12);
        m_grade->setVerticalSpacing(10);
        m_grade->setColumnStretch(5, 1);
    }

    void fila(const QString& nome, std::initializer_list<QWidget*> ws)
    {
        // A row of three widgets fills columns 1 to 3. Adding them to the grid makes the page
        // their parent, so callers can pass widgets straight from new. The alignment keeps each
        // one at its preferred width when another row has made the column wider.
        m_grade->addWidget(legendaBotoes(nome), m_linha, 0);
        int coluna = 1;
        for (QWidget* w : ws)
            m_grade->addWidget(w, m_linha, coluna++, m_alinhamento);
        ++m_linha;
    }

    // Call this after the last fila. By then m_linha is the first unused row, for example 4 after
    // rows 0 to 3, and giving that empty row the stretch pushes the others to the top.
    void fim() { m_grade->setRowStretch(m_linha, 1); }

private:
    QGridLayout* m_grade;
    Qt::Alignment m_alinhamento;
    int m_linha = 0;
};

// Every kind of button in one row each: plain, default (Return), the pages'
// primary in both looks, the kit's, small ones and disabled ones.
std::unique_ptr<QWidget> botoes(ContextoCena&)
{
    auto pagina = std::make_unique<QWidget>();
    // Filas is a local helper: the grid belongs to the page and stays when this object goes out of
    // scope.
    Filas filas(pagina.get(), Qt::AlignLeft);
    auto* padrao = new QPushButton(QStringLiteral("Sign In…"));
    padrao->setDefault(true);
    auto* desligado = new QPushButton(QStringLiteral("Export CSV…"));
    desligado->setEnabled(false);
    filas.fila(QStringLiteral("Push buttons"),
        { padrao, new QPushButton(QStringLiteral("Create Account…")),
            new QPushButton(QStringLiteral("See Demo")), desligado });
    // The push button becomes small through its font, while the DovaBotao beside it takes its size
    // as an argument.
    auto* pequeno = new QPushButton(QStringLiteral("Try Again"));
    pequeno->setFont(Tipo::legenda());
    filas.fila(
        QStringLiteral("Small"), { pequeno, new DovaBotao(QStringLiteral("Show"), DovaControlSize::small) });
    // The flag picks one of the two looks. The row pairs each look with one ordinary button, then
    // adds the default state to the false look and the disabled state to the true one.
    auto* principalPadrao = new BotaoPrincipal(QStringLiteral("Add Asset…"), false);
    principalPadrao->setDefault(true);
    auto* principalDesligado = new BotaoPrincipal(QStringLiteral("Save"), true);
    principalDesligado->setEnabled(false);
    filas.fila(QStringLiteral("Primary"),
        { new BotaoPrincipal(QStringLiteral("Unlock with your password"), true), principalPadrao,
            new BotaoPrincipal(QStringLiteral("Cancel"), false), principalDesligado });
    filas.fila(QStringLiteral("Kit"),
        { new DovaBotao(QStringLiteral("Show Introduction Again")),
            new DovaBotao(QStringLiteral("Check for Updates")) });
    filas.fim();
    return pagina;
}

// The standard controls as the application's style draws them: radio
// buttons, check boxes, combo boxes (a picker and an editable one), a date
// field, line edits (a number to the right, a placeholder, a disabled one)
// and a list that scrolls; the caret stands after the number in the third
// field.
std::unique_ptr<QWidget> controles(ContextoCena&)
{
    auto pagina = std::make_unique<QWidget>();
    Filas filas(pagina.get(), Qt::AlignLeft | Qt::AlignVCenter);
    auto* somar = new QRadioButton(QStringLiteral("Add to my portfolio"));
    somar->setChecked(true);
    auto* radioDesligado = new QRadioButton(QStringLiteral("Disabled"));
    radioDesligado->setEnabled(false);
    filas.fila(QStringLiteral("Radio buttons"),
        { somar, new QRadioButton(QStringLiteral("Replace my portfolio")), radioDesligado });
    auto* marcada = new QCheckBox(QStringLiteral("Daily liquidity"));
    marcada->setChecked(true);
    auto* parcial = new QCheckBox(QStringLiteral("Some classes"));
    // setChecked knows just on and off, so the partial state has to be given through
    // setCheckState.
    parcial->setTristate(true);
    parcial->setCheckState(Qt::PartiallyChecked);
    auto* caixaDesligada = new QCheckBox(QStringLiteral("Disabled"));
    caixaDesligada->setChecked(true);
    caixaDesligada->setEnabled(false);
    filas.fila(QStringLiteral("Check boxes"),
        { marcada, new QCheckBox(QStringLiteral("Show cents")), parcial, caixaDesligada });
    auto* tipo = new QComboBox;
    tipo->addItems({ QStringLiteral("CDB"), QStringLiteral("LCI"), QStringLiteral("Tesouro IPCA+") });
    auto* ano = new QComboBox;
    ano->addItems({ QStringLiteral("2026"), QStringLiteral("2025") });
    auto* editavel = new QComboBox;
    editavel->setEditable(true);
    editavel->addItems({ QStringLiteral("Banco Inter"), QStringLiteral("XP") });
    auto* data = new QDateEdit(QDate(2028, 12, 17));
    data->setCalendarPopup(true);
    // A fixed format, so the date reads 17/12/2028 whatever the locale of the machine.
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editavel->setAccessibleName(QStringLiteral("Bank"));
    // lineEdit() is null while a combo box is not editable, so setEditable(true) has to come
    // first. The inner field is a widget of its own and needs its own accessible name.
    editavel->lineEdit()->setAccessibleName(QStringLiteral("Bank"));
    data->setAccessibleName(QStringLiteral("Maturity"));
    filas.fila(QStringLiteral("Combo boxes"), { tipo, ano, editavel, data });
    auto* numero = new QLineEdit(QStringLiteral("25.000"));
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* exemplo = new QLineEdit;
    exemplo->setPlaceholderText(QStringLiteral("e.g. PETR4"));
    auto* focado = new QLineEdit(QStringLiteral("110"));
    focado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* campoDesligado = new QLineEdit(QStringLiteral("Disabled"));
    campoDesligado->setEnabled(false);
    numero->setAccessibleName(QStringLiteral("Amount"));
    exemplo->setAccessibleName(QStringLiteral("Ticker"));
    focado->setAccessibleName(QStringLiteral("Quantity"));
    campoDesligado->setAccessibleName(QStringLiteral("Disabled field"));
    filas.fila(QStringLiteral("Line edits"), { numero, exemplo, focado, campoDesligado });
    auto* lista = new QListWidget;
    // Forty rows cannot fit in a height of 120, so the list needs its vertical scroll bar.
    for (int i = 0; i < 40; ++i)
        lista->addItem(QStringLiteral("Position %1").arg(i + 1));
    lista->setFixedSize(220, 120);
    auto* texto = new QPlainTextEdit(QStringLiteral("Information, not a recommendation. ").repeated(30));
    // Without wrapping, the thirty repeats stay on one line of 1050 characters, far wider than
    // 220, which brings out the horizontal scroll bar.
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto->setFixedSize(220, 120);
    lista->setAccessibleName(QStringLiteral("Positions"));
    texto->setAccessibleName(QStringLiteral("Note"));
    filas.fila(QStringLiteral("Scroll bars"), { lista, texto });
    filas.fim();
    // The caret at the end of a number keeps clear of the border.
    QTimer::singleShot(0, focado, [focado] {
        // This runs from the event loop, after the builder has returned the page. The field is
        // also the timer's context object, so the call is dropped if the field is deleted first.
        // Passing false to end moves the caret without selecting the number.
        focado->setFocus();
        focado->end(false);
    });
    return pagina;
}

// A menu with section titles, icons, a disabled item, check marks (checked
// and not) and shortcuts, opened as a popup is.
std::unique_ptr<QWidget> menuSecoes(ContextoCena&)
{
    auto menu = std::make_unique<QMenu>();
    menu->addSection(QStringLiteral("Stocks and REITs"));
    menu->addAction(DovaSymbol::iconeDaPaleta(QStringLiteral("plus.circle")), QStringLiteral("Buy…"));
    QAction* vender
        = menu->addAction(DovaSymbol::iconeDaPaleta(QStringLiteral("minus.circle")), QStringLiteral("Sell…"));
    vender->setEnabled(false);
    menu->addSeparator();
    menu->addSection(QStringLiteral("Windows"));
    QAction* ativa = menu->addAction(QStringLiteral("Overview"));
    // An action must be checkable before it can be checked. The next one is checkable but left
    // off, so both states can be compared.
    ativa->setCheckable(true);
    ativa->setChecked(true);
    QAction* outra = menu->addAction(QStringLiteral("Settings"));
    outra->setCheckable(true);
    menu->addSeparator();
    QAction* sair = menu->addAction(QStringLiteral("Quit Dova Carteira"));
    sair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Highlights the entry as if the pointer were on it, without needing a real pointer.
    menu->setActiveAction(ativa);
    return menu;
}

// What a top-level window shows, as a picture, so a scene can hold it.
QLabel* retrato(QWidget* janela)
{
    // Waits at most two seconds for the window to become visible. A null window never meets the
    // condition, so that case waits out the full limit and then gives an empty label.
    const QDeadlineTimer limite(2000);
    while (!limite.hasExpired() && !(janela && janela->isVisible()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more pass handles events still queued when the window became visible, before its picture
    // is taken.
    QCoreApplication::processEvents();
    auto* l = new QLabel;
    // The label keeps a pixmap and no link to the window, so the caller may hide or close the
    // window as soon as this returns.
    if (janela)
        l->setPixmap(janela->grab());
    return l;
}

// A tooltip and the "Copied" note, on the window's background.
std::unique_ptr<QWidget> dicas(ContextoCena&)
{
    auto pagina = std::make_unique<QWidget>();
    auto* coluna = new QVBoxLayout(pagina.get());
    coluna->setContentsMargins(20, 20, 20, 20);
    coluna->setSpacing(12);

    QToolTip::showText(QPoint(100, 100),
        QStringLiteral(
            "Copies your portfolio, ready to paste into the AI you prefer. The app doesn’t call any AI."));
    // Qt gives no access to its tooltip window, so it is looked for among the visible top-level
    // widgets by its private class name. inherits compares names, which needs no private header.
    // If there is no match, dica stays null and the scene still builds.
    QWidget* dica = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            dica = w;
    coluna->addWidget(legendaBotoes(QStringLiteral("Tooltip")));
    coluna->addWidget(retrato(dica));
    // The tooltip can go now, as retrato has already taken its picture; hiding it earlier would
    // leave nothing visible to wait for.
    QToolTip::hideText();

    NotaBreve* nota = NotaBreve::mostrar(NotaBreve::textoCopiado(), QPoint(200, 300));
    coluna->addWidget(legendaBotoes(QStringLiteral("After Your AI")));
    coluna->addWidget(retrato(nota));
    nota->close();
    coluna->addStretch(1);
    return pagina;
}

// The introduction's first step where the desktop shows no tray.
std::unique_ptr<QWidget> introducaoSemBandeja(ContextoCena&)
{
    auto pagina = std::make_unique<QWidget>();
    auto* coluna = new QVBoxLayout(pagina.get());
    coluna->setContentsMargins(20, 0, 20, 20);
    auto* flow = new OnboardingFlow([] {});
    // Set before the view is built from the flow, so the view finds the flag in place from its
    // construction.
    flow->definirComBandeja(false);
    auto* chrome = new DovaOnboardingPanelChrome(
        Onboarding::tamanho, new OnboardingView(flow, DovaLanguage::en, nullptr), pagina.get());
    coluna->addWidget(chrome);
    return pagina;
}

} // namespace

// The entries hold the builder functions, so no widget exists until a scene is asked for. The menu
// has no size of its own here, unlike the pages.
QList<Cena> cenasAparencia()
{
    return {
        { QStringLiteral("aparencia-botoes"), QSize(760, 250), botoes },
        { QStringLiteral("aparencia-controles"), QSize(880, 380), controles },
        { QStringLiteral("aparencia-menu"), {}, menuSecoes },
        { QStringLiteral("aparencia-dicas"), QSize(620, 200), dicas },
        { QStringLiteral("onboarding-sem-bandeja"), QSize(560, 320), introducaoSemBandeja },
    };
}
