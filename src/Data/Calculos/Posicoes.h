#pragma once

#include "Calculos/FiltroDecisao.h"
#include "Registros/Ativo.h"
#include "Registros/Carteira.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The asset record a row was made from, shared with the portfolio's list it
// came from rather than copied: a table of 500 rows then holds no second
// copy of 500 records (each some 1.5 KB), and a row reads its asset as the
// portfolio has it.
class RefAtivo {
public:
    // An empty asset.
    RefAtivo();
    // Asset `i` of `lista`, sharing it.
    RefAtivo(const QList<Ativo>& lista, qsizetype i) : m_lista(lista), m_i(i) { }

    const Ativo& operator*() const { return m_lista.at(m_i); }
    const Ativo* operator->() const { return &m_lista.at(m_i); }
    // Whether the record is the very one shared (no copy was made).
    bool mesmo(const Ativo& ativo) const { return &**this == &ativo; }

    bool operator==(const RefAtivo& o) const { return &**this == &*o || **this == *o; }

private:
    QList<Ativo> m_lista;
    qsizetype m_i = 0;
};

// One position with the figures the positions table, the inspectors and the
// exports show. Money in reais, percentages as numbers of percent; a field
// the server left out takes the fallback, a present one is used as sent.
struct LinhaAtivo {
    RefAtivo ativo;
    QString ticker;
    QString nome;
    QString titulo; // the name for fixed income, funds and others; else the ticker
    QString subtitulo;
    QString classe; // normalised: "Ações", "FIIs", … "Outros"
    double qtd = 0;
    double pm = 0;
    double preco = 0;
    double valor = 0;
    double investido = 0;
    double peso = 0; // of the whole portfolio
    double diaPct = 0;
    double diaReais = 0;
    bool temDia = false;
    double resultado = 0;
    double resultadoPct = 0;
    double proventos12m = 0;
    double yoc = 0;
    QList<Sinal> sinais; // high-severity first

    LinhaAtivo() = default;
    LinhaAtivo(const Ativo& ativo, double total);
    // Asset `i` of a portfolio's list, which the row shares.
    LinhaAtivo(const QList<Ativo>& ativos, qsizetype i, double total);

    const QString& id() const { return ticker; }

    // 0 with a high-severity signal, 1 with other signals, 2 without.
    int gravidade() const;
    // `resultadoPct`, or +∞ without an average price (last in forward order).
    double chaveValorizacao() const;
    // `diaPct`, or +∞ without a day change.
    double chaveHoje() const;

    bool operator==(const LinhaAtivo&) const = default;
};

// A sort key of the rows: what the table's columns and the orderings sort by.
enum class ChaveLinha {
    ticker,
    nome,
    titulo,
    classe,
    qtd,
    pm,
    preco,
    valor,
    investido,
    peso,
    diaPct,
    diaReais,
    resultado,
    resultadoPct,
    proventos12m,
    yoc,
    gravidade,
    chaveValorizacao,
    chaveHoje,
};

enum class SentidoOrdem { direta, reversa };

// One sort descriptor: a key and its direction. Texts compare as people
// read them (ignoring case, runs of digits by value).
struct ComparadorLinha {
    ChaveLinha chave = ChaveLinha::peso;
    SentidoOrdem sentido = SentidoOrdem::direta;

    // Negative when `a` comes first, positive when `b` does, 0 when tied.
    int comparar(const LinhaAtivo& a, const LinhaAtivo& b) const;

    bool operator==(const ComparadorLinha&) const = default;
};

// The rows of one class, in display order.
struct GrupoClasse {
    QString classe; // normalised, not the display name
    QList<LinhaAtivo> linhas;

    const QString& id() const { return classe; }
    bool operator==(const GrupoClasse&) const = default;
};

struct TotalClasse {
    QString classe;
    double valor = 0;
    double peso = 0;

    bool operator==(const TotalClasse&) const = default;
};

struct DetalheClasse {
    std::optional<GrupoClasse> grupo;
    QList<LinhaAtivo> maiores; // the five largest positions
    // The rows' own "Dividends 12m" added up (at today's quantities), so the
    // class's total is the total of its rows.
    double proventos12m = 0;

    bool operator==(const DetalheClasse&) const = default;
};

// The positions calculators. Classes come in a fixed order: "Ações", "FIIs",
// "ETFs", "BDRs", "Renda Fixa", "Fundos", "Cripto", "Outros", then any other
// name in text order.
namespace Posicoes {

QString classe(const Ativo& ativo);

// "Stocks", "REITs", "Fixed Income" …; an unknown class as it is.
QString nomeClasse(const QString& classe);

// What a row's "Dividends 12m" and "Yield on cost" are: figures at today's
// quantity, which the Dividends page's received amounts are not.
QString ajudaProventos12m();
QString ajudaYieldOnCost();

// The rows of `carteira`, filtered by class (exact), search text and
// decision filter, grouped by class and sorted inside each group by
// `ordem` (the first comparator that tells two rows apart decides; ties
// keep the answer's order). With the signals filter, high severity leads.
QList<GrupoClasse> grupos(const CarteiraResposta& carteira, const std::optional<QString>& classe,
    const QString& busca, std::optional<FiltroDecisao> decisao, const QList<ComparadorLinha>& ordem);

QList<TotalClasse> classes(const CarteiraResposta& carteira);

// Header and rows, cells separated by `separador` and written by
// `Planilha`, lines joined by "\n" with none at the end.
QString textoSeparado(const QList<LinhaAtivo>& linhas, bool oculto, QChar separador);
// The same, tab-separated: the copy of positions rows.
QString textoTabulado(const QList<LinhaAtivo>& linhas, bool oculto);

// "1234,57": no grouping, at most `casas` decimals, ties to even; "0" when
// the number cannot be written.
QString numeroPlanilha(double valor, int casas);

DetalheClasse detalheClasse(const CarteiraResposta& carteira, const QString& classe);

} // namespace Posicoes
