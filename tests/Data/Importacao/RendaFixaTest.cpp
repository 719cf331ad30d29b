/*
 * Checks how rows of a brokerage spreadsheet become import lines for fixed income and Treasury
 * titles. Rows are built in memory as column-to-cell maps and handed straight to the
 * LeitorImportacao functions, so no spreadsheet file is involved. The two row tests cover the
 * complete conversion, and the later ones cover the pieces it depends on: dates from cells, short
 * institution names and synthetic tickers. The last test feeds a whole sheet through xlsxB3 to
 * show that equal rows are not joined.
 */
#include "Importacao/LeitorImportacao.h"
#include "Impressao.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace RendaFixaTest {

using Linha = PreviaImportacao::Linha;
using PlanilhaXLSX::Aba;

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Text and numeric cells are kept apart because the reader treats them differently: a date may be
// a serial number or written text, and a value may be 2500.1 or "R$ 2.500,10".
Celula T(const char* s)
{
    return Celula::deTexto(q(s));
}

Celula N(double d)
{
    return Celula::deNumero(d);
}

const QString rf = QStringLiteral("Renda Fixa");

// The ticker joins kind, the issuer's first six letters or digits, and the maturity day: "CDB -
// BANCO ABC S/A" with serial 46000 gives CDB-BANCOA-20251209. With no maturity the final hyphen
// remains, and with no issuer an X takes its place. An own code replaces issuer and date, unless
// it is too short or just repeats the first word of the kind text.
TEST(RendaFixaB3, FixedIncomeRows)
{
    struct Caso {
        const char* nome;
        PlanilhaXLSX::Linha linha;
        // Empty when the row must be dropped, which happens if no value can be read from it.
        // Otherwise quantity is 1 and the price is the whole value; the first flag says no rate
        // was found, and a rate of "0,00" counts as none.
        std::optional<Linha> esperada;
    } casos[] = {
        { "kind with issuer, serial maturity, curve value",
            { { q("Tipo"), T("CDB - BANCO ABC S/A") }, { q("Vencimento"), N(46000) },
                { q("Valor Atualizado CURVA"), N(10500) }, { q("Taxa"), N(12.5) } },
            Linha { q("CDB-BANCOA-20251209"), q("CDB — BANCO ABC S/A"), rf, 1, 10500, false, false } },
        { "zero curve value falls to the applied value",
            { { q("Tipo"), T("CDB - BANCO ABC S/A") }, { q("Vencimento"), N(46000) },
                { q("Valor Atualizado CURVA"), N(0) }, { q("Valor Aplicado"), N(10000) } },
            Linha { q("CDB-BANCOA-20251209"), q("CDB — BANCO ABC S/A"), rf, 1, 10000, true, false } },
        { "value written as text",
            { { q("Tipo"), T("LCA") }, { q("Valor"), T("R$ 2.500,10") }, { q("Emissor"), T(" Banco Y ") } },
            Linha { q("LCA-BANCOY-"), q("LCA — Banco Y"), rf, 1, 2500.10, true, false } },
        { "debenture with its own code",
            { { q("Tipo"), T("DEBENTURE") }, { q("Código"), T("petr16a9") }, { q("Valor"), N(1000) } },
            Linha { q("DEBENTURE-PETR16A9"), q("Debênture"), rf, 1, 1000, true, false } },
        { "code equal to the first word is no code",
            { { q("Tipo"), T("ABCDEF12 - EMISSORA") }, { q("Codigo"), T("ABCDEF12") }, { q("Valor"), N(5) } },
            Linha { q("CDB-EMISSO-"), q("CDB — EMISSORA"), rf, 1, 5, true, false } },
        { "code too short is no code",
            { { q("Tipo"), T("CRI - SECURITIZADORA") }, { q("Código"), T("AB12") }, { q("Valor"), N(5) } },
            Linha { q("CRI-SECURI-"), q("CRI — SECURITIZADORA"), rf, 1, 5, true, false } },
        { "unknown kind is CDB", { { q("Produto"), T("LF - BANCO X") }, { q("Valor"), N(7) } },
            Linha { q("CDB-BANCOX-"), q("CDB — BANCO X"), rf, 1, 7, true, false } },
        { "no issuer anywhere",
            { { q("Tipo"), T("LCI") }, { q("Valor"), N(7) }, { q("Data de Vencimento"), T("15/05/2035") } },
            Linha { q("LCI-X-20350515"), q("LCI"), rf, 1, 7, true, false } },
        { "hyphen with nothing after it",
            { { q("Tipo"), T("RDB -") }, { q("Valor"), N(7) }, { q("Emissor"), T("Outro") } },
            Linha { q("RDB-X-"), q("RDB"), rf, 1, 7, true, false } },
        { "rate as zero text", { { q("Tipo"), T("CDB") }, { q("Valor"), N(7) }, { q("Taxa"), T("0,00") } },
            Linha { q("CDB-X-"), q("CDB"), rf, 1, 7, true, false } },
        { "second rate column",
            { { q("Tipo"), T("CDB") }, { q("Valor"), N(7) }, { q("Taxa"), T("") },
                { q("Taxa (%)"), N(110) } },
            Linha { q("CDB-X-"), q("CDB"), rf, 1, 7, false, false } },
        { "kind text from the product argument", { { q("Valor"), N(9) } },
            Linha { q("LIG-BANCOZ-"), q("LIG — BANCO Z"), rf, 1, 9, true, false } },
        { "no value", { { q("Tipo"), T("CDB - X") }, { q("Valor"), T("abc") } }, std::nullopt },
    };
    // The second argument supplies the kind text only for a row with neither Tipo nor Produto,
    // giving LIG-BANCOZ-. In the other cases the row's own column wins, so the same argument can
    // be passed throughout.
    for (const Caso& c : casos)
        EXPECT_EQ(LeitorImportacao::rendaFixa(c.linha, q("LIG - BANCO Z")), c.esperada) << c.nome;
}

