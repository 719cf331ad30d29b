/*
 * Answers portfolio requests by decoding sample files, calling the generators or returning a fixed
 * value, and hands each result back as a ready task. File reads go through `ler`, which loads the
 * bytes, moves their dates to the given instant and then decodes them, so a failure at either step
 * reaches the caller as that operation's failure. Some answers are reworked after decoding: news
 * is filtered and paged, the returns table is shifted, and a contribution is looked up in a second
 * file. The members hold just the clock and the folder, so no call depends on an earlier one.
 */
#include "Store/FixtureCarteiraService.h"

#include "Api/ApiCarteiraService.h"
#include "Calculos/FeedNoticias.h"
#include "Store/RelogioDemonstracao.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Gives a refused operation a task of its own result type that has already failed, so the
// arguments are never looked at.
template <class T> TarefaServico<T> somenteLeitura()
{
    return servicoPronto<T>(falha(FalhaServico(ApiErro::somenteLeitura())));
}

// The returns table places a month by its year and its place in that year,
// which no quoted text carries: it moves here by the months the month texts
// moved, each year's total compounded again from the months it now holds.
void moverAnos(QList<BlocoRentabilidade::Ano>& anos, qint64 meses)
{
    // With no shift the table keeps the totals written in the file, which compounding again could
    // round differently.
    if (meses == 0 || anos.isEmpty())
        return;
    // Keyed by the new year. The map's ascending order puts the years back in sequence and makes
    // its last entry the latest one.
    QMap<qint64, QList<std::optional<double>>> porAno;
    for (const BlocoRentabilidade::Ano& a : std::as_const(anos)) {
        // Entries past the twelfth are ignored; a shorter list is read to its end.
        for (qsizetype i = 0; i < std::min<qsizetype>(a.meses.size(), 12); ++i) {
            // An empty month creates no entry, so a year left without any month drops out of the
            // table. The bound on the year keeps the multiplication below far from overflow.
            if (!a.meses.at(i) || std::llabs(a.ano) > 1000000)
                continue;
            // Months are counted from January of year 0. November 2024 (i = 10) moved by 3 gives
            // 2024 * 12 + 13 = 24301, which is year 2025, place 1: February.
            const qint64 t = a.ano * 12 + i + meses;
            // Division rounds toward zero, so negative counts need their own floor: t = -1 gives
            // year -1, and the place below becomes -1 + 12 = 11.
            const qint64 ano = t >= 0 ? t / 12 : -((-t + 11) / 12);
            QList<std::optional<double>>& lista = porAno[ano];
            // Must come before the write by index: a new year starts as an empty list, and this
            // fills it with twelve absent months. On later visits it changes nothing. Two source
            // years can share one list: moved by 3, October to December 2023 and January to
            // September 2024 all land in 2024.
            lista.resize(12);
            lista[t - ano * 12] = a.meses.at(i);
        }
    }
    // The old rows can go now, since the map holds copies of their months.
    anos.clear();
    for (auto it = porAno.begin(); it != porAno.end(); ++it) {
        BlocoRentabilidade::Ano a { it.key(), it.value(), std::nullopt };
        // The latest year runs to its last month, as the server writes it.
        if (std::next(it) == porAno.end())
            while (!a.meses.isEmpty() && !a.meses.last())
                a.meses.removeLast();
        // An absent month counts as a factor of 1. Months of 10 and -5 give 1.10 * 0.95 = 1.045, a
        // total of 4.5.
        double fator = 1;
        for (const std::optional<double>& m : std::as_const(a.meses))
            fator *= m ? 1 + *m / 100 : 1;
        // Rounds the percentage to two decimals.
        a.total = std::round((fator - 1) * 10000) / 100;
        anos.append(std::move(a));
    }
}

// The sample evolution of the short periods: the last months of the 12-month
// file, without its returns block.
EvolucaoResposta ultimosMeses(EvolucaoResposta evolucao, qsizetype meses)
{
    // Counts points from the end: 12 points cut to 3 start at index 9. A series already short
    // enough stays whole, which also keeps the start index from going negative.
    if (evolucao.serie.size() > meses)
        evolucao.serie = evolucao.serie.sliced(evolucao.serie.size() - meses);
    evolucao.rentabilidade.reset();
    return evolucao;
}

