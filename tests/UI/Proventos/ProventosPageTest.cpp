/*
 * Drives the whole Dividends page from outside: scripted answers go into the store, the page lays
 * out its cards from it, and clicks, keys and the search travel through the shared navigation back
 * to the cards. Expected values come mostly from the same calculators the page relies on, called
 * with the fixture's clock, and from the hand-countable payments of the fixture. Some reactions
 * arrive on a later turn of the event loop, so tests wait with ESPERAR_QUE or passarEventos before
 * they look. Widgets are fetched anew after a reload that can change the content.
 */
#include "Calculos/ProventosCalc.h"
#include "Calculos/ProventosTela.h"
#include "Calculos/Resumo.h"
#include "Componentes/Adiado.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/LadoALado.h"
#include "Componentes/TextoLinhas.h"
#include "Componentes/SeletorSegmentado.h"
#include "Exportacao/Exportacao.h"
#include "FixturaProventos.h"
#include "Formato/Formato.h"
#include "PerguntaSalvarFalsa.h"
#include "Ponteiro.h"
#include "Proventos/ApoioProventos.h"
#include "Proventos/BarrasProventos.h"
#include "Proventos/CabecalhoProventos.h"
#include "Proventos/CartaoEventos.h"
#include "Proventos/CartaoPagadores.h"
#include "Proventos/PorClasse.h"
#include "Proventos/TabelaAnual.h"
#include "Store/FixtureCarteiraService.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>

namespace {

using namespace ProventosTeste;
using C = ContextoInspector;

// The accessible default action of a list's row.
void acionarAcessivel(ListaLinhas& lista, int linha)
{
    // The row number doubles as the index of the accessible child. The ASSERTs leave only this
    // helper, not the calling test.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&lista);
    ASSERT_TRUE(i);
    QAccessibleInterface* filho = i->child(linha);
    ASSERT_TRUE(filho);
    ASSERT_TRUE(filho->actionInterface());
    filho->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class ProventosPageTest : public FixturaProventos { };

TEST_F(ProventosPageTest, PlaceholderRowsUntilTheAnswerThenTheContent)
{
    servico->carteiraR.sempre(carteira());
    criar();
    // Started but not waited for: the dividends' answer comes only further down, and until then
    // the page has to show its placeholder.
    store->carregar();
    abrir();
    EXPECT_EQ(pagina->estadoAtual(), ProventosPage::Estado::carregando);
    auto* esqueleto = qobject_cast<EsqueletoLinhas*>(pagina->corpo());
    ASSERT_TRUE(esqueleto);
    EXPECT_EQ(esqueleto->linhas(), 8);

    ASSERT_TRUE(servico->proventosR.responder(proventos()));
    ESPERAR_QUE(pagina->estadoAtual() == ProventosPage::Estado::conteudo);
    EXPECT_TRUE(pagina->rolagem());

    // A refresh that fails while an answer is held keeps the content.
    servico->proventosR.sempre(falha(FalhaServico(ApiErro::http(500))));
    // The load as a whole still succeeds when only the dividends fail, so ok() says nothing about
    // them.
    EXPECT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    EXPECT_EQ(pagina->estadoAtual(), ProventosPage::Estado::conteudo);
}

TEST_F(ProventosPageTest, TheLoadsErrorWithTryAgainAndTwoRetriesKeepTheNewestAnswer)
{
    servico->carteiraR.sempre(carteira());
    servico->proventosR.sempre(falha(FalhaServico(ApiErro::http(500))));
    criar();
    EXPECT_TRUE(esperar(store->carregar()).ok());
    abrir();
    // No earlier dividends are held here, so the failure takes over the whole page, unlike a
    // refresh that fails over existing content.
    ASSERT_EQ(pagina->estadoAtual(), ProventosPage::Estado::erro);
    auto* erro = qobject_cast<ErroCarregamento*>(pagina->corpo());
    ASSERT_TRUE(erro);
    EXPECT_FALSE(erro->compacto());
    EXPECT_EQ(erro->mensagem()->text(), store->erroSemProventos().value_or(QString()));

    // Two presses start two loads; the older answer, arriving last, is
    // dropped by the store and the page shows the newer one.
    servico->proventosR = {};
    // Counted after the script was replaced, so the difference of two below comes from the two
    // clicks alone.
    const int antes = servico->proventosR.chamadas();
    erro->botaoTentar()->click();
    erro->botaoTentar()->click();
    passarEventos();
    ASSERT_EQ(servico->proventosR.chamadas(), antes + 2);
    // The newer call gets the real payments first, then the older one gets an empty answer. Were
    // the last arrival to win, the page would end in the empty state.
    ASSERT_TRUE(servico->proventosR.responderNova(proventos()));
    ASSERT_TRUE(servico->proventosR.responder(ProventosResposta {}));
    ESPERAR_QUE(!store->carregando());
    passarEventos();
    EXPECT_EQ(pagina->estadoAtual(), ProventosPage::Estado::conteudo);
}

TEST_F(ProventosPageTest, NoDividendsYetOffersAnAssetOnlyWithoutPositions)
{
    // The portfolio has assets but no payments, so offering to add an asset would be pointless and
    // the button must be missing.
    carregar(carteira(), ProventosResposta {});
    abrir();
    ASSERT_EQ(pagina->estadoAtual(), ProventosPage::Estado::vazio);
    EXPECT_FALSE(pagina->findChild<QPushButton*>(QStringLiteral("proventos.adicionar")));

    servico->carteiraR.sempre(CarteiraResposta {});
    EXPECT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // Looked up only after the reload, since the button first appears once the portfolio is empty.
    auto* botao = pagina->findChild<QPushButton*>(QStringLiteral("proventos.adicionar"));
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->text(), u"Add Asset…"_qs);
    botao->click();
    EXPECT_EQ(navegacao.folha(), Folha::adicionar(TipoCadastro::bolsa));
}

TEST_F(ProventosPageTest, TheHeaderAndTheIncomeGoal)
{
    // The summary agrees with the events: 150 + 30 + 20 + 10 + 8 + 5 = 223. Against 200 that is
    // 11.5% more, shown as 12%. The average of 300 is 30% of the goal of 1000.
    ProventosResposta p = proventos();
    p.resumo = ProventosResposta::Resumo {};
    p.resumo->media_mensal = 300;
    p.resumo->total_pago_12m = 223;
    p.resumo->total_pago_12m_anterior = 200;
    MetasCarteira metas;
    metas.renda_mensal = 1000;
    servico->metasR.sempre(metas);
    carregar(carteira(), p);
    abrir();
    CabecalhoProventos* c = pagina->cabecalho();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->recebido(), Formato::dinheiro(Resumo::recebido12m(p, agora()), false, false));
    EXPECT_EQ(c->selo(), u"▲ 12% over the previous 12 months (R$ 200)"_qs);
    EXPECT_EQ(c->figuras().size(), 5);
    // The 40 of PETR4 plus the 25 of HGLG11: an estimated date still counts as an amount to
    // receive.
    EXPECT_EQ(c->figuras().at(1)->accessibleName(), u"To receive, R$ 65,00, 2 announced events"_qs);
    ASSERT_TRUE(c->metaRenda()->textosAtuais().comMeta);
    EXPECT_EQ(c->metaRenda()->textosAtuais().progresso, u"30% of the goal"_qs);

