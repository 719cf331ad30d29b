/*
 * Holds the returns block as plain records, from the curve and the yearly table to the comparison
 * with the indices. Each record's `campos` pairs JSON keys with members and hands them to the
 * visitor `v`, so the keys are written in one place. Small records pass their members to `v`
 * directly, while the records that gather them use `leniente` for single members and `lista` for
 * lists of records. That split is what confines a broken value to its own part of the block.
 */
#pragma once

#include "Base/Json.h"
#include "Patrimonio/IndicesMensais.h"
#include "Patrimonio/Rentabilidade.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The returns block of a net-worth evolution answer. Nothing in it can cost
// the rest: a broken member is absent, a broken list item dropped. Returns in
// percent, amounts in reais.
struct BlocoRentabilidade {
    // One point of a month curve.
    struct PontoMes {
        QString mes; // yyyy-MM
        // Not optional, unlike `MesRetorno::retorno`: a point has no way to say that its value is
        // missing.
        double valor = 0;

        bool operator==(const PontoMes&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("mes", s.mes);
            v("valor", s.valor);
        }
    };

    // One row of the returns table.
    struct Ano {
        qint64 ano = 0;
        // The position gives the month, index 0 being January, so a gap must stay in place:
        // dropping it would shift the later months. Nothing here fixes the length at twelve; check
        // the size before indexing.
        QList<std::optional<double>> meses; // January first; empty months stay as gaps
        std::optional<double> total;

        bool operator==(const Ano&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("ano", s.ano);
            // `meses` is a plain list with no absent state, so the call names its fallback, an
            // empty list. `total` is optional and needs none.
            v.leniente("meses", s.meses, QList<std::optional<double>> {});
            v.leniente("total", s.total);
        }

        // The year identifies the row, so two rows of the same year would share one identity.
        qint64 id() const { return ano; }
    };

    // Where the portfolio's growth came from.
    struct Origem {
        std::optional<QString> desde; // yyyy-MM
        // These two read 0 when nothing is set, while the optional amounts below keep "not given"
        // apart from a real zero.
        double aportes = 0;
        double valorizacao = 0;
        std::optional<double> proventos;
        std::optional<bool> proventos_da_serie;
        std::optional<double> crescimento;
        std::optional<double> cadastro;
        std::optional<double> aportes_novos;

        bool operator==(const Origem&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("desde", s.desde);
            v("aportes", s.aportes);
            v("valorizacao", s.valorizacao);
            v("proventos", s.proventos);
            v("proventos_da_serie", s.proventos_da_serie);
            v("crescimento", s.crescimento);
            v("cadastro", s.cadastro);
            v("aportes_novos", s.aportes_novos);
        }
    };

    // A month and its return. The return is optional so that a month without one differs from a
    // month that returned 0 %.
    struct MesRetorno {
        QString mes;
        std::optional<double> retorno;

        bool operator==(const MesRetorno&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("mes", s.mes);
            v("retorno", s.retorno);
        }
    };

    // A month and an amount in reais, used for the largest contribution and for `cadastro` in the
    // highlights.
    struct MesValor {
        QString mes;
        double valor = 0;

        bool operator==(const MesValor&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("mes", s.mes);
            v("valor", s.valor);
        }
    };

    // Each highlight is optional and read leniently by itself, so one that is broken or missing
    // leaves the others usable.
    struct Destaques {
        std::optional<qint64> meses_com_retorno;
        std::optional<qint64> positivos;
        std::optional<MesRetorno> melhor;
        std::optional<MesRetorno> pior;
        std::optional<double> aporte_medio;
        std::optional<MesValor> maior_aporte;
        std::optional<MesValor> cadastro;

        bool operator==(const Destaques&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("meses_com_retorno", s.meses_com_retorno);
            v.leniente("positivos", s.positivos);
            v.leniente("melhor", s.melhor);
            v.leniente("pior", s.pior);
            v.leniente("aporte_medio", s.aporte_medio);
            v.leniente("maior_aporte", s.maior_aporte);
            v.leniente("cadastro", s.cadastro);
        }
    };

    // The two ends are independent: either can be absent while the other is set.
    struct Janela {
        std::optional<QString> desde;
        std::optional<QString> ate;

        bool operator==(const Janela&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("desde", s.desde);
            v("ate", s.ate);
        }
    };

    // One index over the period.
    struct Indice {
        // `QMap` iterates in key order, and for texts written yyyy-MM that is calendar order:
        // "2023-12" comes before "2024-01".
        std::optional<QMap<QString, double>> mensal; // month text to value
        QList<PontoMes> curva;
        std::optional<double> acumulado;
        std::optional<QString> desde;
        std::optional<QString> ate;

        bool operator==(const Indice&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("mensal", s.mensal);
            // Read item by item, so a broken point costs that point and not the curve.
            v.lista("curva", s.curva);
            v.leniente("acumulado", s.acumulado);
            v.leniente("desde", s.desde);
            v.leniente("ate", s.ate);
        }
    };

    // The portfolio against the indices.
    struct Indices {
        std::optional<Janela> janela;
        // Each index can be missing on its own; `indice` hands back the optional itself, and the
        // caller has to test it before use.
        std::optional<Indice> cdi;
        std::optional<Indice> ipca;
        std::optional<Indice> ibov;
        std::optional<double> pct_cdi; // 112 means 112 % of the CDI
        std::optional<QMap<QString, QString>> fontes;
        std::optional<QString> atualizado_em;

        bool operator==(const Indices&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("janela", s.janela);
            v.leniente("cdi", s.cdi);
            v.leniente("ipca", s.ipca);
            v.leniente("ibov", s.ibov);
            v.leniente("pct_cdi", s.pct_cdi);
            v.leniente("fontes", s.fontes);
            v.leniente("atualizado_em", s.atualizado_em);
        }

        // The member of the index of that name.
        const std::optional<Indice>& indice(IndicesMensais::Nome nome) const;
    };

    std::optional<QString> metodo;
    std::optional<double> acumulado;
    std::optional<QString> desde;
    std::optional<QString> ate;
    // Plain lists: a curve or table that was not sent looks the same as an empty one.
    QList<PontoMes> curva;
    QList<Ano> anos;
    std::optional<Origem> origem;
    std::optional<Destaques> destaques;
    std::optional<Indices> indices;

    // Member by member and exact. Unlike in the news records, texts that are only canonically
    // equivalent differ here, and a NaN makes a block unequal even to itself.
    bool operator==(const BlocoRentabilidade&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.leniente("metodo", s.metodo);
        v.leniente("acumulado", s.acumulado);
        v.leniente("desde", s.desde);
        v.leniente("ate", s.ate);
        v.lista("curva", s.curva);
        v.lista("anos", s.anos);
        // The members of `Origem` go through plain `v`, so the tolerance is applied here, to the
        // record as a whole.
        v.leniente("origem", s.origem);
        v.leniente("destaques", s.destaques);
        v.leniente("indices", s.indices);
    }

    // Chart points of a month curve, in its order; a point whose month text is
    // not a year and a month from 1 to 12 is left out.
    static QList<Rentabilidade::Ponto> pontos(const QList<PontoMes>& curva);
};
