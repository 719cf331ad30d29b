#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The greeting by the hour in São Paulo (not the user's zone), followed by
// the name when there is one: "Good morning, Ana".
namespace Saudacao {

QString texto(const std::optional<QString>& nome, const QDateTime& agora);

} // namespace Saudacao
