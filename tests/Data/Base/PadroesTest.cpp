#include "Base/Padroes.h"

#include "Esperar.h"

#include <QCoreApplication>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <sys/stat.h>

namespace {

// Every wait for the disk in this program, counted by the thread it holds:
// these stand in for the C library's and pass each call on to it.
std::atomic<int> sincroniasNoPrincipal { 0 };
std::atomic<int> sincronias { 0 };

int contarSincronia(const char* nome, int fd)
{
    using Funcao = int (*)(int);
    const auto real = reinterpret_cast<Funcao>(::dlsym(RTLD_NEXT, nome));
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        ++sincroniasNoPrincipal;
    ++sincronias;
    return real ? real(fd) : 0;
}

} // namespace

extern "C" int fdatasync(int fd)
{
    return contarSincronia("fdatasync", fd);
}

extern "C" int fsync(int fd)
{
    return contarSincronia("fsync", fd);
}

namespace {

// Each kind reads back only as itself, in memory and through the file.
void confereTipos(Padroes& p)
{
    EXPECT_EQ(p.booleano(QStringLiteral("b")), false);
    EXPECT_EQ(p.numero(QStringLiteral("b")), std::nullopt);
    EXPECT_EQ(p.texto(QStringLiteral("b")), std::nullopt);

    EXPECT_EQ(p.numero(QStringLiteral("n")), 1234.5);
    EXPECT_EQ(p.inteiro(QStringLiteral("n")), std::nullopt);
    EXPECT_EQ(p.booleano(QStringLiteral("n")), std::nullopt);

    EXPECT_EQ(p.inteiro(QStringLiteral("i")), 9007199254740993LL);
    EXPECT_EQ(p.numero(QStringLiteral("i")), 9007199254740992.0);

    EXPECT_EQ(p.texto(QStringLiteral("t")), QStringLiteral("false"));
    EXPECT_EQ(p.booleano(QStringLiteral("t")), std::nullopt);

    EXPECT_EQ(p.textos(QStringLiteral("l")), (QStringList{QStringLiteral("PETR4"), QStringLiteral("VALE3")}));
    EXPECT_EQ(p.texto(QStringLiteral("l")), std::nullopt);

    EXPECT_FALSE(p.contem(QStringLiteral("ausente")));
    EXPECT_EQ(p.booleano(QStringLiteral("ausente")), std::nullopt);
}

int modo(const QString& caminho)
{
    struct stat st { };
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

void preenche(Padroes& p)
{
    p.definirBooleano(QStringLiteral("b"), false);
    p.definirNumero(QStringLiteral("n"), 1234.5);
    p.definirInteiro(QStringLiteral("i"), 9007199254740993LL);
    p.definirTexto(QStringLiteral("t"), QStringLiteral("false"));
    p.definirTextos(QStringLiteral("l"), {QStringLiteral("PETR4"), QStringLiteral("VALE3")});
}

} // namespace

TEST(Padroes, KindsStayApartInMemoryAndOnDisk)
{
    Padroes memoria;
    preenche(memoria);
    confereTipos(memoria);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("sub/padroes.json"));
    {
        Padroes disco(arquivo);
        preenche(disco);
        confereTipos(disco);
    }
    ASSERT_TRUE(QFile::exists(arquivo));
    Padroes relido(arquivo);
    confereTipos(relido);
}

TEST(Padroes, HandWrittenFileKeepsItsKinds)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.json"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"carteira.touchID": "true", "carteira.ocultarValores": 1, "x": true,
               "inteiroComFracaoZero": 3.0, "lista": ["a", 2]})");
    f.close();
    Padroes p(arquivo);
    EXPECT_EQ(p.booleano(QStringLiteral("carteira.touchID")), std::nullopt);
    EXPECT_EQ(p.booleano(QStringLiteral("carteira.ocultarValores")), std::nullopt);
    EXPECT_EQ(p.booleano(QStringLiteral("x")), true);
    EXPECT_EQ(p.inteiro(QStringLiteral("inteiroComFracaoZero")), 3);
    EXPECT_EQ(p.textos(QStringLiteral("lista")), std::nullopt);
}

TEST(Padroes, BrokenFileReadsEmptyAndNonFiniteNumbersAreNotKept)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.json"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    f.close();
    Padroes p(arquivo);
    EXPECT_TRUE(p.chaves().isEmpty());

    p.definirNumero(QStringLiteral("n"), 5);
    p.definirNumero(QStringLiteral("n"), std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(p.contem(QStringLiteral("n")));
    p.definirTexto(QStringLiteral("t"), QStringLiteral("x"));
    p.remover(QStringLiteral("t"));
    EXPECT_FALSE(p.contem(QStringLiteral("t")));
}

// The file holds what the user plans to invest: only they may read it, from
// the first write whatever the umask, and a file and folder an older version
// left open are closed again.
TEST(Padroes, TheFileIsOwnerOnlyInAnOwnerOnlyFolder)
{
    const mode_t mascara = ::umask(022);
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/config/dovacarteira");
    const QString arquivo = pasta + QStringLiteral("/padroes.json");
    const QString chave = QStringLiteral("carteira.patrimonio.aporte");
    {
        Padroes p(arquivo);
        p.definirNumero(chave, 1500);
        p.sincronizar();
        EXPECT_EQ(modo(arquivo), 0600);
        EXPECT_EQ(modo(pasta), 0700);
    }
    EXPECT_EQ(modo(arquivo), 0600);

    ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QFile::setPermissions(arquivo,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    {
        Padroes p(arquivo);
        EXPECT_EQ(p.numero(chave), 1500.0);
        EXPECT_EQ(modo(arquivo), 0600);
        EXPECT_EQ(modo(pasta), 0700);
        p.definirNumero(chave, 2000);
        p.sincronizar();
    }
    EXPECT_EQ(modo(arquivo), 0600);
    ::umask(mascara);
}

// A setting written while the window is in use (the page, at every switch)
// reaches the disk without the caller's thread waiting for it.
TEST(Padroes, WritesWaitForTheDiskOffTheCallersThread)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("padroes.json"));
    Padroes p(arquivo);
    sincroniasNoPrincipal = 0;
    sincronias = 0;
    for (const char* pagina : { "noticias", "proventos", "carteira" }) {
        p.definirTexto(QStringLiteral("carteira.janela.ultimaPagina"), QString::fromLatin1(pagina));
        const QByteArray esperado = QByteArray("\"") + pagina + '"';
        EXPECT_TRUE(esperarAte([&] {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains(esperado);
        }));
    }
    EXPECT_GT(sincronias.load(), 0);
    EXPECT_EQ(sincroniasNoPrincipal.load(), 0);
    EXPECT_EQ(Padroes(arquivo).texto(QStringLiteral("carteira.janela.ultimaPagina")), QStringLiteral("carteira"));
}

// A store ended while its last write still waits for a worker (the pool busy
// with other work) leaves that write on disk before it is gone: the next
// launch reads the last values.
TEST(Padroes, DestructionLeavesAQueuedWriteOnDisk)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("padroes.json"));
    const QString chave = QStringLiteral("carteira.janela.ultimaPagina");
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    QSemaphore livre;
    pool.start([&livre] { livre.acquire(); });
    {
        Padroes p(arquivo);
        p.definirTexto(chave, QStringLiteral("proventos"));
        passarEventos(); // handed to the worker, queued behind the busy task
    }
    EXPECT_EQ(Padroes(arquivo).texto(chave), QStringLiteral("proventos"));
    livre.release();
    pool.waitForDone();
    pool.setMaxThreadCount(threads);
}
