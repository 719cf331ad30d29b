/*
 * Checks the cards of the portfolio's composition at three depths: static functions that turn
 * decoded JSON into texts, colours and bar fractions, then single cards built as widgets, then the
 * whole view on a store and a fake service. In the view tests nothing is answered by itself: a
 * load or a simulation adds a request to servico->composicoes, and the test answers or fails it by
 * its index, counted from 0 in the order asked. Events must be run after an answer before the
 * widgets show it. The store must exist before a view or card is built on it, and the same
 * PatrimonioDados must serve both the load and the widget.
 */
#include "ApoioComponentes.h"
#include "Calculos/Posicoes.h"
#include "Componentes/BarraCapsula.h"
#include "Componentes/BotaoAcao.h"
#include "FixturaPatrimonio.h"
#include "Patrimonio/CartaoAlocacaoMeta.h"
#include "Patrimonio/CartaoProximoAporte.h"
#include "Patrimonio/CartoesExposicao.h"
#include "Patrimonio/CartoesLiquidez.h"
#include "Patrimonio/ComposicaoView.h"
#include "Patrimonio/LinhaComposicao.h"
#include "Calculos/Posicoes.h"
#include "Formato/Formato.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"
#include "TesteJson.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Alocacao = ComposicaoCarteira::Alocacao;

// Collects what the labels under a widget say, leaving out hidden ones. isHidden() and not
// isVisible() makes the choice, because several callers never show the widget: with an unshown
// parent isVisible() is false for each child, and the list would be empty.
QStringList textosDe(const QWidget& w)
{
    QStringList r;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (!l->isHidden())
            r.append(l->text());
    return r;
}

// The sign comes from the value before rounding: 0.04 reads "+0,0" while an exact 0 reads "0,0"
// with no sign. The minus is the typographic one (U+2212), not the hyphen, so an expected text
// typed with a plain "-" fails.
TEST(CartaoAlocacaoMeta, DeviationsInPointsWithTheirSign)
{
    for (const auto& [desvio, texto] : std::vector<std::pair<double, const char*>> {
             { 2.5, "+2,5" }, { -1, "−1,0" }, { 0, "0,0" }, { 0.04, "+0,0" }, { -12.26, "−12,3" } })
        EXPECT_EQ(CartaoAlocacaoMeta::textoDesvio(desvio), QString::fromUtf8(texto)) << desvio;
}

