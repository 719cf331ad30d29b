#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/LinhaEstatistica.h"
#include "Inspector/PainelInspector.h"
#include "Inspector/ServicosInspector.h"
#include "Registros/Ativo.h"

#include <QList>
#include <QPointer>
#include <QString>

class QPushButton;

class GraficoPreco;
class LancamentosDoAtivo;
class QVBoxLayout;

// Everything about one position, top to bottom: the header, the notice of a
// possible unadjusted split, the closing notice, the signals, the actions,
// the price chart (listed assets), the 52-week range, the position's figures
// for its kind, the fundamentals (listed assets), dividends, news and the
// purchases and sales (listed and crypto). The chart and the transactions
// keep what they loaded; the rest follows the store.
class InspectorAtivo final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorAtivo)

public:
    static constexpr int espacoSecoes = 24;

    static QString textoAviso(); // "Possible split or reverse split not adjusted."
    static QString dicaRegistrar(); // "Record a purchase or sale (Ctrl+L)"

    // The rows of "Your position" for the position's kind, against the
    // portfolio's net worth.
    static QList<GradeEstatisticas::Item> estatisticas(const Ativo& ativo, double total, bool oculto);
    // P/E, P/BV, dividend yield and ROE, those the server sent.
    struct Fundamento {
        QString rotulo;
        QString valor;
        bool operator==(const Fundamento&) const = default;
    };
    static QList<Fundamento> fundamentos(const Ativo& ativo);
    // The notice shows for a suspected event the user did not keep (`mantidos`
    // is the stored set of kept tickers).
    static bool mostraAviso(const Ativo& ativo, const QString& mantidos);

    InspectorAtivo(const QString& ticker, const ServicosInspector& servicos, QWidget* pai = nullptr);

    const QString& ticker() const { return m_ticker; }
    GraficoPreco* grafico() const { return m_grafico; }
    LancamentosDoAtivo* lancamentos() const { return m_lancamentos; }

private:
    void atualizar() override;
    void preencherAntes(const Ativo& ativo);
    void preencherMeio(const Ativo& ativo);

    QString m_ticker;
    QWidget* m_antes; // header to actions
    QWidget* m_meio; // 52 weeks to news
    QVBoxLayout* m_layoutAntes;
    QVBoxLayout* m_layoutMeio;
    GraficoPreco* m_grafico = nullptr;
    LancamentosDoAtivo* m_lancamentos = nullptr;
    // "Show in Portfolio": shown off the Portfolio page only. A page change
    // shows or hides it and rebuilds nothing.
    QPointer<QPushButton> m_mostrar;
};
