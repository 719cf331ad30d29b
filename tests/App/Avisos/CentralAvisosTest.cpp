/*
 * Exercises the alert centre end to end: a scripted account service feeds the store, the store
 * publishes a list of alerts, and the centre decides which ones to post, close or merely record.
 * The usual notifier talks over D-Bus to a fake service in the same process, so requests and
 * answers need the event loop, and tests wait with esperarAte or esperarNotificacoes before
 * checking. Clicks travel the other way, from a signal of the fake to the window's page and the
 * seen mark. A test normally prepares stored state, then calls montar, then publicar; padroes
 * carries what was handled from one list to the next.
 */
#include "Avisos/CentralAvisos.h"

#include "AutenticadorTeste.h"
#include "Avisos/NotificadorBandeja.h"
#include "Avisos/NotificadorDBus.h"
#include "Base/Padroes.h"
#include "Esperar.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "ServidorNotificacoesFalso.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// 6 March 2026, 13:00 UTC.
const QDateTime inicio(QDate(2026, 3, 6), QTime(13, 0), Qt::UTC);

// An alert that is ready to post unless a test changes it: delivered, unseen and, by default,
// released at 12:55, five minutes before the test clock's 13:00. Title and body derive from the
// id, so a posted summary such as "Alert n1" tells which alert it was. Without destino the route
// stays unset instead of holding an empty destination.
AvisoConta aviso(const char* id, const char* liberado = "2026-03-06T12:55:00Z", const char* destino = nullptr)
{
    AvisoConta a;
    a.id = QString::fromUtf8(id);
    a.tipo = QStringLiteral("provento_recebido");
    a.grupo = QStringLiteral("proventos");
    a.titulo = QStringLiteral("Alert ") + a.id;
    a.corpo = QStringLiteral("Body ") + a.id;
    a.liberado_em = QString::fromUtf8(liberado);
    a.entregue = true;
    a.visto = false;
    if (destino) {
        a.rota = AvisoConta::Rota {};
        a.rota->destino = QString::fromUtf8(destino);
    }
    return a;
}

QStringList lista(std::initializer_list<const char*> itens)
{
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromUtf8(i));
    return r;
}

// A second way to notify, as a test scripts it.
class NotificadorFalso final : public Notificador {
public:
    bool permite = true;
    QList<PedidoAviso> pedidos;
    // The answers are finished tasks, so this notifier needs no bus and leaves no reply to wait
    // for.
    TarefaStore<bool> garantirPermissao() override { return TarefaStore<bool>::pronta(permite); }
    void definirCategorias(const QList<CategoriaAviso>&) override { }
    TarefaStore<bool> adicionar(const PedidoAviso& p) override
    {
        pedidos.append(p);
        return TarefaStore<bool>::pronta(true);
    }
    void remover(const QStringList&) override { }
};

