#include "Janela/ConteudoJanela.h"

#include "ArvoreAcessivel.h"
#include "Componentes/Adiado.h"
#include "Componentes/FaixaErro.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/Preparavel.h"
#include "Componentes/Rodape.h"
#include "Entrada/TelaSemConta.h"
#include "FixturaJanela.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Modo = CarteiraStore::Modo;

class ConteudoJanelaTest : public FixturaJanela {
protected:
    // A window without pages: each page stands in as a label with its title.
    ConteudoJanelaTest()
    {
        fabricas.pagina = [](Pagina p, QWidget* pai) -> QWidget* { return new QLabel(p.titulo(), pai); };
    }
    ConteudoJanela& host() { return *controller->conteudo(); }
    // Gives an empty text when there is no page or the page is not a label, so a test can poll it
    // while the page changes.
    QString tituloDaPagina()
    {
        auto* slot = qobject_cast<QLabel*>(host().pagina());
        return slot ? slot->text() : QString();
    }
    // Finds the button by object name, which leaves its text and role free to be checked on their
    // own. The result is null when the box has no such button.
    static QAbstractButton* botao(QMessageBox* caixa, const char* nome)
    {
        return caixa->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    }
};

TEST_F(ConteudoJanelaTest, EachPageShowsInItsSlotAndSwitchingReplacesIt)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    for (Pagina p : Pagina::todos()) {
        navegacao.ir(p);
        ESPERAR_IGUAL(tituloDaPagina(), p.titulo());
        // The host gives the page widget this name; the label made by the builder has none of its
        // own.
        EXPECT_EQ(host().pagina()->objectName(), QStringLiteral("carteira.pagina.") + p.rawValue());
        EXPECT_EQ(host().telaSemConta(), nullptr);
    }
    // Hiding values starts the page over.
    QPointer<QWidget> antes = host().pagina();
    preferencias.definirOcultarValores(true);
    ESPERAR_QUE(antes.isNull());
    // Alerts was the last page visited in the loop, so it is the one built again. The cleared
    // pointer above shows that the old widget was really deleted.
    EXPECT_EQ(tituloDaPagina(), QStringLiteral("Alerts"));
}

TEST_F(ConteudoJanelaTest, OnlyNewsAndDividendsTellInTheFooterWhenTheyWereUpdated)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // Without an update time no page could show one, and the false cases below would pass for the
    // wrong reason.
    ASSERT_TRUE(store->atualizadoEm().has_value());
    const struct {
        Pagina pagina;
        bool atualizado;
    } casos[] = {
        { Pagina::resumo, false },
        { Pagina::noticias, true },
        { Pagina::carteira, false },
        { Pagina::proventos, true },
        { Pagina::patrimonio, false },
        { Pagina::avisos, false },
    };
    for (const auto& c : casos) {
        navegacao.ir(c.pagina);
        ESPERAR_IGUAL(tituloDaPagina(), c.pagina.titulo());
        const auto* rodape = host().findChild<Rodape*>();
        ASSERT_NE(rodape, nullptr);
        // Moving between pages must not leave a second footer behind.
        EXPECT_EQ(host().findChildren<Rodape*>().size(), 1);
        const QStringList textos = rodape->itensAtuais().textos;
        ASSERT_FALSE(textos.isEmpty());
        // Comparing the two booleans checks both ways: the text leads where it is expected and
        // does not lead elsewhere.
        EXPECT_EQ(textos.first() == QStringLiteral("Updated just now"), c.atualizado)
            << c.pagina.rawValue().toStdString();
        EXPECT_EQ(textos.last(), QStringLiteral("B3 · information, not investment advice"));
    }
}

TEST_F(ConteudoJanelaTest, APageBuilderFillsTheSlotOfItsPage)
{
    QList<Pagina> pedidas;
    // Records each request and declines all pages but Portfolio, so the test sees both what was
    // asked for and what a null result leads to.
    fabricas.pagina = [&pedidas](Pagina p, QWidget* pai) -> QWidget* {
        pedidas.append(p);
        if (p != Pagina::carteira)
            return nullptr;
        auto* w = new QLabel(QStringLiteral("the positions"), pai);
        return w;
    };
    navegacao.definirPagina(Pagina::carteira);
    abrir();
    EXPECT_NE(qobject_cast<QLabel*>(host().pagina()), nullptr);
    // A page its builder cannot make leaves the slot blank.
    navegacao.ir(Pagina::resumo);
    ESPERAR_IGUAL(host().pagina()->objectName(), QStringLiteral("carteira.pagina.resumo"));
    // The slot still holds a named widget when the builder returns null, only an empty one that is
    // no label.
    EXPECT_EQ(qobject_cast<QLabel*>(host().pagina()), nullptr);
    EXPECT_TRUE(host().pagina()->findChildren<QWidget*>().isEmpty());
    // The builder is asked once for the page on show at opening and once for the page visited, not
    // for the rest.
    EXPECT_EQ(pedidas, QList<Pagina>({ Pagina::carteira, Pagina::resumo }));
}

