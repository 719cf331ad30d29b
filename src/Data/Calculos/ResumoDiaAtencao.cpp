/*
 * Collects the items that ask for attention by running independent checks over the portfolio, the
 * dividend events and the news, each appending to one list. The order of those checks in atencao()
 * is the order of the result, and every check caps its own contribution. The two event searches
 * share a pattern: work out today's start and the window's end in the caller's zone, keep the
 * events inside, then sort them by date through porData(). maisPesado() works out the heaviest
 * position, which becomes an item only above a threshold.
 */
#include "Calculos/ResumoDiaAtencao.h"

#include "Calculos/ResumoApoio.h"
#include "Formato/Formato.h"

#include <algorithm>
#include <utility>

namespace ResumoDia {
namespace {

    // The calendar day that holds `agora` in the caller's zone, and its start.
    struct Hoje {
        QDateTime inicioDoDia;
        QDate dia;
    };

    Hoje hojeEm(const QDateTime& agora, const QTimeZone& calendario)
    {
        // The day is taken in the caller's zone and its start asked of the same zone, because a
        // clock change can make a day begin at an hour other than 00:00.
        const QDate dia = agora.toTimeZone(calendario).date();
        return { dia.startOfDay(calendario), dia };
    }

    // The start of the day `dias` after today; nothing when it cannot be formed.
    std::optional<QDateTime> diasDepois(const Hoje& j, int dias, const QTimeZone& calendario)
    {
        const QDateTime fim = j.dia.addDays(dias).startOfDay(calendario);
        // Both ends are checked, so an invalid `agora` or zone yields no window and the callers
        // return an empty list.
        if (!j.inicioDoDia.isValid() || !fim.isValid())
            return std::nullopt;
        return fim;
    }

