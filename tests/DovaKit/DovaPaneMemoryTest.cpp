/*
 * Checks that a saved pane choice comes back when it is a text in the caller's valid list, and
 * that the caller's fallback comes back otherwise. A DovaPaneMemory holds a key and an optional
 * suite name; the store is passed to each call, so a test can hand it a fresh Padroes, one backed
 * by a file, or a set of suites. Aba goes through the typed save and restore, plain strings
 * through the Identifier versions, and both meet in the same stored text. Tests that reread a file
 * close the first store before opening the second.
 */
#include "Memoria/DovaPaneMemory.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An enumeration with raw texts, as the memory's callers have.
class Aba final {
public:
    enum Caso { account, general, about };
    // Left implicit so that a bare Aba::general can stand for an Aba, both inside the array braces
    // and as the expected value of EXPECT_EQ, whose operator== takes two Aba.
    constexpr Aba(Caso c) : m_caso(c) { }
    static std::optional<Aba> deRawValue(QStringView t)
    {
        // The match is on the exact text, so "General" finds no case and ends in nullopt.
        for (Aba a : todos())
            if (t == a.rawValue())
                return a;
        return std::nullopt;
    }
    static constexpr std::array<Aba, 3> todos() { return { account, general, about }; }
    QString rawValue() const
    {
        return m_caso == account ? QStringLiteral("account")
            : m_caso == general  ? QStringLiteral("general")
                                 : QStringLiteral("about");
    }
    friend bool operator==(Aba a, Aba b) { return a.m_caso == b.m_caso; }

private:
    Caso m_caso;
};

const QStringList validos = { QStringLiteral("account"), QStringLiteral("general"), QStringLiteral("about") };

TEST(DovaPaneMemoryTest, RestoresOnlyAStoredTextThatIsStillValid)
{
    const DovaPaneMemory memoria { DovaPaneMemory::defaultKey(), std::nullopt };
    EXPECT_EQ(memoria.key, QStringLiteral("dova.settings.lastPane"));
    const QString fallback = QStringLiteral("account");

    Padroes padroes;
    // With nothing stored yet, the fallback is the answer.
    EXPECT_EQ(memoria.restoreIdentifier(validos, fallback, padroes), fallback);
    padroes.definirTexto(memoria.key, QStringLiteral("general"));
    EXPECT_EQ(memoria.restoreIdentifier(validos, fallback, padroes), QStringLiteral("general"));
    // The fallback here is account, so getting general proves that the stored text was used.
    EXPECT_EQ(memoria.restore(Aba::todos(), Aba(Aba::account), padroes), Aba::general);

    // "summary" is in no list, and "General" differs from a valid text by its case alone.
    for (const char16_t* invalido : { u"summary", u"General", u"" }) {
        padroes.definirTexto(memoria.key, QString::fromUtf16(invalido));
        EXPECT_EQ(memoria.restoreIdentifier(validos, fallback, padroes), fallback);
        // A different fallback from the call above, which shows that the caller's value comes back
        // and not a fixed first pane.
        EXPECT_EQ(memoria.restore(Aba::todos(), Aba(Aba::about), padroes), Aba::about);
        // Nothing is removed: the caller writes what it settled on.
        EXPECT_EQ(padroes.texto(memoria.key), QString::fromUtf16(invalido));
    }

    // A number replaces the text under the same key. It is not taken as a position: entry 2 of
    // validos is "about", yet the fallback is expected.
    padroes.definirNumero(memoria.key, 2);
    EXPECT_EQ(memoria.restoreIdentifier(validos, fallback, padroes), fallback);
    padroes.definirBooleano(memoria.key, true);
    EXPECT_EQ(memoria.restore(Aba::todos(), Aba(Aba::account), padroes), Aba::account);
}

