/*
 * Drives the alerts page over a real store whose server is a stub: the tests set the stub's
 * answers and read back which alerts it was asked to mark as seen. Alerts are loaded into the
 * store first, then the page is opened, and being shown is what sends the unseen ones to be
 * marked. "Unread" tags belong to the open page and last for the visit, while the seen state and
 * the count live in the store. The last tests check the text of a row without a page, and the side
 * panel's button and labels.
 */
#include "Avisos/AvisosPage.h"

#include "ArvoreAcessivel.h"
#include "Avisos/InspectorAvisos.h"
#include "Base/Fuso.h"
#include "Avisos/LinhaAviso.h"
#include "Componentes/RolagemPagina.h"
#include "Componentes/Secao.h"
#include "Componentes/VistaIndisponivel.h"
#include "FixturaJanela.h"
#include "Formato/Privacidade.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QStringList textos(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* t : lista)
        r.append(QString::fromUtf8(t));
    return r;
}

using Modo = CarteiraStore::Modo;

// Without a value for "visto" the alert counts as unseen, the same as false. Without a destination
// it has no route at all. The message comes in two forms, with and without the amount, for the
// tests that hide values.
AvisoConta aviso(const char* id, const char* liberado, std::optional<bool> visto = std::nullopt,
    const char* destino = nullptr)
{
    AvisoConta a;
    a.id = QString::fromUtf8(id);
    a.grupo = QStringLiteral("proventos");
    a.titulo = QStringLiteral("Alert ") + a.id;
    a.corpo = QStringLiteral("PETR4 paid R$ 120,00");
    a.corpo_sem_valores = QStringLiteral("PETR4 paid");
    a.liberado_em = QString::fromUtf8(liberado);
    a.visto = visto;
    if (destino) {
        a.rota.emplace();
        a.rota->destino = QString::fromUtf8(destino);
    }
    return a;
}

// The count is the server's own and may be larger than the number of unseen alerts in the list.
// Left out, the answer carries no count.
AvisosResposta resposta(QList<AvisoConta> avisos, std::optional<qint64> naoVistos = std::nullopt)
{
    return AvisosResposta { std::move(avisos), naoVistos };
}

class AvisosPageTest : public FixturaJanela {
protected:
    AvisosPageTest()
    {
        // 6 March 2026, 15:00 in São Paulo.
        relogio.definir(QDateTime(QDate(2026, 3, 6), QTime(18, 0), Qt::UTC));
        // By default a mark request is answered without a new count. Tests that follow the count
        // set their own answer.
        api->marcarAvisosR.sempre(std::optional<qint64> {});
    }
    ~AvisosPageTest() override
    {
        // The page goes before the flag is put back, so it does not react to the change. The flag
        // belongs to the whole process, and left on it would hide the amounts in later tests.
        pagina.reset();
        Privacidade::definir(false);
    }

    // The store with these alerts loaded (none: the server offers none).
    void comAvisos(std::optional<AvisosResposta> r)
    {
        // The store is made once per test. Later calls load new answers into the same store, as a
        // refresh would.
        if (!store)
            criarStore(Modo::conta);
        api->avisosR.sempre(std::move(r));
        EXPECT_TRUE(esperar(store->carregarAvisos()).ok());
    }

    AvisosPage& abrirPagina()
    {
        // Opening a page is one visit. Tests that want a fresh visit drop the old page first, as
        // this assignment builds the new one while the old still exists.
        pagina = std::make_unique<AvisosPage>(*store, navegacao, preferencias,
            AvisosCalc::Calendario { Fuso::saoPaulo(), QLocale(QLocale::English, QLocale::UnitedStates) });
        pagina->resize(900, 700);
        pagina->show();
        // Lets the show event and the work it queues run, so the rows and any mark request are
        // there on return.
        passarEventos();
        return *pagina;
    }

    // Each row as its id, with "*" when it shows "Unread".
    QStringList linhas()
    {
        QStringList r;
        for (LinhaAviso* l : pagina->linhas())
            r.append(l->aviso().id + (l->novo() ? QStringLiteral("*") : QString()));
        return r;
    }

