/*
 * Checks one portfolio position from its JSON to the values shown on screen. The first tests
 * decode and write back, separating fields whose wrong type refuses the whole position from those
 * that only come out empty. The later ones take decoded positions and check the names, the day's
 * change in percent and in reais, and last how a class name picks a TipoCadastro. Most inputs are
 * JSON text, so the derived values are tested through the same decoding.
 */
#include "Registros/Ativo.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// For positions that must decode; rows expected to fail call Json::ler directly and look at the
// result.
Ativo ativo(const char* texto)
{
    return lerOk<Ativo>(texto);
}

TEST(Ativo, TickerOnlyReadsAndWritesBackAsTickerOnly)
{
    const Ativo a = ativo(R"({"ticker": "PETR4"})");
    EXPECT_EQ(a, Ativo{.ticker = QStringLiteral("PETR4")});
    // Absent fields are left out on writing, not written as null.
    EXPECT_EQ(escritoOk(a), json(R"({"ticker": "PETR4"})"));
}

TEST(Ativo, OptionalFieldOfAnotherKindFailsThePosition)
{
    // One wrong type anywhere in these fields refuses the position, even as deep as
    // rf.projetado.valor. Day counts must be whole numbers, so 30.5 fails, and numbers in quotes
    // aren't converted.
    for (const char* ruim : {
             R"({})",
             R"({"ticker": null})",
             R"({"ticker": 4})",
             R"({"ticker": "PETR4", "qtd": "10"})",
             R"({"ticker": "PETR4", "evento_suspeito": 1})",
             R"({"ticker": "PETR4", "outros": {"dias_corridos": 2.5}})",
             R"({"ticker": "PETR4", "rf": {"dias_para_vencer": 30.5}})",
             R"({"ticker": "PETR4", "rf": []})",
             R"({"ticker": "PETR4", "fundo": {"preco_cota_atual": "1"}})",
             R"({"ticker": "PETR4", "rf": {"projetado": {"valor": "1"}}})",
         }) {
        EXPECT_FALSE(Json::ler<Ativo>(json(ruim))) << ruim;
    }
}

TEST(Ativo, WrappedFieldsEmptyOnlyThemselves)
{
    // Unlike qtd, where "10" refuses the position, a quoted peso is simply dropped. A nested
    // object goes as a whole: a faixa_52s with only its minima isn't kept half filled.
    EXPECT_FALSE(ativo(R"({"ticker": "PETR4", "peso": "10"})").peso);
    EXPECT_FALSE(ativo(R"({"ticker": "PETR4", "faixa_52s": {"minima": 10}})").faixa_52s);
    EXPECT_EQ(ativo(R"({"ticker": "PETR4", "faixa_52s": {"minima": 10, "maxima": 20}})").faixa_52s,
              (Faixa52{10, 20}));
    EXPECT_FALSE(ativo(R"({"ticker": "PETR4", "encerrado": {"motivo": "x"}})").encerrado);

    // The second signal in the first row lacks its gravidade, and that empties the whole list, the
    // good first signal included.
    for (const char* sinais : {
             R"({"ticker": "A", "sinais": [{"tipo": "t", "gravidade": "alta", "texto": "x"}, {"tipo": "t", "texto": "y"}]})",
             R"({"ticker": "A", "sinais": null})",
             R"({"ticker": "A", "sinais": 5})",
             R"({"ticker": "A"})",
         }) {
        EXPECT_FALSE(ativo(sinais).sinais) << sinais;
    }
}

TEST(Ativo, DetailsRoundTripWithOnlyWhatTheyHold)
{
    const Ativo e = ativo(R"({"ticker": "X", "encerrado": {"motivo": "x", "texto": "y"}, "rf": {}})");
    ASSERT_TRUE(e.encerrado);
    EXPECT_FALSE(e.encerrado->sucessor);
    // An empty "rf" object is present with nothing in it, which is not the same as absent, and it
    // must be written back as {}.
    EXPECT_EQ(e.rf, Ativo::RendaFixa{});
    EXPECT_EQ(escritoOk(e), json(R"({"ticker": "X", "encerrado": {"motivo": "x", "texto": "y"}, "rf": {}})"));
}

