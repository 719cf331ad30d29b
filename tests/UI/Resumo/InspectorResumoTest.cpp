/*
 * Checks the Overview's side panel from the outside: a test puts answers in the scripted service,
 * loads the store from it, opens the panel over that store and reads the texts, sizes and
 * navigation state that result. The order matters, since the panel is built from a store that must
 * already exist, and an answer set later reaches it only through another load. Clicks are judged
 * by what they leave in the shared navigation object, not by any window opened. The last two tests
 * skip store and panel and build the payments block directly, with events and a clock time of
 * their own.
 */
#include "Resumo/InspectorResumo.h"

#include "ApoioResumo.h"
#include "Base/Fuso.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/BotaoLinha.h"
#include "Componentes/Divisores.h"
#include "Componentes/PecasGrafico.h"
#include "Resumo/BlocoAtencao.h"
#include "Resumo/MetaResumo.h"
#include "Resumo/ProximoPagamento.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollArea>

namespace {

// A dividend still to be received, with `dia` as an ISO date (yyyy-MM-dd). The texts are read as
// Latin-1, so an accented literal in this UTF-8 source would come out garbled here; `posicao`
// reads UTF-8 for that reason.
EventoProvento aReceber(const char* ticker, double valor, const char* dia)
{
    EventoProvento e;
    e.ticker = QString::fromLatin1(ticker);
    e.tipo = QStringLiteral("Dividendo");
    e.valor_total = valor;
    e.status = QStringLiteral("receber");
    e.data_pagto = QString::fromLatin1(dia);
    return e;
}

// Keeps the events in the order given, so a test can hand them over unsorted.
ProventosResposta proventos(std::initializer_list<EventoProvento> eventos)
{
    ProventosResposta p;
    p.eventos = eventos;
    return p;
}

// The search is recursive and takes hidden labels too, so a text missing from the result is in no
// label below `w`.
QStringList textosDe(QWidget* w)
{
    QStringList r;
    for (QLabel* l : w->findChildren<QLabel*>())
        r.append(l->text());
    return r;
}

} // namespace

class InspectorResumoTest : public FixturaResumo {
protected:
    // The panel works on the store and the navigation held by the base fixture, so it goes before
    // they do.
    ~InspectorResumoTest() override { painel.reset(); }

    // Needs a store created beforehand, as it dereferences `store`. The events are run before
    // returning, so that what the panel queued while opening is done when the test first reads it.
    // A second call replaces the panel, and pointers into the old one dangle.
    InspectorResumo& abrirPainel()
    {
        navegacao.ir(Pagina::resumo);
        painel = std::make_unique<InspectorResumo>(*store, navegacao, &preferencias);
        painel->resize(320, 800);
        painel->show();
        passarEventos();
        return *painel;
    }

    std::unique_ptr<InspectorResumo> painel;
};

TEST_F(InspectorResumoTest, AsksForTheWeeksNewsOnShowAndAfterEachRefreshAndListsItsMaterialFacts)
{
    // Six equal positions: none weighs more than 20 %.
    criarStore(CarteiraStore::Modo::conta,
        Posicao::carteira({ posicao("AAAA3", "Ações", 100), posicao("BBBB3", "Ações", 100),
            posicao("CCCC3", "Ações", 100), posicao("DDDD3", "Ações", 100), posicao("EEEE3", "Ações", 100),
            posicao("FFFF3", "Ações", 100) }));
    InspectorResumo& p = abrirPainel();
    EXPECT_EQ(api->resumoDias, QList<qint64> { 7 });
    // Nothing to attend to: the goal comes first, then the payments.
    EXPECT_EQ(p.atencao(), nullptr);
    // Asserted rather than expected, because the lines below dereference both.
    ASSERT_NE(p.meta(), nullptr);
    ASSERT_NE(p.proximos(), nullptr);
    EXPECT_EQ(p.proximos()->vazio()->text(), QStringLiteral("No payments announced."));
    EXPECT_EQ(p.meta()->y(), 22);

    // PETR4 is none of the six positions: the row takes its ticker from the article's own list,
    // not from the portfolio.
    Artigo fato;
    fato.titulo = QStringLiteral("Fato relevante");
    fato.fato_relevante = true;
    fato.tickers_em_carteira = QStringList { QStringLiteral("PETR4") };
    fato.publicado_em = relogio.agora().addSecs(-3600).toString(Qt::ISODate);
    NoticiasResumo resumo;
    resumo.atencao = QList<Artigo> { fato };
    api->resumoR.responder(std::optional<NoticiasResumo>(resumo));
    ESPERAR_QUE(p.atencao() != nullptr);
    ASSERT_EQ(p.atencao()->linhas().size(), 1);
    EXPECT_TRUE(
        p.atencao()->linhas().first()->text().startsWith(QStringLiteral("Material fact from PETR4, ")));

    // Drawing again asks for nothing; a refresh asks again.
    preferencias.definirOcultarValores(true);
    passarEventos();
    EXPECT_EQ(api->resumoDias.size(), 1);
    // One more request, again for seven days, shows that the new load and not the redraw triggers
    // it.
    recarregar();
    EXPECT_EQ(api->resumoDias, (QList<qint64> { 7, 7 }));
}

