/*
 * Drives NavegacaoJanela, the navigation state of the window, through its setters, getters and
 * signals, with no window built. The tests construct it over a Padroes store and a test clock,
 * change it with plain setters or with compound moves such as ir, abrir, selecionar and
 * limparConta, and read back the result. A Sinais counter attached to the same object separates
 * values that were merely stored from values that were announced. The current page is saved in the
 * store, so a second state built over that store shows what the next launch would open.
 */
#include "Navegacao/NavegacaoJanela.h"

#include "Base/Padroes.h"
#include "RelogioTeste.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Contexto = NavegacaoJanela::Contexto;
// Must be the same key the state itself uses: tests write it before construction to plant a
// remembered page, and read it afterwards to see what was saved.
const QString chave = QStringLiteral("carteira.janela.ultimaPagina");

// Gives a set, so repeated tickers collapse and the order of the list is lost; expectations about
// order have to go through tickerSelecionado.
QSet<QString> tickers(std::initializer_list<const char*> lista)
{
    QSet<QString> s;
    for (const char* t : lista)
        s.insert(QString::fromUtf8(t));
    return s;
}

// Counts every change signal of the state by name.
class Sinais {
public:
    // Counting starts here, so a test attaches the counter after its setup when that setup's
    // signals should stay out of the counts.
    explicit Sinais(NavegacaoJanela& n)
    {
        ligar(n, &NavegacaoJanela::paginaMudou, "pagina");
        ligar(n, &NavegacaoJanela::filtroClasseMudou, "filtroClasse");
        ligar(n, &NavegacaoJanela::filtroDecisaoMudou, "filtroDecisao");
        ligar(n, &NavegacaoJanela::buscaMudou, "busca");
        ligar(n, &NavegacaoJanela::selecaoMudou, "selecao");
        ligar(n, &NavegacaoJanela::folhaMudou, "folha");
        ligar(n, &NavegacaoJanela::removendoMudou, "removendo");
        ligar(n, &NavegacaoJanela::erroAcaoMudou, "erroAcao");
        ligar(n, &NavegacaoJanela::contextosMudou, "contextos");
        ligar(n, &NavegacaoJanela::anoProventosMudou, "anoProventos");
        ligar(n, &NavegacaoJanela::tickerSelecionadoMudou, "tickerSelecionado");
        ligar(n, &NavegacaoJanela::contextoMudou, "contexto");
        ligar(n, &NavegacaoJanela::inspectorPedido, "inspector");
    }
    // Uses find because the map's own operator[] would insert and cannot be called on a const map.
    // A name that has not been counted reads as 0, so callers must spell names exactly as the
    // constructor does.
    int operator[](const std::string& nome) const
    {
        const auto it = m_contagem.find(nome);
        return it == m_contagem.end() ? 0 : it->second;
    }
    // Adds up all names; one setter can raise several, as a selection change on Portfolio signals
    // both "selecao" and "contexto".
    int total() const
    {
        int t = 0;
        for (const auto& [nome, n] : m_contagem)
            t += n;
        return t;
    }
    // Drops the counts but keeps the connections, so a test can measure a second phase with the
    // same counter.
    void zerar() { m_contagem.clear(); }

private:
    // A template because the signals have different member pointer types. The slot takes no
    // arguments, which Qt accepts for a signal with any parameters.
    template <class S> void ligar(NavegacaoJanela& n, S sinal, std::string nome)
    {
        // The connection has no context object and captures this, so it lasts as long as n does:
        // declare the counter after the state and let n send nothing once the counter is gone.
        QObject::connect(&n, sinal, [this, nome] { ++m_contagem[nome]; });
    }
    std::map<std::string, int> m_contagem;
};

class NavegacaoJanelaTest : public ::testing::Test {
protected:
    Padroes padroes;
    // The year here is the 2026 that a new state is expected to show for dividends.
    RelogioTeste relogio { QDateTime(QDate(2026, 3, 6), QTime(13, 0), Qt::UTC) };
};