// The same JSON row is turned into a model with and without an allocation goal, so the goal's
// parts can be seen to come and go while the share stays.
TEST(CartaoAlocacaoMeta, ARowsGoalDeviationColourAndSpokenForm)
{
    const auto linha = [](const char* json) { return lerOk<Alocacao::Linha>(json); };
    struct Caso {
        const char* linha;
        bool temMeta;
        std::optional<QString> meta;
        std::optional<QString> desvio;
        CorAdaptativa cor;
        QString acessivel;
    };
    // The spoken form differs from the shown one on purpose of these cases: it has no plus sign
    // and uses a plain hyphen for a negative, so -1 is shown as "−1,0" and spoken as "-1,0". A
    // missing goal counts as 0, which is why Cripto reads "goal 0%".
    const std::vector<Caso> casos = {
        { R"({"classe": "Ações", "atual": 27.5, "meta": 25, "desvio": 2.5})", true, QStringLiteral("goal 25%"),
            QStringLiteral("+2,5"), CarteiraTheme::alerta(), QStringLiteral("Stocks, 27,5%, goal 25%, off by 2,5 points") },
        { R"({"classe": "FIIs", "atual": 14, "meta": 15, "desvio": -1})", true, QStringLiteral("goal 15%"),
            QStringLiteral("−1,0"), CarteiraTheme::acaoTexto(), QStringLiteral("REITs, 14,0%, goal 15%, off by -1,0 points") },
        // On target: grey whatever the sign; no deviation counts 0, in blue.
        { R"({"classe": "ETFs", "atual": 11, "meta": 10, "desvio": 1, "na_meta": true})", true, QStringLiteral("goal 10%"),
            QStringLiteral("+1,0"), CarteiraTheme::mudo(), QStringLiteral("ETFs, 11,0%, goal 10%, off by 1,0 points") },
        { R"({"classe": "Cripto", "atual": 3})", true, QStringLiteral("goal 0%"), QStringLiteral("0,0"),
            CarteiraTheme::acaoTexto(), QStringLiteral("Crypto, 3,0%, goal 0%, off by 0,0 points") },
        // Without an allocation goal the row says nothing of one.
        { R"({"classe": "Ações", "atual": 27.5, "meta": 25, "desvio": 2.5})", false, std::nullopt, std::nullopt,
            CarteiraTheme::alerta(), QStringLiteral("Stocks, 27,5%") },
    };
    for (const Caso& c : casos) {
        const auto m = CartaoAlocacaoMeta::linha(linha(c.linha), c.temMeta);
        EXPECT_EQ(m.meta, c.meta) << c.linha;
        EXPECT_EQ(m.desvio, c.desvio) << c.linha;
        // Compared in the row without a goal too: the colour still follows the deviation of 2.5
        // there, although no deviation text is given.
        EXPECT_EQ(m.corDesvio, c.cor) << c.linha;
        EXPECT_EQ(m.acessivel, c.acessivel) << c.linha;
        // The name every other screen gives the class; the key stays.
        EXPECT_EQ(m.nome, Posicoes::nomeClasse(m.classe)) << c.linha;
        // Checks the table itself: the expected spoken text has to open with the displayed name
        // (Stocks), not with the key (Ações).
        EXPECT_TRUE(c.acessivel.startsWith(m.nome)) << c.linha;
        EXPECT_EQ(m.fracaoMeta.has_value(), c.temMeta) << c.linha;
    }
    // The share's bar and the goal's tick stay on the track.
    const auto fora = CartaoAlocacaoMeta::linha(linha(R"({"classe": "X", "atual": 130, "meta": 140})"), true);
    // Percentages become fractions held to 0..1: 130 would be 1.3 and -3 would be -0.03, and they
    // end at 1.0 and 0.0.
    EXPECT_EQ(fora.fracaoAtual, 1.0);
    EXPECT_EQ(fora.fracaoMeta, 1.0);
    EXPECT_EQ(CartaoAlocacaoMeta::linha(linha(R"({"classe": "X", "atual": -3})"), true).fracaoAtual, 0.0);
}

TEST(CartaoProximoAporte, TheResultAreaAndWhenThePauseSimulates)
{
    // Three classes have a goal above 0. With the split giving money to Ações alone, Cripto and
    // FIIs are left for the second row, and Caixa, at 0, is left out.
    const QMap<QString, double> meta { { QStringLiteral("Ações"), 50 }, { QStringLiteral("FIIs"), 30 },
        { QStringLiteral("Cripto"), 20 }, { QStringLiteral("Caixa"), 0 } };
    ComposicaoCarteira::ProximoAporte p;
    p.sugestao = { { QStringLiteral("Ações"), 1500 } };
    using R = CartaoProximoAporte;
    // The arguments are the typed amount, whether a simulation is running, the split held, the
    // goals and whether amounts are hidden. A missing or negative amount wins over the rest: the
    // prompt shows even with a split held, and for -5 even with a simulation marked as running.
    EXPECT_EQ(R::resultado(std::nullopt, false, p, meta, false).mensagem,
        QStringLiteral("Type an amount to see where it goes."));
    EXPECT_EQ(R::resultado(-5, true, p, meta, false).mensagem, QStringLiteral("Type an amount to see where it goes."));
    // With an amount but no split, the running flag alone tells waiting from failure: true gives
    // the progress indicator, false the error message.
    EXPECT_TRUE(R::resultado(100, true, std::nullopt, meta, false).progresso);
    EXPECT_EQ(R::resultado(100, false, std::nullopt, meta, false).mensagem,
        QStringLiteral("Couldn’t simulate this amount right now."));
    // A running simulation keeps the earlier rows.
    const auto linhas = R::resultado(1500, true, p, meta, false).linhas;
    ASSERT_EQ(linhas.size(), 2);
    // Shown by the name every screen gives the class; the mark keeps the key.
    EXPECT_EQ(linhas.at(0), (R::Linha { QStringLiteral("Ações"), QStringLiteral("Stocks"), QStringLiteral("R$ 1.500"), true }));
    // The goal classes that get nothing, sorted, under the first one's mark;
    // a class whose goal is 0 never shows.
    EXPECT_EQ(linhas.at(1), (R::Linha { QStringLiteral("Cripto"), QStringLiteral("Crypto · REITs"), QStringLiteral("R$ 0"), false }));
    // Hiding covers the zero row too, so "R$ 0" does not give away which classes get nothing.
    const auto ocultas = R::resultado(1500, false, p, meta, true).linhas;
    EXPECT_EQ(ocultas.at(0).valor, QStringLiteral("R$ •••"));
    EXPECT_EQ(ocultas.at(1).valor, QStringLiteral("R$ •••"));
    // Every goal class suggested, or an empty split: no extra row.
    p.sugestao.clear();
    EXPECT_TRUE(R::resultado(1500, false, p, {}, false).linhas.isEmpty());

    // The pause skips only what would change nothing.
    EXPECT_TRUE(R::pular(std::nullopt, std::nullopt, false));
    // The arguments are the typed amount, the stored one and whether the last try succeeded. Equal
    // amounts are skipped after a success; a change from 2000 to 1500 is simulated whatever that
    // last flag says.
    EXPECT_TRUE(R::pular(2000, 2000, true));
    EXPECT_FALSE(R::pular(2000, 2000, false)); // the last try failed: again
    EXPECT_FALSE(R::pular(1500, 2000, true));
    EXPECT_FALSE(R::pular(std::nullopt, 2000, true)); // clearing the field clears the stored amount
}