// A page that names itself and counts its redraws, which it asks for on
// every change of the portfolio, as the pages do.
class PaginaContada final : public QLabel {
public:
    // The text carries both the page name and PETR4, so a search of the accessibility tree or of
    // the labels finds this page if it is still within reach.
    PaginaContada(Pagina p, CarteiraStore& store, QWidget* pai)
        : QLabel(QStringLiteral("page ") + p.rawValue() + QStringLiteral(" PETR4"), pai)
    {
        // Passing this as context ends the connection when the page is deleted, so a later change
        // cannot call into a destroyed page.
        connect(&store, &CarteiraStore::carteiraMudou, this, [this] { redesenho.pedir(); });
    }
    int redesenhos = 0;
    // Requests do not redraw at once. On a hidden page they wait and merge into one redraw when it
    // shows, which the counts of the test below depend on.
    Adiado redesenho { this, [this] { ++redesenhos; } };
};

// Built pages are kept: a page shown again is the same page, built once;
// the others are out of sight, out of the accessibility tree, and do nothing
// on a change until they show again. The window can prepare them ahead.
TEST_F(ConteudoJanelaTest, BuiltPagesAreKeptOutOfSightAndPreparedAhead)
{
    QList<Pagina> pedidas;
    fabricas.pagina = [this, &pedidas](Pagina p, QWidget* pai) -> QWidget* {
        pedidas.append(p);
        return new PaginaContada(p, *store, pai);
    };
    navegacao.definirPagina(Pagina::carteira);
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // Overview and Portfolio are both visited again, so a host that rebuilt pages would show up as
    // extra entries in pedidas.
    for (Pagina p : { Pagina::resumo, Pagina::carteira, Pagina::resumo, Pagina::noticias, Pagina::carteira }) {
        navegacao.ir(p);
        // pagina() is the widget on show, while paginaFeita() looks up the kept widget of a page
        // and is null if that was not built. Their equality marks the end of the switch.
        ESPERAR_IGUAL(host().pagina(), host().paginaFeita(p));
    }
    EXPECT_EQ(pedidas, QList<Pagina>({ Pagina::carteira, Pagina::resumo, Pagina::noticias }));
    auto* carteira = dynamic_cast<PaginaContada*>(host().paginaFeita(Pagina::carteira));
    auto* resumo = dynamic_cast<PaginaContada*>(host().paginaFeita(Pagina::resumo));
    ASSERT_TRUE(carteira && resumo);
    EXPECT_TRUE(carteira->isVisible());
    EXPECT_FALSE(resumo->isVisible());
    // The tree is read while Overview is built but hidden: hiding it must also take it away from a
    // screen reader.
    const ArvoreAcessivel arvore = ArvoreAcessivel::de(controller->window());
    EXPECT_TRUE(arvore.alcanca(carteira));
    EXPECT_FALSE(arvore.alcanca(resumo));
    EXPECT_FALSE(arvore.menciona(QStringLiteral("page resumo")));

    // Three reloads: the page on show follows each, the others none.
    for (double preco : { 13.0, 14.0, 15.0 }) {
        // The price differs in each round, so each load brings a real change of the portfolio.
        api->carteiraR.sempre(Posicao::carteira({ Posicao::bolsa("PETR4", 100, preco) }));
        ASSERT_TRUE(esperar(store->carregar()).ok());
        // Lets the redraw of this load run before the next one starts. Otherwise the three
        // requests could merge and the count would not reach 3.
        passarEventos();
    }
    EXPECT_EQ(carteira->redesenhos, 3);
    EXPECT_EQ(resumo->redesenhos, 0);
    navegacao.ir(Pagina::resumo);
    ESPERAR_IGUAL(host().pagina(), static_cast<QWidget*>(resumo));
    // The three changes missed while hidden cost a single redraw on return.
    EXPECT_EQ(resumo->redesenhos, 1);

    // Prepared: every page the sidebar lists is built, out of sight.
    host().prepararPaginas();
    // Preparation runs from the event loop, so the pages are awaited here, not expected on return
    // from the call.
    ESPERAR_QUE(host().paginaFeita(Pagina::patrimonio) && host().paginaFeita(Pagina::proventos));
    for (Pagina p : Pagina::visiveis(*store))
        EXPECT_NE(host().paginaFeita(p), nullptr) << p.rawValue().toStdString();
    // Building ahead must not change the page on show, nor build Overview a second time, as the
    // last count checks.
    EXPECT_EQ(host().pagina(), static_cast<QWidget*>(resumo));
    EXPECT_FALSE(host().paginaFeita(Pagina::proventos)->isVisible());
    EXPECT_EQ(pedidas.count(Pagina::resumo), 1);
}

// A page with early work of its own (like Net worth's loads) and a part
// that counts the sizes it was given.
class PaginaPreparavel final : public QWidget, public Preparavel {
public:
    // The part is created by its member initialiser before this body runs, so the layout can take
    // it here.
    explicit PaginaPreparavel(QWidget* pai) : QWidget(pai)
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(parte);
    }
    // Returning false says that there is no further step, so one round of preparation calls this
    // once.
    bool prepararPasso() override
    {
        ++preparos;
        // Once true it stays true: a single step taken while visible is enough to fail the later
        // check.
        visivelAoPreparar = visivelAoPreparar || isVisible();
        return false;
    }
    // The hook for the pass that runs ahead of the first load. It is counted apart from
    // prepararPasso, so a test can tell which pass reached the page.
    void adiantar() override { ++adiantados; }

    class Parte final : public QWidget {
    public:
        using QWidget::QWidget;
        int redimensionamentos = 0;

    protected:
        // Counts the size changes delivered to a child of the page. A child already laid out at
        // its final size gets no more of them, which makes the cost of a first visit visible.
        void resizeEvent(QResizeEvent*) override { ++redimensionamentos; }
    };
    Parte* parte = new Parte(this);
    int preparos = 0;
    int adiantados = 0;
    bool visivelAoPreparar = false;
};