// Three, six and twelve months share one file; `evolucao` cuts the first two down afterwards.
QString arquivoEvolucao(PeriodoEvolucao periodo)
{
    switch (periodo.caso()) {
    case PeriodoEvolucao::vinteQuatro:
        return QStringLiteral("evolucao-patrimonio-24m");
    case PeriodoEvolucao::trintaSeis:
        return QStringLiteral("evolucao-patrimonio-36m");
    case PeriodoEvolucao::tudo:
        return QStringLiteral("evolucao-patrimonio-tudo");
    case PeriodoEvolucao::tres:
    case PeriodoEvolucao::seis:
    case PeriodoEvolucao::doze:
        break;
    }
    return QStringLiteral("evolucao-patrimonio-12m");
}

} // namespace

FixtureCarteiraService::FixtureCarteiraService(Relogio relogio, QString pasta)
    : m_relogio(std::move(relogio)), m_pasta(std::move(pasta))
{
}

QString FixtureCarteiraService::pastaPadrao()
{
    return QStringLiteral(":/Fixtures");
}

QDateTime FixtureCarteiraService::agora() const
{
    // Without a clock, the system time in UTC is used.
    return m_relogio ? m_relogio() : QDateTime::currentDateTimeUtc();
}

template <class T> Resultado<T, FalhaServico> FixtureCarteiraService::ler(const QString& nome) const
{
    // For operations that need the instant just once. One that also uses it elsewhere should take
    // `agora()` itself and pass it on.
    return ler<T>(nome, agora());
}

