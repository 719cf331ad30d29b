#pragma once

#include "Formularios/Lancamentos.h"
#include "Navegacao/AbaMetas.h"
#include "Registros/Movimento.h"
#include "Registros/TipoCadastro.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

// A sheet the main window presents. Two sheets are equal when they have the
// same case and equal payloads; presenting one whose `id` differs from the
// sheet on show replaces it.
class Folha final {
public:
    struct Adicionar {
        TipoCadastro tipo;
        bool operator==(const Adicionar&) const = default;
    };
    struct Registrar {
        std::optional<QString> ticker; // none: an empty form
        Movimento::Tipo tipo;
        bool operator==(const Registrar&) const = default;
    };
    struct EditarAtivo {
        QString ticker;
        bool operator==(const EditarAtivo&) const = default;
    };
    struct EditarLancamento {
        QString ticker;
        Lancamento lancamento;
        bool operator==(const EditarLancamento&) const = default;
    };
    struct Evento {
        QString ticker; // the asset whose split or reverse split is adjusted
        bool operator==(const Evento&) const = default;
    };
    struct Importar {
        std::optional<QUrl> arquivo; // the statement to start with
        bool operator==(const Importar&) const = default;
    };
    struct Metas {
        AbaMetas aba;
        bool operator==(const Metas&) const = default;
    };
    using Valor = std::variant<Adicionar, Registrar, EditarAtivo, EditarLancamento, Evento, Importar, Metas>;

    Folha(Valor valor) : m_valor(std::move(valor)) { }

    static Folha adicionar(TipoCadastro tipo) { return Folha(Adicionar { tipo }); }
    static Folha registrar(std::optional<QString> ticker, Movimento::Tipo tipo)
    {
        return Folha(Registrar { std::move(ticker), tipo });
    }
    static Folha editarAtivo(QString ticker) { return Folha(EditarAtivo { std::move(ticker) }); }
    static Folha editarLancamento(QString ticker, Lancamento lancamento)
    {
        return Folha(EditarLancamento { std::move(ticker), std::move(lancamento) });
    }
    static Folha evento(QString ticker) { return Folha(Evento { std::move(ticker) }); }
    static Folha importar(std::optional<QUrl> arquivo = std::nullopt)
    {
        return Folha(Importar { std::move(arquivo) });
    }
    static Folha metas(AbaMetas aba) { return Folha(Metas { aba }); }

    const Valor& valor() const { return m_valor; }
    template <class T> const T* como() const { return std::get_if<T>(&m_valor); }

    // "adicionar-bolsa", "registrar-PETR4-compra" (no ticker:
    // "registrar--compra"), "editar-PETR4", "lancamento-PETR4-<id>",
    // "evento-PETR4", "importar", "metas".
    QString id() const;

    bool operator==(const Folha&) const = default;

private:
    Valor m_valor;
};
