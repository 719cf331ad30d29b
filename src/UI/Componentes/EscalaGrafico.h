#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <utility>

// Scales of the program's line charts: round values for a value axis and the
// step of a month axis. Pure functions; a chart calls them when its data or
// size change.
namespace EscalaGrafico {

// The step of about `alvo` round intervals over [minimo, maximo]: 1, 2, 2.5
// or 5 times a power of ten. 1 for an empty, reversed or unreadable range.
double passo(double minimo, double maximo, int alvo);

// The multiples of that step lying within [minimo, maximo] (within a
// millionth of the step at either end), lowest first.
QList<double> marcas(double minimo, double maximo, int alvo);

// [minimo, maximo] widened outwards to the nearest multiples of the step, so
// every value of the range lies on the axis; a range of no height is first
// widened by 1 each way.
std::pair<double, double> arredondar(double minimo, double maximo, int alvo);

// The months between labels of a month axis of `meses` months: 2 below 14,
// 4 below 26, else 6.
int passoMeses(qsizetype meses);

// What a label of a time axis shows of its date.
enum class RotuloData { mes, diaMes, mesAno };

// A time axis label in `local`, the user's own unless a caller needs
// another: the abbreviated month ("Mar"), with the day ("Mar 10", "10 mar")
// or the two-digit year ("Mar 25") in the order the locale writes dates.
// Abbreviation periods are dropped, as the labels are short already.
QString rotuloData(const QDate& dia, RotuloData forma, const QLocale& local = QLocale());

} // namespace EscalaGrafico
