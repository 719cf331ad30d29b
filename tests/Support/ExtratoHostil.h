#pragma once

// Small statement files built to make a reader work hard: each stays inside
// every size limit (at most 5 MiB on disk, 30 MiB per part and 80 MiB of
// parts once inflated). Used by the tests, which check what each ends in,
// and by statement-bench --hostile, which times them.

#include "ZipEscrita.h"

namespace ExtratoHostil {

struct Arquivo {
    QString nome; // a file name, with the extension that gives its kind
    QByteArray (*gerar)(int nivel); // its bytes, deflated at that level
};

inline QByteArray repetido(const QByteArray& pedaco, qsizetype vezes)
{
    return pedaco.repeated(vezes);
}

inline QByteArray folha(const QByteArray& conteudo)
{
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        + conteudo + "</sheetData></worksheet>";
}

// A header row with the product column, as inline text.
inline QByteArray cabecalhoProduto()
{
    return QByteArrayLiteral("<row><c t=\"inlineStr\"><is><t>Produto</t></is></c></row>");
}

// The tests compress with the fastest level, the benchmark with the usual
// one (smaller files, the same parts once inflated).
inline QByteArray livro(int nivel, const QList<std::pair<QString, QByteArray>>& folhas,
    const std::optional<QByteArray>& compartilhados = std::nullopt)
{
    return ZipEscrita::zip(ZipEscrita::partesLivro(folhas, compartilhados, true, nivel));
}

inline QByteArray sst(const QByteArray& itens)
{
    return "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + itens + "</sst>";
}

// 1,700,000 shared strings: all "a" but the last, PETR4, which the stock
// sheet's one data row uses (or the first, for `usaOPrimeiro`).
inline QByteArray muitosTextos(bool usaOPrimeiro, int nivel)
{
    const QByteArray petr4 = "<si><t>PETR4</t></si>";
    const QByteArray outros = repetido("<si><t>a</t></si>", 1699999);
    const QByteArray itens = usaOPrimeiro ? petr4 + outros : outros + petr4;
    const QByteArray indice = usaOPrimeiro ? "0" : "1699999";
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"),
            folha(cabecalhoProduto() + "<row><c t=\"s\"><v>" + indice + "</v></c></row>") } },
        sst(itens));
}

// 80 MiB of empty cells in three stock, fund and BDR sheets (30, 30 and 20 MiB).
inline QByteArray celulasMinimas(int nivel)
{
    const QByteArray linha = "<row>" + repetido("<c/>", 1024) + "</row>";
    const auto parte = [&](qsizetype mib) {
        const QByteArray vazia = folha(cabecalhoProduto());
        return folha(cabecalhoProduto() + repetido(linha, ((mib << 20) - vazia.size()) / linha.size()));
    };
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"), parte(30) }, { QStringLiteral("Posição - Fundos"), parte(30) },
            { QStringLiteral("Posição - BDR"), parte(20) } });
}

// A header of all 16,384 columns, then data rows of 16,384 numbers each,
// up to 30 MiB. The product column is the last one.
inline QByteArray cabecalhoLargo(int nivel)
{
    QByteArray cabecalho = "<row r=\"1\">";
    for (int c = 0; c < 16384; ++c) {
        const QByteArray nome = c == 16383 ? QByteArray("Produto") : "Coluna " + QByteArray::number(c);
        cabecalho += "<c r=\"" + ZipEscrita::referencia(c, 1).toLatin1() + "\" t=\"inlineStr\"><is><t>" + nome
            + "</t></is></c>";
    }
    cabecalho += "</row>";
    const QByteArray linha = "<row>" + repetido("<c><v>1</v></c>", 16384) + "</row>";
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"),
            folha(cabecalho + repetido(linha, ((30 << 20) - cabecalho.size() - 4096) / linha.size())) } });
}

