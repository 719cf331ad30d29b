#include "Carteira/CarteiraPage.h"

#include "Base/Padroes.h"
#include "Calculos/BuscaCarteira.h"
#include "Calculos/OrdemCarteira.h"
#include "Calculos/Resumo.h"
#include "Carteira/AvisosEvento.h"
#include "Carteira/BarraResumo.h"
#include "Carteira/CelulasPosicoes.h"
#include "Carteira/ChipsDecisao.h"
#include "Carteira/TabelaPosicoes.h"
#include "Componentes/Cartao.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/VazioCarteira.h"
#include "Componentes/VistaIndisponivel.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Store/NomesGuardados.h"

#include <QLabel>
#include <QStackedLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The heaviest position's weight in the whole portfolio, whatever filter is
// on (weights are against the net worth, as the rows have them).
double pesoMaximoDa(const CarteiraResposta& carteira)
{
    if (carteira.ativos.isEmpty())
        return 1;
    const double total = Resumo::patrimonio(carteira);
    double maximo = 0;
    if (total > 0)
        for (const Ativo& a : carteira.ativos)
            maximo = std::max(maximo, a.valorPosicao() / total * 100);
    return std::max(maximo, 0.01);
}

// What a page hands the one built after it.
struct EstadoCarteira {
    QList<ComparadorLinha> ordem;
    QPoint rolagem;
};

// A column of the page's padding around one view.
QWidget* comMargens(QWidget* conteudo, Qt::Alignment alinhamento)
{
    auto* w = new QWidget;
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(28, 24, 28, 24);
    coluna->addWidget(conteudo, 0, alinhamento);
    if (alinhamento & Qt::AlignTop)
        coluna->addStretch(1);
    return w;
}

} // namespace

