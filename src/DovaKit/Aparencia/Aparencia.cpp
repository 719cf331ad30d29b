/*
 * Works out the effective lightness again whenever the choice or the desktop changes, and signals
 * it only if it differs: choosing dark on a dark desktop emits escolhaMudou but not escuroMudou.
 */
#include "Aparencia/Aparencia.h"

#include "Aparencia/AjustesDesktop.h"
#include "Base/Observavel.h"

Aparencia::Aparencia(AjustesDesktop& desktop, QObject* pai)
    : QObject(pai), m_desktop(desktop), m_escuro(desktop.escuro())
{
    connect(&m_desktop, &AjustesDesktop::escuroMudou, this, &Aparencia::recalcular);
}

void Aparencia::definirEscolha(DovaAppearance escolha)
{
    if (Observavel::atribuir(m_escolha, escolha))
        Q_EMIT escolhaMudou(m_escolha);
    recalcular();
}

void Aparencia::recalcular()
{
    if (Observavel::atribuir(m_escuro, m_escolha.escuroForcado().value_or(m_desktop.escuro())))
        Q_EMIT escuroMudou(m_escuro);
}
