#pragma once

#include "Registros/Metas.h"
#include "Registros/Evolucao.h"
#include "Store/CarteiraStore.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The keys of the Net worth page's two loads: a load starts again exactly
// when its key changes. Each is built from every input the load depends on,
// joined with "-".
namespace ChavesPatrimonio {

// The store's last update as seconds since 1970 in the shortest decimal
// form that reads back as the same number ("1763416800.5"), always with a
// decimal point; "0.0" without one.
QString tempo(const std::optional<QDateTime>& atualizadoEm);

// The period's raw value, the update time, the mode's name.
QString evolucao(PeriodoEvolucao periodo, const std::optional<QDateTime>& atualizadoEm, CarteiraStore::Modo modo);

// The update time, the mode's name, the allocation targets as pairs sorted
// by class (`[["Ações",25],["FIIs",15]]`; nothing, so the key ends in "-",
// without goals).
QString composicao(const std::optional<QDateTime>& atualizadoEm, CarteiraStore::Modo modo,
    const std::optional<MetasCarteira>& metas);

} // namespace ChavesPatrimonio
