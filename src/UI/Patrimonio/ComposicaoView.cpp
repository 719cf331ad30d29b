/*
 * Shows the composition held by the page data, or a placeholder card while there is none. Signals
 * from the data and the store ask m_redesenho for a redraw, and renderizar then reads the current
 * state of both instead of taking it from the signal. The cards are built once, when a composition
 * first appears, and later passes only hand them new values. When the composition goes away they
 * are deleted, and built again on its return.
 */
#include "Patrimonio/ComposicaoView.h"

#include "Calculos/Posicoes.h"
#include "Componentes/ColunasProporcionais.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Cartao.h"
#include "Componentes/IndicadorProgresso.h"
#include "Patrimonio/CartaoAlocacaoMeta.h"
#include "Patrimonio/CartaoProximoAporte.h"
#include "Patrimonio/CartoesExposicao.h"
#include "Patrimonio/CartoesLiquidez.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/TextoCartao.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The store, navigation and data are kept by reference and must outlive the view. The pause is
// stored because the contribution card that needs it is created later, in renderizar.
ComposicaoView::ComposicaoView(
    CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados, int pausaAporteMs, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_dados(dados), m_pausaAporte(pausaAporteMs)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 10, 0, 0);
    coluna->setSpacing(16);
    auto* titulo = new TextoCartao(QStringLiteral("Composition"), Tipo::tituloPagina(), TextoCartao::Tom::primario, false, this);
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    coluna->addWidget(titulo);
    m_corpo = new QVBoxLayout;
    m_corpo->setSpacing(0);
    coluna->addLayout(m_corpo);
    // The three signals have the same signature, so one loop can connect them all.
    for (auto sinal : { &PatrimonioDados::composicaoMudou, &PatrimonioDados::carregandoComposicaoMudou,
             &PatrimonioDados::falhouComposicaoMudou })
        connect(&m_dados, sinal, this, [this] { m_redesenho.pedir(); });
    // The class shares are the portfolio's.
    connect(&m_store, &CarteiraStore::carteiraMudou, this, [this] { m_redesenho.pedir(); });
    // The first drawing is made directly, so the placeholder or the cards exist as soon as the
    // constructor returns. It needs m_corpo, created above.
    renderizar();
}

// A missing block and a missing flag both count as no goal.
bool ComposicaoView::temMeta(const std::optional<ComposicaoCarteira::Alocacao>& alocacao)
{
    return alocacao && alocacao->tem_meta.value_or(false);
}

QMap<QString, double> ComposicaoView::meta(const std::optional<ComposicaoCarteira::Alocacao>& alocacao)
{
    return alocacao && alocacao->meta ? *alocacao->meta : QMap<QString, double> {};
}

// Loading is tested before failure, so a new attempt after a failed one shows the progress
// indicator and not the old error.
std::optional<QString> ComposicaoView::textoSemComposicao(bool carregando, bool falhou)
{
    if (carregando)
        return std::nullopt;
    if (falhou)
        return QStringLiteral("Couldn’t load the composition.");
    return QStringLiteral("The composition isn’t available right now.");
}