// The centre over the D-Bus notifier, against a notification service the
// test serves on the private session bus, with a store over a scripted
// service in the account mode.
class CentralAvisosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "these tests run on a private session bus (dbus-run-session)";
        servico = std::make_shared<ServicoRoteirizado>();
        servico->respostasPadrao();
    }

    // Serves the fake service, then builds the notifier and the centre.
    // `outro` stands in for the D-Bus notifier in the centre when given.
    void montar(bool comServico = true, CarteiraStore::Modo modo = CarteiraStore::Modo::conta,
        std::function<Notificador&(NotificadorDBus&)> outro = {})
    {
        // Serving first means the notifier is built with the service already on the bus. With
        // comServico false the name has no owner until a test calls barramento.servir itself.
        if (comServico) {
            ASSERT_TRUE(barramento.conectado());
            ASSERT_TRUE(barramento.servir(servidor));
        }
        // Store, navigation and centre share one test clock, so advancing relogio moves them
        // together.
        store = std::make_unique<CarteiraStore>(servico, modo, nullptr, std::nullopt, padroes,
            relogio.relogio(), [] { return std::make_shared<ServicoRoteirizado>(); });
        notificador = std::make_unique<NotificadorDBus>(QDBusConnection::sessionBus(), 5000ms);
        // The callback runs only now because it needs the D-Bus notifier that was just built. The
        // centre works through whatever it returns, so that object has to live until the centre is
        // gone.
        Notificador& usado = outro ? outro(*notificador) : *notificador;
        centro = std::make_unique<CentralAvisos>(padroes, preferencias, usado, relogio.relogio());
        // Counting calls stands in for a window, so a test can tell how many clicks were acted on.
        centro->definirMostrarJanela([this] { ++janelasMostradas; });
        centro->iniciar(*store, navegacao);
    }

    // The store publishes these alerts, and the centre evaluates them.
    void publicar(const QList<AvisoConta>& avisos)
    {
        // The scripted answer stays in place for later loads as well, which is what lets a timer
        // reload receive the same list.
        servico->avisosR.sempre(std::optional<AvisosResposta>(AvisosResposta { avisos, std::nullopt }));
        // Once the load has finished, what the centre recorded can be checked at once, while D-Bus
        // posts still need a wait.
        ASSERT_TRUE(esperar(store->carregarAvisos()));
    }

    // An absent key reads as an empty list here, so a test that must tell "not written" from
    // "empty" asks padroes.contem instead.
    QStringList mostrados() const
    {
        return padroes.textos(CentralAvisos::chaveMostrados()).value_or(QStringList {});
    }
    // Marks the first run as done. It has to come before the first publicar, or that list would
    // only be recorded and nothing posted.
    void jaIniciado() { padroes.definirBooleano(CentralAvisos::chaveIniciado(), true); }

    // Waits for `n` notifications in all, then lets anything further arrive.
    bool esperarNotificacoes(qsizetype n)
    {
        // The count is a total, since the fake never clears its list. Waiting for at least n and
        // then requiring exactly n after more events makes one notification too many fail as well
        // as one too few: with n = 3, a fourth that arrives late gives false.
        const bool ok = esperarAte([&] { return servidor.notificacoes.size() >= n; });
        passarEventos();
        return ok && servidor.notificacoes.size() == n;
    }

    // The order matters, because members are destroyed from the last to the first. The centre goes
    // before the notifier and the store it refers to, barramento withdraws the fake from the bus
    // before servidor is destroyed, and relogio and padroes exist before the members built from
    // them.
    RelogioTeste relogio { inicio };
    Padroes padroes;
    Preferencias preferencias { padroes };
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    ServidorNotificacoesFalso servidor;
    ServicoNoBarramento barramento { QStringLiteral("servidor-notificacoes") };
    std::shared_ptr<ServicoRoteirizado> servico;
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<NotificadorDBus> notificador;
    std::unique_ptr<CentralAvisos> centro;
    int janelasMostradas = 0;
};

} // namespace

// With no first-run mark stored, the whole list counts as already known: ten ids are recorded and
// no notification results. The mark is set by the same pass, so the second list is treated as an
// ordinary one.
TEST_F(CentralAvisosTest, TheFirstRunRecordsEveryAlertAndPostsNothing)
{
    montar();
    QList<AvisoConta> dez;
    for (int i = 0; i < 10; ++i)
        dez.append(aviso(QByteArray("a" + QByteArray::number(i)).constData()));
    publicar(dez);

    EXPECT_EQ(padroes.booleano(CentralAvisos::chaveIniciado()), true);
    EXPECT_EQ(mostrados(), lista({ "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9" }));
    // The permission is asked (whether the service answers) …
    ASSERT_TRUE(esperarAte([&] { return servidor.perguntasCapacidades == 1; }));
    // The extra round gives a wrong post time to show up before the list is checked for being
    // empty.
    passarEventos();
    // … and nothing shown.
    EXPECT_TRUE(servidor.notificacoes.isEmpty());

    // The next list posts only what is new.
    publicar(dez + QList<AvisoConta> { aviso("b") });
    // The total is 1 because ten of the eleven ids are already recorded.
    ASSERT_TRUE(esperarNotificacoes(1));
    EXPECT_EQ(servidor.notificacoes.at(0).resumo, QStringLiteral("Alert b"));
}

