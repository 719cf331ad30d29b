// A hostile server: every text of the account (names, titles, sources,
// bodies, tags, notes, the profile; in the second run tickers, classes and
// kinds too) 100,000 characters long with no space to break at. The real
// window over the API client against the local backend shows every page and
// every inspector view, the tray's popover and the alerts' notifications, at
// a usual window size: nothing grows wider than the room it is given, and the
// whole costs a bounded amount of memory.

#include "Avisos/CentralAvisos.h"
#include "Avisos/Notificador.h"
#include "Bandeja/ConteudoPopover.h"
#include "Bandeja/JanelaPopover.h"
#include "Base/Texto.h"
#include "Esperar.h"
#include "Janela/DivisaoJanela.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "JanelaSobreBackend.h"
#include "Memoria.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/Conceito.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qsizetype comprimento = 100'000;
// A page, a panel and the popover hold a few hundred widgets each; texts cut
// where they come in cost kilobytes. The limit is far above what they need
// and far below what laying out the whole texts took (gigabytes).
constexpr qint64 memoriaMaximaKiB = 150 * 1024;

QString nomeDe(const QWidget* w)
{
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        n += u' ' + w->objectName();
    return n;
}

// The visible widgets wider than the room their parent gives them, or
// reaching past its edge; a scroll area's own parts are the area's business.
QStringList largos(QWidget* raiz)
{
    QStringList achados;
    const auto olhar = [&](QWidget* w) {
        QWidget* pai = w->parentWidget();
        if (!pai || w->isWindow() || !w->isVisible() || qobject_cast<QAbstractScrollArea*>(pai))
            return;
        // The content of a scroll area's viewport scrolls only when the area
        // shows a horizontal bar for it.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(pai->parentWidget());
            area && area->viewport() == pai && area->horizontalScrollBar()->isVisible())
            return;
        const QRect g = w->geometry();
        if (g.width() > pai->width() + 1 || g.right() > pai->width() + 1) {
            // Where the width comes from: down the child that needs the most.
            QStringList dentro;
            for (QWidget* f = w; f;) {
                QWidget* maior = nullptr;
                for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (c->isVisible() && (!maior || c->minimumSizeHint().width() > maior->minimumSizeHint().width()))
                        maior = c;
                if (maior)
                    dentro << QStringLiteral("%1 %2/%3")
                                  .arg(nomeDe(maior))
                                  .arg(maior->minimumSizeHint().width())
                                  .arg(maior->width());
                f = maior;
            }
            achados << QStringLiteral("%1 (%2 wide at %3) in %4 (%5 wide) [%6]")
                           .arg(nomeDe(w))
                           .arg(g.width())
                           .arg(g.x())
                           .arg(nomeDe(pai))
                           .arg(pai->width())
                           .arg(dentro.join(QStringLiteral(" > ")));
        }
    };
    olhar(raiz);
    for (QWidget* w : raiz->findChildren<QWidget*>())
        olhar(w);
    return achados;
}

class TextosLongos : public ::testing::TestWithParam<bool>, protected JanelaSobreBackend {
protected:
    static Backend::BackendLocal::Opcoes opcoes()
    {
        Backend::BackendLocal::Opcoes o = opcoesTerca();
        o.textosLongos = comprimento;
        o.codigosLongos = GetParam();
        return o;
    }

    TextosLongos() : JanelaSobreBackend(opcoes()) { }

    void SetUp() override
    {
        ASSERT_TRUE(entrarECarregar());
        ASSERT_TRUE(esperarAte([&] { return store->perfil().has_value(); }));
        ASSERT_FALSE(store->carteira().ativos.isEmpty());
        passarEventos();
    }

    void TearDown() override
    {
        controller.reset();
        store.reset();
        passarEventos();
    }

    // Lets the loads and the deferred redraws run, then paints the window.
    void assentar(QWidget* janela)
    {
        for (int i = 0; i < 3; ++i) {
            esperarAte([&] { return !store->carregando(); });
            passarEventos();
        }
        janela->grab();
    }

    void conferir(QWidget* janela, const QString& onde)
    {
        SCOPED_TRACE(onde.toStdString());
        assentar(janela);
        EXPECT_EQ(janela->width(), largura) << "the window grew";
        EXPECT_LE(janela->minimumSizeHint().width(), largura);
        const QStringList achados = largos(janela);
        EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
    }

    static constexpr int largura = 1280;

    std::unique_ptr<MainWindowController> controller;
};

