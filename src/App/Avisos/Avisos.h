#pragma once

#include "Api/Avisos.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The alert centre's pure rules: which alerts deserve a notification now, the
// list of handled ids, and the title of the action that opens an alert.
namespace Avisos {

// The instant an alert was released: `liberado_em` when present, not empty
// and readable (with or without fractional seconds), else `criado_em` under
// the same conditions, else none.
std::optional<QDateTime> data(const AvisoConta& aviso);

// The alerts that get a notification now: delivered, not seen, not among
// `jaMostrados`, dated from two hours before `agora` to five minutes after it
// (both ends included). At most the three newest, oldest first; equal dates
// keep the list's order.
QList<AvisoConta> paraBanner(
    const QList<AvisoConta>& avisos, const QSet<QString>& jaMostrados, const QDateTime& agora);

// The handled ids after handling `novos`: an id handled again moves to the
// end, repeats keep their first place, and only the last `limite` remain.
QStringList historico(const QStringList& guardados, const QStringList& novos, qsizetype limite);

// The label of the action that opens an alert of this destination
// ("See Dividend", "See Portfolio" …).
QString tituloAcao(AvisoConta::Destino destino);

// The destination an alert leads to: its route's, else the Overview.
AvisoConta::Destino destino(const AvisoConta& aviso);

} // namespace Avisos