TEST(Ativo, EveryFieldRoundTrips)
{
    // A field is covered here only if it appears in this text, so one added to Ativo needs a value
    // here too.
    const char* texto = R"({
        "ticker": "HGLG11", "nome": "CSHG Logística", "classe": "FIIs", "qtd": 12.5, "pm": 160.1,
        "preco": 165.3, "valorAtual": 2066.25, "investido": 2001.25, "lucroAbs": 65, "lucroPct": 3.25,
        "varPct": 0.4, "proventos12m": 180.4, "yoc": 9.01, "setor": "Logística", "tipo": "Tijolo",
        "perfil": "Renda", "pl": 8.1, "pvp": 0.98, "dy": 8.7, "roe": 12.2, "preco_fonte": "live",
        "preco_data": "2026-03-05", "evento_suspeito": true, "evento_fator": 10, "razao_pm_preco": 0.97,
        "rf": {"tipo": "CDB", "indexador": "CDI", "taxa": 110, "vencimento": "2028-01-03",
               "emissor": "Banco X", "acumulado_pct": 12.1, "benchmark_cdi_pct": 11.9, "vs_cdi_pct": 101.7,
               "dias_para_vencer": 400, "projetado": {"valor": 1200, "pct": 20}},
        "fundo": {"tipo": "acoes", "dt_compra": "2024-01-02", "preco_cota_atual": 1.5, "preco_cota_compra": 1.2},
        "outros": {"dt_compra": "2024-01-02", "juros_anual": 12, "dias_corridos": 800},
        "impactoDia": 8.2, "peso": 4.4, "cotacao_fonte": "b3",
        "sinais": [{"tipo": "pvp", "gravidade": "baixa", "texto": "Abaixo do valor patrimonial"}],
        "faixa_52s": {"minima": 150, "maxima": 170}, "cotado_em": "2026-03-05T14:29:00Z",
        "encerrado": {"motivo": "incorporacao", "sucessor": "HGLG12", "ultimo_pregao": "2026-03-01",
                      "texto": "Incorporado", "detalhe": "1:1"}
    })";
    const Ativo a = ativo(texto);
    EXPECT_EQ(escritoOk(a), json(texto));
    // Reading the written form again shows that no value was lost or changed on the way.
    EXPECT_EQ(Json::ler<Ativo>(escritoOk(a)).valor(), a);

    Ativo b = a;
    // One differing field is enough to make two positions unequal.
    b.cotado_em = QStringLiteral("2026-03-05T14:30:00Z");
    EXPECT_NE(a, b);
}

TEST(Ativo, NomeExibicaoAndSubtitulo)
{
    // A name that is empty or equals the ticker without regard to case is no name. "straße"
    // matches "STRASSE" only when ß is expanded to two letters, so comparing letter by letter
    // isn't enough. A single space does count as a name. For fixed income, funds and cash the name
    // takes the ticker's place in the list, so there is no subtitle; without a usable name, as in
    // CDB2, the list falls back on the ticker.
    struct Caso {
        const char* json;
        std::optional<const char*> nome, subtitulo;
        const char* naLista;
    } casos[] = {
        {R"({"ticker": "PETR4", "nome": "Petrobras"})", "Petrobras", "Petrobras", "PETR4"},
        {R"({"ticker": "PETR4", "nome": "petr4"})", std::nullopt, std::nullopt, "PETR4"},
        {R"({"ticker": "AÇÃO3", "nome": "ação3"})", std::nullopt, std::nullopt, "AÇÃO3"},
        {R"({"ticker": "STRASSE", "nome": "straße"})", std::nullopt, std::nullopt, "STRASSE"},
        {R"({"ticker": "PETR4", "nome": ""})", std::nullopt, std::nullopt, "PETR4"},
        {R"({"ticker": "PETR4"})", std::nullopt, std::nullopt, "PETR4"},
        {R"({"ticker": "PETR4", "nome": " "})", " ", " ", "PETR4"},
        {R"({"ticker": "CDB1", "nome": "CDB Banco", "classe": "Renda Fixa"})", "CDB Banco", std::nullopt,
            "CDB Banco"},
        {R"({"ticker": "CDB2", "nome": "cdb2", "classe": "Renda fixa"})", std::nullopt, std::nullopt, "CDB2"},
        {R"({"ticker": "BTC", "nome": "Bitcoin", "classe": "Cripto"})", "Bitcoin", "Bitcoin", "BTC"},
        {R"({"ticker": "F1", "nome": "Fundo", "classe": "Fundos"})", "Fundo", std::nullopt, "Fundo"},
        {R"({"ticker": "C", "nome": "Conta", "classe": "Caixa"})", "Conta", std::nullopt, "Conta"},
    };
    for (const auto& c : casos) {
        const Ativo a = ativo(c.json);
        const auto esperado = [](std::optional<const char*> s) {
            return s ? std::optional<QString>(QString::fromUtf8(*s)) : std::nullopt;
        };
        EXPECT_EQ(a.nomeExibicao(), esperado(c.nome)) << c.json;
        EXPECT_EQ(a.subtitulo(), esperado(c.subtitulo)) << c.json;
        EXPECT_EQ(a.nomeNaLista(), QString::fromUtf8(c.naLista)) << c.json;
    }
}

