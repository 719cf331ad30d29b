/*
 * Keeps secret values out of test output while still saying what failed.
 */
#include "Segredo.h"

::testing::AssertionResult mesmoSegredo(const QString& obtido, const QString& esperado)
{
    if (obtido == esperado)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the secret differs from the one expected (values not shown)";
}

// googletest finds this overload through the argument's namespace when it prints a session; an
// absent user ID or email shows as "-".
void PrintTo(const Sessao& s, std::ostream* os)
{
    *os << "Sessao{tokens hidden, expiraEm=" << s.expiraEm.toString(Qt::ISODateWithMs).toStdString()
        << ", usuarioID=" << s.usuarioID.value_or(QStringLiteral("-")).toStdString()
        << ", email=" << s.email.value_or(QStringLiteral("-")).toStdString() << "}";
}
