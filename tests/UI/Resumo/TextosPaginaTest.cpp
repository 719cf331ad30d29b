/*
 * Checks the texts and small calculations behind the Overview page: relative times, the market
 * line, the date line, the arrow-key rule, the stage, the day's movers and the allocation bars.
 * The functions take data and an explicit current time and return strings, colours or sizes, so no
 * window is shown. Times are built by as in the machine's own zone, because the day words depend
 * on the user's calendar day. The expected strings are exact down to the kind of space and minus
 * sign, so typing a plain space or hyphen where the page uses a special one breaks a test.
 */
#include "Componentes/BarraCapsula.h"
#include "Resumo/AlocacaoComMeta.h"
#include "Resumo/LinhaMercado.h"
#include "Resumo/PalcoResumo.h"
#include "Resumo/PesouHoje.h"
#include "Resumo/ResumoPage.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

// A function-local static is built on first use and then reused, so every as call in the process
// shares one zone even if the system setting changes meanwhile.
const QTimeZone& zona()
{
    static const QTimeZone z = QTimeZone::systemTimeZone();
    return z;
}

// An instant at a time of the user's own day; noon falls on the same day in
// São Paulo from UTC−3 to UTC+14, so the day texts agree in every zone the
// suite runs in.
QDateTime as(int ano, int mes, int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), zona());
}

// Turns plain spaces into no-break spaces, so expected texts stay readable in the source. The
// parameter is taken by value because replace edits the string in place. Wrap the pieces of a line
// but not the separator, which must keep its ordinary space as the one place where the line may
// break.
QString fixo(QString t)
{
    return t.replace(QLatin1Char(' '), QChar(0x00A0));
}

} // namespace

// Calendar days decide the wording, not elapsed hours. At 15h00, 23h59 of the same day still lies
// ahead and reads "today", while midnight of the day before is 39 hours back and still reads
// "yesterday". From two days back the date is written, with the year once it differs from the
// current one. Hours and minutes keep two digits.
TEST(TextoQuando, TodayYesterdayOrTheDayAndAlwaysTheTime)
{
    const QDateTime agora = as(2026, 3, 6, 15);
    struct Caso {
        QDateTime data;
        const char* texto;
    };
    for (const Caso& c : {
             Caso { as(2026, 3, 6, 0, 5), "today at 00h05" },
             Caso { as(2026, 3, 6, 23, 59), "today at 23h59" },
             Caso { as(2026, 3, 5, 23, 59), "yesterday at 23h59" },
             Caso { as(2026, 3, 5, 0, 0), "yesterday at 00h00" },
             Caso { as(2026, 3, 4, 12, 0), "on 4 mar at 12h00" },
             Caso { as(2025, 12, 30, 12, 7), "on 30 dez 2025 at 12h07" },
         })
        EXPECT_EQ(textoQuando(c.data, agora), QString::fromUtf8(c.texto)) << c.texto;
}

