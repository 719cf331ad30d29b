/*
 * Lays out a long list of news by hand and keeps widgets just for the part near the screen; a
 * separate footer goes below it. A new state becomes a flat run of items, their heights are added
 * up for the current width, and widgets are made, moved or dropped by those positions. Widgets are
 * stored under keys that carry over from one state to the next, so a row whose article and options
 * are unchanged survives. Any change of items must reset the stored positions before one is asked
 * for. Choices leave through a signal, while links go to the opener given at construction.
 */
#include "Noticias/ListaNoticias.h"

#include "Calculos/NoticiasTela.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/IndicadorAtividade.h"
#include "Tema/Tipo.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Rows are made this far around what is on screen, and dropped beyond
// twice that, so a short scroll neither makes nor drops anything.
constexpr int reservaLista = 600;
constexpr int ladoGiro = 16;

int alturaTituloLista()
{
    // The 12 above and 4 below repeat the label's margins in fazer and must change together with
    // them. A font 14.2 high gives 12 + 15 + 4 = 31.
    return 12 + int(std::ceil(QFontMetricsF(Tipo::mini()).height())) + 4;
}

QString chaveItem(char genero, const QString& chave)
{
    // The letter keeps a title and an article with the same text apart: "t:PETR4" and "l:PETR4"
    // are two entries in m_feitos.
    return QChar::fromLatin1(genero) + QStringLiteral(":") + chave;
}

} // namespace

QString ListaNoticias::chaveDe(const Item& item)
{
    switch (item.genero) {
    case Genero::titulo:
        return chaveItem('t', item.chave);
    case Genero::linha:
        return chaveItem('l', item.chave);
    case Genero::mais:
        break;
    }
    // definir appends at most one spinner row, so a fixed key is enough.
    return QStringLiteral("m");
}

