/*
 * Builds a card that compares each allocation class with its goal. The static helpers turn one
 * line of figures into texts, colours and bar fractions, and montar() turns the lines into
 * clickable rows, or into a plain bar with a goal button when there are no lines. A click only
 * changes the selection in the navigation object; its change signal then leads back to the card,
 * which compares the new selection with the one it last drew. Changes of portfolio or goals
 * rebuild the body whatever the selection.
 */
#include "Resumo/AlocacaoComMeta.h"

#include "Calculos/Posicoes.h"
#include "Componentes/BarraAlocacao.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// AlocacaoComMeta

QString AlocacaoComMeta::ajuda()
{
    return QStringLiteral("Show the class in the inspector");
}

QString AlocacaoComMeta::nota()
{
    return QStringLiteral("The mark is your account’s goal, the same as on iPhone.");
}

QString AlocacaoComMeta::diferenca(qint64 d)
{
    if (d == 0)
        return QStringLiteral("0");
    if (d > 0)
        return QStringLiteral("+%1").arg(d);
    // The sign comes from the text and the digits from -d, so -20 reads as U+2212 followed by 20
    // and never carries a hyphen.
    return QStringLiteral("−%1").arg(-d);
}

AlocacaoComMeta::CorDiferenca AlocacaoComMeta::corDiferenca(qint64 d)
{
    if (d >= 1)
        return CorDiferenca::acima;
    if (d == 0)
        return CorDiferenca::igual;
    return CorDiferenca::abaixo;
}

QString AlocacaoComMeta::acessivel(const ResumoDia::LinhaAlocacao& linha)
{
    return QStringLiteral("%1: %2, goal %3")
        .arg(Posicoes::nomeClasse(linha.classe), Formato::percentual(linha.atual, 0, false),
            Formato::percentual(double(linha.meta), 0, false));
}

LinhaAlocacao::Modelo AlocacaoComMeta::modelo(const ResumoDia::LinhaAlocacao& linha)
{
    // With 62 now and a goal of 50, d is 12: the row reads "+12" in the warning colour, with
    // fractions 0.62 and 0.5.
    const qint64 d = qint64(linha.atual) - linha.meta;
    LinhaAlocacao::Modelo m;
    m.classe = linha.classe;
    m.nome = Posicoes::nomeClasse(linha.classe);
    m.atual = Formato::percentual(linha.atual, 0, false);
    m.meta = QStringLiteral("goal %1").arg(Formato::percentual(double(linha.meta), 0, false));
    m.desvio = diferenca(d);
    switch (corDiferenca(d)) {
    case CorDiferenca::acima:
        m.corDesvio = CarteiraTheme::alerta();
        break;
    // On target, corDesvio keeps the default of the model.
    case CorDiferenca::igual:
        break;
    case CorDiferenca::abaixo:
        m.corDesvio = CarteiraTheme::acaoTexto();
        break;
    }
    // Only the bar is clamped. A share of 130 fills it to 1.0, while the text made above still
    // gives the real figure.
    m.fracaoAtual = std::clamp(double(linha.atual), 0.0, 100.0) / 100;
    m.fracaoMeta = std::clamp(double(linha.meta), 0.0, 100.0) / 100;
    m.acessivel = acessivel(linha);
    return m;
}

LinhaAlocacao::Medidas AlocacaoComMeta::medidas()
{
    LinhaAlocacao::Medidas m;
    m.lados = 4;
    m.topo = 2;
    m.espacoBarra = 5;
    m.larguraMinimaDesvio = 22;
    m.centrada = true;
    m.raioFundo = 6;
    return m;
}

std::optional<QString> AlocacaoComMeta::classeSelecionada(const NavegacaoJanela& navegacao)
{
    // The Overview's own, also while the card is built out of sight.
    const std::optional<NavegacaoJanela::Contexto> c = navegacao.contextoDe(Pagina::resumo);
    if (!c)
        return std::nullopt;
    // A context of another kind, such as an asset or an article, counts as no class selected.
    if (const auto* classe = c->como<ContextoInspector::Classe>())
        return classe->nome;
    return std::nullopt;
}

