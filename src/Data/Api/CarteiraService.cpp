/*
 * Spells each evolution filter as text; the spellings repeat the header's `textos` and must match
 * them.
 */
#include "Api/CarteiraService.h"

QString TipoEvolucao::rawValue() const
{
    switch (m_caso) {
    case todos:
        return QStringLiteral("todos");
    case acoes:
        return QStringLiteral("acoes");
    case fiis:
        return QStringLiteral("fiis");
    case rf:
        return QStringLiteral("rf");
    }
    return {};
}
