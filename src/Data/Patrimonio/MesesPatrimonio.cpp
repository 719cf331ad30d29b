/*
 * Prepares the texts the month views print, either benchmark rows or a short month label. The rows
 * come from looking up each index for the month's key, and an index without a value is skipped.
 * Labels are stored untranslated and translated as each row is built.
 */
#include "Patrimonio/MesesPatrimonio.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"
#include "Patrimonio/PatrimonioDados.h"

#include <QCoreApplication>

namespace MesesPatrimonio {

QList<LinhaIndice> indicesDoMes(
    const EvolucaoResposta::Mes& mes, const std::optional<IndicesMensais>& indices)
{
    const auto data = mes.data();
    if (!data || !indices)
        return {};
    const Rentabilidade::ChaveMes chave = Rentabilidade::ChaveMes::de(*data);
    using Nome = IndicesMensais::Nome;
    // The order of this array is the order of the rows on screen.
    const struct {
        Nome nome;
        const char* rotulo;
    } ordem[] = {
        { Nome::cdi, QT_TRANSLATE_NOOP("MesesPatrimonio", "CDI in the month") },
        { Nome::ipca, QT_TRANSLATE_NOOP("MesesPatrimonio", "IPCA in the month") },
        { Nome::ibov, QT_TRANSLATE_NOOP("MesesPatrimonio", "Ibovespa in the month") },
    };
    QList<LinhaIndice> linhas;
    for (const auto& item : ordem) {
        const auto valor = indices->valor(item.nome, chave);
        // An absent value gives no row, whereas a value of 0 still gets one.
        if (!valor)
            continue;
        QString texto = Formato::percentual(valor->valor, 2, true);
        if (valor->parcial)
            texto += u' ' + QCoreApplication::translate("MesesPatrimonio", "(partial)");
        linhas.append(
            { QCoreApplication::translate("MesesPatrimonio", item.rotulo), texto, QStringLiteral("tinta") });
    }
    return linhas;
}

QList<LinhaIndice> indicesDoMes(const EvolucaoResposta::Mes& mes, const PatrimonioDados& dados)
{
    return indicesDoMes(mes, dados.indices());
}

QString rotuloMes(const Rentabilidade::ChaveMes& chave)
{
    const QDate dia = Fuso::diaEm(chave.data());
    QString nome = Formato::ptBR().monthName(dia.month(), QLocale::ShortFormat);
    // The locale's short name can end in a period, as in "mar.", which would otherwise stand
    // before the slash.
    nome.remove(u'.');
    // 2025 % 100 gives 25; the padding keeps 2005 as "05".
    return nome % u'/' % QString::asprintf("%02lld", static_cast<long long>(chave.ano % 100));
}

} // namespace MesesPatrimonio
