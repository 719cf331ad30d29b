/*
 * Checks the popover's content at two levels. The calculation tests pass plain values to static
 * functions and compare the returned texts, lists and ranges, with no popover open. The fixture
 * tests build a store over a scripted api, open the popover on it, let pending events run and then
 * read the widgets through the popover's accessors. The store has to exist before abrirPopover,
 * which dereferences it. A test changes the store, the preferences or a held answer and waits
 * again before it looks, since the widgets follow through the event loop.
 */
#include "Bandeja/ConteudoPopover.h"

#include "ApoioResumo.h"
#include "ArvoreAcessivel.h"
#include "Bandeja/CurvaPopover.h"
#include "Bandeja/SinoAvisos.h"
#include "ComEstilo.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/LinhaProvento.h"
#include "Componentes/Redigido.h"
#include "Tema/TemaAplicacao.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace {

// Builds one month of the curve's series. The label is month and year, as in "09/26", and the
// curve plots aplicado plus ganho: 1000 and 50 make a point at 1050.
EvolucaoResposta::Mes mes(const char* texto, double aplicado, double ganho)
{
    EvolucaoResposta::Mes m;
    m.mes = QString::fromLatin1(texto);
    m.aplicado = aplicado;
    m.ganho = ganho;
    return m;
}

// Every event gets the status "receber", so the tests vary only ticker, amount and day. The day is
// written year first, as in "2026-03-10".
EventoProvento pagamento(const char* ticker, double valor, const char* dia)
{
    EventoProvento e;
    e.ticker = QString::fromLatin1(ticker);
    e.valor_total = valor;
    e.status = QStringLiteral("receber");
    e.data_pagto = QString::fromLatin1(dia);
    return e;
}

// Keeps the order of the list, so one comparison checks both which positions were picked and how
// they were ranked.
QStringList tickers(const QList<Ativo>& lista)
{
    QStringList r;
    for (const Ativo& a : lista)
        r.append(a.ticker);
    return r;
}

} // namespace

// Ranks by the day's percentage, not by value: every position here is worth 100, so only the last
// argument can decide the order.
TEST(ConteudoPopoverCalculo, TodaysTwoLargestRisesAndFalls)
{
    CarteiraResposta c;
    // TESOURO has the largest rise, +9, and still must not appear, because fixed income is not
    // ranked. AAAA3 with +1 and FFFF3 with −0.5 do qualify by sign but lose to two larger moves on
    // their side.
    c.ativos = { posicao("AAAA3", "Ações", 100, 1.0), posicao("BBBB3", "Ações", 100, 3.0),
        posicao("CCCC3", "Ações", 100, 3.0), posicao("DDDD3", "Ações", 100, 0.0),
        posicao("EEEE3", "Ações", 100, -2.0), posicao("FFFF3", "Ações", 100, -0.5),
        posicao("GGGG3", "Ações", 100, -7.0), posicao("TESOURO", "Renda Fixa", 100, 9.0),
        posicao("HHHH3", "Ações", 100, 2.0) };
    // A closing price has no change of its own today.
    c.ativos[8].preco_fonte = QStringLiteral("fechamento");
    const ConteudoPopover::Movimentos m = ConteudoPopover::movimentos(c);
    // Equal changes keep portfolio order; zero is in neither list.
    EXPECT_EQ(tickers(m.subiram), (QStringList { QStringLiteral("BBBB3"), QStringLiteral("CCCC3") }));
    // Falls run from the deepest up: −7 comes before −2, and −0.5 would be the third.
    EXPECT_EQ(tickers(m.cairam), (QStringList { QStringLiteral("GGGG3"), QStringLiteral("EEEE3") }));
    // An empty portfolio must give empty lists; there is no first position to rely on.
    EXPECT_TRUE(ConteudoPopover::movimentos({}).subiram.isEmpty());
}

