#pragma once

#include "Calculos/EstimativaProventos.h"
#include "Calculos/Posicoes.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/ProventosTela.h"
#include "Componentes/Adiado.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/TextoLinhas.h"
#include "Inspector/ListaCalendario.h"
#include "Inspector/PainelInspector.h"
#include "Inspector/ServicosInspector.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Registros/Evolucao.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The panels of a selection made on the other pages: an asset class, a
// month of net worth, an asset's dividends (with one event's detail), a
// month of dividends and the payment calendar. Each reads the store as it
// is and changes nothing but the selection.

// "Março de 2026": a month and its year in Brazilian Portuguese, the month
// capitalised, for São Paulo's month of the instant.
QString tituloMesAno(const QDateTime& instante);
// "Março": the month alone.
QString nomeMes(const QDateTime& instante);

class InspectorClasse final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorClasse)

public:
    static constexpr qsizetype maiores = 5;

    static QString subtitulo(const DetalheClasse& detalhe); // "7 assets"
    // Weight, Today, Invested, Appreciation, Dividends 12m.
    static QList<GradeEstatisticas::Item> itens(const DetalheClasse& detalhe, bool oculto);

    InspectorClasse(const QString& classe, const ServicosInspector& servicos, QWidget* pai = nullptr);

private:
    void atualizar() override;

    QString m_classe;
};

class InspectorMesEvolucao final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorMesEvolucao)

public:
    static QString nota(); // how contributions are counted

    // "Março de 2026", or the month's text when it is not a month.
    static QString titulo(const EvolucaoResposta::Mes& mes);
    static QList<GradeEstatisticas::Item> itens(const EvolucaoResposta::Mes& mes,
        std::optional<double> aplicadoAnterior, std::optional<double> rentabilidade,
        const QList<MesesPatrimonio::LinhaIndice>& indices, bool oculto);

    // The return and the indices only when shown on the Net worth page.
    InspectorMesEvolucao(const EvolucaoResposta::Mes& mes, std::optional<double> aplicadoAnterior,
        bool naPagina, const ServicosInspector& servicos, QWidget* pai = nullptr);

private:
    void atualizar() override;

    EvolucaoResposta::Mes m_mes;
    std::optional<double> m_aplicadoAnterior;
    bool m_naPagina;
};

// The figures of one dividend event.
namespace DetalheEvento {

QList<GradeEstatisticas::Item> itens(const EventoProvento& evento, bool oculto);
// A per-share amount: cents below R$ 10.000, never hidden; "—" unless above 0.
QString porCota(const std::optional<double>& valor);

} // namespace DetalheEvento

class InspectorProventosAtivo final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorProventosAtivo)

public:
    static constexpr qsizetype limiteHistorico = 24;

    static QString titulo(const QString& ticker, const std::optional<Ativo>& ativo);
    static QString subtitulo(const std::optional<Ativo>& ativo);
    // Yield on cost (received), Payments, Dividend yield, Quantity.
    static QList<GradeEstatisticas::Item> itens(
        const ProventosCalc::ProventosDoAtivo& figuras, const std::optional<Ativo>& ativo, bool oculto);

    InspectorProventosAtivo(const QString& ticker, std::optional<EventoProvento> evento,
        const ServicosInspector& servicos, QWidget* pai = nullptr);

private:
    void atualizar() override;

    QString m_ticker;
    std::optional<EventoProvento> m_evento;
};

class InspectorMesProventos final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorMesProventos)

public:
    struct Valores {
        QList<EventoProvento> eventos; // largest first
        double pago = 0;
        double anunciado = 0;
        QList<EstimativaProventos::Item> estimativa;
        double estimado = 0;
        bool operator==(const Valores&) const = default;
    };
    static Valores valores(const ProventosResposta& proventos, const QDateTime& mes);
    // The events' total, or "≈ " and the estimate when only the estimate has any.
    static QString total(const Valores& v, bool oculto);
    static QString nota(); // the estimate's disclaimer
    // The estimate row's name: a fixed-income, fund or other position's name,
    // else the ticker.
    static QString nomeEstimativa(const QString& ticker, const CarteiraStore& store);

    InspectorMesProventos(const QDateTime& mes, const ServicosInspector& servicos, QWidget* pai = nullptr);

private:
    void atualizar() override;

    QDateTime m_mes;
};

class InspectorCalendario final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorCalendario)

public:
    static constexpr int limite = 200;

    struct Grupo {
        QString titulo;
        QList<EventoProvento> eventos;
        bool operator==(const Grupo&) const = default;
    };
    // This month and the next by their month names, later ones by year; an
    // event of an earlier month, or without a date, in this month's group.
    static QList<Grupo> agrupar(const QList<EventoProvento>& eventos, const QDateTime& hoje);
    // "3 announced · R$ 120,00 to receive".
    static QString subtitulo(const QList<EventoProvento>& eventos, const QDateTime& hoje, bool oculto);

    InspectorCalendario(const ServicosInspector& servicos, QWidget* pai = nullptr);

private:
    void atualizar() override;
};