// An empty opener is replaced by the one from DovaEnderecos::sistema().
ListaNoticias::ListaNoticias(Relogio relogio, DovaAbridor abrir, QWidget* pai)
    : QWidget(pai), m_relogio(std::move(relogio)),
      m_abrir(abrir ? std::move(abrir) : DovaEnderecos::sistema())
{
    setObjectName(QStringLiteral("noticias.lista"));
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A narrower card can wrap a headline onto more lines, so its height has to follow from the
    // width, through heightForWidth.
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

ListaNoticias::~ListaNoticias() = default;

QString ListaNoticias::textoAbrir(const Artigo& artigo)
{
    return NoticiasTela::abrePDF(artigo) ? QStringLiteral("Open the Document (PDF)")
                                         : QStringLiteral("Open Article");
}

QMenu* ListaNoticias::menuPara(const Artigo& artigo, QWidget* pai)
{
    auto* menu = new QMenu(pai);
    // The menu frees itself on closing; as a child of pai it also goes if that row is dropped
    // first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* abrir = menu->addAction(textoAbrir(artigo));
    abrir->setEnabled(LinhaNoticia::endereco(artigo).has_value());
    // The action holds its own copy of the article, as definir may replace m_ordem while the menu
    // is open.
    connect(abrir, &QAction::triggered, this, [this, artigo] { abrirArtigo(artigo); });
    return menu;
}

LinhaNoticia::Opcoes ListaNoticias::opcoesPara(const Estado& estado, const Artigo& artigo)
{
    // Two options hang on the grouping: by day a row has its ticker tag and just the time, by
    // asset neither. definir compares the options that vary here; one that starts to vary must be
    // compared there too, or a kept row goes on showing the old value.
    LinhaNoticia::Opcoes o;
    o.compacta = false;
    // An article without an id is never new.
    o.nova = estado.novas.contains(artigo.id ? artigo.id->texto : QString());
    o.mostrarTicker = !estado.porAtivo;
    o.abreAoClicar = false;
    o.selecionada = estado.selecionada && *estado.selecionada == artigo.identificador();
    o.soHora = !estado.porAtivo;
    return o;
}

void ListaNoticias::abrirArtigo(const Artigo& artigo)
{
    if (const std::optional<QUrl> link = LinhaNoticia::endereco(artigo))
        m_abrir(*link);
}

void ListaNoticias::definir(Estado estado)
{
    m_estado = std::move(estado);
    // A row refers to its article by index in m_ordem, so the two lists are always rebuilt
    // together.
    m_ordem.clear();
    m_itens.clear();
    QSet<QString> chaves;
    for (qsizetype s = 0; s < m_estado.grupos.size(); ++s) {
        const NoticiasCalc::Secao& secao = m_estado.grupos.at(s);
        m_itens.append({ Genero::titulo, secao.titulo, int(s), -1 });
        for (const Artigo& a : secao.artigos) {
            // m_feitos holds one widget per key, so row keys must differ: three articles with the
            // identity "x" get "x", "x+" and "x++".
            QString chave = a.identificador();
            // The feed shows each identity once; a repeat still gets a row of its own.
            while (chaves.contains(chave))
                chave += u'+';
            chaves.insert(chave);
            m_ordem.append(a);
            // The article was just appended, so its index is the size less one. Neither measure
            // takes the width, so they are done once here and topos can run again on a resize
            // without them.
            m_itens.append({ Genero::linha, chave, -1, int(m_ordem.size() - 1), LinhaNoticia::medirManchete(a),
                LinhaNoticia::alturaTopoCheia(a, opcoesPara(m_estado, a)) });
        }
    }
    if (m_estado.temMais)
        m_itens.append({ Genero::mais, QString(), -1, -1 });
    // The width may be the same as before; without this, topos would return the positions of the
    // old items.
    m_largurasTopos = -1;

    // What is no longer there, or shows otherwise, is made again.
    QHash<QString, const Item*> porChave;
    for (const Item& item : std::as_const(m_itens))
        porChave.insert(chaveDe(item), &item);
    for (auto it = m_feitos.begin(); it != m_feitos.end();) {
        const Item* item = porChave.value(it.key());
        bool manter = item && it.value();
        // A title or the spinner depends on its key alone, so finding the key is enough. A row
        // must also match in article and options; the article matters because the row's handlers
        // hold a copy of it from when the row was made.
        if (manter && item->genero == Genero::linha) {
            auto* linha = static_cast<LinhaNoticia*>(it.value().data());
            const LinhaNoticia::Opcoes o = opcoesPara(m_estado, m_ordem.at(item->artigo));
            const LinhaNoticia::Opcoes& antes = m_opcoesFeitas[it.key()];
            manter = linha->artigo() == m_ordem.at(item->artigo) && o.nova == antes.nova
                && o.selecionada == antes.selecionada && o.mostrarTicker == antes.mostrarTicker
                && o.soHora == antes.soHora;
        }
        // An entry whose widget is already gone ends here too: deleting null does nothing.
        if (!manter) {
            delete it.value().data();
            m_opcoesFeitas.remove(it.key());
            it = m_feitos.erase(it);
        } else {
            ++it;
        }
    }
    // Tells the parent layout that the height may differ. materializar is still called directly,
    // because an unchanged size brings no resize event.
    updateGeometry();
    materializar();
}

void ListaNoticias::definirVisivel(const QRect& area)
{
    if (area == m_visivel)
        return;
    m_visivel = area;
    materializar();
}

int ListaNoticias::alturaItem(const Item& item, int largura, const std::array<int, 3>& alturasManchete) const
{
    switch (item.genero) {
    case Genero::titulo:
        return alturaTituloLista();
    case Genero::linha:
        // The number of headline lines at this width is the index into the three heights, so it
        // must lie from 0 to 2; at() throws beyond that.
        return LinhaNoticia::alturaCheia(
            item.topo, alturasManchete.at(LinhaNoticia::linhasManchete(item.manchete, largura)));
    case Genero::mais:
        // The 10s repeat the margins around the spinner in fazer: 10 + 16 + 10 = 36.
        return 10 + ladoGiro + 10;
    }
    return 0;
}

const QList<int>& ListaNoticias::topos(int largura) const
{
    if (largura != m_largurasTopos) {
        m_largurasTopos = largura;
        // There is one entry more than there are items: item i spans entries i to i + 1, and the
        // last is the total. Heights of 31, 70 and 36 give 0, 31, 101, 137. The card's top margin
        // is not included; callers add margem.
        m_topos.resize(m_itens.size() + 1);
        int y = 0;
        // Rows are inset by margem on both sides, so 600 leaves 588. The floor of 1 covers widths
        // below 13.
        const int util = std::max(1, largura - 2 * margem);
        const std::array<int, 3> alturas = LinhaNoticia::alturasManchete();
        for (qsizetype i = 0; i < m_itens.size(); ++i) {
            m_topos[i] = y;
            y += alturaItem(m_itens.at(i), util, alturas);
        }
        m_topos[m_itens.size()] = y;
    }
    return m_topos;
}

int ListaNoticias::heightForWidth(int largura) const
{
    // A total of 137 makes a card 149 high; an empty list still has its two margins, 12.
    return topos(largura).constLast() + 2 * margem;
}

QSize ListaNoticias::sizeHint() const
{
    const int largura = width() > 0 ? width() : 600;
    return { largura, heightForWidth(largura) };
}

QSize ListaNoticias::minimumSizeHint() const
{
    return { 120, 2 * margem };
}

QRect ListaNoticias::retanguloDe(const QString& identificador) const
{
    // Works from positions and not from widgets, so it also answers for a row that has not been
    // made. A repeated identity finds its first row, since the later ones have longer keys.
    const QList<int>& t = topos(width());
    for (qsizetype i = 0; i < m_itens.size(); ++i)
        if (m_itens.at(i).genero == Genero::linha && m_itens.at(i).chave == identificador)
            return QRect(margem, margem + t.at(i), width() - 2 * margem, t.at(i + 1) - t.at(i));
    return {};
}

QRect ListaNoticias::retanguloMais() const
{
    // The spinner row is appended last, so looking at the last item is enough.
    if (m_itens.isEmpty() || m_itens.constLast().genero != Genero::mais)
        return {};
    const QList<int>& t = topos(width());
    const qsizetype i = m_itens.size() - 1;
    return QRect(margem, margem + t.at(i), width() - 2 * margem, t.at(i + 1) - t.at(i));
}

QList<LinhaNoticia*> ListaNoticias::linhasFeitas() const
{
    QList<LinhaNoticia*> r;
    // Walks the items because the hash has no order of its own. The cast holds since fazer makes a
    // LinhaNoticia for each "l:" key.
    for (const Item& item : m_itens)
        if (item.genero == Genero::linha)
            if (QWidget* w = m_feitos.value(chaveItem('l', item.chave)))
                r.append(static_cast<LinhaNoticia*>(w));
    return r;
}

LinhaNoticia* ListaNoticias::linha(const QString& identificador) const
{
    return static_cast<LinhaNoticia*>(m_feitos.value(chaveItem('l', identificador)).data());
}

QList<QLabel*> ListaNoticias::titulosFeitos() const
{
    QList<QLabel*> r;
    for (const Item& item : m_itens)
        if (item.genero == Genero::titulo)
            if (QWidget* w = m_feitos.value(chaveItem('t', item.chave)))
                r.append(static_cast<QLabel*>(w));
    return r;
}

QWidget* ListaNoticias::fazer(const Item& item)
{
    switch (item.genero) {
    case Genero::titulo: {
        // Only the text on show is in capitals; the key keeps the title as it came.
        auto* titulo = new QLabel(QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(item.chave), this);
        titulo->setTextFormat(Qt::PlainText);
        titulo->setFont(Tipo::mini());
        titulo->setForegroundRole(QPalette::PlaceholderText);
        titulo->setContentsMargins(12, 12, 12, 4);
        titulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Acessivel::definirPapel(titulo, QAccessible::Heading);
        return titulo;
    }
    case Genero::linha: {
        const Artigo artigo = m_ordem.at(item.artigo);
        const LinhaNoticia::Opcoes opcoes = opcoesPara(m_estado, artigo);
        auto* linha = new LinhaNoticia(artigo, opcoes, m_relogio, m_abrir, this);
        linha->setObjectName(QStringLiteral("noticias.linha"));
        // The page's arrows, Return and Escape act on the list, not Tab stops on every row.
        linha->setFocusPolicy(Qt::NoFocus);
        linha->installEventFilter(this);
        linha->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(linha, &QAbstractButton::clicked, this, [this, artigo] { Q_EMIT escolhido(artigo); });
        connect(linha, &QWidget::customContextMenuRequested, this, [this, linha, artigo](const QPoint& onde) {
            menuPara(artigo, linha)->popup(linha->mapToGlobal(onde));
        });
        // Kept so that definir can tell whether the row still shows what it should; both places
        // that delete a row drop this entry as well.
        m_opcoesFeitas.insert(chaveItem('l', item.chave), opcoes);
        ++m_criadas;
        return linha;
    }
    case Genero::mais: {
        auto* moldura = new QWidget(this);
        moldura->setObjectName(QStringLiteral("noticias.mais"));
        auto* linha = new QHBoxLayout(moldura);
        linha->setContentsMargins(0, 10, 0, 10);
        linha->addStretch(1);
        linha->addWidget(new IndicadorAtividade(ladoGiro, moldura));
        linha->addStretch(1);
        return moldura;
    }
    }
    return nullptr;
}

void ListaNoticias::materializar()
{
    // Hidden, its width is not yet its own: rows made now would be laid out twice.
    if (m_itens.isEmpty() || width() <= 0 || !isVisible())
        return;
    const QList<int>& t = topos(width());
    // Until the page tells, the top of the card counts as on screen.
    const QRect visivel = m_visivel.isValid() ? m_visivel : QRect(0, 0, width(), 800);
    // Tops do not include margem, so it is taken off the screen's edges. For the default area, 0
    // to 799, widgets are made between -606 and 1393 and kept between -1806 and 2593. The gap
    // between the two ranges stops a scroll back and forth from remaking the same rows.
    const int feitoDe = visivel.top() - margem - reservaLista;
    const int feitoAte = visivel.bottom() - margem + reservaLista;
    const int mantidoDe = visivel.top() - margem - 3 * reservaLista;
    const int mantidoAte = visivel.bottom() - margem + 3 * reservaLista;

    // Searches the bottoms, which are the tops without their first entry, so the result is an item
    // index: with bottoms 31, 101, 137 and y = 31 it is 1. Beyond the last bottom it equals the
    // item count, and the loop below makes nothing.
    const auto primeiroAte = [&t](int y) {
        // The first item whose bottom lies below `y`.
        return qsizetype(std::upper_bound(t.cbegin() + 1, t.cend(), y) - (t.cbegin() + 1));
    };
    const qsizetype de = primeiroAte(feitoDe);
    for (qsizetype i = de; i < m_itens.size() && t.at(i) <= feitoAte; ++i) {
        const Item& item = m_itens.at(i);
        // The reference must stay valid while fazer runs: fazer writes to m_opcoesFeitas, but an
        // insertion into m_feitos there could move this entry.
        QPointer<QWidget>& w = m_feitos[chaveDe(item)];
        if (!w) {
            w = fazer(item);
            // A child made while its parent is already on show stays hidden until told to show.
            w->show();
        }
        const QRect lugar(margem, margem + t.at(i), width() - 2 * margem, t.at(i + 1) - t.at(i));
        if (w->geometry() != lugar)
            w->setGeometry(lugar);
    }
    // Far from the screen: dropped. Kept rows off the screen follow the
    // width too, or they show at the old one when scrolled to.
    for (qsizetype i = 0; i < m_itens.size(); ++i) {
        const QString chave = chaveDe(m_itens.at(i));
        const auto it = m_feitos.find(chave);
        if (it == m_feitos.end())
            continue;
        if (t.at(i + 1) >= mantidoDe && t.at(i) <= mantidoAte) {
            const QRect lugar(margem, margem + t.at(i), width() - 2 * margem, t.at(i + 1) - t.at(i));
            if (it.value() && it.value()->geometry() != lugar)
                it.value()->setGeometry(lugar);
            continue;
        }
        delete it.value().data();
        m_feitos.erase(it);
        m_opcoesFeitas.remove(chave);
    }
}

void ListaNoticias::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // A new width makes topos add up again and moves the kept rows; a change of height alone
    // reuses the tops.
    materializar();
}

