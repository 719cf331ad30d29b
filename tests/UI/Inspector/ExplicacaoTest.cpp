/*
 * Checks the figures behind the concept explanations, then the panel that lists the assets of a
 * decision filter. The concept tests feed the portfolio store and a fake net-worth service, then
 * compare the computed NumerosConceito. The filter tests first call the panel's ordering, figure
 * and subtitle functions on hand-made rows. The last ones drive the real panel in the inspector
 * column through the navigation, which holds both the filter and the selected ticker.
 */
#include "Calculos/RotuloDia.h"
#include "Componentes/BotaoLinha.h"
#include "FixturaInspector.h"
#include "Inspector/PaineisExplicacao.h"
#include "Inspector/PecasInspector.h"
#include "ServicoPatrimonioFalso.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"

namespace {

class Explicacao : public FixturaInspector {
protected:
    // The net-worth data with this returns block published.
    void publicar(const BlocoRentabilidade& bloco)
    {
        // The load has to start before the answer is given, because the answer goes to the last
        // request the fake service counts, at index quantos() - 1. That also lets one test publish
        // several blocks in turn.
        EvolucaoResposta r;
        r.rentabilidade = bloco;
        const auto t = patrimonio.carregar(loja.fonte());
        servico->evolucoes.responder(servico->evolucoes.quantos() - 1, r);
        t.cancelar();
    }

    // Computed afresh at each call, so a result taken before publicar() does not follow the new
    // block.
    NumerosConceito numeros() { return InspectorConceito::numeros(*store, &patrimonio, relogio.agora()); }

    // Declared before loja, which takes it in its initialiser: members are built in declaration
    // order, and the other way round loja would get a pointer not yet built.
    std::shared_ptr<ServicoPatrimonioFalso> servico = std::make_shared<ServicoPatrimonioFalso>();
    LojaTeste loja { QStringLiteral("conta"), QStringLiteral("ana@exemplo.com.br"), servico };
};

// Only the return and its two months; tests add the origin and highlights they need.
BlocoRentabilidade bloco()
{
    BlocoRentabilidade b;
    b.acumulado = 11.2;
    b.desde = QStringLiteral("2025-03");
    b.ate = QStringLiteral("2026-02");
    return b;
}

// The value is the weight times 100, so the money texts expected below follow from the weights:
// 12.34 gives 1234, and 10 gives R$ 1.000.
LinhaAtivo linha(const char* ticker, double peso, double diaReais = 0, double diaPct = 0)
{
    LinhaAtivo l;
    l.ticker = QString::fromUtf8(ticker);
    l.titulo = l.ticker;
    l.peso = peso;
    l.valor = peso * 100;
    l.diaReais = diaReais;
    l.diaPct = diaPct;
    return l;
}

QStringList tickers(const QList<LinhaAtivo>& linhas)
{
    QStringList r;
    for (const LinhaAtivo& l : linhas)
        r << l.ticker;
    return r;
}

} // namespace

TEST_F(Explicacao, BeforeTheNetWorthDataOnlyTheStoresFiguresAreKnown)
{
    carregar(Amostras::carteira({ "PETR4" }));
    MetasCarteira metas;
    ProjecaoMeta projecao;
    projecao.aporte_tipico = 2000;
    projecao.rentabilidade_12m = 9.5;
    projecao.mes_previsto = QStringLiteral("2030-13");
    projecao.meses = 48;
    metas.projecao = projecao;
    // Set after the first load, so the goals reach the store only with the second one.
    api->metasR.sempre(metas);
    ASSERT_TRUE(esperar(store->carregar()).ok());

    const NumerosConceito n = numeros();
    EXPECT_FALSE(n.periodo);
    EXPECT_FALSE(n.retorno);
    EXPECT_FALSE(n.cdi);
    EXPECT_FALSE(n.pctCDI);
    EXPECT_FALSE(n.crescimento);
    EXPECT_FALSE(n.patrimonioInicial);
    EXPECT_FALSE(n.aportes);
    EXPECT_FALSE(n.cadastro);
    EXPECT_FALSE(n.aporteMedio);
    EXPECT_EQ(n.patrimonio, 1200);
    EXPECT_EQ(n.aporteTipico, 2000);
    EXPECT_EQ(n.rentabilidade12m, 9.5);
    // A month that does not read gives no forecast month, but the months still count.
    EXPECT_FALSE(n.mesPrevisto);
    EXPECT_EQ(n.mesesAteMeta, 48);
    // No projection items: no estimate figures at all.
    EXPECT_FALSE(n.estimativaTotal);
    // No net-worth data object at all must give the same figures as one that has loaded nothing.
    EXPECT_EQ(InspectorConceito::numeros(*store, nullptr, relogio.agora()), n);
}

