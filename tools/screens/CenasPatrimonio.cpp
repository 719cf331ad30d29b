/*
 * Builds the scenes of the Net worth page and of its cards on their own. A scenario widget joins a
 * store, the page data and the navigation over a service that answers from the demo unless the
 * scene replaces an answer. Makers set those replacements before the store exists, load or start
 * loading the data, build the views, and run the event loop until a condition holds or a time
 * limit passes. Scenes with several cards give each state its own hidden scenario, owned by the
 * visible widget, so that different answers can stand side by side.
 */
#include "CenasPatrimonio.h"

#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "Base/Relogio.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CartaoComparacao.h"
#include "Patrimonio/CartaoEvolucao.h"
#include "Patrimonio/CartaoIsentometro.h"
#include "Patrimonio/CartaoMetaPatrimonio.h"
#include "Patrimonio/CargaIsentometro.h"
#include "Patrimonio/ComposicaoView.h"
#include "Patrimonio/GraficoMeses.h"
#include "Patrimonio/InspectorPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/PatrimonioPage.h"
#include "Patrimonio/SelecaoMes.h"
#include "ServicoNulo.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/Preferencias.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

// The demo's sample files, with answers a scene replaces.
class ServicoCena final : public ServicoNuloDe<ServicoPatrimonio> {
public:
    // Each method asks its replacement first and falls back to the demo when that function is
    // empty, so a scene sets just the answers it cares about. The replacements are plain fields
    // and must be in place before the request they are meant for.
    ServicoCena() : m_demo(std::make_shared<FixtureCarteiraService>(Relogios::sistema())) { }

    std::function<TarefaServico<std::optional<ComposicaoCarteira>>(std::optional<double>)> composicaoCena;
    // Receives the offset alone; the page limit is dropped, so a replacement decides by itself how
    // much it returns.
    std::function<TarefaServico<TodosLancamentosResposta>(qint64)> todosCena;
    // Receives the period but not the type asked for, so one replacement serves requests of either
    // kind.
    std::function<TarefaServico<EvolucaoResposta>(PeriodoEvolucao)> evolucaoCena;
    // Tickers whose single history request fails with a 500, while the others still get the demo's
    // answer.
    QStringList tickersQueFalham;

    TarefaServico<CarteiraResposta> carteira() override { return m_demo->carteira(); }
    TarefaServico<ProventosResposta> proventos() override { return m_demo->proventos(); }
    TarefaServico<NoticiasResposta> noticias() override { return m_demo->noticias(); }
    TarefaServico<MetasCarteira> metas() override { return m_demo->metas(); }
    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao p, TipoEvolucao t) override
    {
        return evolucaoCena ? evolucaoCena(p) : m_demo->evolucao(p, t);
    }
    TarefaServico<std::optional<IndicesMensais>> indicesMensais(std::optional<Rentabilidade::ChaveMes> desde) override
    {
        return m_demo->indicesMensais(desde);
    }
    TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) override
    {
        return composicaoCena ? composicaoCena(aporte) : m_demo->composicao(aporte);
    }
    TarefaServico<TodosLancamentosResposta> todosLancamentos(qint64 limite, qint64 offset) override
    {
        return todosCena ? todosCena(offset) : m_demo->todosLancamentos(limite, offset);
    }
    TarefaServico<LancamentosResposta> lancamentos(const QString& ticker) override
    {
        if (tickersQueFalham.contains(ticker))
            return TarefaServico<LancamentosResposta>::pronta(falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt))));
        return m_demo->lancamentos(ticker);
    }

private:
    std::shared_ptr<FixtureCarteiraService> m_demo;
};

