/*
 * Stands in for the portfolio service in store tests, so that a test decides when each request
 * ends and with what result. Every scripted operation has a public Roteiro, which hands out a task
 * per call and keeps the matching promise until the test settles it. Public lists beside them hold
 * the arguments the store passed, in the operations' own types. A test therefore lets the store
 * ask, inspects the lists or the call count, and then releases the answer, which lets it observe
 * the store while a request is still open or when answers arrive out of order.
 */
#pragma once

#include "ServicoNulo.h"

#include <QList>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <utility>

// One operation of the scripted service: each call waits until the test
// answers it (oldest first), unless an answer was set to come at once.
template <class T> class Roteiro {
public:
    using Res = Resultado<T, FalhaServico>;

    TarefaServico<T> chamar();

    // Answers the oldest call still waiting; false when none waits.
    bool responder(Res r);
    bool falhar(FalhaServico f);
    // Answers the newest call still waiting.
    bool responderNova(Res r);
    // Every later call gets this answer at once; the waiting ones get it too.
    void sempre(Res r);

    // The count is a field of its own, not the queue's size, so it can still tell how often the
    // store asked once nothing is waiting.
    int chamadas() const { return m_chamadas; }
    // Calls not answered yet (a cancelled one has ended).
    int esperando();

private:
    void descartarEncerradas();

    int m_chamadas = 0;
    // A deque because answers leave from both ends: responder serves the oldest promise,
    // responderNova the newest.
    std::deque<Promessa<T, FalhaServico>> m_espera;
    // Empty means that calls wait. The optional is separate from any optional inside T: for
    // avisosR, an answer holding std::nullopt is a real answer, not the absence of one.
    std::optional<Res> m_imediata;
};

// The member functions are only declared in this header, so each T used below needs a line here
// and a matching explicit instantiation in one source file; without the latter the tests fail to
// link. One line per type is enough, however many members share it: PerfilConta serves three.
extern template class Roteiro<CarteiraResposta>;
extern template class Roteiro<ProventosResposta>;
extern template class Roteiro<NoticiasResposta>;
extern template class Roteiro<MetasCarteira>;
extern template class Roteiro<PerfilConta>;
extern template class Roteiro<QList<NotificacoesResposta::Notificacao>>;
extern template class Roteiro<Vazio>;
extern template class Roteiro<std::optional<AvisosResposta>>;
extern template class Roteiro<std::optional<qint64>>;
extern template class Roteiro<PrefNotificacoes>;
extern template class Roteiro<std::optional<NoticiasResumo>>;
extern template class Roteiro<QStringList>;
extern template class Roteiro<Mercado>;
extern template class Roteiro<TopMovimentosResposta>;
extern template class Roteiro<EvolucaoResposta>;
extern template class Roteiro<SerieResposta>;
extern template class Roteiro<LancamentosResposta>;
extern template class Roteiro<QList<TickerSugestao>>;
extern template class Roteiro<ResultadoImportacao>;
extern template class Roteiro<std::optional<PlanoImportacao>>;

// The portfolio service as a test scripts it: the test releases each answer
// and reads back what the store asked.
class ServicoRoteirizado final : public ServicoNulo {
public:
    explicit ServicoRoteirizado(bool gravaNoServidor = true) : m_grava(gravaNoServidor) { }

    // Every call answered at once with these, until a test changes one.
    void respostasPadrao();

    // Each member has its own queue and count, even where T is the same: answering perfilR leaves
    // calls waiting on salvarPerfilR untouched.
    Roteiro<CarteiraResposta> carteiraR;
    Roteiro<ProventosResposta> proventosR;
    Roteiro<NoticiasResposta> noticiasR;
    Roteiro<MetasCarteira> metasR;
    Roteiro<PerfilConta> perfilR;
    Roteiro<PerfilConta> completarPerfilR;
    Roteiro<PerfilConta> salvarPerfilR;
    Roteiro<QList<NotificacoesResposta::Notificacao>> naoLidasR;
    Roteiro<Vazio> marcarLidasR;
    Roteiro<std::optional<AvisosResposta>> avisosR;
    Roteiro<std::optional<qint64>> marcarAvisosR;
    Roteiro<PrefNotificacoes> prefR;
    Roteiro<PrefNotificacoes> salvarPrefR;
    Roteiro<MetasCarteira> salvarMetasR;
    Roteiro<std::optional<NoticiasResumo>> resumoR;
    Roteiro<QStringList> excluirContaR;
    Roteiro<Vazio> contatoR;
    // Several writes share this queue, so an answer goes by age and not by kind: with an edit and
    // then a removal waiting, the first responder settles the edit.
    Roteiro<Vazio> escritaR; // adicionar, editar, registrar, removerAtivo, ajustarEvento
    // The market reads of the Overview; unanswered until a test answers them.
    Roteiro<Mercado> mercadoR;
    Roteiro<TopMovimentosResposta> topMovimentosR;
    Roteiro<EvolucaoResposta> evolucaoR;
    Roteiro<NoticiasResposta> feedR; // the news feed's queries
    Roteiro<SerieResposta> serieR;
    Roteiro<LancamentosResposta> lancamentosR;
    Roteiro<Vazio> excluirR; // a transaction
    Roteiro<Vazio> lancamentoR; // a transaction's edit
    Roteiro<QList<TickerSugestao>> tickersR;
    Roteiro<ResultadoImportacao> importarR;
    Roteiro<std::optional<PlanoImportacao>> planoR;

