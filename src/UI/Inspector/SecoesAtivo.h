#pragma once

#include "Base/Relogio.h"
#include "Enderecos/DovaAbridor.h"
#include "Noticias/Noticias.h"
#include "Registros/Ativo.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

// The dividends of the asset inspector: the 12 months received and the yield
// on cost, then up to 3 coming payments and the latest others (4 when some
// payment is coming, else 6). Nothing at all without any of them.
class ProventosDoAtivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProventosDoAtivo)

public:
    struct Conteudo {
        std::optional<double> recebido12m;
        std::optional<double> yoc;
        QList<EventoProvento> proximos; // those listed, soonest first
        QList<EventoProvento> outros; // those listed, newest first
        bool operator==(const Conteudo&) const = default;
    };

    // Nothing when the position has no figure and no event.
    static std::optional<Conteudo> conteudo(
        const Ativo& ativo, const QList<EventoProvento>& eventos, const QDateTime& agora);

    // One row: the type (with " · to receive" for a coming payment), and the
    // amount and date ("R$ 12,40 · 5 mar"), the date italic when estimated.
    struct Linha {
        QString tipo;
        QString valor;
        QString data;
        bool estimada = false;
        bool operator==(const Linha&) const = default;
    };
    static Linha linha(const EventoProvento& evento, bool aReceber, const QDateTime& agora, bool oculto);

    ProventosDoAtivo(const Conteudo& conteudo, const QDateTime& agora, QWidget* pai = nullptr);
};

// The asset inspector's news: up to five articles that name the asset, each
// a compact row that opens its link. Nothing without any.
class NoticiasDoAtivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticiasDoAtivo)

public:
    static constexpr qsizetype limite = 5;

    // The articles naming the ticker (any letter case) in `tickers` or
    // `tickers_em_carteira`, in the answer's order, at most five.
    static QList<Artigo> artigos(const QString& ticker, const QList<Artigo>& todos);

    NoticiasDoAtivo(const QList<Artigo>& artigos, Relogio relogio, DovaAbridor abrir, QWidget* pai = nullptr);
};
