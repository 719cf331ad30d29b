#pragma once

#include "Componentes/PecasGrafico.h"
#include "Componentes/TextoLinha.h"
#include "Registros/Carteira.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class AjustesDesktop;
class BotaoPalco;
class CarteiraStore;
class Padroes;
class Palco;
class QLabel;
class Variacao;

// The summary bar at the top of the Portfolio page, on the page's stage: the
// net worth (or one class's total while the page is filtered to it), today's
// change, the appreciation over the amount invested, the allocation by class
// as a thin stacked bar, and at the right end the button that collapses or
// opens every class group, then the class filter as a removable chip or the
// time of the last update. It keeps nothing: every figure comes from the
// store each time the page shows it.
class BarraResumo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraResumo)

public:
    // What the bar says, from the portfolio, the class filter, the stored
    // collapsed groups and the instant.
    struct Figuras {
        QString rotuloPatrimonio; // "Net worth", or the class's display name
        QString patrimonio;
        QString rotuloHoje; // the trading day's short label
        QString ajudaHoje; // its one-line label
        QString hoje; // "▲ R$ 1.234 · 0,56%", or "—" without day figures
        double valorHoje = 0;
        QString resultado; // "▼ R$ 12.345 · 4,7%"
        double valorResultado = 0;
        // The expand/collapse-all button.
        bool todosRecolhidos = false;
        QString botaoGrupos;
        QString simboloGrupos;
        QString ajudaGrupos;
        // What "Collapse all" writes: every class of the whole portfolio.
        QStringList todasClasses;
        // The allocation bar (none with a filter or fewer than two classes).
        QList<ParteBarra> alocacao;
        QString ajudaAlocacao; // "Stocks 45% · REITs 30% · Fixed Income 25%"
        QString valorAlocacao; // the same joined by ", "
        std::optional<QString> chipFiltro; // the class's display name

        bool operator==(const Figuras&) const = default;
    };

    static Figuras figuras(const CarteiraResposta& carteira, const std::optional<QString>& filtro,
        const QString& recolhidos, const QDateTime& agora, bool oculto);

    // The three arrangements of the figures row, widest first.
    enum class Arranjo { largo, medio, estreito };
    // The first whose ideal width fits: net worth, today, appreciation, a
    // flexible space of at least 8 and the right-hand part, 36 apart; or the
    // net worth above today, appreciation, a space and the right-hand part,
    // 24 apart; or everything stacked without the right-hand part.
    static Arranjo arranjo(double largura, double patrimonio, double hoje, double resultado, double direita);

    BarraResumo(CarteiraStore& store, Padroes& padroes, const AjustesDesktop& desktop,
        std::function<void()> limparFiltro, QWidget* pai = nullptr);

    // Shows the figures of the store for this class filter.
    void mostrar(const std::optional<QString>& filtro);

    const Figuras& figurasAtuais() const { return m_figuras; }
    Arranjo arranjoAtual() const { return m_arranjo; }
    Palco& palco() const { return *m_palco; }
    BotaoPalco* botaoGrupos() const { return m_botaoGrupos; }
    BotaoPalco* chipFiltro() const { return m_chip; }
    QLabel* atualizado() const { return m_atualizado; }
    QWidget* alocacao() const { return m_alocacao; }

Q_SIGNALS:
    // The collapsed-groups set was written.
    void recolhidosMudaram();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    class Figura;
    class Patrimonio;
    class Linha;

    void alternarGrupos();
    void atualizarHora();

    CarteiraStore& m_store;
    Padroes& m_padroes;
    std::function<void()> m_limparFiltro;
    Figuras m_figuras;
    Arranjo m_arranjo = Arranjo::largo;
    Palco* m_palco;
    Linha* m_linha;
    Patrimonio* m_blocoPatrimonio;
    Figura* m_blocoHoje;
    Figura* m_blocoResultado;
    QWidget* m_direita;
    BotaoPalco* m_botaoGrupos;
    BotaoPalco* m_chip;
    QLabel* m_atualizado;
    QWidget* m_alocacao;
    BarraPartes* m_barra;
    QTimer m_relogio { this };
};
