#pragma once

#include "Noticias/Noticias.h"

#include <QList>

// The news filter of the demo, which has no server to ask: the sample articles
// that match a news query, in their order. Tags and paging are left to the
// caller.
namespace DemoNoticias {

// An article passes when all hold: in the portfolio scope it names a ticker
// held; with a ticker (trimmed of spaces and tabs, upper-cased) its tickers
// hold it exactly; with an impact its own impact, lower-cased, equals it; and
// its headline holds every word of the search (the first five), ignoring case
// and accents.
QList<Artigo> filtrar(const QList<Artigo>& artigos, const FiltroNoticias& filtro);

} // namespace DemoNoticias
