/*
 * Lays out rows inside one widget and turns pointer, keyboard and accessibility input into row
 * indexes for the subclass's virtual methods. Painting and hit testing share one geometry: a top
 * margin, then a step per row, made of the row and the room after it. A pointer click passes
 * through press, release and, where double clicks are told apart, a timer before it reaches the
 * row; keys and accessibility actions go straight there. Hover, press, focus and pending click are
 * plain indexes, so a subclass must report a new row count to keep them in range.
 */
#include "Componentes/ListaLinhas.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/ElementoAcessivel.h"
#include "Tema/CarteiraTheme.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// A row for assistive technology: a button that can be selected.
class LinhaListaAcessivel final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinhaListaAcessivel(ListaLinhas* lista, int indice) : m_lista(lista), m_indice(indice) { }

    // The interface can outlive its row: the QPointer turns null when the list is destroyed, and a
    // list that shrinks leaves this index past the end. Methods that read the row check this
    // first.
    bool isValid() const override { return m_lista && m_indice < m_lista->quantidade(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_lista ? m_lista->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_lista); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_lista->textoLinha(m_indice);
        if (t == QAccessible::Description)
            return m_lista->descricaoLinha(m_indice);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_lista->retangulo(m_indice).toAlignedRect();
        return QRect(m_lista->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selected = m_lista->selecionada(m_indice);
        s.focused = m_lista->hasFocus() && m_lista->linhaFoco() == m_indice;
        s.invisible = !m_lista->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& acao) override
    {
        if (acao == pressAction() && isValid())
            m_lista->acionar(m_indice);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ListaLinhas> m_lista;
    int m_indice;
};

// The list itself: its rows are its children.
class ListaAcessivel final : public ListaDeElementos {
public:
    explicit ListaAcessivel(ListaLinhas* lista) : ListaDeElementos(lista, QAccessible::List) { }

    int childCount() const override { return lista()->quantidade(); }
    QAccessibleInterface* focusChild() const override
    {
        const int foco = lista()->linhaFoco();
        return lista()->hasFocus() && foco >= 0 ? child(foco) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int i = lista()->linhaEm(lista()->mapFromGlobal(QPoint(x, y)));
        return i >= 0 ? child(i) : nullptr;
    }

private:
    ListaLinhas* lista() const { return static_cast<ListaLinhas*>(widget()); }
    QAccessibleInterface* novoElemento(int indice) const override
    {
        return new LinhaListaAcessivel(lista(), indice);
    }
};

// Qt asks again with the name of each base class, so a subclass is matched when its turn comes to
// ListaLinhas; null leaves other names to other factories.
QAccessibleInterface* fabricaListaLinhas(const QString& classe, QObject* objeto)
{
    if (classe == u"ListaLinhas")
        if (auto* l = qobject_cast<ListaLinhas*>(objeto))
            return new ListaAcessivel(l);
    return nullptr;
}

} // namespace

ListaLinhas::ListaLinhas(double alturaLinha, double passo, QWidget* pai)
    : QWidget(pai), m_altura(alturaLinha), m_passo(passo)
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaListaLinhas);
        return true;
    }();
    Q_UNUSED(instalada);
    // Tab reaches it; a click leaves the focus where the page keeps it.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    // The height is fixed to sizeHint, which is why changes of count, margins or heights call
    // updateGeometry.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cliqueSimples.setSingleShot(true);
    connect(&m_cliqueSimples, &QTimer::timeout, this, [this] {
        // The pending row is cleared before clicada runs, so a handler that changes the list finds
        // no stale index.
        const int i = std::exchange(m_cliquePendente, -1);
        if (i >= 0 && i < m_quantidade)
            clicada(i);
    });
}

// Takes the first row whose end lies past `de` and the last whose start lies before `ate`, clipped
// to 0 and n - 1. With inicio 0, passo 10, altura 9, n 5 and the band [9.5, 25), the first is
// floor(0.05) + 1 = 1 and the last ceil(2.5) - 1 = 2. A band inside a gap, [9.2, 9.8), gives 1 and
// 0: empty.
std::pair<int, int> ListaLinhas::visiveis(double inicio, double passo, double altura, int n, double de, double ate)
{
    if (n <= 0 || !(passo > 0) || !(ate > de))
        return { 0, -1 };
    // Row i spans [inicio + i·passo, inicio + i·passo + altura).
    const int primeira = std::max(0, int(std::floor((de - inicio - altura) / passo)) + 1);
    const int ultima = std::min(n - 1, int(std::ceil((ate - inicio) / passo)) - 1);
    return { primeira, ultima };
}

