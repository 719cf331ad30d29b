#pragma once

#include "Calculos/FiltroDecisao.h"
#include "Componentes/Adiado.h"
#include "Componentes/Preparavel.h"
#include "Inspector/ServicosInspector.h"
#include "Navegacao/Contexto.h"
#include "Navegacao/Pagina.h"
#include "Store/CarteiraStore.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class PilhaVistas;

// The inspector column: shows exactly one thing, chosen from the store's mode
// and the navigation state (the current page's context, or its own panel when
// nothing is selected), on the column's gradient. The views of the last few
// choices are kept, so going back to a page shows its view again without
// building it; a choice not kept builds its view afresh, and a change of the
// hidden-values switch or of the store's mode drops every kept view. Anything
// else is the shown view's own business (out of sight a view sleeps).
// Prepared, it builds ahead the panel each other page would show now and
// lays them out, out of sight.
class InspectorJanela final : public QWidget, public Preparavel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorJanela)

public:
    enum class Vista {
        vazio, // "No Asset Selected"
        semNoticia, // "No News Selected"
        ativo,
        classe,
        mes,
        proventosAtivo, // also one dividend event
        mesProventos,
        noticia,
        conceito,
        filtro,
        resumo, // the Overview page's panel
        patrimonio, // the Net worth page's panel
        calendario,
        avisos, // the Alerts page's panel
    };

    // What the column shows; a view is built afresh only when this changes.
    struct Escolha {
        Vista vista = Vista::vazio;
        std::optional<ContextoInspector> contexto;
        std::optional<FiltroDecisao> filtro;
        // A net-worth month shows its return and indices only there.
        bool naPaginaPatrimonio = false;
        bool oculto = false;
        bool operator==(const Escolha&) const = default;
    };

    // How many views are kept, the one on show included.
    static constexpr int vistasGuardadas = 8;

    static QString tituloVazio(); // "No Asset Selected"
    static QString textoVazio();
    static QString tituloSemNoticia(); // "No News Selected"
    static QString textoSemNoticia();

    // The choice: signed out shows the empty state on every page; a context
    // shows its view (an asset not in the portfolio: the empty state); no
    // context shows the page's panel.
    static Escolha escolher(CarteiraStore::Modo modo, Pagina pagina,
        const std::optional<ContextoInspector>& contexto, std::optional<FiltroDecisao> filtro,
        const std::function<bool(const QString&)>& naCarteira, bool oculto);

    explicit InspectorJanela(ServicosInspector servicos, QWidget* pai = nullptr);

    const Escolha& escolha() const { return m_mantidas.constFirst().escolha; }
    // The view on show.
    QWidget* vista() const;
    // Every view kept, the one on show first, then the most recent.
    QList<QWidget*> vistasMantidas() const;

    // Builds one page's panel not kept yet (Portfolio's asset views are
    // left to a visit), else lays out one kept view not laid out yet.
    bool prepararPasso() override;
    void recomecar() override { m_preparadas.clear(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Escolha escolhaAtual() const;
    Escolha escolhaDe(Pagina pagina) const;
    void atualizar();
    QWidget* criar(const Escolha& e);

    struct Mantida {
        Escolha escolha;
        QPointer<QWidget> vista;
    };

    ServicosInspector m_servicos;
    CarteiraStore::Modo m_modo;
    PilhaVistas* m_pilha;
    // Most recent first, never empty: the first is the choice on show.
    QList<Mantida> m_mantidas;
    // The views prepared already.
    QList<QPointer<QWidget>> m_preparadas;
    Adiado m_atualizacao;
};
