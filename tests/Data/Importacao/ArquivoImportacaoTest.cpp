#include "Importacao/ArquivoImportacao.h"

#include "Impressao.h"
#include "TesteJson.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr qint64 limite = 5242880;

using Erro = ArquivoImportacao::Erro;

class ArquivoImportacaoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    QString arquivo(const char* nome, const QByteArray& dados)
    {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
        return caminho;
    }

    QTemporaryDir pasta;
};

TEST_F(ArquivoImportacaoTest, RegularFilesUpToTheLimitAreRead)
{
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("limite.csv", QByteArray(limite, 'a')))->dados.size(), limite);
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("um.csv", "a"))->dados, QByteArray("a"));
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("acima.csv", QByteArray(limite + 1, 'a'))).erro(),
        Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("vazio.csv", {})).erro(),
        Erro { ErroImportacao(ErroImportacao::arquivoVazio) });

    const auto falta = ArquivoImportacao::ler(pasta.filePath(QStringLiteral("nao-existe.csv")));
    ASSERT_FALSE(falta);
    EXPECT_TRUE(std::holds_alternative<QString>(falta.erro().motivo));
    EXPECT_FALSE(falta.erro().descricao().isEmpty());
    const auto pastaLida = ArquivoImportacao::ler(pasta.path());
    ASSERT_FALSE(pastaLida);
    EXPECT_TRUE(std::holds_alternative<QString>(pastaLida.erro().motivo));
    EXPECT_EQ(Erro { ErroImportacao(ErroImportacao::arquivoVazio) }.descricao(),
        QStringLiteral("The file is empty."));
}

// Pipes and devices have no fixed contents: whatever preview they gave could
// differ from what is sent. They are refused before a byte is read.
TEST_F(ArquivoImportacaoTest, PipesAndDevicesAreRefusedAtOnce)
{
    const QString fifo = pasta.filePath(QStringLiteral("extrato.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Erro naoArquivo { ErroImportacao(ErroImportacao::formatoDesconhecido) };

    // No writer: the open must not wait for one.
    EXPECT_EQ(ArquivoImportacao::ler(fifo).erro(), naoArquivo);

    // A writer holding the pipe open, silent: still refused at once.
    const QByteArray nome = QFile::encodeName(fifo);
    const int reserva = ::open(nome.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reserva, 0);
    const int escritor = ::open(nome.constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(escritor, 0);
    ASSERT_EQ(::write(escritor, "ticker,qtd,pm\n", 14), 14);
    EXPECT_EQ(ArquivoImportacao::ler(fifo).erro(), naoArquivo);
    ::close(escritor);
    ::close(reserva);

    for (const char* dispositivo : { "/dev/zero", "/dev/null", "/dev/urandom" })
        if (QFile::exists(QString::fromLatin1(dispositivo))) {
            EXPECT_EQ(ArquivoImportacao::ler(QString::fromLatin1(dispositivo)).erro(), naoArquivo)
                << dispositivo;
        }
}

// A regular file whose size says less than it holds is one being written to
// (the kernel's own files are the steady example: size 0, text behind it).
TEST_F(ArquivoImportacaoTest, AFileThatGrowsWhileReadIsRefused)
{
    const QString proc = QStringLiteral("/proc/self/status");
    struct stat info {};
    if (::stat("/proc/self/status", &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
        GTEST_SKIP() << "no /proc here";
    EXPECT_EQ(ArquivoImportacao::ler(proc).erro(), Erro { ArquivoImportacao::textoMudouAoLer() });
}

TEST_F(ArquivoImportacaoTest, TheMarkTellsWhetherTheFileChangedSinceItWasRead)
{
    const QString caminho = arquivo("extrato.csv", "ticker;qtd\nPETR4;1\n");
    const auto lido = ArquivoImportacao::ler(caminho);
    ASSERT_TRUE(lido);
    EXPECT_EQ(ArquivoImportacao::marca(caminho), lido->marca);

    // Saved again with the same size: only its times tell (set here, since
    // two writes may fall within one tick of the file system's clock).
    arquivo("extrato.csv", "ticker;qtd\nVALE3;1\n");
    const timespec tempos[2] = { { 1'000'000, 0 }, { 1'000'000, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), tempos, 0), 0);
    ASSERT_TRUE(ArquivoImportacao::marca(caminho));
    EXPECT_NE(ArquivoImportacao::marca(caminho), lido->marca);

    // Saved again with more in it.
    const auto antes = ArquivoImportacao::ler(caminho);
    ASSERT_TRUE(antes);
    arquivo("extrato.csv", "ticker;qtd\nVALE3;1\nPETR4;2\n");
    EXPECT_NE(ArquivoImportacao::marca(caminho), antes->marca);

    // Replaced by another file under the same name.
    const auto segundo = ArquivoImportacao::ler(caminho);
    ASSERT_TRUE(segundo);
    const QString outro = arquivo("outro.csv", "ticker;qtd\nVALE3;1\n");
    ASSERT_EQ(::rename(QFile::encodeName(outro).constData(), QFile::encodeName(caminho).constData()), 0);
    EXPECT_NE(ArquivoImportacao::marca(caminho), segundo->marca);

    ASSERT_TRUE(QFile::remove(caminho));
    EXPECT_FALSE(ArquivoImportacao::marca(caminho));
}

} // namespace
