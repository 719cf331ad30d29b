#pragma once

#include "Base/Enumeracao.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The three languages of the kit's own texts.
// Building one from a text is exact: "PT" and "pt-BR" are no language here.
class DovaLanguage final : public Enumeracao::ComTexto<DovaLanguage> {
public:
    enum Caso { pt, en, es };
    static constexpr Enumeracao::Tabela<Caso, 3> textos { {
        { pt, u"pt" },
        { en, u"en" },
        { es, u"es" },
    } };
    using ComTexto::ComTexto;

    // The language of the kit texts for this process, worked out anew at each
    // call from the user's preferred languages (the locale's UI languages)
    // and the languages the program ships.
    static DovaLanguage current();

    // Pure: the first preferred code (matched on its first two letters,
    // ignoring case) whose language is available; else English when
    // available, else the first available one in the order pt, en, es. No
    // usable available code counts as all three.
    static DovaLanguage resolve(const QStringList& preferred, const QStringList& available);

    // The languages the program is shipped in, as codes ("Base" dropped by
    // `current`).
    static QStringList localizacoes();
};
