/*
 * Lays out the scrolling column shared by the inspector's panels and manages its header, body
 * pieces and clear action. The constructor creates the header widgets once and ends the column
 * with a stretch; `adicionar` then places pieces just before that stretch, and `limparConteudo`
 * removes them without touching the header. `definirCabecalho` can be called again at any time,
 * since the button and Escape look up the stored action when they fire. `PainelVivo` adds the
 * deferred redraw for panels that follow data.
 */
#include "Inspector/PainelInspector.h"

#include "Componentes/Acessivel.h"
#include "Componentes/RotuloQuebrado.h"
#include "Inspector/PecasInspector.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

PainelInspector::PainelInspector(QWidget* pai) : PainelInspector(true, espaco, pai)
{
}

PainelInspector::PainelInspector(bool comCabecalho, int espacoItens, QWidget* pai) : QWidget(pai)
{
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 1, 0, 0);
    externo->setSpacing(0);

    m_rolagem = new QScrollArea(this);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    // The column takes the viewport's width, which makes long texts wrap; with the horizontal bar
    // off, anything wider could not be reached.
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column's gradient shows through.
    m_rolagem->setAutoFillBackground(false);
    m_rolagem->viewport()->setAutoFillBackground(false);
    externo->addWidget(m_rolagem);

    m_coluna = new QWidget;
    m_coluna->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_coluna);
    m_layout->setContentsMargins(margemLados, margemTopo, margemLados, margemTopo);
    m_layout->setSpacing(espacoItens);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(8);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    // Titles and subtitles name things from the server: they wrap, inside a
    // word too long for the column too.
    m_titulo = new RotuloQuebrado(QString(), m_coluna);
    m_titulo->setFont(Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::bold));
    m_titulo->setWordWrap(true);
    m_titulo->setObjectName(QStringLiteral("inspector.titulo"));
    Acessivel::definirPapel(m_titulo, QAccessible::Heading);
    textos->addWidget(m_titulo);
    m_subtitulo = new RotuloQuebrado(QString(), m_coluna);
    m_subtitulo->setFont(Tipo::rotulo());
    m_subtitulo->setForegroundRole(QPalette::PlaceholderText);
    m_subtitulo->setWordWrap(true);
    m_subtitulo->setObjectName(QStringLiteral("inspector.subtitulo"));
    m_subtitulo->hide();
    textos->addWidget(m_subtitulo);
    cabecalho->addLayout(textos, 1);
    m_limpar = new BotaoLimpar(m_coluna);
    m_limpar->setObjectName(QStringLiteral("inspector.limpar"));
    m_limpar->hide();
    // Centred on the title's first line, which may wrap.
    const int topo = std::max(0, (QFontMetrics(m_titulo->font()).height() - BotaoLimpar::lado) / 2);
    auto* lateral = new QVBoxLayout;
    lateral->setContentsMargins(0, topo, 0, 0);
    lateral->addWidget(m_limpar);
    lateral->addStretch(1);
    cabecalho->addLayout(lateral);
    // A layout does not own the widgets in it, so deleting the unused one leaves the title,
    // subtitle and button alive as children of the column. The members stay valid; the other two
    // were already hidden above.
    if (comCabecalho) {
        m_layout->addLayout(cabecalho);
    } else {
        m_titulo->hide();
        delete cabecalho;
    }
    m_layout->addStretch(1);
    m_rolagem->setWidget(m_coluna);

    connect(m_limpar, &QAbstractButton::clicked, this, [this] {
        if (m_acaoLimpar)
            m_acaoLimpar();
    });
    // Limited to this widget and its children, so Escape is taken only while the focus is inside
    // the panel.
    auto* esc
        = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        // The clear action may be gone by the time the key arrives.
        if (m_acaoLimpar && !m_limpar->isHidden())
            m_acaoLimpar();
    });
}

// No subtitle hides its label, while an empty string still counts as one. An empty `limpar` hides
// the button, which also turns Escape off.
void PainelInspector::definirCabecalho(
    const QString& titulo, const std::optional<QString>& subtitulo, std::function<void()> limpar)
{
    m_titulo->setText(titulo);
    m_subtitulo->setText(subtitulo.value_or(QString()));
    m_subtitulo->setVisible(subtitulo.has_value());
    m_acaoLimpar = std::move(limpar);
    m_limpar->setVisible(bool(m_acaoLimpar));
}

BotaoLimpar* PainelInspector::botaoLimpar() const
{
    // `isHidden` reports only an explicit hide, so the answer is right even before the panel
    // itself is on screen.
    return m_limpar->isHidden() ? nullptr : m_limpar;
}

// Pieces leave the layout now but are deleted later, so a redraw may start from a click on one of
// them.
void PainelInspector::limparConteudo()
{
    for (QWidget* w : std::as_const(m_pecas)) {
        m_layout->removeWidget(w);
        descartar(w);
    }
    m_pecas.clear();
}

// Takes ownership by making the piece a child of the column. With just the header and the stretch
// the count is 2, so the first piece goes in at 1 and the next at 2.
void PainelInspector::adicionar(QWidget* peca)
{
    peca->setParent(m_coluna);
    // Before the stretch that keeps the column at the top.
    m_layout->insertWidget(m_layout->count() - 1, peca);
    m_pecas.append(peca);
}

void PainelInspector::adicionarJuntos(QWidget* primeira, QWidget* segunda, int espaco)
{
    auto* par = new QWidget;
    auto* coluna = new QVBoxLayout(par);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(espaco);
    coluna->addWidget(primeira);
    coluna->addWidget(segunda);
    adicionar(par);
}

QList<QWidget*> PainelInspector::pecas() const
{
    return m_pecas;
}

// Only prepares the redraw: `atualizar` is pure virtual and must not run from here, so each
// derived constructor makes its own first call.
PainelVivo::PainelVivo(const ServicosInspector& servicos, bool cabecalho, int espacoItens, QWidget* pai)
    : PainelInspector(cabecalho, espacoItens, pai), m_servicos(servicos),
      m_redesenho(this, [this] { atualizar(); })
{
}
