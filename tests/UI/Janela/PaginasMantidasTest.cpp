#include "ArvoreAcessivel.h"
#include "ComEstilo.h"
#include "Carteira/CarteiraPage.h"
#include "Carteira/ChipsDecisao.h"
#include "Carteira/TabelaPosicoes.h"
#include "Composicao/Vistas.h"
#include "FixturaJanela.h"
#include "Inspector/InspectorJanela.h"
#include "Janela/ConteudoJanela.h"
#include "Proventos/CartaoEventos.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/NomesGuardados.h"
#include "Tema/Tipo.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

namespace {

using Modo = CarteiraStore::Modo;

// The window with every real page and the inspector column.
class PaginasMantidasTest : public FixturaJanela {
protected:
    // The demo's sample files at their recording instant: positions of every
    // class, dividends, news and account alerts.
    void demo()
    {
        relogio.definir(QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC));
        const auto servico = [r = relogio.relogio()] { return std::make_shared<FixtureCarteiraService>(r); };
        store = std::make_unique<CarteiraStore>(
            servico(), Modo::demonstracao, nullptr, std::nullopt, padroes, relogio.relogio(), servico);
        ASSERT_TRUE(esperar(store->carregar()).ok());
        // The account alerts come with the load's extras.
        ASSERT_TRUE(esperarAte([this] { return !store->avisos().isEmpty(); }));
        comVistas();
    }
    // `n` exchange positions over the scripted service, enough to scroll.
    void muitas(int n)
    {
        QList<Ativo> ativos;
        for (int i = 0; i < n; ++i)
            ativos.append(Posicao::bolsa(qPrintable(QStringLiteral("TCK%1").arg(i, 2, 10, QChar(u'0'))),
                100 + i, 10 + (i * 7) % 23));
        criarStore(Modo::conta, Posicao::carteira(ativos));
        comVistas();
    }
    void comVistas()
    {
        fabricas = fabricasVistas(
            ServicosVistas { *store, navegacao, preferencias, bloqueio, padroes, desktop, relogio.relogio() });
    }
    // A new window on `pagina` (the one before, if any, goes).
    void janelaEm(Pagina pagina)
    {
        controller.reset();
        navegacao.limparConta();
        navegacao.definirPagina(pagina);
        abrir();
        naPagina(pagina);
    }

    ConteudoJanela& host() { return *controller->conteudo(); }
    CarteiraPage* carteira() { return qobject_cast<CarteiraPage*>(host().paginaFeita(Pagina::carteira)); }
    InspectorJanela* inspector() { return controller->window()->findChild<InspectorJanela*>(); }
    // The page on show, once it is the one asked for.
    QWidget* naPagina(Pagina p)
    {
        esperarAte([&] { return host().pagina() && host().pagina() == host().paginaFeita(p); });
        return host().paginaFeita(p);
    }
    // A widget of that name on show in the window, once there is one.
    template <class T> T* naTela(const QString& nome)
    {
        T* achado = nullptr;
        esperarAte([&] {
            for (T* w : controller->window()->findChildren<T*>(nome))
                if (w->isVisible())
                    achado = w;
            return achado != nullptr;
        });
        return achado;
    }
    QString vistaDoInspector()
    {
        QWidget* v = inspector() ? inspector()->vista() : nullptr;
        return v ? v->objectName() : QString();
    }
};

// Where each route starts, what it does there, and which ticker it opens.
struct Rota {
    const char* nome;
    Pagina pagina;
    std::function<QString()> seguir;
};

} // namespace

