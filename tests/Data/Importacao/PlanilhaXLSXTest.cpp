/*
 * Tests the reading of xlsx workbooks, from single cell values up to whole archives. Small XML
 * fragments are wrapped into a sheet and parsed directly, while larger cases pack handwritten or
 * generated parts into a zip in memory and open that. Both paths end in rows of column name and
 * cell pairs, with the names taken from the first sheet row that has content. Later tests use very
 * large or awkward input and read sheet by sheet under limits; there one budget is spent across
 * the sheets of a workbook, so the order of the reads matters.
 */
#include "Importacao/PlanilhaXLSX.h"

#include "Impressao.h"
#include "TesteJson.h"
#include "ZipEscrita.h"

#include <QTemporaryFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace PlanilhaXLSXTest {

using PlanilhaXLSX::Linha;

Celula T(const char* s)
{
    return Celula::deTexto(QString::fromUtf8(s));
}

Celula N(double d)
{
    return Celula::deNumero(d);
}

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// The prefix is passed with its colon, as in "x:", because it goes straight before each tag name.
// The namespace declaration needs it the other way round, so the colon is chopped off and put in
// front, giving xmlns:x. The cell XML must already carry the same prefix. A single arg() call with
// three strings replaces the markers in one pass, so a "%1" inside the cell XML would stay as
// written.
QByteArray folha(const char* linhas, const char* prefixo = "")
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1worksheet "
                          "xmlns%2=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                          "<%1sheetData>%3</%1sheetData></%1worksheet>")
        .arg(q(prefixo), *prefixo ? u':' + q(prefixo).chopped(1) : QString(), q(linhas))
        .toUtf8();
}

// By default there are no shared strings, so a cell of type "s" in the fragment has nothing to
// point at and is dropped.
QList<Linha> ler(const char* linhas, const QStringList& textos = {})
{
    return PlanilhaXLSX::lerFolha(folha(linhas), textos);
}

