#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"
#include "Patrimonio/BlocoRentabilidade.h"
#include "Patrimonio/RentabilidadeMeses.h"
#include "Tokens/DovaTheme.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class NavegacaoJanela;
class PatrimonioDados;
class QLabel;
class QScrollArea;

// The grid of monthly returns: a row per year, a column per month and the
// year's total. Each month with a value is a button that selects it (or,
// selected, clears the selection). It paints its cells itself; each is still
// an element for assistive technology.
class GradeRentabilidade final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradeRentabilidade)

public:
    static constexpr double larguraAno = 36;
    static constexpr double larguraMes = 52;
    static constexpr double larguraTotal = 64;
    static constexpr double alturaCelula = 26;
    static constexpr double espacoH = 3;
    static constexpr double espacoV = 4;
    static constexpr double folgaBaixo = 6;
    static constexpr double raio = 6;

    // One month's cell.
    struct Celula {
        qint64 ano = 0;
        int mes = 0; // 1 to 12
        std::optional<double> valor;
        QString texto; // "▲ 1,5%", or "·" without a value
        bool carregado = false; // a month of the period held, so it selects
        bool selecionado = false;
        QString dica; // "Contribution in the month: +R$ 1.500"; empty without a loaded month
        QString acessivel; // "mar/25: up 1,5%"
        bool operator==(const Celula&) const = default;
    };

    struct Linha {
        qint64 ano = 0;
        QList<Celula> celulas; // twelve
        std::optional<double> total;
        QString textoTotal; // "▲ 9,6%" or "—"
        QString acessivelTotal; // "2025: up 9,6%", empty without a total
        bool operator==(const Linha&) const = default;
    };

    GradeRentabilidade(std::function<void(const Celula&)> clicar, QWidget* pai = nullptr);

    void definir(QList<Linha> linhas);
    const QList<Linha>& linhas() const { return m_linhas; }

    // The rows from the returns block's years, with what the months held
    // and the selected month text say.
    static QList<Linha> montar(const QList<BlocoRentabilidade::Ano>& anos, const QList<Rentabilidade::Mes>& meses,
        const std::optional<QString>& escolhido, bool oculto);
    // "Contribution in the month: +R$ 1.500", or the hidden amount.
    static QString dica(double aporte, bool oculto);
    // The header's month: the pt_BR abbreviation without its period.
    static QString cabecalhoMes(int mes);
    // Where month `mes` (1 to 12) of row `linha` lies; 0 is the year column,
    // 13 the total's.
    static QRectF retangulo(int linha, int coluna, double alturaCabecalho);
    // The cell under a point: (row, month), none outside a month cell.
    std::optional<std::pair<int, int>> celulaEm(const QPointF& ponto) const;
    // What a click on month `mes` of row `linha` does.
    void acionar(int linha, int mes);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    double alturaCabecalho() const;

    std::function<void(const Celula&)> m_clicar;
    QList<Linha> m_linhas;
};

// The "Monthly returns" card: the grid in a horizontal scroll view over the
// method's note, or one line saying why there is nothing to show.
class TabelaRentabilidade final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabelaRentabilidade)

public:
    TabelaRentabilidade(NavegacaoJanela& navegacao, PatrimonioDados& dados, QWidget* pai = nullptr);

    static QString nota();
    GradeRentabilidade* grade() const { return m_grade; }
    QLabel* mensagem() const { return m_mensagem; }

private:
    void renderizar();
    void clicar(const GradeRentabilidade::Celula& celula);

    NavegacaoJanela& m_navegacao;
    PatrimonioDados& m_dados;
    QScrollArea* m_rolagem;
    GradeRentabilidade* m_grade;
    QLabel* m_nota;
    QLabel* m_mensagem;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};

// The single line of a return card with nothing to draw.
namespace TextoRetorno {
QString semDados(bool carregando, bool temRentabilidade, qsizetype meses);
}
