#pragma once

#include "Api/Avisos.h"

#include <QMap>
#include <QString>

class Padroes;

// The alert switches an older version kept on this computer, carried once
// into the account's notification preferences on the server.
namespace Avisos {

// The mark set once the switches have been carried over.
inline QString chaveMigrouLocais()
{
    return QStringLiteral("carteira.avisos.migrouLocais");
}

// The older keys, in the order they are read, and the kinds they stand for.
struct SwitchLocal {
    QString chave;
    PrefNotificacoes::Chave tipo;
};
QList<SwitchLocal> switchesLocais();

// The kinds switched off on this computer: `false` for each older switch
// stored as the boolean false; nothing for one absent, true or of another kind.
QMap<PrefNotificacoes::Chave, bool> migracaoLocal(const Padroes& padroes);

// Sets the mark, then removes the older switches whatever they held.
void marcarMigracao(Padroes& padroes);

} // namespace Avisos
