/*
 * Holds a sidebar, a content area and an inspector side by side in a splitter and lets the two
 * outer ones collapse. A collapse or expansion asked for in code goes through mudarColuna and ends
 * in concluir, at once or after a slide; a drag goes through verificar instead. Both paths update
 * the column's collapsed flag, from which larguraMinima is worked out and which salvar writes as
 * JSON with the remembered open widths. restaurar sets that same state straight from the store,
 * with no save.
 */
#include "Janela/DivisaoJanela.h"

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Tema/CarteiraTheme.h"
#include "Tokens/DovaTheme.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace {

// A hairline in the divider colour between two columns.
class Alca final : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), CarteiraTheme::divisor().em(*this));
    }
};

// A width read from the saved layout, within the column's limits.
int largura(const QJsonObject& o, const QString& chave, DivisaoJanela::Limites limites)
{
    // A missing or non-numeric value gives the starting width, a number out of range the nearest
    // limit, and a fraction is cut off: for the sidebar, 100 reads as 180, 900 as 280 and 219.9 as
    // 219.
    const QJsonValue v = o.value(chave);
    if (!v.isDouble())
        return limites.inicial;
    const double d = v.toDouble();
    if (!(d >= limites.minimo))
        return limites.minimo;
    if (d > limites.maximo)
        return limites.maximo;
    return int(d);
}

} // namespace

ColunaDivisao::ColunaDivisao(DivisaoJanela& divisao, QWidget* widget, int indice, int largura)
    : QObject(&divisao), m_divisao(divisao), m_widget(widget), m_indice(indice), m_larguraAberta(largura)
{
}

void ColunaDivisao::definirRecolhida(bool recolhida, bool animado)
{
    m_divisao.mudarColuna(*this, recolhida, animado);
}

DivisaoJanela::DivisaoJanela(QWidget* barra, QWidget* conteudo, QWidget* inspector, Padroes& padroes,
    const AjustesDesktop& desktop, QWidget* pai)
    : QSplitter(Qt::Horizontal, pai), m_padroes(padroes), m_desktop(desktop)
{
    setObjectName(QStringLiteral("carteira.colunas"));
    setChildrenCollapsible(false);
    setHandleWidth(1);
    addWidget(barra);
    addWidget(conteudo);
    addWidget(inspector);
    barra->setMinimumWidth(barraLimites.minimo);
    barra->setMaximumWidth(barraLimites.maximo);
    conteudo->setMinimumWidth(conteudoMinimo);
    inspector->setMinimumWidth(inspectorLimites.minimo);
    inspector->setMaximumWidth(inspectorLimites.maximo);
    // These need the widgets already added, and they override setChildrenCollapsible(false) above:
    // the sides can be dragged shut, the content cannot.
    setCollapsible(0, true);
    setCollapsible(1, false);
    setCollapsible(2, true);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setStretchFactor(2, 0);

    m_barra = new ColunaDivisao(*this, barra, 0, barraLimites.inicial);
    m_inspector = new ColunaDivisao(*this, inspector, 2, inspectorLimites.inicial);
    m_gravacao.setSingleShot(true);
    m_gravacao.setInterval(500);
    connect(&m_gravacao, &QTimer::timeout, this, &DivisaoJanela::salvar);
    // Sent for a dragged divider but not for setSizes, so restoring or sliding a column does not
    // reach verificar.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        verificar();
        agendarGravacao();
    });
}

DivisaoJanela::~DivisaoJanela()
{
    // A drag from the last 500 ms may still be waiting on the timer. The column objects salvar
    // reads are children, deleted only later by the base class.
    if (m_gravacao.isActive())
        salvar();
}

QString DivisaoJanela::escrever(const Layout& layout)
{
    const QJsonObject o {
        { QStringLiteral("barra"), layout.barra },
        { QStringLiteral("barraRecolhida"), layout.barraRecolhida },
        { QStringLiteral("inspector"), layout.inspector },
        { QStringLiteral("inspectorRecolhido"), layout.inspectorRecolhido },
    };
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

DivisaoJanela::Layout DivisaoJanela::ler(const QString& texto)
{
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8());
    if (!doc.isObject())
        return {};
    const QJsonObject o = doc.object();
    Layout l;
    l.barra = largura(o, QStringLiteral("barra"), barraLimites);
    l.barraRecolhida = o.value(QStringLiteral("barraRecolhida")).toBool(false);
    l.inspector = largura(o, QStringLiteral("inspector"), inspectorLimites);
    l.inspectorRecolhido = o.value(QStringLiteral("inspectorRecolhido")).toBool(false);
    return l;
}

