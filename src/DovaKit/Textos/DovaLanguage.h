#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The three languages of the kit's own texts.
class DovaLanguage final {
public:
    enum Caso { pt, en, es };

    constexpr DovaLanguage(Caso caso) : m_caso(caso) { }

    // Exactly "pt", "en" or "es": "PT" and "pt-BR" are no language here.
    static std::optional<DovaLanguage> deRawValue(QStringView texto);
    static constexpr std::array<DovaLanguage, 3> todos() { return { pt, en, es }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;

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

    friend constexpr bool operator==(DovaLanguage a, DovaLanguage b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(DovaLanguage a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(DovaLanguage l, size_t seed = 0) { return ::qHash(int(l.m_caso), seed); }

private:
    Caso m_caso;
};
