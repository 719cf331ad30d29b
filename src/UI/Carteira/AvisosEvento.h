#pragma once

#include "Registros/Ativo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class FluxoLayout;
class NavegacaoJanela;
class QAbstractButton;
class Padroes;
class QLabel;
class QPushButton;

// The warning strip under the summary bar for positions whose quantity and
// average price may not yet reflect a split or reverse split (the server's
// flag): one chip per asset opens its adjustment sheet, "Review Quantity…"
// opens the first, and "Ignore" hides the notice of every listed asset on
// this computer. It takes no space while nothing is pending.
class AvisosEvento final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AvisosEvento)

public:
    // The flagged assets (in portfolio order) whose ticker was not dismissed.
    static QList<Ativo> pendentes(const QList<Ativo>& sinalizados, const QSet<QString>& ignorados);
    static QString titulo(qsizetype n);
    // "average price 2,00× the price"; 0,00 without the ratio.
    static QString razao(const Ativo& ativo);

    AvisosEvento(NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai = nullptr);

    // Shows the notice for these flagged assets (hidden when none is pending).
    void mostrar(const QList<Ativo>& sinalizados);

    const QList<Ativo>& pendentesAtuais() const { return m_pendentes; }
    QLabel* rotuloTitulo() const { return m_titulo; }
    QPushButton* botaoRevisar() const { return m_revisar; }
    QPushButton* botaoIgnorar() const { return m_ignorar; }
    // The chips' review buttons and their dismiss buttons (none for one asset).
    QList<QAbstractButton*> chips() const;
    QList<QAbstractButton*> dispensas() const;

Q_SIGNALS:
    // The dismissed set was written.
    void ignoradosMudaram();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void ignorar(const QStringList& tickers);

    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    QList<Ativo> m_pendentes;
    QLabel* m_titulo;
    QWidget* m_chips;
    FluxoLayout* m_fluxo;
    QPushButton* m_revisar;
    QPushButton* m_ignorar;
};
