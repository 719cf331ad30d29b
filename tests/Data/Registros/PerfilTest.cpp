/*
 * Covers three small types: the account profile, the notifications answer and the contact
 * subjects. Profile and notifications are read as a whole, so one wrong type fails the record
 * instead of emptying a field. Both are also written and read back, and the subjects are checked
 * against their raw texts and labels.
 */
#include "Registros/Perfil.h"

#include "Registros/AssuntoContato.h"
#include "Registros/Notificacoes.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

TEST(PerfilConta, EveryFieldIsAnOptionalText)
{
    const auto vazio = lerOk<PerfilConta>(R"({})");
    EXPECT_EQ(vazio, PerfilConta {});
    EXPECT_EQ(escritoOk(vazio), json(R"({})"));

    const auto cheio = lerOk<PerfilConta>(R"({"nome": "Ana Souza", "email_contato": "ana@example.com",
        "telefone": "+55 11 99999-0000", "email_login": "ana@example.com", "plano": "pro"})");
    EXPECT_EQ(cheio.plano, u"pro");
    EXPECT_EQ(lerOk<PerfilConta>(Json::codificar(cheio)->constData()), cheio);
    // A null nome equals an absent one, so the record matches one built with the plan alone.
    EXPECT_EQ(lerOk<PerfilConta>(R"({"nome": null, "plano": "free"})"),
        (PerfilConta { .plano = QStringLiteral("free") }));

    // A null body fails here as well: null is accepted for a field, not for the record.
    for (const char* ruim : { R"({"telefone": 11})", R"({"nome": ["Ana"]})", R"([])", R"(null)" })
        EXPECT_FALSE(Json::ler<PerfilConta>(json(ruim))) << ruim;
}

TEST(PerfilConta, FirstNameSplitsAtPlainSpacesOnly)
{
    // Only the plain space separates names. Leading spaces are skipped, a tab or a no-break space
    // stays inside the first name, and a text of nothing but spaces gives no name instead of an
    // empty one.
    struct Caso {
        std::optional<QString> nome;
        std::optional<QString> primeiro;
    } casos[] = {
        { std::nullopt, std::nullopt },
        { QString(), std::nullopt },
        { QStringLiteral("   "), std::nullopt },
        { QStringLiteral("Ana"), QStringLiteral("Ana") },
        { QStringLiteral("  Ana  Souza "), QStringLiteral("Ana") },
        { QStringLiteral("Ana\tSouza"), QStringLiteral("Ana\tSouza") },
        { QStringLiteral("Ana\u00a0Souza Lima"), QStringLiteral("Ana\u00a0Souza") },
        { QStringLiteral("José da Silva"), QStringLiteral("José") },
    };
    for (const auto& c : casos)
        EXPECT_EQ((PerfilConta { .nome = c.nome }).primeiroNome(), c.primeiro)
            << c.nome.value_or(QString()).toStdString();
}

TEST(NotificacoesResposta, ListReadsAsAWholeAndIdsKeepTheirText)
{
    // Ids may come as numbers or as text and are held as text, so 42 becomes "42".
    const auto r = lerOk<NotificacoesResposta>(
        R"({"notificacoes": [{"id": 42, "artigo_id": "a-9", "ticker": "PETR4"}, {"id": "7", "artigo_id": 9}]})");
    ASSERT_EQ(r.notificacoes.size(), 2);
    EXPECT_EQ(r.notificacoes[0].id.texto, u"42");
    EXPECT_EQ(r.notificacoes[1].artigo_id, Json::TextoOuNumero { QStringLiteral("9") });
    // The number 7 and the text "7" must give the same id.
    EXPECT_EQ(r.notificacoes[1].id, lerOk<NotificacoesResposta::Notificacao>(R"({"id": 7})").id);
    // Ids are written as text even when they were read as numbers, which still reads back equal.
    EXPECT_EQ(escritoOk(r), json(R"({"notificacoes": [{"id": "42", "artigo_id": "a-9", "ticker": "PETR4"},
                                                     {"id": "7", "artigo_id": "9"}]})"));
    EXPECT_EQ(lerOk<NotificacoesResposta>(Json::codificar(r)->constData()), r);

    EXPECT_TRUE(lerOk<NotificacoesResposta>(R"({"notificacoes": []})").notificacoes.isEmpty());
    EXPECT_EQ(escritoOk(NotificacoesResposta {}), json(R"({"notificacoes": []})"));

    // One bad item fails the list, also when a good one precedes it. An id has to be text or a
    // whole number, so null, 1.5 and true are refused, and artigo_id may be missing but not
    // malformed.
    for (const char* ruim : {
             R"({})",
             R"({"notificacoes": null})",
             R"({"notificacoes": {}})",
             R"({"notificacoes": [{"id": 1}, {"ticker": "PETR4"}]})",
             R"({"notificacoes": [{"id": null}]})",
             R"({"notificacoes": [{"id": 1.5}]})",
             R"({"notificacoes": [{"id": true}]})",
             R"({"notificacoes": [{"id": 1, "artigo_id": 2.5}]})",
             R"({"notificacoes": [{"id": 1, "artigo_id": {}}]})",
             R"({"notificacoes": [{"id": 1, "ticker": 3}]})",
         }) {
        EXPECT_FALSE(Json::ler<NotificacoesResposta>(json(ruim))) << ruim;
    }
}

TEST(AssuntoContato, RawTextsAndLabels)
{
    // The raw texts are Portuguese and the labels English. The accents make the UTF-8 conversions
    // below necessary.
    struct Caso {
        AssuntoContato assunto;
        const char* raw;
        const char* rotulo;
    } casos[] = {
        { AssuntoContato::duvida, "Dúvida técnica", "Technical question" },
        { AssuntoContato::conta, "Problema na conta", "Account problem" },
        { AssuntoContato::sugestao, "Sugestão", "Suggestion" },
        { AssuntoContato::outro, "Parceria / outro", "Partnership / other" },
    };
    int i = 0;
    for (const auto& c : casos) {
        EXPECT_EQ(AssuntoContato::todos()[i++], c.assunto);
        EXPECT_EQ(c.assunto.rawValue(), QString::fromUtf8(c.raw));
        EXPECT_EQ(c.assunto.id(), QString::fromUtf8(c.raw));
        EXPECT_EQ(c.assunto.rotulo(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(AssuntoContato::deRawValue(QString::fromUtf8(c.raw)), c.assunto);
    }
    // Matching is exact: a lost accent, a small first letter, a leading space or a label finds no
    // subject.
    for (const char* outro : { "Sugestao", "Technical question", "sugestão", " Sugestão", "" })
        EXPECT_EQ(AssuntoContato::deRawValue(QString::fromUtf8(outro)), std::nullopt) << outro;
}

} // namespace
