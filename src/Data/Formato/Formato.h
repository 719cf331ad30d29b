#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// Numbers and dates as the Brazilian Portuguese texts the user reads. Money
// and quantities have a hidden mode (pass Privacidade::ativo() as `oculto`).
// Signs written here are the minus sign U+2212 and "+"; a sign inside a plain
// number (quantidade, numero) is the formatter's "-". Rounding of the number
// text is half-even on the shortest decimal digits (see Decimal.h). NaN and
// infinity, which no amount should be, are written as zero ("R$ 0", "0%", "0").
namespace Formato {

// The "pt_BR" locale (month names).
const QLocale& ptBR();

// "R$ 1.234,50", "−R$ 1.234,50", "R$ 1.234" without cents; "R$ •••" hidden.
QString dinheiro(double valor, bool centavos, bool oculto);

// "▲ R$ 10,00" / "▼ R$ 10,00": the arrow carries the sign; no arrow for zero.
QString dinheiroSeta(double valor, bool centavos, bool oculto);

// "R$ 2,5 mi" from a million up, "R$ 12,3 mil" from ten thousand up.
QString dinheiroCompacto(double valor, bool oculto);

// "+12,35%": rounded half away from zero, "−" by the unrounded value.
QString percentual(double valor, int casas, bool sinal);

// "▼ 3,5%".
QString percentualSeta(double valor, int casas);

// "1.234,57", "0,00012345", "100"; "•••" hidden.
QString quantidade(double valor, bool oculto);

// Exactly `casas` decimals.
QString numero(double valor, int casas);

// The number rounded in decimal, ties away from zero: 2.675 → 2.68.
double arredondado(double valor, int casas);

// The start of the São Paulo day of "yyyy-MM-dd…" or "dd/MM/yyyy…".
std::optional<QDateTime> dataISO(QStringView texto);

// The day `dataISO` reads, without forming its instant: for calculators that
// compare thousands of days.
std::optional<QDate> diaISO(QStringView texto);

// "05/01/2025".
QString dataCurta(const QDateTime& data);

// "5 jan", or "5 jan 2024" when the year is not that of `agora`.
QString diaMes(const QDateTime& data, const QDateTime& agora);

// "5 de janeiro", or "5 de janeiro de 2024".
QString diaMesExtenso(const QDateTime& data, const QDateTime& agora);

} // namespace Formato
