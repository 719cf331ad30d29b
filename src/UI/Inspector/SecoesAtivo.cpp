/*
 * Builds the dividend and news sections of the asset inspector, each in two steps: a static
 * function picks what to show without touching a widget, and a constructor turns that result into
 * rows. For dividends, `conteudo` keeps one asset's events, works out the two figures and
 * separates coming payments from the rest; the constructor then passes each event through `linha`
 * for its texts and gives them to a row widget. For news, `artigos` selects and limits the
 * articles and the constructor lists whatever it receives. Neither section has a way to update its
 * rows here, so new data or a change of privacy needs a new widget.
 */
#include "Inspector/SecoesAtivo.h"

#include "Calculos/Posicoes.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/Resumo.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Divisores.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/TextoLinhas.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Inspector/PecasInspector.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString travessaoSecoes = QStringLiteral("\u2014");

// The row of one event of the section: the type on the leading side, the
// amount and the date on the trailing side, a divider under it.
class LinhaProventoAtivo final : public QWidget {
public:
    LinhaProventoAtivo(const ProventosDoAtivo::Linha& l, QWidget* pai) : QWidget(pai)
    {
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(0);
        auto* linha = new QHBoxLayout;
        linha->setContentsMargins(0, 8, 0, 8);
        linha->setSpacing(8);
        auto* tipo = new TextoLinhas(l.tipo, Tipo::base(), 2, this);
        tipo->setForegroundRole(QPalette::PlaceholderText);
        linha->addWidget(tipo, 1, Qt::AlignTop);
        // The amount and the date read as one text: "R$ 12,40 · 5 mar".
        auto* fim = new QHBoxLayout;
        fim->setSpacing(0);
        fim->addWidget(new Rotulo(l.valor, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium),
            Rotulo::Estilo::primario, false, this));
        // The italic also covers the separator, which belongs to the date's own text; that is why
        // the layout around the two labels has no spacing.
        QFont fonteData = Tipo::base();
        fonteData.setItalic(l.estimada);
        fim->addWidget(new Rotulo(
            QStringLiteral(" \u00B7 ") + l.data, fonteData, Rotulo::Estilo::primario, false, this));
        linha->addLayout(fim);
        // Only a layout already added can be aligned, so this follows `addLayout`.
        linha->setAlignment(fim, Qt::AlignTop);
        coluna->addLayout(linha);
        coluna->addWidget(new DivisorLinha(this));
        // Runs once every child exists, as a child added later would be missed. The row then
        // speaks for them all through its own accessible name.
        for (QWidget* filho : findChildren<QWidget*>())
            Acessivel::ocultar(filho);
        setAccessibleName(l.tipo + QStringLiteral(", ") + l.valor + QStringLiteral(", ") + l.data);
        Acessivel::definirPapel(this, QAccessible::StaticText);
        if (l.estimada)
            setToolTip(QStringLiteral("Estimated date: B3 hasn\u2019t published the payment date yet."));
    }
};

} // namespace

std::optional<ProventosDoAtivo::Conteudo> ProventosDoAtivo::conteudo(
    const Ativo& ativo, const QList<EventoProvento>& eventos, const QDateTime& agora)
{
    Conteudo c;
    // Both sides are upper-cased, so "petr4" matches "PETR4"; an event without a ticker never
    // matches.
    const QString ticker = ativo.ticker.toUpper();
    ProventosResposta doAtivo;
    for (const EventoProvento& e : eventos)
        if (e.ticker && e.ticker->toUpper() == ticker)
            doAtivo.eventos.append(e);
    // The 12-month figure is per unit: 1.20 a unit with 100 units gives 120. Without either value
    // the row is left out rather than shown as zero.
    if (ativo.proventos12m && ativo.qtd)
        c.recebido12m = *ativo.proventos12m * *ativo.qtd;
    // A yield that comes with the position wins. Otherwise it is worked out in percent, not as a
    // fraction: 1.20 a unit over an average price of 20 gives 6. The test for a price above zero
    // keeps the division valid.
    if (ativo.yoc)
        c.yoc = ativo.yoc;
    else if (ativo.proventos12m && ativo.pm && *ativo.pm > 0)
        c.yoc = *ativo.proventos12m / *ativo.pm * 100;
    // This tests presence, not size: a figure of zero still produces a section.
    if (!c.recebido12m && !c.yoc && doAtivo.eventos.isEmpty())
        return std::nullopt;

    const QList<EventoProvento> proximos = Resumo::proximos(doAtivo, agora);
    struct Datado {
        std::optional<QDate> dia;
        EventoProvento evento;
    };
    // Compared with the whole list of coming payments, before it is cut to three. With five
    // coming, the fourth and fifth are simply not listed; they do not turn up here as past ones.
    QList<Datado> outros;
    for (const EventoProvento& e : std::as_const(doAtivo.eventos))
        if (!proximos.contains(e))
            outros.append({ ProventosCalc::diaPagamento(e), e });
    // Newest first; an unreadable date as the most distant past.
    std::stable_sort(outros.begin(), outros.end(), [](const Datado& a, const Datado& b) {
        // A dated event goes before an undated one, and two undated ones count as equal, so the
        // stable sort leaves them in the order they arrived.
        if (!a.dia || !b.dia)
            return a.dia.has_value() && !b.dia.has_value();
        return *a.dia > *b.dia;
    });
    c.proximos = proximos.mid(0, 3);
    // At most seven event rows when something is coming (3 + 4), six otherwise.
    const qsizetype maximo = proximos.isEmpty() ? 6 : 4;
    for (qsizetype i = 0; i < outros.size() && i < maximo; ++i)
        c.outros.append(outros.at(i).evento);
    return c;
}

