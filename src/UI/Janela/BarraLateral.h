#pragma once

#include "Componentes/Adiado.h"
#include "Janela/ItemBarra.h"
#include "Janela/ItemLateral.h"

#include <QList>
#include <QWidget>

#include <optional>

class Bloqueio;
class CarteiraStore;
class NavegacaoJanela;
class Preferencias;
class QLabel;
class QVBoxLayout;

// The sidebar column of the main window: the pages, and below them the
// Portfolio page's decision filters with how many positions each keeps.
// Choosing a row writes the page or filter into the navigation state; the
// highlight is derived back from it, so a page or filter chosen anywhere else
// is highlighted here too. Up and down move the choice while the sidebar has
// the keyboard focus. It keeps no state: every change of the store, the
// navigation state or the hidden-values switch re-renders it.
class BarraLateral final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraLateral)

public:
    BarraLateral(CarteiraStore& store, NavegacaoJanela& navegacao, Preferencias& preferencias,
        Bloqueio& bloqueio, QWidget* pai = nullptr);

    // The highlighted row: an active decision filter on the Portfolio page,
    // else the page on show.
    static ItemBarra selecionado(const NavegacaoJanela& navegacao);
    // The rows the arrow keys reach, in order: the listed pages, then (unless
    // signed out) the filters that keep at least one position.
    static QList<ItemBarra> alcancaveis(const CarteiraStore& store);
    // The row `passo` (+1 down, -1 up) away from `atual`; none at either end
    // and when `atual` is not in the list.
    static std::optional<ItemBarra> vizinho(const QList<ItemBarra>& lista, const ItemBarra& atual, int passo);
    // "Overview (Ctrl+1)": the title and the page's menu shortcut.
    static QString dica(Pagina pagina);

    // The sidebar's one writer of the navigation state.
    void escolher(const ItemBarra& item);

    // The row of an item while it is listed.
    ItemLateral* linha(const ItemBarra& item) const;
    // The demo notice at the bottom, while it shows.
    QLabel* avisoDemo() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    struct Linha {
        ItemBarra item;
        ItemLateral::Conteudo conteudo;
        bool selecionado = false;
        bool habilitado = true;
        QString dica;
        QString descricao; // accessible description
        bool operator==(const Linha&) const = default;
    };
    struct Modelo {
        QList<Linha> paginas;
        QList<Linha> filtros; // empty: no "Filters" section
        bool demo = false;
        bool operator==(const Modelo&) const = default;
    };

    Modelo modelo() const;
    void renderizar();
    void preencher(QVBoxLayout* coluna, QList<ItemLateral*>& linhas, const QList<Linha>& modelo);
    void aplicarCores();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Preferencias& m_preferencias;
    Bloqueio& m_bloqueio;
    QVBoxLayout* m_paginas;
    QLabel* m_tituloFiltros;
    QVBoxLayout* m_filtros;
    QWidget* m_demo;
    QLabel* m_textoDemo;
    QLabel* m_iconeDemo;
    QList<ItemLateral*> m_linhasPaginas;
    QList<ItemLateral*> m_linhasFiltros;
    std::optional<Modelo> m_modelo;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
