/*
 * The tests check the flow layout, the allocation bar and the empty-portfolio view, first through
 * static functions that only compute and then through real widgets. The layout's measuring and
 * placing are fed plain sizes, and the same wrapping is then read from the geometry of shown
 * labels. The bar takes a small portfolio built by `carteira`, sorts its classes by weight and
 * deals them over two columns, which the tests read back as names, divider counts and texts. Its
 * selection is given from outside: a click only calls the callback, and `definir` is what changes
 * the chosen row.
 */
#include "ApoioComponentes.h"
#include "Base/Padroes.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraAlocacao.h"
#include "Componentes/BarraProporcao.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Cartao.h"
#include "Componentes/Divisores.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/Secao.h"
#include "Componentes/VazioCarteira.h"
#include "Esperar.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Builds a portfolio with one asset for each pair, in the order given. Only ticker, class and
// current value are set, so the value alone decides the weight of a class.
CarteiraResposta carteira(std::initializer_list<std::pair<const char*, double>> classes)
{
    CarteiraResposta c;
    int i = 0;
    for (const auto& [classe, valor] : classes) {
        Ativo a;
        // The counter rises before use, so the tickers are T1, T2 and so on, each different even
        // when two assets share a class.
        a.ticker = QStringLiteral("T%1").arg(++i);
        a.classe = QString::fromUtf8(classe);
        a.valorAtual = valor;
        c.ativos.append(a);
    }
    return c;
}

// Flattens the rows to their class names, so that one comparison checks both their order and their
// number.
QStringList classesDe(const QList<LinhaClasse*>& linhas)
{
    QStringList r;
    for (const LinhaClasse* l : linhas)
        r << l->classe();
    return r;
}

// Counts dividers at any depth below the column, since findChildren searches the whole subtree.
int divisores(QWidget* coluna)
{
    return int(coluna->findChildren<DivisorLinha*>().size());
}

} // namespace

TEST(FluxoLayout, MeasuresLinesLikeWords)
{
    using L = QList<QSizeF>;
    // Infinite room never breaks a line: 40 + 8 + 60 + 8 + 30 = 146 wide, and 24 high after the
    // tallest.
    const double aberto = std::numeric_limits<double>::infinity();
    // Without widgets there are no gaps either, so the size is zero and not a negative gap.
    EXPECT_EQ(FluxoLayout::medir({}, 300, 8, 6), QSizeF(0, 0));
    // Open width: one line, the widths plus the gaps between them.
    EXPECT_EQ(FluxoLayout::medir(L { { 40, 20 }, { 60, 24 }, { 30, 20 } }, aberto, 8, 6), QSizeF(146, 24));
    // 100 wide: 40 + 8 + 60 = 108 passes, so 60 wraps; 30 joins it.
    EXPECT_EQ(FluxoLayout::medir(L { { 40, 20 }, { 60, 24 }, { 30, 20 } }, 100, 8, 6), QSizeF(98, 50));
    // A widget wider than the room gets its own line; the width reported is the room.
    EXPECT_EQ(FluxoLayout::medir(L { { 40, 20 }, { 150, 20 }, { 30, 20 } }, 100, 8, 6), QSizeF(100, 72));
    // Zero room: one per line.
    EXPECT_EQ(FluxoLayout::medir(L { { 40, 20 }, { 60, 24 } }, 0, 8, 6), QSizeF(0, 50));
}

TEST(FluxoLayout, PlacesWidgetsHangingFromTheTopOfTheirLine)
{
    // The room runs from x 10 to 110. The second widget starts at 10 + 40 + 8 = 58; a third beside
    // it would end at 146, so it wraps to y = 5 + 30 + 6 = 41. The last line starts at 41 + 20 + 6
    // = 67.
    const auto r = FluxoLayout::posicionar(
        { { 40, 20 }, { 50, 30 }, { 30, 20 }, { 120, 10 } }, QRectF(10, 5, 100, 200), 8, 6);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], QRectF(10, 5, 40, 20));
    EXPECT_EQ(r[1], QRectF(58, 5, 50, 30)); // ends at 108, inside 110
    EXPECT_EQ(r[2], QRectF(10, 41, 30, 20)); // below the tallest of the first line
    EXPECT_EQ(r[3], QRectF(10, 67, 120, 10)); // too wide: alone, past the edge

    QWidget pai;
    auto* fluxo = new FluxoLayout(8, 6, &pai);
    for (int i = 0; i < 5; ++i) {
        auto* chip = new QLabel(QStringLiteral("Chip %1").arg(i));
        fluxo->addWidget(chip);
    }
    // The size hint is that of a single line, so at this width the height must equal the hint's,
    // and at half of it more lines are needed.
    const int uma = fluxo->sizeHint().width();
    EXPECT_EQ(fluxo->heightForWidth(uma), fluxo->sizeHint().height());
    EXPECT_GT(fluxo->heightForWidth(uma / 2), fluxo->sizeHint().height());
    pai.resize(uma / 2, fluxo->heightForWidth(uma / 2));
    // Showing the parent activates its layout, so the positions can be read without running the
    // event loop.
    pai.show();
    EXPECT_EQ(fluxo->itemAt(0)->widget()->pos(), QPoint(0, 0));
    EXPECT_GT(fluxo->itemAt(4)->widget()->y(), 0);
}

