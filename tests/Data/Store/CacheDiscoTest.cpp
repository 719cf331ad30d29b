/*
 * Checks that a snapshot of portfolio, dividends, news, goals and owner survives a round trip
 * through disk, and that damaged or foreign files read as no snapshot. Each gravar leaves two
 * files: the JSON with everything, and a binary first part that serves the first window sooner.
 * Reading goes whole through ler, or in steps, where completar must run before the dividends and
 * news are there. The fixture gives each test its own temporary folder, so tests share no files.
 * Many tests also check permissions, links and leftovers, since the folder holds private data.
 */
#include "Store/CacheDisco.h"

#include "Amostras.h"
#include "Conta/Sessao.h"
#include "Esperar.h"
#include "Rede/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// POSIX mode bits of a path, read without following Qt's view of them.
int modo(const QString& caminho)
{
    // stat follows links, so a link reports the mode of its target. A path that cannot be read
    // gives -1, which equals none of the modes expected below.
    struct stat st { };
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// A file that cannot be opened looks the same as an empty one, so tests that compare contents need
// a check that the bytes are not empty or that the file exists.
QByteArray conteudoDe(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void escrever(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // A failed assertion here returns from this helper only; the calling test goes on, with the
    // failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The save time has whole seconds in UTC, the precision the file keeps, so what is read back can
// be compared for equality. Each call builds a fresh value, which tests change without affecting
// others.
CacheDisco::Conteudo exemplo()
{
    CacheDisco::Conteudo c;
    c.carteira = Amostras::carteira({ "PETR4", "HGLG11" });
    c.proventos = Amostras::proventos({ "PETR4" });
    c.noticias = Amostras::noticias({ "Petrobras pays dividends" });
    c.salvoEm = QDateTime(QDate(2025, 3, 14), QTime(12, 34, 56), Qt::UTC);
    c.metas = Amostras::metas(500000, { { QStringLiteral("Ações"), 60 }, { QStringLiteral("FIIs"), 40 } });
    c.conta = QStringLiteral("id:u1");
    return c;
}

// The start's read: the first step, then the rest.
std::optional<CacheDisco::Conteudo> lerEmDoisPassos(const CacheDisco& cache)
{
    // completar fills the same object in place and returns false when the rest does not read. A
    // snapshot whose second step fails therefore counts as none, as it does for ler.
    auto partes = cache.lerEmPartes();
    if (!partes || !CacheDisco::completar(*partes))
        return std::nullopt;
    return std::move(partes->conteudo);
}

class CacheDiscoTest : public ::testing::Test {
protected:
    QString pasta() const { return dir.path() + QStringLiteral("/dovacarteira"); }
    QString caminho() const { return pasta() + QStringLiteral("/cache-exemplo.supabase.co.json"); }

    // Must stay declared before cache: members are initialised in this order, and cache's
    // initialiser calls caminho(), which reads dir.
    QTemporaryDir dir;
    CacheDisco cache { caminho() };
};

TEST_F(CacheDiscoTest, WritesOneOwnerOnlyFileInAPrivateFolderAndReadsItBack)
{
    // The folder must not exist yet, so that its mode below is the one gravar gave it.
    ASSERT_FALSE(QFileInfo::exists(pasta()));
    cache.gravar(exemplo());

    EXPECT_EQ(modo(caminho()), 0600);
    EXPECT_EQ(modo(cache.arquivoCabeca()), 0600);
    EXPECT_EQ(modo(pasta()), 0700);
    // Hidden files are listed too, so a temporary left beside the two files would fail this. The
    // order is by name, with the first part's file ahead of the JSON.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { QFileInfo(cache.arquivoCabeca()).fileName(), QFileInfo(caminho()).fileName() }));

    // Parsed with Qt's own JSON reader, so a mistake shared by gravar and ler cannot hide a wrong
    // key or date format.
    const QJsonObject o = QJsonDocument::fromJson(conteudoDe(caminho())).object();
    EXPECT_EQ(o.value(QLatin1String("salvoEm")).toString(), QStringLiteral("2025-03-14T12:34:56Z"));
    EXPECT_EQ(o.value(QLatin1String("conta")).toString(), QStringLiteral("id:u1"));
    EXPECT_TRUE(o.value(QLatin1String("carteira")).isObject());
    EXPECT_TRUE(o.value(QLatin1String("proventos")).isObject());
    EXPECT_TRUE(o.value(QLatin1String("noticias")).isObject());
    EXPECT_TRUE(o.value(QLatin1String("metas")).isObject());

    const auto lido = cache.ler();
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, exemplo());
}

TEST_F(CacheDiscoTest, ASnapshotWithoutGoalsHasNoGoalsKeyAndReadsBackWithoutGoals)
{
    auto c = exemplo();
    c.metas.reset();
    cache.gravar(c);
    const QJsonObject o = QJsonDocument::fromJson(conteudoDe(caminho())).object();
    // Absent goals leave the key out instead of writing null or an empty object; the reader
    // refuses a metas value of the wrong type.
    EXPECT_FALSE(o.contains(QLatin1String("metas")));
    const auto lido = cache.ler();
    ASSERT_TRUE(lido);
    EXPECT_FALSE(lido->metas);
    EXPECT_EQ(*lido, c);
}

TEST_F(CacheDiscoTest, TheSaveTimeKeepsWholeSeconds)
{
    auto c = exemplo();
    c.salvoEm = QDateTime(QDate(2025, 3, 14), QTime(12, 34, 56, 789), Qt::UTC);
    cache.gravar(c);
    const auto lido = cache.ler();
    ASSERT_TRUE(lido);
    // The milliseconds are cut, not rounded: 56.789 reads back as 56.
    EXPECT_EQ(lido->salvoEm, QDateTime(QDate(2025, 3, 14), QTime(12, 34, 56), Qt::UTC));
}

TEST_F(CacheDiscoTest, OnlyAWellFormedSnapshotReads)
{
    // The members without the outer braces and without the save time, so that each case can add
    // its own ending.
    const QByteArray partes = R"("carteira":{"ativos":[{"ticker":"PETR4"}]},"proventos":{"eventos":[]},)"
                              R"("noticias":{"artigos":[]},"conta":"id:u1")";
    struct Caso {
        const char* nome;
        QByteArray texto;
        bool le;
    };
    const Caso casos[] = {
        { "complete", "{" + partes + R"(,"salvoEm":"2025-03-14T12:34:56Z"})", true },
        { "with an offset", "{" + partes + R"(,"salvoEm":"2025-03-14T09:34:56-03:00"})", true },
        { "an unknown extra key", "{" + partes + R"(,"salvoEm":"2025-03-14T12:34:56Z","versao":7})", true },
        { "no save time", "{" + partes + "}", false },
        { "a bare day", "{" + partes + R"(,"salvoEm":"2025-03-14"})", false },
        { "a number", "{" + partes + R"(,"salvoEm":763648496})", false },
        { "a fraction of a second", "{" + partes + R"(,"salvoEm":"2025-03-14T12:34:56.120Z"})", false },
        { "a space for T", "{" + partes + R"(,"salvoEm":"2025-03-14 12:34:56Z"})", false },
        { "no portfolio",
            R"({"proventos":{"eventos":[]},"noticias":{"artigos":[]},"salvoEm":"2025-03-14T12:34:56Z"})",
            false },
        { "a portfolio its reader refuses",
            R"({"carteira":{"ativos":7},"proventos":{"eventos":[]},"noticias":{"artigos":[]},)"
            R"("salvoEm":"2025-03-14T12:34:56Z"})",
            false },
        { "goals their reader refuses", "{" + partes + R"(,"salvoEm":"2025-03-14T12:34:56Z","metas":[]})",
            false },
        { "an owner that is no text",
            "{" + QByteArray(partes).replace(R"("id:u1")", "1") + R"(,"salvoEm":"2025-03-14T12:34:56Z"})",
            false },
        { "dividends their reader refuses",
            R"({"carteira":{"ativos":[]},"proventos":[],"noticias":{"artigos":[]},)"
            R"("salvoEm":"2025-03-14T12:34:56Z"})",
            false },
        { "news that are no JSON",
            R"({"carteira":{"ativos":[]},"proventos":{"eventos":[]},"noticias":{"artigos":[}},)"
            R"("salvoEm":"2025-03-14T12:34:56Z"})",
            false },
        { "no news",
            R"({"carteira":{"ativos":[]},"proventos":{"eventos":[]},"salvoEm":"2025-03-14T12:34:56Z"})",
            false },
        { "spaces and line breaks between members",
            " {\n  " + QByteArray(partes).replace(",", " ,\n  ").replace(":", " : ")
                + " ,\n  \"salvoEm\" : \"2025-03-14T12:34:56Z\"\n}\n",
            true },
        { "braces, brackets and quotes inside texts",
            R"({"carteira":{"ativos":[{"ticker":"PE}]\"TR4{["}]},"proventos":{"eventos":[]},)"
            R"("noticias":{"artigos":[]},"salvoEm":"2025-03-14T12:34:56Z","x":"}"})",
            true },
        { "a key written with an escape",
            R"({"carte\u0069ra":{"ativos":[]},"proventos":{"eventos":[]},"noticias":{"artigos":[]},)"
            R"("salvoEm":"2025-03-14T12:34:56Z"})",
            true },
        { "text after the object", "{" + partes + R"(,"salvoEm":"2025-03-14T12:34:56Z"} x)", false },
        { "an unclosed object", "{" + partes + R"(,"salvoEm":"2025-03-14T12:34:56Z")", false },
        { "not JSON", "{carteira", false },
        { "an array", "[]", false },
        { "empty", "", false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Replaces only the JSON file, with no binary first part beside it, so both ways of
        // reading below depend on this text alone.
        escrever(caminho(), caso.texto);
        const auto lido = cache.ler();
        // A plain bool is compared, so cases that must read and cases that must not share one
        // check.
        EXPECT_EQ(lido.has_value(), caso.le);
        // Read in two steps, as at start, it is the same snapshot or none.
        EXPECT_EQ(lerEmDoisPassos(cache), lido);
    }
}

