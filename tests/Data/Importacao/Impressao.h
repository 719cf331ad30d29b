/*
 * Supplies the PrintTo overloads that GoogleTest finds by argument-dependent lookup when it prints
 * a value, which is why each one sits in the namespace of its type. They are inline because
 * several test files include them.
 */
#pragma once

// Readable values in failure messages of the statement tests.

#include "Importacao/Importacao.h"
#include "Importacao/PlanilhaXLSX.h"
#include "Importacao/ZipLeve.h"

#include <ostream>

inline void PrintTo(const ErroImportacao& e, std::ostream* os)
{
    *os << "ErroImportacao(" << int(e.caso()) << ": " << e.errorDescription().toStdString();
    // Two semAtivos errors share one text and may differ only here.
    for (const LinhaIgnorada& l : e.ignoradas())
        *os << " [" << l.ticker.toStdString() << ": " << l.motivo.toStdString() << "]";
    *os << ")";
}

inline void PrintTo(const LinhaIgnorada& l, std::ostream* os)
{
    *os << "{" << l.ticker.toStdString() << ", " << l.motivo.toStdString() << "}";
}

// ∅ marks a missing name or class, which the tests tell apart from an empty one.
inline void PrintTo(const PreviaImportacao::Linha& l, std::ostream* os)
{
    *os << "{" << l.ticker.toStdString() << ", nome=" << l.nome.value_or(QStringLiteral("∅")).toStdString()
        << ", classe=" << l.classe.value_or(QStringLiteral("∅")).toStdString() << ", qtd=" << l.qtd
        << ", pm=" << l.pm << ", semTaxa=" << l.semTaxa << ", tesouro=" << l.tesouro << "}";
}

inline void PrintTo(const PlanoImportacao::Item& i, std::ostream* os)
{
    *os << "{" << i.ticker.toStdString() << ", " << rawValue(i.efeito).toStdString() << ", " << i.qtdAntes
        << "→" << i.qtdDepois << ", " << i.pmAntes << "→" << i.pmDepois << ", semPM=" << i.semPM
        << ", semTaxa=" << i.semTaxa << "}";
}

inline void PrintTo(const Celula& c, std::ostream* os)
{
    *os << (c.ehNumero() ? "numero(" : "texto(") << c.texto().toStdString() << ")";
}

namespace ZipLeve {
inline void PrintTo(Erro e, std::ostream* os)
{
    // Indexed by the enumerator's number: keep the order of the enum, and add a name with each new
    // value.
    const char* nomes[] = { "naoEZip", "corrompido", "naoSuportado", "grandeDemais" };
    *os << nomes[int(e)];
}
} // namespace ZipLeve
