// Workbooks. An input that starts with "PK" is read as a whole .xlsx file;
// any other input holds the parts as text separated by the byte 0x1E:
// workbook, relationships, shared strings, then the sheets in order. The
// parts are packed into an archive, so the XML and the statement rules get
// the fuzzer's attention rather than the ZIP headers. The preview read sheet
// by sheet must equal the one read from whole sheets whenever it is not
// refused for its limits.
#include "Importacao/LeitorImportacao.h"
#include "Importacao/PlanilhaXLSX.h"
#include "ZipEscrita.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// Equal previews; numbers compared bit for bit, so a NaN read from a cell
// equals itself.
bool mesma(const PreviaImportacao& a, const PreviaImportacao& b)
{
    const auto bits = [](double d) { return std::bit_cast<quint64>(d); };
    if (a.ignoradas != b.ignoradas || a.linhas.size() != b.linhas.size())
        return false;
    for (qsizetype i = 0; i < a.linhas.size(); ++i) {
        const auto& x = a.linhas[i];
        const auto& y = b.linhas[i];
        if (x.ticker != y.ticker || x.nome != y.nome || x.classe != y.classe || bits(x.qtd) != bits(y.qtd)
            || bits(x.pm) != bits(y.pm) || x.semTaxa != y.semTaxa || x.tesouro != y.tesouro)
            return false;
    }
    return true;
}

void confere(const QByteArray& arquivo)
{
    const auto lida = LeitorImportacao::lerXlsxB3(arquivo);
    const auto abas = PlanilhaXLSX::abas(arquivo);
    if (!abas) {
        if (lida.ok() || lida.erro() != ErroImportacao(ErroImportacao::planilhaIlegivel))
            __builtin_trap();
        return;
    }
    const auto inteira = LeitorImportacao::xlsxB3(abas.valor());
    if (lida && inteira) {
        if (!mesma(lida.valor(), inteira.valor()))
            __builtin_trap();
        return;
    }
    // Refused for its limits, or refused the same way.
    const bool recusadaPelosLimites
        = !lida && lida.erro() == ErroImportacao(ErroImportacao::planilhaIlegivel);
    if (!recusadaPelosLimites && (lida.ok() || inteira.ok() || lida.erro() != inteira.erro()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray entrada(reinterpret_cast<const char*>(data), qsizetype(size));
    if (entrada.startsWith("PK")) {
        (void)LeitorImportacao::previa(entrada, TipoArquivoImportacao::xlsxB3);
        confere(entrada);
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
    confere(arquivo);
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
