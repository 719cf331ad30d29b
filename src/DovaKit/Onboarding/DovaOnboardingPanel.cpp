/*
 * Draws the onboarding card and floats it at the top of a screen, with a soft shadow where the
 * desktop shows transparency. show() drops the previous panel, picks a screen, asks about
 * transparency and builds a window around a chrome, which paints the card and holds the content.
 * That one answer settles the window's size, its offset and how the card is filled, so the three
 * agree for the panel's life. The shadow is computed once per window, from the same outline the
 * card is painted with, and lies beneath the card.
 */
#include "Onboarding/DovaOnboardingPanel.h"

#include "Tokens/DovaTheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <vector>

#if defined(DOVA_COM_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define DOVA_SONDA_XCB 1
#endif

// Chrome

DovaOnboardingPanelChrome::DovaOnboardingPanelChrome(QSize size, QWidget* content, QWidget* pai)
    : QWidget(pai), m_conteudo(content)
{
    setFixedSize(size);
    setPalette(paletaEscura());
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(margemLados, margemTopo, margemLados, margemBase);
    coluna->setSpacing(0);
    if (m_conteudo) {
        m_conteudo->setParent(this);
        // Content that grows fills the card; other content keeps its size
        // at the top left.
        const Qt::Orientations cresce = m_conteudo->sizePolicy().expandingDirections();
        // An empty alignment lets the layout stretch the widget over its cell. Content that
        // expands sideways but not down gets AlignTop alone: full width, own height.
        Qt::Alignment alinhamento;
        if (!cresce.testFlag(Qt::Horizontal))
            alinhamento |= Qt::AlignLeft;
        if (!cresce.testFlag(Qt::Vertical))
            alinhamento |= Qt::AlignTop;
        coluna->addWidget(m_conteudo, 1, alinhamento);
    }
}

QPainterPath DovaOnboardingPanelChrome::forma(const QSizeF& tamanho)
{
    const double l = tamanho.width();
    const double a = tamanho.height();
    // Half the shorter side is the limit, so the two corners never overlap: a card 40 high gets a
    // radius of 20 instead of 26. The size must not be negative, as std::clamp needs its upper
    // bound at or above 0.
    const double r = std::clamp(raioBase, 0.0, std::min(l, a) / 2.0);
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(l, 0);
    p.lineTo(l, a - r);
    // Qt measures angles counter-clockwise from three o'clock, so a sweep of -90 from 0 runs
    // clockwise, from the right edge down to the bottom one. The next arc goes on from 270 to the
    // left edge.
    p.arcTo(QRectF(l - 2 * r, a - 2 * r, 2 * r, 2 * r), 0, -90);
    p.lineTo(r, a);
    p.arcTo(QRectF(0, a - 2 * r, 2 * r, 2 * r), 270, -90);
    p.closeSubpath();
    return p;
}

QPalette DovaOnboardingPanelChrome::paletaEscura()
{
    QPalette p;
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        p.setColor(g, QPalette::Window, DovaTheme::panel());
        p.setColor(g, QPalette::WindowText, DovaTheme::textPrimary());
        p.setColor(g, QPalette::Base, DovaTheme::surface());
        p.setColor(g, QPalette::AlternateBase, DovaTheme::surfaceRaised());
        p.setColor(g, QPalette::Text, DovaTheme::textPrimary());
        p.setColor(g, QPalette::Button, DovaTheme::surface());
        p.setColor(g, QPalette::ButtonText, DovaTheme::textPrimary());
        p.setColor(g, QPalette::BrightText, DovaTheme::textPrimary());
        p.setColor(g, QPalette::Highlight, DovaTheme::accent());
        p.setColor(g, QPalette::HighlightedText, DovaTheme::textPrimary());
        p.setColor(g, QPalette::PlaceholderText, DovaTheme::textSecondary());
        p.setColor(g, QPalette::ToolTipBase, DovaTheme::surfaceRaised());
        p.setColor(g, QPalette::ToolTipText, DovaTheme::textPrimary());
        p.setColor(g, QPalette::Link, DovaTheme::accentBright());
        p.setColor(g, QPalette::Light, DovaTheme::surfaceRaised());
        p.setColor(g, QPalette::Midlight, DovaTheme::surfaceRaised());
        p.setColor(g, QPalette::Mid, DovaTheme::surface());
        p.setColor(g, QPalette::Dark, DovaTheme::panel());
        p.setColor(g, QPalette::Shadow, DovaTheme::panel());
    }
    // Set after the loop, which gives the disabled group the same bright text as the others and
    // would overwrite these.
    p.setColor(QPalette::Disabled, QPalette::WindowText, DovaTheme::textSecondary());
    p.setColor(QPalette::Disabled, QPalette::Text, DovaTheme::textSecondary());
    p.setColor(QPalette::Disabled, QPalette::ButtonText, DovaTheme::textSecondary());
    return p;
}

