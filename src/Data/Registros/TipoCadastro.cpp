/*
 * Maps the server's class names to registration kinds and gives each kind its translated title.
 * Names are compared exactly, case included: "cripto" in lower case falls through to `bolsa`, as a
 * missing class does.
 */
#include "Registros/TipoCadastro.h"

#include <QCoreApplication>

TipoCadastro TipoCadastro::deClasse(const std::optional<QString>& classe)
{
    if (!classe)
        return bolsa;
    const QString& c = *classe;
    if (c == u"Renda Fixa" || c == u"Renda fixa")
        return rendaFixa;
    if (c == u"Fundos")
        return fundos;
    // Cash has no kind of its own and shares this one.
    if (c == u"Outros" || c == u"Caixa")
        return outros;
    if (c == u"Cripto")
        return cripto;
    return bolsa;
}

QString TipoCadastro::titulo() const
{
    switch (caso()) {
    case bolsa: return QCoreApplication::translate("TipoCadastro", "Stocks and REITs");
    case rendaFixa: return QCoreApplication::translate("TipoCadastro", "Fixed Income");
    case fundos: return QCoreApplication::translate("TipoCadastro", "Funds");
    case outros: return QCoreApplication::translate("TipoCadastro", "Other");
    case cripto: return QCoreApplication::translate("TipoCadastro", "Crypto");
    }
    return {};
}