TEST_F(CentralAvisosTest, ALaterRunPostsANewAlertOnceWithItsTextsActionsAndHints)
{
    jaIniciado();
    montar();
    // The release time has milliseconds here and none in the helper's default; both forms have to
    // be accepted for the alert to be posted.
    AvisoConta a = aviso("n1", "2026-03-06T12:55:00.000Z", "proventos");
    a.titulo = QStringLiteral("PETR4 & VALE3 <up>");
    a.corpo = QStringLiteral("Paid R$ 1,00 <b>now</b> & \"later\"");
    publicar({ a });

    ASSERT_TRUE(esperarNotificacoes(1));
    const auto& n = servidor.notificacoes.at(0);
    EXPECT_EQ(n.aplicativo, QStringLiteral("DovaCarteira"));
    // Zero asks for a new notification rather than the replacement of an earlier one.
    EXPECT_EQ(n.substitui, 0u);
    EXPECT_EQ(n.icone, QStringLiteral("dovacarteira"));
    // The summary is plain text for every service; the body is markup here.
    EXPECT_EQ(n.resumo, QStringLiteral("PETR4 & VALE3 <up>"));
    // In this body <, > and & are escaped, while the quotes pass unchanged.
    EXPECT_EQ(n.corpo, QStringLiteral("Paid R$ 1,00 &lt;b&gt;now&lt;/b&gt; &amp; \"later\""));
    // Actions travel as a flat list of key and label pairs, so these four texts are two actions
    // with the same label, one for a click on the notification itself and one for its button.
    EXPECT_EQ(n.acoes, lista({ "default", "See Dividend", "carteira.aviso.abrir", "See Dividend" }));
    EXPECT_EQ(n.dicas.value(QStringLiteral("desktop-entry")), QVariant(QStringLiteral("dovacarteira")));
    // The type is checked before the value because value<uchar>() would also convert a plain int
    // 1, while the hint has to be a D-Bus byte.
    EXPECT_EQ(n.dicas.value(QStringLiteral("urgency")).metaType(), QMetaType::fromType<uchar>());
    EXPECT_EQ(n.dicas.value(QStringLiteral("urgency")).value<uchar>(), 1);
    EXPECT_EQ(n.expira, -1);
    EXPECT_EQ(mostrados(), lista({ "n1" }));

    // The same list again: handled, so not posted again, and nothing asked.
    const int perguntas = servidor.perguntasCapacidades;
    publicar({ a });
    passarEventos();
    EXPECT_EQ(servidor.notificacoes.size(), 1);
    // An unchanged count shows that a list with nothing new does not even ask for permission.
    EXPECT_EQ(servidor.perguntasCapacidades, perguntas);
}

// At 13:00, futuro is 301 seconds ahead and is left out; if it counted, it would be the newest and
// take one of the three places. Of the rest the newest are e (12:50), d (12:40) and c (12:30),
// posted in the order c, d, e. All seven ids are recorded, in the order of the list and not of the
// times, so those passed over are not posted later.
TEST_F(CentralAvisosTest, AtMostTheThreeNewestArePostedOldestFirstAndEveryNewAlertIsHandled)
{
    jaIniciado();
    montar();
    publicar({
        aviso("e", "2026-03-06T12:50:00Z"),
        aviso("velho", "2026-03-06T10:00:00Z"),
        aviso("a", "2026-03-06T12:10:00Z"),
        aviso("d", "2026-03-06T12:40:00Z"),
        aviso("futuro", "2026-03-06T13:05:01Z"),
        aviso("b", "2026-03-06T12:20:00Z"),
        aviso("c", "2026-03-06T12:30:00Z"),
    });
    ASSERT_TRUE(esperarNotificacoes(3));
    EXPECT_EQ(servidor.notificacoes.at(0).resumo, QStringLiteral("Alert c"));
    EXPECT_EQ(servidor.notificacoes.at(1).resumo, QStringLiteral("Alert d"));
    EXPECT_EQ(servidor.notificacoes.at(2).resumo, QStringLiteral("Alert e"));
    EXPECT_EQ(mostrados(), lista({ "e", "velho", "a", "d", "futuro", "b", "c" }));

    // Five minutes on, the alert that was 301 s ahead is due, but it was handled.
    relogio.avancar(600);
    publicar({ aviso("futuro", "2026-03-06T13:05:01Z") });
    passarEventos();
    EXPECT_EQ(servidor.notificacoes.size(), 3);
}