TEST(CartoesLiquidez, ThreeBucketsWithTheirAmountShareAndBar)
{
    // Each bucket lacks something different: the first is complete, the second has a share but an
    // amount of 0, and the third has an amount but no share, which then counts as 0.
    const auto liquidez = lerOk<ComposicaoCarteira::Liquidez>(
        R"({"rapido": {"valor": 79878, "pct": 89.1}, "vencimento": {"valor": 0, "pct": 12}, "depende": {"valor": 1200}})");
    const auto vencimentos = lerOk<ComposicaoCarteira::Vencimentos>(
        R"({"itens": [{"ticker": "CDB-X", "data": "2026-05-05", "valor": 5000}]})");
    const auto m = CartoesLiquidez::modelos(liquidez, vencimentos, false);
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m.at(0).valor, QStringLiteral("R$ 79.878"));
    EXPECT_EQ(m.at(0).linha, QStringLiteral("89,1% · stocks, Treasury and daily liquidity"));
    EXPECT_NEAR(m.at(0).fracao, 0.891, 1e-12);
    // The amount decides: a share without an amount is nothing in range.
    EXPECT_FALSE(m.at(1).temValor);
    EXPECT_EQ(m.at(1).valor, QStringLiteral("—"));
    EXPECT_EQ(m.at(1).linha, QStringLiteral("Nothing in this range"));
    EXPECT_EQ(m.at(2).linha, QStringLiteral("0,0% of the portfolio"));
    EXPECT_EQ(m.at(2).fracao, 0.0); // the bar shows its 4-point minimum

    // The second card names the first maturity, with its year even this year.
    const auto comVencimento = CartoesLiquidez::modelos(lerOk<ComposicaoCarteira::Liquidez>(
        R"({"vencimento": {"valor": 7953, "pct": 150}})"), vencimentos, false);
    // The text and the bar treat an excessive share differently: 150 is written as it came, while
    // the bar's fraction stops at 1.0.
    EXPECT_EQ(comVencimento.at(1).linha, QStringLiteral("150,0% · CDB-X, 5 mai 2026"));
    EXPECT_EQ(comVencimento.at(1).fracao, 1.0);
    // A date that cannot be read is passed through unchanged instead of leaving the line blank.
    EXPECT_EQ(CartoesLiquidez::dataVencimento(QStringLiteral("em breve")), QStringLiteral("em breve"));

    // Without any data there are still bucket models to draw, and each says it is empty.
    for (const auto& b : CartoesLiquidez::modelos(std::nullopt, std::nullopt, false))
        EXPECT_EQ(b.linha, QStringLiteral("Nothing in this range"));
    EXPECT_EQ(CartoesLiquidez::modelos(liquidez, vencimentos, true).at(0).valor, QStringLiteral("R$ •••"));
}

