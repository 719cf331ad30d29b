#pragma once

#include "Base/Json.h"

#include <QByteArray>
#include <QJsonValue>

#include <gtest/gtest.h>

#include <ostream>

// Parses a JSON literal of a test; any top-level value, null included.
QJsonValue json(const char* texto);

// Reads a literal as T; the test fails when it does not read.
template <class T>
T lerOk(const char* texto)
{
    auto lido = Json::ler<T>(json(texto));
    if (!lido) {
        ADD_FAILURE() << "did not read: " << texto << "\n  " << lido.erro().mensagem().toStdString();
        return T{};
    }
    return std::move(lido).valor();
}

// Writes a record and gives its JSON value (null when the writer refused).
template <class T>
QJsonValue escritoOk(const T& registro)
{
    auto escrito = Json::escrever(registro);
    if (!escrito) {
        ADD_FAILURE() << "writer refused: " << escrito.erro().mensagem().toStdString();
        return QJsonValue();
    }
    return escrito.valor();
}

// Printers so failures show readable values.
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& s, std::ostream* os);
void PrintTo(const QJsonValue& v, std::ostream* os);
void PrintTo(const QJsonObject& v, std::ostream* os);
