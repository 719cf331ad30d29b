/*
 * Works out a column of rows afresh from the store and the navigation state. Their signals ask
 * m_redesenho for a pass; renderizar then builds a Modelo, compares it with the last one shown and
 * hands its lists to preencher, which reuses or rebuilds the row widgets. Clicks and arrow keys
 * both end in escolher, which writes only to the navigation state, so the highlight moves when a
 * later pass reads that state back.
 */
#include "Janela/BarraLateral.h"

#include "Calculos/RotuloDia.h"
#include "Componentes/Protegido.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both modelo and alcancaveis walk this one list, so the arrow keys meet the filters in the order
// their rows are laid out.
constexpr FiltroDecisao::Caso ordemFiltros[]
    = { FiltroDecisao::caindo, FiltroDecisao::sinais, FiltroDecisao::peso, FiltroDecisao::pmPendente };

QString tituloFiltro(FiltroDecisao f, const CarteiraStore& store)
{
    // This title depends on the quotes and the clock, so it is built on each pass; a new wording
    // makes the models differ and reaches the row even when the counts stay the same.
    if (f == FiltroDecisao::caindo)
        return RotuloDia(store.carteira().cotacoes.wrappedValue(), store.relogio()()).filtroCaindo();
    return f.titulo();
}

} // namespace

BarraLateral::BarraLateral(CarteiraStore& store, NavegacaoJanela& navegacao, Preferencias& preferencias,
    Bloqueio& bloqueio, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_preferencias(preferencias), m_bloqueio(bloqueio)
{
    setObjectName(QStringLiteral("carteira.barraLateral"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Sidebar"));

    auto* lista = new QWidget(this);
    auto* coluna = new QVBoxLayout(lista);
    coluna->setContentsMargins(10, 10, 10, 0);
    coluna->setSpacing(0);

    // Each row sits 1 point from its neighbours and 2 from the sides.
    m_paginas = new QVBoxLayout;
    m_paginas->setContentsMargins(2, 1, 2, 1);
    m_paginas->setSpacing(2);
    coluna->addLayout(m_paginas);

    m_tituloFiltros = new QLabel(QStringLiteral("Filters"), this);
    m_tituloFiltros->setFont(Tipo::mini());
    m_tituloFiltros->setContentsMargins(ItemLateral::margem + 2, 18, 0, 6);
    coluna->addWidget(m_tituloFiltros);

    m_filtros = new QVBoxLayout;
    m_filtros->setContentsMargins(2, 1, 2, 1);
    m_filtros->setSpacing(2);
    coluna->addLayout(m_filtros);
    coluna->addStretch(1);

    m_demo = new QWidget(this);
    m_demo->setObjectName(QStringLiteral("carteira.barraLateral.demo"));
    auto* linhaDemo = new QHBoxLayout(m_demo);
    // The column already keeps 10 from each side, so 2 more puts the notice 12 from the edge.
    linhaDemo->setContentsMargins(12 - 10, 12, 12 - 10, 12);
    linhaDemo->setSpacing(6);
    m_iconeDemo = new QLabel(m_demo);
    m_iconeDemo->setAlignment(Qt::AlignTop);
    m_textoDemo = new QLabel(QStringLiteral("Demo data. Sign in to see your portfolio."), m_demo);
    m_textoDemo->setWordWrap(true);
    m_textoDemo->setFont(DovaFonte::fonte(10));
    linhaDemo->addWidget(m_iconeDemo, 0, Qt::AlignTop);
    linhaDemo->addWidget(m_textoDemo, 1);
    coluna->addWidget(m_demo);

    // Locked, the rows are covered and the keys move nothing.
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);
    externo->addWidget(new Protegido(bloqueio, false, lista, this));

    // The signals carry nothing into the pass: renderizar reads everything again, so it does not
    // matter which of them asked or in what order.
    const auto ligar
        = [this](auto* objeto, auto sinal) { connect(objeto, sinal, this, [this] { m_redesenho.pedir(); }); };
    ligar(&m_store, &CarteiraStore::carteiraMudou);
    ligar(&m_store, &CarteiraStore::modoMudou);
    ligar(&m_store, &CarteiraStore::naoLidasMudou);
    ligar(&m_store, &CarteiraStore::avisosNaoVistosMudou);
    ligar(&m_store, &CarteiraStore::avisosDisponiveisMudou);
    ligar(&m_navegacao, &NavegacaoJanela::paginaMudou);
    ligar(&m_navegacao, &NavegacaoJanela::filtroDecisaoMudou);
    // The list starts over when values are hidden or shown.
    connect(&m_preferencias, &Preferencias::ocultarValoresMudou, this, [this] {
        // With no model stored, renderizar cannot return early, even if the new Modelo would equal
        // the last one, and it deletes the old rows.
        m_modelo.reset();
        m_redesenho.pedir();
    });

    aplicarCores();
    renderizar();
}

ItemBarra BarraLateral::selecionado(const NavegacaoJanela& navegacao)
{
    // A filter may stay set while another page shows: with filter peso and page noticias, the
    // highlight is the noticias row.
    if (navegacao.pagina() == Pagina::carteira && navegacao.filtroDecisao())
        return ItemBarra::filtro(*navegacao.filtroDecisao());
    return ItemBarra::pagina(navegacao.pagina());
}

QList<ItemBarra> BarraLateral::alcancaveis(const CarteiraStore& store)
{
    QList<ItemBarra> itens;
    for (Pagina p : Pagina::visiveis(store))
        itens.append(ItemBarra::pagina(p));
    if (store.modo() == CarteiraStore::Modo::semConta)
        return itens;
    // Filters that keep nothing are still drawn by modelo, disabled, but the keys skip them: with
    // counts 2, 0, 1, 0 in ordemFiltros, Down goes from caindo straight to peso.
    const auto contagens = FiltroDecisao::contagens(store.carteira());
    for (FiltroDecisao f : ordemFiltros)
        if (contagens.value(f, 0) > 0)
            itens.append(ItemBarra::filtro(f));
    return itens;
}

std::optional<ItemBarra> BarraLateral::vizinho(
    const QList<ItemBarra>& lista, const ItemBarra& atual, int passo)
{
    const qsizetype i = lista.indexOf(atual);
    if (i < 0)
        return std::nullopt;
    // Clamping makes the ends stop instead of wrapping: in a list of 5, index 4 with passo +1
    // gives 5, is held at 4, equals i and so yields none.
    const qsizetype j = qBound(qsizetype(0), i + passo, lista.size() - 1);
    if (j == i)
        return std::nullopt;
    return lista.at(j);
}

QString BarraLateral::dica(Pagina pagina)
{
    // The digit follows the page's enum value, not its place among the visible rows: value 0 gives
    // Key_1, value 2 gives Key_3. Reordering the enum changes the hints, and only values 0 to 8
    // land on a digit key.
    const int lugar = int(pagina.caso()) + 1;
    const QKeySequence atalho(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_0 + lugar)));
    return pagina.titulo() + QStringLiteral(" (") + atalho.toString(QKeySequence::NativeText) + u')';
}

