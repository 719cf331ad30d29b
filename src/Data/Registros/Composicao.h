/*
 * Models the server's breakdown of the portfolio into allocation, next contribution, liquidity,
 * maturities, indexers, deposit guarantee and concentration. daResposta decodes a body into the
 * outer record, whose campos reads each block leniently, so a block that fails is left empty and
 * the others survive. Lists go through lista, which drops a bad row and keeps the good ones, while
 * the rows read their own fields strictly. Each row type also offers an id made from its content,
 * which tells rows apart only as long as that content is not repeated.
 */
#pragma once

#include "Base/Json.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// How the portfolio is put together, as the server computes it. The lenient
// records lose only a broken field; the strict ones (rows, items, buckets)
// fail as a whole and are then dropped or left empty by their parent.
// Percentages are numbers of percent, except FGC.Instituicao::uso.
struct ComposicaoCarteira {
    struct Alocacao {
        struct Linha {
            QString classe;
            std::optional<double> valor;
            double atual = 0; // percent of the portfolio
            std::optional<double> meta;
            // A difference in points, not a relative one: 25 percent held against a goal of 20 is
            // 5 points away, although it is 25 percent more than the goal.
            std::optional<double> desvio; // percentage points
            // Has three states: empty means that no verdict is available, which is not the same as
            // false.
            std::optional<bool> na_meta;

            bool operator==(const Linha&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                // These calls are strict, so a malformed meta or desvio fails the row even though
                // both may be absent.
                v.texto("classe", s.classe, Texto::Limite::nome);
                v("valor", s.valor);
                v("atual", s.atual);
                v("meta", s.meta);
                v("desvio", s.desvio);
                v("na_meta", s.na_meta);
            }

            // Returns a reference into the row, valid only while the row exists. Copy it to keep
            // it longer.
            const QString& id() const { return classe; }
        };

        std::optional<bool> tem_meta;
        // QMap iterates in key order, so the classes come out sorted by name and not in the order
        // sent.
        std::optional<QMap<QString, double>> meta; // class to goal percent
        QList<Linha> linhas;

        bool operator==(const Alocacao&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            // The flag and the goals are read independently, so one can be empty while the other
            // is set. Do not dereference meta on the strength of tem_meta.
            v.leniente("tem_meta", s.tem_meta);
            v.leniente("meta", s.meta);
            v.lista("linhas", s.linhas);
        }
    };

    struct ProximoAporte {
        struct Sugestao {
            QString classe;
            double valor = 0;

            bool operator==(const Sugestao&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                v.texto("classe", s.classe, Texto::Limite::nome);
                v("valor", s.valor);
            }

            const QString& id() const { return classe; }
        };

        std::optional<double> valor;
        // Nothing compares these amounts with valor, and a dropped row lowers their sum, so do not
        // rely on the two being equal.
        QList<Sugestao> sugestao;

        bool operator==(const ProximoAporte&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("valor", s.valor);
            v.lista("sugestao", s.sugestao);
        }
    };

    // One liquidity bucket.
    struct Faixa {
        double valor = 0;
        // A number of percent: 12.5 means 12.5 percent, not 0.125.
        std::optional<double> pct;

        bool operator==(const Faixa&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("valor", s.valor);
            v("pct", s.pct);
        }
    };

    struct Liquidez {
        std::optional<double> total;
        // An empty bucket is unknown or absent, which differs from a bucket whose valor is 0.
        std::optional<Faixa> rapido; // within two days
        std::optional<Faixa> vencimento; // at maturity
        std::optional<Faixa> depende; // on the product's terms

        bool operator==(const Liquidez&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            // Plain calls, unlike the lenient ones in the sibling blocks. The outer record reads
            // liquidez leniently, so a failure in here costs at most this block.
            v("total", s.total);
            v("rapido", s.rapido);
            v("vencimento", s.vencimento);
            v("depende", s.depende);
        }
    };

    struct Vencimentos {
        struct Item {
            QString ticker;
            std::optional<QString> nome;
            // Stays text and is not parsed here, so a date in another form does not fail the item.
            // Check the form before treating it as a date.
            QString data; // as sent, normally yyyy-MM-dd
            double valor = 0;

            bool operator==(const Item&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                v.texto("ticker", s.ticker, Texto::Limite::codigo);
                v.texto("nome", s.nome, Texto::Limite::nome);
                v("data", s.data);
                v("valor", s.valor);
            }

            // Returned by value because it is built on each call. Ticker ABC with 2027-03-15 gives
            // ABC2027-03-15, so one ticker can appear under several dates without sharing an id.
            QString id() const { return ticker + data; }
        };

        std::optional<qint64> meses;
        std::optional<double> total;
        QList<Item> itens;