TEST(LinhaMercado, IndicatorsInOrderWithoutBreaksInsideAndAgeMarksOnOlderFigures)
{
    const QDateTime agora = as(2026, 3, 6, 15);
    Mercado m;
    // The figures are chosen to show the rounding of each indicator: 5.3251 becomes "5,33" with
    // two decimals, 11.04 becomes "11,0" with one. For the yearly Ibovespa the arrow carries the
    // sign, so -3.2 reads "▼ 3,20%".
    m.selic = 14.9;
    m.ipca12m = 4.56;
    m.dolar = 5.3251;
    m.ifixDY = 11.04;
    m.ibovAno = -3.2;
    const QStringList& chaves = Mercado::chaves();
    for (const QString& k : chaves)
        m.atualizados.insert(k, as(2026, 3, 6, 14));
    // Replaces the time stored for the fourth key. The expected text shows the mark on IFIX DY, so
    // the order of chaves has to match the order of the pieces; reordering the keys would move the
    // mark to another indicator.
    m.atualizados.insert(chaves.at(3), as(2026, 3, 5, 12));

    const QList<LinhaMercado::Indicador> lista = LinhaMercado::indicadores(m, agora);
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(LinhaMercado::texto(lista),
        fixo(QStringLiteral("Selic 14,90%")) + LinhaMercado::separador()
            + fixo(QStringLiteral("IPCA 12m 4,56%")) + LinhaMercado::separador()
            + fixo(QStringLiteral("Dollar R$ 5,33")) + LinhaMercado::separador()
            + fixo(QStringLiteral("IFIX DY 11,0% (yesterday)")) + LinhaMercado::separador()
            + fixo(QStringLiteral("Ibovespa this year ▼ 3,20%")));
    // The line can break only after a separator's dot.
    EXPECT_EQ(LinhaMercado::texto(lista).count(QLatin1Char(' ')), 4);
    // Only the last indicator is coloured by its sign here; the four rates and prices before it
    // keep the line's own colour.
    EXPECT_EQ(lista.at(4).cor, LinhaMercado::Indicador::Cor::perda);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lista.at(i).cor, LinhaMercado::Indicador::Cor::linha);

    // Three days older: its day instead of "yesterday"; all on one day: no marks.
    m.atualizados.insert(chaves.at(3), as(2026, 3, 3, 12));
    // The mark brings its own leading space, a no-break one, so it can be appended to the figure
    // and never wraps away from it.
    EXPECT_EQ(LinhaMercado::indicadores(m, agora).at(3).marca, fixo(QStringLiteral(" (3 mar)")));
    // 9h00 against 14h00 for the others: a difference in hours on the same day must not produce a
    // mark.
    m.atualizados.insert(chaves.at(3), as(2026, 3, 6, 9));
    for (const auto& i : LinhaMercado::indicadores(m, agora))
        EXPECT_TRUE(i.marca.isEmpty()) << i.chave.toStdString();
}

// Unset figures are skipped, but zero is a figure: it is written "0,00%" without an arrow and gets
// the secondary colour. The two entries left are joined by a single separator, with none at either
// end.
TEST(LinhaMercado, AMissingFigureLeavesNoPieceAndNoSeparator)
{
    Mercado m;
    m.dolar = 5.1;
    m.ibovAno = 0;
    // No update times are stored in this Mercado, and the expected text has no age marks: a figure
    // without a known time is shown plain.
    const QList<LinhaMercado::Indicador> lista = LinhaMercado::indicadores(m, as(2026, 3, 6, 15));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(LinhaMercado::texto(lista),
        fixo(QStringLiteral("Dollar R$ 5,10")) + LinhaMercado::separador()
            + fixo(QStringLiteral("Ibovespa this year 0,00%")));
    EXPECT_EQ(lista.at(1).cor, LinhaMercado::Indicador::Cor::secundaria);
    m.ibovAno = 7.25;
    EXPECT_EQ(
        LinhaMercado::indicadores(m, as(2026, 3, 6, 15)).at(1).cor, LinhaMercado::Indicador::Cor::ganho);
    EXPECT_TRUE(LinhaMercado::indicadores(Mercado {}, as(2026, 3, 6, 15)).isEmpty());
}

