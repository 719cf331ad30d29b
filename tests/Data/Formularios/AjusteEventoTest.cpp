/*
 * Checks the share split and reverse split form, and the helpers that forms use for day limits and
 * typed amounts. AjusteEvento turns a suggested ratio into a kind and a whole proportion kept as
 * text. The user may retype that text, and the factor, the new quantity and the new average price
 * are worked out from it on request. If the proportion gives no factor, the previews have no value
 * either.
 */
#include "Formularios/AjusteEvento.h"

#include "Formularios/Formulario.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Tipo = AjusteEvento::Tipo;

TEST(AjusteEvento, ProposalFromTheSuggestedRatio)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Ratios from 1 up propose a desdobramento, rounded to a whole number with halves going up and
    // at least 2. Smaller ones propose a grupamento from the inverse: 0.4 gives 2.5 and so 3. The
    // inverse is capped at 10000, so 0.00001, whose inverse is 100000, stops there, as do zero and
    // negative ratios.
    const struct {
        std::optional<double> razao;
        Tipo tipo;
        const char* proporcao;
    } casos[] = {
        { std::nullopt, Tipo::desdobramento, "2" },
        { 1, Tipo::desdobramento, "2" },
        { 1.2, Tipo::desdobramento, "2" },
        { 2, Tipo::desdobramento, "2" },
        { 2.4999, Tipo::desdobramento, "2" },
        { 2.5, Tipo::desdobramento, "3" },
        { 2.6, Tipo::desdobramento, "3" },
        { 1000000, Tipo::desdobramento, "1000000" },
        { 0.4, Tipo::grupamento, "3" },
        { 0.66, Tipo::grupamento, "2" },
        { 0.1, Tipo::grupamento, "10" },
        { 0.00001, Tipo::grupamento, "10000" },
        { 0, Tipo::grupamento, "10000" },
        { -3, Tipo::grupamento, "10000" },
        // No defined proposal: the default one.
        { nan, Tipo::desdobramento, "2" },
        { inf, Tipo::desdobramento, "2" },
        { 1e300, Tipo::desdobramento, "2" },
        { -inf, Tipo::grupamento, "10000" },
    };
    for (const auto& c : casos) {
        const AjusteEvento a(u"PETR4"_qs, c.razao);
        EXPECT_EQ(a.ticker, u"PETR4"_qs);
        // The -999 only marks a missing ratio in the failure message.
        EXPECT_EQ(a.tipo, c.tipo) << (c.razao ? *c.razao : -999);
        EXPECT_EQ(a.proporcao, QString::fromLatin1(c.proporcao)) << (c.razao ? *c.razao : -999);
    }
}

// A desdobramento uses the proportion as the factor and a grupamento uses its inverse, so 4 gives
// 0.25. The proportion must be above 1: exactly 1 would change nothing and yields no factor.
TEST(AjusteEvento, FactorOfTheTypedProportion)
{
    const struct {
        Tipo tipo;
        const char* proporcao;
        std::optional<double> fator;
    } casos[] = {
        { Tipo::desdobramento, "2", 2.0 },
        { Tipo::grupamento, "4", 0.25 },
        { Tipo::desdobramento, "1,5", 1.5 },
        { Tipo::grupamento, "1,5", 1 / 1.5 },
        { Tipo::desdobramento, "1,0001", 1.0001 },
        { Tipo::desdobramento, "1", std::nullopt },
        { Tipo::grupamento, "0", std::nullopt },
        { Tipo::desdobramento, "-3", std::nullopt },
        { Tipo::desdobramento, "", std::nullopt },
        { Tipo::desdobramento, "dois", std::nullopt },
    };
    for (const auto& c : casos) {
        AjusteEvento a(u"X"_qs, std::nullopt);
        a.tipo = c.tipo;
        a.proporcao = QString::fromUtf8(c.proporcao);
        EXPECT_EQ(a.fator(), c.fator) << c.proporcao;
        EXPECT_EQ(a.novaQuantidade(10).has_value(), c.fator.has_value());
    }
}

