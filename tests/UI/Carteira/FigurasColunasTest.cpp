// A figure is never cut: each figure column of the positions table, narrowed
// by hand as far as it goes, still holds the widest figures its cells show
// for real portfolios, measured in the face the table actually draws in.

#include "ApoioCarteira.h"
#include "Carteira/CarteiraPage.h"
#include "Carteira/ModeloPosicoes.h"
#include "Carteira/TabelaPosicoes.h"
#include "FixturaJanela.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

class FigurasColunasTest : public FixturaJanela {
protected:
    ~FigurasColunasTest() override { pagina.reset(); }

    void abrirPagina(const CarteiraResposta& carteira)
    {
        criarStore(CarteiraStore::Modo::conta, carteira);
        pagina = std::make_unique<CarteiraPage>(*store, navegacao, padroes, desktop);
        pagina->resize(1400, 600);
        pagina->show();
        passarEventos();
    }

    TabelaPosicoes& tabela() { return *pagina->tabela(); }

    // Shows the column and narrows it as far as the table lets it go.
    int estreitar(ColunaPosicao coluna)
    {
        tabela().definirColunaVisivel(coluna, true);
        tabela().header()->resizeSection(int(coluna), 1);
        passarEventos();
        return tabela().header()->sectionSize(int(coluna));
    }

    QString celula(const char* ticker, ColunaPosicao coluna)
    {
        const QModelIndex i = tabela().modelo().indiceDe(QString::fromUtf8(ticker));
        return i.siblingAtColumn(int(coluna)).data().toString();
    }

    std::unique_ptr<CarteiraPage> pagina;
};

Ativo cripto(const char* ticker, double qtd, double pm, double preco)
{
    Ativo a = Carteiras::ativo(ticker, "Cripto", qtd, pm, preco);
    a.valorAtual = qtd * preco;
    return a;
}

} // namespace

TEST_F(FigurasColunasTest, NarrowedAsFarAsTheyGoTheColumnsStillHoldTheirFigures)
{
    // A million shares of a cheap stock (worth millions), a dear stock, and
    // a fraction of a coin priced in the hundreds of thousands.
    Ativo muitas = Carteiras::acao("ITSA4", 1'234'567, 1.23, 8, -12.34);
    muitas.valorAtual = 1'234'567 * 8.0;
    Ativo cara = Carteiras::acao("TAEE11", 10, 1'234.56, 9'999.99);
    cara.valorAtual = 99'999.9;
    abrirPagina(Carteiras::de({ muitas, cara, cripto("BTC", 0.00012345, 301'234, 348'210) }));
    const QFont base = Tipo::base();
    const QFont forte = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
    struct Caso {
        const char* ticker;
        ColunaPosicao coluna;
        const char* figura;
        bool semibold;
    } casos[] = {
        { "ITSA4", ColunaPosicao::qtd, "1.234.567", false },
        { "BTC", ColunaPosicao::qtd, "0,00012345", false },
        { "TAEE11", ColunaPosicao::pm, "R$ 1.234,56", false },
        { "TAEE11", ColunaPosicao::preco, "R$ 9.999,99", false },
        { "BTC", ColunaPosicao::preco, "R$ 348.210", false },
        { "BTC", ColunaPosicao::pm, "R$ 301.234", false },
        { "ITSA4", ColunaPosicao::diaPct, "▼ 12,34%", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ticker) + " " + c.figura);
        ASSERT_EQ(celula(c.ticker, c.coluna), QString::fromUtf8(c.figura));
        const int largura = estreitar(c.coluna);
        const double figura = QFontMetricsF(c.semibold ? forte : base).horizontalAdvance(QString::fromUtf8(c.figura));
        EXPECT_LE(figura + 2 * TabelaPosicoes::recuoCelula, largura);
    }
    // The value, the day's change in reais and the appreciation, in the
    // millions, likewise.
    for (const ColunaPosicao coluna : { ColunaPosicao::valor, ColunaPosicao::diaReais, ColunaPosicao::resultado }) {
        const QString texto = celula("ITSA4", coluna);
        const int largura = estreitar(coluna);
        const bool semibold = coluna != ColunaPosicao::diaReais;
        EXPECT_LE(QFontMetricsF(semibold ? forte : base).horizontalAdvance(texto) + 2 * TabelaPosicoes::recuoCelula,
            largura)
            << texto.toStdString() << " " << TabelaPosicoes::larguraFiguras(coluna) << " "
            << TabelaPosicoes::limites(coluna, tabela().escala()).minimo;
    }
}

TEST_F(FigurasColunasTest, AFigureCutInAColumnNarrowedByHandSaysItselfWholeInTheTooltip)
{
    // Beyond any realistic holding: the narrowest quantity column cuts it.
    abrirPagina(Carteiras::de({ Carteiras::acao("ITSA4", 123'456'789'012.0, 10, 12) }));
    estreitar(ColunaPosicao::qtd);
    pagina->grab();
    const QModelIndex i = tabela().modelo().indiceDe(QStringLiteral("ITSA4")).siblingAtColumn(int(ColunaPosicao::qtd));
    const QRect r = tabela().visualRect(i);
    ASSERT_TRUE(r.isValid());
    QHelpEvent ajuda(QEvent::ToolTip, r.center(), tabela().viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(tabela().viewport(), &ajuda);
    EXPECT_EQ(QToolTip::text(), celula("ITSA4", ColunaPosicao::qtd));
    QToolTip::hideText();
}