TEST(CartaoFGC, UsageBarsFootnoteAndCeiling)
{
    // The alert word is matched exactly, case included: "Acima" is not "acima" and falls to the
    // same colour as no alert at all.
    EXPECT_EQ(CartaoFGC::cor(QStringLiteral("acima")), CarteiraTheme::perda());
    EXPECT_EQ(CartaoFGC::cor(QStringLiteral("perto")), CarteiraTheme::alerta());
    EXPECT_EQ(CartaoFGC::cor(QStringLiteral("Acima")), CarteiraTheme::ganho());
    EXPECT_EQ(CartaoFGC::cor(std::nullopt), CarteiraTheme::ganho());
    EXPECT_EQ(CartaoFGC::fracao(0.5), 0.5);
    EXPECT_EQ(CartaoFGC::fracao(1.3), 1.0);
    EXPECT_EQ(CartaoFGC::fracao(std::nullopt), 0.0);

    // One institution above the R$ 250,000 limit.
    const auto fgc = lerOk<ComposicaoCarteira::FGC>(R"({"instituicoes": [
        {"instituicao": "Banco Alfa", "valor": 262000, "uso": 1.048, "alerta": "acima"},
        {"instituicao": "Banco Beta", "valor": 1000}], "acima_teto_global": true})");
    // The JSON gives no limit, so the footnote falls back to 250 thousand. The usage of 1.048 is
    // written as 104,8% without the cap that the bar's fraction has.
    EXPECT_EQ(CartaoFGC::rodape(fgc), QStringLiteral("104,8% of R$ 250 mil per institution · alert at 80% and 100%"));
    auto outro = fgc;
    outro.limite = 500000;
    // With this usage gone no institution has one, and the footnote reads 0,0% rather than
    // disappearing.
    outro.instituicoes.first().uso.reset();
    EXPECT_EQ(CartaoFGC::rodape(outro), QStringLiteral("0,0% of R$ 500 mil per institution · alert at 80% and 100%"));

    {
        CartaoFGC cartao;
        cartao.definir(fgc);
        ASSERT_EQ(cartao.linhas().size(), 2);
        EXPECT_EQ(cartao.linhas().at(0)->accessibleName(), QStringLiteral("Banco Alfa, R$ 262.000"));
        ASSERT_TRUE(cartao.rotuloTeto());
        EXPECT_EQ(cartao.rotuloTeto()->text(), CartaoFGC::acimaDoTeto());
        const auto barras = cartao.findChildren<BarraCapsula*>();
        ASSERT_EQ(barras.size(), 2);
        // The bars follow the institutions' order: 1.048 is capped to a full bar, and Banco Beta,
        // which has no usage, gets an empty one.
        EXPECT_EQ(barras.at(0)->preenchimento().fracao, 1.0);
        EXPECT_EQ(barras.at(1)->preenchimento().fracao, 0.0);

        // Without institutions only the notice: no footnote, no ceiling.
        auto vazio = fgc;
        vazio.instituicoes.clear();
        // Set on the card that already has rows, so this also checks that a second call clears the
        // first one's widgets. The ceiling flag is still true in this copy; it is the empty list
        // that removes the notice about the ceiling.
        cartao.definir(vazio);
        EXPECT_FALSE(cartao.rotuloRodape());
        EXPECT_FALSE(cartao.rotuloTeto());
        EXPECT_TRUE(textosDe(cartao).contains(QStringLiteral("No CDB, LCI, LCA or other bonds covered by the FGC.")));
    }
}

