/*
 * Derives the name, value and daily change of a position from its stored fields, without changing
 * them. The kind of asset decides where the name appears and whether a daily change exists.
 */
#include "Registros/Ativo.h"

#include <cmath>

std::optional<QString> Ativo::nomeExibicao() const
{
    if (!nome || nome->isEmpty())
        return std::nullopt;
    // Full, locale-independent upper-casing: a name that is the ticker in
    // other letter case says nothing new.
    if (nome->toUpper() == ticker.toUpper())
        return std::nullopt;
    return nome;
}

std::optional<QString> Ativo::subtitulo() const
{
    switch (tipoCadastro().caso()) {
    case TipoCadastro::bolsa:
    case TipoCadastro::cripto:
        return nomeExibicao();
    case TipoCadastro::rendaFixa:
    case TipoCadastro::fundos:
    case TipoCadastro::outros:
        break;
    }
    return std::nullopt;
}

QString Ativo::nomeNaLista() const
{
    // The kinds that get their name here get no subtitulo, so a row does not show the name twice.
    switch (tipoCadastro().caso()) {
    case TipoCadastro::rendaFixa:
    case TipoCadastro::fundos:
    case TipoCadastro::outros:
        return nomeExibicao().value_or(ticker);
    case TipoCadastro::bolsa:
    case TipoCadastro::cripto:
        break;
    }
    return ticker;
}

std::optional<double> Ativo::varDia() const
{
    // An empty preco_fonte passes the check below and counts as live.
    if (tipoCadastro() != TipoCadastro::bolsa || !varPct)
        return std::nullopt;
    // A stale price (closing or manual) has no change of its own today.
    if (preco_fonte && *preco_fonte != u"live")
        return std::nullopt;
    return varPct;
}

double Ativo::valorPosicao() const
{
    if (valorAtual)
        return *valorAtual;
    return qtd.value_or(0) * (preco ? *preco : pm.value_or(0));
}

double Ativo::variacaoDiaReais() const
{
    const std::optional<double> v = varDia();
    // At -100 the divisor below would be 0; the negated comparison also turns away NaN.
    if (!v || !(*v > -100))
        return 0;
    const double base = valorPosicao();
    // The base already contains today's change, so dividing recovers yesterday's value: 1100 at
    // +10 percent was 1000, which gives 100 and not 110.
    return base - base / (1 + *v / 100);
}
