#pragma once

#include "Base/Enumeracao.h"
#include "Base/Json.h"
#include "Patrimonio/Rentabilidade.h"

#include <QMap>
#include <QString>

#include <array>
#include <optional>

// The monthly values of the CDI, the IPCA and the Ibovespa, in percent, keyed
// by month texts "yyyy-MM", with the months the server still counts as partial.
struct IndicesMensais {
    // The index names; each picks the member of the same name.
    class Nome final : public Enumeracao::ComTexto<Nome> {
    public:
        enum Caso { cdi, ipca, ibov };
        static constexpr Enumeracao::Tabela<Caso, 3> textos { {
            { cdi, u"cdi" },
            { ipca, u"ipca" },
            { ibov, u"ibov" },
        } };
        using ComTexto::ComTexto;

        QString texto() const { return rawValue(); }
    };

    struct Meta {
        std::optional<QString> desde;
        std::optional<QString> ate;
        std::optional<QMap<QString, QString>> parciais; // index name to its partial month
        std::optional<QString> atualizado_em;
        std::optional<bool> vencido;

        bool operator==(const Meta&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("desde", s.desde);
            v.leniente("ate", s.ate);
            v.leniente("parciais", s.parciais);
            v.leniente("atualizado_em", s.atualizado_em);
            v.leniente("vencido", s.vencido);
        }
    };

    // One index's value in one month.
    struct Valor {
        double valor = 0;
        bool parcial = false;

        bool operator==(const Valor&) const = default;
    };

    std::optional<QMap<QString, double>> cdi;
    std::optional<QMap<QString, double>> ipca;
    std::optional<QMap<QString, double>> ibov;
    std::optional<Meta> meta;

    bool operator==(const IndicesMensais&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.leniente("cdi", s.cdi);
        v.leniente("ipca", s.ipca);
        v.leniente("ibov", s.ibov);
        v.leniente("meta", s.meta);
    }

    const std::optional<QMap<QString, double>>& serie(Nome nome) const;

    // The index's value in a month, partial when the meta block names that
    // month for the index; nothing for a missing series or month.
    std::optional<Valor> valor(Nome nome, const Rentabilidade::ChaveMes& em) const;

    // The month text of a key: at least four digits of year, two of month.
    static QString textoMes(const Rentabilidade::ChaveMes& chave);
};