    auto* editar = c->findChild<BotaoAcao*>(QStringLiteral("proventos.meta.editar"));
    ASSERT_TRUE(editar);
    editar->click();
    EXPECT_EQ(navegacao.folha(), Folha::metas(AbaMetas::renda));

    // Without a goal the block asks for one, and opens the same tab.
    navegacao.definirFolha(std::nullopt);
    servico->metasR.sempre(MetasCarteira {});
    EXPECT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // The header is asked for again after the reload instead of using c, which may belong to the
    // earlier content.
    EXPECT_FALSE(pagina->cabecalho()->metaRenda()->textosAtuais().comMeta);
    auto* definir = pagina->cabecalho()->findChild<BotaoAcao*>(QStringLiteral("proventos.meta.definir"));
    ASSERT_TRUE(definir);
    definir->click();
    EXPECT_EQ(navegacao.folha(), Folha::metas(AbaMetas::renda));
}

TEST_F(ProventosPageTest, HiddenValuesHideAmountsButNotShares)
{
    // Switched on before the page is built and restored when the test ends, also when an ASSERT
    // leaves it early.
    OcultoProventos oculto(true);
    carregar(carteira(), proventos());
    abrir();
    EXPECT_EQ(pagina->cabecalho()->recebido(), u"R$ •••"_qs);
    ListaPagadores* pagadores = pagina->pagadores()->lista();
    EXPECT_EQ(pagadores->textosLinha(0).pago, u"R$ •••"_qs);
    // A share of the total reveals no amount, so it stays readable.
    EXPECT_NE(pagadores->textosLinha(0).parte, u"R$ •••"_qs);
    EXPECT_EQ(pagina->eventos()->lista()->textosLinha(0).valor, u"R$ •••"_qs);
    // Cell 0 is the name and is skipped. A month without payment stays blank instead of being
    // masked, but the total in the last cell must be masked.
    const QStringList celulas = pagina->tabela()->grade()->celulasLinha(0);
    for (qsizetype i = 1; i < celulas.size(); ++i)
        EXPECT_TRUE(celulas.at(i).isEmpty() || celulas.at(i) == u"•••"_qs) << celulas.at(i).toStdString();
    EXPECT_EQ(celulas.last(), u"•••"_qs);
}

TEST_F(ProventosPageTest, TheYearGridsTextsAndWidthsFollowItsDataAndHiddenValues)
{
    carregar(carteira(), proventos());
    abrir();
    GradeAnual* g = pagina->tabela()->grade();
    // A table made by hand with one amount in March. March is meses[2] and cell 3, because the
    // name takes cell 0.
    ProventosCalc::TabelaAnual t;
    t.linhas.append({ u"PETR4"_qs, {} });
    t.linhas[0].meses[2] = 1234;
    t.totaisMes[2] = 1234;
    g->definir(t);
    EXPECT_EQ(g->celulasLinha(0).at(3), u"1.234"_qs);
    // Remembered to compare: widths have to follow the longest text, so a value kept from an
    // earlier table would show here.
    const double estreita = g->larguraFlexivel();

    // New amounts: new texts, and the columns widen for them.
    t.linhas[0].meses[2] = 98765432;
    t.totaisMes[2] = 98765432;
    g->definir(t);
    EXPECT_EQ(g->celulasLinha(0).at(3), u"98.765.432"_qs);
    EXPECT_TRUE(g->textoLinha(0).contains(u"mar 98.765.432"_qs)) << g->textoLinha(0).toStdString();
    EXPECT_GT(g->larguraFlexivel(), estreita);
    const double larga = g->larguraFlexivel();
    {
        OcultoProventos oculto(true);
        // The same table is given again and only the privacy switch differs, so texts kept from
        // the visible state would leak the amount.
        g->definir(t);
        EXPECT_EQ(g->celulasLinha(0).at(3), u"•••"_qs);
        EXPECT_EQ(g->celulasLinha(0).last(), u"•••"_qs);
        EXPECT_FALSE(g->textoLinha(0).contains(u"98"_qs));
        EXPECT_LT(g->larguraFlexivel(), larga);
    }
    // The inner scope has ended and the values are visible again, so texts and width must return
    // to exactly what they were.
    g->definir(t);
    EXPECT_EQ(g->celulasLinha(0).at(3), u"98.765.432"_qs);
    EXPECT_EQ(g->larguraFlexivel(), larga);
}