TEST_F(CentralAvisosTest, AServiceWithoutMarkupOrActionsGetsTheTextAsItIs)
{
    // Escaping and actions depend on what the service offers: with only body in the list, < and &
    // go through raw and no action is sent. The list is set before montar, ahead of the first
    // question for it.
    servidor.capacidadesOferecidas = lista({ "body" });
    jaIniciado();
    montar();
    AvisoConta a = aviso("n1");
    a.corpo = QStringLiteral("R$ 1 < R$ 2 & more");
    publicar({ a });
    ASSERT_TRUE(esperarNotificacoes(1));
    EXPECT_EQ(servidor.notificacoes.at(0).corpo, QStringLiteral("R$ 1 < R$ 2 & more"));
    EXPECT_TRUE(servidor.notificacoes.at(0).acoes.isEmpty());
}

TEST_F(CentralAvisosTest, HiddenValuesShowTheValueFreeBodyOrTheTitleAlone)
{
    jaIniciado();
    montar();
    preferencias.definirOcultarValores(true);
    // Release times a minute apart fix the order of posting, so at(0) is x and at(1) is y.
    AvisoConta comTexto = aviso("x", "2026-03-06T12:50:00Z");
    comTexto.corpo = QStringLiteral("R$ 1.234,00 credited");
    comTexto.corpo_sem_valores = QStringLiteral("A dividend was credited");
    AvisoConta semTexto = aviso("y", "2026-03-06T12:51:00Z");
    semTexto.corpo = QStringLiteral("R$ 99,00 credited");
    // An empty value-free body is present but has no text, and the amounts in corpo must still not
    // take its place.
    semTexto.corpo_sem_valores = QString();
    publicar({ comTexto, semTexto });
    ASSERT_TRUE(esperarNotificacoes(2));
    EXPECT_EQ(servidor.notificacoes.at(0).corpo, QStringLiteral("A dividend was credited"));
    EXPECT_EQ(servidor.notificacoes.at(1).resumo, QStringLiteral("Alert y"));
    EXPECT_EQ(servidor.notificacoes.at(1).corpo, QString());

    // The account's own switch hides them too.
    preferencias.definirOcultarValores(false);
    // With the local preference off again, mostrar_valores false is the one remaining reason to
    // hide. The load has to finish before the next list, whose bodies depend on it.
    servico->prefR.sempre(
        PrefNotificacoes::deJson(QJsonObject { { QStringLiteral("mostrar_valores"), false } }));
    ASSERT_TRUE(esperar(store->carregarPreferenciasNotificacao()));
    ASSERT_TRUE(store->prefNotificacoes());
    // This one has no corpo_sem_valores at all, the other case that leaves the title alone.
    AvisoConta terceiro = aviso("z");
    terceiro.corpo = QStringLiteral("R$ 5,00");
    publicar({ terceiro });
    ASSERT_TRUE(esperarNotificacoes(3));
    EXPECT_EQ(servidor.notificacoes.at(2).corpo, QString());
}

// A notification shows over the locked window, to whoever is at the
// computer: while locked it names no amounts, values hidden or not.
TEST_F(CentralAvisosTest, WhileTheWindowIsLockedNotificationsNameNoAmounts)
{
    AutenticadorTeste autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    preferencias.definirTravarComTouchID(true);
    jaIniciado();
    montar();
    centro->acompanharTrava(bloqueio);
    // Hiding values is not switched on in this test, and the full body shown after unlocking
    // confirms it, so the lock alone accounts for the missing amounts.
    bloqueio.travar();
    ASSERT_TRUE(bloqueio.travada());
    AvisoConta comTexto = aviso("x", "2026-03-06T12:50:00Z");
    comTexto.corpo = QStringLiteral("ITSA4 pagou R$ 4.321,09");
    comTexto.corpo_sem_valores = QStringLiteral("ITSA4 paid");
    AvisoConta semTexto = aviso("y", "2026-03-06T12:51:00Z");
    semTexto.corpo = QStringLiteral("R$ 99,00 credited");
    publicar({ comTexto, semTexto });
    ASSERT_TRUE(esperarNotificacoes(2));
    EXPECT_EQ(servidor.notificacoes.at(0).corpo, QStringLiteral("ITSA4 paid"));
    EXPECT_EQ(servidor.notificacoes.at(1).resumo, QStringLiteral("Alert y"));
    EXPECT_EQ(servidor.notificacoes.at(1).corpo, QString());

    // Unlocked, the full message again.
    bloqueio.destravar();
    // Unlocking is a request that the test authenticator then accepts. The wait below makes sure
    // the lock is open before the next list is evaluated.
    autenticador.aceitar();
    ASSERT_TRUE(esperarAte([&] { return !bloqueio.travada(); }));
    AvisoConta depois = aviso("z");
    depois.corpo = QStringLiteral("R$ 5,00 credited");
    publicar({ depois });
    ASSERT_TRUE(esperarNotificacoes(3));
    EXPECT_EQ(servidor.notificacoes.at(2).corpo, QStringLiteral("R$ 5,00 credited"));
}

