/*
 * Looks for layout faults in a tree of widgets and returns each as a sentence that names the
 * widget and gives its figures. Three checks share one walk over the visible descendants of a
 * root: children outside their parent, scroll areas whose content is too wide, and widgets or
 * label texts with too little room. They read the geometry as it stands, so the layout must have
 * been applied before they run. An empty list means nothing was found. The lists taken under
 * several labels can then be merged, so that a repeated fault appears once with the places it was
 * seen.
 */
#include "Enquadramento.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QLabel>
#include <QMap>
#include <QScrollBar>
#include <QWidget>

namespace Enquadramento {

namespace {

// The object name wins over the accessible name, which is cut to 30 characters; with neither, the
// class name stands alone.
QString nome(const QWidget* w)
{
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += u" \"" + w->objectName() + u'"';
    else if (!w->accessibleName().isEmpty())
        s += u" '" + w->accessibleName().left(30) + u'\'';
    return s;
}

// The parts of a widget Qt makes for itself (scroll bars and their
// corners, a line edit's buttons): they follow their owner.
bool interno(const QWidget* w)
{
    // A line edit places its own side buttons at the size it draws them.
    return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QScrollBar*>(w)
        || w->inherits("QLineEditIconButton");
}

// Whether `w` is what a scroll area scrolls (a child of its viewport), and
// along which directions it scrolls.
const QAbstractScrollArea* rolagemDe(const QWidget* w)
{
    const QWidget* pai = w->parentWidget();
    if (!pai)
        return nullptr;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(pai->parentWidget());
    // The viewport test matters: a scroll area has other direct children, and what sits inside
    // those is not scrolled content.
    return area && area->viewport() == pai ? area : nullptr;
}

// A bar shown only as needed counts as scrolling; just the policy that turns it off does not.
bool rolaDeLado(const QAbstractScrollArea* a)
{
    return a->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

// Parents come before their children, and the root itself is not passed to `f`.
template <class F> void visitar(const QWidget& raiz, F&& f)
{
    const QList<QWidget*> filhos = raiz.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : filhos) {
        // Skipping a widget skips all below it. A child window has a frame of its own, so its
        // parent does not bound it. Visibility is asked relative to the root, so the walk also
        // works when the root is not on screen.
        if (w->isWindow() || w->isHidden() || !w->isVisibleTo(&raiz))
            continue;
        f(w);
        visitar(*w, f);
    }
}

// The narrowest a layout would give the widget.
int larguraMinima(const QWidget* w)
{
    if (w->minimumWidth() > 0)
        return w->minimumWidth();
    const QSizePolicy politica = w->sizePolicy();
    // This has to come before the shrink test: Ignored carries the shrink flag too and would
    // otherwise get the minimum size hint.
    if (politica.horizontalPolicy() == QSizePolicy::Ignored)
        return 0;
    // Without the shrink flag (Fixed, Minimum, MinimumExpanding) the size hint is itself the lower
    // limit.
    if (!(politica.horizontalPolicy() & QSizePolicy::ShrinkFlag))
        return w->sizeHint().width();
    return w->minimumSizeHint().width();
}

} // namespace

// Adds up to three named ancestors, nearest first. Unnamed ones and Qt's own are passed over
// without counting, and the climb may go above the root of the check.
QString descrever(const QWidget* w)
{
    QString s = nome(w);
    QStringList caminho;
    for (const QWidget* p = w->parentWidget(); p && caminho.size() < 3; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            caminho.append(nome(p));
    if (!caminho.isEmpty())
        s += QStringLiteral(" in ") + caminho.join(QStringLiteral(" < "));
    return s;
}

// `folga` is the number of pixels a child may stick out on each side before it is reported.
QStringList foraDoPai(const QWidget& raiz, int folga)
{
    QStringList r;
    visitar(raiz, [&](const QWidget* w) {
        if (interno(w) || !w->parentWidget())
            return;
        const QRect g = w->geometry();
        if (g.isEmpty())
            return;
        const QRect pai = w->parentWidget()->rect();
        bool horizontal = true;
        bool vertical = true;
        if (const QAbstractScrollArea* a = rolagemDe(w)) {
            // It scrolls: it may run past the viewport along that way.
            vertical = a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
            horizontal = false; // the sideways overflow is `transbordos`'s
        }
        // Both rectangles are in the parent's coordinates, and right() is the last pixel inside.
        // In a parent 100 wide (right 99), a child at x 90 and 12 wide ends at 101: reported with
        // a slack of 1, accepted with 2.
        const bool fora = (horizontal && (g.left() < pai.left() - folga || g.right() > pai.right() + folga))
            || (vertical && (g.top() < pai.top() - folga || g.bottom() > pai.bottom() + folga));
        if (fora)
            r.append(descrever(w) + QStringLiteral(" reaches outside its parent (%1,%2 %3×%4 in %5×%6)")
                                        .arg(g.x())
                                        .arg(g.y())
                                        .arg(g.width())
                                        .arg(g.height())
                                        .arg(pai.width())
                                        .arg(pai.height()));
    });
    return r;
}

QStringList transbordos(const QWidget& raiz)
{
    QStringList r;
    const auto verificar = [&](const QWidget* w) {
        const auto* a = qobject_cast<const QAbstractScrollArea*>(w);
        if (!a || rolaDeLado(a))
            return;
        const int largura = a->viewport()->width();
        for (const QWidget* filho : a->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (filho->isHidden() || interno(filho))
                continue;
            const int minima = filho->minimumSizeHint().width();
            // A child at x 0 and 300 wide ends at pixel 299 and fits a viewport of 300; at 301
            // wide it is reported. The second case catches a child that fits now although its
            // layout needs more than the viewport has.
            if (filho->geometry().right() >= largura || filho->x() < 0)
                r.append(descrever(a) + QStringLiteral(" holds something wider than it and does not scroll "
                                                       "sideways (%1 wide at x %2 in %3)")
                                            .arg(filho->width())
                                            .arg(filho->x())
                                            .arg(largura));
            else if (filho->layout() && minima > largura)
                r.append(descrever(a) + QStringLiteral(" holds something that cannot be as narrow as it and "
                                                       "does not scroll sideways (at least %1 in %2)")
                                            .arg(minima)
                                            .arg(largura));
        }
    };
    // The walk leaves the root out, and the root may be a scroll area itself.
    verificar(&raiz);
    visitar(raiz, verificar);
    return r;
}

QStringList cortados(const QWidget& raiz)
{
    QStringList r;
    visitar(raiz, [&](const QWidget* w) {
        if (interno(w) || w->size().isEmpty())
            return;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            // Rich text is left out because measuring its source would count the markup as drawn
            // characters.
            const bool rico = l->textFormat() == Qt::RichText
                || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (!l->wordWrap() && !rico && !l->text().isEmpty()) {
                const QFontMetricsF fm(l->font());
                const double sala = l->contentsRect().width() - 2 * std::max(0, l->margin());
                for (const QString& linha : l->text().split(u'\n')) {
                    const double precisa = fm.horizontalAdvance(linha);
                    // Half a pixel is allowed for rounding: with room for 80, a line of 80.4
                    // passes and one of 80.6 is reported. A line ending in an ellipsis is taken as
                    // shortened on purpose.
                    if (precisa > sala + 0.5 && !linha.endsWith(u'…')) {
                        r.append(descrever(w) + QStringLiteral(" cuts its text \"%1\" (needs %2, has %3)")
                                                    .arg(linha.left(40))
                                                    .arg(precisa, 0, 'f', 1)
                                                    .arg(sala, 0, 'f', 1));
                        // One report per label is enough, however many of its lines are too long.
                        break;
                    }
                }
            }
        }
        const int minima = larguraMinima(w);
        // An invalid hint has a width of -1, which no widget is narrower than, so it reports
        // nothing.
        if (w->width() < minima)
            r.append(descrever(w) + QStringLiteral(" is narrower than it can be drawn (%1, at least %2)")
                                        .arg(w->width())
                                        .arg(minima));
    });
    return r;
}

QStringList faltas(const QWidget& raiz)
{
    return foraDoPai(raiz) + transbordos(raiz) + cortados(raiz);
}

QStringList resumir(const QList<std::pair<QString, QStringList>>& porRotulo)
{
    // By the fault's words (what comes before its figures in brackets).
    QMap<QString, std::pair<QString, QStringList>> grupos;
    // The map sorts by its keys; this list keeps the order in which the faults were first met.
    QStringList ordem;
    for (const auto& [rotulo, lista] : porRotulo)
        for (const QString& f : lista) {
            // The last bracket is sought because names and quoted texts may hold brackets too. "X
            // is narrower than it can be drawn (40, at least 52)" and the same with "(44, at least
            // 52)" share one key, and the figures of the first are the ones shown.
            const qsizetype parenteses = f.lastIndexOf(QStringLiteral(" ("));
            const QString chave = parenteses > 0 ? f.left(parenteses) : f;
            if (!grupos.contains(chave)) {
                grupos.insert(chave, { f, {} });
                ordem.append(chave);
            }
            QStringList& onde = grupos[chave].second;
            // Several faults with the same words under one label name that label once.
            if (!onde.contains(rotulo))
                onde.append(rotulo);
        }
    QStringList r;
    for (const QString& chave : std::as_const(ordem)) {
        const auto& [exemplo, onde] = grupos.value(chave);
        r.append(exemplo + QStringLiteral(" — at ") + onde.join(QStringLiteral(", ")));
    }
    return r;
}

} // namespace Enquadramento
