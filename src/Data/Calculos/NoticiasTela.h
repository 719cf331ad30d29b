#pragma once

#include "Noticias/Noticias.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The texts and choices of the News page, its per-asset list, the article
// rows and the article inspector. Times read in São Paulo, whatever the
// machine's zone. Pure.
namespace NoticiasTela {

// The assets of the summary that have a latest article or a subject, most
// news first, then most material facts, then by ticker; at most `limite`.
QList<NoticiasResumo::PorTicker> porAtivo(const NoticiasResumo& resumo, qsizetype limite);

// "3 news items · 1 material fact · 2 high impact · Dividends".
QString legendaAtivo(const NoticiasResumo::PorTicker& linha);

// "12 news items about 4 of your assets".
QString titulo(const NoticiasResumo& resumo);

// "in the last 7 days · 2 high impact · 1 material fact".
QString subtitulo(const NoticiasResumo& resumo);

// Whether opening the article opens a regulator's PDF document.
bool abrePDF(const Artigo& artigo);

// "9h05", "14h30".
QString hora(const QDateTime& data);

// "today 9h05", "yesterday 18h40", else "5 mar 14h30" ("5 mar 2025 14h30"
// in another year than `agora`'s).
QString quando(const QDateTime& data, const QDateTime& agora);

// "InfoMoney · today 9h05": the source and the time of publication, either
// left out when unknown; only the time of day with `soHora`.
QString fonteEHora(const Artigo& artigo, bool soHora, const QDateTime& agora);

} // namespace NoticiasTela
