// Any bytes as a ZIP archive: every entry, then only the workbook's parts,
// and the bytes as one raw DEFLATE stream. The index and its piecewise
// reader must give the same answer and the same bytes as `entradas`.
#include "Importacao/ZipLeve.h"

#include <cstddef>
#include <cstdint>

namespace {

void confere(const QByteArray& arquivo, const ZipLeve::Filtro& onde, qint64 guardar)
{
    const auto entradas = ZipLeve::entradas(arquivo, onde);
    const auto indice = ZipLeve::indice(arquivo, onde, guardar);
    if (bool(entradas) != bool(indice))
        __builtin_trap();
    if (!entradas) {
        if (entradas.erro() != indice.erro())
            __builtin_trap();
        return;
    }
    if (entradas->size() != indice->size())
        __builtin_trap();
    char pedaco[4099];
    for (auto it = entradas->cbegin(); it != entradas->cend(); ++it) {
        if (!indice->contains(it.key()))
            __builtin_trap();
        ZipLeve::Leitor leitor(arquivo, indice->value(it.key()));
        QByteArray lidos;
        for (qint64 n; (n = leitor.ler(pedaco, sizeof pedaco)) > 0;)
            lidos.append(pedaco, qsizetype(n));
        if (lidos != it.value() || leitor.falhou())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray arquivo(reinterpret_cast<const char*>(data), qsizetype(size));
    confere(
        arquivo, [](const QString&) { return true; }, 0);
    confere(
        arquivo, [](const QString& n) { return n.startsWith(u"xl/"); }, 1 << 20);
    if (size > 0)
        (void)ZipLeve::inflar(arquivo.mid(1), qint64(uint8_t(arquivo[0])) * 64);
    (void)ZipLeve::u32(arquivo, qint64(size) - 3);
    return 0;
}
