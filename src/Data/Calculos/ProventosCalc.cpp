/*
 * Turns the list of dividend events into the figures shown as charts, tables, calendars and CSV
 * text, keeping nothing between calls but a few constant strings built on first use. Two readings
 * underlie the results: aReceber splits pending from paid events, and diaPagamento gives an event
 * its day. Figures for the 12-month window go through CalculosInterno, so they share one set of
 * bounds, while the year table and the month list filter by calendar date themselves. Grouping
 * uses a hash from key to list position, which keeps groups in first-met order until a stable
 * sort. For the yearly view, the list from anos feeds anoMostrado, whose year then goes to
 * tabelaAnual or csvAnual.
 */
#include "Calculos/ProventosCalc.h"

#include "Base/Fuso.h"
#include "Calculos/CalculosInterno.h"
#include "Calculos/Posicoes.h"
#include "Calculos/Resumo.h"
#include "Formato/Formato.h"
#include "Formato/Planilha.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace ProventosCalc {
namespace {

    // At most this many bars: fifty years of months.
    constexpr int maxBarras = 600;

    // Returns a reference to a static string, so callers can bind either this or an event's own
    // ticker to a const reference without a copy.
    const QString& semTicker()
    {
        static const QString s = QStringLiteral("\u2014");
        return s;
    }

    // "abr", "mai" …: the locale's abbreviated names without their period,
    // read once.
    const QString& mesCurto(int mes)
    {
        static const auto nomes = [] {
            std::array<QString, 12> n;
            for (int m = 1; m <= 12; ++m)
                n[m - 1] = Formato::ptBR().monthName(m, QLocale::ShortFormat).remove(u'.');
            return n;
        }();
        // The month must be 1 to 12; nothing here checks the index.
        return nomes[mes - 1];
    }

    // The year is cut to two padded digits: March 2025 gives "mar/25" and 2005 ends in "05". An
    // invalid day gives an empty text.
    QString mesAno(QDate dia)
    {
        if (!dia.isValid())
            return QString();
        return mesCurto(dia.month()) % u'/' % QString::asprintf("%02d", std::abs(dia.year()) % 100);
    }

    QString celulaCsv(const QString& texto)
    {
        return Planilha::celula(texto, u';');
    }

    // Stable order of the indices of `linhas` by total (largest first), then
    // by ticker.
    void ordenarLinhas(QList<LinhaAnual>& linhas)
    {
        // Totals are computed once per row and small keys are sorted instead of whole rows, since
        // total() adds twelve numbers on each call and a row carries all of them.
        struct Chave {
            double total;
            qsizetype i;
        };
        QList<Chave> chaves;
        chaves.reserve(linhas.size());
        for (qsizetype i = 0; i < linhas.size(); ++i)
            chaves.append({ linhas[i].total(), i });
        std::stable_sort(chaves.begin(), chaves.end(), [&](const Chave& a, const Chave& b) {
            if (a.total != b.total)
                return a.total > b.total;
            // Tickers are read through the index, so the rows must stay in place until the sort
            // has finished.
            return linhas[a.i].ticker < linhas[b.i].ticker;
        });
        QList<LinhaAnual> ordenadas;
        ordenadas.reserve(linhas.size());
        // Each index occurs once among the keys, so no row is moved from twice.
        for (const Chave& c : chaves)
            ordenadas.append(std::move(linhas[c.i]));
        linhas = std::move(ordenadas);
    }

} // namespace

QString Periodo::rotulo() const
{
    switch (caso()) {
    case tres:
        return QCoreApplication::translate("ProventosCalc", "3M");
    case seis:
        return QCoreApplication::translate("ProventosCalc", "6M");
    case doze:
        return QCoreApplication::translate("ProventosCalc", "12M");
    case tudo:
        return QCoreApplication::translate("ProventosCalc", "All");
    }
    return {};
}

double LinhaAnual::total() const
{
    double s = 0;
    for (double v : meses)
        s += v;
    return s;
}

bool aReceber(const EventoProvento& evento)
{
    // An event without a status counts as paid.
    return evento.status && *evento.status == u"receber";
}

std::optional<QDate> diaPagamento(const EventoProvento& evento)
{
    // The choice is by presence, not by whether the text parses: an unreadable data_pagto leaves
    // the event undated even when data_com holds a good day. The reference avoids copying the
    // text.
    const std::optional<QString>& texto = evento.data_pagto
        ? evento.data_pagto
        : (evento.data_pagamento ? evento.data_pagamento : evento.data_com);
    if (!texto)
        return std::nullopt;
    return Formato::diaISO(*texto);
}