TEST_F(ProventosPageTest, TheFirstShowLaysTheContentOutAtItsFinalSize)
{
    // A wide window, and one narrow enough to put the goal under the amount
    // and scroll the year grid sideways.
    for (const int largura : { 1100, 460 }) {
        carregar(carteira(), proventos());
        // Built by hand because abrir runs the pending events, and this test needs the geometry as
        // it is right after show().
        pagina = std::make_unique<ProventosPage>(*store, navegacao, padroes, desktop, exportacao, nullptr);
        pagina->resize(largura, 900);
        pagina->show();
        QWidget* conteudo = pagina->rolagem()->widget();
        const QList<QWidget*> cartoes { conteudo, pagina->cabecalho(), pagina->barras(), pagina->metades(),
            pagina->tabela() };
        // Geometry is taken once before and once after the event loop runs; equal lists mean that
        // nothing jumps after the first frame.
        QList<QRect> antes;
        for (QWidget* w : cartoes)
            antes.append(w->geometry());
        passarEventos();
        QList<QRect> depois;
        for (QWidget* w : cartoes)
            depois.append(w->geometry());
        // The usual width is right at once; a narrow one settles on later turns.
        if (largura == 1100) {
            EXPECT_EQ(depois, antes);
        }
        // The content is as tall as its text needs at this width, but never shorter than the
        // viewport, so a short page still fills it.
        EXPECT_EQ(conteudo->height(), std::max(pagina->rolagem()->viewport()->height(),
                                          conteudo->heightForWidth(conteudo->width())))
            << largura;
        // At 1100 the grid stretches to the card; at 460 it keeps fixed columns.
        EXPECT_EQ(pagina->tabela()->grade()->flexivel(), largura == 1100);
    }
}

// "Month by month" says its window and the monthly average on one line when
// the card is wide, and wraps when it is not: the average is never cut.
TEST_F(ProventosPageTest, TheMonthByMonthLineWrapsRatherThanHideTheAverage)
{
    ProventosResposta p = proventos();
    p.resumo = ProventosResposta::Resumo {};
    // The only summary figure the line under test needs; the card's subtitle ends with it.
    p.resumo->media_mensal = 432;
    carregar(carteira(), p);
    for (const int largura : { 1100, 700, 520, 400, 320 }) {
        SCOPED_TRACE(largura);
        abrir(largura);
        auto* linha = pagina->barras()->findChild<TextoLinhas*>(QStringLiteral("proventos.barras.janela"));
        ASSERT_TRUE(linha);
        const QString inteira = pagina->barras()->subtitulo();
        ASSERT_TRUE(inteira.endsWith(u"average of R$ 432 a month"_qs)) << inteira.toStdString();
        // Joining the visible lines has to give back the full sentence, which proves that nothing
        // was elided. Non-breaking spaces become plain ones for this comparison only.
        const QStringList linhas = linha->linhasVisiveis();
        EXPECT_EQ(linhas.join(u' ').replace(QChar(0x00A0), u' '), inteira);
        // The amount holds a non-breaking space, so the currency sign and the number must stand
        // together on one of the lines.
        EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(),
            [](const QString& l) { return l.contains(u"R$\u00A0432"_qs); }));
        // As tall as its lines, and within the card.
        EXPECT_GE(linha->height(), linha->heightForWidth(linha->width()));
        // The right edge is mapped into the card's coordinates, since the line may sit inside
        // nested widgets.
        EXPECT_LE(linha->mapTo(pagina->barras(), QPoint(linha->width(), 0)).x(), pagina->barras()->width());
        EXPECT_EQ(linha->accessibleName(), inteira);
        if (largura == 1100) {
            EXPECT_EQ(linhas.size(), 1);
        }
    }
}

TEST(RotuloProventos, AHeightRememberedForAWidthFollowsTheTextFontAndMargins)
{
    // Each answer as a plain label with the same settings gives it.
    const auto comoQLabel = [](const QLabel& r, int largura) {
        // A new label has no earlier height to reuse, so it gives the reference for the present
        // settings.
        QLabel l(r.text());
        l.setWordWrap(r.wordWrap());
        l.setFont(r.font());
        l.setContentsMargins(r.contentsMargins());
        return l.heightForWidth(largura);
    };
    ApoioProventos::Rotulo r(u"Short"_qs);
    r.setWordWrap(true);
    const int curta = r.heightForWidth(120);
    EXPECT_EQ(curta, comoQLabel(r, 120));
    // The second question for the same width may be answered from memory and must not differ.
    EXPECT_EQ(r.heightForWidth(120), curta);

    r.setText(u"A much longer line that has to wrap onto several lines at this width"_qs);
    const int longa = r.heightForWidth(120);
    EXPECT_GT(longa, curta);
    EXPECT_EQ(longa, comoQLabel(r, 120));

    // A larger font makes the text wrap sooner and the lines taller. The height remembered for 120
    // must be dropped even though text and width are the same.
    QFont maior = r.font();
    maior.setPixelSize(30);
    r.setFont(maior);
    EXPECT_GT(r.heightForWidth(120), longa);
    EXPECT_EQ(r.heightForWidth(120), comoQLabel(r, 120));

    const int semMargens = r.heightForWidth(120);
    r.setContentsMargins(0, 10, 0, 10);
    // Only the top and bottom margins change, 10 each, so the wrapping stays and exactly 20 is
    // added.
    EXPECT_EQ(r.heightForWidth(120), semMargens + 20);
    // Another width after all the changes: the height remembered for 120 must not be returned for
    // 400.
    EXPECT_EQ(r.heightForWidth(400), comoQLabel(r, 400));
}

