#pragma once

#include "Api/FalhaServico.h"
#include "Base/Tarefa.h"
#include "Patrimonio/FonteCarteira.h"
#include "Patrimonio/IndicesMensais.h"
#include "Patrimonio/RentabilidadeMeses.h"
#include "Registros/Composicao.h"
#include "Registros/Evolucao.h"
#include "Store/CarteiraStore.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class Padroes;

// The Net worth page's data: the chosen period's evolution month by month with
// its returns block and valuation notes, the last 12 months, the monthly
// indices, the composition and the suggested split of the next contribution,
// with the flags the page shows. The period and the planned contribution are
// preferences of this computer (kept in the defaults store); everything else
// belongs to one owner, the store's mode and e-mail, and the first load for
// another owner clears it before asking anything.
//
// Lives on the UI thread. Each observed property `x` has a getter `x()` and a
// signal `xMudou()` that fires only when the value really changed.
//
// The loads are tasks of the views that show them: a view cancels the one in
// progress before starting the next. A load never fails (a failure ends in
// the page's flags); a cancelled one publishes nothing more and is not a
// failure. Beyond that, an answer that arrives after the owner
// changed is dropped, and so is a simulation's answer once a newer
// simulation started.
class PatrimonioDados final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PatrimonioDados)

public:
    static QString chavePeriodo() { return QStringLiteral("carteira.patrimonio.periodo"); }
    static QString chaveAporte() { return QStringLiteral("carteira.patrimonio.aporte"); }

    // Reads the period (one the page offers, else 12 months) and the planned
    // contribution (above 0, else none: the key is then removed).
    explicit PatrimonioDados(Padroes& defaults, QObject* pai = nullptr);
    ~PatrimonioDados() override;

    // Observed properties.
    PeriodoEvolucao periodo() const { return m_periodo; }
    const QList<Rentabilidade::Mes>& meses() const { return m_meses; }
    const std::optional<BlocoRentabilidade>& rentabilidade() const { return m_rentabilidade; }
    const std::optional<EvolucaoResposta::Avaliacao>& avaliacao() const { return m_avaliacao; }
    // True until the first evolution load ends.
    bool carregando() const { return m_carregando; }
    bool falhou() const { return m_falhou; }
    const QList<Rentabilidade::Mes>& meses12() const { return m_meses12; }
    const std::optional<IndicesMensais>& indices() const { return m_indices; }
    const std::optional<ComposicaoCarteira>& composicao() const { return m_composicao; }
    bool carregandoComposicao() const { return m_carregandoComposicao; }
    bool falhouComposicao() const { return m_falhouComposicao; }
    // The last composition load completed without a composition.
    bool semComposicao() const { return m_semComposicao; }
    const std::optional<ComposicaoCarteira::ProximoAporte>& proximoAporte() const { return m_proximoAporte; }
    bool simulando() const { return m_simulando; }
    // Always above 0 when present.
    std::optional<double> aporte() const { return m_aporte; }

    // The period selector's write; the key is written every time.
    void definirPeriodo(PeriodoEvolucao periodo);

    // Whose data these are; empty before the first load. Not observed.
    const std::optional<QString>& dono() const { return m_dono; }

    // Derived values.

    // The period asks for more months than came (at least 2 came); never for "tudo".
    bool veioMenos() const;
    // The growth of the returns block's origin: its own, else contributions + appreciation.
    std::optional<double> crescimento() const;
    std::optional<double> percentualDoCDI() const;
    // The origin's month, when it comes after the second month shown.
    std::optional<Rentabilidade::ChaveMes> origemComecaDepois() const;
    // A benchmark's curve in the returns block.
    QList<Rentabilidade::Ponto> curva(IndicesMensais::Nome nome) const;
    // Loaded, at least 2 months and a returns block, but no benchmark curve.
    bool indicesIndisponiveis() const;
    std::optional<Rentabilidade::Mes> mes(const Rentabilidade::ChaveMes& chave) const;
    // The return of the loaded month with the same month text.
    std::optional<double> retorno(const EvolucaoResposta::Mes& de) const;
    std::optional<Rentabilidade::Mes> ultimoPeloCusto() const;
    bool proventosIncluidos() const;
    // The last month, when its revaluation is at least R$ 1 either way.
    std::optional<Rentabilidade::Mes> mesReavaliado() const;

    // Loads.

    // Brings the owner up to date; another owner's data are cleared. Every
    // load calls it first.
    void trocarDono(CarteiraStore& store) { trocarDono(FonteCarteira::da(store)); }
    void trocarDono(const FonteCarteira& fonte);

    // The period's evolution, then the last 12 months (a second request only
    // when the period is not 12 months), then the monthly indices while none
    // are held.
    TarefaStore<Vazio> carregar(CarteiraStore& store) { return carregar(FonteCarteira::da(store)); }
    TarefaStore<Vazio> carregar(const FonteCarteira& fonte);
    // The composition for the planned contribution.
    TarefaStore<Vazio> carregarComposicao(CarteiraStore& store)
    {
        return carregarComposicao(FonteCarteira::da(store));
    }
    TarefaStore<Vazio> carregarComposicao(const FonteCarteira& fonte);
    // Keeps the typed contribution (none unless above 0) and asks for its split.
    TarefaStore<Vazio> simular(std::optional<double> valor, CarteiraStore& store)
    {
        return simular(valor, FonteCarteira::da(store));
    }
    TarefaStore<Vazio> simular(std::optional<double> valor, const FonteCarteira& fonte);

    // A cancellation, never a failure.
    static bool cancelada(const FalhaServico& erro);