// Whole numbers print in full below 1e15 and switch to an exponent from there on, and negative
// zero loses its sign. This text form matters beyond display, since a number in a header row also
// ends up as a column name.
TEST(Celula, TextFormOfNumbersAndTexts)
{
    struct Caso {
        Celula celula;
        const char* texto;
    } casos[] = {
        { N(42.0), "42" },
        { N(-3), "-3" },
        { N(-0.0), "0" },
        { N(999999999999999.0), "999999999999999" },
        { N(1e15), "1e+15" },
        { N(1.5), "1.5" },
        { N(0.1), "0.1" },
        { N(-2.25), "-2.25" },
        { N(1e-7), "1e-07" },
        { N(std::numeric_limits<double>::infinity()), "inf" },
        { T("Posição"), "Posição" },
        { T(""), "" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.celula.texto(), q(c.texto)) << c.texto;
    EXPECT_EQ(N(2), N(2.0));
    // The kind of a cell is part of its equality, even where both would print the same text.
    EXPECT_NE(N(2), T("2"));
}

// Letters count as base-26 digits from A = 1, and the result is shifted to start at zero: "AB" is
// 1 * 26 + 2 = 28, hence column 27. XFD is 24 * 676 + 6 * 26 + 4 = 16384, hence 16383, the last
// column accepted. The long run of letters would overflow an int if the limit were checked just at
// the end.
TEST(PlanilhaXLSX, ColumnOfAReference)
{
    struct Caso {
        const char* ref;
        std::optional<int> coluna;
    } casos[] = {
        { "A1", 0 },
        { "Z9", 25 },
        { "AA10", 26 },
        { "AB3", 27 },
        { "XFD1", 16383 },
        { "XFD", 16383 },
        { "XFE1", std::nullopt },
        { "ZZZ1", std::nullopt },
        { "b7", std::nullopt },
        { "", std::nullopt },
        { "7A", std::nullopt },
        { "AAAAAAAAAAAAAAAAAAAAAAAA1", std::nullopt },
        { "ÇA1", std::nullopt },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PlanilhaXLSX::coluna(q(c.ref)), c.coluna) << c.ref;
}

TEST(PlanilhaXLSX, CellsWithoutReferenceFollowThePreviousCell)
{
    // The data row jumps from column A to C2, so header "b" has no cell there and is absent from
    // the result instead of holding an empty value.
    const auto linhas
        = ler("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c t=\"inlineStr\"><is><t>b</t></is></c>"
              "<c r=\"C1\" t=\"inlineStr\"><is><t>c</t></is></c><c t=\"inlineStr\"><is><t>d</t></is></c>"
              "</row>"
              "<row><c><v>0</v></c><c r=\"C2\"><v>2</v></c><c><v>3</v></c><c r=\"bad\"><v>4</v></c>"
              "<c r=\"ZZZZ9\"><v>5</v></c></row>");
    ASSERT_EQ(linhas.size(), 1);
    // A usable reference resets the run; one without letters or past XFD is none.
    EXPECT_EQ(linhas[0], (Linha { { q("a"), N(0) }, { q("c"), N(2) }, { q("d"), N(3) } }));
}

TEST(PlanilhaXLSX, CellValuesByType)
{
    // Valid indexes run from 0 to 3, so "-1" and "4" fall just outside the list and "x" is no
    // index at all. Those cells vanish instead of becoming empty text.
    const QStringList textos { q("zero"), q("um"), q("dois"), q("três") };
    // The extra B cells hold up rows whose A cell is dropped: a row left without cells would
    // disappear and shift the ones after it. B has no header, so its value never reaches the
    // result. Text that is not a plain number, such as "1,5", stays text instead of being lost.
    const auto linhas
        = ler("<row><c r=\"A1\" t=\"inlineStr\"><is><t>H</t></is></c></row>"
              "<row><c r=\"A2\" t=\"s\"><v> 3\t</v></c></row>"
              "<row><c r=\"A3\" t=\"s\"><v>-1</v></c><c r=\"B3\"><v>1</v></c></row>"
              "<row><c r=\"A4\" t=\"s\"><v>x</v></c><c r=\"B4\"><v>1</v></c></row>"
              "<row><c r=\"A5\" t=\"s\"><v>4</v></c><c r=\"B5\"><v>1</v></c></row>"
              "<row><c r=\"A6\"><v> 12.5 </v></c></row>"
              "<row><c r=\"A7\"><v>1,5</v></c></row>"
              "<row><c r=\"A8\"><v></v></c><c r=\"B8\"><v>1</v></c></row>"
              "<row><c r=\"A9\" t=\"b\"><v>1</v></c></row>"
              "<row><c r=\"A10\" t=\"b\"><v>0</v></c></row>"
              "<row><c r=\"A11\" t=\"e\"><v>#N/A</v></c><c r=\"B11\"><v>1</v></c></row>"
              "<row><c r=\"A12\" t=\"str\"><f>SUM(B1:B2)</f><v> soma </v></c></row>"
              "<row><c r=\"A13\" t=\"inlineStr\"><is><r><t>ri</t></r><r><t>co</t></r></is></c></row>"
              "<row><c r=\"A14\" t=\"n\"><v>-1e3</v></c></row>"
              "<row><c r=\"A15\" t=\"d\"><v>2024-05-01</v></c></row>"
              "<row><c r=\"A16\"><v>+7</v></c></row>",
            textos);
    const QList<std::optional<Celula>> esperado {
        T("três"),
        std::nullopt,
        std::nullopt,
        std::nullopt,
        N(12.5),
        T("1,5"),
        std::nullopt,
        T("TRUE"),
        T("FALSE"),
        std::nullopt,
        T(" soma "),
        T("rico"),
        N(-1000.0),
        T("2024-05-01"),
        N(7),
    };
    // The sizes must match before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(linhas.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i) {
        const Celula* c = linhas[i].celula(u"H");
        // The lookup gives a null pointer when the row has no cell under "H"; turning it into an
        // optional lets a missing cell be compared like a value. The row shown is i + 2 because
        // the header takes row 1.
        const std::optional<Celula> lida = c ? std::optional<Celula>(*c) : std::nullopt;
        EXPECT_EQ(lida, esperado[i]) << "row " << i + 2;
    }
}