TEST_F(ProventosPageTest, BarsSelectAMonthAndTheArrowKeysMoveIt)
{
    carregar(carteira(), proventos());
    abrir();
    GraficoProventos* g = pagina->barras()->grafico();
    // The same events and clock as the page, with no summary and no projection, as the fixture's
    // answer has neither.
    const QList<ProventosCalc::Barra> esperadas = ProventosCalc::barras(store->proventos().eventos,
        ProventosCalc::Periodo::doze, std::nullopt, agora(), {});
    ASSERT_EQ(g->barras(), esperadas);

    // A click on a month selects it; a click on the same month clears it.
    const auto centro = [&](int i) {
        // The geometry is read at each call, so a new layout cannot leave the point in the wrong
        // place. The 0.5 puts it in the middle of the month.
        const auto& geo = g->geometria();
        return QPointF(geo.area.left() + (i + 0.5) * geo.passo, geo.area.center().y());
    };
    clicar(*g, centro(3));
    ASSERT_TRUE(contexto());
    EXPECT_EQ(*contexto(), C::mesProventos(esperadas.at(3).mes));
    // The chart takes its highlight from the navigation's context, so both have to name the same
    // month.
    EXPECT_EQ(g->mesSelecionado(), esperadas.at(3).mes);
    clicar(*g, centro(3));
    EXPECT_FALSE(contexto());

    // With a payer in the inspector nothing is dimmed and a click replaces it.
    navegacao.selecionar(C::proventosAtivo(u"PETR4"_qs));
    EXPECT_EQ(g->mesSelecionado(), std::nullopt);
    // Index 11 is the last of the twelve bars, March 2026, the starting point for the keys below.
    clicar(*g, centro(11));
    EXPECT_EQ(*contexto(), C::mesProventos(esperadas.at(11).mes));

    // Right goes to the next month, also past the data.
    RolagemProventos* rolagem = pagina->rolagem();
    tecla(*rolagem, Qt::Key_Right);
    EXPECT_EQ(contexto()->como<C::MesProventos>()->data.toUTC(), meiaNoiteSP(2026, 4, 1));
    // Up steps back just as Left does: from April to March, then to February.
    tecla(*rolagem, Qt::Key_Up);
    tecla(*rolagem, Qt::Key_Left);
    EXPECT_EQ(contexto()->como<C::MesProventos>()->data.toUTC(), meiaNoiteSP(2026, 2, 1));
    tecla(*rolagem, Qt::Key_Escape);
    EXPECT_FALSE(contexto());

    // Hovering shows the month's balloon; leaving hides it.
    g->passarSobre(3);
    // Hovering is set directly on the chart here, without a mouse event.
    ASSERT_TRUE(pagina->barras()->balaoVisivel());
    g->passarSobre(std::nullopt);
    EXPECT_FALSE(pagina->barras()->balaoVisivel());

    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(g);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->text(QAccessible::Name), u"Dividends received per month"_qs);
    EXPECT_EQ(i->text(QAccessible::Value), BarrasProventos::valorAcessivel(esperadas, false));
}

TEST_F(ProventosPageTest, TheMonthsBalloonIsTheOnlyTipAndStaysInsideTheChart)
{
    carregar(carteira(), proventos());
    abrir();
    GraficoProventos* g = pagina->barras()->grafico();
    const auto& geo = g->geometria();
    ASSERT_FALSE(g->barras().isEmpty());
    // Each month is visited, as the first and the last are where a balloon centred on its bar
    // could cross the chart's edge.
    for (int i = 0; i < g->barras().size(); ++i) {
        const QPointF centro(geo.area.left() + (i + 0.5) * geo.passo, geo.area.center().y());
        moverPonteiro(*g, centro);
        const QWidget* balao = pagina->barras()->balaoVisivel();
        ASSERT_TRUE(balao) << i;
        // The balloon and its shadow inside the chart, first and last month too.
        const QRect quadro(g->mapFromGlobal(balao->mapToGlobal(QPoint(0, 0))), balao->size());
        EXPECT_TRUE(g->rect().contains(quadro)) << i;
        // No help tag over the balloon.
        EXPECT_EQ(dicaEm(*g, centro), std::nullopt) << i;
    }
    // Where no month is under the pointer, the help tells what a click does.
    const QPointF fora(geo.area.right() + 4, geo.area.center().y());
    // Four points right of the plot is still inside the widget, in the margin of the value axis.
    moverPonteiro(*g, fora);
    EXPECT_FALSE(pagina->barras()->balaoVisivel());
    EXPECT_EQ(dicaEm(*g, fora), QStringLiteral("Click a month to see its payments in the inspector"));
    // Hidden by hand, so the tip does not stay on screen into the next test.
    QToolTip::hideText();
}

TEST_F(ProventosPageTest, ThePeriodPickerIsKeptAndAnUnknownWindowChartsTwelveMonths)
{
    // Stored before the page is built, which is when it reads its period. No segment matches the
    // text, so none is marked, the chart falls back to twelve months and the stored text is left
    // alone.
    padroes.definirTexto(BarrasProventos::chavePeriodo(), u"quinze"_qs);
    carregar(carteira(), proventos());
    abrir();
    SeletorSegmentado* seletor = pagina->barras()->seletor();
    EXPECT_TRUE(seletor->atual().isEmpty());
    // Only the number of bars is compared, enough to tell which period the chart uses.
    const auto barras = [&](ProventosCalc::Periodo p) {
        return ProventosCalc::barras(store->proventos().eventos, p, std::nullopt, agora(), {}).size();
    };
    EXPECT_EQ(pagina->barras()->grafico()->barras().size(), barras(ProventosCalc::Periodo::doze));
    EXPECT_EQ(padroes.texto(BarrasProventos::chavePeriodo()), u"quinze"_qs);

    // Segment 0 is three months and segment 3 everything; a click stores the choice at once.
    seletor->segmentos().at(0)->click();
    EXPECT_EQ(padroes.texto(BarrasProventos::chavePeriodo()), u"tres"_qs);
    EXPECT_EQ(pagina->barras()->grafico()->barras().size(), barras(ProventosCalc::Periodo::tres));
    seletor->segmentos().at(3)->click();
    EXPECT_EQ(padroes.texto(BarrasProventos::chavePeriodo()), u"tudo"_qs);
    EXPECT_EQ(pagina->barras()->grafico()->barras().size(), barras(ProventosCalc::Periodo::tudo));
    // No estimate: no note under the chart.
    EXPECT_FALSE(pagina->barras()->notaVisivel());
}

