/*
 * Represents one inspector context as a variant with a payload type for each case, so a context
 * carries just the data its own case needs. The static functions wrap their argument in the
 * matching payload, and readers take it out with como<T>() or visit valor(). The navigation state
 * compares contexts by value to decide whether to signal a change, so a field added to a payload
 * also becomes part of that decision.
 */
#pragma once

#include "Noticias/Noticias.h"
#include "Patrimonio/Conceito.h"
#include "Registros/Evolucao.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

// What the inspector column shows for a page. Two contexts are equal when they
// have the same case and equal payloads.
class ContextoInspector final {
public:
    struct Ativo {
        QString ticker;
        bool operator==(const Ativo&) const = default;
    };
    struct Classe {
        QString nome;
        bool operator==(const Classe&) const = default;
    };
    // A month of the net-worth evolution, with what was applied up to the
    // month before.
    struct Mes {
        EvolucaoResposta::Mes mes;
        // No value and 0.0 are different: two contexts for the same month, one with an empty
        // optional and one with 0.0, are not equal.
        std::optional<double> aplicadoAnterior;
        bool operator==(const Mes&) const = default;
    };
    // Has the same field as Ativo but is its own type, so ativo("PETR4") and
    // proventosAtivo("PETR4") are unequal contexts.
    struct ProventosAtivo {
        QString ticker;
        bool operator==(const ProventosAtivo&) const = default;
    };
    struct Evento {
        EventoProvento evento;
        bool operator==(const Evento&) const = default;
    };
    struct MesProventos {
        // The whole moment is compared, not the month: 1 March and 2 March make two different
        // contexts.
        QDateTime data;
        bool operator==(const MesProventos&) const = default;
    };
    struct Noticia {
        Artigo artigo;
        bool operator==(const Noticia&) const = default;
    };
    struct Explicacao {
        ::Conceito conceito;
        bool operator==(const Explicacao&) const = default;
    };
    using Valor = std::variant<Ativo, Classe, Mes, ProventosAtivo, Evento, MesProventos, Noticia, Explicacao>;

    // Not explicit, so a Valor converts by itself where a context is expected.
    ContextoInspector(Valor valor) : m_valor(std::move(valor)) { }

    static ContextoInspector ativo(QString ticker) { return ContextoInspector(Ativo { std::move(ticker) }); }
    static ContextoInspector classe(QString nome) { return ContextoInspector(Classe { std::move(nome) }); }
    static ContextoInspector mes(EvolucaoResposta::Mes mes, std::optional<double> aplicadoAnterior)
    {
        return ContextoInspector(Mes { std::move(mes), aplicadoAnterior });
    }
    static ContextoInspector proventosAtivo(QString ticker)
    {
        return ContextoInspector(ProventosAtivo { std::move(ticker) });
    }
    static ContextoInspector evento(EventoProvento evento)
    {
        return ContextoInspector(Evento { std::move(evento) });
    }
    static ContextoInspector mesProventos(QDateTime data)
    {
        return ContextoInspector(MesProventos { std::move(data) });
    }
    static ContextoInspector noticia(Artigo artigo)
    {
        return ContextoInspector(Noticia { std::move(artigo) });
    }
    static ContextoInspector conceito(::Conceito conceito)
    {
        return ContextoInspector(Explicacao { conceito });
    }

    const Valor& valor() const { return m_valor; }
    // Null when the context is of another case. The pointer leads into this object, so it must not
    // be kept after the context is assigned or destroyed, nor taken from a temporary that ends
    // with the statement.
    template <class T> const T* como() const { return std::get_if<T>(&m_valor); }

    // Also supplies the != that NavegacaoJanela::comDerivados relies on.
    bool operator==(const ContextoInspector&) const = default;

private:
    Valor m_valor;
};
