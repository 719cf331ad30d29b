/*
 * Checks the goals sheet at two levels. The RegrasMetas tests call its rules directly with plain
 * values, without a window, while the FolhaMetasTest cases load a scripted account into the store,
 * open the sheet on one tab and drive its widgets by object name. A save is judged by what reaches
 * the fake API and by whether the navigation still holds a sheet. The order matters throughout:
 * answers are scripted first, the store loads next, the sheet opens last, and pending events run
 * before widget state is read. The closing test paints the remove button in both colour schemes
 * and counts pixels.
 */
#include "FixturaFolhas.h"

#include "Calculos/Posicoes.h"
#include "ComEstilo.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/SeletorSegmentado.h"
#include "Folhas/FolhaMetas.h"
#include "Folhas/PecasFolha.h"
#include "Formato/Privacidade.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"

#include <QSlider>

namespace {

// Each tab is judged by its own input alone. A wealth of "0" is refused although the income beside
// it is valid, and 97% is refused whatever the two amounts say.
TEST(RegrasMetasTest, WhatSaveAcceptsAndWhatTheControlsStore)
{
    // 60 + 40 makes exactly 100, the one sum an allocation can be saved with; the next draft stops
    // 3 points short.
    const RascunhoAlocacao cem(QMap<QString, qint64> { { QStringLiteral("Ações"), 60 }, { QStringLiteral("FIIs"), 40 } });
    const RascunhoAlocacao noventaSete(QMap<QString, qint64> { { QStringLiteral("Ações"), 97 } });
    const struct {
        AbaMetas aba;
        const char* patrimonio;
        const char* renda;
        RascunhoAlocacao rascunho;
        bool pode;
    } casos[] = {
        { AbaMetas::patrimonio, "1.500.000", "", {}, true },
        { AbaMetas::patrimonio, "0", "5.000", {}, false },
        { AbaMetas::patrimonio, "-10", "", {}, false },
        { AbaMetas::patrimonio, "abc", "", {}, false },
        { AbaMetas::renda, "", "5.000", {}, true },
        { AbaMetas::renda, "1.000.000", "", {}, false },
        { AbaMetas::alocacao, "", "", cem, true },
        { AbaMetas::alocacao, "1", "1", noventaSete, false },
        { AbaMetas::alocacao, "", "", {}, false },
    };
    // The stream after the check names the tab and both texts, since a failure inside the loop
    // would otherwise not tell which row broke.
    for (const auto& c : casos)
        EXPECT_EQ(RegrasMetas::podeSalvar(c.aba, QString::fromUtf8(c.patrimonio), QString::fromUtf8(c.renda), c.rascunho),
            c.pode)
            << c.aba.rawValue().toStdString() << " " << c.patrimonio << " " << c.renda;

    // Halves round up, so 50.5 gives 51 and 0.5 gives 1. Whatever rounds to 0 comes back as no
    // goal at all instead of a stored zero, which is why 0.4 and 0 both expect nullopt.
    for (const auto& [valor, esperado] : std::vector<std::pair<double, std::optional<qint64>>> {
             { 0.4, std::nullopt }, { 0.5, 1 }, { 50.5, 51 }, { 99.5, 100 }, { 100, 100 }, { 0, std::nullopt } })
        EXPECT_EQ(RegrasMetas::valorDoSlider(valor), esperado) << valor;
    // The locale is passed in explicitly, so parsing doesn't depend on the settings of the machine
    // running the test.
    const QLocale local(QLocale::English);
    // Typed goals are trimmed and capped: " 7 " gives 7 and "150" gives 100. Zero, letters and an
    // empty field all mean no goal.
    for (const auto& [texto, esperado] : std::vector<std::pair<const char*, std::optional<qint64>>> {
             { "150", 100 }, { "0", std::nullopt }, { "35", 35 }, { " 7 ", 7 }, { "abc", std::nullopt }, { "", std::nullopt } })
        EXPECT_EQ(RegrasMetas::valorDoCampo(QString::fromLatin1(texto), local), esperado) << texto;
}

TEST(RegrasMetasTest, TheSumSaysWhatIsMissingOrOver)
{
    using S = RegrasMetas::Soma;
    // The third member is true only at 100. Elsewhere the detail gives the distance to it: 100 -
    // 97 = 3 missing, 104 - 100 = 4 over.
    EXPECT_EQ(RegrasMetas::soma(100),
        (S { QStringLiteral("Sum: 100%"), QStringLiteral("With another sum, Save is disabled and the difference shows here."), true }));
    EXPECT_EQ(RegrasMetas::soma(97), (S { QStringLiteral("Sum: 97%"), QStringLiteral("3 points missing"), false }));
    EXPECT_EQ(RegrasMetas::soma(104), (S { QStringLiteral("Sum: 104%"), QStringLiteral("4 points over"), false }));
    EXPECT_EQ(RegrasMetas::soma(0), (S { QStringLiteral("Sum: 0%"), QStringLiteral("100 points missing"), false }));
}

TEST(RegrasMetasTest, TodayComesFromTheCompositionElseFromThePortfolio)
{
    CarteiraResposta carteira;
    // One asset in each of two classes, which come out at 50% each when the shares are worked out
    // from the portfolio.
    for (const auto& [t, c] : std::vector<std::pair<const char*, const char*>> { { "PETR4", "Ações" }, { "MXRF11", "FIIs" } })
        carteira.ativos.append(PosicaoFolha::deClasse(t, c));
    const QMap<QString, double> daCarteira = RegrasMetas::hoje(std::nullopt, carteira);
    EXPECT_EQ(daCarteira, (QMap<QString, double> { { QStringLiteral("Ações"), 50 }, { QStringLiteral("FIIs"), 50 } }));

    ComposicaoCarteira composicao;
    // An allocation that exists but holds no lines is a different case from no composition at all;
    // both must fall back to the portfolio.
    composicao.alocacao.emplace();
    EXPECT_EQ(RegrasMetas::hoje(composicao, carteira), daCarteira); // no lines: the portfolio's
    using L = ComposicaoCarteira::Alocacao::Linha;
    // "Ações" appears twice on purpose. The first line wins, so 61.5 is expected, not the sum 62.5
    // and not the later 1.
    composicao.alocacao->linhas = { L { QStringLiteral("Ações"), std::nullopt, 61.5 },
        L { QStringLiteral("Renda Fixa"), std::nullopt, 38.5 }, L { QStringLiteral("Ações"), std::nullopt, 1 } };
    EXPECT_EQ(RegrasMetas::hoje(composicao, carteira),
        (QMap<QString, double> { { QStringLiteral("Ações"), 61.5 }, { QStringLiteral("Renda Fixa"), 38.5 } }));

    MetasCarteira metas;
    // A stored zero still counts as an income goal, because presence is what is asked here, not
    // whether the amount is above zero. The wealth goal was left unset and so doesn't count.
    metas.renda_mensal = 0;
    EXPECT_FALSE(RegrasMetas::temMeta(AbaMetas::patrimonio, metas, std::nullopt));
    EXPECT_TRUE(RegrasMetas::temMeta(AbaMetas::renda, metas, std::nullopt));
    EXPECT_FALSE(RegrasMetas::temMeta(AbaMetas::alocacao, metas, std::nullopt));
    EXPECT_FALSE(RegrasMetas::temMeta(AbaMetas::renda, std::nullopt, std::nullopt));
}

class FolhaMetasTest : public FixturaFolhas {
protected:
    // The hidden-values switch is set through a static call and isn't part of the fixture, so it
    // is turned off here. A destructor does this even when an ASSERT leaves the test early.
    ~FolhaMetasTest() override { Privacidade::definir(false); }

