/*
 * Sends notifications through a main notifier or a fallback. garantirPermissao() asks the main
 * one, then the fallback if needed, and leaves the result in m_usandoReserva, which adicionar()
 * reads to pick the target.
 */
#include "Avisos/Notificador.h"

void Notificador::pedirPermissao()
{
    garantirPermissao();
}

NotificadorComReserva::NotificadorComReserva(Notificador& principal, Notificador& reserva, QObject* pai)
    : Notificador(pai), m_principal(principal), m_reserva(reserva)
{
    // Both are forwarded, so a notification shown before a switch still reports its click.
    connect(&m_principal, &Notificador::acionado, this, &Notificador::acionado);
    connect(&m_reserva, &Notificador::acionado, this, &Notificador::acionado);
}

void NotificadorComReserva::definirCategorias(const QList<CategoriaAviso>& categorias)
{
    m_principal.definirCategorias(categorias);
    m_reserva.definirCategorias(categorias);
}

TarefaStore<bool> NotificadorComReserva::garantirPermissao()
{
    Promessa<bool, Interrompida> fim;
    m_principal.garantirPermissao().entao(this, [this, fim](const Resultado<bool, Interrompida>& r) {
        if (r && *r) {
            m_usandoReserva = false;
            fim.cumprir(true);
            return;
        }
        m_reserva.garantirPermissao().entao(this, [this, fim](const Resultado<bool, Interrompida>& r2) {
            const bool pode = r2 && *r2;
            // If neither can show anything this goes back to false, and adicionar() tries the main
            // one.
            m_usandoReserva = pode;
            fim.cumprir(pode);
        });
    });
    return fim.tarefa();
}

TarefaStore<bool> NotificadorComReserva::adicionar(const PedidoAviso& pedido)
{
    return (m_usandoReserva ? m_reserva : m_principal).adicionar(pedido);
}

void NotificadorComReserva::remover(const QStringList& identificadores)
{
    // Both are told, since a notification may date from before the last switch.
    m_principal.remover(identificadores);
    m_reserva.remover(identificadores);
}
