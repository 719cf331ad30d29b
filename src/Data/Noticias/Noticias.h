#pragma once

#include "Base/Enumeracao.h"
#include "Base/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>
#include <utility>

// News about the assets held and about the market: one page of the feed, the
// summary of the last days per asset, and the query that asks for a page.
//
// Texts in these records compare as Unicode text (canonically equivalent
// writings are equal), so a store that receives the same news in another
// normal form does not redraw.

struct Artigo {
    struct Raw {
        std::optional<QString> fonte; // the source's code: "infomoney", "cvm"…

        friend bool operator==(const Raw&, const Raw&);

        template <class S, class V> static void campos(S& s, V& v) { v.texto("fonte", s.fonte, Texto::Limite::nome); }
    };

    std::optional<Json::TextoOuNumero> id;
    std::optional<QString> titulo;
    std::optional<QList<QString>> tickers;
    std::optional<QList<QString>> tickers_em_carteira;
    std::optional<QList<QString>> tags;
    std::optional<QString> categoria; // "cvm" marks a regulator filing
    std::optional<QString> impacto; // "alto" is high impact
    std::optional<QString> sentimento;
    std::optional<QString> publicado_em; // ISO 8601, as sent
    std::optional<QString> url_canonica;
    std::optional<QString> descricao; // may hold HTML character references
    std::optional<Raw> raw;
    std::optional<QString> urlServidor; // "url"
    std::optional<QString> fonteServidor; // "fonte"
    std::optional<bool> fato_relevante;

    friend bool operator==(const Artigo&, const Artigo&);

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("id", s.id);
        v.texto("titulo", s.titulo, Texto::Limite::titulo);
        v.texto("tickers", s.tickers, Texto::Limite::codigo);
        v.texto("tickers_em_carteira", s.tickers_em_carteira, Texto::Limite::codigo);
        v.texto("tags", s.tags, Texto::Limite::nome);
        v.texto("categoria", s.categoria, Texto::Limite::nome);
        v.texto("impacto", s.impacto, Texto::Limite::nome);
        v.texto("sentimento", s.sentimento, Texto::Limite::nome);
        v("publicado_em", s.publicado_em);
        v("url_canonica", s.url_canonica);
        v.texto("descricao", s.descricao, Texto::Limite::corpo);
        v("raw", s.raw);
        v("url", s.urlServidor);
        v.texto("fonte", s.fonteServidor, Texto::Limite::nome);
        v("fato_relevante", s.fato_relevante);
    }

    // The first ticker held in the portfolio, else the first ticker at all.
    std::optional<QString> tickerPrincipal() const;
    // The source as the user reads it.
    std::optional<QString> fonte() const;
    // The publication instant; nothing when the text is no RFC 3339 timestamp.
    std::optional<QDateTime> publicadoEm() const;
    // A filing with the securities regulator (CVM).
    bool ehCVM() const;
    // The identity of the article's row: the id, else the canonical link,
    // else the headline, else a text derived from the whole content (the same
    // article gives the same text on every call).
    QString identificador() const;
    // The http or https link that opening the article follows.
    std::optional<QUrl> linkParaAbrir() const;

    // The text with HTML character references decoded. References to NUL, to
    // surrogates or beyond U+10FFFF are removed.
    static QString semEntidades(const QString& texto);
    // "InfoMoney" for "infomoney" (any letter case); nothing for unknown codes.
    static std::optional<QString> nomeFonte(const QString& codigo);
};

// One page of the news feed.
struct NoticiasResposta {
    QList<Artigo> artigos;
    std::optional<qint64> total; // articles matching on the server
    std::optional<QList<QString>> tickers_carteira;
    std::optional<QString> escopo;

    friend bool operator==(const NoticiasResposta&, const NoticiasResposta&);

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("artigos", s.artigos);
        v("total", s.total);
        v.texto("tickers_carteira", s.tickers_carteira, Texto::Limite::codigo);
        v.texto("escopo", s.escopo, Texto::Limite::codigo);
    }
};

// The news of the last days, counted per asset.
struct NoticiasResumo {
    struct PorTicker {
        struct Ultima {
            QString titulo;
            std::optional<QString> publicado_em;

            friend bool operator==(const Ultima&, const Ultima&);

            template <class S, class V> static void campos(S& s, V& v)
            {
                v.texto("titulo", s.titulo, Texto::Limite::titulo);
                v("publicado_em", s.publicado_em);
            }
        };

        QString ticker; // the line's identity
        qint64 n = 0;
        Json::Tolerante<qint64> fatos;
        Json::Tolerante<qint64> alto;
        Json::Tolerante<QString> assunto;
        Json::Tolerante<Ultima> ultima;

        friend bool operator==(const PorTicker&, const PorTicker&);

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.texto("ticker", s.ticker, Texto::Limite::codigo);
            v("n", s.n);
            v("fatos", s.fatos);
            v("alto", s.alto);
            v.texto("assunto", s.assunto, Texto::Limite::titulo);
            v("ultima", s.ultima);
        }
    };

    std::optional<qint64> janela_dias;
    std::optional<qint64> total;
    std::optional<qint64> ativos_com_noticia;
    std::optional<qint64> alto;
    std::optional<qint64> fatos_relevantes;
    std::optional<QList<PorTicker>> por_ticker;
    std::optional<QList<Artigo>> atencao;
    std::optional<QString> gerado_em; // ISO 8601, as sent

    friend bool operator==(const NoticiasResumo&, const NoticiasResumo&);

    template <class S, class V> static void campos(S& s, V& v)
    {
        v("janela_dias", s.janela_dias);
        v("total", s.total);
        v("ativos_com_noticia", s.ativos_com_noticia);
        v("alto", s.alto);
        v("fatos_relevantes", s.fatos_relevantes);
        v("por_ticker", s.por_ticker);
        v("atencao", s.atencao);
        v("gerado_em", s.gerado_em);
    }
};

// One news query. Never read from or written to JSON: it becomes the query
// items of the feed request.
struct FiltroNoticias {
    class Escopo final : public Enumeracao::ComTexto<Escopo> {
    public:
        enum Caso { carteira, mercado };
        static constexpr Enumeracao::Tabela<Caso, 2> textos { {
            { carteira, u"carteira" },
            { mercado, u"mercado" },
        } };
        using ComTexto::ComTexto;
    };

    Escopo escopo = Escopo::carteira;
    std::optional<QString> ticker;
    std::optional<QString> busca;
    std::optional<QString> impacto;
    QList<QString> tags;
    qint64 pagina = 1;
    qint64 limite = 20;

    friend bool operator==(const FiltroNoticias&, const FiltroNoticias&);

    // The URL query items, in the order the feed request sends them.
    QList<std::pair<QString, QString>> consulta() const;
};
