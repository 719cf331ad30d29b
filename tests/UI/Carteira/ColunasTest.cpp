/*
 * Checks the column layout of the positions table and the geometry of its header and subtotal
 * cards. A layout is read from JSON, repaired where the input is unusable, and compared by its
 * display order and by each column's visibility and width. The drawing checks need no window: they
 * pass rectangles and measured text widths to static functions and compare the rectangles and
 * offsets that come back. Header notes are asked of the model through its item roles.
 */
#include "ApoioCarteira.h"
#include "Carteira/CabecalhoTabela.h"
#include "Carteira/ColunasPosicoes.h"
#include "Carteira/ModeloPosicoes.h"
#include "Carteira/SubtotalGrupo.h"

#include <gtest/gtest.h>

namespace {

using C = ColunaPosicao;

// Joins the display order into one string, so a failure prints the whole order and not just the
// first difference.
QString ids(const LayoutColunas& l)
{
    QStringList r;
    for (C c : l.ordem)
        r.append(ColunasPosicoes::de(c).id);
    return r.join(u',');
}

// Thirteen ids, hidden columns included, so the valid places run from 0 to 12.
const QString ordemPadrao = QStringLiteral(
    "ativo,classe,qtd,pm,preco,valor,peso,diaPct,diaReais,resultado,resultadoPct,proventos,yoc");

} // namespace

TEST(LayoutColunas, TheDefaultShowsEightColumnsAtTheirIdealWidths)
{
    const LayoutColunas l = LayoutColunas::padrao();
    QStringList visiveis;
    // ordem holds the display sequence, while colunas is indexed by the enum value. Mixing the two
    // up would read another column's settings as soon as the order changes.
    for (C c : l.ordem)
        if (l.colunas[size_t(c)].visivel)
            visiveis.append(ColunasPosicoes::de(c).titulo);
    EXPECT_EQ(visiveis,
        Carteiras::textos(
            { "Asset", "Qty.", "Avg. price", "Price", "Value", "Weight", "Today", "Appreciation" }));
    EXPECT_EQ(l.colunas[size_t(C::ativo)].largura, 118);
    EXPECT_EQ(l.colunas[size_t(C::yoc)].largura, 80);
    EXPECT_EQ(ids(l), ordemPadrao);
    // Written and read back, it is the same.
    EXPECT_EQ(LayoutColunas::ler(l.json()), l);
}

// The two income columns hold figures at today's quantity, which the
// Dividends page's received amounts are not: their titles say so on hover
// and to a screen reader; the other titles carry no note.
TEST(ModeloPosicoes, TheIncomeColumnsSayWhichFigureTheyHold)
{
    const ModeloPosicoes modelo;
    // The section number passed to the model is the column's enum value.
    const auto nota = [&](C c, int papel) {
        return modelo.headerData(int(c), Qt::Horizontal, papel).toString();
    };
    for (int papel : { int(Qt::ToolTipRole), int(Qt::AccessibleDescriptionRole) }) {
        EXPECT_EQ(nota(C::proventos, papel),
            QStringLiteral("At today\u2019s quantity: 12-month income per unit \u00D7 quantity held"));
        EXPECT_EQ(nota(C::yoc, papel),
            QStringLiteral("At today\u2019s quantity: 12-month income per unit \u00F7 average price"));
        // A role without data also converts to an empty QString, so the model need not return a
        // string for columns without a note.
        EXPECT_EQ(nota(C::valor, papel), QString());
    }
}