// A seen alert gives up its notification even while alerts are off on this computer; only posting
// and recording stop. Leaving n2 unrecorded is what allows it to be posted once the switch is on
// again, while n1 stays in the handled list.
TEST_F(CentralAvisosTest, SeenAlertsLoseTheirNotificationEvenWithAlertsOffHere)
{
    jaIniciado();
    montar();
    publicar({ aviso("n1") });
    ASSERT_TRUE(esperarNotificacoes(1));
    // The fake numbers from 41, so this is 41, and the close request must carry that number rather
    // than the alert's own id.
    const uint id = servidor.notificacoes.at(0).id;

    preferencias.definirAvisosNesteMac(false);
    AvisoConta visto = aviso("n1");
    visto.visto = true;
    AvisoConta outroVisto = aviso("de-outra-vez");
    outroVisto.visto = true;
    publicar({ visto, outroVisto, aviso("n2") });
    ASSERT_TRUE(esperarAte([&] { return !servidor.fechadas.isEmpty(); }));
    passarEventos();
    EXPECT_EQ(servidor.fechadas, QList<uint> { id }); // only the one this program showed
    // Off here: nothing recorded, nothing posted.
    EXPECT_EQ(mostrados(), lista({ "n1" }));
    EXPECT_EQ(servidor.notificacoes.size(), 1);

    // On again: what arrived meanwhile and is still recent is posted.
    preferencias.definirAvisosNesteMac(true);
    publicar({ visto, aviso("n2") });
    ASSERT_TRUE(esperarNotificacoes(2));
    EXPECT_EQ(servidor.notificacoes.at(1).resumo, QStringLiteral("Alert n2"));
}

// A click has three effects: the page named by the route opens, the window is shown, and the alert
// is marked seen in the store and at the service. Starting on carteira, which neither alert
// targets, makes the page change visible.
TEST_F(CentralAvisosTest, AClickOpensTheAlertInTheWindowAndMarksItSeen)
{
    jaIniciado();
    montar();
    navegacao.ir(Pagina::carteira);
    publicar({ aviso("n1", "2026-03-06T12:55:00Z", "patrimonio"),
        aviso("n2", "2026-03-06T12:56:00Z", "noticias") });
    ASSERT_TRUE(esperarNotificacoes(2));
    const uint id1 = servidor.notificacoes.at(0).id;
    const uint id2 = servidor.notificacoes.at(1).id;

    servidor.acionar(id1, QStringLiteral("default"));
    ASSERT_TRUE(esperarAte([&] { return navegacao.pagina() == Pagina::patrimonio; }));
    EXPECT_EQ(janelasMostradas, 1);
    EXPECT_EQ(servico->marcarAvisosIds, (QList<std::optional<QStringList>> { lista({ "n1" }) }));
    EXPECT_EQ(store->avisos().at(0).visto, true);

    // Ids this program did not send, and other actions, are ignored; the
    // signals of one sender arrive in order, so the last one shows the rest
    // were handled.
    servidor.acionar(id2 + 100, QStringLiteral("default"));
    servidor.acionar(id2, QStringLiteral("dismiss"));
    servidor.acionar(id2, QStringLiteral("carteira.aviso.abrir"));
    ASSERT_TRUE(esperarAte([&] { return navegacao.pagina() == Pagina::noticias; }));
    passarEventos();
    // Two in all: one for n1 and one for the last click. The unknown id, 42 + 100 = 142, and the
    // dismiss action added none.
    EXPECT_EQ(janelasMostradas, 2);
    EXPECT_EQ(servico->marcarAvisosIds.size(), 2);

    // A closed notification is forgotten: a late click on it opens nothing.
    servidor.fechar(id1, 2);
    servidor.acionar(id1, QStringLiteral("default"));
    servidor.acionar(id2, QStringLiteral("default"));
    ASSERT_TRUE(esperarAte([&] { return janelasMostradas == 3; }));
    passarEventos();
    // The page was noticias already, so the count is the evidence: it would reach 4 if the click
    // on the closed id1 were acted on too.
    EXPECT_EQ(janelasMostradas, 3);
    EXPECT_EQ(navegacao.pagina(), Pagina::noticias);
}

