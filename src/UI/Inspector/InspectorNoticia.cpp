/*
 * Shows one article in the inspector: a header, the summary or a fixed note for CVM documents, the
 * buttons, and a row for each asset the article mentions. The static functions turn article and
 * position data into display text, and atualizar assembles the whole panel from them, throwing
 * away the previous content each time. The article is fixed at construction, while the portfolio,
 * prices and hidden-values state are read again at each rebuild. Shortcuts belong to the panel
 * itself and so outlive the rebuilt content. Actions leave through the navigation, the news feed
 * or the link opener held in the services.
 */
#include "Inspector/InspectorNoticia.h"

#include "Calculos/FeedNoticias.h"
#include "Calculos/NoticiasTela.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Divisores.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/RotuloElidido.h"
#include "Componentes/TextoCorrido.h"
#include "Componentes/Variacao.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Inspector/PecasInspector.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

QString InspectorNoticia::textoCVM()
{
    return QStringLiteral("Official document filed with the CVM. The app shows the document as it was "
                          "published, without summary or "
                          "opinion.");
}

QString InspectorNoticia::textoNaoTem()
{
    return QStringLiteral("Not in your portfolio");
}

// Any value other than the three known ones, a missing one included, reads as not rated.
QString InspectorNoticia::impacto(const Artigo& artigo)
{
    if (artigo.impacto == QStringLiteral("alto"))
        return QStringLiteral("High impact");
    if (artigo.impacto == QStringLiteral("medio"))
        return QStringLiteral("Medium impact");
    if (artigo.impacto == QStringLiteral("baixo"))
        return QStringLiteral("Low impact");
    return QStringLiteral("Impact not rated");
}

// High impact always shows. Any other rating, including none, is left out when fato_relevante is
// true; a missing flag counts as false, so an ordinary unrated article still shows "Impact not
// rated".
bool InspectorNoticia::mostraImpacto(const Artigo& artigo)
{
    return artigo.impacto == QStringLiteral("alto") || !artigo.fato_relevante.value_or(false);
}

// A missing description and one that is empty after clean-up both give nullopt, and the panel then
// adds no body text.
std::optional<QString> InspectorNoticia::resumo(const Artigo& artigo)
{
    if (!artigo.descricao)
        return std::nullopt;
    QString texto = Artigo::semEntidades(*artigo.descricao);
    if (texto.isEmpty())
        return std::nullopt;
    texto.replace(QStringLiteral("[...]"), QStringLiteral("\u2026"));
    // Feeds append "O post … apareceu primeiro em …" on a line of its own.
    const qsizetype corte = texto.indexOf(QStringLiteral("\nO post"));
    // Everything from the line break on is cut: "Profit rose [...]\nO post X apareceu primeiro em
    // Y" ends up as "Profit rose …".
    if (corte >= 0)
        texto.truncate(corte);
    return texto;
}

// Merges both ticker lists of the article without duplicates and puts the held assets first.
// Whether an asset is held is decided by naCarteira, not by which list it came from.
QStringList InspectorNoticia::ativos(
    const Artigo& artigo, const std::function<bool(const QString&)>& naCarteira)
{
    QStringList todos = artigo.tickers_em_carteira.value_or(QList<QString> {});
    todos += artigo.tickers.value_or(QList<QString> {});
    todos.removeDuplicates();
    // Sorting before the split leaves each group in alphabetical order: B, A and C with only C
    // held come out as C, A, B.
    std::sort(todos.begin(), todos.end());
    QStringList tem;
    QStringList outros;
    for (const QString& t : std::as_const(todos))
        (naCarteira(t) ? tem : outros).append(t);
    return tem + outros;
}

QString InspectorNoticia::posicao(const Ativo& ativo, bool oculto)
{
    // Both values go into one arg call, which fills the two places in a single pass, so the first
    // text is not scanned again for markers. A missing quantity counts as 0, and the hidden-values
    // switch covers both quantity and amount.
    return QStringLiteral("You have %1 \u00B7 %2")
        .arg(Formato::quantidade(ativo.qtd.value_or(0), oculto),
            Formato::dinheiro(ativo.valorPosicao(), false, oculto));
}

QString InspectorNoticia::preco(const std::optional<double>& preco)
{
    // Written as a negated comparison so that NaN gets the dash too, along with null, zero and
    // negative prices.
    if (!preco || !(*preco > 0))
        return QStringLiteral("\u2014");
    // The last argument is false, so a price stays readable while the position's amounts are
    // hidden. The second one changes at 10000: 9999.99 passes true, 10000 passes false.
    return Formato::dinheiro(*preco, *preco < 10000, false);
}

