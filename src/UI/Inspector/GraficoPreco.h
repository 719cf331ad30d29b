#pragma once

#include "Api/FalhaServico.h"
#include "Inspector/GeometriaGrafico.h"
#include "Patrimonio/SerieGrafico.h"
#include "Tokens/DovaTheme.h"

#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class CacheSeries;
class CarteiraStore;
class SeletorSegmentado;
class IndicadorAtividade;
class Padroes;
class QCheckBox;
class Variacao;

// What assistive technology reads of the price chart: a title, a date axis
// of the points' days, a price axis over their range and one series.
struct DescritorGrafico {
    struct Eixo {
        QString titulo;
        QStringList categorias; // the date axis's, in order
        double minimo = 0;
        double maximo = 1;
        bool operator==(const Eixo&) const = default;
    };
    struct Ponto {
        QString data; // "dd/MM/yyyy"
        double valor = 0;
        QString texto; // the value as read
        bool operator==(const Ponto&) const = default;
    };

    QString titulo; // "Price chart, 6M"
    Eixo datas;
    Eixo precos;
    QString serie; // the ticker
    QList<Ponto> pontos;

    static DescritorGrafico de(
        const QString& ticker, const QList<PontoSerie>& pontos, const QString& periodo);
    // One sentence for the chart's description: the span, first and last
    // value, lowest and highest.
    QString resumo() const;

    bool operator==(const DescritorGrafico&) const = default;
};

// The price chart of an exchange-listed asset: the period picker (kept under
// "carteira.inspector.periodo"), the change over the period, the chart (a
// monotone line over a soft area, the dashed "Start" rule, a price or percent
// axis on the trailing side, a bubble for the point under the pointer or the
// arrow keys) and the comparison with BOVA11 (kept under
// "carteira.inspector.comparar"). Series come through the series cache; a
// change of period or comparison cancels the load in flight and starts
// another, keeping the chart on screen until the new answer replaces it.
class GraficoPreco final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraficoPreco)

public:
    static QString chavePeriodo(); // "carteira.inspector.periodo"
    static QString chaveComparar(); // "carteira.inspector.comparar"
    static QString referencia(); // "BOVA11"
    static QString textoFalhou(); // "Couldn’t load the chart."
    static QString textoVazio(); // "No price history for this period."
    static QString textoComparar(); // "Compare with Ibovespa (BOVA11)"
    static QString dicaComparar();
    static constexpr int alturaArea = 170;

    // The period a stored text names; six months for anything else.
    static PeriodoGrafico periodoDe(const std::optional<QString>& bruto);
    // The range the cache is asked for: "1m", "3m", "6m" or "1y".
    static QString range(PeriodoGrafico periodo);

    // What the bubble says of a point.
    struct Balao {
        QString valor; // a price ("—" when not above 0) or, comparing, a signed percent
        QString linha; // the change, or "BOVA11 +1,05%" when comparing
        std::optional<double> variacao; // colours the change line; none when comparing
        QString data; // "dd/MM/yyyy"
        bool operator==(const Balao&) const = default;
    };
    static Balao balao(
        const PontoSerie& ponto, double base, bool comparando, const QList<PontoSerie>& referencia);

    GraficoPreco(const QString& ticker, CarteiraStore& store, CacheSeries& series, Padroes& padroes,
        QWidget* pai = nullptr);
    ~GraficoPreco() override;

    const QString& ticker() const { return m_ticker; }
    PeriodoGrafico periodo() const;
    bool comparar() const;
    // "PETR4-seisMeses-false": a change of it reloads.
    QString chaveCarga() const;

    const QList<PontoSerie>& pontos() const { return m_pontos; }
    const QList<PontoSerie>& comparacao() const { return m_comparacao; }
    bool carregando() const { return m_carregando; }
    bool falhou() const { return m_falhou; }
    bool modoComparacao() const;
    QList<PontoSerie> serieAtivo() const;
    QList<PontoSerie> serieReferencia() const;
    std::optional<Serie::Variacao> variacao() const;
    double base() const;
    // The line's colour: gain, loss or the secondary style.
    CorAdaptativa corLinha() const;

    // The date the selection points at (the pointer or the arrow keys).
    void definirDataSobre(std::optional<QDateTime> data);
    std::optional<PontoSerie> pontoSelecionado() const;

    // The text the area shows instead of a chart; empty while it shows the
    // chart or the placeholder.
    QString mensagem() const;
    bool mostraPlaceholder() const;
    bool mostraGrafico() const;

    SeletorSegmentado* periodos() const { return m_periodos; }
    QCheckBox* caixaComparar() const { return m_comparar; }
    Variacao* selo() const { return m_selo; }
    QWidget* area() const { return m_area; }
    DescritorGrafico descritor() const;
    const GeometriaGrafico::Desenho& desenho() const { return m_desenho; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    friend class AreaGrafico;

    void carregar();
    // The selected point's index in the drawn asset series; -1 without one.
    qsizetype indiceSelecionado() const;
    // The first and last instants of both drawn series.
    std::pair<QDateTime, QDateTime> extremos() const;
    void serieChegou(quint64 geracao, const Resultado<SerieResposta, FalhaServico>& r);
    void referenciaChegou(quint64 geracao, const Resultado<SerieResposta, FalhaServico>& r);
    void concluir(bool falha);
    void atualizarVista();

    QString m_ticker;
    CarteiraStore& m_store;
    CacheSeries& m_series;
    Padroes& m_padroes;

    QList<PontoSerie> m_pontos;
    QList<PontoSerie> m_comparacao;
    bool m_carregando = true;
    bool m_falhou = false;
    std::optional<QDateTime> m_dataSobre;

    // Derived from the above whenever they change.
    QList<PontoSerie> m_serieAtivo;
    QList<PontoSerie> m_serieReferencia;
    QList<qint64> m_instantes; // of m_serieAtivo, for the binary search

    QString m_chaveCarregada;
    quint64 m_geracao = 0;
    TarefaServico<SerieResposta> m_tarefa;
    GeometriaGrafico::Desenho m_desenho;

    SeletorSegmentado* m_periodos;
    Variacao* m_selo;
    QWidget* m_area;
    IndicadorAtividade* m_girando;
    QCheckBox* m_comparar = nullptr;
};