TEST_F(NavegacaoJanelaTest, OpensOnTheRememberedPageOrOnPortfolio)
{
    const struct {
        // nullopt leaves the key unwritten, which is a different case from a stored text that
        // names no page.
        std::optional<const char16_t*> guardado;
        Pagina esperada;
    } casos[] = {
        { std::nullopt, Pagina::carteira },
        { u"", Pagina::carteira },
        { u"summary", Pagina::carteira },
        { u"Resumo", Pagina::carteira },
        { u"noticias", Pagina::noticias },
        { u"resumo", Pagina::resumo },
        { u"avisos", Pagina::avisos },
    };
    for (const auto& c : casos) {
        // A new store for each case, otherwise a value planted by one case could be read by the
        // next.
        Padroes p;
        if (c.guardado)
            p.definirTexto(chave, QString::fromUtf16(*c.guardado));
        NavegacaoJanela n(p, relogio.relogio());
        EXPECT_EQ(n.pagina(), c.esperada)
            << (c.guardado ? QString::fromUtf16(*c.guardado).toStdString() : "absent");
    }
    // A number under the key is not taken as a page index; the state falls back to Portfolio.
    Padroes comNumero;
    comNumero.definirNumero(chave, 3);
    EXPECT_EQ(NavegacaoJanela(comNumero, relogio.relogio()).pagina(), Pagina::carteira);
}

TEST_F(NavegacaoJanelaTest, StartsEmptyWithTheCurrentYear)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    EXPECT_EQ(n.filtroClasse(), std::nullopt);
    EXPECT_EQ(n.filtroDecisao(), std::nullopt);
    EXPECT_TRUE(n.busca().isEmpty());
    EXPECT_TRUE(n.selecao().isEmpty());
    EXPECT_EQ(n.folha(), std::nullopt);
    EXPECT_EQ(n.removendo(), std::nullopt);
    EXPECT_EQ(n.erroAcao(), std::nullopt);
    EXPECT_TRUE(n.contextos().isEmpty());
    EXPECT_EQ(n.anoProventos(), 2026);
    // Opening on the default page writes nothing; the key appears only once a page is assigned.
    EXPECT_FALSE(padroes.contem(chave));
}

TEST_F(NavegacaoJanelaTest, EveryPageAssignmentIsSavedButOnlyAChangeIsSignalled)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    Sinais s(n);
    n.definirPagina(Pagina::noticias);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("noticias"));
    EXPECT_EQ(s["pagina"], 1);

    // Something else wrote the key meanwhile: the same page is written again.
    padroes.definirTexto(chave, QStringLiteral("outra"));
    n.definirPagina(Pagina::noticias);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("noticias"));
    EXPECT_EQ(s["pagina"], 1);

    // The next launch opens where this one left.
    EXPECT_EQ(NavegacaoJanela(padroes, relogio.relogio()).pagina(), Pagina::noticias);
}

TEST_F(NavegacaoJanelaTest, EachPropertySignalsOnlyARealChange)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    Sinais s(n);
    // Kept as a list so that the very same assignments can run twice. Each value must differ from
    // the initial one (2024 against the clock's 2026), or the first pass would have nothing to
    // signal.
    const std::function<void()> passos[] = {
        [&] { n.definirFiltroClasse(QStringLiteral("FIIs")); },
        [&] { n.definirBusca(QStringLiteral("petr")); },
        [&] { n.definirFolha(Folha::metas(AbaMetas::renda)); },
        [&] { n.definirRemovendo(QStringLiteral("PETR4")); },
        [&] { n.definirErroAcao(QStringLiteral("The server refused.")); },
        [&] { n.definirAnoProventos(2024); },
        [&] {
            n.definirSelecao(tickers({ "A", "B" }));
        },
        [&] {
            n.definirContextos({ { Pagina::noticias, Contexto::conceito(Conceito::yoc) } });
        },
    };
    for (const auto& passo : passos)
        passo();
    EXPECT_EQ(s["filtroClasse"], 1);
    EXPECT_EQ(s["busca"], 1);
    EXPECT_EQ(s["folha"], 1);
    EXPECT_EQ(s["removendo"], 1);
    EXPECT_EQ(s["erroAcao"], 1);
    EXPECT_EQ(s["anoProventos"], 1);
    EXPECT_EQ(s["selecao"], 1);
    EXPECT_EQ(s["contextos"], 1);

    // The same values again: stored, not signalled.
    s.zerar();
    for (const auto& passo : passos)
        passo();
    // The total also catches signals not checked by name above, such as "contexto" and
    // "tickerSelecionado".
    EXPECT_EQ(s.total(), 0);

    // A sheet with the same identity but another tab is another value.
    n.definirFolha(Folha::metas(AbaMetas::alocacao));
    EXPECT_EQ(s["folha"], 1);
    n.definirFolha(std::nullopt);
    EXPECT_EQ(s["folha"], 2);
}