// What else the window prepares (the inspector column): counts its steps.
class OutroPreparavel final : public QWidget, public Preparavel {
public:
    // True asks for another step, false ends the round. Steps 1 and 2 return true and false, and
    // so do 3 and 4, so the total is 2 after one round and 4 after two.
    bool prepararPasso() override
    {
        ++passos;
        return passos % 2 == 1; // two steps per round
    }
    // Only counts the restart and leaves passos as it is, so the step total keeps growing over
    // both passes.
    void recomecar() override { ++recomecos; }
    int passos = 0;
    int recomecos = 0;
};

// Each page the sidebar lists but Portfolio (the one on show), as built.
QList<std::pair<Pagina, PaginaPreparavel*>> foraDeVista(ConteudoJanela& host, const CarteiraStore& store)
{
    // A page not built yet is listed with a null pointer, so callers can check for absence as well
    // as for the built page.
    QList<std::pair<Pagina, PaginaPreparavel*>> paginas;
    for (Pagina p : Pagina::visiveis(store))
        if (p != Pagina::carteira)
            paginas.append({ p, dynamic_cast<PaginaPreparavel*>(host.paginaFeita(p)) });
    return paginas;
}

// Prepared, every page never shown does its early work once, out of sight,
// and is laid out at the size it will show at: a first visit resizes
// nothing. The page on show is not prepared.
TEST_F(ConteudoJanelaTest, PreparedPagesDoTheirEarlyWorkOnceAndAreLaidOutBeforeTheirFirstVisit)
{
    fabricas.pagina = [](Pagina, QWidget* pai) -> QWidget* { return new PaginaPreparavel(pai); };
    navegacao.definirPagina(Pagina::carteira);
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // With nothing asked for yet, preparation already counts as finished. The wait below therefore
    // has meaning only after prepararPaginas has been called.
    EXPECT_TRUE(host().preparacaoConcluida());
    host().prepararPaginas();
    ESPERAR_QUE(host().preparacaoConcluida());
    auto* carteira = dynamic_cast<PaginaPreparavel*>(host().paginaFeita(Pagina::carteira));
    ASSERT_TRUE(carteira);
    EXPECT_EQ(carteira->preparos, 0);
    // The page on show gives the reference size, since the hidden pages must be laid out for the
    // same area.
    const QSize tamanho = carteira->size();
    for (const auto& [p, pagina] : foraDeVista(host(), *store)) {
        ASSERT_TRUE(pagina) << p.rawValue().toStdString();
        EXPECT_EQ(pagina->preparos, 1) << p.rawValue().toStdString();
        EXPECT_FALSE(pagina->visivelAoPreparar);
        EXPECT_FALSE(pagina->isVisible());
        EXPECT_EQ(pagina->size(), tamanho) << p.rawValue().toStdString();
        const int antes = pagina->parte->redimensionamentos;
        // At least one resize must come before the visit; otherwise an unchanged count could also
        // mean that the child was never laid out.
        EXPECT_GE(antes, 1);
        navegacao.ir(p);
        ESPERAR_IGUAL(host().pagina(), static_cast<QWidget*>(pagina));
        passarEventos();
        // The same count after the visit means that showing the page had no layout left to do.
        EXPECT_EQ(pagina->parte->redimensionamentos, antes) << p.rawValue().toStdString();
    }
    // Visits and reloads prepare nothing again.
    ASSERT_TRUE(esperar(store->carregar()).ok());
    passarEventos();
    // At most one, not exactly one: Portfolio was on show during the preparation and still has
    // none.
    for (Pagina p : Pagina::visiveis(*store))
        EXPECT_LE(dynamic_cast<PaginaPreparavel*>(host().paginaFeita(p))->preparos, 1);
}