TEST(ResumoPage, TheDateLineAndTheArrowKeysRule)
{
    const QDateTime agora = as(2026, 11, 17, 15);
    // With no update time the line ends after the date, without a dangling dot. The weekday starts
    // with a capital and the month does not.
    EXPECT_EQ(ResumoPage::linhaData(agora, std::nullopt), QStringLiteral("Terça-feira, 17 de novembro"));
    EXPECT_EQ(ResumoPage::linhaData(agora, agora.addSecs(-20)),
        QStringLiteral("Terça-feira, 17 de novembro · updated just now"));
    EXPECT_EQ(ResumoPage::linhaData(agora, agora.addSecs(-5 * 60)),
        QStringLiteral("Terça-feira, 17 de novembro · updated 5 min ago"));

    const QStringList classes { QStringLiteral("Ações"), QStringLiteral("FIIs"),
        QStringLiteral("Renda Fixa") };
    // passo is 1 for the next class and -1 for the previous one. Movement is clamped, not
    // circular: forward from the last class stays on it. A selected class that is no longer in the
    // list counts as no selection, so forward gives the first entry and backward gives nothing.
    struct Caso {
        std::optional<QString> atual;
        int passo;
        std::optional<QString> proxima;
    };
    for (const Caso& c : {
             Caso { std::nullopt, 1, QStringLiteral("Ações") }, // the heaviest
             Caso { std::nullopt, -1, std::nullopt }, // nothing
             Caso { QStringLiteral("Ações"), 1, QStringLiteral("FIIs") },
             Caso { QStringLiteral("Ações"), -1, QStringLiteral("Ações") }, // stops at the top
             Caso { QStringLiteral("Renda Fixa"), 1, QStringLiteral("Renda Fixa") }, // and the end
             Caso { QStringLiteral("Cripto"), 1, QStringLiteral("Ações") }, // gone: from the start
             Caso { QStringLiteral("Cripto"), -1, std::nullopt },
         })
        EXPECT_EQ(ResumoPage::classeVizinha(classes, c.atual, c.passo), c.proxima)
            << c.atual.value_or(QStringLiteral("-")).toStdString() << c.passo;
    // With no classes there is no first entry to fall back on, so even a forward step selects
    // nothing.
    EXPECT_EQ(ResumoPage::classeVizinha({}, std::nullopt, 1), std::nullopt);
}

TEST(PalcoResumo, TheStagesTextsHiddenOrNot)
{
    CarteiraResposta c;
    CarteiraResposta::Agregados ag;
    // These figures feed the expectations below: 1234.56 - 1000 = 234.56, shown as "+R$ 235", and
    // 234.56 / 1000 is 23.456%, shown as "23,5%". Only the total keeps its cents; the other
    // amounts are rounded to whole reais.
    ag.atual = 1234.56;
    ag.investido = 1000;
    c.agregados = ag;
    c.ativos.resize(3);
    HojeCarteira hoje;
    hoje.resultado = 12.4;
    hoje.pct = 1.01;
    c.hoje = hoje;
    const QDateTime agora = as(2026, 3, 6, 15);

    const PalcoResumo::Textos t = PalcoResumo::textos(c, {}, agora, agora, false);
    EXPECT_EQ(t.patrimonio, QStringLiteral("R$ 1.234,56"));
    // The total is split before the decimal comma, and the comma goes with the cents, so putting
    // the two parts together gives the original text.
    EXPECT_EQ(ValorProtagonista::partes(t.patrimonio),
        std::make_pair(QStringLiteral("R$ 1.234"), QStringLiteral(",56")));
    EXPECT_EQ(t.seloDia, QStringLiteral("▲ R$ 12 · 1,01% today"));
    EXPECT_EQ(t.seloValorizacao, QStringLiteral("Appreciation 23,5%"));
    EXPECT_EQ(t.aplicado, QStringLiteral("R$ 1.000"));
    EXPECT_EQ(t.valorizacao, QStringLiteral("+R$ 235"));
    EXPECT_EQ(t.renda, QStringLiteral("R$ 0"));
    EXPECT_EQ(t.ativos, QStringLiteral("3"));

    // Hidden: no cents and no split, but percentages, arrows, colours and
    // the count stay.
    const PalcoResumo::Textos h = PalcoResumo::textos(c, {}, agora, agora, true);
    EXPECT_EQ(h.patrimonio, QStringLiteral("R$ •••"));
    EXPECT_EQ(h.patrimonioAcessivel, QStringLiteral("R$ •••"));
    // The masked text has no comma, so there is nothing to split off and the second part is empty.
    EXPECT_EQ(ValorProtagonista::partes(h.patrimonio).second, QString());
    EXPECT_EQ(h.seloDia, QStringLiteral("▲ R$ ••• · 1,01% today"));
    EXPECT_EQ(h.seloValorizacao, t.seloValorizacao);
    EXPECT_EQ(h.valorizacao, QStringLiteral("R$ •••"));
    // The hidden text has lost its plus sign, so the sign is also carried as a number; that is
    // what still tells a gain from a loss.
    EXPECT_GT(h.sinalValorizacao, 0);
    EXPECT_EQ(h.aplicado, QStringLiteral("R$ •••"));
    EXPECT_EQ(h.ativos, QStringLiteral("3"));

    // Nothing invested: no appreciation badge, but the number stays.
    ag.investido = 0;
    // agregados holds its own copy, so the edited ag has to be assigned again before it takes
    // effect.
    c.agregados = ag;
    const PalcoResumo::Textos s = PalcoResumo::textos(c, {}, agora, agora, false);
    EXPECT_EQ(s.seloValorizacao, std::nullopt);
    EXPECT_EQ(s.valorizacao, QStringLiteral("+R$ 1.235"));
    // No day result at all: no badge and no day line.
    c.hoje = std::nullopt;
    // The assets are emptied together with the day's result, so neither can supply a figure for
    // the badge or the line.
    c.ativos.clear();
    EXPECT_EQ(PalcoResumo::textos(c, {}, agora, agora, false).seloDia, std::nullopt);
    EXPECT_EQ(PalcoResumo::textos(c, {}, agora, agora, false).linhaDia, std::nullopt);
}

