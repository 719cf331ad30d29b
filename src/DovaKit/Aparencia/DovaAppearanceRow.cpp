/*
 * A settings row whose picker shows the stored appearance and changes it. Reading goes from the
 * defaults store to the picker, at construction and on each show event; a pick goes the other way,
 * to the store and then to Aparencia. The raw text of the choice serves as the option's value in
 * both directions.
 */
#include "Aparencia/DovaAppearanceRow.h"

#include "Ajustes/DovaPicker.h"
#include "Aparencia/Aparencia.h"
#include "Aparencia/DovaAppearance.h"
#include "Base/Padroes.h"
#include "Textos/DovaKitText.h"

#include <QLabel>

namespace {

DovaPicker* seletorDeAparencia(DovaLanguage lingua)
{
    QList<DovaPicker::Opcao> opcoes;
    for (DovaAppearance a : DovaAppearance::todos())
        opcoes.append({ a.rawValue(), a.title(lingua) });
    auto* seletor = new DovaPicker(opcoes, DovaAppearance(DovaAppearance::system).rawValue());
    seletor->setObjectName(QStringLiteral("dova.appearance.picker"));
    seletor->setAccessibleName(DovaKitStrings::text(DovaKitText::appearance, lingua));
    return seletor;
}

} // namespace

DovaAppearanceRow::DovaAppearanceRow(
    Padroes& padroes, Aparencia& aparencia, DovaLanguage lingua, QWidget* pai)
    : DovaRowWithControl(
        DovaKitStrings::text(DovaKitText::appearance, lingua), std::nullopt, seletorDeAparencia(lingua), pai),
      m_padroes(padroes), m_aparencia(aparencia)
{
    setObjectName(QStringLiteral("dova.appearance.row"));
    // Filled in before the connection is made, so this first reading cannot pass for a pick and be
    // written back.
    lerEscolha();
    connect(seletor(), &DovaPicker::escolhido, this, &DovaAppearanceRow::escolher);
}

QLabel* DovaAppearanceRow::titulo() const
{
    return rotulo()->titulo();
}

DovaPicker* DovaAppearanceRow::seletor() const
{
    // The cast holds because the constructor gives the base class a control made by
    // seletorDeAparencia.
    return static_cast<DovaPicker*>(controle());
}

void DovaAppearanceRow::showEvent(QShowEvent* evento)
{
    // Read again so that a choice stored elsewhere while the row was hidden shows up.
    lerEscolha();
    DovaRowWithControl::showEvent(evento);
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
    seletor()->definirSelecao(escolha.rawValue());
}

void DovaAppearanceRow::escolher(const QVariant& valor)
{
    const std::optional<DovaAppearance> escolha = DovaAppearance::deRawValue(valor.toString());
    if (!escolha)
        return;
    // Stored first, so that whoever reacts to Aparencia's signals comes after the write.
    escolha->store(m_padroes);
    escolha->apply(m_aparencia);
}