TEST_F(ProventosPageTest, TopPayersSeeAllSelectAndStepWithTheKeys)
{
    carregar(carteira(), proventos());
    abrir();
    CartaoPagadores* cartao = pagina->pagadores();
    ListaPagadores* lista = cartao->lista();
    // Six assets paid, but the closed card stops at five. The order is by amount: PETR4 150, CDB1
    // 30, HGLG11 20, VALE3 10, BBAS3 8.
    ASSERT_EQ(lista->quantidade(), 5);
    ASSERT_TRUE(cartao->botao());
    EXPECT_EQ(cartao->botao()->text(), u"See all (6)"_qs);
    // Display names: a bond by its name, a stock by its ticker, an asset
    // not held by the ticker and no class.
    EXPECT_EQ(lista->textosLinha(0).nome, u"PETR4"_qs);
    EXPECT_EQ(lista->textosLinha(1).nome, u"CDB Banco X"_qs);
    EXPECT_EQ(lista->textosLinha(3).nome, u"VALE3"_qs);
    EXPECT_EQ(lista->textosLinha(3).classe, std::nullopt);
    // A dash stands in where there is no figure to show.
    EXPECT_EQ(lista->textosLinha(0).yoc, u"—"_qs);

    cartao->botao()->click();
    EXPECT_EQ(lista->quantidade(), 6);
    EXPECT_EQ(cartao->botao()->text(), u"Show fewer"_qs);
    cartao->botao()->click();
    EXPECT_EQ(lista->quantidade(), 5);

    // A click selects; a click on the selected row clears; the accessible
    // action only ever selects.
    lista->clicar(1);
    EXPECT_EQ(contexto(), C::proventosAtivo(u"CDB1"_qs));
    EXPECT_TRUE(lista->selecionada(1));
    lista->clicar(1);
    EXPECT_FALSE(contexto());
    acionarAcessivel(*lista, 2);
    // Triggered twice on purpose: a toggle would have cleared the selection the second time.
    acionarAcessivel(*lista, 2);
    EXPECT_EQ(contexto(), C::proventosAtivo(u"HGLG11"_qs));

    // The arrow keys walk all payers, the ones past the fifth included,
    // without opening the card.
    navegacao.selecionar(std::nullopt);
    RolagemProventos* rolagem = pagina->rolagem();
    // With nothing selected, Up starts from the end. ITSA4 is the sixth payer and has no row in
    // the closed card, so no visible row may be marked.
    tecla(*rolagem, Qt::Key_Up);
    EXPECT_EQ(contexto(), C::proventosAtivo(u"ITSA4"_qs));
    passarEventos();
    for (int i = 0; i < lista->quantidade(); ++i)
        EXPECT_FALSE(lista->selecionada(i));
    EXPECT_FALSE(cartao->expandido());
    // Already at the last payer: the selection stays there and does not wrap round to the first.
    tecla(*rolagem, Qt::Key_Down);
    EXPECT_EQ(contexto(), C::proventosAtivo(u"ITSA4"_qs));
    // A concept is not a payer, so the keys treat it as no selection and Down begins at the first
    // one.
    navegacao.selecionar(C::conceito(Conceito::yoc));
    tecla(*rolagem, Qt::Key_Down);
    EXPECT_EQ(contexto(), C::proventosAtivo(u"PETR4"_qs));
    // With a payer selected Right moves to the next payer, while with a month selected it moves to
    // the next month.
    tecla(*rolagem, Qt::Key_Right);
    EXPECT_EQ(contexto(), C::proventosAtivo(u"CDB1"_qs));
}

TEST_F(ProventosPageTest, EventsOfTheWindowAndTheSearch)
{
    carregar(carteira(), proventos());
    abrir();
    CartaoEventos* cartao = pagina->eventos();
    ListaEventos* lista = cartao->lista();
    // This month, paid or not, newest payment first.
    ASSERT_EQ(tickers(lista->eventos()), ProventosTeste::lista({ "PETR4", "PETR4" }));
    // The payment due on 27 March comes before the one paid on the 2nd, so the row to receive is
    // first.
    EXPECT_EQ(lista->eventos().at(0).status, u"receber"_qs);
    EXPECT_EQ(lista->textosLinha(0).tipo, u"· JCP"_qs);

    // Segment 3 lists what was paid in any year: eight of the ten events, with May 2024 among
    // them.
    cartao->seletor()->segmentos().at(3)->click();
    EXPECT_EQ(padroes.texto(CartaoEventos::chavePrazo()), u"pagos"_qs);
    EXPECT_EQ(lista->quantidade(), 8);
    // The spaces around the text and its lower case must not matter. The filter is applied later,
    // hence the wait.
    navegacao.definirBusca(u" cdb "_qs);
    ESPERAR_QUE(lista->quantidade() == 1);
    EXPECT_EQ(lista->textosLinha(0).nome, u"CDB Banco X"_qs);
    navegacao.definirBusca(u"zzz"_qs);
    ESPERAR_QUE(cartao->vazio()->isVisible());
    EXPECT_EQ(cartao->vazio()->text(), u"No events in this period."_qs);
    EXPECT_FALSE(lista->isVisible());

    // 90 days holds the estimated payment, in italics with its tooltip.
    navegacao.definirBusca(QString());
    cartao->seletor()->segmentos().at(2)->click();
    passarEventos();
    // A copy, so the two iterators and the size below belong to one and the same list.
    const QList<EventoProvento> noventa = lista->eventos();
    // The position is the distance from the start; when no event matches it equals the size, which
    // the ASSERT catches.
    const qsizetype estimado = std::find_if(noventa.cbegin(), noventa.cend(),
                                   [](const EventoProvento& e) { return e.pagamento_estimado == true; })
        - noventa.cbegin();
    ASSERT_LT(estimado, noventa.size());
    EXPECT_TRUE(lista->textosLinha(int(estimado)).estimado);
}