TEST(PlanilhaXLSX, HeaderIsTheFirstRowWithContentAndNamesRepeats)
{
    // The first row holds just empty texts, so the header is taken from the second. The repeated
    // "Qtd" is renamed "Qtd_1", which then collides with the real "Qtd_1" to its right, and the
    // number 2024 becomes the name "2024".
    const auto linhas
        = ler("<row><c t=\"inlineStr\"><is><t></t></is></c><c t=\"inlineStr\"><is><t></t></is></c></row>"
              "<row><c t=\"inlineStr\"><is><t>Qtd</t></is></c><c t=\"inlineStr\"><is><t>Qtd</t></is></c>"
              "<c t=\"inlineStr\"><is><t>Qtd_1</t></is></c><c><v>2024</v></c>"
              "<c t=\"inlineStr\"><is><t> Valor </t></is></c></row>"
              "<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c><c><v>4</v></c><c><v>5</v></c>"
              "<c><v>6</v></c></row>");
    ASSERT_EQ(linhas.size(), 1);
    // The last two Qtd columns share one name; the rightmost cell is kept.
    // A column without header cell is dropped; header texts keep their blanks.
    EXPECT_EQ(linhas[0],
        (Linha { { q("Qtd"), N(1) }, { q("Qtd_1"), N(3) }, { q("2024"), N(4) }, { q(" Valor "), N(5) } }));
}

TEST(PlanilhaXLSX, SheetNeedsAHeaderAndADataRow)
{
    // A lone row is used up as the header and leaves no data.
    EXPECT_TRUE(ler("<row><c><v>1</v></c></row>").isEmpty());
    EXPECT_TRUE(ler("").isEmpty());
    // Shared-string cells without shared strings are dropped, and with them the row.
    EXPECT_TRUE(ler("<row><c><v>1</v></c></row><row><c t=\"s\"><v>0</v></c></row>").isEmpty());
}

TEST(PlanilhaXLSX, MalformedXmlKeepsWhatWasRead)
{
    // The wrong closing tag breaks the parse while the fourth row is still open. That row is lost,
    // though its cell was complete, and the two data rows closed before it are kept.
    const auto linhas = PlanilhaXLSX::lerFolha(
        QByteArrayLiteral("<worksheet><sheetData><row><c><v>1</v></c></row><row><c><v>2</v></c></row>"
                          "<row><c><v>3</v></c></row><row><c><v>4</v></c></bad></sheetData>"),
        {});
    EXPECT_EQ(linhas, (QList<Linha> { { { q("1"), N(2) } }, { { q("1"), N(3) } } }));
    // An empty part (a null array too) reads as nothing.
    EXPECT_TRUE(PlanilhaXLSX::lerFolha(QByteArray(), {}).isEmpty());
    EXPECT_TRUE(PlanilhaXLSX::lerTextosCompartilhados(QByteArray()).isEmpty());
}

TEST(PlanilhaXLSX, EntitiesAreNeverLoadedFromOutside)
{
    // The file holds a marker that can reach a cell only if the parser follows the external
    // entity. It has to be flushed before parsing, or its content might still sit in the write
    // buffer and the test would prove nothing.
    QTemporaryFile segredo;
    ASSERT_TRUE(segredo.open());
    segredo.write("SEGREDO-DE-FORA");
    segredo.flush();
    const QByteArray xml = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY fora SYSTEM \"%1\">"
                                          "<!ENTITY dentro \"interno\">]><worksheet><sheetData>"
                                          "<row><c t=\"inlineStr\"><is><t>H</t></is></c></row>"
                                          "<row><c t=\"inlineStr\"><is><t>&dentro;</t></is></c></row>"
                                          "<row><c t=\"inlineStr\"><is><t>a&fora;b</t></is></c></row>"
                                          "</sheetData></worksheet>")
                               .arg(QUrl::fromLocalFile(segredo.fileName()).toString())
                               .toUtf8();
    // What the entity reads as is left open: the check holds for whatever rows come back, as long
    // as the marker is in none of their cells.
    const auto linhas = PlanilhaXLSX::lerFolha(xml, {});
    for (const Linha& l : linhas)
        for (const auto& [nome, c] : l)
            EXPECT_FALSE(c.texto().contains(u"SEGREDO")) << c.texto().toStdString();
}

