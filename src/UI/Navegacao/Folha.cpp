/*
 * Derives a sheet's text id by visiting its variant, with one lambda for each case joined into a
 * single overloaded visitor.
 */
#include "Navegacao/Folha.h"

namespace {

template <class... F> struct Casos : F... {
    using F::operator()...;
};
template <class... F> Casos(F...) -> Casos<F...>;

} // namespace

// Coarser than equality: two Metas on different tabs, or two Importar with different files, share
// an id.
QString Folha::id() const
{
    // There is no catch-all lambda, so a new sheet case fails to compile until it gets an id here.
    return std::visit(
        Casos {
            [](const Adicionar& f) -> QString { return QStringLiteral("adicionar-") + f.tipo.rawValue(); },
            [](const Registrar& f) -> QString {
                return QStringLiteral("registrar-") + f.ticker.value_or(QString()) + u'-' + f.tipo.rawValue();
            },
            [](const EditarAtivo& f) -> QString { return QStringLiteral("editar-") + f.ticker; },
            [](const EditarLancamento& f) -> QString {
                return QStringLiteral("lancamento-") + f.ticker + u'-' + f.lancamento.id;
            },
            [](const Evento& f) -> QString { return QStringLiteral("evento-") + f.ticker; },
            [](const Importar&) -> QString { return QStringLiteral("importar"); },
            [](const Metas&) -> QString { return QStringLiteral("metas"); },
        },
        m_valor);
}