TEST_F(ProventosPageTest, AnEventSelectedElsewhereMovesTheWindowToIt)
{
    carregar(carteira(), proventos());
    abrir();
    CartaoEventos* cartao = pagina->eventos();
    // The events come from the store itself, so the selected one equals an entry that the card can
    // find.
    const QList<EventoProvento>& eventos = store->proventos().eventos;
    // The estimated payment in 75 days: "90 days" holds it first.
    navegacao.selecionar(C::evento(eventos.last()));
    ESPERAR_QUE(padroes.texto(CartaoEventos::chavePrazo()) == u"dias90"_qs);
    passarEventos();
    const ListaEventos* lista = cartao->lista();
    // Adds up the marks: exactly one row may be lit, so neither none nor a second similar event
    // passes.
    int selecionadas = 0;
    for (int i = 0; i < lista->quantidade(); ++i)
        selecionadas += lista->selecionada(i);
    EXPECT_EQ(selecionadas, 1);

    // An unknown stored window reads as "This month" and stays stored while
    // the selected event is this month's.
    padroes.definirTexto(CartaoEventos::chavePrazo(), u"semana"_qs);
    // This event of 2 March is already in the window shown, so nothing has to move and the unknown
    // text is not overwritten.
    navegacao.selecionar(C::evento(eventos.at(0)));
    passarEventos();
    EXPECT_EQ(padroes.texto(CartaoEventos::chavePrazo()), u"semana"_qs);
}

TEST_F(ProventosPageTest, AClickSelectsAnEventAndADoubleClickOpensItsAsset)
{
    carregar(carteira(), proventos());
    abrir();
    ListaEventos* lista = pagina->eventos()->lista();
    ASSERT_EQ(lista->quantidade(), 2);
    // Copied, because the comparisons below must not depend on the list staying as it is.
    const EventoProvento primeiro = lista->eventos().at(0);

    lista->clicar(0);
    // The selection does not happen inside clicar: a single click is held back in case a second
    // one follows.
    ESPERAR_QUE(contexto() == C::evento(primeiro));
    // The tint follows the context on the page's next turn.
    ESPERAR_QUE(lista->selecionada(0));
    lista->clicar(0);
    ESPERAR_QUE(!contexto());
    // The accessible action is checked without a wait, as it has no double click to allow for.
    acionarAcessivel(*lista, 0);
    acionarAcessivel(*lista, 0);
    EXPECT_EQ(contexto(), C::evento(primeiro));
    navegacao.selecionar(std::nullopt);

    // The double click's first click is not taken as a selection.
    lista->clicar(1);
    // Opening the asset has to cancel the selection still pending from the first click.
    lista->clicarDuasVezes(1);
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    EXPECT_EQ(navegacao.tickerSelecionado(), u"PETR4"_qs);
    // A condition that never holds makes this a plain pause. Twice the double-click interval gives
    // a pending click time to show itself.
    esperarAte([] { return false; }, 2 * QApplication::doubleClickInterval());
    // Contexts are kept per page, so the Dividends page is checked even though another page is now
    // open.
    EXPECT_FALSE(navegacao.contextos().contains(Pagina::proventos));
}

TEST_F(ProventosPageTest, ADoubleClickOnAnAssetNotHeldDoesNothing)
{
    ProventosResposta p;
    // ITSA4 is not in the portfolio and the second event has no ticker at all. The later date
    // comes first, so row 0 is the one without a ticker.
    p.eventos = { evento("ITSA4", 5, "2026-03-10"), evento(nullptr, 3, "2026-03-11") };
    carregar(carteira(), p);
    abrir();
    ListaEventos* lista = pagina->eventos()->lista();
    ASSERT_EQ(lista->quantidade(), 2);
    EXPECT_EQ(lista->textosLinha(0).nome, u"—"_qs);
    lista->clicarDuasVezes(0);
    lista->clicarDuasVezes(1);
    EXPECT_EQ(navegacao.pagina(), Pagina::proventos);
}

