#include "ApoioComponentes.h"
#include "Componentes/ColunasProporcionais.h"
#include "Componentes/LinhaOuColuna.h"

#include <QHBoxLayout>

#include <cmath>
#include <numeric>

namespace {

// A widget of a fixed ideal size whose height grows as it gets narrower
// than that (a block of wrapping text).
class Bloco final : public QWidget {
public:
    Bloco(int largura, int altura) : m_largura(largura), m_altura(altura)
    {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    QSize sizeHint() const override { return { m_largura, m_altura }; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        return w >= m_largura ? m_altura : m_altura * m_largura / std::max(1, w);
    }

    void definirLargura(int largura)
    {
        m_largura = largura;
        updateGeometry();
    }

private:
    int m_largura;
    int m_altura;
};

} // namespace

TEST(ColunasProporcionais, SplitsTheWidthAfterTheGapsRoundingEachEdgeDown)
{
    struct Caso {
        int largura;
        QList<double> pesos;
        qsizetype n;
        QList<int> larguras;
    };
    for (const Caso& c : {
             Caso { 1000, { 3, 2 }, 2, { 590, 394 } }, // 984 × 3 / 5 = 590.4
             Caso { 720, { 3, 2 }, 2, { 422, 282 } }, // 704 × 3 / 5 = 422.4
             Caso { 736, { 2, 1 }, 2, { 480, 240 } },
             Caso { 17, { 3, 2 }, 2, { 0, 1 } },
             Caso { 10, { 3, 2 }, 2, { 0, 0 } },
             Caso { 848, { 1, 1 }, 3, { 272, 272, 272 } }, // a widget without a weight weighs 1
             Caso { 500, { 2, 1, 5 }, 1, { 500 } }, // weights beyond the widgets are ignored
             Caso { 760, { 1, 1, 1, 1 }, 4, { 178, 178, 178, 178 } },
             Caso { 1001, { 1, 1, 1 }, 3, { 323, 323, 323 } }, // 969 ÷ 3, exact shares lose nothing
             Caso { 1000, { 1, 1, 1 }, 3, { 322, 323, 323 } }, // edges at 322.7 and 645.3, rounded down
             // Weights that add up to nothing share equally instead of dividing by zero.
             Caso { 216, { 0, 0 }, 2, { 100, 100 } },
             Caso { 116, { -2, 1 }, 2, { 0, 100 } }, // a negative weight counts 0
             Caso { 216, { std::nan(""), -1 }, 2, { 100, 100 } },
             Caso { 736, { 2, 1 }, 0, {} },
         }) {
        const QList<int> l = ColunasProporcionais::larguras(c.largura, c.pesos, c.n);
        EXPECT_EQ(l, c.larguras) << c.largura;
        if (!l.isEmpty() && c.largura >= 16 * (l.size() - 1)) {
            EXPECT_EQ(std::accumulate(l.begin(), l.end(), 0) + 16 * (l.size() - 1), c.largura) << c.largura;
        }
    }
}

TEST(ColunasProporcionais, SideBySideFromTheMinimumWidthElseStacked)
{
    const QList<double> pesos { 3, 2 };
    // Heights that depend on the width they are given.
    const auto altura = [](int i, int w) { return i == 0 ? 100000 / w : 50 + w / 100; };
    // 1000: columns 590 and 394, the right one starting 606 in; both get the
    // whole height and start at the top.
    EXPECT_EQ(ColunasProporcionais::posicionar(QRect(10, 20, 1000, 300), 2, pesos, 720, altura),
        (QList<QRect> { QRect(10, 20, 590, 300), QRect(616, 20, 394, 300) }));
    EXPECT_EQ(ColunasProporcionais::alturaPara(1000, 2, pesos, 720, altura), std::max(100000 / 590, 53));
    // Exactly the minimum is still side by side; one point less stacks them
    // at full width, 16 apart.
    EXPECT_TRUE(ColunasProporcionais::emColunas(720, 720));
    EXPECT_FALSE(ColunasProporcionais::emColunas(719, 720));
    EXPECT_EQ(ColunasProporcionais::posicionar(QRect(0, 0, 719, 900), 2, pesos, 720, altura),
        (QList<QRect> { QRect(0, 0, 719, 139), QRect(0, 155, 719, 57) }));
    EXPECT_EQ(ColunasProporcionais::alturaPara(719, 2, pesos, 720, altura), 139 + 16 + 57);
    // A lone widget takes the whole row.
    EXPECT_EQ(ColunasProporcionais::posicionar(QRect(0, 0, 2000, 900), 1, pesos, 720, altura),
        (QList<QRect> { QRect(0, 0, 2000, 900) }));
}

TEST(ColunasProporcionais, LaysOutRealWidgetsAndAnswersItsHeightForAWidth)
{
    QWidget pai;
    auto* colunas = new ColunasProporcionais({ 3, 2 }, 720, &pai);
    auto* a = new Bloco(300, 120);
    auto* b = new Bloco(200, 60);
    colunas->addWidget(a);
    colunas->addWidget(b);
    EXPECT_TRUE(pai.hasHeightForWidth());
    EXPECT_EQ(pai.heightForWidth(1000), 120);
    EXPECT_EQ(pai.heightForWidth(719), 120 + 16 + 60);

    pai.resize(1000, 400);
    pai.show();
    QApplication::processEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 590, 400));
    EXPECT_EQ(b->geometry(), QRect(606, 0, 394, 400));
    // Narrower: stacked, each its own height at the full width.
    pai.resize(719, 400);
    QApplication::processEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 719, 120));
    EXPECT_EQ(b->geometry(), QRect(0, 136, 719, 60));
}