TEST(PalcoResumo, TheDayBadgeTakesItsArrowFromTheResultOrAtZeroFromThePercentage)
{
    struct Caso {
        double resultado;
        double pct;
        const char* texto;
    };
    for (const Caso& c : {
             Caso { -230.6, -0.42, "▼ R$ 231 · 0,42% on the 05/03 session" },
             Caso { 0, -0.4, "▼ R$ 0 · 0,40% on the 05/03 session" },
             Caso { 0, 0, "R$ 0 · 0,00% on the 05/03 session" },
         }) {
        ResumoDia::Dia d;
        d.resultado = c.resultado;
        d.pct = c.pct;
        EXPECT_EQ(PalcoResumo::textoSeloDia(d, QStringLiteral("on the 05/03 session"), false),
            QString::fromUtf8(c.texto));
    }
}

TEST(PesouHoje, TheStoredScopeAndTheMarketsOrder)
{
    using E = PesouHoje::Escopo;
    // The stored value must match "mercado" exactly. A capital letter, the displayed word or a
    // missing value all fall back to the portfolio, so what is stored must not be confused with
    // the label from rotulo.
    EXPECT_EQ(PesouHoje::escopoDe(std::nullopt), E::carteira);
    EXPECT_EQ(PesouHoje::escopoDe(QStringLiteral("mercado")), E::mercado);
    EXPECT_EQ(PesouHoje::escopoDe(QStringLiteral("Mercado")), E::carteira);
    EXPECT_EQ(PesouHoje::escopoDe(QStringLiteral("market")), E::carteira);
    EXPECT_EQ(E(E::mercado).rotulo(), QStringLiteral("Market"));

    // By size of the change, either way; ties in the answer's order; no
    // change counts as zero.
    QList<TopMovimentosResposta::Movimentacao> lista;
    // Fills just the ticker and the change and leaves the two other fields unset, since the order
    // should rest on the change alone.
    const auto mover = [&](const char* t, std::optional<double> d) {
        lista.append({ QString::fromLatin1(t), std::nullopt, d, std::nullopt });
    };
    mover("AAAA3", 3.0);
    mover("BBBB3", -4.1);
    mover("CCCC3", std::nullopt);
    mover("DDDD3", -3.0);
    mover("EEEE3", 0.5);
    mover("FFFF3", 6.2);
    mover("GGGG3", -0.1);
    mover("HHHH3", 1.0);
    QStringList ordem;
    for (const auto& m : PesouHoje::ordenar(lista))
        ordem.append(m.ticker);
    // AAAA3 (3.0) and DDDD3 (-3.0) are equal in size and keep their input order, which takes a
    // stable sort. CCCC3 has no change, counts as zero and so lands after GGGG3 with its 0.1.
    EXPECT_EQ(
        ordem.join(QLatin1Char(' ')), QStringLiteral("FFFF3 BBBB3 AAAA3 DDDD3 HHHH3 EEEE3 GGGG3 CCCC3"));
}

