/*
 * Shows one of four views for the state of the store: a load error, a loading skeleton, an empty
 * portfolio or the full content. A change of state destroys the whole view and builds the next;
 * while the state holds, the view stays and this page refreshes only its header texts and market
 * strip. The pointers into the content are null in the other states, so the methods that refresh
 * it check before use. Market figures are fetched separately from the portfolio, and a generation
 * counter discards answers that belong to an earlier fetch or view. With the content on show,
 * arrow keys walk the allocation classes and Escape clears the selection.
 */
#include "Resumo/ResumoPage.h"

#include "Calculos/Posicoes.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraAlocacao.h"
#include "Componentes/ColunasProporcionais.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/Rodape.h"
#include "Componentes/RotuloElidido.h"
#include "Componentes/VazioCarteira.h"
#include "Formato/Formato.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Mercado/Saudacao.h"
#include "Resumo/AlocacaoComMeta.h"
#include "Resumo/LinhaMercado.h"
#include "Resumo/PalcoResumo.h"
#include "Resumo/PesouHoje.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The greeting and date line depend on the current time, so they are rewritten at this pace even
// when the store reports nothing.
constexpr int intervaloCabecalhoMs = 30000;

} // namespace

// Data wins over errors: the error is looked at only when there is no data, so a failed refresh
// leaves the loaded portfolio on screen. No data and no error counts as loading.
ResumoPage::Estado ResumoPage::estadoDe(const CarteiraStore& store)
{
    if (!store.temDados())
        return store.erroSemCarteira() ? Estado::erro : Estado::carregando;
    return store.carteira().ativos.isEmpty() ? Estado::vazio : Estado::conteudo;
}

QString ResumoPage::linhaData(
    const QDateTime& agora, const std::optional<QDateTime>& atualizadoEm, const QTimeZone& zona)
{
    // The quotes keep "de" literal, as a bare d would be replaced by the day number. Thursday 5
    // March gives "quinta-feira, 5 de março", and the first letter is then raised.
    QString dia
        = Formato::ptBR().toString(agora.toTimeZone(zona).date(), QStringLiteral("dddd, d 'de' MMMM"));
    if (!dia.isEmpty())
        dia[0] = dia.at(0).toUpper();
    if (!atualizadoEm)
        return dia;
    // Lowered because it continues the line after the separator. An empty result is left alone,
    // since it has no first letter to change.
    QString desde = Rodape::texto(*atualizadoEm, agora);
    if (!desde.isEmpty())
        desde[0] = desde.at(0).toLower();
    return dia + QStringLiteral(" · ") + desde;
}

// With classes A, B, C: from B a step of 1 gives C, and from C it gives C again, as the ends hold
// instead of wrapping. With nothing selected, or a class no longer in the list, a forward step
// starts at A and a backward step gives nothing.
std::optional<QString> ResumoPage::classeVizinha(
    const QStringList& classes, const std::optional<QString>& atual, int passo)
{
    const qsizetype i = atual ? classes.indexOf(*atual) : -1;
    if (i >= 0)
        return classes.at(std::clamp<qsizetype>(i + passo, 0, classes.size() - 1));
    if (passo > 0 && !classes.isEmpty())
        return classes.first();
    return std::nullopt;
}

ResumoPage::ResumoPage(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes,
    const AjustesDesktop& desktop, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes), m_desktop(desktop)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // One refresh can raise several of these signals, so they ask for a deferred redraw instead of
    // each rebuilding at once.
    for (auto sinal : { &CarteiraStore::temDadosMudou, &CarteiraStore::erroMudou,
             &CarteiraStore::carregandoMudou, &CarteiraStore::carteiraMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&m_store, &CarteiraStore::perfilMudou, this, &ResumoPage::atualizarCabecalho);
    connect(&m_store, &CarteiraStore::atualizadoEmMudou, this, [this] {
        atualizarCabecalho();
        buscarMercado();
    });
    m_relogioTela.setInterval(intervaloCabecalhoMs);
    connect(&m_relogioTela, &QTimer::timeout, this, &ResumoPage::atualizarCabecalho);
    // Builds the first view directly, so the page has one as soon as it is constructed.
    seguir();
}

// Stops a fetch still under way before the members its callback uses are destroyed.
ResumoPage::~ResumoPage()
{
    m_busca.cancelar();
}

