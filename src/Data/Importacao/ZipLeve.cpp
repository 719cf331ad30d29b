#include "Importacao/ZipLeve.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <zlib.h>

namespace ZipLeve {

// Held by a Leitor: outside the anonymous namespace, as a unity build sees
// this file as included.
namespace detalhe {

    // Raw DEFLATE decoded a piece at a time, up to exactly `tamanho` bytes.
    // The pieces end where `inflar`, writing into one buffer of that size,
    // would stop, and fail where it would fail: inflate decodes the same
    // stream whatever room each call gets.
    class Inflador final {
    public:
        Inflador(QByteArrayView dados, qint64 tamanho) : m_falta(tamanho)
        {
            if (tamanho <= 0)
                return;
            if (dados.isEmpty() || tamanho > UINT_MAX || dados.size() > qint64(UINT_MAX)
                || inflateInit2(&m_z, -MAX_WBITS) != Z_OK) {
                m_erro = true;
                return;
            }
            m_iniciado = true;
            m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
            m_z.avail_in = uInt(dados.size());
        }
        ~Inflador()
        {
            if (m_iniciado)
                inflateEnd(&m_z);
        }
        Q_DISABLE_COPY_MOVE(Inflador)

        // Bytes written into `saida` (at most `espaco`); 0 at the end or on a failure.
        qint64 proximo(char* saida, qint64 espaco)
        {
            while (m_falta > 0 && !m_erro) {
                const uInt cabe = uInt(std::min(espaco, m_falta));
                m_z.next_out = reinterpret_cast<Bytef*>(saida);
                m_z.avail_out = cabe;
                const int r = inflate(&m_z, Z_NO_FLUSH);
                const qint64 produzidos = qint64(cabe - m_z.avail_out);
                m_falta -= produzidos;
                const bool fimDoFluxo = r == Z_STREAM_END;
                if ((r != Z_OK && r != Z_BUF_ERROR && !fimDoFluxo) || (m_falta > 0 && fimDoFluxo)
                    || (produzidos == 0 && r == Z_BUF_ERROR))
                    m_erro = true;
                if (produzidos > 0)
                    return produzidos;
            }
            return 0;
        }

        bool erro() const { return m_erro; }

    private:
        z_stream m_z {};
        qint64 m_falta;
        bool m_iniciado = false;
        bool m_erro = false;
    };

} // namespace detalhe

namespace {

    using detalhe::Inflador;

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

    // Decodes a whole entry without keeping it: does it give its declared size?
    bool inflavel(QByteArrayView dados, qint64 tamanho, QByteArray& rascunho)
    {
        Inflador inflador(dados, tamanho);
        if (rascunho.isEmpty())
            rascunho.resize(256 * 1024);
        while (inflador.proximo(rascunho.data(), rascunho.size()) > 0) { }
        return !inflador.erro();
    }

    // Walks the central directory and checks every entry the filter accepts,
    // in directory order; `aceitar` gets each one with where its data lies
    // and may fail the walk. The first failure ends it.
    template <class Aceitar>
    Status<Erro> percorrer(const QByteArray& arquivo, const Filtro& onde, Aceitar&& aceitar)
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
            const qint64 inicioDados
                = local + tamanhoCabecalhoLocal + u16(p, local + 26) + u16(p, local + 28);
            if (inicioDados + qint64(comprimido) > L)
                return falha(Erro::corrompido);

            if (metodo == 0) {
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
            } else if (metodo != 8) {
                return falha(Erro::naoSuportado);
            }
            const Local lugar { inicioDados, comprimido, descomprimido, metodo == 8 };
            if (auto r = aceitar(nome, lugar); !r)
                return r;
        }
        return Vazio {};
    }

    QByteArrayView dadosDe(const QByteArray& arquivo, const Local& local)
    {
        return QByteArrayView(arquivo.constData() + local.inicio, qsizetype(local.comprimido));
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
    Entradas saida;
    auto r = percorrer(arquivo, onde, [&](const QString& nome, const Local& local) -> Status<Erro> {
        if (!local.deflate) {
            saida.insert(nome, dadosDe(arquivo, local).toByteArray());
            return Vazio {};
        }
        auto inflado = inflar(dadosDe(arquivo, local), local.tamanho);
        if (!inflado)
            return falha(inflado.erro());
        saida.insert(nome, std::move(inflado).valor());
        return Vazio {};
    });
    if (!r)
        return falha(r.erro());
    return saida;
}

Resultado<Indice, Erro> indice(const QByteArray& arquivo, const Filtro& onde, qint64 guardar)
{
    Indice saida;
    QByteArray rascunho;
    qint64 guardados = 0;
    auto r = percorrer(arquivo, onde, [&](const QString& nome, const Local& local) -> Status<Erro> {
        Local lugar = local;
        if (local.deflate && local.tamanho > 0 && local.tamanho <= guardar - guardados) {
            auto inflado = inflar(dadosDe(arquivo, local), local.tamanho);
            if (!inflado)
                return falha(inflado.erro());
            lugar.inflado = std::move(inflado).valor();
            guardados += local.tamanho;
        } else if (local.deflate && !inflavel(dadosDe(arquivo, local), local.tamanho, rascunho)) {
            return falha(Erro::corrompido);
        }
        saida.insert(nome, std::move(lugar));
        return Vazio {};
    });
    if (!r)
        return falha(r.erro());
    return saida;
}

struct Leitor::Estado {
    Estado(const QByteArray& a, const Local& l)
        : arquivo(a), local(l),
          inflador(dadosDe(arquivo, l), l.deflate && l.inflado.isEmpty() ? l.tamanho : 0)
    {
    }

    // The bytes served as they are: a stored entry's data in the archive,
    // or a DEFLATE entry the check kept decoded.
    QByteArrayView prontos() const
    {
        if (!local.deflate)
            return dadosDe(arquivo, local);
        return local.inflado;
    }

    QByteArray arquivo; // keeps the bytes alive
    Local local;
    detalhe::Inflador inflador;
    qint64 lidos = 0; // of the bytes served as they are
};

Leitor::Leitor(const QByteArray& arquivo, const Local& local) : m(std::make_unique<Estado>(arquivo, local))
{
}
Leitor::~Leitor() = default;
Leitor::Leitor(Leitor&&) noexcept = default;
Leitor& Leitor::operator=(Leitor&&) noexcept = default;

qint64 Leitor::ler(char* destino, qint64 espaco)
{
    if (m->local.deflate && m->local.inflado.isEmpty())
        return m->inflador.proximo(destino, espaco);
    const QByteArrayView prontos = m->prontos();
    const qint64 n = std::min(espaco, qint64(prontos.size()) - m->lidos);
    std::memcpy(destino, prontos.data() + m->lidos, size_t(n));
    m->lidos += n;
    return n;
}

bool Leitor::falhou() const
{
    return m->inflador.erro();
}

} // namespace ZipLeve