void DivisaoJanela::restaurar(int larguraJanela)
{
    resize(larguraJanela, qMax(height(), 1));
    const std::optional<QString> salvo = m_padroes.texto(chaveAutosave());
    const Layout l = salvo ? ler(*salvo) : Layout {};
    // Nothing stored reads back as the starting layout.
    m_salvo = l;
    m_barra->m_larguraAberta = l.barra;
    m_inspector->m_larguraAberta = l.inspector;
    const int alcas = 2 * handleWidth();
    // The content takes what the sides leave, but at least its minimum: with the starting widths,
    // 1200 gives 1200 - 2 - 220 - 310 = 668, while 900 would leave 368 and gets 460.
    setSizes({ l.barra, qMax(conteudoMinimo, larguraJanela - alcas - l.barra - l.inspector), l.inspector });
    m_barra->m_widget->setVisible(!l.barraRecolhida);
    m_barra->m_recolhida = l.barraRecolhida;
    m_inspector->m_widget->setVisible(!l.inspectorRecolhido);
    m_inspector->m_recolhida = l.inspectorRecolhido;
    Q_EMIT minimoMudou(larguraMinima());
    Q_EMIT colunasMudaram();
}

int DivisaoJanela::larguraMinima() const
{
    // Both sides open give 460 + 181 + 291 = 932; with the sidebar collapsed it is 751. Only the
    // flags count, so m_recolhida has to be set before minimoMudou is emitted.
    int largura = conteudoMinimo;
    if (!m_barra->m_recolhida)
        largura += barraLimites.minimo + handleWidth();
    if (!m_inspector->m_recolhida)
        largura += inspectorLimites.minimo + handleWidth();
    return largura;
}

void DivisaoJanela::salvar()
{
    m_gravacao.stop();
    if (m_gravacaoSuspensa)
        return;
    const Layout l { m_barra->m_larguraAberta, m_barra->m_recolhida, m_inspector->m_larguraAberta,
        m_inspector->m_recolhida };
    // Settling the columns at creation changes nothing: no write for it.
    if (l == m_salvo)
        return;
    m_padroes.definirTexto(chaveAutosave(), escrever(l));
    m_salvo = l;
}

void DivisaoJanela::agendarGravacao()
{
    if (!m_gravacaoSuspensa)
        m_gravacao.start();
}

QSplitterHandle* DivisaoJanela::createHandle()
{
    return new Alca(orientation(), this);
}

void DivisaoJanela::resizeEvent(QResizeEvent* evento)
{
    QSplitter::resizeEvent(evento);
    Q_EMIT colunasMudaram();
}

void DivisaoJanela::verificar()
{
    // A column dragged shut collapses; an open one keeps its width for later.
    const QList<int> larguras = sizes();
    for (ColunaDivisao* c : { m_barra, m_inspector }) {
        // A sliding column passes through widths that are not its open width, and a collapsed one
        // has none; recording either would lose the width to reopen at.
        if (c->m_animacao || c->m_recolhida)
            continue;
        const int largura = larguras.value(c->m_indice);
        if (largura > 0) {
            c->m_larguraAberta = largura;
            continue;
        }
        c->m_widget->hide();
        c->m_recolhida = true;
        Q_EMIT c->recolhidaMudou(true);
        Q_EMIT minimoMudou(larguraMinima());
    }
    Q_EMIT colunasMudaram();
}

void DivisaoJanela::definirLarguraColuna(ColunaDivisao& coluna, int largura)
{
    QList<int> larguras = sizes();
    // The content absorbs the change and the other side keeps its width: taking the sidebar from
    // 220 to 100 moves a content of 668 to 788.
    const int diferenca = largura - larguras.value(coluna.m_indice);
    larguras[coluna.m_indice] = largura;
    larguras[1] = qMax(0, larguras[1] - diferenca);
    setSizes(larguras);
}