TEST_P(TextosLongos, EveryPageInspectorViewAndThePopoverKeepToTheirRoomAndToABoundedMemory)
{
    // The texts came in cut: nothing the store holds is anywhere near as long.
    const Ativo& primeiro = store->carteira().ativos.first();
    EXPECT_LT(primeiro.nome.value_or(QString()).size(), 1000);
    EXPECT_LT(primeiro.ticker.size(), 1000);
    EXPECT_LT(store->perfil()->primeiroNome().value_or(QString()).size(), 1000);

    const qint64 antes = memoriaResidenteKiB();
    controller = std::make_unique<MainWindowController>(servicos());
    controller->show(Pagina::resumo);
    QWidget* janela = controller->window();
    janela->resize(largura, 820);
    if (controller->itemInspector() && controller->itemInspector()->recolhida())
        controller->itemInspector()->definirRecolhida(false);

    const QString ticker = primeiro.ticker;
    const QString classe = primeiro.classe.value_or(QString());
    for (Pagina pagina : Pagina::visiveis(*store)) {
        navegacao->ir(pagina);
        conferir(janela, pagina.rawValue());
    }

    // The inspector's views.
    navegacao->ir(Pagina::carteira);
    navegacao->definirTickerSelecionado(ticker);
    conferir(janela, QStringLiteral("asset"));
    navegacao->definirTickerSelecionado(std::nullopt);
    navegacao->definirFiltroDecisao(FiltroDecisao(FiltroDecisao::sinais));
    conferir(janela, QStringLiteral("decision filter"));
    navegacao->definirFiltroDecisao(std::nullopt);

    navegacao->ir(Pagina::resumo);
    navegacao->definirContexto(NavegacaoJanela::Contexto::conceito(Conceito(Conceito::yoc)));
    conferir(janela, QStringLiteral("concept"));

    navegacao->ir(Pagina::patrimonio);
    navegacao->definirContexto(NavegacaoJanela::Contexto::classe(classe));
    conferir(janela, QStringLiteral("class"));

    navegacao->ir(Pagina::proventos);
    navegacao->definirContexto(NavegacaoJanela::Contexto::proventosAtivo(ticker));
    conferir(janela, QStringLiteral("an asset's dividends"));
    // With every code that long, the dividends' answer is larger than an
    // answer may be: the page says it could not load them.
    if (!GetParam()) {
        ASSERT_FALSE(store->proventos().eventos.isEmpty());
    }
    if (!store->proventos().eventos.isEmpty()) {
        navegacao->definirContexto(NavegacaoJanela::Contexto::evento(store->proventos().eventos.first()));
        conferir(janela, QStringLiteral("dividend event"));
    }
    navegacao->definirContexto(NavegacaoJanela::Contexto::mesProventos(relogio()));
    conferir(janela, QStringLiteral("month of dividends"));

    navegacao->ir(Pagina::noticias);
    ASSERT_TRUE(esperarAte([&] { return !feed.artigos(store->noticias()).isEmpty(); }));
    navegacao->definirContexto(NavegacaoJanela::Contexto::noticia(feed.artigos(store->noticias()).first()));
    conferir(janela, QStringLiteral("article"));

    // The tray's popover, at its fixed size.
    JanelaPopover popover(bloqueio);
    auto* conteudo = new ConteudoPopover(*store, preferencias, new QWidget, {});
    popover.definirConteudo(conteudo);
    popover.resize(JanelaPopover::tamanho);
    popover.show();
    assentar(&popover);
    EXPECT_EQ(popover.size(), JanelaPopover::tamanho);
    const QStringList noPopover = largos(&popover);
    EXPECT_TRUE(noPopover.isEmpty()) << noPopover.join(u'\n').toStdString();

    const qint64 depois = memoriaResidenteKiB();
    EXPECT_LT(depois - antes, memoriaMaximaKiB) << "from " << antes << " KiB to " << depois << " KiB";

    // What the alerts hand to the desktop's notifications is bounded too.
    ASSERT_FALSE(store->avisos().isEmpty());
    for (bool ocultos : { false, true })
        for (const AvisoConta& aviso : store->avisos()) {
            const PedidoAviso p = CentralAvisos::pedido(aviso, ocultos);
            EXPECT_LE(Texto::caracteres(p.titulo), CentralAvisos::limiteTitulo);
            EXPECT_LE(Texto::caracteres(p.corpo), CentralAvisos::limiteCorpo);
        }
}

INSTANTIATE_TEST_SUITE_P(Textos, TextosLongos, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) {
        return info.param ? std::string("AlsoTickersClassesAndKinds") : std::string("NamesTitlesSourcesAndBodies");
    });

} // namespace
