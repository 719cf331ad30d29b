#pragma once

#include <QMainWindow>
#include <QTimer>

#include <memory>

class PaginasAdiante;

class Padroes;

// The main window itself: closing it only hides it (the controller keeps it
// for the process's life), and its frame is kept under `DovaCarteiraJanela`
// in the defaults store.
class JanelaPrincipal final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelaPrincipal)

public:
    static QString chaveAutosave() { return QStringLiteral("DovaCarteiraJanela"); }
    static constexpr QSize tamanhoInicial { 1320, 800 };
    static constexpr QSize tamanhoMinimo { 900, 520 };

    explicit JanelaPrincipal(Padroes& padroes, QWidget* pai = nullptr);
    ~JanelaPrincipal() override;

    // The window is never narrower than the columns it shows (`largura`),
    // nor than its own minimum.
    void definirLarguraColunas(int largura);

    // Restores the saved frame; false when none was saved (or it no longer
    // reads), and the window keeps its size.
    bool restaurarQuadro();
    // Saves now; moves and resizes save a moment after they stop.
    void salvarQuadro();

    // Before its first showing, at the size it will show at: makes the
    // buffer the first frame is painted into now, and has its memory mapped
    // on another thread while the rest of the window is built. A window about
    // to show maximized or full screen is left alone (its size is not known).
    void prepararSuperficie();

Q_SIGNALS:
    // The user closed the window (it is hidden, not destroyed).
    void fechada();

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    Padroes& m_padroes;
    bool m_restaurando = false;
    QTimer m_gravacao;
    // Ends before the window shows or goes: the buffer is its until then.
    std::unique_ptr<PaginasAdiante> m_paginas;
};
