/*
 * Turns the store's mode, the current page, its selection and its filter into one choice value,
 * and keeps a short list of built views, each stored with the choice it was built for. Store,
 * navigation and preference signals ask for a deferred update, which computes the choice again,
 * drops views that no longer fit, then reuses a kept view or builds one and has the stack show it.
 * Apart from those updates, other pages' views are built and laid out ahead, one step per call.
 * The front of the list and the view on show must stay the same entry, since escolha() reads the
 * first and vista() asks the stack.
 */
#include "Inspector/InspectorJanela.h"

#include "Componentes/PilhaVistas.h"
#include "Componentes/VistaIndisponivel.h"
#include "Formato/Privacidade.h"
#include "Inspector/InspectorAtivo.h"
#include "Inspector/InspectorNoticia.h"
#include "Inspector/PaineisContexto.h"
#include "Inspector/PaineisExplicacao.h"
#include "Inspector/PecasInspector.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

QString InspectorJanela::tituloVazio()
{
    return QStringLiteral("No Asset Selected");
}

QString InspectorJanela::textoVazio()
{
    return QStringLiteral(
        "Select a position in the table to see its chart, numbers, dividends, news and transactions.");
}

QString InspectorJanela::tituloSemNoticia()
{
    return QStringLiteral("No News Selected");
}

QString InspectorJanela::textoSemNoticia()
{
    return QStringLiteral("Select a news item to preview it here.");
}

// Reads nothing but its arguments, so the same rules serve the page on show and the pages built
// ahead. The order decides: mode first, then context, then page. A filter counts only on Portfolio
// with no context; elsewhere it is left out of the result, so changing it does not make a
// different choice.
InspectorJanela::Escolha InspectorJanela::escolher(CarteiraStore::Modo modo, Pagina pagina,
    const std::optional<ContextoInspector>& contexto, std::optional<FiltroDecisao> filtro,
    const std::function<bool(const QString&)>& naCarteira, bool oculto)
{
    Escolha e;
    e.oculto = oculto;
    if (modo == CarteiraStore::Modo::semConta)
        return e;
    if (contexto) {
        e.contexto = contexto;
        std::visit(
            [&](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<C, ContextoInspector::Ativo>) {
                    e.vista = naCarteira(c.ticker) ? Vista::ativo : Vista::vazio;
                    // The missing ticker is dropped too, so two assets that are not in the
                    // portfolio give equal choices and share one empty view.
                    if (e.vista == Vista::vazio)
                        e.contexto.reset();
                } else if constexpr (std::is_same_v<C, ContextoInspector::Classe>) {
                    e.vista = Vista::classe;
                } else if constexpr (std::is_same_v<C, ContextoInspector::Mes>) {
                    e.vista = Vista::mes;
                    // Being part of the choice, this makes the same month selected on Net worth
                    // and on another page two different choices with a view each.
                    e.naPaginaPatrimonio = pagina == Pagina::patrimonio;
                } else if constexpr (
                    std::is_same_v<C,
                        ContextoInspector::ProventosAtivo> || std::is_same_v<C, ContextoInspector::Evento>) {
                    // Two kinds of context lead to this view; criar tells them apart again by
                    // asking the context for its event.
                    e.vista = Vista::proventosAtivo;
                } else if constexpr (std::is_same_v<C, ContextoInspector::MesProventos>) {
                    e.vista = Vista::mesProventos;
                } else if constexpr (std::is_same_v<C, ContextoInspector::Noticia>) {
                    e.vista = Vista::noticia;
                } else {
                    e.vista = Vista::conceito;
                }
            },
            contexto->valor());
        return e;
    }
    switch (pagina.caso()) {
    case Pagina::resumo:
        e.vista = Vista::resumo;
        break;
    case Pagina::carteira:
        // Without a filter the choice keeps its default, the empty state.
        if (filtro) {
            e.vista = Vista::filtro;
            e.filtro = filtro;
        }
        break;
    case Pagina::patrimonio:
        e.vista = Vista::patrimonio;
        break;
    case Pagina::proventos:
        e.vista = Vista::calendario;
        break;
    case Pagina::noticias:
        e.vista = Vista::semNoticia;
        break;
    case Pagina::avisos:
        e.vista = Vista::avisos;
        break;
    }
    return e;
}

