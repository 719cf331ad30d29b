#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "Carteira/BarraResumo.h"
#include "Carteira/TabelaPosicoes.h"
#include "Cena.h"
#include "CenarioJanela.h"
#include "Componentes/Palco.h"
#include "Componentes/PecasPalco.h"
#include "Enquadramento.h"
#include "Esperar.h"
#include "Janela/DivisaoJanela.h"
#include "Patrimonio/PalcoPatrimonio.h"
#include "Tema/TemaAplicacao.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

// Every page, inspector view, sheet, settings pane and the popover, built
// over the demo as the program builds them, at the sizes the window
// allows: the window from its smallest to 1920 wide, growing and shrinking
// the same widgets, the inspector at its narrowest, first and widest. At
// each size nothing may reach outside what its parent shows, no scroll area
// that does not scroll sideways may hold anything wider than itself, no
// text may be cut without "…", no header block may be missing where the
// page shows it, and what is on screen is what a fresh paint gives.

namespace {

// Runs the event loop for what is queued, and for `ms` more (loads of the
// demo answer through it).
void assentar(int ms = 0)
{
    const QDeadlineTimer limite(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (!limite.hasExpired());
    passarEventos();
}

// Every fault found at any size, one per line.
void verificarFaltas(const QList<std::pair<QString, QStringList>>& porTamanho)
{
    EXPECT_EQ(Enquadramento::resumir(porTamanho).join(u'\n').toStdString(), std::string());
}

// The application's look: its style, typeface and palette.
class Tamanhos : public ::testing::Test {
protected:
    AjustesDesktopFixos desktop;
    Aparencia aparencia { desktop };
    TemaAplicacao tema { aparencia, *qApp };
};

// The real window over the demo, on `pagina`, a window of its own.
std::unique_ptr<CenarioJanela> abrirJanela(Pagina pagina, QSize tamanho = { 1320, 800 })
{
    auto c = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
    c->controller = std::make_unique<MainWindowController>(c->servicos());
    c->controller->show(pagina);
    c->controller->window()->resize(tamanho);
    // The Net worth page loads its data once it shows.
    if (pagina == Pagina::patrimonio)
        c->esperarPatrimonio();
    assentar(pagina == Pagina::patrimonio ? 400 : 100);
    return c;
}

// The columns of the window: none under another, none past the window.
QStringList colunas(const DivisaoJanela& split)
{
    QStringList r;
    int fim = -1;
    for (int i = 0; i < split.count(); ++i) {
        const QWidget* c = split.widget(i);
        if (c->isHidden())
            continue;
        if (c->x() <= fim)
            r.append(Enquadramento::descrever(c) + QStringLiteral(" is drawn under the column before it"));
        if (c->geometry().right() >= split.width())
            r.append(Enquadramento::descrever(c) + QStringLiteral(" runs past the window"));
        fim = c->geometry().right();
    }
    return r;
}

// Stages as tall as their content asks for: no band left from another width.
QStringList palcos(const QWidget& raiz)
{
    QStringList r;
    for (const Palco* p : raiz.findChildren<Palco*>())
        if (p->isVisible() && p->height() != p->heightForWidth(p->width()))
            r.append(Enquadramento::descrever(p)
                + QStringLiteral(" is not as tall as its content (%1, asks %2)")
                      .arg(p->height())
                      .arg(p->heightForWidth(p->width())));
    return r;
}

QStringList visiveis(const QWidget& raiz, const QStringList& nomes, const QString& onde)
{
    QStringList r;
    for (const QString& n : nomes) {
        // Kept pages out of sight may hold a block of the same name.
        const QList<QWidget*> ws = raiz.findChildren<QWidget*>(n);
        if (std::none_of(ws.cbegin(), ws.cend(), [](const QWidget* w) { return w->isVisible(); }))
            r.append(onde + QStringLiteral(": \"") + n + QStringLiteral("\" is missing"));
    }
    return r;
}

// The header blocks each page shows at every width, and the summary bar's
// right-hand part wherever its arrangement holds it.
QStringList cabecalhos(Pagina pagina, const QWidget& janela)
{
    QStringList r;
    switch (pagina.caso()) {
    case Pagina::carteira: {
        const BarraResumo* b = janela.findChild<BarraResumo*>();
        if (!b)
            return { QStringLiteral("the summary bar is missing") };
        r += visiveis(*b,
            { QStringLiteral("carteira.resumo.patrimonio"), QStringLiteral("carteira.resumo.hoje"),
                QStringLiteral("carteira.resumo.valorizacao") },
            QStringLiteral("summary bar"));
        const QWidget* hoje = b->findChild<QWidget*>(QStringLiteral("carteira.resumo.hoje"));
        const QWidget* linha = hoje->parentWidget();
        const QWidget* direita = b->botaoGrupos()->parentWidget();
        const auto arranjo = BarraResumo::arranjo(linha->width(),
            b->findChild<QWidget*>(QStringLiteral("carteira.resumo.patrimonio"))->sizeHint().width(),
            hoje->sizeHint().width(),
            b->findChild<QWidget*>(QStringLiteral("carteira.resumo.valorizacao"))->sizeHint().width(),
            direita->sizeHint().width());
        if (b->arranjoAtual() != arranjo)
            r.append(QStringLiteral("summary bar: not the arrangement its width calls for"));
        if (arranjo != BarraResumo::Arranjo::estreito && !b->botaoGrupos()->isVisible())
            r.append(QStringLiteral("summary bar: \"Expand all\" is missing"));
        break;
    }
    case Pagina::patrimonio: {
        r += visiveis(janela, { QStringLiteral("patrimonio.periodo") }, QStringLiteral("Net worth stage"));
        if (const PalcoPatrimonio* p = janela.findChild<PalcoPatrimonio*>()) {
            for (const NumeroPalco* n : p->figuras())
                if (!n->isVisible())
                    r.append(QStringLiteral("Net worth stage: a figure is missing"));
        }
        break;
    }
    case Pagina::resumo:
        r += visiveis(janela,
            { QStringLiteral("carteira.resumo.patrimonio"), QStringLiteral("carteira.resumo.seloDia"),
                QStringLiteral("carteira.resumo.seloValorizacao") },
            QStringLiteral("Overview stage"));
        break;
    default:
        break;
    }
    return r;
}

// What the screen shows of the positions table is what a fresh paint of the
// window gives there: class rows and the selection tint follow the table's
// width on every resize.
QStringList tabelaNaTela(QWidget& janela)
{
    TabelaPosicoes* t = janela.findChild<TabelaPosicoes*>();
    if (!t || !t->isVisible())
        return {};
    // The part of the table on show (a short window scrolls the page).
    QWidget* v = t->viewport();
    const QRect visivel = v->visibleRegion().boundingRect();
    if (visivel.isEmpty())
        return {};
    const QRect area(v->mapTo(&janela, visivel.topLeft()), visivel.size());
    const QImage tela = janela.screen()->grabWindow(janela.winId(), area.x(), area.y(), area.width(), area.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const QImage nova = janela.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    if (tela.size() != nova.size())
        return { QStringLiteral("the positions table could not be read from the screen") };
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            if (tela.pixel(x, y) != nova.pixel(x, y))
                return { QStringLiteral("the positions table on screen differs from a fresh paint (first at %1,%2 "
                                        "of %3×%4)")
                             .arg(x)
                             .arg(y)
                             .arg(tela.width())
                             .arg(tela.height()) };
    return {};
}

// From 1320 down to the smallest window, up to full screen, and down again;
// the shortest window at both ends.
const QList<QSize>& percurso()
{
    static const QList<QSize> tamanhos {
        { 1320, 800 }, { 1210, 800 }, { 1200, 800 }, { 1100, 800 }, { 1000, 800 }, { 900, 800 }, { 900, 520 },
        { 1000, 800 }, { 1100, 800 }, { 1200, 800 }, { 1210, 800 }, { 1320, 800 }, { 1500, 800 },
        { 1700, 800 }, { 1920, 1080 }, { 1920, 520 }, { 1500, 800 }, { 1100, 800 }, { 900, 800 },
    };
    return tamanhos;
}

class PaginaNaJanela : public Tamanhos, public ::testing::WithParamInterface<Pagina> { };

TEST_P(PaginaNaJanela, HoldsFromTheSmallestWindowToFullScreenAndBack)
{
    const Pagina pagina = GetParam();
    auto c = abrirJanela(pagina);
    QMainWindow& janela = *c->controller->window();
    if (pagina == Pagina::carteira) {
        // Groups open and a row selected: the tint follows the width too.
        c->padroes.definirTexto(QStringLiteral("carteira.tabela.gruposRecolhidos"), QString());
        c->navegacao.definirTickerSelecionado(QStringLiteral("VALE3"));
        assentar(50);
    }
    QList<std::pair<QString, QStringList>> porTamanho;
    for (const QSize& t : percurso()) {
        janela.resize(t);
        assentar();
        const QString onde = QStringLiteral("%1×%2").arg(t.width()).arg(t.height());
        porTamanho.append({ onde,
            Enquadramento::faltas(janela) + colunas(*c->controller->split()) + palcos(janela)
                + cabecalhos(pagina, janela) + tabelaNaTela(janela) });
    }
    verificarFaltas(porTamanho);
}

INSTANTIATE_TEST_SUITE_P(Paginas, PaginaNaJanela, ::testing::ValuesIn(Pagina::todos()),
    [](const ::testing::TestParamInfo<Pagina>& i) { return i.param.rawValue().toStdString(); });

// One view the inspector column shows: the page it is on and what is
// selected there.
struct VistaInspector {
    const char* nome;
    Pagina pagina;
    std::function<std::optional<ContextoInspector>(CenarioJanela&)> contexto;
};

std::function<std::optional<ContextoInspector>(CenarioJanela&)> ativo(const char* ticker)
{
    return [ticker](CenarioJanela&) { return ContextoInspector::ativo(QString::fromUtf8(ticker)); };
}

std::optional<ContextoInspector> nada(CenarioJanela&)
{
    return std::nullopt;
}

void PrintTo(const VistaInspector& v, std::ostream* os)
{
    *os << v.nome;
}

class VistaNoInspector : public Tamanhos, public ::testing::WithParamInterface<VistaInspector> { };

TEST_P(VistaNoInspector, FitsTheColumnFromItsMinimumToItsMaximum)
{
    const VistaInspector& v = GetParam();
    auto c = abrirJanela(v.pagina, { 1500, 900 });
    if (v.pagina == Pagina::carteira && QByteArray(v.nome).startsWith("filter"))
        c->navegacao.definirFiltroDecisao(
            QByteArray(v.nome) == "filter-falling" ? FiltroDecisao::caindo : FiltroDecisao::sinais);
    else if (std::optional<ContextoInspector> contexto = v.contexto(*c))
        c->navegacao.selecionar(std::move(contexto));
    // The chart's series and the transactions come through the event loop.
    assentar(400);
    DivisaoJanela& split = *c->controller->split();
    QWidget& coluna = *c->controller->inspector();
    QList<std::pair<QString, QStringList>> porLargura;
    const auto limites = DivisaoJanela::inspectorLimites;
    for (int largura : { limites.inicial, limites.minimo, limites.maximo, limites.inicial, limites.minimo }) {
        QList<int> larguras = split.sizes();
        larguras[1] += larguras[2] - largura;
        larguras[2] = largura;
        split.setSizes(larguras);
        assentar();
        porLargura.append({ QString::number(coluna.width()), Enquadramento::faltas(coluna) });
    }
    verificarFaltas(porLargura);
}

const VistaInspector vistas[] = {
    { "asset-stock", Pagina::carteira, ativo("PETR4") },
    { "asset-reit", Pagina::carteira, ativo("HGLG11") },
    { "asset-etf", Pagina::carteira, ativo("BOVA11") },
    { "asset-bdr", Pagina::carteira, ativo("AAPL34") },
    { "asset-fixed-income", Pagina::carteira, ativo("TESOURO-IPCA-2035") },
    { "asset-fund", Pagina::carteira, ativo("FND-JEQUITIBÁMACROFI") },
    { "asset-crypto", Pagina::carteira, ativo("BTC") },
    { "asset-cash", Pagina::carteira, ativo("CAIXA") },
    { "asset-from-overview", Pagina::resumo, ativo("VALE3") },
    { "asset-from-net-worth", Pagina::patrimonio, ativo("ITUB4") },
    { "class", Pagina::resumo,
        [](CenarioJanela&) { return ContextoInspector::classe(QStringLiteral("FIIs")); } },
    { "month", Pagina::patrimonio,
        [](CenarioJanela& c) -> std::optional<ContextoInspector> {
            const auto& meses = c.patrimonio.meses();
            if (meses.size() < 2)
                return std::nullopt;
            return ContextoInspector::mes(meses.last().original, meses.at(meses.size() - 2).aplicado);
        } },
    { "concept", Pagina::patrimonio,
        [](CenarioJanela&) { return ContextoInspector::conceito(Conceito::rentabilidade); } },
    { "dividend-event", Pagina::proventos,
        [](CenarioJanela& c) -> std::optional<ContextoInspector> {
            for (const EventoProvento& e : c.store->proventos().eventos)
                if (e.tipo && e.tipo->toUpper() == u"JCP")
                    return ContextoInspector::evento(e);
            return std::nullopt;
        } },
    { "asset-dividends", Pagina::proventos,
        [](CenarioJanela&) { return ContextoInspector::proventosAtivo(QStringLiteral("ITUB4")); } },
    { "dividends-month", Pagina::proventos,
        [](CenarioJanela& c) { return ContextoInspector::mesProventos(c.store->relogio()().addMonths(1)); } },
    { "article", Pagina::noticias,
        [](CenarioJanela& c) -> std::optional<ContextoInspector> {
            for (const Artigo& a : c.store->noticias().artigos)
                if (!a.ehCVM() && a.descricao)
                    return ContextoInspector::noticia(a);
            return std::nullopt;
        } },
    { "article-cvm", Pagina::noticias,
        [](CenarioJanela& c) -> std::optional<ContextoInspector> {
            for (const Artigo& a : c.store->noticias().artigos)
                if (a.ehCVM())
                    return ContextoInspector::noticia(a);
            return std::nullopt;
        } },
    { "filter-signals", Pagina::carteira, nada },
    { "filter-falling", Pagina::carteira, nada },
    { "panel-overview", Pagina::resumo, nada },
    { "panel-portfolio", Pagina::carteira, nada },
    { "panel-net-worth", Pagina::patrimonio, nada },
    { "panel-dividends", Pagina::proventos, nada },
    { "panel-news", Pagina::noticias, nada },
    { "panel-alerts", Pagina::avisos, nada },
};

INSTANTIATE_TEST_SUITE_P(Vistas, VistaNoInspector, ::testing::ValuesIn(vistas),
    [](const ::testing::TestParamInfo<VistaInspector>& i) {
        std::string n = i.param.nome;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

// Sheets, settings panes and the popover, at the size the program gives
// them (each is a fixed size).
class JanelaDeCena : public Tamanhos, public ::testing::WithParamInterface<QString> { };

TEST_P(JanelaDeCena, HoldsAtItsSize)
{
    Padroes padroes;
    ContextoCena contexto { padroes, aparencia };
    for (const Cena& cena : todasAsCenas()) {
        if (cena.nome != GetParam())
            continue;
        std::unique_ptr<QWidget> w = cena.criar(contexto);
        w->resize(cena.tamanho.isEmpty() ? w->sizeHint() : cena.tamanho);
        w->show();
        assentar(50);
        verificarFaltas({ { cena.nome, Enquadramento::faltas(*w) } });
        return;
    }
    FAIL() << "no scene " << GetParam().toStdString();
}

QStringList cenasDeJanelas()
{
    QStringList r;
    Padroes padroes;
    for (const Cena& c : todasAsCenas())
        if (c.nome.startsWith(QLatin1String("folha-")) || c.nome.startsWith(QLatin1String("ajustes"))
            || c.nome.startsWith(QLatin1String("popover-")))
            r.append(c.nome);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Cenas, JanelaDeCena, ::testing::ValuesIn(cenasDeJanelas()),
    [](const ::testing::TestParamInfo<QString>& i) {
        QString n = i.param;
        n.replace(u'-', u'_');
        return n.toStdString();
    });

} // namespace