TEST_F(Explicacao, RegistrationContributionsAndPeriodFollowTheReturnsBlock)
{
    carregar({});
    struct Caso {
        const char* nome;
        std::optional<double> origemCadastro;
        bool destaque;
        std::optional<double> aportesNovos;
        std::optional<double> cadastro;
        std::optional<QString> mes;
        double aportes;
    };
    // A registration of 0.5 gives way to the highlight's 12000, while 5000 stands; the month comes
    // from the highlight in both. Without a highlight 0.5 is kept and there is no month.
    // Contributions are the new ones when given, so 7000 and not 10000 - 4000. Otherwise the
    // origin's own registration is taken off the total: 10000 - 0.5 = 9999.5, even where 12000 is
    // the registration shown.
    const Caso casos[] = {
        { "tiny origin, highlight", 0.5, true, std::nullopt, 12000, QStringLiteral("mar/2023"), 9999.5 },
        { "origin, highlight", 5000, true, std::nullopt, 5000, QStringLiteral("mar/2023"), 5000 },
        { "tiny origin alone", 0.5, false, std::nullopt, 0.5, std::nullopt, 9999.5 },
        { "no registration", std::nullopt, false, std::nullopt, std::nullopt, std::nullopt, 10000 },
        { "new contributions", 4000, false, 7000, 4000, std::nullopt, 7000 },
    };
    for (const Caso& c : casos) {
        BlocoRentabilidade b = bloco();
        BlocoRentabilidade::Origem o;
        o.aportes = 10000;
        o.valorizacao = 1500;
        o.cadastro = c.origemCadastro;
        o.aportes_novos = c.aportesNovos;
        b.origem = o;
        if (c.destaque) {
            BlocoRentabilidade::Destaques d;
            d.cadastro = BlocoRentabilidade::MesValor { QStringLiteral("2023-03"), 12000 };
            b.destaques = d;
        }
        publicar(b);
        const NumerosConceito n = numeros();
        EXPECT_EQ(n.cadastro, c.cadastro) << c.nome;
        EXPECT_EQ(n.cadastroMes, c.mes) << c.nome;
        EXPECT_EQ(n.aportes, c.aportes) << c.nome;
        EXPECT_EQ(n.valorizacao, 1500) << c.nome;
        EXPECT_EQ(n.retorno, 11.2) << c.nome;
        EXPECT_EQ(n.periodo, QStringLiteral("mar/25 \u2013 fev/26")) << c.nome;
        // Growth is contributions plus appreciation, so the start is the net worth minus it.
        EXPECT_EQ(n.patrimonioInicial, *n.patrimonio - *n.crescimento) << c.nome;
    }
    // Without its end month the block still gives the return, but no period.
    BlocoRentabilidade b = bloco();
    b.ate.reset();
    publicar(b);
    EXPECT_EQ(numeros().retorno, 11.2);
    EXPECT_FALSE(numeros().periodo);
}

TEST(InspectorFiltro, OrdersFallingByReaisAndTheRestByWeightKeepingTies)
{
    // By the day's money the order is -300, -50, -20, 10, the largest loss first. By weight it is
    // 30, 12, 12, 5, where B and C tie and keep their input order, so an unstable sort could fail
    // here.
    const QList<LinhaAtivo> linhas { linha("A", 5, -50), linha("B", 12, -300), linha("C", 12, -20),
        linha("D", 30, 10) };
    EXPECT_EQ(
        tickers(InspectorFiltro::ordenadas(linhas, FiltroDecisao::caindo)), (textos({ "B", "A", "C", "D" })));
    EXPECT_EQ(
        tickers(InspectorFiltro::ordenadas(linhas, FiltroDecisao::peso)), (textos({ "D", "B", "C", "A" })));
}