// Own heights count just while there is one per row. Between a new count and the matching
// definirAlturas, the geometry falls back to the common height instead of reading past the lists.
bool ListaLinhas::alturasProprias() const
{
    return m_quantidade > 0 && m_alturas.size() == m_quantidade;
}

QRectF ListaLinhas::retangulo(int i) const
{
    if (alturasProprias() && i >= 0 && i < m_quantidade)
        return QRectF(0, m_topo + m_inicios.at(i), width(), m_alturas.at(i));
    return QRectF(0, m_topo + i * m_passo, width(), m_altura);
}

int ListaLinhas::linhaEm(const QPointF& ponto) const
{
    if (ponto.x() < 0 || ponto.x() >= width())
        return -1;
    if (alturasProprias()) {
        // The whole step (the row and the room after it) is the row's, but
        // for the room the bottom margin takes back.
        const double y = ponto.y() - m_topo;
        // A negative bottom margin cuts off the end of the last step; a positive one is room for
        // totals and belongs to no row.
        if (y < 0 || y >= m_inicios.last() + std::min(0.0, m_base))
            return -1;
        // Finds the last start at or before y. With heights 20 and 30 and a room of 1 the starts
        // are 0, 21 and 52: y = 20.5 gives row 0, y = 21 gives row 1.
        return int(std::upper_bound(m_inicios.cbegin(), m_inicios.cend(), y) - m_inicios.cbegin()) - 1;
    }
    const auto [primeira, ultima] = visiveis(m_topo, m_passo, m_altura, m_quantidade, ponto.y(), ponto.y() + 1e-6);
    // Between rows (on a divider) the row above takes the click: the whole
    // step is the row's.
    if (primeira > ultima) {
        const double y = ponto.y() - m_topo;
        // The cast below truncates towards zero, so a point just above the first row would
        // otherwise count as row 0.
        if (y < 0)
            return -1;
        // With a step of 41 and rows 40 high, y = 40.5 gives 0, the row above the divider. Past
        // the last step the index reaches the count and is refused.
        const int i = int(y / m_passo);
        return i < m_quantidade ? i : -1;
    }
    return primeira;
}

void ListaLinhas::definirQuantidade(int n)
{
    n = std::max(0, n);
    // A waiting click or a press refers to a row of the old content, so both are dropped even when
    // the count stays the same.
    m_cliqueSimples.stop();
    m_cliquePendente = -1;
    m_pressionada = -1;
    if (m_sobre >= n)
        m_sobre = -1;
    // Focus moves to the last row left instead of vanishing: row 7 becomes row 4 when 5 remain.
    if (m_foco >= n)
        m_foco = n > 0 ? n - 1 : -1;
    if (n != m_quantidade) {
        m_quantidade = n;
        updateGeometry();
    }
    selecaoMudou();
}

void ListaLinhas::definirMargens(double topo, double base)
{
    if (topo == m_topo && base == m_base)
        return;
    m_topo = topo;
    m_base = base;
    updateGeometry();
    update();
}

void ListaLinhas::definirAlturas(const QList<double>& alturas)
{
    if (alturas == m_alturas)
        return;
    m_alturas = alturas;
    m_inicios.clear();
    if (!m_alturas.isEmpty()) {
        const double espaco = m_passo - m_altura;
        m_inicios.reserve(m_alturas.size() + 1);
        double y = 0;
        for (double a : std::as_const(m_alturas)) {
            m_inicios.append(y);
            y += a + espaco;
        }
        // The extra entry closes the last step; the total height and the lower limit for hits are
        // read from it.
        m_inicios.append(y);
    }
    updateGeometry();
    update();
}

void ListaLinhas::definirLarguraNatural(double largura)
{
    if (largura == m_larguraNatural)
        return;
    m_larguraNatural = largura;
    updateGeometry();
}

void ListaLinhas::selecaoMudou()
{
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent evento(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&evento);
    }
}