    std::unique_ptr<AvisosPage> pagina;
};

} // namespace

TEST_F(AvisosPageTest, NoticesWhileTheServerOffersNoAlertsOrNoneCame)
{
    comAvisos(std::nullopt);
    abrirPagina();
    // No answer at all and an empty list are two states with different texts: the first means the
    // server does not offer alerts, the second that none came.
    EXPECT_EQ(pagina->estado(), AvisosPage::Estado::indisponivel);
    EXPECT_EQ(pagina->aviso()->titulo()->text(), QStringLiteral("Alerts aren’t available yet"));
    EXPECT_EQ(pagina->aviso()->descricao()->text(), QStringLiteral("They arrive with the next server update."));
    EXPECT_TRUE(api->marcarAvisosIds.isEmpty());

    api->avisosR.sempre(std::optional<AvisosResposta>(resposta({})));
    EXPECT_TRUE(esperar(store->carregarAvisos()).ok());
    passarEventos();
    EXPECT_EQ(pagina->estado(), AvisosPage::Estado::vazio);
    EXPECT_EQ(pagina->aviso()->titulo()->text(), QStringLiteral("No alerts in the last 30 days"));
    EXPECT_TRUE(pagina->aviso()->isVisible());
    // With nothing unseen and no count, there is nothing to send.
    EXPECT_TRUE(api->marcarAvisosIds.isEmpty());
}

TEST_F(AvisosPageTest, DaySectionsWithCountsAndRowsInOrder)
{
    // The alerts are given out of order: "c" at 13:00 UTC has to move ahead of "a" at 12:00, and
    // "b" belongs to the day before.
    comAvisos(resposta({ aviso("a", "2026-03-06T12:00:00Z", true), aviso("b", "2026-03-05T12:00:00Z", true),
        aviso("c", "2026-03-06T13:00:00Z", true), aviso("d", "2026-03-02T12:00:00Z", true) }));
    abrirPagina();
    ASSERT_EQ(pagina->estado(), AvisosPage::Estado::lista);
    QStringList secoes;
    for (Secao* s : pagina->secoes())
        secoes.append(s->cabecalho()->titulo()->text() + QStringLiteral(" · ") + s->cabecalho()->detalhe()->text());
    EXPECT_EQ(secoes,
        textos({ "Today · 2 alerts", "Yesterday · 1 alert", "Monday, March 2 · 1 alert" }));
    EXPECT_EQ(linhas(), textos({ "c", "a", "b", "d" }));
}

TEST_F(AvisosPageTest, UnseenAlertsAreTaggedForTheVisitAndMarkedSeenByTheirIds)
{
    // One unseen alert says false and two say nothing, and all three count. The server's 3 matches
    // the loaded ones, so they can be marked by id without touching others.
    comAvisos(resposta({ aviso("novo-1", "2026-03-06T12:00:00Z"), aviso("visto", "2026-03-06T11:00:00Z", true),
                           aviso("novo-2", "2026-03-05T12:00:00Z", false),
                           aviso("novo-3", "2026-03-04T12:00:00Z") },
        3));
    ASSERT_EQ(store->avisosNaoVistos(), 3);
    // An alert reaches the server after this load: the answer still counts it.
    api->marcarAvisosR.sempre(std::optional<qint64>(1));
    abrirPagina();
    EXPECT_EQ(linhas(), textos({ "novo-1*", "visto", "novo-2*", "novo-3*" }));
    ASSERT_EQ(api->marcarAvisosIds.size(), 1);
    EXPECT_EQ(api->marcarAvisosIds.first(), std::optional<QStringList>(textos({ "novo-1", "novo-2", "novo-3" })));
    // The alerts are seen in the store as soon as the request goes out, while the rows on the page
    // keep their tags.
    for (const AvisoConta& a : store->avisos())
        EXPECT_EQ(a.visto, true) << a.id.toStdString();
    // Nobody saw the new one yet: it keeps its count, and no mark-all follows.
    EXPECT_TRUE(esperarAte([&] { return store->avisosNaoVistos() == 1; }));

    // A redraw keeps the tags; nothing more goes out.
    store->avisosNaoVistosMudou();
    passarEventos();
    EXPECT_EQ(linhas(), textos({ "novo-1*", "visto", "novo-2*", "novo-3*" }));
    EXPECT_EQ(api->marcarAvisosIds.size(), 1);

    // A new visit starts with no tags.
    pagina.reset();
    // This visit finds every loaded alert seen but one still counted, which calls for a mark-all,
    // so the stub now answers that none are left.
    api->marcarAvisosR.sempre(std::optional<qint64>(0));
    abrirPagina();
    EXPECT_EQ(linhas(), textos({ "novo-1", "visto", "novo-2", "novo-3" }));
}

