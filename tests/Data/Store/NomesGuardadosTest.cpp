/*
 * Checks how sets of names are read from and written to one comma-separated text, and how two
 * users of that format edit it. The tests go from plain reading and writing, through toggling one
 * name in a text, to adding names to a text held in a store. Written texts are expected in a
 * single form, sorted and without repeats or blanks, so equal sets also compare equal as strings.
 * The stores here are built without a file path, and each test makes its own inputs.
 */
#include "Store/NomesGuardados.h"

#include "Base/Padroes.h"

#include <gtest/gtest.h>

// The result is compared as a QSet, so neither the order nor the number of repeats in the text can
// affect the outcome.
TEST(NomesGuardados, ReadingIgnoresEmptyPiecesOrderAndRepeats)
{
    struct Caso {
        QString texto;
        QSet<QString> nomes;
    };
    const Caso casos[] = {
        { QString(), {} },
        { QStringLiteral(","), {} },
        { QStringLiteral("FIIs"), { QStringLiteral("FIIs") } },
        { QStringLiteral(",FIIs,,Ações,"), { QStringLiteral("FIIs"), QStringLiteral("Ações") } },
        { QStringLiteral("Ações,FIIs,Ações"), { QStringLiteral("FIIs"), QStringLiteral("Ações") } },
        // Names are kept exactly: no trimming, no case folding.
        { QStringLiteral(" petr4,PETR4"), { QStringLiteral(" petr4"), QStringLiteral("PETR4") } },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NomesGuardados::ler(c.texto), c.nomes) << c.texto.toStdString();
}

// Five entries go into the second call and three names come out: the repeated FIIs collapses and
// the empty string leaves no stray comma.
TEST(NomesGuardados, WritingSortsByCodePointWithoutRepeatsOrBlanks)
{
    EXPECT_EQ(GruposRecolhidos::todos({}), QString());
    EXPECT_EQ(GruposRecolhidos::todos({ QStringLiteral("FIIs"), QStringLiteral("Ações"),
                  QStringLiteral("FIIs"), QStringLiteral("BDRs"), QString() }),
        QStringLiteral("Ações,BDRs,FIIs"));
    // Upper case before lower, accented letters after both, and a character
    // beyond the BMP after U+FFxx (UTF-16 units would put it first).
    EXPECT_EQ(NomesGuardados::escrever({ QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("É"),
                  QStringLiteral("\U0001F4B0"), QStringLiteral("\uFF21") }),
        QStringLiteral("B,b,É,\uFF21,\U0001F4B0"));
}

// A toggle flips membership: BDRs is absent from "Ações,Cripto" and lands between the two, while
// Cripto is present in "Ações,Cripto,FIIs" and is taken out. Removing the last name leaves an
// empty text.
TEST(NomesGuardados, TogglingAClassKeepsTheRestSorted)
{
    struct Caso {
        QString classe;
        QString antes;
        QString depois;
    };
    const Caso casos[] = {
        { QStringLiteral("FIIs"), QString(), QStringLiteral("FIIs") },
        { QStringLiteral("FIIs"), QStringLiteral("Ações,Cripto"), QStringLiteral("Ações,Cripto,FIIs") },
        { QStringLiteral("BDRs"), QStringLiteral("Ações,Cripto"), QStringLiteral("Ações,BDRs,Cripto") },
        { QStringLiteral("Cripto"), QStringLiteral("Ações,Cripto,FIIs"), QStringLiteral("Ações,FIIs") },
        { QStringLiteral("FIIs"), QStringLiteral("FIIs"), QString() },
        // A stored text in another shape comes back normalised.
        { QStringLiteral("Cripto"), QStringLiteral(",FIIs,,Ações,FIIs"),
            QStringLiteral("Ações,Cripto,FIIs") },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GruposRecolhidos::alternar(c.classe, c.antes), c.depois) << c.antes.toStdString();
}

TEST(NomesGuardados, IncludingATickerWritesTheWholeSetBack)
{
    Padroes padroes;
    const QString chave = EventosDispensados::chaveIgnorados();
    EXPECT_TRUE(EventosDispensados::lista(padroes, chave).isEmpty());

    EventosDispensados::incluir(QStringLiteral("VALE3"), chave, padroes);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("VALE3"));
    // VALE3 is already stored, so only BBAS3 is new, and it sorts ahead of the older name.
    EventosDispensados::incluir({ QStringLiteral("BBAS3"), QStringLiteral("VALE3") }, chave, padroes);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("BBAS3,VALE3"));
    // Already there: the same text.
    EventosDispensados::incluir(QStringLiteral("BBAS3"), chave, padroes);
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("BBAS3,VALE3"));

    // A hand-edited text is read as a set and written back tidy.
    padroes.definirTexto(EventosDispensados::chaveMantidos(), QStringLiteral("VALE3,,ITSA4,VALE3"));
    // ITSA4 is already in the set, yet the text still changes, because the whole set is written
    // back.
    EventosDispensados::incluir(QStringLiteral("ITSA4"), EventosDispensados::chaveMantidos(), padroes);
    EXPECT_EQ(padroes.texto(EventosDispensados::chaveMantidos()), QStringLiteral("ITSA4,VALE3"));
    // The other key is left alone.
    EXPECT_EQ(padroes.texto(chave), QStringLiteral("BBAS3,VALE3"));
}
