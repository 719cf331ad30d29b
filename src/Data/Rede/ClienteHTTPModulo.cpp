/*
 * Puts off loading the transport module until a request needs it, then passes requests straight to
 * the client it made. Both outcomes of carregar() are remembered, in m_cliente or in m_falha, so a
 * failed load is not tried again.
 */
#include "Rede/ClienteHTTPModulo.h"

#include <QFile>

#include <dlfcn.h>

ClienteHTTPModulo::ClienteHTTPModulo(QString caminho) : m_caminho(std::move(caminho))
{
}

ClienteHTTPModulo::~ClienteHTTPModulo() = default;

bool ClienteHTTPModulo::carregar()
{
    if (m_cliente)
        return true;
    if (!m_falha.isEmpty())
        return false;
    // Its own symbols stay its own: nothing of it takes the place of the
    // program's.
    void* modulo = ::dlopen(QFile::encodeName(m_caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        const char* erro = ::dlerror();
        m_falha = erro ? QString::fromLocal8Bit(erro) : m_caminho;
        return false;
    }
    using Criar = ClienteHTTP* (*)();
    const auto criar = reinterpret_cast<Criar>(::dlsym(modulo, fabrica));
    ClienteHTTP* cliente = criar ? criar() : nullptr;
    if (!cliente) {
        m_falha = m_caminho + QStringLiteral(": no transport in it");
        return false;
    }
    // Owned from here on. The module's handle is never closed, since the client's code lives in
    // it.
    m_cliente.reset(cliente);
    return true;
}

TarefaHTTP ClienteHTTPModulo::enviar(const PedidoHTTP& pedido)
{
    if (m_cliente)
        return m_cliente->enviar(pedido);
    // The request is captured by copy, as the caller's may be gone by that turn. Several may wait
    // at once: the first loads the module and the others find it ready.
    return Tarefa<Vazio, ErroHTTP>::pronta(Vazio {}).depois(&m_vida, [this, pedido](const auto&) {
        if (!carregar())
            return TarefaHTTP::pronta(::falha(ErroHTTP { ErroHTTP::Tipo::outro, m_falha }));
        return m_cliente->enviar(pedido);
    });
}
