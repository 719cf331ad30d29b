/*
 * Builds settings rows in layers: a label of two stacked texts, a row that sets that label beside
 * a control, and a row whose control is a switch. The switch row creates its `DovaToggle` and
 * hands it to the base constructor, then gets it back from `controle()` whenever it needs it. The
 * texts can change after construction through the label, but the accessible names and descriptions
 * are taken once, from the constructor's arguments.
 */
#include "Ajustes/DovaRowLabel.h"

#include "Ajustes/DovaSettingsMetrics.h"
#include "Ajustes/DovaToggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

DovaRowLabel::DovaRowLabel(const QString& titulo, const std::optional<QString>& subtitulo, QWidget* pai)
    : QWidget(pai), m_titulo(new QLabel(this)), m_subtitulo(new QLabel(this))
{
    m_titulo->setObjectName(QStringLiteral("dova.row.title"));
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(DovaRow::titleFont());
    // A long title wraps rather than widen the row past its pane.
    m_titulo->setWordWrap(true);
    DovaSettingsMetrics::tingir(*m_titulo, DovaSettingsMetrics::textPrimary());

    m_subtitulo->setObjectName(QStringLiteral("dova.row.subtitle"));
    m_subtitulo->setTextFormat(Qt::PlainText);
    m_subtitulo->setFont(DovaRow::subtitleFont());
    m_subtitulo->setWordWrap(true);
    DovaSettingsMetrics::tingir(*m_subtitulo, DovaSettingsMetrics::textTertiary());

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    coluna->addWidget(m_titulo);
    coluna->addWidget(m_subtitulo);

    definirTitulo(titulo);
    definirSubtitulo(subtitulo);
}

void DovaRowLabel::definirTitulo(const QString& titulo)
{
    m_titulo->setText(titulo);
}

void DovaRowLabel::definirSubtitulo(const std::optional<QString>& subtitulo)
{
    // An absent subtitle and an empty one end the same way: the label is hidden, so the column
    // gives it neither a line nor the 2 pixels of spacing above it.
    const bool mostrar = subtitulo && !subtitulo->isEmpty();
    m_subtitulo->setText(mostrar ? *subtitulo : QString());
    m_subtitulo->setVisible(mostrar);
}

DovaRowWithControl::DovaRowWithControl(
    const QString& titulo, const std::optional<QString>& subtitulo, QWidget* controle, QWidget* pai)
    : QWidget(pai), m_rotulo(new DovaRowLabel(titulo, subtitulo, this)), m_controle(controle)
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    // The label, the row spacing, a flexible space of at least 8, the row
    // spacing again, then the control: the label takes what is left over.
    linha->setSpacing(0);
    linha->addWidget(m_rotulo, 1);
    // With a row spacing of 12 this is a fixed 12 + 8 + 12 = 32 pixels; the stretch of 1 on the
    // label is what pushes the control to the trailing edge.
    linha->addSpacing(DovaSettingsMetrics::rowSpacing + 8 + DovaSettingsMetrics::rowSpacing);
    if (m_controle) {
        m_controle->setParent(this);
        // The row's title is what a screen reader says for its control.
        if (m_controle->accessibleName().isEmpty())
            m_controle->setAccessibleName(titulo);
        linha->addWidget(m_controle, 0, Qt::AlignVCenter);
    }
}

DovaToggleRow::DovaToggleRow(
    const QString& titulo, const std::optional<QString>& subtitulo, bool ligado, QWidget* pai)
    : DovaRowWithControl(titulo, subtitulo, new DovaToggle(ligado), pai)
{
    // The base only names a control that has no name yet; here the title replaces whatever name
    // the switch came with.
    toggle()->setAccessibleName(titulo);
    if (subtitulo)
        toggle()->setAccessibleDescription(*subtitulo);
}

DovaToggle* DovaToggleRow::toggle() const
{
    // The cast holds because the constructor passes a `DovaToggle` and the base offers no way to
    // replace its control.
    return static_cast<DovaToggle*>(controle());
}

bool DovaToggleRow::isOn() const
{
    return toggle()->isOn();
}

void DovaToggleRow::mostrarLigado(bool ligado)
{
    // Blocks every signal of the switch until the end of the scope, so whoever listens for the
    // change has to be told separately.
    const QSignalBlocker calado(toggle());
    toggle()->setChecked(ligado);
}
