#include "Janela/DivisaoJanela.h"

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Tema/CarteiraTheme.h"
#include "Tokens/DovaTheme.h"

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
    connect(this, &QSplitter::splitterMoved, this, [this] {
        verificar();
        agendarGravacao();
    });
}

DivisaoJanela::~DivisaoJanela()
{
    if (m_gravacao.isActive())
        salvar();
}

void DivisaoJanela::agendarGravacao()
{
    if (!m_gravacaoSuspensa)
        m_gravacao.start();
}

void DivisaoJanela::restaurar(int largura)
{
    resize(largura, qMax(height(), 1));
    const int alcas = 2 * handleWidth();
    setSizes({ barraLimites.inicial,
        qMax(conteudoMinimo, largura - alcas - barraLimites.inicial - inspectorLimites.inicial),
        inspectorLimites.inicial });
    const std::optional<QString> salvo = m_padroes.texto(chaveAutosave());
    if (salvo)
        restoreState(QByteArray::fromBase64(salvo->toLatin1()));
    verificar();
}

void DivisaoJanela::salvar()
{
    m_gravacao.stop();
    if (m_gravacaoSuspensa)
        return;
    m_padroes.definirTexto(chaveAutosave(), QString::fromLatin1(saveState().toBase64()));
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
    const QList<int> larguras = sizes();
    for (ColunaDivisao* c : { m_barra, m_inspector }) {
        if (c->m_animacao)
            continue;
        const int largura = larguras.value(c->m_indice);
        const bool recolhida = largura <= 0;
        if (!recolhida)
            c->m_larguraAberta = largura;
        if (recolhida != c->m_recolhida) {
            c->m_recolhida = recolhida;
            Q_EMIT c->recolhidaMudou(recolhida);
        }
    }
    Q_EMIT colunasMudaram();
}

void DivisaoJanela::definirLarguraColuna(ColunaDivisao& coluna, int largura)
{
    QList<int> larguras = sizes();
    const int diferenca = largura - larguras.value(coluna.m_indice);
    larguras[coluna.m_indice] = largura;
    larguras[1] = qMax(0, larguras[1] - diferenca);
    setSizes(larguras);
}

void DivisaoJanela::mudarColuna(ColunaDivisao& coluna, bool recolhida, bool animado)
{
    if (coluna.m_animacao) {
        coluna.m_animacao->stop();
        delete coluna.m_animacao;
        coluna.m_animacao = nullptr;
    }
    QWidget* w = coluna.m_widget;
    const Limites limites = coluna.m_indice == 0 ? barraLimites : inspectorLimites;
    const auto restaurarLimites = [w, limites] {
        w->setMinimumWidth(limites.minimo);
        w->setSizePolicy(QSizePolicy::Preferred, w->sizePolicy().verticalPolicy());
    };
    const int destino = recolhida ? 0 : qBound(limites.minimo, coluna.m_larguraAberta, limites.maximo);
    const int atual = sizes().value(coluna.m_indice);
    const std::optional<DovaMotion::Mola> mola
        = animado ? DovaMotion::respectingReduceMotion(DovaMotion::morph, m_desktop) : std::nullopt;

    if (!mola || atual == destino || !isVisible()) {
        restaurarLimites();
        definirLarguraColuna(coluna, destino);
        verificar();
        salvar();
        return;
    }

    // Slides between the widths: the column's own limits would hold it at its
    // minimum, so they are lifted while it moves.
    w->setMinimumWidth(0);
    w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    if (!recolhida && coluna.m_recolhida) {
        coluna.m_recolhida = false;
        Q_EMIT coluna.recolhidaMudou(false);
    }
    auto* animacao = new QVariantAnimation(this);
    animacao->setStartValue(atual);
    animacao->setEndValue(destino);
    animacao->setDuration(mola->duracaoMs());
    animacao->setEasingCurve(mola->curva());
    connect(animacao, &QVariantAnimation::valueChanged, this,
        [this, &coluna](const QVariant& v) { definirLarguraColuna(coluna, qMax(1, v.toInt())); });
    connect(
        animacao, &QVariantAnimation::finished, this, [this, &coluna, animacao, restaurarLimites, destino] {
            coluna.m_animacao = nullptr;
            animacao->deleteLater();
            restaurarLimites();
            definirLarguraColuna(coluna, destino);
            verificar();
            salvar();
        });
    coluna.m_animacao = animacao;
    animacao->start();
}