TEST_F(InspectorResumoTest, TheNextPaymentsACardAndTwoRowsEachOpeningItsEvent)
{
    // Named in order of payment but served in reverse, so the order on screen is the panel's work.
    // The first three add up to 120,50 + 80 + 40 = 240,50; `d`, in April, is in neither the block
    // nor that sum.
    const EventoProvento a = aReceber("PETR4", 120.5, "2026-03-10");
    const EventoProvento b = aReceber("VALE3", 80, "2026-03-12");
    const EventoProvento c = aReceber("ITUB4", 40, "2026-03-20");
    const EventoProvento d = aReceber("BBAS3", 10, "2026-04-20");
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    api->proventosR.sempre(proventos({ d, c, b, a }));
    // The load that brings in the dividends set just above.
    recarregar();
    InspectorResumo& p = abrirPainel();
    ProximoPagamento* bloco = p.proximos();
    ASSERT_EQ(bloco->itens().size(), 3);
    EXPECT_EQ(bloco->findChildren<DivisorLinha*>().size(), 1);
    EXPECT_EQ(
        bloco->itens().at(0)->text(), QStringLiteral("PETR4, Dividendo · pays on 10 de mar, R$ 120,50"));
    EXPECT_EQ(bloco->itens().at(1)->text(), QStringLiteral("12 mar, VALE3, Dividendo, R$ 80,00"));
    // Three payments within 30 days also make an attention item.
    ASSERT_NE(p.atencao(), nullptr);
    EXPECT_EQ(p.atencao()->linhas().first()->text(),
        QStringLiteral(
            "3 payments in 30 days, R$ 240,50 · PETR4 on 10 mar, VALE3 on 12 mar, ITUB4 on 20 mar"));

    // The third item is `c`, the payment of 20 March. Its click sets the context and leaves the
    // page as it was.
    clicarEm(bloco->itens().at(2));
    passarEventos();
    EXPECT_EQ(navegacao.contexto(), NavegacaoJanela::Contexto::evento(c));
    EXPECT_EQ(navegacao.pagina(), Pagina::resumo);
}

TEST_F(InspectorResumoTest, HiddenValuesMaskTheAmountsButNotTheGoalNorTheDates)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    api->proventosR.sempre(proventos({ aReceber("PETR4", 120.5, "2026-03-10") }));
    recarregar();
    InspectorResumo& p = abrirPainel();
    // Kept as text, not as a label pointer, since the redraw may replace the widgets.
    const QString meta = p.meta()->rotuloTitulo()->text();
    preferencias.definirOcultarValores(true);
    passarEventos();
    EXPECT_EQ(p.meta()->rotuloTitulo()->text(), meta);
    EXPECT_TRUE(textosDe(p.proximos()).contains(QStringLiteral("R$ •••")));
    EXPECT_FALSE(textosDe(p.proximos()).contains(QStringLiteral("R$ 120,50")));
    // The item's own text is masked too, not just the labels drawn inside it.
    EXPECT_EQ(p.proximos()->itens().first()->text(),
        QStringLiteral("PETR4, Dividendo · pays on 10 de mar, R$ •••"));
}

TEST_F(InspectorResumoTest, TheGoalSummaryShowsTheNextMilestoneAndEditsTheGoalsInPlace)
{
    criarStore(CarteiraStore::Modo::conta, carteiraDoDia());
    InspectorResumo& p = abrirPainel();
    // 16.900 of net worth: the next step of 10.000 is 20.000.
    EXPECT_EQ(p.meta()->rotuloTitulo()->text(), QStringLiteral("Next milestone: R$ 20 mil"));
    EXPECT_DOUBLE_EQ(p.meta()->barra()->fracao(), 16900.0 / 20000);
    EXPECT_EQ(nomeAcessivel(p.meta()->progresso()), QStringLiteral("Progress toward the goal"));
    EXPECT_EQ(p.meta()->frase()->text(), MetaResumo::lembrete());
    p.meta()->editar()->click();
    ASSERT_TRUE(navegacao.folha().has_value());
    EXPECT_EQ(*navegacao.folha(), Folha::metas(AbaMetas::patrimonio));
    EXPECT_EQ(navegacao.pagina(), Pagina::resumo);

    // A goal of one's own takes the milestone's place: 16.900 / 50.000 = 33,8 %, shown as 34%.
    MetasCarteira metas;
    metas.patrimonio = 50000;
    api->metasR.sempre(metas);
    recarregar();
    EXPECT_EQ(p.meta()->rotuloTitulo()->text(), QStringLiteral("Goal of R$ 50 mil"));
    EXPECT_EQ(p.meta()->percentual()->text(), QStringLiteral("34%"));
}

