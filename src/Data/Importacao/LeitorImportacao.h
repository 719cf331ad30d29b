#pragma once

#include "Base/Resultado.h"
#include "Importacao/Importacao.h"
#include "Importacao/PlanilhaXLSX.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reads a statement (B3 workbook or CSV) into a preview of positions.
namespace LeitorImportacao {

inline constexpr int limiteLinhas = 100;
// Skipped lines kept in a preview; later ones are dropped. A file with
// millions of bad rows would otherwise hold hundreds of MB of them.
inline constexpr int limiteIgnoradas = 1000;

// What reading a workbook for a preview may cost. A real statement has a
// few sheets and stops at its hundredth line within a few hundred rows; a
// workbook that keeps the reader busy past these bounds is refused as
// unreadable. Every listed sheet's name is matched against the sheet table.
inline constexpr PlanilhaXLSX::Limites limitesPlanilha {
    .bytesXml = 16 << 20,
    .elementos = 500'000,
    .caracteres = 4 << 20,
    .abas = 1000,
};

// Any statement, by its kind. Files above the import limit are refused here too.
Resultado<PreviaImportacao, ErroImportacao> previa(const QByteArray& dados, TipoArquivoImportacao tipo);
// The same for a file of any size (benchmarks of large files): the archive's
// and the workbook's own limits still hold.
Resultado<PreviaImportacao, ErroImportacao> previaSemLimite(
    const QByteArray& dados, TipoArquivoImportacao tipo);

// The preview with its names and skipped tickers cut to a sane length: a
// cell may hold any amount of text, and these reach the import sheet.
PreviaImportacao limitada(PreviaImportacao previa);

// ---- CSV

Resultado<PreviaImportacao, ErroImportacao> csv(const QString& texto);

// A number written in Brazilian or plain notation; 0 when the text holds none.
double numero(QStringView texto);
// The number written at the very start of the text, or 0.
double prefixoNumerico(QStringView texto);
// The skipped line that reports the row limit.
LinhaIgnorada excesso();

// ---- B3 workbook

Resultado<PreviaImportacao, ErroImportacao> xlsxB3(const QList<PlanilhaXLSX::Aba>& abas);
// The workbook's bytes, its sheets parsed as they are read and only until the
// preview is full; a workbook that cannot be read, or only past
// `limitesPlanilha`, is `planilhaIlegivel`.
Resultado<PreviaImportacao, ErroImportacao> lerXlsxB3(const QByteArray& arquivo);

// Text form of the first cell, in list order, that holds a value; empty when none does.
QString primeiro(const PlanilhaXLSX::Linha& linha, const QStringList& colunas);
std::optional<Celula> valorDe(const PlanilhaXLSX::Linha& linha, const QStringList& colunas);
// Four capital letters A to Z, then one or two digits.
bool tickerValido(QStringView ticker);

// ---- fixed income and Treasury rows

// One line per row, with a synthetic ticker; absent when the row gives no value.
std::optional<PreviaImportacao::Linha> rendaFixa(const PlanilhaXLSX::Linha& linha, const QString& produto);
PreviaImportacao::Linha tesouro(const PlanilhaXLSX::Linha& linha, const QString& produto);
QString tickerRF(const std::optional<QString>& tipo, const std::optional<QString>& emissor,
    const std::optional<QString>& vencimento);
QString instituicaoCurta(const std::optional<QString>& nome);
// The day a cell holds, as yyyy-MM-dd: a spreadsheet serial day or a written date.
std::optional<QString> dataPlanilha(const std::optional<Celula>& celula);

} // namespace LeitorImportacao
