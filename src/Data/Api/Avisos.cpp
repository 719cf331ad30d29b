/*
 * Converts the notification switches between JSON and a typed map, where a missing entry means
 * "not sent" rather than "off".
 */
#include "Api/Avisos.h"

PrefNotificacoes PrefNotificacoes::deJson(const QJsonObject& objeto)
{
    PrefNotificacoes p;
    for (Chave c : Chave::todos()) {
        // An absent member, null, text or a number such as 2 adds no entry, so `valor` later
        // answers that key's default.
        const QJsonValue v = objeto.value(c.rawValue());
        if (v.isBool()) {
            p.valores.insert(c, v.toBool());
        } else if (v.isDouble() && (v.toDouble() == 1.0 || v.toDouble() == 0.0)) {
            // Other readers of the same answer take 1 and 0 for true and false.
            p.valores.insert(c, v.toDouble() == 1.0);
        }
    }
    // Derived from the finished map, so a skipped switch is not offered.
    for (auto it = p.valores.cbegin(); it != p.valores.cend(); ++it)
        p.disponiveis.insert(it.key());
    return p;
}

bool PrefNotificacoes::valor(Chave chave) const
{
    return valores.value(chave, chave.padrao());
}

QJsonObject PrefNotificacoes::corpo(const QMap<Chave, bool>& mudancas)
{
    QJsonObject o;
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        o.insert(it.key().rawValue(), it.value());
    return o;
}