TEST(CartaoConcentracao, TheLargestPositionsAsTheServerGivesThem)
{
    const auto c = lerOk<ComposicaoCarteira::Concentracao>(R"({"itens": [{"ticker": "PETR4", "peso": 24.1},
        {"ticker": "VALE3", "peso": 9.84}], "soma_pct": 33.94, "alerta": true})");
    const auto m = CartaoConcentracao::modelo(c);
    EXPECT_EQ(m.soma, QStringLiteral("33,9%"));
    // The JSON carries no threshold, so 20 is the fallback. PETR4, at 24.1, is the position named.
    EXPECT_EQ(m.limiar, QStringLiteral("the 5 largest add up to · PETR4 above 20%"));
    EXPECT_TRUE(m.alerta);
    EXPECT_EQ(m.posicoes, QStringLiteral("PETR4 24,1 · VALE3 9,8"));
    auto semAlerta = c;
    // Without the alert flag the text says that none is above 15%, though PETR4 weighs 24.1 here:
    // the flag decides, and the weights are not compared with the threshold again. The sum is
    // likewise taken as given, so resetting it below yields 0,0% and not the 33.94 of the items.
    semAlerta.alerta.reset();
    semAlerta.limiar_pct = 15;
    semAlerta.soma_pct.reset();
    const auto n = CartaoConcentracao::modelo(semAlerta);
    EXPECT_EQ(n.limiar, QStringLiteral("the 5 largest add up to · none above 15%"));
    EXPECT_EQ(n.soma, QStringLiteral("0,0%"));
    semAlerta.itens.clear();
    EXPECT_EQ(CartaoConcentracao::modelo(semAlerta).mensagem, QStringLiteral("Not enough history yet."));
    EXPECT_EQ(CartaoConcentracao::modelo(std::nullopt).mensagem, QStringLiteral("Not enough history yet."));
}

TEST(CartaoConcentracao, ANarrowCardGivesItsWrappingTextsEveryLine)
{
    // Five positions, one with a long ticker, make the texts too long for one line on a card 230
    // wide.
    const auto c = lerOk<ComposicaoCarteira::Concentracao>(R"({"itens": [{"ticker": "TESOURO-SELIC-2029", "peso": 22.6},
        {"ticker": "PETR4", "peso": 10.4}, {"ticker": "ITUB4", "peso": 8.3}, {"ticker": "VALE3", "peso": 7.8},
        {"ticker": "BBAS3", "peso": 4.5}], "soma_pct": 53.6, "alerta": true})");
    CartaoConcentracao cartao;
    cartao.definir(c);
    // Taller than it needs: the room is there, the texts must take it.
    cartao.resize(230, 400);
    cartao.show();
    // The labels get their final sizes when the layout runs, so the heights can be measured only
    // after the events.
    QCoreApplication::processEvents();
    int quebrados = 0;
    for (const QLabel* l : cartao.findChildren<QLabel*>()) {
        if (!l->wordWrap())
            continue;
        ++quebrados;
        EXPECT_TRUE(l->hasHeightForWidth()) << l->text().toStdString();
        // heightForWidth() is the height that the wrapped text needs at the width the label really
        // got. A smaller label would cut off its last line.
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
    }
    // Keeps the loop honest: if the labels stopped wrapping, it would skip them all and the checks
    // inside would pass without having run.
    EXPECT_EQ(quebrados, 2);
}

TEST(LinhaComposicao, ALongNameWrapsOnceAndIsCutAfterIt)
{
    const QFont fonte = Tipo::rotulo();
    const QString nome = QStringLiteral("Cooperativa de Crédito dos Produtores Rurais do Vale do Rio Grande");
    // At 120 wide the title gets two lines at most: the rest of the name is cut and the second
    // line ends in an ellipsis (U+2026). A name that fits, such as CDI, comes back as one line,
    // untouched.
    const QStringList linhas = LinhaComposicao::linhasTitulo(nome, fonte, 120);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas.at(1).endsWith(QChar(0x2026)));
    EXPECT_EQ(LinhaComposicao::linhasTitulo(QStringLiteral("CDI"), fonte, 120), QStringList { QStringLiteral("CDI") });
    // The row grows for its second line.
    LinhaComposicao curta(QStringLiteral("CDI"), QStringLiteral("R$ 1.000"), QStringLiteral("18%"), std::nullopt);
    LinhaComposicao longa(nome, QStringLiteral("R$ 1.000"), std::nullopt, QStringLiteral("5 jan 2027"));
    EXPECT_GT(longa.heightForWidth(220), curta.heightForWidth(220));
    // The spoken name keeps the whole title even though the drawn one is cut, followed by the
    // detail and then the amount. The share, absent here, leaves no empty place between the
    // commas.
    EXPECT_EQ(longa.accessibleName(), nome + QStringLiteral(", 5 jan 2027, R$ 1.000"));
}

