#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The working copy of the allocation goal that the goals sheet edits: whole
// percents per class, never an entry of 0 or below from its builders.
struct RascunhoAlocacao {
    QMap<QString, qint64> valores;

    RascunhoAlocacao() = default;
    // From the saved goal: the entries above 0; empty without a goal.
    explicit RascunhoAlocacao(const std::optional<QMap<QString, qint64>>& meta);

    bool operator==(const RascunhoAlocacao&) const = default;

    qint64 soma() const;

    // From today's value of each class in reais: whole percents adding up to
    // 100 by the largest remainders (ties to the class whose name sorts
    // first); empty when no class is worth more than 0.
    static RascunhoAlocacao deHoje(const QMap<QString, double>& hoje);

    struct Classes {
        QStringList principais; // held today or with a goal, largest today first
        QStringList outras; // the rest, in the list's order
        bool operator==(const Classes&) const = default;
    };
    // The allocation classes in the sheet's order; classes outside the fixed
    // list are left out.
    static Classes classes(const QMap<QString, double>& hoje, const QMap<QString, qint64>& meta);
};
