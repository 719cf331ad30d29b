#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// The error of every portfolio operation that goes to the API or is refused
// locally. Its description is the one line of error text the user reads.
class ApiErro final {
public:
    // The server (or a local check standing in for it) refused the request.
    struct Http {
        int status = 0;
        std::optional<QString> mensagem; // a sentence for the user, never a code
        std::optional<QString> codigo; // the server's machine code, known or not

        bool operator==(const Http&) const = default;
    };

    // The operation needs the account on the server and the mode has none.
    struct SomenteLeitura {
        bool operator==(const SomenteLeitura&) const = default;
    };

    ApiErro(Http h) : m_caso(std::move(h)) { }
    ApiErro(SomenteLeitura s) : m_caso(s) { }

    static ApiErro http(int status, std::optional<QString> mensagem = std::nullopt,
        std::optional<QString> codigo = std::nullopt)
    {
        return Http { status, std::move(mensagem), std::move(codigo) };
    }
    static ApiErro somenteLeitura() { return SomenteLeitura {}; }

    bool ehHttp() const { return std::holds_alternative<Http>(m_caso); }
    bool ehSomenteLeitura() const { return std::holds_alternative<SomenteLeitura>(m_caso); }
    // The values of the http case; null for the other one.
    const Http* comoHttp() const { return std::get_if<Http>(&m_caso); }

    // The HTTP status; empty for somenteLeitura, so it never matches a status rule.
    std::optional<int> status() const;
    std::optional<QString> mensagem() const;
    std::optional<QString> codigo() const;

    // The text shown to the user; never empty.
    QString errorDescription() const;

    // Whether a text has the form of a server code (lower-case letters,
    // numbers and "_", with at least one letter).
    static bool ehCodigo(QStringView texto);
    // The English message of a known server code.
    static std::optional<QString> mensagemDoCodigo(QStringView codigo);
    // The error of a failed answer, from its status and body. Never fails.
    static ApiErro daResposta(int status, const QByteArray& dados);

    bool operator==(const ApiErro&) const = default;

private:
    std::variant<Http, SomenteLeitura> m_caso;
};