// Started from the snapshot while a slow server holds the first load, every
// page is built and laid out at its showing size out of sight, without its
// own early work (a page's loads wait for the first load); the preparation
// after the load does that work once. Without data on screen nothing is
// built ahead: skeletons would only be built again.
TEST_F(ConteudoJanelaTest, AheadOfTheFirstLoadPagesAreLaidOutFromTheDataOnScreenWithoutTheirOwnWork)
{
    fabricas.pagina = [](Pagina, QWidget* pai) -> QWidget* { return new PaginaPreparavel(pai); };
    navegacao.definirPagina(Pagina::carteira);
    // Made by hand and not loaded, so that the window opens without data; the ASSERT below guards
    // this starting point.
    store = std::make_unique<CarteiraStore>(std::shared_ptr<CarteiraService>(api), Modo::conta, nullptr,
        std::nullopt, padroes, relogio.relogio(), fabrica);
    api->respostasPadrao();
    servir(*api, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    abrir();
    ASSERT_FALSE(store->temDados());
    // The first call comes before there is any data and must build nothing, so each page in the
    // list is still null.
    host().adiantarPaginas();
    passarEventos();
    for (const auto& [p, pagina] : foraDeVista(host(), *store))
        EXPECT_EQ(pagina, nullptr) << p.rawValue().toStdString();

    ASSERT_TRUE(esperar(store->carregar()).ok());
    OutroPreparavel outro;
    host().prepararTambem(&outro);
    // The same call now finds data on screen and does its work in steps. Its end is reported by
    // adiantamentoConcluido, separately from the end of the later preparation.
    host().adiantarPaginas();
    ESPERAR_QUE(host().adiantamentoConcluido());
    // The inspector is stepped ahead too.
    EXPECT_EQ(outro.passos, 2);
    // The pass ahead only steps the registered object; starting it over is left to the preparation
    // after the load.
    EXPECT_EQ(outro.recomecos, 0);
    auto* carteira = dynamic_cast<PaginaPreparavel*>(host().paginaFeita(Pagina::carteira));
    ASSERT_TRUE(carteira);
    const QSize tamanho = carteira->size();
    QHash<Pagina, int> redimensionamentos;
    for (const auto& [p, pagina] : foraDeVista(host(), *store)) {
        ASSERT_TRUE(pagina) << p.rawValue().toStdString();
        // The pass ahead calls adiantar once and leaves prepararPasso alone; the next pass must do
        // the reverse.
        EXPECT_EQ(pagina->preparos, 0) << p.rawValue().toStdString();
        EXPECT_EQ(pagina->adiantados, 1) << p.rawValue().toStdString();
        EXPECT_FALSE(pagina->isVisible());
        EXPECT_EQ(pagina->size(), tamanho) << p.rawValue().toStdString();
        EXPECT_GE(pagina->parte->redimensionamentos, 1);
        // Keeps the count of each page from this point, to be compared after the preparation and
        // again after a visit.
        redimensionamentos.insert(p, pagina->parte->redimensionamentos);
    }

    // The second pass reuses the pages already built and only adds their own early work.
    host().prepararPaginas();
    ESPERAR_QUE(host().preparacaoConcluida());
    // What the load brought: the inspector starts over, once.
    EXPECT_EQ(outro.recomecos, 1);
    // Two steps ahead of the load plus two after the restart.
    EXPECT_EQ(outro.passos, 4);
    for (const auto& [p, pagina] : foraDeVista(host(), *store)) {
        EXPECT_EQ(pagina->preparos, 1) << p.rawValue().toStdString();
        EXPECT_EQ(pagina->adiantados, 1) << p.rawValue().toStdString();
        // Laid out once, ahead: the preparation and a first visit resize nothing.
        navegacao.ir(p);
        ESPERAR_IGUAL(host().pagina(), static_cast<QWidget*>(pagina));
        passarEventos();
        EXPECT_EQ(pagina->parte->redimensionamentos, redimensionamentos.value(p))
            << p.rawValue().toStdString();
    }
}

// Locked, no page is readable, not even one out of sight; signed out, every
// page of the account is gone.
TEST_F(ConteudoJanelaTest, KeptPagesAreCoveredByTheLockAndGoAtSignOut)
{
    fabricas.pagina = [this](Pagina p, QWidget* pai) -> QWidget* { return new PaginaContada(p, *store, pai); };
    // The preference is set before the window opens, so that the later call to travar finds the
    // lock switched on.
    preferencias.definirTravarComTouchID(true);
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    host().prepararPaginas();
    ESPERAR_QUE(host().paginaFeita(Pagina::proventos) && host().paginaFeita(Pagina::noticias));
    bloqueio.travar();
    // The tree is taken anew after locking. The pages carry PETR4 in their text, so one page still
    // within reach would be found.
    const ArvoreAcessivel travada = ArvoreAcessivel::de(controller->window());
    EXPECT_FALSE(travada.menciona(QStringLiteral("PETR4")));
    for (Pagina p : Pagina::todos()) {
        // The loop covers pages that may not have been built, such as Alerts, and these have no
        // widget to check.
        if (QWidget* w = host().paginaFeita(p)) {
            EXPECT_FALSE(w->isVisible()) << p.rawValue().toStdString();
        }
    }
    // Unlocking asks for authentication first; only then is there a request for the accepted
    // answer below to settle.
    bloqueio.destravar();
    autenticador.aceitar();
    ESPERAR_QUE(!bloqueio.travada());

    // Collected before signing out, because afterwards the host no longer has the pages to ask
    // for.
    QList<QPointer<QWidget>> feitas;
    for (Pagina p : Pagina::todos())
        feitas.append(host().paginaFeita(p));
    ASSERT_TRUE(esperar(store->sair()));
    passarEventos();
    // Null shows deletion, which is stronger than hidden: data of the ended account must not
    // remain in a widget.
    for (const QPointer<QWidget>& w : feitas)
        EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(ArvoreAcessivel::de(controller->window()).menciona(QStringLiteral("PETR4")));
}

TEST_F(ConteudoJanelaTest, SignedOutShowsOnlyTheScreenAndTheDemoReplacesIt)
{
    criarStore(Modo::semConta);
    abrir();
    ASSERT_NE(host().telaSemConta(), nullptr);
    EXPECT_TRUE(host().telaSemConta()->isVisible());
    // The page container stays in the window and is only hidden, so it can still be found by name
    // here and is visible again once the demo starts.
    EXPECT_FALSE(host().findChild<QWidget*>(QStringLiteral("carteira.conteudo.pagina"))->isVisible());

    // Modal content still presents over it.
    navegacao.definirErroAcao(QStringLiteral("Something failed"));
    ESPERAR_QUE(host().alertaErro() != nullptr);
    // Accepting the alert also clears the error in the navigation state, or it would still be
    // pending.
    host().alertaErro()->accept();
    ESPERAR_IGUAL(navegacao.erroAcao(), std::nullopt);

    auto* demo = host().telaSemConta()->findChild<QAbstractButton*>(QStringLiteral("entrada.demo"));
    ASSERT_NE(demo, nullptr);
    demo->click();
    ESPERAR_IGUAL(store->modo(), CarteiraStore::Modo(Modo::demonstracao));
    ESPERAR_IGUAL(host().telaSemConta(), nullptr);
    EXPECT_TRUE(host().findChild<QWidget*>(QStringLiteral("carteira.conteudo.pagina"))->isVisible());
    // The demo opens on the page held by the navigation state, whichever it is.
    EXPECT_EQ(tituloDaPagina(), navegacao.pagina().titulo());
}

// The page of an account that ended goes with it: nothing of it stays
// behind the signed-out screen, not even for a screen reader.
TEST_F(ConteudoJanelaTest, SigningOutTakesThePageAway)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // Watches the page through its deletion; a plain pointer could not tell a deleted page from a
    // hidden one.
    QPointer<QWidget> pagina = host().pagina();
    ASSERT_TRUE(pagina);
    ASSERT_TRUE(esperar(store->sair()));
    passarEventos();
    EXPECT_FALSE(pagina);
    EXPECT_EQ(host().pagina(), nullptr);
    // Searches all descendants of the host, so a label left outside the page slot would be found
    // as well.
    for (const QLabel* l : host().findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QLatin1String("PETR4"))) << l->text().toStdString();
}