    // Scripts the portfolio and the goals, waits for the store to load them, and only then opens
    // the sheet, so that its fields start from the loaded goals. A failed load is reported but
    // doesn't stop the test.
    FolhaMetas* abrirMetas(const CarteiraResposta& carteira, const MetasCarteira& metas, AbaMetas aba)
    {
        conta(carteira);
        api->metasR.sempre(metas);
        EXPECT_TRUE(esperar(store->carregar()).ok());
        return abrir<FolhaMetas>(Folha::metas(aba));
    }

    // Two of the four assets are "Ações", so today's shares are 50, 25 and 25.
    static CarteiraResposta carteira()
    {
        return PosicaoFolha::carteira({ PosicaoFolha::deClasse("PETR4", "Ações"), PosicaoFolha::deClasse("VALE3", "Ações"),
            PosicaoFolha::deClasse("MXRF11", "FIIs"), PosicaoFolha::deClasse("CDB", "Renda Fixa") });
    }

    // Pending events run first, so that changes still queued are applied. Visibility is asked
    // relative to the sheet, so it doesn't depend on the window itself being on screen. A name
    // that isn't found also gives false, so a negative check can't tell a hidden widget from an
    // absent one.
    static bool visivel(QWidget* f, const char* nome)
    {
        passarEventos();
        QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(nome));
        return w && w->isVisibleTo(f);
    }
    // Precondition: the sheet holds a button named "salvar", since the result of the search is
    // used directly.
    static bool salvavel(QWidget* f)
    {
        passarEventos();
        return f->findChild<QPushButton*>(QStringLiteral("salvar"))->isEnabled();
    }
};