TEST(PlanilhaXLSX, SharedStringsJoinRunsAndSkipPhoneticText)
{
    // Cells refer to these texts by position, so the empty item must still yield an entry;
    // skipping it would move the texts after it down by one. The blank at the end of "co "
    // survives the joining of the runs.
    const QByteArray sst = QByteArrayLiteral(
        "<sst><si><t>Simples</t></si><si><r><t>Ri</t></r><r><rPr/><t xml:space=\"preserve\">co </t></r>"
        "<rPh><t>fonetica</t></rPh></si><si><t/></si><si><t>&lt;a&amp;b&gt;</t></si></sst>");
    EXPECT_EQ(PlanilhaXLSX::lerTextosCompartilhados(sst),
        (QStringList { q("Simples"), q("Rico "), QString(), q("<a&b>") }));
}

// Workbook parts written by hand, for what the generated workbooks never do.
QByteArray livro(const char* workbook, const char* rels,
    const QList<std::pair<const char*, QByteArray>>& outras, const char* sst = nullptr)
{
    QList<ZipEscrita::Entrada> partes { { QStringLiteral("xl/workbook.xml"), QByteArray(workbook), true } };
    // A null pointer leaves the whole part out of the archive, which is different from passing an
    // empty string. That is how a test gets a workbook without relationships.
    if (rels)
        partes.append({ QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray(rels), false });
    if (sst)
        partes.append({ QStringLiteral("xl/sharedStrings.xml"), QByteArray(sst), true });
    for (const auto& [nome, dados] : outras)
        partes.append({ q(nome), dados, true });
    return ZipEscrita::zip(partes);
}

TEST(PlanilhaXLSX, WorkbookWithPrefixedTagsAndUnusualTargets)
{
    // Three of the seven sheets are expected back. "Sem relação" names an unknown relationship,
    // "Sem parte" leads to a part that is not in the archive, one sheet has no name and "Sem id"
    // has no reference; each of these is left out without failing the read. A plain id attribute
    // works as well as r:id.
    const char* workbook
        = "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><x:sheets>"
          "<x:sheet name=\"Primeira\" sheetId=\"1\" r:id=\"rId1\"/>"
          "<x:sheet name=\"Absoluta\" sheetId=\"2\" r:id=\"rId2\"/>"
          "<x:sheet name=\"Sem relação\" sheetId=\"3\" r:id=\"rId9\"/>"
          "<x:sheet name=\"Sem parte\" sheetId=\"4\" r:id=\"rId4\"/>"
          "<x:sheet sheetId=\"5\" r:id=\"rId1\"/>"
          "<x:sheet name=\"Sem id\" sheetId=\"6\"/>"
          "<x:sheet name=\"Cabeçalho só\" sheetId=\"7\" id=\"rId7\"/>"
          "</x:sheets></x:workbook>";
    // The id rId1 appears twice and the later entry counts: velha.xml is not in the archive, so
    // "Primeira" would be missing if the first one won. Targets are relative to xl/ unless they
    // start with a slash, as the one for rId2 does.
    const char* rels = "<Relationships>"
                       "<Relationship Id=\"rId1\" Target=\"worksheets/velha.xml\"/>"
                       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                       "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/sheet2.xml\"/>"
                       "<Relationship Id=\"rId4\" Target=\"worksheets/falta.xml\"/>"
                       "<Relationship Id=\"rId7\" Target=\"worksheets/sheet7.xml\"/>"
                       "</Relationships>";
    // The namespace here is an arbitrary "s", so the shared strings have to be recognised by their
    // tag names and not by the usual address.
    const char* sst
        = "<x:sst xmlns:x=\"s\"><x:si><x:t>Ticker</x:t></x:si><x:si><x:t>PETR4</x:t></x:si></x:sst>";
    const char* dados = "<x:row><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row>"
                        "<x:row><x:c r=\"A2\" t=\"s\"><x:v>1</x:v></x:c></x:row>";
    // The third sheet has a header and no data. It is still listed, with an empty list of rows,
    // unlike the sheets whose part cannot be found.
    const QByteArray arquivo = livro(workbook, rels,
        { { "xl/worksheets/sheet1.xml", folha(dados, "x:") },
            { "xl/worksheets/sheet2.xml", folha(dados, "x:") },
            { "xl/worksheets/sheet7.xml", folha("<row><c><v>1</v></c></row>") } },
        sst);
    const auto abas = PlanilhaXLSX::abas(arquivo);
    ASSERT_TRUE(abas);
    const QList<Linha> linhas { { { q("Ticker"), T("PETR4") } } };
    EXPECT_EQ(abas.valor(),
        (QList<PlanilhaXLSX::Aba> {
            { q("Primeira"), linhas }, { q("Absoluta"), linhas }, { q("Cabeçalho só"), {} } }));
}

