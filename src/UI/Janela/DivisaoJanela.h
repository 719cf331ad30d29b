#pragma once

#include <QObject>
#include <QSplitter>
#include <QTimer>

#include <optional>

class AjustesDesktop;
class DivisaoJanela;
class Padroes;
class QVariantAnimation;

// A collapsible column of the window's three (the sidebar or the inspector):
// others read whether it is collapsed and collapse, expand or toggle it.
class ColunaDivisao final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColunaDivisao)

public:
    bool recolhida() const { return m_recolhida; }
    // With `animado` (and unless the desktop asks for less motion) the column
    // slides open or shut.
    void definirRecolhida(bool recolhida, bool animado = false);
    void alternar(bool animado = true) { definirRecolhida(!m_recolhida, animado); }

    QWidget* widget() const { return m_widget; }
    int indice() const { return m_indice; }
    // The width it opens to: the last it had open, or its starting width.
    int larguraAberta() const { return m_larguraAberta; }

Q_SIGNALS:
    void recolhidaMudou(bool recolhida);

private:
    friend class DivisaoJanela;
    ColunaDivisao(DivisaoJanela& divisao, QWidget* widget, int indice, int largura);

    DivisaoJanela& m_divisao;
    QWidget* m_widget;
    int m_indice;
    int m_larguraAberta;
    bool m_recolhida = false;
    QVariantAnimation* m_animacao = nullptr;
};

// The window's three columns: sidebar (180 to 280 wide, collapsible), content
// (at least 460, takes what the window gains) and inspector (290 to 460,
// collapsible). A collapsed column is hidden, with its divider; dragging a
// column shut collapses it too. Its layout (each collapsible column's width
// and whether it is collapsed) is kept under `DovaCarteiraColunas` in the
// defaults store and restored at creation.
class DivisaoJanela final : public QSplitter {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DivisaoJanela)

public:
    static QString chaveAutosave() { return QStringLiteral("DovaCarteiraColunas"); }

    struct Limites {
        int minimo;
        int maximo;
        int inicial;
    };
    static constexpr Limites barraLimites { 180, 280, 220 };
    static constexpr int conteudoMinimo = 460;
    static constexpr int conteudoInicial = 700;
    static constexpr Limites inspectorLimites { 290, 460, 310 };

    DivisaoJanela(QWidget* barra, QWidget* conteudo, QWidget* inspector, Padroes& padroes,
        const AjustesDesktop& desktop, QWidget* pai = nullptr);
    ~DivisaoJanela() override;

    ColunaDivisao* itemBarra() const { return m_barra; }
    ColunaDivisao* itemInspector() const { return m_inspector; }

    // The narrowest the columns that are open can be: each one's minimum
    // and the dividers between them. A column opening counts from the start
    // of its slide, one collapsing until it is shut.
    int larguraMinima() const;

    // Lays the columns out at their starting widths in `largura` (the
    // window's), then restores the layout saved under the autosave key, when
    // there is one. Done before the window shows, so that no width is squeezed
    // by a smaller first layout.
    void restaurar(int largura);

    // The saved layout, as text: {"barra":220,"barraRecolhida":false,
    // "inspector":310,"inspectorRecolhido":false}.
    struct Layout {
        int barra = barraLimites.inicial;
        bool barraRecolhida = false;
        int inspector = inspectorLimites.inicial;
        bool inspectorRecolhido = false;
        bool operator==(const Layout&) const = default;
    };
    static QString escrever(const Layout& layout);
    // Anything that does not read gives the starting layout; widths are
    // brought within the columns' limits.
    static Layout ler(const QString& texto);
    // While suspended (the entry mode), changes are not saved.
    void definirGravacaoSuspensa(bool suspensa) { m_gravacaoSuspensa = suspensa; }

Q_SIGNALS:
    // Any change of the columns' widths (a drag, a collapse, a resize).
    void colunasMudaram();
    // A column opened or collapsed: `larguraMinima` changed.
    void minimoMudou(int largura);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    QSplitterHandle* createHandle() override;

private:
    friend class ColunaDivisao;
    void mudarColuna(ColunaDivisao& coluna, bool recolhida, bool animado);
    void definirLarguraColuna(ColunaDivisao& coluna, int largura);
    void concluir(ColunaDivisao& coluna, bool recolhida);
    void verificar();
    // A drag saves once it pauses; a collapse or expansion at once.
    void salvar();
    void agendarGravacao();

    Padroes& m_padroes;
    QTimer m_gravacao;
    const AjustesDesktop& m_desktop;
    ColunaDivisao* m_barra;
    ColunaDivisao* m_inspector;
    bool m_gravacaoSuspensa = false;
    // What the store holds: a layout equal to it is not written again.
    Layout m_salvo;
};