void ResumoPage::seguir()
{
    const Estado novo = estadoDe(m_store);
    // The flag covers the first call, when the initial state value could equal the new one though
    // no view exists yet.
    if (m_montada && novo == m_estado)
        return;
    montar(novo);
}

void ResumoPage::montar(Estado estado)
{
    m_estado = estado;
    m_montada = true;
    // Deleting the view deletes every widget in it, so all the pointers below would dangle and are
    // cleared together. The state is already set at this point, because the fetch started further
    // down checks it.
    delete m_vista;
    m_vista = nullptr;
    m_rolagem = nullptr;
    m_saudacao = m_data = nullptr;
    m_mercado = nullptr;
    m_palco = nullptr;
    m_pesou = nullptr;
    m_alocacao = nullptr;
    m_colunas = nullptr;
    m_relogioTela.stop();
    // The market strip is fetched only while the content shows.
    m_busca.cancelar();
    // Advancing the counter makes the callback of an earlier fetch see a stale number, so it
    // cannot write into the new view.
    ++m_geracao;
    m_valorMercado.reset();
    setFocusPolicy(Qt::NoFocus);

    switch (estado) {
    case Estado::erro:
        // The callback only asks the store to load; the view is replaced later, when the store's
        // state changes.
        m_vista = new ErroCarregamento(
            m_store.erroSemCarteira().value_or(QString()), false, [this] { m_store.carregar(); }, this);
        break;
    case Estado::carregando:
        m_vista = new QWidget(this);
        {
            auto* c = new QVBoxLayout(m_vista);
            c->setContentsMargins(8, 4, 8, 4);
            c->addWidget(new EsqueletoLinhas(8, m_vista));
            c->addStretch(1);
        }
        break;
    case Estado::vazio:
        m_vista = new VazioCarteira(m_navegacao, this);
        break;
    case Estado::conteudo:
        m_vista = montarConteudo();
        // Keys reach the page from anywhere in it; no ring is drawn for it.
        setFocusPolicy(Qt::StrongFocus);
        m_relogioTela.start();
        // Must follow the building of the content, since the fetch returns at once while there is
        // no strip to fill.
        buscarMercado();
        break;
    }
    layout()->addWidget(m_vista);
    // At once: a page already on screen would otherwise draw a frame empty.
    m_vista->show();
}

