// The demo's generated answers: fixed tables placed around the clock's
// instant, and answers derived from the sample portfolio.

#include "Base/Texto.h"
#include "Registros/Movimento.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/RelogioDemonstracao.h"

#include <QHashFunctions>

#include <cmath>

namespace {

// Turns fixed rows into transactions, notices and search suggestions, and derives a price history
// and a movers list from the portfolio it is given. No method here reads the clock: the instant
// comes in as a parameter and dates are placed relative to it. Transactions go through
// RelogioDemonstracao, so they stay in step with the re-dated sample files, while notices and
// market stamps are plain subtractions from the instant. The tables hold UTF-16 literals, and
// their rows become strings as each answer is built.
struct LinhaLancamento {
    const char16_t* ticker;
    int mesesAtras;
    int dia;
    const char16_t* tipo;
    double qtd;
    double preco;
};

// The history behind the four positions of the sample portfolio that show
// transactions, as months before the recording's and days of those months
// (all sessions); the sample positions hold what these rows add up to, with
// the day trade left out of the average cost.
constexpr LinhaLancamento tabelaLancamentos[] = {
    { u"PETR4", 13, 10, u"compra", 780, 31.50 },
    { u"PETR4", 2, 8, u"venda", 400, 36.00 },
    { u"PETR4", 0, 4, u"venda", 150, 38.00 },
    { u"ITUB4", 13, 13, u"compra", 620, 30.10 },
    { u"ITUB4", 4, 15, u"venda", 300, 33.00 },
    { u"ITUB4", 0, 6, u"venda", 120, 36.50 },
    { u"VALE3", 13, 14, u"compra", 360, 64.20 },
    { u"VALE3", 2, 21, u"venda", 200, 65.00 },
    { u"VALE3", 0, 11, u"venda", 50, 62.00 },
    { u"MGLU3", 13, 17, u"compra", 1310, 12.40 },
    { u"MGLU3", 7, 9, u"venda", 1000, 11.00 },
    { u"MGLU3", 0, 12, u"compra", 200, 9.20 },
    { u"MGLU3", 0, 12, u"venda", 200, 9.40 },
};

// The two bodies tell the same event, the second without its money amounts (percentages stay), so
// a change to one usually needs the same change in the other.
struct LinhaAviso {
    const char16_t* id;
    const char16_t* tipo;
    const char16_t* grupo;
    const char16_t* titulo;
    const char16_t* corpo;
    const char16_t* corpoSemValores;
    const char16_t* destino;
    const char16_t* ticker; // null: none
    const char16_t* card; // null: none
    qint64 idadeHoras;
    bool visto;
};

// Rows run from the newest to the oldest (1, 5, 27, 30 and 76 hours). avisosDemo does not sort, so
// a new row must be placed by its age.
constexpr LinhaAviso tabelaAvisos[] = {
    { u"demo-1", u"fechamento", u"carteira", u"Hoje na sua carteira",
        u"Sua carteira subiu 2,1% hoje (+R$ 1.840,20). Maior alta: PETR4 +6,2%.",
        u"Sua carteira subiu 2,1% hoje. Maior alta: PETR4 +6,2%.", u"carteira", nullptr, u"hoje", 1, false },
    { u"demo-2", u"provento_recebido", u"proventos", u"Provento recebido",
        u"MXRF11 pagou R$ 42,10 (rendimento).", u"MXRF11 pagou um rendimento.", u"proventos", u"MXRF11",
        nullptr, 5, false },
    { u"demo-3", u"fato_relevante", u"noticias", u"Fato relevante: VALE3",
        u"Vale comunica aprovação de programa de recompra de ações",
        u"Vale comunica aprovação de programa de recompra de ações", u"noticias", u"VALE3", nullptr, 27,
        true },
    { u"demo-4", u"vencimento_rf", u"metas", u"Tesouro Selic 2029 vence em 30 dias",
        u"R$ 20.400,00 no vencimento.", u"Faltam 30 dias para o vencimento.", u"ativo", u"TESOURO-SELIC-2029",
        nullptr, 30, true },
    { u"demo-5", u"resumo_semanal", u"resumo", u"Sua semana na carteira",
        u"+0,8% na semana, R$ 210,00 em proventos e 2 pagamentos na próxima semana.",
        u"+0,8% na semana e 2 pagamentos na próxima semana.", u"inicio", nullptr, nullptr, 76, true },
};

struct Sugestao {
    const char16_t* ticker;
    const char16_t* nome;
};

// Matches come back in row order, with no ranking by how well they fit.
constexpr Sugestao tabelaSugestoes[] = {
    { u"PETR4", u"Petrobras PN" },
    { u"PETR3", u"Petrobras ON" },
    { u"ITUB4", u"Itaú Unibanco PN" },
    { u"VALE3", u"Vale ON" },
    { u"WEGE3", u"WEG ON" },
    { u"MXRF11", u"Maxi Renda FII" },
    { u"ITSA4", u"Itaúsa PN" },
    { u"ITUB3", u"Itaú Unibanco ON" },
    { u"IRDM11", u"Iridium Recebíveis FII" },
};

QString texto(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Keeps a missing value (null) apart from an empty text.
std::optional<QString> talvez(const char16_t* t)
{
    return t ? std::optional<QString>(texto(t)) : std::nullopt;
}

// The move to UTC has to come before the literal Z is added: 19:00 in São Paulo is written as
// 22:00:00Z. Fractions of a second are dropped.
QString instanteISO(const QDateTime& instante)
{
    return instante.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

// Case and accents do not count in the ticker search.
QString dobrado(QStringView t)
{
    return Texto::semDiacriticos(t).toCaseFolded();
}

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double centavos(double valor)
{
    return std::round(valor * 100) / 100;
}

} // namespace

// An unknown ticker gives an empty list. Rows are walked backwards, so the table must keep each
// ticker's rows oldest first; for a purchase and a sale on one day, the later row comes out first.
QList<Lancamento> FixtureCarteiraService::lancamentosDemo(const QString& ticker, const QDateTime& hoje)
{
    QList<Lancamento> saida;
    // The rows are days of the recording, moved by the rule every sample
    // file's days follow, so trades and dividends keep their order.
    const RelogioDemonstracao::Deslocamento deslocamento = RelogioDemonstracao::deslocamento(hoje);
    // Without a market day the rows could not be moved and would show the recording's dates, so
    // none are given.
    if (!deslocamento.pregao.isValid())
        return saida;
    const QDate gravacao = RelogioDemonstracao::diaReferencia();
    // Counting months from the first day avoids the clamping that addMonths does at the end of
    // short months.
    const QDate mesGravacao(gravacao.year(), gravacao.month(), 1);
    QList<const LinhaLancamento*> linhas;
    for (const LinhaLancamento& l : tabelaLancamentos)
        if (texto(l.ticker) == ticker)
            linhas.append(&l);
    // Newest first: the ticker's rows from the last.
    for (qsizetype numero = linhas.size() - 1; numero >= 0; --numero) {
        const LinhaLancamento& l = *linhas.at(numero);
        // A row 13 months back on day 10 goes from 2026-11-01 to 2025-10-01, and nine days more
        // give 2025-10-10.
        const QDate gravado = mesGravacao.addMonths(-l.mesesAtras).addDays(l.dia - 1);
        const QDate data = RelogioDemonstracao::moverDia(gravado, deslocamento);
        if (!data.isValid())
            continue;
        // The id uses the row's place among its ticker's rows, with the oldest at 0, so it does
        // not change with the date and a skipped row leaves a gap. The total is quantity times
        // price, with no costs: 780 at 31.50 gives 24,570.
        saida.append(Lancamento {
            .id = QStringLiteral("demo-%1-%2").arg(ticker).arg(numero),
            .tipo = texto(l.tipo),
            .qtd = l.qtd,
            .preco = l.preco,
            .total = l.qtd * l.preco,
            .data = Movimento::dia(data),
        });
    }
    return saida;
}

QList<AvisoConta> FixtureCarteiraService::avisosDemo(const QDateTime& agora)
{
    QList<AvisoConta> saida;
    for (const LinhaAviso& l : tabelaAvisos) {
        // An age of 27 hours seen from 22:00Z on the 17th gives 19:00Z on the 16th. One string
        // serves as both creation and release time.
        const QString quando = instanteISO(agora.addSecs(-l.idadeHoras * 3600));
        AvisoConta::Rota rota;
        rota.destino = texto(l.destino);
        rota.ticker = talvez(l.ticker);
        rota.card = talvez(l.card);
        saida.append(AvisoConta {
            .id = texto(l.id),
            .tipo = texto(l.tipo),
            .grupo = texto(l.grupo),
            .titulo = texto(l.titulo),
            .corpo = texto(l.corpo),
            .corpo_sem_valores = texto(l.corpoSemValores),
            .rota = rota,
            .criado_em = quando,
            .liberado_em = quando,
            .entregue = true,
            .visto = l.visto,
        });
    }
    return saida;
}

// The figures are constants; only their update times follow the instant.
Mercado FixtureCarteiraService::mercadoDemo(const QDateTime& agora)
{
    Mercado m;
    m.selic = 13.75;
    m.ipca12m = 4.6;
    m.dolar = 5.65;
    m.ifixDY = 11.5;
    m.ibovAno = 7.7;
    // Every key but the yield's is stamped one hour back. Walking chaves() means a new key gets a
    // stamp too, though its value must still be set above.
    const QDateTime umaHora = agora.addSecs(-3600).toUTC();
    for (const QString& chave : Mercado::chaves())
        if (chave != u"ifix_dy_12m")
            m.atualizados.insert(chave, umaHora);
    // A week old in the user's own calendar, so the yield shows as late.
    const QDateTime semana = agora.toLocalTime().addDays(-7);
    // If the local date cannot be formed, the yield is left without a stamp.
    if (semana.isValid())
        m.atualizados.insert(QStringLiteral("ifix_dy_12m"), semana.toUTC());
    return m;
}

// Finds the text anywhere in the ticker or the name, with both sides folded alike, so "recebiveis"
// finds "Recebíveis".
QList<TickerSugestao> FixtureCarteiraService::sugestoesDemo(const QString& busca)
{
    QList<TickerSugestao> saida;
    const QString procurado = dobrado(busca);
    // Every string contains the empty string, so without this an empty search would list the whole
    // table.
    if (procurado.isEmpty())
        return saida;
    for (const Sugestao& s : tabelaSugestoes)
        if (dobrado(texto(s.ticker)).contains(procurado) || dobrado(texto(s.nome)).contains(procurado))
            saida.append(TickerSugestao { texto(s.ticker), texto(s.nome), std::nullopt });
    return saida;
}

// Walks backwards from the portfolio's price with a small pseudo-random step per day, then
// reverses the result, so the last point is today's price to the cent. The points are calendar
// days, weekends included.
SerieResposta FixtureCarteiraService::serieDemo(
    const CarteiraResposta& carteira, const QString& ticker, const QString& range, const QDateTime& agora)
{
    const auto ativo = std::find_if(
        carteira.ativos.cbegin(), carteira.ativos.cend(), [&](const Ativo& a) { return a.ticker == ticker; });
    // Written as a negated comparison so that NaN is refused along with zero and negatives;
    // infinity needs its own test. The answer is then empty, without even the ticker.
    if (ativo == carteira.ativos.cend() || !ativo->preco || !(*ativo->preco > 0)
        || !std::isfinite(*ativo->preco))
        return SerieResposta {};

    // An unrecognised range falls through to 365 points.
    const int n = range == u"1m" ? 30 : range == u"3m" ? 90 : range == u"6m" ? 180 : 365;

    // The same walk for the same ticker throughout a run.
    const qint64 h = qint64(qHash(ticker));
    // The remainder is taken before the absolute value, which would overflow on the lowest 64-bit
    // integer. A hash of -12345 gives -2345, then 2345, then a seed of 2352.
    quint64 s = quint64(std::llabs(h % 10000)) + 7;
    QList<double> precos { *ativo->preco };
    precos.reserve(n);
    for (int k = 1; k < n; ++k) {
        // The product is meant to wrap modulo 2^64, which is only defined for unsigned integers.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 31 bits scaled by 2^-31 give a value from 0 up to but not including 1, so the
        // daily change below stays within 1.5% either way.
        const double u = double(s >> 33) * std::ldexp(1.0, -31);
        const double r = (u - 0.5) * 0.03;
        // Dividing gives the day before: 100 after a rise of 1% came from 99.01. The divisor is at
        // least 0.985, so prices stay positive.
        precos.append(precos.last() / (1 + r));
    }

    SerieResposta serie;
    serie.ticker = ticker;
    const QDateTime local = agora.toLocalTime();
    for (int i = 0; i < n; ++i) {
        // With n = 30, i = 0 is 29 days ago and takes precos[29], and i = 29 is today and takes
        // precos[0].
        const QDateTime dia = local.addDays(i - n + 1);
        serie.serie.append(SerieResposta::Ponto { Movimento::dia(dia), centavos(precos.at(n - 1 - i)) });
    }
    return serie;
}

// Lists the portfolio's assets in their own order, without sorting by change. An asset with no
// class is kept.
TopMovimentosResposta FixtureCarteiraService::movimentosDemo(const CarteiraResposta& carteira)
{
    // The comparison is exact and case-sensitive, hence the two spellings of the first class.
    static const QStringList foraDaBolsa { QStringLiteral("Renda Fixa"), QStringLiteral("Renda fixa"),
        QStringLiteral("Fundos"), QStringLiteral("Outros"), QStringLiteral("Caixa"),
        QStringLiteral("Cripto") };
    TopMovimentosResposta resposta;
    for (const Ativo& a : carteira.ativos)
        if (!a.classe || !foraDaBolsa.contains(*a.classe))
            resposta.tickers.append({ a.ticker, a.nome, a.varPct, a.preco });
    return resposta;
}
