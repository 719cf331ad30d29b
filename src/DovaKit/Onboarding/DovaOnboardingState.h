#pragma once

#include <QString>

#include <optional>

class DovaSuites;
class Padroes;

// Whether an onboarding was completed: a boolean under `key`, in the named
// suite when one is named and opens, else in the standard store. Absent means
// not completed. The record holds only its key and suite name; each operation
// is given the standard store (and, for a suite, where suites open) and looks
// its store up anew.
struct DovaOnboardingState {
    QString key;
    std::optional<QString> suiteName;

    Padroes& loja(Padroes& padrao, DovaSuites* suites = nullptr) const;

    // True unless the flag is true.
    bool shouldShow(Padroes& padrao, DovaSuites* suites = nullptr) const;
    bool isCompleted(Padroes& padrao, DovaSuites* suites = nullptr) const;
    void markCompleted(Padroes& padrao, DovaSuites* suites = nullptr) const;
    // Removes the flag: the onboarding shows again at the next check.
    void reset(Padroes& padrao, DovaSuites* suites = nullptr) const;

    bool operator==(const DovaOnboardingState&) const = default;
};
