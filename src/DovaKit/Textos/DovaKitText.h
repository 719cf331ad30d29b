#pragma once

#include "Base/Enumeracao.h"
#include "Textos/DovaLanguage.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The kit's own user texts: a fixed table of 28 keys, each in Portuguese,
// English and Spanish. A template may hold "%@", filled by
// `DovaKitStrings::format`. The program's own texts are English literals and
// are not part of this table.
class DovaKitText final : public Enumeracao::ComTexto<DovaKitText> {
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
        continue_, // raw value "continue": a C++ keyword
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
    static constexpr Enumeracao::Tabela<Caso, 28> textos { {
        { settings, u"settings" },
        { checkForUpdates, u"checkForUpdates" },
        { about, u"about" },
        { quit, u"quit" },
        { version, u"version" },
        { updates, u"updates" },
        { updatesDetail, u"updatesDetail" },
        { checkForUpdatesButton, u"checkForUpdatesButton" },
        { linksHeader, u"linksHeader" },
        { website, u"website" },
        { support, u"support" },
        { privacy, u"privacy" },
        { terms, u"terms" },
        { credit, u"credit" },
        { signature, u"signature" },
        { next, u"next" },
        { back, u"back" },
        { continue_, u"continue" },
        { getStarted, u"getStarted" },
        { skip, u"skip" },
        { grant, u"grant" },
        { granted, u"granted" },
        { reviewIntroduction, u"reviewIntroduction" },
        { settingsWindowTitle, u"settingsWindowTitle" },
        { appearance, u"appearance" },
        { appearanceLight, u"appearanceLight" },
        { appearanceDark, u"appearanceDark" },
        { appearanceSystem, u"appearanceSystem" },
    } };
    using ComTexto::ComTexto;

    // One key's templates.
    struct Trio {
        QString pt;
        QString en;
        QString es;

        const QString& em(DovaLanguage lingua) const;
        bool operator==(const Trio&) const = default;
    };

    // The key's three templates ("%@" left in place).
    Trio table() const;
    // The template in one language.
    QString text(DovaLanguage lingua) const;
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
