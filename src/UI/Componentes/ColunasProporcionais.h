#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

#include <functional>

// Two widgets side by side in columns of fixed proportions once the width
// reaches `minimo`, else one under the other; 16 points apart either way.
// Side by side the left column is floor((width − 16) × esquerda ÷ (esquerda
// + direita)) wide and the right one takes the rest, and both get the full
// height (the taller one's), anchored at the top. Stacked, each takes the
// full width and its own height at that width. Any other number of widgets
// is always stacked. The arrangement depends on the width alone, so a new
// height never changes it.
class ColunasProporcionais final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColunasProporcionais)

public:
    static constexpr int espaco = 16;
    // The width assumed when none is known yet.
    static constexpr int larguraPadrao = 1000;

    ColunasProporcionais(double esquerda, double direita, double minimo, QWidget* pai = nullptr);
    ~ColunasProporcionais() override;

    // Side by side at `largura` with `n` widgets.
    static bool emColunas(int largura, double minimo, int n);
    // The left and right column widths at `largura`.
    static std::pair<int, int> larguras(int largura, double esquerda, double direita);
    // Where each of `n` widgets goes in `area`; `altura(i, w)` is widget i's
    // height at width w.
    static QList<QRect> posicionar(const QRect& area, int n, double esquerda, double direita, double minimo,
        const std::function<int(int, int)>& altura);
    // The height `n` widgets need at `largura`.
    static int alturaPara(int largura, int n, double esquerda, double direita, double minimo,
        const std::function<int(int, int)>& altura);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& area) override;
    void invalidate() override;

private:
    int alturaItem(int indice, int largura) const;

    double m_esquerda;
    double m_direita;
    double m_minimo;
    QList<QLayoutItem*> m_itens;
    // The last height asked for, by width.
    mutable int m_larguraCache = -1;
    mutable int m_alturaCache = 0;
};
