#pragma once

#include "Base/Resultado.h"
#include "Importacao/ZipLeve.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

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
    explicit Celula(QString t) : m_valor(std::move(t)) { }
    explicit Celula(double d) : m_valor(d) { }

    std::variant<QString, double> m_valor;
};

// Reads the worksheets of an .xlsx workbook as rows keyed by header text.
// Only what a statement needs: text and numeric values, shared and inline
// strings, booleans. No styles, no formulas evaluated, no merged cells.
namespace PlanilhaXLSX {

// One data row: header text to cell, for the columns that hold a cell. A row
// has few columns, so a flat list whose names share the header's strings.
class Linha final {
public:
    using Par = std::pair<QString, Celula>;

    Linha() = default;
    Linha(std::initializer_list<Par> pares);
    // From pairs whose names are already distinct.
    static Linha deParesDistintos(std::vector<Par> pares);

    // The cell under a header text; null when the row has none there.
    const Celula* celula(QStringView nome) const;
    bool contains(QStringView nome) const { return celula(nome) != nullptr; }
    // Sets the cell under a name, replacing one already there.
    void insert(const QString& nome, Celula celula);

    qsizetype size() const { return qsizetype(m_pares.size()); }
    bool isEmpty() const { return m_pares.empty(); }
    std::vector<Par>::const_iterator begin() const { return m_pares.begin(); }
    std::vector<Par>::const_iterator end() const { return m_pares.end(); }

    // Same names with equal cells, in any order.
    friend bool operator==(const Linha& a, const Linha& b);

private:
    std::vector<Par> m_pares;
};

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