TEST_F(ConteudoJanelaTest, TheErrorStripShowsThePagesOwnErrorWhileItHasItsData)
{
    // The first load succeeds and gives each section its data. The failures come in later loads,
    // since the strip is meant for errors over data already on screen.
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // Dividends and news fail on a second load, then the portfolio on a third.
    api->proventosR.sempre(falha(FalhaServico(ApiErro::http(502))));
    api->noticiasR.sempre(falha(FalhaServico(ApiErro::http(503))));
    ASSERT_TRUE(esperar(store->carregar()).ok());
    api->carteiraR.sempre(falha(FalhaServico(ApiErro::http(500))));
    ASSERT_TRUE(esperar(store->carregar()).ok());
    // Checks the starting point: three errors at once, each with its data still there. With a part
    // missing, the choices below would prove nothing.
    ASSERT_TRUE(store->erro() && store->erroProventos() && store->erroNoticias());
    ASSERT_TRUE(store->temDados() && store->temProventos() && store->temNoticias());

    // News and Dividends have errors of their own and show those; the other pages share the
    // portfolio's. The three status codes differ, so the errors come from different failures.
    EXPECT_EQ(ConteudoJanela::faixaErro(*store, Pagina::noticias), store->erroNoticias());
    EXPECT_EQ(ConteudoJanela::faixaErro(*store, Pagina::proventos), store->erroProventos());
    for (Pagina p : { Pagina::resumo, Pagina::carteira, Pagina::patrimonio, Pagina::avisos })
        EXPECT_EQ(ConteudoJanela::faixaErro(*store, p), store->erro());

    navegacao.ir(Pagina::noticias);
    auto* faixa = host().findChild<FaixaErro*>();
    ASSERT_NE(faixa, nullptr);
    ESPERAR_IGUAL(faixa->mensagem()->text(), *store->erroNoticias());
    EXPECT_TRUE(faixa->isVisible());

    // Closing on the News page clears the portfolio and dividends errors too.
    faixa->botaoFechar()->click();
    EXPECT_EQ(store->erro(), std::nullopt);
    EXPECT_EQ(store->erroProventos(), std::nullopt);
    EXPECT_EQ(store->erroNoticias(), std::nullopt);
    // The errors are cleared at once in the store, but the strip hides only after the change has
    // reached it.
    ESPERAR_QUE(!faixa->isVisible());

    // Try Again reloads.
    api->carteiraR.sempre(Posicao::carteira({ Posicao::bolsa("PETR4") }));
    ASSERT_TRUE(esperar(store->carregar()).ok());
    api->carteiraR.sempre(falha(FalhaServico(ApiErro::http(500))));
    ASSERT_TRUE(esperar(store->carregar()).ok());
    ESPERAR_QUE(faixa->isVisible());
    // The count before the click is kept because earlier loads already called the service; only
    // the difference matters.
    const int cargas = api->carteiraR.chamadas();
    faixa->botaoTentar()->click();
    // Checked without waiting, so the request must leave during the click itself.
    EXPECT_EQ(api->carteiraR.chamadas(), cargas + 1);
}

