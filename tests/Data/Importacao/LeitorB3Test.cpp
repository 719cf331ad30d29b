/*
 * Checks how a B3 workbook, given as ready-made sheets or as file bytes, becomes a preview of
 * portfolio lines and skipped lines, or a refusal. The first tests build sheets in memory with
 * T(), N() and acao() and hand them to the reader through lerOk(), leaving ZIP and XML out. Later
 * ones go through LeitorImportacao::previa with generated files, so unpacking and the size bounds
 * take part too. The last group runs once for each file that ExtratoHostil generates and compares
 * the outcome with a table keyed by file name.
 */
#include "Base/Texto.h"
#include "Importacao/LeitorImportacao.h"
#include "Impressao.h"
#include "TesteJson.h"
#include "ZipEscrita.h"

#include <gtest/gtest.h>

namespace LeitorB3Test {

using Linha = PreviaImportacao::Linha;
using PlanilhaXLSX::Aba;

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

Celula T(const char* s)
{
    return Celula::deTexto(q(s));
}

Celula N(double d)
{
    return Celula::deNumero(d);
}

// One row as the reader gets it, a map from header to cell. An empty code leaves the cell out
// altogether, whereas "  " gives a cell that is present but blank; both cases are tested. The
// default product yields the name EMPRESA, the part after the hyphen.
PlanilhaXLSX::Linha acao(const char* codigo, Celula qtd, const char* produto = "X - EMPRESA")
{
    PlanilhaXLSX::Linha l { { q("Produto"), T(produto) }, { q("Quantidade"), qtd } };
    if (*codigo)
        l.insert(q("Código de Negociação"), T(codigo));
    return l;
}

// GoogleTest's ASSERT macros work only in functions returning void, so a refusal is recorded with
// ADD_FAILURE and an empty preview is returned. The test goes on and fails at its own comparisons
// as well.
PreviaImportacao lerOk(const QList<Aba>& abas)
{
    auto r = LeitorImportacao::xlsxB3(abas);
    if (!r) {
        ADD_FAILURE() << "refused: " << r.erro().errorDescription().toStdString();
        return {};
    }
    return r.valor();
}

TEST(LeitorB3, SheetsAreFoundByName)
{
    const auto semAbas = ErroImportacao(ErroImportacao::semAbasB3);
    struct Caso {
        // Names match regardless of case, accents (composed or decomposed), outer spaces and the
        // spacing around the hyphen, and the "Posição" prefix may be absent. The match isn't a
        // search for a word inside the name: "Resumo Ações" and "AçõesX" are not found.
        QString nome;
        // Stock and lending sheets set no class, so nullopt is expected for them even when the
        // sheet is found.
        std::optional<QString> classe; // of the line read, when the sheet is found
        bool achada;
    } casos[] = {
        { q("  Posição - Ações  "), std::nullopt, true },
        { q("Ações"), std::nullopt, true },
        { q("POSIÇÃO - AÇÕES"), std::nullopt, true },
        { q("Posição - Ações").normalized(QString::NormalizationForm_D), std::nullopt, true },
        { q("Posicao-Acoes"), std::nullopt, true },
        { q("Resumo Ações"), std::nullopt, false },
        { q("AçõesX"), std::nullopt, false },
        { q("Fundos de Investimento"), q("FII"), true },
        { q("Posição - Fundo"), q("FII"), true },
        { q("Fundos Imobiliários"), std::nullopt, false },
        { q("Posição - BDR"), q("BDR"), true },
        { q("bdrs"), q("BDR"), true },
        { q("Posição - Empréstimos"), std::nullopt, true },
        { q("Emprestimo de Ativos"), std::nullopt, true },
        { q("Proventos"), std::nullopt, false },
    };
    for (const Caso& c : casos) {
        // The row is the same in every case, so the outcome depends on the sheet's name alone.
        const QList<Aba> abas { { c.nome, { acao("PETR4", N(10)) } } };
        auto r = LeitorImportacao::xlsxB3(abas);
        if (!c.achada) {
            EXPECT_EQ(r.erro(), semAbas) << c.nome.toStdString();
            continue;
        }
        ASSERT_TRUE(r) << c.nome.toStdString();
        ASSERT_EQ(r->linhas.size(), 1) << c.nome.toStdString();
        EXPECT_EQ(r->linhas[0].classe, c.classe) << c.nome.toStdString();
    }
    // A found sheet without rows is still a statement.
    EXPECT_EQ(lerOk({ { q("Posição - Tesouro Direto"), {} } }), PreviaImportacao {});
    EXPECT_EQ(LeitorImportacao::xlsxB3({}).erro(), semAbas);
}

TEST(LeitorB3, PositionsOfTheSameTickerAddUpAcrossRowsAndSheets)
{
    // PETR4 comes to 100 + 50 from the stock sheet plus 30 lent as Doador, 180; the 1000 borrowed
    // as TOMADOR don't count. ITSA4 is "1.234", with the dot separating thousands, plus 1 from the
    // funds: 1235. The first name found stays, so OUTRO NOME is dropped, but a class still missing
    // is filled in by a later sheet. VALE3, in the sheet "Ações 2", is neither read nor reported
    // as skipped.
    const QList<Aba> abas {
        { q("Posição - Empréstimos"),
            { { { q("Produto"), T("PETR4 - PETROBRAS") }, { q("Código de Negociação"), T("PETR4") },
                  { q("Natureza"), T("Doador") }, { q("Quantidade"), N(30) } },
                { { q("Produto"), T("PETR4 - PETROBRAS") }, { q("Código de Negociação"), T("PETR4") },
                    { q("Natureza"), T("TOMADOR") }, { q("Quantidade"), N(1000) } } } },
        { q("Posição - Ações"),
            { acao("PETR4", N(100), "PETR4"), acao("PETR4", N(50), "PETR4 - PETROLEO BRASILEIRO"),
                acao("ITSA4", T("1.234"), "ITSA4 - ITAUSA") } },
        { q("Posição - Ações 2"), { acao("VALE3", N(1)) } },
        { q("Posição - Fundos"), { acao("ITSA4", N(1), "ITSA4 - OUTRO NOME") } },
    };
    const PreviaImportacao p = lerOk(abas);
    // Stock sheet first (table order), then funds, then lending.
    EXPECT_EQ(p.linhas,
        (QList<Linha> {
            { .ticker = q("PETR4"), .nome = q("PETROLEO BRASILEIRO"), .qtd = 180 },
            { .ticker = q("ITSA4"), .nome = q("ITAUSA"), .classe = q("FII"), .qtd = 1235 },
        }));
    EXPECT_TRUE(p.ignoradas.isEmpty());
}

TEST(LeitorB3, TickerAndNameOfAStockRow)
{
    const QString invalido = q("Invalid format");
    struct Caso {
        const char* nome;
        PlanilhaXLSX::Linha linha;
        // With neither this nor ignorada set, the row has to vanish without a trace, as a row
        // without a product does.
        std::optional<Linha> esperada;
        std::optional<LinhaIgnorada> ignorada;
    } casos[] = {
        { "code from the product", acao("", N(5), "PETR4 - PETROBRAS PN"),
            Linha { .ticker = q("PETR4"), .nome = q("PETROBRAS PN"), .qtd = 5 }, std::nullopt },
        { "blank code cell", acao("  ", N(5), "petr4 -PETROBRAS - PN"),
            Linha { .ticker = q("PETR4"), .nome = q("PETROBRAS - PN"), .qtd = 5 }, std::nullopt },
        { "product without hyphen has no name", acao("TAEE11", N(2), "TAEE11"),
            Linha { .ticker = q("TAEE11"), .qtd = 2 }, std::nullopt },
        { "empty name after the hyphen", acao("BBAS3", N(2), "BBAS3 - "),
            Linha { .ticker = q("BBAS3"), .nome = QString(), .qtd = 2 }, std::nullopt },
        { "digit among the first four", acao("B3SA3", N(1)), std::nullopt,
            LinhaIgnorada { q("B3SA3"), invalido } },
        { "letter after the digits", acao("PETR4F", N(1)), std::nullopt,
            LinhaIgnorada { q("PETR4F"), invalido } },
        { "no product: passed over", { { q("Código de Negociação"), T("PETR4") }, { q("Quantidade"), N(1) } },
            std::nullopt, std::nullopt },
        { "product under another header", { { q("Ativo"), T("WEGE3 - WEG") }, { q("Quantidade"), N(3) } },
            Linha { .ticker = q("WEGE3"), .nome = q("WEG"), .qtd = 3 }, std::nullopt },
        { "product that is a zero number is no product",
            { { q("Produto"), N(0) }, { q("Título"), T("KLBN11") } },
            Linha { .ticker = q("KLBN11"), .qtd = 0 }, std::nullopt },
        { "missing quantity", { { q("Produto"), T("MGLU3 - MAGALU") } },
            Linha { .ticker = q("MGLU3"), .nome = q("MAGALU") }, std::nullopt },
    };
    for (const Caso& c : casos) {
        const PreviaImportacao p = lerOk({ { q("Ações"), { c.linha } } });
        // Both lists are compared in full, so a row that lands in the wrong one, or in both,
        // fails.
        EXPECT_EQ(p.linhas, c.esperada ? QList<Linha> { *c.esperada } : QList<Linha> {}) << c.nome;
        EXPECT_EQ(p.ignoradas, c.ignorada ? QList<LinhaIgnorada> { *c.ignorada } : QList<LinhaIgnorada> {})
            << c.nome;
    }
}

TEST(LeitorB3, NamesAndSkippedCodesOfAnyLengthComeOutCut)
{
    // A cell may hold any amount of text: the preview keeps what the import
    // sheet can show of it.
    const QString longo(100'000, u'W');
    const QList<Aba> abas {
        { q("Ações"),
            { { { q("Produto"), Celula::deTexto(q("PETR4 - ") + longo) }, { q("Quantidade"), N(5) } },
                { { q("Código de Negociação"), Celula::deTexto(longo) }, { q("Produto"), T("X - Y") } } } },
        { q("Posição - Tesouro Direto"),
            { { { q("Produto"), Celula::deTexto(q("Tesouro Selic 2029 ") + longo) },
                { q("Valor Aplicado"), N(10) } } } },
    };
    const PreviaImportacao p = lerOk(abas);
    ASSERT_EQ(p.linhas.size(), 2);
    // The cut comes after the ticker is split off, so the whole allowance goes to the name and
    // none of it to "PETR4 - ".
    EXPECT_EQ(p.linhas.at(0).nome, QString(Texto::Limite::nome, u'W'));
    // The long tail of the product doesn't reach the ticker; only the name is shortened.
    EXPECT_EQ(p.linhas.at(1).ticker, q("TD-SELIC2029"));
    EXPECT_EQ(Texto::caracteres(p.linhas.at(1).nome.value_or(QString())), Texto::Limite::nome);
    ASSERT_EQ(p.ignoradas.size(), 1);
    // The code of a skipped line has its own limit, apart from the one for names.
    EXPECT_EQ(p.ignoradas.at(0).ticker, QString(Texto::Limite::codigo, u'W'));
}

TEST(LeitorB3, ReadingStopsAtOneHundredLines)
{
    QList<PlanilhaXLSX::Linha> repetidas;
    // i % 50 gives ABCD00 to ABCD49 twice each: 100 rows but only 50 tickers, each with a quantity
    // of 2.
    for (int i = 0; i < 100; ++i)
        repetidas.append(
            acao(QStringLiteral("ABCD%1").arg(i % 50, 2, 10, QChar(u'0')).toUtf8().constData(), N(1)));
    // 150 tickers: 100 lines, no skipped line for the rest, no fixed income.
    QList<PlanilhaXLSX::Linha> distintas;
    // Two letters count in base 26, so the tickers are all different and keep the form of four
    // letters and a digit. Row 0 is ABAA1; row 99, the last to fit, has 99 / 26 = 3 and 99 % 26 =
    // 21, which makes ABDV1.
    for (int i = 0; i < 150; ++i)
        distintas.append(acao(QStringLiteral("AB%1")
                                  .arg(QChar(u'A' + i / 26))
                                  .append(QChar(u'A' + i % 26))
                                  .append(u'1')
                                  .toUtf8()
                                  .constData(),
            N(1)));
    // Readable on its own, as the second preview below shows, so its absence from the first one
    // comes from the limit alone.
    const PlanilhaXLSX::Linha rf { { q("Produto"), T("CDB - BANCO") }, { q("Valor"), N(100) } };
    const PreviaImportacao p
        = lerOk({ { q("Ações"), distintas }, { q("Renda Fixa"), { rf } }, { q("Tesouro"), { rf } } });
    EXPECT_EQ(p.linhas.size(), 100);
    EXPECT_TRUE(p.ignoradas.isEmpty());
    EXPECT_EQ(p.linhas.last().ticker, q("ABDV1"));

    // Repeated tickers count once toward the limit.
    const PreviaImportacao r = lerOk({ { q("Ações"), repetidas }, { q("Renda Fixa"), { rf } } });
    // 50 tickers and one fixed income line. Had the limit counted rows, the 100 stock rows would
    // have left no room for it.
    EXPECT_EQ(r.linhas.size(), 51);
    EXPECT_EQ(r.linhas.first().qtd, 2);
}

TEST(LeitorB3, FixedIncomeAfterStocksAndSkippedLinesInReadingOrder)
{
    // The sheets are listed in the reverse of the order expected: stocks, then Tesouro Direto,
    // then fixed income. Skipped lines follow the same reading order, so B3SA3 comes before the
    // LCI although its sheet is last.
    const QList<Aba> abas {
        { q("Posição - Renda Fixa"),
            { { { q("Produto"), T("CDB - BANCO ABC S/A") }, { q("Valor Atualizado"), N(1000) } },
                { { q("Produto"), T("LCI - UM NOME DE EMISSOR BEM LONGO") } } } },
        { q("Posição - Tesouro Direto"),
            { { { q("Produto"), T("Tesouro Selic 2029") }, { q("Valor Aplicado"), N(10) } } } },
        { q("Posição - Ações"), { acao("B3SA3", N(1)), acao("PETR4", N(1)) } },
    };
    const PreviaImportacao p = lerOk(abas);
    QStringList tickers;
    for (const Linha& l : p.linhas)
        tickers.append(l.ticker);
    EXPECT_EQ(tickers, (QStringList { q("PETR4"), q("TD-SELIC2029"), q("CDB-BANCOA-") }));
    // The LCI row has no value cell and is reported under its product text, cut to 20 characters.
    EXPECT_EQ(p.ignoradas,
        (QList<LinhaIgnorada> { { q("B3SA3"), q("Invalid format") },
            { q("LCI - UM NOME DE EMI"), q("Fixed income not readable") } }));
}

TEST(LeitorB3, PreviewOfFilesByKind)
{
    // The second sheet has a Produto column too, but its name isn't that of a position sheet, so
    // its row must not show up in the preview.
    const QByteArray livro = ZipEscrita::xlsx({
        { q("Posição - Ações"),
            { { q("Produto"), q("Código de Negociação"), q("Quantidade") },
                { q("PETR4 - PETROBRAS"), q("PETR4"), 100.0 } } },
        { q("Proventos Recebidos"), { { q("Produto") }, { q("PETR4") } } },
    });
    auto ok = LeitorImportacao::previa(livro, TipoArquivoImportacao::xlsxB3);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->linhas, (QList<Linha> { { .ticker = q("PETR4"), .nome = q("PETROBRAS"), .qtd = 100 } }));

    const QByteArray soProventos
        = ZipEscrita::xlsx({ { q("Proventos"), { { q("Produto") }, { q("PETR4") } } } });
    // Spaces after the archive bring it to 5242881 bytes, one over the limit, while the signature
    // at the front stays intact. The refusal is thus about size and not about kind.
    QByteArray grande = livro;
    grande.append(QByteArray(5242881 - livro.size(), ' '));
    struct Caso {
        const char* nome;
        QByteArray dados;
        TipoArquivoImportacao tipo;
        ErroImportacao erro;
    } casos[] = {
        { "workbook kind without ZIP signature", "ticker;qtd\nPETR4;1", TipoArquivoImportacao::xlsxB3,
            ErroImportacao::naoEXlsx },
        { "broken archive", QByteArrayLiteral("PK\x03\x04") + QByteArray(100, 'x'),
            TipoArquivoImportacao::xlsxB3, ErroImportacao::planilhaIlegivel },
        { "archive without workbook", ZipEscrita::zip({ { q("xl/a.xml"), "<a/>", true } }),
            TipoArquivoImportacao::xlsxB3, ErroImportacao::planilhaIlegivel },
        { "no B3 sheet", soProventos, TipoArquivoImportacao::xlsxB3, ErroImportacao::semAbasB3 },
        { "workbook read as CSV", livro, TipoArquivoImportacao::csv, ErroImportacao::xlsxComoCsv },
        { "over the import limit", grande, TipoArquivoImportacao::xlsxB3, ErroImportacao::grandeDemais },
        { "CSV without ticker column", "nome\nx", TipoArquivoImportacao::csv,
            ErroImportacao::semColunaTicker },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LeitorImportacao::previa(c.dados, c.tipo).erro(), c.erro) << c.nome;

    // A workbook of exactly the limit is read: pad it with an entry outside xl/.
    auto comEnchimento = [&](qsizetype n) {
        // The sheet uses inline strings, so it needs no shared strings part. It has no quantity
        // column either, and VALE3 still makes a line.
        QList<ZipEscrita::Entrada> partes = ZipEscrita::partesLivro(
            { { q("Ações"),
                QByteArrayLiteral("<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>Produto</t></is>"
                                  "</c></row><row><c t=\"inlineStr\"><is><t>VALE3</t></is></c></row>"
                                  "</sheetData></worksheet>") } },
            std::nullopt);
        partes.append({ q("enchimento.bin"), QByteArray(n, 'e'), false });
        return ZipEscrita::zip(partes);
    };
    // The size with an empty filler entry is the fixed cost of the archive. The filler adds
    // exactly as many bytes as it holds, so the difference lands on the limit; the assertion below
    // guards that sum.
    const QByteArray noLimite = comEnchimento(5242880 - comEnchimento(0).size());
    ASSERT_EQ(noLimite.size(), 5242880);
    auto lido = LeitorImportacao::previa(noLimite, TipoArquivoImportacao::xlsxB3);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->linhas.size(), 1);

