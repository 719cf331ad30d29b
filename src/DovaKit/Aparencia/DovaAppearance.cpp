/*
 * Connects the choice with the defaults store, the running application and the shown titles. A
 * stored text goes through stored, where an unknown one becomes the fallback, and then through
 * apply to Aparencia. store and apply are independent: the first does not change what is drawn and
 * the second does not save, so a lasting, visible change needs both.
 */
#include "Aparencia/DovaAppearance.h"

#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "Textos/DovaKitText.h"

QString DovaAppearance::defaultsKey()
{
    return QStringLiteral("dova.appearance");
}

std::optional<bool> DovaAppearance::escuroForcado() const
{
    switch (caso()) {
    case light:
        return false;
    case dark:
        return true;
    case system:
        return std::nullopt;
    }
    // Reached only by a value outside the enumeration, which then follows the desktop.
    return std::nullopt;
}

DovaAppearance DovaAppearance::stored(const Padroes& padroes)
{
    const std::optional<QString> texto = padroes.texto(defaultsKey());
    if (!texto)
        return fallback;
    return deRawValue(*texto).value_or(fallback);
}

void DovaAppearance::store(Padroes& padroes) const
{
    padroes.definirTexto(defaultsKey(), rawValue());
}

void DovaAppearance::apply(Aparencia& aparencia) const
{
    aparencia.definirEscolha(*this);
}

void DovaAppearance::applyStored(const Padroes& padroes, Aparencia& aparencia)
{
    stored(padroes).apply(aparencia);
}

QString DovaAppearance::title(DovaLanguage lingua) const
{
    switch (caso()) {
    case light:
        return DovaKitStrings::text(DovaKitText::appearanceLight, lingua);
    case dark:
        return DovaKitStrings::text(DovaKitText::appearanceDark, lingua);
    case system:
        return DovaKitStrings::text(DovaKitText::appearanceSystem, lingua);
    }
    return {};
}