TEST_F(CentralAvisosTest, AFailedRequestDoesNotStopTheOthers)
{
    jaIniciado();
    montar();
    // Posting goes oldest first, so the refusal hits a (12:50), and b (12:51) must still go out.
    servidor.recusarProximas = 1;
    publicar({ aviso("a", "2026-03-06T12:50:00Z"), aviso("b", "2026-03-06T12:51:00Z") });
    ASSERT_TRUE(esperarNotificacoes(1));
    // This counter includes the refused call, which notificacoes does not hold.
    EXPECT_EQ(servidor.pedidosNotify, 2);
    EXPECT_EQ(servidor.notificacoes.at(0).resumo, QStringLiteral("Alert b"));
    // Refused or not, both stay handled: neither is posted again.
    EXPECT_EQ(mostrados(), lista({ "a", "b" }));
}

TEST_F(CentralAvisosTest, WithoutANotificationServiceNothingIsPostedAndTheAlertsStayHandled)
{
    jaIniciado();
    montar(false);
    // Starts as true so that the wait below can end only on an answer of false; an interrupted
    // task counts as false too.
    bool respondeu = true;
    notificador->garantirPermissao().entao(
        [&](const Resultado<bool, Interrompida>& r) { respondeu = r && *r; });
    publicar({ aviso("a") });
    // The id is recorded even though no notification can appear, so a later list does not bring it
    // back.
    EXPECT_EQ(mostrados(), lista({ "a" }));
    ASSERT_TRUE(esperarAte([&] { return !respondeu; }));
}

TEST_F(CentralAvisosTest, TheSecondWayTakesOverWhenTheServiceDoesNotAnswer)
{
    jaIniciado();
    // Both notifiers declared here are locals and would be destroyed before the fixture's members,
    // which is why the centre is reset by hand at the end.
    NotificadorFalso reserva;
    std::unique_ptr<NotificadorComReserva> comReserva;
    montar(false, CarteiraStore::Modo::conta, [&](NotificadorDBus& dbus) -> Notificador& {
        comReserva = std::make_unique<NotificadorComReserva>(dbus, reserva);
        return *comReserva;
    });

    AvisoConta a = aviso("r1", "2026-03-06T12:55:00Z", "carteira");
    a.corpo = QStringLiteral("1 < 2");
    publicar({ a });
    ASSERT_TRUE(esperarAte([&] { return reserva.pedidos.size() == 1; }));
    EXPECT_TRUE(comReserva->usandoReserva());
    // The body arrives raw, because escaping belongs to the D-Bus notifier and not to the request.
    EXPECT_EQ(reserva.pedidos.at(0).corpo, QStringLiteral("1 < 2"));

    // Its click routes like any other.
    navegacao.ir(Pagina::resumo);
    // Emitted in the same thread, this signal is handled before the next line, so no wait is
    // needed, unlike for a click through the bus.
    Q_EMIT reserva.acionado(reserva.pedidos.at(0).userInfo, Notificador::acaoPadrao());
    EXPECT_EQ(navegacao.pagina(), Pagina::carteira);
    EXPECT_EQ(janelasMostradas, 1);

    // The tray's balloon needs a shown tray icon.
    NotificadorBandeja bandeja;
    bool pode = true;
    bandeja.garantirPermissao().entao([&](const Resultado<bool, Interrompida>& r) { pode = r && *r; });
    ASSERT_TRUE(esperarAte([&] { return !pode; }));
    centro.reset(); // before the notifiers of this test go
}

