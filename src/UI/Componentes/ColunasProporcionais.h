#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

#include <functional>

// Widgets side by side in columns whose widths follow their weights once the
// width reaches `minimo`, else one under the other at the full width; 16
// points apart either way. Side by side the columns share what the gaps
// leave, each edge rounded down (the last column takes the rest), and all
// get the full height (the tallest one's), anchored at the top, so a row
// lines up at the top and the bottom. Stacked, each takes its own height at
// the full width. Widget i weighs `pesos[i]`, 1 when there are fewer weights
// than widgets; a hidden widget takes no place. The arrangement depends on
// the width alone, so a new height never changes it.
class ColunasProporcionais final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColunasProporcionais)

public:
    static constexpr int espaco = 16;

    ColunasProporcionais(QList<double> pesos, double minimo, QWidget* pai = nullptr);
    ~ColunasProporcionais() override;

    const QList<double>& pesos() const { return m_pesos; }
    double minimo() const { return m_minimo; }

    // Side by side at `largura` (the minimum itself included).
    static bool emColunas(int largura, double minimo);
    // The widths of `n` columns side by side in `largura`: the weights'
    // shares of what the gaps leave, adding up with the gaps to `largura`
    // (or to nothing when the gaps leave nothing). A weight that is negative
    // or not a number counts as 0; weights that then add up to 0 share
    // equally.
    static QList<int> larguras(int largura, const QList<double>& pesos, qsizetype n);
    // Where each of `n` widgets goes in `area`; `altura(i, w)` is widget i's
    // height at width w.
    static QList<QRect> posicionar(const QRect& area, int n, const QList<double>& pesos, double minimo,
        const std::function<int(int, int)>& altura);
    // The height `n` widgets need at `largura`.
    static int alturaPara(int largura, int n, const QList<double>& pesos, double minimo,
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
    QList<QLayoutItem*> visiveis() const;
    static int medir(QLayoutItem* item, int largura);

    QList<double> m_pesos;
    double m_minimo;
    QList<QLayoutItem*> m_itens;
    mutable QList<std::pair<int, int>> m_alturas; // width to height, since the last change
};