void DovaOnboardingPanelChrome::changeEvent(QEvent* evento)
{
    // The application's palette follows the appearance; the card does not.
    if (evento->type() == QEvent::PaletteChange && palette() != paletaEscura())
        setPalette(paletaEscura());
    QWidget::changeEvent(evento);
}

void DovaOnboardingPanelChrome::definirOpaco(bool opaco)
{
    m_opaco = opaco;
    // This attribute tells Qt that painting covers each pixel, so nothing is erased beforehand.
    // paintEvent() keeps that promise by filling the whole rectangle in this mode.
    setAttribute(Qt::WA_OpaquePaintEvent, opaco);
    update();
}

void DovaOnboardingPanelChrome::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_opaco) {
        p.fillRect(rect(), DovaTheme::panel());
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(forma(QSizeF(size())), DovaTheme::panel());
}

// The panel's window

namespace {

// Blurs an image's alpha with three box passes each way, close to a Gaussian.
void desfocar(QImage& imagem, int raio)
{
    const int l = imagem.width();
    const int a = imagem.height();
    if (raio < 1 || l == 0 || a == 0)
        return;
    // The alpha is copied out to plain integers, blurred there and written back as black. Rows are
    // read as QRgb, so the image must have 32 bits per pixel.
    std::vector<int> alfa(std::size_t(l) * std::size_t(a));
    for (int y = 0; y < a; ++y) {
        const QRgb* linha = reinterpret_cast<const QRgb*>(imagem.constScanLine(y));
        for (int x = 0; x < l; ++x)
            alfa[std::size_t(y) * l + x] = qAlpha(linha[x]);
    }
    std::vector<int> tmp(alfa.size());
    auto passar = [&](bool horizontal) {
        const int n = horizontal ? l : a;
        const int linhas = horizontal ? a : l;
        const int janela = 2 * raio + 1;
        for (int j = 0; j < linhas; ++j) {
            // These two map position i of line j to the flat arrays, so the same loop serves rows
            // and columns.
            auto em = [&](int i) -> int& {
                return horizontal ? alfa[std::size_t(j) * l + i] : alfa[std::size_t(i) * l + j];
            };
            auto saida = [&](int i) -> int& {
                return horizontal ? tmp[std::size_t(j) * l + i] : tmp[std::size_t(i) * l + j];
            };
            int soma = 0;
            // The first window is centred on pixel 0. Positions outside the image count as 0 but
            // still count in the divisor, so the alpha fades towards the borders.
            for (int i = -raio; i <= raio; ++i)
                soma += (i >= 0 && i < n) ? em(i) : 0;
            for (int i = 0; i < n; ++i) {
                saida(i) = soma / janela;
                const int sai = i - raio;
                const int entra = i + raio + 1;
                // Sliding the sum makes the cost independent of the radius. With radius 6 the
                // window is 13 wide: going from pixel 10 to 11 drops pixel 4 and adds pixel 17.
                soma -= (sai >= 0 && sai < n) ? em(sai) : 0;
                soma += (entra >= 0 && entra < n) ? em(entra) : 0;
            }
        }
        // The result becomes the input of the next pass.
        alfa.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        passar(true);
        passar(false);
    }
    for (int y = 0; y < a; ++y) {
        QRgb* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = 0; x < l; ++x)
            linha[x] = qRgba(0, 0, 0, std::clamp(alfa[std::size_t(y) * l + x], 0, 255));
    }
}

} // namespace

