#pragma once

#include "Textos/DovaLanguage.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The kit's own user texts: a fixed table of 28 keys, each in Portuguese,
// English and Spanish. A template may hold "%@", filled by
// `DovaKitStrings::format`. The program's own texts are English literals and
// are not part of this table.
class DovaKitText final {
public:
    enum Caso {
        settings,
        checkForUpdates,
        about,
        quit,
        version,
        updates,
        updatesDetail,
        checkForUpdatesButton,
        linksHeader,
        website,
        support,
        privacy,
        terms,
        credit,
        signature,
        next,
        back,
        continue_, // raw value "continue"
        getStarted,
        skip,
        grant,
        granted,
        reviewIntroduction,
        settingsWindowTitle,
        appearance,
        appearanceLight,
        appearanceDark,
        appearanceSystem,
    };

    // One key's templates.
    struct Trio {
        QString pt;
        QString en;
        QString es;

        const QString& em(DovaLanguage lingua) const;
        bool operator==(const Trio&) const = default;
    };

    constexpr DovaKitText(Caso caso) : m_caso(caso) { }

    // Exactly one of the 28 key names.
    static std::optional<DovaKitText> deRawValue(QStringView texto);
    static constexpr std::array<DovaKitText, 28> todos()
    {
        return { settings, checkForUpdates, about, quit, version, updates, updatesDetail,
            checkForUpdatesButton, linksHeader, website, support, privacy, terms, credit, signature, next,
            back, continue_, getStarted, skip, grant, granted, reviewIntroduction, settingsWindowTitle,
            appearance, appearanceLight, appearanceDark, appearanceSystem };
    }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;

    // The key's three templates ("%@" left in place).
    Trio table() const;
    // The template in one language.
    QString text(DovaLanguage lingua) const;

    friend constexpr bool operator==(DovaKitText a, DovaKitText b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(DovaKitText a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(DovaKitText t, size_t seed = 0) { return ::qHash(int(t.m_caso), seed); }

private:
    Caso m_caso;
};

namespace DovaKitStrings {

// The key's template in `lingua` with its "%@" filled by `format`. Callers
// pass `DovaLanguage::current()`.
QString text(DovaKitText chave, const QStringList& argumentos, DovaLanguage lingua);
inline QString text(DovaKitText chave, DovaLanguage lingua)
{
    return text(chave, {}, lingua);
}

// Fills each "%@" in order with the next argument, or with nothing once they
// run out; extra arguments are ignored. Nothing else is special, and a "%@"
// an argument brings in is not filled again.
QString format(const QString& modelo, const QStringList& argumentos);

} // namespace DovaKitStrings