TEST(Ativo, VarDia)
{
    // The change counts only when preco_fonte is absent or exactly "live"; an empty string isn't
    // absent and blocks it. Crypto and fixed income have none, whatever varPct says, and
    // cotacao_fonte plays no part.
    struct Caso {
        const char* json;
        std::optional<double> varDia;
    } casos[] = {
        {R"({"ticker": "A", "varPct": 2})", 2},
        {R"({"ticker": "A", "varPct": 2, "preco_fonte": "live"})", 2},
        {R"({"ticker": "A", "varPct": 2, "preco_fonte": "Live"})", std::nullopt},
        {R"({"ticker": "A", "varPct": 2, "preco_fonte": "fechamento"})", std::nullopt},
        {R"({"ticker": "A", "varPct": 2, "preco_fonte": ""})", std::nullopt},
        {R"({"ticker": "A", "varPct": 2, "classe": "FIIs"})", 2},
        {R"({"ticker": "A", "varPct": 2, "classe": "Cripto"})", std::nullopt},
        {R"({"ticker": "A", "varPct": 2, "classe": "Renda Fixa"})", std::nullopt},
        {R"({"ticker": "A", "classe": "Ações"})", std::nullopt},
        {R"({"ticker": "A", "varPct": 2, "cotacao_fonte": "x"})", 2},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ativo(c.json).varDia(), c.varDia) << c.json;
}

TEST(Ativo, VariacaoDiaReais)
{
    // The result is today's value minus yesterday's, with yesterday's being today's divided by 1 +
    // varPct/100: 1100 at 10% was 1000, so 100. Without valorAtual the value is qtd times preco,
    // or times pm when there is no preco: 10 × 50 = 500 at 25% was 400, again 100. At -100% the
    // divisor is zero and below that negative, so both give 0.
    struct Caso {
        const char* json;
        double reais;
    } casos[] = {
        {R"({"ticker": "A", "valorAtual": 1100, "varPct": 10})", 100},
        {R"({"ticker": "A", "qtd": 10, "pm": 50, "varPct": 25})", 100},
        {R"({"ticker": "A", "qtd": 10, "preco": 55, "pm": 50, "varPct": 10})", 50},
        {R"({"ticker": "A", "preco": 55, "varPct": 10})", 0},
        {R"({"ticker": "A", "valorAtual": 1100, "varPct": -100})", 0},
        {R"({"ticker": "A", "valorAtual": 1100, "varPct": -150})", 0},
        {R"({"ticker": "A", "valorAtual": 1100})", 0},
        {R"({"ticker": "A", "valorAtual": 1100, "varPct": 10, "classe": "Cripto"})", 0},
    };
    // Dividing by 1.1 isn't exact in binary, so the results are compared with a tolerance.
    for (const auto& c : casos)
        EXPECT_NEAR(ativo(c.json).variacaoDiaReais(), c.reais, 1e-9) << c.json;

    // JSON has no NaN, so the field is set by hand. Comparisons with NaN are false, so a plain
    // test for a divisor at or below zero would let it through.
    Ativo nan{.ticker = QStringLiteral("A")};
    nan.valorAtual = 100;
    nan.varPct = std::nan("");
    EXPECT_EQ(nan.variacaoDiaReais(), 0);
}

TEST(TipoCadastro, FromClassName)
{
    // Names match exactly, with two spellings accepted for fixed income. Anything else, including
    // an absent class, other capitals or a leading space, ends up as bolsa.
    struct Caso {
        std::optional<const char*> classe;
        TipoCadastro tipo;
    } casos[] = {
        {std::nullopt, TipoCadastro::bolsa},
        {"Renda Fixa", TipoCadastro::rendaFixa},
        {"Renda fixa", TipoCadastro::rendaFixa},
        {"RENDA FIXA", TipoCadastro::bolsa},
        {" Renda Fixa", TipoCadastro::bolsa},
        {"Fundos", TipoCadastro::fundos},
        {"Outros", TipoCadastro::outros},
        {"Caixa", TipoCadastro::outros},
        {"Cripto", TipoCadastro::cripto},
        {"Ações", TipoCadastro::bolsa},
        {"FIIs", TipoCadastro::bolsa},
        {"", TipoCadastro::bolsa},
    };
    for (const auto& c : casos) {
        const auto classe = c.classe ? std::optional<QString>(QString::fromUtf8(*c.classe)) : std::nullopt;
        EXPECT_EQ(TipoCadastro::deClasse(classe), c.tipo) << (c.classe ? *c.classe : "absent");
    }
}

TEST(TipoCadastro, RawValuesAndTitles)
{
    EXPECT_EQ(TipoCadastro::deRawValue(u"bolsa"), TipoCadastro::bolsa);
    EXPECT_EQ(TipoCadastro::deRawValue(u"Bolsa"), std::nullopt);
    QStringList titulos;
    for (TipoCadastro t : TipoCadastro::todos()) {
        EXPECT_EQ(TipoCadastro::deRawValue(t.rawValue()), t);
        EXPECT_EQ(t.id(), t.rawValue());
        titulos << t.titulo();
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Stocks and REITs"), QStringLiteral("Fixed Income"),
                                    QStringLiteral("Funds"), QStringLiteral("Other"), QStringLiteral("Crypto")}));
}

} // namespace
