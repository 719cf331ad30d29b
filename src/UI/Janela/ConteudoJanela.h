#pragma once

#include "Componentes/Adiado.h"
#include "Navegacao/Pagina.h"
#include "Janela/ServicosJanela.h"

#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <optional>

class FaixaErro;
class PilhaVistas;
class Preparavel;
class QVBoxLayout;
class Rodape;
class TelaSemConta;

// The content column of the main window. Signed out it shows the signed-out
// screen; otherwise the page on show between the error strip and the footer.
// It is also the one place that presents the window's modal content, each
// asked for through the navigation state: the sheet of `folha`, the removal
// confirmation of `removendo` and the alert of `erroAcao`; closing any of
// them writes none back. While the window is locked none of them shows: the
// lock closes the boxes with nothing sent (their continuation never runs) and
// hides the sheet as it is, disabled; once it unlocks, the sheet the state
// still names shows again as it was left and the boxes it still asks for open
// afresh.
//
// Pages are kept once built, so a page shown again is not built again and
// keeps what the user did on it (a sort, a scroll); the ones out of sight
// take no room, are no part of the accessibility tree and do no work on a
// change until they show again. Hiding or showing values builds every page
// anew (each new one takes its predecessor's view state); signing out takes
// them all away.
class ConteudoJanela final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConteudoJanela)

public:
    ConteudoJanela(const ServicosJanela& servicos, QWidget* pai = nullptr);
    ~ConteudoJanela() override;

    // The error strip's text for a page: that page's own error while it has
    // its data (News, Dividends), else the portfolio's error once something
    // was loaded, else none.
    static std::optional<QString> faixaErro(const CarteiraStore& store, Pagina pagina);
    // The name the removal confirmation gives a ticker: the position's name
    // for fixed income, funds and others (when it has one of its own), else
    // the ticker.
    static QString nomeParaRemover(const CarteiraStore& store, const QString& ticker);

    // Builds the pages not built yet, out of sight, one per turn of the event
    // loop from the first frame on, then prepares each page never shown (its
    // own early work, then laid out at the size it will show at), then steps
    // `outro` (the inspector column), then prepares each page once more for
    // what its loads brought meanwhile: a first visit only shows and paints
    // (the application asks once the first load is on screen). Pages dropped
    // later are built and prepared again.
    void prepararPaginas();
    // Until then, with data on screen already (the snapshot of the last
    // run), the same steps without the pages' own early work but what needs
    // no load (their loads wait for the first load): a first visit while a
    // slow server holds the first load only shows and paints too. The
    // preparation then lays out again what the load brought.
    void adiantarPaginas();
    // Every page and the inspector are laid out ahead, or prepared.
    bool adiantamentoConcluido() const;
    // What else the window prepares after its pages (a `Preparavel`).
    void prepararTambem(QWidget* outro);
    // Nothing is left to prepare (or preparing was never asked for).
    bool preparacaoConcluida() const;

    // What shows now (for the window and its tests).
    QWidget* pagina() const;
    // A page built and kept, shown or not; null when it is not built.
    QWidget* paginaFeita(Pagina pagina) const { return m_feitas.value(pagina); }
    TelaSemConta* telaSemConta() const { return m_telaSemConta; }
    QDialog* folha() const { return m_folhaRetida ? nullptr : m_folha.data(); }
    QMessageBox* confirmacaoRemocao() const { return m_remocao; }
    QMessageBox* alertaErro() const { return m_alerta; }

Q_SIGNALS:
    // Its first frame is painted (once).
    void pintadaPrimeiraVez();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void renderizar();
    QWidget* construir(Pagina pagina);
    // Drops every built page, keeping the view state each one leaves.
    void descartarPaginas(bool guardarEstado);
    void prepararProxima();
    Preparavel* outroPreparavel() const;
    // Every page built and laid out twice (shown, or by `passos`), and the inspector stepped.
    bool concluida(const QHash<Pagina, int>& passos) const;
    void apresentarFolha();
    void apresentarRemocao();
    void apresentarErro();
    void removerConfirmado(const QString& ticker);
    void seguirTrava();

    ServicosJanela m_servicos;
    QWidget* m_enquadrada;
    QVBoxLayout* m_corpo;
    QWidget* m_molduraFaixa;
    FaixaErro* m_faixa;
    PilhaVistas* m_paginas;
    QHash<Pagina, QPointer<QWidget>> m_feitas;
    // Hidden values changed: every page is built anew on the next pass.
    bool m_obsoletas = false;
    // View states of pages dropped, for the next one built of each.
    QHash<Pagina, QVariant> m_estados;
    bool m_preparar = false;
    bool m_adiantar = false;
    bool m_pintada = false;
    // How far each built page got: 1 prepared (or shown), 2 prepared again.
    QHash<Pagina, int> m_etapas;
    // How often each page was laid out ahead of the first load (twice at most).
    QHash<Pagina, int> m_adiantadas;
    QPointer<QWidget> m_outro;
    bool m_outroPronto = false;
    QTimer m_preparo;
    QVBoxLayout* m_linhaRodape;
    Rodape* m_rodape = nullptr;
    bool m_rodapeComAtualizacao = false;
    // Holds the framed page or the signed-out screen, under the lock overlay.
    QVBoxLayout* m_pilha;
    TelaSemConta* m_telaSemConta = nullptr;
    QPointer<QDialog> m_folha;
    QString m_idFolha;
    // The sheet is hidden behind the lock, kept for when it unlocks.
    bool m_folhaRetida = false;
    QPointer<QMessageBox> m_remocao;
    QPointer<QMessageBox> m_alerta;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
