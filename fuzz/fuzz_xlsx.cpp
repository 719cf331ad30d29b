// Workbooks. An input that starts with "PK" is read as a whole .xlsx file;
// any other input holds the parts as text separated by the byte 0x1E:
// workbook, relationships, shared strings, then the sheets in order. The
// parts are packed into an archive, so the XML and the statement rules get
// the fuzzer's attention rather than the ZIP headers.
#include "Importacao/LeitorImportacao.h"
#include "Importacao/PlanilhaXLSX.h"
#include "ZipEscrita.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray entrada(reinterpret_cast<const char*>(data), qsizetype(size));
    if (entrada.startsWith("PK")) {
        (void)LeitorImportacao::previa(entrada, TipoArquivoImportacao::xlsxB3);
        return 0;
    }

    const QList<QByteArray> partes = entrada.split('\x1e');
    QList<ZipEscrita::Entrada> entradas;
    const char* nomes[] = { "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml" };
    for (qsizetype i = 0; i < partes.size() && i < 40; ++i) {
        const QString nome
            = i < 3 ? QString::fromLatin1(nomes[i]) : QStringLiteral("xl/worksheets/sheet%1.xml").arg(i - 2);
        entradas.append({ nome, partes[i], false });
    }
    const QStringList textos = PlanilhaXLSX::lerTextosCompartilhados(partes.value(2));
    for (const QByteArray& parte : partes)
        (void)PlanilhaXLSX::lerFolha(parte, textos);

    const QByteArray arquivo = ZipEscrita::zip(entradas);
    if (auto abas = PlanilhaXLSX::abas(arquivo)) {
        (void)LeitorImportacao::xlsxB3(abas.valor());
        for (const PlanilhaXLSX::Aba& aba : abas.valor()) {
            for (const PlanilhaXLSX::Linha& linha : aba.linhas) {
                for (const auto& [nome, c] : linha) {
                    (void)c.texto();
                    (void)LeitorImportacao::dataPlanilha(c);
                }
                (void)LeitorImportacao::rendaFixa(linha, aba.nome);
                (void)LeitorImportacao::tesouro(linha, aba.nome);
            }
        }
    }
    for (const QByteArray& parte : partes)
        (void)PlanilhaXLSX::coluna(QString::fromUtf8(parte.left(24)));
    return 0;
}
