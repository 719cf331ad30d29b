#pragma once

#include "Base/Resultado.h"
#include "Importacao/ZipLeve.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// One cell value of a worksheet: text or number.
class Celula final {
public:
    static Celula deTexto(QString texto) { return Celula(std::move(texto)); }
    static Celula deNumero(double numero) { return Celula(numero); }

    bool ehTexto() const { return m_valor.index() == 0; }
    bool ehNumero() const { return m_valor.index() == 1; }
    // The text of a text cell (empty for a number).
    QString textoBruto() const;
    // The number of a numeric cell (0 for a text).
    double numero() const;

    // The cell as text: a whole number below 10^15 as its digits, another
    // number in its shortest round-trip form, a text as it is.
    QString texto() const;

    bool operator==(const Celula&) const = default;

private:
    explicit Celula(QString t) : m_valor(std::move(t)) {}
    explicit Celula(double d) : m_valor(d) {}

    std::variant<QString, double> m_valor;
};

// Reads the worksheets of an .xlsx workbook as rows keyed by header text.
// Only what a statement needs: text and numeric values, shared and inline
// strings, booleans. No styles, no formulas evaluated, no merged cells.
namespace PlanilhaXLSX {

using Linha = QHash<QString, Celula>;

struct Aba {
    QString nome;
    QList<Linha> linhas;

    bool operator==(const Aba&) const = default;
};

// Every sheet the workbook lists and holds, in workbook order.
Resultado<QList<Aba>, ZipLeve::Erro> abas(const QByteArray& arquivo);

// 0-based column of a reference such as B7; absent without leading capital
// letters, or past the last column a workbook can have (XFD).
std::optional<int> coluna(QStringView referencia);

inline constexpr int ultimaColuna = 16383; // XFD

// The data rows of one worksheet part, keyed by the texts of its header row.
QList<Linha> lerFolha(const QByteArray& xml, const QStringList& textos);

// The strings of the shared-strings part, in order.
QStringList lerTextosCompartilhados(const QByteArray& xml);

} // namespace PlanilhaXLSX
