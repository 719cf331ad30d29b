/*
 * Builds the JSON body that registers a transaction. An instant is first reduced to its São Paulo
 * day, then written with zero padding, so 5 March 2024 becomes 2024-03-05.
 */
#include "Registros/Movimento.h"

#include "Base/Fuso.h"

QString Movimento::dia(const QDateTime& instante)
{
    return dia(Fuso::diaEm(instante));
}

QString Movimento::dia(QDate d)
{
    // Fixed digits, not the locale's: the server reads this text.
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

QJsonObject Movimento::corpo() const
{
    return QJsonObject{
        {QStringLiteral("ticker"), ticker.toUpper()},
        {QStringLiteral("tipo"), tipo.rawValue()},
        {QStringLiteral("qtd"), quantidade},
        {QStringLiteral("preco"), preco},
        {QStringLiteral("data"), dia(data)},
    };
}