InspectorNoticia::InspectorNoticia(const Artigo& artigo, const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, false, 20, pai), m_artigo(artigo)
{
    setObjectName(QStringLiteral("inspector.noticia"));
    // Return opens the article, Escape clears the selection, from anywhere in the panel.
    for (const int tecla : { int(Qt::Key_Return), int(Qt::Key_Enter) }) {
        // Limited to this panel and its children, so the key acts only while the focus is inside.
        // Return and the keypad's Enter are separate keys in Qt and need a shortcut each.
        auto* abrir
            = new QShortcut(QKeySequence(tecla), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(abrir, &QShortcut::activated, this, [this] {
            // m_abrir is looked up at the moment of the key press, since each rebuild replaces the
            // button. A disabled button means the article has no address, and the key then does
            // nothing.
            if (m_abrir && m_abrir->isEnabled())
                abrirArtigo();
        });
    }
    auto* esc
        = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    connect(esc, &QShortcut::activated, this, [&navegacao] { navegacao.selecionar(std::nullopt); });
    // The asset rows depend on what the store holds, so the portfolio's change signal is the one
    // followed here.
    seguir(&m_servicos.store, &CarteiraStore::carteiraMudou);
    atualizar();
}

// Adds the blocks from top to bottom, so the order of the adicionar calls is the order on screen.
void InspectorNoticia::atualizar()
{
    limparConteudo();
    const CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    const bool oculto = Privacidade::ativo();

    // Header: tags, impact and the clear button; the headline; source and time.
    auto* cabecalho = new QWidget;
    auto* coluna = new QVBoxLayout(cabecalho);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);
    auto* topo = new QHBoxLayout;
    topo->setSpacing(6);
    auto* etiquetas = new EtiquetasNoticia(m_artigo, true, false, cabecalho);
    topo->addWidget(etiquetas);
    // The pill is created only when it shows, and its third argument is false for high impact
    // alone.
    if (mostraImpacto(m_artigo)) {
        auto* pilula = new Etiqueta(impacto(m_artigo), CarteiraTheme::alerta(),
            m_artigo.impacto != QStringLiteral("alto"), cabecalho);
        pilula->setObjectName(QStringLiteral("inspector.noticia.impacto"));
        topo->addWidget(pilula);
    }
    topo->addStretch(1);
    auto* limpar = new BotaoLimpar(cabecalho);
    limpar->setObjectName(QStringLiteral("inspector.limpar"));
    connect(limpar, &QAbstractButton::clicked, this, [&navegacao] { navegacao.selecionar(std::nullopt); });
    topo->addWidget(limpar);
    coluna->addLayout(topo);
    auto* titulo = new Rotulo(Artigo::semEntidades(m_artigo.titulo.value_or(QString())), Tipo::materia(),
        Rotulo::Estilo::primario, true, cabecalho);
    titulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titulo->setObjectName(QStringLiteral("inspector.noticia.titulo"));
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    coluna->addWidget(titulo);
    // The current time comes from the store's clock, the callable relogio() returns, not from the
    // system directly.
    coluna->addWidget(new Rotulo(NoticiasTela::fonteEHora(m_artigo, false, store.relogio()()), Tipo::base(),
        Rotulo::Estilo::secundario, true, cabecalho));
    adicionar(cabecalho);

    // The fixed note takes the summary's place even if the document came with a description. An
    // ordinary article without a summary gets neither block.
    if (m_artigo.ehCVM()) {
        auto* nota = new TextoCorrido(textoCVM(), Tipo::base(), 5.2, TextoCorrido::Tom::secundario, false);
        nota->setObjectName(QStringLiteral("inspector.noticia.nota"));
        adicionar(nota);
    } else if (const std::optional<QString> texto = resumo(m_artigo)) {
        auto* corpo = new TextoCorrido(*texto, Tipo::base(), 6.5, TextoCorrido::Tom::primario, true);
        corpo->definirCor(CarteiraTheme::tinta2());
        corpo->setObjectName(QStringLiteral("inspector.noticia.resumo"));
        adicionar(corpo);
    }

    auto* acoes = new QWidget;
    auto* a = new QVBoxLayout(acoes);
    a->setContentsMargins(0, 0, 0, 0);
    a->setSpacing(10);
    const bool pdf = NoticiasTela::abrePDF(m_artigo);
    m_abrir = new BotaoPrincipal(
        pdf ? QStringLiteral("Open the Document (PDF)") : QStringLiteral("Open Article"), true, acoes);
    m_abrir->setObjectName(QStringLiteral("inspector.noticia.abrir"));
    m_abrir->definirTamanho(TamanhoControle::large);
    m_abrir->definirSimboloDepois(pdf ? QStringLiteral("doc.text") : QStringLiteral("arrow.up.right"));
    // Uses the same address lookup as abrirArtigo, so the button is enabled exactly when there is
    // something to open.
    m_abrir->setEnabled(LinhaNoticia::endereco(m_artigo).has_value());
    m_abrir->setDefault(true);
    connect(m_abrir, &QPushButton::clicked, this, [this] { abrirArtigo(); });
    a->addWidget(m_abrir);
    // Only an article with a main ticker gets this button, as verTodas needs one to filter by.
    if (const std::optional<QString> principal = m_artigo.tickerPrincipal()) {
        auto* todas = new BotaoAcao(
            QStringLiteral("See all news about %1").arg(*principal), Tipo::base(), [this] { verTodas(); },
            acoes);
        todas->setObjectName(QStringLiteral("inspector.noticia.todas"));
        a->addWidget(todas, 0, Qt::AlignLeft);
    }
    adicionar(acoes);

    // With no assets mentioned the panel ends with the buttons, and the section title is not
    // created.
    const QStringList lista
        = ativos(m_artigo, [&store](const QString& t) { return store.ativo(t).has_value(); });
    if (lista.isEmpty())
        return;
    auto* secao = new QWidget;
    auto* s = new QVBoxLayout(secao);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(6);
    s->addWidget(new TituloSecao(QStringLiteral("Assets in the news"), secao));
    for (const QString& ticker : lista) {
        // An empty result marks an asset that is not held: its row gets the ticker and the "Not in
        // your portfolio" text, with no price, day change or button.
        const std::optional<Ativo> ativo = store.ativo(ticker);
        // The asset and its price on one line, "See Asset" after them while
        // it fits the column, else under them.
        auto* linha = new QWidget(secao);
        linha->setObjectName(QStringLiteral("ativo.") + ticker);
        auto* arranjo = new LinhaOuColuna({ 10, 6, Qt::AlignVCenter, -1, 0 }, linha);
        arranjo->setContentsMargins(0, 8, 0, 8);
        auto* dados = new QWidget(linha);
        dados->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* h = new QHBoxLayout(dados);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        arranjo->addWidget(dados);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        // The ticker ends in "…" and the position wraps (an amount stays on
        // one line) before the row outgrows the column.
        auto* rotuloTicker = new RotuloElidido(ticker, linha);
        rotuloTicker->setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
        textos->addWidget(rotuloTicker);
        const QString legenda = ativo ? posicao(*ativo, oculto) : textoNaoTem();
        // The no-break space goes into a copy for the label only; legenda keeps its plain space
        // for the accessible name built below.
        textos->addWidget(new Rotulo(QString(legenda).replace(QStringLiteral("R$ "), QStringLiteral("R$\u00A0")),
            Tipo::legenda(), Rotulo::Estilo::secundario, true, linha));
        h->addLayout(textos, 1);
        h->addSpacing(6);
        // Collects the row's spoken text in reading order: ticker, position, then price and day
        // change where there are any.
        QStringList falado { ticker, legenda };
        if (ativo) {
            auto* direita = new QVBoxLayout;
            direita->setSpacing(2);
            const QString p = preco(ativo->preco);
            direita->addWidget(
                new Rotulo(p, Tipo::base(), Rotulo::Estilo::primario, false, linha), 0, Qt::AlignRight);
            falado << p;
            // The day change is optional even for a held asset; without it the price stands alone
            // in the column.
            if (const std::optional<double> dia = ativo->varDia()) {
                const QString texto = Formato::percentualSeta(*dia, 2);
                direita->addWidget(new Variacao(texto, *dia, false,
                                       Tipo::fonte(Tipo::Estilo::legenda, Tipo::Peso::semibold), {}, linha),
                    0, Qt::AlignRight);
                falado << Variacao::acessivel(texto, *dia);
            }
            h->addLayout(direita);
            auto* ver = new QPushButton(QStringLiteral("See Asset"), linha);
            ver->setObjectName(QStringLiteral("verAtivo"));
            ver->setFont(Tipo::rotulo());
            // The ticker is captured by value because the click comes long after the loop variable
            // is gone. The navigation belongs to the services, not to this call, so a reference to
            // it is enough.
            connect(ver, &QPushButton::clicked, this, [&navegacao, ticker] { navegacao.abrir(ticker); });
            arranjo->addWidget(ver);
        }
        // Runs once the row is complete, as findChildren sees only widgets that already exist.
        // Hiding the labels lets the row be read as the single name set below, while its button
        // stays reachable by itself.
        for (QWidget* filho : linha->findChildren<QWidget*>())
            if (!qobject_cast<QPushButton*>(filho))
                Acessivel::ocultar(filho);
        linha->setAccessibleName(falado.join(QStringLiteral(", ")));
        s->addWidget(linha);
        s->addWidget(new DivisorLinha(secao));
    }
    adicionar(secao);
}

void InspectorNoticia::abrirArtigo()
{
    const std::optional<QUrl> link = LinhaNoticia::endereco(m_artigo);
    if (!link)
        return;
    // An opener supplied in the services takes precedence; the system's is used only when none is
    // set.
    const DovaAbridor abrir = m_servicos.abrir ? m_servicos.abrir : DovaEnderecos::sistema();
    abrir(*link);
}

// Narrows the feed to the article's main ticker and then clears the selection. Without a feed or a
// ticker, only the selection is cleared.
void InspectorNoticia::verTodas()
{
    const std::optional<QString> principal = m_artigo.tickerPrincipal();
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    if (principal && m_servicos.feed) {
        // Starts from a copy of the feed's current filter and changes the ticker alone, so the
        // other criteria the user set stay in force.
        FiltroNoticias filtro = m_servicos.feed->filtro();
        filtro.ticker = *principal;
        m_servicos.feed->aplicar(filtro, m_servicos.store.service());
    }
    // At once: the panel that holds this button goes with the selection.
    navegacao.selecionar(std::nullopt);
}