// In a card, wrapped chips get their lines: every chip lies inside the
// flow's widget, and the card ends its padding below the last line.
TEST(FluxoLayout, InACardEveryWrappedLineShowsAndNoSpaceIsLeftBelow)
{
    QWidget pagina;
    auto* coluna = new QVBoxLayout(&pagina);
    // Without margins the card gets the full 400 of the page's width.
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* secao = new Secao(QStringLiteral("Chips"));
    auto* chips = new QWidget;
    auto* fluxo = new FluxoLayout(6, 6, chips);
    for (int i = 0; i < 17; ++i)
        fluxo->addWidget(new QLabel(QStringLiteral("Chip number %1").arg(i)));
    secao->adicionar(chips);
    coluna->addWidget(secao);
    // The stretch takes the height left over from 800. Otherwise the card could be given it, and
    // the gap measured below the last line would not be its padding alone.
    coluna->addStretch(1);
    pagina.resize(400, 800);
    pagina.show();
    // Layout requests are posted as events; they must run before the geometry below is read.
    passarEventos();

    // If all chips fitted on one line the checks below would prove nothing, so the test stops
    // here.
    ASSERT_GT(fluxo->itemAt(16)->widget()->y(), 0); // it wrapped
    for (int i = 0; i < fluxo->count(); ++i)
        EXPECT_TRUE(chips->rect().contains(fluxo->itemAt(i)->widget()->geometry())) << i;
    const QRect ultima = fluxo->itemAt(16)->widget()->geometry();
    // QRect's bottom is its last row of pixels (top + height - 1), so 1 is added to reach the
    // first row below the chip.
    const int fimChips = chips->mapTo(secao, ultima.bottomLeft()).y() + 1;
    EXPECT_EQ(secao->height() - fimChips, int(std::lround(secao->padding())));

    // Content that grows still fills a card taller than it needs.
    Cartao cartao(10);
    auto* tabela = new QWidget;
    // The expanding vertical policy is what marks this content as growing.
    tabela->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    cartao.conteudo()->addWidget(tabela);
    cartao.resize(300, 400);
    cartao.show();
    passarEventos();
    EXPECT_EQ(tabela->height(), 400 - 20);
}

TEST(BarraAlocacao, HeaviestFirstStableAndSplitInTwoColumns)
{
    // The third value is the weight. FIIs (40) comes first; Ações and ETFs tie at 20 and keep the
    // order they came in.
    const QList<TotalClasse> ordem
        = BarraAlocacao::ordenar({ { QStringLiteral("Ações"), 0, 20 }, { QStringLiteral("FIIs"), 0, 40 },
            { QStringLiteral("ETFs"), 0, 20 }, { QStringLiteral("Cripto"), 0, 5 } });
    QStringList nomes;
    for (const TotalClasse& t : ordem)
        nomes << t.classe;
    EXPECT_EQ(nomes,
        QStringList({ QStringLiteral("FIIs"), QStringLiteral("Ações"), QStringLiteral("ETFs"),
            QStringLiteral("Cripto") }));
    // The first column takes half the rows, rounded up: 5 gives 3 and 2, 4 gives 2 and 2.
    EXPECT_EQ(BarraAlocacao::naPrimeira(1), 1);
    EXPECT_EQ(BarraAlocacao::naPrimeira(5), 3);
    EXPECT_EQ(BarraAlocacao::naPrimeira(4), 2);
    EXPECT_EQ(BarraAlocacao::naPrimeira(0), 0);

    BarraAlocacao uma(carteira({ { "Ações", 100 } }), std::nullopt, std::nullopt, nullptr);
    EXPECT_EQ(uma.linhas(0).size(), 1);
    EXPECT_TRUE(uma.linhas(1).isEmpty());
    // Dividers stand between rows, so a column has one fewer than its rows and a lone row has
    // none.
    EXPECT_EQ(divisores(uma.linhas(0).first()->parentWidget()), 0);

    BarraAlocacao cinco(
        carteira({ { "Ações", 30 }, { "FIIs", 25 }, { "ETFs", 20 }, { "Cripto", 15 }, { "BDRs", 10 } }),
        std::nullopt, std::nullopt, nullptr);
    // The weights already descend, so the split is plain to see: the three heaviest on the left,
    // the rest on the right.
    EXPECT_EQ(classesDe(cinco.linhas(0)),
        QStringList({ QStringLiteral("Ações"), QStringLiteral("FIIs"), QStringLiteral("ETFs") }));
    EXPECT_EQ(classesDe(cinco.linhas(1)), QStringList({ QStringLiteral("Cripto"), QStringLiteral("BDRs") }));
    EXPECT_EQ(divisores(cinco.linhas(0).first()->parentWidget()), 2);
    EXPECT_EQ(divisores(cinco.linhas(1).first()->parentWidget()), 1);
    EXPECT_EQ(cinco.linhas(0).first()->toolTip(), QStringLiteral("Show only Stocks"));
    EXPECT_EQ(cinco.linhas(0).first()->height(), 34);
}