// Returns when the condition holds or the time is up, without telling which, so a caller must not
// take the result for granted. The condition is tested between passes of about 20 ms, and the last
// call delivers events queued while it was becoming true.
void esperarCena(const std::function<bool()>& pronto, int limiteMs = 8000)
{
    const QDeadlineTimer limite(limiteMs);
    while (!limite.hasExpired() && !pronto())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

// Answers a scene keeps waiting: the promises live as long as the program.
template <class T> TarefaServico<T> semResposta()
{
    // Kept until the program ends, never answered nor dropped.
    static auto* esperando = new QList<Promessa<T, FalhaServico>>();
    // The static list is separate for each T, and it is a pointer that is not deleted, so no
    // destructor runs at exit. The promise appended last is the one whose task is returned.
    esperando->append(Promessa<T, FalhaServico>());
    return esperando->last().tarefa();
}

// Waits for the end of the task, under the same 8-second limit as esperarCena(). The reference
// captured is good because the call blocks until the wait is over.
template <class T> void esperarTarefa(const TarefaStore<T>& t)
{
    esperarCena([&] { return t.concluida(); });
}

// A store over the scene's service with the page data, the navigation and
// the preferences, all in memory.
class CenarioPatrimonio final : public QWidget {
public:
    explicit CenarioPatrimonio(CarteiraStore::Modo modo = CarteiraStore::Modo::demonstracao,
        std::function<void(ServicoCena&)> ajustar = nullptr)
    {
        servico = std::make_shared<ServicoCena>();
        // Must come before the store is made and loaded, or the first requests would already have
        // gone to the demo's answers.
        if (ajustar)
            ajustar(*servico);
        // Gives back the same service and not a new one, so a store that turns to its factory
        // still meets the scene's replacements.
        auto fabrica = [s = servico] { return std::shared_ptr<CarteiraService>(s); };
        store = std::make_unique<CarteiraStore>(
            servico, modo, nullptr, std::nullopt, padroes, Relogios::sistema(), fabrica);
        // Signed out, nothing is loaded and the store stays as it was constructed.
        if (modo != CarteiraStore::Modo::semConta)
            esperarTarefa(store->carregar());
        navegacao.definirPagina(Pagina::patrimonio);
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(0);
    }

    // Loads the page data as the page would and waits for both loads.
    void carregarDados()
    {
        // One load after the other: the composition is not requested until the first task has
        // ended or its wait ran out.
        esperarTarefa(dados.carregar(*store));
        esperarTarefa(dados.carregarComposicao(*store));
    }

    // First in the list because preferencias, navegacao and dados are constructed from it; store
    // also uses it and is made later, in the constructor's body.
    Padroes padroes;
    Preferencias preferencias { padroes };
    NavegacaoJanela navegacao { padroes, Relogios::sistema() };
    PatrimonioDados dados { padroes };
    AjustesDesktopFixos desktop;
    std::shared_ptr<ServicoCena> servico;
    std::unique_ptr<CarteiraStore> store;
};

// The page on its own, its data loaded, on the window's background.
std::unique_ptr<QWidget> pagina(std::optional<PeriodoEvolucao> periodo, bool oculto, bool mes)
{
    auto c = std::make_unique<CenarioPatrimonio>();
    // Reduced motion, values hidden and the period are all set before the page is built, so it
    // starts in that state and does not have to change into it.
    c->desktop.definirReduzirMovimento(true);
    c->preferencias.definirOcultarValores(oculto);
    if (periodo)
        c->dados.definirPeriodo(*periodo);
    auto* p = new PatrimonioPage(*c->store, c->navegacao, c->dados, c->desktop, c.get());
    c->layout()->addWidget(p);
    c->show();
    // Both loads have to be over, not just the first, as the page draws from the two.
    esperarCena([&] { return p->pagina() && !c->dados.carregando() && !c->dados.carregandoComposicao(); });
    // Picks the third month from the end: with 12 months that is index 9, which leaves two later
    // ones beside it. With three months or fewer nothing is selected.
    if (mes && c->dados.meses().size() > 3) {
        const QList<Rentabilidade::Mes>& meses = c->dados.meses();
        selecionarMes(meses.at(meses.size() - 3), meses, c->navegacao);
    }
    // The condition is never true, so this runs events for the full 300 ms.
    esperarCena([] { return false; }, 300); // a short settle
    return c;
}

std::unique_ptr<QWidget> paginaComBalao()
{
    auto w = pagina(std::nullopt, false, true);
    // The chart is found by its object name, so renaming it there would silently drop the balloon:
    // the search gives null and the page is returned without it.
    if (auto* g = w->findChild<GraficoMeses*>(QStringLiteral("patrimonio.evolucao.grafico"))) {
        const QRectF plot = g->areaPlot();
        // A point 35% across the plot at half its height: with a left edge of 50 and a width of
        // 1000, x is 400.
        const QPointF ponto(plot.left() + plot.width() * 0.35, plot.center().y());
        QMouseEvent mover(QEvent::MouseMove, ponto, g->mapToGlobal(ponto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent() delivers at once and does not take ownership, so an event on the stack is
        // fine. No real pointer is moved.
        QApplication::sendEvent(g, &mover);
    }
    return w;
}

// The inspector panel: with the demo's highlights, loading, and with too
// little history.
std::unique_ptr<QWidget> inspectores()
{
    auto c = std::make_unique<CenarioPatrimonio>();
    c->carregarDados();
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(16, 16, 16, 16);
    linha->setSpacing(24);
    linha->addWidget(new InspectorPatrimonio(*c->store, c->navegacao, c->dados, c.get()), 1);
    // A second scenario used for its store and data alone. It becomes a hidden child of the
    // visible one, which therefore deletes it, while its panel is placed in the visible row.
    auto* vazio = new CenarioPatrimonio(CarteiraStore::Modo::demonstracao, [](ServicoCena& s) {
        s.evolucaoCena = [](PeriodoEvolucao) {
            EvolucaoResposta r;
            // A history of a single month with 1,000 applied, which leaves no earlier month to
            // compare with.
            EvolucaoResposta::Mes m;
            m.mes = QStringLiteral("11/26");
            m.aplicado = 1000;
            r.serie = { m };
            return TarefaServico<EvolucaoResposta>::pronta(r);
        };
    });
    vazio->setParent(c.get());
    vazio->hide();
    vazio->carregarDados();
    linha->addWidget(new InspectorPatrimonio(*vazio->store, vazio->navegacao, vazio->dados, c.get()), 1);
    // carregarDados() is not called for this one, since waiting for an answer that never comes
    // would last until the time limit.
    auto* esperando = new CenarioPatrimonio(CarteiraStore::Modo::demonstracao, [](ServicoCena& s) {
        s.evolucaoCena = [](PeriodoEvolucao) { return semResposta<EvolucaoResposta>(); };
    });
    esperando->setParent(c.get());
    esperando->hide();
    linha->addWidget(new InspectorPatrimonio(*esperando->store, esperando->navegacao, esperando->dados, c.get()), 1);
    static_cast<QVBoxLayout*>(c->layout())->addLayout(linha);
    static_cast<QVBoxLayout*>(c->layout())->addStretch(1);
    return c;
}

ComposicaoCarteira composicaoDeBorda()
{
    ComposicaoCarteira c;
    ComposicaoCarteira::Alocacao a;
    a.tem_meta = true;
    // A QMap is ordered by key, so the order of the classes is the one given by linhas and not by
    // this list. The goals add up to 100.
    a.meta = QMap<QString, double> { { QStringLiteral("Ações"), 25 }, { QStringLiteral("Renda Fixa"), 40 },
        { QStringLiteral("FIIs"), 20 }, { QStringLiteral("Cripto"), 5 }, { QStringLiteral("ETFs"), 10 } };
    // The values add up to 100,000, so each share can be read off its value. The fifth number is
    // share minus goal: 27.5 - 25 = 2.5 for Ações and 0 - 5 = -5 for Cripto, which has a goal but
    // no holding. The last field appears as false, true and absent.
    a.linhas = {
        { QStringLiteral("Ações"), 27500, 27.5, 25, 2.5, false },
        { QStringLiteral("Renda Fixa"), 39000, 39, 40, -1, false },
        { QStringLiteral("FIIs"), 20000, 20, 20, 0, std::nullopt },
        { QStringLiteral("ETFs"), 13500, 13.5, 10, 3.5, true },
        { QStringLiteral("Cripto"), 0, 0, 5, -5, false },
    };
    c.alocacao = a;
    ComposicaoCarteira::ProximoAporte p;
    p.sugestao = { { QStringLiteral("Renda Fixa"), 600 } };
    c.proximo_aporte = p;
    // Three different bands: 61,000 of 100,000 with its share of 61, a value of zero that still
    // carries a share, and a value with no share at all.
    c.liquidez = ComposicaoCarteira::Liquidez { 100000, ComposicaoCarteira::Faixa { 61000, 61 },
        ComposicaoCarteira::Faixa { 0, 12 }, ComposicaoCarteira::Faixa { 1200, std::nullopt } };
    ComposicaoCarteira::FGC fgc;
    // The ratios share a base of 250,000: 262,000 / 250,000 = 1.048, with 12,000 above it, 210,000
    // gives 0.84 and 125,000 gives 0.5. The third entry has no status and a long name that tries
    // the width of its row.
    fgc.instituicoes = {
        { QStringLiteral("Banco Alfa S.A."), 262000, 1.048, QStringLiteral("acima"), 12000 },
        { QStringLiteral("Banco Beta"), 210000, 0.84, QStringLiteral("perto"), std::nullopt },
        { QStringLiteral("Cooperativa de Crédito Gama dos Produtores Rurais do Vale"), 125000, 0.5, std::nullopt, std::nullopt },
    };
    fgc.acima_teto_global = true;
    c.fgc = fgc;
    ComposicaoCarteira::Concentracao conc;
    conc.itens = { { QStringLiteral("PETR4"), std::nullopt, std::nullopt, 24.1 },
        { QStringLiteral("VALE3"), std::nullopt, std::nullopt, 9.8 } };
    // Matches the items above: 24.1 + 9.8 = 33.9. Keep them in step when changing either.
    conc.soma_pct = 33.9;
    conc.alerta = true;
    c.concentracao = conc;
    return c;
}

// The composition at its edges (a class above and below its goal, none
// with fixed income, an institution above the FGC limit), then its
// placeholder loading, failed and absent.
std::unique_ptr<QWidget> composicoes()
{
    auto tela = std::make_unique<QWidget>();
    auto* coluna = new QVBoxLayout(tela.get());
    coluna->setContentsMargins(24, 16, 24, 16);
    coluna->setSpacing(24);
    // Adds one state to the column. The load is started before the view is built, and esperar
    // tells whether to let it end first; it has to be false for an answer that never comes, or the
    // scene would stall until the limit.
    const auto adicionar = [&](std::function<void(ServicoCena&)> ajustar, bool esperar) {
        auto* c = new CenarioPatrimonio(CarteiraStore::Modo::demonstracao, std::move(ajustar));
        // The view refers to this scenario's store, navigation and data, so the scenario is handed
        // to the same parent and lives on after the lambda returns.
        c->setParent(tela.get());
        c->hide();
        auto t = c->dados.carregarComposicao(*c->store);
        if (esperar)
            esperarTarefa(t);
        coluna->addWidget(new ComposicaoView(*c->store, c->navegacao, c->dados, 500, tela.get()));
    };
    adicionar([](ServicoCena& s) {
        s.composicaoCena = [](std::optional<double>) {
            return TarefaServico<std::optional<ComposicaoCarteira>>::pronta(std::optional(composicaoDeBorda()));
        };
    }, true);
    adicionar([](ServicoCena& s) {
        s.composicaoCena = [](std::optional<double>) {
            return semResposta<std::optional<ComposicaoCarteira>>();
        };
    }, false);
    adicionar([](ServicoCena& s) {
        s.composicaoCena = [](std::optional<double>) {
            return TarefaServico<std::optional<ComposicaoCarteira>>::pronta(
                falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt))));
        };
    }, true);
    adicionar([](ServicoCena& s) {
        // A successful answer holding nothing, unlike the failure above: the request worked and
        // there is no composition.
        s.composicaoCena = [](std::optional<double>) {
            return TarefaServico<std::optional<ComposicaoCarteira>>::pronta(std::optional<ComposicaoCarteira> {});
        };
    }, true);
    coluna->addStretch(1);
    return tela;
}

