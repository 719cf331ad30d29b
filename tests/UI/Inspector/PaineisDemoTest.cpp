/*
 * Opens the inspector panels over the demo data and compares them with the calculations behind
 * them. Expected values mostly come from running the same functions on the same store and clock,
 * so the tests check that a panel shows its figures rather than that the figures are right. The
 * tests loop over the classes, months, payers, articles, concepts and filters found in the demo,
 * select each in the navigation and read the labels of the resulting view. The last one resizes
 * the column and looks for parts that do not fit.
 */
#include "Calculos/ProventosTela.h"
#include "Componentes/BotaoLinha.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/LinhaProvento.h"
#include "Enquadramento.h"
#include "FixturaInspector.h"
#include "Inspector/InspectorNoticia.h"
#include "Inspector/PaineisContexto.h"
#include "Inspector/PaineisExplicacao.h"
#include "Inspector/PecasInspector.h"

using Demo = FixturaDemoInspector;

TEST_F(Demo, EveryClassOfTheDemoHasItsPanel)
{
    for (const TotalClasse& t : Posicoes::classes(store.carteira())) {
        auto* painel = mostrar<InspectorClasse>(Pagina::resumo, ContextoInspector::classe(t.classe));
        ASSERT_NE(painel, nullptr) << t.classe.toStdString();
        const DetalheClasse d = Posicoes::detalheClasse(store.carteira(), t.classe);
        EXPECT_EQ(painel->rotuloTitulo()->text(), Posicoes::nomeClasse(t.classe));
        EXPECT_EQ(painel->rotuloSubtitulo()->text(), InspectorClasse::subtitulo(d));
        // The rows follow the list of largest holdings, which can be shorter than the class, while
        // the subtitle describes the class as a whole.
        const QList<BotaoLinha*> linhas = painel->findChildren<BotaoLinha*>();
        EXPECT_EQ(linhas.size(), d.maiores.size()) << t.classe.toStdString();
    }
}

TEST_F(Demo, TheCalendarListsEveryComingPaymentOnce)
{
    navegacao.ir(Pagina::proventos);
    auto* painel = qobject_cast<InspectorCalendario*>(abrir().vista());
    ASSERT_NE(painel, nullptr);
    const QList<EventoProvento> eventos
        = ProventosTela::calendarioPainel(store.proventos().eventos, agora(), 200);
    // With no events the row count below would pass as zero against zero, and there would be no
    // first group to read.
    ASSERT_FALSE(eventos.isEmpty());
    EXPECT_EQ(painel->rotuloSubtitulo()->text(), InspectorCalendario::subtitulo(eventos, agora(), false));
    // The rows are spread over several lists, so their counts are added up. An event left out or
    // listed twice would change the sum.
    qsizetype linhas = 0;
    for (const ListaCalendario* l : painel->findChildren<ListaCalendario*>())
        linhas += l->quantidade();
    EXPECT_EQ(linhas, eventos.size());
    // The first group is this month, in Portuguese.
    EXPECT_EQ(InspectorCalendario::agrupar(eventos, agora()).first().titulo, QStringLiteral("Novembro"));
}

TEST_F(Demo, MonthsOfDividendsAroundTheYearsEnd)
{
    // The demo's clock stands in November 2026, so the four steps run from November to February
    // and cross into the new year at the third.
    for (int m = 0; m < 4; ++m) {
        const QDateTime mes = agora().addMonths(m);
        auto* painel
            = mostrar<InspectorMesProventos>(Pagina::proventos, ContextoInspector::mesProventos(mes));
        ASSERT_NE(painel, nullptr);
        const auto v = InspectorMesProventos::valores(store.proventos(), mes);
        EXPECT_EQ(painel->rotuloTitulo()->text(), tituloMesAno(mes));
        EXPECT_EQ(painel->rotuloSubtitulo()->text(), QStringLiteral("%1 payments").arg(v.eventos.size()));
        // The list is searched for a whole text, so the total must stand in a label of its own and
        // not inside a longer sentence.
        EXPECT_TRUE(textosVisiveis(painel).contains(InspectorMesProventos::total(v, false))) << m;
    }
    EXPECT_EQ(tituloMesAno(agora().addMonths(2)), QStringLiteral("Janeiro de 2027"));
}

