/*
 * Holds the net-worth page's data and fills it through three kinds of run: the evolution, the
 * composition and the simulation of a contribution. A run remembers the owner it started for, and
 * its answers pass one common check before they may touch the data. Fields are written through one
 * helper that signals changes, so listeners can act in the middle of a run. The evolution run
 * chains its requests, first the chosen period, then twelve months, then the monthly indices.
 * Loading for another owner empties the data first.
 */
#include "Patrimonio/PatrimonioDados.h"

#include "Base/Observavel.h"
#include "Base/Padroes.h"

#include <QPointer>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// A contribution is planned only when it is a finite amount above 0.
std::optional<double> aporteValido(std::optional<double> valor)
{
    if (valor && std::isfinite(*valor) && *valor > 0)
        return valor;
    return std::nullopt;
}

} // namespace

// One run of a load or of the simulation. The run's task ends when the run
// does; cancelling it cancels the request being waited on.
struct PatrimonioDados::Execucao {
    Tipo tipo;
    FonteCarteira fonte;
    QString dono; // the store's owner key when the run started
    // Number of the run among those of its kind. It stays 0 for the evolution, which is not
    // counted.
    quint64 geracao = 0;
    Promessa<Vazio, Interrompida> promessa;
    // Set by the cancel hook and read again after signals, since a listener may cancel the run
    // while a step is still working.
    bool cancelada = false;
    // Cancels the request now being waited on; empty while there is none.
    std::function<void()> cancelarEtapa;
};

PatrimonioDados::PatrimonioDados(Padroes& defaults, QObject* pai) : QObject(pai), m_defaults(defaults)
{
    // The stored text counts only when it matches a period offered for the net worth. Otherwise
    // the member keeps its initial value.
    if (const auto texto = m_defaults.texto(chavePeriodo())) {
        for (PeriodoEvolucao p : PeriodoEvolucao::doPatrimonio())
            if (p.rawValue() == *texto)
                m_periodo = p;
    }
    const auto numero = m_defaults.numero(chaveAporte());
    // Passing through the setter applies the same check to the stored amount. A missing or
    // unusable one ends as no contribution, and its key is removed.
    definirAporte(numero.value_or(0));
}

PatrimonioDados::~PatrimonioDados() = default;

// Signals only when the assignment reports true. Directly connected slots run before this returns,
// so callers must expect a listener to have cancelled or started runs in the meantime.
template <class T, class U>
void PatrimonioDados::definir(T& campo, U&& valor, void (PatrimonioDados::*sinal)())
{
    if (Observavel::atribuir(campo, std::forward<U>(valor)))
        Q_EMIT(this->*sinal)();
}

// Saves and announces the choice but loads nothing; the months held stay those of the last load
// until carregar() runs.
void PatrimonioDados::definirPeriodo(PeriodoEvolucao periodo)
{
    m_defaults.definirTexto(chavePeriodo(), periodo.rawValue());
    definir(m_periodo, periodo, &PatrimonioDados::periodoMudou);
}

void PatrimonioDados::definirAporte(std::optional<double> valor)
{
    // Zero, negative, infinite and NaN amounts all become absent here, and the branch below then
    // removes the stored key.
    const std::optional<double> novo = aporteValido(valor);
    if (novo)
        m_defaults.definirNumero(chaveAporte(), *novo);
    else
        m_defaults.remover(chaveAporte());
    definir(m_aporte, novo, &PatrimonioDados::aporteMudou);
}

// Derived values.

bool PatrimonioDados::veioMenos() const
{
    qsizetype pedidos = 0;
    switch (m_periodo.caso()) {
    case PeriodoEvolucao::tres:
        pedidos = 3;
        break;
    case PeriodoEvolucao::seis:
        pedidos = 6;
        break;
    case PeriodoEvolucao::doze:
        pedidos = 12;
        break;
    case PeriodoEvolucao::vinteQuatro:
        pedidos = 24;
        break;
    case PeriodoEvolucao::trintaSeis:
        pedidos = 36;
        break;
    case PeriodoEvolucao::tudo:
        return false;
    }
    // With 12 months asked for, 2 to 11 received count as fewer. None or one does not, nor do the
    // full 12.
    return m_meses.size() >= 2 && m_meses.size() < pedidos;
}

