#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Patrimonio/GraficoMeses.h"
#include "Patrimonio/IndicesMensais.h"
#include "Patrimonio/Rentabilidade.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class PatrimonioDados;
class QLabel;
class QVBoxLayout;

// The short line that starts a legend row: one stroke across 18 × 6 points
// in a curve's colour, width and dashes. Hidden from accessibility.
class AmostraLinha final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AmostraLinha)

public:
    AmostraLinha(const CorAdaptativa& cor, double largura, QList<double> traco, QWidget* pai = nullptr);

    QSize sizeHint() const override { return { 18, 6 }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    CorAdaptativa m_cor;
    double m_largura;
    QList<double> m_traco;
};

// The "Compared with indices" card: the accumulated return of the portfolio
// over the period against CDI, IPCA and Ibovespa, in one chart beside (or
// above) a legend with each curve's final value, and the notes on the
// sources, missing indices and a partial CDI month.
class CartaoComparacao final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoComparacao)

public:
    // One curve and how it is drawn.
    struct Linha {
        QString id;
        QString nome;
        QList<Rentabilidade::Ponto> pontos;
        CorAdaptativa cor;
        double largura = 1.6;
        QList<double> traco;
        bool operator==(const Linha&) const = default;
    };

    // A legend row's texts.
    struct ItemLegenda {
        QString nome;
        std::optional<QString> sublinha;
        std::optional<QString> valor; // none: "—"
        double ultimo = 0;
        bool operator==(const ItemLegenda&) const = default;
    };

    explicit CartaoComparacao(PatrimonioDados& dados, QWidget* pai = nullptr);

    // The four curves, always in this order: portfolio, CDI, IPCA, Ibovespa.
    static QList<Linha> linhas(const PatrimonioDados& dados);
    static ItemLegenda itemLegenda(const Linha& linha, const QList<Rentabilidade::Ponto>& carteira,
        std::optional<double> percentualDoCDI, bool carregando);
    // The month the monthly indices call partial for the CDI, when it is the
    // CDI curve's last.
    static std::optional<Rentabilidade::ChaveMes> mesParcialDoCDI(
        const std::optional<IndicesMensais>& indices, const QList<Rentabilidade::Ponto>& cdi);
    static QString notaFontes(bool proventosIncluidos);
    static QString notaParcial(const Rentabilidade::ChaveMes& mes);
    static QString rotuloAcessivel();
    static QString valorAcessivel(const QList<Linha>& linhas);
    static QString rotuloValor(double v); // "+10%", "−5%"

    GraficoMeses* grafico() const { return m_grafico; }
    QLabel* mensagem() const { return m_mensagem; }
    // The legend rows' texts as shown.
    const QList<ItemLegenda>& legenda() const { return m_legenda; }
    QList<QLabel*> notas() const;

private:
    void renderizar();

    PatrimonioDados& m_dados;
    QWidget* m_corpo;
    QVBoxLayout* m_colunaCorpo;
    GraficoMeses* m_grafico = nullptr;
    QLabel* m_mensagem = nullptr;
    QLabel* m_aviso = nullptr;
    QLabel* m_fontes = nullptr;
    QLabel* m_parcial = nullptr;
    // What is on screen, so an unchanged render builds nothing.
    struct Estado {
        QList<Linha> linhas;
        QList<ItemLegenda> legenda;
        std::optional<Rentabilidade::ChaveMes> parcial;
        bool indisponiveis = false;
        bool proventos = false;
        QString semDados;
        bool operator==(const Estado&) const = default;
    };
    std::optional<Estado> m_estado;
    QList<ItemLegenda> m_legenda;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
