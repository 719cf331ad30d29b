#pragma once

#include "Calculos/ProventosTela.h"
#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/ListaLinhas.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class CarteiraStore;
class NavegacaoJanela;
class Padroes;
class QLabel;
class SeletorSegmentado;

// The events of the chosen window, one row each: the asset's name and the
// event's type, the detail line (in italics when the payment date is an
// estimate) and the amount; dividers between rows. A click selects the event
// for the inspector (a click on the selected one clears it); a double click
// shows the asset on the Portfolio page. Space selects the focused row and
// Return opens its asset.
class ListaEventos final : public ListaLinhas {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaEventos)

public:
    static constexpr double margemVertical = 8;
    static constexpr double margemLateral = 6;

    // What a row shows.
    struct Textos {
        QString nome;
        QString tipo; // "· Dividend", empty without a type
        QString detalhe;
        QString valor;
        bool estimado = false;
        bool operator==(const Textos&) const = default;
    };
    static Textos textos(const EventoProvento& evento, const CarteiraStore& store, const QDateTime& hoje, bool oculto);
    // The name a row gives an event: "—" without a ticker, else the
    // position's name on the list, else the ticker.
    static QString nome(const EventoProvento& evento, const CarteiraStore& store);
    static QString dicaEstimada(); // "Estimated date: B3 hasn’t published the payment date yet."

    ListaEventos(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    // The events of `todos` at `posicoes`, in that order.
    void definir(const QList<EventoProvento>& todos, const QList<qsizetype>& posicoes, const QDateTime& hoje);
    // The page's context changed: the tint follows it.
    void atualizarSelecao();
    const EventoProvento& evento(int i) const { return m_todos.at(m_posicoes.at(i)); }
    QList<EventoProvento> eventos() const;
    Textos textosLinha(int i) const;

    QString textoLinha(int i) const override;
    bool selecionada(int i) const override;

protected:
    void desenharLinha(QPainter& p, int i, const QRectF& r) override;
    void clicada(int i) override;
    void acaoAcessivel(int i) override;
    void duploClique(int i) override;
    QString dica(int i) const override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Preparada {
        Textos textos;
        TextoLinha nome;
        TextoLinha tipo;
        TextoLinha detalhe;
        TextoLinha valor;
    };
    const Preparada& preparada(int i);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    // The store's list, shared, and the rows' positions in it; let go of
    // while asleep once the store holds another list.
    QList<EventoProvento> m_todos;
    QList<qsizetype> m_posicoes;
    QDateTime m_hoje;
    bool m_oculto = false;
    QString m_idSelecionado;
    // Only the rows drawn are laid out, once each.
    QHash<int, Preparada> m_preparadas;
};

// The "Events" card: the window picker (This month, 60 days, 90 days, Paid,
// kept under "carteira.proventos.prazo") and the window's events that match
// the toolbar's search, newest payment first. When the inspector shows an
// event the list does not hold, the card moves to the first window that
// holds it.
class CartaoEventos final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoEventos)

public:
    static QString chavePrazo(); // "carteira.proventos.prazo"
    // The stored window: its text read as a window, This month when it is none.
    static ProventosTela::Prazo prazo(const std::optional<QString>& bruto);
    // The window that shows `evento`: the current one when it holds it, else
    // the first that does, else the current one.
    static ProventosTela::Prazo prazoPara(ProventosTela::Prazo atual, const EventoProvento& evento, const QDateTime& hoje);

    CartaoEventos(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai = nullptr);

    // The list again, from the store, the search text and the window.
    void definir();
    // The page's context changed.
    void selecaoMudou();

    ListaEventos* lista() const { return m_lista; }
    SeletorSegmentado* seletor() const { return m_seletor; }
    QLabel* vazio() const { return m_vazio; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void escolher(const QString& valor);
    // Moves the window to the selected event when it does not hold it;
    // true when it moved.
    bool mostrarSelecionado();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    SeletorSegmentado* m_seletor;
    ListaEventos* m_lista;
    QLabel* m_vazio;
};
