/*
 * Checks the rules behind the alert banners: which alerts are shown, how the list of handled ids
 * is kept, and the labels, categories and keys that go with them. The present is passed in as a
 * fixed instant and the alerts come from the aviso helper, so results do not depend on the
 * machine's clock. The functions are called on plain lists, with no alert centre or notifier
 * created.
 */
#include "Avisos/Avisos.h"

#include "Avisos/CentralAvisos.h"
#include "Avisos/Notificador.h"

#include <gtest/gtest.h>

namespace {

// 6 March 2026, 13:00 UTC.
const QDateTime agora(QDate(2026, 3, 6), QTime(13, 0), Qt::UTC);

// The defaults describe an alert that passes whenever its date fits: delivered and unseen. A null
// date leaves the field untouched, while an empty string is stored as such; the tests below use
// both.
AvisoConta aviso(const char* id, const char* liberado, std::optional<bool> entregue = true,
    std::optional<bool> visto = false, const char* criado = nullptr)
{
    AvisoConta a;
    a.id = QString::fromUtf8(id);
    a.titulo = QStringLiteral("Título ") + a.id;
    a.corpo = QStringLiteral("Corpo");
    a.grupo = QStringLiteral("proventos");
    if (liberado)
        a.liberado_em = QString::fromUtf8(liberado);
    if (criado)
        a.criado_em = QString::fromUtf8(criado);
    a.entregue = entregue;
    a.visto = visto;
    return a;
}

QStringList ids(const QList<AvisoConta>& avisos)
{
    QStringList r;
    for (const AvisoConta& a : avisos)
        r.append(a.id);
    return r;
}

QStringList lista(std::initializer_list<const char*> itens)
{
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromUtf8(i));
    return r;
}

} // namespace

TEST(ParaBanner, KeepsDeliveredUnseenNewAlertsInsideTheWindow)
{
    const QList<AvisoConta> avisos = {
        aviso("agora", "2026-03-06T13:00:00Z"),
        aviso("cinco-min", "2026-03-06T12:55:00.123Z"),
        aviso("duas-horas", "2026-03-06T11:00:00Z"), // exactly 7200 s: kept
        aviso("duas-horas-e-1", "2026-03-06T10:59:59Z"),
        aviso("tres-horas", "2026-03-06T10:00:00Z"),
        aviso("futuro-299", "2026-03-06T13:04:59Z"),
        aviso("futuro-300", "2026-03-06T13:05:00Z"), // exactly 300 s: kept
        aviso("futuro-301", "2026-03-06T13:05:01Z"),
    };
    // Five alerts fit the window, but at most three are returned. The oldest two, 11:00 and 12:55,
    // fall to the cap, and the rest come out oldest first: 13:00:00, 13:04:59, 13:05:00.
    EXPECT_EQ(ids(Avisos::paraBanner(avisos, {}, agora)), lista({ "agora", "futuro-299", "futuro-300" }));

    // One by one, so the cap does not hide any decision.
    const QStringList mantidos = lista({ "agora", "cinco-min", "duas-horas", "futuro-299", "futuro-300" });
    for (const AvisoConta& a : avisos)
        EXPECT_EQ(Avisos::paraBanner({ a }, {}, agora).size(), mantidos.contains(a.id) ? 1 : 0)
            << qPrintable(a.id);

    // The cases about delivery and viewing use 12:59, well inside the window, so the date cannot
    // be the cause of the refusal.
    struct Caso {
        AvisoConta aviso;
        const char* porque;
    } recusados[] = {
        { aviso("x", "2026-03-06T12:59:00Z", std::nullopt), "delivery unknown" },
        { aviso("x", "2026-03-06T12:59:00Z", false), "not delivered" },
        { aviso("x", "2026-03-06T12:59:00Z", true, true), "seen" },
        { aviso("x", nullptr), "no date" },
        { aviso("x", "", true, false, ""), "empty dates" },
        { aviso("x", "06/03/2026 12:59"), "unreadable" },
    };
    for (const Caso& c : recusados)
        EXPECT_TRUE(Avisos::paraBanner({ c.aviso }, {}, agora).isEmpty()) << c.porque;
    // Seen unknown counts as unseen.
    EXPECT_EQ(
        Avisos::paraBanner({ aviso("x", "2026-03-06T12:59:00Z", true, std::nullopt) }, {}, agora).size(), 1);
    // Already handled.
    EXPECT_TRUE(
        Avisos::paraBanner({ aviso("x", "2026-03-06T12:59:00Z") }, { QStringLiteral("x") }, agora).isEmpty());
}

// The creation date replaces a release that cannot be read, but does not overrule one that can:
// released 25 hours ago, the last alert is refused although it was created one hour ago.
TEST(ParaBanner, FallsBackToCreationWhenTheReleaseIsEmptyOrUnreadable)
{
    EXPECT_EQ(
        Avisos::paraBanner({ aviso("x", "", true, false, "2026-03-06T12:00:00Z") }, {}, agora).size(), 1);
    EXPECT_EQ(
        Avisos::paraBanner({ aviso("x", "ontem", true, false, "2026-03-06T12:00:00Z") }, {}, agora).size(),
        1);
    // A readable release decides, even when the creation would fit.
    EXPECT_TRUE(Avisos::paraBanner(
        { aviso("x", "2026-03-05T12:00:00Z", true, false, "2026-03-06T12:00:00Z") }, {}, agora)
                    .isEmpty());
}