// In the demo mode the timer still fires, but its ticks have to leave the store alone. The test
// counts ticks itself, since an absent reload means something only after ticks have happened:
// three pass while the number of loads stays where publicar left it. Neither key is written, and
// the seen alert v causes no close call.
TEST_F(CentralAvisosTest, TheDemoPostsNothingAndItsTimerReloadsNothing)
{
    montar(true, CarteiraStore::Modo::demonstracao);
    centro->definirIntervalo(5ms);
    auto* timer = centro->findChild<QTimer*>();
    ASSERT_TRUE(timer);
    int tiques = 0;
    QObject::connect(timer, &QTimer::timeout, [&] { ++tiques; });

    AvisoConta visto = aviso("v");
    visto.visto = true;
    publicar({ aviso("a"), visto });
    // The size of avisosLimites serves as the count of list loads, taken after the one made by
    // publicar.
    const qsizetype cargas = servico->avisosLimites.size();
    ASSERT_TRUE(esperarAte([&] { return tiques >= 3; }));
    EXPECT_EQ(servico->avisosLimites.size(), cargas);
    EXPECT_FALSE(padroes.contem(CentralAvisos::chaveIniciado()));
    EXPECT_FALSE(padroes.contem(CentralAvisos::chaveMostrados()));
    passarEventos();
    EXPECT_EQ(servidor.perguntasCapacidades, 0);
    EXPECT_TRUE(servidor.fechadas.isEmpty());
}

TEST_F(CentralAvisosTest, TheTimerReloadsTheAccountsAlertsAndStartsOnce)
{
    montar();
    // Since montar has already called iniciar, this second call must not add another timer.
    centro->iniciar(*store, navegacao);
    EXPECT_EQ(centro->findChildren<QTimer*>().size(), 1);
    EXPECT_TRUE(centro->temporizadorAtivo());
    // In milliseconds: 15 × 60 × 1000 = 900000, a quarter of an hour.
    EXPECT_EQ(centro->findChild<QTimer*>()->interval(), 900000);

    publicar({ aviso("a") });
    const qsizetype cargas = servico->avisosLimites.size();
    centro->definirIntervalo(5ms);
    // Each reload publishes the list again and the centre evaluates it.
    ASSERT_TRUE(esperarAte([&] { return servico->avisosLimites.size() >= cargas + 2; }));
    // After at least two reloads of the same list the id is still recorded just once.
    EXPECT_EQ(mostrados(), lista({ "a" }));
}

TEST_F(CentralAvisosTest, ForgettingTheAccountStartsAFirstRunAgain)
{
    jaIniciado();
    montar();
    publicar({ aviso("a") });
    ASSERT_TRUE(esperarNotificacoes(1));
    // Fills every account key, including those this run did not write, so that one left behind by
    // the cleaning shows up below.
    for (const QString& chave : CentralAvisos::chavesDaConta())
        padroes.definirBooleano(chave, true);
    // A key outside the account's set has to survive.
    padroes.definirTexto(QStringLiteral("carteira.outra"), QStringLiteral("fica"));

    centro->esquecerConta();
    for (const QString& chave : CentralAvisos::chavesDaConta())
        EXPECT_FALSE(padroes.contem(chave)) << qPrintable(chave);
    EXPECT_TRUE(padroes.contem(QStringLiteral("carteira.outra")));

    publicar({ aviso("a"), aviso("b") });
    passarEventos();
    // With the first-run mark gone, a and b are both recorded and neither is posted, though b is
    // new; the total stays at the one from before.
    EXPECT_EQ(servidor.notificacoes.size(), 1);
    EXPECT_EQ(mostrados(), lista({ "a", "b" }));
}

// The notifier is built while the name has no owner, and the service appears only afterwards. Both
// directions must still work, the post and the click signal, so neither may depend on who owned
// the name at construction.
TEST_F(CentralAvisosTest, AServiceThatStartsAfterTheProgramIsHeardToo)
{
    jaIniciado();
    montar(false);
    ASSERT_TRUE(barramento.servir(servidor));
    publicar({ aviso("n1", "2026-03-06T12:55:00Z", "noticias") });
    ASSERT_TRUE(esperarNotificacoes(1));
    servidor.acionar(servidor.notificacoes.at(0).id, QStringLiteral("default"));
    ASSERT_TRUE(esperarAte([&] { return navegacao.pagina() == Pagina::noticias; }));
}
