/*
 * Checks the data behind an About page: its four links, its version, credit and signature lines,
 * and the version read from the application. The tests start from one sample record and compare
 * what it returns with fixed texts in English, Portuguese and Spanish. Links made from a record
 * are held against the configured site, while the rules for joining a path to a site are tried on
 * a base given here.
 */
#include "Sobre/DovaAboutInfo.h"

#include "DovaKitConfig.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace DovaAboutInfoTest {

// The empty values at the end leave the record without an upstream program, so temCredito() is
// false until a test fills those fields in.
DovaAboutInfo carteira()
{
    return { QStringLiteral("Dova Carteira"), QStringLiteral("Your portfolio in the tray."),
        QStringLiteral("1.4"), QStringLiteral("carteira"), {}, {}, {} };
}

TEST(DovaAboutInfoTest, TheFourLinksKeepTheirOrderSymbolsAndPathsInEveryLanguage)
{
    const struct {
        DovaLanguage lingua;
        const char16_t *site, *suporte, *privacidade, *termos;
    } casos[] = {
        { DovaLanguage::pt, u"Site", u"Suporte", u"Privacidade", u"Termos de uso" },
        { DovaLanguage::en, u"Website", u"Support", u"Privacy", u"Terms of Use" },
        { DovaLanguage::es, u"Sitio web", u"Soporte", u"Privacidad", u"Términos de uso" },
    };
    for (const auto& c : casos) {
        const QList<DovaAboutInfo::Link> links = carteira().links(c.lingua);
        // ASSERT leaves the test here when the count is wrong, before a shorter list is indexed
        // past its end.
        ASSERT_EQ(links.size(), 4);
        EXPECT_EQ(links[0].title, QString::fromUtf16(c.site));
        EXPECT_EQ(links[1].title, QString::fromUtf16(c.suporte));
        EXPECT_EQ(links[2].title, QString::fromUtf16(c.privacidade));
        EXPECT_EQ(links[3].title, QString::fromUtf16(c.termos));
        EXPECT_EQ(links[0].systemImage, QStringLiteral("globe"));
        EXPECT_EQ(links[1].systemImage, QStringLiteral("questionmark.circle"));
        EXPECT_EQ(links[2].systemImage, QStringLiteral("hand.raised"));
        EXPECT_EQ(links[3].systemImage, QStringLiteral("doc.text"));
        // The first path comes from the record's slug; the other three stay the same whatever the
        // language.
        EXPECT_EQ(links[0].url.path(), QStringLiteral("/carteira"));
        EXPECT_EQ(links[1].url.path(), QStringLiteral("/suporte"));
        EXPECT_EQ(links[2].url.path(), QStringLiteral("/privacidade"));
        EXPECT_EQ(links[3].url.path(), QStringLiteral("/termos"));
        for (const DovaAboutInfo::Link& link : links) {
            // All on the maker's site, whose address the build sets.
            EXPECT_EQ(link.url.host(), DovaKitConfig::siteBase().host());
            EXPECT_EQ(link.url.scheme(), DovaKitConfig::siteBase().scheme());
        }
    }
}

TEST(DovaAboutInfoTest, AnAddressThatIsNotValidOnTheSameSiteFallsBackToTheBase)
{
    const QUrl base(QStringLiteral("https://example.org"));
    const struct {
        const char16_t* caminho;
        const char* esperado;
    } casos[] = {
        { u"/carteira", "https://example.org/carteira" },
        { u"/", "https://example.org/" },
        { u"/suporte?de=app", "https://example.org/suporte?de=app" },
        { u"/a b", "https://example.org" },
        { u"/100%", "https://example.org" },
        { u"/<script>", "https://example.org" },
        // Text that would move the link to another host, port or account.
        { u"@evil.example", "https://example.org" },
        { u".evil.example/x", "https://example.org" },
        { u":8443/x", "https://example.org" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            DovaAboutInfo::url(base, QString::fromUtf16(c.caminho)), QUrl(QString::fromUtf8(c.esperado)))
            << QString::fromUtf16(c.caminho).toStdString();

    // The slug holds a space, which a path may not contain, as with "/a b" above, so the first
    // link becomes the configured base itself.
    DovaAboutInfo semSlug = carteira();
    semSlug.slug = QStringLiteral("página inválida");
    EXPECT_EQ(semSlug.links(DovaLanguage::en).at(0).url, DovaKitConfig::siteBase());
}

TEST(DovaAboutInfoTest, VersionCreditAndSignatureLines)
{
    const DovaAboutInfo info = carteira();
    EXPECT_EQ(info.versionLine(DovaLanguage::en), QStringLiteral("Version 1.4 · free"));
    EXPECT_EQ(info.versionLine(DovaLanguage::pt), QStringLiteral("Versão 1.4 · gratuito"));
    EXPECT_EQ(info.versionLine(DovaLanguage::es), QStringLiteral("Versión 1.4 · gratis"));

    // Empty upstream fields keep the fixed words and the spaces around them.
    EXPECT_EQ(info.creditLine(DovaLanguage::en), QStringLiteral("Based on  () by "));
    // creditLine() returns text even for an empty record, so temCredito() is what tells whether
    // the line is worth showing.
    EXPECT_FALSE(info.temCredito());
    DovaAboutInfo baseada = info;
    baseada.upstreamName = QStringLiteral("Ledger");
    baseada.upstreamYear = QStringLiteral("2021");
    baseada.upstreamAuthor = QStringLiteral("Ana");
    EXPECT_EQ(baseada.creditLine(DovaLanguage::en), QStringLiteral("Based on Ledger (2021) by Ana"));
    EXPECT_TRUE(baseada.temCredito());

    // The signature is static and takes only the language, so no record can alter it.
    EXPECT_EQ(
        DovaAboutInfo::signatureLine(DovaLanguage::en), QStringLiteral("Developed by Hollin - @hollin"));
    EXPECT_EQ(
        DovaAboutInfo::signatureLine(DovaLanguage::pt), QStringLiteral("Desenvolvido por Hollin - @hollin"));
    EXPECT_EQ(
        DovaAboutInfo::signatureLine(DovaLanguage::es), QStringLiteral("Desarrollado por Hollin - @hollin"));
}

TEST(DovaAboutInfoTest, AProgramWithoutAVersionShowsADash)
{
    // The version belongs to the whole process, so it is kept here and put back for the tests that
    // run later.
    const QString antes = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    DovaAboutInfo info = carteira();
    // versionLine() prints the record's own field, so the dash has to be stored there first.
    info.version = DovaAboutInfo::bundleVersion();
    EXPECT_EQ(info.version, QStringLiteral("—"));
    EXPECT_EQ(info.versionLine(DovaLanguage::en), QStringLiteral("Version — · free"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    // bundleVersion() gives the new value straight away, so it cannot be holding the earlier dash.
    EXPECT_EQ(DovaAboutInfo::bundleVersion(), QStringLiteral("0.1.0"));
    // The checks above use EXPECT, which carries on after a failure, so this line is still
    // reached; a failing ASSERT would return first and leave the changed version behind.
    QCoreApplication::setApplicationVersion(antes);
}

} // namespace DovaAboutInfoTest
