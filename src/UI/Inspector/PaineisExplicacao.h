#pragma once

#include "Calculos/FiltroDecisao.h"
#include "Calculos/Posicoes.h"
#include "Componentes/Adiado.h"
#include "Inspector/PainelInspector.h"
#include "Inspector/ServicosInspector.h"
#include "Patrimonio/ExplicaConceito.h"
#include "Tokens/DovaTheme.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The explanation of a figure with the user's own numbers: what it is, the
// user's number (when the figures it needs are known), how to read it and
// the rule. It loads nothing: it reads the store and the net-worth data as
// they are.
class InspectorConceito final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorConceito)

public:
    // Every figure the explanations may use, from the store and (when given)
    // the net-worth data, at `hoje`.
    static NumerosConceito numeros(
        const CarteiraStore& store, const PatrimonioDados* dados, const QDateTime& hoje);
    // "mar/2024": a month text "yyyy-MM" as the explanations name it.
    static std::optional<QString> rotuloMesAno(const std::optional<QString>& texto);

    InspectorConceito(Conceito conceito, const ServicosInspector& servicos, QWidget* pai = nullptr);

    Conceito conceito() const { return m_conceito; }

private:
    void atualizar() override;

    Conceito m_conceito;
};

// With a decision filter on and nothing selected: the filter explained, the
// positions it keeps (or, for signals, the signals by type) and its rule.
class InspectorFiltro final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorFiltro)

public:
    static constexpr qsizetype limite = 12;

    // The rows the filter keeps, class group after class group, each by value.
    static QList<LinhaAtivo> linhas(const CarteiraResposta& carteira, FiltroDecisao filtro);
    // The listing order: falling by the day's change in reais, the others by weight.
    static QList<LinhaAtivo> ordenadas(const QList<LinhaAtivo>& linhas, FiltroDecisao filtro);
    struct Numero {
        QString texto;
        std::optional<CorAdaptativa> cor; // none: the primary style
        bool operator==(const Numero&) const = default;
    };
    static Numero numero(const LinhaAtivo& linha, FiltroDecisao filtro, bool oculto);
    static QString titulo(FiltroDecisao filtro, const CarteiraResposta& carteira, const QDateTime& agora);
    // "3 assets · R$ 12.345 · 4,5% of the portfolio", or "No asset in this filter".
    static QString subtitulo(const QList<LinhaAtivo>& linhas, bool oculto);

    InspectorFiltro(FiltroDecisao filtro, const ServicosInspector& servicos, QWidget* pai = nullptr);

    FiltroDecisao filtro() const { return m_filtro; }

private:
    void atualizar() override;
    QWidget* botaoAtivo(const QString& ticker, QWidget* conteudo, const QString& falado);

    FiltroDecisao m_filtro;
};