std::optional<double> PatrimonioDados::crescimento() const
{
    if (!m_rentabilidade || !m_rentabilidade->origem)
        return std::nullopt;
    const BlocoRentabilidade::Origem& origem = *m_rentabilidade->origem;
    if (origem.crescimento)
        return origem.crescimento;
    // Without a ready figure the growth is the sum of its parts: contributions of 300 and an
    // appreciation of −50 give 250.
    return origem.aportes + origem.valorizacao;
}

std::optional<double> PatrimonioDados::percentualDoCDI() const
{
    if (!m_rentabilidade || !m_rentabilidade->indices)
        return std::nullopt;
    return m_rentabilidade->indices->pct_cdi;
}

std::optional<Rentabilidade::ChaveMes> PatrimonioDados::origemComecaDepois() const
{
    if (m_meses.size() < 2 || !m_rentabilidade || !m_rentabilidade->origem)
        return std::nullopt;
    const auto chave = Rentabilidade::chave(m_rentabilidade->origem->desde);
    // The comparison is with the second month held. For January, February and March, an origin
    // from March is returned, while one from February or earlier gives nothing. The size check
    // above guards this access.
    if (!chave || !(*chave > m_meses[1].chave))
        return std::nullopt;
    return chave;
}

QList<Rentabilidade::Ponto> PatrimonioDados::curva(IndicesMensais::Nome nome) const
{
    if (!m_rentabilidade || !m_rentabilidade->indices)
        return {};
    const auto& indice = m_rentabilidade->indices->indice(nome);
    if (!indice)
        return {};
    return BlocoRentabilidade::pontos(indice->curva);
}

bool PatrimonioDados::indicesIndisponiveis() const
{
    // While loading, or with too little to compare, the answer is no. After that a single index
    // with a curve is enough to say the indices are available.
    if (m_carregando || m_meses.size() < 2 || !m_rentabilidade)
        return false;
    for (IndicesMensais::Nome nome : IndicesMensais::Nome::todos())
        if (!curva(nome).isEmpty())
            return false;
    return true;
}

std::optional<Rentabilidade::Mes> PatrimonioDados::mes(const Rentabilidade::ChaveMes& chave) const
{
    for (const Rentabilidade::Mes& m : m_meses)
        if (m.chave == chave)
            return m;
    return std::nullopt;
}

std::optional<double> PatrimonioDados::retorno(const EvolucaoResposta::Mes& de) const
{
    // Matches by the month's original text, not by its key, so the argument must carry the same
    // text the series came with.
    for (const Rentabilidade::Mes& m : m_meses)
        if (m.original.mes == de.mes)
            return m.retorno;
    return std::nullopt;
}

std::optional<Rentabilidade::Mes> PatrimonioDados::ultimoPeloCusto() const
{
    // Walks from the end of the list, so the last month valued at cost wins.
    for (auto it = m_meses.crbegin(); it != m_meses.crend(); ++it)
        if (it->pelocusto)
            return *it;
    return std::nullopt;
}

bool PatrimonioDados::proventosIncluidos() const
{
    // The valuation block has the first word and the return's origin the second. When neither says
    // anything, dividends count as not included.
    if (m_avaliacao && m_avaliacao->proventos_incluidos)
        return *m_avaliacao->proventos_incluidos;
    if (m_rentabilidade && m_rentabilidade->origem && m_rentabilidade->origem->proventos_da_serie)
        return *m_rentabilidade->origem->proventos_da_serie;
    return false;
}

std::optional<Rentabilidade::Mes> PatrimonioDados::mesReavaliado() const
{
    // The revaluation must reach 1 real in either direction: −1 reports the last month, 0.50 does
    // not. The negated form also refuses NaN.
    if (m_meses.isEmpty() || !(std::abs(m_meses.last().reavaliacao) >= 1))
        return std::nullopt;
    return m_meses.last();
}

// Owner.

