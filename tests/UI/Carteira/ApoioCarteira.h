#pragma once

#include "Calculos/Posicoes.h"
#include "Registros/Carteira.h"
#include "TesteJson.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// Small positions for the Portfolio page's tests: every figure given, so the
// texts they lead to are exact.
namespace Carteiras {

inline Ativo ativo(const char* ticker, const char* classe, double qtd, double pm, double preco)
{
    Ativo a;
    a.ticker = QString::fromUtf8(ticker);
    a.classe = QString::fromUtf8(classe);
    a.qtd = qtd;
    a.pm = pm;
    a.preco = preco;
    return a;
}

// A stock that moved `varPct` today on a live quote.
inline Ativo acao(const char* ticker, double qtd, double pm, double preco, std::optional<double> varPct = {})
{
    Ativo a = ativo(ticker, "Ações", qtd, pm, preco);
    a.varPct = varPct;
    a.preco_fonte = QStringLiteral("live");
    return a;
}

inline CarteiraResposta de(QList<Ativo> ativos)
{
    CarteiraResposta c;
    c.ativos = std::move(ativos);
    return c;
}

// The row of one position in a portfolio of `total` reais.
inline LinhaAtivo linha(const Ativo& a, double total = 10000)
{
    return LinhaAtivo(a, total);
}

// Texts from UTF-8 literals (the build refuses implicit conversions).
inline QStringList textos(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* t : lista)
        r.append(QString::fromUtf8(t));
    return r;
}

inline QSet<QString> conjunto(std::initializer_list<const char*> lista)
{
    const QStringList l = textos(lista);
    return QSet<QString>(l.cbegin(), l.cend());
}

} // namespace Carteiras
