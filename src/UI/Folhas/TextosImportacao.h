#pragma once

#include "Importacao/Importacao.h"

#include <QList>
#include <QString>

#include <optional>

// What the statement import screens say and size, computed from the import
// records alone. Counts are plain integers; money and quantities follow the
// hidden-values switch given as `oculto`.
namespace TextosImportacao {

// "1 asset in the file", "12 assets in the file".
QString tituloPrevia(qsizetype linhas);
// "1 row skipped", "3 rows skipped".
QString tituloIgnoradas(qsizetype linhas);
// The preview box: 33 points a line plus 4, at most 232 (six lines show).
int alturaLista(qsizetype linhas);

// A fixed-income line shows money without cents where others show a quantity.
bool rendaFixa(const PreviaImportacao::Linha& linha);
// "Ações" for a line without a class, "FIIs" for "FII", "BDRs" for "BDR".
QString classeNormalizada(const PreviaImportacao::Linha& linha);
// The name, or the class's display name.
QString nome(const PreviaImportacao::Linha& linha);
QString quantia(const PreviaImportacao::Linha& linha, bool oculto);

// The effect tag of a line: its text and colour.
enum class CorEtiqueta { ganho, alerta, neutra, destaque };
struct Etiqueta {
    QString texto;
    CorEtiqueta cor;
    bool neutra = false;
    bool operator==(const Etiqueta&) const = default;
};
Etiqueta etiqueta(const PreviaImportacao::Linha& linha, const std::optional<PlanoImportacao::Item>& item, bool oculto);
// The line's tooltip; empty without a plan item.
QString dica(const std::optional<PlanoImportacao::Item>& item, bool oculto);

// The notices under the preview, in order.
std::optional<QString> avisoSemPM(int linhas);
std::optional<QString> avisoSemTaxa(int linhas);
QString avisoSoma();

// "PETR4 — reason", or the reason alone for a row of no asset ("-").
QString linhaIgnorada(const LinhaIgnorada& linha);

// The result's count rows, in order, only those that show.
enum class CorNumero { primaria, ganho, perda, alerta };
struct LinhaResultado {
    QString titulo;
    qint64 valor;
    CorNumero cor;
    bool operator==(const LinhaResultado&) const = default;
};
QList<LinhaResultado> linhasResultado(const ResultadoImportacao& resultado);

} // namespace TextosImportacao
