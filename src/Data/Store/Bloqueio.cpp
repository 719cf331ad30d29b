/*
 * Holds the lock as a few flags and moves between them on start, sleep, prompts and the settings.
 * Each prompt sets m_pedindo before it calls the authenticator and clears it first when the answer
 * comes, so one prompt is open at a time. A proved owner lifts the lock; an answer that no check
 * is possible goes through tornarIndisponivel, which lifts it for good. desligarTrava and
 * provarDono share pedirDono, while destravar handles its own answer because no caller waits for
 * it.
 */
#include "Store/Bloqueio.h"

#include "Base/Observavel.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

Bloqueio::Bloqueio(
    Preferencias& preferencias, AutenticadorDono& autenticador, MonitorEnergia& energia, QObject* pai)
    : QObject(pai), m_preferencias(preferencias), m_autenticador(autenticador), m_energia(energia),
      m_disponivel(autenticador.disponivel())
{
    // Otherwise anyone at the computer could open the settings, switch the
    // lock off and unlock the portfolio without a prompt.
    m_preferencias.definirGuardaTrava([this] { return m_travada; });
}

Bloqueio::~Bloqueio()
{
    // The guard captures this, and the preferences live longer than this object, so it must be
    // taken back here.
    m_preferencias.definirGuardaTrava({});
}

QString Bloqueio::textoDestravar() const
{
    return ::textoDestravar(m_autenticador.ofereceDigital());
}

void Bloqueio::iniciar()
{
    // A second run would connect vaiDormir again and call travar twice at each sleep.
    if (m_iniciado)
        return;
    m_iniciado = true;
    definirTravada(m_preferencias.travarComTouchID() && m_disponivel);
    // Directly, not queued: a backend that holds the sleep back releases it
    // only after this has run.
    connect(&m_energia, &MonitorEnergia::vaiDormir, this, &Bloqueio::travar);
}

void Bloqueio::travar()
{
    if (m_preferencias.travarComTouchID() && m_disponivel)
        definirTravada(true);
}

void Bloqueio::destravar()
{
    if (!m_travada || m_pedindo)
        return;
    // The preference may have gone off while the window was locked; then there is nothing to prove
    // and the lock lifts without a prompt.
    if (!m_preferencias.travarComTouchID() || !m_disponivel) {
        definirTravada(false);
        return;
    }
    definirPedindo(true);
    m_autenticador.autenticar(motivoDestravar())
        .entao(this, [this](const Resultado<Vazio, FalhaAutenticacao>& r) {
            definirPedindo(false);
            if (r)
                definirTravada(false);
            else if (r.erro().tipo == FalhaAutenticacao::Tipo::indisponivel)
                tornarIndisponivel();
        });
}

TarefaAutenticacao Bloqueio::desligarTrava()
{
    if (!m_travada || !m_disponivel) {
        m_preferencias.definirTravarComTouchID(false);
        return TarefaAutenticacao::pronta(Vazio {});
    }
    // A second request does not wait for the open prompt: it ends at once as a cancellation and
    // the preference stays on.
    if (m_pedindo)
        return TarefaAutenticacao::pronta(falha(FalhaAutenticacao::cancelamento()));
    return pedirDono(motivoDesligar())
        .depois(this,
            [this](const Resultado<Vazio, FalhaAutenticacao>& r) -> Resultado<Vazio, FalhaAutenticacao> {
                // By now pedirDono has set m_travada to false, so the guard given to the
                // preferences no longer reports a lock when this writes. Success here also covers
                // the case where nothing could check the owner.
                if (r)
                    m_preferencias.definirTravarComTouchID(false);
                return r;
            });
}

TarefaAutenticacao Bloqueio::provarDono(const QString& motivo)
{
    if (!m_travada || !m_disponivel)
        return TarefaAutenticacao::pronta(Vazio {});
    if (m_pedindo)
        return TarefaAutenticacao::pronta(falha(FalhaAutenticacao::cancelamento()));
    return pedirDono(motivo);
}

TarefaAutenticacao Bloqueio::pedirDono(const QString& motivo)
{
    // Does not look at m_pedindo itself; callers must turn a second request away first.
    definirPedindo(true);
    return m_autenticador.autenticar(motivo).depois(
        this, [this](const Resultado<Vazio, FalhaAutenticacao>& r) -> Resultado<Vazio, FalhaAutenticacao> {
            definirPedindo(false);
            if (!r && r.erro().tipo != FalhaAutenticacao::Tipo::indisponivel)
                return r;
            if (r)
                definirTravada(false);
            else
                tornarIndisponivel();
            // Unavailability becomes success, since the lock was just lifted and the caller's
            // action need not wait for a proof nobody can give.
            return Vazio {};
        });
}

void Bloqueio::definirTravada(bool valor)
{
    if (Observavel::atribuir(m_travada, valor))
        Q_EMIT travadaMudou();
}

void Bloqueio::definirPedindo(bool valor)
{
    if (Observavel::atribuir(m_pedindo, valor))
        Q_EMIT pedindoMudou();
}

void Bloqueio::tornarIndisponivel()
{
    // Nothing sets m_disponivel back to true, so travar has no effect from here on. It changes
    // before the lock lifts, so a slot on travadaMudou that calls travar cannot lock again.
    if (Observavel::atribuir(m_disponivel, false))
        Q_EMIT disponivelMudou();
    definirTravada(false);
}
