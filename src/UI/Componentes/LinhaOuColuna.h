#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

#include <functional>

// The first of two arrangements that fits the width: its widgets in a row at
// their ideal widths, `espacoLinha` apart (with, when asked, a flexible space
// after one of them, or one of them taking the width left), aligned in the
// row at the top, centre or bottom; else
// one under the other, `espacoColuna` apart, from the leading edge, each at
// its ideal width (the full width when it expands horizontally). Whether the
// row fits is judged on the widths the widgets take in the row (by default
// their ideal widths), never on a height, so changing the arrangement cannot
// change the choice back.
class LinhaOuColuna final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaOuColuna)

public:
    // The arrangement's settings.
    struct Medidas {
        int espacoLinha = 8;
        int espacoColuna = 8;
        Qt::Alignment alinhamentoLinha = Qt::AlignTop;
        // The row's flexible space comes after this widget (none when −1).
        int esticarApos = -1;
        // This widget takes the width the row leaves (none when −1): it
        // counts with its width in the row when the row is judged, and in
        // the row it is that much wider. It wins over `esticarApos`.
        int encher = -1;
    };

    explicit LinhaOuColuna(Medidas medidas, QWidget* pai = nullptr);
    ~LinhaOuColuna() override;

    // The width widget i takes in the row; set it when that differs from
    // its ideal width as it stands (a widget that lays itself out anew in
    // the column).
    void definirLarguraEmLinha(std::function<int(int indice)> largura);
    // Told after each placement that changed the arrangement.
    void definirAoMudar(std::function<void(bool emLinha)> aoMudar);

    // Whether the row fits widgets of these widths in `largura`.
    static bool cabeEmLinha(const QList<int>& larguras, int espaco, int largura);
    // The row's rectangles: ideal sizes, the row as tall as the tallest,
    // each aligned in it; the space left goes after `esticarApos` (or stays
    // at the end). `tamanhos` already holds the filling widget's whole width.
    static QList<QRect> linha(const QRect& area, const QList<QSize>& tamanhos, const Medidas& medidas);

    bool emLinha() const { return m_emLinha; }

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
    int larguraNaLinha(int indice) const;
    // The width widget `indice` has in a row `largura` wide (the filling
    // one takes what the others leave).
    int larguraNaLinha(int indice, int largura) const;
    QList<int> largurasEmLinha() const;
    bool cabe(int largura) const;
    int larguraNaColuna(int indice, int largura) const;
    int alturaItem(int indice, int largura) const;

    Medidas m_medidas;
    QList<QLayoutItem*> m_itens;
    std::function<int(int)> m_larguraEmLinha;
    std::function<void(bool)> m_aoMudar;
    bool m_emLinha = true;
    mutable int m_larguraCache = -1;
    mutable int m_alturaCache = 0;
};
