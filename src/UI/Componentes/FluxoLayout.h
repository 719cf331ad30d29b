#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

// Places its widgets left to right and wraps them onto new lines like words:
// `espaco` between neighbours on a line, `linha` between lines; lines are
// left-aligned (or centred) and every widget hangs from its line's top. Each
// widget takes its ideal size, never less.
class FluxoLayout final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FluxoLayout)

public:
    FluxoLayout(double espaco, double linha, QWidget* pai = nullptr);
    ~FluxoLayout() override;

    double espaco() const { return m_espaco; }
    double linha() const { return m_linha; }
    // Each line centred in the width instead of starting at its left.
    void definirCentrada(bool centrada);

    // The size widgets of these ideal sizes need in `largura` (infinity: no
    // limit): as wide as the widest line (at most `largura`), as high as
    // the lines.
    static QSizeF medir(const QList<QSizeF>& ideais, double largura, double espaco, double linha);
    // Where each widget goes inside `limites`.
    static QList<QRectF> posicionar(const QList<QSizeF>& ideais, const QRectF& limites, double espaco,
        double linha, bool centrada = false);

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

private:
    QList<QSizeF> ideais() const;

    double m_espaco;
    double m_linha;
    bool m_centrada = false;
    QList<QLayoutItem*> m_itens;
};
