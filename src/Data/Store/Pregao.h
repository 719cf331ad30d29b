#pragma once

#include <QDateTime>

// The B3 trading session as the automatic refresh sees it.
namespace Pregao {

// Monday to Friday, 09:45 to 18:15 São Paulo time, both minutes included
// (18:15:59 is still open); seconds are ignored. Exchange holidays are not
// considered: a holiday on a weekday counts as open.
bool aberto(const QDateTime& em);

} // namespace Pregao
