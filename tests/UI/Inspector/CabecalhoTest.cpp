/*
 * Checks the texts at the head of an asset's inspector (title, class, second line, number, badge
 * and quote stamp) and the order in which its signals are listed. Static functions turn an `Ativo`
 * and the fixed time `agora` into text, so the expected strings can be written out without opening
 * a window. Listed assets and other kinds have separate tests because they fill the same fields
 * from different data. The last test also builds the signals card, to read its accessible name.
 */
#include "Calculos/RotuloDia.h"
#include "FixturaInspector.h"
#include "Inspector/CabecalhoAtivo.h"

namespace {

// A fixed day, so stamps and day labels give the same text whenever the tests run.
const QDateTime agora = diaSP(2026, 3, 10);

// A listed asset with just the fields the day's badge depends on left open: `std::nullopt` means
// unknown, which is a different case from 0.
Ativo listado(std::optional<double> preco, std::optional<double> varPct)
{
    Ativo a = Registro::ativo("PETR4", "Ações");
    a.nome = QStringLiteral("Petrobras PN");
    a.preco = preco;
    a.varPct = varPct;
    return a;
}

} // namespace

TEST(CabecalhoAtivo, ListedAssetShowsItsPriceAndTodaysChangePerShareNeverHidden)
{
    struct Caso {
        const char* nome;
        std::optional<double> preco;
        std::optional<double> varPct;
        const char* numero;
        std::optional<QString> selo;
    };
    // The badge's amount is worked back from today's price, as price × pct ÷ (100 + pct): 45.60 ×
    // 2 ÷ 102 = 0.894, shown as 0,89, and 45.60 × 5 ÷ 95 = 2.40. Taking 2% of 45.60 would give
    // 0,91 instead. The texts carry no minus sign; the arrow gives the direction.
    const Caso casos[] = {
        { "rise", 45.60, 2.0, "R$ 45,60", QStringLiteral("\u25B2 R$ 0,89 \u00B7 2,00%") },
        { "fall", 45.60, -5.0, "R$ 45,60", QStringLiteral("\u25BC R$ 2,40 \u00B7 5,00%") },
        { "big price, no cents", 12345.60, 1.0, "R$ 12.346",
            QStringLiteral("\u25B2 R$ 122,23 \u00B7 1,00%") },
        { "no change: no arrow", 45.60, 0.0, "R$ 45,60", QStringLiteral("R$ 0,00 \u00B7 0,00%") },
        { "no price", std::nullopt, 2.0, "\u2014", std::nullopt },
        { "zero price", 0.0, 2.0, "\u2014", std::nullopt },
        // −100 % would divide by zero: no badge.
        { "all lost", 45.60, -100.0, "R$ 45,60", std::nullopt },
        { "below −100 %", 45.60, -140.0, "R$ 45,60", std::nullopt },
        { "no change known", 45.60, std::nullopt, "R$ 45,60", std::nullopt },
    };
    for (const Caso& c : casos) {
        // Both settings must give the same texts: a share's market price says nothing about how
        // much the user holds.
        for (const bool oculto : { false, true }) {
            const CabecalhoAtivo::Textos t
                = CabecalhoAtivo::textos(listado(c.preco, c.varPct), agora, oculto);
            EXPECT_EQ(t.titulo, QStringLiteral("PETR4")) << c.nome;
            EXPECT_EQ(t.classe, QStringLiteral("Stocks")) << c.nome;
            EXPECT_EQ(t.segundaLinha, QStringLiteral("Petrobras PN")) << c.nome;
            EXPECT_EQ(t.numero, QString::fromUtf8(c.numero)) << c.nome;
            // Reduces the badge to its text, so that a missing badge and a missing expectation
            // compare equal.
            EXPECT_EQ(t.selo ? std::optional(t.selo->texto) : std::nullopt, c.selo) << c.nome;
            // "today" stays even without a badge.
            EXPECT_EQ(t.legendaSelo, QStringLiteral("today")) << c.nome;
        }
    }
    // The badge's value is the day's percent, so it colours and speaks as one.
    EXPECT_EQ(CabecalhoAtivo::seloDia(listado(45.6, -5))->valor, -5);
}