TEST_F(ConteudoJanelaTest, NothingLoadedMeansNoStripWhateverTheError)
{
    criarStore(Modo::conta);
    // A store of its own whose first and only load fails: it has an error but no data. No window
    // is needed, as faixaErro is static.
    CarteiraStore nova(api, Modo::conta, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
    api->carteiraR.sempre(falha(FalhaServico(ApiErro::http(500))));
    ASSERT_TRUE(esperar(nova.carregar()).ok());
    ASSERT_TRUE(nova.erro().has_value());
    ASSERT_FALSE(nova.temDados());
    // Without data even News and Dividends give no strip.
    for (Pagina p : Pagina::todos())
        EXPECT_EQ(ConteudoJanela::faixaErro(nova, p), std::nullopt);
}

TEST_F(ConteudoJanelaTest, SheetsPresentByIdentityAndClosingClearsTheState)
{
    fabricas.folha = [](const Folha& f, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // The sheet's identity goes into its title, so the test can tell which request the open
        // dialog came from.
        d->setWindowTitle(f.id());
        return d;
    };
    abrir();
    navegacao.definirFolha(Folha::adicionar(TipoCadastro::bolsa));
    // The sheet is there as soon as the state is set, without a turn of the event loop.
    ASSERT_NE(host().folha(), nullptr);
    EXPECT_EQ(host().folha()->windowTitle(), QStringLiteral("adicionar-bolsa"));
    EXPECT_TRUE(host().folha()->isVisible());
    EXPECT_EQ(host().folha()->windowModality(), Qt::WindowModal);

    // Another sheet replaces it; the state keeps the new one.
    QPointer<QDialog> primeira = host().folha();
    navegacao.definirFolha(Folha::importar());
    ASSERT_NE(host().folha(), nullptr);
    EXPECT_EQ(host().folha()->windowTitle(), QStringLiteral("importar"));
    // The old dialog may be deleted later or just hidden; either is accepted as long as the user
    // no longer sees it.
    ESPERAR_QUE(primeira.isNull() || !primeira->isVisible());
    // Closing the replaced sheet must not clear the state, which by now asks for the new one.
    EXPECT_EQ(navegacao.folha(), Folha::importar());

    // The user closes it.
    host().folha()->reject();
    // Here the path runs the other way: the dialog closes first and the state follows, or the
    // sheet would still count as open.
    EXPECT_EQ(navegacao.folha(), std::nullopt);
    EXPECT_EQ(host().folha(), nullptr);

    // The state closes it.
    navegacao.definirFolha(Folha::metas(AbaMetas::renda));
    QPointer<QDialog> metas = host().folha();
    navegacao.definirFolha(std::nullopt);
    // The host forgets the sheet at once, while the dialog itself may take until later to go.
    EXPECT_EQ(host().folha(), nullptr);
    ESPERAR_QUE(metas.isNull() || !metas->isVisible());
}

TEST_F(ConteudoJanelaTest, TheSheetBuilderMakesTheSheets)
{
    QList<QString> pedidas;
    QPointer<QDialog> feita;
    fabricas.folha = [&pedidas, &feita](const Folha& f, QWidget* pai) -> QDialog* {
        pedidas.append(f.id());
        feita = new QDialog(pai);
        return feita;
    };
    abrir();
    navegacao.definirFolha(Folha::evento(QStringLiteral("PETR4")));
    // One change of state leads to exactly one call of the builder.
    EXPECT_EQ(pedidas, QList<QString>({ QStringLiteral("evento-PETR4") }));
    // The host keeps the very dialog that the builder returned, with no wrapper around it.
    EXPECT_EQ(host().folha(), feita.data());
}

TEST_F(ConteudoJanelaTest, TheRemovalConfirmationNamesThePosition)
{
    criarStore(Modo::conta,
        Posicao::carteira({ Posicao::bolsa("PETR4"),
            Posicao::deClasse("CDB-X", "Renda Fixa", QStringLiteral("CDB Banco X")),
            Posicao::deClasse("TESOURO", "Renda Fixa", QStringLiteral("tesouro")),
            Posicao::deClasse("FUNDO1", "Fundos"),
            Posicao::deClasse("BTC", "Cripto", QStringLiteral("Bitcoin")) }));
    Ativo comNome = Posicao::bolsa("VALE3");
    // Only the fixed income position with a real name uses it. "tesouro" differs from its ticker
    // only in case, FUNDO1 has no name, Bitcoin is not fixed income, and XPTO11 is not in the
    // portfolio; these fall back to the ticker.
    const struct {
        const char* ticker;
        const char* nome;
    } casos[] = {
        { "PETR4", "PETR4" },
        { "CDB-X", "CDB Banco X" },
        { "TESOURO", "TESOURO" },
        { "FUNDO1", "FUNDO1" },
        { "BTC", "BTC" },
        { "XPTO11", "XPTO11" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConteudoJanela::nomeParaRemover(*store, QString::fromLatin1(c.ticker)),
            QString::fromLatin1(c.nome))
            << c.ticker;

    abrir();
    navegacao.definirRemovendo(QStringLiteral("CDB-X"));
    QMessageBox* caixa = host().confirmacaoRemocao();
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->text(), QStringLiteral("Remove CDB Banco X from your portfolio?"));
    EXPECT_EQ(caixa->informativeText(), QStringLiteral("Its purchases and sales are removed too."));
    ASSERT_NE(botao(caixa, "remover"), nullptr);
    EXPECT_EQ(botao(caixa, "remover")->text(), QStringLiteral("Remove"));
    // The role marks the button as destructive to the platform's style, which may place it apart
    // from the others.
    EXPECT_EQ(caixa->buttonRole(botao(caixa, "remover")), QMessageBox::DestructiveRole);
}

TEST_F(ConteudoJanelaTest, RemoveRemovesThePositionAndThenItsSelection)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4"), Posicao::bolsa("BBAS3") }));
    navegacao.definirSelecao({ QStringLiteral("PETR4"), QStringLiteral("BBAS3") });
    Roteiro<Vazio> escrita;
    // An empty script has no answer ready, so the write stays pending until responder is called
    // and the state in between can be checked.
    api->escritaR = Roteiro<Vazio> {};
    navegacao.definirRemovendo(QStringLiteral("PETR4"));
    QMessageBox* caixa = host().confirmacaoRemocao();
    ASSERT_NE(caixa, nullptr);
    botao(caixa, "remover")->click();
    // The pending removal clears at once; the selection waits for the store.
    EXPECT_EQ(navegacao.removendo(), std::nullopt);
    // The request goes out during the click, and only for the position named in the question.
    EXPECT_EQ(api->escritas, QStringList({ QStringLiteral("remover PETR4") }));
    // Both are still selected: if the selection changed before the answer, a failed removal would
    // have lost it.
    EXPECT_EQ(navegacao.selecao().size(), 2);
    ASSERT_TRUE(api->escritaR.responder(Vazio {}));
    // Only the removed ticker leaves the selection; the other one stays.
    ESPERAR_IGUAL(navegacao.selecao(), QSet<QString>({ QStringLiteral("BBAS3") }));
    EXPECT_EQ(host().confirmacaoRemocao(), nullptr);
    EXPECT_EQ(navegacao.erroAcao(), std::nullopt);
}