TEST_F(ProventosPageTest, TheYearTableFollowsTheCalculatorsAndThePicker)
{
    carregar(carteira(), proventos());
    abrir();
    TabelaAnual* t = pagina->tabela();
    const QList<EventoProvento>& eventos = store->proventos().eventos;
    QComboBox* anos = t->seletorAno();
    // One entry for each year with payments, newest first: 2026, 2025 and 2024.
    ASSERT_EQ(anos->count(), 3);
    EXPECT_EQ(anos->itemText(0), u"2026"_qs);
    EXPECT_EQ(anos->itemText(2), u"2024"_qs);
    EXPECT_EQ(anos->accessibleName(), u"Year"_qs);

    // Compares the grid cell by cell with the calculator's table for that year. An ASSERT in here
    // leaves the lambda only.
    const auto conferir = [&](int ano) {
        const ProventosCalc::TabelaAnual esperada = ProventosCalc::tabelaAnual(eventos, ano);
        GradeAnual* g = t->grade();
        ASSERT_EQ(g->quantidade(), esperada.linhas.size()) << ano;
        for (int i = 0; i < g->quantidade(); ++i) {
            const QStringList c = g->celulasLinha(i);
            const ProventosCalc::LinhaAnual& l = esperada.linhas.at(i);
            // An asset still held is shown by its list name, any other by its ticker.
            const std::optional<Ativo> ativo = store->ativo(l.ticker);
            EXPECT_EQ(c.first(), ativo ? ativo->nomeNaLista() : l.ticker);
            // Month m is in cell m + 1, after the name. A month without payment is blank, not "0".
            for (int m = 0; m < 12; ++m)
                EXPECT_EQ(c.at(m + 1), l.meses[m] > 0 ? Formato::numero(l.meses[m], 0) : QString());
            EXPECT_EQ(c.last(), Formato::numero(l.total(), 0));
        }
        // The grand total is added up from the twelve monthly totals, independently of the row
        // totals checked above.
        double total = 0;
        for (double v : esperada.totaisMes)
            total += v;
        EXPECT_EQ(g->celulasTotal().last(), Formato::numero(total, 0)) << ano;
    };
    EXPECT_EQ(t->anoMostrado(), 2026);
    conferir(2026);
    EXPECT_EQ(t->grade()->celulasLinha(1).first(), u"CDB Banco X"_qs);

    anos->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    Q_EMIT anos->activated(1);
    EXPECT_EQ(navegacao.anoProventos(), 2025);
    ESPERAR_QUE(t->anoMostrado() == 2025);
    conferir(2025);

    // A row's click always selects its asset.
    t->grade()->clicar(0);
    // The second click must not clear the selection, which is where this grid differs from the
    // payers' list.
    t->grade()->clicar(0);
    EXPECT_EQ(contexto(), C::proventosAtivo(t->grade()->tabela().linhas.at(0).ticker));

    // A year not offered: the newest shows and the stored year stays.
    navegacao.definirAnoProventos(1990);
    // Falling back to 2026 concerns only what is shown; the requested 1990 must not be
    // overwritten.
    ESPERAR_QUE(t->anoMostrado() == 2026);
    EXPECT_EQ(anos->currentText(), u"2026"_qs);
    EXPECT_EQ(navegacao.anoProventos(), 1990);
}

TEST_F(ProventosPageTest, AYearWithoutPaymentsSaysSo)
{
    ProventosResposta p;
    // A payment still to come is not a paid one, so the year has an entry in the picker but no row
    // in the table.
    p.eventos = { receber("PETR4", 40, "2026-03-27") };
    carregar(carteira(), p);
    abrir();
    TabelaAnual* t = pagina->tabela();
    EXPECT_EQ(t->seletorAno()->count(), 1);
    EXPECT_EQ(t->seletorAno()->itemText(0), u"2026"_qs);
    EXPECT_TRUE(t->vazio()->isVisible());
    EXPECT_EQ(t->vazio()->text(), u"No dividends paid in 2026."_qs);
    EXPECT_FALSE(t->area()->isVisible());
}

TEST_F(ProventosPageTest, TheGridScrollsSidewaysOnANarrowCard)
{
    carregar(carteira(), proventos());
    abrir(1100);
    GradeAnual* g = pagina->tabela()->grade();
    EXPECT_TRUE(g->flexivel());
    // In the flexible state the grid takes exactly the width of its viewport, so there is nothing
    // to scroll.
    EXPECT_EQ(g->width(), pagina->tabela()->area()->viewport()->width());

    pagina->resize(460, 900);
    passarEventos();
    EXPECT_FALSE(g->flexivel());
    // Fixed widths hold in this state: 46 for a month (index 1) and 70 for the total (index 13,
    // after the name and twelve months).
    EXPECT_EQ(g->width(), int(g->larguraFixa()));
    EXPECT_EQ(g->largurasAtuais()[1], 46);
    EXPECT_EQ(g->largurasAtuais()[13], 70);
    // Wider than its viewport, so the grid scrolls inside its own card and the page does not grow
    // sideways.
    EXPECT_GT(g->width(), pagina->tabela()->area()->viewport()->width());
    // Nothing of the page is wider than the window's narrowest content.
    EXPECT_LE(pagina->rolagem()->widget()->minimumSizeHint().width(), 460);
}

TEST_F(ProventosPageTest, TheExportedFileHoldsTheShownYearAsTheSpreadsheetReadsIt)
{
    // The fake question supplies the path instead of a file dialog. The exporter must be assigned
    // before abrir, which hands the pointer to the page.
    PerguntaFalsa pergunta;
    Exportacao salvar(pergunta, navegacao, nullptr);
    exportacao = &salvar;
    ProventosResposta p;
    // Three awkward cases: a name that a spreadsheet would run as a formula, a name with the
    // separator in it, and an amount with three decimals.
    p.eventos = { evento("=HYPERLINK(\"http://x\";\"ok\")", 12.5, "2026-02-10"), evento("PETR4", 1000, "2026-01-10"),
        evento("A;B", 0.125, "2026-03-02") };
    carregar(carteira(), p);
    abrir();
    // A year that is not offered: the file must carry the year on screen, 2026, in its name and
    // contents.
    navegacao.definirAnoProventos(1990);
    passarEventos();

    QTemporaryDir pasta;
    pergunta.resposta = pasta.filePath(u"saida.csv"_qs);
    pagina->tabela()->botaoExportar()->click();
    EXPECT_EQ(pergunta.nomes, QStringList { u"proventos-2026.csv"_qs });
    QFile arquivo(*pergunta.resposta);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Compared byte for byte: a UTF-8 mark, semicolons between cells, commas for decimals. A cell
    // with a separator or quotes is quoted with inner quotes doubled, and a leading apostrophe
    // turns the "=" name into text. Rows go by total, largest first. 0.125 and 1012.625 are exact
    // halves and round to the even digit: 0,12 and 1012,62.
    EXPECT_EQ(arquivo.readAll(),
        QByteArray("\xEF\xBB\xBF"
                   "Asset;jan;fev;mar;abr;mai;jun;jul;ago;set;out;nov;dez;Total\n"
                   "PETR4;1000;0;0;0;0;0;0;0;0;0;0;0;1000\n"
                   "\"'=HYPERLINK(\"\"http://x\"\";\"\"ok\"\")\";0;12,5;0;0;0;0;0;0;0;0;0;0;12,5\n"
                   "\"A;B\";0;0;0,12;0;0;0;0;0;0;0;0;0;0,12\n"
                   "Total;1000;12,5;0,12;0;0;0;0;0;0;0;0;0;1012,62\n"));

    // A place that cannot be written: the window's error strip says so.
    pergunta.resposta = pasta.filePath(u"falta/saida.csv"_qs);
    // The folder "falta" was not created, so opening the file fails and the error has to reach the
    // navigation.
    pagina->tabela()->exportar();
    ASSERT_TRUE(navegacao.erroAcao().has_value());
}