TEST(PlanilhaXLSX, WorkbookFailuresAndMissingParts)
{
    // No workbook part: not a workbook this reader handles.
    const QByteArray semLivro
        = ZipEscrita::zip({ { QStringLiteral("xl/outra.xml"), QByteArrayLiteral("<a/>"), true } });
    EXPECT_EQ(PlanilhaXLSX::abas(semLivro).erro(), ZipLeve::Erro::naoSuportado);
    // Archive errors pass through.
    EXPECT_EQ(PlanilhaXLSX::abas(QByteArrayLiteral("PK\x03\x04") + QByteArray(40, '-')).erro(),
        ZipLeve::Erro::corrompido);
    // Without relationships no sheet can be found; the read still succeeds.
    const auto semRels = PlanilhaXLSX::abas(livro(
        "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>", nullptr,
        { { "xl/worksheets/sheet1.xml", folha("<row><c><v>1</v></c></row><row><c><v>2</v></c></row>") } }));
    ASSERT_TRUE(semRels);
    EXPECT_TRUE(semRels.valor().isEmpty());
}

TEST(PlanilhaXLSX, GeneratedWorkbookReadsBackStoredOrDeflated)
{
    // "Vazia" has no rows at all and must still come back as a second, empty sheet.
    const QList<ZipEscrita::Folha> folhas {
        { q("Posição - Ações"),
            { { q("Produto"), q("Quantidade") }, { q("PETR4 - PETROBRAS"), 100.0 },
                { q("VALE3 - VALE"), 2.5 } } },
        { q("Vazia"), {} },
    };
    // Both ways of storing the parts have to give the same result, so the expectations sit inside
    // the loop.
    for (bool comprimir : { true, false }) {
        const auto abas = PlanilhaXLSX::abas(ZipEscrita::xlsx(folhas, comprimir));
        ASSERT_TRUE(abas);
        ASSERT_EQ(abas.valor().size(), 2);
        EXPECT_EQ(abas.valor()[0].linhas,
            (QList<Linha> { { { q("Produto"), T("PETR4 - PETROBRAS") }, { q("Quantidade"), N(100) } },
                { { q("Produto"), T("VALE3 - VALE") }, { q("Quantidade"), N(2.5) } } }));
        EXPECT_TRUE(abas.valor()[1].linhas.isEmpty());
    }
}

} // namespace PlanilhaXLSXTest

