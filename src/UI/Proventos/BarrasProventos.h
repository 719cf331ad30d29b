#pragma once

#include "Calculos/EstimativaProventos.h"
#include "Calculos/ProventosCalc.h"
#include "Componentes/TextoLinha.h"

#include <QDateTime>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class TextoLinhas;

class CarteiraStore;
class NavegacaoJanela;
class Padroes;
class QLabel;
class SeletorSegmentado;

// The monthly bars as drawn: where each month's stacked pieces, the value
// grid, the month labels and the "today" rule go. Pure functions of the bars
// and the room; the chart calls them when its data or size change.
namespace GeometriaBarras {

enum class Parte { pago, anunciado, estimado };

// One drawn piece of a bar (a zero-height piece is kept, so the rounding
// rule can be read off every bar).
struct Peca {
    int barra = 0;
    Parte parte = Parte::pago;
    QRectF r;
    bool arredondada = false; // its top corners
    bool operator==(const Peca&) const = default;
};

// The value axis: round values from 0 up to its top, about three of them.
struct Escala {
    double topo = 1;
    QList<double> marcas;
    bool operator==(const Escala&) const = default;
};
Escala escala(double maximo);

// Room around the plot: the value labels on the trailing side, the month
// labels under it and the "today" label over it.
struct Margens {
    double direita = 0;
    double baixo = 0;
    double cima = 0;
};

struct Geometria {
    QRectF area; // the plot
    double passo = 0; // one month's width
    QList<Peca> pecas; // by bar, bottom to top
    QList<std::pair<double, double>> linhas; // value and y of each grid line
    std::optional<double> xHoje; // the "today" rule
    bool operator==(const Geometria&) const = default;
};

// `hoje` is the start of the current month; the rule stands at its end
// when `comHoje` (there is an estimate) and the month has a bar.
Geometria calcular(const QList<ProventosCalc::Barra>& barras, const QSizeF& tamanho, const Margens& margens,
    const Escala& escala, const QDateTime& mesAtual, bool comHoje);

// A month label every k months: 1 under 9 bars, 2 up to 14, else 3.
int passoRotulos(qsizetype barras);
// The bars whose month is labelled, with the span (first bar, bars) the label
// is centred in; a label that would overlap the previous one is left out.
struct Rotulo {
    int barra = 0;
    int meses = 1;
    bool operator==(const Rotulo&) const = default;
};
QList<Rotulo> rotulos(qsizetype barras, double passo, double larguraRotulo);

// The opacity of a piece: full, or faded when another month is selected.
double opacidade(Parte parte, bool esmaecida);

// The bar under `x` in a plot of `n` bars.
std::optional<int> barraEm(const QRectF& area, double passo, int n, double x);

// The top-corner-rounded shape of a piece (radius 3, less on a small piece).
QPainterPath forma(const QRectF& r, bool arredondada);

} // namespace GeometriaBarras

// The plot of the monthly bars: stacked paid, announced and estimated
// pieces, the value grid on the trailing side, month labels every k months
// and, with an estimate, the "today" rule. Hovering a month shows its
// balloon; a click selects the month for the inspector, or clears it when it
// is the one selected. Tab reaches it; Left and Right move between months,
// Space and Return act on the month.
class GraficoProventos final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraficoProventos)

public:
    static constexpr double altura = 190;

    GraficoProventos(NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    // New bars (and the instant they were made for).
    void definir(const QList<ProventosCalc::Barra>& barras, const QDateTime& hoje, bool oculto);
    // The page's context changed: the dimming follows it.
    void selecaoMudou();

    const QList<ProventosCalc::Barra>& barras() const { return m_barras; }
    const GeometriaBarras::Geometria& geometria() const { return m_geometria; }
    std::optional<int> sobre() const { return m_sobre; }
    // The selected month, when the page's context is one.
    std::optional<QDateTime> mesSelecionado() const;
    bool temEstimativa() const { return m_temEstimativa; }
    QString valorAcessivel() const { return m_valorAcessivel; }

    // What the pointer does over the bar at `indice` (for tests too).
    void passarSobre(std::optional<int> indice);
    void clicarMes(int indice);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The bar under the pointer (or the keyboard) changed.
    void sobreMudou();

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void preparar();
    std::optional<int> barraEm(const QPointF& ponto) const;

    NavegacaoJanela& m_navegacao;
    QList<ProventosCalc::Barra> m_barras;
    QDateTime m_mesAtual;
    bool m_oculto = false;
    bool m_temEstimativa = false;
    QString m_valorAcessivel;
    GeometriaBarras::Escala m_escala;
    GeometriaBarras::Geometria m_geometria;
    QList<QPainterPath> m_formas; // per piece
    QList<TextoLinha> m_textosY;
    QList<std::pair<GeometriaBarras::Rotulo, TextoLinha>> m_textosX;
    TextoLinha m_hoje;
    std::optional<int> m_sobre;
    std::optional<int> m_pressionada;
};

// The "Month by month" section: its title and window line, the legend, the
// period picker (3M, 6M, 12M, All, kept under "carteira.proventos.periodo"),
// the chart with its balloon, and the note under an estimate.
class BarrasProventos final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarrasProventos)

public:
    static QString chavePeriodo(); // "carteira.proventos.periodo"

    // The stored window: its text read as a period, 12M when it is none.
    static ProventosCalc::Periodo periodo(const std::optional<QString>& bruto);
    // "abr/25 to mar/26 · average of R$ 1.234 a month".
    static QString linhaJanela(
        const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje, bool oculto);
    // "12 months, R$ 1.234 paid, R$ 456 estimated".
    static QString valorAcessivel(const QList<ProventosCalc::Barra>& barras, bool oculto);

    // The balloon's lines after the month: the bold amount and the secondary
    // ones, in order.
    struct LinhaBalao {
        QString texto;
        bool forte = false;
        bool operator==(const LinhaBalao&) const = default;
    };
    static QString mesPorExtenso(const QDateTime& mes); // "novembro de 2026"
    static QList<LinhaBalao> balao(const ProventosCalc::Barra& barra, bool oculto);

    BarrasProventos(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai = nullptr);

    // The bars again, from the store and the page's estimate.
    void definir(const EstimativaProventos::Resultado& projecao);
    void selecaoMudou();

    GraficoProventos* grafico() const { return m_grafico; }
    SeletorSegmentado* seletor() const { return m_seletor; }
    QString subtitulo() const;
    bool notaVisivel() const;
    // The balloon on show, or null.
    QWidget* balaoVisivel() const;
    QList<QWidget*> itensLegenda() const { return m_legenda; }

private:
    void escolherPeriodo(const QString& valor);
    void mostrarBalao();
    void refazer();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    EstimativaProventos::Resultado m_projecao;
    TextoLinhas* m_subtitulo;
    QString m_textoSubtitulo;
    SeletorSegmentado* m_seletor;
    GraficoProventos* m_grafico;
    QWidget* m_balao;
    QLabel* m_nota;
    QList<QWidget*> m_legenda;
};
