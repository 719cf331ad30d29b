/*
 * Builds the scenes of the main window, each a name, a size and a function that makes a window
 * scenario when called. The makers share one pattern: choose the store's mode, write defaults and
 * preferences, build the window on a page, then change the navigation and let the event loop
 * deliver what follows. That order matters, since what is written before janela() is there when
 * the page is built, while later changes reach an open window. The resize scenes rely on the tool
 * giving the widget the scene's size after the maker returns.
 */
#include "CenasJanela.h"

#include "CenarioJanela.h"
#include "Entrada/ConviteEntrar.h"
#include "Janela/DivisaoJanela.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

void assentar(int ms)
{
    // The loop below makes at least one pass even for 0 ms. AllEvents does not wait for new
    // events, so it keeps polling until the deadline has passed.
    const QDeadlineTimer limite(ms);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (!limite.hasExpired());
}

std::unique_ptr<QWidget> janelaDemo(Pagina pagina, std::optional<FiltroDecisao> filtro = std::nullopt)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
    a->janela(pagina);
    // The Net worth page loads its data once it shows; then come the cards
    // that follow what came in.
    if (pagina == Pagina::patrimonio) {
        // The size is set before show(), so the page's first layout has the usual width even in
        // the minimum-size scene, where the tool shrinks the window afterwards.
        a->resize(1320, 800);
        a->show();
        a->esperarPatrimonio();
        assentar(300);
    }
    // Applied to a window that is already built, as a change made while the page is open; without
    // a filter the navigation is left as it was.
    if (filtro)
        a->navegacao.definirFiltroDecisao(filtro);
    return a;
}

// The window after it was closed with the lock on: covered until unlocked.
std::unique_ptr<QWidget> janelaTravada(ContextoCena&)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
    // The preference is on before the window is built, and travar() comes after janela(), so the
    // lock acts on a window that exists.
    a->preferencias.definirTravarComTouchID(true);
    a->janela(Pagina::resumo);
    a->bloqueio.travar();
    // The toolbar follows on the next turn of the event loop.
    QEventLoop laco;
    // A zero timer ends the loop once the events already waiting have had their turn.
    QTimer::singleShot(0, &laco, &QEventLoop::quit);
    laco.exec();
    return a;
}

std::unique_ptr<QWidget> semConta(ContextoCena&)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::semConta);
    a->janela(Pagina::carteira);
    return a;
}

// The inspector column at its narrowest, the content taking the rest.
void inspectorMinimo(CenarioJanela& a)
{
    DivisaoJanela& split = *a.controller->split();
    // Pane 1 is the content and pane 2 the inspector, so the window must be laid out before this
    // runs. The width taken from one goes to the other and the total stays: with a minimum of 260,
    // widths of 220, 800 and 300 become 220, 840 and 260.
    QList<int> larguras = split.sizes();
    const int minimo = DivisaoJanela::inspectorLimites.minimo;
    larguras[1] += larguras[2] - minimo;
    larguras[2] = minimo;
    split.setSizes(larguras);
    assentar(50);
}

// The demo window built at `inicio` and shown, then resized by the tool to
// the scene's size: what a user sees after dragging the window's edge.
std::unique_ptr<QWidget> redimensionada(Pagina pagina, QSize inicio, bool abertos = false)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
    // Written before janela(), so the table finds the value when it is built.
    if (abertos)
        a->padroes.definirTexto(QStringLiteral("carteira.tabela.gruposRecolhidos"), QString());
    a->janela(pagina);
    a->resize(inicio);
    a->show();
    // The page loads on showing, so this wait has to come after show().
    if (pagina == Pagina::patrimonio)
        a->esperarPatrimonio();
    if (abertos)
        a->navegacao.definirTickerSelecionado(QStringLiteral("VALE3"));
    // The layout must settle at the starting size before the function returns; otherwise the
    // tool's resize would reach a window still arranging itself, and the scene would not test a
    // real change of width.
    assentar(300);
    return a;
}

std::unique_ptr<QWidget> convite(bool compacto)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::semConta);
    // The invitation stands alone: janela() is not called, so the scenario widget only lends its
    // store, services and layout, and owns the card as its parent.
    auto* c = new ConviteEntrar(*a->store, a->servicos().entrada, compacto, {}, a.get());
    a->layout()->addWidget(c);
    return a;
}

} // namespace

