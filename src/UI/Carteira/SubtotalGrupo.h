#pragma once

#include "Carteira/CelulasPosicoes.h"
#include "Carteira/TextoCelula.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <array>

class QPainter;
class QWidget;

// The class subtotal row that heads each group of the positions table: a
// tinted card (the class colour at 9 %) with the disclosure chevron, the
// class mark and name, the count in a capsule and the group's totals (value,
// weight, today, appreciation), with their labels when they fit. The table
// paints it across its whole row; a click on it collapses or expands the
// group.
class SubtotalGrupo final {
public:
    static constexpr double alturaLinha = 40;
    static constexpr double alturaCartao = 34;
    static constexpr double raio = 10;
    static constexpr double opacidade = 0.09;
    static constexpr double margem = 6; // inside the card, left and right
    static constexpr double larguraChevron = 18;
    static constexpr double ladoChevron = 10;
    static constexpr double ladoMarca = 9;
    static constexpr double depoisMarca = 8;
    static constexpr double antesContagem = 6;
    static constexpr double ladoContagem = 6;
    static constexpr double topoContagem = 1;
    static constexpr double antesTotais = 20;
    static constexpr double entreTotais = 18;
    static constexpr double antesRotulo = 5;

    // How wide each text is.
    struct Medidas {
        double nome = 0;
        double contagem = 0;
        std::array<double, 4> valores {};
        std::array<double, 4> rotulos {}; // 0 for the value, which has no label
    };
    // Where the pieces go in a row, left to right.
    struct Geometria {
        QRectF cartao;
        QRectF chevron; // its 18-point frame
        QRectF marca;
        double nome = 0; // left edge of the name
        QRectF contagem; // the capsule
        bool rotulado = false;
        std::array<double, 4> valores {}; // left edge of each total
        std::array<double, 4> rotulos {}; // left edge of each label (when labelled)
        bool operator==(const Geometria&) const = default;
    };
    // The card is as wide as the row, 34 high, centred in
    // the row's height; the totals keep their labels when the labelled run
    // ends inside the card's padding.
    static Geometria geometria(const QRectF& linha, const Medidas& medidas, double alturaContagem);

    SubtotalGrupo() = default;
    // Lays the texts out once.
    SubtotalGrupo(const CelulasPosicoes::Subtotal& subtotal, const QString& classe);

    const CelulasPosicoes::Subtotal& dados() const { return m_dados; }
    Medidas medidas() const;

    // Paints the row in `linha` (in `widget`'s coordinates and palette).
    void desenhar(QPainter& p, const QRectF& linha, bool recolhido, const QWidget& widget) const;

private:
    CelulasPosicoes::Subtotal m_dados;
    QString m_classe;
    TextoCelula m_nome;
    TextoCelula m_contagem;
    std::array<TextoCelula, 4> m_valores;
    std::array<TextoCelula, 4> m_rotulos;
};