TEST_F(ConteudoJanelaTest, CancellingOrClearingTheRemovalRemovesNothing)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    navegacao.definirRemovendo(QStringLiteral("PETR4"));
    botao(host().confirmacaoRemocao(), "cancelar")->click();
    // Cancelling must also clear the state, or the question would still count as open.
    EXPECT_EQ(navegacao.removendo(), std::nullopt);

    // Cleared elsewhere while the question is open: it closes and nothing starts.
    navegacao.definirRemovendo(QStringLiteral("PETR4"));
    QPointer<QMessageBox> caixa = host().confirmacaoRemocao();
    ASSERT_FALSE(caixa.isNull());
    navegacao.definirRemovendo(std::nullopt);
    // The host lets go of the box at once. The box may still exist for a while, so the check after
    // the events accepts either deleted or hidden.
    EXPECT_EQ(host().confirmacaoRemocao(), nullptr);
    passarEventos();
    EXPECT_TRUE(caixa.isNull() || !caixa->isVisible());
    // Covers both ways out: neither the Cancel button nor the cleared state may have sent a write.
    EXPECT_TRUE(api->escritas.isEmpty());
}

// The lock takes every sheet and box of the window away with nothing sent:
// the buttons of one opened before it press nothing any more. What the state
// asks for once the window unlocks shows then (a sheet asked for behind the
// lock, afresh).
TEST_F(ConteudoJanelaTest, LockingClosesTheSheetAndTheBoxesWithNothingSent)
{
    int salvas = 0;
    fabricas.folha = [&salvas](const Folha&, QWidget* pai) -> QDialog* {
        auto* folha = new QDialog(pai);
        auto* salvar = new QPushButton(QStringLiteral("Save"), folha);
        salvar->setObjectName(QStringLiteral("salvar"));
        QObject::connect(salvar, &QPushButton::clicked, folha, [folha, &salvas] {
            // Any press that still gets through is counted here, so a late click after the lock
            // leaves a trace.
            ++salvas;
            folha->accept();
        });
        return folha;
    };
    preferencias.definirTravarComTouchID(true);
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    navegacao.definirFolha(Folha::importar());
    navegacao.definirRemovendo(QStringLiteral("PETR4"));
    navegacao.definirErroAcao(QStringLiteral("The server didn’t answer."));
    // All three are open together, so the lock has to close each of them and not just the topmost.
    ESPERAR_QUE(host().folha() && host().confirmacaoRemocao() && host().alertaErro());
    // The lock may delete these widgets or only hide them, so they are held by pointers that turn
    // null.
    QPointer<QDialog> folha = host().folha();
    QPointer<QMessageBox> caixa = host().confirmacaoRemocao();
    QPointer<QMessageBox> alerta = host().alertaErro();
    QPointer<QAbstractButton> salvar = folha->findChild<QAbstractButton*>(QStringLiteral("salvar"));
    QPointer<QAbstractButton> remover = botao(caixa, "remover");

    bloqueio.travar();
    // Expected straight after travar, before any event runs: nothing may stay open until the next
    // turn of the loop.
    EXPECT_EQ(host().folha(), nullptr);
    EXPECT_EQ(host().confirmacaoRemocao(), nullptr);
    EXPECT_EQ(host().alertaErro(), nullptr);
    for (QDialog* d : { static_cast<QDialog*>(folha), static_cast<QDialog*>(caixa), static_cast<QDialog*>(alerta) })
        EXPECT_TRUE(!d || !d->isVisible());
    // Presses the old buttons, if they still exist, as a click already on its way would. Neither
    // may save or remove anything.
    if (salvar)
        salvar->click();
    if (remover)
        remover->click();
    // Ends the old box with an accepting result, so that a handler still listening for its end
    // would be noticed.
    if (caixa)
        caixa->done(QMessageBox::AcceptRole);
    passarEventos();
    EXPECT_EQ(salvas, 0);
    EXPECT_TRUE(api->escritas.isEmpty());
    // Nothing opens behind the lock either.
    navegacao.definirFolha(Folha::metas(AbaMetas::renda));
    passarEventos();
    EXPECT_EQ(host().folha(), nullptr);

    controller->show();
    autenticador.aceitar();
    ESPERAR_QUE(!bloqueio.travada());
    ASSERT_NE(host().folha(), nullptr);
    EXPECT_TRUE(host().folha()->isVisible());
    // The sheet that opens is the one asked for behind the lock, not the import sheet that the
    // lock closed.
    EXPECT_EQ(navegacao.folha(), Folha::metas(AbaMetas::renda));
    // The removal and the error were asked for before the lock, and their state outlived it, so
    // both boxes are made again; nothing was sent meanwhile.
    ASSERT_NE(host().confirmacaoRemocao(), nullptr);
    EXPECT_TRUE(host().confirmacaoRemocao()->isVisible());
    EXPECT_NE(host().alertaErro(), nullptr);
    EXPECT_TRUE(api->escritas.isEmpty());
}

