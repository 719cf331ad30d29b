/*
 * Builds small records in memory, without going through JSON, from the few values a test cares
 * about. Each builder sets only some fields and leaves the rest as a default-constructed record
 * has them. The portfolio builder makes its positions with the single-asset one, so a change to
 * that one's defaults changes every portfolio built here.
 */
#pragma once

#include "Api/Avisos.h"
#include "Noticias/Noticias.h"
#include "Registros/Carteira.h"
#include "Registros/Metas.h"
#include "Registros/Notificacoes.h"
#include "Registros/Perfil.h"
#include "Registros/Proventos.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

// Small records for the store and snapshot tests.
namespace Amostras {

// The defaults give round figures: 100 shares at a cost of 10 and a price of 12 are 1,000
// invested, 1,200 now and a gain of 200. Pass `std::nullopt` to leave a figure absent.
inline Ativo ativo(const char* ticker, std::optional<double> qtd = 100, std::optional<double> pm = 10,
    std::optional<double> preco = 12)
{
    Ativo a;
    a.ticker = QString::fromUtf8(ticker);
    a.qtd = qtd;
    a.pm = pm;
    a.preco = preco;
    return a;
}

inline CarteiraResposta carteira(std::initializer_list<const char*> tickers)
{
    CarteiraResposta c;
    for (const char* t : tickers)
        c.ativos.append(ativo(t));
    return c;
}

inline ProventosResposta proventos(std::initializer_list<const char*> tickers)
{
    ProventosResposta p;
    // Amount, status and payment date are the same for each event, so a ticker listed twice gives
    // two identical events.
    for (const char* t : tickers) {
        EventoProvento e;
        e.ticker = QString::fromUtf8(t);
        e.valor_total = 12.5;
        e.status = QStringLiteral("pago");
        e.data_pagto = QStringLiteral("2026-02-15");
        p.eventos.append(e);
    }
    return p;
}

inline NoticiasResposta noticias(std::initializer_list<const char*> titulos)
{
    NoticiasResposta n;
    for (const char* t : titulos) {
        Artigo a;
        a.titulo = QString::fromUtf8(t);
        n.artigos.append(a);
    }
    return n;
}

inline MetasCarteira metas(std::optional<double> patrimonio, QMap<QString, qint64> alocacao = {})
{
    MetasCarteira m;
    m.patrimonio = patrimonio;
    m.alocacao = std::move(alocacao);
    return m;
}

inline PerfilConta perfil(std::optional<QString> nome, std::optional<QString> emailContato)
{
    PerfilConta p;
    p.nome = std::move(nome);
    p.email_contato = std::move(emailContato);
    return p;
}

inline AvisoConta aviso(const char* id, std::optional<bool> visto)
{
    AvisoConta a;
    a.id = QString::fromUtf8(id);
    a.tipo = QStringLiteral("fechamento");
    a.grupo = QStringLiteral("carteira");
    // Built from the id, so it must come after the id is set; id "7" gives "Alert 7".
    a.titulo = QStringLiteral("Alert ") + a.id;
    a.corpo = QStringLiteral("Body");
    a.visto = visto;
    return a;
}

inline NotificacoesResposta::Notificacao notificacao(
    const char* id, std::optional<const char*> artigo = std::nullopt)
{
    NotificacoesResposta::Notificacao n;
    n.id.texto = QString::fromUtf8(id);
    // With no article given, `artigo_id` stays absent, which differs from an id holding an empty
    // text.
    if (artigo)
        n.artigo_id = Json::TextoOuNumero { QString::fromUtf8(*artigo) };
    return n;
}

} // namespace Amostras
