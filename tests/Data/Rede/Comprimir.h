/*
 * Compresses test bodies in one zlib call, so decoder tests can build their input instead of
 * storing it.
 */
#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <zlib.h>

// `dados` compressed in one of zlib's wrappings: gzip (15 + 16), zlib (15)
// or raw (-15).
inline QByteArray comprimir(const QByteArray& dados, int janela = 15 + 16)
{
    z_stream z {};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, janela, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound makes the single Z_FINISH call below enough; the buffer stays uninitialized
    // because it is cut to total_out afterwards.
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    saida.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

inline QByteArray gzip(const QByteArray& dados)
{
    return comprimir(dados);
}