// The line has two sources: the server's result when there is one with its percentage, otherwise a
// sum over the positions. The same portfolio is used for both, so the change of text shows which
// source was taken.
TEST(ConteudoPopoverCalculo, TheDayChangeLine)
{
    using L = ConteudoPopover::LinhaDia;
    CarteiraResposta c;
    c.ativos = { posicao("PETR4", "Ações", 1100, 10.0) }; // +100 on 1.000 yesterday
    // The position is worth 1100 after +10%, so yesterday it was 1100 / 1.10 = 1000 and the change
    // is 100. The percentage is that change over yesterday's value, not over today's.
    const L calculada = ConteudoPopover::linhaDia(c, false);
    EXPECT_EQ(calculada.valor, QStringLiteral("+R$ 100"));
    EXPECT_EQ(calculada.percentual, QStringLiteral("(+10,00%)"));
    // Compared with a tolerance because the amount comes out of a division; the texts above are
    // already rounded.
    EXPECT_NEAR(calculada.sinal, 100, 1e-9);
    // Hidden: no sign on the amount, the percentage stays.
    EXPECT_EQ(ConteudoPopover::linhaDia(c, true).valor, QStringLiteral("R$ •••"));
    EXPECT_EQ(ConteudoPopover::linhaDia(c, true).percentual, QStringLiteral("(+10,00%)"));
    // The server's percentage when its result comes with one.
    HojeCarteira hoje;
    hoje.resultado = -230.4;
    hoje.pct = -1.234;
    // From here the server's −230.4 has to displace the +100 that the positions still add up to.
    c.hoje = hoje;
    // The texts are rounded, to whole reais and to two decimals, while sinal keeps the exact
    // −230.4. The minus is the typographic "−", not a hyphen, and a comparison with a hyphen would
    // fail.
    EXPECT_EQ(ConteudoPopover::linhaDia(c, false),
        (L { QStringLiteral("−R$ 230"), QStringLiteral("(−1,23%)"), -230.4 }));
    // A result of zero: "+" before the amount, no sign on the percentage.
    hoje.resultado = 0.0;
    hoje.pct = 0.0;
    c.hoje = hoje;
    EXPECT_EQ(
        ConteudoPopover::linhaDia(c, false), (L { QStringLiteral("+R$ 0"), QStringLiteral("(0,00%)"), 0 }));
    // No change to show at all.
    CarteiraResposta rf;
    // The position has a day's change of 1%, but fixed income does not count, so the line is a
    // dash with an empty percentage instead of a zero.
    rf.ativos = { posicao("TESOURO", "Renda Fixa", 1000, 1.0) };
    EXPECT_EQ(ConteudoPopover::linhaDia(rf, false), (L { QStringLiteral("—"), QString(), 0 }));
}

// Covers the steps from months to a drawable curve: points, then the trend that picks the colour,
// then the vertical range.
TEST(CurvaPopover, PointsColourAndBounds)
{
    using P = CurvaPopover::Ponto;
    const QList<P> pontos
        = CurvaPopover::pontos({ mes("09/26", 1000, 50), mes("xx/26", 1, 1), mes("10/26", 1100, 20) });
    // An assertion that stops the test, because at(1) below is out of bounds with fewer than two
    // points. Three months go in and two come out: the label "xx/26" has no readable month and is
    // dropped.
    ASSERT_EQ(pontos.size(), 2);
    EXPECT_DOUBLE_EQ(pontos.at(0).valor, 1050);
    EXPECT_LT(pontos.at(0).x, pontos.at(1).x);
    EXPECT_EQ(CurvaPopover::tendencia(pontos), 1);
    // The range is the lowest and highest value of the points, 1000 + 50 and 1100 + 20.
    EXPECT_EQ(CurvaPopover::dominio(pontos), std::make_pair(1050.0, 1120.0));
    // Flat: neutral, a range of one real above the value.
    const QList<P> plana { { 0, 500 }, { 10, 500 } };
    EXPECT_EQ(CurvaPopover::tendencia(plana), 0);
    // Equal ends would leave a range of no height to scale by, so the upper end is moved to 501.
    EXPECT_EQ(CurvaPopover::dominio(plana), std::make_pair(500.0, 501.0));
    EXPECT_EQ(CurvaPopover::tendencia({ { 0, 5 }, { 1, 4 } }), -1);
    // Without points there is no lowest or highest value, and the range falls back to 0 to 1.
    EXPECT_EQ(CurvaPopover::dominio({}), std::make_pair(0.0, 1.0));
}

