#pragma once

#include "Noticias/Noticias.h"
#include "Registros/Carteira.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <variant>

// The short list of what asks for the user's attention today, in a fixed order
// with a fixed cap per kind (never more than ten items): material facts since
// yesterday, payments due within 30 days, record dates within 7 days,
// high-severity signals, near maturities, a concentrated position and a
// suspected split. The day windows are measured in the zone the caller passes
// (the user's own); event dates are São Paulo days.
namespace ResumoDia {

struct Atencao {
    struct FatoRelevante {
        Artigo artigo;
        bool operator==(const FatoRelevante&) const = default;
    };
    struct Proventos {
        QList<EventoProvento> eventos;
        bool operator==(const Proventos&) const = default;
    };
    struct Concentracao {
        QString ticker;
        QString titulo;
        double peso = 0; // percent
        bool operator==(const Concentracao&) const = default;
    };
    struct Evento {
        QString ticker;
        QString titulo;
        bool operator==(const Evento&) const = default;
    };
    struct DataCom {
        QList<EventoProvento> eventos;
        bool operator==(const DataCom&) const = default;
    };
    struct Sinal {
        QString ticker;
        QString titulo;
        QString texto;
        bool operator==(const Sinal&) const = default;
    };
    struct Vencimento {
        QString ticker;
        QString titulo;
        QString texto;
        bool operator==(const Vencimento&) const = default;
    };

    // In the order of `Caso`.
    std::variant<FatoRelevante, Proventos, Concentracao, Evento, DataCom, Sinal, Vencimento> item;

    enum Caso { fatoRelevante, proventos, concentracao, evento, dataCom, sinal, vencimento };
    Caso caso() const { return Caso(item.index()); }

    // "fato-…", "proventos", "conc-TICKER", "evento-TICKER", "data-com",
    // "sinal-TICKER", "venc-TICKER". An article without id, link or title is
    // named by its content, so it keeps its identity between calls.
    QString id() const;

    bool operator==(const Atencao&) const = default;
};

// The heaviest position: the server's weight when sent, else its share of
// the positions' total.
struct MaisPesado {
    Ativo ativo;
    double peso = 0;
    bool operator==(const MaisPesado&) const = default;
};

QList<Atencao> atencao(const CarteiraResposta& carteira, const ProventosResposta& proventos,
    const std::optional<NoticiasResumo>& noticias, const QDateTime& agora, const QTimeZone& calendario);

// Events not paid yet, with an amount above 0, paid from today to 30 days
// ahead, by payment day.
QList<EventoProvento> proventosAReceber(
    const ProventosResposta& p, const QDateTime& agora, const QTimeZone& calendario);

// Events not paid yet whose record date lies from today to 7 days ahead, by
// record date.
QList<EventoProvento> dataComProxima(
    const ProventosResposta& p, const QDateTime& agora, const QTimeZone& calendario);

std::optional<MaisPesado> maisPesado(const CarteiraResposta& c);

} // namespace ResumoDia
