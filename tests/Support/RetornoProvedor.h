#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>

// The callback a browser comes back to for the sign-in it was sent to begin
// at `aberta` (its own state included), carrying `codigo`.
inline QUrl retornoDoProvedor(const QUrl& aberta, const QString& codigo)
{
    const QString retorno = QUrlQuery(aberta).queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    return QUrl(retorno + QStringLiteral("&code=") + codigo);
}