TEST(InspectorFiltro, FiguresAndSubtitleHideMoneyButNotPercentages)
{
    struct Caso {
        const char* nome;
        FiltroDecisao filtro;
        LinhaAtivo linha;
        bool oculto;
        const char* texto;
        // Empty when the figure asks for no colour of its own, as for a weight.
        std::optional<CorAdaptativa> cor;
    };
    // Hiding replaces the amount and its sign with bullets but leaves the percentage and the
    // colour. A day of zero takes a plus on the money, no sign on the percentage and the secondary
    // colour. Negative figures use the true minus sign, U+2212, not a hyphen.
    const Caso casos[] = {
        { "weight", FiltroDecisao::peso, linha("A", 12.34), false, "12,3%", std::nullopt },
        { "no average price", FiltroDecisao::pmPendente, linha("A", 10), false, "R$ 1.000",
            CarteiraTheme::mudo() },
        { "falling", FiltroDecisao::caindo, linha("A", 1, -80, -1.5), false, "\u2212R$ 80 \u00B7 \u22121,50%",
            CarteiraTheme::perda() },
        { "unchanged", FiltroDecisao::caindo, linha("A", 1, 0, 0), false, "+R$ 0 \u00B7 0,00%",
            CarteiraTheme::mudo() },
        { "falling, hidden", FiltroDecisao::caindo, linha("A", 1, -80, -1.5), true,
            "R$ \u2022\u2022\u2022 \u00B7 \u22121,50%", CarteiraTheme::perda() },
        { "no average price, hidden", FiltroDecisao::pmPendente, linha("A", 10), true,
            "R$ \u2022\u2022\u2022", CarteiraTheme::mudo() },
    };
    for (const Caso& c : casos) {
        const InspectorFiltro::Numero n = InspectorFiltro::numero(c.linha, c.filtro, c.oculto);
        EXPECT_EQ(n.texto, QString::fromUtf8(c.texto)) << c.nome;
        EXPECT_EQ(n.cor, c.cor) << c.nome;
    }
    // The weights add up to 12.25, shown as 12,3%, and the values to 1025 + 200 = 1225.
    const QList<LinhaAtivo> linhas { linha("A", 10.25), linha("B", 2) };
    EXPECT_EQ(InspectorFiltro::subtitulo(linhas, false),
        QStringLiteral("2 assets \u00B7 R$ 1.225 \u00B7 12,3% of the portfolio"));
    EXPECT_EQ(InspectorFiltro::subtitulo(linhas, true),
        QStringLiteral("2 assets \u00B7 R$ \u2022\u2022\u2022 \u00B7 12,3% of the portfolio"));
    EXPECT_EQ(InspectorFiltro::subtitulo({}, false), QStringLiteral("No asset in this filter"));

    CarteiraResposta c;
    // The falling title depends on the quotes and the day, so it is compared with what RotuloDia
    // says for the same two; the weight title is fixed.
    EXPECT_EQ(InspectorFiltro::titulo(FiltroDecisao::caindo, c, diaSP(2026, 3, 10)),
        RotuloDia(c.cotacoes, diaSP(2026, 3, 10)).filtroCaindo());
    EXPECT_EQ(InspectorFiltro::titulo(FiltroDecisao::peso, c, diaSP(2026, 3, 10)),
        QStringLiteral("Weight above 10%"));
}

