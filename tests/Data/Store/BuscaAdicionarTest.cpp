/*
 * Checks how held positions and server hits merge into one suggestion list, and when typed text
 * counts as a new ticker. Small builders make the inputs, BuscaAdicionar::itens does the merging,
 * and the results are mostly compared as id lists, so both membership and order are checked. Held
 * positions come first as aporte items, and the hits that are not held on the exchange follow as
 * novo items. Both functions take the positions and the text as arguments, so no test depends on
 * another.
 */
#include "Store/BuscaAdicionar.h"

#include <gtest/gtest.h>

namespace BuscaAdicionarTest {

using BuscaAdicionar::Item;
using Tipo = BuscaAdicionar::Item::Tipo;

// The defaults 10 and 20 reappear as quantity and average price in the expected items below. A
// position built without a class counts as an exchange position.
Ativo ativo(const QString& ticker, std::optional<QString> nome = std::nullopt,
    std::optional<QString> classe = std::nullopt, std::optional<double> qtd = 10,
    std::optional<double> pm = 20)
{
    Ativo a;
    a.ticker = ticker;
    a.nome = std::move(nome);
    a.classe = std::move(classe);
    a.qtd = qtd;
    a.pm = pm;
    return a;
}

TickerSugestao achado(const QString& ticker, std::optional<QString> nome = std::nullopt)
{
    return TickerSugestao { ticker, std::move(nome), std::nullopt };
}

// Keeps the order of the items. The id prefix tells the kind: "a-" for a held position, "n-" for a
// new hit.
QStringList ids(const QList<Item>& itens)
{
    QStringList saida;
    for (const Item& i : itens)
        saida << i.id();
    return saida;
}

// Decodes as UTF-8 so that accented literals such as "Ações" arrive intact.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(BuscaAdicionar, BlankTermListsTheFirstFiveExchangePositionsThenNewHits)
{
    const QList<Ativo> ativos {
        ativo(q("PETR4"), q("Petrobras"), q("Ações")),
        ativo(q("Tesouro IPCA 2035"), q("Tesouro"), q("Renda Fixa")),
        ativo(q("VALE3")),
        ativo(q("BTC"), q("Bitcoin"), q("Cripto")),
        ativo(q("HGLG11"), std::nullopt, q("FIIs")),
        ativo(q("CDB X"), std::nullopt, q("Renda fixa")),
        ativo(q("ITUB4")),
        ativo(q("FUNDO"), std::nullopt, q("Fundos")),
        ativo(q("CAIXA"), std::nullopt, q("Caixa")),
        ativo(q("OURO"), std::nullopt, q("Outros")),
        ativo(q("BBAS3")),
        ativo(q("WEGE3")),
    };
    const QList<TickerSugestao> achados { achado(q("abev3"), q("Ambev")), achado(q("PETR4")),
        achado(q("MGLU3")) };
    for (const QString& termo : { QString(), q("   "), q("\t ") }) {
        // Six of the twelve positions are on the exchange; WEGE3 is the sixth and falls to the
        // limit of five. Both spellings of "Renda Fixa" are left out. The PETR4 hit is already
        // held, so it is not listed twice, and "abev3" comes back in capitals.
        EXPECT_EQ(ids(BuscaAdicionar::itens(ativos, termo, achados)),
            (QStringList { q("a-PETR4"), q("a-VALE3"), q("a-HGLG11"), q("a-ITUB4"), q("a-BBAS3"),
                q("n-ABEV3"), q("n-MGLU3") }));
    }
}

TEST(BuscaAdicionar, ItemsCarryThePositionOrTheHit)
{
    const QList<Ativo> ativos {
        ativo(q("PETR4"), q("Petrobras"), q("Ações"), 100, 31.5),
        ativo(q("vale3"), q("VALE3")), // name equal to the ticker in another case: no name
        ativo(q("ITUB4"), q("")),
    };
    const QList<TickerSugestao> achados { achado(q("abev3"), q("ABEV3")), achado(q("MGLU3")) };
    // The members are kind, ticker, name, quantity, average price and class. An empty name on a
    // position reads as no name. A position keeps its ticker as stored ("vale3"), while a hit's
    // ticker is put in capitals.
    const QList<Item> esperado {
        { Tipo::aporte, q("PETR4"), q("Petrobras"), 100, 31.5, q("Ações") },
        { Tipo::aporte, q("vale3"), std::nullopt, 10, 20, std::nullopt },
        { Tipo::aporte, q("ITUB4"), std::nullopt, 10, 20, std::nullopt },
        // A hit's name is kept as sent, even when it repeats the ticker.
        { Tipo::novo, q("ABEV3"), q("ABEV3"), std::nullopt, std::nullopt, std::nullopt },
        { Tipo::novo, q("MGLU3"), std::nullopt, std::nullopt, std::nullopt, std::nullopt },
    };
    EXPECT_EQ(BuscaAdicionar::itens(ativos, QString(), achados), esperado);
    EXPECT_EQ(esperado[1].id(), q("a-vale3"));
}

TEST(BuscaAdicionar, MatchesIgnoreCaseAndAccents)
{
    const QList<Ativo> ativos {
        ativo(q("PETR4"), q("Petrobras")), ativo(q("ITSA4"), q("Itaúsa")), ativo(q("VALE3"), q("Vale")),
        ativo(q("LFTS11"), q("Tesouro Selic"), q("Renda Fixa")), // matches, but not on the exchange
    };
    struct Caso {
        QString termo;
        QStringList ids;
    };
    // Text may match anywhere in the ticker or the name: "r4" is found inside PETR4, and "a"
    // inside Petrobras, Itaúsa and Vale. Accents are ignored on both sides, so "itausa" finds
    // "Itaúsa" and "petrobrás" finds "Petrobras".
    const Caso casos[] = {
        { q("PETROBRAS"), { q("a-PETR4") } },
        { q("petrobrás"), { q("a-PETR4") } },
        { q("  PETROBRÁS\t"), { q("a-PETR4") } },
        { q("itausa"), { q("a-ITSA4") } },
        { q("ITAÚ"), { q("a-ITSA4") } },
        { q("r4"), { q("a-PETR4") } },
        { q("a"), { q("a-PETR4"), q("a-ITSA4"), q("a-VALE3") } },
        { q("selic"), {} },
        { q("lfts"), {} },
        // A line break is not trimmed, so nothing matches it.
        { q("vale\n"), {} },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ids(BuscaAdicionar::itens(ativos, c.termo, {})), c.ids) << c.termo.toStdString();
}

TEST(BuscaAdicionar, HeldHitsTheTextMissedComeAfterTheLocalMatchesAndNeverAsNew)
{
    const QList<Ativo> ativos {
        ativo(q("BBAS3"), q("Banco do Brasil")),
        ativo(q("ITUB4"), q("Itaú Unibanco")),
        ativo(q("BBDC4"), q("Bradesco")),
        ativo(q("LFTS11"), q("Tesouro Selic"), q("Renda Fixa")),
    };
    // The server matched BBDC4 (twice) on something its own texts do not hold.
    const QList<TickerSugestao> achados {
        achado(q("bbdc4"), q("Bradesco")), achado(q("BBDC4")), achado(q("SANB11"), q("Santander")),
        achado(q("lfts11")), // held, but not on the exchange: a new hit
    };
    // The term is matched as one phrase: "Itaú Unibanco" holds "banco" but not "banco do", so
    // ITUB4 stays out. BBDC4 is listed once, from the position, although two hits name it.
    EXPECT_EQ(ids(BuscaAdicionar::itens(ativos, q("Banco do"), achados)),
        (QStringList { q("a-BBAS3"), q("a-BBDC4"), q("n-SANB11"), q("n-LFTS11") }));
}

TEST(BuscaAdicionar, AtMostFiveOfEachKind)
{
    QList<Ativo> ativos;
    for (const char* t : { "AAAA3", "BBBB3", "CCCC3", "DDDD3", "EEEE3", "FFFF3", "GGGG3" })
        ativos << ativo(q(t));
    const QList<TickerSugestao> tres { achado(q("XXXX3")), achado(q("YYYY3")), achado(q("ZZZZ3")) };
    // All seven positions contain "3" and five are kept. The three hits still fit, because each
    // kind has its own limit: eight items in total.
    EXPECT_EQ(ids(BuscaAdicionar::itens(ativos, q("3"), tres)),
        (QStringList { q("a-AAAA3"), q("a-BBBB3"), q("a-CCCC3"), q("a-DDDD3"), q("a-EEEE3"), q("n-XXXX3"),
            q("n-YYYY3"), q("n-ZZZZ3") }));

    QList<TickerSugestao> muitos;
    for (const char* t : { "GGGG3", "HHHH3", "IIII3", "JJJJ3", "KKKK3", "LLLL3", "MMMM3" })
        muitos << achado(q(t));
    // Only AAAA3 is passed as held and it does not match "zzz", so GGGG3 is new here. Seven hits
    // are cut to the first five.
    EXPECT_EQ(ids(BuscaAdicionar::itens(ativos.mid(0, 1), q("zzz"), muitos)),
        (QStringList { q("n-GGGG3"), q("n-HHHH3"), q("n-IIII3"), q("n-JJJJ3"), q("n-KKKK3") }));
}

TEST(BuscaAdicionar, TypedTicker)
{
    const QList<Ativo> ativos {
        ativo(q("VALE3")),
        ativo(q("lfts11"), std::nullopt, q("Renda Fixa")),
    };
    struct Caso {
        QString texto;
        std::optional<QString> ticker;
    };
    // Spaces and tabs around the text are trimmed and the letters put in capitals. The accepted
    // texts have four plain letters and one or two digits; three letters, three digits, no digit,
    // an inner space or an accent give nothing. A ticker already held gives nothing in any class,
    // compared without regard to case.
    const Caso casos[] = {
        { q("  petr4\t"), q("PETR4") },
        { q("TAEE11"), q("TAEE11") },
        { q("vale3"), std::nullopt }, // held
        { q("LFTS11"), std::nullopt }, // held as fixed income
        { q("PETR400"), std::nullopt },
        { q("PET4"), std::nullopt },
        { q("PETR"), std::nullopt },
        { q("PETR4\n"), std::nullopt },
        { q("PE TR4"), std::nullopt },
        { q("PÉTR4"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BuscaAdicionar::tickerDigitado(c.texto, ativos), c.ticker) << c.texto.toStdString();
}

} // namespace BuscaAdicionarTest
