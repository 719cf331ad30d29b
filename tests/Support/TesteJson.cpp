/*
 * Parses the JSON literals of tests and prints Qt strings and JSON readably in GoogleTest
 * failures; a literal that does not parse fails the test and yields Undefined, which no valid JSON
 * gives.
 */
#include "TesteJson.h"

#include <gtest/gtest.h>

QJsonValue json(const char* texto)
{
    auto v = Json::analisar(QByteArray(texto));
    if (!v) {
        ADD_FAILURE() << "bad JSON literal in test: " << texto;
        return QJsonValue(QJsonValue::Undefined);
    }
    return v.valor();
}

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QByteArray& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QJsonValue& v, std::ostream* os)
{
    *os << Json::texto(v).toStdString();
}

void PrintTo(const QJsonObject& v, std::ostream* os)
{
    *os << Json::texto(QJsonValue(v)).toStdString();
}
