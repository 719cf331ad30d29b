#pragma once

#include "Api/CarteiraService.h"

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

    TarefaServico<T> chamar()
    {
        ++m_chamadas;
        if (m_imediata)
            return TarefaServico<T>::pronta(*m_imediata);
        Promessa<T, FalhaServico> p;
        m_espera.push_back(p);
        return p.tarefa();
    }

    // Answers the oldest call still waiting; false when none waits.
    bool responder(Res r)
    {
        descartarEncerradas();
        if (m_espera.empty())
            return false;
        auto p = m_espera.front();
        m_espera.pop_front();
        p.cumprir(std::move(r));
        return true;
    }
    bool falhar(FalhaServico f) { return responder(falha(std::move(f))); }
    // Answers the newest call still waiting.
    bool responderNova(Res r)
    {
        while (!m_espera.empty() && m_espera.back().concluida())
            m_espera.pop_back();
        if (m_espera.empty())
            return false;
        auto p = m_espera.back();
        m_espera.pop_back();
        p.cumprir(std::move(r));
        return true;
    }
    // Every later call gets this answer at once; the waiting ones get it too.
    void sempre(Res r)
    {
        m_imediata = r;
        while (responder(r)) { }
    }

    int chamadas() const { return m_chamadas; }
    // Calls not answered yet (a cancelled one has ended).
    int esperando()
    {
        descartarEncerradas();
        return int(m_espera.size());
    }

private:
    void descartarEncerradas()
    {
        while (!m_espera.empty() && m_espera.front().concluida())
            m_espera.pop_front();
    }

    int m_chamadas = 0;
    std::deque<Promessa<T, FalhaServico>> m_espera;
    std::optional<Res> m_imediata;
};

// The portfolio service as a test scripts it: the test releases each answer
// and reads back what the store asked.
class ServicoRoteirizado final : public CarteiraService {
public:
    explicit ServicoRoteirizado(bool gravaNoServidor = true) : m_grava(gravaNoServidor) { }

    // Every call answered at once with these, until a test changes one.
    void respostasPadrao()
    {
        perfilR.sempre(PerfilConta {});
        naoLidasR.sempre(QList<NotificacoesResposta::Notificacao> {});
        avisosR.sempre(std::optional<AvisosResposta> {});
        prefR.sempre(PrefNotificacoes {});
    }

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
    Roteiro<Vazio> escritaR; // adicionar, editar, registrar, removerAtivo, ajustarEvento

    // What the store sent.
    QList<QStringList> marcarLidasIds;
    QList<std::optional<QStringList>> marcarAvisosIds;
    QList<qint64> avisosLimites;
    QList<QMap<PrefNotificacoes::Chave, bool>> prefSalvas;
    struct Metas {
        MudancaPatrimonio patrimonio;
        std::optional<QMap<QString, qint64>> alocacao;
        MudancaPatrimonio renda;
    };
    QList<Metas> metasSalvas;
    QList<std::pair<std::optional<QString>, std::optional<QString>>> perfisCompletados;
    QStringList escritas;
    QList<qint64> resumoDias;

    TarefaServico<CarteiraResposta> carteira() override { return carteiraR.chamar(); }
    TarefaServico<ProventosResposta> proventos() override { return proventosR.chamar(); }
    TarefaServico<NoticiasResposta> noticias() override { return noticiasR.chamar(); }
    bool gravaNoServidor() const override { return m_grava; }
    TarefaServico<Vazio> adicionar(const Cadastro& c) override
    {
        escritas.append(QStringLiteral("adicionar ") + c.ticker);
        return escritaR.chamar();
    }
    TarefaServico<Vazio> editar(const EdicaoCadastro& e) override
    {
        escritas.append(QStringLiteral("editar ") + e.ticker);
        return escritaR.chamar();
    }
    TarefaServico<Vazio> registrar(const Movimento& m) override
    {
        escritas.append(QStringLiteral("registrar ") + m.ticker);
        return escritaR.chamar();
    }
    TarefaServico<Vazio> removerAtivo(const QString& ticker) override
    {
        escritas.append(QStringLiteral("remover ") + ticker);
        return escritaR.chamar();
    }
    TarefaServico<LancamentosResposta> lancamentos(const QString&) override { return {}; }
    TarefaServico<Vazio> editar(const Lancamento&, const QString&) override { return {}; }
    TarefaServico<Vazio> excluir(const Lancamento&, const QString&) override { return {}; }
    TarefaServico<TodosLancamentosResposta> todosLancamentos(qint64, qint64) override { return {}; }
    TarefaServico<Vazio> ajustarEvento(const QString& ticker, double fator) override
    {
        escritas.append(QStringLiteral("ajustar %1 %2").arg(ticker).arg(fator));
        return escritaR.chamar();
    }
    TarefaServico<SerieResposta> serie(const QString&, const QString&) override { return {}; }
    TarefaServico<QList<TickerSugestao>> tickers(const QString&) override { return {}; }
    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao, TipoEvolucao) override { return {}; }
    TarefaServico<TopMovimentosResposta> topMovimentos() override { return {}; }
    TarefaServico<Mercado> mercado() override { return {}; }
    TarefaServico<PerfilConta> perfil() override { return perfilR.chamar(); }
    TarefaServico<PerfilConta> salvarPerfil(const QString&, const QString&, const QString&) override
    {
        return salvarPerfilR.chamar();
    }
    TarefaServico<PerfilConta> completarPerfil(
        const std::optional<QString>& nome, const std::optional<QString>& emailContato) override
    {
        perfisCompletados.append({ nome, emailContato });
        return completarPerfilR.chamar();
    }
    TarefaServico<NoticiasResposta> noticias(const FiltroNoticias&) override { return {}; }
    TarefaServico<std::optional<NoticiasResumo>> noticiasResumo(qint64 dias) override
    {
        resumoDias.append(dias);
        return resumoR.chamar();
    }
    TarefaServico<QList<NotificacoesResposta::Notificacao>> notificacoesNaoLidas() override
    {
        return naoLidasR.chamar();
    }
    TarefaServico<Vazio> marcarLidas(const QStringList& ids) override
    {
        marcarLidasIds.append(ids);
        return marcarLidasR.chamar();
    }
    TarefaServico<Vazio> enviarContato(AssuntoContato, const QString&) override { return {}; }
    TarefaServico<QStringList> excluirConta() override { return excluirContaR.chamar(); }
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
    TarefaServico<std::optional<AvisosResposta>> avisos(qint64 limite) override
    {
        avisosLimites.append(limite);
        return avisosR.chamar();
    }
    TarefaServico<std::optional<qint64>> marcarAvisosVistos(const std::optional<QStringList>& ids) override
    {
        marcarAvisosIds.append(ids);
        return marcarAvisosR.chamar();
    }
    TarefaServico<PrefNotificacoes> preferenciasNotificacao() override { return prefR.chamar(); }
    TarefaServico<PrefNotificacoes> salvarPreferenciasNotificacao(
        const QMap<PrefNotificacoes::Chave, bool>& mudancas) override
    {
        prefSalvas.append(mudancas);
        return salvarPrefR.chamar();
    }
    TarefaServico<MetasCarteira> metas() override { return metasR.chamar(); }
    using CarteiraService::salvarMetas;
    TarefaServico<MetasCarteira> salvarMetas(const MudancaPatrimonio& patrimonio,
        const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda) override
    {
        metasSalvas.append({ patrimonio, alocacao, renda });
        return salvarMetasR.chamar();
    }

private:
    bool m_grava;
};
