#pragma once

#include "Base/Enumeracao.h"
#include "Base/Json.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// One account alert (a dividend paid, a strong move at the close, a material
// fact …). Read strictly: a member of the wrong kind fails the alert, and one
// failed alert fails the whole answer. Group and destination stay texts, so an
// alert of a kind this version does not know still reads.
struct AvisoConta {
    // The page an alert leads to, read from the route's `destino` text
    // (exact and case-sensitive: "Proventos" is no destination).
    class Destino final : public Enumeracao::ComTexto<Destino> {
    public:
        enum Caso { proventos, carteira, noticias, patrimonio, composicao, ativo, inicio };
        static constexpr Enumeracao::Tabela<Caso, 7> textos { {
            { proventos, u"proventos" },
            { carteira, u"carteira" },
            { noticias, u"noticias" },
            { patrimonio, u"patrimonio" },
            { composicao, u"composicao" },
            { ativo, u"ativo" },
            { inicio, u"inicio" },
        } };
        using ComTexto::ComTexto;
    };

    // The alert's group, read from its `grupo` text.
    class Grupo final : public Enumeracao::ComTexto<Grupo> {
    public:
        enum Caso { proventos, carteira, noticias, metas, resumo };
        static constexpr Enumeracao::Tabela<Caso, 5> textos { {
            { proventos, u"proventos" },
            { carteira, u"carteira" },
            { noticias, u"noticias" },
            { metas, u"metas" },
            { resumo, u"resumo" },
        } };
        using ComTexto::ComTexto;
    };

    // Where an alert leads; every member optional.
    struct Rota {
        std::optional<QString> destino;
        std::optional<QString> ticker;
        std::optional<Json::TextoOuNumero> evento_id;
        std::optional<Json::TextoOuNumero> artigo_id;
        std::optional<QString> card; // the card of the destination page, as sent
        std::optional<Json::TextoOuNumero> ativo_id;

        bool operator==(const Rota&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v("destino", s.destino);
            v.texto("ticker", s.ticker, Texto::Limite::codigo);
            v("evento_id", s.evento_id);
            v("artigo_id", s.artigo_id);
            v.texto("card", s.card, Texto::Limite::codigo);
            v("ativo_id", s.ativo_id);
        }

        std::optional<Destino> pagina() const
        {
            return destino ? Destino::deRawValue(*destino) : std::nullopt;
        }
    };

    QString id; // the alert's identity
    QString tipo; // the server's kind, as sent (fechamento, provento_recebido …)
    QString grupo;
    QString titulo;
    QString corpo; // may name amounts in reais
    std::optional<QString> corpo_sem_valores;
    std::optional<Rota> rota;
    std::optional<QString> criado_em; // ISO 8601, as sent
    std::optional<QString> liberado_em; // ISO 8601, as sent
    std::optional<bool> entregue;
    std::optional<bool> visto;

    bool operator==(const AvisoConta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("id", s.id);
        v.texto("tipo", s.tipo, Texto::Limite::codigo);
        v.texto("grupo", s.grupo, Texto::Limite::codigo);
        v.texto("titulo", s.titulo, Texto::Limite::titulo);
        v.texto("corpo", s.corpo, Texto::Limite::corpo);
        v.texto("corpo_sem_valores", s.corpo_sem_valores, Texto::Limite::corpo);
        v("rota", s.rota);
        v("criado_em", s.criado_em);
        v("liberado_em", s.liberado_em);
        v("entregue", s.entregue);
        v("visto", s.visto);
    }

    std::optional<Grupo> grupoConhecido() const { return Grupo::deRawValue(grupo); }
};

// The alerts answer. A missing `avisos`, one alert that fails or a
// `nao_vistos` that is no whole number fails the whole answer.
struct AvisosResposta {
    QList<AvisoConta> avisos; // in the server's order
    std::optional<qint64> nao_vistos; // unseen alerts of the account, as the server counts them

    bool operator==(const AvisosResposta&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("avisos", s.avisos);
        v("nao_vistos", s.nao_vistos);
    }
};

// The account's notification switches, as the server sent them.
struct PrefNotificacoes {
    // The raw text is the JSON member name (exact and case-sensitive).
    class Chave final : public Enumeracao::ComTexto<Chave> {
    public:
        enum Caso {
            proventos,
            provento_anunciado,
            data_com,
            movimento_dia,
            noticias,
            meta,
            vencimento_rf,
            concentracao,
            resumo_semanal,
            mostrar_valores,
        };
        static constexpr Enumeracao::Tabela<Caso, 10> textos { {
            { proventos, u"proventos" },
            { provento_anunciado, u"provento_anunciado" },
            { data_com, u"data_com" },
            { movimento_dia, u"movimento_dia" },
            { noticias, u"noticias" },
            { meta, u"meta" },
            { vencimento_rf, u"vencimento_rf" },
            { concentracao, u"concentracao" },
            { resumo_semanal, u"resumo_semanal" },
            { mostrar_valores, u"mostrar_valores" },
        } };
        using ComTexto::ComTexto;

        // What `valor` answers when the server sent nothing for the key.
        constexpr bool padrao() const { return caso() != data_com; }

        friend constexpr bool operator<(Chave a, Chave b) { return a.caso() < b.caso(); }
    };

    QMap<Chave, bool> valores; // the switches the server sent
    QSet<Chave> disponiveis; // exactly the keys of `valores`: the switches the settings show

    bool operator==(const PrefNotificacoes&) const = default;

    // From one JSON object; never fails. A member counts when its name is a
    // key's raw text and its value a boolean (or the number 1 or 0).
    static PrefNotificacoes deJson(const QJsonObject& objeto);

    // The entry of the key, else its default: false for `data_com`, true for the rest.
    bool valor(Chave chave) const;
    // Whether alert texts may show amounts.
    bool mostrarValores() const { return valor(Chave::mostrar_valores); }

    // The body that saves the given switches: one member per entry.
    static QJsonObject corpo(const QMap<Chave, bool>& mudancas);
};
