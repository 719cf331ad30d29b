#pragma once

#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <utility>

// Rows of one list painted by a single widget: a list of thousands of
// dividend events costs one widget, and a paint draws only the rows in view.
// Each row takes clicks on its whole rectangle and is one element for
// assistive technology (a button that can be selected, whose default action
// is `acaoAcessivel`). Tab enters the list; Up and Down (Home, End) move
// between rows, Space and Return act on the row. The list takes no focus on
// a click, so the arrow keys stay with the page around it.
class ListaLinhas : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaLinhas)

public:
    int quantidade() const { return m_quantidade; }
    double alturaLinha() const { return m_altura; }
    double passo() const { return m_passo; }
    double topo() const { return m_topo; }

    // Row `i`'s rectangle across the list's width.
    QRectF retangulo(int i) const;
    // The row under `ponto`, or -1.
    int linhaEm(const QPointF& ponto) const;
    int linhaSobre() const { return m_sobre; }
    int linhaFoco() const { return m_foco; }
    // The row the pointer went down on and has not yet been released, or -1.
    int linhaPressionada() const { return m_pressionada; }

    // The first and last rows (inclusive) of `n` rows of height `altura`
    // every `passo` points from `inicio` that cross [de, ate); an empty
    // range (first > last) when none does.
    static std::pair<int, int> visiveis(double inicio, double passo, double altura, int n, double de, double ate);

    // What assistive technology reads of a row, and whether it is selected.
    virtual QString textoLinha(int i) const = 0;
    virtual bool selecionada(int i) const = 0;
    // What assistive technology adds about a row (empty: nothing).
    virtual QString descricaoLinha(int i) const;
    // A row's default accessible action.
    void acionar(int i);
    // A click on a row, as the pointer gives it (a list that tells double
    // clicks apart waits for the second click first).
    void clicar(int i);
    void clicarDuasVezes(int i);
    // After the selection or the texts changed: repaint and tell assistive
    // technology.
    void selecaoMudou();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // `passo` is the row's height plus what follows it (a divider).
    ListaLinhas(double alturaLinha, double passo, QWidget* pai);

    void definirQuantidade(int n);
    // Room above the first row (a header) and after the last row's step
    // (totals; negative to leave out the last divider).
    void definirMargens(double topo, double base);
    // The width the list needs (its columns at their natural widths).
    void definirLarguraNatural(double largura);
    // Rows of their own heights in place of `alturaLinha` (rows whose text
    // wraps), one per row, each followed by the same room as the others;
    // an empty list goes back to the one height.
    void definirAlturas(const QList<double>& alturas);
    void definirRaioFoco(double raio) { m_raioFoco = raio; }
    // Tells double clicks apart: a single click then waits for the
    // system's double-click interval.
    void definirDuploClique(bool ligado) { m_duploClique = ligado; }

    virtual void desenharLinha(QPainter& p, int i, const QRectF& r) = 0;
    // Under row `i`'s content: the selection's rounded rectangle, when the
    // row is selected.
    void desenharSelecao(QPainter& p, int i, const QRectF& r, double raio);
    // What lies outside the rows (a header, a totals row), drawn after them.
    virtual void desenharResto(QPainter& p, const QRectF& exposto);
    virtual void clicada(int i) = 0;
    virtual void acaoAcessivel(int i);
    virtual void duploClique(int i);
    virtual QString dica(int i) const;
    // Space and Return on the focused row.
    virtual void ativada(int i);

    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void definirSobre(int i);
    void definirFoco(int i);
    void mostrar(int i);
    bool alturasProprias() const;
    // The rows a paint of `exposto` draws, first and last.
    std::pair<int, int> expostas(const QRectF& exposto) const;
    void atualizarLinha(int i, int folga);

    double m_altura;
    double m_passo;
    double m_topo = 0;
    double m_base = 0;
    double m_larguraNatural = 0;
    double m_raioFoco = 6;
    // With rows of their own heights: each one's height, and where each
    // step starts below the top margin (one more: where the last ends).
    QList<double> m_alturas;
    QList<double> m_inicios;
    int m_quantidade = 0;
    int m_sobre = -1;
    int m_foco = -1;
    int m_pressionada = -1;
    bool m_duploClique = false;
    int m_cliquePendente = -1;
    QTimer m_cliqueSimples;
};