void ListaNoticias::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // materializar does nothing while the card is hidden, so this call makes the first rows.
    materializar();
}

void ListaNoticias::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Cartao::pintar(p, *this);
}

bool ListaNoticias::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* linha = qobject_cast<LinhaNoticia*>(objeto);
    if (!linha)
        return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        // Opens the article; the second click of the pair does not choose again.
        m_duplo = linha;
        abrirArtigo(linha->artigo());
        return true;
    }
    // This release would reach the button as a second click and emit escolhido again, which would
    // undo the choice on a page that toggles it. The button does not see the release, so its
    // pressed state is cleared by hand.
    if (evento->type() == QEvent::MouseButtonRelease && m_duplo == linha) {
        m_duplo = nullptr;
        linha->setDown(false);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

RodapeNoticias::RodapeNoticias(
    bool carregando, bool temMais, qsizetype mostradas, std::function<void()> carregar, QWidget* pai)
    : QWidget(pai), m_carregando(carregando), m_temMais(temMais), m_mostradas(mostradas)
{
    setObjectName(QStringLiteral("noticias.rodape"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 10, 0, 10);
    linha->addStretch(1);
    // Loading comes before temMais, so there is no button to press while a page is on its way.
    if (carregando) {
        linha->addWidget(new IndicadorAtividade(ladoGiro, this));
    } else if (temMais) {
        m_conteudo = new BotaoAcao(textoCarregar(), Tipo::base(), std::move(carregar), this);
        linha->addWidget(m_conteudo);
    } else {
        auto* fim = new QLabel(textoFim(mostradas), this);
        fim->setTextFormat(Qt::PlainText);
        fim->setFont(Tipo::legenda());
        fim->setForegroundRole(QPalette::PlaceholderText);
        m_conteudo = fim;
        linha->addWidget(fim);
    }
    linha->addStretch(1);
}

QString RodapeNoticias::textoCarregar()
{
    // Always the page size of the feed's query, whatever is left.
    return QStringLiteral("Load %1 more").arg(20);
}

QString RodapeNoticias::textoFim(qsizetype mostradas)
{
    return QStringLiteral("%1 news items · that’s all").arg(mostradas);
}
