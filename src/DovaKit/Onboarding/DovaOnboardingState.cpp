/*
 * Records under one key that onboarding was completed, and answers whether to show it as the exact
 * opposite; each call looks up its store anew, the suite when it opens, otherwise the given one.
 */
#include "Onboarding/DovaOnboardingState.h"

#include "Base/Padroes.h"
#include "Memoria/DovaPaneMemory.h"

Padroes& DovaOnboardingState::loja(Padroes& padrao, DovaSuites* suites) const
{
    if (suiteName && suites)
        if (Padroes* suite = suites->abrir(*suiteName))
            return *suite;
    return padrao;
}

bool DovaOnboardingState::shouldShow(Padroes& padrao, DovaSuites* suites) const
{
    return !isCompleted(padrao, suites);
}

bool DovaOnboardingState::isCompleted(Padroes& padrao, DovaSuites* suites) const
{
    return loja(padrao, suites).booleano(key) == true;
}

void DovaOnboardingState::markCompleted(Padroes& padrao, DovaSuites* suites) const
{
    loja(padrao, suites).definirBooleano(key, true);
}

void DovaOnboardingState::reset(Padroes& padrao, DovaSuites* suites) const
{
    // Removes the key instead of storing false.
    loja(padrao, suites).remover(key);
}