void PatrimonioDados::trocarDono(const FonteCarteira& fonte)
{
    const QString dono = fonte.dono();
    if (m_dono == dono)
        return;
    // Recorded before the fields are emptied, because a listener to those signals may start a load
    // for the same owner, which must not empty everything again.
    m_dono = dono;
    definir(m_meses, QList<Rentabilidade::Mes> {}, &PatrimonioDados::mesesMudou);
    definir(m_meses12, QList<Rentabilidade::Mes> {}, &PatrimonioDados::meses12Mudou);
    definir(m_rentabilidade, std::nullopt, &PatrimonioDados::rentabilidadeMudou);
    definir(m_avaliacao, std::nullopt, &PatrimonioDados::avaliacaoMudou);
    definir(m_indices, std::nullopt, &PatrimonioDados::indicesMudou);
    definir(m_composicao, std::nullopt, &PatrimonioDados::composicaoMudou);
    definir(m_proximoAporte, std::nullopt, &PatrimonioDados::proximoAporteMudou);
    definir(m_semComposicao, false, &PatrimonioDados::semComposicaoMudou);
}

// Runs.

bool PatrimonioDados::cancelada(const FalhaServico& erro)
{
    return erro.cancelada();
}

std::shared_ptr<PatrimonioDados::Execucao> PatrimonioDados::iniciar(const FonteCarteira& fonte, Tipo tipo)
{
    auto e = std::make_shared<Execucao>();
    e->tipo = tipo;
    e->fonte = fonte;
    e->dono = fonte.dono();
    // Numbering happens at the start, so a new simulation makes an earlier one outdated at once,
    // before either has an answer.
    if (tipo == Tipo::composicao)
        e->geracao = ++m_geracaoComposicao;
    else if (tipo == Tipo::simulacao)
        e->geracao = ++m_geracaoSimulacao;
    // Weak: the run lives in the continuation it waits on, not in its own hook.
    e->promessa.aoCancelar([fraca = std::weak_ptr<Execucao>(e), dados = QPointer<PatrimonioDados>(this)] {
        const auto e = fraca.lock();
        if (!e)
            return;
        // Marked before the request is cancelled: if cancelling delivers an answer, the
        // continuation in aguardar() sees the mark and stops.
        e->cancelada = true;
        if (dados && dados->maisNova(*e))
            dados->encerrarInterrompida(*e);
        // The hook is taken out of the run before it is called. The continuation may clear the
        // member meanwhile, and the function being run must not be destroyed by that.
        if (auto cancelar = std::exchange(e->cancelarEtapa, nullptr))
            cancelar();
    });
    return e;
}

// The answer still belongs to the data held: the store serves the same owner,
// and no load for another owner has replaced the data since the run started.
bool PatrimonioDados::vigente(const Execucao& e) const
{
    // The owner is read from the source again, so a change of account or mode during the wait is
    // noticed here.
    if (e.cancelada || e.fonte.dono() != e.dono)
        return false;
    if (m_dono && m_dono != e.dono)
        return false;
    // A simulation overtaken by a newer one fails this test, so an answer for an earlier amount
    // cannot replace the later one.
    return e.tipo != Tipo::simulacao || e.geracao == m_geracaoSimulacao;
}

bool PatrimonioDados::maisNova(const Execucao& e) const
{
    switch (e.tipo) {
    case Tipo::evolucao:
        return false; // the evolution's flag stays for the run that replaces it
    case Tipo::composicao:
        return e.geracao == m_geracaoComposicao;
    case Tipo::simulacao:
        return e.geracao == m_geracaoSimulacao;
    }
    return false;
}

// A run that ends without its answer: only its loading flag is cleared, and
// only by the newest run of its kind.
void PatrimonioDados::encerrarInterrompida(Execucao& e)
{
    if (e.tipo == Tipo::composicao)
        definir(m_carregandoComposicao, false, &PatrimonioDados::carregandoComposicaoMudou);
    else if (e.tipo == Tipo::simulacao)
        definir(m_simulando, false, &PatrimonioDados::simulandoMudou);
}