void DivisaoJanela::concluir(ColunaDivisao& coluna, bool recolhida)
{
    QWidget* w = coluna.m_widget;
    const Limites limites = coluna.m_indice == 0 ? barraLimites : inspectorLimites;
    // Done even when the state does not change, since a stopped slide leaves the minimum and the
    // size policy lifted.
    w->setMinimumWidth(limites.minimo);
    w->setSizePolicy(QSizePolicy::Preferred, w->sizePolicy().verticalPolicy());
    // After an opening slide the flag is already false, so recolhidaMudou does not go out twice;
    // after a closing slide it is still false and the signal goes out below.
    const bool mudou = coluna.m_recolhida != recolhida;
    coluna.m_recolhida = recolhida;
    // A column opening gets its room in the window before it shows; one
    // shutting gives it back once it is gone.
    if (mudou && !recolhida)
        Q_EMIT minimoMudou(larguraMinima());
    if (recolhida) {
        w->hide();
    } else {
        w->show();
        definirLarguraColuna(coluna, qBound(limites.minimo, coluna.m_larguraAberta, limites.maximo));
    }
    if (mudou) {
        Q_EMIT coluna.recolhidaMudou(recolhida);
        if (recolhida)
            Q_EMIT minimoMudou(larguraMinima());
    }
    Q_EMIT colunasMudaram();
    salvar();
}

void DivisaoJanela::mudarColuna(ColunaDivisao& coluna, bool recolhida, bool animado)
{
    if (coluna.m_animacao) {
        // Stopping partway does not emit finished, so concluir does not run for the abandoned
        // slide.
        coluna.m_animacao->stop();
        delete coluna.m_animacao;
        coluna.m_animacao = nullptr;
    }
    QWidget* w = coluna.m_widget;
    const std::optional<DovaMotion::Mola> mola
        = animado ? DovaMotion::respectingReduceMotion(DovaMotion::morph, m_desktop) : std::nullopt;
    // A column keeps m_recolhida false until its closing slide ends, so reopening it midway lands
    // here and goes to full width at once.
    if (!mola || !isVisible() || recolhida == coluna.m_recolhida) {
        concluir(coluna, recolhida);
        return;
    }

    // Slides between the widths: the column's own limits would hold it at its
    // minimum, so they are lifted while it moves.
    const Limites limites = coluna.m_indice == 0 ? barraLimites : inspectorLimites;
    const int aberta = qBound(limites.minimo, coluna.m_larguraAberta, limites.maximo);
    w->setMinimumWidth(0);
    // With a minimum of 0 the splitter would fall back on the widget's minimum size hint; the
    // Ignored policy drops that bound too.
    w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    if (!recolhida) {
        // The window makes room first, then the column slides into it.
        coluna.m_recolhida = false;
        Q_EMIT minimoMudou(larguraMinima());
        w->show();
        definirLarguraColuna(coluna, 1);
        Q_EMIT coluna.recolhidaMudou(false);
    }
    auto* animacao = new QVariantAnimation(this);
    animacao->setStartValue(recolhida ? aberta : 1);
    animacao->setEndValue(recolhida ? 1 : aberta);
    animacao->setDuration(mola->duracaoMs());
    animacao->setEasingCurve(mola->curva());
    // The width stays at 1 or more whatever the curve yields, because the splitter treats 0 as a
    // collapsed column.
    connect(animacao, &QVariantAnimation::valueChanged, this,
        [this, &coluna](const QVariant& v) { definirLarguraColuna(coluna, qMax(1, v.toInt())); });
    connect(animacao, &QVariantAnimation::finished, this, [this, &coluna, animacao, recolhida] {
        // Cleared before concluir, whose signals may lead to another mudarColuna that would
        // otherwise stop and delete this animation. It is still emitting finished, hence
        // deleteLater.
        coluna.m_animacao = nullptr;
        animacao->deleteLater();
        concluir(coluna, recolhida);
    });
    coluna.m_animacao = animacao;
    animacao->start();
}
