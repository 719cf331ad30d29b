/*
 * Maps three locally stored alert switches to notification kinds, collects those switched off, and
 * clears them once marked as migrated. Both functions walk the list of switchesLocais, so a switch
 * added there is read and removed alike.
 */
#include "Store/MigracaoAvisos.h"

#include "Base/Padroes.h"

namespace Avisos {

QList<SwitchLocal> switchesLocais()
{
    return {
        { QStringLiteral("carteira.aviso.movimentoDia"), PrefNotificacoes::Chave::movimento_dia },
        { QStringLiteral("carteira.aviso.noticiaRelevante"), PrefNotificacoes::Chave::noticias },
        { QStringLiteral("carteira.aviso.proventoPago"), PrefNotificacoes::Chave::proventos },
    };
}

QMap<PrefNotificacoes::Chave, bool> migracaoLocal(const Padroes& padroes)
{
    QMap<PrefNotificacoes::Chave, bool> desligados;
    // An absent switch is an empty optional, which does not equal false.
    for (const SwitchLocal& s : switchesLocais())
        if (padroes.booleano(s.chave) == false)
            desligados.insert(s.tipo, false);
    return desligados;
}

void marcarMigracao(Padroes& padroes)
{
    padroes.definirBooleano(chaveMigrouLocais(), true);
    for (const SwitchLocal& s : switchesLocais())
        padroes.remover(s.chave);
}

} // namespace Avisos
