#pragma once

#include "Base/Json.h"
#include "Registros/Movimento.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One purchase or sale of a position, as the server keeps it.
struct Lancamento {
    QString id; // the transaction's identity
    QString tipo; // "compra" or "venda" (Movimento::Tipo's texts)
    double qtd = 0;
    double preco = 0; // unit price, reais
    std::optional<double> total; // reais, when the server sends it
    QString data; // the day as sent: read it with Formato::dataISO
    std::optional<QString> observacao;

    bool operator==(const Lancamento&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("id", s.id);
        v.texto("tipo", s.tipo, Texto::Limite::codigo);
        v("qtd", s.qtd);
        v("preco", s.preco);
        v("total", s.total);
        v("data", s.data);
        v.texto("observacao", s.observacao, Texto::Limite::titulo);
    }

    // An item as the server sends it in a list: quantity and price may be
    // missing, and then the item is left out; everything else is read as
    // strictly as a transaction.
    struct Bruto {
        QString id;
        QString tipo;
        std::optional<double> qtd;
        std::optional<double> preco;
        std::optional<double> total;
        QString data;
        std::optional<QString> observacao;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("id", s.id);
            v.texto("tipo", s.tipo, Texto::Limite::codigo);
            v("qtd", s.qtd);
            v("preco", s.preco);
            v("total", s.total);
            v("data", s.data);
            v.texto("observacao", s.observacao, Texto::Limite::titulo);
        }

        // The transaction, when it has a quantity and a price.
        std::optional<Lancamento> completo() &&;
    };
};

// The transactions of one asset and the position they add up to. Items
// without a quantity or a price are dropped on reading; any other broken
// item fails the whole answer.
struct LancamentosResposta {
    struct Posicao {
        std::optional<double> qtd;
        std::optional<double> pm; // average price, reais

        bool operator==(const Posicao&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("qtd", s.qtd);
            v("pm", s.pm);
        }
    };

    std::optional<QString> ticker;
    std::optional<Posicao> posicao;
    QList<Lancamento> lancamentos;

    bool operator==(const LancamentosResposta&) const = default;
};

template <> struct Json::Codec<LancamentosResposta> {
    static Lido<LancamentosResposta> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(const LancamentosResposta& r);
};

// The purchase-or-sale sheet's working copy: the texts as typed.
struct RascunhoMovimento {
    QString ticker; // empty until an asset is chosen
    Movimento::Tipo tipo = Movimento::Tipo::compra;
    QString quantidade;
    QString preco;
    QDateTime data;
    double posicao = 0; // quantity held now: a sale cannot exceed it

    bool operator==(const RascunhoMovimento&) const = default;

    // The first problem as one user message, or nothing when the form can be
    // registered. Dates after `hoje`'s day are in the future.
    std::optional<QString> problema(const QDateTime& hoje) const;

    // What to register once `problema` gives nothing; an amount that does not
    // read is 0.
    Movimento movimento() const;
};