class ComposicaoViewTeste : public FixturaPatrimonio { };

// Four loads go through one view, so the indices run on: request 0 fails, 1 brings a composition,
// 2 fails and 3 answers with none. The order matters, as each step starts from what the one before
// left in dados.
TEST_F(ComposicaoViewTeste, ThePlaceholderUntilACompositionIsHeldThenTheCards)
{
    criarStore();
    ComposicaoView view(*store, navegacao, dados, 0);
    passarEventos();
    EXPECT_TRUE(view.espera());
    auto carga = dados.carregarComposicao(*store);
    passarEventos();
    // Loading: a progress indicator and no text.
    ASSERT_TRUE(view.espera());
    // The placeholder serves both the wait and the failure; the error text must not show until the
    // request has really failed.
    EXPECT_FALSE(textosDe(*view.espera()).contains(QStringLiteral("Couldn’t load the composition.")));
    servico->composicoes.falhar(0);
    passarEventos();
    EXPECT_TRUE(textosDe(*view.espera()).contains(QStringLiteral("Couldn’t load the composition.")));

    auto segunda = dados.carregarComposicao(*store);
    servico->composicoes.responder(1, AmostrasPatrimonio::composicao());
    passarEventos();
    // The accessors return null for what is not on screen, so the placeholder's being gone and the
    // card's being there are checked before the card is used.
    ASSERT_FALSE(view.espera());
    ASSERT_TRUE(view.alocacao());
    EXPECT_EQ(view.alocacao()->linhas().size(), 2);
    EXPECT_EQ(view.vencimentos()->linhas().size(), 1);
    // No fixed income: the indexers card says so.
    EXPECT_TRUE(textosDe(*view.indexadores()).contains(QStringLiteral("No fixed income in the portfolio.")));

    // A failing reload keeps the cards as they were.
    auto terceira = dados.carregarComposicao(*store);
    servico->composicoes.falhar(2);
    passarEventos();
    EXPECT_FALSE(view.espera());
    EXPECT_EQ(view.alocacao()->linhas().size(), 2);

    // An answer without a composition.
    auto quarta = dados.carregarComposicao(*store);
    // An empty answer is not treated like a failure: it replaces the composition held, so the
    // cards give way to the placeholder, with a different text from the error's.
    servico->composicoes.responder(3, std::nullopt);
    passarEventos();
    ASSERT_TRUE(view.espera());
    EXPECT_TRUE(textosDe(*view.espera()).contains(QStringLiteral("The composition isn’t available right now.")));
}

