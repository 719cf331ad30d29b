/*
 * Fetches the account's transactions through the store's service and publishes what the calculator
 * makes of them. carregar sets up one Execucao, shared by the callbacks of its requests, and
 * either answers at once or starts pagina, which asks for page after page. The last page leads to
 * combinar; a failed page or too many pages lead to alternativa, where proximo asks stock by stock
 * until terminarAlternativa closes the load. An overtaken load still runs on and fulfils its
 * promise, but publicar then leaves the card's fields alone.
 */
#include "Patrimonio/CargaIsentometro.h"

#include "Calculos/Posicoes.h"
#include "Patrimonio/ChavesPatrimonio.h"

#include <QStringList>

#include <algorithm>

// The state of one load. The request callbacks share it, so it stays alive while an answer is
// awaited, even after a newer load has begun.
struct CargaIsentometro::Execucao {
    quint64 geracao = 0;
    bool cancelada = false;
    QString chave;
    Promessa<Vazio, Interrompida> promessa;
    // Paging.
    QList<LancamentoComTicker> coletados;
    qint64 offset = 0;
    int paginas = 0;
    // The per-stock path.
    QList<std::pair<QString, QString>> pares; // ticker as held, normalised class
    qsizetype seguinte = 0;
    int emVoo = 0;
    QList<Isentometro::Entrada> entradas;
    int falhas = 0;
    // What is being waited on, cancelled with the load.
    QList<TarefaServico<LancamentosResposta>> porAtivo;
    TarefaServico<TodosLancamentosResposta> paginaEmCurso;
};

std::optional<CargaIsentometro::Guardado>& CargaIsentometro::guardado()
{
    // UI thread only, like every card that reads it.
    static std::optional<Guardado> slot;
    return slot;
}

CargaIsentometro::CargaIsentometro(CarteiraStore& store, QObject* pai) : QObject(pai), m_store(store) { }

CargaIsentometro::~CargaIsentometro() = default;

QString CargaIsentometro::textoErro()
{
    return QStringLiteral("Couldn’t load the transactions.");
}

QList<Ativo> CargaIsentometro::acoes(const QList<Ativo>& ativos)
{
    QList<Ativo> saida;
    for (const Ativo& a : ativos)
        if (Isentometro::classesIsentas().contains(Posicoes::classe(a)))
            saida.append(a);
    return saida;
}

QHash<QString, QString> CargaIsentometro::conhecidas(const QList<Ativo>& ativos)
{
    QHash<QString, QString> mapa;
    for (const Ativo& a : ativos) {
        const QString ticker = a.ticker.toUpper();
        if (!mapa.contains(ticker))
            mapa.insert(ticker, Posicoes::classe(a));
    }
    return mapa;
}

QString CargaIsentometro::chave(
    CarteiraStore::Modo modo, const std::optional<QDateTime>& atualizadoEm, const QList<Ativo>& ativos)
{
    QStringList tickers;
    for (const Ativo& a : acoes(ativos))
        tickers.append(a.ticker);
    // Sorted so that the same stocks in another portfolio order give the same key.
    std::sort(tickers.begin(), tickers.end());
    const auto logico = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList { logico(modo == CarteiraStore::Modo::semConta),
        logico(modo == CarteiraStore::Modo::demonstracao), ChavesPatrimonio::tempo(atualizadoEm),
        tickers.join(u',') }
        .join(u'-');
}

QString CargaIsentometro::chave() const
{
    return chave(m_store.modo(), m_store.atualizadoEm(), m_store.carteira().ativos);
}

bool CargaIsentometro::vigente(const Execucao& e) const
{
    return !e.cancelada && e.geracao == m_geracao;
}

// Changes the fields only for the current load, but fulfils the promise of an overtaken one too,
// or whoever awaits that task would never be answered. Without a value in `incompleto` the flag
// stays as it was.
void CargaIsentometro::publicar(const std::shared_ptr<Execucao>& e, std::optional<Isentometro::Resultado> resultado,
    std::optional<QString> erro, std::optional<bool> incompleto)
{
    if (vigente(*e)) {
        const bool mudou = resultado != m_resultado || erro != m_erro || (incompleto && *incompleto != m_incompleto);
        m_resultado = std::move(resultado);
        m_erro = std::move(erro);
        if (incompleto)
            m_incompleto = *incompleto;
        if (mudou)
            Q_EMIT this->mudou();
    }
    e->promessa.cumprir(Vazio {});
}

TarefaStore<Vazio> CargaIsentometro::carregar(bool forcar)
{
    auto e = std::make_shared<Execucao>();
    // Raised before anything else, so earlier loads are outdated even when this one ends at once
    // with the kept result.
    e->geracao = ++m_geracao;
    // Weak, because the record owns the promise and the promise keeps this handler: a strong
    // pointer would make the record hold itself.
    e->promessa.aoCancelar([fraca = std::weak_ptr<Execucao>(e)] {
        const auto e = fraca.lock();
        if (!e)
            return;
        e->cancelada = true;
        e->paginaEmCurso.cancelar();
        for (const auto& t : std::as_const(e->porAtivo))
            t.cancelar();
    });
    const TarefaStore<Vazio> tarefa = e->promessa.tarefa();
    if (m_store.modo() == CarteiraStore::Modo::semConta) {
        publicar(e, std::nullopt, std::nullopt, std::nullopt);
        return tarefa;
    }
    e->chave = chave();
    const std::optional<Guardado>& g = guardado();
    if (!forcar && g && g->chave == e->chave) {
        publicar(e, g->resultado, std::nullopt, g->incompleto);
        return tarefa;
    }
    pagina(e);
    return tarefa;
}

