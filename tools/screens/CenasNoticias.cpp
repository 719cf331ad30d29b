/*
 * Builds the scenes of the Alerts and News pages, over the demo or over a scripted service that
 * fixes what the server answers. janelaNoticias() is the common path: it picks the store's mode,
 * runs the scene's preparation, builds the window and then gives the event loop several turns.
 * Preparations run before the window exists, so they suit preferences and early loads, while a
 * selection has to be made on the window it returns.
 */
#include "CenasNoticias.h"

#include "CenarioJanela.h"
#include "Janela/ConteudoJanela.h"
#include "Noticias/NoticiasPage.h"
#include "ServicoRoteirizado.h"

#include <functional>

namespace {

using PreparoNoticias = std::function<void(CenarioJanela&)>;

// A service that answers an empty portfolio, the news and the alerts as the
// scene says (by default the server offers no alerts).
std::shared_ptr<ServicoRoteirizado> servicoNoticias(
    Resultado<NoticiasResposta, FalhaServico> noticias, std::optional<AvisosResposta> avisos = std::nullopt)
{
    auto s = std::make_shared<ServicoRoteirizado>(true);
    // Defaults first, then the answers that differ; in the reverse order the defaults could
    // overwrite them.
    s->respostasPadrao();
    s->carteiraR.sempre(CarteiraResposta {});
    s->proventosR.sempre(ProventosResposta {});
    s->noticiasR.sempre(std::move(noticias));
    s->resumoR.sempre(std::optional<NoticiasResumo> {});
    s->metasR.sempre(MetasCarteira {});
    // An empty optional stands for a server without alerts, while a present but empty answer is a
    // list with nothing in it; the two alert scenes depend on that difference.
    s->avisosR.sempre(std::move(avisos));
    return s;
}

// The window on `pagina` after `preparo` (the demo unless a service is given).
std::unique_ptr<QWidget> janelaNoticias(
    Pagina pagina, PreparoNoticias preparo, std::shared_ptr<CarteiraService> s = nullptr)
{
    // Testing s beside std::move(s) is sound in either order of evaluation: make_unique takes
    // references, so the pointer is not moved from until the constructor runs.
    auto a = std::make_unique<CenarioJanela>(
        s ? CarteiraStore::Modo::conta : CarteiraStore::Modo::demonstracao, std::move(s));
    if (preparo)
        preparo(*a);
    a->janela(pagina);
    CenarioJanela::passar();
    // The week's summary the page asks for on showing.
    CenarioJanela::passar();
    // The cast gives null on the Alerts page, which skips the step; the News page is made to
    // render now, without waiting for its own moment.
    if (auto* p = qobject_cast<NoticiasPage*>(a->controller->conteudo()->pagina()))
        p->renderizarAgora();
    CenarioJanela::passar();
    return a;
}

void porAtivo(CenarioJanela& a)
{
    a.padroes.definirTexto(NoticiasPage::chaveAgrupamento(), QStringLiteral("ativo"));
}

} // namespace

QList<Cena> cenasNoticias()
{
    const QSize tamanho(1320, 860);
    QList<Cena> cenas;
    // The helper refers to the local list and size, but the stored function copies criar, so it
    // stays valid after this function returns.
    const auto cena = [&](const char* nome, std::function<std::unique_ptr<QWidget>()> criar) {
        cenas.append({ QString::fromUtf8(nome), tamanho, [criar](ContextoCena&) { return criar(); } });
    };

    cena("avisos", [] { return janelaNoticias(Pagina::avisos, nullptr); });
    cena("avisos-oculta", [] {
        return janelaNoticias(
            Pagina::avisos, [](CenarioJanela& a) { a.preferencias.definirOcultarValores(true); });
    });
    // The server's list came back empty, and a server without alerts.
    // The alerts come after the profile and the notification settings.
    const auto comAvisos = [](CenarioJanela& a) { CenarioJanela::esperar(a.store->carregarAvisos()); };
    cena("avisos-vazia", [comAvisos] {
        return janelaNoticias(
            Pagina::avisos, comAvisos, servicoNoticias(NoticiasResposta {}, AvisosResposta {}));
    });
    cena("avisos-indisponivel", [comAvisos] {
        return janelaNoticias(Pagina::avisos, comAvisos, servicoNoticias(NoticiasResposta {}));
    });
    cena("noticias-dia", [] { return janelaNoticias(Pagina::noticias, nullptr); });
    cena("noticias-ativo", [] { return janelaNoticias(Pagina::noticias, porAtivo); });
    cena("noticias-oculta", [] {
        return janelaNoticias(
            Pagina::noticias, [](CenarioJanela& a) { a.preferencias.definirOcultarValores(true); });
    });
    cena("noticias-selecao", [] {
        auto w = janelaNoticias(Pagina::noticias, nullptr);
        // The cast holds because janelaNoticias() always returns a CenarioJanela. With no articles
        // the selection is skipped and the plain page is shown.
        auto& a = static_cast<CenarioJanela&>(*w);
        if (!a.store->noticias().artigos.isEmpty())
            a.navegacao.selecionar(NavegacaoJanela::Contexto::noticia(a.store->noticias().artigos.first()));
        CenarioJanela::passar();
        return w;
    });
    cena("noticias-vazia",
        [] { return janelaNoticias(Pagina::noticias, nullptr, servicoNoticias(NoticiasResposta {})); });
    cena("noticias-erro", [] {
        // The portfolio still answers here; it is the news request that fails, with a 503.
        return janelaNoticias(
            Pagina::noticias, nullptr, servicoNoticias(falha(FalhaServico(ApiErro::http(503)))));
    });
    return cenas;
}
