/*
 * Pins down how the kit picks a language, fills placeholders and words its texts.
 * DovaLanguage::resolve() matches the user's preferences with the languages on offer, a
 * DovaKitText key leads to its three wordings, and DovaKitStrings::text() takes the one for the
 * language and fills its %@ marks. The cases sit mostly in tables, so a new rule usually means a
 * new row. Changing a wording, a key's position or the number of keys means changing the expected
 * values here too.
 */
#include "Textos/DovaKitText.h"

#include "Textos/DovaLanguage.h"

#include <gtest/gtest.h>

namespace {

// Builds lists of language codes as well as lists of placeholder arguments, reading the bytes as
// UTF-8.
QStringList lista(std::initializer_list<const char*> codigos)
{
    QStringList l;
    for (const char* c : codigos)
        l.append(QString::fromUtf8(c));
    return l;
}

struct CasoLingua {
    // Printed when the case fails, since the codes alone would not say which rule broke.
    const char* nome;
    QStringList preferidas;
    QStringList disponiveis;
    DovaLanguage esperada;
};

TEST(DovaLanguageTest, ResolvesThePreferredLanguageAmongTheAvailableOnes)
{
    // Preferences are tried in order, by language and without regard to case or region: with fr,
    // es, pt preferred and pt, es offered, es wins. An offer of nothing or only Base acts as if
    // the three languages were there, so es-419 gives Spanish and de gives English. If no
    // preference fits, the first one on offer among English, Portuguese and Spanish is taken: ja
    // with es and pt gives Portuguese. A language that is not offered is not chosen, even if
    // preferred: pt-BR with only es gives Spanish.
    const CasoLingua casos[] = {
        { "Portuguese first", lista({ "pt-BR", "en-US" }), lista({ "pt-BR", "en" }), DovaLanguage::pt },
        { "French then British English", lista({ "fr-FR", "en-GB" }), lista({ "pt-BR", "en" }),
            DovaLanguage::en },
        { "only Base offered: Latin American Spanish", lista({ "es-419" }), lista({ "Base" }),
            DovaLanguage::es },
        { "only Base offered: German", lista({ "de" }), lista({ "Base" }), DovaLanguage::en },
        { "nothing offered", lista({ "es" }), QStringList(), DovaLanguage::es },
        { "only Portuguese offered", lista({ "en-US" }), lista({ "pt" }), DovaLanguage::pt },
        { "upper-case code", lista({ "EN" }), lista({ "pt", "en" }), DovaLanguage::en },
        { "Australian English", lista({ "en-AU" }), lista({ "pt", "en", "es" }), DovaLanguage::en },
        { "the word english", lista({ "english" }), lista({ "pt", "en", "es" }), DovaLanguage::en },
        { "a single letter counts as nothing", lista({ "p" }), lista({ "pt", "es" }), DovaLanguage::pt },
        { "available codes match case-insensitively", lista({ "es-ES" }), lista({ "ES-mx", "pt" }),
            DovaLanguage::es },
        { "no preference matches: English wins", lista({ "ja" }), lista({ "es", "en", "pt" }),
            DovaLanguage::en },
        { "no English: Portuguese before Spanish", lista({ "ja" }), lista({ "es", "pt" }), DovaLanguage::pt },
        { "Spanish alone", lista({ "pt-BR" }), lista({ "es" }), DovaLanguage::es },
        { "preferred in order", lista({ "fr", "es", "pt" }), lista({ "pt", "es" }), DovaLanguage::es },
        { "no preferred languages", QStringList(), lista({ "pt", "en" }), DovaLanguage::en },
    };
    for (const CasoLingua& c : casos)
        EXPECT_EQ(DovaLanguage::resolve(c.preferidas, c.disponiveis).rawValue(), c.esperada.rawValue())
            << c.nome;
}

TEST(DovaLanguageTest, RawValuesAreExact)
{
    // Unlike resolve(), this conversion accepts only the exact code: "pt-BR" and "english" count
    // as preferences there but give no value here.
    EXPECT_EQ(DovaLanguage::deRawValue(u"pt"), DovaLanguage(DovaLanguage::pt));
    EXPECT_EQ(DovaLanguage::deRawValue(u"es"), DovaLanguage(DovaLanguage::es));
    for (const char16_t* texto : { u"PT", u"pt-BR", u"", u"fr", u"english" })
        EXPECT_FALSE(DovaLanguage::deRawValue(texto)) << QString::fromUtf16(texto).toStdString();
    // Stops the test if the size is wrong, before the elements are read by index.
    ASSERT_EQ(DovaLanguage::todos().size(), 3u);
    EXPECT_EQ(DovaLanguage::todos()[0], DovaLanguage::pt);
    EXPECT_EQ(DovaLanguage::todos()[2], DovaLanguage::es);
    // The process's own language is always one of the three.
    EXPECT_TRUE(DovaLanguage::deRawValue(DovaLanguage::current().rawValue()));
}

struct CasoFormato {
    const char16_t* modelo;
    QStringList argumentos;
    const char16_t* esperado;
};

TEST(DovaKitStringsTest, FillsPlaceholdersInOrder)
{
    // Only %@ is a placeholder, and arguments are used from left to right. Missing ones become
    // empty (three marks with a and b give "ab") and surplus ones are ignored. Inserted text is
    // not scanned again, so an argument "%@" stays as it is. Other marks such as %d and %1$@ are
    // kept, and %% is no escape: in "%%@" the first sign stays and the rest is a placeholder,
    // giving "%x".
    const CasoFormato casos[] = {
        { u"About %@", {}, u"About " },
        { u"%@ Settings", lista({ "A", "B" }), u"A Settings" },
        { u"Settings…", lista({ "A" }), u"Settings…" },
        { u"%@ %@", lista({ "%@", "x" }), u"%@ x" },
        { u"%@%@%@", lista({ "a", "b" }), u"ab" },
        { u"100%% %d %1$@ %@", lista({ "x" }), u"100%% %d %1$@ x" },
        { u"%", lista({ "x" }), u"%" },
        { u"@%", lista({ "x" }), u"@%" },
        { u"", lista({ "x" }), u"" },
        { u"%%@", lista({ "x" }), u"%x" },
    };
    for (const CasoFormato& c : casos)
        EXPECT_EQ(DovaKitStrings::format(QString::fromUtf16(c.modelo), c.argumentos),
            QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.modelo).toStdString();
}

TEST(DovaKitTextTest, TheTableHas28KeysInOrderWithExactRawValues)
{
    const auto todas = DovaKitText::todos();
    // Has to hold before index 27 is read. A key added or moved shifts the positions checked
    // below.
    ASSERT_EQ(todas.size(), 28u);
    EXPECT_EQ(todas[0].rawValue(), QStringLiteral("settings"));
    EXPECT_EQ(todas[13].rawValue(), QStringLiteral("credit"));
    // The word is reserved in C++, so no enumerator can carry this name; the raw value is the
    // plain word all the same, and the form with an underscore is refused further down.
    EXPECT_EQ(todas[17].rawValue(), QStringLiteral("continue"));
    EXPECT_EQ(todas[27].rawValue(), QStringLiteral("appearanceSystem"));
    for (std::size_t i = 0; i < todas.size(); ++i) {
        // The enumerator's number equals its position in the list, so the two orders must be
        // changed together.
        EXPECT_EQ(int(todas[i].caso()), int(i));
        // The round trip also shows that raw values are unique: if two keys shared one, at least
        // one of them would come back as the other.
        EXPECT_EQ(DovaKitText::deRawValue(todas[i].rawValue()), todas[i]);
    }
    EXPECT_FALSE(DovaKitText::deRawValue(u"Settings"));
    EXPECT_FALSE(DovaKitText::deRawValue(u"continue_"));
}

TEST(DovaKitTextTest, EveryKeyHasTextInEachLanguageAndFillsWithNothingWithoutArguments)
{
    for (DovaKitText chave : DovaKitText::todos()) {
        const DovaKitText::Trio trio = chave.table();
        // The pointers refer to the local trio, which lives for the whole round.
        for (const QString* t : { &trio.pt, &trio.en, &trio.es })
            EXPECT_FALSE(t->isEmpty()) << chave.rawValue().toStdString();
        // The expected text is the Portuguese wording with its marks cut out and the blanks around
        // them kept: "Ajustes do %@" becomes "Ajustes do " with the blank at the end.
        QString semMarcas = trio.pt;
        semMarcas.remove(QStringLiteral("%@"));
        EXPECT_EQ(DovaKitStrings::text(chave, DovaLanguage::pt), semMarcas) << chave.rawValue().toStdString();
    }
}

TEST(DovaKitTextTest, TextsAreExact)
{
    // Compares the raw wordings, with the marks still unfilled, in the order Portuguese, English,
    // Spanish.
    const auto ver = [](DovaKitText chave, const char16_t* pt, const char16_t* en, const char16_t* es) {
        const DovaKitText::Trio trio = chave.table();
        EXPECT_EQ(trio.pt, QString::fromUtf16(pt));
        EXPECT_EQ(trio.en, QString::fromUtf16(en));
        EXPECT_EQ(trio.es, QString::fromUtf16(es));
    };
    ver(DovaKitText::settings, u"Ajustes\u2026", u"Settings\u2026", u"Ajustes\u2026");
    ver(DovaKitText::checkForUpdates, u"Procurar atualizações\u2026", u"Check for Updates\u2026",
        u"Buscar actualizaciones\u2026");
    ver(DovaKitText::version, u"Versão %@ \u00B7 gratuito", u"Version %@ \u00B7 free",
        u"Versión %@ \u00B7 gratis");
    ver(DovaKitText::terms, u"Termos de uso", u"Terms of Use", u"Términos de uso");
    // Marks are filled by position, so the three arguments must have the same order in each
    // language. A translation that needs another order cannot be expressed with %@ alone.
    ver(DovaKitText::credit, u"Baseado em %@ (%@), de %@", u"Based on %@ (%@) by %@",
        u"Basado en %@ (%@), de %@");
    ver(DovaKitText::reviewIntroduction, u"Rever introdução", u"Show Introduction Again",
        u"Ver la introducción otra vez");
    // The name comes first in English and last in the other two, so a caller passes the name and
    // does not join the words itself.
    ver(DovaKitText::settingsWindowTitle, u"Ajustes do %@", u"%@ Settings", u"Ajustes de %@");
    ver(DovaKitText::appearanceSystem, u"Automático", u"Auto", u"Automático");
    // Here the system's packages update the program: nothing is notarized.
    ver(DovaKitText::updatesDetail, u"Pelas atualizações de software do sistema.",
        u"Through your system’s software updates.", u"Con las actualizaciones de software del sistema.");
    ver(DovaKitText::signature, u"Desenvolvido por Hollin - @hollin", u"Developed by Hollin - @hollin",
        u"Desarrollado por Hollin - @hollin");

    // Goes the whole way from key and language to the filled text, with the argument replacing the
    // mark after the fixed words.
    EXPECT_EQ(DovaKitStrings::text(DovaKitText::about, { QStringLiteral("Dova Carteira") }, DovaLanguage::pt),
        QStringLiteral("Sobre o Dova Carteira"));
    EXPECT_EQ(DovaKitStrings::text(DovaKitText::quit, { QStringLiteral("Dova Carteira") }, DovaLanguage::es),
        QStringLiteral("Salir de Dova Carteira"));
    // Empty upstream fields keep the fixed words and the blanks around them.
    EXPECT_EQ(DovaKitStrings::text(DovaKitText::credit, { {}, {}, {} }, DovaLanguage::en),
        QStringLiteral("Based on  () by "));
}

} // namespace
