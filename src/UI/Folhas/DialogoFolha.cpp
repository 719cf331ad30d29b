#include "Folhas/DialogoFolha.h"

#include "Folhas/MolduraFolha.h"
#include "Tema/CarteiraTheme.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

DialogoFolha::DialogoFolha(ContextoFolhas& contexto, const Folha& folha, QWidget* pai)
    : QDialog(pai), m_ctx(contexto), m_id(folha.id())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A sheet keeps its size: a title and a close button, nothing to
    // minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Whether a key is free shows on the confirm button.
    connect(&contexto.escritas, &GuardaEscritas::mudou, this, [this] { pedirRender(); });
}

void DialogoFolha::definirErro(std::optional<QString> erro)
{
    if (m_erro == erro)
        return;
    m_erro = std::move(erro);
    pedirRender();
}

bool DialogoFolha::emExibicao() const
{
    // The window lock only hides a sheet: a save that ends behind it still
    // closes it or hands over, as it would on screen.
    const std::optional<Folha>& atual = m_ctx.navegacao.folha();
    return !m_encerrada && atual && atual->id() == m_id;
}

void DialogoFolha::fechar()
{
    if (!emExibicao())
        return;
    m_ctx.navegacao.definirFolha(std::nullopt);
    // Not presented by a page host (tests, pictures): close it here.
    if (!m_encerrada)
        done(QDialog::Accepted);
}

void DialogoFolha::entregar(const Folha& proxima)
{
    if (emExibicao())
        m_ctx.navegacao.definirFolha(proxima);
}

QColor DialogoFolha::fundo(const QPalette& paleta)
{
    if (ehAparenciaEscura(paleta))
        return CarteiraTheme::fundoFolha().em(paleta);
    return paleta.color(QPalette::Window);
}

MolduraFolha* DialogoFolha::emMoldura(double largura)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSizeConstraint(QLayout::SetNoConstraint);
    auto* moldura = new MolduraFolha(largura, this);
    coluna->addWidget(moldura);
    connect(moldura, &MolduraFolha::cancelado, this, &DialogoFolha::reject);
    return moldura;
}

QVBoxLayout* DialogoFolha::colunaForm(MolduraFolha* moldura)
{
    auto* corpo = new QWidget(moldura);
    auto* coluna = new QVBoxLayout(corpo);
    coluna->setContentsMargins(20, 10, 20, 10);
    coluna->setSpacing(14);
    moldura->conteudo()->addWidget(corpo);
    return coluna;
}

void DialogoFolha::ajustarBotoes(QPushButton* padrao)
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(b == padrao);
    }
}

void DialogoFolha::reject()
{
    if (emExibicao())
        m_ctx.navegacao.definirFolha(std::nullopt);
    if (!m_encerrada)
        QDialog::reject();
}

void DialogoFolha::done(int resultado)
{
    m_encerrada = true;
    QDialog::done(resultado);
}

void DialogoFolha::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && !escapeCancela()) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void DialogoFolha::closeEvent(QCloseEvent* evento)
{
    // The window manager's close button counts as the user's Escape; a close
    // the program asks for (the page host, the lock) always goes through.
    if (evento->spontaneous() && !podeDispensar()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void DialogoFolha::changeEvent(QEvent* evento)
{
    QDialog::changeEvent(evento);
    // Colours set from tokens follow a change of appearance.
    if (evento->type() == QEvent::PaletteChange)
        pedirRender();
}

void DialogoFolha::showEvent(QShowEvent* evento)
{
    // Layouts keep each child's height for a width until that child says its
    // geometry changed, and a child whose content changed before it was
    // first laid out never says so: every part says it once now. Later
    // changes come through the layout's own requests (see `event`).
    for (QWidget* w : findChildren<QWidget*>())
        w->updateGeometry();
    ajustarTamanho();
    QDialog::showEvent(evento);
}

bool DialogoFolha::event(QEvent* evento)
{
    // The inner layouts have settled what changed: the height follows, set
    // before the layout places everything, so it places them once.
    if (evento->type() == QEvent::LayoutRequest)
        ajustarTamanho();
    return QDialog::event(evento);
}

void DialogoFolha::ajustarTamanho()
{
    QLayout* l = layout();
    if (!l)
        return;
    const int largura
        = m_largura > 0 ? m_largura : std::max(l->totalSizeHint().width(), l->totalMinimumSize().width());
    const int altura = l->hasHeightForWidth() ? l->totalHeightForWidth(largura) : l->totalSizeHint().height();
    // Fixed also when the size was already right, so the window manager
    // offers no resizing.
    const QSize alvo(largura, altura);
    if (size() != alvo || minimumSize() != alvo || maximumSize() != alvo)
        setFixedSize(alvo);
}

void DialogoFolha::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fundo(palette()));
}