void CargaIsentometro::pagina(const std::shared_ptr<Execucao>& e)
{
    const std::shared_ptr<CarteiraService> servico = m_store.servicoAtual();
    e->paginaEmCurso = servico->todosLancamentos(tamanhoPagina, e->offset);
    e->paginaEmCurso.entao(this, [this, e](const Resultado<TodosLancamentosResposta, FalhaServico>& r) {
        if (e->cancelada)
            return;
        if (!r) {
            alternativa(e);
            return;
        }
        e->coletados += r->lancamentos;
        if (!r->temMais) {
            combinar(e, true);
            return;
        }
        // Without an offset from the service, the next one is counted on: offset 500 with 500
        // transactions received gives 1000. An empty page gives 500 again, which the next test
        // catches.
        const qint64 seguinte = r->proximoOffset.value_or(e->offset + r->lancamentos.size());
        if (seguinte <= e->offset) {
            // More was announced but the paging cannot advance: what came is
            // all there is to show, and it may miss sales.
            combinar(e, false);
            return;
        }
        // The 50th page may still be the last one; if it announces more, the load gives up paging
        // and goes stock by stock.
        if (++e->paginas >= maximoPaginas) {
            alternativa(e);
            return;
        }
        e->offset = seguinte;
        pagina(e);
    });
}

void CargaIsentometro::combinar(const std::shared_ptr<Execucao>& e, bool completo)
{
    if (e->cancelada)
        return;
    const QList<Ativo>& ativos = m_store.carteira().ativos;
    const QList<Isentometro::Entrada> entradas = Isentometro::entradas(e->coletados, conhecidas(ativos));
    const Isentometro::Resultado r = Isentometro::calcular(entradas, m_store.relogio()());
    // Read before publishing, since a slot on mudou may start another load and outdate this one.
    const bool publica = vigente(*e);
    publicar(e, r, std::nullopt, !completo);
    if (publica && completo)
        guardado() = Guardado { e->chave, r, false };
}

void CargaIsentometro::alternativa(const std::shared_ptr<Execucao>& e)
{
    e->coletados.clear();
    for (const Ativo& a : acoes(m_store.carteira().ativos))
        e->pares.append({ a.ticker, Posicoes::classe(a) });
    // With no stock to ask for, no answer would come to close the load, so it is closed here.
    if (e->pares.isEmpty()) {
        terminarAlternativa(e);
        return;
    }
    // Each call starts one request and its answer starts the next: with six stocks four begin
    // here, and the first two answers bring the fifth and sixth. With two stocks the last two
    // calls find nothing to ask.
    for (int i = 0; i < simultaneos; ++i)
        proximo(e);
}

void CargaIsentometro::proximo(const std::shared_ptr<Execucao>& e)
{
    if (e->cancelada || e->seguinte >= e->pares.size())
        return;
    const auto [ticker, classe] = e->pares.at(e->seguinte++);
    ++e->emVoo;
    const std::shared_ptr<CarteiraService> servico = m_store.servicoAtual();
    const TarefaServico<LancamentosResposta> t = servico->lancamentos(ticker);
    e->porAtivo.append(t);
    t.entao(this, [this, e, ticker, classe](const Resultado<LancamentosResposta, FalhaServico>& r) {
        if (e->cancelada)
            return;
        --e->emVoo;
        if (r)
            e->entradas.append(Isentometro::Entrada { ticker, classe, r->lancamentos });
        else
            ++e->falhas;
        // Comes before the test below so that a request just started is counted in emVoo; the load
        // closes with the answer that leaves none in flight and none to ask for.
        proximo(e);
        if (e->emVoo == 0 && e->seguinte >= e->pares.size())
            terminarAlternativa(e);
    });
}

void CargaIsentometro::terminarAlternativa(const std::shared_ptr<Execucao>& e)
{
    if (e->cancelada)
        return;
    // Without the first condition, 0 failures of 0 stocks would read as an error. If two of five
    // stocks fail, the other three are still calculated and the result is flagged incomplete.
    if (!e->pares.isEmpty() && e->falhas == e->pares.size()) {
        publicar(e, std::nullopt, textoErro(), std::nullopt);
        return;
    }
    const Isentometro::Resultado r = Isentometro::calcular(e->entradas, m_store.relogio()());
    // Outside the demo this path is incomplete even without failures, so only a demo result is
    // kept from here.
    const bool incompleto = e->falhas > 0 || m_store.modo() != CarteiraStore::Modo::demonstracao;
    const bool publica = vigente(*e);
    publicar(e, r, std::nullopt, incompleto);
    if (publica && !incompleto)
        guardado() = Guardado { e->chave, r, false };
}