QDateTime inicioDoMes(const QDateTime& instante)
{
    const QDate dia = CalculosInterno::diaDe(instante);
    if (!dia.isValid())
        return instante;
    const QDateTime inicio = Fuso::inicioDoDia(CalculosInterno::mesDe(dia));
    return inicio.isValid() ? inicio : instante;
}

Janela janela(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    const CalculosInterno::JanelaDias dias = CalculosInterno::janelaDias(resumo, hoje);
    // Without valid bounds the window shrinks to the single instant `hoje`.
    if (!dias.valida())
        return { hoje, hoje };
    QDateTime inicio = Fuso::inicioDoDia(dias.inicio);
    // The end is the last whole second of the final day, because the interval includes both of its
    // ends.
    QDateTime fim(dias.fim, QTime(23, 59, 59), Fuso::saoPaulo());
    return { inicio.isValid() ? inicio : hoje, fim.isValid() ? fim : hoje };
}

QList<EventoProvento> pagosNaJanela(const ProventosResposta& resposta, const QDateTime& hoje)
{
    QList<EventoProvento> saida;
    CalculosInterno::paraCadaPagoNaJanela(
        resposta.eventos, resposta.resumo, hoje, [&](const EventoProvento& e, QDate) { saida.append(e); });
    return saida;
}

QString rotuloJanela(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    const CalculosInterno::JanelaDias dias = CalculosInterno::janelaDias(resumo, hoje);
    return QCoreApplication::translate("ProventosCalc", "%1 to %2")
        .arg(mesAno(dias.inicio), mesAno(dias.fim));
}

// Yields are added up per ticker first, then averaged with each ticker's paid amount as weight. If
// one ticker has yields 1 and 1 on 100 paid in total and another has 6 on 300, the result is (2 ×
// 100 + 6 × 300) / 400 = 5.
std::optional<double> yieldOnCost(const QList<EventoProvento>& eventos,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    struct Soma {
        double yoc = 0;
        double valor = 0;
    };
    QList<Soma> somas; // in the order tickers are first met
    QHash<QString, qsizetype> indice;
    CalculosInterno::paraCadaPagoNaJanela(eventos, resumo, hoje, [&](const EventoProvento& e, QDate) {
        // An event without a yield is left out of the weights too, so its amount does not pull the
        // average down.
        if (!e.yoc_evento)
            return;
        const QString& ticker = e.ticker ? *e.ticker : semTicker();
        auto it = indice.constFind(ticker);
        if (it == indice.cend()) {
            // The list's size before the append is the new entry's position, so the insert has to
            // come first.
            it = indice.insert(ticker, somas.size());
            somas.append(Soma {});
        }
        somas[*it].yoc += *e.yoc_evento;
        somas[*it].valor += e.valor_total.value_or(0);
    });
    double s = 0;
    double ponderado = 0;
    for (const Soma& k : somas) {
        s += k.valor;
        ponderado += k.yoc * k.valor;
    }
    // Written as a negation so that a NaN sum also gives nothing; it also prevents a division by
    // zero.
    if (!(s > 0))
        return std::nullopt;
    // Rounds to two decimals.
    return std::round(ponderado / s * 100) / 100;
}

