/*
 * Turns a navigation value into the dialog that shows it. The constructor sets up the write guard
 * and the file chooser, then bundles them with the store, navigation, preferences and clock into
 * one context. criar visits the value's alternative and passes that context to the sheet it makes,
 * so sheets opened one after another see the same writes in flight. Where a sheet needs the asset
 * itself, the store is asked first, and a missing asset gives the small notice dialog.
 */
#include "Folhas/FabricaFolhas.h"

#include "Folhas/FolhaAdicionar.h"
#include "Folhas/FolhaBuscaAtivo.h"
#include "Folhas/FolhaEditarAtivo.h"
#include "Folhas/FolhaEvento.h"
#include "Folhas/FolhaImportar.h"
#include "Folhas/FolhaLancamento.h"
#include "Folhas/FolhaMetas.h"
#include "Folhas/FolhaRegistrar.h"
#include "Folhas/PecasFolha.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sheet of an asset the portfolio no longer holds (a reload removed it
// while the sheet was asked for): nothing to edit, and a way out.
class FolhaVazia final : public DialogoFolha {
public:
    FolhaVazia(ContextoFolhas& contexto, const Folha& folha, QWidget* pai) : DialogoFolha(contexto, folha, pai)
    {
        setObjectName(QStringLiteral("folha.vazia"));
        setWindowTitle(QStringLiteral("Asset Not Found"));
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(20, 20, 20, 20);
        coluna->setSpacing(14);
        // With no size constraint the layout leaves the dialog's size alone, and the width is set
        // by definirLargura below.
        coluna->setSizeConstraint(QLayout::SetNoConstraint);
        auto* texto = PecasFolha::rotulo(
            QStringLiteral("This asset is no longer in your portfolio."), Tipo::base(), true, this);
        texto->setObjectName(QStringLiteral("texto"));
        coluna->addWidget(texto);
        auto* fechar = new QPushButton(QStringLiteral("Close"), this);
        fechar->setObjectName(QStringLiteral("fechar"));
        connect(fechar, &QPushButton::clicked, this, &DialogoFolha::reject);
        auto* linha = new QHBoxLayout;
        linha->addStretch(1);
        linha->addWidget(fechar);
        coluna->addLayout(linha);
        definirLargura(460);
        ajustarBotoes(fechar);
    }

protected:
    // The texts are fixed in the constructor, so a render has nothing to update.
    void renderizar() override { }
};

// Merges several lambdas into one callable whose overloads std::visit picks from by the
// alternative's type. There is no catch-all overload, so an alternative without a lambda stops the
// build instead of failing at run time.
template <class... F> struct CasosFolha : F... {
    using F::operator()...;
};
template <class... F> CasosFolha(F...) -> CasosFolha<F...>;

} // namespace

// The context is built from the guard and the chooser, so both must stay declared before it in the
// class: members are initialized in declaration order. A null chooser means the system's file
// dialog.
FabricaFolhas::FabricaFolhas(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, Relogio relogio,
    const PatrimonioDados* patrimonio, std::unique_ptr<EscolhaArquivo> escolha)
    : m_escritas(store), m_escolha(escolha ? std::move(escolha) : std::make_unique<EscolhaArquivoSistema>()),
      m_contexto { store, navegacao, padroes, std::move(relogio), m_escritas, *m_escolha, patrimonio }
{
}

FabricaFolhas::~FabricaFolhas() = default;

DialogoFolha* FabricaFolhas::criar(const Folha& folha, QWidget* pai)
{
    ContextoFolhas& c = m_contexto;
    // The lambdas spell out their return type because std::visit needs one common type, while the
    // branches create different sheet classes.
    return std::visit(
        CasosFolha {
            [&](const Folha::Adicionar& f) -> DialogoFolha* {
                // Exchange assets are found by search; the other kinds are typed into a form.
                if (f.tipo == TipoCadastro::bolsa)
                    return new FolhaBuscaAtivo(c, folha, pai);
                return new FolhaAdicionar(c, folha, f.tipo, pai);
            },
            [&](const Folha::Registrar& f) -> DialogoFolha* {
                return new FolhaRegistrar(c, folha, f.ticker, f.tipo, pai);
            },
            [&](const Folha::EditarAtivo& f) -> DialogoFolha* {
                // The lookup happens while the sheet is being made, so an asset removed since the
                // request is noticed here.
                if (const std::optional<Ativo> ativo = c.store.ativo(f.ticker))
                    return new FolhaEditarAtivo(c, folha, *ativo, pai);
                return new FolhaVazia(c, folha, pai);
            },
            [&](const Folha::EditarLancamento& f) -> DialogoFolha* {
                return new FolhaLancamento(c, folha, f.ticker, f.lancamento, pai);
            },
            [&](const Folha::Evento& f) -> DialogoFolha* {
                if (const std::optional<Ativo> ativo = c.store.ativo(f.ticker))
                    return new FolhaEvento(c, folha, *ativo, pai);
                return new FolhaVazia(c, folha, pai);
            },
            [&](const Folha::Importar& f) -> DialogoFolha* { return new FolhaImportar(c, folha, f.arquivo, pai); },
            [&](const Folha::Metas& f) -> DialogoFolha* { return new FolhaMetas(c, folha, f.aba, pai); },
        },
        folha.valor());
}
