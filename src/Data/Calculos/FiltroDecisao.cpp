/*
 * Gives each decision filter its translated title and its test on a portfolio row, and counts the
 * assets that pass each filter. Counting builds one row per asset from the portfolio's net worth
 * and puts it through that same test, so the counts follow any change made to a filter's rule.
 */
#include "Calculos/FiltroDecisao.h"

#include "Calculos/Posicoes.h"
#include "Calculos/Resumo.h"
#include "Formato/Formato.h"

#include <QCoreApplication>

QString FiltroDecisao::titulo() const
{
    switch (caso()) {
    case caindo:
        return QCoreApplication::translate("FiltroDecisao", "Falling today");
    case sinais:
        return QCoreApplication::translate("FiltroDecisao", "With signals");
    case peso:
        return QCoreApplication::translate("FiltroDecisao", "Weight above 10%");
    case pmPendente:
        return QCoreApplication::translate("FiltroDecisao", "Average price missing");
    }
    return {};
}

bool FiltroDecisao::passa(const LinhaAtivo& linha) const
{
    switch (caso()) {
    case caindo:
        // A row without a day change fails, whatever its percentage field holds.
        return linha.temDia && linha.diaPct < 0;
    case sinais:
        return !linha.sinais.isEmpty();
    // The weight the user reads, to one decimal: 10.04 shows as 10,0 and is
    // not above 10. NaN and infinity come back unrounded.
    case peso:
        return Formato::arredondado(linha.peso, 1) > 10;
    case pmPendente:
        // The negation also catches a negative average price and NaN, not just zero.
        return !(linha.pm > 0);
    }
    return false;
}

QHash<FiltroDecisao, qsizetype> FiltroDecisao::contagens(const CarteiraResposta& carteira)
{
    QHash<FiltroDecisao, qsizetype> n;
    // Starting at zero gives a filter that no asset passes an entry of its own.
    for (FiltroDecisao f : todos())
        n.insert(f, 0);
    const double total = Resumo::patrimonio(carteira);
    for (qsizetype i = 0; i < carteira.ativos.size(); ++i) {
        const LinhaAtivo linha(carteira.ativos, i, total);
        // The filters are independent, so one asset may count in several and the counts can add up
        // to more than the number of assets.
        for (FiltroDecisao f : todos())
            if (f.passa(linha))
                ++n[f];
    }
    return n;
}
