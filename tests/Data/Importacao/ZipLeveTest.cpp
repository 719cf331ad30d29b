/*
 * Checks reading of ZIP archives held in memory, including damaged and oversized ones. ZipEscrita
 * writes each archive, with fields that can be set to false values, and ZipLeve reads it back.
 * Most tests go through lerOk or erroDe, which decode the entries in one go and then hand the
 * outcome to indiceConfere, so the index and its piecewise reader must give the same bytes or the
 * same error. A change to either reading path is therefore tested against the other.
 */
#include "Importacao/ZipLeve.h"

#include "Impressao.h"
#include "TesteJson.h"
#include "ZipEscrita.h"

#include <gtest/gtest.h>

namespace ZipLeveTest {

using ZipEscrita::Entrada;
using ZipLeve::Erro;

// The default filter, which accepts any name and so makes every entry subject to the format and
// size checks.
const auto todas = [](const QString&) { return true; };

// The bytes of an indexed entry, read back in pieces of `pedaco` bytes.
QByteArray lidoEmPedacos(const QByteArray& arquivo, const ZipLeve::Local& local, qint64 pedaco)
{
    ZipLeve::Leitor leitor(arquivo, local);
    QByteArray lidos;
    // May stay uninitialized because only the n bytes that ler reports are appended.
    QByteArray buffer(pedaco, Qt::Uninitialized);
    // The loop ends on zero or a negative count, so its end alone does not tell a finished entry
    // from a broken one; falhou is asked afterwards for that.
    for (qint64 n; (n = leitor.ler(buffer.data(), pedaco)) > 0;)
        lidos.append(buffer.constData(), n);
    EXPECT_FALSE(leitor.falhou());
    return lidos;
}

// Every archive these tests read goes through the index too: the same
// answer, and each entry read back piece by piece gives the same bytes,
// whether the check kept it decoded or not.
void indiceConfere(const QByteArray& arquivo, const ZipLeve::Filtro& onde,
    const Resultado<ZipLeve::Entradas, Erro>& esperado)
{
    // The limit for keeping decoded data is tried at 0 and at 1 GiB, so that entries are read back
    // both from the archive and from a kept copy.
    for (qint64 guardar : { qint64(0), qint64(1) << 30 }) {
        const auto indice = ZipLeve::indice(arquivo, onde, guardar);
        if (!esperado) {
            // An index that wrongly succeeds becomes nullopt here, which differs from any error.
            // The comparison then fails without asking a successful result for its error.
            EXPECT_EQ(indice ? std::nullopt : std::optional<Erro>(indice.erro()), esperado.erro());
            continue;
        }
        ASSERT_TRUE(indice) << "index refused with error " << int(indice.erro());
        // Equal sizes, together with finding each expected key below, prove that both sides hold
        // the same set of names.
        ASSERT_EQ(indice->size(), esperado->size());
        for (auto it = esperado->cbegin(); it != esperado->cend(); ++it) {
            ASSERT_TRUE(indice->contains(it.key()));
            // Seven-byte pieces put many boundaries inside small entries. Above 65536 bytes the
            // piece grows to 65521, since reading 30 MiB seven bytes at a time would take millions
            // of calls.
            const qint64 pedaco = it.value().size() <= 65536 ? 7 : 65521;
            EXPECT_EQ(lidoEmPedacos(arquivo, indice->value(it.key()), pedaco), it.value())
                << it.key().toStdString();
        }
    }
}

// Returns an empty map after a refusal and records the failure, so the calling test carries on and
// its own expectations fail as well.
ZipLeve::Entradas lerOk(const QByteArray& arquivo, const ZipLeve::Filtro& onde = todas)
{
    auto r = ZipLeve::entradas(arquivo, onde);
    indiceConfere(arquivo, onde, r);
    if (!r) {
        ADD_FAILURE() << "archive refused with error " << int(r.erro());
        return {};
    }
    return r.valor();
}

// An accepted archive gives nullopt, so comparing the result with an expected Erro fails cleanly
// when nothing was refused.
std::optional<Erro> erroDe(const QByteArray& arquivo, const ZipLeve::Filtro& onde = todas)
{
    auto r = ZipLeve::entradas(arquivo, onde);
    indiceConfere(arquivo, onde, r);
    if (r)
        return std::nullopt;
    return r.erro();
}

QByteArray bytes(qsizetype n, char c = 'a')
{
    return QByteArray(n, c);
}

// Five of the six entries lie under xl/, but xl/b.xml appears twice and leaves one key, hence
// four. The entry outside xl/ must not appear at all.
TEST(ZipLeve, ReadsStoredAndDeflatedEntriesThatTheFilterAccepts)
{
    const QByteArray texto = QByteArrayLiteral("<sheet>") + bytes(5000, 'x') + QByteArrayLiteral("</sheet>");
    const QByteArray arquivo = ZipEscrita::zip({
        { QStringLiteral("xl/a.xml"), texto, true },
        { QStringLiteral("xl/b.xml"), QByteArrayLiteral("guardado"), false },
        { QStringLiteral("docProps/app.xml"), QByteArrayLiteral("fora"), true },
        { QStringLiteral("xl/vazio.xml"), QByteArray(), true },
        { QStringLiteral("xl/b.xml"), QByteArrayLiteral("depois"), false }, // a later one replaces
        { QString::fromUtf8("xl/\xc3\xa7.xml"), QByteArrayLiteral("utf8"), false },
    });
    const auto entradas = lerOk(arquivo, [](const QString& n) { return n.startsWith(u"xl/"); });
    EXPECT_EQ(entradas.size(), 4);
    EXPECT_EQ(entradas.value(QStringLiteral("xl/a.xml")), texto);
    EXPECT_EQ(entradas.value(QStringLiteral("xl/b.xml")), QByteArrayLiteral("depois"));
    // Presence is tested separately because value() also returns an empty array for a missing key.
    EXPECT_TRUE(entradas.contains(QStringLiteral("xl/vazio.xml")));
    EXPECT_TRUE(entradas.value(QStringLiteral("xl/vazio.xml")).isEmpty());
    EXPECT_EQ(entradas.value(QString::fromUtf8("xl/\xc3\xa7.xml")), QByteArrayLiteral("utf8"));
    EXPECT_FALSE(entradas.contains(QStringLiteral("docProps/app.xml")));
}

TEST(ZipLeve, NamesWithBadUtf8AreReadWithReplacementCharacters)
{
    // The name is stored twice, in the local header and in the central directory. Only the second
    // copy is damaged below, so the entry's key must come from the directory, and the two copies
    // are not required to agree.
    QByteArray arquivo = ZipEscrita::zip({ { QStringLiteral("xl/ab.xml"), QByteArrayLiteral("v"), false } });
    // Turn the central directory's copy of "ab" into the invalid byte pair FF FE.
    const qsizetype pos = arquivo.lastIndexOf("xl/ab.xml") + 3;
    arquivo[pos] = char(0xFF);
    arquivo[pos + 1] = char(0xFE);
    const auto entradas = lerOk(arquivo);
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_TRUE(entradas.begin().key().contains(QChar(0xFFFD)));
}

// The end record is 22 bytes and its comment at most 65535, so the search needs to cover the last
// 65557 bytes and no more.
TEST(ZipLeve, EndRecordIsFoundWithinTheLongestComment)
{
    const QByteArray vazio = ZipEscrita::zip({});
    // An archive without entries is nothing but the end record. It is valid and gives an empty
    // map, not an error.
    EXPECT_EQ(vazio.size(), 22);
    EXPECT_TRUE(lerOk(vazio).isEmpty());

    const QList<Entrada> uma { { QStringLiteral("xl/a.xml"), QByteArrayLiteral("A"), true } };
    EXPECT_EQ(lerOk(ZipEscrita::zip(uma, { .comentario = bytes(65535) })).size(), 1);
    // One byte more of comment (the length field cannot say so, but the
    // bytes are there) puts the record outside the search window.
    QByteArray longo = ZipEscrita::zip(uma, { .comentario = bytes(65535) });
    longo.append('a');
    EXPECT_EQ(erroDe(longo), Erro::corrompido);
}

// Each case breaks one thing in an archive that otherwise reads, so the expected error can be tied
// to that change. naoEZip is for input that does not look like a ZIP at all, corrompido for
// contradictory structure or data, naoSuportado for encryption, other methods and ZIP64 markers,
// and grandeDemais for size limits.
TEST(ZipLeve, HostileArchivesFailWithTheirError)
{
    const QList<Entrada> uma { { QStringLiteral("xl/a.xml"), bytes(1000, 'q'), true } };
    const QByteArray bom = ZipEscrita::zip(uma);
    // Positions are found by signature, so the edits below hold whatever the compressed length is.
    // Relative to them, the ZIP format puts the compressed size at 20, the name length at 28 and
    // the local header offset at 42 in a central entry, and the directory offset at 16 in the end
    // record.
    const qsizetype central = bom.indexOf("PK\x01\x02");
    const qsizetype fim = bom.lastIndexOf("PK\x05\x06");
    // Works on a copy, so bom stays intact for the following cases.
    auto mudado = [&](auto&& mudar) {
        QByteArray b = bom;
        mudar(b);
        return b;
    };
    // The optional values in an Entrada override what is written, in this order: uncompressed
    // size, compressed size, method, flags and local header offset. Passing false with method 8
    // labels the given bytes as deflate without compressing them.
    auto com = [&](Entrada e) { return ZipEscrita::zip({ e }); };
    const Entrada base = uma.front();

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        // Boundaries are exact: 21 bytes is one short of an end record, and 31457281 is one byte
        // over 30 MiB. A size of 0xFFFFFFFF must be reported as ZIP64 and not as too large, so the
        // marker is tested before the limit.
        Erro erro;
    } casos[] = {
        { "shorter than an end record", QByteArrayLiteral("PK") + bytes(19), Erro::naoEZip },
        { "other first bytes", mudado([](QByteArray& b) { b[0] = 'M'; }), Erro::naoEZip },
        { "no end record", bom.left(fim), Erro::corrompido },
        { "truncated inside the data", bom.left(40) + bom.mid(fim), Erro::corrompido },
        { "wrong central signature", mudado([&](QByteArray& b) { b[central + 2] = 9; }), Erro::corrompido },
        { "wrong local signature", mudado([](QByteArray& b) { b[3] = 9; }), Erro::corrompido },
        { "directory offset past the end",
            mudado([&](QByteArray& b) { ZipEscrita::por32(b, fim + 16, quint32(b.size())); }),
            Erro::corrompido },
        { "name running past the end",
            mudado([&](QByteArray& b) { ZipEscrita::por16(b, central + 28, 0xFFF0); }), Erro::corrompido },
        { "local header past the end",
            mudado([&](QByteArray& b) { ZipEscrita::por32(b, central + 42, quint32(b.size() - 10)); }),
            Erro::corrompido },
        { "data running past the end",
            mudado([&](QByteArray& b) { ZipEscrita::por32(b, central + 20, 1u << 20); }), Erro::corrompido },
        { "deflate shorter than declared", com({ base.nome, base.dados, true, 1001 }), Erro::corrompido },
        { "deflate that is no deflate", com({ base.nome, bytes(50, '\xFF'), false, 500, std::nullopt, 8 }),
            Erro::corrompido },
        { "empty deflate data for a non-empty entry",
            com({ base.nome, QByteArray(), false, 10, std::nullopt, 8 }), Erro::corrompido },
        { "encrypted entry",
            com({ base.nome, base.dados, true, std::nullopt, std::nullopt, std::nullopt, 1 }),
            Erro::naoSuportado },
        { "other method", com({ base.nome, base.dados, false, std::nullopt, std::nullopt, 12 }),
            Erro::naoSuportado },
        { "ZIP64 directory offset", ZipEscrita::zip(uma, { .inicioDiretorio = 0xFFFFFFFF }),
            Erro::naoSuportado },
        { "ZIP64 entry count", ZipEscrita::zip(uma, { .contagem = 0xFFFF }), Erro::naoSuportado },
        { "ZIP64 uncompressed size", com({ base.nome, base.dados, true, 0xFFFFFFFF }), Erro::naoSuportado },
        { "ZIP64 compressed size", com({ base.nome, base.dados, true, std::nullopt, 0xFFFFFFFF }),
            Erro::naoSuportado },
        { "entry over 30 MiB", com({ base.nome, base.dados, true, 31457281 }), Erro::grandeDemais },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(erroDe(c.arquivo), c.erro) << c.nome;

    // The directory offset marker is refused even when the archive would read.
    EXPECT_EQ(
        erroDe(ZipEscrita::zip(uma, { .inicioDiretorio = 0xFFFFFFFF }), [](const QString&) { return false; }),
        Erro::naoSuportado);
}

// Each of the first four entries would make the archive fail if accepted: one is marked encrypted,
// one has a ZIP64 size, one declares 40 MiB and one uses method 99. The filter must be applied
// before those checks, so that unrelated content does not block the entries wanted.
TEST(ZipLeve, EntriesTheFilterRejectsAreNotExamined)
{
    const QByteArray arquivo = ZipEscrita::zip({
        { QStringLiteral("segredo.bin"), bytes(10), true, std::nullopt, std::nullopt, std::nullopt, 1 },
        { QStringLiteral("enorme.bin"), bytes(10), true, 0xFFFFFFFF },
        { QStringLiteral("grande.bin"), bytes(10), true, 40u << 20 },
        { QStringLiteral("estranho.bin"), bytes(10), false, std::nullopt, std::nullopt, 99 },
        { QStringLiteral("xl/ok.xml"), QByteArrayLiteral("ok"), true },
    });
    const auto entradas = lerOk(arquivo, [](const QString& n) { return n.startsWith(u"xl/"); });
    EXPECT_EQ(entradas.value(QStringLiteral("xl/ok.xml")), QByteArrayLiteral("ok"));
}

TEST(ZipLeve, SizeFieldsAndRealLengths)
{
    // A stored entry gives its data whatever its size field says.
    const auto guardado
        = lerOk(ZipEscrita::zip({ { QStringLiteral("a"), QByteArrayLiteral("12345"), false, 2 } }));
    // All five bytes come back although the entry declares 2; for stored data the length is taken
    // from the compressed size.
    EXPECT_EQ(guardado.value(QStringLiteral("a")), QByteArrayLiteral("12345"));
    // A stream longer than declared is cut to the declared size.
    const auto cortado
        = lerOk(ZipEscrita::zip({ { QStringLiteral("a"), QByteArrayLiteral("abcdefgh"), true, 3 } }));
    EXPECT_EQ(cortado.value(QStringLiteral("a")), QByteArrayLiteral("abc"));
    // A deflated entry declaring 0 bytes is empty without being decoded.
    const auto zero
        = lerOk(ZipEscrita::zip({ { QStringLiteral("a"), bytes(10), false, 0, std::nullopt, 8 } }));
    // Ten 'a' bytes do not form a valid deflate stream, so this would be refused if decoding were
    // attempted.
    EXPECT_TRUE(zero.value(QStringLiteral("a")).isEmpty());
}

// Accepted entries may total 80 MiB: 2 × 31457280 + 20971520 = 83886080 bytes. Each one here is
// within the 30 MiB limit for a single entry, so only the sum can cause the refusal.
TEST(ZipLeve, TotalOfAcceptedEntriesIsBounded)
{
    constexpr quint32 trintaMiB = 31457280;
    const QByteArray grande = bytes(trintaMiB, 'z');
    // Two central entries share one deflated 30 MiB stream; a third declares
    // 20,971,521 bytes of the same stream.
    auto arquivo = [&](std::optional<quint32> terceiro) {
        // The last 0 of the second entry points it at the first local header, so the archive holds
        // the compressed stream once while each entry counts in full when decoded.
        QList<Entrada> e { { QStringLiteral("a"), grande, true },
            { QStringLiteral("b"), {}, true, trintaMiB, std::nullopt, std::nullopt, 0, 0 } };
        if (terceiro)
            e.append({ QStringLiteral("c"), {}, true, *terceiro, std::nullopt, std::nullopt, 0, 0 });
        return ZipEscrita::zip(e);
    };
    const auto duas = lerOk(arquivo(std::nullopt));
    EXPECT_EQ(duas.value(QStringLiteral("b")).size(), trintaMiB);
    // One byte past the total is refused, and the next line shows that the exact total is still
    // accepted.
    EXPECT_EQ(erroDe(arquivo(20971521)), Erro::grandeDemais);
    EXPECT_EQ(lerOk(arquivo(20971520)).value(QStringLiteral("c")).size(), 20971520);
}

TEST(ZipLeve, StoredEntriesCountTheirRealLengthAgainstTheLimits)
{
    // Many central entries declaring size 0 all point at one stored range of
    // 1 MiB: each would be copied, so their real lengths add up.
    auto bomba = [](int copias) {
        QList<Entrada> e { { QStringLiteral("x0"), bytes(1 << 20), false, 0 } };
        // Starts at 1 because x0 already carries the data. The copies add only directory entries,
        // each naming 1 MiB of compressed size at offset 0.
        for (int i = 1; i < copias; ++i)
            e.append({ QStringLiteral("x%1").arg(i), {}, false, 0, 1u << 20, std::nullopt, 0, 0 });
        return ZipEscrita::zip(e);
    };
    // Eighty copies reach the 80 MiB total exactly and pass; the 81st exceeds it. Counting the
    // declared zeros instead would let all of them through.
    EXPECT_EQ(lerOk(bomba(80)).size(), 80);
    EXPECT_EQ(erroDe(bomba(81)), Erro::grandeDemais);
    EXPECT_EQ(erroDe(bomba(3000)), Erro::grandeDemais);

    // One stored entry of 30 MiB + 1 that declares 0 bytes.
    EXPECT_EQ(
        erroDe(ZipEscrita::zip({ { QStringLiteral("a"), bytes(31457281), false, 0 } })), Erro::grandeDemais);
}

TEST(ZipLeve, PiecewiseReadingStopsWhereOneBufferWould)
{
    // A stream damaged after the declared size is accepted, cut there; one
    // damaged before it, or ending early, is refused. Reading in pieces
    // must agree with decoding into one buffer in each case.
    QByteArray texto;
    // The varied numbers keep the text from shrinking to a tiny stream, which leaves room to
    // damage or cut it well away from both ends. The largest product, about 158 million, fits in
    // an int.
    for (int i = 0; i < 20000; ++i)
        texto += QByteArray::number(i * 7919 % 10007) + ' ';
    const QByteArray fluxo = ZipEscrita::deflateCru(texto);
    QByteArray estragado = fluxo;
    // XOR with a nonzero value is certain to change the byte, whatever it held. It sits three
    // quarters into the compressed stream, so a short declared size is reached before it.
    estragado[estragado.size() * 3 / 4] = char(estragado[estragado.size() * 3 / 4] ^ 0x5A);
    for (const QByteArray& dados : { fluxo, estragado, fluxo.left(fluxo.size() / 2) }) {
        // The sizes ask for a small prefix, half, exactly all, and one byte more than the text
        // holds. The last must be refused even for the intact stream.
        for (qint64 tamanho :
            { qint64(10), qint64(texto.size() / 2), qint64(texto.size()), qint64(texto.size() + 1) }) {
            const QByteArray arquivo = ZipEscrita::zip(
                { { QStringLiteral("a"), dados, false, quint32(tamanho), std::nullopt, 8 } });
            // Decoding into one buffer serves as the reference, so the test does not need to know
            // in advance which of the twelve combinations succeed.
            const auto inteiro = ZipLeve::inflar(dados, tamanho);
            const auto lido = ZipLeve::entradas(arquivo, todas);
            ASSERT_EQ(bool(lido), bool(inteiro)) << tamanho;
            if (inteiro) {
                EXPECT_EQ(lido->value(QStringLiteral("a")), inteiro.valor());
            }
            // Called directly because lerOk would report a failure for the archives that are
            // rightly refused here.
            indiceConfere(arquivo, todas, lido);
        }
    }
}

TEST(ZipLeve, InflateAndLittleEndianHelpers)
{
    // A requested size of zero or less returns empty without looking at the input, which is why
    // the invalid text on the next line is no error. Asking for 4 bytes from no data is one.
    EXPECT_TRUE(ZipLeve::inflar(QByteArrayView(), 0).valor().isEmpty());
    EXPECT_TRUE(ZipLeve::inflar(QByteArrayView("lixo"), -5).valor().isEmpty());
    EXPECT_EQ(ZipLeve::inflar(QByteArrayView(), 4).erro(), Erro::corrompido);
    const QByteArray dados = QByteArrayLiteral("Posição");
    // The size is in bytes, not letters: "Posição" takes 9 in UTF-8.
    EXPECT_EQ(ZipLeve::inflar(ZipEscrita::deflateCru(dados), dados.size()).valor(), dados);

    // Five bytes make offset 1 the last from which four can be read. Past it, or at a negative
    // offset, u32 gives 0 and reads nothing, so a caller cannot tell that from a stored zero and
    // must check the range itself where it matters.
    const QByteArray b("\x01\x02\x03\x04\x05", 5);
    EXPECT_EQ(ZipLeve::u32(b, 0), 0x04030201u);
    EXPECT_EQ(ZipLeve::u32(b, 1), 0x05040302u);
    EXPECT_EQ(ZipLeve::u32(b, 2), 0u);
    EXPECT_EQ(ZipLeve::u32(b, -1), 0u);
}

} // namespace ZipLeveTest
