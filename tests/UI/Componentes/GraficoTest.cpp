/*
 * Checks the arithmetic, colours and spoken names of small chart widgets: a signal dot, a
 * price-range strip, a bar of parts, a progress bar and legend entries. Static functions are tried
 * on plain numbers, while widgets are given a size, drawn into an image and probed pixel by pixel.
 * The hidden-values switch is shared by the whole process, so the test that changes it holds a
 * guard that puts it back.
 */
#include "ApoioComponentes.h"
#include "Base/Padroes.h"
#include "Componentes/FaixaCinquentaDuasSemanas.h"
#include "Componentes/ItemLegenda.h"
#include "Componentes/PecasGrafico.h"
#include "Componentes/RotuloConceito.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "Tema/CarteiraTheme.h"

#include <QAccessible>

#include <limits>

namespace GraficoTest {

const double naoNumero = std::numeric_limits<double>::quiet_NaN();

// The same colour for both appearances, so an expected pixel doesn't depend on the scheme in
// force.
CorAdaptativa fixa(quint32 hex)
{
    return dovaAdaptive(corHex(hex), corHex(hex));
}

ParteBarra parte(const char* id, double valor)
{
    return { QString::fromUtf8(id), valor, fixa(0x3499FF) };
}

// Leaves the hidden-values switch as it found it.
struct Oculto {
    // The initialiser reads the old state before the body sets the new one. Being a destructor,
    // the restore also runs when a fatal assertion returns from the test early.
    explicit Oculto(bool v) : antes(Privacidade::ativo()) { Privacidade::definir(v); }
    ~Oculto() { Privacidade::definir(antes); }
    bool antes;
};

TEST(PontoSinal, FilledWhenHighElseARingInside)
{
    // The rectangle is inset by 0.75 on each side: 8 − 2 × 0.75 = 6.5.
    EXPECT_EQ(PontoSinal::anel(8), QRectF(0.75, 0.75, 6.5, 6.5));
    EXPECT_EQ(PontoSinal::cor(), CarteiraTheme::alerta());

    PontoSinal alto(true, 12);
    PontoSinal baixo(false, 12);
    for (PontoSinal* p : { &alto, &baixo }) {
        naAparencia(*p, false);
        p->resize(p->sizeHint());
    }
    EXPECT_EQ(alto.sizeHint(), QSize(12, 12));
    EXPECT_EQ(desenho(alto).pixelColor(6, 6), corHex(0xC93400));
    const QImage anel = desenho(baixo);
    EXPECT_EQ(qAlpha(anel.pixel(6, 6)), 0); // hollow
    EXPECT_GT(qAlpha(anel.pixel(6, 0)), 100); // the ring at the top edge
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&alto)->state().invisible);
}

TEST(FaixaCinquentaDuasSemanas, WhereThePriceLiesAndWhereTheMarkerGoes)
{
    const Faixa52 faixa { 10, 20 };
    // (15 − 10) / (20 − 10) = 0.5. Prices outside the range stop at its ends, and a price that is
    // not a number counts as the low end.
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::fracao(faixa, 15), 0.5);
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::fracao(faixa, 5), 0);
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::fracao(faixa, 25), 1);
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::fracao(faixa, naoNumero), 0);
    // A range of no width gives the middle, where the plain formula would divide by zero.
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::fracao({ 12, 12 }, 40), 0.5);
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::fracao({ 20, 10 }, 15), 0.5);

    // The marker is 11 wide and centred on the price, then held inside the strip: 0.5 × 100 − 5.5
    // = 44.5, while 100 − 5.5 = 94.5 is pulled back to 100 − 11 = 89 and 2 − 5.5 is raised to 0.
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::xMarcador(0, 100), 0);
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::xMarcador(0.5, 100), 44.5);
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::xMarcador(1, 100), 89);
    EXPECT_DOUBLE_EQ(FaixaCinquentaDuasSemanas::xMarcador(0.02, 100), 0);
}

TEST(FaixaCinquentaDuasSemanas, SpeaksOneSentenceInTheHiddenFormWhenHidden)
{
    EXPECT_EQ(FaixaCinquentaDuasSemanas::frase({ 10, 20.5 }, 15.25, false),
        QStringLiteral("52-week range from R$ 10,00 to R$ 20,50; today R$ 15,25"));
    EXPECT_EQ(FaixaCinquentaDuasSemanas::frase({ 10, 20.5 }, 15.25, true),
        QStringLiteral("52-week range from R$ ••• to R$ •••; today R$ •••"));

    // Starts from visible values, whatever the switch held before, so the first name has its
    // amounts.
    Oculto visivel(false);
    FaixaCinquentaDuasSemanas faixa({ 10, 20.5 }, 15.25);
    EXPECT_EQ(
        faixa.accessibleName(), QStringLiteral("52-week range from R$ 10,00 to R$ 20,50; today R$ 15,25"));
    faixa.resize(200, faixa.sizeHint().height());
    // Set directly: `visivel` still restores the state it found.
    Privacidade::definir(true);
    desenho(faixa); // read as it is drawn
    EXPECT_EQ(faixa.accessibleName(), QStringLiteral("52-week range from R$ ••• to R$ •••; today R$ •••"));
}

