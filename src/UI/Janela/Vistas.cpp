/*
 * Turns the shared objects of a ServicosVistas into the builders that a ServicosJanela carries.
 * fabricasVistas wraps each local function in a lambda, and a call to a builder passes its
 * arguments on together with the shared services. The pages are created with the caller's `pai` as
 * parent, and a null result means there is no view to show.
 */
#include "Janela/Vistas.h"

#include "Carteira/CarteiraPage.h"
#include "Proventos/ProventosPage.h"
#include "Resumo/ResumoPage.h"

#include <QDialog>
#include <QWidget>

namespace {

// Each page from its own folder; one not built yet leaves the slot to its stand-in.
QWidget* pagina(const ServicosVistas& s, Pagina p, QWidget* pai)
{
    switch (p.caso()) {
    case Pagina::resumo:
        return new ResumoPage(s.store, s.navegacao, s.padroes, s.desktop, pai);
    case Pagina::carteira:
        return new CarteiraPage(s.store, s.navegacao, s.padroes, s.desktop, pai);
    case Pagina::patrimonio:
        return nullptr;
    case Pagina::proventos:
        return new ProventosPage(s.store, s.navegacao, s.padroes, s.desktop, s.exportacao, pai);
    case Pagina::noticias:
        return nullptr;
    case Pagina::avisos:
        return nullptr;
    }
    // Reached only when caso() holds none of the listed values. The switch has no default, so a
    // compiler can warn when a page joins the enum without a case here.
    return nullptr;
}

QDialog* folha(const ServicosVistas& s, const Folha& f, QWidget* pai)
{
    Q_UNUSED(s)
    Q_UNUSED(f)
    Q_UNUSED(pai)
    return nullptr;
}

QWidget* inspector(const ServicosVistas& s, QWidget* pai)
{
    Q_UNUSED(s)
    Q_UNUSED(pai)
    return nullptr;
}

} // namespace

ServicosJanela::Fabricas fabricasVistas(ServicosVistas servicos)
{
    // The three lambdas share one const copy, so the services struct lives as long as the last
    // copy of any builder, and copying a builder does not copy the struct.
    const auto s = std::make_shared<const ServicosVistas>(std::move(servicos));
    ServicosJanela::Fabricas f;
    f.pagina = [s](Pagina p, QWidget* pai) { return pagina(*s, p, pai); };
    f.folha = [s](const Folha& fl, QWidget* pai) { return folha(*s, fl, pai); };
    f.inspector = [s](QWidget* pai) { return inspector(*s, pai); };
    return f;
}
