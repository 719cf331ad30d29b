#include "CenasJanela.h"

#include "CenarioJanela.h"
#include "Entrada/ConviteEntrar.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

std::unique_ptr<QWidget> janelaDemo(Pagina pagina, std::optional<FiltroDecisao> filtro = std::nullopt)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
    a->janela(pagina);
    // The Net worth page loads its data once it shows.
    if (pagina == Pagina::patrimonio) {
        a->resize(1320, 800);
        a->show();
    }
    const QDeadlineTimer limite(8000);
    while (pagina == Pagina::patrimonio && !limite.hasExpired()
        && (a->patrimonio.carregando() || a->patrimonio.carregandoComposicao()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Then the cards that follow what came in.
    const QDeadlineTimer assentar(pagina == Pagina::patrimonio ? 300 : 0);
    while (!assentar.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (filtro)
        a->navegacao.definirFiltroDecisao(filtro);
    return a;
}

// The window after it was closed with the lock on: covered until unlocked.
std::unique_ptr<QWidget> janelaTravada(ContextoCena&)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::demonstracao);
    a->preferencias.definirTravarComTouchID(true);
    a->janela(Pagina::resumo);
    a->bloqueio.travar();
    // The toolbar follows on the next turn of the event loop.
    QEventLoop laco;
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

std::unique_ptr<QWidget> convite(bool compacto)
{
    auto a = std::make_unique<CenarioJanela>(CarteiraStore::Modo::semConta);
    auto* c = new ConviteEntrar(*a->store, a->servicos().entrada, compacto, {}, a.get());
    a->layout()->addWidget(c);
    return a;
}

} // namespace

QList<Cena> cenasJanela()
{
    const QSize tamanho(1320, 800);
    QList<Cena> cenas { { QStringLiteral("janela-semconta"), tamanho, semConta } };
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
    cenas.append(
        { QStringLiteral("convite-compacto"), QSize(360, 540), [](ContextoCena&) { return convite(true); } });
    cenas.append(
        { QStringLiteral("convite"), QSize(640, 420), [](ContextoCena&) { return convite(false); } });
    return cenas;
}
