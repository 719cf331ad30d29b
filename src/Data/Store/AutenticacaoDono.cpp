/*
 * Reports that the owner cannot be checked: both queries answer no, and `autenticar` returns a
 * ready failure of type `indisponivel` without a prompt. Subclasses override these methods where a
 * check exists.
 */
#include "Store/AutenticacaoDono.h"

AutenticadorDono::AutenticadorDono(QObject* pai) : QObject(pai)
{
}

AutenticadorDono::~AutenticadorDono() = default;

bool AutenticadorDono::disponivel() const
{
    return false;
}

bool AutenticadorDono::ofereceDigital() const
{
    return false;
}

TarefaAutenticacao AutenticadorDono::autenticar(const QString&)
{
    return TarefaAutenticacao::pronta(falha(FalhaAutenticacao { FalhaAutenticacao::Tipo::indisponivel }));
}

QString textoDestravar(bool digital)
{
    return digital ? QStringLiteral("Unlock with your fingerprint")
                   : QStringLiteral("Unlock with your password");
}