TEST_F(Explicacao, FilterPanelListsTwelveAndCountsTheRestAndARowSelectsItsAsset)
{
    CarteiraResposta c;
    // The number is padded to two digits, giving T00 to T14. The last argument grows with i, so
    // T14 has the highest and must be among the twelve rows listed. The character pointer comes
    // from a temporary and is valid only during the call.
    for (int i = 0; i < 15; ++i)
        c.ativos.append(
            Registro::ativo(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(),
                "Ações", 10, 0, 10 + i));
    carregar(c);
    navegacao.ir(Pagina::carteira);
    navegacao.definirFiltroDecisao(FiltroDecisao::pmPendente);
    InspectorJanela& col = abrirColuna();
    auto* painel = qobject_cast<InspectorFiltro*>(col.vista());
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(painel->rotuloSubtitulo()->text().startsWith(QStringLiteral("15 assets")));
    // Fifteen assets less the twelve rows leave three.
    EXPECT_TRUE(textosVisiveis(painel).contains(QStringLiteral("+3 in the table")));
    QList<BotaoLinha*> linhas = painel->findChildren<BotaoLinha*>();
    EXPECT_EQ(linhas.size(), 12);
    BotaoLinha* primeira = painel->findChild<BotaoLinha*>(QStringLiteral("ativo.T14"));
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira->toolTip(), QStringLiteral("Open T14"));
    primeira->click();
    EXPECT_EQ(navegacao.tickerSelecionado(), QStringLiteral("T14"));
    // The click keeps the filter on. A selected asset takes precedence over it in the column,
    // which is why clearing the selection is enough to return to the panel.
    EXPECT_EQ(navegacao.filtroDecisao(), FiltroDecisao::pmPendente);
    ESPERAR_QUE(col.escolha().vista == InspectorJanela::Vista::ativo);
    // Clearing the selection brings the panel back while the filter is on.
    navegacao.definirTickerSelecionado(std::nullopt);
    ESPERAR_QUE(col.escolha().vista == InspectorJanela::Vista::filtro);
    // Its clear button turns the filter off.
    auto* novo = qobject_cast<InspectorFiltro*>(col.vista());
    // Looked up again, since the column went to the asset's view and back; the first panel's
    // pointer is not reused.
    ASSERT_NE(novo, nullptr);
    novo->botaoLimpar()->click();
    EXPECT_FALSE(navegacao.filtroDecisao());
    // With neither a ticker nor a filter left, the column falls back to its empty view.
    ESPERAR_QUE(col.escolha().vista == InspectorJanela::Vista::vazio);
}

// A row's figure is in the filter's colour even though the row is a button
// (which paints its text with the button's text role): a fall in the loss
// colour, a value without an average price in the secondary one, in both
// schemes.
TEST_F(Explicacao, FilterFiguresKeepTheirColoursInsideTheirRowButtons)
{
    // One asset for each filter: this one falls on the day and has an average price, the other has
    // its average price removed.
    Ativo caindo = Registro::ativo("CAIU3", "Ações", 100, 10, 12);
    caindo.varPct = -2.5;
    caindo.impactoDia = -30;
    Ativo semPm = Registro::ativo("SEMPM3", "Ações", 100, 0, 12);
    semPm.pm = std::nullopt;
    CarteiraResposta c;
    c.ativos = { caindo, semPm };
    carregar(c);
    navegacao.ir(Pagina::carteira);
    const struct {
        FiltroDecisao filtro;
        const char* ticker;
        CorAdaptativa cor;
    } casos[] = {
        { FiltroDecisao::caindo, "CAIU3", CarteiraTheme::perda() },
        { FiltroDecisao::pmPendente, "SEMPM3", CarteiraTheme::mudo() },
    };
    for (const auto& caso : casos) {
        navegacao.definirFiltroDecisao(caso.filtro);
        InspectorJanela& col = abrirColuna();
        ESPERAR_QUE(qobject_cast<InspectorFiltro*>(col.vista()) != nullptr);
        for (const bool escuro : { false, true }) {
            // The scheme is switched through the column's palette, and the row is looked up again
            // after each switch.
            col.setPalette(TemaAplicacao::paleta(escuro));
            auto* linha
                = col.vista()->findChild<BotaoLinha*>(QStringLiteral("ativo.") + QLatin1String(caso.ticker));
            ASSERT_NE(linha, nullptr) << caso.ticker;
            const QList<Rotulo*> rotulos = linha->findChildren<Rotulo*>();
            ASSERT_FALSE(rotulos.isEmpty()) << caso.ticker;
            // Children come in the order they were added, so this relies on the figure being the
            // row's last label.
            Rotulo* figura = rotulos.last();
            // Reads the colour through the label's own foreground role, the one it paints with, so
            // a label that fell back to the button's text role would fail.
            EXPECT_EQ(
                figura->palette().color(figura->foregroundRole()), escuro ? caso.cor.escuro : caso.cor.claro)
                << caso.ticker << " dark " << escuro << ": " << figura->text().toStdString();
        }
    }
}