TEST(LayoutColunas, ReadingKeepsWhatIsValidAndFallsBackForTheRest)
{
    // The order is accepted or refused as a whole: a place used twice, the place 13 or the place
    // 1.5 brings back the default order, while the widths and visibility read with it can still
    // count.
    struct Caso {
        const char* nome;
        QString json;
        QString ordem;
        // Checks on the result beyond the order.
        std::function<void(const LayoutColunas&)> confere;
    };
    // Declared before the table because the checks there capture it by reference and run later, in
    // the loop.
    const auto col = [](const LayoutColunas& l, C c) { return l.colunas[size_t(c)]; };
    const Caso casos[] = {
        { "absent", QString(), ordemPadrao,
            [](const LayoutColunas& l) { EXPECT_EQ(l, LayoutColunas::padrao()); } },
        { "not JSON", QStringLiteral("{colunas:"), ordemPadrao,
            [](const LayoutColunas& l) { EXPECT_EQ(l, LayoutColunas::padrao()); } },
        { "another shape", QStringLiteral("[1,2,3]"), ordemPadrao,
            [](const LayoutColunas& l) { EXPECT_EQ(l, LayoutColunas::padrao()); } },
        { "the asset column hidden, a width past its limits, an unknown id; the rest fill the free places",
            QStringLiteral(R"({"colunas":[{"id":"ativo","visivel":false,"largura":500,"posicao":0},)"
                           R"({"id":"yoc","visivel":true,"largura":3,"posicao":1},)"
                           R"({"id":"sparkline","visivel":true,"largura":90,"posicao":2}]})"),
            QStringLiteral(
                "ativo,yoc,classe,qtd,pm,preco,valor,peso,diaPct,diaReais,resultado,resultadoPct,proventos"),
            [&](const LayoutColunas& l) {
                // The stored false is overruled: the asset column stays visible. Widths past a
                // limit are clamped, not dropped, so 500 becomes 170 and 3 becomes 60. The unknown
                // id takes no place, and place 2 goes to classe, the first unplaced column in the
                // default order.
                EXPECT_TRUE(col(l, C::ativo).visivel);
                EXPECT_EQ(col(l, C::ativo).largura, 170);
                EXPECT_TRUE(col(l, C::yoc).visivel);
                EXPECT_EQ(col(l, C::yoc).largura, 60);
                // Columns it does not name keep their defaults.
                EXPECT_FALSE(col(l, C::classe).visivel);
                EXPECT_EQ(col(l, C::valor).largura, 84);
            } },
        { "two columns in one place: the default order, the rest kept",
            QStringLiteral(R"({"colunas":[{"id":"valor","visivel":false,"largura":70,"posicao":3},)"
                           R"({"id":"qtd","visivel":true,"largura":40,"posicao":3}]})"),
            ordemPadrao,
            [&](const LayoutColunas& l) {
                // Both entries claim place 3, which costs them their order but not their other
                // settings.
                EXPECT_FALSE(col(l, C::valor).visivel);
                EXPECT_EQ(col(l, C::valor).largura, 70);
                EXPECT_EQ(col(l, C::qtd).largura, 40);
            } },
        { "a place outside the columns", QStringLiteral(R"({"colunas":[{"id":"valor","posicao":13}]})"),
            ordemPadrao, nullptr },
        { "a place that is not a whole number",
            QStringLiteral(R"({"colunas":[{"id":"valor","posicao":1.5}]})"), ordemPadrao, nullptr },
        { "the whole order reversed",
            QStringLiteral(
                R"({"colunas":[{"id":"ativo","posicao":12},{"id":"classe","posicao":11},)"
                R"({"id":"qtd","posicao":10},{"id":"pm","posicao":9},{"id":"preco","posicao":8},)"
                R"({"id":"valor","posicao":7},{"id":"peso","posicao":6},{"id":"diaPct","posicao":5},)"
                R"({"id":"diaReais","posicao":4},{"id":"resultado","posicao":3},)"
                R"({"id":"resultadoPct","posicao":2},{"id":"proventos","posicao":1},{"id":"yoc","posicao":0}]})"),
            QStringLiteral(
                "yoc,proventos,resultadoPct,resultado,diaReais,diaPct,peso,valor,preco,pm,qtd,classe,ativo"),
            nullptr },
        { "a repeated id: the first counts",
            QStringLiteral(R"({"colunas":[{"id":"peso","largura":90},{"id":"peso","largura":84}]})"),
            ordemPadrao, [&](const LayoutColunas& l) { EXPECT_EQ(col(l, C::peso).largura, 90); } },
        { "kinds that are not what they should be",
            QStringLiteral(R"({"colunas":[{"id":"classe","visivel":"true","largura":"70"}]})"), ordemPadrao,
            [&](const LayoutColunas& l) {
                // The strings "true" and "70" are not converted to a boolean or a number; the
                // column keeps its defaults, hidden and 80 wide.
                EXPECT_FALSE(col(l, C::classe).visivel);
                EXPECT_EQ(col(l, C::classe).largura, 80);
            } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // ler has no error result: even text that is not JSON yields a complete layout.
        const LayoutColunas l = LayoutColunas::ler(c.json);
        EXPECT_EQ(ids(l), c.ordem);
        // Cases that check nothing beyond the order leave this empty, and calling an empty
        // std::function throws.
        if (c.confere)
            c.confere(l);
    }
}

TEST(CabecalhoTabela, TitlesKeepEightPointsFromTheEdgesAndMakeRoomForTheChevron)
{
    const QRectF coluna(100, 0, 96, 28);
    // The column runs from 100 to 196. The separator takes the last point, 195, and is centred in
    // height: (28 − 14) / 2 = 7. The title gets 96 − 2 × 8 = 80.
    CabecalhoTabela::Desenho d = CabecalhoTabela::desenho(coluna, false);
    EXPECT_EQ(d.separador, QRectF(195, 7, 1, 14));
    EXPECT_EQ(d.texto, QRectF(108, 0, 80, 28));
    EXPECT_FALSE(d.chevron.has_value());

    d = CabecalhoTabela::desenho(coluna, true);
    // Centred 14 points left of the right edge; the title stops 24 before it.
    ASSERT_TRUE(d.chevron.has_value());
    // The ASSERT above ends the test if there is no chevron, so the optional is not dereferenced
    // while empty.
    EXPECT_EQ(d.chevron->center().x(), 196 - 14);
    // The title keeps its start at 108 and loses width on the right: 96 − 8 − 24 = 64. In the
    // 20-point column below, the same sum gives −12, which must become 0.
    EXPECT_EQ(d.texto, QRectF(108, 0, 64, 28));

    // Too narrow a column leaves no room for the title, never a negative one.
    EXPECT_EQ(CabecalhoTabela::desenho(QRectF(0, 0, 20, 28), true).texto.width(), 0);
}

TEST(SubtotalGrupo, TheCardSpansTheRowAndDropsTheLabelsWhenTheyDoNotFit)
{
    // Text widths are given as plain numbers, so the result does not depend on installed fonts.
    // The four totals and their labels are matched by index.
    SubtotalGrupo::Medidas m;
    m.nome = 50;
    m.contagem = 8;
    m.valores = { 60, 40, 50, 60 };
    m.rotulos = { 0, 80, 30, 70 };
    const double capsula = 14;
    // Before the totals: 6 + 18 + 9 + 8 + 50 + 6 + (8 + 12) + 20 = 137.
    const double inicio = 137;
    // Four totals with three gaps of 18 between them: 137 + 210 + 54 = 401.
    const double semRotulos = inicio + 60 + 40 + 50 + 60 + 3 * 18;
    // Three labels, each 5 after its total, add 15 + 180 and give 596. The card also needs 6 free
    // on the right, so labels appear from 602 and are gone at 601.
    const double comRotulos = semRotulos + 3 * 5 + 80 + 30 + 70;

    struct Caso {
        double largura;
        double cartao;
        bool rotulado;
    };
    const Caso casos[] = {
        { 1200, 1200, true },
        { comRotulos + 6, comRotulos + 6, true },
        { comRotulos + 5, comRotulos + 5, false },
        { 300, 300, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.largura);
        // The row starts at 80 and is 40 high; the card leaves 3 above and below, hence 83 and 34.
        const SubtotalGrupo::Geometria g = SubtotalGrupo::geometria(QRectF(0, 80, c.largura, 40), m, capsula);
        EXPECT_EQ(g.cartao, QRectF(0, 83, c.cartao, 34));
        EXPECT_EQ(g.rotulado, c.rotulado);
        EXPECT_EQ(g.valores[0], inicio);
        EXPECT_EQ(g.valores[1], inicio + 60 + 18); // the value has no label
        // With labels this total starts at 215 + 40 + 5 + 80 + 18 = 358; without them it moves up
        // to 273.
        EXPECT_EQ(
            g.valores[2], c.rotulado ? inicio + 60 + 18 + 40 + 5 + 80 + 18 : inicio + 60 + 18 + 40 + 18);
        EXPECT_EQ(g.rotulos[1], c.rotulado ? inicio + 60 + 18 + 40 + 5 : 0);
    }
    // The parts follow from left to right: the chevron from 6 to 24, the mark to 33, the name at
    // 41, and the count at 41 + 50 + 6 = 97, with a width of 8 + 12 = 20.
    const SubtotalGrupo::Geometria g = SubtotalGrupo::geometria(QRectF(0, 0, 900, 40), m, capsula);
    EXPECT_EQ(g.chevron, QRectF(6, 3, 18, 34));
    EXPECT_EQ(g.marca, QRectF(24, 15.5, 9, 9));
    EXPECT_EQ(g.nome, 41);
    EXPECT_EQ(g.contagem, QRectF(97, 12, 20, 16));
}