TEST(BarraAlocacao, TheChosenClassIsSelectedAndTheOthersFade)
{
    QStringList escolhidas;
    const CarteiraResposta c = carteira({ { "Ações", 60 }, { "FIIs", 30 }, { "Imóveis", 10 } });
    // The callback only records the class, so a click cannot reach the selection by way of the
    // test.
    BarraAlocacao barra(c, std::nullopt, std::nullopt, [&](const QString& classe) { escolhidas << classe; });
    for (const BarraProporcao::Segmento& s : barra.barra()->segmentos())
        EXPECT_FALSE(s.esmaecido) << s.id.toStdString();
    // A class without a colour of its own is grey.
    EXPECT_EQ(barra.barra()->segmentos().last().cor.claro, corHex(0x98989D));

    // Same portfolio, now with a chosen class. The rows are fetched after this call, not kept from
    // before it.
    barra.definir(c, QStringLiteral("FIIs"));
    for (const BarraProporcao::Segmento& s : barra.barra()->segmentos())
        EXPECT_EQ(s.esmaecido, s.id != QStringLiteral("FIIs")) << s.id.toStdString();
    // Three classes put two rows in the first column, 60 and then 30, so FIIs is at index 1.
    LinhaClasse* fiis = barra.linhas(0).at(1);
    ASSERT_EQ(fiis->classe(), QStringLiteral("FIIs"));
    EXPECT_TRUE(fiis->selecionada());
    // The selection must also reach assistive technology, which reads the accessible state and not
    // the drawing.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(fiis)->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(barra.linhas(0).at(0))->state().selected);
    EXPECT_EQ(fiis->toolTip(), QStringLiteral("Show only REITs"));

    // Choosing does not change the selection: the caller passes it back.
    barra.linhas(0).at(0)->click();
    EXPECT_EQ(escolhidas, QStringList { QStringLiteral("Ações") });
    EXPECT_TRUE(barra.linhas(0).at(1)->selecionada());
}

TEST(BarraAlocacao, OneTooltipForEveryRowAndWholePercentages)
{
    // The values add up to 100, so each is its own percentage: 64.1 gives 64%, 35.4 gives 35%, and
    // 0.5 rounds up to 1% instead of showing 0%.
    BarraAlocacao barra(carteira({ { "Ações", 35.4 }, { "FIIs", 64.1 }, { "ETFs", 0.5 } }), std::nullopt,
        QStringLiteral("Pick a class"), nullptr);
    QStringList pesos;
    // Reading column 0 before column 1 gives the rows from heaviest to lightest.
    for (int col = 0; col < 2; ++col)
        for (const LinhaClasse* l : barra.linhas(col)) {
            EXPECT_EQ(l->toolTip(), QStringLiteral("Pick a class"));
            pesos << l->pesoTexto();
        }
    EXPECT_EQ(pesos, QStringList({ QStringLiteral("64%"), QStringLiteral("35%"), QStringLiteral("1%") }));
}

TEST(VazioCarteira, AddAssetOpensTheSearchSheetAlsoFromReturn)
{
    // Each object is declared after those passed to its constructor, so it is destroyed before
    // them.
    Padroes padroes;
    RelogioTeste relogio;
    NavegacaoJanela navegacao(padroes, relogio.relogio());
    VazioCarteira vazio(navegacao);
    EXPECT_EQ(vazio.botao()->text(), QStringLiteral("Add Asset…"));
    EXPECT_FALSE(vazio.botao()->proeminenteNoClaro());
    bool titulo = false;
    bool descricao = false;
    // The labels are found by their text, wherever they stand in the view. Each flag is or-ed with
    // its old value so that a later label does not clear a match.
    for (QLabel* l : vazio.findChildren<QLabel*>()) {
        titulo = titulo || l->text() == QStringLiteral("No assets yet");
        descricao = descricao
            || l->text()
                == QStringLiteral(
                    "Add stocks, REITs, fixed income, funds or crypto to follow your portfolio here.");
    }
    EXPECT_TRUE(titulo);
    EXPECT_TRUE(descricao);

    // The key goes to the view itself and not to its button, so Return must work without the
    // button having focus.
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&vazio, &tecla);
    // The sheet is optional; the test must stop here if it is empty, before it is dereferenced
    // below.
    ASSERT_TRUE(navegacao.folha().has_value());
    EXPECT_EQ(*navegacao.folha(), Folha::adicionar(TipoCadastro::bolsa));
}
