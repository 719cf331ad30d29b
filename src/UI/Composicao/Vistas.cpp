/*
 * Builds the factories through which the window gets its pages, sheets and inspector. The services
 * are moved once into a shared constant that the page and inspector factories capture, so they
 * stay valid after the call returns; the stores and navigation they refer to must outlive the
 * factories. Pages and panels are made on demand, each with the parent it is given.
 */
#include "Composicao/Vistas.h"

#include "Avisos/AvisosPage.h"
#include "Avisos/InspectorAvisos.h"
#include "Carteira/CarteiraPage.h"
#include "Inspector/InspectorJanela.h"
#include "Noticias/NoticiasPage.h"
#include "Resumo/InspectorResumo.h"
#include "Folhas/DialogoFolha.h"
#include "Folhas/FabricaFolhas.h"
#include "Proventos/ProventosPage.h"
#include "Resumo/ResumoPage.h"
#include "Patrimonio/InspectorPatrimonio.h"
#include "Patrimonio/PatrimonioPage.h"

#include <QDialog>
#include <QWidget>

namespace {

// Each page from its own folder; one that cannot be built leaves its slot blank.
QWidget* pagina(const ServicosVistas& s, Pagina p, QWidget* pai)
{
    switch (p.caso()) {
    case Pagina::resumo:
        return new ResumoPage(s.store, s.navegacao, s.padroes, s.desktop, pai);
    case Pagina::carteira:
        return new CarteiraPage(s.store, s.navegacao, s.padroes, s.desktop, pai);
    case Pagina::patrimonio:
        // This page and the news page depend on optional services, and yield null when theirs is
        // absent.
        return s.patrimonio ? new PatrimonioPage(s.store, s.navegacao, *s.patrimonio, s.desktop, pai) : nullptr;
    case Pagina::proventos:
        return new ProventosPage(s.store, s.navegacao, s.padroes, s.desktop, s.exportacao, pai);
    case Pagina::noticias:
        return s.feed ? new NoticiasPage(s.store, s.navegacao, *s.feed, s.padroes, s.abrir, pai) : nullptr;
    case Pagina::avisos:
        return new AvisosPage(s.store, s.navegacao, s.preferencias, AvisosCalc::Calendario::padrao(), pai);
    }
    return nullptr;
}

QWidget* inspector(const ServicosVistas& s, QWidget* pai)
{
    ServicosInspector servicos { s.store, s.navegacao, s.preferencias, s.padroes };
    servicos.series = s.series;
    servicos.patrimonio = s.patrimonio;
    servicos.feed = s.feed;
    servicos.abrir = s.abrir;
    // The panels of the pages that have nothing selected, from their own folders.
    CarteiraStore& store = s.store;
    // Local names for the lambdas to capture. Capturing a reference by reference binds to the
    // object it names, so the panels can be built long after this function returns.
    NavegacaoJanela& navegacao = s.navegacao;
    Preferencias& preferencias = s.preferencias;
    servicos.paineis.resumo = [&store, &navegacao, &preferencias](QWidget* p) {
        return new InspectorResumo(store, navegacao, &preferencias, p);
    };
    // Without this data the panel factory is left unset. The pointer is captured by value because
    // the variable ends with the if.
    if (PatrimonioDados* dados = s.patrimonio)
        servicos.paineis.patrimonio = [&store, &navegacao, dados](QWidget* p) {
            return new InspectorPatrimonio(store, navegacao, *dados, p);
        };
    servicos.paineis.avisos
        = [abrir = s.abrirAjustesNotificacoes](QWidget* p) { return new InspectorAvisos(abrir, p); };
    return new InspectorJanela(std::move(servicos), pai);
}

} // namespace

ServicosJanela::Fabricas fabricasVistas(ServicosVistas servicos)
{
    const auto s = std::make_shared<const ServicosVistas>(std::move(servicos));
    ServicosJanela::Fabricas f;
    f.pagina = [s](Pagina p, QWidget* pai) { return pagina(*s, p, pai); };
    // One sheet factory is made up front and shared by every call, instead of one for each sheet
    // opened.
    const auto folhas
        = std::make_shared<FabricaFolhas>(s->store, s->navegacao, s->padroes, s->relogio, s->patrimonio);
    f.folha = [folhas](const Folha& fl, QWidget* pai) -> QDialog* { return folhas->criar(fl, pai); };
    f.inspector = [s](QWidget* pai) { return inspector(*s, pai); };
    return f;
}