// A class's share is rounded once, from the figure the Portfolio and the
// Summary show: the composition's 2,25 (already rounded to two decimals)
// reads 2,2 here as it does there, and the deviation is taken from it.
TEST_F(ComposicaoViewTeste, AClassShareIsThePortfoliosRoundedOnce)
{
    servico->carteiraFixa = CarteiraResposta {};
    // The two amounts add up to 10000, so Cripto weighs 2.2468%, which rounds to 2,2. Rounded to
    // two decimals first it would be 2.25, and that reads 2,3 at one decimal. The figures are
    // chosen to sit on that edge; changing them can make the test pass for either way of rounding.
    Ativo acao = Amostras::ativo("PETR4", 1, 9775.32, 9775.32);
    acao.classe = QStringLiteral("Ações");
    Ativo cripto = Amostras::ativo("BTC", 1, 224.68, 224.68);
    cripto.classe = QStringLiteral("Cripto");
    servico->carteiraFixa.ativos = { acao, cripto };
    criarStore();
    const QList<TotalClasse> classes = Posicoes::classes(store->carteira());
    ASSERT_EQ(classes.size(), 2);
    EXPECT_EQ(Formato::percentual(classes.at(1).peso, 1, false), QStringLiteral("2,2%"));

    ComposicaoView view(*store, navegacao, dados, 0);
    auto carga = dados.carregarComposicao(*store);
    ComposicaoCarteira c = AmostrasPatrimonio::composicao();
    // The fields are the class, its amount, share, goal and deviation, and whether it is on
    // target. The second row's 2.25 and 0.25 are the figures that the view must replace with its
    // own.
    c.alocacao->linhas = { { QStringLiteral("Ações"), 9775.32, 97.75, 50, 47.75, false },
        { QStringLiteral("Cripto"), 224.68, 2.25, 2, 0.25, true } };
    servico->composicoes.responder(0, c);
    passarEventos();
    ASSERT_TRUE(view.alocacao());
    ASSERT_EQ(view.alocacao()->linhas().size(), 2);
    const LinhaAlocacao::Modelo& m = view.alocacao()->linhas().at(1)->modelo();
    EXPECT_EQ(m.atual, QStringLiteral("2,2%"));
    // Taken from the unrounded weight: 2.2468 less the goal of 2 is 0.2468, shown as +0,2. Being
    // on target changes the colour, not this text.
    EXPECT_EQ(m.desvio, QStringLiteral("+0,2"));
    EXPECT_TRUE(m.acessivel.endsWith(QStringLiteral(", 2,2%, goal 2%, off by 0,2 points"))) << m.acessivel.toStdString();
    // A class the portfolio does not hold keeps the composition's share.
    EXPECT_EQ(CartaoAlocacaoMeta::linha(c.alocacao->linhas.at(1), true).atual, QStringLiteral("2,3%"));
}

TEST_F(ComposicaoViewTeste, RowsAndButtonsChangeTheInspectorAndOpenTheGoalsSheet)
{
    criarStore();
    navegacao.definirPagina(Pagina::patrimonio);
    ComposicaoView view(*store, navegacao, dados, 0);
    auto carga = dados.carregarComposicao(*store);
    // The rows and buttons clicked below exist only once the composition has been answered and the
    // events have run.
    servico->composicoes.responder(0, AmostrasPatrimonio::composicao());
    passarEventos();
    view.resize(1000, 1400);
    view.show();
    passarEventos();

    view.alocacao()->linhas().at(1)->click();
    ASSERT_TRUE(navegacao.contexto());
    // The inspector receives the class key, FIIs, and not the displayed name REITs, as the key is
    // what identifies the class in the data.
    EXPECT_EQ(navegacao.contexto()->como<ContextoInspector::Classe>()->nome, QStringLiteral("FIIs"));
    view.vencimentos()->linhas().at(0)->click();
    EXPECT_EQ(navegacao.contexto()->como<ContextoInspector::Ativo>()->ticker, QStringLiteral("CDB-X"));
    ASSERT_TRUE(view.alocacao()->botao());
    view.alocacao()->botao()->click();
    EXPECT_EQ(navegacao.folha(), Folha::metas(AbaMetas::alocacao));
}