// The member order matters: m_modo reads m_servicos, which has to be moved in first. The first
// view is built here directly, not through m_atualizacao, because escolha() takes the first entry
// of m_mantidas and needs one from the start.
InspectorJanela::InspectorJanela(ServicosInspector servicos, QWidget* pai)
    : QWidget(pai), m_servicos(std::move(servicos)), m_modo(m_servicos.store.modo()),
      m_atualizacao(this, [this] { atualizar(); })
{
    setObjectName(QStringLiteral("inspector.coluna"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pilha = new PilhaVistas(this);
    layout->addWidget(m_pilha);

    // The signals hand nothing to the update. It reads all the state afresh, so which of them
    // fired, or in what order, makes no difference.
    const auto pedir = [this] { m_atualizacao.pedir(); };
    CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    connect(&store, &CarteiraStore::modoMudou, this, pedir);
    // An asset that leaves or enters the portfolio changes what shows.
    connect(&store, &CarteiraStore::carteiraMudou, this, pedir);
    connect(&navegacao, &NavegacaoJanela::contextoMudou, this, pedir);
    connect(&navegacao, &NavegacaoJanela::paginaMudou, this, pedir);
    connect(&navegacao, &NavegacaoJanela::filtroDecisaoMudou, this, pedir);
    connect(&m_servicos.preferencias, &Preferencias::ocultarValoresMudou, this, pedir);
    const Escolha escolha = escolhaAtual();
    m_mantidas.append({ escolha, criar(escolha) });
    m_pilha->mostrar(m_mantidas.constFirst().vista);
}

InspectorJanela::Escolha InspectorJanela::escolhaAtual() const
{
    const CarteiraStore& store = m_servicos.store;
    const NavegacaoJanela& navegacao = m_servicos.navegacao;
    return escolher(
        store.modo(), navegacao.pagina(), navegacao.contexto(), navegacao.filtroDecisao(),
        [&store](const QString& ticker) { return store.ativo(ticker).has_value(); },
        m_servicos.preferencias.ocultarValores());
}

InspectorJanela::Escolha InspectorJanela::escolhaDe(Pagina pagina) const
{
    // What leaving for that page would choose: its own context, no filter.
    const CarteiraStore& store = m_servicos.store;
    const NavegacaoJanela& navegacao = m_servicos.navegacao;
    // The page on show may have a filter set, which the call below would leave out, giving a
    // choice other than the one shown.
    if (pagina == navegacao.pagina())
        return escolhaAtual();
    return escolher(
        store.modo(), pagina, navegacao.contextoDe(pagina), std::nullopt,
        [&store](const QString& ticker) { return store.ativo(ticker).has_value(); },
        m_servicos.preferencias.ocultarValores());
}

// Does at most one piece of work per call and returns true while another call may find more, false
// once nothing is left. Building comes before laying out: the second loop is reached only when no
// page can get a new panel.
bool InspectorJanela::prepararPasso()
{
    if (m_servicos.store.modo() == CarteiraStore::Modo::semConta)
        return false;
    // The choice on show first: ask again on the next turn.
    if (m_atualizacao.pendente())
        return true;
    // A QPointer turns null when its view is destroyed, so dead entries are cleared before the
    // list is searched.
    m_preparadas.removeAll(nullptr);
    for (Pagina p : Pagina::visiveis(m_servicos.store)) {
        // Building ahead stops at the limit rather than push out a kept view: with 7 entries one
        // more panel is built, with 8 every page is passed over.
        if (p == Pagina::carteira || m_mantidas.size() >= vistasGuardadas)
            continue;
        const Escolha e = escolhaDe(p);
        const bool mantida = std::any_of(
            m_mantidas.cbegin(), m_mantidas.cend(), [&e](const Mantida& m) { return m.escolha == e; });
        if (mantida)
            continue;
        QWidget* v = criar(e);
        // The end of the list is the least recent place, so a panel not visited yet is among the
        // first to go when atualizar trims.
        m_mantidas.append({ e, v });
        m_pilha->adicionar(v);
        return true;
    }
    for (const Mantida& m : std::as_const(m_mantidas)) {
        if (!m.vista || m.vista == vista() || m_preparadas.contains(m.vista))
            continue;
        m_preparadas.append(m.vista);
        m_pilha->preparar(m.vista);
        return true;
    }
    return false;
}

QWidget* InspectorJanela::vista() const
{
    return m_pilha->atual();
}

QList<QWidget*> InspectorJanela::vistasMantidas() const
{
    QList<QWidget*> vistas;
    for (const Mantida& m : m_mantidas)
        if (m.vista)
            vistas.append(m.vista);
    return vistas;
}

void InspectorJanela::atualizar()
{
    const Escolha nova = escolhaAtual();
    const CarteiraStore::Modo modo = m_servicos.store.modo();
    // A signal can leave the choice as it was, as when the portfolio changes but the selected
    // asset is still held. The mode is compared separately because the choice does not store it:
    // two signed-in modes can give equal choices.
    if (nova == escolha() && vista() && modo == m_modo)
        return;
    // Views written with the other hidden-values switch, or of another mode
    // (an account that ended), are no longer shown: they go.
    const bool outroModo = modo != m_modo;
    m_modo = modo;
    // Going backwards, removeAt shifts only entries already checked. An entry stays if its view
    // still exists, the mode is unchanged and its hidden-values flag matches the new choice.
    for (qsizetype i = m_mantidas.size() - 1; i >= 0; --i) {
        const Mantida& m = m_mantidas.at(i);
        if (m.vista && !outroModo && m.escolha.oculto == nova.oculto)
            continue;
        // Later, as its own signal may be what led here.
        if (m.vista)
            descartar(m_pilha->retirar(m.vista));
        m_mantidas.removeAt(i);
    }
    qsizetype achada = -1;
    for (qsizetype i = 0; i < m_mantidas.size() && achada < 0; ++i)
        if (m_mantidas.at(i).escolha == nova)
            achada = i;
    if (achada >= 0) {
        m_mantidas.move(achada, 0);
    } else {
        m_mantidas.prepend({ nova, criar(nova) });
        // With 8 views kept, the new one makes 9 and the last entry is taken out. The new one sits
        // at the front, so it is never the one dropped.
        while (m_mantidas.size() > vistasGuardadas)
            descartar(m_pilha->retirar(m_mantidas.takeLast().vista));
    }
    m_pilha->mostrar(m_mantidas.constFirst().vista);
}

// Expects a choice made by escolher, which sets the context or filter the view needs; both are
// dereferenced here without a check. The view gets the stack as its parent.
QWidget* InspectorJanela::criar(const Escolha& e)
{
    const ServicosInspector& s = m_servicos;
    QWidget* const pai = m_pilha;
    // A factory that is not set, or that returns null, is replaced by a plain empty widget, so the
    // kept entry still starts with a view.
    const auto painelDaPagina = [pai](const std::function<QWidget*(QWidget*)>& fabrica) {
        QWidget* w = fabrica ? fabrica(pai) : nullptr;
        return w ? w : new QWidget(pai);
    };
    switch (e.vista) {
    case Vista::vazio: {
        auto* v = new VistaIndisponivel(QStringLiteral("sidebar.right"), tituloVazio(), textoVazio(), pai);
        v->setObjectName(QStringLiteral("inspector.vazio"));
        return v;
    }
    case Vista::semNoticia: {
        auto* v
            = new VistaIndisponivel(QStringLiteral("newspaper"), tituloSemNoticia(), textoSemNoticia(), pai);
        v->setObjectName(QStringLiteral("inspector.semNoticia"));
        return v;
    }
    case Vista::ativo:
        return new InspectorAtivo(e.contexto->como<ContextoInspector::Ativo>()->ticker, s, pai);
    case Vista::classe:
        return new InspectorClasse(e.contexto->como<ContextoInspector::Classe>()->nome, s, pai);
    case Vista::mes: {
        const auto* mes = e.contexto->como<ContextoInspector::Mes>();
        return new InspectorMesEvolucao(mes->mes, mes->aplicadoAnterior, e.naPaginaPatrimonio, s, pai);
    }
    case Vista::proventosAtivo: {
        // The event is asked for first. If the context holds none, it can only be ProventosAtivo,
        // the other kind escolher maps to this view. An event without a ticker passes an empty
        // string.
        if (const auto* evento = e.contexto->como<ContextoInspector::Evento>())
            return new InspectorProventosAtivo(
                evento->evento.ticker.value_or(QString()), evento->evento, s, pai);
        return new InspectorProventosAtivo(
            e.contexto->como<ContextoInspector::ProventosAtivo>()->ticker, std::nullopt, s, pai);
    }
    case Vista::mesProventos:
        return new InspectorMesProventos(e.contexto->como<ContextoInspector::MesProventos>()->data, s, pai);
    case Vista::noticia:
        return new InspectorNoticia(e.contexto->como<ContextoInspector::Noticia>()->artigo, s, pai);
    case Vista::conceito:
        return new InspectorConceito(e.contexto->como<ContextoInspector::Explicacao>()->conceito, s, pai);
    case Vista::filtro:
        return new InspectorFiltro(*e.filtro, s, pai);
    case Vista::resumo:
        return painelDaPagina(s.paineis.resumo);
    case Vista::patrimonio:
        return painelDaPagina(s.paineis.patrimonio);
    case Vista::calendario:
        return new InspectorCalendario(s, pai);
    case Vista::avisos:
        return painelDaPagina(s.paineis.avisos);
    }
    return new QWidget(pai);
}

void InspectorJanela::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), CarteiraTheme::painelDegrade().vertical(rect(), palette()));
}