namespace PlanilhaXLSXTest {

// Hostile workbooks that would make a naive reader work for hours.

TEST(PlanilhaXLSX, APartListedByManySheetsIsParsedOnce)
{
    // The first of the 20000 rows, with 0 and "texto", becomes the header, which leaves 19999 data
    // rows.
    QByteArray dados;
    for (int i = 0; i < 20000; ++i)
        dados += "<row><c><v>" + QByteArray::number(i)
            + "</v></c><c t=\"inlineStr\"><is><t>texto</t></is></c></row>";
    // Every sheet points to the same relationship. Parsing the part anew for each one would mean
    // 20000 * 20000 = 400 million rows, so a regression shows up as a test that hardly ends rather
    // than as a wrong value.
    QByteArray workbook = "<workbook><sheets>";
    for (int i = 0; i < 20000; ++i)
        workbook += "<sheet name=\"S" + QByteArray::number(i) + "\" r:id=\"rId1\"/>";
    workbook += "</sheets></workbook>";
    const auto abas = PlanilhaXLSX::abas(livro(workbook.constData(),
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/></Relationships>",
        { { "xl/worksheets/s.xml", "<worksheet><sheetData>" + dados + "</sheetData></worksheet>" } }));
    ASSERT_TRUE(abas);
    ASSERT_EQ(abas->size(), 20000);
    // Checking the last sheet shows that a repeated part still gives each sheet its own name and
    // the full rows.
    EXPECT_EQ(abas->last().nome, q("S19999"));
    ASSERT_EQ(abas->last().linhas.size(), 19999);
    EXPECT_EQ(abas->last().linhas.last(), (Linha { { q("0"), N(19999) }, { q("texto"), T("texto") } }));
}

TEST(PlanilhaXLSX, CellsOutOfOrderAreSortedOncePerRow)
{
    // Every column up to XFD, written from the last to the first, twice:
    // the later cell of a column wins.
    QByteArray cabecalho, dados;
    // The header cell of column c holds the number c, so a column can later be looked up by its
    // index as text. The first pass gives each data cell the value 1, which must not survive.
    for (int c = PlanilhaXLSX::ultimaColuna; c >= 0; --c) {
        const QByteArray ref = ZipEscrita::referencia(c, 1).toLatin1();
        cabecalho += "<c r=\"" + ref + "\"><v>" + QByteArray::number(c) + "</v></c>";
        dados += "<c r=\"" + ZipEscrita::referencia(c, 2).toLatin1() + "\"><v>1</v></c>";
    }
    // The second pass writes the same columns again with -c, so each row has 32768 cells for 16384
    // columns. Finding 1 in the result would mean that the earlier cell had won.
    for (int c = PlanilhaXLSX::ultimaColuna; c >= 0; --c)
        dados += "<c r=\"" + ZipEscrita::referencia(c, 2).toLatin1() + "\"><v>" + QByteArray::number(-c)
            + "</v></c>";
    QByteArray xml = "<worksheet><sheetData><row>" + cabecalho + "</row>";
    // The four rows repeat the same references, with row number 2 in each. They still come out as
    // four rows, because rows follow the row elements and not the number in a reference.
    for (int i = 0; i < 4; ++i)
        xml += "<row>" + dados + "</row>";
    xml += "</sheetData></worksheet>";
    const auto linhas = PlanilhaXLSX::lerFolha(xml, {});
    ASSERT_EQ(linhas.size(), 4);
    // The duplicates must be merged: one cell per column is left, 16384 in all.
    ASSERT_EQ(linhas[0].size(), PlanilhaXLSX::ultimaColuna + 1);
    EXPECT_EQ(*linhas[3].celula(u"0"), N(0));
    EXPECT_EQ(*linhas[3].celula(u"16383"), N(-16383));
    EXPECT_EQ(*linhas[3].celula(u"700"), N(-700));
}

TEST(PlanilhaXLSX, NestedEntitiesDoNotExpandWithoutBound)
{
    // Each entity repeats the one before it ten times, starting from the two letters of e0. Fully
    // expanded, e11 would take 2 * 10^11 characters.
    QByteArray dtd = "<!DOCTYPE w [<!ENTITY e0 \"ha\">";
    for (int i = 1; i < 12; ++i) {
        dtd += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            dtd += "&e" + QByteArray::number(i - 1) + ";";
        dtd += "\">";
    }
    dtd += "]>";
    const QByteArray xml = "<?xml version=\"1.0\"?>" + dtd
        + "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>H</t></is></c></row>"
          "<row><c t=\"inlineStr\"><is><t>&e11;</t></is></c></row></sheetData></worksheet>";
    const auto linhas = PlanilhaXLSX::lerFolha(xml, {});
    for (const Linha& l : linhas)
        for (const auto& [nome, c] : l)
            EXPECT_LT(c.texto().size(), 1 << 20);
}

} // namespace PlanilhaXLSXTest