TEST(BarraPartes, PartsFillTheTrackExactlyWithTwoPointGaps)
{
    // A part weighs by its absolute value and a zero is dropped with its gap. One gap of 2 leaves
    // 100 points, shared 3 to 1 as 75 and 25, so the second part starts at 75 + 2 = 77.
    const auto r = BarraPartes::retangulos({ parte("a", 3), parte("b", -1), parte("c", 0) }, 102);
    ASSERT_EQ(r.size(), 2);
    EXPECT_DOUBLE_EQ(r[0].x, 0);
    EXPECT_DOUBLE_EQ(r[0].largura, 75);
    EXPECT_DOUBLE_EQ(r[1].x, 77);
    EXPECT_DOUBLE_EQ(r[1].largura, 25);
    EXPECT_EQ(r[1].id, QStringLiteral("b"));

    const auto so = BarraPartes::retangulos({ parte("a", 5), parte("b", naoNumero) }, 90);
    ASSERT_EQ(so.size(), 1);
    EXPECT_DOUBLE_EQ(so[0].largura, 90); // one part: no gap

    EXPECT_TRUE(BarraPartes::retangulos({ parte("a", 0), parte("b", 0) }, 90).isEmpty());

    // Only the track shows when nothing is drawable.
    BarraPartes vazia({ parte("a", 0) }, 6, fixa(0x00FF00));
    vazia.resize(60, 6);
    EXPECT_EQ(desenho(vazia).pixelColor(30, 3), QColor(0, 255, 0));
}

TEST(BarraProgressoFita, TheFractionIsClampedAndNotANumberIsNothing)
{
    EXPECT_DOUBLE_EQ(BarraProgressoFita::larguraPreenchida(1.4, 200), 200);
    EXPECT_DOUBLE_EQ(BarraProgressoFita::larguraPreenchida(-0.2, 200), 0);
    EXPECT_DOUBLE_EQ(BarraProgressoFita::larguraPreenchida(0.25, 200), 50);
    // Comparisons with NaN are false, so a plain clamp would let it through to the painter as a
    // width.
    EXPECT_DOUBLE_EQ(BarraProgressoFita::larguraPreenchida(naoNumero, 200), 0);

    BarraProgressoFita vazia(-0.2, 6);
    naAparencia(vazia, false);
    vazia.resize(100, 6);
    const QImage img = desenho(vazia);
    // The track is 8 % opaque: int(0.08 × 255) = 20, with 2 of tolerance for rounding.
    EXPECT_NEAR(qAlpha(img.pixel(50, 3)), int(0.08 * 255), 2); // only the track
}

TEST(ItemLegenda, ValueInThePrimaryColourUnlessGivenOneAndAConceptExplains)
{
    ItemLegenda simples(fixa(0x3499FF), QStringLiteral("Stocks"), QStringLiteral("R$ 1.000,00"));
    naAparencia(simples, false);
    EXPECT_EQ(simples.corDoValor(), corHex(0x0B1220));
    EXPECT_EQ(simples.accessibleName(), QStringLiteral("Stocks, R$ 1.000,00"));
    EXPECT_EQ(simples.rotuloConceito(), nullptr);

    ItemLegenda colorido(
        fixa(0x3499FF), QStringLiteral("Return"), QStringLiteral("+3%"), CarteiraTheme::ganho());
    naAparencia(colorido, true);
    EXPECT_EQ(colorido.corDoValor(), corHex(0x3DD68C));

    // The legend entry is given a pointer to `navegacao`, so it is declared after it and destroyed
    // first.
    Padroes padroes;
    RelogioTeste relogio;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    navegacao.ir(Pagina::patrimonio);
    ItemLegenda explicado(fixa(0x3499FF), QStringLiteral("CDI"), QStringLiteral("98%"), std::nullopt,
        Conceito::pctCDI, &navegacao);
    // Fatal on purpose: the next line dereferences the pointer.
    ASSERT_NE(explicado.rotuloConceito(), nullptr);
    explicado.rotuloConceito()->click();
    EXPECT_EQ(navegacao.contexto(), NavegacaoJanela::Contexto::conceito(Conceito::pctCDI));
}

} // namespace GraficoTest