TEST_F(NavegacaoJanelaTest, TheSelectedTickerIsTheFirstInCodePointOrder)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    EXPECT_EQ(n.tickerSelecionado(), std::nullopt);
    n.definirSelecao(tickers({ "PETR4", "BBAS3" }));
    EXPECT_EQ(n.tickerSelecionado(), QStringLiteral("BBAS3"));
    EXPECT_EQ(n.contexto(), Contexto::ativo(QStringLiteral("BBAS3")));
    // Capitals come before small letters in code points: "B" is 66 and "b" is 98, so "b3sa3" sorts
    // last and BOVA11 wins over VALE3. An order that ignored case would pick "b3sa3".
    n.definirSelecao(tickers({ "b3sa3", "VALE3", "BOVA11" }));
    EXPECT_EQ(n.tickerSelecionado(), QStringLiteral("BOVA11"));

    // Replaces the whole selection of three, rather than adding to it.
    n.definirTickerSelecionado(QStringLiteral("ITUB4"));
    EXPECT_EQ(n.selecao(), tickers({ "ITUB4" }));
    n.definirTickerSelecionado(std::nullopt);
    EXPECT_TRUE(n.selecao().isEmpty());
}

TEST_F(NavegacaoJanelaTest, OnPortfolioTheContextIsTheSelection)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    ASSERT_EQ(n.pagina(), Pagina::carteira);
    Sinais s(n);
    n.definirSelecao(tickers({ "PETR4", "VALE3", "ITUB4" }));
    EXPECT_EQ(s["contexto"], 1);

    // A concept on Portfolio empties the selection and is not kept.
    n.selecionar(Contexto::conceito(Conceito::rentabilidade));
    EXPECT_TRUE(n.selecao().isEmpty());
    EXPECT_EQ(n.contexto(), std::nullopt);
    EXPECT_TRUE(n.contextos().isEmpty());
    EXPECT_EQ(s["contexto"], 2);
    // The inspector is asked for because a context was passed in, even though Portfolio ends up
    // with none.
    EXPECT_EQ(s["inspector"], 1);

    // On Portfolio the assignment goes through to the selection, and the context is then read back
    // from there.
    n.definirContexto(Contexto::ativo(QStringLiteral("WEGE3")));
    EXPECT_EQ(n.selecao(), tickers({ "WEGE3" }));
    EXPECT_EQ(n.contexto(), Contexto::ativo(QStringLiteral("WEGE3")));
}

TEST_F(NavegacaoJanelaTest, OtherPagesKeepTheirOwnContexts)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    n.definirSelecao(tickers({ "PETR4" }));
    n.ir(Pagina::proventos);
    // The selection stays, but the Dividends page has no context yet.
    EXPECT_EQ(n.selecao(), tickers({ "PETR4" }));
    EXPECT_EQ(n.contexto(), std::nullopt);

    n.selecionar(Contexto::conceito(Conceito::yoc));
    EXPECT_EQ(n.contexto(), Contexto::conceito(Conceito::yoc));
    n.ir(Pagina::noticias);
    EXPECT_EQ(n.contexto(), std::nullopt);
    n.ir(Pagina::proventos);
    EXPECT_EQ(n.contexto(), Contexto::conceito(Conceito::yoc));

    Sinais s(n);
    n.selecionar(std::nullopt);
    EXPECT_EQ(n.contexto(), std::nullopt);
    // Clearing removes the page's entry from the map instead of leaving an empty one.
    EXPECT_FALSE(n.contextos().contains(Pagina::proventos));
    EXPECT_EQ(s["contexto"], 1);
    // Selecting nothing leaves the inspector as it is.
    EXPECT_EQ(s["inspector"], 0);
}

TEST_F(NavegacaoJanelaTest, ANewDecisionFilterEmptiesTheSelection)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    n.definirSelecao(tickers({ "A", "B", "C" }));
    n.definirFiltroDecisao(FiltroDecisao::peso);
    EXPECT_TRUE(n.selecao().isEmpty());

    n.definirSelecao(tickers({ "A" }));
    // The same filter again is no change, so the selection stays. Removing the filter keeps it
    // too; only a change to another actual filter empties it.
    n.definirFiltroDecisao(FiltroDecisao::peso);
    EXPECT_EQ(n.selecao(), tickers({ "A" }));
    n.definirFiltroDecisao(std::nullopt);
    EXPECT_EQ(n.selecao(), tickers({ "A" }));
    n.definirFiltroDecisao(FiltroDecisao::caindo);
    EXPECT_TRUE(n.selecao().isEmpty());
    n.definirSelecao(tickers({ "B" }));
    n.definirFiltroDecisao(FiltroDecisao::sinais);
    EXPECT_TRUE(n.selecao().isEmpty());
}