// Works on consecutive month numbers: it finds the first and last month, creates one empty bar for
// each month between them, then adds payments and estimates into the bars by offset. Months
// without any payment therefore still get a bar.
QList<Barra> barras(const QList<EventoProvento>& eventos, Periodo periodo,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje,
    const QMap<QDateTime, double>& estimados)
{
    using CalculosInterno::numeroDoMes;
    const QDate diaHoje = CalculosInterno::diaDe(hoje);
    if (!diaHoje.isValid())
        return {};
    const QDate m0 = CalculosInterno::mesDe(diaHoje);

    // Every dated event read once: its month, amount and state.
    struct Pagamento {
        int mes;
        double valor;
        bool receber;
    };
    QList<Pagamento> pagamentos;
    pagamentos.reserve(eventos.size());
    std::optional<int> maisAntigo;
    for (const EventoProvento& e : eventos) {
        const auto dia = diaPagamento(e);
        // An event without a readable day cannot be placed in a month and is left out of the
        // chart.
        if (!dia)
            continue;
        const int mes = numeroDoMes(*dia);
        pagamentos.append({ mes, e.valor_total.value_or(0), aReceber(e) });
        if (!maisAntigo || mes < *maisAntigo)
            maisAntigo = mes;
    }

    // The current month is one of the period's months, hence the 2 and 5 below: in April, three
    // months start at February.
    int primeiro = numeroDoMes(m0);
    switch (periodo.caso()) {
    case Periodo::tres:
        primeiro -= 2;
        break;
    case Periodo::seis:
        primeiro -= 5;
        break;
    case Periodo::doze:
        // Takes the start of the 12-month window rather than subtracting 11, so the bars begin
        // where the window's other figures do.
        primeiro = numeroDoMes(CalculosInterno::janelaDias(resumo, hoje).inicio);
        break;
    // Without any dated event the chart is the current month alone.
    case Periodo::tudo:
        primeiro = maisAntigo.value_or(primeiro);
        break;
    }

    // The longer periods reach the last of the twelve months the estimate
    // covers: it starts the month after this one, and a chart that stopped
    // at the eleventh would draw less than the estimate's total.
    const int n = periodo == Periodo::tres || estimados.isEmpty() ? 3 : periodo == Periodo::seis ? 6 : 12;
    // With today in April 2025 and a three-month horizon this is 1 July 2025. If the date
    // arithmetic leaves the valid range, the horizon falls back to the current month.
    const QDate horizonte = m0.addMonths(n).isValid() ? m0.addMonths(n) : m0;
    const int mesHorizonte = numeroDoMes(horizonte);

    // The last month: announced payments and positive estimates up to the
    // horizon extend the chart; past ones and later ones do not.
    int ultimo = numeroDoMes(m0);
    // Only pending payments push the end forward; a paid event dated after the current month gets
    // a bar only if something else extends the chart that far.
    for (const Pagamento& p : std::as_const(pagamentos))
        if (p.receber && p.mes <= mesHorizonte && p.mes > ultimo)
            ultimo = p.mes;
    for (auto it = estimados.cbegin(); it != estimados.cend(); ++it) {
        const QDate dia = CalculosInterno::diaDe(it.key());
        // Keys are first days of months, as is the horizon, so the comparison includes the
        // horizon's own month.
        if (it.value() > 0 && dia > m0 && dia <= horizonte)
            ultimo = std::max(ultimo, numeroDoMes(dia));
    }

    QList<Barra> saida;
    // Possible with the whole history when the oldest dated event lies beyond the last month
    // reached; the chart is then empty.
    if (primeiro > ultimo)
        return saida;
    // Bars are counted forward from the first month, so the cap cuts off the latest ones.
    const int quantos = std::min(ultimo - primeiro + 1, maxBarras);
    saida.reserve(quantos);
    for (int m = 0; m < quantos; ++m) {
        const QDate mes = CalculosInterno::mesDoNumero(primeiro + m);
        // Stops instead of skipping, because the lookup below relies on bar `i` being month
        // `primeiro + i` without gaps.
        if (!mes.isValid())
            break;
        saida.append({ Fuso::inicioDoDia(mes), 0, 0, 0 });
    }

    // Gives the bar's position for a month number, or -1 outside the chart. The subtraction is
    // done in 64 bits so that distant months cannot overflow it.
    const auto indiceDe = [&](int mes) -> qsizetype {
        const qint64 i = qint64(mes) - primeiro;
        return i >= 0 && i < saida.size() ? qsizetype(i) : -1;
    };
    // Amounts outside the bars are dropped. A pending payment from a past month still counts as
    // pending in that month's bar.
    for (const Pagamento& p : std::as_const(pagamentos))
        if (const qsizetype i = indiceDe(p.mes); i >= 0)
            (p.receber ? saida[i].aReceber : saida[i].pago) += p.valor;
    for (auto it = estimados.cbegin(); it != estimados.cend(); ++it) {
        const QDate dia = CalculosInterno::diaDe(it.key());
        // Estimates for months already over are ignored, while one for the current month is added
        // to its bar even though it did not extend the chart.
        if (!dia.isValid() || dia < m0)
            continue;
        if (const qsizetype i = indiceDe(numeroDoMes(dia)); i >= 0)
            saida[i].estimado += it.value();
    }
    return saida;
}

