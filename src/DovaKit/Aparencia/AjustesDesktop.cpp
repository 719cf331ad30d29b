/*
 * Keeps both settings as plain members; each setter emits its signal only when
 * Observavel::atribuir reports that the value was replaced.
 */
#include "Aparencia/AjustesDesktop.h"

#include "Base/Observavel.h"

AjustesDesktopFixos::AjustesDesktopFixos(bool escuro, QObject* pai) : AjustesDesktop(pai), m_escuro(escuro)
{
}

void AjustesDesktopFixos::definirEscuro(bool escuro)
{
    if (Observavel::atribuir(m_escuro, escuro))
        Q_EMIT escuroMudou(m_escuro);
}

void AjustesDesktopFixos::definirReduzirMovimento(bool reduzir)
{
    if (Observavel::atribuir(m_reduzir, reduzir))
        Q_EMIT reduzirMovimentoMudou(m_reduzir);
}
