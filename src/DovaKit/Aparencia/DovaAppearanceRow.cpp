#include "Aparencia/DovaAppearanceRow.h"

#include "Aparencia/Aparencia.h"
#include "Aparencia/DovaAppearance.h"
#include "Base/Padroes.h"
#include "Textos/DovaKitText.h"
#include "Tokens/DovaTheme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

DovaAppearanceRow::DovaAppearanceRow(
    Padroes& padroes, Aparencia& aparencia, DovaLanguage lingua, QWidget* pai)
    : QWidget(pai), m_padroes(padroes), m_aparencia(aparencia),
      m_titulo(new QLabel(DovaKitStrings::text(DovaKitText::appearance, lingua), this)),
      m_seletor(new QComboBox(this))
{
    setObjectName(QStringLiteral("dova.appearance.row"));
    m_titulo->setFont(DovaRow::titleFont());
    m_seletor->setObjectName(QStringLiteral("dova.appearance.picker"));
    for (DovaAppearance a : DovaAppearance::todos())
        m_seletor->addItem(a.title(lingua), a.rawValue());
    m_seletor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_seletor->setAccessibleName(m_titulo->text());

    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(12);
    linha->addWidget(m_titulo);
    linha->addStretch(1);
    linha->addSpacing(8);
    linha->addWidget(m_seletor);

    lerEscolha();
    connect(m_seletor, &QComboBox::activated, this, &DovaAppearanceRow::escolher);
}

void DovaAppearanceRow::showEvent(QShowEvent* evento)
{
    lerEscolha();
    QWidget::showEvent(evento);
}

void DovaAppearanceRow::lerEscolha()
{
    // Any text other than "light" or "dark" reads as Auto; the stored text is
    // only replaced when the user picks.
    const std::optional<QString> texto = m_padroes.texto(DovaAppearance::defaultsKey());
    DovaAppearance escolha = DovaAppearance::system;
    if (texto == u"light")
        escolha = DovaAppearance::light;
    else if (texto == u"dark")
        escolha = DovaAppearance::dark;
    m_seletor->setCurrentIndex(int(escolha.caso()));
}

void DovaAppearanceRow::escolher(int indice)
{
    if (indice < 0 || indice >= int(DovaAppearance::todos().size()))
        return;
    const DovaAppearance escolha = DovaAppearance::todos()[std::size_t(indice)];
    escolha.store(m_padroes);
    escolha.apply(m_aparencia);
}