Lancamento vendaCena(const QString& dia, double qtd, double preco)
{
    // The id is the letter v and the day, so two sales on one day would get the same id. Purchases
    // start with c, which keeps a purchase and a sale on the same day apart.
    return { QStringLiteral("v") + dia, QStringLiteral("venda"), qtd, preco, std::nullopt, dia, std::nullopt };
}

Lancamento compraCena(const QString& dia, double qtd, double preco)
{
    return { QStringLiteral("c") + dia, QStringLiteral("compra"), qtd, preco, std::nullopt, dia, std::nullopt };
}

// The exemption card: this month at exactly R$ 20,000.00, at R$ 20,000.01
// with a day trade and eight earlier months, incomplete, failed, loading and
// signed out.
std::unique_ptr<QWidget> isencoes()
{
    auto tela = std::make_unique<QWidget>();
    auto* grade = new QGridLayout(tela.get());
    grade->setContentsMargins(24, 16, 24, 16);
    grade->setSpacing(24);
    // Dates are counted back from today, so the cards keep showing the current month whenever the
    // scenes are made.
    const QDate hoje = QDate::currentDate();
    const auto dia = [&](int mesesAtras, int d) {
        const QDate m = hoje.addMonths(-mesesAtras);
        // The day is held within the month's length: 31 in a month of 30 days becomes the 30th,
        // where QDate would otherwise be invalid and give an empty text.
        return QDate(m.year(), m.month(), std::min(d, m.daysInMonth())).toString(Qt::ISODate);
    };
    const auto pagina = [](QList<LancamentoComTicker> l) {
        // Answers the same full list whatever the offset. The list is copied into the function,
        // which outlives the block that built it.
        return [l](qint64) { return TarefaServico<TodosLancamentosResposta>::pronta(TodosLancamentosResposta { l, false, std::nullopt }); };
    };
    int n = 0;
    QList<CartaoIsentometro*> cartoes;
    const auto adicionar = [&](CarteiraStore::Modo modo, std::function<void(ServicoCena&)> ajustar) {
        // Clears what the class keeps between loads, so a new card does not begin with something
        // left by an earlier one.
        CargaIsentometro::guardado().reset();
        auto* c = new CenarioPatrimonio(modo, std::move(ajustar));
        c->setParent(tela.get());
        c->hide();
        auto* cartao = new CartaoIsentometro(*c->store, tela.get());
        // Fills rows of three: the fourth card has n = 3 and goes to row 1, column 0.
        grade->addWidget(cartao, n / 3, n % 3, Qt::AlignTop);
        ++n;
        cartoes.append(cartao);
    };
    const QString petr = QStringLiteral("PETR4");
    // Capturing by reference is fine for this function, which the scenario's constructor calls at
    // once; the replacement it stores holds its own copy of the list.
    adicionar(CarteiraStore::Modo::demonstracao, [&](ServicoCena& s) {
        // 500 x 40 is exactly 20,000, the edge of the limit.
        s.todosCena = pagina({ { petr, vendaCena(dia(0, 2), 500, 40) } });
    });
    adicionar(CarteiraStore::Modo::demonstracao, [&](ServicoCena& s) {
        // One unit at 20,000.01 passes the limit by a cent. The purchase and the sale on day 3
        // share a date and a ticker, which makes the day trade.
        QList<LancamentoComTicker> l { { petr, vendaCena(dia(0, 2), 1, 20000.01) },
            { petr, compraCena(dia(0, 3), 100, 30) }, { petr, vendaCena(dia(0, 3), 50, 31) } };
        // Months 3 and 6 sell 100 x 260 = 26,000, above 20,000; the other six sell 100 x 80 =
        // 8,000, below it.
        for (int i = 1; i <= 8; ++i)
            l.append({ petr, vendaCena(dia(i, 10), 100, i % 3 == 0 ? 260 : 80) });
        // A second day trade two months back, in a month that also has an ordinary sale: ten
        // bought at 50 and sold at 51.
        l.append({ petr, compraCena(dia(2, 12), 10, 50) });
        l.append({ petr, vendaCena(dia(2, 12), 10, 51) });
        s.todosCena = pagina(l);
    });
    adicionar(CarteiraStore::Modo::conta, [](ServicoCena& s) {
        // The full list fails, but requests for single tickers still answer from the demo.
        s.todosCena = [](qint64) { return TarefaServico<TodosLancamentosResposta>::pronta(falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt)))); };
    });
    adicionar(CarteiraStore::Modo::conta, [](ServicoCena& s) {
        s.todosCena = [](qint64) { return TarefaServico<TodosLancamentosResposta>::pronta(falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt)))); };
        // With the full list failing too, the requests for these tickers fail as well, so the card
        // cannot build its answer from them.
        s.tickersQueFalham = { QStringLiteral("PETR4"), QStringLiteral("ITUB4"), QStringLiteral("VALE3"),
            QStringLiteral("MGLU3"), QStringLiteral("WEGE3"), QStringLiteral("BBAS3"), QStringLiteral("ABEV3"),
            QStringLiteral("EGIE3"), QStringLiteral("BBDC4"), QStringLiteral("TAEE11") };
    });
    adicionar(CarteiraStore::Modo::conta, [](ServicoCena& s) {
        s.todosCena = [](qint64) { return semResposta<TodosLancamentosResposta>(); };
    });
    adicionar(CarteiraStore::Modo::semConta, nullptr);
    // The cards load once they show; all but the one kept loading end.
    tela->show();
    // Four of the six cards are enough: the one kept loading never gets an answer, and the
    // signed-out one is not counted on. A card counts once it has a result or an error.
    esperarCena([&] {
        int prontos = 0;
        for (CartaoIsentometro* c : cartoes)
            prontos += c->carga().resultado() || c->carga().erro() ? 1 : 0;
        return prontos >= 4;
    });
    return tela;
}

