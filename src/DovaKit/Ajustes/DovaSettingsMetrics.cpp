#include "Ajustes/DovaSettingsMetrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

QColor cinza(int nivel)
{
    return QColor(nivel, nivel, nivel);
}

// A white level (0 black, 1 white) at an opacity.
QColor branco(double nivel, double opacidade)
{
    QColor cor = QColor::fromRgbF(float(nivel), float(nivel), float(nivel));
    cor.setAlphaF(float(opacidade));
    return cor;
}

// Re-applies an adaptive colour whenever the widget's palette changes. Only a
// real difference is written, so its own write ends the round.
class Tinta final : public QObject {
public:
    Tinta(QWidget& widget, const CorAdaptativa& cor, QPalette::ColorRole papel)
        : QObject(&widget), m_widget(widget), m_cor(cor), m_papel(papel)
    {
        widget.installEventFilter(this);
        aplicar();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &m_widget && evento->type() == QEvent::PaletteChange && !m_aplicando)
            aplicar();
        return false;
    }

private:
    void aplicar()
    {
        // The scheme is read where the widget sits (its parent, else the
        // application), never from the role this may have just coloured.
        const QWidget* pai = m_widget.parentWidget();
        const QColor cor = m_cor.em(pai ? pai->palette() : QGuiApplication::palette());
        const QPalette atual = m_widget.palette();
        QColor apagada = cor;
        apagada.setAlphaF(cor.alphaF() * 0.4f);
        if (atual.color(QPalette::Active, m_papel) == cor && atual.color(QPalette::Inactive, m_papel) == cor
            && atual.color(QPalette::Disabled, m_papel) == apagada)
            return;
        // Only this role is the widget's own; every other one goes on being
        // inherited from where it sits.
        QPalette paleta;
        paleta.setColor(QPalette::Active, m_papel, cor);
        paleta.setColor(QPalette::Inactive, m_papel, cor);
        paleta.setColor(QPalette::Disabled, m_papel, apagada);
        m_aplicando = true;
        m_widget.setPalette(paleta);
        m_aplicando = false;
    }

    QWidget& m_widget;
    CorAdaptativa m_cor;
    QPalette::ColorRole m_papel;
    bool m_aplicando = false;
};

} // namespace

namespace DovaSettingsMetrics {

CorAdaptativa textPrimary()
{
    return dovaAdaptive(cinza(238), branco(0, 0.85));
}
CorAdaptativa textSecondary()
{
    return dovaAdaptive(cinza(191), branco(0, 0.5));
}
CorAdaptativa textTertiary()
{
    return dovaAdaptive(cinza(153), branco(0, 0.4));
}
CorAdaptativa neutralButtonFill()
{
    return dovaAdaptive(branco(1, 0.14), branco(0, 0.1));
}
CorAdaptativa pickerPillFill()
{
    return dovaAdaptive(branco(1, 0.05), branco(0, 0.1));
}
CorAdaptativa rowColor()
{
    return dovaAdaptive(branco(1, 0.08), branco(1, 0.75));
}
CorAdaptativa rowBorder()
{
    return dovaAdaptive(branco(0.8, 0.12), branco(0, 0.15));
}

QFont sectionTitleFont()
{
    return DovaFonte::fonte(13, QFont::Medium);
}

void tingir(QWidget& widget, const CorAdaptativa& cor, QPalette::ColorRole papel)
{
    new Tinta(widget, cor, papel);
}

} // namespace DovaSettingsMetrics
