/*
 * Builds three onboarding widgets on bare Qt classes: a capsule button, a permission row and a
 * line of step dots. Helper classes private to this source paint the row's status dot, its
 * shrinking detail line and its small button. Clicks and key presses both end in
 * QAbstractButton::clicked, which calls the function given at construction. A row's granted state
 * is fixed when it is built, so a changed permission needs a new row, while the dots can be
 * changed in place through definir.
 */
#include "Onboarding/DovaOnboardingViews.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Textos/DovaKitText.h"
#include "Tokens/DovaTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The radius is half the shorter side, so the short ends become half circles: a 160 × 38 rectangle
// gets a radius of 19.
QPainterPath capsula(const QRectF& r)
{
    QPainterPath p;
    const double raio = std::min(r.width(), r.height()) / 2.0;
    p.addRoundedRect(r, raio, raio);
    return p;
}

// Sets three roles because the one a widget writes with depends on its class: a QLabel uses
// WindowText, a button ButtonText. The palette is copied, changed and set back, which leaves its
// other roles as they were.
void pintarTexto(QWidget& w, const QColor& cor)
{
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    p.setColor(QPalette::ButtonText, cor);
    w.setPalette(p);
}

// The state dot of a permission row: a check on green, or an exclamation
// mark on red.
class PontoEstado final : public QWidget {
public:
    // The size is fixed because paintEvent draws at literal coordinates in a 16 × 16 square;
    // another size would need new coordinates there.
    PontoEstado(bool concedida, QWidget* pai) : QWidget(pai), m_concedida(concedida) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_concedida ? DovaTheme::statusGranted() : DovaTheme::statusDenied());
        p.drawEllipse(QRectF(0, 0, 16, 16));
        QColor tinta(0, 0, 0);
        // Black at 70 %, so some of the green or red shows through the mark.
        tinta.setAlphaF(0.7f);
        QPen caneta(tinta, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(caneta);
        p.setBrush(Qt::NoBrush);
        if (m_concedida) {
            // The tick goes down from (5, 8.3) to its lowest point at (7.2, 10.5), then up to
            // (11.2, 5.8).
            QPainterPath marca;
            marca.moveTo(5.0, 8.3);
            marca.lineTo(7.2, 10.5);
            marca.lineTo(11.2, 5.8);
            p.drawPath(marca);
        } else {
            // The stem ends at 8.8 and its round cap adds half the pen width, 0.95, reaching 9.75.
            // The dot below spans 10.2 to 12.4, which leaves a thin gap between them.
            p.drawLine(QPointF(8, 4.6), QPointF(8, 8.8));
            // Without this the 1.9 pen would also outline the dot and close that gap.
            p.setPen(Qt::NoPen);
            p.setBrush(tinta);
            p.drawEllipse(QPointF(8, 11.3), 1.1, 1.1);
        }
    }

private:
    bool m_concedida;
};

// One line of text that shrinks to 85 % of its size before it is cut.
class LinhaEncolhivel final : public QWidget {
public:
    LinhaEncolhivel(QString texto, QFont fonte, QColor cor, QWidget* pai)
        : QWidget(pai), m_texto(std::move(texto)), m_fonte(std::move(fonte)), m_cor(std::move(cor))
    {
        // With Ignored the layout gives this line whatever width is left, so a long text cannot
        // widen the row; paintEvent then makes it fit.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The text is painted by hand, so accessibility tools would find none without this name.
        setAccessibleName(m_texto);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics m(m_fonte);
        return { m.horizontalAdvance(m_texto), m.height() };
    }
    // The width may fall to 0, but the height stays that of the full-size font, so shrinking the
    // text does not change the row's layout.
    QSize minimumSizeHint() const override { return { 0, QFontMetrics(m_fonte).height() }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QFont f = m_fonte;
        QFontMetrics m(f);
        if (m.horizontalAdvance(m_texto) > width()) {
            // pixelSize() is -1 for a font set in points; 11 then stands in as the starting size.
            const int base = m_fonte.pixelSize() > 0 ? m_fonte.pixelSize() : 11;
            // For a base of 11, 9.35 rounds to 9, so sizes 10 and 9 are tried. The floor of 1 is
            // there because setPixelSize needs a positive size.
            const int menor = std::max(1, int(std::lround(base * 0.85)));
            // Stops at the largest size that fits. If none does, f and m are left at the smallest
            // one and the text is cut below.
            for (int tamanho = base - 1; tamanho >= menor; --tamanho) {
                f.setPixelSize(tamanho);
                m = QFontMetrics(f);
                if (m.horizontalAdvance(m_texto) <= width())
                    break;
            }
        }
        p.setFont(f);
        p.setPen(m_cor);
        // Text that fits comes back from elidedText unchanged. The metrics must be those of f, the
        // font in use, or the cut would fall in the wrong place.
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(m_texto, Qt::ElideRight, width()));
    }