TEST_F(NavegacaoJanelaTest, LeavingPortfolioClearsBothFiltersAndComingBackKeepsThem)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    n.definirFiltroClasse(QStringLiteral("Ações"));
    n.definirFiltroDecisao(FiltroDecisao::pmPendente);
    n.definirBusca(QStringLiteral("vale"));
    // Going to the page already on show does not count as leaving it, so both filters stay.
    n.ir(Pagina::carteira);
    EXPECT_EQ(n.filtroClasse(), QStringLiteral("Ações"));
    EXPECT_EQ(n.filtroDecisao(), FiltroDecisao(FiltroDecisao::pmPendente));

    n.ir(Pagina::noticias);
    EXPECT_EQ(n.pagina(), Pagina::noticias);
    EXPECT_EQ(n.filtroClasse(), std::nullopt);
    EXPECT_EQ(n.filtroDecisao(), std::nullopt);
    // The search text is not one of the filters cleared on leaving.
    EXPECT_EQ(n.busca(), QStringLiteral("vale"));
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("noticias"));
}

TEST_F(NavegacaoJanelaTest, OpeningAnAssetEndsOnPortfolioWithOnlyItSelected)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    n.ir(Pagina::proventos);
    // Both filters are set while Dividends is on show, so leaving Portfolio cannot have cleared
    // them: abrir has to do it on the way in.
    n.definirFiltroDecisao(FiltroDecisao::caindo);
    n.definirFiltroClasse(QStringLiteral("FIIs"));
    n.definirSelecao(tickers({ "A", "B" }));
    Sinais s(n);
    n.abrir(QStringLiteral("HGLG11"));
    EXPECT_EQ(n.pagina(), Pagina::carteira);
    EXPECT_EQ(n.filtroDecisao(), std::nullopt);
    EXPECT_EQ(n.filtroClasse(), std::nullopt);
    EXPECT_EQ(n.selecao(), tickers({ "HGLG11" }));
    EXPECT_EQ(n.contexto(), Contexto::ativo(QStringLiteral("HGLG11")));
    EXPECT_EQ(s["inspector"], 1);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("carteira"));
}

TEST_F(NavegacaoJanelaTest, ForgettingTheAccountKeepsOnlyThePage)
{
    NavegacaoJanela n(padroes, relogio.relogio());
    n.ir(Pagina::noticias);
    n.definirSelecao(tickers({ "A" }));
    n.definirContextos({ { Pagina::noticias, Contexto::conceito(Conceito::estimativa) } });
    n.definirFiltroClasse(QStringLiteral("FIIs"));
    n.definirFiltroDecisao(FiltroDecisao::sinais);
    n.definirBusca(QStringLiteral("x"));
    n.definirFolha(Folha::importar());
    n.definirRemovendo(QStringLiteral("A"));
    n.definirErroAcao(QStringLiteral("Failed."));
    n.definirAnoProventos(2023);
    // Three different years tell the outcomes apart: 2026 at construction, 2023 chosen by hand,
    // 2027 now. Expecting 2027 below proves that the reset reads the clock again instead of
    // restoring the first year.
    relogio.definir(QDateTime(QDate(2027, 1, 2), QTime(9, 0), Qt::UTC));

    n.limparConta();
    EXPECT_EQ(n.pagina(), Pagina::noticias);
    EXPECT_TRUE(n.selecao().isEmpty());
    EXPECT_TRUE(n.contextos().isEmpty());
    EXPECT_EQ(n.filtroClasse(), std::nullopt);
    EXPECT_EQ(n.filtroDecisao(), std::nullopt);
    EXPECT_TRUE(n.busca().isEmpty());
    EXPECT_EQ(n.folha(), std::nullopt);
    EXPECT_EQ(n.removendo(), std::nullopt);
    EXPECT_EQ(n.erroAcao(), std::nullopt);
    EXPECT_EQ(n.anoProventos(), 2027);
}

} // namespace
