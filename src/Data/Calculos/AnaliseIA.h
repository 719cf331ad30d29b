#pragma once

#include "Noticias/Noticias.h"
#include "Registros/Ativo.h"
#include "Registros/Carteira.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The text of "Analyze with Your AI": the user's own request, in Portuguese
// and laid out in Markdown, for an AI assistant of their choice, describing the
// portfolio, its dividends and the news about it. `contexto` gathers the
// figures with every amount already written (hidden when the user hides
// values; percentages always show), `texto` lays them out. At most 40
// positions, 5 payers and 8 news lines are written. Pure; nothing is sent.
namespace AnaliseIA {

struct Posicao {
    QString ticker; // the label, `rotulo`
    std::optional<QString> nome; // the company beside a listed or crypto ticker
    std::optional<QString> tipo; // the class as the server sent it
    double peso = 0; // percent of the portfolio total
    std::optional<QString> valor; // money
    std::optional<QString> dia; // today's change, percent
    std::optional<QString> resultado; // gain, money with percent

    bool operator==(const Posicao&) const = default;
};

struct Alocacao {
    QString classe;
    int pct = 0; // whole percent of the portfolio total

    bool operator==(const Alocacao&) const = default;
};

struct Pagador {
    QString ticker;
    QString valor; // money

    bool operator==(const Pagador&) const = default;
};

struct Noticia {
    QString ticker;
    QString titulo;
    std::optional<QString> fonte;

    bool operator==(const Noticia&) const = default;
};

struct Contexto {
    std::optional<QString> patrimonio; // always filled by `contexto`
    std::optional<QString> aplicado; // only when something is invested
    std::optional<QString> ganho; // over the invested amount, money and percent
    std::optional<QString> renda12m; // dividends received in 12 months
    QList<Posicao> posicoes; // in the portfolio's order
    QList<Alocacao> alocacao; // largest class first
    QList<Pagador> pagadores; // the 5 largest of the last 12 months
    QList<Noticia> noticias; // every usable article; the text shows 8
    QDateTime data; // the moment described

    bool operator==(const Contexto&) const = default;
};

Contexto contexto(const CarteiraResposta& carteira, const std::optional<ProventosResposta>& proventos,
    const std::optional<NoticiasResposta>& noticias, const QDateTime& data, bool oculto);

// The whole text, lines joined by "\n", without a final line break.
QString texto(const Contexto& contexto);

// The ticker of a listed or crypto position; otherwise its name, else the
// kind and issuer of its bond, else its class.
QString rotulo(const Ativo& ativo);

} // namespace AnaliseIA