TEST_F(AvisosPageTest, ANewAlertAtTheHeadIsTaggedAndMarkedInTurn)
{
    comAvisos(resposta({ aviso("a", "2026-03-06T12:00:00Z") }));
    abrirPagina();
    EXPECT_EQ(linhas(), textos({ "a*" }));

    // The server now says "a" is seen, yet its tag stays, because it was new when this visit
    // began.
    api->avisosR.sempre(std::optional<AvisosResposta>(resposta({ aviso("b", "2026-03-06T17:00:00Z"), aviso("a", "2026-03-06T12:00:00Z", true) })));
    EXPECT_TRUE(esperar(store->carregarAvisos()).ok());
    passarEventos();
    EXPECT_EQ(linhas(), textos({ "b*", "a*" }));
    ASSERT_EQ(api->marcarAvisosIds.size(), 2);
    // Only "b" goes out the second time. "a" was marked when the page opened.
    EXPECT_EQ(api->marcarAvisosIds.last(), std::optional<QStringList>(textos({ "b" })));
}

// Unseen alerts the server counts but the list of the last 30 days did not
// bring: a visit clears them all, or the badges would never go.
TEST_F(AvisosPageTest, AVisitClearsTheUnseenAlertsTheListDidNotBring)
{
    using Marca = std::optional<QStringList>;
    // An empty id list in the optional is not the same as no list: a request without ids marks
    // everything. It is used once when the count exceeds the unseen alerts loaded, as with 5
    // counted and only "a" unseen, in place of a request by id and not on top of it.
    const struct Caso {
        const char* nome;
        QList<AvisoConta> avisos;
        std::optional<qint64> naoVistos;
        QList<Marca> marcas; // what went to the server
        const char* linhas;
    } casos[] = {
        { "some loaded unseen, more counted", { aviso("a", "2026-03-06T12:00:00Z"), aviso("b", "2026-03-06T11:00:00Z", true) },
            5, { Marca() }, "a*,b" },
        { "every loaded seen, some counted", { aviso("a", "2026-03-06T12:00:00Z", true) }, 3, { Marca() }, "a" },
        { "nothing in the last 30 days, some counted", {}, 2, { Marca() }, "" },
        { "every loaded seen, none counted", { aviso("a", "2026-03-06T12:00:00Z", true) }, 0, {}, "a" },
        { "every loaded seen, no count", { aviso("a", "2026-03-06T12:00:00Z", true) }, std::nullopt, {}, "a" },
        { "nothing loaded, none counted", {}, 0, {}, "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The stub is shared by all the cases, so the requests of the previous one are cleared
        // first.
        api->marcarAvisosIds.clear();
        api->marcarAvisosR.sempre(std::optional<qint64>(0));
        comAvisos(resposta(c.avisos, c.naoVistos));
        abrirPagina();
        EXPECT_EQ(linhas().join(u','), QString::fromUtf8(c.linhas));
        EXPECT_EQ(api->marcarAvisosIds, c.marcas);
        // This holds with no count from the server too, when the store has only its loaded alerts
        // to go by.
        EXPECT_EQ(store->avisosNaoVistos(), 0);
        for (const AvisoConta& a : store->avisos())
            EXPECT_EQ(a.visto, true) << a.id.toStdString();
        // Redraws and a later visit send nothing more.
        store->avisosNaoVistosMudou();
        passarEventos();
        pagina.reset();
        abrirPagina();
        EXPECT_EQ(api->marcarAvisosIds.size(), c.marcas.size());
        // A page left open would mark the next case's alerts as soon as they load, before that
        // case opens its own.
        pagina.reset();
    }
}

TEST_F(AvisosPageTest, NothingIsMarkedWhileThePageIsNotOnScreen)
{
    comAvisos(resposta({ aviso("a", "2026-03-06T12:00:00Z") }));
    pagina = std::make_unique<AvisosPage>(*store, navegacao, preferencias);
    // Drawn but never shown: building the rows is not enough to call the alerts seen.
    pagina->renderizarAgora();
    passarEventos();
    EXPECT_TRUE(api->marcarAvisosIds.isEmpty());
    // The answer brought no count, so the 1 comes from the unseen alert in the list.
    EXPECT_EQ(store->avisosNaoVistos(), 1);
    pagina->show();
    passarEventos();
    EXPECT_EQ(api->marcarAvisosIds.size(), 1);
    EXPECT_EQ(linhas(), textos({ "a*" }));
}

TEST_F(AvisosPageTest, ARowOpensWhereItsAlertPointsAndSaysSoOnHover)
{
    // "lua" is no destination the page knows. It is treated like a missing route, and both lead to
    // the overview.
    comAvisos(resposta({ aviso("carteira", "2026-03-06T12:00:00Z", true, "carteira"),
        aviso("sem-rota", "2026-03-06T11:00:00Z", true), aviso("outro", "2026-03-06T10:00:00Z", true, "lua") }));
    // Starts from the alerts page, so the later checks can only pass if the clicks really
    // navigate.
    navegacao.ir(Pagina::avisos);
    abrirPagina();
    ASSERT_EQ(pagina->linhas().size(), 3);
    LinhaAviso* linha = pagina->linhas().first();
    EXPECT_EQ(linha->toolTip(), QStringLiteral("See Portfolio"));
    EXPECT_EQ(linha->accessibleDescription(), QStringLiteral("See Portfolio"));
    EXPECT_EQ(pagina->linhas().at(1)->toolTip(), QStringLiteral("Open Overview"));
    EXPECT_EQ(pagina->linhas().at(2)->toolTip(), QStringLiteral("Open Overview"));

    QTest::mouseMove(linha, linha->rect().center());
    QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The enter and leave events are sent by hand, so the hover state does not depend on where the
    // window system thinks the pointer is.
    QApplication::sendEvent(linha, &entrar);
    EXPECT_TRUE(linha->sobre());
    QEvent sair(QEvent::Leave);
    QApplication::sendEvent(linha, &sair);
    EXPECT_FALSE(linha->sobre());

    QTest::mouseClick(linha, Qt::LeftButton, Qt::NoModifier, linha->rect().center());
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    // The first click left the portfolio as the current page, so reaching the overview is again a
    // real change.
    pagina->linhas().at(1)->click();
    EXPECT_EQ(navegacao.pagina(), Pagina::resumo);
}

TEST_F(AvisosPageTest, HiddenValuesSwitchTheMessageAtOnce)
{
    AvisoConta semVersao = aviso("b", "2026-03-06T11:00:00Z", true);
    // Has the field but with nothing in it, as opposed to an alert that never had it.
    semVersao.corpo_sem_valores = QString();
    comAvisos(resposta({ aviso("a", "2026-03-06T12:00:00Z", true), semVersao }));
    abrirPagina();
    EXPECT_EQ(pagina->linhas().at(0)->corpoVisivel(), QStringLiteral("PETR4 paid R$ 120,00"));
    // The page is already open, so its rows must change in place, without a reload or a new visit.
    preferencias.definirOcultarValores(true);
    passarEventos();
    EXPECT_EQ(pagina->linhas().at(0)->corpoVisivel(), QStringLiteral("PETR4 paid"));
    // Without a message free of amounts the title stands alone: nothing of
    // the amount is drawn or read out.
    EXPECT_EQ(pagina->linhas().at(1)->corpoVisivel(), QString());
    // Reads the whole accessible tree and not just the visible text, since a screen reader would
    // give the amount away as easily.
    EXPECT_FALSE(ArvoreAcessivel::de(pagina.get()).menciona(QStringLiteral("120,00")));
    EXPECT_EQ(pagina->linhas().at(1)->titulo(), semVersao.titulo);
}

TEST(LinhaAvisoTexto, SymbolMessageAndTime)
{
    AvisoConta a;
    // The group is matched exactly. "resumo" has the calendar as its own symbol, and an empty,
    // unknown or capitalised name such as "Proventos" falls back to the same one.
    const QStringList grupos = textos({ "proventos", "carteira", "noticias", "metas", "resumo", "", "Proventos", "x" });
    QStringList simbolos;
    for (const QString& g : grupos) {
        a.grupo = g;
        simbolos.append(LinhaAviso::simbolo(a));
    }
    EXPECT_EQ(simbolos,
        textos({ "dollarsign.circle", "chart.pie", "newspaper", "flag", "calendar", "calendar", "calendar",
            "calendar" }));

    a.corpo = QStringLiteral("R$ 10");
    // The amount-free message is still unset here, and set but empty below. In both cases hiding
    // values gives nothing and never falls back to the full message.
    EXPECT_EQ(LinhaAviso::corpo(a, true), QString());
    a.corpo_sem_valores = QString();
    EXPECT_EQ(LinhaAviso::corpo(a, true), QString());
    a.corpo_sem_valores = QStringLiteral("sem");
    EXPECT_EQ(LinhaAviso::corpo(a, true), QStringLiteral("sem"));
    EXPECT_EQ(LinhaAviso::corpo(a, false), QStringLiteral("R$ 10"));

    // 00:30 in São Paulo, read three hours further west: the day before's 21:30.
    a.liberado_em = QStringLiteral("2026-03-06T00:30:00-03:00");
    // 00:30 at three hours behind UTC is 03:30 UTC, and six hours behind that is 21:30. The hour
    // follows the zone passed in, not the offset written in the alert.
    const QTimeZone oeste(-6 * 3600);
    EXPECT_EQ(LinhaAviso::hora(a, QLocale(QLocale::Portuguese, QLocale::Brazil), oeste), QStringLiteral("21:30"));
    EXPECT_EQ(LinhaAviso::hora(a, QLocale(QLocale::English, QLocale::UnitedStates), oeste),
        QStringLiteral("9:30 PM"));
    // A locale whose short format has seconds still shows hours and minutes.
    EXPECT_EQ(LinhaAviso::hora(a, QLocale::c(), oeste), QStringLiteral("21:30"));
    // Neither the release nor the creation date is set now, so there is no hour to show, which
    // differs from an empty text.
    a.liberado_em.reset();
    EXPECT_EQ(LinhaAviso::hora(a, QLocale(), oeste), std::nullopt);
}

TEST(InspectorAvisosTeste, OpensTheNotificationSettings)
{
    int aberturas = 0;
    // The panel only calls what it is given and does not open the settings itself. The counter is
    // captured by reference and declared first, so it outlives the panel.
    InspectorAvisos painel([&] { ++aberturas; });
    EXPECT_EQ(painel.botao()->text(), QStringLiteral("Notification Settings…"));
    painel.botao()->click();
    EXPECT_EQ(aberturas, 1);
    const QList<QLabel*> rotulos = painel.findChildren<QLabel*>();
    // This list hides the helper of the same name until the end of the test.
    QStringList textos;
    for (QLabel* l : rotulos)
        textos.append(l->text());
    EXPECT_TRUE(textos.contains(QStringLiteral("Alerts from your account")));
    EXPECT_TRUE(textos.contains(
        QStringLiteral("The same alerts as on iPhone. Click one to open where it points. Seen here, seen on iPhone.")));
}