// Singular and plural names of shares and of FIIs are merged under the plural, and an event
// without a class counts as "Ações". Other names stay as they are, and classes with equal sums
// keep the order in which they were first met.
QList<SomaClasse> porClasse(const QList<EventoProvento>& eventos,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    static const QString acoes = QStringLiteral("Ações");
    static const QString fiis = QStringLiteral("FIIs");
    QList<SomaClasse> somas;
    QHash<QString, qsizetype> indice;
    CalculosInterno::paraCadaPagoNaJanela(eventos, resumo, hoje, [&](const EventoProvento& e, QDate) {
        QString chave;
        if (!e.classe || *e.classe == u"Ação" || *e.classe == acoes)
            chave = acoes;
        else if (*e.classe == u"FII" || *e.classe == fiis)
            chave = fiis;
        else
            chave = *e.classe;
        auto it = indice.constFind(chave);
        if (it == indice.cend()) {
            it = indice.insert(chave, somas.size());
            somas.append({ chave, 0 });
        }
        somas[*it].valor += e.valor_total.value_or(0);
    });
    std::stable_sort(somas.begin(), somas.end(),
        [](const SomaClasse& a, const SomaClasse& b) { return a.valor > b.valor; });
    return somas;
}

QList<int> anos(const QList<EventoProvento>& eventos, const QDateTime& hoje)
{
    QList<int> saida;
    for (const EventoProvento& e : eventos) {
        // Pending payments do not open a year, which matches tabelaAnual: a year listed here has
        // at least one row there.
        if (aReceber(e))
            continue;
        if (const auto dia = diaPagamento(e); dia && !saida.contains(dia->year()))
            saida.append(dia->year());
    }
    if (saida.isEmpty()) {
        if (const QDate dia = CalculosInterno::diaDe(hoje); dia.isValid())
            saida.append(dia.year());
        return saida;
    }
    std::sort(saida.begin(), saida.end(), std::greater<int>());
    return saida;
}

TabelaAnual tabelaAnual(const QList<EventoProvento>& eventos, int ano)
{
    TabelaAnual tabela;
    QHash<QString, qsizetype> indice;
    for (const EventoProvento& e : eventos) {
        if (aReceber(e))
            continue;
        const auto dia = diaPagamento(e);
        if (!dia)
            continue;
        int a = 0, mes = 0, d = 0;
        // Splits the date once for both the year test and the month column.
        dia->getDate(&a, &mes, &d);
        if (a != ano)
            continue;
        const QString& ticker = e.ticker ? *e.ticker : semTicker();
        auto it = indice.constFind(ticker);
        if (it == indice.cend()) {
            it = indice.insert(ticker, tabela.linhas.size());
            tabela.linhas.append({ ticker, {} });
        }
        tabela.linhas[*it].meses[mes - 1] += e.valor_total.value_or(0);
    }
    // Sorted only after all events are added, since the order depends on the finished totals and
    // sorting changes the positions held in `indice`.
    ordenarLinhas(tabela.linhas);
    for (const LinhaAnual& l : std::as_const(tabela.linhas))
        for (int m = 0; m < 12; ++m)
            tabela.totaisMes[m] += l.meses[m];
    return tabela;
}

int anoMostrado(const QList<int>& anos, int ano)
{
    if (anos.isEmpty() || anos.contains(ano))
        return ano;
    // Relies on `anos` being sorted newest first: with 2025 and 2023 listed, asking for 2024 gives
    // 2025.
    return anos.first();
}

QString nomeCsvAnual(int ano)
{
    return QStringLiteral("proventos-") + QString::number(ano) + QStringLiteral(".csv");
}

