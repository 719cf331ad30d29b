/*
 * Checks a comma-separated ticker list kept as one text under a defaults key. Each row seeds the
 * key, includes a ticker and compares the whole stored text, so order, blank parts and repeats all
 * count; the set reader is checked apart at the end.
 */
#include "Store/EventosDispensados.h"

#include "Base/Padroes.h"

#include <gtest/gtest.h>

namespace {

TEST(EventosDispensados, StoredTextsReadAsSetsAndAreWrittenSortedWithoutRepeats)
{
    const struct {
        const char* antes; // absent key: nullptr
        const char* ticker;
        const char* depois;
    } casos[] = {
        { nullptr, "PETR4", "PETR4" },
        { "", "PETR4", "PETR4" },
        { "VALE3", "PETR4", "PETR4,VALE3" },
        { "PETR4,VALE3", "PETR4", "PETR4,VALE3" },
        { ",VALE3,,ITUB4,VALE3,", "BBAS3", "BBAS3,ITUB4,VALE3" },
        // Code points, not the locale: digits before capitals, capitals before small letters.
        { "abc1", "ABC1", "ABC1,abc1" },
        { "B3SA3", "11ABC", "11ABC,B3SA3" },
    };
    for (const auto& c : casos) {
        Padroes padroes;
        const QString chave = EventosDispensados::chaveMantidos();
        // A null `antes` skips the write, so that row starts from a key not yet set in its own
        // fresh defaults store.
        if (c.antes)
            padroes.definirTexto(chave, QString::fromUtf8(c.antes));
        EventosDispensados::incluir(QString::fromUtf8(c.ticker), chave, padroes);
        EXPECT_EQ(padroes.texto(chave), QString::fromUtf8(c.depois)) << c.antes << " + " << c.ticker;
    }
    EXPECT_EQ(EventosDispensados::lista(QStringLiteral(",A,,B,A")), (QSet<QString> { QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_TRUE(EventosDispensados::lista(QString()).isEmpty());
}

} // namespace
