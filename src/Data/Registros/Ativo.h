/*
 * Holds one portfolio position with its nested records, and derives from it the values a row
 * shows. Each record lists its JSON keys once, in campos, which hands a visitor the key together
 * with the matching member. Since S can be const or not, the same list can serve a visitor that
 * fills a record and one that only reads it. Optional figures stay empty instead of turning into
 * 0, and the fallbacks are applied later, in the derived methods. The kind of asset comes from
 * classe through tipoCadastro, and the naming and daily-change methods depend on it.
 */
#pragma once

#include "Base/Json.h"
#include "Registros/TipoCadastro.h"

#include <QList>
#include <QString>

#include <optional>

// One signal of an asset (price or time).
struct Sinal {
    QString tipo;
    QString gravidade; // "alta" marks a high one
    QString texto;

    bool operator==(const Sinal&) const = default;

    template <class S, class V>
    static void campos(S& s, V& v)
    {
        // The limit travels with the key because it depends on the role of the text: gravidade is
        // held to the limit of a code, texto to that of a title.
        v.texto("tipo", s.tipo, Texto::Limite::nome);
        v.texto("gravidade", s.gravidade, Texto::Limite::codigo);
        v.texto("texto", s.texto, Texto::Limite::titulo);
    }
};

// Hashes the same three members that equality compares, so equal signals get equal hashes, as QSet
// and QHash require. Hashing a member that equality ignores would break that.
inline size_t qHash(const Sinal& s, size_t seed = 0)
{
    return qHashMulti(seed, s.tipo, s.gravidade, s.texto);
}

// The 52-week price range.
struct Faixa52 {
    // The 0 is only a starting value. Neither end can be empty, so absence is expressed by the
    // owner, which leaves the whole range empty.
    double minima = 0;
    double maxima = 0;

    bool operator==(const Faixa52&) const = default;

    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v("minima", s.minima);
        v("maxima", s.maxima);
    }
};

// Present when a position has been closed.
struct Encerramento {
    QString motivo;
    std::optional<QString> sucessor;
    std::optional<QString> ultimo_pregao;
    QString texto;
    std::optional<QString> detalhe;

    bool operator==(const Encerramento&) const = default;

    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v.texto("motivo", s.motivo, Texto::Limite::codigo);
        v.texto("sucessor", s.sucessor, Texto::Limite::codigo);
        // Goes through the plain call, with no text limit, and stays a string instead of becoming
        // a date type.
        v("ultimo_pregao", s.ultimo_pregao);
        v.texto("texto", s.texto, Texto::Limite::titulo);
        v.texto("detalhe", s.detalhe, Texto::Limite::corpo);
    }
};

struct Ativo {
    struct RendaFixa {
        struct Projetado {
            // Either figure may be missing, so a projection can be present with one or both of
            // them empty.
            std::optional<double> valor;
            std::optional<double> pct;

            bool operator==(const Projetado&) const = default;

            template <class S, class V>
            static void campos(S& s, V& v)
            {
                v("valor", s.valor);
                v("pct", s.pct);
            }
        };

        // Not the same value as Ativo::tipo, which uses the same key one level up.
        std::optional<QString> tipo;
        std::optional<QString> indexador;
        std::optional<double> taxa;
        std::optional<QString> vencimento;
        std::optional<QString> emissor;
        std::optional<double> acumulado_pct;
        std::optional<double> benchmark_cdi_pct;
        std::optional<double> vs_cdi_pct;
        // Signed, so the type can also hold a negative count.
        std::optional<qint64> dias_para_vencer;
        std::optional<Projetado> projetado;

        bool operator==(const RendaFixa&) const = default;

        template <class S, class V>
        static void campos(S& s, V& v)
        {
            v.texto("tipo", s.tipo, Texto::Limite::nome);
            v.texto("indexador", s.indexador, Texto::Limite::nome);
            v("taxa", s.taxa);
            v("vencimento", s.vencimento);
            v.texto("emissor", s.emissor, Texto::Limite::nome);
            v("acumulado_pct", s.acumulado_pct);
            v("benchmark_cdi_pct", s.benchmark_cdi_pct);
            v("vs_cdi_pct", s.vs_cdi_pct);
            v("dias_para_vencer", s.dias_para_vencer);
            v("projetado", s.projetado);
        }
    };

    struct Fundo {
        std::optional<QString> tipo;
        std::optional<QString> dt_compra;
        // valorPosicao does not look at the prices in this block; it uses only valorAtual, qtd,
        // preco and pm of the position itself.
        std::optional<double> preco_cota_atual;
        std::optional<double> preco_cota_compra;

        bool operator==(const Fundo&) const = default;

        template <class S, class V>
        static void campos(S& s, V& v)
        {
            v.texto("tipo", s.tipo, Texto::Limite::nome);
            v("dt_compra", s.dt_compra);
            v("preco_cota_atual", s.preco_cota_atual);
            v("preco_cota_compra", s.preco_cota_compra);
        }
    };

    struct Outros {
        std::optional<QString> dt_compra;
        std::optional<double> juros_anual;
        std::optional<qint64> dias_corridos;

