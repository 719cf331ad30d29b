#include "Componentes/BarraDivergente.h"

#include "ApoioComponentes.h"
#include "Componentes/Acessivel.h"
#include "Tema/CarteiraTheme.h"

#include <cmath>
#include <limits>

TEST(BarraDivergente, GrowsFromTheCentreLineAgainstTheListsLargestAmount)
{
    // 101 wide: each half is 50 points, the centre line the 51st.
    using G = BarraDivergente::Geometria;
    const QRectF centro(50, 0, 1, 20);
    struct Caso {
        double valor;
        double escala;
        G esperado;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Caso& c : {
             // The largest of the list reaches the end of its half.
             Caso { 100, 100, { centro, std::nullopt, QRectF(51, 5, 50, 10) } },
             Caso { -100, 100, { centro, QRectF(0, 5, 50, 10), std::nullopt } },
             // Half of it, half the room.
             Caso { -50, 100, { centro, QRectF(25, 5, 25, 10), std::nullopt } },
             // Never past the end.
             Caso { 300, 100, { centro, std::nullopt, QRectF(51, 5, 50, 10) } },
             // A tiny amount still shows 2 points.
             Caso { 0.01, 100, { centro, std::nullopt, QRectF(51, 5, 2, 10) } },
             // Zero draws only the line; so does a list whose largest is zero.
             Caso { 0, 100, { centro, std::nullopt, std::nullopt } },
             Caso { 40, 0, { centro, std::nullopt, std::nullopt } },
             Caso { nan, 100, { centro, std::nullopt, std::nullopt } },
             Caso { 40, nan, { centro, std::nullopt, std::nullopt } },
         })
        EXPECT_EQ(BarraDivergente::geometria(c.valor, c.escala, 101), c.esperado)
            << c.valor << " / " << c.escala;
    // A bar too narrow for the minimum stays inside its half.
    EXPECT_EQ(BarraDivergente::geometria(1, 100, 3).ganho, QRectF(2, 5, 1, 10));
}

TEST(BarraDivergente, DrawsLossesLeftAndGainsRightAndIsNotRead)
{
    BarraDivergente barra(-30, 60);
    naAparencia(barra, false);
    barra.resize(101, 20);
    EXPECT_TRUE(Acessivel::oculto(&barra));
    EXPECT_EQ(barra.height(), 20);
    QImage img = desenho(barra);
    const QColor perda = CarteiraTheme::perda().em(barra);
    // A quarter of the room left of the line (x 25 to 50), nothing right of it.
    EXPECT_EQ(img.pixelColor(40, 10), perda);
    EXPECT_EQ(img.pixelColor(20, 10).alpha(), 0);
    EXPECT_EQ(img.pixelColor(60, 10).alpha(), 0);
    // The centre line (a translucent token) is there at every height.
    const QColor linha = img.pixelColor(50, 1);
    const QColor anunciado = CarteiraTheme::anunciado().em(barra);
    EXPECT_EQ(linha.alpha(), anunciado.alpha());
    EXPECT_NEAR(linha.red(), anunciado.red(), 2);
    EXPECT_EQ(img.pixelColor(50, 19), linha);

    barra.definir(60, 60);
    img = desenho(barra);
    EXPECT_EQ(img.pixelColor(90, 10), CarteiraTheme::ganho().em(barra));
    EXPECT_EQ(img.pixelColor(40, 10).alpha(), 0);
}
