#include "Formato/Planilha.h"

#include "LeitorPlanilha.h"

#include <gtest/gtest.h>

namespace {

// What a spreadsheet must read back from a text cell: the text itself, or,
// for one it would run as a formula, the text behind an apostrophe.
QString lidoDe(const QString& texto)
{
    return Planilha::pareceFormula(texto) ? u'\'' + texto : texto;
}

// Texts from the server or the user that broke a row or ran as a formula.
const char* const textosHostis[] = {
    "PETR4",
    "\"=1+1\"",
    "\"Petro",
    "\"a;b\" c",
    "a;b",
    "a\tb",
    "linha\num",
    "linha\r\ndois",
    "=HYPERLINK(\"http://x\")",
    "+1",
    "-2+3",
    "@SUM(A1)",
    " =1+1",
    "\t=1+1",
    "\n+1",
    "A=B",
    "\"",
    "",
    "Itaúsa \u2028 PN",
};

} // namespace

// Every cell reads back whole, in its own column, and no text cell is run:
// in a ";" file and in a tab-separated copy, with the program's own negative
// numbers left as numbers.
TEST(Planilha, CellsReadBackWholeAndNoTextRuns)
{
    for (const QChar separador : { QChar(u';'), QChar(u'\t') }) {
        for (const char* bruto : textosHostis) {
            const QString texto = QString::fromUtf8(bruto);
            SCOPED_TRACE(texto.toStdString() + (separador == u';' ? " in a ;-file" : " in a tab copy"));
            const QString arquivo = Planilha::celula(texto, separador) + separador
                + Planilha::numero(QStringLiteral("-1,5"), separador) + separador
                + Planilha::celula(QStringLiteral("fim"), separador) + u'\n'
                + Planilha::celula(texto, separador) + separador
                + Planilha::numero(QStringLiteral("7"), separador) + u'\n';
            const QList<QStringList> linhas = LeitorPlanilha::ler(arquivo, separador);
            ASSERT_EQ(linhas.size(), 2);
            EXPECT_EQ(
                linhas[0], (QStringList { lidoDe(texto), QStringLiteral("-1,5"), QStringLiteral("fim") }));
            EXPECT_EQ(linhas[1], (QStringList { lidoDe(texto), QStringLiteral("7") }));
            EXPECT_FALSE(Planilha::pareceFormula(linhas[0][0]));
        }
    }
}

TEST(Planilha, WhatCountsAsAFormula)
{
    const struct {
        const char* texto;
        bool formula;
    } casos[] = {
        { "=1", true },
        { "+1", true },
        { "-1", true },
        { "@A1", true },
        { "  =1", true },
        { "\t-1", true },
        { "\r\n@A1", true },
        { "\u00a0=1", true },
        { "A=1", false },
        { "'=1", false },
        { "\"=1", false },
        { "", false },
        { "   ", false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Planilha::pareceFormula(QString::fromUtf8(c.texto)), c.formula) << c.texto;
    // A cell the program wrote as a number is written as it is.
    EXPECT_EQ(Planilha::numero(QStringLiteral("-0,5"), u';'), QStringLiteral("-0,5"));
    EXPECT_EQ(Planilha::numero(QStringLiteral("-0,5"), u','), QStringLiteral("\"-0,5\""));
    EXPECT_EQ(Planilha::celula(QStringLiteral("-0,5"), u';'), QStringLiteral("\"'-0,5\""));
}