QSize ListaLinhas::sizeHint() const
{
    const double linhas = alturasProprias() ? m_inicios.last() : m_quantidade * m_passo;
    // An empty list keeps the top margin, so a header still has room, but drops the bottom one.
    // With 3 rows of step 41, top 30 and base -1 the height is 30 + 123 - 1 = 152.
    const double altura = m_quantidade > 0 ? m_topo + linhas + m_base : m_topo;
    return { int(std::ceil(m_larguraNatural)), int(std::ceil(std::max(0.0, altura))) };
}

QSize ListaLinhas::minimumSizeHint() const
{
    return { 0, sizeHint().height() };
}

void ListaLinhas::desenharResto(QPainter&, const QRectF&) { }

void ListaLinhas::desenharSelecao(QPainter& p, int i, const QRectF& r, double raio)
{
    if (!selecionada(i))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(CarteiraTheme::selecao().em(*this));
    p.drawRoundedRect(r, raio, raio);
    p.restore();
}

void ListaLinhas::acaoAcessivel(int i)
{
    clicada(i);
}

void ListaLinhas::duploClique(int) { }

QString ListaLinhas::dica(int) const
{
    return {};
}

QString ListaLinhas::descricaoLinha(int) const
{
    return {};
}

void ListaLinhas::ativada(int i)
{
    clicada(i);
}

void ListaLinhas::acionar(int i)
{
    if (i >= 0 && i < m_quantidade)
        acaoAcessivel(i);
}

void ListaLinhas::clicar(int i)
{
    if (i < 0 || i >= m_quantidade)
        return;
    if (!m_duploClique) {
        clicada(i);
        return;
    }
    // The row waits until the interval ends; clicarDuasVezes cancels it, so a double click doesn't
    // also run clicada.
    m_cliquePendente = i;
    m_cliqueSimples.start(QApplication::doubleClickInterval());
}

void ListaLinhas::clicarDuasVezes(int i)
{
    m_cliqueSimples.stop();
    m_cliquePendente = -1;
    if (i >= 0 && i < m_quantidade)
        duploClique(i);
}

std::pair<int, int> ListaLinhas::expostas(const QRectF& exposto) const
{
    // Passing the step as the height counts the divider as part of the row above, so a paint that
    // touches just the divider still draws that row.
    if (!alturasProprias())
        return visiveis(m_topo, m_passo, m_passo, m_quantidade, exposto.top(), exposto.bottom() + 1);
    // The steps (each row with the room after it) that cross the band.
    const auto passos = [this](double y) {
        return int(std::upper_bound(m_inicios.cbegin(), m_inicios.cend(), y - m_topo) - m_inicios.cbegin());
    };
    // Above the first row the count is 0 and the index would be -1, hence the lower clamp. Below
    // the last, the closing entry of m_inicios is counted too, hence the upper one.
    const int primeira = std::max(0, passos(exposto.top()) - 1);
    return { primeira, std::min(m_quantidade - 1, passos(exposto.bottom() + 1) - 1) };
}

void ListaLinhas::paintEvent(QPaintEvent* evento)
{
    QPainter p(this);
    const QRectF exposto = evento->rect();
    const auto [primeira, ultima] = expostas(exposto);
    for (int i = primeira; i <= ultima; ++i)
        desenharLinha(p, i, retangulo(i));
    desenharResto(p, exposto);
    if (DovaButtonStyle::focoVisivel(*this) && m_foco >= 0 && m_foco < m_quantidade) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.setBrush(Qt::NoBrush);
        // Half of the 2-point pen falls outside the path, so the inset of 1 keeps the ring within
        // the row.
        p.drawRoundedRect(retangulo(m_foco).adjusted(1, 1, -1, -1), m_raioFoco, m_raioFoco);
    }
}

void ListaLinhas::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    // The focus goes to the page around it (the list has no click focus).
    m_pressionada = linhaEm(evento->position());
    atualizarLinha(m_pressionada, 1);
}

void ListaLinhas::mouseReleaseEvent(QMouseEvent* evento)
{
    const int i = linhaEm(evento->position());
    // Cleared before the repaint, so the row shows as released. A click needs press and release on
    // the same row.
    const int pressionada = std::exchange(m_pressionada, -1);
    atualizarLinha(pressionada, 1);
    if (evento->button() == Qt::LeftButton && i >= 0 && i == pressionada)
        clicar(i);
}