// Every way of opening an asset from another page lands on Portfolio with
// that ticker selected in the table and shown in the inspector: on a first
// visit (the page is built then) and on a later one (the page kept).
TEST_F(PaginasMantidasTest, RoutesToAnAssetLandOnPortfolioWithItSelected)
{
    demo();
    const auto clicar = [](QAbstractButton* b) {
        if (b)
            b->click();
    };
    const QList<Rota> rotas {
        { "an alert's route", Pagina::avisos,
            [&] {
                for (const AvisoConta& a : store->avisos())
                    if (a.rota && a.rota->pagina() == AvisoConta::Destino::ativo && a.rota->ticker
                        && store->ativo(a.rota->ticker->toUpper())) {
                        clicar(naTela<QAbstractButton>(QStringLiteral("avisos.linha.") + a.id));
                        return a.rota->ticker->toUpper();
                    }
                return QString();
            } },
        { "News' See Asset", Pagina::noticias,
            [&] {
                for (const Artigo& a : store->noticias().artigos)
                    for (const QString& ticker : a.tickers.value_or(QList<QString> {}))
                        if (store->ativo(ticker)) {
                            navegacao.selecionar(ContextoInspector::noticia(a));
                            QWidget* linha = naTela<QWidget>(QStringLiteral("ativo.") + ticker);
                            clicar(linha ? linha->findChild<QPushButton*>(QStringLiteral("verAtivo")) : nullptr);
                            return ticker;
                        }
                return QString();
            } },
        { "the asset inspector's Show in Portfolio", Pagina::proventos,
            [&] {
                const QString ticker = store->carteira().ativos.last().ticker;
                navegacao.selecionar(ContextoInspector::ativo(ticker));
                clicar(naTela<QPushButton>(QStringLiteral("mostrar")));
                return ticker;
            } },
        { "the class panel's positions", Pagina::resumo,
            [&] {
                const Ativo a = store->carteira().ativos.first();
                navegacao.selecionar(ContextoInspector::classe(a.classe.value_or(QString())));
                clicar(naTela<QAbstractButton>(QStringLiteral("ativo.") + a.ticker));
                return a.ticker;
            } },
        { "the events card", Pagina::proventos,
            [&] {
                auto* lista = naTela<ListaEventos>(QString());
                for (int i = 0; lista && i < lista->quantidade(); ++i)
                    if (const auto& ticker = lista->evento(i).ticker; ticker && store->ativo(*ticker)) {
                        lista->clicarDuasVezes(i);
                        return *ticker;
                    }
                return QString();
            } },
    };
    for (const Rota& rota : rotas)
        for (const bool visitada : { false, true }) {
            SCOPED_TRACE(std::string(rota.nome) + (visitada ? ", Portfolio visited before" : ", first visit"));
            janelaEm(visitada ? Pagina(Pagina::carteira) : rota.pagina);
            if (visitada) {
                navegacao.ir(rota.pagina);
                naPagina(rota.pagina);
            }
            ASSERT_EQ(carteira() != nullptr, visitada);
            const QString ticker = rota.seguir();
            ASSERT_FALSE(ticker.isEmpty());
            ASSERT_NE(naPagina(Pagina::carteira), nullptr);
            const QSet<QString> so { ticker };
            ESPERAR_IGUAL(navegacao.selecao(), so);
            ESPERAR_IGUAL(carteira()->tabela()->tickersSelecionados(), so);
            ESPERAR_IGUAL(vistaDoInspector(), QStringLiteral("inspector.ativo"));
            passarEventos();
            EXPECT_EQ(navegacao.selecao(), so);
        }
}

