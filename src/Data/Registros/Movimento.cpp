#include "Registros/Movimento.h"

#include "Base/Enumeracao.h"
#include "Base/Fuso.h"

std::optional<Movimento::Tipo> Movimento::Tipo::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<Tipo>(texto);
}

QString Movimento::Tipo::rawValue() const
{
    return m_caso == compra ? QStringLiteral("compra") : QStringLiteral("venda");
}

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
