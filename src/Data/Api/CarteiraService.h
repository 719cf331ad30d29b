#pragma once

#include "Importacao/Importacao.h"
#include "Registros/AssuntoContato.h"
#include "Formularios/Cadastro.h"
#include "Registros/Carteira.h"
#include "Registros/Composicao.h"
#include "Registros/Evolucao.h"
#include "Formularios/Lancamentos.h"
#include "Mercado/Mercado.h"
#include "Registros/Metas.h"
#include "Registros/Movimento.h"
#include "Registros/MudancaPatrimonio.h"
#include "Noticias/Noticias.h"
#include "Registros/Notificacoes.h"
#include "Registros/Perfil.h"
#include "Registros/Proventos.h"
#include "Registros/Serie.h"
#include "Registros/Tickers.h"
#include "Registros/TodosLancamentos.h"
#include "Mercado/TopMovimentos.h"
#include "Patrimonio/IndicesMensais.h"
#include "Patrimonio/Rentabilidade.h"
#include "Api/Avisos.h"
#include "Api/FalhaServico.h"
#include "Base/Enumeracao.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The class filter of the net-worth evolution; sent by its name. Its case
// `todos` hides the list of every case, which is `casos()` here.
class TipoEvolucao final : public Enumeracao::ComTexto<TipoEvolucao> {
public:
    enum Caso { todos, acoes, fiis, rf };
    static constexpr Enumeracao::Tabela<Caso, 4> textos { {
        { todos, u"todos" },
        { acoes, u"acoes" },
        { fiis, u"fiis" },
        { rf, u"rf" },
    } };
    using ComTexto::ComTexto;

    static constexpr auto casos() { return ComTexto::todos(); }
};

// The one way the store reads and changes the portfolio, the goals, the news,
// the profile, the alerts and the notification preferences. Implemented over
// the maker's API (`ApiCarteiraService`) and over sample files for the demo.
//
// Every operation answers with a task that ends on the UI thread with a value
// or a `FalhaServico`, and may be cancelled. Operations may run at the same
// time and must not rely on call order. An operation keeps running when its
// service object is replaced or destroyed, and still ends.
//
// A subclass that overrides `salvarMetas` adds `using CarteiraService::salvarMetas;`
// so the two-argument form stays visible.
class CarteiraService {
public:
    virtual ~CarteiraService() = default;

    virtual TarefaServico<CarteiraResposta> carteira() = 0;
    virtual TarefaServico<ProventosResposta> proventos() = 0;
    // The first page of the news feed (at most 20 articles).
    virtual TarefaServico<NoticiasResposta> noticias() = 0;
    // True when writes reach the server; false when they change nothing and
    // the caller changes its own copy.
    virtual bool gravaNoServidor() const = 0;
    virtual TarefaServico<Vazio> adicionar(const Cadastro& cadastro) = 0;
    virtual TarefaServico<Vazio> editar(const EdicaoCadastro& edicao) = 0;
    virtual TarefaServico<Vazio> registrar(const Movimento& movimento) = 0;
    // Removes the asset and its history.
    virtual TarefaServico<Vazio> removerAtivo(const QString& ticker) = 0;
    virtual TarefaServico<LancamentosResposta> lancamentos(const QString& ticker) = 0;
    virtual TarefaServico<Vazio> editar(const Lancamento& lancamento, const QString& ticker) = 0;
    virtual TarefaServico<Vazio> excluir(const Lancamento& lancamento, const QString& ticker) = 0;
    virtual TarefaServico<TodosLancamentosResposta> todosLancamentos(qint64 limite, qint64 offset) = 0;
    // Applies a split or reverse split with this factor.
    virtual TarefaServico<Vazio> ajustarEvento(const QString& ticker, double fator) = 0;
    virtual TarefaServico<SerieResposta> serie(const QString& ticker, const QString& range) = 0;
    virtual TarefaServico<QList<TickerSugestao>> tickers(const QString& busca) = 0;
    virtual TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo) = 0;
    virtual TarefaServico<TopMovimentosResposta> topMovimentos() = 0;
    virtual TarefaServico<Mercado> mercado() = 0;
    virtual TarefaServico<PerfilConta> perfil() = 0;
    virtual TarefaServico<PerfilConta> salvarPerfil(
        const QString& nome, const QString& emailContato, const QString& telefone)
        = 0;
    // Fills in only the given fields.
    virtual TarefaServico<PerfilConta> completarPerfil(
        const std::optional<QString>& nome, const std::optional<QString>& emailContato)
        = 0;
    virtual TarefaServico<NoticiasResposta> noticias(const FiltroNoticias& filtro) = 0;
    // Absent when the service has no summary.
    virtual TarefaServico<std::optional<NoticiasResumo>> noticiasResumo(qint64 dias) = 0;
    virtual TarefaServico<QList<NotificacoesResposta::Notificacao>> notificacoesNaoLidas() = 0;
    virtual TarefaServico<Vazio> marcarLidas(const QStringList& ids) = 0;
    virtual TarefaServico<Vazio> enviarContato(AssuntoContato assunto, const QString& mensagem) = 0;
    // Deletes the account's data; answers the server tables that failed to clear.
    virtual TarefaServico<QStringList> excluirConta() = 0;
    // Imports a statement as it was read for its preview (the file is not
    // read again).
    virtual TarefaServico<ResultadoImportacao> importar(
        const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade, bool confirmar)
        = 0;
    // The server's plan for a statement; absent when it cannot plan it.
    virtual TarefaServico<std::optional<PlanoImportacao>> previaImportacao(
        const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade)
        = 0;
    // The latest account alerts; absent when the service has none.
    virtual TarefaServico<std::optional<AvisosResposta>> avisos(qint64 limite) = 0;
    // Marks the given alerts seen (all of them without a list); answers the
    // number still unseen when known.
    virtual TarefaServico<std::optional<qint64>> marcarAvisosVistos(const std::optional<QStringList>& ids)
        = 0;
    virtual TarefaServico<PrefNotificacoes> preferenciasNotificacao() = 0;
    // Changes the given switches; answers the full new state.
    virtual TarefaServico<PrefNotificacoes> salvarPreferenciasNotificacao(
        const QMap<PrefNotificacoes::Chave, bool>& mudancas)
        = 0;
    virtual TarefaServico<MetasCarteira> metas() = 0;
    // Changes the net-worth goal, the allocation goal (percent per class;
    // absent: unchanged) and the monthly income goal; answers the full new state.
    virtual TarefaServico<MetasCarteira> salvarMetas(const MudancaPatrimonio& patrimonio,
        const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda)
        = 0;

    // The same with the income goal left as it is.
    TarefaServico<MetasCarteira> salvarMetas(
        const MudancaPatrimonio& patrimonio, const std::optional<QMap<QString, qint64>>& alocacao)
    {
        return salvarMetas(patrimonio, alocacao, MudancaPatrimonio::manter());
    }
};

// The two reads of the net-worth page. The store asks at run time whether its
// service also is one of these; a service that is not has no composition and
// no indices.
class ServicoPatrimonio : public CarteiraService {
public:
    // With an amount, the split of that planned contribution; absent when the
    // service has no composition.
    virtual TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) = 0;
    // Since the given month (all without one); absent when the service has none.
    virtual TarefaServico<std::optional<IndicesMensais>> indicesMensais(
        std::optional<Rentabilidade::ChaveMes> desde)
        = 0;
};
