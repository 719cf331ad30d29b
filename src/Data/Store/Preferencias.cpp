#include "Store/Preferencias.h"

#include "Base/Observavel.h"
#include "Base/Padroes.h"
#include "Formato/Privacidade.h"

Preferencias::Preferencias(Padroes& padroes, QObject* pai) : QObject(pai), m_padroes(padroes)
{
    // Until the user picks a text, the older switch decides at every start:
    // it is never written here, so the choice is recomputed.
    const std::optional<bool> variacao = padroes.booleano(chaveBarraVariacao());
    const std::optional<QString> texto = padroes.texto(chaveTextoBarra());
    const std::optional<TextoBarra> escolhido = texto ? TextoBarra::deRawValue(*texto) : std::nullopt;
    if (escolhido)
        m_textoBarra = *escolhido;
    else
        m_textoBarra = variacao == false ? TextoBarra::nada : TextoBarra::percentual;

    m_travar = padroes.booleano(chaveTravar()).value_or(false);
    m_avisosNesteMac = padroes.booleano(chaveAvisosNesteMac()).value_or(true);
    m_ocultar = padroes.booleano(chaveOcultarValores()).value_or(false);
    Privacidade::definir(m_ocultar);
}

Preferencias::~Preferencias() = default;

void Preferencias::definirTextoBarra(TextoBarra valor)
{
    m_padroes.definirTexto(chaveTextoBarra(), valor.rawValue());
    if (Observavel::atribuir(m_textoBarra, valor))
        Q_EMIT textoBarraMudou();
}

bool Preferencias::definirTravarComTouchID(bool valor)
{
    if (!valor && m_guardaTrava && m_guardaTrava())
        return false;
    m_padroes.definirBooleano(chaveTravar(), valor);
    if (Observavel::atribuir(m_travar, valor))
        Q_EMIT travarComTouchIDMudou();
    return true;
}

bool Preferencias::definirOcultarValores(bool valor)
{
    // The tray's tooltip and the popover read the switch: behind the lock it
    // would bring the amounts back without the owner.
    if (!valor && !podeMostrarValores())
        return false;
    m_padroes.definirBooleano(chaveOcultarValores(), valor);
    Privacidade::definir(valor);
    if (Observavel::atribuir(m_ocultar, valor))
        Q_EMIT ocultarValoresMudou();
    return true;
}

bool Preferencias::podeMostrarValores() const
{
    return !m_guardaTrava || !m_guardaTrava();
}

void Preferencias::definirAvisosNesteMac(bool valor)
{
    m_padroes.definirBooleano(chaveAvisosNesteMac(), valor);
    if (Observavel::atribuir(m_avisosNesteMac, valor))
        Q_EMIT avisosNesteMacMudou();
}

void Preferencias::definirGuardaTrava(std::function<bool()> travada)
{
    m_guardaTrava = std::move(travada);
}
