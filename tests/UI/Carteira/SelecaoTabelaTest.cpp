#include "ApoioCarteira.h"
#include "Carteira/CarteiraPage.h"
#include "Carteira/ModeloPosicoes.h"
#include "Carteira/TabelaPosicoes.h"
#include "FixturaJanela.h"
#include "Tema/CarteiraTheme.h"

#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

// How far two colours are: the largest difference of a channel.
int distancia(QColor a, QColor b)
{
    return std::max(
        { std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

// `cor` laid over the opaque `fundo`.
QColor sobre(QColor cor, QColor fundo)
{
    const double a = cor.alphaF();
    const auto canal = [a](int c, int f) { return int(std::lround(c * a + f * (1 - a))); };
    return QColor(
        canal(cor.red(), fundo.red()), canal(cor.green(), fundo.green()), canal(cor.blue(), fundo.blue()));
}

std::string texto(QColor c)
{
    return c.name(QColor::HexArgb).toStdString();
}

class SelecaoTabelaTest : public FixturaJanela {
protected:
    ~SelecaoTabelaTest() override
    {
        outra.reset();
        pagina.reset();
    }

    void abrirPagina()
    {
        criarStore(CarteiraStore::Modo::conta,
            Carteiras::de({ Carteiras::acao("PETR4", 100, 10, 12.5, 2.0),
                Carteiras::acao("VALE3", 100, 8, 8, 0.0), Carteiras::acao("ITUB4", 200, 30, 27, -1.5) }));
        pagina = std::make_unique<CarteiraPage>(*store, navegacao, padroes, desktop);
        pagina->resize(1100, 600);
        pagina->show();
        pagina->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pagina.get()));
        passarEventos();
    }

    TabelaPosicoes& tabela() { return *pagina->tabela(); }

    // The page as drawn now, at the leading edge of a row, where the tint
    // shows and no text is (the cell's text starts past its inset).
    QColor naLinha(const char* ticker)
    {
        const QModelIndex i = tabela().modelo().indiceDe(QString::fromUtf8(ticker));
        const QRect r = tabela().visualRect(i);
        const QPoint ponto = tabela().viewport()->mapTo(pagina.get(), QPoint(2, r.center().y()));
        const QImage imagem = pagina->grab().toImage();
        const qreal razao = imagem.devicePixelRatio();
        return imagem.pixelColor(QPoint(int(ponto.x() * razao), int(ponto.y() * razao)));
    }

    std::unique_ptr<CarteiraPage> pagina;
    std::unique_ptr<QWidget> outra;
};

} // namespace

// The selected row is tinted with the theme's "selecao", never the style's
// highlight, and the same whether or not the window is active (the system
// would grey an inactive selection).
TEST_F(SelecaoTabelaTest, TheTintIsTheThemesInAnActiveAndAnInactiveWindow)
{
    abrirPagina();
    ASSERT_TRUE(pagina->isActiveWindow());
    navegacao.definirSelecao(Carteiras::conjunto({ "PETR4" }));
    passarEventos();
    ASSERT_EQ(tabela().tickersSelecionados(), Carteiras::conjunto({ "PETR4" }));

    const QColor fundo = naLinha("VALE3");
    const QColor ativa = naLinha("PETR4");
    const QColor esperada = sobre(CarteiraTheme::selecao().em(tabela()), fundo);
    EXPECT_LE(distancia(ativa, esperada), 2) << texto(ativa) << " vs " << texto(esperada);
    EXPECT_GT(distancia(ativa, fundo), 4) << "no tint on the selected row";

    // Another window takes the focus: the tint stays as it was.
    outra = std::make_unique<QWidget>();
    outra->resize(200, 100);
    outra->show();
    outra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(outra.get()));
    passarEventos();
    ASSERT_FALSE(pagina->isActiveWindow());
    const QColor inativa = naLinha("PETR4");
    EXPECT_LE(distancia(inativa, ativa), 1) << texto(inativa) << " vs " << texto(ativa);
    EXPECT_LE(distancia(naLinha("VALE3"), fundo), 1);
    const QColor realce = tabela().palette().color(QPalette::Inactive, QPalette::Highlight);
    if (distancia(realce, esperada) > 4) {
        EXPECT_GT(distancia(inativa, sobre(realce, fundo)), 4) << "the style's inactive highlight";
    }

    // Back to the front: still the same tint; a new selection moves it.
    pagina->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pagina.get()));
    navegacao.definirSelecao(Carteiras::conjunto({ "VALE3" }));
    passarEventos();
    EXPECT_LE(distancia(naLinha("VALE3"), ativa), 1);
    EXPECT_LE(distancia(naLinha("PETR4"), fundo), 1);
}
