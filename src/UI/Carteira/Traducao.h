#pragma once

#include <QCoreApplication>
#include <QString>

// The Portfolio page's own texts, looked up for translation in one context.
inline QString trCarteira(const char* texto)
{
    return QCoreApplication::translate("Carteira", texto);
}
