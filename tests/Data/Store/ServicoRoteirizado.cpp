/*
 * Gives tests a service whose answers they decide themselves. A call to the service records its
 * arguments, where it has any, and returns a task from the script for that kind of answer. The
 * task stays open until the test answers or fails it, unless a standing answer was set, which
 * completes it at once. Several write operations share one script, so their answers go out in call
 * order whichever operation was called.
 */
#include "ServicoRoteirizado.h"

// Calls are counted even when a standing answer completes them. Otherwise the queue keeps a copy
// of the promise; fulfilling that copy later completes the task returned here, because both refer
// to the same state.
template <class T> TarefaServico<T> Roteiro<T>::chamar()
{
    ++m_chamadas;
    if (m_imediata)
        return TarefaServico<T>::pronta(*m_imediata);
    Promessa<T, FalhaServico> p;
    m_espera.push_back(p);
    return p.tarefa();
}

// Answers the oldest call still waiting. The result is false when there is none, so a test can
// tell that its answer reached nobody.
template <class T> bool Roteiro<T>::responder(Res r)
{
    descartarEncerradas();
    if (m_espera.empty())
        return false;
    auto p = m_espera.front();
    // Taken off the queue before it is fulfilled, so code that runs on completion and calls the
    // service again finds the queue already up to date.
    m_espera.pop_front();
    p.cumprir(std::move(r));
    return true;
}

// A failure goes through the same queue as an answer, so it also hits the oldest waiting call.
template <class T> bool Roteiro<T>::falhar(FalhaServico f)
{
    return responder(falha(std::move(f)));
}

// Answers the newest waiting call, which lets a test deliver answers out of order: after calls 1
// and 2, this completes 2 and a following responder completes 1.
template <class T> bool Roteiro<T>::responderNova(Res r)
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

template <class T> void Roteiro<T>::sempre(Res r)
{
    // Stored before the queue is emptied: a call made while the loop runs is then answered at once
    // instead of joining the queue and prolonging the loop.
    m_imediata = r;
    while (responder(r)) { }
}

// Drops ended calls from the front before counting, so asking also changes the queue.
template <class T> int Roteiro<T>::esperando()
{
    descartarEncerradas();
    return int(m_espera.size());
}

// Stops at the first call still open; an ended one behind it stays until those ahead have gone.
template <class T> void Roteiro<T>::descartarEncerradas()
{
    while (!m_espera.empty() && m_espera.front().concluida())
        m_espera.pop_front();
}

// The template's members are defined in this source file, so each answer type needs an
// instantiation here. A new type without one compiles elsewhere but fails to link.
template class Roteiro<CarteiraResposta>;
template class Roteiro<ProventosResposta>;
template class Roteiro<NoticiasResposta>;
template class Roteiro<MetasCarteira>;
template class Roteiro<PerfilConta>;
template class Roteiro<QList<NotificacoesResposta::Notificacao>>;
template class Roteiro<Vazio>;
template class Roteiro<std::optional<AvisosResposta>>;
template class Roteiro<std::optional<qint64>>;
template class Roteiro<PrefNotificacoes>;
template class Roteiro<std::optional<NoticiasResumo>>;
template class Roteiro<QStringList>;
template class Roteiro<Mercado>;
template class Roteiro<TopMovimentosResposta>;
template class Roteiro<EvolucaoResposta>;
template class Roteiro<SerieResposta>;
template class Roteiro<LancamentosResposta>;
template class Roteiro<QList<TickerSugestao>>;
template class Roteiro<ResultadoImportacao>;
template class Roteiro<std::optional<PlanoImportacao>>;

// Standing answers for four requests, so that a test need not script them. Calls already waiting
// are answered too. The alerts answer is a success holding no value, which differs from an empty
// list.
void ServicoRoteirizado::respostasPadrao()
{
    perfilR.sempre(PerfilConta {});
    naoLidasR.sempre(QList<NotificacoesResposta::Notificacao> {});
    avisosR.sempre(std::optional<AvisosResposta> {});
    prefR.sempre(PrefNotificacoes {});
}

TarefaServico<CarteiraResposta> ServicoRoteirizado::carteira()
{
    return carteiraR.chamar();
}

TarefaServico<ProventosResposta> ServicoRoteirizado::proventos()
{
    return proventosR.chamar();
}

TarefaServico<NoticiasResposta> ServicoRoteirizado::noticias()
{
    return noticiasR.chamar();
}