template <class T>
Resultado<T, FalhaServico> FixtureCarteiraService::ler(const QString& nome, const QDateTime& instante) const
{
    QFile arquivo(m_pasta + u'/' + nome + QStringLiteral(".json"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(CarteiraServiceError::fixtureAusente(nome));
    const QByteArray dados = arquivo.readAll();
    // `readAll` returns whatever it got before an error, so the error is checked before a partial
    // text can reach the decoder.
    if (arquivo.error() != QFileDevice::NoError)
        return falha(CarteiraServiceError::fixtureAusente(nome));
    // The dates move in the raw text, before decoding, so the decoded values already carry the new
    // ones.
    auto lido = Json::decodificar<T>(RelogioDemonstracao::ajustar(dados, instante));
    if (!lido)
        return falha(std::move(lido).erro());
    return std::move(lido).valor();
}

// ---- reads from the sample files ----

TarefaServico<CarteiraResposta> FixtureCarteiraService::carteira()
{
    return servicoPronto(ler<CarteiraResposta>(QStringLiteral("carteira-get")));
}

TarefaServico<ProventosResposta> FixtureCarteiraService::proventos()
{
    return servicoPronto(ler<ProventosResposta>(QStringLiteral("proventos-eventos")));
}

TarefaServico<NoticiasResposta> FixtureCarteiraService::noticias()
{
    return servicoPronto(ler<NoticiasResposta>(QStringLiteral("news-feed")));
}

TarefaServico<NoticiasResposta> FixtureCarteiraService::noticias(const FiltroNoticias& filtro)
{
    // The market scope has its own sample file; any other scope reads the same file as the
    // unfiltered news.
    const bool mercado = filtro.escopo == FiltroNoticias::Escopo::mercado;
    auto lido
        = ler<NoticiasResposta>(mercado ? QStringLiteral("news-feed-mercado") : QStringLiteral("news-feed"));
    if (!lido)
        return servicoPronto<NoticiasResposta>(falha(lido.erro()));

    const QList<Artigo> filtrados = DemoNoticias::filtrar(lido->artigos, filtro);
    // At least 1, because the size divides the total below; at most 50 articles a page.
    const qint64 tamanho = std::clamp<qint64>(filtro.limite, 1, 50);
    const qint64 pagina = std::max<qint64>(filtro.pagina, 1);
    // A page far past the end gives an empty page, not an overflow.
    const qint64 total = filtrados.size();
    // The page is compared before multiplying. With 45 articles and 20 a page the bound is 45 / 20
    // + 1 = 3: page 3 starts at 40 and holds 5, while page 4 starts at 45 and is empty.
    const qint64 inicio = pagina - 1 >= total / tamanho + 1 ? total : (pagina - 1) * tamanho;

    NoticiasResposta resposta;
    if (inicio < total)
        resposta.artigos = filtrados.sliced(inicio, std::min(tamanho, total - inicio));
    // Counts all the articles that passed the filter, not just those on this page.
    resposta.total = total;
    resposta.tickers_carteira = lido->tickers_carteira;
    resposta.escopo = filtro.escopo.rawValue();
    return servicoPronto<NoticiasResposta>(std::move(resposta));
}

TarefaServico<std::optional<NoticiasResumo>> FixtureCarteiraService::noticiasResumo(qint64)
{
    // The number of days is ignored: the same summary answers any period.
    return servicoPronto(ler<std::optional<NoticiasResumo>>(QStringLiteral("noticias-resumo")));
}

TarefaServico<EvolucaoResposta> FixtureCarteiraService::evolucao(PeriodoEvolucao periodo, TipoEvolucao)
{
    // Read once, so the dates in the file and the shift of the returns table come from the same
    // instant even if the clock changes month in between.
    const QDateTime instante = agora();
    auto lido = ler<EvolucaoResposta>(arquivoEvolucao(periodo), instante);
    if (lido && lido->rentabilidade)
        moverAnos(lido->rentabilidade->anos, RelogioDemonstracao::deslocamento(instante).meses);
    // A failed read skips this branch and is passed on below. The type of evolution asked for does
    // not change the answer.
    if (lido && (periodo == PeriodoEvolucao::tres || periodo == PeriodoEvolucao::seis))
        return servicoPronto<EvolucaoResposta>(
            ultimosMeses(std::move(lido).valor(), periodo == PeriodoEvolucao::tres ? 3 : 6));
    return servicoPronto(std::move(lido));
}

TarefaServico<MetasCarteira> FixtureCarteiraService::metas()
{
    return servicoPronto(ler<MetasCarteira>(QStringLiteral("carteira-metas")));
}

TarefaServico<std::optional<ComposicaoCarteira>> FixtureCarteiraService::composicao(
    std::optional<double> aporte)
{
    using R = Resultado<std::optional<ComposicaoCarteira>, FalhaServico>;
    auto lido = ler<ComposicaoCarteira>(QStringLiteral("carteira-composicao"));
    if (!lido)
        return servicoPronto<std::optional<ComposicaoCarteira>>(falha(lido.erro()));
    ComposicaoCarteira composicao = std::move(lido).valor();

    // The key is the text the request to the server would carry, so the demo
    // answers the same amounts alike. An amount that sends no text (not
    // finite) asks for nothing, like the request.
    const ApiCarteiraService::Itens consulta = ApiCarteiraService::consultaAporte(aporte);
    // Without a contribution to ask about, the suggestion already in the composition file stays.
    if (!consulta.isEmpty()) {
        using Mapa = QMap<QString, ComposicaoCarteira::ProximoAporte>;
        // A failure here does not fail the answer: an unreadable or null map counts as empty, so
        // the suggestion is cleared and the composition still arrives.
        const auto mapa = ler<std::optional<Mapa>>(QStringLiteral("carteira-composicao-aportes"));
        const Mapa aportes = mapa ? mapa->value_or(Mapa()) : Mapa();
        // The lookup is by exact text, so the file's keys must be written the way `consultaAporte`
        // writes amounts.
        const auto it = aportes.constFind(consulta.first().second);
        if (it != aportes.cend())
            composicao.proximo_aporte = *it;
        else
            composicao.proximo_aporte.reset();
    }
    return servicoPronto<std::optional<ComposicaoCarteira>>(
        R(std::optional<ComposicaoCarteira>(std::move(composicao))));
}

TarefaServico<std::optional<IndicesMensais>> FixtureCarteiraService::indicesMensais(
    std::optional<Rentabilidade::ChaveMes>)
{
    return servicoPronto(ler<std::optional<IndicesMensais>>(QStringLiteral("indices-mensais")));
}

// ---- generated answers ----

TarefaServico<LancamentosResposta> FixtureCarteiraService::lancamentos(const QString& ticker)
{
    // Upper case both for the lookup and in the answer, so "petr4" finds the transactions of
    // PETR4.
    const QString t = ticker.toUpper();
    LancamentosResposta resposta;
    resposta.ticker = t;
    resposta.lancamentos = lancamentosDemo(t, agora());
    return servicoPronto<LancamentosResposta>(std::move(resposta));
}

TarefaServico<SerieResposta> FixtureCarteiraService::serie(const QString& ticker, const QString& range)
{
    // The series starts from the portfolio that `carteira` answers, so its price agrees with the
    // position shown. The range goes on unchecked to `serieDemo`.
    auto lido = ler<CarteiraResposta>(QStringLiteral("carteira-get"));
    if (!lido)
        return servicoPronto<SerieResposta>(falha(lido.erro()));
    return servicoPronto<SerieResposta>(serieDemo(lido.valor(), ticker, range, agora()));
}

TarefaServico<QList<TickerSugestao>> FixtureCarteiraService::tickers(const QString& busca)
{
    return servicoPronto<QList<TickerSugestao>>(sugestoesDemo(busca));
}

TarefaServico<TopMovimentosResposta> FixtureCarteiraService::topMovimentos()
{
    // Movers are taken from the same sample portfolio, so a failed read of it fails this answer
    // too.
    auto lido = ler<CarteiraResposta>(QStringLiteral("carteira-get"));
    if (!lido)
        return servicoPronto<TopMovimentosResposta>(falha(lido.erro()));
    return servicoPronto<TopMovimentosResposta>(movimentosDemo(lido.valor()));
}

TarefaServico<Mercado> FixtureCarteiraService::mercado()
{
    return servicoPronto<Mercado>(mercadoDemo(agora()));
}

TarefaServico<std::optional<AvisosResposta>> FixtureCarteiraService::avisos(qint64 limite)
{
    const QList<AvisoConta> todos = avisosDemo(agora());
    AvisosResposta resposta;
    // `first` needs a count within the list: a negative limit becomes 0 and a large one the full
    // size.
    resposta.avisos = todos.first(std::clamp<qint64>(limite, 0, todos.size()));
    // Counted over the full list, not the part returned, so a limit of 1 still reports both unseen
    // alerts.
    resposta.nao_vistos
        = std::count_if(todos.cbegin(), todos.cend(), [](const AvisoConta& a) { return a.visto != true; });
    return servicoPronto<std::optional<AvisosResposta>>(std::optional<AvisosResposta>(std::move(resposta)));
}

// ---- fixed answers ----

TarefaServico<PerfilConta> FixtureCarteiraService::perfil()
{
    return servicoPronto<PerfilConta>(PerfilConta {});
}

TarefaServico<QList<NotificacoesResposta::Notificacao>> FixtureCarteiraService::notificacoesNaoLidas()
{
    return servicoPronto<QList<NotificacoesResposta::Notificacao>>(QList<NotificacoesResposta::Notificacao>());
}

TarefaServico<Vazio> FixtureCarteiraService::marcarLidas(const QStringList&)
{
    // Succeeds without recording anything, unlike the writes further down, which fail.
    return servicoPronto<Vazio>(Vazio {});
}

TarefaServico<std::optional<qint64>> FixtureCarteiraService::marcarAvisosVistos(
    const std::optional<QStringList>&)
{
    // Succeeds with no count. The alerts are generated anew on each call, so their unseen number
    // does not go down.
    return servicoPronto<std::optional<qint64>>(std::optional<qint64>());
}

TarefaServico<PrefNotificacoes> FixtureCarteiraService::preferenciasNotificacao()
{
    // No switch stored: each shows its default.
    PrefNotificacoes prefs;
    // Each known switch is listed as available, whether or not it has a stored value.
    for (PrefNotificacoes::Chave chave : PrefNotificacoes::Chave::todos())
        prefs.disponiveis.insert(chave);
    return servicoPronto<PrefNotificacoes>(std::move(prefs));
}

// ---- statements: checked and previewed here, nothing saved ----

TarefaServico<ResultadoImportacao> FixtureCarteiraService::importar(
    const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade, bool confirmar)
{
    // Confirmation comes before any look at the statement, so an unconfirmed call gets this error
    // even when the data is also bad.
    if (!confirmar)
        return servicoPronto<ResultadoImportacao>(falha(ErroImportacao(ErroImportacao::semConfirmacao)));
    // Refused as an import to the server would refuse it.
    if (auto erro = CorpoImportacao::conferir(extrato.dados, extrato.tipo))
        return servicoPronto<ResultadoImportacao>(falha(std::move(*erro)));
    // A statement with no usable lines fails here, with the ignored ones passed to the error,
    // before the portfolio is read.
    if (extrato.previa.linhas.isEmpty())
        return servicoPronto<ResultadoImportacao>(falha(ErroImportacao::semAtivos(extrato.previa.ignoradas)));
    auto carteira = ler<CarteiraResposta>(QStringLiteral("carteira-get"));
    if (!carteira)
        return servicoPronto<ResultadoImportacao>(falha(carteira.erro()));
    // The result is worked out against the sample positions and not stored: `carteira` answers the
    // same positions afterwards, and a second import starts from them again.
    return servicoPronto<ResultadoImportacao>(
        ResultadoImportacao::simular(extrato.previa, carteira->ativos, modo, quantidade));
}

TarefaServico<std::optional<PlanoImportacao>> FixtureCarteiraService::previaImportacao(
    const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade)
{
    using O = std::optional<PlanoImportacao>;
    // The same check of the data as in `importar`, but with no confirmation, and an empty preview
    // is not refused here: it goes on to the plan.
    if (auto erro = CorpoImportacao::conferir(extrato.dados, extrato.tipo))
        return servicoPronto<O>(falha(std::move(*erro)));
    auto carteira = ler<CarteiraResposta>(QStringLiteral("carteira-get"));
    if (!carteira)
        return servicoPronto<O>(falha(carteira.erro()));
    PlanoImportacao plano = PlanoImportacao::local(extrato.previa, carteira->ativos, modo, quantidade);
    // Shown as the plan a server brought back.
    plano.doServidor = true;
    return servicoPronto<O>(O(std::move(plano)));
}

// ---- writes: the demo has no account to write to ----

TarefaServico<Vazio> FixtureCarteiraService::adicionar(const Cadastro&)
{
    return somenteLeitura<Vazio>();
}

TarefaServico<Vazio> FixtureCarteiraService::editar(const EdicaoCadastro&)
{
    return somenteLeitura<Vazio>();
}

TarefaServico<Vazio> FixtureCarteiraService::registrar(const Movimento&)
{
    return somenteLeitura<Vazio>();
}

TarefaServico<Vazio> FixtureCarteiraService::removerAtivo(const QString&)
{
    return somenteLeitura<Vazio>();
}

TarefaServico<Vazio> FixtureCarteiraService::editar(const Lancamento&, const QString&)
{
    return somenteLeitura<Vazio>();
}

TarefaServico<Vazio> FixtureCarteiraService::excluir(const Lancamento&, const QString&)
{
    return somenteLeitura<Vazio>();
}

// Refused although it asks for a list; transactions are available per ticker through
// `lancamentos`.
TarefaServico<TodosLancamentosResposta> FixtureCarteiraService::todosLancamentos(qint64, qint64)
{
    return somenteLeitura<TodosLancamentosResposta>();
}

TarefaServico<Vazio> FixtureCarteiraService::ajustarEvento(const QString&, double)
{
    return somenteLeitura<Vazio>();
}

TarefaServico<PerfilConta> FixtureCarteiraService::salvarPerfil(
    const QString&, const QString&, const QString&)
{
    return somenteLeitura<PerfilConta>();
}

TarefaServico<PerfilConta> FixtureCarteiraService::completarPerfil(
    const std::optional<QString>&, const std::optional<QString>&)
{
    return somenteLeitura<PerfilConta>();
}

TarefaServico<Vazio> FixtureCarteiraService::enviarContato(AssuntoContato, const QString&)
{
    return somenteLeitura<Vazio>();
}

TarefaServico<QStringList> FixtureCarteiraService::excluirConta()
{
    return somenteLeitura<QStringList>();
}

// The changes are dropped, so `preferenciasNotificacao` goes on answering with nothing stored.
TarefaServico<PrefNotificacoes> FixtureCarteiraService::salvarPreferenciasNotificacao(
    const QMap<PrefNotificacoes::Chave, bool>&)
{
    return somenteLeitura<PrefNotificacoes>();
}

// The targets sent are dropped, and `metas` keeps answering from its sample file.
TarefaServico<MetasCarteira> FixtureCarteiraService::salvarMetas(
    const MudancaPatrimonio&, const std::optional<QMap<QString, qint64>>&, const MudancaPatrimonio&)
{
    return somenteLeitura<MetasCarteira>();
}
