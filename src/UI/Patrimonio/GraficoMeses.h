#pragma once

#include "Patrimonio/Rentabilidade.h"
#include "Tokens/DovaTheme.h"

#include <QFont>
#include <QGradientStops>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

// One curve of a month chart: a value per month, in the order given.
struct CurvaMeses {
    QString id;
    QList<Rentabilidade::Ponto> pontos;
    std::optional<CorAdaptativa> cor; // none: `gradiente`, leading to trailing
    QGradientStops gradiente;
    double largura = 1.6;
    QList<double> traco; // dash lengths in points, on and off; empty: solid
    QGradientStops veu; // under the curve down to the foot of the scale, top to bottom; empty: none
};

// Where the pieces of a month chart go. Pure; the chart calls these when its
// data or size change, and the tests read them as tables.
namespace GeometriaGrafico {

// The scale of net worth: from the lowest value to the highest, widened by
// the larger of 12 % of that spread and 1 % of the largest magnitude. A
// range of no height (every value equal, zero included) is widened by at
// least 1 each way, so every value has a place on it.
std::pair<double, double> dominioEspalhado(const QList<double>& valores);

// The scale of returns: the values and zero, widened to round values.
std::pair<double, double> dominioComZero(const QList<double>& valores, int marcas);

// A labelled month of the axis and its text.
struct MarcaMes {
    Rentabilidade::ChaveMes chave;
    QString rotulo;
    bool operator==(const MarcaMes&) const = default;
};

// The labelled months from `primeiro` to `ultimo` for an axis of `quantos`
// months: every 2, 4 or 6 months by `EscalaGrafico::passoMeses`, on months
// aligned with January (January, March, May… every 2); the month abbreviated
// in the user's locale ("Mar"), with the two-digit year ("Mar 25") from 14
// months.
QList<MarcaMes> marcasMeses(Rentabilidade::ChaveMes primeiro, Rentabilidade::ChaveMes ultimo, qsizetype quantos);

// The index of the instant nearest `alvo` (seconds); on a tie the earlier in
// the list. None for an empty list.
std::optional<qsizetype> maisProximo(const QList<qint64>& instantes, qint64 alvo);

} // namespace GeometriaGrafico

// A line chart of months: curves by calendar month on a time axis, the
// value axis on the trailing side with round values and their grid lines,
// month labels under the plot. Everything but the pointer's rule and balloon
// is drawn once per change of data, size or palette into a picture; hovering
// only copies it and adds the rule. With `interativo`, a month under the
// pointer shows a balloon and a click hands that month on.
class GraficoMeses final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraficoMeses)

public:
    enum class Escala { espalhada, comZero };

    // One line of the hover balloon.
    struct LinhaBalao {
        QString texto;
        QFont fonte;
        std::optional<CorAdaptativa> cor; // none: the secondary text colour
    };

    struct Opcoes {
        Escala escala = Escala::espalhada;
        int marcasValor = 3;
        std::function<QString(double)> rotuloValor;
        bool regraZero = false;
        bool interativo = false;
        CorAdaptativa grade;
        CorAdaptativa marcador;
        QColor ponto; // the selected month's point
    };

    GraficoMeses(Opcoes opcoes, QWidget* pai = nullptr);

    // `meses`: the months of the axis (the hover targets), `quantos` the
    // count that picks the label step.
    void definir(QList<CurvaMeses> curvas, QList<Rentabilidade::ChaveMes> meses, qsizetype quantos);
    // The selected month (its rule and its point on the first curve).
    void definirSelecionado(std::optional<Rentabilidade::ChaveMes> mes);
    void definirBalao(std::function<QList<LinhaBalao>(qsizetype)> balao) { m_balao = std::move(balao); }

    const QList<CurvaMeses>& curvas() const { return m_curvas; }
    std::pair<double, double> dominio() const { return m_dominio; }
    const QList<double>& marcasValor() const { return m_marcasValor; }
    const QList<GeometriaGrafico::MarcaMes>& marcasMes() const { return m_marcasMes; }
    QRectF areaPlot() const { return m_plot; }
    std::optional<qsizetype> sobre() const { return m_sobre; }
    std::optional<Rentabilidade::ChaveMes> selecionado() const { return m_selecionado; }
    // The horizontal position of a month and the month under a position
    // (none outside the plot).
    double x(const Rentabilidade::ChaveMes& chave) const;
    std::optional<qsizetype> mesEm(double x) const;
    // The balloon's rectangle for the hovered month (empty without one),
    // and the rectangle it paints, with its shadow.
    QRectF retanguloBalao() const;
    QRectF quadroBalao() const;

Q_SIGNALS:
    // A click with a month under the pointer.
    void mesClicado(qsizetype indice);

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void preparar();
    void desenharFixo(QPainter& p) const;
    // Everything the still picture is drawn from.
    QByteArray chaveImagem(qreal razao) const;
    void definirSobre(std::optional<qsizetype> indice);
    double xDe(qint64 segundos) const;
    double yDe(double valor) const;
    QSizeF tamanhoBalao(const QList<LinhaBalao>& linhas) const;

    Opcoes m_opcoes;
    QList<CurvaMeses> m_curvas;
    QList<Rentabilidade::ChaveMes> m_meses;
    QList<qint64> m_instantes; // of `m_meses`
    qsizetype m_quantos = 0;
    std::optional<Rentabilidade::ChaveMes> m_selecionado;
    std::optional<qsizetype> m_sobre;
    std::function<QList<LinhaBalao>(qsizetype)> m_balao;

    // Prepared.
    std::pair<double, double> m_dominio { 0, 1 };
    std::pair<qint64, qint64> m_tempo { 0, 1 };
    QList<double> m_marcasValor;
    QList<GeometriaGrafico::MarcaMes> m_marcasMes;
    QRectF m_plot;
    QPixmap m_fixo;
    bool m_sujo = true;
};