TEST_F(FolhaMetasTest, WithoutGoalsTheAllocationStartsFromTodaysClasses)
{
    auto* f = abrirMetas(carteira(), MetasCarteira {}, AbaMetas::alocacao);
    EXPECT_EQ(f->aba(), AbaMetas::alocacao);
    EXPECT_FALSE(visivel(f, "remover"));
    EXPECT_TRUE(f->findChild<QLineEdit*>(QStringLiteral("patrimonio"))->text().isEmpty());
    // Rows for the classes held today, largest first.
    QStringList linhas;
    // Object names carry the class key, so the list shows both which rows exist and their order.
    // FIIs and Renda Fixa tie at 25%, and FIIs is expected first.
    for (QSlider* s : f->findChildren<QSlider*>())
        linhas.append(s->objectName());
    EXPECT_EQ(linhas, (QStringList { QStringLiteral("slider.Ações"), QStringLiteral("slider.FIIs"),
                          QStringLiteral("slider.Renda Fixa") }));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("hoje.Ações"))->text(), QStringLiteral("50,0%"));
    // Rows alone set no goals: the draft is still empty, its sum is 0 and all 100 points are
    // missing.
    EXPECT_FALSE(salvavel(f));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("detalhe"))->text(), QStringLiteral("100 points missing"));

    ASSERT_TRUE(visivel(f, "deHoje"));
    f->findChild<BotaoAcao*>(QStringLiteral("deHoje"))->click();
    // Taking over today's shares gives 50 + 25 + 25 = 100, which enables Save and makes the offer
    // disappear.
    EXPECT_EQ(f->rascunhos().alocacao.soma(), 100);
    EXPECT_FALSE(visivel(f, "deHoje"));
    EXPECT_TRUE(salvavel(f));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("meta.Ações"))->text(), QStringLiteral("50"));
    EXPECT_EQ(f->findChild<QSlider*>(QStringLiteral("slider.Ações"))->value(), 50);

    // The slider and the field edit the same goal.
    auto* campo = f->findChild<QLineEdit*>(QStringLiteral("meta.FIIs"));
    // Setting the text from code doesn't emit editingFinished, so the signal is sent by hand to
    // commit the edit. The 150 is then capped at 100, and the slider has to follow.
    campo->setText(QStringLiteral("150"));
    Q_EMIT campo->editingFinished();
    passarEventos();
    EXPECT_EQ(f->rascunhos().alocacao.valores.value(QStringLiteral("FIIs")), 100);
    EXPECT_EQ(f->findChild<QSlider*>(QStringLiteral("slider.FIIs"))->value(), 100);
    // sliderMoved stands for a drag by the user. Dragging to 0 takes the class out of the draft;
    // the key must be gone, not kept with a zero.
    Q_EMIT f->findChild<QSlider*>(QStringLiteral("slider.FIIs"))->sliderMoved(0);
    passarEventos();
    EXPECT_FALSE(f->rascunhos().alocacao.valores.contains(QStringLiteral("FIIs")));
}