void BarraLateral::escolher(const ItemBarra& item)
{
    if (const auto f = item.comoFiltro()) {
        // The page is set last, so coming from another page the highlight goes straight to the
        // filter, without stopping at the Portfolio row.
        m_navegacao.definirFiltroClasse(std::nullopt);
        m_navegacao.definirFiltroDecisao(*f);
        m_navegacao.definirPagina(Pagina::carteira);
        return;
    }
    m_navegacao.definirFiltroClasse(std::nullopt);
    m_navegacao.definirFiltroDecisao(std::nullopt);
    m_navegacao.ir(*item.comoPagina());
}

ItemLateral* BarraLateral::linha(const ItemBarra& item) const
{
    // Relies on preencher naming each row with its item's id; the search is recursive, so it finds
    // rows inside nested widgets, and gives null for an item with no row.
    return findChild<ItemLateral*>(item.id());
}

QLabel* BarraLateral::avisoDemo() const
{
    // isVisibleTo asks whether the notice would show if the sidebar did, so the answer holds
    // before the window is first shown.
    return m_demo->isVisibleTo(this) ? m_textoDemo : nullptr;
}

BarraLateral::Modelo BarraLateral::modelo() const
{
    Modelo m;
    const ItemBarra atual = selecionado(m_navegacao);
    for (Pagina p : Pagina::visiveis(m_store)) {
        Linha l { ItemBarra::pagina(p), { p.titulo(), p.simbolo(), std::nullopt, false } };
        qint64 contagem = 0;
        if (p == Pagina::noticias)
            contagem = m_store.naoLidas().size();
        else if (p == Pagina::avisos)
            contagem = m_store.avisosNaoVistos();
        // Zero leaves the badge out altogether; 3 unseen alerts give the badge "3" and the
        // description "3 unseen".
        if (contagem > 0)
            l.conteudo.contagem = QString::number(contagem);
        if (p == Pagina::avisos && contagem > 0)
            l.descricao = QStringLiteral("%1 unseen").arg(contagem);
        l.selecionado = l.item == atual;
        l.dica = dica(p);
        m.paginas.append(l);
    }
    // Without positions or an account the list stays empty, which also makes renderizar hide the
    // "Filters" title.
    if (!m_store.carteira().ativos.isEmpty() && m_store.modo() != CarteiraStore::Modo::semConta) {
        const auto contagens = FiltroDecisao::contagens(m_store.carteira());
        for (FiltroDecisao f : ordemFiltros) {
            const qsizetype n = contagens.value(f, 0);
            const QString titulo = tituloFiltro(f, m_store);
            Linha l { ItemBarra::filtro(f), { titulo, std::nullopt, QString::number(n), n == 0 } };
            l.selecionado = l.item == atual;
            l.habilitado = n != 0;
            l.dica = QStringLiteral("Show only: ") + titulo;
            m.filtros.append(l);
        }
    }
    m.demo = m_store.modo() == CarteiraStore::Modo::demonstracao;
    return m;
}

