#pragma once

#include "Calculos/FiltroDecisao.h"
#include "Componentes/Adiado.h"
#include "Inspector/ServicosInspector.h"
#include "Navegacao/Contexto.h"
#include "Navegacao/Pagina.h"
#include "Store/CarteiraStore.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The inspector column: shows exactly one thing, chosen from the store's mode
// and the navigation state (the current page's context, or its own panel when
// nothing is selected), on the column's gradient. A change of what is chosen,
// or of the hidden-values switch, builds the view afresh; anything else is
// the shown view's own business.
class InspectorJanela final : public QWidget {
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

    const Escolha& escolha() const { return m_escolha; }
    // The view on show.
    QWidget* vista() const { return m_vista; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Escolha escolhaAtual() const;
    void atualizar();
    QWidget* criar(const Escolha& e);

    ServicosInspector m_servicos;
    Escolha m_escolha;
    QPointer<QWidget> m_vista;
    QVBoxLayout* m_layout;
    Adiado m_atualizacao;
};