TEST_F(FolhaMetasTest, AnEmptyPortfolioOffersEveryClassInTheFixedOrder)
{
    // With no assets there are no shares to rank or to take over, so the sheet starts without rows
    // and with just the button that reveals the classes.
    auto* f = abrirMetas({}, MetasCarteira {}, AbaMetas::alocacao);
    EXPECT_TRUE(f->findChildren<QSlider*>().isEmpty());
    EXPECT_FALSE(visivel(f, "deHoje"));
    auto* outras = f->findChild<BotaoAcao*>(QStringLiteral("outras"));
    ASSERT_TRUE(outras);
    // The names every other screen gives the classes, in the fixed order.
    EXPECT_EQ(outras->text(),
        QStringLiteral("Show the other classes (Stocks, REITs, ETFs, BDRs, Fixed Income, Funds, Crypto, Other)"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("texto"))->text(), QStringLiteral("Sum: 0%"));
    outras->click();
    passarEventos();
    EXPECT_EQ(f->findChildren<QSlider*>().size(), 8);
    EXPECT_FALSE(visivel(f, "outras"));
    // Each row too, and what a screen reader says of its controls; the
    // controls keep the stored keys.
    QStringList textos;
    // Hidden labels are left out, because the checks below concern only what the user can read.
    for (const QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisibleTo(f))
            textos.append(l->text());
    for (const QString& classe : CarteiraStore::classesAlocacao()) {
        const QString nome = Posicoes::nomeClasse(classe);
        auto* slider = f->findChild<QSlider*>(QStringLiteral("slider.") + classe);
        ASSERT_TRUE(slider) << classe.toStdString();
        EXPECT_EQ(slider->accessibleName(), QStringLiteral("Goal for ") + nome);
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("meta.") + classe)->accessibleName(),
            QStringLiteral("Goal for ") + nome);
        EXPECT_TRUE(textos.contains(nome)) << nome.toStdString();
        // Where the shown name and the stored key are the same word, the key is rightly on screen,
        // so its absence is checked only when they differ.
        if (nome != classe) {
            EXPECT_FALSE(textos.contains(classe)) << classe.toStdString();
        }
    }
    // A class that isn't held shows a dash, not 0,0%.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("hoje.Cripto"))->text(), QStringLiteral("—"));
}

// The mend, flagged: Save writes the visible tab alone, and the sheet says
// what it leaves behind.
TEST_F(FolhaMetasTest, SavingOneTabSaysWhatTheOthersLoseAndWritesOnlyItsGoal)
{
    MetasCarteira metas = Amostras::metas(1'500'000);
    // A zero income goal exists, so it can be removed, but zero isn't an amount Save accepts. That
    // is why Remove shows while Save stays disabled until 5.000 is typed.
    metas.renda_mensal = 0;
    auto* f = abrirMetas(carteira(), metas, AbaMetas::renda);
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("renda"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(visivel(f, "remover"));
    EXPECT_FALSE(salvavel(f));
    digitar(f, "renda", QStringLiteral("5.000"));
    EXPECT_TRUE(salvavel(f));

    // The tab picker opens on the sheet's tab and switches it on a click.
    auto* abas = f->findChild<SeletorSegmentado*>(QStringLiteral("abas"));
    EXPECT_EQ(abas->atual(), QStringLiteral("renda"));
    abas->segmentos().first()->click();
    EXPECT_EQ(f->aba(), AbaMetas::patrimonio);
    // The stored goal fills the field as plain digits, while the grouped "2.000.000" typed below
    // is read as the same kind of amount.
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("patrimonio"))->text(), QStringLiteral("1500000"));
    ASSERT_TRUE(visivel(f, "outrasAbas"));
    EXPECT_EQ(f->findChild<LinhaSimbolo*>(QStringLiteral("outrasAbas"))->texto(),
        QStringLiteral("Save keeps this tab’s goal only. What you changed under Income isn’t saved."));
    digitar(f, "patrimonio", QStringLiteral("2.000.000"));
    // Return in the field saves just as the button would. The sheet closing is the sign that the
    // write has ended, so the API is read only after that.
    QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("patrimonio")), Qt::Key_Return);
    ESPERAR_QUE(!navegacao.folha());
    ASSERT_EQ(api->metasSalvas.size(), 1);
    EXPECT_EQ(api->metasSalvas.first().patrimonio, MudancaPatrimonio::definir(2'000'000));
    // The edited income must go out as "keep", not as 5.000, and the allocation as nullopt, which
    // leaves it alone.
    EXPECT_EQ(api->metasSalvas.first().renda, MudancaPatrimonio::manter());
    EXPECT_EQ(api->metasSalvas.first().alocacao, std::nullopt);
}

TEST_F(FolhaMetasTest, RemoveWritesOnlyTheVisibleGoal)
{
    auto* f = abrirMetas(carteira(),
        Amostras::metas(1'000'000, { { QStringLiteral("Ações"), 70 }, { QStringLiteral("FIIs"), 30 } }), AbaMetas::alocacao);
    ASSERT_TRUE(visivel(f, "remover"));
    f->findChild<QPushButton*>(QStringLiteral("remover"))->click();
    ESPERAR_QUE(!navegacao.folha());
    ASSERT_EQ(api->metasSalvas.size(), 1);
    // An empty map removes the allocation goal, whereas nullopt would leave it unchanged; the two
    // must not be confused.
    EXPECT_EQ(api->metasSalvas.first().alocacao, (QMap<QString, qint64> {}));
    EXPECT_EQ(api->metasSalvas.first().patrimonio, MudancaPatrimonio::manter());
}