TEST_F(Demo, EveryPayerHasItsDividendsPanel)
{
    // A set opens the panel once for a payer with many events. Events without a ticker are
    // skipped, as there is nothing to select them by.
    QSet<QString> tickers;
    for (const EventoProvento& e : store.proventos().eventos)
        if (e.ticker)
            tickers.insert(*e.ticker);
    for (const QString& t : std::as_const(tickers)) {
        auto* painel
            = mostrar<InspectorProventosAtivo>(Pagina::proventos, ContextoInspector::proventosAtivo(t));
        ASSERT_NE(painel, nullptr) << t.toStdString();
        const auto f
            = ProventosCalc::doAtivo(store.proventos().eventos, t, store.proventos().resumo, agora());
        QWidget* historico = painel->findChild<QWidget*>(QStringLiteral("inspector.historico"));
        ASSERT_NE(historico, nullptr);
        // The history is cut at the panel's limit, so a payer with fewer payments shows them all
        // and one with more shows just the limit.
        EXPECT_EQ(historico->findChildren<LinhaProvento*>().size(),
            std::min<qsizetype>(f.pagos.size(), InspectorProventosAtivo::limiteHistorico))
            << t.toStdString();
        // A payer need not be in the portfolio, and the button that leads there exists exactly
        // when the store knows the asset.
        EXPECT_EQ(painel->findChild<QPushButton*>(QStringLiteral("mostrarNaCarteira")) != nullptr,
            store.ativo(t).has_value());
    }
}

TEST_F(Demo, EveryArticleConceptAndFilterOpens)
{
    for (const Artigo& a : store.noticias().artigos) {
        auto* painel = mostrar<InspectorNoticia>(Pagina::noticias, ContextoInspector::noticia(a));
        ASSERT_NE(painel, nullptr);
        auto* titulo = painel->findChild<QLabel*>(QStringLiteral("inspector.noticia.titulo"));
        // Entities are decoded before the title is shown, and a missing title gives an empty
        // label.
        EXPECT_EQ(titulo->text(), Artigo::semEntidades(a.titulo.value_or(QString())));
        // With a plain format, anything in a title that looks like markup is shown as typed.
        EXPECT_EQ(titulo->textFormat(), Qt::PlainText);
        // The panel must agree with the news row about which links can be opened.
        EXPECT_EQ(painel->botaoAbrir()->isEnabled(), LinhaNoticia::endereco(a).has_value());
    }
    for (Conceito c : Conceito::todos()) {
        auto* painel = mostrar<InspectorConceito>(Pagina::patrimonio, ContextoInspector::conceito(c));
        ASSERT_NE(painel, nullptr);
        EXPECT_EQ(painel->rotuloTitulo()->text(),
            ExplicaConceito::texto(c, InspectorConceito::numeros(store, nullptr, agora())).titulo);
    }
    // A decision filter is not a selected context but a state of its own in the navigation, set
    // once the portfolio page is current, so the shared helper for contexts is not used here.
    for (FiltroDecisao f : FiltroDecisao::todos()) {
        navegacao.ir(Pagina::carteira);
        navegacao.definirFiltroDecisao(f);
        auto* painel = qobject_cast<InspectorFiltro*>(abrir().vista());
        ASSERT_NE(painel, nullptr);
        EXPECT_EQ(painel->rotuloSubtitulo()->text(),
            InspectorFiltro::subtitulo(InspectorFiltro::linhas(store.carteira(), f), false));
    }
}

// Every article of the demo in a column from its narrowest to its widest
// and back: its tags and clear button, its buttons and the rows of the
// assets in the news fit the column.
TEST_F(Demo, EveryArticleFitsTheColumnFromItsMinimumToItsMaximum)
{
    for (const Artigo& a : store.noticias().artigos) {
        ASSERT_NE(mostrar<InspectorNoticia>(Pagina::noticias, ContextoInspector::noticia(a)), nullptr);
        coluna->show();
        // The last width repeats the first: after 460, the panel has to give back the room it
        // took, which opening it narrow would not show.
        for (int largura : { 290, 310, 460, 290 }) {
            coluna->resize(largura, 900);
            // Layout changes are carried out by posted events, so measuring before they run would
            // see the positions of the previous width.
            passarEventos();
            const QStringList faltas = Enquadramento::faltas(*coluna);
            EXPECT_TRUE(faltas.isEmpty()) << a.titulo.value_or(QString()).toStdString() << " at " << largura
                                          << ":\n" << faltas.join(u'\n').toStdString();
        }
    }
}
