#pragma once

#include "Api/CarteiraService.h"
#include "Rede/ClienteHTTP.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ContaService;

// The signed-in account's portfolio over the maker's HTTPS API: one request
// per operation, under <api base>/api/, with the account's bearer token, one
// token refresh and one repeat after a 401, and the hosted backend's table
// for the market indicators.
//
// Holds only the account service and the transport; no state of its own, so
// any number of operations run at once. The transport must outlive the
// account service; an operation that outlives the account service fails with
// `semSessao`.
class ApiCarteiraService final : public ServicoPatrimonio {
public:
    using Itens = QList<std::pair<QString, QString>>;
    // Turns a refused answer (status, body) into the operation's failure.
    using MapaErro = std::function<FalhaServico(int status, const QByteArray& dados)>;

    static constexpr std::chrono::seconds tempoPadrao { 30 };
    static constexpr std::chrono::seconds tempoImportacao { 90 };
    static constexpr std::chrono::seconds tempoPlano { 60 };
    static constexpr std::chrono::seconds tempoTabela { 20 }; // the hosted table

    ApiCarteiraService(ContaService& conta, ClienteHTTP& http);
    ~ApiCarteiraService() override;
    ApiCarteiraService(const ApiCarteiraService&) = default;
    ApiCarteiraService& operator=(const ApiCarteiraService&) = default;

    TarefaServico<CarteiraResposta> carteira() override;
    TarefaServico<ProventosResposta> proventos() override;
    TarefaServico<NoticiasResposta> noticias() override;
    bool gravaNoServidor() const override { return true; }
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

    TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) override;
    TarefaServico<std::optional<IndicesMensais>> indicesMensais(
        std::optional<Rentabilidade::ChaveMes> desde) override;

    // Bodies and queries the client builds itself.

    // A ticker as the API expects it: upper-cased, not trimmed.
    static QString tickerEnviado(const QString& ticker);
    // The edit of one transaction: six members, "observacao" empty when absent.
    static QJsonObject corpoEdicaoLancamento(const Lancamento& lancamento, const QString& ticker);
    // The profile form: the phone's digits always, name and contact address
    // only when they are not blank.
    static QJsonObject corpoPerfil(const QString& nome, const QString& emailContato, const QString& telefone);
    // Only the given fields; the empty object when neither is given.
    static QJsonObject corpoPerfilParcial(
        const std::optional<QString>& nome, const std::optional<QString>& emailContato);
    static QJsonObject corpoContato(AssuntoContato assunto, const QString& mensagem);
    // A number to set, null to clear, no member to keep.
    static QJsonObject corpoMetas(const MudancaPatrimonio& patrimonio,
        const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda);
    // "aporte" in reais rounded to cents; nothing for an amount not above zero.
    static Itens consultaAporte(std::optional<double> aporte);
    static Itens consultaEvolucao(PeriodoEvolucao periodo, TipoEvolucao tipo);

private:
    struct Nucleo;
    struct Pedido;
    using NucleoPtr = std::shared_ptr<const Nucleo>;

    // `repeteDe`: on the one repeat after a 401, the account the first
    // attempt was sent for.
    static TarefaServico<QByteArray> enviar(
        NucleoPtr nucleo, Pedido pedido, std::optional<QString> repeteDe = std::nullopt);
    template <class T>
    static TarefaServico<T> ler(const NucleoPtr& nucleo, const QString& caminho, const Itens& consulta = {});
    template <class T>
    TarefaServico<std::optional<T>> lerOpcional(
        const QString& caminho, const Itens& consulta, QList<int> ausenteCom) const;
    TarefaServico<Vazio> escrever(const QByteArray& metodo, const QString& caminho, QJsonObject corpo) const;
    TarefaServico<PrefNotificacoes> lerPreferencias(TarefaServico<QByteArray> envio) const;

    std::shared_ptr<const Nucleo> m_nucleo;
};
