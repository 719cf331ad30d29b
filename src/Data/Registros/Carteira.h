/*
 * Describes the answer to a portfolio request: the positions, their totals and profile, the day's
 * result and the state of the quotes. The positions are the strict core, while the day and quote
 * blocks are tolerant, so damage there leaves the rest usable. The figures are carried as
 * received; nothing here recomputes them or checks them against the positions.
 */
#pragma once

#include "Base/Json.h"
#include "Registros/Ativo.h"

// The state of the quotes behind a portfolio answer.
struct CotacoesCarteira {
    // Each member is tolerant by itself, so an unreadable source still leaves the state and dates
    // of the quotes available.
    Json::Tolerante<QString> fonte;
    Json::Tolerante<QString> cotado_em;
    Json::Tolerante<QString> data_pregao; // yyyy-MM-dd
    Json::Tolerante<QString> estado;      // "pregao", "previa", "fechamento", "anterior"

    bool operator==(const CotacoesCarteira&) const = default;

    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v.texto("fonte", s.fonte, Texto::Limite::nome);
        v("cotado_em", s.cotado_em);
        v("data_pregao", s.data_pregao);
        v.texto("estado", s.estado, Texto::Limite::codigo);
    }
};

// The server's result of the day.
struct HojeCarteira {
    struct Linha {
        // The only member of the row that is not tolerant. A row whose ticker cannot be read is a
        // bad row and takes its whole list with it.
        QString ticker;
        Json::Tolerante<QString> nome;
        // Tolerant, unlike Ativo::varPct under the same key, so a malformed change leaves the row
        // in place without the figure.
        Json::Tolerante<double> varPct;
        Json::Tolerante<double> impactoDia;
        Json::Tolerante<double> peso;

        bool operator==(const Linha&) const = default;

        template <class S, class V>
        static void campos(S& s, V& v)
        {
            v.texto("ticker", s.ticker, Texto::Limite::codigo);
            v.texto("nome", s.nome, Texto::Limite::nome);
            v("varPct", s.varPct);
            v("impactoDia", s.impactoDia);
            v("peso", s.peso);
        }
    };

    // An empty result is not a day that ended at 0; check for a value before showing it.
    Json::Tolerante<double> resultado;
    Json::Tolerante<double> pct;
    Json::Tolerante<double> patrimonio_ontem;
    Json::Tolerante<bool> neutro;
    Json::Tolerante<qint64> subiram;
    Json::Tolerante<qint64> cairam;
    Json::Tolerante<QList<Linha>> barras;  // one bad row empties the list
    Json::Tolerante<QList<Linha>> maiores; // likewise

    bool operator==(const HojeCarteira&) const = default;

    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v("resultado", s.resultado);
        v("pct", s.pct);
        v("patrimonio_ontem", s.patrimonio_ontem);
        v("neutro", s.neutro);
        v("subiram", s.subiram);
        v("cairam", s.cairam);
        v("barras", s.barras);
        v("maiores", s.maiores);
    }
};

// The answer of the portfolio request: the positions and the server's blocks
// around them. Kept in the snapshot file.
struct CarteiraResposta {
    struct Agregados {
        // These totals are not derived from ativos, so they can differ from a sum of valorPosicao
        // over the positions.
        std::optional<double> investido;
        std::optional<double> atual;
        std::optional<double> lucroAbs;
        std::optional<double> lucroPct;

        bool operator==(const Agregados&) const = default;

        template <class S, class V>
        static void campos(S& s, V& v)
        {
            v("investido", s.investido);
            v("atual", s.atual);
            v("lucroAbs", s.lucroAbs);
            v("lucroPct", s.lucroPct);
        }
    };

    struct Perfil {
        std::optional<double> renda;
        std::optional<double> valorizacao;
        std::optional<double> equilibrio;
        std::optional<QString> descricao;

        bool operator==(const Perfil&) const = default;

        template <class S, class V>
        static void campos(S& s, V& v)
        {
            v("renda", s.renda);
            v("valorizacao", s.valorizacao);
            v("equilibrio", s.equilibrio);
            v.texto("descricao", s.descricao, Texto::Limite::corpo);
        }
    };

    QList<Ativo> ativos; // one bad position fails the answer
    std::optional<Agregados> agregados;
    std::optional<Perfil> perfilCarteira;
    // The leading underscore belongs to the JSON key, and the member repeats it.
    std::optional<QString> _atualizado_em;
    // Tolerant at two levels: a bad figure inside costs that figure, while a value that is no
    // object costs the block.
    Json::Tolerante<HojeCarteira> hoje;
    Json::Tolerante<CotacoesCarteira> cotacoes;

    bool operator==(const CarteiraResposta&) const = default;

    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v("ativos", s.ativos);
        v("agregados", s.agregados);
        v("perfilCarteira", s.perfilCarteira);
        v("_atualizado_em", s._atualizado_em);
        v("hoje", s.hoje);
        v("cotacoes", s.cotacoes);
    }
};