// What the user did on the Portfolio page (the selection, a sort by a column
// title, the scroll) is still there after a visit to another page and after
// values are hidden (which builds every page anew).
TEST_F(PaginasMantidasTest, SelectionSortAndScrollSurviveLeavingAndHidingValues)
{
    muitas(60);
    padroes.definirTexto(ChipsDecisao::chaveOrdem(), QStringLiteral("nome"));
    // Every group open (a large portfolio would start collapsed).
    padroes.definirTexto(GruposRecolhidos::chave(), QString());
    janelaEm(Pagina::carteira);
    CarteiraPage* page = carteira();
    ASSERT_NE(page, nullptr);
    Q_EMIT page->tabela()->colunaClicada(ColunaPosicao::valor);
    passarEventos();
    ASSERT_EQ(page->chips()->botaoOrdem()->text(), QStringLiteral("Column"));
    const QList<ComparadorLinha> ordem = page->ordem();
    navegacao.definirTickerSelecionado(QStringLiteral("TCK37"));
    passarEventos();
    QScrollBar* barra = page->tabela()->verticalScrollBar();
    ESPERAR_QUE(barra->maximum() > 200);
    barra->setValue(barra->maximum() / 2 + 13);
    const int rolagem = barra->value();
    const QSet<QString> selecao { QStringLiteral("TCK37") };

    const auto conferir = [&](CarteiraPage* p) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(navegacao.selecao(), selecao);
        ESPERAR_IGUAL(p->tabela()->tickersSelecionados(), selecao);
        EXPECT_EQ(p->ordem(), ordem);
        EXPECT_EQ(p->chips()->botaoOrdem()->text(), QStringLiteral("Column"));
        ESPERAR_IGUAL(p->tabela()->verticalScrollBar()->value(), rolagem);
        EXPECT_EQ(vistaDoInspector(), QStringLiteral("inspector.ativo"));
    };

    for (Pagina p : { Pagina::proventos, Pagina::noticias, Pagina::resumo }) {
        navegacao.ir(p);
        naPagina(p);
        navegacao.ir(Pagina::carteira);
        naPagina(Pagina::carteira);
        SCOPED_TRACE(p.rawValue().toStdString());
        conferir(carteira());
    }
    EXPECT_EQ(carteira(), page);

    QPointer<CarteiraPage> antes = page;
    preferencias.definirOcultarValores(true);
    ESPERAR_QUE(antes.isNull());
    conferir(qobject_cast<CarteiraPage*>(naPagina(Pagina::carteira)));
    preferencias.definirOcultarValores(false);
    passarEventos();
    conferir(qobject_cast<CarteiraPage*>(naPagina(Pagina::carteira)));
}

// The start-up loads the fonts of the first window while the keychain
// answers (signed in); a font a widget of it sets that is not among them is
// loaded while the window is built, in the way of its first frame.
TEST_F(PaginasMantidasTest, TheFirstWindowSetsOnlyFontsTheStartUpLoads)
{
    muitas(30);
    const QList<QFont> carregadas = Tipo::doPrimeiroQuadro();
    for (const Pagina pagina : { Pagina(Pagina::carteira), Pagina(Pagina::resumo) }) {
        janelaEm(pagina);
        QStringList fora;
        for (QWidget* w : controller->window()->findChildren<QWidget*>()) {
            if (w->isVisible() && w->testAttribute(Qt::WA_SetFont) && !carregadas.contains(w->font()))
                fora << QStringLiteral("%1 %2: %3")
                            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                w->font().toString());
        }
        fora.removeDuplicates();
        EXPECT_TRUE(fora.isEmpty()) << pagina.id().toStdString() << ":\n" << fora.join(u'\n').toStdString();
    }
}

// A page switch draws the window once, with every layout it set off done
// and every widget it showed: a frame drawn before them showed the page (and
// the inspector and toolbar beside it) unsettled, and a second frame
// followed at once. (A rich-text label, such as the demo's market strip,
// lays its text out again while it paints and asks for one more redraw of
// its own; these positions have none.)
TEST_F(PaginasMantidasTest, APageSwitchDrawsOneSettledFrame)
{
    ComEstilo estilo;
    muitas(30);
    janelaEm(Pagina::carteira);
    navegacao.definirTickerSelecionado(QStringLiteral("TCK07"));
    host().prepararPaginas();
    ESPERAR_QUE(host().preparacaoConcluida());
    passarEventos();

    struct Quadros : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::UpdateRequest)
                ++n;
            return false;
        }
    } quadros;
    controller->window()->installEventFilter(&quadros);
    const auto visitas = { Pagina(Pagina::resumo), Pagina(Pagina::carteira), Pagina(Pagina::patrimonio),
        Pagina(Pagina::resumo), Pagina(Pagina::proventos), Pagina(Pagina::noticias), Pagina(Pagina::avisos),
        Pagina(Pagina::carteira) };
    for (const Pagina p : visitas) {
        SCOPED_TRACE(p.rawValue().toStdString());
        quadros.n = 0;
        navegacao.ir(p);
        passarEventos();
        EXPECT_EQ(host().pagina(), host().paginaFeita(p));
        EXPECT_EQ(quadros.n, 1);
    }
}