TEST(ParaBanner, TheThreeNewestOldestFirstWithTiesInListOrder)
{
    // The input order is mixed, so the result has to come from the dates: a (12:10) and b (12:20)
    // are dropped, and c, d, e follow oldest first.
    const QList<AvisoConta> avisos = {
        aviso("e", "2026-03-06T12:50:00Z"),
        aviso("a", "2026-03-06T12:10:00Z"),
        aviso("d", "2026-03-06T12:40:00Z"),
        aviso("b", "2026-03-06T12:20:00Z"),
        aviso("c", "2026-03-06T12:30:00Z"),
    };
    EXPECT_EQ(ids(Avisos::paraBanner(avisos, {}, agora)), lista({ "c", "d", "e" }));

    // Dates are compared as instants, not as text. The first three are equal, so they keep their
    // list order, and s, half an hour older, is the one dropped.
    const QList<AvisoConta> empatados = {
        aviso("p", "2026-03-06T12:30:00Z"),
        aviso("q", "2026-03-06T12:30:00.000Z"),
        aviso("r", "2026-03-06T09:30:00-03:00"), // the same instant
        aviso("s", "2026-03-06T12:00:00Z"),
    };
    EXPECT_EQ(ids(Avisos::paraBanner(empatados, {}, agora)), lista({ "p", "q", "r" }));
}

// The first list is what was stored, the second what has just been handled, and the number is the
// cap. An id present in both leaves its old place and goes to the end, and repeats collapse into
// one.
TEST(Historico, MovesRehandledIdsToTheEndAndKeepsTheNewest)
{
    EXPECT_EQ(Avisos::historico({}, {}, 400), QStringList {});
    EXPECT_EQ(
        Avisos::historico(lista({ "a", "b", "c" }), lista({ "b", "d" }), 400), lista({ "a", "c", "b", "d" }));
    EXPECT_EQ(
        Avisos::historico(lista({ "a", "a", "b" }), lista({ "c", "c" }), 400), lista({ "a", "b", "c" }));
    // Trimming takes from the front: a, b, c, d with a cap of 2 leaves c, d.
    EXPECT_EQ(Avisos::historico(lista({ "a", "b", "c" }), lista({ "d" }), 2), lista({ "c", "d" }));

    QStringList guardados;
    for (int i = 0; i < 450; ++i)
        guardados.append(QStringLiteral("id-%1").arg(i));
    // Moving id-10 to the end keeps the total at 450, so 50 must go from the front: id-0 to id-9
    // and id-11 to id-50. That leaves id-51 first, id-449 at 398 and id-10 at 399.
    const QStringList r = Avisos::historico(guardados, lista({ "id-10" }), 400);
    ASSERT_EQ(r.size(), 400);
    EXPECT_EQ(r.first(), QStringLiteral("id-51"));
    EXPECT_EQ(r.at(398), QStringLiteral("id-449"));
    EXPECT_EQ(r.last(), QStringLiteral("id-10"));
}

TEST(TituloAcao, OneLabelPerDestination)
{
    using D = AvisoConta::Destino;
    EXPECT_EQ(Avisos::tituloAcao(D::proventos), QStringLiteral("See Dividend"));
    EXPECT_EQ(Avisos::tituloAcao(D::carteira), QStringLiteral("See Portfolio"));
    EXPECT_EQ(Avisos::tituloAcao(D::noticias), QStringLiteral("Open News"));
    EXPECT_EQ(Avisos::tituloAcao(D::patrimonio), QStringLiteral("See Net Worth"));
    EXPECT_EQ(Avisos::tituloAcao(D::composicao), QStringLiteral("See Allocation"));
    EXPECT_EQ(Avisos::tituloAcao(D::ativo), QStringLiteral("See Asset"));
    EXPECT_EQ(Avisos::tituloAcao(D::inicio), QStringLiteral("Open Overview"));

    const QList<CategoriaAviso> categorias = CentralAvisos::categorias();
    // Seven categories, as many as the labels above. The first and last entries pin both the order
    // and the shape: category id, action id, button label.
    ASSERT_EQ(categorias.size(), 7);
    EXPECT_EQ(categorias.first(),
        (CategoriaAviso { QStringLiteral("carteira.aviso.proventos"), QStringLiteral("carteira.aviso.abrir"),
            QStringLiteral("See Dividend") }));
    EXPECT_EQ(categorias.last(),
        (CategoriaAviso { QStringLiteral("carteira.aviso.inicio"), QStringLiteral("carteira.aviso.abrir"),
            QStringLiteral("Open Overview") }));
}

// The comparison covers order as well as content. AppDelegateTest.cpp expects a sign-out to remove
// these same six keys, so a change to the list concerns both tests.
TEST(ChavesDaConta, TheSixKeysInOrder)
{
    EXPECT_EQ(CentralAvisos::chavesDaConta(),
        lista({ "carteira.avisos.conta.mostrados", "carteira.avisos.conta.iniciado",
            "carteira.avisos.enviados", "carteira.avisos.iniciado", "carteira.avisos.eventoIgnorado",
            "carteira.avisos.eventoMantido" }));
}