TEST_F(InspectorResumoTest, AnAttentionRowRoutesAfterItsClick)
{
    CarteiraResposta c = carteiraDoDia();
    // The first position is PETR4, hence the row's object name searched for below.
    c.ativos[0].evento_suspeito = true;
    criarStore(CarteiraStore::Modo::conta, c);
    InspectorResumo& p = abrirPainel();
    ASSERT_NE(p.atencao(), nullptr);
    BotaoLinha* evento = p.atencao()->findChild<BotaoLinha*>(QStringLiteral("atencao.evento-PETR4"));
    ASSERT_NE(evento, nullptr);
    clicarEm(evento);
    // The panel may be replaced by what the click opens: it acts afterwards.
    EXPECT_EQ(navegacao.folha(), std::nullopt);
    passarEventos();
    ASSERT_TRUE(navegacao.folha().has_value());
    EXPECT_EQ(*navegacao.folha(), Folha::evento(QStringLiteral("PETR4")));
}

TEST_F(InspectorResumoTest, SignedOutItAsksForNoNews)
{
    criarStore(CarteiraStore::Modo::semConta);
    abrirPainel();
    EXPECT_TRUE(api->resumoDias.isEmpty());
    // The demo services are checked as well, so a request sent to one of them instead of the
    // account's would show.
    for (const auto& d : demos)
        EXPECT_TRUE(d->resumoDias.isEmpty());
}

// In December the rows date January's payments with their year ("5 jan
// 2027"): the date column holds the whole date in the face it is drawn in,
// the estimated one's italic included.
TEST_F(InspectorResumoTest, TheRowsDateColumnHoldsADateOfNextYearWhole)
{
    const QDateTime agora(QDate(2026, 12, 20), QTime(15, 0), Fuso::saoPaulo());
    EventoProvento estimado = aReceber("ITUB4", 40, "2027-01-28");
    estimado.pagamento_estimado = true;
    const QList<EventoProvento> eventos { aReceber("PETR4", 120.5, "2026-12-28"),
        aReceber("VALE3", 80, "2027-01-04"), estimado };
    // Given its own time, the block doesn't depend on the fixture's clock.
    ProximoPagamento bloco(eventos, navegacao, agora);
    bloco.resize(300, 400);
    bloco.show();
    passarEventos();
    ASSERT_EQ(bloco.itens().size(), 3);
    QList<int> larguras;
    // Starts at 1 because item 0 is the card, here the December payment, whose date has no column.
    for (qsizetype i = 1; i < bloco.itens().size(); ++i) {
        // The row's first text is its date.
        const QList<QLabel*> textos = bloco.itens().at(i)->findChildren<QLabel*>();
        ASSERT_FALSE(textos.isEmpty());
        QLabel* dia = textos.first();
        EXPECT_TRUE(dia->text().endsWith(QStringLiteral(" 2027"))) << dia->text().toStdString();
        EXPECT_GE(dia->width(), QFontMetricsF(dia->font()).horizontalAdvance(dia->text()))
            << dia->text().toStdString();
        larguras.append(dia->width());
    }
    // One column: the rows' dates line up.
    EXPECT_EQ(larguras.first(), larguras.last());
}

// A ticker or kind from the server of any length stays within the column.
TEST_F(InspectorResumoTest, LongNamesInTheNextPaymentsStayWithinTheColumn)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(15, 0), Fuso::saoPaulo());
    EventoProvento longo = aReceber("PETR4", 120.5, "2026-03-20");
    longo.ticker = QString(40, u'W');
    longo.tipo = QString(160, u'W');
    QWidget coluna;
    // `coluna` owns the block and deletes it at the end of the test.
    auto* bloco = new ProximoPagamento({ longo, longo, longo }, navegacao, agora, &coluna);
    coluna.resize(300, 600);
    bloco->setGeometry(0, 0, 300, 600);
    coluna.show();
    passarEventos();
    // A minimum above 300 would let a layout push the block wider than its column, even if it fits
    // at the size forced here.
    EXPECT_LE(bloco->minimumSizeHint().width(), 300);
    for (QWidget* w : bloco->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        const QRect r(w->mapTo(bloco, QPoint(0, 0)), w->size());
        // `right()` is left + width − 1, so a widget filling the column gives 299.
        EXPECT_LE(r.right(), 300) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}