// A Treasury row is kept even without a value, with price 0. Price is value over quantity, so 1000
// / 2.5 = 400 and 100 / 3 = 33.333333; a missing or zero quantity becomes 1, and a negative value
// becomes 0. The ticker year comes from the maturity before the name: serial 47000 falls in 2028,
// so "Tesouro Educa+ 2030" gets TD-IPCA2028 but keeps its displayed name. A J marks semiannual
// interest.
TEST(RendaFixaB3, TreasuryRows)
{
    struct Caso {
        const char* produto;
        PlanilhaXLSX::Linha linha;
        Linha esperada;
    } casos[] = {
        { "Tesouro IPCA+ com Juros Semestrais 2035",
            { { q("Instituição"), T("XP INVESTIMENTOS") }, { q("Vencimento"), T("15/05/2035") },
                { q("Quantidade"), N(2.5) }, { q("Valor Aplicado"), N(1000) } },
            { q("TD-IPCAJ2035-XP"), q("Tesouro IPCA+ com Juros Semestrais 2035 — XP"), rf, 2.5, 400, false,
                true } },
        { "Tesouro Prefixado 2029", {},
            { q("TD-PRE2029"), q("Tesouro Prefixado 2029"), rf, 1, 0, false, true } },
        { " Tesouro Selic ", { { q("Quantidade"), N(0) }, { q("Valor"), N(1000) } },
            { q("TD-SELIC"), q("Tesouro Selic"), rf, 1, 1000, false, true } },
        { "Tesouro RendA+ Aposentadoria Extra 2049",
            { { q("Instituicao"), T("Itaú Unibanco") }, { q("Quantidade"), T("3") }, { q("Valor"), N(100) } },
            { q("TD-IPCA2049-ITAU"), q("Tesouro RendA+ Aposentadoria Extra 2049 — ITAU"), rf, 3, 33.333333,
                false, true } },
        { "Tesouro Educa+ 2030", { { q("Vencimento"), N(47000) } },
            { q("TD-IPCA2028"), q("Tesouro Educa+ 2030"), rf, 1, 0, false, true } },
        { "Tesouro IGPM com Juros Semestrais 2031", { { q("Valor Aplicado"), N(-5) } },
            { q("TD-IGPMJ2031"), q("Tesouro IGPM com Juros Semestrais 2031"), rf, 1, 0, false, true } },
        { "Tesouro Selic 2029", { { q("Instituição"), T("BANCO MUITO LONGO SA") }, { q("Valor"), N(1) } },
            { q("TD-SELIC2029-BANCO"), q("Tesouro Selic 2029 — BANCO"), rf, 1, 1, false, true } },
        { "Tesouro Selic 2029",
            { { q("Instituição"), T("BANCOMUITOLONGO") }, { q("Vencimento"), T("2029-03-01") } },
            { q("TD-SELIC2029-BANCOM"), q("Tesouro Selic 2029 — BANCOM"), rf, 1, 0, false, true } },
    };
    // The product name is passed separately from the row, so an empty row still yields a full
    // line. It is trimmed first: " Tesouro Selic " is displayed without its spaces.
    for (const Caso& c : casos)
        EXPECT_EQ(LeitorImportacao::tesouro(c.linha, q(c.produto)), c.esperada) << c.produto;
}