// The mend, flagged: a class outside the list counts in the sum and has no
// row; the sheet says why such a goal cannot be saved.
TEST_F(FolhaMetasTest, AClassOutsideTheListIsFlaggedAndItsGoalIsRefused)
{
    auto* f = abrirMetas(carteira(),
        Amostras::metas(std::nullopt, { { QStringLiteral("Ações"), 90 }, { QStringLiteral("Imóveis"), 10 } }),
        AbaMetas::alocacao);
    EXPECT_EQ(f->rascunhos().alocacao.soma(), 100);
    EXPECT_EQ(f->findChild<QSlider*>(QStringLiteral("slider.Imóveis")), nullptr);
    ASSERT_TRUE(visivel(f, "desconhecidas"));
    EXPECT_TRUE(f->findChild<LinhaSimbolo*>(QStringLiteral("desconhecidas"))->texto().startsWith(QStringLiteral("Imóveis isn’t")));
    // 90 + 10 reaches 100, so the button is enabled; the refusal comes only when saving is tried.
    ASSERT_TRUE(salvavel(f));
    f->salvar();
    // The sheet is expected to stay open, so the wait is on the end of the save and not on the
    // sheet closing.
    ESPERAR_QUE(!f->salvando());
    passarEventos();
    EXPECT_TRUE(navegacao.folha());
    EXPECT_EQ(f->findChild<LinhaSimbolo*>(QStringLiteral("erro"))->texto(), QStringLiteral("Check the allocation goal and try again."));
    EXPECT_TRUE(api->metasSalvas.isEmpty());
}

TEST_F(FolhaMetasTest, TheIncomeAverageFollowsHiddenValues)
{
    // abrirMetas isn't used here because the dividends answer has to be in place before the load,
    // and hiding has to be on before the sheet opens.
    conta(carteira());
    ProventosResposta proventos;
    proventos.resumo.emplace();
    proventos.resumo->media_mensal = 812.5;
    api->proventosR.sempre(proventos);
    EXPECT_TRUE(esperar(store->carregar()).ok());
    Privacidade::definir(true);
    auto* f = abrir<FolhaMetas>(Folha::metas(AbaMetas::renda));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("media"))->text(),
        QStringLiteral("Today: R$ ••• per month on average (last 12 months)."));
}

} // namespace

namespace {

// Counts exact matches only. QColor::rgb() ignores transparency, and the blended pixels at the
// edges of letters don't match, so a label counts through its fully covered pixels.
int pixelsDaCor(const QImage& imagem, const QColor& cor)
{
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            n += imagem.pixelColor(x, y).rgb() == cor.rgb();
    return n;
}

} // namespace

// "Remove Goal" is a destructive action: its label is in the loss colour on
// the capsule the application's style draws, in both schemes.
TEST_F(FolhaMetasTest, RemoveGoalReadsInTheLossColour)
{
    // Lives until the end of the test and is created before the sheet, so the button is both built
    // and painted while it is in place.
    ComEstilo estilo;
    auto* f = abrirMetas(carteira(), Amostras::metas(1'000'000), AbaMetas::patrimonio);
    auto* remover = f->findChild<QPushButton*>(QStringLiteral("remover"));
    ASSERT_TRUE(visivel(f, "remover"));
    for (const bool escuro : { false, true }) {
        // The palette set on the sheet passes down to its children; events run before the grab so
        // that the button has taken the new scheme.
        f->setPalette(TemaAplicacao::paleta(escuro));
        passarEventos();
        const QImage imagem = remover->grab().toImage();
        EXPECT_GT(pixelsDaCor(imagem, escuro ? CarteiraTheme::perda().escuro : CarteiraTheme::perda().claro), 0)
            << "dark " << escuro;
        // No pixel in the other colour may remain, which shows that the label changed colour as a
        // whole rather than in part.
        EXPECT_EQ(pixelsDaCor(imagem, escuro ? CarteiraTheme::tinta().escuro : CarteiraTheme::tinta().claro), 0)
            << "dark " << escuro;
    }
}
