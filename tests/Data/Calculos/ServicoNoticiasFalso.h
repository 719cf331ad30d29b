#pragma once

#include "Api/CarteiraService.h"

#include <QList>

#include <utility>

// A portfolio service whose news answers the test releases one by one. Every
// other operation ends at once as cancelled.
class ServicoNoticiasFalso final : public CarteiraService {
public:
    struct Pedido {
        FiltroNoticias filtro;
        Promessa<NoticiasResposta, FalhaServico> promessa;
    };

    // The news requests in the order they were made.
    QList<Pedido> pedidos;

    qsizetype quantos() const { return pedidos.size(); }
    const FiltroNoticias& filtro(qsizetype i) const { return pedidos.at(i).filtro; }
    void responder(qsizetype i, NoticiasResposta r) const { pedidos.at(i).promessa.cumprir(std::move(r)); }
    void falhar(qsizetype i) const
    {
        pedidos.at(i).promessa.cumprir(falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt))));
    }

    TarefaServico<NoticiasResposta> noticias(const FiltroNoticias& filtro) override
    {
        pedidos.append({ filtro, {} });
        return pedidos.last().promessa.tarefa();
    }
    bool gravaNoServidor() const override { return false; }

    TarefaServico<CarteiraResposta> carteira() override { return {}; }
    TarefaServico<ProventosResposta> proventos() override { return {}; }
    TarefaServico<NoticiasResposta> noticias() override { return {}; }
    TarefaServico<Vazio> adicionar(const Cadastro&) override { return {}; }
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
    TarefaServico<std::optional<NoticiasResumo>> noticiasResumo(qint64) override { return {}; }
    TarefaServico<QList<NotificacoesResposta::Notificacao>> notificacoesNaoLidas() override { return {}; }
    TarefaServico<Vazio> marcarLidas(const QStringList&) override { return {}; }
    TarefaServico<Vazio> enviarContato(AssuntoContato, const QString&) override { return {}; }
    TarefaServico<QStringList> excluirConta() override { return {}; }
    TarefaServico<ResultadoImportacao> importar(
        const QString&, TipoArquivoImportacao, ModoImportacao, QuantidadeImportacao, bool) override
    {
        return {};
    }
    TarefaServico<std::optional<PlanoImportacao>> previaImportacao(
        const QString&, TipoArquivoImportacao, ModoImportacao, QuantidadeImportacao) override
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
    TarefaServico<MetasCarteira> salvarMetas(const MudancaPatrimonio&,
        const std::optional<QMap<QString, qint64>>&, const MudancaPatrimonio&) override
    {
        return {};
    }
};