TEST(DovaPaneMemoryTest, AValueOutsideTheValidListGivesTheFallback)
{
    const DovaPaneMemory memoria { QStringLiteral("teste.aba"), std::nullopt };
    Padroes padroes;
    memoria.save(Aba(Aba::about), padroes);
    // The typed save writes the raw text, which is what lets restoreIdentifier read a value saved
    // from an Aba.
    EXPECT_EQ(padroes.texto(QStringLiteral("teste.aba")), QStringLiteral("about"));
    // The valid list may be shorter than the enumeration. The stored "about" is a real Aba, but it
    // is missing here, so general is given back.
    const std::array<Aba, 2> semAbout = { Aba::account, Aba::general };
    EXPECT_EQ(memoria.restore(semAbout, Aba(Aba::general), padroes), Aba::general);
}

TEST(DovaPaneMemoryTest, SavedValueComesBackInANewRecordOverTheSameFile)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("padroes.json"));
    {
        // The block ends this store before relido opens the path, so the value below has to come
        // from the file and not from a live object.
        Padroes padroes(arquivo);
        DovaPaneMemory { QStringLiteral("dova.settings.lastPane"), std::nullopt }.saveIdentifier(
            QStringLiteral("about"), padroes);
    }
    Padroes relido(arquivo);
    const DovaPaneMemory outra { QStringLiteral("dova.settings.lastPane"), std::nullopt };
    EXPECT_EQ(outra.restoreIdentifier(validos, QStringLiteral("account"), relido), QStringLiteral("about"));
}

TEST(DovaPaneMemoryTest, ASuiteThatCannotBeOpenedUsesTheStandardStore)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    DovaSuites suites(pasta.path());
    Padroes padrao;

    // Names that climb out of the folder, start with a dot, hold a slash or hold a space are
    // refused as suites.
    for (const char16_t* nome : { u"", u"../fora", u".oculta", u"a/b", u"com espaço" }) {
        const DovaPaneMemory memoria { QStringLiteral("teste.aba"), QString::fromUtf16(nome) };
        memoria.saveIdentifier(QStringLiteral("general"), padrao, &suites);
        // Read straight from the standard store, since a save and restore that agreed on some
        // other place would pass the next check alone.
        EXPECT_EQ(padrao.texto(QStringLiteral("teste.aba")), QStringLiteral("general"));
        EXPECT_EQ(memoria.restoreIdentifier(validos, QStringLiteral("account"), padrao, &suites),
            QStringLiteral("general"));
        // Cleared so that the next name cannot pass on the value left by this one.
        padrao.remover(QStringLiteral("teste.aba"));
    }
    // Where "../fora" would have landed with the .json ending, one level above the suites' folder.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("../fora.json"))));

    // Without a place for suites, a named suite is the standard store too.
    const DovaPaneMemory semLugar { QStringLiteral("teste.aba"), QStringLiteral("outra") };
    semLugar.saveIdentifier(QStringLiteral("about"), padrao);
    EXPECT_EQ(padrao.texto(QStringLiteral("teste.aba")), QStringLiteral("about"));
}

TEST(DovaPaneMemoryTest, ASuiteKeepsItsOwnValues)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Padroes padrao;
    {
        DovaSuites suites(pasta.path());
        const DovaPaneMemory memoria { QStringLiteral("teste.aba"), QStringLiteral("com.exemplo.suite") };
        memoria.saveIdentifier(QStringLiteral("about"), padrao, &suites);
        // A suite that opens takes the value alone; no copy goes to the standard store.
        EXPECT_FALSE(padrao.contem(QStringLiteral("teste.aba")));
        EXPECT_EQ(memoria.restoreIdentifier(validos, QStringLiteral("account"), padrao, &suites),
            QStringLiteral("about"));
    }
    // The suite is its own file, read back by a new set of suites.
    DovaSuites denovo(pasta.path());
    const DovaPaneMemory memoria { QStringLiteral("teste.aba"), QStringLiteral("com.exemplo.suite") };
    // padrao is still empty, so "about" can come from nowhere but the suite's file.
    EXPECT_EQ(memoria.restoreIdentifier(validos, QStringLiteral("account"), padrao, &denovo),
        QStringLiteral("about"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("com.exemplo.suite.json"))));
}

} // namespace
