/*
 * Gives test fakes a default body for the operations of a service interface, so that a fake
 * overrides just the calls its test makes. An unscripted call returns a default-built task, and
 * its arguments are ignored. The class keeps no state of its own, so calls may come in any order.
 * Every method is marked override, which ties the list to `Base`: a signature changed there stops
 * this from compiling, and a new pure virtual leaves the fakes abstract until it gets a body here.
 */
#pragma once

#include "Api/CarteiraService.h"

// A portfolio service whose every operation ends at once as cancelled and
// that writes nowhere: test fakes derive from it and script only what they
// answer. `Base` is the service interface the fake stands in for.
template <class Base> class ServicoNuloDe : public Base {
public:
    // A fake that must pass for a service that writes to the server has to override this as well;
    // scripting the operations alone leaves it false.
    bool gravaNoServidor() const override { return false; }
    TarefaServico<CarteiraResposta> carteira() override { return {}; }
    TarefaServico<ProventosResposta> proventos() override { return {}; }
    TarefaServico<NoticiasResposta> noticias() override { return {}; }
    TarefaServico<Vazio> adicionar(const Cadastro&) override { return {}; }
    // This name has a second overload below, for a single entry. A fake that overrides one of them
    // hides the other from calls made on the fake's own type, unless it adds a using declaration;
    // calls through `Base` still reach both.
    TarefaServico<Vazio> editar(const EdicaoCadastro&) override { return {}; }
    TarefaServico<Vazio> registrar(const Movimento&) override { return {}; }
    TarefaServico<Vazio> removerAtivo(const QString&) override { return {}; }
    TarefaServico<LancamentosResposta> lancamentos(const QString&) override { return {}; }
    TarefaServico<Vazio> editar(const Lancamento&, const QString&) override { return {}; }
    TarefaServico<Vazio> excluir(const Lancamento&, const QString&) override { return {}; }
    TarefaServico<TodosLancamentosResposta> todosLancamentos(qint64, qint64) override { return {}; }
    TarefaServico<Vazio> ajustarEvento(const QString&, double) override { return {}; }
    TarefaServico<SerieResposta> serie(const QString&, const QString&) override { return {}; }
    TarefaServico<QList<TickerSugestao>> tickers(const QString&) override { return {}; }
    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao, TipoEvolucao) override { return {}; }
    TarefaServico<TopMovimentosResposta> topMovimentos() override { return {}; }
    TarefaServico<Mercado> mercado() override { return {}; }
    TarefaServico<PerfilConta> perfil() override { return {}; }
    TarefaServico<PerfilConta> salvarPerfil(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    TarefaServico<PerfilConta> completarPerfil(
        const std::optional<QString>&, const std::optional<QString>&) override
    {
        return {};
    }
    TarefaServico<NoticiasResposta> noticias(const FiltroNoticias&) override { return {}; }
    // The braces build the task, not its value: a fake that wants to answer "no summary" must
    // return a finished task holding an empty optional. The same goes for the other optional
    // results below.
    TarefaServico<std::optional<NoticiasResumo>> noticiasResumo(qint64) override { return {}; }
    TarefaServico<QList<NotificacoesResposta::Notificacao>> notificacoesNaoLidas() override { return {}; }
    TarefaServico<Vazio> marcarLidas(const QStringList&) override { return {}; }
    TarefaServico<Vazio> enviarContato(AssuntoContato, const QString&) override { return {}; }
    TarefaServico<QStringList> excluirConta() override { return {}; }
    TarefaServico<ResultadoImportacao> importar(
        const ExtratoLido&, ModoImportacao, QuantidadeImportacao, bool) override
    {
        return {};
    }
    TarefaServico<std::optional<PlanoImportacao>> previaImportacao(
        const ExtratoLido&, ModoImportacao, QuantidadeImportacao) override
    {
        return {};
    }
    TarefaServico<std::optional<AvisosResposta>> avisos(qint64) override { return {}; }
    TarefaServico<std::optional<qint64>> marcarAvisosVistos(const std::optional<QStringList>&) override
    {
        return {};
    }
    TarefaServico<PrefNotificacoes> preferenciasNotificacao() override { return {}; }
    TarefaServico<PrefNotificacoes> salvarPreferenciasNotificacao(
        const QMap<PrefNotificacoes::Chave, bool>&) override
    {
        return {};
    }
    TarefaServico<MetasCarteira> metas() override { return {}; }
    using Base::salvarMetas;
    // Declaring this overload would hide any others `Base` has under the same name, which is why
    // the using declaration stands before it.
    TarefaServico<MetasCarteira> salvarMetas(const MudancaPatrimonio&,
        const std::optional<QMap<QString, qint64>>&, const MudancaPatrimonio&) override
    {
        return {};
    }
};

// Compiled once in the test support library.
extern template class ServicoNuloDe<CarteiraService>;
// Users of these two types must link the library that instantiates them. Each line here needs its
// counterpart there, or the link fails; a different `Base` is instantiated wherever it is used.
extern template class ServicoNuloDe<ServicoPatrimonio>;

using ServicoNulo = ServicoNuloDe<CarteiraService>;
