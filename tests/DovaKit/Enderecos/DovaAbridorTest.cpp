/*
 * Checks that the web address test accepts http and https in either case when a host is given, and
 * that the desktop opener answers false to other addresses.
 */
#include "Enderecos/DovaAbridor.h"

#include <gtest/gtest.h>

namespace {

TEST(DovaAbridorTest, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses)
{
    const struct {
        const char* endereco;
        bool web;
    } casos[] = {
        { "https://dovacarteira.com.br/suporte", true },
        { "http://dovacarteira.com.br", true },
        { "HTTPS://DOVACARTEIRA.COM.BR/termos", true },
        { "https:///suporte", false },
        { "https://", false },
        { "file:///etc/passwd", false },
        { "mailto:suporte@dovacarteira.com.br", false },
        { "javascript:alert(1)", false },
        { "dovacarteira://auth-callback", false },
        { "ftp://dovacarteira.com.br/x", false },
        { "/suporte", false },
        { "", false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(DovaEnderecos::ehEnderecoWeb(QUrl(QString::fromUtf8(c.endereco))), c.web) << c.endereco;
}

TEST(DovaAbridorTest, TheDesktopOpenerRefusesWhatIsNotAWebAddress)
{
    const DovaAbridor abrir = DovaEnderecos::sistema();
    ASSERT_TRUE(abrir);
    // Refused addresses alone are tried, so a passing run opens no program on the desktop.
    EXPECT_FALSE(abrir(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(abrir(QUrl(QStringLiteral("mailto:x@y.z"))));
    EXPECT_FALSE(abrir(QUrl()));
}

} // namespace