void ListaLinhas::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    // Qt sends this event in place of the second press. Where double clicks are told apart no
    // pressed row is set, so the release that follows brings no further click; otherwise it is
    // set, and that release counts as a second click.
    if (m_duploClique)
        clicarDuasVezes(linhaEm(evento->position()));
    else
        m_pressionada = linhaEm(evento->position());
}

void ListaLinhas::mouseMoveEvent(QMouseEvent* evento)
{
    definirSobre(linhaEm(evento->position()));
}

void ListaLinhas::leaveEvent(QEvent*)
{
    definirSobre(-1);
}

void ListaLinhas::atualizarLinha(int i, int folga)
{
    if (i >= 0 && i < m_quantidade)
        update(retangulo(i).toAlignedRect().adjusted(-folga, -folga, folga, folga));
}

void ListaLinhas::definirSobre(int i)
{
    if (i == m_sobre)
        return;
    const int antes = std::exchange(m_sobre, i);
    if (antes >= 0)
        update(retangulo(antes).toAlignedRect().adjusted(-1, -1, 1, 1));
    if (i >= 0)
        update(retangulo(i).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void ListaLinhas::definirFoco(int i)
{
    if (m_quantidade <= 0)
        return;
    i = std::clamp(i, 0, m_quantidade - 1);
    if (i == m_foco)
        return;
    const int antes = std::exchange(m_foco, i);
    if (antes >= 0 && antes < m_quantidade)
        update(retangulo(antes).toAlignedRect().adjusted(-2, -2, 2, 2));
    update(retangulo(i).toAlignedRect().adjusted(-2, -2, 2, 2));
    mostrar(i);
    if (QAccessible::isActive()) {
        QAccessibleEvent foco(this, QAccessible::Focus);
        foco.setChild(i);
        QAccessible::updateAccessibility(&foco);
    }
}

// Asks the nearest scroll area to show the row's centre with half the row plus some slack as
// margin: a row 40 high asks for 20 + 8 = 28 points above and below.
void ListaLinhas::mostrar(int i)
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget()) {
            const QRect r = retangulo(i).toAlignedRect();
            const QPoint centro = mapTo(area->widget(), r.center());
            area->ensureVisible(centro.x(), centro.y(), r.width() / 2 + 4, r.height() / 2 + 8);
            return;
        }
}

void ListaLinhas::keyPressEvent(QKeyEvent* evento)
{
    // Combinations with these modifiers go on to the parent; Shift doesn't stop the list's own
    // keys.
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(evento);
        return;
    }
    switch (evento->key()) {
    case Qt::Key_Up:
        // With no row focused yet, either arrow starts at the first. At the ends definirFoco
        // clamps, and the key is still consumed, so it doesn't reach the page.
        definirFoco(m_foco < 0 ? 0 : m_foco - 1);
        return;
    case Qt::Key_Down:
        definirFoco(m_foco < 0 ? 0 : m_foco + 1);
        return;
    case Qt::Key_Home:
        definirFoco(0);
        return;
    case Qt::Key_End:
        definirFoco(m_quantidade - 1);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_foco >= 0 && m_foco < m_quantidade) {
            ativada(m_foco);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(evento);
}

void ListaLinhas::focusInEvent(QFocusEvent* evento)
{
    // On first entry the focus lands on the first selected row, or on row 0 without a selection.
    // Later entries return to the remembered row and scroll it into view.
    if (m_foco < 0 && m_quantidade > 0) {
        int inicial = 0;
        for (int i = 0; i < m_quantidade; ++i)
            if (selecionada(i)) {
                inicial = i;
                break;
            }
        definirFoco(inicial);
    } else if (m_foco >= 0) {
        mostrar(m_foco);
    }
    update();
    QWidget::focusInEvent(evento);
}

void ListaLinhas::focusOutEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusOutEvent(evento);
}

bool ListaLinhas::event(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(evento);
        const int i = linhaEm(ajuda->pos());
        const QString texto = i >= 0 ? dica(i) : QString();
        if (texto.isEmpty()) {
            QToolTip::hideText();
            evento->ignore();
        } else {
            // Given the rectangle, Qt hides the tip once the pointer leaves the row.
            QToolTip::showText(ajuda->globalPos(), texto, this, retangulo(i).toAlignedRect());
        }
        return true;
    }
    return QWidget::event(evento);
}