    // What the store sent.
    QList<QStringList> marcarLidasIds;
    // The optional is kept as the operation takes it, so a test can tell a call without a list
    // (std::nullopt) from one with an empty list.
    QList<std::optional<QStringList>> marcarAvisosIds;
    QList<qint64> avisosLimites;
    QList<QMap<PrefNotificacoes::Chave, bool>> prefSalvas;
    // The arguments of one salvarMetas call, held by value because the call passes references that
    // may not outlive it. An alocacao of std::nullopt is distinct from an empty map.
    struct Metas {
        MudancaPatrimonio patrimonio;
        std::optional<QMap<QString, qint64>> alocacao;
        MudancaPatrimonio renda;
    };
    QList<Metas> metasSalvas;
    // Name first, then contact e-mail, as in completarPerfil. Both halves have the same type, so
    // the compiler would not notice a swap.
    QList<std::pair<std::optional<QString>, std::optional<QString>>> perfisCompletados;
    struct Perfil {
        QString nome;
        QString emailContato;
        QString telefone;
    };
    QList<Perfil> perfisSalvos;
    QList<std::pair<AssuntoContato, QString>> contatos;
    QStringList escritas;
    QList<Cadastro> cadastros;
    QList<EdicaoCadastro> edicoes;
    QList<Movimento> movimentos;
    QList<std::pair<QString, double>> ajustes;
    QList<std::pair<Lancamento, QString>> lancamentosEditados;
    QStringList buscas;
    // Shared by importar and previaImportacao, which take the same three arguments; importar's
    // confirmar has no field here.
    struct Importacao {
        ExtratoLido extrato;
        ModoImportacao modo;
        QuantidadeImportacao quantidade;
    };
    // Imports and previews go to separate lists, so a test can tell a plan that was only asked for
    // from an import that was sent.
    QList<Importacao> importacoes;
    QList<Importacao> planos;
    QList<qint64> resumoDias;
    QList<std::pair<PeriodoEvolucao, TipoEvolucao>> evolucoes;
    QList<FiltroNoticias> filtrosFeed;
    QStringList series; // "<ticker>|<range>"
    QStringList lancamentosPedidos; // tickers
    QStringList excluidos; // "<ticker>|<id>"

    TarefaServico<CarteiraResposta> carteira() override;
    TarefaServico<ProventosResposta> proventos() override;
    TarefaServico<NoticiasResposta> noticias() override;
    TarefaServico<NoticiasResposta> noticias(const FiltroNoticias& filtro) override;
    bool gravaNoServidor() const override { return m_grava; }
    TarefaServico<Vazio> adicionar(const Cadastro& c) override;
    TarefaServico<Vazio> editar(const EdicaoCadastro& e) override;
    // Overload resolution picks between the two edits by argument: an EdicaoCadastro alone, or a
    // Lancamento with its ticker.
    TarefaServico<Vazio> editar(const Lancamento& lancamento, const QString& ticker) override;
    TarefaServico<Vazio> registrar(const Movimento& m) override;
    TarefaServico<Vazio> removerAtivo(const QString& ticker) override;
    TarefaServico<Vazio> ajustarEvento(const QString& ticker, double fator) override;
    TarefaServico<SerieResposta> serie(const QString& ticker, const QString& range) override;
    TarefaServico<LancamentosResposta> lancamentos(const QString& ticker) override;
    TarefaServico<Vazio> excluir(const Lancamento& lancamento, const QString& ticker) override;
    TarefaServico<QList<TickerSugestao>> tickers(const QString& busca) override;
    TarefaServico<ResultadoImportacao> importar(const ExtratoLido& extrato, ModoImportacao modo,
        QuantidadeImportacao quantidade, bool confirmar) override;
    TarefaServico<std::optional<PlanoImportacao>> previaImportacao(
        const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade) override;
    TarefaServico<PerfilConta> perfil() override;
    TarefaServico<PerfilConta> salvarPerfil(const QString&, const QString&, const QString&) override;
    TarefaServico<PerfilConta> completarPerfil(
        const std::optional<QString>& nome, const std::optional<QString>& emailContato) override;
    TarefaServico<std::optional<NoticiasResumo>> noticiasResumo(qint64 dias) override;
    TarefaServico<QList<NotificacoesResposta::Notificacao>> notificacoesNaoLidas() override;
    TarefaServico<Vazio> marcarLidas(const QStringList& ids) override;
    TarefaServico<QStringList> excluirConta() override;
    TarefaServico<Vazio> enviarContato(AssuntoContato assunto, const QString& mensagem) override;
    TarefaServico<std::optional<AvisosResposta>> avisos(qint64 limite) override;
    TarefaServico<std::optional<qint64>> marcarAvisosVistos(const std::optional<QStringList>& ids) override;
    TarefaServico<PrefNotificacoes> preferenciasNotificacao() override;
    TarefaServico<PrefNotificacoes> salvarPreferenciasNotificacao(
        const QMap<PrefNotificacoes::Chave, bool>& mudancas) override;
    TarefaServico<MetasCarteira> metas() override;
    TarefaServico<Mercado> mercado() override;
    TarefaServico<TopMovimentosResposta> topMovimentos() override;
    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo) override;
    using ServicoNulo::salvarMetas;
    // This override would hide the base's other salvarMetas overloads from calls made through this
    // class; the using-declaration above keeps them reachable.
    TarefaServico<MetasCarteira> salvarMetas(const MudancaPatrimonio& patrimonio,
        const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda) override;

private:
    // Set by the constructor and reported by gravaNoServidor(), so a test can run the store
    // against either kind of service.
    bool m_grava;
};