ProventosDoAtivo::Linha ProventosDoAtivo::linha(
    const EventoProvento& evento, bool aReceber, const QDateTime& agora, bool oculto)
{
    Linha l;
    const QString tipo = evento.tipo.value_or(travessaoSecoes);
    l.tipo = aReceber ? tipo + QStringLiteral(" \u00B7 to receive") : tipo;
    // A missing total is formatted as zero, unlike a missing type or date, which becomes a dash.
    l.valor = Formato::dinheiro(evento.valor_total.value_or(0), true, oculto);
    // The first date present is the one used, in this order. If it cannot be read the row shows a
    // dash; the later fields are not tried.
    const std::optional<QString>& texto = evento.data_pagto
        ? evento.data_pagto
        : (evento.data_pagamento ? evento.data_pagamento : evento.data_com);
    const std::optional<QDateTime> data = texto ? Formato::dataISO(*texto) : std::nullopt;
    l.data = data ? Formato::diaMes(*data, agora) : travessaoSecoes;
    l.estimada = evento.pagamento_estimado.value_or(false);
    return l;
}

ProventosDoAtivo::ProventosDoAtivo(const Conteudo& c, const QDateTime& agora, QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("inspector.proventos"));
    // Read once, so all the amounts of the section are hidden or shown together.
    const bool oculto = Privacidade::ativo();
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(new TituloSecao(QStringLiteral("Dividends"), this));
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(0);
    // The Portfolio's figures, named as there: at today's quantity, not what
    // was received (the Dividends page's).
    if (c.recebido12m)
        linhas->addWidget(new LinhaEstatistica(QStringLiteral("Dividends 12m"),
            Formato::dinheiro(*c.recebido12m, true, oculto), CarteiraTheme::tinta(), Posicoes::ajudaProventos12m(),
            std::nullopt, nullptr, this));
    // The percentage is formatted without `oculto`, which only the amounts take.
    if (c.yoc)
        linhas->addWidget(new LinhaEstatistica(QStringLiteral("Yield on cost"),
            Formato::percentual(*c.yoc, 1, false), CarteiraTheme::tinta(), Posicoes::ajudaYieldOnCost(),
            std::nullopt, nullptr, this));
    for (const EventoProvento& e : c.proximos)
        linhas->addWidget(new LinhaProventoAtivo(linha(e, true, agora, oculto), this));
    for (const EventoProvento& e : c.outros)
        linhas->addWidget(new LinhaProventoAtivo(linha(e, false, agora, oculto), this));
    coluna->addLayout(linhas);
}

QList<Artigo> NoticiasDoAtivo::artigos(const QString& ticker, const QList<Artigo>& todos)
{
    QList<Artigo> r;
    const QString alvo = ticker.toUpper();
    // An absent list names nothing, the same as an empty one.
    const auto nomeia = [&alvo](const std::optional<QList<QString>>& lista) {
        if (!lista)
            return false;
        return std::any_of(
            lista->cbegin(), lista->cend(), [&alvo](const QString& t) { return t.toUpper() == alvo; });
    };
    for (const Artigo& a : todos) {
        if (r.size() >= limite)
            break;
        // One test over both lists, so an article naming the asset in both is added once.
        if (nomeia(a.tickers) || nomeia(a.tickers_em_carteira))
            r.append(a);
    }
    return r;
}

NoticiasDoAtivo::NoticiasDoAtivo(
    const QList<Artigo>& artigos, Relogio relogio, DovaAbridor abrir, QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("inspector.noticias"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(new TituloSecao(QStringLiteral("News"), this));
    LinhaNoticia::Opcoes opcoes;
    opcoes.compacta = true;
    opcoes.mostrarTicker = true;
    opcoes.abreAoClicar = true;
    // Draws every article given, with a divider after each, the last included. The limit is
    // applied in `artigos`, and an empty list would leave the heading alone.
    for (const Artigo& a : artigos) {
        coluna->addWidget(new LinhaNoticia(a, opcoes, relogio, abrir, this));
        coluna->addWidget(new DivisorLinha(this));
    }
}