        bool operator==(const Outros&) const = default;

        template <class S, class V>
        static void campos(S& s, V& v)
        {
            v("dt_compra", s.dt_compra);
            v("juros_anual", s.juros_anual);
            v("dias_corridos", s.dias_corridos);
        }
    };

    QString ticker; // the position's identity
    std::optional<QString> nome;
    std::optional<QString> classe;
    std::optional<double> qtd;
    std::optional<double> pm;
    // Empty and 0 differ here: valorPosicao falls back to pm when this is empty, but a price of 0
    // is used as it stands.
    std::optional<double> preco;
    // Wins over quantity and price in valorPosicao, even at 0. With 10 units at a price of 25, the
    // value is 250 only while this is empty.
    std::optional<double> valorAtual;
    std::optional<double> investido;
    std::optional<double> lucroAbs;
    std::optional<double> lucroPct;
    // Go through varDia to show today's change, since this can still hold a value when the price
    // is a closing or manual one.
    std::optional<double> varPct;
    std::optional<double> proventos12m;
    std::optional<double> yoc;
    std::optional<QString> setor;
    std::optional<QString> tipo;
    std::optional<QString> perfil;
    std::optional<double> pl;
    std::optional<double> pvp;
    std::optional<double> dy;
    std::optional<double> roe;
    std::optional<QString> preco_fonte;
    std::optional<QString> preco_data;
    std::optional<bool> evento_suspeito;
    std::optional<double> evento_fator;
    std::optional<double> razao_pm_preco;
    // Nothing ties these three blocks to the kind of asset. tipoCadastro goes by classe alone, so
    // do not take the presence of a block as the kind.
    std::optional<RendaFixa> rf;
    std::optional<Fundo> fundo;
    std::optional<Outros> outros;
    // From here on the members are tolerant: a malformed value costs that member and not the
    // position. That matters because one bad position fails the whole portfolio answer.
    Json::Tolerante<double> impactoDia;
    Json::Tolerante<double> peso;
    Json::Tolerante<QString> cotacao_fonte;
    // The tolerance covers the list as a unit, so one malformed signal empties all of it.
    Json::Tolerante<QList<Sinal>> sinais;
    Json::Tolerante<Faixa52> faixa_52s;
    Json::Tolerante<QString> cotado_em;
    Json::Tolerante<Encerramento> encerrado;

    // Compares floating-point members exactly, so a position holding a NaN is not equal even to
    // itself.
    bool operator==(const Ativo&) const = default;

    template <class S, class V>
    static void campos(S& s, V& v)
    {
        // A new member must be added to this list as well. Equality picks it up by itself, but a
        // visitor sees only what is named here.
        v.texto("ticker", s.ticker, Texto::Limite::codigo);
        v.texto("nome", s.nome, Texto::Limite::nome);
        v.texto("classe", s.classe, Texto::Limite::nome);
        v("qtd", s.qtd);
        v("pm", s.pm);
        v("preco", s.preco);
        v("valorAtual", s.valorAtual);
        v("investido", s.investido);
        v("lucroAbs", s.lucroAbs);
        v("lucroPct", s.lucroPct);
        v("varPct", s.varPct);
        v("proventos12m", s.proventos12m);
        v("yoc", s.yoc);
        v.texto("setor", s.setor, Texto::Limite::nome);
        v.texto("tipo", s.tipo, Texto::Limite::nome);
        v.texto("perfil", s.perfil, Texto::Limite::nome);
        v("pl", s.pl);
        v("pvp", s.pvp);
        v("dy", s.dy);
        v("roe", s.roe);
        v.texto("preco_fonte", s.preco_fonte, Texto::Limite::nome);
        v("preco_data", s.preco_data);
        v("evento_suspeito", s.evento_suspeito);
        v("evento_fator", s.evento_fator);
        v("razao_pm_preco", s.razao_pm_preco);
        v("rf", s.rf);
        v("fundo", s.fundo);
        v("outros", s.outros);
        v("impactoDia", s.impactoDia);
        v("peso", s.peso);
        v.texto("cotacao_fonte", s.cotacao_fonte, Texto::Limite::nome);
        v("sinais", s.sinais);
        v("faixa_52s", s.faixa_52s);
        v("cotado_em", s.cotado_em);
        v("encerrado", s.encerrado);
    }

    // Worked out from classe on each call and not stored, so it cannot lag behind a change of
    // classe.
    TipoCadastro tipoCadastro() const { return TipoCadastro::deClasse(classe); }

    // The name when it says more than the ticker; empty otherwise.
    std::optional<QString> nomeExibicao() const;
    // The name under the ticker: only exchange-listed and crypto positions.
    std::optional<QString> subtitulo() const;
    // What a row names the position by: the display name of a fixed-income,
    // fund or other position, else the ticker.
    QString nomeNaLista() const;
    // The position's value in reais: `valorAtual`, else quantity × (price,
    // else average price); a missing quantity or price counts as 0.
    double valorPosicao() const;
    // Today's change in percent, only for a listed asset with a live price.
    std::optional<double> varDia() const;
    // What today's change added to the position's value, in reais.
    double variacaoDiaReais() const;
};
