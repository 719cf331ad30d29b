#pragma once

#include "Api/CarteiraService.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CarteiraStore;

// What the net-worth data and the price-series cache read of the portfolio
// store, at the moment they read it: the name of its mode ("conta",
// "semConta", "demonstracao"), the account e-mail and the current service.
// `da(store)` reads them from the portfolio store; tests script them.
struct FonteCarteira {
    std::function<QString()> modo;
    std::function<std::optional<QString>()> email;
    // The service every read goes through now; replaced on sign-in, demo and
    // sign-out, so a caller that waits keeps its own copy.
    std::function<std::shared_ptr<CarteiraService>()> servico;

    static QString semConta() { return QStringLiteral("semConta"); }

    // Over the store, read at each call. Once the store is gone it serves no
    // one: no mode, no e-mail, no service.
    static FonteCarteira da(CarteiraStore& store);

    // Whose data these are: the mode's name, "|", the e-mail (nothing without one).
    QString dono() const;

    // The composition for a planned contribution, and the monthly indices
    // since a month: absent without asking while signed out or when the
    // service offers none; a failure of the service passes on.
    TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) const;
    TarefaServico<std::optional<IndicesMensais>> indicesMensais(
        std::optional<Rentabilidade::ChaveMes> desde) const;
};