private:
    QString m_texto;
    QFont m_fonte;
    QColor m_cor;
};

// The permission row's button: a small raised capsule.
class BotaoConceder final : public QAbstractButton {
public:
    BotaoConceder(const QString& titulo, QWidget* pai) : QAbstractButton(pai)
    {
        setText(titulo);
        setFont(DovaTheme::Font::grantLabel());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override
    {
        // The extra 20 is the margin of 10 on each side that paintEvent leaves around the label;
        // change both together.
        const int largura = QFontMetrics(font()).horizontalAdvance(text()) + 20;
        return { std::max(60, largura), 26 };
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The opacity holds for everything painted after it, so the capsule and the label dim
        // together.
        if (!isEnabled())
            p.setOpacity(0.6);
        QColor fundo = DovaTheme::surfaceRaised();
        if (isDown())
            fundo = fundo.lighter(130);
        else if (underMouse() && isEnabled())
            fundo = fundo.lighter(115);
        p.fillPath(capsula(QRectF(rect())), fundo);
        if (DovaButtonStyle::focoVisivel(*this)) {
            p.setPen(QPen(DovaTheme::accentBright(), 1.5));
            // The inset is half the pen width, which keeps the whole stroke inside the widget
            // instead of clipped at its edge.
            p.drawPath(capsula(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75)));
        }
        p.setPen(DovaTheme::textPrimary());
        p.setFont(font());
        p.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignCenter, text());
    }
};

} // namespace

// Pill button

DovaPillButton::DovaPillButton(
    const QString& title, bool isPrimary, std::function<void()> action, QWidget* pai)
    : QAbstractButton(pai), m_primario(isPrimary)
{
    setText(title);
    setFont(DovaTheme::Font::button());
    setFixedSize(tamanho);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Calling an empty std::function throws, so a button without an action gets no connection at
    // all.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });

    // Qt reports the main key as Return and the keypad's as Enter, so both need a shortcut of
    // their own.
    const QList<QKeySequence> teclas = isPrimary
        ? QList<QKeySequence> { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) }
        : QList<QKeySequence> { QKeySequence(Qt::Key_Escape) };
    for (const QKeySequence& tecla : teclas) {
        auto* atalho = new QShortcut(tecla, this);
        // The key works wherever the focus is in the window. Two visible primary buttons in one
        // window would make it ambiguous: Qt then emits activatedAmbiguously instead of activated,
        // and neither button clicks. The same goes for two secondary ones.
        atalho->setContext(Qt::WindowShortcut);
        // Goes through click() rather than calling the action, so a key press also reaches other
        // listeners of clicked.
        connect(atalho, &QShortcut::activated, this, [this] {
            // The shortcut fires from its stored state: check the button's own.
            if (isEnabled() && isVisible())
                click();
        });
    }
}

// Limits presses to the painted shape. At 160 × 38 the corner (0, 0) is about 27 from the centre
// of the left arc, whose radius is 19, so a click there does nothing.
bool DovaPillButton::hitButton(const QPoint& ponto) const
{
    return capsula(QRectF(rect())).contains(QPointF(ponto));
}

void DovaPillButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    QColor fundo = m_primario ? DovaTheme::accent() : DovaTheme::surface();
    // Pressed comes before hovered, since the pointer is usually over a pressed button too. A
    // primary button darkens when pressed and a secondary one lightens further than on hover.
    if (isDown())
        fundo = m_primario ? fundo.darker(115) : fundo.lighter(140);
    else if (underMouse() && isEnabled())
        fundo = m_primario ? fundo.lighter(108) : fundo.lighter(125);
    const QRectF r(rect());
    p.fillPath(capsula(r), fundo);
    if (DovaButtonStyle::focoVisivel(*this)) {
        p.setPen(QPen(DovaTheme::accentBright(), 2));
        p.drawPath(capsula(r.adjusted(1, 1, -1, -1)));
    }
    p.setPen(DovaTheme::textPrimary());
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

