#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Patrimonio/GraficoMeses.h"
#include "Patrimonio/RentabilidadeMeses.h"

#include <QList>
#include <QString>

#include <optional>

class IndicadorProgresso;
class NavegacaoJanela;
class PatrimonioDados;
class QLabel;
class QStackedLayout;

// The "Evolution" card: net worth against the amount invested month by
// month over the page's period, with its legend and notes. Hovering the
// chart shows a month's figures in a balloon; clicking puts the month into
// the inspector.
class CartaoEvolucao final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoEvolucao)

public:
    // What the 190-point chart area holds.
    enum class Area { progresso, grafico, texto };

    static constexpr int alturaArea = 190;

    CartaoEvolucao(NavegacaoJanela& navegacao, PatrimonioDados& dados, QWidget* pai = nullptr);

    // The chart from two months; before the first answer a spinner; else
    // the failure or "Not enough history yet.".
    static Area area(qsizetype meses, bool carregando);
    static QString textoArea(bool falhou);
    static QString textoVeioMenos(qsizetype meses); // "Showing the 5 months available."
    static QString notaCusto(const Rentabilidade::Mes& mes);
    static QString notaReavaliacao(const Rentabilidade::Mes& mes, bool oculto);
    // The balloon's texts: month and year, net worth, invested, the return.
    static QStringList balao(const Rentabilidade::Mes& mes, bool oculto);
    static QString resumoAcessivel(const QList<Rentabilidade::Mes>& meses, bool oculto);
    static QString rotuloAcessivel(); // "Net worth and invested, by month"

    GraficoMeses* grafico() const { return m_grafico; }
    QLabel* texto() const { return m_texto; }
    Area areaAtual() const { return m_area; }

private:
    void renderizar();
    void marcarSelecionado();
    QList<GraficoMeses::LinhaBalao> linhasBalao(qsizetype indice) const;

    NavegacaoJanela& m_navegacao;
    PatrimonioDados& m_dados;
    QList<Rentabilidade::Mes> m_meses; // what the chart shows
    Area m_area = Area::texto;
    QStackedLayout* m_pilha;
    IndicadorProgresso* m_progresso;
    GraficoMeses* m_grafico;
    QLabel* m_texto;
    QLabel* m_veioMenos;
    QLabel* m_notaCusto;
    QLabel* m_notaReavaliacao;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
