#include "ApoioComponentes.h"
#include "Base/Padroes.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/RotuloConceito.h"
#include "Janela/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "Tema/Tipo.h"

#include <QAccessible>

namespace {

const CorAdaptativa tinta = dovaAdaptive(corHex(0xE8EDF5), corHex(0x0B1220));

QList<GradeEstatisticas::Item> itens(int n)
{
    QList<GradeEstatisticas::Item> r;
    for (int i = 0; i < n; ++i)
        r.append({ QStringLiteral("Label %1").arg(i), QStringLiteral("R$ %1,00").arg(i * 111), tinta });
    return r;
}

} // namespace

TEST(GradeEstatisticas, TheLeftColumnTakesTheExtraRow)
{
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
    EXPECT_TRUE(GradeEstatisticas::cabemDuas({ 50 }, 68));
}

TEST(GradeEstatisticas, FiveStatisticsGoThreeAndTwoOrOneColumnOfFive)
{
    GradeEstatisticas grade(itens(5));
    const int ideal = grade.sizeHint().width();
    grade.resize(ideal + 40, grade.heightForWidth(ideal + 40));
    grade.show();
    ASSERT_TRUE(grade.duasColunas());
    const auto& l = grade.linhas();
    ASSERT_EQ(l.size(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l[i]->x(), 0) << i;
    for (int i = 3; i < 5; ++i)
        EXPECT_GT(l[i]->x(), 0) << i;
    EXPECT_EQ(l[3]->y(), 0);
    EXPECT_EQ(l[3]->x(), l[0]->width() + 18);
    EXPECT_EQ(grade.heightForWidth(ideal + 40), 3 * l[0]->height());

    grade.resize(ideal - 1, grade.heightForWidth(ideal - 1));
    EXPECT_FALSE(grade.duasColunas());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l[i]->x(), 0) << i;
        EXPECT_EQ(l[i]->width(), ideal - 1);
    }
    EXPECT_EQ(l[4]->y(), 4 * l[0]->height());
    EXPECT_EQ(grade.heightForWidth(ideal - 1), 5 * l[0]->height());

    // New items reuse the rows and drop the extra ones.
    grade.definir(itens(2));
    EXPECT_EQ(grade.linhas().size(), 2);
    EXPECT_EQ(grade.linhas()[1]->valor(), QStringLiteral("R$ 111,00"));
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
    EXPECT_EQ(QColor::fromRgba(img.pixel(150, linha.height() - 1)).alpha(), 15);
}

TEST(LinhaEstatistica, AConceptTurnsTheLabelIntoTheExplainingTerm)
{
    Padroes padroes;
    RelogioTeste relogio;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    navegacao.ir(Pagina::patrimonio);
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
    ASSERT_TRUE(navegacao.contexto().has_value());
    EXPECT_EQ(*navegacao.contexto(), NavegacaoJanela::Contexto::conceito(Conceito::yoc));
    EXPECT_EQ(pedidos, 1);
}
