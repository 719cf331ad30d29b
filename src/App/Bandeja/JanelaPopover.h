#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QSize>
#include <QWidget>

class Bloqueio;
class Protegido;
class QVBoxLayout;

// The window that opens from the tray icon: frameless, 360 × 540, at the
// icon (or at the cursor where the tray gives no place), kept on the screen.
// A popup on X11, closing at a click elsewhere or Esc; where popups cannot
// sit at a tray (Wayland) a frameless tool window that closes when it loses
// the focus. Its content is built once and lives as long as it does, under
// the same lock overlay as the main window's: while the window is locked,
// nothing of it is drawn, reached or read. It closes when the owner is asked
// to unlock, as a popup would keep the keyboard from the prompt.
class JanelaPopover final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelaPopover)

public:
    static constexpr QSize tamanho { 360, 540 };
    // Below the icon, or above it when the icon is in the lower half of
    // the screen, this far from it.
    static constexpr int afastamento = 4;

    explicit JanelaPopover(Bloqueio& bloqueio, QWidget* pai = nullptr);
    ~JanelaPopover() override;

    // The window's flags on a platform ("xcb", "wayland", …).
    static Qt::WindowFlags bandeiras(const QString& plataforma);

    // Where the window's top left goes: centred on the anchor (the icon, or
    // a point at the cursor when the icon's place is unknown), below it in
    // the upper half of the screen and above it in the lower half, then
    // moved inside the screen's available area.
    static QPoint posicao(const QRect& icone, const QPoint& cursor, const QRect& tela, const QSize& tamanho);

    // Puts `conteudo` under the lock overlay, in place of any earlier one.
    void definirConteudo(QWidget* conteudo);
    QWidget* conteudo() const { return m_conteudo; }
    // The overlay around the content; null before there is content.
    Protegido* protecao() const { return m_protecao; }

    // Shows the window at the anchor, on the screen that holds it.
    void mostrarEm(const QRect& icone, const QPoint& cursor);
    // True right after the window closed: the click that closed it
    // (on the tray icon) must not open it again.
    bool acabouDeFechar() const;

protected:
    void changeEvent(QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    Bloqueio& m_bloqueio;
    QVBoxLayout* m_layout;
    QWidget* m_conteudo = nullptr;
    Protegido* m_protecao = nullptr;
    QElapsedTimer m_fechada;
    bool m_fechaAoPerderFoco;
};
