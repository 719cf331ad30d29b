#pragma once

#include "Api/CarteiraService.h"
#include "Base/Relogio.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The portfolio service of the demo: no account and no server. Reads answer
// from the sample files of the folder, each re-dated to the clock's now
// (`RelogioDemonstracao`), or from data generated for the clock's instant
// (price series, market movers and indicators, ticker suggestions, the
// transactions of four tickers, five account alerts). Writes change nothing:
// they fail with `ApiErro::somenteLeitura`, and the store, which asks
// `gravaNoServidor` first, changes its own copy instead.
//
// The sample files are `<pasta>/<name>.json`, compiled into the program as
// the resource folder ":/Fixtures". A file that cannot be read fails the
// operations that need it with `CarteiraServiceError::fixtureAusente`; one
// that does not decode, with the reader's error. Nothing is kept between
// calls: every answer reads its files again. The work is small and done at
// once; the answer still arrives through the event loop, as every task's does.
class FixtureCarteiraService final : public ServicoPatrimonio {
public:
    explicit FixtureCarteiraService(Relogio relogio, QString pasta = FixtureCarteiraService::pastaPadrao());

    // The sample files compiled into the program.
    static QString pastaPadrao();

    const QString& pasta() const { return m_pasta; }

    TarefaServico<CarteiraResposta> carteira() override;
    TarefaServico<ProventosResposta> proventos() override;
    TarefaServico<NoticiasResposta> noticias() override;
    bool gravaNoServidor() const override { return false; }
    TarefaServico<Vazio> adicionar(const Cadastro& cadastro) override;
    TarefaServico<Vazio> editar(const EdicaoCadastro& edicao) override;
    TarefaServico<Vazio> registrar(const Movimento& movimento) override;
    TarefaServico<Vazio> removerAtivo(const QString& ticker) override;
    TarefaServico<LancamentosResposta> lancamentos(const QString& ticker) override;
    TarefaServico<Vazio> editar(const Lancamento& lancamento, const QString& ticker) override;
    TarefaServico<Vazio> excluir(const Lancamento& lancamento, const QString& ticker) override;
    TarefaServico<TodosLancamentosResposta> todosLancamentos(qint64 limite, qint64 offset) override;
    TarefaServico<Vazio> ajustarEvento(const QString& ticker, double fator) override;
    TarefaServico<SerieResposta> serie(const QString& ticker, const QString& range) override;
    TarefaServico<QList<TickerSugestao>> tickers(const QString& busca) override;
    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo) override;
    TarefaServico<TopMovimentosResposta> topMovimentos() override;
    TarefaServico<Mercado> mercado() override;
    TarefaServico<PerfilConta> perfil() override;
    TarefaServico<PerfilConta> salvarPerfil(
        const QString& nome, const QString& emailContato, const QString& telefone) override;
    TarefaServico<PerfilConta> completarPerfil(
        const std::optional<QString>& nome, const std::optional<QString>& emailContato) override;
    TarefaServico<NoticiasResposta> noticias(const FiltroNoticias& filtro) override;
    TarefaServico<std::optional<NoticiasResumo>> noticiasResumo(qint64 dias) override;
    TarefaServico<QList<NotificacoesResposta::Notificacao>> notificacoesNaoLidas() override;
    TarefaServico<Vazio> marcarLidas(const QStringList& ids) override;
    TarefaServico<Vazio> enviarContato(AssuntoContato assunto, const QString& mensagem) override;
    TarefaServico<QStringList> excluirConta() override;
    TarefaServico<ResultadoImportacao> importar(const ExtratoLido& extrato, ModoImportacao modo,
        QuantidadeImportacao quantidade, bool confirmar) override;
    TarefaServico<std::optional<PlanoImportacao>> previaImportacao(
        const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade) override;
    TarefaServico<std::optional<AvisosResposta>> avisos(qint64 limite) override;
    TarefaServico<std::optional<qint64>> marcarAvisosVistos(const std::optional<QStringList>& ids) override;
    TarefaServico<PrefNotificacoes> preferenciasNotificacao() override;
    TarefaServico<PrefNotificacoes> salvarPreferenciasNotificacao(
        const QMap<PrefNotificacoes::Chave, bool>& mudancas) override;
    TarefaServico<MetasCarteira> metas() override;
    using CarteiraService::salvarMetas;
    TarefaServico<MetasCarteira> salvarMetas(const MudancaPatrimonio& patrimonio,
        const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda) override;

    // The sample composition; with a planned contribution, its suggested split
    // from the map of "carteira-composicao-aportes" (absent when the map has
    // none for that amount). Never absent.
    TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) override;
    // The whole sample file; the month is not looked at.
    TarefaServico<std::optional<IndicesMensais>> indicesMensais(
        std::optional<Rentabilidade::ChaveMes> desde) override;

    // Generated answers: pure functions of their arguments.

    // The transactions of PETR4, ITUB4, VALE3 and MGLU3 (others have none),
    // days of the recording moved to sessions up to the demo's market day by
    // the rule of the sample files' days (`RelogioDemonstracao::moverDia`),
    // newest first.
    static QList<Lancamento> lancamentosDemo(const QString& ticker, const QDateTime& hoje);
    // Five account alerts, aged from `agora`; two of them unseen.
    static QList<AvisoConta> avisosDemo(const QDateTime& agora);
    // The fixed indicators, updated an hour before `agora` (the IFIX yield a
    // week before, so it shows as late).
    static Mercado mercadoDemo(const QDateTime& agora);
    // The fixed suggestions whose ticker or name holds the search, ignoring
    // case and accents; nothing for an empty search.
    static QList<TickerSugestao> sugestoesDemo(const QString& busca);
    // A random walk back from the position's price, one close a day up to
    // today: 30, 90, 180 or 365 points for "1m", "3m", "6m" and anything else.
    // No ticker and no points for a ticker not held or without a price.
    static SerieResposta serieDemo(const CarteiraResposta& carteira, const QString& ticker,
        const QString& range, const QDateTime& agora);
    // The listed positions, in the portfolio's order, as today's market.
    static TopMovimentosResposta movimentosDemo(const CarteiraResposta& carteira);

private:
    template <class T> Resultado<T, FalhaServico> ler(const QString& nome) const;
    template <class T> Resultado<T, FalhaServico> ler(const QString& nome, const QDateTime& instante) const;

    QDateTime agora() const;

    Relogio m_relogio;
    QString m_pasta;
};