    // CSV bytes are decoded as UTF-8, bad sequences becoming U+FFFD.
    auto csv = LeitorImportacao::previa(
        QByteArray("ticker;qtd\nPETR4;1\n\xff\xfe;2\n"), TipoArquivoImportacao::csv);
    ASSERT_TRUE(csv);
    // Each of the two bad bytes becomes its own U+FFFD, so the skipped ticker is two characters
    // long.
    EXPECT_EQ(csv->ignoradas, (QList<LinhaIgnorada> { { QString(2, QChar(0xFFFD)), q("Invalid format") } }));
}

} // namespace LeitorB3Test

#include "ExtratoExemplo.h"

namespace LeitorB3Test {

TEST(LeitorB3, GeneratedConsolidatedStatement)
{
    auto r = LeitorImportacao::previa(ExtratoExemplo::realista(), TipoArquivoImportacao::xlsxB3);
    ASSERT_TRUE(r);
    // One below the limit of 100 lines, so the statement is read to its end and the totals below
    // cover all of it.
    EXPECT_EQ(r->linhas.size(), 99);
    EXPECT_TRUE(r->ignoradas.isEmpty());
    // First stock: three brokers of 10, 40 and 70 shares... plus two lent lots of 100.
    const Linha& primeira = r->linhas.first();
    EXPECT_EQ(primeira.ticker, q("AAAA3"));
    EXPECT_EQ(primeira.nome, q("EMPRESA 0 S.A."));
    // 220 in all: 120 from the three brokers, while lending adds 100 in total.
    EXPECT_EQ(primeira.qtd, 10 + 40 + 70 + 100);
    int tesouros = 0, semTaxa = 0;
    for (const Linha& l : r->linhas) {
        // The flags are bools, added up as 0 or 1.
        tesouros += l.tesouro;
        semTaxa += l.semTaxa;
    }
    EXPECT_EQ(tesouros, 15);
    EXPECT_EQ(semTaxa, 14);
    // Fixed income is read after everything else, so a debenture closes the list.
    EXPECT_EQ(r->linhas.last().ticker, q("DEBENTURE-DEBX1013"));
}

} // namespace LeitorB3Test