// One shared string of 29 MiB, the product of every row of a 30 MiB sheet.
inline QByteArray textoEnormeRepetido(int nivel)
{
    const QByteArray linha = "<row><c t=\"s\"><v>1</v></c></row>";
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"),
            folha("<row><c t=\"s\"><v>0</v></c></row>" + repetido(linha, (30 << 20) / linha.size() - 8)) } },
        sst("<si><t>Produto</t></si><si><t>" + repetido("A", 29 << 20) + "</t></si>"));
}

// 30 MiB of rows whose ticker is malformed: each would be a skipped line.
inline QByteArray muitasIgnoradas(int nivel)
{
    const QByteArray linha = "<row><c t=\"s\"><v>1</v></c></row>";
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"),
            folha("<row><c t=\"s\"><v>0</v></c></row>" + repetido(linha, (30 << 20) / linha.size() - 8)) } },
        sst("<si><t>Produto</t></si><si><t>x</t></si>"));
}

// Six sheets, one of each kind the statement reader looks for, all naming
// one part of 30 MiB of rows without a product.
inline QByteArray umaParteSeisAbas(int nivel)
{
    const QByteArray linha = "<row><c><v>1</v></c></row>";
    const QByteArray parte = folha(cabecalhoProduto() + repetido(linha, (30 << 20) / linha.size() - 8));
    QByteArray workbook = "<workbook xmlns:r=\"r\"><sheets>";
    for (const char* nome : { "Ações", "Fundos", "BDR", "Empréstimos", "Tesouro", "Renda Fixa" })
        workbook += QByteArray("<sheet name=\"") + nome + "\" r:id=\"rId1\"/>";
    workbook += "</sheets></workbook>";
    ZipEscrita::Entrada folhas { QStringLiteral("xl/worksheets/s.xml"), parte };
    folhas.nivel = nivel;
    return ZipEscrita::zip({ { QStringLiteral("xl/workbook.xml"), workbook, true },
        { QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/></Relationships>", true },
        folhas });
}

// 240,000 sheets, none of the statement's, all naming one small part: each
// name would be matched against every entry of the sheet table.
inline QByteArray muitasAbas(int nivel)
{
    QByteArray workbook = "<workbook xmlns:r=\"r\"><sheets>";
    for (int i = 0; i < 240000; ++i)
        workbook += "<sheet name=\"Planilha " + QByteArray::number(i) + "\" r:id=\"rId1\"/>";
    workbook += "</sheets></workbook>";
    ZipEscrita::Entrada livro { QStringLiteral("xl/workbook.xml"), workbook };
    livro.nivel = nivel;
    return ZipEscrita::zip({ livro,
        { QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/></Relationships>", true },
        { QStringLiteral("xl/worksheets/s.xml"), folha(cabecalhoProduto()), true } });
}

// A stock sheet whose relationships part lists 480,000 relationships.
inline QByteArray muitasRelacoes(int nivel)
{
    QByteArray rels = "<Relationships>";
    for (int i = 0; i < 480000; ++i)
        rels += "<Relationship Id=\"rId" + QByteArray::number(i) + "\" Target=\"worksheets/s"
            + QByteArray::number(i) + ".xml\"/>";
    rels += "</Relationships>";
    ZipEscrita::Entrada relacoes { QStringLiteral("xl/_rels/workbook.xml.rels"), rels };
    relacoes.nivel = nivel;
    return ZipEscrita::zip(
        { { QStringLiteral("xl/workbook.xml"),
              "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Ações\" r:id=\"rId1\"/></sheets></workbook>",
              true },
            relacoes,
            { QStringLiteral("xl/worksheets/s1.xml"),
                folha(cabecalhoProduto() + "<row><c t=\"inlineStr\"><is><t>PETR4</t></is></c></row>"),
                true } });
}

// A fixed-income row whose product is a text of 15 MiB written in the sheet.
inline QByteArray textoEnormeNaRendaFixa(int nivel)
{
    return livro(nivel,
        { { QStringLiteral("Posição - Renda Fixa"),
            folha(cabecalhoProduto() + "<row><c t=\"inlineStr\"><is><t>CDB - " + repetido("A", 15 << 20)
                + "</t></is></c></row>") } });
}

// 45,000 small parts besides the workbook's: each is checked.
inline QByteArray muitasEntradas(int nivel)
{
    QList<ZipEscrita::Entrada> partes = ZipEscrita::partesLivro(
        { { QStringLiteral("Posição - Ações"),
            folha(cabecalhoProduto() + "<row><c t=\"inlineStr\"><is><t>PETR4</t></is></c></row>") } },
        std::nullopt, true, nivel);
    for (int i = 0; i < 45000; ++i)
        partes.append({ QStringLiteral("xl/p%1.xml").arg(i), "<p/>", true });
    return ZipEscrita::zip(partes);
}

// Elements nested ten million deep inside a stock sheet.
inline QByteArray aninhamentoProfundo(int nivel)
{
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"),
            folha(cabecalhoProduto() + "<row>" + repetido("<a>", 10'000'000)) } });
}

