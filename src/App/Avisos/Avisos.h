#pragma once

#include "Api/Avisos.h"
#include "Avisos/RotaAviso.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The alert centre's pure rules: which alerts deserve a notification now and
// the list of handled ids. An alert's date, destination and action title are
// the Alerts page's too (`Avisos/RotaAviso.h`).
namespace Avisos {

// The alerts that get a notification now: delivered, not seen, not among
// `jaMostrados`, dated from two hours before `agora` to five minutes after it
// (both ends included). At most the three newest, oldest first; equal dates
// keep the list's order.
QList<AvisoConta> paraBanner(
    const QList<AvisoConta>& avisos, const QSet<QString>& jaMostrados, const QDateTime& agora);

// The handled ids after handling `novos`: an id handled again moves to the
// end, repeats keep their first place, and only the last `limite` remain.
QStringList historico(const QStringList& guardados, const QStringList& novos, qsizetype limite);

} // namespace Avisos