        bool operator==(const Vencimentos&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            // Lenient, so an unreadable figure at the head of the block is left empty and the
            // items still load.
            v.leniente("meses", s.meses);
            v.leniente("total", s.total);
            v.lista("itens", s.itens);
        }
    };

    struct Indexadores {
        struct Item {
            QString nome;
            double valor = 0;
            std::optional<double> pct;

            bool operator==(const Item&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                v.texto("nome", s.nome, Texto::Limite::nome);
                v("valor", s.valor);
                v("pct", s.pct);
            }

            const QString& id() const { return nome; }
        };

        std::optional<double> total;
        // A dropped item is not taken out of total, so shares recomputed from this list can differ
        // from the pct values received.
        QList<Item> itens;

        bool operator==(const Indexadores&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("total", s.total);
            v.lista("itens", s.itens);
        }
    };

    // Exposure to the deposit guarantee.
    struct FGC {
        struct Instituicao {
            QString instituicao;
            double valor = 0;
            // At 0.8 the institution uses 80 percent of the limit, so multiply by 100 before
            // showing it beside a pct.
            std::optional<double> uso; // a fraction of the per-institution limit
            // As plain text, an unfamiliar value does not fail the row; code that reads it needs a
            // branch for values it does not know.
            std::optional<QString> alerta; // "acima", "perto"; anything else is no alert
            std::optional<double> sem_cobertura;

            bool operator==(const Instituicao&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                v.texto("instituicao", s.instituicao, Texto::Limite::nome);
                v("valor", s.valor);
                v("uso", s.uso);
                v("alerta", s.alerta);
                v("sem_cobertura", s.sem_cobertura);
            }

            const QString& id() const { return instituicao; }
        };

        std::optional<double> limite;
        std::optional<double> teto_global;
        QList<Instituicao> instituicoes;
        std::optional<double> total_garantido;
        // Empty when missing or unreadable, so test for a value before reading it as false.
        std::optional<bool> acima_teto_global;

        bool operator==(const FGC&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("limite", s.limite);
            v.leniente("teto_global", s.teto_global);
            v.lista("instituicoes", s.instituicoes);
            v.leniente("total_garantido", s.total_garantido);
            v.leniente("acima_teto_global", s.acima_teto_global);
        }
    };

    struct Concentracao {
        struct Item {
            QString ticker;
            std::optional<QString> nome;
            std::optional<double> valor;
            double peso = 0; // percent of the portfolio

            bool operator==(const Item&) const = default;

            template <class S, class V> static void campos(S& s, V& v)
            {
                v.texto("ticker", s.ticker, Texto::Limite::codigo);
                v.texto("nome", s.nome, Texto::Limite::nome);
                v("valor", s.valor);
                v("peso", s.peso);
            }

            const QString& id() const { return ticker; }
        };

        QList<Item> itens;
        std::optional<double> soma_pct;
        std::optional<double> maior_pct;
        std::optional<bool> alerta;
        // Carried along with alerta but not applied here: nothing in this record compares it with
        // soma_pct or maior_pct.
        std::optional<double> limiar_pct;

        bool operator==(const Concentracao&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.lista("itens", s.itens);
            v.leniente("soma_pct", s.soma_pct);
            v.leniente("maior_pct", s.maior_pct);
            v.leniente("alerta", s.alerta);
            v.leniente("limiar_pct", s.limiar_pct);
        }
    };

    std::optional<QString> data; // as sent
    std::optional<double> patrimonio;
    std::optional<Alocacao> alocacao;
    std::optional<ProximoAporte> proximo_aporte;
    std::optional<Liquidez> liquidez;
    std::optional<Vencimentos> vencimentos;
    std::optional<Indexadores> renda_fixa_indexador;
    std::optional<FGC> fgc;
    std::optional<Concentracao> concentracao;

    bool operator==(const ComposicaoCarteira&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        // Each block is lenient separately. A malformed block ends up empty just like one that was
        // not sent, and the two cases cannot be told apart afterwards.
        v.leniente("data", s.data);
        v.leniente("patrimonio", s.patrimonio);
        v.leniente("alocacao", s.alocacao);
        v.leniente("proximo_aporte", s.proximo_aporte);
        v.leniente("liquidez", s.liquidez);
        v.leniente("vencimentos", s.vencimentos);
        v.leniente("renda_fixa_indexador", s.renda_fixa_indexador);
        v.leniente("fgc", s.fgc);
        v.leniente("concentracao", s.concentracao);
    }

    // The answer body: JSON null means there is no composition; anything but
    // null or an object fails.
    static Json::Lido<std::optional<ComposicaoCarteira>> daResposta(const QByteArray& corpo)
    {
        // Decoding into an optional is what lets a null body succeed. The outer result reports
        // failure and the inner optional reports null, so callers have to test both.
        return Json::decodificar<std::optional<ComposicaoCarteira>>(corpo);
    }
};