QList<Cena> cenasJanela()
{
    const QSize tamanho(1320, 800);
    QList<Cena> cenas { { QStringLiteral("janela-semconta"), tamanho, semConta } };
    // The page is captured by value because the function runs long after the loop variable is
    // gone.
    for (Pagina p : Pagina::todos())
        cenas.append({ QStringLiteral("janela-") + p.rawValue(), tamanho,
            [p](ContextoCena&) { return janelaDemo(p); } });
    cenas.append({ QStringLiteral("janela-carteira-filtro"), tamanho,
        [](ContextoCena&) { return janelaDemo(Pagina::carteira, FiltroDecisao::peso); } });
    cenas.append({ QStringLiteral("janela-carteira-ativo"), tamanho, [](ContextoCena&) {
                      auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
                      a->janela(Pagina::carteira);
                      a->navegacao.definirTickerSelecionado(QStringLiteral("VALE3"));
                      // The chart's series answers through the event loop.
                      QEventLoop laco;
                      QTimer::singleShot(300, &laco, &QEventLoop::quit);
                      laco.exec();
                      return a;
                  } });
    cenas.append({ QStringLiteral("janela-travada"), tamanho, janelaTravada });
    // The window at its minimum size (the tool's resize stops there).
    for (Pagina p : Pagina::todos())
        cenas.append({ QStringLiteral("janela-minima-") + p.rawValue(), QSize(1, 1),
            [p](ContextoCena&) { return janelaDemo(p); } });
    // The inspector at its narrowest: an asset, an article.
    cenas.append({ QStringLiteral("janela-inspector-minimo-ativo"), tamanho, [](ContextoCena&) {
                      auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
                      a->janela(Pagina::carteira);
                      a->navegacao.definirTickerSelecionado(QStringLiteral("VALE3"));
                      // Settles first because inspectorMinimo() works from the current pane
                      // widths.
                      assentar(300);
                      inspectorMinimo(*a);
                      return a;
                  } });
    cenas.append({ QStringLiteral("janela-inspector-minimo-artigo"), tamanho, [](ContextoCena&) {
                      auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
                      a->janela(Pagina::noticias);
                      // The first article that is not from CVM and has a description. If there is
                      // none, the scene goes on with nothing selected.
                      for (const Artigo& artigo : a->store->noticias().artigos)
                          if (!artigo.ehCVM() && artigo.descricao) {
                              a->navegacao.selecionar(ContextoInspector::noticia(artigo));
                              break;
                          }
                      assentar(300);
                      inspectorMinimo(*a);
                      return a;
                  } });
    // After a resize: grown and shrunk on the same widgets.
    cenas.append({ QStringLiteral("janela-carteira-encolhida"), QSize(900, 800),
        [](ContextoCena&) { return redimensionada(Pagina::carteira, { 1320, 800 }); } });
    // The one scene with abertos set: it also selects VALE3, so the inspector has an asset while
    // the window grows from 1000 to 1500.
    cenas.append({ QStringLiteral("janela-carteira-crescida"), QSize(1500, 800),
        [](ContextoCena&) { return redimensionada(Pagina::carteira, { 1000, 800 }, true); } });
    cenas.append({ QStringLiteral("janela-patrimonio-encolhida"), QSize(1100, 800),
        [](ContextoCena&) { return redimensionada(Pagina::patrimonio, { 1320, 800 }); } });
    cenas.append({ QStringLiteral("janela-resumo-encolhida"), QSize(1000, 800),
        [](ContextoCena&) { return redimensionada(Pagina::resumo, { 1320, 800 }); } });
    cenas.append({ QStringLiteral("janela-noticias-encolhida"), QSize(1000, 800),
        [](ContextoCena&) { return redimensionada(Pagina::noticias, { 1320, 800 }); } });
    cenas.append(
        { QStringLiteral("convite-compacto"), QSize(360, 540), [](ContextoCena&) { return convite(true); } });
    cenas.append(
        { QStringLiteral("convite"), QSize(640, 420), [](ContextoCena&) { return convite(false); } });
    return cenas;
}
