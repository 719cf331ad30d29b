// Any bytes as a ZIP archive: every entry, then only the workbook's parts,
// and the bytes as one raw DEFLATE stream.
#include "Importacao/ZipLeve.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray arquivo(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)ZipLeve::entradas(arquivo, [](const QString&) { return true; });
    (void)ZipLeve::entradas(arquivo, [](const QString& n) { return n.startsWith(u"xl/"); });
    if (size > 0)
        (void)ZipLeve::inflar(arquivo.mid(1), qint64(uint8_t(arquivo[0])) * 64);
    (void)ZipLeve::u32(arquivo, qint64(size) - 3);
    return 0;
}
