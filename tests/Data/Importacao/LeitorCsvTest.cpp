/*
 * Exercises the CSV reader by feeding it raw text and comparing the accepted rows, the skipped
 * ones and the errors with exact values. Number parsing is checked first on its own, then header
 * names, separators and cells together, and after that refusals, the row limit and the form of a
 * ticker. Small helpers build the expected rows and turn an unexpected refusal into a test
 * failure. The tests share no mutable state, so they can run in any order.
 */
#include "Base/Texto.h"
#include "Importacao/LeitorImportacao.h"
#include "Impressao.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace LeitorCsvTest {

using Linha = PreviaImportacao::Linha;

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// A refusal is recorded with ADD_FAILURE because the ASSERT macros cannot be used in a function
// that returns a value. The empty preview returned then lets the calling loop go on to its next
// case.
PreviaImportacao lerOk(const QString& texto)
{
    auto r = LeitorImportacao::csv(texto);
    if (!r) {
        ADD_FAILURE() << "refused: " << r.erro().errorDescription().toStdString();
        return {};
    }
    return r.valor();
}

Linha linha(const char* ticker, double qtd, double pm)
{
    return Linha { .ticker = q(ticker), .qtd = qtd, .pm = pm };
}

const QString invalido = QStringLiteral("Invalid format");

