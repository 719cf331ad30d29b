#pragma once

#include "Calculos/ProventosCalc.h"
#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/ListaLinhas.h"

#include <QList>
#include <QScrollArea>
#include <QString>

#include <array>
#include <optional>

class CarteiraStore;
class Exportacao;
class NavegacaoJanela;
class QComboBox;
class QLabel;
class QPushButton;

// The year's grid: "Asset", the twelve months and "Total" over one row per
// asset and a totals row, in whole reais (empty month cells when nothing was
// paid, "•••" with values hidden). Flexible, its month and total columns
// share a width wider than they need; fixed, they are exactly 46 and 70
// points. A click on a row always selects the asset's dividends.
class GradeAnual final : public ListaLinhas {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradeAnual)

public:
    static constexpr double alturaCabecalho = 30;
    static constexpr double alturaLinha = 34;
    static constexpr double colunaAtivo = 92;
    static constexpr double colunaMes = 46;
    static constexpr double colunaTotal = 70;

    static const std::array<QString, 12>& meses(); // "jan" … "dez"
    // A cell's text: whole reais, empty for a month with nothing above 0
    // (a total always shows), "•••" when hidden.
    static QString celula(double valor, bool total, bool oculto);

    // The columns' widths in `largura`: the asset column fixed, the 13 others
    // at least their minimum or their widest text and, when flexible, sharing
    // what is left over.
    static std::array<double, 14> colunas(const std::array<double, 13>& naturais, double largura, bool flexivel);

    GradeAnual(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    void definir(const ProventosCalc::TabelaAnual& tabela);
    void definirFlexivel(bool flexivel);
    bool flexivel() const { return m_flexivel; }
    // The width of the flexible grid at its columns' least widths, and of
    // the fixed grid.
    double larguraFlexivel() const;
    double larguraFixa() const;

    const ProventosCalc::TabelaAnual& tabela() const { return m_tabela; }
    QString nomeLinha(int i) const { return m_nomes.at(i); }
    const std::array<double, 14>& largurasAtuais() const { return m_larguras; }
    // What row `i` shows, cell by cell (the name first, the total last).
    QStringList celulasLinha(int i) const;
    QStringList celulasTotal() const;

    QString textoLinha(int i) const override;
    bool selecionada(int i) const override;

protected:
    void desenharLinha(QPainter& p, int i, const QRectF& r) override;
    void desenharResto(QPainter& p, const QRectF& exposto) override;
    void clicada(int i) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void medir();
    void desenharCelulas(QPainter& p, const QStringList& celulas, const QRectF& r, const QFont& fonte,
        const QFont& fonteNome, bool ultimaForte);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    ProventosCalc::TabelaAnual m_tabela;
    bool m_oculto = false;
    bool m_flexivel = true;
    QStringList m_nomes;
    QList<QStringList> m_celulas; // per row, as `celulasLinha`
    std::array<double, 13> m_naturais {};
    std::array<double, 14> m_larguras {};
};

// The grid's frame: the flexible grid across the card when it fits, else
// the fixed grid scrolling sideways with 8 points below it.
class AreaGradeAnual final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AreaGradeAnual)

public:
    explicit AreaGradeAnual(GradeAnual* grade, QWidget* pai = nullptr);

    void ajustar();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    GradeAnual* m_grade;
    bool m_disposta = false; // it has had its room from a layout
};

// The "Year by asset" card: the year picker (the years with paid dividends,
// newest first), "Export CSV…" and the grid, or a line when the year paid
// nothing.
class TabelaAnual final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabelaAnual)

public:
    TabelaAnual(CarteiraStore& store, NavegacaoJanela& navegacao, Exportacao* exportacao, QWidget* pai = nullptr);

    // Everything again from the store and the navigation's year.
    void definir();
    void selecaoMudou();
    // The year on show: the navigation's when offered, else the newest.
    int anoMostrado() const { return m_ano; }
    // What the export button does.
    void exportar();

    QComboBox* seletorAno() const { return m_anos; }
    QPushButton* botaoExportar() const { return m_exportar; }
    GradeAnual* grade() const { return m_grade; }
    AreaGradeAnual* area() const { return m_area; }
    QLabel* vazio() const { return m_vazio; }

private:
    void escolherAno(int indice);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Exportacao* m_exportacao;
    QList<int> m_listaAnos;
    int m_ano = 0;
    QComboBox* m_anos;
    QPushButton* m_exportar;
    GradeAnual* m_grade;
    AreaGradeAnual* m_area;
    QLabel* m_vazio;
};
