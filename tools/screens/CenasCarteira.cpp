/*
 * Builds the window on the Portfolio page in its different states. The scenes go through pagina,
 * which creates a CenarioJanela, applies the scene's preparation, opens the page and lets events
 * pass. States that can be set beforehand, such as a search or hidden values, go in the
 * preparation; the selection and the unfinished load act on the window after pagina returns and
 * let events pass again. Account scenes get a scripted service, the others use the demo.
 */
#include "CenasCarteira.h"

#include "Carteira/CarteiraPage.h"
#include "Carteira/TabelaPosicoes.h"
#include "CenarioJanela.h"
#include "Janela/ConteudoJanela.h"
#include "ServicoRoteirizado.h"
#include "Store/NomesGuardados.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

using Preparo = std::function<void(CenarioJanela&)>;

// The demo's portfolio as its service answers it now.
CarteiraResposta carteiraDemo()
{
    FixtureCarteiraService demo(Relogios::sistema());
    const TarefaServico<CarteiraResposta> tarefa = demo.carteira();
    QEventLoop laco;
    // Asks the loop to stop once the answer arrives. The loop is also the context of the callback.
    tarefa.entao(&laco, [&laco](const auto&) { laco.quit(); });
    // A task that has already finished must skip the loop: a quit sent before exec has no effect,
    // and exec would then not return.
    if (!tarefa.concluida())
        laco.exec();
    // The first star reaches the result and the second its value. A missing or failed answer
    // becomes an empty portfolio.
    return tarefa.resultado() && tarefa.resultado()->ok() ? **tarefa.resultado() : CarteiraResposta {};
}

// A service that answers the portfolio as the scene says, or never.
std::shared_ptr<ServicoRoteirizado> servico(std::optional<Resultado<CarteiraResposta, FalhaServico>> carteira)
{
    auto s = std::make_shared<ServicoRoteirizado>(true);
    s->respostasPadrao();
    // Without a portfolio, no answer is set for it and a load stays open, which the loading scene
    // relies on. The other three parts answer empty at once, so just the portfolio makes a
    // difference.
    if (carteira)
        s->carteiraR.sempre(*carteira);
    s->proventosR.sempre(ProventosResposta {});
    s->noticiasR.sempre(NoticiasResposta {});
    s->metasR.sempre(MetasCarteira {});
    return s;
}

// The window on the Portfolio page after `preparo`, with the groups open
// unless the scene says otherwise.
std::unique_ptr<QWidget> pagina(
    Preparo preparo, std::shared_ptr<CarteiraService> s = nullptr, bool carregar = true, bool abertos = true)
{
    // A given service means account mode, none means the demo. s can be tested and moved in the
    // same call because make_unique takes its arguments by reference.
    auto a = std::make_unique<CenarioJanela>(
        s ? CarteiraStore::Modo::conta : CarteiraStore::Modo::demonstracao, std::move(s), carregar);
    // Written before the window exists, so the page finds it when it opens. With abertos false the
    // stored setting is left alone.
    if (abertos)
        a->padroes.definirTexto(GruposRecolhidos::chave(), QString());
    if (preparo)
        preparo(*a);
    a->janela(Pagina::carteira);
    CenarioJanela::passar();
    return a;
}

// Gives null when another kind of page is on show. The window must have been opened first, because
// the controller and its content are used without a test.
CarteiraPage* paginaDe(CenarioJanela& a)
{
    return qobject_cast<CarteiraPage*>(a.controller->conteudo()->pagina());
}

} // namespace

QList<Cena> cenasCarteira()
{
    const QSize tamanho(1320, 800);
    QList<Cena> cenas;
    // An empty size selects the default of 1320 by 800. The entry keeps its own copy of criar,
    // while the references captured here are used just during this function.
    const auto cena = [&](const char* nome, std::function<std::unique_ptr<QWidget>()> criar, QSize t = {}) {
        cenas.append({ QString::fromUtf8(nome), t.isEmpty() ? tamanho : t,
            [criar](ContextoCena&) { return criar(); } });
    };

    cena("carteira-aberta", [] { return pagina(nullptr); });
    cena("carteira-oculta",
        [] { return pagina([](CenarioJanela& a) { a.preferencias.definirOcultarValores(true); }); });
    cena("carteira-busca",
        [] { return pagina([](CenarioJanela& a) { a.navegacao.definirBusca(QStringLiteral("ita")); }); });
    cena("carteira-semresultado",
        [] { return pagina([](CenarioJanela& a) { a.navegacao.definirBusca(QStringLiteral("zzz")); }); });
    cena("carteira-classe", [] {
        return pagina([](CenarioJanela& a) { a.navegacao.definirFiltroClasse(QStringLiteral("FIIs")); });
    });
    cena("carteira-selecao", [] {
        auto w = pagina(nullptr);
        // The cast is valid because pagina builds a CenarioJanela and returns it as a QWidget.
        auto& a = static_cast<CenarioJanela&>(*w);
        if (CarteiraPage* p = paginaDe(a)) {
            const QList<GrupoClasse>& grupos = p->tabela()->modelo().grupos();
            // The selection takes the first and third rows of the first group, so it needs at
            // least three; with fewer it is skipped and the sort still happens.
            if (!grupos.isEmpty() && grupos.first().linhas.size() >= 3)
                a.navegacao.definirSelecao(
                    { grupos.first().linhas[0].ticker, grupos.first().linhas[2].ticker });
            Q_EMIT p->tabela()->colunaClicada(ColunaPosicao::resultado);
            CenarioJanela::passar();
        }
        return w;
    });
    cena("carteira-avisos", [] {
        // Two positions the server suspects of an unadjusted split, one kept.
        CarteiraResposta c = carteiraDemo();
        QStringList marcados;
        for (Ativo& x : c.ativos)
            if (x.tipoCadastro() == TipoCadastro::bolsa && marcados.size() < 3) {
                x.evento_suspeito = true;
                // The size is read before the ticker is appended, so the three assets get ratios
                // of 2, 10 and 18.
                x.razao_pm_preco = 2.0 + marcados.size() * 8.0;
                marcados.append(x.ticker);
            }
        // The third marked ticker is the one kept. value(2) gives an empty string when fewer than
        // three assets matched, where an index would fail.
        const QString mantido = marcados.value(2);
        return pagina(
            [mantido](CenarioJanela& a) {
                for (const QString& chave :
                    { EventosDispensados::chaveIgnorados(), EventosDispensados::chaveMantidos() })
                    EventosDispensados::incluir(mantido, chave, a.padroes);
            },
            servico(Resultado<CarteiraResposta, FalhaServico>(c)));
    });
    cena("carteira-recolhida", [] { return pagina(nullptr, nullptr, true, false); });
    cena("carteira-vazia", [] {
        return pagina(nullptr, servico(Resultado<CarteiraResposta, FalhaServico>(CarteiraResposta {})));
    });
    cena("carteira-carregando", [] {
        auto s = servico(std::nullopt);
        auto w = pagina(nullptr, s, false);
        // The window was made without loading, so this load starts with the page already open, and
        // its portfolio request stays unanswered.
        static_cast<CenarioJanela&>(*w).store->carregar();
        CenarioJanela::passar();
        return w;
    });
    cena("carteira-erro", [] {
        auto s = servico(Resultado<CarteiraResposta, FalhaServico>(falha(FalhaServico(ApiErro::http(503)))));
        return pagina(nullptr, s);
    });
    cena(
        "carteira-estreita", [] { return pagina(nullptr); }, QSize(940, 720));
    return cenas;
}