Q_SIGNALS:
    void periodoMudou();
    void mesesMudou();
    void rentabilidadeMudou();
    void avaliacaoMudou();
    void carregandoMudou();
    void falhouMudou();
    void meses12Mudou();
    void indicesMudou();
    void composicaoMudou();
    void carregandoComposicaoMudou();
    void falhouComposicaoMudou();
    void semComposicaoMudou();
    void proximoAporteMudou();
    void simulandoMudou();
    void aporteMudou();

private:
    struct Execucao;
    enum class Tipo { evolucao, composicao, simulacao };

    template <class T, class U> void definir(T& campo, U&& valor, void (PatrimonioDados::*sinal)());
    void definirAporte(std::optional<double> valor);

    std::shared_ptr<Execucao> iniciar(const FonteCarteira& fonte, Tipo tipo);
    bool vigente(const Execucao& e) const;
    bool maisNova(const Execucao& e) const;
    void encerrarInterrompida(Execucao& e);
    template <class T, class F>
    void aguardar(const std::shared_ptr<Execucao>& e, const TarefaServico<T>& etapa, F&& continuar);

    void evolucaoChegou(
        const std::shared_ptr<Execucao>& e, const Resultado<EvolucaoResposta, FalhaServico>& r);
    void pedirDoze(const std::shared_ptr<Execucao>& e);
    void pedirIndices(const std::shared_ptr<Execucao>& e);

    Padroes& m_defaults;

    // Observed.
    PeriodoEvolucao m_periodo = PeriodoEvolucao::doze;
    QList<Rentabilidade::Mes> m_meses;
    std::optional<BlocoRentabilidade> m_rentabilidade;
    std::optional<EvolucaoResposta::Avaliacao> m_avaliacao;
    bool m_carregando = true;
    bool m_falhou = false;
    QList<Rentabilidade::Mes> m_meses12;
    std::optional<IndicesMensais> m_indices;
    std::optional<ComposicaoCarteira> m_composicao;
    bool m_carregandoComposicao = false;
    bool m_falhouComposicao = false;
    bool m_semComposicao = false;
    std::optional<ComposicaoCarteira::ProximoAporte> m_proximoAporte;
    bool m_simulando = false;
    std::optional<double> m_aporte;

    // Not observed.
    std::optional<QString> m_dono;
    // The newest composition load and simulation: only the newest clears its
    // flag, and only the newest simulation publishes.
    quint64 m_geracaoComposicao = 0;
    quint64 m_geracaoSimulacao = 0;
};
