/*
 * Sets up tests of the portfolio API with a signed-in client: the account service and the API
 * service share one spy, which wraps the real Qt client, and both talk to the same local server.
 * Time stands still at agora, which the account service reads through a callback, so a test that
 * changes the field moves the clock. The starting token expires one hour after that moment.
 */
#pragma once

#include "ClienteHTTPEspiao.h"
#include "Esperar.h"
#include "Segredo.h"
#include "Api/ApiCarteiraService.h"
#include "Rede/ClienteHTTPQt.h"
#include "Conta/ContaService.h"
#include "ServidorHTTPTeste.h"
#include "TesteJson.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// The API, the hosted backend and its authentication all served by one local
// server; a signed-in session whose token stays valid for the whole test.
class FixturaApi : public ::testing::Test {
protected:
    FixturaApi()
    {
        const Ambiente ambiente { servidor.base(), servidor.base(), QStringLiteral("sb_publishable_teste") };
        conta = std::make_unique<ContaService>(ambiente, espiao,
            std::make_unique<GuardaSessaoMemoria>(sessaoInicial()), [this] { return agora; });
        api = std::make_unique<ApiCarteiraService>(*conta, espiao);
    }

    Sessao sessaoInicial() const
    {
        return Sessao { QStringLiteral("acesso-1"), QStringLiteral("renovacao-1"), agora.addSecs(3600),
            QStringLiteral("u1"), QStringLiteral("ana@example.com") };
    }

    // A token answer of the authentication service.
    static RespostaTeste tokenNovo(const char* acesso = "acesso-2")
    {
        return RespostaTeste::json(200,
            QByteArray(R"({"access_token":")") + acesso
                + R"(","refresh_token":"renovacao-2","expires_in":3600})");
    }

    static RespostaTeste retida(RespostaTeste r)
    {
        r.retida = true;
        return r;
    }

    static ::testing::AssertionResult portador(const QByteArray& cabecalho, const char* token)
    {
        return mesmoSegredo(QString::fromUtf8(cabecalho), u"Bearer " + QString::fromLatin1(token));
    }

    // A body that is not a JSON object, malformed text included, gives an empty object instead of
    // failing here.
    static QJsonValue corpoJson(const QByteArray& corpo) { return QJsonDocument::fromJson(corpo).object(); }

    static const QString& tokenPath()
    {
        static const QString p = QStringLiteral("/auth/v1/token");
        return p;
    }

    // Declaration order matters: the constructor needs the clock, the server and the spy ready,
    // and destruction runs backwards, so api goes before conta, and conta before the spy and
    // client it was given.
    QDateTime agora = QDateTime(QDate(2026, 5, 4), QTime(15, 0), Qt::UTC);
    ServidorHTTPTeste servidor;
    ClienteHTTPQt cliente;
    ClienteHTTPEspiao espiao { cliente };
    std::unique_ptr<ContaService> conta;
    std::unique_ptr<ApiCarteiraService> api;
};

// Found by GoogleTest through the argument's namespace, so a failed expectation prints the
// description and, when there is one, the reading error's message.
inline void PrintTo(const FalhaServico& f, std::ostream* os)
{
    *os << "FalhaServico{" << f.descricao().toStdString();
    if (const auto* j = f.leitura())
        *os << " / " << j->mensagem().toStdString();
    *os << "}";
}
