#pragma once

#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScreen;

// The onboarding card: the content inset 24 at the sides, 20 on top and 24
// at the bottom, on the kit's panel colour, with square top corners and
// bottom corners of 26. Always in the dark scheme: its palette is dark
// whatever the application's appearance, so adaptive colours inside resolve
// to their dark values.
class DovaOnboardingPanelChrome final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaOnboardingPanelChrome)

public:
    static constexpr int margemLados = 24;
    static constexpr int margemTopo = 20;
    static constexpr int margemBase = 24;
    static constexpr double raioBase = 26;

    // Takes the content over.
    DovaOnboardingPanelChrome(QSize size, QWidget* content, QWidget* pai = nullptr);

    QWidget* content() const { return m_conteudo; }

    // An opaque card fills its whole rectangle: without a compositor the
    // corners outside the rounded outline would show black.
    void definirOpaco(bool opaco);
    bool opaco() const { return m_opaco; }

    // The card's outline in a rectangle of `tamanho`.
    static QPainterPath forma(const QSizeF& tamanho);
    // A palette of the dark scheme over the kit's panel colours.
    static QPalette paletaEscura();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QWidget* m_conteudo;
    bool m_opaco = false;
};

// Shows the onboarding card in a borderless floating window hanging from the
// top edge of the screen at its horizontal centre. Holds at most one panel:
// showing another replaces it. Lives on the UI thread. Where the desktop
// draws transparency the window keeps room for the card's shadow; where it
// cannot (X11 without a compositing manager) the window is the opaque card
// alone, without the margins that would show black.
class DovaOnboardingPanelController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaOnboardingPanelController)

public:
    // Room the window keeps around the card for its shadow (none on top).
    static constexpr int sombraLados = 24;
    static constexpr int sombraBase = 32;
    // How far the shadow falls below the card's top, and its blur's radius
    // (three box passes each way, so it reaches three radii).
    static constexpr int sombraQueda = 8;
    static constexpr int raioDesfoque = 6;

    // The shadow of a card of `cartao` in the window around it (the card
    // sombraLados in from the left, its top at the window's): a small card's
    // blur, its middle row and column stretched.
    static QImage sombra(QSize cartao);
    // The same shadow blurred whole: what sombra() stands for.
    static QImage sombraDesfocada(QSize cartao);

    explicit DovaOnboardingPanelController(QObject* pai = nullptr);
    ~DovaOnboardingPanelController() override;

    // Closes any panel shown, then shows a new one of `size` with the
    // content `content` builds, and makes it the active window.
    void show(QSize size, const std::function<QWidget*()>& content);
    // Hides and drops the panel; nothing when none is shown.
    void close();
    bool isVisible() const;

    // The panel's window and its card, while one exists.
    QWidget* panel() const;
    DovaOnboardingPanelChrome* chrome() const;

    // Whether the desktop shows a window's transparent parts: Wayland always,
    // X11 while a compositing manager owns its selection, offscreen always.
    static bool transparenciaDisponivel();
    // Replaces that question for the panels shown next (tests; null restores it).
    void definirSondaTransparencia(std::function<bool()> sonda);

    // The primary screen, else the first one; none without screens.
    static QScreen* preferredScreen();
    // Where the card's top-left corner goes: centred on the frame, its top
    // edge on the frame's top edge.
    static QPoint origin(QSize size, const QRect& frame);

private:
    class Panel;
    std::unique_ptr<Panel> m_panel;
    std::function<bool()> m_sondaTransparencia;
};
