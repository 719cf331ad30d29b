#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

// The two shared readers of server timestamps (RFC 3339 internet date-time):
// every user tries comFracao first, then semFracao, and treats a text that
// neither reads as no date. Both are strict: "2026-03-05T14:30:00Z" or with an
// offset "-03:00"; no date-only text, no space for "T", no missing zone, no
// "+0300". Qt::ISODate accepts all of those, hence this reader.
namespace DataISO {

// Requires a fraction of a second: "2026-03-05T14:30:00.123Z".
std::optional<QDateTime> comFracao(QStringView texto);

// Refuses a fraction: "2026-03-05T14:30:00Z".
std::optional<QDateTime> semFracao(QStringView texto);

// comFracao, then semFracao.
std::optional<QDateTime> ler(QStringView texto);

} // namespace DataISO