TEST(LinhaOuColuna, ARowWhenTheRowWidthsFitElseAColumn)
{
    EXPECT_TRUE(LinhaOuColuna::cabeEmLinha({ 100, 200 }, 40, 340));
    EXPECT_FALSE(LinhaOuColuna::cabeEmLinha({ 100, 200 }, 40, 339));
    EXPECT_TRUE(LinhaOuColuna::cabeEmLinha({}, 40, 0));

    LinhaOuColuna::Medidas m { 40, 22, Qt::AlignBottom, -1 };
    // Aligned at the bottom of the tallest; what is left stays at the end.
    EXPECT_EQ(LinhaOuColuna::linha(QRect(5, 0, 500, 100), { { 100, 50 }, { 200, 30 } }, m),
        (QList<QRect> { QRect(5, 0, 100, 50), QRect(145, 20, 200, 30) }));
    // With a flexible space after the first, the second goes to the end.
    m.esticarApos = 0;
    m.alinhamentoLinha = Qt::AlignTop;
    EXPECT_EQ(LinhaOuColuna::linha(QRect(0, 0, 500, 100), { { 100, 50 }, { 200, 30 } }, m),
        (QList<QRect> { QRect(0, 0, 100, 50), QRect(300, 0, 200, 30) }));
}

TEST(LinhaOuColuna, AFillingWidgetTakesTheRowsRoomLeftAndItsHeightThere)
{
    // A text block that wraps (300 × 60 at its ideal width, taller when
    // narrower) fills the row; a button 100 wide after it.
    QWidget pai;
    auto* arranjo = new LinhaOuColuna({ 10, 6, Qt::AlignTop, -1, 0 });
    pai.setLayout(arranjo);
    auto* texto = new Bloco(300, 60);
    texto->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* botao = new Bloco(100, 20);
    botao->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    arranjo->addWidget(texto);
    arranjo->addWidget(botao);
    // The row is judged on the text's least width in it: 200 + 10 + 100.
    arranjo->definirLarguraEmLinha([&](int i) { return i == 0 ? 200 : 100; });
    pai.show();
    struct Caso {
        int largura;
        QRect texto;
        QRect botao;
    };
    const Caso casos[] = {
        // The room left (500 − 310) goes to the text, which keeps its height.
        { 500, QRect(0, 0, 390, 60), QRect(400, 0, 100, 20) },
        // Narrower than its ideal width: taller.
        { 310, QRect(0, 0, 200, 90), QRect(210, 0, 100, 20) },
        // Too narrow for the row: one under the other.
        { 309, QRect(0, 0, 309, 60), QRect(0, 66, 100, 20) },
    };
    for (const Caso& c : casos) {
        pai.resize(c.largura, 200);
        QApplication::processEvents();
        EXPECT_EQ(texto->geometry(), c.texto) << c.largura;
        EXPECT_EQ(botao->geometry(), c.botao) << c.largura;
        EXPECT_EQ(pai.heightForWidth(c.largura), std::max(c.texto.bottom(), c.botao.bottom()) + 1) << c.largura;
    }
}

TEST(LinhaOuColuna, TheChoiceRestsOnRowWidthsSoAWidgetThatWidensWhenStackedCannotFlipItBack)
{
    QWidget pai;
    auto* arranjo = new LinhaOuColuna({ 40, 22, Qt::AlignBottom, -1 });
    pai.setLayout(arranjo);
    auto* principal = new Bloco(200, 80);
    principal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Numbers that spread out (and so widen) once they stand under it.
    auto* numeros = new Bloco(300, 40);
    numeros->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    arranjo->addWidget(principal);
    arranjo->addWidget(numeros);
    arranjo->definirLarguraEmLinha([&](int i) { return i == 0 ? 200 : 300; });
    QList<bool> mudancas;
    arranjo->definirAoMudar([&](bool emLinha) {
        mudancas.append(emLinha);
        numeros->definirLargura(emLinha ? 300 : 360);
    });

    pai.resize(540, 200);
    pai.show();
    QApplication::processEvents();
    EXPECT_TRUE(arranjo->emLinha());
    EXPECT_EQ(principal->geometry(), QRect(0, 0, 200, 80));
    EXPECT_EQ(numeros->geometry(), QRect(240, 40, 300, 40));

    pai.resize(539, 200);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(arranjo->emLinha());
    EXPECT_EQ(mudancas, QList<bool> { false });
    EXPECT_EQ(principal->geometry(), QRect(0, 0, 200, 80));
    // Stacked, the expanding one takes the whole width, 22 below.
    EXPECT_EQ(numeros->geometry().topLeft(), QPoint(0, 102));
    EXPECT_EQ(numeros->width(), 539);
    EXPECT_EQ(pai.heightForWidth(539), 80 + 22 + 40);
    EXPECT_EQ(pai.heightForWidth(540), 80);

    // Wide enough again: the row comes back although the stacked numbers
    // asked for more than the row would give them.
    pai.resize(540, 200);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(arranjo->emLinha());
    EXPECT_EQ(mudancas, (QList<bool> { false, true }));
}