QImage DovaOnboardingPanelController::sombraDesfocada(QSize cartao)
{
    // The blur reaches 18 pixels. The sides leave 24, and so does the bottom (32 less the drop of
    // 8), so it fades out inside the image; above the card there are only 8, and the shadow is cut
    // there.
    QImage sombra(cartao + QSize(2 * sombraLados, sombraBase), QImage::Format_ARGB32);
    sombra.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        QPainter p(&sombra);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(sombraLados, sombraQueda);
        QColor cor(0, 0, 0);
        cor.setAlphaF(0.45f);
        p.fillPath(DovaOnboardingPanelChrome::forma(QSizeF(cartao)), cor);
    }
    desfocar(sombra, raioDesfoque);
    return sombra;
}

QImage DovaOnboardingPanelController::sombra(QSize cartao)
{
    // Each pixel of the blur depends only on the card within three radii of
    // it: away from the corners the shadow's rows (and columns) repeat. So a
    // card just wide and tall enough for its corners and one straight pixel
    // between them is blurred, and that middle pixel's row and column are
    // stretched to the card's size.
    const int borda = int(std::ceil(DovaOnboardingPanelChrome::raioBase)) + 3 * raioDesfoque + 1;
    // With the present constants the border is 26 + 18 + 1 = 45 and the side 91. A card no larger
    // than that either way has nothing to stretch and is blurred whole.
    const int lado = 2 * borda + 1;
    if (cartao.width() <= lado || cartao.height() <= lado)
        return sombraDesfocada(cartao);
    const QImage pequena = sombraDesfocada(QSize(lado, lado));
    QImage sombra(cartao + QSize(2 * sombraLados, sombraBase), QImage::Format_ARGB32);
    const int l = sombra.width();
    const int a = sombra.height();
    const int lp = pequena.width();
    const int ap = pequena.height();
    const int xMeio = sombraLados + borda;
    const int yMeio = sombraQueda + borda;
    for (int y = 0; y < a; ++y) {
        // Rows above the middle one are copied from the top, the last ones from the bottom, and
        // the rest repeat the middle. For a card of 400 by 300 the images are 332 and 123 high:
        // rows 0 to 52 map to themselves, 53 to 262 to row 53, and 263 to 331 to rows 54 to 122.
        const int yp = y < yMeio ? y : (y >= a - (ap - yMeio - 1) ? y - (a - ap) : yMeio);
        const QRgb* origem = reinterpret_cast<const QRgb*>(pequena.constScanLine(yp));
        QRgb* destino = reinterpret_cast<QRgb*>(sombra.scanLine(y));
        // The three spans cover the row exactly, so the image needs no fill beforehand. In a
        // shadow 448 wide they take 69, 310 and 69 pixels.
        std::copy(origem, origem + xMeio, destino);
        std::fill(destino + xMeio, destino + l - (lp - xMeio - 1), origem[xMeio]);
        std::copy(origem + xMeio + 1, origem + lp, destino + l - (lp - xMeio - 1));
    }
    return sombra;
}

class DovaOnboardingPanelController::Panel final : public QWidget {
public:
    Panel(QSize tamanho, QWidget* conteudo, bool transparente)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("dova.onboarding.panel"));
        m_chrome = new DovaOnboardingPanelChrome(tamanho, conteudo, this);
        if (!transparente) {
            // Nothing around the card: the window is the card.
            m_chrome->definirOpaco(true);
            setFixedSize(tamanho);
            return;
        }
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        // The card sits at the window's top while its shadow was drawn 8 lower, which is what
        // makes it seem to fall.
        m_chrome->move(sombraLados, 0);
        setFixedSize(tamanho.width() + 2 * sombraLados, tamanho.height() + sombraBase);
        // Called after the chrome exists, since the shadow is made from its fixed size.
        prepararSombra();
    }

    DovaOnboardingPanelChrome* chrome() const { return m_chrome; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The opaque window returned from its constructor before making a shadow, so it has none
        // to draw.
        if (m_sombra.isNull())
            return;
        QPainter p(this);
        p.drawImage(0, 0, m_sombra);
    }