    // Events in a stable order of the day each one stands for.
    QList<EventoProvento> porData(QList<std::pair<QDateTime, EventoProvento>> comData)
    {
        std::stable_sort(
            comData.begin(), comData.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<EventoProvento> lista;
        lista.reserve(comData.size());
        // The list was passed by value, so its events can be moved out once the dates have served
        // for sorting.
        for (auto& par : comData)
            lista.append(std::move(par.second));
        return lista;
    }

    // The name of fixed income, funds and cash, which say little by their
    // ticker; the ticker of everything else.
    QString tituloDe(const Ativo& a)
    {
        // With no default branch, the compiler can warn here when a new case is added to the
        // enumeration.
        switch (a.tipoCadastro().caso()) {
        case TipoCadastro::rendaFixa:
        case TipoCadastro::fundos:
        case TipoCadastro::outros:
            return a.nomeExibicao().value_or(a.ticker);
        case TipoCadastro::bolsa:
        case TipoCadastro::cripto:
            break;
        }
        return a.ticker;
    }

    bool fatoNaJanela(const Artigo& a, const QDateTime& desde, const QDateTime& ate)
    {
        // Comparing the optional with true treats an absent flag like false. A fact that touches
        // no ticker in the portfolio is dropped as well.
        if (a.fato_relevante != true || !a.tickers_em_carteira || a.tickers_em_carteira->isEmpty())
            return false;
        const auto quando = a.publicadoEm();
        // An article without a readable publication time is left out; both ends of the window
        // count as inside.
        return quando && *quando >= desde && *quando <= ate;
    }

    // The first signal of each position that passes `escolhe`, heaviest
    // positions first, at most `limite` of them.
    template <class Item, class Escolhe>
    void sinaisDe(const QList<const Ativo*>& ordem, qsizetype limite, Escolhe escolhe, QList<Atencao>& lista)
    {
        qsizetype achados = 0;
        for (const Ativo* a : ordem) {
            // The limit counts positions, not signals: a position with three matching signals adds
            // one item and uses one place.
            if (achados == limite)
                return;
            if (!a->sinais)
                continue;
            const auto s = std::find_if(a->sinais->cbegin(), a->sinais->cend(), escolhe);
            if (s == a->sinais->cend())
                continue;
            lista.append({ Item { a->ticker, tituloDe(*a), s->texto } });
            ++achados;
        }
    }

} // namespace

QString Atencao::id() const
{
    // One overload per alternative of the variant: a new alternative without its own overload here
    // does not compile. The single-item kinds need no suffix, while the others add the ticker or
    // the article's identifier to tell items apart.
    struct Nome {
        QString operator()(const FatoRelevante& f) const
        {
            return QStringLiteral("fato-") % f.artigo.identificador();
        }
        QString operator()(const Proventos&) const { return QStringLiteral("proventos"); }
        QString operator()(const Concentracao& c) const { return QStringLiteral("conc-") % c.ticker; }
        QString operator()(const Evento& e) const { return QStringLiteral("evento-") % e.ticker; }
        QString operator()(const DataCom&) const { return QStringLiteral("data-com"); }
        QString operator()(const Sinal& s) const { return QStringLiteral("sinal-") % s.ticker; }
        QString operator()(const Vencimento& v) const { return QStringLiteral("venc-") % v.ticker; }
    };
    return std::visit(Nome {}, item);
}

QList<Atencao> atencao(const CarteiraResposta& carteira, const ProventosResposta& proventos,
    const std::optional<NoticiasResumo>& noticias, const QDateTime& agora, const QTimeZone& calendario)
{
    // The list is never sorted afterwards, so moving a block below moves its items in the result.
    // This order differs from that of `Caso`.
    QList<Atencao> lista;

    // Material facts filed since the start of yesterday; the hour past the
    // clock keeps a filing stamped a little ahead of this machine.
    const Hoje j = hojeEm(agora, calendario);
    // If yesterday's start cannot be formed, the window shrinks to begin at `agora` instead of
    // comparing against an invalid time.
    QDateTime desde = j.dia.addDays(-1).startOfDay(calendario);
    if (!desde.isValid())
        desde = agora;
    const QDateTime ate = agora.addSecs(3600);
    if (noticias && noticias->atencao) {
        qsizetype fatos = 0;
        for (const Artigo& a : *noticias->atencao) {
            // The first two matches in the order received are kept; later ones are not compared
            // with them.
            if (fatos == 2)
                break;
            if (fatoNaJanela(a, desde, ate)) {
                lista.append({ Atencao::FatoRelevante { a } });
                ++fatos;
            }
        }
    }

    // All payments share a single item, which is added only when there is at least one, so an item
    // of this kind never holds an empty list. The record dates below follow the same rule.
    if (auto pagamentos = proventosAReceber(proventos, agora, calendario); !pagamentos.isEmpty())
        lista.append({ Atencao::Proventos { std::move(pagamentos) } });
    if (auto datas = dataComProxima(proventos, agora, calendario); !datas.isEmpty())
        lista.append({ Atencao::DataCom { std::move(datas) } });

    // Pointers avoid copying every position just to sort; they point into `carteira`, so they must
    // not outlive this call.
    QList<const Ativo*> porValor;
    porValor.reserve(carteira.ativos.size());
    for (const Ativo& a : carteira.ativos)
        porValor.append(&a);
    std::stable_sort(porValor.begin(), porValor.end(), [](const Ativo* a, const Ativo* b) {
        return ResumoApoio::chaveDecrescente(ResumoApoio::valorPosicao(*a))
            > ResumoApoio::chaveDecrescente(ResumoApoio::valorPosicao(*b));
    });
    // The two searches are independent, so one position can appear both with a high-severity
    // signal and with a near maturity. `::Sinal` is the position's record, not the nested
    // Atencao::Sinal.
    sinaisDe<Atencao::Sinal>(
        porValor, 2, [](const ::Sinal& s) { return s.gravidade == u"alta"; }, lista);
    sinaisDe<Atencao::Vencimento>(
        porValor, 2, [](const ::Sinal& s) { return s.tipo == u"vencimento_proximo"; }, lista);

    // Strictly above 20 percent: a weight of exactly 20 adds nothing.
    if (const auto pesado = maisPesado(carteira); pesado && pesado->peso > 20)
        lista.append(
            { Atencao::Concentracao { pesado->ativo.ticker, tituloDe(pesado->ativo), pesado->peso } });

    // Only the first flagged position in the portfolio's own order is reported, whatever its
    // value.
    const auto suspeito = std::find_if(carteira.ativos.cbegin(), carteira.ativos.cend(),
        [](const Ativo& a) { return a.evento_suspeito == true; });
    if (suspeito != carteira.ativos.cend())
        lista.append({ Atencao::Evento { suspeito->ticker, tituloDe(*suspeito) } });

    return lista;
}

QList<EventoProvento> proventosAReceber(
    const ProventosResposta& p, const QDateTime& agora, const QTimeZone& calendario)
{
    const Hoje j = hojeEm(agora, calendario);
    // The end is the start of the 30th day ahead: on 1 March it is 31 March at the day's start.
    // That instant itself is included, anything later on 31 March is not.
    const auto fim = diasDepois(j, 30, calendario);
    if (!fim)
        return {};
    QList<std::pair<QDateTime, EventoProvento>> comData;
    for (const EventoProvento& e : p.eventos) {
        // Written as a negated comparison so that NaN is rejected along with 0, negatives and an
        // absent amount. An event without a status is not "pago" and stays in.
        if (e.status == u"pago" || !(e.valor_total.value_or(0) > 0))
            continue;
        const auto data = ResumoApoio::dataPagamento(e);
        if (data && *data >= j.inicioDoDia && *data <= *fim)
            comData.append({ *data, e });
    }
    return porData(std::move(comData));
}

QList<EventoProvento> dataComProxima(
    const ProventosResposta& p, const QDateTime& agora, const QTimeZone& calendario)
{
    const Hoje j = hojeEm(agora, calendario);
    const auto fim = diasDepois(j, 7, calendario);
    if (!fim)
        return {};
    QList<std::pair<QDateTime, EventoProvento>> comData;
    for (const EventoProvento& e : p.eventos) {
        // No amount is required here, unlike in proventosAReceber(): a record date matters even
        // before the value is known.
        if (!e.data_com || e.status == u"pago")
            continue;
        // A text that gives no date drops the event. The window has the same inclusive ends as for
        // payments, seven days long.
        const auto data = Formato::dataISO(*e.data_com);
        if (data && *data >= j.inicioDoDia && *data <= *fim)
            comData.append({ *data, e });
    }
    // By the day each text stands for: "05/03/2026" and "2026-03-03" compared
    // as text would put 5 March first.
    return porData(std::move(comData));
}

std::optional<MaisPesado> maisPesado(const CarteiraResposta& c)
{
    // The total is summed first because any position without a weight of its own needs it as the
    // divisor.
    double total = 0;
    for (const Ativo& a : c.ativos)
        total += ResumoApoio::valorPosicao(a);
    std::optional<MaisPesado> maior;
    for (const Ativo& a : c.ativos) {
        // Without a weight and with no positive total the position counts as 0 but still competes,
        // so the result is absent only for an empty portfolio.
        double peso = 0;
        if (a.peso)
            peso = *a.peso;
        else if (total > 0)
            peso = ResumoApoio::valorPosicao(a) / total * 100;
        // Strictly larger: the first of equal weights stays.
        if (!maior || ResumoApoio::chaveDecrescente(peso) > ResumoApoio::chaveDecrescente(maior->peso))
            maior = MaisPesado { a, peso };
    }
    return maior;
}

} // namespace ResumoDia
