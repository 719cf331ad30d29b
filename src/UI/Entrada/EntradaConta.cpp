/*
 * Sets sign-in or sign-up mode before opening settings; empty members are skipped.
 */
#include "Entrada/EntradaConta.h"

#include "Entrada/FormularioConta.h"

void EntradaConta::abrirFormulario(bool criando) const
{
    if (formulario)
        formulario->definirCriando(criando);
    if (abrirAjustesConta)
        abrirAjustesConta();
}
