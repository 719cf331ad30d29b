/*
 * Builds text keys that change when an input of a load changes. Both keys start from the same
 * rendering of the update time, which does not depend on the locale, and append the remaining
 * inputs.
 */
#include "Patrimonio/ChavesPatrimonio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <array>
#include <charconv>

namespace ChavesPatrimonio {

QString tempo(const std::optional<QDateTime>& atualizadoEm)
{
    // Dividing as a double keeps the milliseconds: 1763416800500 gives 1763416800.5.
    const double segundos
        = atualizadoEm && atualizadoEm->isValid() ? double(atualizadoEm->toMSecsSinceEpoch()) / 1000.0 : 0.0;
    std::array<char, 64> texto {};
    const auto [fim, erro] = std::to_chars(texto.data(), texto.data() + texto.size(), segundos,
        std::chars_format::fixed);
    QString s = erro == std::errc() ? QString::fromLatin1(texto.data(), fim - texto.data()) : QStringLiteral("0");
    // Whole seconds come out without a point, so 1763416800 becomes "1763416800.0".
    if (!s.contains(u'.'))
        s += QStringLiteral(".0");
    return s;
}

QString evolucao(PeriodoEvolucao periodo, const std::optional<QDateTime>& atualizadoEm, CarteiraStore::Modo modo)
{
    return QStringList { periodo.rawValue(), tempo(atualizadoEm), modo.rawValue() }.join(u'-');
}

QString composicao(const std::optional<QDateTime>& atualizadoEm, CarteiraStore::Modo modo,
    const std::optional<MetasCarteira>& metas)
{
    QString alvos;
    if (metas) {
        // A QMap walks its keys in ascending order; JSON keeps any class name
        // apart from the separators.
        QJsonArray pares;
        for (auto it = metas->alocacao.cbegin(); it != metas->alocacao.cend(); ++it)
            pares.append(QJsonArray { it.key(), it.value() });
        // Goals with no targets give "[]" and absent goals give nothing, so the two have different
        // keys.
        alvos = QString::fromUtf8(QJsonDocument(pares).toJson(QJsonDocument::Compact));
    }
    return QStringList { tempo(atualizadoEm), modo.rawValue(), alvos }.join(u'-');
}

} // namespace ChavesPatrimonio
