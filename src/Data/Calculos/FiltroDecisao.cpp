#include "Calculos/FiltroDecisao.h"

#include "Base/Enumeracao.h"
#include "Calculos/Posicoes.h"
#include "Calculos/ResumoLocal.h"
#include "Formato/Formato.h"

#include <QCoreApplication>

std::optional<FiltroDecisao> FiltroDecisao::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<FiltroDecisao>(texto);
}

QString FiltroDecisao::rawValue() const
{
    switch (m_caso) {
    case caindo:
        return QStringLiteral("caindo");
    case sinais:
        return QStringLiteral("sinais");
    case peso:
        return QStringLiteral("peso");
    case pmPendente:
        return QStringLiteral("pmPendente");
    }
    return {};
}

QString FiltroDecisao::titulo() const
{
    switch (m_caso) {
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
    switch (m_caso) {
    case caindo:
        return linha.temDia && linha.diaPct < 0;
    case sinais:
        return !linha.sinais.isEmpty();
    // The weight the user reads, to one decimal: 10.04 shows as 10,0 and is
    // not above 10. NaN and infinity come back unrounded.
    case peso:
        return Formato::arredondado(linha.peso, 1) > 10;
    case pmPendente:
        return !(linha.pm > 0);
    }
    return false;
}

QHash<FiltroDecisao, qsizetype> FiltroDecisao::contagens(const CarteiraResposta& carteira)
{
    QHash<FiltroDecisao, qsizetype> n;
    for (FiltroDecisao f : todos())
        n.insert(f, 0);
    const double total = ResumoLocal::patrimonio(carteira);
    for (const Ativo& a : carteira.ativos) {
        const LinhaAtivo linha(a, total);
        for (FiltroDecisao f : todos())
            if (f.passa(linha))
                ++n[f];
    }
    return n;
}
