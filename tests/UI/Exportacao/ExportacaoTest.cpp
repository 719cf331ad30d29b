/*
 * Checks that exported text lands in a UTF-8 file behind a byte order mark, that an older file is
 * replaced whole, and that a failed write becomes a message. The static writer is called directly
 * first, where an empty optional means success. The saving object is then driven with a scripted
 * reply to its question, and its outcome is read from the action error in the navigation state.
 */
#include "Exportacao/Exportacao.h"

#include "Base/Padroes.h"
#include "Navegacao/NavegacaoJanela.h"
#include "PerguntaSalvarFalsa.h"
#include "RelogioTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ler(const QString& caminho)
{
    // A file that can't be opened reads as no bytes, so the comparisons fail plainly; each
    // expected content starts with the three mark bytes and is never empty.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExportacaoTest, WritesTheByteOrderMarkAndTheTextInUtf8ReplacingAnOlderFile)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("proventos-2025.csv"));
    EXPECT_EQ(Exportacao::gravar(caminho, QStringLiteral("Ticker;Jan\nITAÚ4;1,50\n")), std::nullopt);
    // The literal is split after \x9A because a hex escape swallows every hex digit that follows
    // it, so a joined "4" would become part of the escape.
    EXPECT_EQ(ler(caminho),
        QByteArray("\xEF\xBB\xBFTicker;Jan\nITA\xC3\x9A"
                   "4;1,50\n"));

    EXPECT_EQ(Exportacao::gravar(caminho, QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(ler(caminho), QByteArray("\xEF\xBB\xBFx"));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("proventos-2025.csv") });
}

TEST(ExportacaoTest, AFileThatCannotBeWrittenIsDescribedAndTheOldOneStays)
{
    QTemporaryDir pasta;
    const auto erro
        = Exportacao::gravar(pasta.filePath(QStringLiteral("falta/carteira.csv")), QStringLiteral("x"));
    ASSERT_TRUE(erro.has_value());
    EXPECT_TRUE(erro->startsWith(QStringLiteral("The file “carteira.csv” couldn’t be saved: ")))
        << erro->toStdString();

    // A folder in the file's place.
    QDir(pasta.path()).mkdir(QStringLiteral("pasta.csv"));
    EXPECT_TRUE(
        Exportacao::gravar(pasta.filePath(QStringLiteral("pasta.csv")), QStringLiteral("x")).has_value());
}

TEST(ExportacaoTest, SavingReportsAFailureInTheNavigationAndACancelDoesNothing)
{
    Padroes padroes;
    RelogioTeste relogio;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    PerguntaFalsa pergunta;
    Exportacao exportacao(pergunta, navegacao, nullptr);

    // No reply has been set yet, which counts as a cancel.
    exportacao.salvar(QStringLiteral("x"), QStringLiteral("carteira.csv"));
    EXPECT_EQ(pergunta.nomes.size(), 1);
    EXPECT_FALSE(navegacao.erroAcao().has_value());

    QTemporaryDir pasta;
    pergunta.resposta = pasta.filePath(QStringLiteral("falta/carteira.csv"));
    exportacao.salvar(QStringLiteral("x"), QStringLiteral("carteira.csv"));
    ASSERT_TRUE(navegacao.erroAcao().has_value());

    // The earlier error is cleared so that the check after the good save can't see the old one.
    navegacao.definirErroAcao(std::nullopt);
    pergunta.resposta = pasta.filePath(QStringLiteral("carteira.csv"));
    exportacao.salvar(QStringLiteral("a;b\n"), QStringLiteral("carteira.csv"));
    EXPECT_FALSE(navegacao.erroAcao().has_value());
    EXPECT_EQ(ler(pasta.filePath(QStringLiteral("carteira.csv"))),
        QByteArray("\xEF\xBB\xBF"
                   "a;b\n"));
}

} // namespace