// The quantity is multiplied by the factor and the average price divided by it, which keeps the
// total cost: 100 at 30 and 200 at 15 are both 3000.
TEST(AjusteEvento, PreviewOfQuantityAndAveragePrice)
{
    AjusteEvento desdobramento(u"X"_qs, 2.0);
    EXPECT_EQ(desdobramento.novaQuantidade(100), 200.0);
    EXPECT_EQ(desdobramento.novoPM(30), 15.0);

    AjusteEvento grupamento(u"X"_qs, 0.1);
    EXPECT_EQ(grupamento.novaQuantidade(100), 10.0);
    EXPECT_EQ(grupamento.novoPM(1), 10.0);
    // Changing the text is enough, because the factor is worked out again on each call: 10 times
    // 1/4 is 2.5.
    grupamento.proporcao = u"4"_qs;
    EXPECT_EQ(grupamento.novaQuantidade(10), 2.5); // not rounded

    grupamento.proporcao = u"1"_qs;
    EXPECT_EQ(grupamento.novaQuantidade(10), std::nullopt);
    EXPECT_EQ(grupamento.novoPM(10), std::nullopt);
}

TEST(AjusteEvento, KindsAndEquality)
{
    EXPECT_EQ(Tipo::todos(), (std::array<Tipo, 2> { Tipo::desdobramento, Tipo::grupamento }));
    EXPECT_EQ(Tipo::deRawValue(u"grupamento"), Tipo::grupamento);
    EXPECT_EQ(Tipo::deRawValue(u"desdobramento"), Tipo::desdobramento);
    EXPECT_EQ(Tipo::deRawValue(u"Grupamento"), std::nullopt);
    EXPECT_EQ(qHash(Tipo(Tipo::grupamento)), qHash(*Tipo::deRawValue(u"grupamento")));

    // Both ratios propose the text 2, so the forms are equal although the ratios differ. Equality
    // compares the proportion as text, so 2,0 differs from 2 even though both read as the same
    // number.
    AjusteEvento a(u"X"_qs, 2.0);
    AjusteEvento b(u"X"_qs, 2.2);
    EXPECT_EQ(a, b);
    b.proporcao = u"2,0"_qs;
    EXPECT_NE(a, b);
}

// The last moment of the user's day that a typed date may fall on.
TEST(Formulario, EndOfTheDayInTheUsersZone)
{
    const QTimeZone utc(QByteArrayLiteral("UTC"));
    const QTimeZone saoPaulo(QByteArrayLiteral("America/Sao_Paulo"));
    // The trailing Z in the texts makes these UTC instants, whatever the system zone is.
    const auto instante
        = [](const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); };
    // The limit is 23:59:59 of the zone's current day. For instance, 02:00 UTC on 5 March is 23:00
    // on the 4th in São Paulo, so the day ends at 02:59:59 UTC. When that wall time happens twice,
    // the first one is taken.
    const struct {
        const char* caso;
        const char* hoje;
        const QTimeZone* zona;
        const char* limite;
    } casos[] = {
        { "UTC", "2026-03-05T15:00:00Z", &utc, "2026-03-05T23:59:59Z" },
        { "São Paulo, the evening before in UTC terms", "2026-03-05T02:00:00Z", &saoPaulo,
            "2026-03-05T02:59:59Z" },
        // On 17 February 2018 clocks went back at midnight: 23:59:59 happened
        // twice, first at −02:00.
        { "São Paulo, the hour that repeats", "2018-02-17T15:00:00Z", &saoPaulo, "2018-02-18T01:59:59Z" },
        // On 4 November 2018 the day began at 01:00.
        { "São Paulo, a day without midnight", "2018-11-04T12:00:00Z", &saoPaulo, "2018-11-05T01:59:59Z" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formulario::limiteDoDia(instante(c.hoje), *c.zona), instante(c.limite)) << c.caso;
}

// Text that can't be read, or that is too large for a double, counts as 0. As valido asks for more
// than 0, such text is refused along with zero and negative amounts.
TEST(Formulario, TypedAmounts)
{
    EXPECT_EQ(Formulario::numero(u"1.234,5"), 1234.5);
    EXPECT_EQ(Formulario::numero(u"abc"), 0.0);
    EXPECT_EQ(Formulario::numero(QString(400, u'9')), 0.0);
    EXPECT_TRUE(Formulario::valido(u"0,01"));
    EXPECT_FALSE(Formulario::valido(u"0"));
    EXPECT_FALSE(Formulario::valido(u"-1"));
    EXPECT_FALSE(Formulario::valido(u""));
}

} // namespace