#include "ExtratoHostil.h"

#include <map>

namespace LeitorB3Test {

TEST(LeitorB3, SkippedLinesStopAtOneThousand)
{
    QList<PlanilhaXLSX::Linha> linhas;
    for (int i = 0; i < 1500; ++i)
        linhas.append(acao("B3SA3", N(1)));
    // Placed after all the bad rows to show that the cap ends only the recording of skipped lines:
    // 1000 of the 1500 are kept, and reading still gets to this one.
    linhas.append(acao("PETR4", N(7)));
    const PreviaImportacao p = lerOk({ { q("Ações"), linhas } });
    EXPECT_EQ(p.ignoradas.size(), 1000);
    EXPECT_EQ(p.ignoradas.last(), (LinhaIgnorada { q("B3SA3"), q("Invalid format") }));
    EXPECT_EQ(p.linhas, (QList<Linha> { { .ticker = q("PETR4"), .nome = q("EMPRESA"), .qtd = 7 } }));
}

// Files inside every size limit built to keep a reader busy: each ends in a
// preview or a refusal, never in seconds of work or hundreds of MB.
class LeitorB3Hostil : public testing::TestWithParam<int> { };

TEST_P(LeitorB3Hostil, FileIsReadOrRefused)
{
    const ErroImportacao ilegivel(ErroImportacao::planilhaIlegivel);
    // Only the ticker is set: these files give PETR4 no name, class or quantity, so the other
    // fields keep their defaults.
    const PreviaImportacao soPetr4 { { { .ticker = q("PETR4") } }, {} };
    QList<LinhaIgnorada> milX;
    for (int i = 0; i < 1000; ++i)
        milX.append({ q("X"), q("Invalid format") });
    // The CSV reader closes a full list with this extra entry, which makes 1001. The sheets read
    // in SkippedLinesStopAtOneThousand end at exactly 1000, with an ordinary skipped line last.
    milX.append(LeitorImportacao::excesso());
    const std::map<QString, Resultado<PreviaImportacao, ErroImportacao>> esperado {
        // The last of 1,700,000 shared strings: parsing them all is past the bounds.
        { q("muitos-textos.xlsx"), falha(ilegivel) },
        // The first one: the rest is never parsed.
        { q("muitos-textos-usa-o-primeiro.xlsx"), soPetr4 },
        { q("celulas-minimas.xlsx"), falha(ilegivel) },
        { q("cabecalho-largo.xlsx"), falha(ilegivel) },
        { q("texto-enorme-repetido.xlsx"), falha(ilegivel) },
        { q("muitas-ignoradas.xlsx"), falha(ilegivel) },
        { q("uma-parte-seis-abas.xlsx"), falha(ilegivel) },
        { q("muitas-abas.xlsx"), falha(ilegivel) },
        // 26 MB of relationships: past the bytes a preview may parse.
        { q("muitas-relacoes.xlsx"), falha(ilegivel) },
        // Past the characters of cell text a preview may take.
        { q("texto-enorme-na-renda-fixa.xlsx"), falha(ilegivel) },
        { q("muitas-entradas.xlsx"), soPetr4 },
        // Nesting exhausts the parser's memory: the sheet ends there, as a
        // malformed one does, with nothing read.
        { q("aninhamento-profundo.xlsx"), PreviaImportacao {} },
        // Two million elements: past the elements a preview may parse.
        { q("nomes-distintos.xlsx"), falha(ilegivel) },
        // The expansion stops the sheet after its first data row.
        { q("entidades-aninhadas.xlsx"), soPetr4 },
        { q("muitas-ignoradas.csv"), PreviaImportacao { {}, milX } },
    };
    // A file added to the generator needs an entry in the map, and this stops the test when the
    // two counts differ. A renamed file passes here but makes esperado.at() throw.
    ASSERT_EQ(qsizetype(esperado.size()), ExtratoHostil::todos().size());
    const ExtratoHostil::Arquivo& a = ExtratoHostil::todos().at(GetParam());
    const QByteArray dados = a.gerar(Z_BEST_SPEED);
    // Keeps the cases meaningful: a file over the import limit would be turned away for its size
    // before the bounds under test came into play.
    ASSERT_LE(dados.size(), CorpoImportacao::limiteArquivo);
    const auto tipo = TipoArquivoImportacao::detectar(a.nome, dados);
    ASSERT_TRUE(tipo);
    EXPECT_EQ(LeitorImportacao::previa(dados, tipo.valor()), esperado.at(a.nome));
}

INSTANTIATE_TEST_SUITE_P(Arquivos, LeitorB3Hostil, testing::Range(0, int(ExtratoHostil::todos().size())),
    [](const testing::TestParamInfo<int>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so
        // "muitas-ignoradas.csv" becomes muitas_ignoradas_csv. Keeping the extension matters,
        // since an .xlsx with the same stem exists and names must be unique. The name is copied
        // first because replace() changes the string in place.
        QString nome = ExtratoHostil::todos().at(info.param).nome;
        return nome.replace(u'-', u'_').replace(u'.', u'_').toStdString();
    });

} // namespace LeitorB3Test