// The demo portfolio in every window of the bars and of the events.
TEST_F(ProventosPageTest, TheDemoInEachWindow)
{
    // Makes a new demo service at each call; it serves for the store's first service and as the
    // factory passed last.
    const auto demo = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    store = std::make_unique<CarteiraStore>(demo(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes,
        relogio.relogio(), demo);
    EXPECT_TRUE(esperar(store->carregar()).ok());
    ASSERT_FALSE(store->proventos().eventos.isEmpty());
    // A reference is enough, since nothing in this test loads again.
    const ProventosResposta& p = store->proventos();
    // The projection from the answer, turned into amounts per month, has to reach the bars as
    // well.
    const EstimativaProventos::Resultado projecao = EstimativaProventos::doServidor(p.projecao);
    for (ProventosCalc::Periodo periodo : ProventosCalc::Periodo::todos())
        for (ProventosTela::Prazo prazo : ProventosTela::Prazo::todos()) {
            // Both choices are stored before abrir, so each round tests a page that starts with
            // them, not one switched by a click.
            padroes.definirTexto(BarrasProventos::chavePeriodo(), periodo.rawValue());
            padroes.definirTexto(CartaoEventos::chavePrazo(), prazo.rawValue());
            abrir();
            ASSERT_EQ(pagina->estadoAtual(), ProventosPage::Estado::conteudo);
            EXPECT_EQ(pagina->barras()->grafico()->barras(),
                ProventosCalc::barras(p.eventos, periodo, p.resumo, agora(), projecao.porMes));
            EXPECT_EQ(pagina->eventos()->lista()->eventos(), ProventosTela::eventos(p.eventos, prazo, agora(), {}));
            EXPECT_EQ(pagina->pagadores()->lista()->quantidade(),
                std::min<qsizetype>(5, ProventosTela::pagadores(p, agora()).size()));
        }
    // Checked once, on the last page built: neither expected value depends on the period or the
    // window.
    EXPECT_EQ(pagina->tabela()->grade()->quantidade(), ProventosCalc::tabelaAnual(p.eventos, 2026).linhas.size());
    EXPECT_EQ(pagina->porClasse()->itensAtuais(), PorClasse::itens(p.eventos, p.resumo, agora()));
    // The first payer's row opens its dividends in the inspector.
    pagina->pagadores()->lista()->clicar(0);
    EXPECT_EQ(contexto(), C::proventosAtivo(ProventosTela::pagadores(p, agora()).first().ticker));
}

} // namespace

// The events are held once: the rows point into the store's own list, and
// when a reload brings changed events while the page is kept out of sight
// (asleep, as the window keeps it), the page lets go of the old list at
// once; shown again, it shows the change.
TEST_F(ProventosPageTest, TheEventsAreHeldOnceAndAChangeShowsOnAPageKeptOutOfSight)
{
    carregar(carteira(), proventos());
    abrir();
    ListaEventos* lista = pagina->eventos()->lista();
    ASSERT_GT(lista->quantidade(), 0);
    // Compares addresses, not values, so a row that points to an equal copy elsewhere fails.
    // constData avoids detaching the shared list.
    const auto naLista = [this](const EventoProvento* e) {
        const QList<EventoProvento>& todos = store->proventos().eventos;
        return e >= todos.constData() && e < todos.constData() + todos.size();
    };
    for (int i = 0; i < lista->quantidade(); ++i)
        EXPECT_TRUE(naLista(&lista->evento(i))) << i;

    // This copy shares its storage with the store's list and keeps it alive after the reload, so
    // the test can see who else still holds it.
    QList<EventoProvento> antiga = store->proventos().eventos;
    pagina->hide();
    // Put to sleep before the reload, so the change arrives while the page is out of sight.
    Adiado::adormecer(pagina.get());
    ProventosResposta mudada = proventos();
    // The first event is paid on 2 March, within "This month", so its change from 100 to 123 must
    // show in the default window.
    mudada.eventos[0].valor_total = 123;
    servico->proventosR.sempre(mudada);
    ASSERT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // Makes sure the reload really brought a new list; otherwise the check below would say nothing
    // about the page.
    ASSERT_FALSE(store->proventos().eventos.isSharedWith(antiga));
    // No one but this test holds the old list.
    EXPECT_TRUE(antiga.isDetached());

    // Woken before it is shown, then given a turn of the event loop to catch up with the store.
    Adiado::acordar(pagina.get());
    pagina->show();
    passarEventos();
    // Fetched again, because the card may have been rebuilt for the new answer.
    lista = pagina->eventos()->lista();
    QStringList valores;
    for (int i = 0; i < lista->quantidade(); ++i) {
        EXPECT_TRUE(naLista(&lista->evento(i))) << i;
        valores.append(lista->textosLinha(i).valor);
    }
    // Both directions are checked: the new amount is there and the old one is gone, so a leftover
    // row cannot pass.
    EXPECT_TRUE(valores.contains(Formato::dinheiro(123, true, false))) << valores.join(u'|').toStdString();
    EXPECT_FALSE(valores.contains(Formato::dinheiro(100, true, false))) << valores.join(u'|').toStdString();
}