// Waits for one request of a run and filters its answer. A cancelled run stops silently, an
// outdated one ends without touching the data, and a cancelled request ends the task as
// interrupted. Anything else, ordinary failures included, reaches the continuation. That
// continuation must either wait for another request or fulfil the promise, or the task never ends.
template <class T, class F>
void PatrimonioDados::aguardar(
    const std::shared_ptr<Execucao>& e, const TarefaServico<T>& etapa, F&& continuar)
{
    e->cancelarEtapa = [etapa] { etapa.cancelar(); };
    etapa.entao(this, [this, e, continuar = std::forward<F>(continuar)](const Resultado<T, FalhaServico>& r) {
        // This request is over, so a later cancellation must not reach it.
        e->cancelarEtapa = nullptr;
        if (e->cancelada)
            return; // the task ended when it was cancelled
        if (!vigente(*e)) {
            if (maisNova(*e))
                encerrarInterrompida(*e);
            // Being outdated is not an error for the caller, so the task ends normally.
            e->promessa.cumprir(Vazio {});
            return;
        }
        // A cancelled request is kept apart from a failed one, so it neither raises an error flag
        // nor clears data.
        if (!r && cancelada(r.erro())) {
            if (maisNova(*e))
                encerrarInterrompida(*e);
            e->promessa.cumprir(falha(Interrompida::cancelamento()));
            return;
        }
        continuar(r);
    });
}

namespace {

template <class T> TarefaServico<T> semServico()
{
    // A ready failure lets a load without a service follow the same path as a failed request.
    return TarefaServico<T>::pronta(falha(FalhaServico(ContaErro::Caso::semSessao)));
}

} // namespace

TarefaStore<Vazio> PatrimonioDados::carregar(const FonteCarteira& fonte)
{
    // The owner must be settled before the run starts. If the data still belonged to another
    // owner, vigente() would drop this run's answer.
    trocarDono(fonte);
    definir(m_carregando, true, &PatrimonioDados::carregandoMudou);
    const auto e = iniciar(fonte, Tipo::evolucao);
    const std::shared_ptr<CarteiraService> servico = fonte.servico();
    const auto pedido
        = servico ? servico->evolucao(m_periodo, TipoEvolucao::todos) : semServico<EvolucaoResposta>();
    aguardar(
        e, pedido, [this, e](const Resultado<EvolucaoResposta, FalhaServico>& r) { evolucaoChegou(e, r); });
    return e->promessa.tarefa();
}

void PatrimonioDados::evolucaoChegou(
    const std::shared_ptr<Execucao>& e, const Resultado<EvolucaoResposta, FalhaServico>& r)
{
    if (r) {
        definir(m_meses, Rentabilidade::meses(r->serie), &PatrimonioDados::mesesMudou);
        definir(m_avaliacao, r->meta, &PatrimonioDados::avaliacaoMudou);
        definir(m_rentabilidade, r->rentabilidade, &PatrimonioDados::rentabilidadeMudou);
        definir(m_falhou, false, &PatrimonioDados::falhouMudou);
    } else {
        definir(m_falhou, true, &PatrimonioDados::falhouMudou);
        definir(m_meses, QList<Rentabilidade::Mes> {}, &PatrimonioDados::mesesMudou);
        definir(m_rentabilidade, std::nullopt, &PatrimonioDados::rentabilidadeMudou);
    }
    // Lowered after the data are written, so a listener that reacts to the end of loading reads
    // the new state.
    definir(m_carregando, false, &PatrimonioDados::carregandoMudou);
    // A view that heard the change may have cancelled this run.
    if (e->cancelada)
        return;
    // A failed evolution gets here too; the remaining requests do not depend on its answer.
    pedirDoze(e);
}

void PatrimonioDados::pedirDoze(const std::shared_ptr<Execucao>& e)
{
    // The twelve months were just fetched as the chosen period, so they are copied instead of
    // asked for again.
    if (m_periodo == PeriodoEvolucao::doze) {
        definir(m_meses12, m_meses, &PatrimonioDados::meses12Mudou);
        if (!e->cancelada)
            pedirIndices(e);
        return;
    }
    const std::shared_ptr<CarteiraService> servico = e->fonte.servico();
    const auto pedido = servico ? servico->evolucao(PeriodoEvolucao::doze, TipoEvolucao::todos)
                                : semServico<EvolucaoResposta>();
    aguardar(e, pedido, [this, e](const Resultado<EvolucaoResposta, FalhaServico>& r) {
        // A failure here keeps the twelve months held before and raises no flag.
        if (r)
            definir(m_meses12, Rentabilidade::meses(r->serie), &PatrimonioDados::meses12Mudou);
        if (!e->cancelada)
            pedirIndices(e);
    });
}