// The count changes the accessible name, the visible number, the background's strength and the
// width together; the tooltip stays the same with or without it.
TEST(SinoAvisos, TheBellReadsItsCount)
{
    SinoAvisos sino;
    EXPECT_EQ(sino.accessibleName(), QStringLiteral("Alerts"));
    EXPECT_TRUE(sino.contagem().isEmpty());
    EXPECT_DOUBLE_EQ(SinoAvisos::opacidade(0), 0.08);
    // Measured before definir, as the hint grows with the count and there would be nothing to
    // compare it with later.
    const int larguraSemContagem = sino.sizeHint().width();
    sino.definir(12);
    EXPECT_EQ(sino.accessibleName(), QStringLiteral("12 unseen alerts"));
    EXPECT_EQ(sino.contagem(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(SinoAvisos::opacidade(12), 0.15);
    EXPECT_GT(sino.sizeHint().width(), larguraSemContagem);
    EXPECT_EQ(sino.toolTip(), QStringLiteral("Open Alerts"));
}

// Opens the popover on the base fixture's store and preferences, and counts what its two actions
// are asked to do instead of opening any window.
class ConteudoPopoverTest : public FixturaResumo {
protected:
    // The popover is built on the base fixture's store and preferences, so it is destroyed here,
    // before the base class takes them down.
    ~ConteudoPopoverTest() override { conteudo.reset(); }

    // Call it only after a store has been made. A second call builds the new popover before the
    // assignment destroys the old one, so a reference from an earlier call must not be used
    // afterwards.
    ConteudoPopover& abrirPopover()
    {
        conteudo
            = std::make_unique<ConteudoPopover>(*store, preferencias, new QLabel(QStringLiteral("convite")),
                ConteudoPopover::Acoes { [this] { ++janelas; }, [this] { ++avisos; } });
        conteudo->resize(360, 540);
        conteudo->show();
        passarEventos();
        return *conteudo;
    }

    // Worth 8000 in total. Yesterday's values are 4000 / 1.02, 3000 / 0.97 and 1000 / 1.01, which
    // gives changes of about +78.43, −92.78 and +9.90: a day of −4.45, shown as "−R$ 4".
    static CarteiraResposta carteira()
    {
        CarteiraResposta c;
        c.ativos = { posicao("PETR4", "Ações", 4000, 2.0), posicao("VALE3", "Ações", 3000, -3.0),
            posicao("ITUB4", "Ações", 1000, 1.0) };
        return c;
    }

    std::unique_ptr<ConteudoPopover> conteudo;
    // Raised by the first action, the one that opens the window.
    int janelas = 0;
    // Raised by the second action, the one that opens the alerts.
    int avisos = 0;
};

TEST_F(ConteudoPopoverTest, SignedOutOnlyTheInvitationAndTheDemoWithItsBadgeAndBell)
{
    criarStore(CarteiraStore::Modo::semConta);
    ConteudoPopover& p = abrirPopover();
    EXPECT_EQ(p.atual(), p.convite());
    // The invitation keeps the summary's inset.
    EXPECT_EQ(p.convite()->mapTo(&p, QPoint(0, 0)), QPoint(18, 18));
    // Return is not the summary's here.
    p.activateWindow();
    // Keyboard focus needs an active window. Without this wait setFocus might not take effect, and
    // the zero count after the key press would show nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    p.convite()->setFocusPolicy(Qt::StrongFocus);
    p.convite()->setFocus();
    QTest::keyClick(p.convite(), Qt::Key_Return);
    EXPECT_EQ(janelas, 0);

    // The demo's portfolio has to be in place before verDemonstracao asks for it.
    carteiraDemo = carteira();
    ASSERT_TRUE(esperar(store->verDemonstracao()).ok());
    passarEventos();
    EXPECT_EQ(p.atual(), p.resumo());
    EXPECT_TRUE(p.selo()->isVisible());
    EXPECT_EQ(p.selo()->texto(), QStringLiteral("Demo data"));
    EXPECT_FALSE(p.atualizado()->isVisible());
    // The demo has its bell even without alert data.
    EXPECT_TRUE(p.sino()->isVisible());
    EXPECT_EQ(p.sino()->accessibleName(), QStringLiteral("Alerts"));
}

TEST_F(ConteudoPopoverTest, TheDayAtAGlanceInTheAccountMode)
{
    criarStore(CarteiraStore::Modo::conta, carteira());
    ProventosResposta proventos;
    // Given out of order on purpose: sorted by day they are PETR4, VALE3, ITUB4 and BBAS3, and the
    // fourth is cut by the limit of three.
    proventos.eventos = { pagamento("VALE3", 80, "2026-03-20"), pagamento("PETR4", 120.5, "2026-03-10"),
        pagamento("ITUB4", 12, "2026-04-02"), pagamento("BBAS3", 7, "2026-05-02") };
    api->proventosR.sempre(proventos);
    // The store was loaded when it was made, so the dividends set above only arrive with another
    // load.
    recarregar();
    ConteudoPopover& p = abrirPopover();
    EXPECT_EQ(p.atual(), p.resumo());
    EXPECT_FALSE(p.grupo()->ativo());
    EXPECT_FALSE(p.erro()->isVisible());
    // No alerts for this account: no bell; the last update instead of a badge.
    EXPECT_FALSE(p.sino()->isVisible());
    EXPECT_FALSE(p.selo()->isVisible());
    EXPECT_EQ(p.atualizado()->text(), QStringLiteral("Updated just now"));
    EXPECT_EQ(p.patrimonio()->text(), QStringLiteral("R$ 8.000,00"));
    EXPECT_EQ(p.valorDia()->text(), QStringLiteral("−R$ 4"));
    EXPECT_EQ(p.sufixoDia()->text(), QStringLiteral("today"));
    EXPECT_EQ(
        p.linhasSubiram(), (QStringList { QStringLiteral("PETR4 +2,00%"), QStringLiteral("ITUB4 +1,00%") }));
    EXPECT_EQ(p.linhasCairam(), QStringList { QStringLiteral("VALE3 −3,00%") });
    EXPECT_FALSE(p.semMovimentos()->isVisible());
    // The first three payments to come, earliest first.
    ASSERT_EQ(p.pagamentos().size(), 3);
    EXPECT_EQ(p.pagamentos().at(0)->textosAtuais().ticker, QStringLiteral("PETR4"));
    EXPECT_EQ(p.pagamentos().at(2)->textosAtuais().ticker, QStringLiteral("ITUB4"));
    EXPECT_TRUE(p.total12m()->isVisible());
    EXPECT_TRUE(p.total12m()->text().startsWith(QStringLiteral("12 months: R$ ")));
    // One element reads the header; the bell and buttons stay their own.
    QAccessibleInterface* cabecalho = QAccessible::queryAccessibleInterface(p.patrimonio()->parentWidget());
    EXPECT_TRUE(
        cabecalho->text(QAccessible::Name).startsWith(QStringLiteral("Net worth, R$ 8.000,00, −R$ 4 (")));

    // Hidden values: amounts only; percentages stay.
    preferencias.definirOcultarValores(true);
    passarEventos();
    EXPECT_EQ(p.patrimonio()->text(), QStringLiteral("R$ •••"));
    EXPECT_EQ(p.valorDia()->text(), QStringLiteral("R$ •••"));
    EXPECT_FALSE(p.percentualDia()->text().isEmpty());
    EXPECT_EQ(p.total12m()->text(), QStringLiteral("12 months: R$ •••"));
    EXPECT_EQ(p.pagamentos().at(0)->textosAtuais().valor, QStringLiteral("R$ •••"));
    EXPECT_EQ(p.linhasSubiram().first(), QStringLiteral("PETR4 +2,00%"));
}

// A sign-out leaves nothing of the account behind the invitation, not even
// in widgets a screen reader could still reach.
TEST_F(ConteudoPopoverTest, SigningOutLeavesNothingOfTheAccount)
{
    criarStore(CarteiraStore::Modo::conta, carteira());
    ProventosResposta proventos;
    proventos.eventos = { pagamento("VALE3", 80, "2026-03-20") };
    api->proventosR.sempre(proventos);
    recarregar();
    ConteudoPopover& p = abrirPopover();
    // Both lists must be filled before the sign-out; otherwise finding them empty afterwards would
    // prove nothing.
    ASSERT_FALSE(p.linhasSubiram().isEmpty());
    ASSERT_FALSE(p.pagamentos().isEmpty());

    ASSERT_TRUE(esperar(store->sair()));
    passarEventos();
    EXPECT_EQ(p.atual(), p.convite());
    EXPECT_TRUE(p.linhasSubiram().isEmpty());
    EXPECT_TRUE(p.linhasCairam().isEmpty());
    EXPECT_TRUE(p.pagamentos().isEmpty());
    // Fragments that can only come from this account: its net worth, 8.000, and its three tickers.
    const auto daConta = [](const QString& t) {
        return t.contains(QLatin1String("8.000")) || t.contains(QLatin1String("VALE3"))
            || t.contains(QLatin1String("ITUB4")) || t.contains(QLatin1String("PETR4"));
    };
    // findChildren also returns hidden widgets, which matters here because the whole summary is
    // hidden behind the invitation.
    for (const QLabel* l : p.resumo()->findChildren<QLabel*>())
        EXPECT_FALSE(daConta(l->text())) << l->text().toStdString();
    for (const QWidget* w : p.resumo()->findChildren<QWidget*>())
        EXPECT_FALSE(daConta(w->accessibleName())) << w->accessibleName().toStdString();
}

// Follows one load through its states: held, failed, retried and answered. The popover is opened
// while the first answer is still held, so the placeholders are seen before any data.
TEST_F(ConteudoPopoverTest, PlaceholdersUntilTheFirstLoadThenTheErrorWithItsRetry)
{
    storeEsperando();
    ConteudoPopover& p = abrirPopover();
    EXPECT_TRUE(p.grupo()->ativo());
    EXPECT_TRUE(p.grupo()->isVisible());
    // The payments keep their shape with a sample line, without a total.
    EXPECT_TRUE(p.exemploProvento()->isVisibleTo(p.grupo()));
    EXPECT_FALSE(p.total12m()->isVisibleTo(p.grupo()));
    // The buttons are live; there is nothing to analyse yet.
    EXPECT_TRUE(p.abrir()->isEnabled());
    EXPECT_FALSE(p.analise()->isEnabled());

    api->carteiraR.falhar(ApiErro::http(500, QStringLiteral("The server is down.")));
    ESPERAR_QUE(p.erro()->isVisible());
    EXPECT_FALSE(p.grupo()->isVisible());
    EXPECT_TRUE(p.erro()->compacto());
    EXPECT_EQ(p.erro()->mensagem()->text(), store->erroSemCarteira());
    EXPECT_TRUE(p.abrir()->isVisible());
    p.erro()->botaoTentar()->click();
    // The failed load was the first call, so two means that one click sent exactly one retry.
    EXPECT_EQ(api->carteiraR.chamadas(), 2);
    api->carteiraR.responder(carteira());
    ESPERAR_QUE(!p.erro()->isVisible());
    EXPECT_FALSE(p.grupo()->ativo());
    EXPECT_TRUE(p.analise()->isEnabled());
    EXPECT_FALSE(p.exemploProvento()->isVisibleTo(p.grupo()));
}

TEST_F(ConteudoPopoverTest, TheSixMonthCurveIsAskedAgainAfterEachRefreshAndAFailureRemovesIt)
{
    criarStore(CarteiraStore::Modo::conta, carteira());
    ConteudoPopover& p = abrirPopover();
    // Opening the popover is enough to ask for the curve, once.
    ASSERT_EQ(api->evolucoes.size(), 1);
    EXPECT_EQ(api->evolucoes.first(),
        std::make_pair(PeriodoEvolucao(PeriodoEvolucao::seis), TipoEvolucao(TipoEvolucao::todos)));
    // The answer is still held, and until it arrives the curve takes no place, not even as a
    // placeholder.
    EXPECT_FALSE(p.curva()->isVisible());
    EvolucaoResposta r;
    r.serie = { mes("09/26", 1000, 0), mes("10/26", 1000, 80) };
    api->evolucaoR.responder(r);
    ESPERAR_QUE(p.curva()->isVisible());
    EXPECT_EQ(p.desenhoCurva()->pontosAtuais().size(), 2);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(p.curva())->text(QAccessible::Name),
        QStringLiteral("Net worth, last 6 months"));

    // Two refreshes: the older request is dropped; the newer one's failure
    // takes the curve away.
    recarregar();
    recarregar();
    // One request from the opening and one from each refresh. Only one is still waiting, since the
    // opening's was answered and the first refresh's was dropped for the second's.
    EXPECT_EQ(api->evolucaoR.chamadas(), 3);
    EXPECT_EQ(api->evolucaoR.esperando(), 1);
    api->evolucaoR.falhar(ApiErro::http(500));
    ESPERAR_QUE(!p.curva()->isVisible());
    EXPECT_TRUE(p.serie().isEmpty());
    // One month only draws no curve either.
    recarregar();
    r.serie = { mes("10/26", 1000, 80) };
    api->evolucaoR.responder(r);
    passarEventos();
    // The single month did arrive and is kept; this shows that the curve is hidden for lack of a
    // second point and not for lack of an answer.
    EXPECT_EQ(p.serie().size(), 1);
    EXPECT_FALSE(p.curva()->isVisible());
}

TEST_F(ConteudoPopoverTest, PaymentsThatFailedAndNoneAnnounced)
{
    storeRoteirizado();
    api->carteiraR.sempre(carteira());
    api->proventosR.sempre(falha(FalhaServico(ApiErro::http(500))));
    // The load counts as a success although the dividends failed, because the portfolio itself was
    // answered.
    ASSERT_TRUE(esperar(store->carregar()).ok());
    ConteudoPopover& p = abrirPopover();
    // No dividends held and their load failed: its message in place of the rows.
    ASSERT_TRUE(store->erroSemProventos().has_value());
    EXPECT_TRUE(p.avisoProventos()->isVisible());
    EXPECT_EQ(p.avisoProventos()->text(), *store->erroSemProventos());
    EXPECT_FALSE(p.total12m()->isVisible());
    EXPECT_FALSE(p.exemploProvento()->isVisible());

    api->proventosR.sempre(ProventosResposta {});
    recarregar();
    EXPECT_EQ(p.avisoProventos()->text(), QStringLiteral("No payments announced."));
    // An empty answer is still an answer: the total is shown, where after a failure it was left
    // out.
    EXPECT_TRUE(p.total12m()->isVisible());
    EXPECT_TRUE(p.pagamentos().isEmpty());
}

// While a refresh runs after the dividends failed, the payments keep their
// shape with the sample line: only as a placeholder, never as text a reader
// sees or a screen reader speaks, hidden values or not.
TEST_F(ConteudoPopoverTest, TheSamplePaymentIsAShapeNeverText)
{
    // The dividends fail at once every time, while the portfolio's answer is held until the test
    // gives it. That lets the test stop in the middle of a refresh.
    storeRoteirizado();
    api->proventosR.sempre(falha(FalhaServico(ApiErro::http(500))));
    store->carregar();
    api->carteiraR.responder(carteira());
    ESPERAR_QUE(store->temDados() && store->erroSemProventos());
    ConteudoPopover& p = abrirPopover();
    EXPECT_FALSE(p.exemploProvento()->isVisible());
    for (const bool oculto : { true, false }) {
        preferencias.definirOcultarValores(oculto);
        store->carregar(); // the portfolio's answer is held
        passarEventos();
        ASSERT_TRUE(store->carregando());
        // The summary as a whole is not in its placeholder state, since the portfolio is known;
        // only the payments are.
        EXPECT_FALSE(p.grupo()->ativo());
        ASSERT_TRUE(p.exemploProvento()->isVisible());
        // In the popover's own coordinates, the same ones the grabbed image starts from.
        const QRect linha(p.exemploProvento()->mapTo(&p, QPoint(0, 0)), p.exemploProvento()->size());
        EXPECT_GT(linha.width(), 40);

        const auto daAmostra = [](const QString& t) {
            return t.contains(QLatin1String("120,00")) || t.contains(QLatin1String("14 nov"));
        };
        for (const QLabel* l : p.findChildren<QLabel*>())
            EXPECT_FALSE(l->isVisible() && daAmostra(l->text())) << l->text().toStdString();
        const ArvoreAcessivel arvore = ArvoreAcessivel::de(&p);
        for (const QString& t : arvore.nomes)
            EXPECT_FALSE(daAmostra(t)) << t.toStdString();
        EXPECT_EQ(nomeAcessivel(p.exemploProvento()), Redigido::textoAcessivel());

        // Drawn: a bar in the line's place.
        const QImage imagem = p.grab().toImage();
        // The background is taken 20 to the right of the line, at its middle height, and compared
        // with a point 4 inside its left end. Coordinates serve as image pixels directly, which
        // needs a device pixel ratio of 1.
        const QColor fundo = imagem.pixelColor(linha.right() + 20, linha.center().y());
        EXPECT_NE(imagem.pixelColor(linha.left() + 4, linha.center().y()), fundo);
        // Ends this refresh, so the next turn of the loop starts one of its own.
        api->carteiraR.responder(carteira());
        ESPERAR_QUE(!store->carregando());
    }
}

TEST_F(ConteudoPopoverTest, TheButtonsAndReturnOpenTheWindowAndTheBellItsAlerts)
{
    criarStore(CarteiraStore::Modo::demonstracao, carteira());
    ConteudoPopover& p = abrirPopover();
    EXPECT_EQ(p.abrir()->text(), QStringLiteral("Open Portfolio"));
    p.abrir()->click();
    EXPECT_EQ(janelas, 1);
    p.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    // The focus is put on the AI button on purpose: Return must still open the window, and the
    // count of 2 shows that it did.
    p.analise()->setFocus();
    QTest::keyClick(p.analise(), Qt::Key_Return);
    EXPECT_EQ(janelas, 2);
    p.sino()->click();
    EXPECT_EQ(avisos, 1);

    // The AI button copies the analysis and leaves the popover as it is.
    EXPECT_EQ(p.analise()->text(), QStringLiteral("Analyze with Your AI"));
    EXPECT_EQ(p.analise()->toolTip(), BotaoAnaliseIA::ajuda());
    // Cleared first, so that text left by an earlier copy cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();
    p.analise()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), store->textoAnaliseIA());
    EXPECT_TRUE(p.isVisible());
}

namespace {

// "Open Portfolio" and "Analyze with Your AI" are both large buttons: one
// label size and one height, in either scheme.
TEST_F(ConteudoPopoverTest, BothButtonsAreLarge)
{
    ComEstilo estilo;
    criarStore(CarteiraStore::Modo::demonstracao, carteira());
    for (const bool escuro : { false, true }) {
        // Each scheme gets a fresh popover, and the palette is set before events run so that the
        // buttons have taken it in when they are measured.
        ConteudoPopover& p = abrirPopover();
        p.setPalette(TemaAplicacao::paleta(escuro));
        passarEventos();
        EXPECT_EQ(p.abrir()->tamanho(), TamanhoControle::large);
        EXPECT_EQ(p.analise()->font().pixelSize(), p.abrir()->font().pixelSize()) << "dark " << escuro;
        EXPECT_EQ(p.analise()->sizeHint().height(), p.abrir()->sizeHint().height()) << "dark " << escuro;
        EXPECT_EQ(p.analise()->height(), p.abrir()->height()) << "dark " << escuro;
    }
}

} // namespace
