/*
 * Feeds each arriving piece of a body through zlib and appends the decoded bytes to the caller's
 * buffer. The state between pieces lives in Fluxo, and zlib is set up only once there are enough
 * bytes to tell the format. Each failure goes through parar(), which makes it final. completo()
 * has a meaning only after the last piece, because a stream still under way looks the same as one
 * cut short.
 */
#include "Rede/Descompressao.h"

#include <zlib.h>

#include <array>

struct Descompressao::Fluxo {
    Codificacao codificacao = Codificacao::nenhuma;
    z_stream z {};
    bool iniciado = false;
    bool terminou = false; // the current stream (gzip: member) reached its end
    // True until a non-empty piece of an encoded body arrives; it lets an answer without a body
    // count as complete.
    bool vazio = true;
    Estado estado = Estado::ok;
    QByteArray inicio; // deflate: the first byte, until the second tells the wrapping
    qint64 lidos = 0;  // encoded bytes taken by zlib
    qint64 feitos = 0; // decoded bytes

    Estado parar(Estado e)
    {
        estado = e;
        return e;
    }
};

namespace {

// A zlib header (RFC 1950): deflate method, a window zlib knows, and the
// check bits. Without one, "deflate" came as a raw stream.
bool cabecalhoZlib(unsigned char cmf, unsigned char flg)
{
    // The bytes 0x78 0x9c pass: the low four bits are 8 (deflate), the high four are 7, and 0x789c
    // = 30876 = 31 × 996.
    return (cmf & 0x0f) == Z_DEFLATED && (cmf >> 4) <= 7 && ((unsigned(cmf) << 8) | flg) % 31 == 0;
}

} // namespace

std::optional<Descompressao::Codificacao> Descompressao::deCabecalho(const QByteArray& valor)
{
    const QByteArray nome = valor.trimmed().toLower();
    if (nome.isEmpty() || nome == "identity")
        return Codificacao::nenhuma;
    if (nome == "gzip" || nome == "x-gzip")
        return Codificacao::gzip;
    if (nome == "deflate")
        return Codificacao::deflate;
    return std::nullopt;
}

Descompressao::Descompressao(Codificacao codificacao) : m(std::make_unique<Fluxo>())
{
    m->codificacao = codificacao;
}

Descompressao::~Descompressao()
{
    // inflateEnd() is due only after inflateInit2() has succeeded.
    if (m->iniciado)
        inflateEnd(&m->z);
}

Descompressao::Estado Descompressao::alimentar(QByteArrayView pedaco, QByteArray& saida, qint64 limite)
{
    if (m->estado != Estado::ok || pedaco.isEmpty())
        return m->estado;
    if (m->codificacao == Codificacao::nenhuma) {
        // A body of exactly `limite` bytes still passes. The check comes before the append, so
        // `saida` never grows past it here.
        if (saida.size() + pedaco.size() > limite)
            return m->parar(Estado::grandeDemais);
        saida.append(pedaco);
        return Estado::ok;
    }
    m->vazio = false;

    QByteArrayView dados = pedaco;
    if (!m->iniciado) {
        int janela = 16 + MAX_WBITS; // gzip
        if (m->codificacao == Codificacao::deflate) {
            m->inicio.append(pedaco);
            // One byte can't tell the wrapping. It waits in `inicio`, and if no other follows,
            // completo() answers false.
            if (m->inicio.size() < 2)
                return Estado::ok;
            dados = m->inicio;
            const auto b0 = static_cast<unsigned char>(m->inicio.at(0));
            const auto b1 = static_cast<unsigned char>(m->inicio.at(1));
            // A negative window size tells zlib to expect a raw stream, with neither header nor
            // checksum.
            janela = cabecalhoZlib(b0, b1) ? MAX_WBITS : -MAX_WBITS;
        }
        if (inflateInit2(&m->z, janela) != Z_OK)
            return m->parar(Estado::invalido);
        m->iniciado = true;
    }

    z_stream& z = m->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = uInt(dados.size());
    std::array<unsigned char, 16 * 1024> bloco;
    // A full output block means zlib may hold more, so the loop goes on even when the input is
    // used up.
    do {
        if (m->terminou) {
            if (z.avail_in == 0)
                break;
            // Another gzip member may follow; after a zlib or raw stream
            // nothing may.
            if (m->codificacao != Codificacao::gzip || inflateReset(&z) != Z_OK)
                return m->parar(Estado::invalido);
            m->terminou = false;
        }
        const uInt antes = z.avail_in;
        z.next_out = bloco.data();
        z.avail_out = uInt(bloco.size());
        const int r = inflate(&z, Z_NO_FLUSH);
        const qsizetype produzidos = qsizetype(bloco.size() - z.avail_out);
        m->lidos += antes - z.avail_in;
        m->feitos += produzidos;
        if (saida.size() + produzidos > limite)
            return m->parar(Estado::grandeDemais);
        saida.append(reinterpret_cast<const char*>(bloco.data()), produzidos);
        // Bytes count from all pieces so far: 11 MiB decoded from 200 KiB is refused, as 40 × 200
        // KiB is under 8 MiB. Below 10 MiB no ratio is refused, since short repetitive bodies can
        // shrink a lot.
        if (m->feitos > limiteRazao && m->feitos > razaoMaxima * m->lidos)
            return m->parar(Estado::invalido);
        if (r == Z_STREAM_END)
            m->terminou = true;
        else if (r == Z_BUF_ERROR && z.avail_in == 0)
            break; // all taken, nothing more to give yet
        else if (r != Z_OK)
            return m->parar(Estado::invalido);
    } while (z.avail_in > 0 || z.avail_out == 0);
    // Not before the loop ends: `dados` and zlib's input pointer may still point into it.
    m->inicio.clear();
    return Estado::ok;
}

bool Descompressao::completo() const
{
    if (m->estado != Estado::ok)
        return false;
    return m->codificacao == Codificacao::nenhuma || m->vazio || m->terminou;
}