QWidget* ResumoPage::montarConteudo()
{
    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("carteira.resumo.rolagem"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    // With no sideways scrolling the content has to fit the page's width, which is why the header
    // below can wrap and the greeting can be shortened.
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->viewport()->setAutoFillBackground(false);
    auto* interior = new QWidget(m_rolagem);
    interior->setAutoFillBackground(false);
    auto* coluna = new QVBoxLayout(interior);
    coluna->setContentsMargins(28, 24, 28, 24);
    coluna->setSpacing(16);

    // Greeting and date, then the market strip at the trailing end; in a
    // room too narrow for both side by side, the strip goes under them.
    auto* cabecalhoW = new QWidget(interior);
    auto* cabecalho = new LinhaOuColuna({ 24, 8, Qt::AlignBottom, -1, 1 }, cabecalhoW);
    cabecalho->setContentsMargins(0, 0, 0, 6);
    auto* saudacaoW = new QWidget(cabecalhoW);
    auto* blocoSaudacao = new QVBoxLayout(saudacaoW);
    blocoSaudacao->setContentsMargins(0, 0, 0, 0);
    blocoSaudacao->setSpacing(2);
    // The name in it is the user's: however long, it ends in "…" within the row.
    m_saudacao = new RotuloElidido(saudacaoW);
    m_saudacao->setObjectName(QStringLiteral("carteira.resumo.saudacao"));
    m_saudacao->setFont(Tipo::saudacao());
    Acessivel::definirPapel(m_saudacao, QAccessible::Heading);
    m_data = new QLabel(saudacaoW);
    m_data->setObjectName(QStringLiteral("carteira.resumo.data"));
    m_data->setTextFormat(Qt::PlainText);
    m_data->setFont(Tipo::base());
    m_data->setForegroundRole(QPalette::PlaceholderText);
    blocoSaudacao->addWidget(m_saudacao);
    blocoSaudacao->addWidget(m_data);
    cabecalho->addWidget(saudacaoW);
    // The strip takes the rest of the row, so it wraps only when the row is
    // too short for it; the row holds while the strip's narrowest fits.
    m_mercado = new LinhaMercado(Qt::AlignRight, cabecalhoW);
    cabecalho->addWidget(m_mercado);
    cabecalho->definirLarguraEmLinha([saudacaoW, this](int i) {
        return i == 0 ? saudacaoW->sizeHint().width() : m_mercado->minimumSizeHint().width();
    });
    // Under the greeting, the strip keeps to the leading edge like it.
    cabecalho->definirAoMudar([this](bool emLinha) {
        m_mercado->definirAlinhamento(emLinha ? Qt::AlignRight : Qt::AlignLeft);
    });
    coluna->addWidget(cabecalhoW);

    m_palco = new PalcoResumo(m_store, m_desktop, {}, interior);
    coluna->addWidget(m_palco);

    m_colunas = new QWidget(interior);
    m_colunas->setObjectName(QStringLiteral("carteira.resumo.colunas"));
    auto* colunas = new ColunasProporcionais({ 3, 2 }, 720, m_colunas);
    m_pesou = new PesouHoje(m_store, m_navegacao, m_padroes, m_colunas);
    m_alocacao = new AlocacaoComMeta(m_store, m_navegacao, m_colunas);
    colunas->addWidget(m_pesou);
    colunas->addWidget(m_alocacao);
    coluna->addWidget(m_colunas);
    coluna->addStretch(1);

    // The scroll area takes ownership of the inner widget here, after its layout is set, as Qt
    // requires for it to be shown properly.
    m_rolagem->setWidget(interior);
    // Comes last because it writes to the greeting, the date and the strip, which must all exist
    // by then.
    atualizarCabecalho();
    return m_rolagem;
}

void ResumoPage::atualizarCabecalho()
{
    // The greeting stands for all three header widgets: they are created together and cleared
    // together.
    if (!m_saudacao)
        return;
    // One reading of the store's clock serves all the header texts, so they cannot disagree about
    // the time. The strip gets its last known figures again with this new time.
    const QDateTime agora = m_store.relogio()();
    const std::optional<PerfilConta>& perfil = m_store.perfil();
    m_saudacao->setText(Saudacao::texto(perfil ? perfil->primeiroNome() : std::nullopt, agora));
    m_data->setText(linhaData(agora, m_store.atualizadoEm()));
    m_mercado->definir(m_valorMercado, agora);
}

// The current figures stay on show while the new ones are on their way.
void ResumoPage::buscarMercado()
{
    if (m_estado != Estado::conteudo || !m_mercado)
        return;
    // A newer fetch replaces one under way; a failed one hides the strip.
    m_busca.cancelar();
    // If fetch 4 is pending when a refresh starts fetch 5, an answer to 4 finds the counter at 5
    // and is dropped. The callback also holds the service, which keeps it alive until the answer
    // even if the store switches to another.
    const quint64 geracao = ++m_geracao;
    const std::shared_ptr<CarteiraService> servico = m_store.servicoAtual();
    m_busca = servico->mercado();
    m_busca.entao(this, [this, geracao, servico](const Resultado<Mercado, FalhaServico>& r) {
        if (geracao != m_geracao)
            return;
        m_valorMercado = r ? std::optional<Mercado>(*r) : std::nullopt;
        if (m_mercado)
            m_mercado->definir(m_valorMercado, m_store.relogio()());
    });
}

// Takes the classes in the allocation bar's order and reads the current selection from the
// navigation at each key press, so no position is stored here that could go stale. At either end
// the same class is selected again.
void ResumoPage::mover(int passo)
{
    QList<TotalClasse> classes = BarraAlocacao::ordenar(Posicoes::classes(m_store.carteira()));
    QStringList nomes;
    for (const TotalClasse& c : classes)
        nomes.append(c.classe);
    const std::optional<QString> atual = AlocacaoComMeta::classeSelecionada(m_navegacao);
    if (const std::optional<QString> proxima = classeVizinha(nomes, atual, passo))
        m_navegacao.selecionar(NavegacaoJanela::Contexto::classe(*proxima));
}

void ResumoPage::keyPressEvent(QKeyEvent* evento)
{
    // The keypad flag is masked out because arrow keys can carry it, on macOS in particular. Any
    // other modifier, such as Shift, sends the key to the base class, which lets it travel on to
    // the parent.
    if (m_estado == Estado::conteudo && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (evento->key()) {
        case Qt::Key_Escape:
            m_navegacao.selecionar(std::nullopt);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            mover(1);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            mover(-1);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(evento);
}