TEST_F(CacheDiscoTest, AtStartTheFirstStepLeavesTheDividendsAndNewsToTheSecond)
{
    cache.gravar(exemplo());
    auto partes = cache.lerEmPartes();
    ASSERT_TRUE(partes);
    EXPECT_FALSE(partes->completo);
    CacheDisco::Conteudo primeiro = exemplo();
    // Until the second step runs, dividends and news hold their empty default values, while goals,
    // owner and save time are already there. Callers have to look at completo to tell "not read
    // yet" from "none".
    primeiro.proventos = {};
    primeiro.noticias = {};
    EXPECT_EQ(partes->conteudo, primeiro);
    ASSERT_TRUE(CacheDisco::completar(*partes));
    EXPECT_TRUE(partes->completo);
    EXPECT_EQ(partes->conteudo, exemplo());
}

TEST_F(CacheDiscoTest, AMissingFileReadsAsNoSnapshotAndDeletingItDoesNothing)
{
    // Not even the folder exists at this point, so neither reading nor deleting may depend on it.
    EXPECT_FALSE(cache.ler());
    cache.apagar();
    EXPECT_FALSE(QFileInfo::exists(caminho()));
}

TEST_F(CacheDiscoTest, WritingOverAFileOthersCouldReadMakesItOwnerOnlyAgain)
{
    QDir().mkpath(pasta());
    // Qt's permission flags use one hex digit each for owner, user, group and others, so 0x7755
    // gives the POSIX mode 0755.
    QFile::setPermissions(pasta(), QFileDevice::Permissions(0x7755));
    escrever(caminho(), "old");
    QFile::setPermissions(caminho(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Confirms the open starting state. Without it the checks after gravar could pass on a folder
    // and file that were private from the start.
    ASSERT_EQ(modo(caminho()), 0644);
    ASSERT_EQ(modo(pasta()), 0755);

    cache.gravar(exemplo());
    EXPECT_EQ(modo(caminho()), 0600);
    EXPECT_EQ(modo(pasta()), 0700);
    EXPECT_TRUE(cache.ler());
}

// Reading tightens what an older version, or the user, left open.
TEST_F(CacheDiscoTest, ReadingMakesAnOpenFileAndFolderOwnerOnly)
{
    cache.gravar(exemplo());
    // gravar has just made both private, so they are opened again here; what tightens them
    // afterwards can only be ler.
    ASSERT_TRUE(QFile::setPermissions(pasta(), QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QFile::setPermissions(caminho(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_EQ(modo(caminho()), 0644);
    ASSERT_EQ(modo(pasta()), 0755);

    EXPECT_TRUE(cache.ler());
    EXPECT_EQ(modo(caminho()), 0600);
    EXPECT_EQ(modo(pasta()), 0700);
}

// A link at the snapshot's name, or in place of its folder, is neither read
// nor written through: what it points to, outside the private folder, stays
// as it was, and a dangling link creates nothing.
TEST_F(CacheDiscoTest, ALinkInPlaceOfTheFileOrItsFolderIsNeitherReadNorWrittenThrough)
{
    const QString fora = dir.path() + QStringLiteral("/fora");
    QDir().mkpath(fora);
    ASSERT_TRUE(QFile::setPermissions(fora, QFileDevice::Permissions(0x7755)));
    const QString alvo = fora + QStringLiteral("/alvo.json");
    // Puts a complete, readable snapshot at the link's target. If ler followed the link it would
    // return a value, so the refusal below cannot be explained by bad content.
    CacheDisco(alvo).gravar(exemplo());
    // The gravar above made this folder private. It is opened again so that the 0755 check in the
    // loop shows whether a later call changed the mode through a link.
    ASSERT_TRUE(QFile::setPermissions(fora, QFileDevice::Permissions(0x7755)));
    const QByteArray original = conteudoDe(alvo);
    ASSERT_FALSE(original.isEmpty());
    auto outro = exemplo();
    // A different ticker makes the bytes differ from the target's, so a write through the link
    // would show.
    outro.carteira = Amostras::carteira({ "VALE3" });

    enum class Caso { linkParaArquivo, linkPendente, pastaLigada };
    for (Caso c : { Caso::linkParaArquivo, Caso::linkPendente, Caso::pastaLigada }) {
        SCOPED_TRACE(int(c));
        // Clears the previous case. The linked folder is the last case, so this recursive delete
        // does not meet a link to fora.
        QDir(pasta()).removeRecursively();
        // removeRecursively is for a real folder; this removes a plain entry or a link standing at
        // the same name.
        QFile::remove(pasta());
        QFile::remove(fora + QStringLiteral("/") + QFileInfo(caminho()).fileName());
        switch (c) {
        case Caso::linkParaArquivo:
            QDir().mkpath(pasta());
            // QFile::link takes the target first and the link's own name second.
            ASSERT_TRUE(QFile::link(alvo, caminho()));
            break;
        case Caso::linkPendente:
            QDir().mkpath(pasta());
            // The target novo.json does not exist. Opening such a link for writing would normally
            // create it, which is checked further down.
            ASSERT_TRUE(QFile::link(fora + QStringLiteral("/novo.json"), caminho()));
            break;
        case Caso::pastaLigada:
            // Here the folder itself is the link, and the snapshot's name inside it is an ordinary
            // one. Checking only the last part of the path would miss this case.
            ASSERT_TRUE(QFile::link(fora, pasta()));
            break;
        }

        EXPECT_FALSE(cache.ler());
        cache.gravar(outro);
        EXPECT_EQ(conteudoDe(alvo), original);
        EXPECT_FALSE(QFileInfo::exists(fora + QStringLiteral("/novo.json")));
        // In the linked folder case, a write through the link would put a file with the snapshot's
        // name here.
        EXPECT_FALSE(QFileInfo::exists(fora + QStringLiteral("/") + QFileInfo(caminho()).fileName()));
        // Making the folder private must not go through the link either, or fora would end at
        // 0700.
        EXPECT_EQ(modo(fora), 0755);
        // The link is still there afterwards: it was neither replaced by a real file nor removed.
        EXPECT_TRUE(QFileInfo(c == Caso::pastaLigada ? pasta() : caminho()).isSymLink());
    }
}

// A FIFO at the snapshot's name neither holds the read (at start, on the UI
// thread) nor is replaced. The writer stands ready, so a read that waited for
// one would come back with a snapshot instead of hanging the test.
TEST_F(CacheDiscoTest, AFifoInPlaceOfTheFileIsNotReadAndNotReplaced)
{
    QDir().mkpath(pasta());
    const QByteArray nome = QFile::encodeName(caminho());
    ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0);
    struct sigaction antes { };
    struct sigaction ignorar { };
    // If the reader closes its end before the write, the write raises SIGPIPE, which by default
    // ends the whole test process. Ignoring it turns that into a failed write.
    ignorar.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignorar, &antes);

    // Encoded before the thread starts, so a reader that does open the FIFO gets a valid snapshot
    // at once.
    const QByteArray bytes = CacheDisco::codificar(exemplo()).valor();
    std::atomic<bool> parar { false };
    std::thread escritor([&] {
        while (!parar) {
            // With O_NONBLOCK, opening a FIFO for writing fails while nobody has it open for
            // reading. The loop then tries again every 5 ms, until a reader appears or parar is
            // set, so the thread cannot hang.
            const int fd = ::open(nome.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const auto n = ::write(fd, bytes.constData(), size_t(bytes.size()));
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto lido = cache.ler();
    // Run while the writer is still waiting, so that a write which opened the FIFO for reading
    // would not hang either.
    cache.gravar(exemplo());
    parar = true;
    // The thread uses nome, bytes and parar by reference and relies on SIGPIPE being ignored, so
    // it has to end before the old handling is put back.
    escritor.join();
    ::sigaction(SIGPIPE, &antes, nullptr);

    EXPECT_FALSE(lido);
    struct stat st { };
    // lstat describes the entry itself, so a file or link put in the FIFO's place would be
    // noticed.
    ASSERT_EQ(::lstat(nome.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CacheDiscoTest, ASnapshotThatCannotBeWrittenLeavesTheEarlierFileUntouched)
{
    cache.gravar(exemplo());
    const QByteArray antes = conteudoDe(caminho());

    auto naoFinito = exemplo();
    // JSON has no form for NaN, so this one price makes the whole snapshot unwritable. The earlier
    // file has to stay as it was instead of being cut or emptied first.
    naoFinito.carteira.ativos[1].pm = std::numeric_limits<double>::quiet_NaN();
    cache.gravar(naoFinito);
    EXPECT_EQ(conteudoDe(caminho()), antes);

    auto semData = exemplo();
    // A null date has no text form that the reader would accept, so it is refused before the file
    // is touched.
    semData.salvoEm = QDateTime();
    cache.gravar(semData);
    EXPECT_EQ(conteudoDe(caminho()), antes);
}

TEST_F(CacheDiscoTest, DeletingRemovesTheFileAndLeftTemporariesButNothingElse)
{
    cache.gravar(exemplo());
    ASSERT_TRUE(QFileInfo::exists(cache.arquivoCabeca()));
    // A snapshot file's name followed by a dot and six characters counts as a temporary left by an
    // interrupted write. Both files have their own.
    const QString sobra = caminho() + QStringLiteral(".Ab12Cd");
    const QString sobraCabeca = cache.arquivoCabeca() + QStringLiteral(".x9Y8z7");
    // Another backend's snapshot lives in the same folder, so deleting must go by the full file
    // name and not by the "cache-" prefix.
    const QString outro = pasta() + QStringLiteral("/cache-outro.supabase.co.json");
    escrever(sobra, "partial");
    escrever(sobraCabeca, "partial");
    escrever(outro, "{}");

    cache.apagar();
    EXPECT_FALSE(QFileInfo::exists(caminho()));
    EXPECT_FALSE(QFileInfo::exists(cache.arquivoCabeca()));
    EXPECT_FALSE(QFileInfo::exists(sobra));
    EXPECT_FALSE(QFileInfo::exists(sobraCabeca));
    EXPECT_TRUE(QFileInfo::exists(outro));
    EXPECT_TRUE(QFileInfo(pasta()).isDir());
}

TEST_F(CacheDiscoTest, ASnapshotIsReadOnlyForTheAccountItNames)
{
    cache.gravar(exemplo());
    EXPECT_TRUE(cache.lerDaConta(QStringLiteral("id:u1")));
    EXPECT_FALSE(cache.lerDaConta(QStringLiteral("id:u2")));
    // An empty account is refused before any comparison matters; the same question is asked below
    // of a snapshot that has no owner.
    EXPECT_FALSE(cache.lerDaConta(QString()));

    auto semDono = exemplo();
    // With no owner stored and none asked for, the two sides are equal, yet lerDaConta still gives
    // nothing. Only ler returns such a snapshot.
    semDono.conta.clear();
    cache.gravar(semDono);
    EXPECT_TRUE(cache.ler());
    EXPECT_FALSE(cache.lerDaConta(QStringLiteral("id:u1")));
    EXPECT_FALSE(cache.lerDaConta(QString()));
}

TEST(CacheDiscoConta, TheOwnerIsTheUserIdElseTheEmail)
{
    Sessao s { QStringLiteral("a"), QStringLiteral("r"), QDateTime(), QStringLiteral("u-123"),
        QStringLiteral("Ana@Example.com") };
    EXPECT_EQ(CacheDisco::contaDa(s), QStringLiteral("id:u-123"));
    s.usuarioID = QString();
    EXPECT_EQ(CacheDisco::contaDa(s), QStringLiteral("email:ana@example.com"));
    s.usuarioID.reset();
    s.email.reset();
    EXPECT_EQ(CacheDisco::contaDa(s), QString());
}

TEST(CacheDiscoLocal, EachBackendHasItsOwnFileInTheUsersDataFolder)
{
    const Ambiente a { QUrl(QStringLiteral("https://api.example.com")),
        QUrl(QStringLiteral("https://um.supabase.co")), QStringLiteral("k") };
    // Only the host goes into the file name: the port 8443 and the path "/base" are dropped.
    const Ambiente b { QUrl(QStringLiteral("https://api.example.com")),
        QUrl(QStringLiteral("https://dois.supabase.co:8443/base")), QStringLiteral("k") };
    // A URL without a host falls back to its whole text, with each slash encoded as %2F, so the
    // name stays a single file inside the folder.
    const Ambiente semHost { QUrl(), QUrl(QStringLiteral("file:///srv/auth")), QStringLiteral("k") };

    EXPECT_EQ(CacheDisco::nomeArquivo(a), QStringLiteral("cache-um.supabase.co.json"));
    EXPECT_EQ(CacheDisco::nomeArquivo(b), QStringLiteral("cache-dois.supabase.co.json"));
    EXPECT_EQ(CacheDisco::nomeArquivo(semHost), QStringLiteral("cache-file:%2F%2F%2Fsrv%2Fauth.json"));
    // Compares paths only. Nothing is written here, as this cache points at the user's real data
    // folder.
    EXPECT_EQ(
        CacheDisco(a).arquivo(), CacheDisco::pastaPadrao() + QStringLiteral("/cache-um.supabase.co.json"));
    EXPECT_NE(CacheDisco(a).arquivo(), CacheDisco(b).arquivo());
    EXPECT_TRUE(CacheDisco::pastaPadrao().endsWith(QStringLiteral("/dovacarteira")));
}

// A process killed while it writes snapshots one after the other leaves a
// file that reads whole: the one before, or one of those it finished.
TEST_F(CacheDiscoTest, AKillMidWriteLeavesAWholeSnapshot)
{
    auto anterior = exemplo();
    // This field serves as a counter: 0 marks the snapshot written here, and the child's snapshots
    // are read by their number in the same field.
    anterior.carteira._atualizado_em = QStringLiteral("0");
    cache.gravar(anterior);

    for (int rodada = 0; rodada < 6; ++rodada) {
        SCOPED_TRACE(rodada);
        QProcess filho;
        filho.setProcessChannelMode(QProcess::SeparateChannels);
        // A separate process is needed because a kill cannot be caught, so no destructor or
        // cleanup gets to run. It writes to the same path as this fixture's cache.
        filho.start(QStringLiteral(DOVA_GRAVADOR_CACHE), { caminho(), QStringLiteral("5000") });
        ASSERT_TRUE(filho.waitForStarted());
        // Let it finish a few writes (more each round), so the kill lands
        // at a different point of the next one.
        int concluidas = 0;
        // The wait also ends when the child has stopped, so one that failed at start does not use
        // up the whole timeout.
        ASSERT_TRUE(esperarAte([&] {
            while (filho.canReadLine())
                concluidas = filho.readLine().trimmed().toInt();
            return concluidas >= 1 + rodada || filho.state() == QProcess::NotRunning;
        }));
        filho.kill();
        // Lines printed just before the kill may still be in the pipe. Waiting for the end and
        // then reading the remainder brings concluidas up to date; with an old count the upper
        // bound below could fail for no reason.
        ASSERT_TRUE(filho.waitForFinished());
        while (filho.canReadLine())
            concluidas = filho.readLine().trimmed().toInt();

        const auto lido = cache.ler();
        ASSERT_TRUE(lido) << "the file no longer reads";
        const int marca = lido->carteira._atualizado_em.value_or(QString()).toInt();
        // A write may be in place before its line is printed. With 3 as the last number read, the
        // file may hold 3 or 4: less would mean a finished write was lost, more would mean one
        // that was not due yet.
        EXPECT_GE(marca, concluidas);
        EXPECT_LE(marca, concluidas + 1);
        EXPECT_EQ(modo(caminho()), 0600);
    }
    // A killed writer can leave temporaries behind, and six rounds may leave several. One apagar
    // has to remove them all.
    cache.apagar();
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace

// The binary first part

namespace CabecaBinariaTest {

// The demo's portfolio (fixed income, funds, signals, 52-week ranges, the
// day's figures, quotes, profile) with the fields it lacks filled in.
CarteiraResposta carteiraCompleta()
{
    // Read from the Qt resources built into the program. On failure an empty portfolio is
    // returned, which the caller's size check turns into a test failure.
    QFile f(QStringLiteral(":/Fixtures/carteira-get.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    auto lida = Json::decodificar<CarteiraResposta>(f.readAll());
    if (!lida || lida->ativos.isEmpty())
        return {};
    CarteiraResposta c = std::move(lida).valor();
    Ativo& a = c.ativos.first();
    // Sets optional fields on the first position, so the binary form is also tested with values in
    // them, while the other positions keep theirs as read.
    a.outros = Ativo::Outros { QStringLiteral("2024-01-02"), 12.5, 30 };
    a.encerrado = Encerramento { QStringLiteral("incorporacao"), QStringLiteral("NOVO3"),
        QStringLiteral("2025-01-31"), QStringLiteral("Merged"), std::nullopt };
    a.evento_suspeito = true;
    // Mixes accents, typographic quotes and an emoji that takes two UTF-16 units, so a length
    // counted in characters instead of units or bytes would show up.
    a.nome = QStringLiteral("Ação \u00e9 “aspas” 🙂");
    return c;
}

} // namespace CabecaBinariaTest

// What the first window shows reads the same from the binary first part as
// from the JSON file, and the dividends and news then come from the JSON.
TEST_F(CacheDiscoTest, TheFirstPartReadsFromItsBinaryFormExactlyAsFromTheJson)
{
    const CarteiraResposta completa = CabecaBinariaTest::carteiraCompleta();
    // Guards against an empty or small fixture, with which the comparison below would prove
    // little.
    ASSERT_GT(completa.ativos.size(), 5);
    ASSERT_TRUE(completa.ativos.first().rf || completa.ativos.first().fundo || completa.ativos.first().outros);

    struct Caso {
        const char* nome;
        std::function<void(CacheDisco::Conteudo&)> mudar;
    };
    const std::vector<Caso> casos = {
        { "samples", [](CacheDisco::Conteudo&) { } },
        { "the demo's portfolio", [&](CacheDisco::Conteudo& c) { c.carteira = completa; } },
        { "no goals, no owner", [](CacheDisco::Conteudo& c) {
             c.metas.reset();
             c.conta.clear();
         } },
        { "no positions", [](CacheDisco::Conteudo& c) { c.carteira = {}; } },
        // A file this program did not write: its texts are cut as the JSON's are.
        { "texts longer than the program keeps", [](CacheDisco::Conteudo& c) {
             c.carteira.ativos.first().nome = QString(5000, u'n');
             c.carteira.ativos.first().ticker = QString(5000, u'T');
         } },
        { "a save time with milliseconds", [](CacheDisco::Conteudo& c) {
             c.salvoEm = QDateTime(QDate(2025, 3, 14), QTime(12, 34, 56, 789), Qt::UTC);
         } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from a fresh sample and mudar changes it before the write, so changes
        // do not build up from case to case.
        CacheDisco::Conteudo c = exemplo();
        caso.mudar(c);
        cache.gravar(c);

        // One gravar produced both files. This call gives the JSON's first step, which serves as
        // the reference for the binary one.
        auto json = cache.lerEmPartes();
        ASSERT_TRUE(json);
        auto cabeca = cache.lerCabeca();
        ASSERT_TRUE(cabeca);
        EXPECT_FALSE(cabeca->completo);
        // Compared with the JSON's reading and not with c, because reading can change what was
        // written: milliseconds are dropped and long texts are cut. Both forms must change it in
        // the same way, or the window would show different data depending on which file was used.
        EXPECT_EQ(cabeca->conteudo, json->conteudo);

        // Continues from the JSON after a binary start. Only the dividends and news are compared,
        // as the first part was already delivered by lerCabeca.
        auto resto = cache.lerResto();
        ASSERT_TRUE(resto);
        ASSERT_TRUE(CacheDisco::completar(*resto));
        EXPECT_EQ(resto->conteudo.proventos, c.proventos);
        EXPECT_EQ(resto->conteudo.noticias, c.noticias);
    }
}

// The binary first part is read only beside the JSON file it was written
// with; anything else reads as no first part, and the JSON file is read as
// before (an earlier version's file included).
TEST_F(CacheDiscoTest, TheBinaryFirstPartIsTrustedOnlyWholeAndBesideItsOwnJsonFile)
{
    auto outro = exemplo();
    outro.carteira = Amostras::carteira({ "VALE3" });
    // Reads the bytes at the moment of the call. The cases use it inside preparar, after gravar
    // has written the first part they damage.
    const auto cabecaDe = [this] { return conteudoDe(cache.arquivoCabeca()); };

    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        bool outroJson = false; // the JSON file then holds `outro`
    };
    const std::vector<Caso> casos = {
        { "missing (an earlier version's snapshot)", [&] { QFile::remove(cache.arquivoCabeca()); } },
        { "beside a JSON file an earlier version wrote since",
            [&] { escrever(caminho(), CacheDisco::codificar(outro).valor()); }, true },
        { "one byte changed",
            [&] {
                QByteArray b = cabecaDe();
                // Flips a single bit near the end and keeps the size, so a check of length or of
                // the opening bytes would not notice it.
                b[b.size() - 3] = char(b[b.size() - 3] ^ 0x20);
                escrever(cache.arquivoCabeca(), b);
            } },
        { "cut short", [&] { escrever(cache.arquivoCabeca(), cabecaDe().left(cabecaDe().size() / 2)); } },
        { "empty", [&] { escrever(cache.arquivoCabeca(), QByteArray()); } },
        { "text", [&] { escrever(cache.arquivoCabeca(), "{\"carteira\": {}}"); } },
        { "a link to a first part elsewhere",
            [&] {
                const QString fora = dir.path() + QStringLiteral("/fora.bin");
                // The bytes are moved unchanged and still match the JSON, so the refusal can only
                // come from the entry being a link.
                QFile::rename(cache.arquivoCabeca(), fora);
                QFile::link(fora, cache.arquivoCabeca());
            } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Removes what the previous case left, so each one starts with a first part that gravar
        // has just written.
        cache.apagar();
        QFile::remove(dir.path() + QStringLiteral("/fora.bin"));
        cache.gravar(exemplo());
        // Shows that the first part reads before preparar changes anything, which ties the refusal
        // below to that change.
        ASSERT_TRUE(cache.lerCabeca());
        caso.preparar();

        EXPECT_FALSE(cache.lerCabeca());
        // Losing the first part costs no data: the JSON alone still gives the full snapshot, or
        // `outro` where the case replaced it.
        const auto lido = lerEmDoisPassos(cache);
        ASSERT_TRUE(lido);
        EXPECT_EQ(*lido, caso.outroJson ? outro : exemplo());
    }
    // A JSON file that no longer reads takes its first part with it.
    cache.gravar(exemplo());
    // The first part itself is untouched here, yet it is refused too: without its JSON file the
    // dividends and news could not follow.
    escrever(caminho(), "{not json");
    EXPECT_FALSE(cache.lerCabeca());
    EXPECT_FALSE(cache.lerResto());
}