TEST(CabecalhoAtivo, OtherKindsShowTheirValueAndAppreciationUnderTheirName)
{
    // One unit bought at 2500 and worth 2782.46 would have gained 282.46; the different `lucroAbs`
    // below shows that the badge takes the stored figures and does not work them out.
    Ativo rf = Registro::ativo("TESOURO-IPCA-2035", "Renda Fixa", 1, 2500, 2782.46);
    rf.nome = QStringLiteral("Tesouro IPCA+ 2035");
    rf.valorAtual = 2782.46;
    rf.lucroAbs = 256.46;
    rf.lucroPct = 10.15;

    CabecalhoAtivo::Textos t = CabecalhoAtivo::textos(rf, agora, false);
    EXPECT_EQ(t.titulo, QStringLiteral("Tesouro IPCA+ 2035"));
    EXPECT_EQ(t.classe, QStringLiteral("Fixed Income"));
    EXPECT_EQ(t.segundaLinha, QStringLiteral("TESOURO-IPCA-2035"));
    EXPECT_TRUE(t.segundaEhCodigo);
    EXPECT_EQ(t.numero, QStringLiteral("R$ 2.782,46"));
    ASSERT_TRUE(t.selo);
    EXPECT_EQ(t.selo->texto, QStringLiteral("\u25B2 R$ 256,46 \u00B7 10,15%"));
    EXPECT_EQ(t.legendaSelo, QStringLiteral("since purchase"));

    // Hidden: the value and the amount hide, the percentage stays.
    t = CabecalhoAtivo::textos(rf, agora, true);
    EXPECT_EQ(t.numero, QStringLiteral("R$ \u2022\u2022\u2022"));
    EXPECT_EQ(t.selo->texto, QStringLiteral("\u25B2 R$ \u2022\u2022\u2022 \u00B7 10,15%"));

    // A sector line replaces the code line.
    rf.setor = QStringLiteral("Tesouro Direto");
    t = CabecalhoAtivo::textos(rf, agora, false);
    EXPECT_EQ(t.segundaLinha, QStringLiteral("Tesouro Direto"));
    EXPECT_FALSE(t.segundaEhCodigo);

    // Without an appreciation there is neither badge nor "since purchase";
    // without a value, quantity × average price.
    Ativo caixa = Registro::ativo("CAIXA", "Caixa", 2, 300, 0);
    // Empty rather than 0, so no price can supply a value: 2 × 300 gives the 600,00 below.
    caixa.preco.reset();
    t = CabecalhoAtivo::textos(caixa, agora, false);
    EXPECT_EQ(t.titulo, QStringLiteral("CAIXA"));
    // The title is already the code, so a second line would repeat it.
    EXPECT_FALSE(t.segundaLinha);
    EXPECT_EQ(t.numero, QStringLiteral("R$ 600,00"));
    EXPECT_FALSE(t.selo);
    EXPECT_FALSE(t.legendaSelo);
}

TEST(CabecalhoAtivo, QuoteStampNamesTheSourceAndItsTime)
{
    struct Caso {
        const char* nome;
        std::optional<QString> fonte;
        std::optional<QString> data;
        std::optional<QString> esperado;
    };
    // Times arrive in UTC and are shown three hours earlier: 20:08Z reads 17:08. A date alone is
    // not shifted, or 9 March would become the evening of the 8th. Seconds are dropped, and an
    // unreadable date leaves just the source's word.
    const Caso casos[] = {
        { "delayed, a day alone", QStringLiteral("cache"), QStringLiteral("2026-03-09"),
            QStringLiteral("Delayed \u00B7 9 mar") },
        { "close with its time", QStringLiteral("fechamento"), QStringLiteral("2026-03-09T20:08:00Z"),
            QStringLiteral("Close \u00B7 9 mar, 17:08") },
        { "fractional seconds", QStringLiteral("cache"), QStringLiteral("2026-06-12T17:05:30.250Z"),
            QStringLiteral("Delayed \u00B7 12 jun, 14:05") },
        { "at cost, no date", QStringLiteral("custo"), std::nullopt,
            QStringLiteral("No quote: average price") },
        { "an unreadable date", QStringLiteral("cache"), QStringLiteral("yesterday"),
            QStringLiteral("Delayed") },
        { "live without a quote time", QStringLiteral("live"), std::nullopt, QStringLiteral("Live") },
        { "another source", QString(), QStringLiteral("2026-03-09"), std::nullopt },
    };
    for (const Caso& c : casos) {
        Ativo a = listado(40, 1);
        a.preco_fonte = c.fonte;
        a.preco_data = c.data;
        EXPECT_EQ(CabecalhoAtivo::carimbo(a, agora), c.esperado) << c.nome;
    }
    // Live with a known quote time, and no source at all: the day's stamp.
    Ativo a = listado(40, 1);
    a.cotado_em = QStringLiteral("2026-03-10T14:30:00Z");
    a.cotacao_fonte = QStringLiteral("b3-intradia");
    // Asserted to exist first, since two empty stamps would also compare equal.
    const std::optional<QString> doDia = RotuloDia::carimbo(a, agora);
    ASSERT_TRUE(doDia);
    EXPECT_EQ(CabecalhoAtivo::carimbo(a, agora), doDia);
    a.preco_fonte = QStringLiteral("live");
    EXPECT_EQ(CabecalhoAtivo::carimbo(a, agora), doDia);
}

TEST(SinaisDoAtivo, HighSeverityComesFirstAndTheRestKeepTheServersOrder)
{
    const auto s = [](const char* gravidade, const char* texto) {
        return Sinal { QStringLiteral("t"), QString::fromUtf8(gravidade), QString::fromUtf8(texto) };
    };
    // The result is two groups, each in its incoming order: 1 and 2 move ahead of A, which came
    // first.
    const QList<Sinal> entrada { s("media", "A"), s("alta", "1"), s("Alta", "B"), s("alta", "2") };
    QStringList ordem;
    for (const Sinal& x : SinaisDoAtivo::ordenados(entrada))
        ordem << x.texto;
    // "Alta" is not "alta": it stays among the others.
    EXPECT_EQ(ordem,
        (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("B") }));

    // The card reads as one element, in that order.
    SinaisDoAtivo cartao(entrada);
    EXPECT_EQ(cartao.accessibleName(), QStringLiteral("1. 2. A. B"));
}
