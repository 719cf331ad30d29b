/*
 * Turns a failure of the account service into one of the causes this type holds, and finds the
 * line shown for whichever cause is held. The constructor starts from an invalid answer and
 * replaces it when the failure carries a cause of its own; descricao() hands the held value to the
 * matching descricaoDe.
 */
#include "Api/FalhaServico.h"

#include <QCoreApplication>

FalhaServico::FalhaServico(const FalhaConta& f) : causa(ContaErro::de(ContaErro::Caso::respostaInvalida))
{
    if (const ContaErro* c = f.conta())
        causa = *c;
    else if (const ErroHTTP* t = f.transporte())
        causa = *t;
    // A browser that would not open belongs to provider sign-in, never to a
    // token asked for by a request; it reads as an unusable answer.
}

bool FalhaServico::ehStatus(std::initializer_list<int> status) const
{
    const ApiErro* e = api();
    // A refusal that carries no status matches nothing, and neither does an empty list.
    if (!e || !e->status())
        return false;
    for (int s : status)
        if (*e->status() == s)
            return true;
    return false;
}

namespace {

QString descricaoDe(const ApiErro& e)
{
    return e.errorDescription();
}
QString descricaoDe(const ContaErro& e)
{
    return e.descricao();
}
QString descricaoDe(const ErroHTTP& e)
{
    return e.descricao();
}
QString descricaoDe(const ErroImportacao& e)
{
    return e.errorDescription();
}
QString descricaoDe(const CarteiraServiceError&)
{
    return QCoreApplication::translate("FalhaServico", "The demo data couldn’t be loaded.");
}
QString descricaoDe(const Json::Erro& e)
{
    // Codec<double>::escrever raises this kind, so the wording speaks of writing; the other kinds
    // get the wording for reading.
    if (e.tipo == Json::Erro::Tipo::numeroNaoFinito)
        return QCoreApplication::translate(
            "FalhaServico", "The data couldn’t be written because it isn’t in the correct format.");
    return QCoreApplication::translate(
        "FalhaServico", "The data couldn’t be read because it isn’t in the correct format.");
}

} // namespace

QString FalhaServico::descricao() const
{
    // Each alternative of the variant needs a descricaoDe that accepts it, or this does not
    // compile.
    return std::visit([](const auto& e) { return descricaoDe(e); }, causa);
}
