/*
 * Builds the scenes of the inspector column, each a name, a size and a function that makes the
 * widget when it is called. Making one follows a fixed order: the scenario loads a store, a
 * preparation step sets preferences, defaults and navigation, and montar() then adds the column
 * and lets the event loop run. Preparations can therefore pick events, articles or months out of
 * the loaded store. The waits are fixed spans and not checks, so an answer slower than its wait is
 * missing from the scene.
 */
#include "CenasInspector.h"

#include "Base/Padroes.h"
#include "Base/Relogio.h"
#include "Inspector/InspectorJanela.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CacheSeries.h"
#include "Patrimonio/PatrimonioDados.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/Preferencias.h"

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Runs the event loop for a moment: the demo answers through it.
void rodar(int ms = 150)
{
    // Blocks the caller for the whole span while events are still delivered; it does not look at
    // whether an answer came.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// The column over a store in demo mode (or over a scripted service), with
// the navigation state set by `preparar` before the column is built.
class CenarioInspector final : public QWidget {
public:
    explicit CenarioInspector(std::shared_ptr<CarteiraService> servico = {})
    {
        // Captures nothing, so it can be called at any later time; each call makes a new demo
        // service. It is handed to the store even when a scripted service is given.
        const auto fabrica = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
        store = std::make_unique<CarteiraStore>(servico ? servico : fabrica(),
            CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes, Relogios::sistema(), fabrica);
        // The series cache starts following the store before the first load begins. The wait after
        // the load gives the answers time to arrive before a preparation reads the store.
        series.acompanhar(*store);
        store->carregar();
        rodar();
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
    }

    // Call it once, after the preparation: the column is built over the state it finds. The longer
    // wait gives the column's own requests time to come back.
    void montar()
    {
        ServicosInspector s { *store, navegacao, preferencias, padroes };
        s.series = &series;
        s.patrimonio = &patrimonio;
        // Opens nothing and answers false, so making a scene cannot launch a browser.
        s.abrir = [](const QUrl&) { return false; };
        layout()->addWidget(new InspectorJanela(s, this));
        show();
        rodar(250);
    }

    // Declared first because preferencias, navegacao and patrimonio are constructed from it, and
    // members are initialized in the order of declaration.
    Padroes padroes;
    Preferencias preferencias { padroes };
    NavegacaoJanela navegacao { padroes, Relogios::sistema() };
    std::unique_ptr<CarteiraStore> store;
    CacheSeries series { Relogios::sistema() };
    PatrimonioDados patrimonio { padroes };
};

using Preparar = std::function<void(CenarioInspector&)>;

Cena cena(const QString& nome, int altura, Preparar preparar, std::shared_ptr<CarteiraService> servico = {})
{
    // The scene holds the service, so running it again reuses the same scripted object; with a
    // null one the scenario makes a new demo service each time.
    return { QStringLiteral("inspector-") + nome, QSize(320, altura), [preparar, servico](ContextoCena&) {
                auto c = std::make_unique<CenarioInspector>(servico);
                preparar(*c);
                c->montar();
                return c;
            } };
}

Preparar ativo(const char* ticker, bool oculto = false)
{
    // Keeps the bare pointer until the scene is made, so ticker must be a string literal or live
    // as long as one. The conversion from UTF-8 matters for FND-JEQUITIBÁMACROFI, which is not
    // plain ASCII.
    return [ticker, oculto](CenarioInspector& c) {
        c.preferencias.definirOcultarValores(oculto);
        c.navegacao.ir(Pagina::carteira);
        c.navegacao.definirTickerSelecionado(QString::fromUtf8(ticker));
    };
}

Preparar naPagina(
    Pagina pagina, std::function<std::optional<ContextoInspector>(CenarioInspector&)> contexto = {})
{
    // The context is worked out when the scene is prepared, after the page change, so the callback
    // can read the loaded store. Without a callback nothing is selected.
    return [pagina, contexto](CenarioInspector& c) {
        c.navegacao.ir(pagina);
        if (contexto)
            c.navegacao.selecionar(contexto(c));
    };
}

// A position the demo has not: signals, a closing notice and a suspected split.
std::shared_ptr<CarteiraService> servicoSinais()
{
    auto s = std::make_shared<ServicoRoteirizado>(false);
    // The default answers go in first; the calls further down replace those that this scene needs
    // to be different.
    s->respostasPadrao();
    Ativo a;
    a.ticker = QStringLiteral("OIBR3");
    a.nome = QStringLiteral("Oi ON");
    a.classe = QStringLiteral("Ações");
    a.setor = QStringLiteral("Telecom");
    // The cost is 1200 x 4.85 = 5,820 and the value 1200 x 0.38 = 456, a loss of about 92%, which
    // agrees with the text of the prejuizo_longo signal below.
    a.qtd = 1200;
    a.pm = 4.85;
    a.preco = 0.38;
    a.varPct = -3.2;
    a.preco_fonte = QStringLiteral("fechamento");
    a.preco_data = QStringLiteral("2026-11-13");
    a.evento_suspeito = true;
    a.sinais = QList<Sinal> { { QStringLiteral("queda_30d"), QStringLiteral("media"),
                                  QStringLiteral("Down 28% in 30 days") },
        { QStringLiteral("prejuizo_longo"), QStringLiteral("alta"),
            QStringLiteral("At a loss of more than 50% for over a year") } };
    a.encerrado = Encerramento { QStringLiteral("recuperacao"), std::nullopt, QStringLiteral("2026-11-13"),
        QStringLiteral("Trading suspended by B3"),
        QStringLiteral("The company is under judicial recovery; B3 "
                       "suspended trading until the plan is approved.") };
    CarteiraResposta c;
    c.ativos = { a };
    s->carteiraR.sempre(c);
    s->proventosR.sempre(ProventosResposta {});
    s->noticiasR.sempre(NoticiasResposta {});
    s->metasR.sempre(MetasCarteira {});
    // Every series request fails with a time-out, so this scene gets no price history from the
    // service.
    s->serieR.sempre(falha(FalhaServico(ErroHTTP { ErroHTTP::Tipo::tempoEsgotado, QString() })));
    return s;
}

} // namespace

