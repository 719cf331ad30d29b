#pragma once

#include "Calculos/EstimativaProventos.h"
#include "Componentes/Cartao.h"
#include "Patrimonio/Conceito.h"
#include "Registros/Metas.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class CarteiraStore;
class NavegacaoJanela;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;
class TextoEncolhivel;

// The monthly income against the income goal: the average, "of" the goal,
// a progress ribbon and the share of the goal with "Edit…"; without a goal,
// the average with its caption and "Set Income Goal…".
class MetaRenda final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetaRenda)

public:
    // What the block says: with a goal (above 0) the average is measured
    // against it; without one it stands alone.
    struct Textos {
        bool comMeta = false;
        QString media; // "R$ 1.234", "—" without an average and a goal
        QString deMeta; // "of R$ 2.000"
        double fracao = 0; // average ÷ goal (the bar clamps it)
        QString progresso; // "62% of the goal", capped at 999%
        bool operator==(const Textos&) const = default;
    };
    static Textos textos(std::optional<double> media, std::optional<double> meta, bool oculto);

    MetaRenda(std::optional<double> media, std::optional<double> meta, std::function<void()> definir,
        QWidget* pai = nullptr);

    const Textos& textosAtuais() const { return m_textos; }

private:
    Textos m_textos;
};

// The Dividends page's first card: what was received in 12 months and its
// growth, the income goal, and five figures (yield on cost, to receive, next
// payment, the next 12 months, tax withheld on JCP).
class CabecalhoProventos final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CabecalhoProventos)

public:
    // One figure of the row under the divider.
    struct Numero {
        QString rotulo;
        QString valor;
        QString legenda;
        std::optional<Conceito> conceito;
        bool operator==(const Numero&) const = default;
    };
    // The five figures, in order.
    static QList<Numero> numeros(const ProventosResposta& proventos, const EstimativaProventos::Resultado& projecao,
        const QDateTime& hoje, bool oculto);
    // "3 announced events" (one of them: "1 announced event").
    static QString eventosAnunciados(qsizetype n);

    CabecalhoProventos(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    // Draws the card again from the store, with the page's estimate.
    void definir(const EstimativaProventos::Resultado& projecao);

    QString recebido() const;
    // The growth badge's text, empty when there is none.
    QString selo() const;
    MetaRenda* metaRenda() const { return m_meta; }
    QList<QWidget*> figuras() const { return m_figuras; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void abrirMetas();
    void ajustarLinha();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    TextoEncolhivel* m_recebido;
    QWidget* m_selo = nullptr;
    QVBoxLayout* m_blocoRecebido;
    QHBoxLayout* m_linha;
    MetaRenda* m_meta = nullptr;
    bool m_disposto = false; // it has had its width from a layout
    QLayout* m_linhaNumeros;
    QList<QWidget*> m_figuras;
    QList<Numero> m_numeros;
};