AlocacaoComMeta::AlocacaoComMeta(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : Cartao(22, pai), m_store(store), m_navegacao(navegacao)
{
    setObjectName(QStringLiteral("carteira.resumo.alocacao"));
    conteudo()->setSpacing(14);
    m_cabecalho = new CabecalhoSecao(QStringLiteral("Allocation"), std::nullopt,
        AcaoSecao { QStringLiteral("See breakdown"), [this] { m_navegacao.ir(Pagina::patrimonio); } },
        Tipo::tituloCartao(), this);
    conteudo()->addWidget(m_cabecalho);
    // The portfolio and the goals both decide which rows exist and what they say, so either change
    // ends in a full montar().
    for (auto sinal : { &CarteiraStore::carteiraMudou, &CarteiraStore::metasMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&m_navegacao, &NavegacaoJanela::contextoMudou, this, [this] { m_selecao.pedir(); });
    montar();
}

void AlocacaoComMeta::alternar(const QString& classe)
{
    // An empty optional differs from every string, so with nothing selected a click always
    // selects.
    if (classeSelecionada(m_navegacao) == classe)
        m_navegacao.selecionar(std::nullopt);
    else
        m_navegacao.selecionar(NavegacaoJanela::Contexto::classe(classe));
}

void AlocacaoComMeta::montar()
{
    // The old body stays alive until the new one is filled. The pointers below are cleared first
    // because they point to its children, which go with it; the list also has to be empty before
    // the new rows are appended. Pointers obtained earlier from the accessors do not survive this
    // call.
    QWidget* anterior = m_corpo;
    m_linhas.clear();
    m_nota = nullptr;
    m_barra = nullptr;
    m_definirMeta = nullptr;
    m_corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(m_corpo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(14);

    const std::optional<QString> selecionada = classeSelecionada(m_navegacao);
    // Remembered so that m_selecao can tell whether a later change of context alters what the rows
    // show.
    m_classeMontada = selecionada;
    const QList<ResumoDia::LinhaAlocacao> linhas
        = ResumoDia::alocacaoComMeta(m_store.carteira(), m_store.metaAlocacao());
    if (!linhas.isEmpty()) {
        auto* lista = new QVBoxLayout;
        lista->setSpacing(12);
        for (const ResumoDia::LinhaAlocacao& l : linhas) {
            // Everything inside the body has m_corpo as its parent, so deleting that one widget in
            // the next rebuild removes it all.
            auto* linha = new LinhaAlocacao(modelo(l), medidas(), selecionada == l.classe, m_corpo);
            linha->setToolTip(ajuda());
            linha->setFocusPolicy(Qt::TabFocus);
            // The class is copied into the lambda: l belongs to a list that ends with this call,
            // while the row lives on.
            connect(linha, &QAbstractButton::clicked, this, [this, c = l.classe] { alternar(c); });
            lista->addWidget(linha);
            m_linhas.append(linha);
        }
        coluna->addLayout(lista);
        m_nota = new QLabel(nota(), m_corpo);
        m_nota->setTextFormat(Qt::PlainText);
        m_nota->setFont(Tipo::rotulo());
        m_nota->setForegroundRole(QPalette::PlaceholderText);
        m_nota->setWordWrap(true);
        coluna->addWidget(m_nota);
    } else {
        m_barra = new BarraAlocacao(
            m_store.carteira(), selecionada, ajuda(), [this](const QString& classe) { alternar(classe); },
            m_corpo);
        coluna->addWidget(m_barra);
        m_definirMeta = new BotaoAcao(
            QStringLiteral("Set Goal…"), Tipo::rotulo(),
            [this] { m_navegacao.definirFolha(Folha::metas(AbaMetas::alocacao)); }, m_corpo);
        coluna->addWidget(m_definirMeta, 0, Qt::AlignLeft);
    }
    coluna->addStretch(1);
    // Replaced in the same turn and shown at once: no frame without it.
    delete anterior;
    conteudo()->addWidget(m_corpo);
    // A child created under a card that is already visible starts hidden, so it needs this call
    // after a rebuild.
    m_corpo->show();
}