// A box another part of the window opened (the inspector asks before it
// deletes a transaction) ends as cancelled when the lock engages.
TEST_F(ConteudoJanelaTest, LockingCancelsABoxAnotherPartOfTheWindowOpened)
{
    preferencias.definirTravarComTouchID(true);
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    // The box belongs to the window but was not opened through the navigation state, so the host
    // holds no record of it.
    auto* caixa = new QMessageBox(host().window());
    QPushButton* excluir = caixa->addButton(QStringLiteral("Delete"), QMessageBox::DestructiveRole);
    caixa->addButton(QMessageBox::Cancel);
    caixa->setWindowModality(Qt::WindowModal);
    int excluidos = 0;
    // The handler runs however the box ends, so it looks at the clicked button to tell a deletion
    // from a cancellation.
    QObject::connect(caixa, &QMessageBox::finished, caixa, [caixa, excluir, &excluidos] {
        if (caixa->clickedButton() == excluir)
            ++excluidos;
    });
    QPointer<QMessageBox> guarda = caixa;
    caixa->open();
    ESPERAR_QUE(caixa->isVisible());

    bloqueio.travar();
    passarEventos();
    // The lock closes the box without deleting it, because its opener may still read the result.
    // The check comes before the plain pointer is used again.
    ASSERT_TRUE(guarda);
    EXPECT_FALSE(caixa->isVisible());
    EXPECT_EQ(caixa->result(), QDialog::Rejected);
    EXPECT_EQ(excluidos, 0);
    // Deleted before excluidos goes out of scope, as the handler holds that variable by reference.
    delete caixa;
}

TEST_F(ConteudoJanelaTest, AFailedRemovalShowsTheFailedActionAlert)
{
    abrir(Modo::conta, Posicao::carteira({ Posicao::bolsa("PETR4") }));
    navegacao.definirSelecao({ QStringLiteral("PETR4") });
    // Each write now fails, so the removal ends in an error and the position is still there.
    api->escritaR.sempre(falha(FalhaServico(ApiErro::http(500))));
    navegacao.definirRemovendo(QStringLiteral("PETR4"));
    botao(host().confirmacaoRemocao(), "remover")->click();
    ESPERAR_QUE(navegacao.erroAcao().has_value());
    // The state carries the description of the failure as the service words it; the alert adds its
    // own fixed headline above it.
    EXPECT_EQ(navegacao.erroAcao(), FalhaServico(ApiErro::http(500)).descricao());
    // After a failed removal the selection must be as before, since the position was not removed.
    EXPECT_EQ(navegacao.selecao(), QSet<QString>({ QStringLiteral("PETR4") }));

    QMessageBox* alerta = host().alertaErro();
    ASSERT_NE(alerta, nullptr);
    EXPECT_EQ(alerta->text(), QStringLiteral("Couldn’t complete the action."));
    EXPECT_EQ(alerta->informativeText(), *navegacao.erroAcao());
    alerta->button(QMessageBox::Ok)->click();
    // Dismissing the alert clears the error at once, so the same failure can raise a new alert
    // later.
    EXPECT_EQ(navegacao.erroAcao(), std::nullopt);
    EXPECT_EQ(host().alertaErro(), nullptr);
}

TEST_F(ConteudoJanelaTest, TheAlertShowsServerTextAsPlainText)
{
    abrir();
    // Markup with a link shows whether the text is interpreted: a QLabel left to detect the format
    // by itself would treat this as rich text.
    navegacao.definirErroAcao(QStringLiteral("<a href=\"https://example.com\">click</a>"));
    ESPERAR_QUE(host().alertaErro() != nullptr);
    // The label is an internal part of QMessageBox, reachable only by Qt's own object name for it.
    // If Qt renamed it, the ASSERT below would fail instead of skipping the check.
    auto* rotulo = host().alertaErro()->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->textFormat(), Qt::PlainText);
    EXPECT_FALSE(rotulo->openExternalLinks());
}

} // namespace
