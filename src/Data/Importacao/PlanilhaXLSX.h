#pragma once

#include "Base/Resultado.h"
#include "Importacao/ZipLeve.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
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
// The parts are parsed as streams (expat): a sheet's rows reach the caller
// one at a time, and the shared strings are read only as far as the cells
// ask for them.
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

// What one reading of a workbook may cost at most, counted over every part it
// parses; past any bound the reading fails with `grandeDemais`.
struct Limites {
    qint64 bytesXml; // XML handed to the parser (a part read twice counts twice)
    qint64 elementos; // elements started
    qint64 caracteres; // characters of the texts cells take, shared or written in the sheet
    qint64 abas = std::numeric_limits<qint64>::max(); // sheets the workbook lists
};

// A workbook opened to be read sheet by sheet. Opening checks the whole
// archive as `ZipLeve::indice` does and reads the sheet list and the
// relationships; each sheet is parsed when asked for.
class Livro final {
public:
    static Resultado<Livro, ZipLeve::Erro> abrir(
        const QByteArray& arquivo, std::optional<Limites> limites = std::nullopt);
    ~Livro();
    Livro(Livro&&) noexcept;
    Livro& operator=(Livro&&) noexcept;

    // The sheets the workbook lists and holds, in workbook order, and the
    // part each reads (several sheets may name one part).
    const QStringList& nomes() const;
    const QString& parte(qsizetype aba) const;

    // Hands the sheet's data rows to `destino` in sheet order, as they are
    // parsed, until it answers false. Fails only past the limits.
    using Destino = std::function<bool(Linha&& linha)>;
    Status<ZipLeve::Erro> ler(qsizetype aba, const Destino& destino);

private:
    struct Estado;
    explicit Livro(std::unique_ptr<Estado> estado);
    std::unique_ptr<Estado> m;
};

// Every sheet the workbook lists and holds, in workbook order, each read
// whole and without limits.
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