void PatrimonioDados::pedirIndices(const std::shared_ptr<Execucao>& e)
{
    // Indices already held stay until the owner changes, so later loads end here without asking.
    if (m_indices) {
        e->promessa.cumprir(Vazio {});
        return;
    }
    std::optional<Rentabilidade::ChaveMes> desde;
    // Asks from the first month held. With no months the start stays absent.
    if (!m_meses.isEmpty())
        desde = m_meses.first().chave;
    aguardar(e, e->fonte.indicesMensais(desde),
        [this, e](const Resultado<std::optional<IndicesMensais>, FalhaServico>& r) {
            // Neither a failure nor an absent answer is stored, so the next load asks again.
            if (r && *r)
                definir(m_indices, *r, &PatrimonioDados::indicesMudou);
            e->promessa.cumprir(Vazio {});
        });
}

TarefaStore<Vazio> PatrimonioDados::carregarComposicao(const FonteCarteira& fonte)
{
    trocarDono(fonte);
    const auto e = iniciar(fonte, Tipo::composicao);
    definir(m_carregandoComposicao, true, &PatrimonioDados::carregandoComposicaoMudou);
    aguardar(e, fonte.composicao(m_aporte),
        [this, e](const Resultado<std::optional<ComposicaoCarteira>, FalhaServico>& r) {
            const bool ultima = maisNova(*e);
            if (r) {
                const std::optional<ComposicaoCarteira>& composicao = *r;
                // A success without a value means there is no composition to show, which is kept
                // apart from a failed request.
                definir(m_semComposicao, !composicao.has_value(), &PatrimonioDados::semComposicaoMudou);
                definir(m_composicao, composicao, &PatrimonioDados::composicaoMudou);
                definir(m_proximoAporte,
                    composicao ? composicao->proximo_aporte
                               : std::optional<ComposicaoCarteira::ProximoAporte> {},
                    &PatrimonioDados::proximoAporteMudou);
                definir(m_falhouComposicao, false, &PatrimonioDados::falhouComposicaoMudou);
            } else {
                // The composition and suggestion held before stay in place; only the flag tells of
                // the failure.
                definir(m_falhouComposicao, true, &PatrimonioDados::falhouComposicaoMudou);
            }
            // An older run leaves the flag up for the newer one still on its way.
            if (ultima)
                definir(m_carregandoComposicao, false, &PatrimonioDados::carregandoComposicaoMudou);
            e->promessa.cumprir(Vazio {});
        });
    return e->promessa.tarefa();
}

TarefaStore<Vazio> PatrimonioDados::simular(std::optional<double> valor, const FonteCarteira& fonte)
{
    definirAporte(valor);
    // Started before the amount is checked, because the new number is what makes a running
    // simulation outdated even when nothing is asked.
    const auto e = iniciar(fonte, Tipo::simulacao);
    if (!m_aporte) {
        definir(m_proximoAporte, std::nullopt, &PatrimonioDados::proximoAporteMudou);
        // Nothing is asked; a simulation still on its way is now outdated.
        definir(m_simulando, false, &PatrimonioDados::simulandoMudou);
        e->promessa.cumprir(Vazio {});
        return e->promessa.tarefa();
    }
    definir(m_simulando, true, &PatrimonioDados::simulandoMudou);
    aguardar(e, fonte.composicao(m_aporte),
        [this, e](const Resultado<std::optional<ComposicaoCarteira>, FalhaServico>& r) {
            if (r && *r) {
                // The composition is replaced only by a real answer. On failure or absence it
                // stays, and just the suggestion for the contribution is cleared.
                definir(m_composicao, *r, &PatrimonioDados::composicaoMudou);
                definir(m_proximoAporte, (*r)->proximo_aporte, &PatrimonioDados::proximoAporteMudou);
            } else {
                definir(m_proximoAporte, std::nullopt, &PatrimonioDados::proximoAporteMudou);
            }
            // Needs no test for the newest run, since aguardar() has already turned away
            // simulations that were overtaken.
            definir(m_simulando, false, &PatrimonioDados::simulandoMudou);
            e->promessa.cumprir(Vazio {});
        });
    return e->promessa.tarefa();
}
