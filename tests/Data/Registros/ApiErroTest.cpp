/*
 * Pins down how a failed server answer becomes an ApiErro and then a sentence for the user.
 * ehCodigo tells a code from free text, mensagemDoCodigo turns known codes into messages, and
 * daResposta uses the body's fields to fill status, message and code. errorDescription then shows
 * the message or falls back on a fixed sentence. The tests take these steps in that order and end
 * with equality, on which the body table relies.
 */
#include "Registros/ApiErro.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

// The typographic apostrophe isn't ASCII, hence fromUtf8; the expected text must match it exactly.
const QString generica = QString::fromUtf8("The server didn’t answer. Try again in a moment.");

// A null pointer stands for an absent value, while "" gives a present, empty string. ApiErro's
// equality keeps the two apart, so the tables must as well.
std::optional<QString> texto(const char* s)
{
    if (!s)
        return std::nullopt;
    return QString::fromUtf8(s);
}

TEST(ApiErro, CodeFormIsLowerCaseLettersNumbersAndUnderscoreWithOneLetter)
{
    // Digits and underscores alone aren't enough: "1_2" has no letter and fails, "a" passes.
    // Letters and numbers are meant in the Unicode sense, so "ação_inválida" is a code, and one
    // capital, space, hyphen, dot or line break anywhere spoils it.
    struct Caso {
        const char* texto;
        bool codigo;
    } casos[] = {
        { "", false },
        { "_", false },
        { "__", false },
        { "123", false },
        { "1_2", false },
        { "a", true },
        { "rate_limit", true },
        { "erro_2fa_v3", true },
        { "ação_inválida", true },
        { "a\u0301", true }, // a + combining acute: one lower-case character
        { "x\u0663", true }, // an Arabic-Indic digit counts as a number
        { "Rate_limit", false },
        { "rate_Limit", false },
        { "rate limit", false },
        { "rate-limit", false },
        { "rate.limit", false },
        { " rate_limit", false },
        { "rate_limit\n", false },
        { "Ç", false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(ApiErro::ehCodigo(QString::fromUtf8(c.texto)), c.codigo) << c.texto;
}

TEST(ApiErro, ServerCodesMapToTheirMessagesExactly)
{
    // The lookup neither trims nor ignores case: " rate_limit" finds nothing here. The same
    // padding inside a body is harmless, because daResposta trims "error" before looking it up. A
    // null message means the code is unknown, and several codes may share one sentence.
    struct Caso {
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        { "perfil_falhou", "Couldn’t save your profile. Try again in a moment." },
        { "delete_auth_falhou", "Couldn’t delete your account. Try again in a moment." },
        { "news_query_failed", "Couldn’t load the news. Try again in a moment." },
        { "rate_limit", "Too many attempts. Wait a moment and try again." },
        { "ativo_nao_encontrado", "This asset isn’t in your portfolio anymore." },
        { "ticker_invalido", "This ticker doesn’t look right." },
        { "mensagem_invalida", "Check the message and try again." },
        { "assunto_invalido", "Check the message and try again." },
        { "email_service_unavailable", "Couldn’t send your message. Try again in a moment." },
        { "email_send_failed", "Couldn’t send your message. Try again in a moment." },
        { "unauthorized", "Sign in again to continue." },
        { "token_invalido", "Sign in again to continue." },
        { "patrimonio_invalido", "Enter a goal between R$ 1 and R$ 1 trillion." },
        { "alocacao_invalida", "Check the allocation goal and try again." },
        { "alocacao_classe_invalida", "Check the allocation goal and try again." },
        { "alocacao_valor_invalido", "Check the allocation goal and try again." },
        { "alocacao_soma", "The allocation goal has to add up to 100 percent." },
        { "sem_campos", "Couldn’t save your goal. Try again in a moment." },
        { "metas_falhou", "Couldn’t save your goal. Try again in a moment." },
        { "Rate_limit", nullptr },
        { " rate_limit", nullptr },
        { "rate_limit ", nullptr },
        { "codigo_desconhecido", nullptr },
        { "", nullptr },
    };
    for (const auto& c : casos)
        EXPECT_EQ(ApiErro::mensagemDoCodigo(QString::fromUtf8(c.codigo)), texto(c.mensagem)) << c.codigo;
}

TEST(ApiErro, FailedAnswerBodyGivesMessageAndCode)
{
    // "error" is trimmed first. If the rest has code form it becomes the code, and the message
    // comes from the lookup, which leaves "codigo_novo" with a code and no message; otherwise the
    // text itself is the message. A "code" string wins as the code and is kept untrimmed, as
    // "Outro Texto " shows, but brings no message of its own. Trimming takes spaces, tabs and
    // Unicode spaces but not a line break, so "Falhou\n" stays whole. Broken JSON, or JSON that
    // isn't an object, gives neither.
    struct Caso {
        const char* corpo;
        const char* mensagem;
        const char* codigo;
    } casos[] = {
        { R"({"error": "rate_limit"})", "Too many attempts. Wait a moment and try again.", "rate_limit" },
        { R"({"error": "codigo_novo"})", nullptr, "codigo_novo" },
        { R"({"error": "  Saldo insuficiente.\t"})", "Saldo insuficiente.", nullptr },
        { R"({"error": "Saldo insuficiente.", "code": "saldo"})", "Saldo insuficiente.", "saldo" },
        { R"({"error": "rate_limit", "code": "Outro Texto "})",
            "Too many attempts. Wait a moment and try again.", "Outro Texto " },
        { R"({"code": "rate_limit"})", nullptr, "rate_limit" },
        { R"({"error": 5})", nullptr, nullptr },
        { R"({"error": 5, "code": 7})", nullptr, nullptr },
        { R"({"error": "\ttoken_invalido "})", "Sign in again to continue.", "token_invalido" },
        { R"({"error": "   "})", nullptr, nullptr },
        { R"({"error": "rate limit"})", "rate limit", nullptr },
        { R"({"error": "Falhou\n"})", "Falhou\n", nullptr },
        { R"({"error": "\u00a0rate_limit\u3000"})", "Too many attempts. Wait a moment and try again.",
            "rate_limit" },
        { R"({"message": "Algo", "detail": "x"})", nullptr, nullptr },
        { R"(["rate_limit"])", nullptr, nullptr },
        { "", nullptr, nullptr },
        { "Bad Gateway", nullptr, nullptr },
        { "null", nullptr, nullptr },
        { R"("rate_limit")", nullptr, nullptr },
        { R"({"error": "rate_limit")", nullptr, nullptr },
    };
    for (const auto& c : casos) {
        const ApiErro e = ApiErro::daResposta(400, QByteArray(c.corpo));
        EXPECT_EQ(e, ApiErro::http(400, texto(c.mensagem), texto(c.codigo))) << c.corpo;
    }
    // The status comes from the argument, whatever the body says.
    EXPECT_EQ(ApiErro::daResposta(503, R"({"error": "rate_limit"})").status(), 503);
}

TEST(ApiErro, DescriptionIsTheMessageOrAFixedSentence)
{
    // Only the message counts. A 404 holding the code "rate_limit" but no message still gets the
    // generic sentence, since the lookup happens in daResposta and not here. An empty message
    // counts as none, and markup is passed on unchanged.
    struct Caso {
        ApiErro erro;
        QString texto;
    } casos[] = {
        { ApiErro::somenteLeitura(), QStringLiteral("Sign in to change your portfolio.") },
        { ApiErro::http(500), generica },
        { ApiErro::http(401), generica },
        { ApiErro::http(404, std::nullopt, QStringLiteral("rate_limit")), generica },
        { ApiErro::http(404, QString()), generica },
        { ApiErro::http(400, QStringLiteral("<b>Saldo</b> insuficiente")),
            QStringLiteral("<b>Saldo</b> insuficiente") },
        { ApiErro::daResposta(429, R"({"error": "rate_limit"})"),
            QStringLiteral("Too many attempts. Wait a moment and try again.") },
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.erro.errorDescription(), c.texto);
}

TEST(ApiErro, EqualityTakesCaseStatusMessageAndCode)
{
    const ApiErro base = ApiErro::http(400, QStringLiteral("m"), QStringLiteral("c"));
    EXPECT_EQ(base, ApiErro::http(400, QStringLiteral("m"), QStringLiteral("c")));
    EXPECT_NE(base, ApiErro::http(500, QStringLiteral("m"), QStringLiteral("c")));
    EXPECT_NE(base, ApiErro::http(400, QStringLiteral("m")));
    EXPECT_NE(base, ApiErro::http(400, std::nullopt, QStringLiteral("c")));
    // Absent and empty differ in equality although both are described by the same generic
    // sentence.
    EXPECT_NE(ApiErro::http(400), ApiErro::http(400, QString(), QString()));
    // Status 0 is still an HTTP error, not a way of writing the read-only case, which has no
    // status at all.
    EXPECT_NE(ApiErro::http(0), ApiErro::somenteLeitura());
    EXPECT_EQ(ApiErro::somenteLeitura(), ApiErro::somenteLeitura());

    EXPECT_EQ(ApiErro::somenteLeitura().status(), std::nullopt);
    EXPECT_EQ(base.status(), 400);
    EXPECT_EQ(base.codigo(), u"c");
    // The pointer is null for an error that isn't HTTP, so it has to be tested before use.
    ASSERT_NE(base.comoHttp(), nullptr);
    EXPECT_EQ(ApiErro::somenteLeitura().comoHttp(), nullptr);
}

} // namespace