// Permission row

DovaPermissionRow::DovaPermissionRow(const QString& title, const QString& detail, bool granted,
    DovaLanguage language, std::function<void()> grant, QWidget* pai)
    : QWidget(pai), m_concedida(granted)
{
    setFixedHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(12, 0, 12, 0);
    linha->setSpacing(10);

    linha->addWidget(new PontoEstado(granted, this), 0, Qt::AlignVCenter);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(1);
    textos->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(title, this);
    titulo->setTextFormat(Qt::PlainText);
    titulo->setFont(DovaTheme::Font::rowTitle());
    pintarTexto(*titulo, DovaTheme::textPrimary());
    textos->addWidget(titulo);
    textos->addWidget(
        new LinhaEncolhivel(detail, DovaTheme::Font::rowDetail(), DovaTheme::textDetail(), this));
    // The stretch of 1 gives the texts all the spare width; the dot and the button keep their own.
    linha->addLayout(textos, 1);
    linha->addSpacing(4);

    const QString rotulo
        = DovaKitStrings::text(granted ? DovaKitText::granted : DovaKitText::grant, language);
    m_botao = new BotaoConceder(rotulo, this);
    // A disabled button emits no click, so `grant` cannot be called from a row that is already
    // granted.
    m_botao->setEnabled(!granted);
    if (grant)
        connect(m_botao, &QAbstractButton::clicked, this, [grant = std::move(grant)] { grant(); });
    linha->addWidget(m_botao, 0, Qt::AlignVCenter);

    // Read out as one element: the title, the detail and, once granted, that.
    setAccessibleName(title);
    setAccessibleDescription(granted
            ? detail + QStringLiteral(". ") + DovaKitStrings::text(DovaKitText::granted, language)
            : detail);
}

QSize DovaPermissionRow::sizeHint() const
{
    // The width comes from the layout; the height repeats the fixed 44 set in the constructor.
    return { QWidget::sizeHint().width(), 44 };
}

void DovaPermissionRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(capsula(QRectF(rect())), DovaTheme::surface());
}

// Step dots

DovaStepDots::DovaStepDots(int count, int current, QWidget* pai)
    : QWidget(pai), m_count(count), m_current(current)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The members are already set; this call is for the accessible name, which definir builds.
    definir(count, current);
}

// Changes the dots in place. updateGeometry makes the parent layout ask for the new width when the
// count changes; update repaints when only the lit dot moves.
void DovaStepDots::definir(int count, int current)
{
    m_count = count;
    m_current = current;
    setAccessibleName(QStringLiteral("%1/%2").arg(current + 1).arg(count));
    updateGeometry();
    update();
}

// Each dot starts one diameter and one gap after the last: three dots lie at x = 0, 12 and 24.
QList<QRect> DovaStepDots::pontos(int count)
{
    QList<QRect> r;
    for (int i = 0; i < count; ++i)
        r.append(QRect(i * (diametro + espaco), 0, diametro, diametro));
    return r;
}

QSize DovaStepDots::sizeHint() const
{
    // Without this a count of 0 would give a width of -6. Three dots take 3 × 6 + 2 × 6 = 30.
    if (m_count < 1)
        return { 0, diametro };
    return { m_count * diametro + (m_count - 1) * espaco, diametro };
}

void DovaStepDots::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // pontos puts the dots at y = 0; this offset centres them when the widget is taller than a
    // dot.
    const int topo = (height() - diametro) / 2;
    const QList<QRect> lista = pontos(m_count);
    for (int i = 0; i < lista.size(); ++i) {
        // A current index outside the list matches no dot, so none is lit.
        p.setBrush(i == m_current ? DovaTheme::textPrimary() : DovaTheme::surfaceRaised());
        p.drawEllipse(QRectF(lista.at(i).translated(0, topo)));
    }
}