private:
    // The card's soft shadow, below and beside it, drawn once.
    void prepararSombra() { m_sombra = DovaOnboardingPanelController::sombra(m_chrome->size()); }

    DovaOnboardingPanelChrome* m_chrome;
    QImage m_sombra;
};

DovaOnboardingPanelController::DovaOnboardingPanelController(QObject* pai) : QObject(pai)
{
}

// Defaulted here, where Panel is a complete type, as the unique_ptr needs that to delete it.
DovaOnboardingPanelController::~DovaOnboardingPanelController() = default;

bool DovaOnboardingPanelController::transparenciaDisponivel()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
#ifdef DOVA_SONDA_XCB
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* conexao = x11 ? x11->connection() : nullptr;
    if (!conexao)
        return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    static constexpr char nome[] = "_NET_WM_CM_S0";
    // The 1 asks for the atom only if it already exists, so a name nobody has registered gives
    // XCB_ATOM_NONE. The length leaves out the closing zero. Replies belong to the caller and are
    // released with free().
    xcb_intern_atom_reply_t* atomo
        = xcb_intern_atom_reply(conexao, xcb_intern_atom(conexao, 1, sizeof nome - 1, nome), nullptr);
    if (!atomo)
        return false;
    const xcb_atom_t selecao = atomo->atom;
    std::free(atomo);
    if (selecao == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* dono
        = xcb_get_selection_owner_reply(conexao, xcb_get_selection_owner(conexao, selecao), nullptr);
    const bool composto = dono && dono->owner != XCB_WINDOW_NONE;
    std::free(dono);
    return composto;
#else
    // Built without the xcb query, X11 is taken to have no transparency and gets the opaque card.
    return false;
#endif
}

void DovaOnboardingPanelController::definirSondaTransparencia(std::function<bool()> sonda)
{
    m_sondaTransparencia = std::move(sonda);
}

QScreen* DovaOnboardingPanelController::preferredScreen()
{
    if (QScreen* primaria = QGuiApplication::primaryScreen())
        return primaria;
    const QList<QScreen*> telas = QGuiApplication::screens();
    return telas.isEmpty() ? nullptr : telas.constFirst();
}

QPoint DovaOnboardingPanelController::origin(QSize size, const QRect& frame)
{
    // Worked in doubles so that odd sizes round once, at the end: on a frame from 0 to 1920, a
    // card 501 wide starts at 960 - 250.5 = 709.5, rounded to 710.
    const double meio = frame.x() + frame.width() / 2.0;
    return { int(std::lround(meio - size.width() / 2.0)), frame.y() };
}

void DovaOnboardingPanelController::show(QSize size, const std::function<QWidget*()>& content)
{
    close();
    QScreen* tela = preferredScreen();
    // The whole display, not the part left by panels: the card hangs from its top edge.
    const QRect quadro = tela ? tela->geometry() : QRect(0, 0, 1440, 900);
    const QPoint canto = origin(size, quadro);
    // Asked again for each panel, so a compositor started or stopped since the last one is taken
    // into account.
    const bool transparente = m_sondaTransparencia ? m_sondaTransparencia() : transparenciaDisponivel();
    m_panel = std::make_unique<Panel>(size, content ? content() : nullptr, transparente);
    if (tela)
        m_panel->setScreen(tela);
    // Moves the window left by its shadow margin so that the card, not the window, lands on the
    // corner: for a card at 710 the window goes to 686.
    m_panel->move(canto.x() - (transparente ? sombraLados : 0), canto.y());
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

void DovaOnboardingPanelController::close()
{
    if (!m_panel)
        return;
    // Hidden first, because deletion waits for the event loop. Releasing the pointer empties it at
    // once, so isVisible(), panel() and chrome() already answer as if there were no panel.
    m_panel->hide();
    // Dropped later: `close()` may run from a click inside the panel.
    m_panel.release()->deleteLater();
}

bool DovaOnboardingPanelController::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

QWidget* DovaOnboardingPanelController::panel() const
{
    return m_panel.get();
}

DovaOnboardingPanelChrome* DovaOnboardingPanelController::chrome() const
{
    return m_panel ? m_panel->chrome() : nullptr;
}
