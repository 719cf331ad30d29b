/*
 * Checks statistic rows, alone and in a grid, and the term label that explains a concept. The grid
 * goes from column arithmetic on plain numbers to a real widget resized around its limit, with
 * expected rectangles derived from its own size hint and row height, so the numbers hold for any
 * font. The concept tests follow a click from the label into the window's navigation and send
 * pointer events to it by hand.
 */
#include "ApoioComponentes.h"
#include "Base/Padroes.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/RotuloConceito.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "Tema/Tipo.h"

#include <QAccessible>
#include <QEnterEvent>

#include <cmath>

namespace EstatisticasTest {

const CorAdaptativa tinta = dovaAdaptive(corHex(0xE8EDF5), corHex(0x0B1220));

QList<GradeEstatisticas::Item> itens(int n)
{
    QList<GradeEstatisticas::Item> r;
    // The index shows in both label and value, so a misplaced row is recognisable: item 1 is
    // "Label 1" with "R$ 111,00".
    for (int i = 0; i < n; ++i)
        r.append({ QStringLiteral("Label %1").arg(i), QStringLiteral("R$ %1,00").arg(i * 111), tinta });
    return r;
}

TEST(GradeEstatisticas, TheLeftColumnTakesTheExtraRow)
{
    // The left count is half of the total rounded up: 5 gives 3 and leaves 2 on the right.
    const std::pair<int, int> casos[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 5, 3 }, { 6, 3 } };
    for (const auto& [n, esquerda] : casos)
        EXPECT_EQ(GradeEstatisticas::naEsquerda(n), esquerda) << n;
}

TEST(GradeEstatisticas, TwoColumnsOnlyWhenBothFitAtTheirIdealWidths)
{
    // Left column: 100 and 140 (widest 140); right: 120.
    const QList<double> ideais { 100, 140, 120 };
    EXPECT_TRUE(GradeEstatisticas::cabemDuas(ideais, 140 + 18 + 120));
    EXPECT_FALSE(GradeEstatisticas::cabemDuas(ideais, 140 + 18 + 120 - 1));
    // A single item leaves the right column empty, and 50 plus the gap of 18 is enough.
    EXPECT_TRUE(GradeEstatisticas::cabemDuas({ 50 }, 68));
}

TEST(GradeEstatisticas, FiveStatisticsGoThreeAndTwoOrOneColumnOfFive)
{
    GradeEstatisticas grade(itens(5));
    // The ideal width serves as the reference: 40 more must give two columns, 1 less must give
    // one.
    const int ideal = grade.sizeHint().width();
    grade.resize(ideal + 40, grade.heightForWidth(ideal + 40));
    grade.show();
    ASSERT_TRUE(grade.duasColunas());
    // Not read after the resize below, because it may refer to the grid's own list.
    const auto& r = grade.retangulos();
    ASSERT_EQ(r.size(), 5);
    const double h = grade.alturaLinha();
    // The same height as a statistic row of its own.
    LinhaEstatistica linha(QStringLiteral("x"), QStringLiteral("1"), tinta);
    EXPECT_DOUBLE_EQ(h, linha.sizeHint().height());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r[i].topLeft(), QPointF(0, i * h)) << i;
    // The left column is rounded to a whole number and the right takes the remainder, so the two
    // and the gap fill the width exactly. At a width of 301, (301 - 18) / 2 = 141.5 becomes 142
    // and leaves 141.
    const double coluna = std::round((ideal + 40 - 18) / 2.0);
    EXPECT_EQ(r[3], QRectF(coluna + 18, 0, ideal + 40 - coluna - 18, h));
    EXPECT_EQ(r[4].topLeft(), QPointF(coluna + 18, h));
    EXPECT_DOUBLE_EQ(r[0].width(), coluna);
    // The longer left column sets the height, so five items need three rows.
    EXPECT_EQ(grade.heightForWidth(ideal + 40), int(std::ceil(3 * h)));

    grade.resize(ideal - 1, grade.heightForWidth(ideal - 1));
    EXPECT_FALSE(grade.duasColunas());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grade.retangulos()[i], QRectF(0, i * h, ideal - 1, h)) << i;
    EXPECT_EQ(grade.heightForWidth(ideal - 1), int(std::ceil(5 * h)));

    // New items replace the old ones and the rectangles follow at once, without a resize.
    grade.definir(itens(2));
    EXPECT_EQ(grade.retangulos().size(), 2);
    EXPECT_EQ(grade.textoLinha(1), QStringLiteral("Label 1, R$ 111,00"));
}