void ComposicaoView::renderizar()
{
    const std::optional<ComposicaoCarteira>& c = m_dados.composicao();
    if (!c) {
        // The seven cards are descendants of this widget and are deleted with it, so their
        // pointers are reset too; the accessors return null from here on.
        delete m_cartoes;
        m_cartoes = nullptr;
        m_alocacao = nullptr;
        m_proximo = nullptr;
        m_liquidez = nullptr;
        m_vencimentos = nullptr;
        m_indexadores = nullptr;
        m_fgc = nullptr;
        m_concentracao = nullptr;
        const std::optional<QString> texto = textoSemComposicao(m_dados.carregandoComposicao(), m_dados.falhouComposicao());
        // Keeps the placeholder when its message is the same, so the indicator is not restarted by
        // each signal. The pointer is tested as well because an empty text means loading, and
        // m_textoEspera is also empty before any placeholder exists.
        if (m_espera && texto == m_textoEspera)
            return;
        delete m_espera;
        m_textoEspera = texto;
        auto* cartao = new Cartao(20, this);
        if (texto)
            cartao->conteudo()->addWidget(new TextoCartao(*texto, Tipo::base(), TextoCartao::Tom::secundario, true, cartao));
        else
            cartao->conteudo()->addWidget(new IndicadorProgresso(14, cartao), 0, Qt::AlignLeft);
        m_espera = cartao;
        m_corpo->addWidget(m_espera);
        return;
    }
    // m_corpo holds either the placeholder or the cards, so this one leaves before the others
    // enter.
    delete m_espera;
    m_espera = nullptr;
    m_textoEspera.reset();

    // Later passes skip this block, so an update reaches the same card widgets and pointers
    // obtained from the accessors stay valid while a composition is held.
    if (!m_cartoes) {
        m_cartoes = new QWidget(this);
        auto* coluna = new QVBoxLayout(m_cartoes);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(16);

        auto* primeira = new QWidget(m_cartoes);
        auto* faixa1 = new ColunasProporcionais({ 2, 1 }, 720, primeira);
        m_alocacao = new CartaoAlocacaoMeta(m_navegacao, primeira);
        faixa1->addWidget(m_alocacao);
        m_proximo = new CartaoProximoAporte(
            m_store, m_dados, m_navegacao, temMeta(c->alocacao), meta(c->alocacao), m_pausaAporte, primeira);
        faixa1->addWidget(m_proximo);
        coluna->addWidget(primeira);

        auto* cabeca = new QHBoxLayout;
        cabeca->setContentsMargins(0, 4, 0, 0);
        cabeca->setSpacing(8);
        auto* liquidez = new TextoCartao(QStringLiteral("Liquidity"), Tipo::tituloCartao(), TextoCartao::Tom::primario, false, m_cartoes);
        Acessivel::definirPapel(liquidez, QAccessible::Heading);
        cabeca->addWidget(liquidez, 0, Qt::AlignBaseline);
        cabeca->addWidget(new TextoCartao(QStringLiteral("how much turns into cash, and when"), Tipo::rotulo(),
                              TextoCartao::Tom::secundario, false, m_cartoes),
            0, Qt::AlignBaseline);
        cabeca->addStretch(1);
        coluna->addLayout(cabeca);

        m_liquidez = new CartoesLiquidez(m_cartoes);
        coluna->addWidget(m_liquidez);

        auto* segunda = new QWidget(m_cartoes);
        auto* faixa2 = new ColunasProporcionais({ 1, 1, 1, 1 }, 760, segunda);
        m_vencimentos = new CartaoVencimentos(m_navegacao, segunda);
        faixa2->addWidget(m_vencimentos);
        m_indexadores = new CartaoIndexadores(segunda);
        faixa2->addWidget(m_indexadores);
        m_fgc = new CartaoFGC(segunda);
        faixa2->addWidget(m_fgc);
        m_concentracao = new CartaoConcentracao(segunda);
        faixa2->addWidget(m_concentracao);
        coluna->addWidget(segunda);
        m_corpo->addWidget(m_cartoes);
    }
    QMap<QString, double> pesos;
    // The weights come from the store's portfolio, not from the composition, which is why
    // carteiraMudou also asks for a redraw.
    for (const TotalClasse& t : Posicoes::classes(m_store.carteira()))
        pesos.insert(t.classe, t.peso);
    m_alocacao->definir(c->alocacao, pesos);
    // On the pass that creates the card this repeats the constructor's values; on later passes it
    // is how a changed goal gets there.
    m_proximo->definirMeta(temMeta(c->alocacao), meta(c->alocacao));
    // Composition maturities carry a ticker but not the asset's issuer or type, so the
    // quick-redemption ones are recognised through the portfolio's assets. A maturity whose ticker
    // is not in the portfolio counts as one that waits.
    QSet<QString> rapidos;
    for (const Ativo& a : m_store.carteira().ativos)
        if (CartoesLiquidez::resgateRapido(a))
            rapidos.insert(a.ticker);
    m_liquidez->definir(c->liquidez, c->vencimentos, rapidos);
    m_vencimentos->definir(c->vencimentos);
    m_indexadores->definir(c->renda_fixa_indexador);
    m_fgc->definir(c->fgc);
    m_concentracao->definir(c->concentracao);
}
