/*
 * Turns a concept into its raw text through a switch and reads one back through the shared
 * enumeration helper; a new case needs its string both here and in the header's table.
 */
#include "Patrimonio/Conceito.h"

#include "Base/Enumeracao.h"

std::optional<Conceito> Conceito::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<Conceito>(texto);
}

QString Conceito::rawValue() const
{
    switch (m_caso) {
    case rentabilidade:
        return QStringLiteral("rentabilidade");
    case pctCDI:
        return QStringLiteral("pctCDI");
    case crescimento:
        return QStringLiteral("crescimento");
    case cadastro:
        return QStringLiteral("cadastro");
    case aporteTipico:
        return QStringLiteral("aporteTipico");
    case projecao:
        return QStringLiteral("projecao");
    case yoc:
        return QStringLiteral("yoc");
    case estimativa:
        return QStringLiteral("estimativa");
    }
    // Reached only by a value outside the cases above, which gives a null string.
    return {};
}