// The filtered feed has its own script, so answering it does not touch a pending call of the
// overload without a filter.
TarefaServico<NoticiasResposta> ServicoRoteirizado::noticias(const FiltroNoticias& filtro)
{
    filtrosFeed.append(filtro);
    return feedR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::adicionar(const Cadastro& c)
{
    // The text log spans the different writes and shows their order; the separate lists keep the
    // full arguments.
    escritas.append(QStringLiteral("adicionar ") + c.ticker);
    cadastros.append(c);
    return escritaR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::editar(const EdicaoCadastro& e)
{
    escritas.append(QStringLiteral("editar ") + e.ticker);
    edicoes.append(e);
    return escritaR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::editar(const Lancamento& lancamento, const QString& ticker)
{
    escritas.append(QStringLiteral("lancamento ") + ticker);
    lancamentosEditados.append({ lancamento, ticker });
    // Editing a transaction appears in the shared log but waits on its own script, unlike the
    // writes answered through escritaR.
    return lancamentoR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::registrar(const Movimento& m)
{
    escritas.append(QStringLiteral("registrar ") + m.ticker);
    movimentos.append(m);
    return escritaR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::removerAtivo(const QString& ticker)
{
    escritas.append(QStringLiteral("remover ") + ticker);
    return escritaR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::ajustarEvento(const QString& ticker, double fator)
{
    // The log holds the factor as formatted text, such as "ajustar PETR4 0.5", with at most six
    // significant digits. The exact number is kept in ajustes.
    escritas.append(QStringLiteral("ajustar %1 %2").arg(ticker).arg(fator));
    ajustes.append({ ticker, fator });
    return escritaR.chamar();
}

TarefaServico<QList<TickerSugestao>> ServicoRoteirizado::tickers(const QString& busca)
{
    buscas.append(busca);
    return tickersR.chamar();
}

// The last flag is left unnamed and is not recorded, so tests cannot check it through importacoes.
TarefaServico<ResultadoImportacao> ServicoRoteirizado::importar(
    const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade, bool)
{
    importacoes.append({ extrato, modo, quantidade });
    return importarR.chamar();
}

TarefaServico<std::optional<PlanoImportacao>> ServicoRoteirizado::previaImportacao(
    const ExtratoLido& extrato, ModoImportacao modo, QuantidadeImportacao quantidade)
{
    planos.append({ extrato, modo, quantidade });
    return planoR.chamar();
}

TarefaServico<PerfilConta> ServicoRoteirizado::perfil()
{
    return perfilR.chamar();
}

TarefaServico<PerfilConta> ServicoRoteirizado::salvarPerfil(
    const QString& nome, const QString& emailContato, const QString& telefone)
{
    perfisSalvos.append({ nome, emailContato, telefone });
    return salvarPerfilR.chamar();
}

TarefaServico<PerfilConta> ServicoRoteirizado::completarPerfil(
    const std::optional<QString>& nome, const std::optional<QString>& emailContato)
{
    // The optionals are stored as given, so a test can tell a field left out from one sent empty.
    perfisCompletados.append({ nome, emailContato });
    return completarPerfilR.chamar();
}

TarefaServico<std::optional<NoticiasResumo>> ServicoRoteirizado::noticiasResumo(qint64 dias)
{
    resumoDias.append(dias);
    return resumoR.chamar();
}

TarefaServico<QList<NotificacoesResposta::Notificacao>> ServicoRoteirizado::notificacoesNaoLidas()
{
    return naoLidasR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::marcarLidas(const QStringList& ids)
{
    marcarLidasIds.append(ids);
    return marcarLidasR.chamar();
}

TarefaServico<QStringList> ServicoRoteirizado::excluirConta()
{
    return excluirContaR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::enviarContato(AssuntoContato assunto, const QString& mensagem)
{
    contatos.append({ assunto, mensagem });
    return contatoR.chamar();
}

TarefaServico<std::optional<AvisosResposta>> ServicoRoteirizado::avisos(qint64 limite)
{
    avisosLimites.append(limite);
    return avisosR.chamar();
}

TarefaServico<std::optional<qint64>> ServicoRoteirizado::marcarAvisosVistos(
    const std::optional<QStringList>& ids)
{
    // No list and an empty list are recorded as different values.
    marcarAvisosIds.append(ids);
    return marcarAvisosR.chamar();
}

TarefaServico<PrefNotificacoes> ServicoRoteirizado::preferenciasNotificacao()
{
    return prefR.chamar();
}

TarefaServico<PrefNotificacoes> ServicoRoteirizado::salvarPreferenciasNotificacao(
    const QMap<PrefNotificacoes::Chave, bool>& mudancas)
{
    prefSalvas.append(mudancas);
    return salvarPrefR.chamar();
}

TarefaServico<MetasCarteira> ServicoRoteirizado::metas()
{
    return metasR.chamar();
}

TarefaServico<MetasCarteira> ServicoRoteirizado::salvarMetas(const MudancaPatrimonio& patrimonio,
    const std::optional<QMap<QString, qint64>>& alocacao, const MudancaPatrimonio& renda)
{
    // Stores all three changes together, so one entry stands for one save.
    metasSalvas.append({ patrimonio, alocacao, renda });
    return salvarMetasR.chamar();
}

TarefaServico<Mercado> ServicoRoteirizado::mercado()
{
    return mercadoR.chamar();
}

TarefaServico<TopMovimentosResposta> ServicoRoteirizado::topMovimentos()
{
    return topMovimentosR.chamar();
}

TarefaServico<EvolucaoResposta> ServicoRoteirizado::evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo)
{
    evolucoes.append({ periodo, tipo });
    return evolucaoR.chamar();
}

TarefaServico<SerieResposta> ServicoRoteirizado::serie(const QString& ticker, const QString& range)
{
    // Ticker and range are joined into one text, for example "PETR4|1m", which a test can compare
    // directly.
    series.append(ticker + u'|' + range);
    return serieR.chamar();
}

TarefaServico<LancamentosResposta> ServicoRoteirizado::lancamentos(const QString& ticker)
{
    lancamentosPedidos.append(ticker);
    return lancamentosR.chamar();
}

TarefaServico<Vazio> ServicoRoteirizado::excluir(const Lancamento& lancamento, const QString& ticker)
{
    // Recorded as ticker and transaction id, such as "PETR4|demo-PETR4-2". Deletions do not enter
    // the shared write log and have their own script.
    excluidos.append(ticker + u'|' + lancamento.id);
    return excluirR.chamar();
}