// Serial numbers count only strictly between 20000 and 80000, and fractions round to the nearest
// day, so 45999.5 and 46000.4 both mean 46000. In text, a day written dd/mm/yyyy is preferred over
// an ISO one even when it comes later, and both parts need two digits: "15/5/2035" gives no date.
TEST(RendaFixaB3, DaysFromCells)
{
    struct Caso {
        std::optional<Celula> celula;
        std::optional<QString> dia;
    } casos[] = {
        { std::nullopt, std::nullopt },
        { N(20000), std::nullopt },
        { N(80000), std::nullopt },
        { N(20001), q("1954-10-04") },
        { N(46000), q("2025-12-09") },
        { N(45999.5), q("2025-12-09") },
        { N(46000.4), q("2025-12-09") },
        { N(100000), std::nullopt },
        { T("2035-05-15T00:00:00"), q("2035-05-15") },
        { T(" vence em 15/05/2035 "), q("2035-05-15") },
        { T("2035-05-15 ou 01/02/2030"), q("2030-02-01") },
        { T("15/5/2035"), std::nullopt },
        { T("abc"), std::nullopt },
        { T(""), std::nullopt },
    };
    // The message prints the cell's text, and the check on c.celula is needed there because the
    // first case has no cell to read.
    for (const Caso& c : casos)
        EXPECT_EQ(LeitorImportacao::dataPlanilha(c.celula), c.dia)
            << (c.celula ? c.celula->texto().toStdString() : "");
}

// The short name is the first word, without accents, in capitals and cut to six characters.
// Leading punctuation is passed over, so "  -- Nu Invest" gives NU, and a name with no letters
// gives an empty string.
TEST(RendaFixaB3, ShortInstitutionAndSyntheticTicker)
{
    struct Inst {
        std::optional<QString> nome;
        const char* curto;
    } insts[] = {
        { q("BTG PACTUAL"), "BTG" },
        { q("Itaú Unibanco"), "ITAU" },
        { q(""), "" },
        { std::nullopt, "" },
        { q("  -- Nu Invest"), "NU" },
        { q("BANCOMUITOLONGO"), "BANCOM" },
        { q("--"), "" },
        { q("ção"), "CAO" },
    };
    for (const Inst& i : insts)
        EXPECT_EQ(LeitorImportacao::instituicaoCurta(i.nome), q(i.curto)) << i.curto;

    // Missing parts fall back to CDB and X, while a missing date leaves the closing hyphen. An
    // empty issuer counts as missing.
    EXPECT_EQ(LeitorImportacao::tickerRF(std::nullopt, std::nullopt, std::nullopt), q("CDB-X-"));
    EXPECT_EQ(LeitorImportacao::tickerRF(q("cdb x"), q(""), q("2030-01-15")), q("CDBX-X-20300115"));
    // The whole ticker is cut at 20 characters, which here leaves only 203 of the date. The issuer
    // part drops accented letters instead of converting them, so "Banco Ítaú" becomes BANCOT, yet
    // the kind keeps its Ê. This differs from instituicaoCurta, which turns "Itaú" into ITAU.
    EXPECT_EQ(LeitorImportacao::tickerRF(q("Debênture"), q("Banco Ítaú"), q("2030-01-15")),
        q("DEBÊNTURE-BANCOT-203"));
}

// Two separate titles can look identical once reduced to kind and issuer. The reader must
// therefore return both lines with the same ticker, and leave adding or skipping them to whoever
// uses the preview.
TEST(RendaFixaB3, RowsWithTheSameSyntheticTickerStayApart)
{
    const PlanilhaXLSX::Linha linha { { q("Produto"), T("CDB - BANCO") }, { q("Valor"), N(10) } };
    auto r = LeitorImportacao::xlsxB3({ { q("Renda Fixa"), { linha, linha } } });
    // Both checks must stop the test: the result is dereferenced after the first, and two
    // positions are indexed after the second.
    ASSERT_TRUE(r);
    ASSERT_EQ(r->linhas.size(), 2);
    EXPECT_EQ(r->linhas[0], r->linhas[1]);
}

} // namespace RendaFixaTest