TEST(LinhaImpacto, TheRowsTexts)
{
    struct Caso {
        double impacto;
        std::optional<double> peso;
        bool oculto;
        const char* valor;
        const char* textoPeso;
    };
    // Amounts are rounded to whole reais, and zero takes the plus sign. The minus is the
    // typographic "−", not a hyphen, hence fromUtf8 below. A missing weight gives an empty text,
    // and hiding values masks the amount but keeps the weight.
    for (const Caso& c : {
             Caso { 120.4, 8.24, false, "+R$ 120", "weight 8,2%" },
             Caso { -45.6, std::nullopt, false, "−R$ 46", "" },
             Caso { 0, 1, false, "+R$ 0", "weight 1,0%" },
             Caso { -45.6, 3, true, "R$ •••", "weight 3,0%" },
         }) {
        const LinhaImpacto::Textos t = LinhaImpacto::textos(
            { QStringLiteral("PETR4"), c.impacto, -1.25, c.peso }, QStringLiteral("PETR4"), c.oculto);
        EXPECT_EQ(t.valor, QString::fromUtf8(c.valor));
        EXPECT_EQ(t.peso, QString::fromUtf8(c.textoPeso));
        // The amount keeps the colour of its sign while hidden.
        EXPECT_EQ(t.sinal, c.impacto);
        // The change is the same -1.25 in every row, so this also shows that neither the impact's
        // sign nor the hidden flag affects it.
        EXPECT_EQ(t.variacao, QStringLiteral("▼ 1,25%"));
    }
}

TEST(AlocacaoComMeta, TheBarTheMarkAndTheDifference)
{
    struct Caso {
        int atual;
        qint64 meta;
        double larguraAtual;
        double xMarca;
    };
    // The widths are for a track of 200 points: 50% fills 100, and a goal of 30% lies at 60, where
    // a mark 2 points wide starts at 59. An allocation of 0 fills nothing, even though a minimum
    // filled width is passed along.
    for (const Caso& c : {
             Caso { 50, 30, 100, 59 }, // the 2-point mark centred on 30 %
             Caso { 38, 0, 76, 0 }, // flush with the left end, not before it
             Caso { 0, 100, 0, 199 }, // centred on the right end: 1 point over
             Caso { 120, 150, 200, 199 }, // above 100 draws full
         }) {
        const LinhaAlocacao::Modelo m = AlocacaoComMeta::modelo({ QStringLiteral("Ações"), c.atual, c.meta });
        const LinhaAlocacao::Medidas medidas = AlocacaoComMeta::medidas();
        EXPECT_DOUBLE_EQ(
            BarraCapsula::larguraPreenchida({ m.fracaoAtual, medidas.minimoPreenchido, false }, 200), c.larguraAtual)
            << c.atual << "/" << c.meta;
        // Stops the test before the dereference below. It also shows that a goal of 0 is still a
        // goal and keeps its mark.
        ASSERT_TRUE(m.fracaoMeta.has_value());
        EXPECT_DOUBLE_EQ(BarraCapsula::retanguloMarca(*m.fracaoMeta, 200, 7).x(), c.xMarca)
            << c.atual << "/" << c.meta;
    }

    using C = AlocacaoComMeta::CorDiferenca;
    // A positive difference gets a plus, zero has no sign, and the minus is the typographic one,
    // so a hyphen in the expected text would not match.
    EXPECT_EQ(AlocacaoComMeta::diferenca(12), QStringLiteral("+12"));
    EXPECT_EQ(AlocacaoComMeta::diferenca(0), QStringLiteral("0"));
    EXPECT_EQ(AlocacaoComMeta::diferenca(-20), QStringLiteral("−20"));
    EXPECT_EQ(AlocacaoComMeta::corDiferenca(1), C::acima);
    EXPECT_EQ(AlocacaoComMeta::corDiferenca(0), C::igual);
    EXPECT_EQ(AlocacaoComMeta::corDiferenca(-1), C::abaixo);
    // The spoken text uses the translated class name: the data says "Ações" and the reader hears
    // "Stocks".
    EXPECT_EQ(AlocacaoComMeta::acessivel({ QStringLiteral("Ações"), 62, 50 }),
        QStringLiteral("Stocks: 62%, goal 50%"));
}
