#include "Importacao/ZipLeve.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace ZipLeve {

namespace {

    constexpr qint64 tamanhoFimDiretorio = 22;
    constexpr qint64 maiorComentario = 65535;
    constexpr qint64 tamanhoCabecalhoCentral = 46;
    constexpr qint64 tamanhoCabecalhoLocal = 30;
    constexpr quint32 marcaZip64 = 0xFFFFFFFF;

    quint16 u16(const uchar* p, qint64 pos)
    {
        return quint16(p[pos] | (p[pos + 1] << 8));
    }

    quint32 le32(const uchar* p, qint64 pos)
    {
        return quint32(p[pos]) | (quint32(p[pos + 1]) << 8) | (quint32(p[pos + 2]) << 16)
            | (quint32(p[pos + 3]) << 24);
    }

    bool assinatura(const uchar* p, qint64 pos, uchar terceiro, uchar quarto)
    {
        return p[pos] == 'P' && p[pos + 1] == 'K' && p[pos + 2] == terceiro && p[pos + 3] == quarto;
    }

} // namespace

quint32 u32(QByteArrayView dados, qint64 pos)
{
    if (pos < 0 || pos > dados.size() - 4)
        return 0;
    return le32(reinterpret_cast<const uchar*>(dados.data()), pos);
}

Resultado<QByteArray, Erro> inflar(QByteArrayView dados, qint64 tamanho)
{
    if (tamanho <= 0)
        return QByteArray();
    if (dados.isEmpty())
        return falha(Erro::corrompido);
    // zlib counts in 32 bits; entries are bounded far below that.
    if (tamanho > UINT_MAX || dados.size() > qint64(UINT_MAX))
        return falha(Erro::corrompido);

    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    z_stream z {};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return falha(Erro::corrompido);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(tamanho);
    const int r = inflate(&z, Z_FINISH);
    const qint64 produzidos = tamanho - qint64(z.avail_out);
    inflateEnd(&z);
    // A full buffer is accepted whatever follows in the stream.
    if (produzidos != tamanho)
        return falha(Erro::corrompido);
    if (r != Z_STREAM_END && r != Z_OK && r != Z_BUF_ERROR)
        return falha(Erro::corrompido);
    return saida;
}

Resultado<Entradas, Erro> entradas(const QByteArray& arquivo, const Filtro& onde)
{
    const qint64 L = arquivo.size();
    const auto* p = reinterpret_cast<const uchar*>(arquivo.constData());
    if (L < tamanhoFimDiretorio || p[0] != 'P' || p[1] != 'K')
        return falha(Erro::naoEZip);

    // The end record sits in the last 22 bytes plus the longest comment.
    qint64 fim = -1;
    const qint64 limiteBusca = std::max<qint64>(0, L - tamanhoFimDiretorio - maiorComentario);
    for (qint64 pos = L - tamanhoFimDiretorio; pos >= limiteBusca; --pos) {
        if (assinatura(p, pos, 5, 6)) {
            fim = pos;
            break;
        }
    }
    if (fim < 0)
        return falha(Erro::corrompido);

    const quint16 contagem = u16(p, fim + 10);
    const quint32 inicioDiretorio = le32(p, fim + 16);
    if (inicioDiretorio == marcaZip64 || contagem == 0xFFFF)
        return falha(Erro::naoSuportado);

    Entradas saida;
    if (contagem == 0)
        return saida;

    qint64 pos = inicioDiretorio;
    qint64 total = 0;
    for (int i = 0; i < contagem; ++i) {
        if (pos + tamanhoCabecalhoCentral > L || !assinatura(p, pos, 1, 2))
            return falha(Erro::corrompido);
        const quint16 flags = u16(p, pos + 8);
        const quint16 metodo = u16(p, pos + 10);
        const quint32 comprimido = le32(p, pos + 20);
        const quint32 descomprimido = le32(p, pos + 24);
        const qint64 n = u16(p, pos + 28);
        const qint64 x = u16(p, pos + 30);
        const qint64 k = u16(p, pos + 32);
        const qint64 local = le32(p, pos + 42);

        const qint64 inicioNome = pos + tamanhoCabecalhoCentral;
        if (inicioNome + n > L)
            return falha(Erro::corrompido);
        const QString nome = QString::fromUtf8(arquivo.constData() + inicioNome, qsizetype(n));
        pos = inicioNome + n + x + k;

        if (!onde(nome))
            continue;
        if (flags & 1)
            return falha(Erro::naoSuportado);
        if (comprimido == marcaZip64 || descomprimido == marcaZip64)
            return falha(Erro::naoSuportado);
        if (descomprimido > limiteEntrada)
            return falha(Erro::grandeDemais);
        total += descomprimido;
        if (total > limiteTotal)
            return falha(Erro::grandeDemais);

        if (local + tamanhoCabecalhoLocal > L || !assinatura(p, local, 3, 4))
            return falha(Erro::corrompido);
        const qint64 inicioDados = local + tamanhoCabecalhoLocal + u16(p, local + 26) + u16(p, local + 28);
        if (inicioDados + qint64(comprimido) > L)
            return falha(Erro::corrompido);
        const QByteArrayView dados(arquivo.constData() + inicioDados, qsizetype(comprimido));

        if (metodo == 8) {
            auto inflado = inflar(dados, descomprimido);
            if (!inflado)
                return falha(inflado.erro());
            saida.insert(nome, std::move(inflado).valor());
        } else if (metodo == 0) {
            // A stored entry yields its whole data whatever its size field
            // says, so that real length counts against the limits: otherwise
            // thousands of entries declaring 0 could each copy one large range.
            if (comprimido > descomprimido) {
                if (comprimido > limiteEntrada)
                    return falha(Erro::grandeDemais);
                total += comprimido - descomprimido;
                if (total > limiteTotal)
                    return falha(Erro::grandeDemais);
            }
            saida.insert(nome, dados.toByteArray());
        } else {
            return falha(Erro::naoSuportado);
        }
    }
    return saida;
}

} // namespace ZipLeve
