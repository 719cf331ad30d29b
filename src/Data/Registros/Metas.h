#pragma once

#include "Base/Json.h"

#include <QMap>
#include <QString>

#include <optional>

// The server's projection of the portfolio toward the net-worth goal, or
// toward an automatic milestone when no goal is saved.
struct ProjecaoMeta {
    std::optional<double> alvo;
    std::optional<double> atual;
    std::optional<double> progresso; // a fraction: 1 means reached
    std::optional<bool> marco_automatico;
    std::optional<QString> mes_previsto;
    std::optional<qint64> meses;
    std::optional<double> aporte_tipico;
    std::optional<double> rentabilidade_12m; // percent
    std::optional<QString> aviso;

    bool operator==(const ProjecaoMeta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("alvo", s.alvo);
        v("atual", s.atual);
        v("progresso", s.progresso);
        v("marco_automatico", s.marco_automatico);
        v("mes_previsto", s.mes_previsto);
        v("meses", s.meses);
        v("aporte_tipico", s.aporte_tipico);
        v("rentabilidade_12m", s.rentabilidade_12m);
        v.texto("aviso", s.aviso, Texto::Limite::titulo);
    }
};

// The account's goals: net worth, allocation by class and monthly income.
// Kept in the snapshot file.
struct MetasCarteira {
    std::optional<double> patrimonio;
    QMap<QString, qint64> alocacao; // class name to whole percentage points
    std::optional<double> renda_mensal; // a broken value is dropped
    std::optional<QString> atualizado_em;
    std::optional<ProjecaoMeta> projecao; // a broken projection is dropped

    bool operator==(const MetasCarteira&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("patrimonio", s.patrimonio);
        v.opcional("alocacao", s.alocacao);
        v.leniente("renda_mensal", s.renda_mensal);
        v("atualizado_em", s.atualizado_em);
        v.leniente("projecao", s.projecao);
    }

    // No goals at all: what the store uses before the goals are loaded.
    static MetasCarteira vazia() { return {}; }
};