// Typing: one simulation after the pause, for what was typed last; the
// split of a later simulation is never overwritten by an earlier one.
TEST_F(ComposicaoViewTeste, OnlyTheLatestSimulationStartedWritesTheSplitAndTheAmount)
{
    criarStore();
    auto carga = dados.carregarComposicao(*store);
    servico->composicoes.responder(0, AmostrasPatrimonio::composicao());
    passarEventos();
    // The goals are read from the composition held, so the load above has to be answered first;
    // composicao() is dereferenced here without a check.
    CartaoProximoAporte cartao(*store, dados, navegacao, true, ComposicaoView::meta(dados.composicao()->alocacao), 0);
    cartao.show();
    passarEventos();
    ASSERT_TRUE(cartao.campo());
    // Counted after the card is shown, so the indices below are relative: antes is the simulation
    // of 1500, antes + 1 the one started by Return and antes + 2 the one started by the pause.
    const qsizetype antes = servico->composicoes.quantos();

    // Key by key: only the amount left alone is simulated.
    QTest::keyClicks(cartao.campo(), QStringLiteral("1500"));
    esperarAte([&] { return servico->composicoes.quantos() > antes; });
    passarEventos();
    // One request for four keys: 1, 15 and 150 were passed over. The events run just before give a
    // surplus request the chance to show up in the count.
    ASSERT_EQ(servico->composicoes.quantos(), antes + 1);
    EXPECT_EQ(servico->composicoes.args(antes), 1500.0);

    // Return starts another at once for 2000 while the first still waits.
    cartao.campo()->setText(QStringLiteral("2000"));
    QTest::keyClick(cartao.campo(), Qt::Key_Return);
    // Checked without running events or waiting, since Return must start its request at once and
    // not through the pause.
    ASSERT_EQ(servico->composicoes.quantos(), antes + 2);
    EXPECT_TRUE(servico->composicoes.cancelado(antes)); // the text changed under the first
    // The amount is stored when the simulation starts; no answer has come for 2000 yet.
    EXPECT_EQ(dados.aporte(), 2000.0);

    // The pause's simulation for the same text starts after Return's: it is
    // the latest, and the answer to Return's is dropped when it comes late.
    esperarAte([&] { return servico->composicoes.quantos() > antes + 2; });
    ComposicaoCarteira para2000 = AmostrasPatrimonio::composicao();
    para2000.proximo_aporte = ComposicaoCarteira::ProximoAporte { 2000, { { QStringLiteral("Cripto"), 2000 } } };
    ComposicaoCarteira antiga = AmostrasPatrimonio::composicao();
    antiga.proximo_aporte = ComposicaoCarteira::ProximoAporte { 2000, { { QStringLiteral("Ações"), 2000 } } };
    // The newest request is answered first and the older one after it, so a plain "last answer
    // wins" would leave Ações in place. Both answers carry 2000, and only the class of the split
    // tells which one was kept.
    servico->composicoes.responder(antes + 2, para2000);
    servico->composicoes.responder(antes + 1, antiga);
    passarEventos();
    ASSERT_TRUE(dados.proximoAporte());
    EXPECT_EQ(dados.proximoAporte()->sugestao.first().classe, QStringLiteral("Cripto"));
    EXPECT_EQ(dados.aporte(), 2000.0);
    // The card is checked as well as the data, since it could still be showing the dropped split.
    EXPECT_EQ(cartao.mostrado().linhas.first().titulo, QStringLiteral("Crypto"));
}

TEST_F(ComposicaoViewTeste, TheStoredAmountComesBackWithoutAnotherRequest)
{
    criarStore();
    // The amount has to be in the settings before PatrimonioDados is built on them. That is why
    // this test makes its own instead of using the fixture's, which already exists.
    padroes.definirNumero(PatrimonioDados::chaveAporte(), 2000.0);
    PatrimonioDados comAporte(padroes);
    auto carga = comAporte.carregarComposicao(*store);
    ComposicaoCarteira c = AmostrasPatrimonio::composicao();
    c.proximo_aporte = ComposicaoCarteira::ProximoAporte { 2000, { { QStringLiteral("FIIs"), 2000 } } };
    servico->composicoes.responder(0, c);
    passarEventos();
    CartaoProximoAporte cartao(*store, comAporte, navegacao, true, {}, 0);
    cartao.show();
    passarEventos();
    passarEventos();
    EXPECT_EQ(cartao.campo()->text(), QStringLiteral("2000"));
    // The single request is the composition's load. Its answer already holds the split for the
    // stored 2000, so putting that amount back in the field must not start a simulation.
    EXPECT_EQ(servico->composicoes.quantos(), 1);
    // The goals map passed to the card is empty, so no class is left without money and the row for
    // those is not added.
    EXPECT_EQ(cartao.mostrado().linhas.size(), 1);

    // Without a goal: the invitation, whose button opens the goals sheet.
    CartaoProximoAporte semMeta(*store, comAporte, navegacao, false, {}, 0);
    // The fourth argument says whether there is an allocation goal. Without one the card has no
    // amount field, even though this dados holds an amount and a split.
    EXPECT_FALSE(semMeta.campo());
    ASSERT_TRUE(semMeta.botao());
    semMeta.botao()->click();
    EXPECT_EQ(navegacao.folha(), Folha::metas(AbaMetas::alocacao));
}

} // namespace