namespace PlanilhaXLSXTest {

// Reading sheet by sheet.

QByteArray livroDeTres()
{
    // The first sheet holds its header inline and five numbers, so it needs no shared strings; the
    // second takes both of its texts from them. The limit tests depend on this split and on the
    // exact size of the XML, so a change here means recounting their numbers.
    QByteArray dados = "<row><c t=\"inlineStr\"><is><t>N</t></is></c></row>";
    for (int i = 1; i <= 5; ++i)
        dados += "<row><c><v>" + QByteArray::number(i) + "</v></c></row>";
    return ZipEscrita::zip(ZipEscrita::partesLivro({ { q("Um"), folha(dados.constData()) },
                                                       { q("Dois"),
                                                           folha("<row><c t=\"s\"><v>0</v></c></row>"
                                                                 "<row><c t=\"s\"><v>1</v></c></row>") } },
        QByteArray("<sst><si><t>Texto</t></si><si><t>comum</t></si></sst>")));
}

TEST(LivroXLSX, RowsComeOneAtATimeUntilTheReaderHasEnough)
{
    auto livro = PlanilhaXLSX::Livro::abrir(livroDeTres());
    ASSERT_TRUE(livro);
    EXPECT_EQ(livro->nomes(), (QStringList { q("Um"), q("Dois") }));
    QList<Linha> lidas;
    // The callback's return value says whether to go on: it is true after the first row and false
    // after the second, which ends the reading. Stopping early counts as success, so ler() must
    // still return true.
    ASSERT_TRUE(livro->ler(0, [&](Linha&& l) {
        lidas.append(std::move(l));
        return lidas.size() < 2;
    }));
    EXPECT_EQ(lidas, (QList<Linha> { { { q("N"), N(1) } }, { { q("N"), N(2) } } }));
    // Another sheet, and the first again from its start.
    lidas.clear();
    ASSERT_TRUE(livro->ler(1, [&](Linha&& l) {
        lidas.append(std::move(l));
        return true;
    }));
    EXPECT_EQ(lidas, (QList<Linha> { { { q("Texto"), T("comum") } } }));
    int todas = 0;
    // All five rows arrive although the earlier read of this sheet stopped after two, so no
    // position is kept between reads.
    ASSERT_TRUE(livro->ler(0, [&](Linha&&) { return ++todas, true; }));
    EXPECT_EQ(todas, 5);
}

TEST(LivroXLSX, LimitsOfOneReading)
{
    const QByteArray arquivo = livroDeTres();
    // Counts the rows of one sheet and turns a refusal into nullopt, which keeps a refused sheet
    // apart from one that was read and had no rows.
    const auto contar = [](PlanilhaXLSX::Livro& livro, qsizetype aba) {
        int n = 0;
        const auto r = livro.ler(aba, [&](Linha&&) { return ++n, true; });
        return r ? std::optional<int>(n) : std::nullopt;
    };
    // The first three limits are bytes, elements and characters. The bytes add up to 903 + 329 =
    // 1232, so 1231 refuses the first sheet and 1232 lets it through with nothing left for the
    // second. It also shows that the shared strings are not charged before they are needed.
    // Elements work alike with 8 + 21 = 29, and characters with 1 + 5 + 5 = 11.
    struct Caso {
        const char* nome;
        PlanilhaXLSX::Limites limites;
        bool abre;
        std::optional<int> primeira; // rows of the first sheet, or refused
        std::optional<int> segunda;
    } casos[] = {
        { "ample", { 1 << 20, 1000, 1000 }, true, 5, 1 },
        // Workbook and relationships take 903 bytes and 8 elements; the
        // first sheet 329 bytes and 21 elements. Once past, every later
        // sheet is refused too.
        { "bytes of the workbook", { 902, 1000, 1000 }, false, {}, {} },
        { "bytes of a sheet", { 1231, 1000, 1000 }, true, std::nullopt, std::nullopt },
        { "bytes just enough", { 1232, 1000, 1000 }, true, 5, std::nullopt },
        { "elements", { 1 << 20, 28, 1000 }, true, std::nullopt, std::nullopt },
        { "elements just enough", { 1 << 20, 29, 1000 }, true, 5, std::nullopt },
        // Cell texts: "N" in the first sheet, the shared "Texto" and "comum"
        // in the second; numbers count for nothing.
        { "characters", { 1 << 20, 1000, 10 }, true, 5, std::nullopt },
        { "characters just enough", { 1 << 20, 1000, 11 }, true, 5, 1 },
        { "characters of the first sheet", { 1 << 20, 1000, 0 }, true, std::nullopt, std::nullopt },
    };
    for (const Caso& c : casos) {
        // Each case opens the workbook anew, because the budget belongs to the opened workbook and
        // an earlier case would already have spent part of it.
        auto livro = PlanilhaXLSX::Livro::abrir(arquivo, c.limites);
        ASSERT_EQ(bool(livro), c.abre) << c.nome;
        if (!livro) {
            EXPECT_EQ(livro.erro(), ZipLeve::Erro::grandeDemais) << c.nome;
            continue;
        }
        // The first sheet has to be read before the second: the expected refusals of the second
        // depend on what the first has used up.
        EXPECT_EQ(contar(*livro, 0), c.primeira) << c.nome;
        EXPECT_EQ(contar(*livro, 1), c.segunda) << c.nome;
    }
    // Without limits nothing is counted.
    auto livre = PlanilhaXLSX::Livro::abrir(arquivo);
    ASSERT_TRUE(livre);
    EXPECT_EQ(contar(*livre, 1), 1);
    // The sheets the workbook lists.
    EXPECT_TRUE(PlanilhaXLSX::Livro::abrir(arquivo, PlanilhaXLSX::Limites { 1 << 20, 1000, 1000, 2 }));
    // The fourth limit is the number of sheets and is checked on opening: two are allowed for this
    // workbook, one is not, even though no sheet has been read yet.
    EXPECT_EQ(PlanilhaXLSX::Livro::abrir(arquivo, PlanilhaXLSX::Limites { 1 << 20, 1000, 1000, 1 }).erro(),
        ZipLeve::Erro::grandeDemais);
}

TEST(PlanilhaXLSX, SingleByteEncodingsReadAsBefore)
{
    // The bytes are written as escapes because the text is not UTF-8. Byte 0x80 tells the
    // encodings apart: it is the euro sign in windows-1252 but a control character in Latin-1. A
    // hex escape takes in each hex digit that follows, so a letter from a to f right after one
    // would need a split literal.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><worksheet><sheetData>"
                           "<row><c t=\"inlineStr\"><is><t>Posi\xe7\xe3o \x80</t></is></c></row>"
                           "<row><c t=\"inlineStr\"><is><t>a\xe9</t></is></c></row></sheetData></worksheet>";
    EXPECT_EQ(PlanilhaXLSX::lerFolha(xml, {}), (QList<Linha> { { { q("Posição €"), T("aé") } } }));
    // An encoding nobody knows ends the part before its first element.
    EXPECT_TRUE(PlanilhaXLSX::lerFolha(
        "<?xml version=\"1.0\" encoding=\"x-nenhuma\"?><worksheet><sheetData><row><c><v>1</v></c></row>"
        "<row><c><v>2</v></c></row></sheetData></worksheet>",
        {})
                    .isEmpty());
}

} // namespace PlanilhaXLSXTest
