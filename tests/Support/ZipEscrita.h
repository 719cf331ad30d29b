/*
 * Lays out archives byte by byte: zip() writes a local header and data for the entries,
 * remembering the offsets, then the central directory that points back at them, then the end
 * record. xlsx() turns rows into sheet XML, gathers the texts into one shared table and passes
 * both to partesLivro(), which adds the parts that tie a workbook together; the resulting entries
 * go through zip() too. Sizes and offsets are 32 bits and counts 16, with no ZIP64, so archives
 * must stay within those ranges.
 */
#pragma once

// A tiny ZIP writer for tests and benchmarks: builds archives in memory with
// stored or deflated entries, and lets a test bend any header field to make
// hostile archives. Also builds small .xlsx workbooks from rows of cells.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>
#include <zlib.h>

namespace ZipEscrita {

// Negative window bits give a raw deflate stream, without the zlib header and checksum, which is
// what ZIP entries hold. deflateBound() sizes the output so that one call with Z_FINISH can end
// the stream; total_out then cuts the buffer to what was written.
inline QByteArray deflateCru(const QByteArray& dados, int nivel = Z_DEFAULT_COMPRESSION)
{
    z_stream z {};
    deflateInit2(&z, nivel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

// ZIP numbers go low byte first: 20 becomes 14 00 in hex. Higher bits are dropped, so 65537 is
// written as 1.
inline void u16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

inline void u32(QByteArray& b, quint32 v)
{
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}

// Overwrites four bytes in place, low byte first, to patch a finished archive without moving what
// follows. All of pos to pos + 3 must already exist.
inline void por32(QByteArray& b, qsizetype pos, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

inline void por16(QByteArray& b, qsizetype pos, quint32 v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char((v >> 8) & 0xFF);
}

// partesLivro() fills this by position, so a field added or moved in the middle changes what its
// initialisers mean.
struct Entrada {
    QString nome;
    QByteArray dados;
    // Chooses both the encoding of the data and the default method number, 8 for deflated or 0 for
    // stored.
    bool comprimir = true;
    // Overrides of the central header's fields, for hostile archives.
    std::optional<quint32> tamanho; // uncompressed size
    // Changes the central header only; the local header keeps the real size, so the two can be
    // made to disagree.
    std::optional<quint32> tamanhoComprimido; // compressed size
    // Goes into the local header as well as the central one and leaves the data as it is: 0 with
    // comprimir on labels deflated bytes as stored. The same holds for flags, which also reach
    // both headers.
    std::optional<quint16> metodo;
    quint16 flags = 0;
    // Points this central header at the local header of an earlier entry
    // (its index) instead of writing data of its own.
    std::optional<int> mesmoLocalDe;
    int nivel = Z_DEFAULT_COMPRESSION;
};

struct Opcoes {
    QByteArray comentario;
    // Written to both count fields of the end record; the directory itself still lists the real
    // entries.
    std::optional<quint16> contagem; // entries in the end record
    std::optional<quint32> inicioDiretorio; // offset in the end record
};

// With one stored entry named "a" holding 3 bytes, the local part takes 30 + 1 + 3 = 34 bytes, so
// the directory starts at 34. Its header takes 46 + 1 = 47 and the end record 22, for 103 bytes in
// all.
inline QByteArray zip(const QList<Entrada>& entradas, const Opcoes& opcoes = {})
{
    QByteArray arquivo;
    QList<quint32> locais;
    QList<QByteArray> dadosGravados;
    for (const Entrada& e : entradas) {
        // Both lists still grow by one, so that index i means the same entry in the directory loop
        // below. The index must point to an earlier entry, as only those are in the lists yet.
        if (e.mesmoLocalDe) {
            locais.append(locais.at(*e.mesmoLocalDe));
            dadosGravados.append(dadosGravados.at(*e.mesmoLocalDe));
            continue;
        }
        const QByteArray nome = e.nome.toUtf8();
        const QByteArray dados = e.comprimir ? deflateCru(e.dados, e.nivel) : e.dados;
        locais.append(quint32(arquivo.size()));
        dadosGravados.append(dados);
        u32(arquivo, 0x04034B50);
        u16(arquivo, 20);
        u16(arquivo, e.flags);
        u16(arquivo, e.metodo.value_or(e.comprimir ? 8 : 0));
        u16(arquivo, 0);
        u16(arquivo, 0);
        // The checksum covers the data before compression, as a reader checks it after inflating.
        u32(arquivo,
            quint32(crc32(0, reinterpret_cast<const Bytef*>(e.dados.constData()), uInt(e.dados.size()))));
        u32(arquivo, quint32(dados.size()));
        u32(arquivo, quint32(e.dados.size()));
        u16(arquivo, quint32(nome.size()));
        u16(arquivo, 0);
        arquivo.append(nome).append(dados);
    }
    const quint32 inicio = quint32(arquivo.size());
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        const Entrada& e = entradas.at(i);
        const QByteArray nome = e.nome.toUtf8();
        u32(arquivo, 0x02014B50);
        u16(arquivo, 20);
        u16(arquivo, 20);
        u16(arquivo, e.flags);
        u16(arquivo, e.metodo.value_or(e.comprimir ? 8 : 0));
        u16(arquivo, 0);
        u16(arquivo, 0);
        u32(arquivo,
            quint32(crc32(0, reinterpret_cast<const Bytef*>(e.dados.constData()), uInt(e.dados.size()))));
        u32(arquivo, e.tamanhoComprimido.value_or(quint32(dadosGravados.at(i).size())));
        // An entry that borrows a local header has no data of its own to measure, so it claims 0
        // unless the test sets tamanho; its compressed size does come from the borrowed data.
        u32(arquivo, e.tamanho.value_or(quint32(e.mesmoLocalDe ? 0 : e.dados.size())));
        u16(arquivo, quint32(nome.size()));
        u16(arquivo, 0);
        u16(arquivo, 0);
        u16(arquivo, 0);
        u16(arquivo, 0);
        u32(arquivo, 0);
        u32(arquivo, locais.at(i));
        arquivo.append(nome);
    }
    // Taken before the end record is appended, which would otherwise count as part of the
    // directory.
    const quint32 tamanhoDiretorio = quint32(arquivo.size()) - inicio;
    u32(arquivo, 0x06054B50);
    u16(arquivo, 0);
    u16(arquivo, 0);
    u16(arquivo, opcoes.contagem.value_or(quint16(entradas.size())));
    u16(arquivo, opcoes.contagem.value_or(quint16(entradas.size())));
    u32(arquivo, tamanhoDiretorio);
    u32(arquivo, opcoes.inicioDiretorio.value_or(inicio));
    u16(arquivo, quint32(opcoes.comentario.size()));
    arquivo.append(opcoes.comentario);
    return arquivo;
}

// ---- workbooks

// A cell of a generated sheet: text goes to the shared strings, numbers as values.
using Valor = std::variant<QString, double>;
using Linhas = QList<QList<Valor>>;

struct Folha {
    QString nome;
    Linhas linhas;
};

inline QString escapado(QString s)
{
    // The ampersand must go first: done last, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    return s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// The column counts from 0 and the row from 1. Letters have no zero digit, hence the n - 1: column
// 27 gives n = 28, which adds B and leaves n = 1, which puts A in front, so row 3 reads "AB3".
inline QString referencia(int coluna, int linha)
{
    QString letras;
    for (int n = coluna + 1; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras + QString::number(linha);
}

// The parts of a workbook whose sheets are given as raw XML.
inline QList<Entrada> partesLivro(const QList<std::pair<QString, QByteArray>>& folhas,
    const std::optional<QByteArray>& compartilhados, bool comprimir = true, int nivel = Z_DEFAULT_COMPRESSION)
{
    QString livro = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
    QString rels = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    QList<Entrada> partes;
    for (qsizetype i = 0; i < folhas.size(); ++i) {
        const QString n = QString::number(i + 1);
        // Both values go through one arg() call, so a sheet name that contains "%2" is not
        // replaced in a second pass. The number n ties the sheet entry, its relationship and its
        // part name together.
        livro += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>")
                     .arg(escapado(folhas[i].first), n);
        rels += QStringLiteral(
            "<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/"
            "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                    .arg(n);
        partes.append({ QStringLiteral("xl/worksheets/sheet%1.xml").arg(n), folhas[i].second, comprimir,
            std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt, nivel });
    }
    livro += QStringLiteral("</sheets></workbook>");
    if (compartilhados)
        rels += QStringLiteral(
            "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
    rels += QStringLiteral("</Relationships>");

    // The package parts other readers need to find the workbook.
    const QString tipo = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");
    QString tipos
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                         "<Default Extension=\"rels\" "
                         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
    tipos += QStringLiteral("<Override PartName=\"/xl/workbook.xml\" ContentType=\"%1sheet.main+xml\"/>")
                 .arg(tipo);
    for (qsizetype i = 0; i < folhas.size(); ++i)
        tipos += QStringLiteral(
            "<Override PartName=\"/xl/worksheets/sheet%1.xml\" ContentType=\"%2worksheet+xml\"/>")
                     .arg(i + 1)
                     .arg(tipo);
    if (compartilhados)
        tipos += QStringLiteral(
            "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"%1sharedStrings+xml\"/>")
                     .arg(tipo);
    tipos += QStringLiteral("</Types>");
    const QByteArray raiz = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");

    // Prepending in reverse puts [Content_Types].xml first, then _rels/.rels, the workbook and its
    // relationships; sheet i therefore sits at index 4 + i. These four use the default compression
    // level, not nivel.
    partes.prepend({ QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8(), comprimir });
    partes.prepend({ QStringLiteral("xl/workbook.xml"), livro.toUtf8(), comprimir });
    partes.prepend({ QStringLiteral("_rels/.rels"), raiz, comprimir });
    partes.prepend({ QStringLiteral("[Content_Types].xml"), tipos.toUtf8(), comprimir });
    if (compartilhados)
        partes.append({ QStringLiteral("xl/sharedStrings.xml"), *compartilhados, comprimir, std::nullopt,
            std::nullopt, std::nullopt, 0, std::nullopt, nivel });
    return partes;
}

// A whole workbook: every text cell through the shared strings.
inline QByteArray xlsx(const QList<Folha>& folhas, bool comprimir = true)
{
    QStringList textos;
    QHash<QString, int> indices;
    QList<std::pair<QString, QByteArray>> partes;
    for (const Folha& f : folhas) {
        QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
        for (qsizetype l = 0; l < f.linhas.size(); ++l) {
            xml += QStringLiteral("<row r=\"%1\">").arg(l + 1);
            for (qsizetype c = 0; c < f.linhas[l].size(); ++c) {
                const Valor& v = f.linhas[l][c];
                const QString ref = referencia(int(c), int(l + 1));
                if (const auto* t = std::get_if<QString>(&v)) {
                    // An empty text writes no cell. The cells after it keep their column, as the
                    // reference is spelled out in each one.
                    if (t->isEmpty())
                        continue;
                    // Repeated texts share one slot: "a", "b", "a" leave two strings and the cells
                    // point to 0, 1, 0.
                    auto it = indices.constFind(*t);
                    int i = 0;
                    if (it == indices.cend()) {
                        i = int(textos.size());
                        indices.insert(*t, i);
                        textos.append(*t);
                    } else {
                        i = *it;
                    }
                    xml += QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(i);
                } else {
                    // 17 significant digits are enough to read back the same double.
                    xml += QStringLiteral("<c r=\"%1\"><v>%2</v></c>")
                               .arg(ref, QString::number(std::get<double>(v), 'g', 17));
                }
            }
            xml += QStringLiteral("</row>");
        }
        xml += QStringLiteral("</sheetData></worksheet>");
        partes.append({ f.nome, xml.toUtf8() });
    }
    QString sst = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                 "count=\"%1\" uniqueCount=\"%1\">")
                      .arg(textos.size());
    // Must follow the order of textos, since cells point to a string by position. The preserve
    // attribute keeps spaces at the ends of a text.
    for (const QString& t : textos)
        sst += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escapado(t));
    sst += QStringLiteral("</sst>");
    return zip(partesLivro(partes, sst.toUtf8(), comprimir));
}

} // namespace ZipEscrita