// A single dot with one to three digits before it and exactly three after it marks thousands:
// "123.456" gives 123456, while "1234.567" and "1.2345" keep a decimal point. When a comma is
// present, dots are dropped and the comma becomes the point, so "12,345.67" gives 12.34567.
// Trailing text is ignored, and an overflow such as "1e999" gives 0.
TEST(LeitorCsv, Numbers)
{
    struct Caso {
        const char* texto;
        double valor;
    } casos[] = {
        { "R$ 1.234,56", 1234.56 },
        { "1.234", 1234 },
        { "12.345", 12345 },
        { "1234.567", 1234.567 },
        { "0.500", 500 },
        { "12.5", 12.5 },
        { "1.234.567", 1234567 },
        { "1,5", 1.5 },
        { "50%", 50 },
        { "1e3", 1000 },
        { "-12", -12 },
        { "-", 0 },
        { "abc", 0 },
        { "12abc", 12 },
        { "", 0 },
        { "  R$\u00a0 10,00 ", 10 },
        { "'25,50'", 25.5 },
        { "\"7\"", 7 },
        { "1 000", 1000 },
        { "r$ 5", 0 },
        { "1,2,3", 1.2 },
        { ".5", 0.5 },
        { "5.", 5 },
        { "+3", 3 },
        { "-.5e1", -5 },
        { "1e", 1 },
        { "1e+", 1 },
        { "12,345.67", 12.34567 },
        { "1e999", 0 },
        { "\u0661\u0662", 0 },
        { "1.2345", 1.2345 },
        { "123.456", 123456 },
        { "1234.56", 1234.56 },
        { "\n3\n", 3 },
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(LeitorImportacao::numero(q(c.texto)), c.valor) << c.texto;
    // The prefix parser gives the dot no thousands meaning, stops at the comma and does not skip a
    // leading blank.
    EXPECT_DOUBLE_EQ(LeitorImportacao::prefixoNumerico(q("1.234,56")), 1.234);
    EXPECT_DOUBLE_EQ(LeitorImportacao::prefixoNumerico(q(" 5")), 0);
}

// With a comma header, "100,1.234,56" splits into 100, 1.234 and 56, so the price reads 1234 and
// the last field belongs to no column. A quantity or price without a column or cell becomes 0.
TEST(LeitorCsv, SeparatorColumnsAndCells)
{
    struct Caso {
        const char* nome;
        const char* texto;
        QList<Linha> linhas;
        QList<LinhaIgnorada> ignoradas;
    } casos[] = {
        { "semicolon header keeps Brazilian prices whole", "ticker;qtd;pm\npetr4;100;1.234,56",
            { linha("PETR4", 100, 1234.56) }, {} },
        { "comma header splits a Brazilian price", "ticker,qtd,pm\nPETR4,100,1.234,56",
            { linha("PETR4", 100, 1234) }, {} },
        { "Portuguese names and any case", "Ativo;Quantidade;Preço Médio\nVALE3;10;60,5",
            { linha("VALE3", 10, 60.5) }, {} },
        { "quoted names match, a space inside quotes does not",
            "\"ticker\";\" qtd\";'pm'\n\"ITSA4\";5;'9,99'", { linha("ITSA4", 0, 9.99) }, {} },
        { "first matching header from the left", "custo;codigo;ticker;qty\n12;BBAS3;XXXX;3",
            { linha("BBAS3", 3, 12) }, {} },
        { "invalid tickers skipped, empty ones passed over",
            "ticker;qtd;pm\npetr4;100;25,50\nB3SA3;10;12\n;10;12\nPETR4F;1;1\n  ;1;1",
            { linha("PETR4", 100, 25.5) }, { { q("B3SA3"), invalido }, { q("PETR4F"), invalido } } },
        { "row with only the ticker", "ticker;qtd;pm\nWEGE3", { linha("WEGE3", 0, 0) }, {} },
        { "without quantity and price columns", "ticker\nWEGE3\nTAEE11",
            { linha("WEGE3", 0, 0), linha("TAEE11", 0, 0) }, {} },
        { "byte-order mark, blank lines and every line break",
            "\ufeffticker;qtd\r\n\r\n   "
            "\nABEV3;1\rBBDC4;2\u2028ELET3;3\u0085GGBR4;4\u2029KLBN11;5\vLREN3;6\fMGLU3;7",
            { linha("ABEV3", 1, 0), linha("BBDC4", 2, 0), linha("ELET3", 3, 0), linha("GGBR4", 4, 0),
                linha("KLBN11", 5, 0), linha("LREN3", 6, 0), linha("MGLU3", 7, 0) },
            {} },
        { "repeated tickers stay repeated", "ticker;qtd\nPETR4;1\nPETR4;2",
            { linha("PETR4", 1, 0), linha("PETR4", 2, 0) }, {} },
        { "tickers are trimmed and upper-cased", "ticker;qtd\n\t sanb11 ;1", { linha("SANB11", 1, 0) }, {} },
        { "quotes go, then case and blanks by Unicode rules",
            "ticker;qtd\n \"pe'tr4 \";1\n\u00a0vale3\u3000;2\n\u0131tsa4;3\n\u00e7etr4;4\n\u00df;5\n\ufb00;6",
            { linha("PETR4", 1, 0), linha("VALE3", 2, 0), linha("ITSA4", 3, 0) },
            { { q("ÇETR4"), invalido }, { q("SS"), invalido }, { q("FF"), invalido } } },
    };
    for (const Caso& c : casos) {
        const PreviaImportacao p = lerOk(q(c.texto));
        EXPECT_EQ(p.linhas, c.linhas) << c.nome;
        // Skipped entries hold the ticker after conversion, not as typed: upper-casing turns the
        // single letter "ß" into "SS".
        EXPECT_EQ(p.ignoradas, c.ignoradas) << c.nome;
    }
}

TEST(LeitorCsv, ASkippedCodeOfAnyLengthComesOutCut)
{
    // The overlong code fails the ticker form and is stored cut to the limit, and the valid row
    // after it still comes in.
    const PreviaImportacao p = lerOk(q("ticker;qtd\n") + QString(100'000, u'W') + q(";1\nPETR4;2"));
    EXPECT_EQ(p.linhas, QList<Linha> { linha("PETR4", 2, 0) });
    ASSERT_EQ(p.ignoradas.size(), 1);
    EXPECT_EQ(p.ignoradas.at(0).ticker, QString(Texto::Limite::codigo, u'W'));
}

TEST(LeitorCsv, FilesThatFail)
{
    for (const char* texto : { "", "ticker;qtd;pm", "\n\n ticker;qtd \n\n", "\ufeff" })
        EXPECT_EQ(LeitorImportacao::csv(q(texto)).erro(), ErroImportacao::semAtivos({})) << texto;
    // A blank within the name or within its quotes is not trimmed away, so the column stays
    // unfound although a PETR4 row follows.
    for (const char* texto : { "nome;qtd\nPETR4;1", "tick er;qtd\nPETR4;1", "\" ticker\";qtd\nPETR4;1" })
        EXPECT_EQ(LeitorImportacao::csv(q(texto)).erro(), ErroImportacao(ErroImportacao::semColunaTicker))
            << texto;
}

// Invalid rows come first and fail because "X" is a single letter. Valid tickers repeat after a
// hundred: row 105 is ABCD05 again, with quantity 105.
QString arquivo(int invalidas, int validas)
{
    QString t = QStringLiteral("ticker;qtd\n");
    for (int i = 0; i < invalidas; ++i)
        t += QStringLiteral("X%1;1\n").arg(i);
    for (int i = 0; i < validas; ++i)
        t += QStringLiteral("ABCD%1;%2\n").arg(i % 100, 2, 10, QChar(u'0')).arg(i);
    return t;
}

TEST(LeitorCsv, AtMostOneHundredLines)
{
    // The note follows the number of data rows, not the loss of a valid one: 60 invalid and 100
    // valid rows bring in all 100, yet the list of skipped lines holds 60 entries plus the note.
    struct Caso {
        int invalidas, validas;
        qsizetype linhas, ignoradas;
        bool nota;
    } casos[] = {
        { 0, 150, 100, 1, true },
        { 0, 101, 100, 1, true },
        { 0, 100, 100, 0, false },
        { 60, 100, 100, 61, true },
        { 0, 0, 0, 0, false },
        { 3, 0, 0, 3, false },
        // Skipped lines stop at a thousand, the note of the limit apart;
        // later valid rows still come in.
        { 1000, 3, 3, 1001, true },
        { 1500, 3, 3, 1001, true },
        { 1500, 150, 100, 1001, true },
    };
    for (const Caso& c : casos) {
        auto r = LeitorImportacao::csv(arquivo(c.invalidas, c.validas));
        // A header alone is an error rather than an empty preview, so there is no value to
        // inspect.
        if (c.invalidas + c.validas == 0) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->linhas.size(), c.linhas) << c.invalidas << "+" << c.validas;
        EXPECT_EQ(r->ignoradas.size(), c.ignoradas) << c.invalidas << "+" << c.validas;
        // The note must be the last entry; the isEmpty() check comes first because last() needs a
        // non-empty list.
        EXPECT_EQ(!r->ignoradas.isEmpty() && r->ignoradas.last() == LeitorImportacao::excesso(), c.nota);
    }
    EXPECT_EQ(LeitorImportacao::excesso(),
        (LinhaIgnorada { q("-"), q("Over the limit of 100 rows: only the first 100 come in") }));
}

// A ticker is four letters A to Z and one or two ASCII digits. Lower case fails here, although
// csv() accepts it by upper-casing first.
TEST(LeitorCsv, TickerForm)
{
    for (const char* bom : { "PETR4", "TAEE11", "ABCD0" })
        EXPECT_TRUE(LeitorImportacao::tickerValido(q(bom))) << bom;
    for (const char* ruim : { "", "PET4", "PETR", "PETR123", "B3SA3", "PETR4F", "petr4", "ÇETR4", "PETR٤" })
        EXPECT_FALSE(LeitorImportacao::tickerValido(q(ruim))) << ruim;
}

} // namespace LeitorCsvTest