QList<Cena> cenasInspector()
{
    QList<Cena> r;
    r.append(cena(QStringLiteral("acao"), 1900, ativo("PETR4")));
    r.append(cena(QStringLiteral("acao-oculto"), 1900, ativo("PETR4", true)));
    r.append(cena(QStringLiteral("fii"), 1500, ativo("HGLG11")));
    r.append(cena(QStringLiteral("rendafixa"), 1100, ativo("TESOURO-IPCA-2035")));
    r.append(cena(QStringLiteral("fundo"), 900, ativo("FND-JEQUITIBÁMACROFI")));
    r.append(cena(QStringLiteral("cripto"), 1100, ativo("BTC")));
    r.append(cena(QStringLiteral("caixa"), 800, ativo("CAIXA")));
    r.append(cena(QStringLiteral("sinais"), 1300, ativo("OIBR3"), servicoSinais()));
    r.append(cena(QStringLiteral("comparar"), 700, [](CenarioInspector& c) {
        // Both defaults are written before the column exists; ativo() then makes a preparation
        // that is run at once on the same scenario.
        c.padroes.definirBooleano(QStringLiteral("carteira.inspector.comparar"), true);
        c.padroes.definirTexto(QStringLiteral("carteira.inspector.periodo"), QStringLiteral("umAno"));
        ativo("VALE3")(c);
    }));
    r.append(cena(QStringLiteral("vazio"), 600, naPagina(Pagina::carteira)));
    r.append(cena(QStringLiteral("semnoticia"), 600, naPagina(Pagina::noticias)));
    r.append(cena(QStringLiteral("filtro-sinais"), 1100, [](CenarioInspector& c) {
        c.navegacao.ir(Pagina::carteira);
        c.navegacao.definirFiltroDecisao(FiltroDecisao::sinais);
    }));
    r.append(cena(QStringLiteral("filtro-caindo"), 1100, [](CenarioInspector& c) {
        c.navegacao.ir(Pagina::carteira);
        c.navegacao.definirFiltroDecisao(FiltroDecisao::caindo);
    }));
    r.append(cena(QStringLiteral("classe"), 900, naPagina(Pagina::resumo, [](CenarioInspector&) {
        return ContextoInspector::classe(QStringLiteral("FIIs"));
    })));
    r.append(cena(QStringLiteral("conceito"), 800, naPagina(Pagina::patrimonio, [](CenarioInspector& c) {
        // The scenario's constructor does not load the net worth data, so it is requested and
        // waited for here.
        c.patrimonio.carregar(*c.store);
        rodar(300);
        return ContextoInspector::conceito(Conceito::rentabilidade);
    })));
    r.append(cena(QStringLiteral("mes"), 800, naPagina(Pagina::patrimonio, [](CenarioInspector& c) {
        c.patrimonio.carregar(*c.store);
        rodar(300);
        const auto& meses = c.patrimonio.meses();
        // Mixing a temporary with a list element makes the conditional yield a copy, whose life
        // the reference extends. With no months it is a default one.
        const Rentabilidade::Mes& ultimo = meses.isEmpty() ? Rentabilidade::Mes {} : meses.last();
        // The amount applied in the month before the last: with 12 months that is index 10. A
        // single month has no earlier one, so the value stays empty.
        const std::optional<double> anterior
            = meses.size() > 1 ? std::optional<double>(meses.at(meses.size() - 2).aplicado) : std::nullopt;
        return ContextoInspector::mes(ultimo.original, anterior);
    })));
    r.append(cena(QStringLiteral("calendario"), 1500, naPagina(Pagina::proventos)));
    r.append(cena(QStringLiteral("mesproventos"), 1100, naPagina(Pagina::proventos, [](CenarioInspector& c) {
        // relogio() gives the clock and the second call reads it; the month passed on is the one
        // after the current month.
        return ContextoInspector::mesProventos(c.store->relogio()().addMonths(1));
    })));
    r.append(cena(QStringLiteral("evento"), 1500, naPagina(Pagina::proventos, [](CenarioInspector& c) {
        // Takes the first JCP event in any letter case, testing that a type is present before
        // reading it. With no such event the scene falls back to the payouts of ITUB4.
        for (const EventoProvento& e : c.store->proventos().eventos)
            if (e.tipo && e.tipo->toUpper() == u"JCP")
                return ContextoInspector::evento(e);
        return ContextoInspector::proventosAtivo(QStringLiteral("ITUB4"));
    })));
    r.append(cena(QStringLiteral("noticia"), 900, naPagina(Pagina::noticias, [](CenarioInspector& c) {
        const QList<Artigo>& artigos = c.store->noticias().artigos;
        for (const Artigo& a : artigos)
            if (!a.ehCVM() && a.descricao)
                return ContextoInspector::noticia(a);
        // value(0) gives a default article when the list is empty, where first() would need an
        // element.
        return ContextoInspector::noticia(artigos.value(0));
    })));
    r.append(cena(QStringLiteral("noticia-cvm"), 900, naPagina(Pagina::noticias, [](CenarioInspector& c) {
        for (const Artigo& a : c.store->noticias().artigos)
            if (a.ehCVM())
                return ContextoInspector::noticia(a);
        return ContextoInspector::noticia(Artigo {});
    })));
    return r;
}