void BarraLateral::preencher(QVBoxLayout* coluna, QList<ItemLateral*>& linhas, const QList<Linha>& modelo)
{
    // The size is compared first, so linhas.at(i) stays in range. Same ids in the same order keep
    // the widgets; one added, removed or moved row rebuilds the whole list.
    bool mesmasLinhas = linhas.size() == modelo.size();
    for (qsizetype i = 0; mesmasLinhas && i < modelo.size(); ++i)
        mesmasLinhas = linhas.at(i)->objectName() == modelo.at(i).item.id();
    if (!mesmasLinhas) {
        qDeleteAll(linhas);
        linhas.clear();
        for (const Linha& l : modelo) {
            auto* linha = new ItemLateral(l.conteudo, l.selecionado, this);
            linha->setObjectName(l.item.id());
            // Copied for the click handler, which outlives the model that l refers to.
            const ItemBarra item = l.item;
            connect(linha, &ItemLateral::clicked, this, [this, item] {
                // Takes the keyboard focus so that Up and Down carry on from the clicked row.
                setFocus(Qt::MouseFocusReason);
                escolher(item);
            });
            coluna->addWidget(linha);
            linhas.append(linha);
        }
    }
    // Runs for new rows too: their enabled state, tooltip and description are set only here.
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        const Linha& l = modelo.at(i);
        ItemLateral* linha = linhas.at(i);
        linha->definirConteudo(l.conteudo);
        linha->definirSelecionado(l.selecionado);
        linha->setEnabled(l.habilitado);
        linha->setToolTip(l.dica);
        linha->setAccessibleDescription(l.descricao);
    }
}

void BarraLateral::renderizar()
{
    const Modelo novo = modelo();
    // An equal model means the rows already show this state, so signals that change nothing
    // visible here touch no widget.
    if (m_modelo && *m_modelo == novo)
        return;
    if (!m_modelo) {
        // Starting over: no row survives.
        qDeleteAll(m_linhasPaginas);
        qDeleteAll(m_linhasFiltros);
        m_linhasPaginas.clear();
        m_linhasFiltros.clear();
    }
    preencher(m_paginas, m_linhasPaginas, novo.paginas);
    preencher(m_filtros, m_linhasFiltros, novo.filtros);
    m_tituloFiltros->setVisible(!novo.filtros.isEmpty());
    m_demo->setVisible(novo.demo);
    m_modelo = novo;
}

void BarraLateral::keyPressEvent(QKeyEvent* evento)
{
    const int passo = evento->key() == Qt::Key_Down ? 1 : evento->key() == Qt::Key_Up ? -1 : 0;
    // Other keys, arrows with a modifier and every key while locked go to the base class, which
    // leaves them for the parent widget.
    if (passo == 0 || evento->modifiers() != Qt::NoModifier || m_bloqueio.travada()) {
        QWidget::keyPressEvent(evento);
        return;
    }
    if (const auto proximo = vizinho(alcancaveis(m_store), selecionado(m_navegacao), passo))
        escolher(*proximo);
}

void BarraLateral::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), CarteiraTheme::barraLateralDegrade().vertical(rect(), palette()));
}

void BarraLateral::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // Label colours are copied into palettes and into a pixmap, so they do not follow a theme
    // change by themselves.
    if (evento->type() == QEvent::PaletteChange)
        aplicarCores();
}

void BarraLateral::aplicarCores()
{
    const QColor mudo = CarteiraTheme::mudo().em(*this);
    for (QLabel* rotulo : { m_tituloFiltros, m_textoDemo }) {
        QPalette p = rotulo->palette();
        // Labels that already have the colour are left alone, sparing them a palette change and a
        // repaint.
        if (p.color(QPalette::WindowText) == mudo)
            continue;
        p.setColor(QPalette::WindowText, mudo);
        rotulo->setPalette(p);
    }
    // The colour is baked into the pixmap, so it is drawn again each time, at the screen's pixel
    // ratio to stay sharp.
    m_iconeDemo->setPixmap(DovaSymbol::pixmap(QStringLiteral("info.circle"), mudo, 12, devicePixelRatioF()));
}
