#pragma once

#include "Api/CarteiraService.h"
#include "Patrimonio/FonteCarteira.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>

// The requests of one operation, in the order made. Each waits until the test
// answers it, unless an answer is set beforehand: then it ends at once.
template <class Args, class T> struct Pedidos {
    struct Pedido {
        Args args;
        Promessa<T, FalhaServico> promessa;
        std::shared_ptr<bool> cancelado = std::make_shared<bool>(false);
    };

    QList<Pedido> lista;
    std::optional<Resultado<T, FalhaServico>> pronta;

    TarefaServico<T> pedir(Args args)
    {
        Pedido p { std::move(args), {} };
        p.promessa.aoCancelar([c = p.cancelado] { *c = true; });
        lista.append(p);
        if (pronta)
            p.promessa.cumprir(*pronta);
        return p.promessa.tarefa();
    }

    qsizetype quantos() const { return lista.size(); }
    const Args& args(qsizetype i) const { return lista.at(i).args; }
    bool cancelado(qsizetype i) const { return *lista.at(i).cancelado; }
    void responder(qsizetype i, T valor) const { lista.at(i).promessa.cumprir(std::move(valor)); }
    void falhar(qsizetype i, FalhaServico erro) const
    {
        lista.at(i).promessa.cumprir(falha(std::move(erro)));
    }
    void falhar(qsizetype i) const { falhar(i, ApiErro::http(500, std::nullopt, std::nullopt)); }
};

// A net-worth service whose evolution, composition, indices and price series
// the test answers. Every other operation ends at once as cancelled.
class ServicoPatrimonioFalso final : public ServicoPatrimonio {
public:
    struct ArgsEvolucao {
        PeriodoEvolucao periodo;
        TipoEvolucao tipo;
    };
    struct ArgsSerie {
        QString ticker;
        QString range;
    };

    Pedidos<ArgsEvolucao, EvolucaoResposta> evolucoes;
    Pedidos<std::optional<double>, std::optional<ComposicaoCarteira>> composicoes;
    Pedidos<std::optional<Rentabilidade::ChaveMes>, std::optional<IndicesMensais>> indices;
    Pedidos<ArgsSerie, SerieResposta> series;

    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo) override
    {
        return evolucoes.pedir({ periodo, tipo });
    }
    TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) override
    {
        return composicoes.pedir(aporte);
    }
    TarefaServico<std::optional<IndicesMensais>> indicesMensais(
        std::optional<Rentabilidade::ChaveMes> desde) override
    {
        return indices.pedir(desde);
    }
    TarefaServico<SerieResposta> serie(const QString& ticker, const QString& range) override
    {
        return series.pedir({ ticker, range });
    }

    bool gravaNoServidor() const override { return true; }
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
    TarefaServico<QList<TickerSugestao>> tickers(const QString&) override { return {}; }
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

// A store the test switches by hand: mode, e-mail and service.
struct LojaTeste {
    QString modo = QStringLiteral("conta");
    std::optional<QString> email = QStringLiteral("ana@exemplo.com.br");
    std::shared_ptr<CarteiraService> servico;

    FonteCarteira fonte()
    {
        return { [this] { return modo; }, [this] { return email; }, [this] { return servico; } };
    }
};
