#include "Importacao/ArquivoImportacao.h"

#include "Impressao.h"
#include "TesteJson.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr qint64 limite = 5242880;

// A pipe-like device of unknown size: gives `total` bytes (or forever when
// negative) and counts what was taken from it; can fail after a while.
class Fonte final : public QIODevice {
public:
    explicit Fonte(qint64 total, bool falhar = false) : m_total(total), m_falhar(falhar)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setErrorString(QStringLiteral("Broken pipe"));
    }
    bool isSequential() const override { return true; }
    qint64 entregues = 0;

protected:
    qint64 readData(char* dados, qint64 max) override
    {
        if (m_falhar && entregues > 1000)
            return -1;
        qint64 n = max;
        if (m_total >= 0)
            n = std::min(max, m_total - entregues);
        std::fill(dados, dados + n, 'x');
        entregues += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_total;
    bool m_falhar;
};

using Erro = ArquivoImportacao::Erro;

TEST(ArquivoImportacao, FilesUpToTheLimitAreRead)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto arquivo = [&](const char* nome, qint64 tamanho) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'a'));
        return caminho;
    };
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("limite.csv", limite))->size(), limite);
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("um.csv", 1)).valor(), QByteArray("a"));
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("acima.csv", limite + 1)).erro(),
        Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    EXPECT_EQ(ArquivoImportacao::ler(arquivo("vazio.csv", 0)).erro(),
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

TEST(ArquivoImportacao, DevicesOfUnknownSizeAreReadOnlyToTheLimitPlusOne)
{
    Fonte semFim(-1);
    EXPECT_EQ(ArquivoImportacao::ler(semFim).erro(), Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    EXPECT_EQ(semFim.entregues, limite + 1);

    Fonte exata(limite);
    EXPECT_EQ(ArquivoImportacao::ler(exata)->size(), limite);

    Fonte vazia(0);
    EXPECT_EQ(ArquivoImportacao::ler(vazia).erro(), Erro { ErroImportacao(ErroImportacao::arquivoVazio) });

    Fonte quebrada(-1, true);
    EXPECT_EQ(ArquivoImportacao::ler(quebrada).erro(), Erro { QStringLiteral("Broken pipe") });

    // A character device that never ends.
    if (QFile::exists(QStringLiteral("/dev/zero"))) {
        EXPECT_EQ(ArquivoImportacao::ler(QStringLiteral("/dev/zero")).erro(),
            Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    }
}

TEST(ArquivoImportacao, NamedPipesNeverFreezeTheReader)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("extrato.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);

    // No writer: the open must not wait for one.
    EXPECT_EQ(ArquivoImportacao::ler(caminho, std::chrono::milliseconds(50)).erro(),
        Erro { ErroImportacao(ErroImportacao::arquivoVazio) });

    // A writer that sends a line and then holds the pipe open, silent: the
    // reader gives up after the wait instead of freezing the window.
    const QByteArray nome = QFile::encodeName(caminho);
    const int reserva = ::open(nome.constData(), O_RDONLY | O_NONBLOCK); // keeps the pipe's data
    ASSERT_GE(reserva, 0);
    int escritor = ::open(nome.constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(escritor, 0);
    ASSERT_EQ(::write(escritor, "ticker,qtd,pm\n", 14), 14);
    const auto parado = ArquivoImportacao::ler(caminho, std::chrono::milliseconds(50));
    ASSERT_FALSE(parado);
    EXPECT_EQ(parado.erro().descricao(), QStringLiteral("The file stopped sending data."));

    // A writer that has finished: what it sent is the whole file.
    ASSERT_EQ(::write(escritor, "PETR4,10,30\n", 12), 12);
    ::close(escritor);
    EXPECT_EQ(ArquivoImportacao::ler(caminho, std::chrono::milliseconds(50)).valor(), QByteArray("PETR4,10,30\n"));
    ::close(reserva);
}

} // namespace