// The evolution card failed, the comparison with too little history and the
// goal card without a saved goal.
std::unique_ptr<QWidget> semHistoria()
{
    auto c = std::make_unique<CenarioPatrimonio>(CarteiraStore::Modo::demonstracao, [](ServicoCena& s) {
        s.evolucaoCena = [](PeriodoEvolucao) {
            return TarefaServico<EvolucaoResposta>::pronta(falha(FalhaServico(ApiErro::http(500, std::nullopt, std::nullopt))));
        };
    });
    // Waits for the loads to end before the cards are built, so they meet the failure already
    // settled and not a loading state.
    c->carregarDados();
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(24, 16, 24, 16);
    linha->setSpacing(16);
    linha->addWidget(new CartaoEvolucao(c->navegacao, c->dados, c.get()), 2, Qt::AlignTop);
    linha->addWidget(new CartaoMetaPatrimonio(*c->store, c->dados, c->navegacao, c.get()), 1, Qt::AlignTop);
    linha->addWidget(new CartaoComparacao(c->dados, c.get()), 2, Qt::AlignTop);
    static_cast<QVBoxLayout*>(c->layout())->addLayout(linha);
    static_cast<QVBoxLayout*>(c->layout())->addStretch(1);
    return c;
}

} // namespace

QList<Cena> cenasPatrimonio()
{
    // This local name hides the function of the same name, which is why the scenes below call it
    // as ::pagina.
    const QSize pagina(1100, 2750);
    QList<Cena> cenas {
        { QStringLiteral("patrimonio"), pagina, [](ContextoCena&) { return ::pagina(std::nullopt, false, false); } },
        { QStringLiteral("patrimonio-24m"), pagina,
            [](ContextoCena&) { return ::pagina(PeriodoEvolucao::vinteQuatro, false, false); } },
        { QStringLiteral("patrimonio-36m"), pagina,
            [](ContextoCena&) { return ::pagina(PeriodoEvolucao::trintaSeis, false, false); } },
        { QStringLiteral("patrimonio-tudo"), pagina,
            [](ContextoCena&) { return ::pagina(PeriodoEvolucao::tudo, false, false); } },
        { QStringLiteral("patrimonio-oculto"), pagina,
            [](ContextoCena&) { return ::pagina(std::nullopt, true, false); } },
        { QStringLiteral("patrimonio-mes"), QSize(1100, 900), [](ContextoCena&) { return paginaComBalao(); } },
        { QStringLiteral("patrimonio-estreito"), QSize(700, 4200),
            [](ContextoCena&) { return ::pagina(std::nullopt, false, false); } },
        { QStringLiteral("patrimonio-inspector"), QSize(1000, 520), [](ContextoCena&) { return inspectores(); } },
        { QStringLiteral("patrimonio-composicao"), QSize(1100, 1900), [](ContextoCena&) { return composicoes(); } },
        { QStringLiteral("patrimonio-isencao"), QSize(1200, 900), [](ContextoCena&) { return isencoes(); } },
        { QStringLiteral("patrimonio-sem-historia"), QSize(1200, 520), [](ContextoCena&) { return semHistoria(); } },
    };
    return cenas;
}
