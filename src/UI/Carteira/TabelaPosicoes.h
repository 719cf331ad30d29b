#pragma once

#include "Carteira/ColunasPosicoes.h"
#include "Carteira/ComandosTabela.h"
#include "Carteira/ModeloPosicoes.h"
#include "Carteira/SubtotalGrupo.h"
#include "Carteira/TextoCelula.h"

#include <QCache>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QTreeView>

#include <array>
#include <memory>
#include <optional>

class CabecalhoTabela;
class CarteiraStore;
class NavegacaoJanela;
class Padroes;
class QMenu;

// The table of positions: class groups headed by their subtotal rows, the
// positions under them in thirteen movable, resizable columns whose layout is
// kept, the window's selection of tickers as its own, and the commands of its
// keys, clicks and context menu. It shows what the page hands it and changes
// things only through the navigation state, the defaults store (collapsed
// groups, column layout) and the clipboard.
class TabelaPosicoes final : public QTreeView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabelaPosicoes)

public:
    static constexpr int alturaLinha = 40;
    static constexpr double recuoCelula = 4;
    // Resizing stops for this long before the layout is written.
    static constexpr int esperaGravarMs = 400;

    // What the page shows: the groups, what their cells read, the classes
    // collapsed now (none while filtering) and the sort order.
    struct Entrada {
        QList<GrupoClasse> grupos;
        CelulasPosicoes::Contexto contexto;
        QSet<QString> recolhidos;
        QList<ComparadorLinha> ordem;
        // A search or decision filter is on: every group shows its rows.
        bool filtrando = false;
    };

    // Column widths are kept in the design's points, which assume a
    // narrower face than ours: this factor makes the widest day change
    // ("▼ 12,34%") fit the "Today" column at its largest, and scales every
    // column alike. Never below 1.
    static double escalaColunas(const QFont& fonte);
    // A column's limits in pixels: the design's, scaled, and never narrower
    // than its widest realistic figure (measured in the faces the cells use)
    // with the cell's insets, so a column at its narrowest still shows it.
    struct Limites {
        int minimo = 0;
        int maximo = 0;
    };
    static Limites limites(ColunaPosicao coluna, double escala);
    // The width the cells' figures need: the widest of the column's
    // realistic figures, its insets included (0 for the name columns).
    static int larguraFiguras(ColunaPosicao coluna);

    TabelaPosicoes(
        CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai = nullptr);
    ~TabelaPosicoes() override;

    void mostrar(Entrada entrada);

    ModeloPosicoes& modelo() const { return *m_modelo; }
    CabecalhoTabela& cabecalho() const { return *m_cabecalho; }
    const LayoutColunas& layoutColunas() const { return m_layout; }
    double escala() const { return m_escala; }
    // The tickers selected in the view.
    QSet<QString> tickersSelecionados() const;
    // The scroll position (horizontal, vertical), or the one handed over and
    // not applied yet.
    QPoint rolagem() const;
    // A scroll position to take, for a view made anew in place of another:
    // applied as soon as the rows give it room, and last once the view shows
    // (which would otherwise bring the current row into sight instead). A
    // scroll of the user's drops it.
    void restaurarRolagem(QPoint rolagem);

    // The commands, as the keys, clicks and menus run them.
    // The tickers a click on `indice` applies to: the selection when the row
    // is part of it, else the row alone; none off the positions.
    QSet<QString> alvo(const QModelIndex& indice) const;
    // The context menu for these tickers (null when it has no items).
    QMenu* criarMenu(const QSet<QString>& tickers, QWidget* pai);
    void executar(ComandosTabela::Acao acao, const QSet<QString>& tickers);
    // Copies the selected rows of the last update as tab-separated text;
    // false (and the clipboard untouched) when none of them is shown.
    bool copiarSelecao();
    // Double-click or Return: one of the rows becomes the selection, and the
    // inspector column shows.
    void acaoPrincipal(const QSet<QString>& tickers);
    // A click on a group's subtotal row.
    void alternarGrupo(int grupo, bool todos);
    // Shows or hides a column as the header's menu does.
    void definirColunaVisivel(ColunaPosicao coluna, bool visivel);
    // The header's menu of columns.
    QMenu* criarMenuColunas(QWidget* pai);

Q_SIGNALS:
    // A click on a column title, for the page's sort order.
    void colunaClicada(ColunaPosicao coluna);
    // The collapsed-groups set was written.
    void recolhidosMudaram();

protected:
    void drawRow(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override { }
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    bool event(QEvent* evento) override;
    bool viewportEvent(QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
    void selectionChanged(const QItemSelection& selecionados, const QItemSelection& desmarcados) override;

private:
    struct DesenhoLinha;

    void aplicarSelecao();
    void aplicarExpansao();
    void aplicarRolagem();
    void aplicarLayout(const LayoutColunas& layout);
    void lerLayoutDoCabecalho();
    // The scale and each column's limits for the interface's fonts: taken
    // once per font or style change, not on every section resize.
    void medirColunas();
    // A stored width (design points) as the section's width in pixels.
    int larguraEmPixels(ColunaPosicao coluna, int largura) const;
    void gravarLayout();
    void colunaRedimensionada(int secao, int antes, int depois);
    void tickerMudou(const QModelIndex& topo, const QModelIndex& fim);

    void desenharGrupo(QPainter& p, const QRect& linha, const QModelIndex& indice) const;
    void desenharPosicao(QPainter& p, const QRect& linha, const QModelIndex& indice) const;
    DesenhoLinha& desenhoDe(const QModelIndex& indice) const;
    // Where the asset cell puts its marker, for the tooltips.
    QRectF quadroMarca(const QModelIndex& indice) const;

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    ModeloPosicoes* m_modelo;
    CabecalhoTabela* m_cabecalho;
    QList<ComparadorLinha> m_ordem;
    bool m_filtrando = false;
    double m_escala = 1;
    std::array<Limites, ColunasPosicoes::quantidade> m_limites {};
    LayoutColunas m_layout;
    QString m_layoutGravado;
    QTimer m_gravar;
    bool m_restaurando = false;
    bool m_aplicandoSelecao = false;
    std::optional<QPoint> m_rolagem;
    // Laid-out texts of recent rows by ticker; a bounded set, so a long
    // scroll does not keep every row's pictures.
    mutable QCache<QString, DesenhoLinha> m_desenhos;
    mutable QList<SubtotalGrupo> m_subtotais;
};