// Two million distinct element names in a stock sheet.
inline QByteArray nomesDistintos(int nivel)
{
    QByteArray nomes;
    nomes.reserve(18 << 20);
    for (int i = 0; nomes.size() < (18 << 20); ++i)
        nomes += "<e" + QByteArray::number(i, 36) + "/>";
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"), folha(cabecalhoProduto() + "<row>" + nomes + "</row>") } });
}

// Entities that would expand to 10^11 characters in a stock sheet's cell.
inline QByteArray entidadesAninhadas(int nivel)
{
    QByteArray dtd = "<!DOCTYPE worksheet [<!ENTITY e0 \"PETR4\">";
    for (int i = 1; i < 12; ++i)
        dtd += "<!ENTITY e" + QByteArray::number(i) + " \""
            + repetido("&e" + QByteArray::number(i - 1) + ";", 10) + "\">";
    dtd += "]>";
    return livro(nivel,
        { { QStringLiteral("Posição - Ações"),
            "<?xml version=\"1.0\"?>" + dtd
                + folha(cabecalhoProduto() + "<row><c t=\"inlineStr\"><is><t>PETR4</t></is></c></row>"
                    + "<row><c t=\"inlineStr\"><is><t>&e11;</t></is></c></row>") } });
}

// A CSV of 5 MiB whose every line has a malformed ticker.
inline QByteArray csvIgnoradas(int)
{
    const QByteArray cabecalho = "ticker;qtd\n";
    return cabecalho + repetido("x\n", ((5 << 20) - cabecalho.size()) / 2);
}

inline const QList<Arquivo>& todos()
{
    static const QList<Arquivo> arquivos {
        { QStringLiteral("muitos-textos.xlsx"), [](int nivel) { return muitosTextos(false, nivel); } },
        { QStringLiteral("muitos-textos-usa-o-primeiro.xlsx"),
            [](int nivel) { return muitosTextos(true, nivel); } },
        { QStringLiteral("celulas-minimas.xlsx"), celulasMinimas },
        { QStringLiteral("cabecalho-largo.xlsx"), cabecalhoLargo },
        { QStringLiteral("texto-enorme-repetido.xlsx"), textoEnormeRepetido },
        { QStringLiteral("muitas-ignoradas.xlsx"), muitasIgnoradas },
        { QStringLiteral("uma-parte-seis-abas.xlsx"), umaParteSeisAbas },
        { QStringLiteral("muitas-abas.xlsx"), muitasAbas },
        { QStringLiteral("muitas-relacoes.xlsx"), muitasRelacoes },
        { QStringLiteral("texto-enorme-na-renda-fixa.xlsx"), textoEnormeNaRendaFixa },
        { QStringLiteral("muitas-entradas.xlsx"), muitasEntradas },
        { QStringLiteral("aninhamento-profundo.xlsx"), aninhamentoProfundo },
        { QStringLiteral("nomes-distintos.xlsx"), nomesDistintos },
        { QStringLiteral("entidades-aninhadas.xlsx"), entidadesAninhadas },
        { QStringLiteral("muitas-ignoradas.csv"), csvIgnoradas },
    };
    return arquivos;
}

} // namespace ExtratoHostil
