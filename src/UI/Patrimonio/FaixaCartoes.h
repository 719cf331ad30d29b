#pragma once

#include <QLayout>
#include <QList>

// A row of cards whose widths follow their weights once the strip is at
// least `minimo` wide, else the cards stacked at the full width; `espaco`
// between neighbours either way. In a row every card takes the height of the
// tallest, so the row lines up at the top and the bottom. Card i weighs
// `pesos[i]`, 1 when there are fewer weights than cards.
class FaixaCartoes final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaixaCartoes)

public:
    FaixaCartoes(QList<double> pesos, double minimo, double espaco, QWidget* pai = nullptr);
    ~FaixaCartoes() override;

    const QList<double>& pesos() const { return m_pesos; }
    double minimo() const { return m_minimo; }
    double espaco() const { return m_espaco; }
    // The cards stand side by side at `largura` (the minimum itself included).
    bool emLinha(double largura) const { return largura >= m_minimo; }

    // The widths of `n` cards in a row `total` wide: the weights' shares of
    // what the gaps leave, adding up with the gaps to `total`. A weight that
    // is negative or not a number counts as 0; weights that then add up to 0
    // share the width equally.
    static QList<double> larguras(const QList<double>& pesos, qsizetype n, double total, double espaco);

    // The height the cards need at `largura`: the tallest in a row, all of
    // them and their gaps in a stack.
    static double altura(const QList<double>& alturasNaLinha, const QList<double>& alturasEmPilha, bool linha,
        double espaco);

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
    static int medir(QLayoutItem* item, int largura);
    int medirAltura(int largura) const;
    QList<QLayoutItem*> visiveis() const;

    QList<double> m_pesos;
    double m_minimo;
    double m_espaco;
    QList<QLayoutItem*> m_itens;
    mutable QList<std::pair<int, int>> m_alturas; // width to height, since the last change
};
