// The program's transport module: Qt Network and its libraries come with it,
// loaded at the first request rather than at the start.

#include "Rede/ClienteHTTPQt.h"

extern "C" Q_DECL_EXPORT ClienteHTTP* dova_rede_criar_cliente()
{
    return new ClienteHTTPQt;
}
