#pragma once

#include <QHeaderView>
#include <QRectF>

#include <optional>

// The header of the positions table in the theme's colours and type: a
// card-coloured strip with a bottom hairline, a short separator at the right
// end of every column, small semibold titles and a chevron on the column the
// table is sorted by. Clicks, resizing and moving columns are the standard
// header's; only the drawing is ours.
class CabecalhoTabela final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CabecalhoTabela)

public:
    static constexpr int altura = 28;
    static constexpr double recuoTexto = 8;
    static constexpr double larguraChevron = 12;
    static constexpr double distanciaChevron = 20; // from the right edge to its box
    static constexpr double perdaChevron = 16; // what the title box gives up to it

    // Where the pieces of one column go, in header coordinates.
    struct Desenho {
        QRectF separador;
        QRectF texto;
        std::optional<QRectF> chevron;
        bool operator==(const Desenho&) const = default;
    };
    static Desenho desenho(const QRectF& quadro, bool comChevron);

    explicit CabecalhoTabela(QWidget* pai = nullptr);

    // The column the table is sorted by and its direction (true ascending),
    // or none.
    void definirOrdem(std::optional<std::pair<int, bool>> ordem);
    std::optional<std::pair<int, bool>> ordem() const { return m_ordem; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void paintSection(QPainter* p, const QRect& quadro, int secao) const override;

private:
    std::optional<std::pair<int, bool>> m_ordem;
};
