#pragma once

#include "Base/Enumeracao.h"
#include "Base/Json.h"
#include "Patrimonio/BlocoRentabilidade.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The period of a net-worth evolution request.
// `deRawValue` is exact and case-sensitive: "12M" is no period.
class PeriodoEvolucao final : public Enumeracao::ComTexto<PeriodoEvolucao> {
public:
    enum Caso { tres, seis, doze, vinteQuatro, trintaSeis, tudo };
    static constexpr Enumeracao::Tabela<Caso, 6> textos { {
        { tres, u"3m" },
        { seis, u"6m" },
        { doze, u"12m" },
        { vinteQuatro, u"24m" },
        { trintaSeis, u"36m" },
        { tudo, u"tudo" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    QString rotulo() const;

    // The periods the Net worth page offers, in its order.
    static constexpr auto doPatrimonio()
    {
        using P = PeriodoEvolucao;
        return std::array<P, 4> { P(doze), P(vinteQuatro), P(trintaSeis), P(tudo) };
    }
};

// The net-worth history of one period: month by month, how it was valued,
// and the returns block.
struct EvolucaoResposta {
    struct Mes {
        QString mes; // MM/yy
        std::optional<double> ganho;
        std::optional<double> aplicado;
        std::optional<double> fluxo; // purchases minus sales
        std::optional<double> proventos;
        std::optional<double> reavaliacao;
        std::optional<double> retorno; // percent
        std::optional<bool> pelocusto;
        std::optional<bool> cadastro;

        bool operator==(const Mes&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("mes", s.mes);
            v.leniente("ganho", s.ganho);
            v.leniente("aplicado", s.aplicado);
            v.leniente("fluxo", s.fluxo);
            v.leniente("proventos", s.proventos);
            v.leniente("reavaliacao", s.reavaliacao);
            v.leniente("retorno", s.retorno);
            v.leniente("pelocusto", s.pelocusto);
            v.leniente("cadastro", s.cadastro);
        }

        // Net worth at the end of the month; an absent part counts as zero.
        double patrimonio() const { return aplicado.value_or(0) + ganho.value_or(0); }

        // The first instant of the month in São Paulo; empty when the text is
        // not two numbers or the date is out of range. Month numbers carry over
        // (13/25 is January 2026).
        std::optional<QDateTime> data() const;
    };

    // How the series was valued.
    struct Avaliacao {
        std::optional<QString> cotacoes_desde;
        std::optional<qint64> meses_com_cotacao;
        std::optional<qint64> meses_disponiveis;
        std::optional<bool> proventos_incluidos;
        std::optional<QList<QString>> reavaliados;
        std::optional<QString> mes_cadastro;

        bool operator==(const Avaliacao&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("cotacoes_desde", s.cotacoes_desde);
            v.leniente("meses_com_cotacao", s.meses_com_cotacao);
            v.leniente("meses_disponiveis", s.meses_disponiveis);
            v.leniente("proventos_incluidos", s.proventos_incluidos);
            v.leniente("reavaliados", s.reavaliados);
            v.leniente("mes_cadastro", s.mes_cadastro);
        }
    };

    QList<Mes> serie; // oldest first; one bad month fails the answer
    std::optional<Avaliacao> meta;
    std::optional<BlocoRentabilidade> rentabilidade;

    bool operator==(const EvolucaoResposta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("serie", s.serie);
        v.leniente("meta", s.meta);
        v.leniente("rentabilidade", s.rentabilidade);
    }
};