CarteiraPage::CarteiraPage(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes,
    const AjustesDesktop& desktop, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes), m_desktop(desktop),
      m_ordem(ChipsDecisao::ordemGuardada(padroes).comparadores())
{
    m_pilha = new QStackedLayout(this);
    m_pilha->setContentsMargins(0, 0, 0, 0);

    connect(&m_store, &CarteiraStore::carteiraMudou, this, [this] {
        if (m_chips)
            m_chips->esquecerContagens();
    });
    for (auto sinal : { &CarteiraStore::carteiraMudou, &CarteiraStore::temDadosMudou, &CarteiraStore::erroMudou,
             &CarteiraStore::atualizadoEmMudou, &CarteiraStore::modoMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    // A load that starts or ends changes the page only while it has no data
    // (the skeleton or the error); with data, nothing on it tells a load.
    connect(&m_store, &CarteiraStore::carregandoMudou, this, [this] {
        if (!m_store.temDados())
            m_redesenho.pedir();
    });
    // The sheets write the event sets and then close.
    for (auto sinal : { &NavegacaoJanela::filtroClasseMudou, &NavegacaoJanela::filtroDecisaoMudou,
             &NavegacaoJanela::buscaMudou, &NavegacaoJanela::folhaMudou })
        connect(&m_navegacao, sinal, this, [this] { m_redesenho.pedir(); });
    renderizar();
}

CarteiraPage::~CarteiraPage() = default;

CarteiraPage::Estado CarteiraPage::estadoPara(const CarteiraStore& store)
{
    if (!store.temDados())
        return store.erroSemCarteira() ? Estado::erro : Estado::esqueleto;
    return store.carteira().ativos.isEmpty() ? Estado::vazio : Estado::dados;
}

bool CarteiraPage::filtrando(const QString& busca, bool comDecisao)
{
    // Blanks and tabs only do not count.
    const auto branco = [](QChar c) { return c == u' ' || c == u'\t'; };
    return comDecisao || !std::all_of(busca.cbegin(), busca.cend(), branco);
}

QString CarteiraPage::tituloSemResultados(const QString& busca)
{
    return VistaIndisponivel::tituloSemResultados(busca);
}

void CarteiraPage::definirOrdem(QList<ComparadorLinha> ordem)
{
    if (ordem == m_ordem)
        return;
    m_ordem = std::move(ordem);
    m_redesenho.pedir();
}

void CarteiraPage::renderizarAgora()
{
    renderizar();
}

void CarteiraPage::renderizar()
{
    m_estado = estadoPara(m_store);
    switch (m_estado) {
    case Estado::esqueleto:
        if (!m_esqueleto) {
            m_esqueleto = new EsqueletoLinhas(10);
            m_esqueleto->setObjectName(QStringLiteral("carteira.esqueleto"));
            m_pilha->addWidget(comMargens(m_esqueleto, Qt::AlignTop));
        }
        m_pilha->setCurrentWidget(m_esqueleto->parentWidget());
        return;
    case Estado::erro: {
        const QString mensagem = m_store.erroSemCarteira().value_or(QString());
        if (!m_erro || mensagem != m_mensagemErro) {
            if (m_erro)
                m_erro->parentWidget()->deleteLater();
            m_mensagemErro = mensagem;
            m_erro = new ErroCarregamento(mensagem, false, [this] { m_store.carregar(); });
            m_erro->setObjectName(QStringLiteral("carteira.erro"));
            m_pilha->addWidget(comMargens(m_erro, Qt::AlignVCenter));
        }
        m_pilha->setCurrentWidget(m_erro->parentWidget());
        return;
    }
    case Estado::vazio:
        if (!m_vazio) {
            m_vazio = new VazioCarteira(m_navegacao);
            m_vazio->setObjectName(QStringLiteral("carteira.vazio"));
            m_pilha->addWidget(comMargens(m_vazio, Qt::AlignCenter));
        }
        m_pilha->setCurrentWidget(m_vazio->parentWidget());
        return;
    case Estado::dados:
        montarDados();
        m_pilha->setCurrentWidget(m_dados->parentWidget()->parentWidget());
        mostrarDados();
        return;
    }
}

void CarteiraPage::montarDados()
{
    if (m_dados)
        return;
    m_dados = new QWidget;
    m_dados->setObjectName(QStringLiteral("carteira.dados"));
    auto* coluna = new QVBoxLayout(m_dados);
    coluna->setContentsMargins(28, 24, 28, 0);
    coluna->setSpacing(16);

    m_barra = new BarraResumo(
        m_store, m_padroes, m_desktop, [this] { m_navegacao.definirFiltroClasse(std::nullopt); }, m_dados);
    connect(m_barra, &BarraResumo::recolhidosMudaram, this, [this] { m_redesenho.pedir(); });
    coluna->addWidget(m_barra);

    m_avisos = new AvisosEvento(m_navegacao, m_padroes, m_dados);
    connect(m_avisos, &AvisosEvento::ignoradosMudaram, this, [this] { m_redesenho.pedir(); });
    coluna->addWidget(m_avisos);

    m_chips = new ChipsDecisao(
        m_store, m_navegacao, m_padroes,
        [this](QList<ComparadorLinha> ordem) { definirOrdem(std::move(ordem)); }, m_dados);
    coluna->addWidget(m_chips);

    auto* cartao = new Cartao(0, m_dados);
    cartao->setObjectName(QStringLiteral("carteira.tabela.cartao"));
    cartao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cartao->conteudo()->setContentsMargins(8, 6, 8, 6);
    auto* corpo = new QWidget(cartao);
    m_cartao = new QStackedLayout(corpo);
    cartao->conteudo()->addWidget(corpo, 1);
    m_tabela = new TabelaPosicoes(m_store, m_navegacao, m_padroes, corpo);
    connect(m_tabela, &TabelaPosicoes::recolhidosMudaram, this, [this] { m_redesenho.pedir(); });
    connect(m_tabela, &TabelaPosicoes::colunaClicada, this,
        [this](ColunaPosicao c) { ordenarPorColuna(int(c)); });
    m_cartao->addWidget(m_tabela);
    if (m_rolagem)
        m_tabela->restaurarRolagem(*std::exchange(m_rolagem, std::nullopt));
    m_semResultados = new VistaIndisponivel(QStringLiteral("magnifyingglass"), QString(),
        VistaIndisponivel::descricaoSemResultados(), corpo);
    m_semResultados->setObjectName(QStringLiteral("carteira.semResultados"));
    m_cartao->addWidget(m_semResultados);
    coluna->addWidget(cartao, 1);

    // The table takes the height the window gives; in a window shorter than
    // the stage, chips and a few rows, the page scrolls rather than squeeze
    // them into each other.
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("carteira.dados.rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->viewport()->setAutoFillBackground(false);
    m_dados->setAutoFillBackground(false);
    rolagem->setWidget(m_dados);
    m_pilha->addWidget(rolagem);
}

void CarteiraPage::mostrarDados()
{
    const CarteiraResposta& carteira = m_store.carteira();
    const QString& busca = m_navegacao.busca();
    const std::optional<FiltroDecisao> decisao = m_navegacao.filtroDecisao();
    const std::optional<QString>& classe = m_navegacao.filtroClasse();

    QList<GrupoClasse> grupos = Posicoes::grupos(carteira, classe, busca, decisao, m_ordem);
    const bool filtra = filtrando(busca, decisao.has_value());

    // The first time the table shows groups, a large portfolio starts collapsed.
    if (!grupos.isEmpty() && !m_padroes.contem(GruposRecolhidos::chave())) {
        const QStringList iniciais = BuscaCarteira::recolhidosIniciais(carteira);
        if (!iniciais.isEmpty())
            m_padroes.definirTexto(GruposRecolhidos::chave(), GruposRecolhidos::todos(iniciais));
    }

    m_barra->mostrar(classe);
    m_avisos->mostrar(m_store.avisosEvento());
    // Unfiltered, the groups hold every position: the chips count them.
    const bool todas = !classe && !decisao && BuscaCarteira::Busca(busca).vazia();
    m_chips->mostrar(m_ordem, todas ? &grupos : nullptr);

    if (grupos.isEmpty()) {
        m_semResultados->titulo()->setText(tituloSemResultados(busca));
        m_cartao->setCurrentWidget(m_semResultados);
        return;
    }
    TabelaPosicoes::Entrada entrada;
    entrada.grupos = std::move(grupos);
    entrada.contexto.oculto = Privacidade::ativo();
    entrada.contexto.mantidos = EventosDispensados::lista(m_padroes, EventosDispensados::chaveMantidos());
    entrada.contexto.pesoMaximo = pesoMaximoDa(carteira);
    if (!filtra)
        entrada.recolhidos
            = NomesGuardados::ler(m_padroes.texto(GruposRecolhidos::chave()).value_or(QString()));
    entrada.ordem = m_ordem;
    entrada.filtrando = filtra;
    m_tabela->mostrar(std::move(entrada));
    m_cartao->setCurrentWidget(m_tabela);
}

QVariant CarteiraPage::estadoVista() const
{
    EstadoCarteira e;
    e.ordem = m_ordem;
    if (m_rolagem)
        e.rolagem = *m_rolagem;
    else if (m_tabela)
        e.rolagem = m_tabela->rolagem();
    return QVariant::fromValue(e);
}

void CarteiraPage::restaurarVista(const QVariant& estado)
{
    if (estado.metaType() != QMetaType::fromType<EstadoCarteira>())
        return;
    const auto e = estado.value<EstadoCarteira>();
    // At once: the page shows next, in the order it had.
    if (e.ordem != m_ordem) {
        m_ordem = e.ordem;
        renderizar();
    }
    // Held until the table exists (the data may come later).
    m_rolagem = e.rolagem;
    if (m_tabela)
        m_tabela->restaurarRolagem(*std::exchange(m_rolagem, std::nullopt));
}

void CarteiraPage::ordenarPorColuna(int coluna)
{
    // The clicked column leads; clicking it again reverses it. The earlier
    // comparators stay behind it to break ties.
    const ChaveLinha chave = ColunasPosicoes::de(coluna).chave;
    QList<ComparadorLinha> ordem = m_ordem;
    if (!ordem.isEmpty() && ordem.first().chave == chave) {
        ordem.first().sentido
            = ordem.first().sentido == SentidoOrdem::direta ? SentidoOrdem::reversa : SentidoOrdem::direta;
    } else {
        ordem.removeIf([chave](const ComparadorLinha& c) { return c.chave == chave; });
        ordem.prepend({ chave, SentidoOrdem::direta });
    }
    definirOrdem(std::move(ordem));
}
