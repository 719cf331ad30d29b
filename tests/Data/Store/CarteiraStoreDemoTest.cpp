// The store over the real demo service and its compiled-in samples: the whole
// demo loads into every section without an error.

#include "Base/Fuso.h"
#include "Base/Padroes.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StoreDemo : public ::testing::Test {
protected:
    // The store as the program builds it signed out: the demo from its factory.
    CarteiraStore& criar(CarteiraStore::Modo modo)
    {
        store = std::make_unique<CarteiraStore>(
            fabrica(), modo, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
        return *store;
    }

    // A Sunday across a month end from the recording.
    RelogioTeste relogio { QDateTime(QDate(2026, 12, 6), QTime(14, 0), Fuso::saoPaulo()) };
    Padroes padroes;
    CarteiraStore::FabricaDemo fabrica
        = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    std::unique_ptr<CarteiraStore> store;
};

void demoCompleta(CarteiraStore& s)
{
    EXPECT_EQ(s.modo(), CarteiraStore::Modo::demonstracao);
    EXPECT_FALSE(s.carregando());
    EXPECT_EQ(s.erro(), std::nullopt);
    EXPECT_EQ(s.erroProventos(), std::nullopt);
    EXPECT_EQ(s.erroNoticias(), std::nullopt);
    EXPECT_EQ(s.erroSemCarteira(), std::nullopt);
    EXPECT_EQ(s.erroSemProventos(), std::nullopt);
    EXPECT_EQ(s.erroSemNoticias(), std::nullopt);
    EXPECT_TRUE(s.temDados());
    EXPECT_TRUE(s.temProventos());
    EXPECT_TRUE(s.temNoticias());

    EXPECT_EQ(s.carteira().ativos.size(), 23);
    EXPECT_EQ(s.carteira().agregados->atual, 89656.91);
    // A Sunday: the day figures are Friday's session.
    EXPECT_EQ(s.carteira().cotacoes->data_pregao, QStringLiteral("2026-12-04"));
    EXPECT_GT(s.proventos().eventos.size(), 100);
    EXPECT_EQ(s.noticias().artigos.size(), 18);
    ASSERT_TRUE(s.metas());
    EXPECT_EQ(s.metaPatrimonio(), 250000.0);
    EXPECT_EQ(s.metaAlocacao()->size(), 8);
    EXPECT_EQ(s.ativo(QStringLiteral("TESOURO-SELIC-2029"))->rf->vencimento, QStringLiteral("2027-01-15"));
    EXPECT_TRUE(dynamic_cast<ServicoPatrimonio*>(&s.service()));
    EXPECT_FALSE(s.service().gravaNoServidor());

    // The extras follow on their own.
    ASSERT_TRUE(esperarAte([&] { return s.avisos().size() == 5 && s.perfil().has_value(); }));
    EXPECT_EQ(s.avisosNaoVistos(), 2);
    EXPECT_TRUE(s.avisosDisponiveis());
    EXPECT_TRUE(s.naoLidas().isEmpty());
}

TEST_F(StoreDemo, TheWholeDemoLoadsWithoutASectionError)
{
    CarteiraStore& s = criar(CarteiraStore::Modo::demonstracao);
    ASSERT_TRUE(esperar(s.carregar()));
    demoCompleta(s);

    ASSERT_TRUE(esperar(s.carregarResumoNoticias(7)));
    ASSERT_TRUE(s.resumoNoticias());
    EXPECT_EQ(s.resumoNoticias()->fatos_relevantes, 2);
}

TEST_F(StoreDemo, OpeningTheDemoWhileSignedOutLoadsItWhole)
{
    CarteiraStore& s = criar(CarteiraStore::Modo::semConta);
    ASSERT_TRUE(esperar(s.carregar()));
    EXPECT_FALSE(s.temDados());
    ASSERT_TRUE(esperar(s.verDemonstracao()));
    demoCompleta(s);
}

} // namespace
