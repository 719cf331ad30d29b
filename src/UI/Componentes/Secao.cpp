/*
 * Builds a titled card whose header row is placed by hand, with no Qt layout. Both size hints and
 * `posicionar` take their vertical numbers from `posicoes`, so the height asked for and the
 * placement agree. Whether there is an action is settled in the constructor, while the detail
 * label can come and go through `definirDetalhe`. `Secao` only puts this header first in its card
 * and stacks the content after it.
 */
#include "Componentes/Secao.h"

#include "Componentes/Acessivel.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/Tipo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

CabecalhoSecao::CabecalhoSecao(const QString& titulo, const std::optional<QString>& detalhe,
    const std::optional<AcaoSecao>& acao, const QFont& fonte, QWidget* pai)
    : QWidget(pai)
{
    m_titulo = new QLabel(titulo, this);
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(fonte);
    m_titulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titulo->setContentsMargins(0, 0, 0, 0);
    Acessivel::definirPapel(m_titulo, QAccessible::Heading);

    // The action wins: with both given, no detail label is built and `m_detalhe` stays null.
    if (acao) {
        m_acao = new BotaoAcao(acao->titulo, Tipo::rotulo(), acao->executar, this);
    } else if (detalhe) {
        m_detalhe = new QLabel(*detalhe, this);
        m_detalhe->setTextFormat(Qt::PlainText);
        m_detalhe->setFont(Tipo::rotulo());
        m_detalhe->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_detalhe->setForegroundRole(QPalette::PlaceholderText);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CabecalhoSecao::definirDetalhe(const std::optional<QString>& detalhe)
{
    // With an action present the new text is dropped, not kept for later.
    if (m_acao)
        return;
    if (!detalhe) {
        // The pointer must be cleared with the label, since `lateral` would hand it to the next
        // measurement. Deleting null is harmless when there was no detail.
        delete m_detalhe;
        m_detalhe = nullptr;
    } else if (!m_detalhe) {
        m_detalhe = new QLabel(*detalhe, this);
        m_detalhe->setTextFormat(Qt::PlainText);
        m_detalhe->setFont(Tipo::rotulo());
        m_detalhe->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_detalhe->setForegroundRole(QPalette::PlaceholderText);
        // A child created after its parent is on screen stays hidden until it is shown.
        m_detalhe->show();
    } else {
        m_detalhe->setText(*detalhe);
    }
    // The layout is told of the new hint, but the header's own size may stay the same and bring no
    // resize event, so the sides are also placed here.
    updateGeometry();
    posicionar();
}

CabecalhoSecao::Posicoes CabecalhoSecao::alinhar(
    int ascendenteTitulo, int alturaTitulo, int ascendenteLateral, int alturaLateral)
{
    // The larger ascent sets the common baseline and the other side moves down to it. A title of
    // ascent 15 and height 20 beside a side of ascent 11 and height 14 gives tops 0 and 4 and
    // height max(20, 18) = 20.
    const int base = std::max(ascendenteTitulo, ascendenteLateral);
    const int topoTitulo = base - ascendenteTitulo;
    const int topoLateral = base - ascendenteLateral;
    return { topoTitulo, topoLateral, std::max(topoTitulo + alturaTitulo, topoLateral + alturaLateral) };
}

QWidget* CabecalhoSecao::lateral() const
{
    if (m_acao)
        return m_acao;
    return m_detalhe;
}

int CabecalhoSecao::ascendenteLateral() const
{
    if (m_acao)
        return m_acao->linhaDeBase();
    if (m_detalhe)
        return QFontMetrics(m_detalhe->font()).ascent();
    return 0;
}

CabecalhoSecao::Posicoes CabecalhoSecao::posicoes() const
{
    const QFontMetrics mt(m_titulo->font());
    const QWidget* l = lateral();
    if (!l)
        return { 0, 0, mt.height() };
    return alinhar(mt.ascent(), mt.height(), ascendenteLateral(), l->sizeHint().height());
}

QSize CabecalhoSecao::sizeHint() const
{
    const QWidget* l = lateral();
    const int largura = m_titulo->sizeHint().width() + (l ? espacoMinimo + l->sizeHint().width() : 0);
    return { largura, posicoes().altura };
}

QSize CabecalhoSecao::minimumSizeHint() const
{
    // Zero width lets a narrow column shrink the header; `posicionar` then takes the space from
    // the title.
    return { 0, posicoes().altura };
}

void CabecalhoSecao::posicionar()
{
    const Posicoes pos = posicoes();
    QWidget* l = lateral();
    const int larguraLateral = l ? l->sizeHint().width() : 0;
    // The trailing side keeps its full width and the title gets the rest: at width 200 with a side
    // of 50, 200 - 58 = 142. The floor at 0 avoids a negative width in a very narrow header.
    const int livreTitulo = std::max(0, width() - (l ? larguraLateral + espacoMinimo : 0));
    m_titulo->setGeometry(0, pos.topoTitulo, std::min(livreTitulo, m_titulo->sizeHint().width()),
        m_titulo->sizeHint().height());
    if (l)
        l->setGeometry(width() - larguraLateral, pos.topoLateral, larguraLateral, l->sizeHint().height());
}

void CabecalhoSecao::resizeEvent(QResizeEvent*)
{
    posicionar();
}

void CabecalhoSecao::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange) {
        updateGeometry();
        posicionar();
    }
    QWidget::changeEvent(evento);
}

Secao::Secao(const QString& titulo, const std::optional<QString>& detalhe,
    const std::optional<AcaoSecao>& acao, double padding, QWidget* pai)
    : Cartao(padding, pai)
{
    conteudo()->setSpacing(14);
    m_cabecalho = new CabecalhoSecao(titulo, detalhe, acao, Tipo::tituloCartao(), this);
    // Added in the constructor, so whatever `adicionar` appends lands below it.
    conteudo()->addWidget(m_cabecalho);
}

void Secao::adicionar(QWidget* widget, int esticar)
{
    conteudo()->addWidget(widget, esticar);
}