TEST(GradeEstatisticas, EachRowIsOneAccessibleElement)
{
    GradeEstatisticas grade(itens(3));
    grade.resize(400, grade.heightForWidth(400));
    grade.show();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&grade);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::List);
    ASSERT_EQ(i->childCount(), 3);
    QAccessibleInterface* segunda = i->child(1);
    ASSERT_NE(segunda, nullptr);
    // Label and value form one name, so a screen reader speaks them together.
    EXPECT_EQ(segunda->text(QAccessible::Name), QStringLiteral("Label 1, R$ 111,00"));
    // Child and parent must lead back to each other for assistive tools to move through the list.
    EXPECT_EQ(i->indexOfChild(segunda), 1);
    EXPECT_EQ(segunda->parent(), i);
    // Sizes alone are compared: the accessible rectangle is in screen coordinates, the grid's in
    // its own.
    EXPECT_EQ(segunda->rect().size(), grade.retangulos()[1].toAlignedRect().size());
}

TEST(LinhaEstatistica, PlainRowIsOneElementWithAnEmptyTooltipWithoutHint)
{
    LinhaEstatistica linha(QStringLiteral("Dividend yield"), QStringLiteral("6,2%"), tinta);
    EXPECT_EQ(linha.toolTip(), QString());
    EXPECT_EQ(linha.accessibleName(), QStringLiteral("Dividend yield, 6,2%"));
    EXPECT_EQ(linha.rotuloConceito(), nullptr);
    // 8 points above and below the line, then the 1-point divider.
    EXPECT_EQ(linha.sizeHint().height(), int(std::ceil(16 + QFontMetricsF(Tipo::base()).height())) + 1);

    LinhaEstatistica dica(
        QStringLiteral("P/VP"), QStringLiteral("0,95"), tinta, QStringLiteral("Price to book"));
    EXPECT_EQ(dica.toolTip(), QStringLiteral("Price to book"));

    // The bottom line is the row divider.
    naAparencia(linha, false);
    linha.resize(300, linha.sizeHint().height());
    const QImage img = desenho(linha);
    // Sampled halfway along the last pixel row, where the divider is faint: alpha 15 of 255.
    EXPECT_EQ(QColor::fromRgba(img.pixel(150, linha.height() - 1)).alpha(), 15);
}

TEST(LinhaEstatistica, AConceptTurnsTheLabelIntoTheExplainingTerm)
{
    Padroes padroes;
    RelogioTeste relogio;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    navegacao.ir(Pagina::patrimonio);
    // Requests are counted, so a click that asked twice would fail as well as one that didn't ask.
    int pedidos = 0;
    QObject::connect(&navegacao, &NavegacaoJanela::inspectorPedido, [&] { ++pedidos; });

    LinhaEstatistica linha(QStringLiteral("Yield on cost"), QStringLiteral("8,1%"), tinta, std::nullopt,
        Conceito::yoc, &navegacao);
    RotuloConceito* termo = linha.rotuloConceito();
    ASSERT_NE(termo, nullptr);
    EXPECT_EQ(termo->text(), QStringLiteral("Yield on cost"));
    EXPECT_EQ(termo->toolTip(), QStringLiteral("What is this? Opens the explanation on the right"));
    EXPECT_EQ(termo->accessibleDescription(), QStringLiteral("Opens the explanation on the right"));
    EXPECT_FALSE(termo->sobre());

    termo->click();
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(navegacao.contexto().has_value());
    EXPECT_EQ(*navegacao.contexto(), NavegacaoJanela::Contexto::conceito(Conceito::yoc));
    EXPECT_EQ(pedidos, 1);
}

TEST(RotuloConceito, OnlyTheSymbolAnswersThePointerAndANarrowCaptionTakesTwoLines)
{
    Padroes padroes;
    RelogioTeste relogio;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    // The caption is long enough that 120 points can't hold it even in two lines.
    RotuloConceito termo(QStringLiteral("Net worth growth in the chosen period of the page"), Conceito::crescimento,
        Tipo::base(), navegacao);
    EXPECT_EQ(termo.opacidadeSimbolo(), 0.4);
    // Enter and leave are sent directly, so the real pointer's position plays no part.
    QEnterEvent entrar(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&termo, &entrar);
    EXPECT_TRUE(termo.sobre());
    EXPECT_EQ(termo.opacidadeSimbolo(), 1.0);
    QEvent sair(QEvent::Leave);
    QApplication::sendEvent(&termo, &sair);
    EXPECT_EQ(termo.opacidadeSimbolo(), 0.4);

    // At its natural width one line; narrowed, two, the second elided.
    EXPECT_EQ(termo.linhas(termo.sizeHint().width()).size(), 1);
    const QStringList estreito = termo.linhas(120);
    ASSERT_EQ(estreito.size(), 2);
    EXPECT_TRUE(estreito[1].endsWith(QStringLiteral("\u2026")));
    EXPECT_GT(termo.heightForWidth(120), termo.heightForWidth(termo.sizeHint().width()));
}

} // namespace EstatisticasTest
