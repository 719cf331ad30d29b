/*
 * Feeds compressed bodies to Descompressao and checks what comes out, whether it was refused, and
 * whether the stream ended. The bodies are built by comprimir and gzip and go through decodificar,
 * which keeps the state, the completeness and the decoded bytes together in a Saida. The other
 * tests set the size limits and the mapping from a header value to a Codificacao.
 */
#include "Comprimir.h"
#include "Rede/Descompressao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using Codificacao = Descompressao::Codificacao;
using Estado = Descompressao::Estado;

struct Saida {
    Estado estado = Estado::ok;
    bool completo = false;
    QByteArray dados;
};

// `corpo` fed in pieces of `passo` bytes (the whole at once with 0).
Saida decodificar(Codificacao c, const QByteArray& corpo, qsizetype passo, qint64 limite = 1 << 20)
{
    Descompressao d(c);
    Saida s;
    const qsizetype tamanho = passo > 0 ? passo : std::max<qsizetype>(corpo.size(), 1);
    // The loop ends at the first state other than ok, so a later piece can't overwrite the
    // failure. An empty body never reaches alimentar, and completo() then answers for a decoder
    // that was given nothing.
    for (qsizetype i = 0; i < corpo.size() && s.estado == Estado::ok; i += tamanho)
        s.estado = d.alimentar(
            QByteArrayView(corpo).sliced(i, std::min(tamanho, corpo.size() - i)), s.dados, limite);
    s.completo = d.completo();
    return s;
}

// Whole or a byte at a time, a body decodes the same: the wrapping of a
// deflate stream is told from its first two bytes, gzip members follow each
// other, and only a stream that reached its end is complete.
TEST(Descompressao, ABodyDecodesTheSameWholeOrAByteAtATime)
{
    const QByteArray texto = QByteArray("{\"noticias\":[") + QByteArray(3000, 'n') + "]}";
    const QByteArray gz = gzip(texto);
    struct Caso {
        const char* nome;
        Codificacao codificacao;
        QByteArray corpo;
        std::optional<QByteArray> lido; // none: refused
        bool completo;
    };
    // Cuts follow the gzip layout: a 10-byte header and an 8-byte trailer, so chopped(8) keeps all
    // the deflate data and still must not count as complete, and left(12) ends two bytes past the
    // second header. The byte 0xff can't begin either deflate form: its low nibble isn't zlib's
    // method 8, and read as raw deflate it gives the reserved block type 3.
    const std::vector<Caso> casos = {
        { "gzip", Codificacao::gzip, gz, texto, true },
        { "two members", Codificacao::gzip, gzip("ab") + gzip("cd"), QByteArray("abcd"), true },
        { "zlib", Codificacao::deflate, comprimir(texto, 15), texto, true },
        { "raw deflate", Codificacao::deflate, comprimir(texto, -15), texto, true },
        { "nothing at all", Codificacao::gzip, QByteArray(), QByteArray(), true },
        { "plain", Codificacao::nenhuma, texto, texto, true },
        { "gzip without its trailer", Codificacao::gzip, gz.chopped(8), std::nullopt, false },
        { "gzip's header alone", Codificacao::gzip, gz.left(10), std::nullopt, false },
        { "one byte of deflate", Codificacao::deflate, comprimir(texto, 15).left(1), std::nullopt, false },
        { "a second member cut short", Codificacao::gzip, gz + gz.left(12), std::nullopt, false },
        { "junk after gzip", Codificacao::gzip, gz + "x", std::nullopt, false },
        { "junk after zlib", Codificacao::deflate, comprimir(texto, 15) + "x", std::nullopt, false },
        { "not gzip", Codificacao::gzip, "plain text", std::nullopt, false },
        { "not deflate", Codificacao::deflate, "\xff\xff\xff\xff", std::nullopt, false },
    };
    for (const Caso& c : casos) {
        for (qsizetype passo : { 0, 1 }) {
            SCOPED_TRACE(std::string(c.nome) + (passo ? ", a byte at a time" : ", whole"));
            const Saida s = decodificar(c.codificacao, c.corpo, passo);
            EXPECT_EQ(s.completo, c.completo);
            if (c.lido) {
                EXPECT_EQ(s.estado, Estado::ok);
                EXPECT_EQ(s.dados, *c.lido);
            } else {
                // A cut body may leave the state at ok and merely stay incomplete, so callers have
                // to look at both values.
                EXPECT_FALSE(s.completo && s.estado == Estado::ok);
            }
        }
    }
}

TEST(Descompressao, TheLimitCountsDecodedBytesAndABombIsRefusedEarly)
{
    const QByteArray texto(64 * 1024, 'x');
    EXPECT_EQ(decodificar(Codificacao::gzip, gzip(texto), 0, texto.size()).dados, texto);
    // A limit of 65536 takes the whole text and 65535 refuses it, so the limit itself is still
    // allowed.
    const Saida grande = decodificar(Codificacao::gzip, gzip(texto), 0, texto.size() - 1);
    EXPECT_EQ(grande.estado, Estado::grandeDemais);
    EXPECT_LE(grande.dados.size(), texto.size() - 1);
    EXPECT_EQ(decodificar(Codificacao::nenhuma, texto, 4096, texto.size() - 1).estado, Estado::grandeDemais);

    // Zeros shrink about a thousand times: past the first 10 MiB that is a
    // bomb, whatever room the limit leaves.
    const Saida bomba = decodificar(Codificacao::gzip, gzip(QByteArray(24 * 1024 * 1024, '\0')), 4096, 1LL << 30);
    EXPECT_EQ(bomba.estado, Estado::invalido);
    // At about a thousand to one, a 4096-byte piece opens into some 4 MiB. A check made only
    // between pieces would see about 8 and then 12 MiB, so this bound needs one inside the piece
    // too.
    EXPECT_LT(bomba.dados.size(), 11 * 1024 * 1024);
}

TEST(Descompressao, TheHeaderNamesOnlyWhatThisClientAsksFor)
{
    // Outer spaces and letter case don't matter, and an empty value means no coding. A list is
    // refused even when both names are known.
    const struct {
        const char* valor;
        std::optional<Codificacao> codificacao;
    } casos[] = {
        { "", Codificacao::nenhuma },
        { "identity", Codificacao::nenhuma },
        { " gzip ", Codificacao::gzip },
        { "x-gzip", Codificacao::gzip },
        { "Deflate", Codificacao::deflate },
        { "br", std::nullopt },
        { "gzip, gzip", std::nullopt },
        { "compress", std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Descompressao::deCabecalho(c.valor), c.codificacao) << c.valor;
}

} // namespace
