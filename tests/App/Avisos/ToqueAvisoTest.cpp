/*
 * Checks how an alert becomes a notification request and how a click finds its way back. The route
 * is flattened into a map of texts that travels with the notification, and the click rebuilds the
 * route from that map. CentralAvisos::pedido puts title, body and category around the same map. No
 * bus, store or event loop is involved.
 */
#include "Avisos/ToqueAviso.h"

#include "Avisos/CentralAvisos.h"
#include "Avisos/Notificador.h"

#include <gtest/gtest.h>

namespace {

using Mapa = QMap<QString, QString>;

// The body holds < and &, so a test can see whether they were escaped too early, and an amount, so
// it can see whether hiding works.
AvisoConta aviso(std::optional<AvisoConta::Rota> rota)
{
    AvisoConta a;
    a.id = QStringLiteral("a1");
    a.titulo = QStringLiteral("PETR4 paid R$ 120,00");
    a.corpo = QStringLiteral("R$ 120,00 <b>credited</b> & more");
    a.grupo = QStringLiteral("proventos");
    a.rota = std::move(rota);
    return a;
}

} // namespace

TEST(ToqueAviso, TheMapCarriesTheRouteAndReadsBack)
{
    // Without a route the map still names a destination, inicio, and has no keys for the other
    // parts.
    EXPECT_EQ(ToqueAviso::userInfo(aviso(std::nullopt)),
        (Mapa { { QStringLiteral("aviso_id"), QStringLiteral("a1") },
            { QStringLiteral("destino"), QStringLiteral("inicio") } }));

    // Destinations are matched with their case: Proventos is not proventos, so it falls back to
    // inicio.
    AvisoConta::Rota estranha;
    estranha.destino = QStringLiteral("Proventos");
    EXPECT_EQ(
        ToqueAviso::userInfo(aviso(estranha)).value(QStringLiteral("destino")), QStringLiteral("inicio"));

    AvisoConta::Rota r;
    r.destino = QStringLiteral("proventos");
    r.ticker = QStringLiteral("petr4");
    r.evento_id = Json::TextoOuNumero { QStringLiteral("PETR4:2026") };
    r.artigo_id = Json::TextoOuNumero { QStringLiteral("12") };
    r.card = QStringLiteral("proximos");
    r.ativo_id = Json::TextoOuNumero { QStringLiteral("9") };
    // The ticker keeps its lower case, and the ids are held as texts because the map carries only
    // texts, so the route read back equals r.
    const Mapa mapa = ToqueAviso::userInfo(aviso(r));
    EXPECT_EQ(mapa,
        (Mapa {
            { QStringLiteral("aviso_id"), QStringLiteral("a1") },
            { QStringLiteral("destino"), QStringLiteral("proventos") },
            { QStringLiteral("ticker"), QStringLiteral("petr4") },
            { QStringLiteral("evento_id"), QStringLiteral("PETR4:2026") },
            { QStringLiteral("artigo_id"), QStringLiteral("12") },
            { QStringLiteral("card"), QStringLiteral("proximos") },
            { QStringLiteral("ativo_id"), QStringLiteral("9") },
        }));
    EXPECT_EQ(ToqueAviso::deUserInfo(mapa), (ToqueAviso { QStringLiteral("a1"), r }));
}

TEST(ToqueAviso, OnlyNonEmptyTextsCount)
{
    // The numbers 4 and 12.0 could be converted to text but are dropped instead; the empty
    // aviso_id and evento_id and the list in card read as missing too.
    const QVariantMap mapa {
        { QStringLiteral("aviso_id"), QString() },
        { QStringLiteral("destino"), QStringLiteral("ativo") },
        { QStringLiteral("ticker"), 4 },
        { QStringLiteral("evento_id"), QStringLiteral("") },
        { QStringLiteral("artigo_id"), QVariant(12.0) },
        { QStringLiteral("card"), QStringList { QStringLiteral("x") } },
        { QStringLiteral("outra"), QStringLiteral("y") },
    };
    const ToqueAviso t = ToqueAviso::deUserInfo(mapa);
    EXPECT_FALSE(t.avisoId);
    EXPECT_EQ(t.rota.destino, QStringLiteral("ativo"));
    EXPECT_FALSE(t.rota.ticker);
    EXPECT_FALSE(t.rota.evento_id);
    EXPECT_FALSE(t.rota.artigo_id);
    EXPECT_FALSE(t.rota.card);
    EXPECT_FALSE(t.rota.ativo_id);
    EXPECT_EQ(ToqueAviso::deUserInfo(QVariantMap {}), ToqueAviso {});
}

TEST(PedidoAviso, TheRequestOfAnAlert)
{
    AvisoConta::Rota r;
    r.destino = QStringLiteral("ativo");
    AvisoConta a = aviso(r);
    a.corpo_sem_valores = QStringLiteral("A dividend was credited");

    const PedidoAviso p = CentralAvisos::pedido(a, false);
    // The identifier is the alert's id behind a prefix, a1 giving aviso-a1; the category likewise
    // ends in the destination.
    EXPECT_EQ(p.identificador, QStringLiteral("aviso-a1"));
    EXPECT_EQ(p.titulo, QStringLiteral("PETR4 paid R$ 120,00"));
    EXPECT_EQ(
        p.corpo, QStringLiteral("R$ 120,00 <b>credited</b> & more")); // escaped by the notifier that needs it
    EXPECT_EQ(p.grupo, QStringLiteral("proventos"));
    EXPECT_EQ(p.categoria, QStringLiteral("carteira.aviso.ativo"));
    EXPECT_EQ(p.userInfo, ToqueAviso::userInfo(a));

    EXPECT_EQ(CentralAvisos::pedido(a, true).corpo, QStringLiteral("A dividend was credited"));
    // Hidden values and no value-free body: the title alone, never the amounts.
    a.corpo_sem_valores = QString();
    EXPECT_EQ(CentralAvisos::pedido(a, true).corpo, QString());
    // Absent and empty differ in the optional, yet both have to give an empty body.
    a.corpo_sem_valores.reset();
    EXPECT_EQ(CentralAvisos::pedido(a, true).corpo, QString());

    // An unknown destination and no route at all end in the same category, matching the fallback
    // in the map.
    a.rota->destino = QStringLiteral("desconhecido");
    EXPECT_EQ(CentralAvisos::pedido(a, false).categoria, QStringLiteral("carteira.aviso.inicio"));
    a.rota.reset();
    EXPECT_EQ(CentralAvisos::pedido(a, false).categoria, QStringLiteral("carteira.aviso.inicio"));
}
