#pragma once

#include <QString>
#include <QStringList>

// What a PAM service's configuration offers, read from its files (following
// `@include`, `include` and `substack`) without running it.
struct PilhaPam {
    bool encontrada = false; // the service's file exists
    bool autentica = false; // it has an auth module other than pam_deny
    bool digital = false; // one of its auth modules reads fingerprints

    bool operator==(const PilhaPam&) const = default;

    // The folders libpam reads when no folder is given.
    static QStringList pastasDoSistema();

    // `pasta` empty: the system's folders, in libpam's order.
    static PilhaPam ler(const QString& servico, const QString& pasta = QString());
};
