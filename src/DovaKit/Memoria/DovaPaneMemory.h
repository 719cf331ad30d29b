#pragma once

#include "Base/Padroes.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

// Named defaults stores ("suites") kept as files beside each other in one
// folder, opened on first use and kept open. Owned by the application.
class DovaSuites final {
public:
    // An empty folder opens no suite.
    explicit DovaSuites(QString pasta);
    ~DovaSuites();
    DovaSuites(const DovaSuites&) = delete;
    DovaSuites& operator=(const DovaSuites&) = delete;

    // The suite's store, or none when the name cannot be a suite: empty,
    // longer than 100 characters, anything but letters, digits, ".", "-"
    // and "_", or starting with ".". A name never leaves the folder.
    Padroes* abrir(const QString& nome);

    static bool nomeValido(const QString& nome);

private:
    QString m_pasta;
    std::map<QString, std::unique_ptr<Padroes>> m_abertas;
};

// Remembers one selected identifier (a pane, a page) under a defaults key and
// gives it back while it is still one the caller accepts. The record holds
// only its key and suite name; each operation is given the standard store
// (and, for a suite, where suites open) and looks its store up anew.
struct DovaPaneMemory {
    QString key;
    std::optional<QString> suiteName;

    static QString defaultKey(); // "dova.settings.lastPane"

    // The suite's store when a suite is named and opens, else `padrao`.
    Padroes& loja(Padroes& padrao, DovaSuites* suites = nullptr) const;

    // The stored identifier when it is one of `validos`, else `fallback`
    // (also for an absent key or a value that is not text). Nothing is
    // removed.
    QString restoreIdentifier(const QStringList& validos, const QString& fallback, Padroes& padrao,
        DovaSuites* suites = nullptr) const;
    void saveIdentifier(const QString& identificador, Padroes& padrao, DovaSuites* suites = nullptr) const;

    // The same for an enumeration with raw texts (`deRawValue`, `rawValue`).
    template <class E, class Lista>
    E restore(const Lista& validos, E fallback, Padroes& padrao, DovaSuites* suites = nullptr) const
    {
        const std::optional<QString> texto = loja(padrao, suites).texto(key);
        if (!texto)
            return fallback;
        const std::optional<E> valor = E::deRawValue(*texto);
        if (!valor)
            return fallback;
        for (const E& v : validos)
            if (v.rawValue() == valor->rawValue())
                return v;
        return fallback;
    }

    template <class E> void save(const E& valor, Padroes& padrao, DovaSuites* suites = nullptr) const
    {
        saveIdentifier(valor.rawValue(), padrao, suites);
    }

    bool operator==(const DovaPaneMemory&) const = default;
};