QString csvAnual(const QList<EventoProvento>& eventos, int ano, bool oculto)
{
    // Fixed names, so the header's months depend neither on the locale data nor on the
    // translation.
    static const QString nomesMeses[12]
        = { QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
              QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
              QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez") };
    const TabelaAnual tabela = tabelaAnual(eventos, ano);
    // When values are hidden, every number becomes the same three bullets, zeros and totals
    // included; tickers remain readable.
    const auto numero = [oculto](double v) {
        return Planilha::numero(
            oculto ? QStringLiteral("\u2022\u2022\u2022") : Posicoes::numeroPlanilha(v, 2), u';');
    };

    QString texto;
    texto.reserve((tabela.linhas.size() + 2) * 96);
    texto += celulaCsv(QCoreApplication::translate("ProventosCalc", "Asset"));
    for (const QString& m : nomesMeses)
        texto += u';' % celulaCsv(m);
    texto += u';' % celulaCsv(QCoreApplication::translate("ProventosCalc", "Total")) % u'\n';

    // Writes one line and adds up its own last cell, so the same code serves the tickers and the
    // closing totals row, whose last cell is the year's grand total.
    const auto linha = [&](const QString& rotulo, const std::array<double, 12>& meses) {
        texto += celulaCsv(rotulo);
        double soma = 0;
        for (double v : meses) {
            texto += u';' % numero(v);
            soma += v;
        }
        texto += u';' % numero(soma) % u'\n';
    };
    for (const LinhaAnual& l : tabela.linhas)
        linha(l.ticker, l.meses);
    linha(QCoreApplication::translate("ProventosCalc", "Total"), tabela.totaisMes);
    return texto;
}

// The limit counts payments, not days: with two payments on the 5th, two on the 9th and a limit of
// 3, the second day holds only one.
QList<DiaCalendario> calendario(const QList<EventoProvento>& eventos, const QDateTime& hoje, int limite)
{
    QList<DiaCalendario> dias;
    if (limite <= 0)
        return dias;
    const QList<EventoProvento> proximos = Resumo::proximos({ eventos, std::nullopt, std::nullopt }, hoje);
    QDate diaAtual;
    const qsizetype n = std::min<qsizetype>(limite, proximos.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QDate dia = diaPagamento(proximos[i]).value_or(QDate());
        // Sorted by day: a day is met once, in a run.
        if (dias.isEmpty() || dia != diaAtual) {
            diaAtual = dia;
            dias.append({ Fuso::inicioDoDia(dia), {} });
        }
        dias.last().eventos.append(proximos[i]);
    }
    return dias;
}

ProventosDoAtivo doAtivo(const QList<EventoProvento>& eventos, const QString& ticker,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    // Tickers are compared in upper case; an event without one matches only an empty `ticker`.
    const QString alvo = ticker.toUpper();
    QList<EventoProvento> doTicker;
    for (const EventoProvento& e : eventos)
        if ((e.ticker ? e.ticker->toUpper() : QString()) == alvo)
            doTicker.append(e);

    ProventosDoAtivo r;
    struct Datado {
        std::optional<QDate> dia;
        const EventoProvento* evento;
    };
    // Holds pointers into `doTicker`, which must not change until the events have been copied into
    // the result. The day is parsed once per event instead of at each comparison.
    QList<Datado> pagos;
    for (const EventoProvento& e : std::as_const(doTicker))
        if (!aReceber(e))
            pagos.append({ diaPagamento(e), &e });
    std::stable_sort(pagos.begin(), pagos.end(), [](const Datado& a, const Datado& b) {
        // Two undated events compare as equal, which the sort requires, and keep their original
        // order.
        if (!a.dia || !b.dia)
            return a.dia && !b.dia; // undated last
        return *a.dia > *b.dia;
    });
    r.pagos.reserve(pagos.size());
    for (const Datado& d : std::as_const(pagos))
        r.pagos.append(*d.evento);

    r.proximos = Resumo::proximos({ doTicker, std::nullopt, std::nullopt }, hoje);

    // Adds up this asset's own events in the window; the yield stays empty unless at least one of
    // them carries one.
    CalculosInterno::paraCadaPagoNaJanela(r.pagos, resumo, hoje, [&](const EventoProvento& e, QDate) {
        r.total12m += e.valor_total.value_or(0);
        if (e.yoc_evento)
            r.yoc = r.yoc.value_or(0) + *e.yoc_evento;
    });
    // With the server's per-asset figures, the yield on cost is the one Top
    // payers shows for the asset (received ÷ amount invested), so the asset's
    // panel and the list never name two figures alike.
    if (resumo && resumo->por_ativo && !resumo->por_ativo->isEmpty()) {
        // Clears the sum made from events even if the asset turns out to be missing from the list
        // or has no positive 12-month payment; it then shows no yield. `total12m` still comes from
        // the events.
        r.yoc.reset();
        for (const auto& p : *resumo->por_ativo)
            if (p.ticker.toUpper() == alvo && p.pago_12m && *p.pago_12m > 0)
                r.yoc = p.yoc;
    }
    return r;
}

// Any day inside the month selects it, since both sides are reduced to their month before
// comparing. Undated events are left out, and a missing amount sorts as zero.
QList<EventoProvento> doMes(const QList<EventoProvento>& eventos, const QDateTime& mes)
{
    const QDate alvo = CalculosInterno::mesDe(CalculosInterno::diaDe(mes));
    if (!alvo.isValid())
        return {};
    QList<EventoProvento> saida;
    for (const EventoProvento& e : eventos)
        if (const auto dia = diaPagamento(e); dia && CalculosInterno::mesDe(*dia) == alvo)
            saida.append(e);
    std::stable_sort(saida.begin(), saida.end(), [](const EventoProvento& a, const EventoProvento& b) {
        return a.valor_total.value_or(0) > b.valor_total.value_or(0);
    });
    return saida;
}

} // namespace ProventosCalc
