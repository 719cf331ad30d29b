// The pure rules of the settings panes, as tables of cases.

#include "Ajustes/AccountSettingsPane.h"
#include "Ajustes/DocumentosCarteira.h"
#include "Ajustes/ExcluirConta.h"
#include "Ajustes/NotificationsSettingsPane.h"
#include "Ajustes/SupportSettingsPane.h"
#include "Ajustes/Telefone.h"
#include "DovaKitConfig.h"

#include <gtest/gtest.h>

namespace {

using Chave = PrefNotificacoes::Chave;
using Modo = CarteiraStore::Modo;

// The mask grows with the digits. The bracket opens at the first, closes only once a third
// arrives, and the hyphen waits for the seventh. Up to ten digits split 4-4 after the area code.
// The eleventh moves the hyphen one place right, from (44) 9999-9999 to (44) 99999-9999.
TEST(TelefoneTest, MasksTheDigitsAsTheyAreTyped)
{
    struct Caso {
        const char16_t* entrada;
        const char16_t* mascara;
    };
    // Only a leading +55 is taken off. "+1 555 0100" keeps its 1, so 15550100 gives area code 15,
    // then 5501-00. "55 44 99999 9999" has thirteen digits, and the first eleven, 55449999999, are
    // laid out as (55) 44999-9999.
    const Caso casos[] = {
        { u"", u"" },
        { u"abc", u"" },
        { u"4", u"(4" },
        { u"44", u"(44" },
        { u"449", u"(44) 9" },
        { u"449999", u"(44) 9999" },
        { u"4499999", u"(44) 9999-9" },
        { u"4499999999", u"(44) 9999-9999" },
        { u"44999999999", u"(44) 99999-9999" },
        // Every number after the eleventh is dropped.
        { u"449999999991234", u"(44) 99999-9999" },
        // Masking a masked text gives it back; typing a letter changes nothing.
        { u"(44) 99999-9999", u"(44) 99999-9999" },
        { u"(44) 9999-9x", u"(44) 9999-9" },
        // Pasted in its international form, the country code goes.
        { u"+55 44 99999-9999", u"(44) 99999-9999" },
        { u"+55 (44) 3333-4444", u"(44) 3333-4444" },
        { u"Tel: +55 44 9999", u"(44) 9999" },
        // Without the "+" the digits are taken as written: 55 is an area code too.
        { u"55 44 99999 9999", u"(55) 44999-9999" },
        // A "+" inside the number is no country code.
        { u"4+55 9", u"(45) 59" },
        { u"+1 555 0100", u"(15) 5501-00" },
        // Only decimal digits count, of any script, written as ASCII.
        { u"\u00BD 4\u2167 4", u"(44" },
        { u"\u0664\u0664\u0669", u"(44) 9" },
        { u"\uFF14\uFF14", u"(44" },
    };
    // Each text is also masked twice. The second pass must ignore the brackets, space and hyphen
    // the first one added. The output holds no "+", so a 55 kept as an area code is not taken for
    // a country code on the way back.
    for (const Caso& c : casos) {
        const QString entrada = QString::fromUtf16(c.entrada);
        SCOPED_TRACE(entrada.toStdString());
        EXPECT_EQ(Telefone::mascara(entrada), QString::fromUtf16(c.mascara));
        EXPECT_EQ(Telefone::mascara(Telefone::mascara(entrada)), Telefone::mascara(entrada));
    }
    // The digits compared for a change have no limit.
    EXPECT_EQ(Telefone::numeros(u"(44) 99999-9999 123"), QStringLiteral("44999999999123"));
    // The country code goes here as well, so the international and the local form of one number
    // give the same eleven digits and do not count as a change.
    EXPECT_EQ(Telefone::numeros(u"+55 44 99999-9999"), QStringLiteral("44999999999"));
}

TEST(DocumentosCarteiraTest, OnlyTheExactPrivacyAndTermsPathsBecomeTheProgramsDocuments)
{
    // The host comes from the configuration, so the expectations hold for whichever site the
    // program is set to use.
    const QUrl site = DovaKitConfig::siteBase();
    EXPECT_EQ(DocumentosCarteira::termos().host(), site.host());
    EXPECT_EQ(DocumentosCarteira::termos().path(), QStringLiteral("/carteira/termos"));
    EXPECT_EQ(DocumentosCarteira::privacidade().path(), QStringLiteral("/carteira/privacidade"));

    // The path is joined to the site as text before parsing, so the "?v=2" of the last link
    // becomes a query. Set as a path, the question mark would be escaped and that link would test
    // something else.
    const auto link = [&](const char* caminho) {
        return DovaAboutInfo::Link { QString::fromUtf8(caminho), QStringLiteral("doc.text"),
            QUrl(site.toString() + QString::fromUtf8(caminho)) };
    };
    const QList<DovaAboutInfo::Link> entrada { link("/carteira"), link("/privacidade"), link("/termos"),
        link("/privacidade/"), link("/termos/antigos"), link("/suporte"), link("/termos?v=2") };
    const QList<DovaAboutInfo::Link> saida = DocumentosCarteira::links(entrada);
    // The loop below indexes both lists by the position in the result, so a different size has to
    // stop the test here.
    ASSERT_EQ(saida.size(), entrada.size());
    // Only positions 1, 2 and 6 change. A trailing slash or a longer path is another page and
    // keeps its own address. A query does not count in the match, and it is gone from the result:
    // "/termos?v=2" becomes the plain terms document.
    const QList<QUrl> esperadas { entrada[0].url, DocumentosCarteira::privacidade(), DocumentosCarteira::termos(),
        entrada[3].url, entrada[4].url, entrada[5].url, DocumentosCarteira::termos() };
    for (qsizetype i = 0; i < saida.size(); ++i) {
        SCOPED_TRACE(entrada[i].title.toStdString());
        EXPECT_EQ(saida[i].url, esperadas[i]);
        // Replacing the address must leave the title and the symbol as they came.
        EXPECT_EQ(saida[i].title, entrada[i].title);
        EXPECT_EQ(saida[i].systemImage, entrada[i].systemImage);
    }
}

// One problem is told at a time. A pair that is both short and different gets the length message,
// and the match is looked at only from eight characters on.
TEST(AccountSettingsPaneTest, CreatingAnAccountChecksTheLengthFirstThenTheMatch)
{
    struct Caso {
        const char16_t* senha;
        const char16_t* confirmacao;
        const char* problema; // null: none
    };
    // Length is counted in characters as the user sees them, not in code units. Seven accented
    // letters are fourteen code units and still too short, while eight flags are thirty-two and
    // just enough. The match is exact: a space at the end of the confirmation is a difference, not
    // something to trim.
    const Caso casos[] = {
        { u"", u"", "At least 8 characters." },
        { u"1234567", u"1234567", "At least 8 characters." },
        // Short and different: the length is told first.
        { u"1234567", u"x", "At least 8 characters." },
        { u"12345678", u"12345679", "The passwords don’t match." },
        { u"12345678", u"12345678 ", "The passwords don’t match." },
        { u"12345678", u"12345678", nullptr },
        // Seven letters with combining accents are seven characters.
        { u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
            "At least 8 characters." },
        // Eight flags are eight, though each is four code units.
        { u"🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷", u"🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷🇧🇷", nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.senha).toStdString());
        const auto problema
            = AccountSettingsPane::problemaCadastro(QString::fromUtf16(c.senha), QString::fromUtf16(c.confirmacao));
        // An accepted pair must give no problem at all. An empty message would not do.
        if (c.problema)
            EXPECT_EQ(problema, QString::fromUtf8(c.problema));
        else
            EXPECT_FALSE(problema);
    }
}

// Spaces and tabs around the word are dropped and case is ignored, but nothing inside the word is
// forgiven. QString::trimmed() alone would not keep this rule, since it removes line breaks too
// and would accept "EXCLUIR\n".
TEST(ExcluirContaTest, TheTypedWordMatchesWhateverItsCaseAndTheSpacesAroundIt)
{
    struct Caso {
        const char16_t* digitado;
        bool confere;
    };
    const Caso casos[] = {
        { u"EXCLUIR", true },
        { u"excluir", true },
        { u"Excluir", true },
        { u"  excluir\t", true },
        { u"", false },
        { u"EXCLUI", false },
        { u"EXCLUIR.", false },
        { u"EX CLUIR", false },
        // A line break is no space around the word.
        { u"EXCLUIR\n", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.digitado).toStdString());
        EXPECT_EQ(ExcluirConta::palavraConfere(QString::fromUtf16(c.digitado)), c.confere);
    }
}

// The two functions measure different texts. The counter takes the message as typed, while the
// check trims spaces and line breaks at both ends first and then wants 1 to 2000 characters. They
// can therefore disagree in both directions: 5/2000 cannot be sent and 2004/2000 can.
TEST(SupportSettingsPaneTest, TheCounterCountsWhatIsTypedAndTheCheckWhatIsSent)
{
    struct Caso {
        QString mensagem;
        const char* contador;
        bool valida;
    };
    // Exactly at the limit, so one more letter is the smallest message that is too long.
    const QString limite(2000, u'a');
    // In the row with both ends padded, two line breaks, 2000 letters and two spaces count as
    // 2004, and trimming leaves the 2000 allowed. In the last row a flag, a thumb with a skin tone
    // and an accented letter take ten code units but count as three.
    const Caso casos[] = {
        { QString(), "0/2000", false },
        { QStringLiteral(" \n\t\n "), "5/2000", false },
        { QStringLiteral("Oi"), "2/2000", true },
        { limite, "2000/2000", true },
        { limite + u'a', "2001/2000", false },
        // Red for a trailing line break only, yet it can be sent.
        { limite + u'\n', "2001/2000", true },
        { u"\n\n" + limite + u"  ", "2004/2000", true },
        // Characters as the user sees them.
        { QString::fromUtf16(u"🇧🇷👍🏽e\u0301"), "3/2000", true },
    };
    for (const Caso& c : casos) {
        // Some messages run past two thousand letters, so only the start goes into the trace.
        SCOPED_TRACE(c.mensagem.left(20).toStdString());
        EXPECT_EQ(SupportSettingsPane::contador(c.mensagem), QString::fromLatin1(c.contador));
        EXPECT_EQ(SupportSettingsPane::mensagemValida(c.mensagem), c.valida);
    }
}

TEST(SupportSettingsPaneTest, ADocumentsDetailIsItsHostAndPathOnly)
{
    // The port, the query and the fragment are all left out.
    EXPECT_EQ(SupportSettingsPane::detalhe(QUrl(QStringLiteral("https://dova.example:8443/carteira/termos?v=2#a"))),
        QStringLiteral("dova.example/carteira/termos"));
    // The path stays escaped as in the address: "%20" is not turned into a space.
    EXPECT_EQ(SupportSettingsPane::detalhe(QUrl(QStringLiteral("https://dova.example/a%20b"))),
        QStringLiteral("dova.example/a%20b"));
    // A mail address has no host, so the path alone is shown and no slash is put before it.
    EXPECT_EQ(SupportSettingsPane::detalhe(QUrl(QStringLiteral("mailto:ajuda@example.com"))),
        QStringLiteral("ajuda@example.com"));
}

// Preferences in which the server offers these keys. A key can be offered without a stored value,
// which is how the tests reach the defaults.
PrefNotificacoes oferecendo(std::initializer_list<Chave::Caso> chaves, QMap<Chave, bool> valores = {})
{
    PrefNotificacoes p;
    for (Chave::Caso c : chaves)
        p.disponiveis.insert(c);
    p.valores = std::move(valores);
    return p;
}

// Flattens the pane into "group.row" texts, walking the groups in table order. A group with no
// rows leaves no trace here, so one comparison checks order, grouping and absence together.
QStringList idsDasLinhas(const std::optional<PrefNotificacoes>& pref)
{
    QStringList ids;
    for (const GrupoPrefNotificacao& g : GrupoPrefNotificacao::todos())
        for (const LinhaPrefNotificacao& l : NotificationsSettingsPane::linhas(g, pref))
            ids << g.id + u'.' + l.id();
    return ids;
}

TEST(NotificationsSettingsPaneTest, TheGroupsShowWhatTheServerOffersInTableOrder)
{
    const QStringList todas { QStringLiteral("proventos.proventos"), QStringLiteral("proventos.provento_anunciado"),
        QStringLiteral("proventos.data_com"), QStringLiteral("carteira.movimento_dia"),
        QStringLiteral("noticias.noticias"), QStringLiteral("metas.meta"), QStringLiteral("metas.vencimento_rf"),
        QStringLiteral("metas.concentracao"), QStringLiteral("resumo.resumo_semanal") };
    // Not loaded yet: all nine rows and the amounts row.
    EXPECT_EQ(idsDasLinhas(std::nullopt), todas);
    EXPECT_TRUE(NotificationsSettingsPane::mostraValores(std::nullopt));

    // The amounts key is offered here but gives no row of its own. It only decides whether the
    // amounts row is shown.
    const auto soDividendos = oferecendo({ Chave::proventos, Chave::mostrar_valores });
    EXPECT_EQ(idsDasLinhas(soDividendos), QStringList { QStringLiteral("proventos.proventos") });
    EXPECT_TRUE(NotificationsSettingsPane::mostraValores(soDividendos));

    // The keys are given out of order on purpose. The rows still follow the table, with the goal
    // before the concentration.
    const auto semValores = oferecendo({ Chave::concentracao, Chave::meta, Chave::resumo_semanal });
    EXPECT_EQ(idsDasLinhas(semValores),
        (QStringList { QStringLiteral("metas.meta"), QStringLiteral("metas.concentracao"),
            QStringLiteral("resumo.resumo_semanal") }));
    EXPECT_FALSE(NotificationsSettingsPane::mostraValores(semValores));
}

TEST(NotificationsSettingsPaneTest, SwitchesAreOnUnlessStoredOffAndTheRecordDateStartsOff)
{
    for (Chave c : Chave::todos()) {
        SCOPED_TRACE(c.rawValue().toStdString());
        // Before the preferences load, a switch already shows its default: on, except for
        // data_com.
        EXPECT_EQ(NotificationsSettingsPane::valor(c, std::nullopt), c != Chave::data_com);
        // A key offered without a stored value falls back to the same default, so loading does not
        // flip the switch.
        EXPECT_EQ(NotificationsSettingsPane::valor(c, oferecendo({ c.caso() })), c != Chave::data_com);
    }
    // Both stored values are the opposite of their default, so a default returned by mistake
    // cannot pass for the stored one.
    const auto guardadas = oferecendo({ Chave::data_com, Chave::proventos },
        { { Chave::data_com, true }, { Chave::proventos, false } });
    EXPECT_TRUE(NotificationsSettingsPane::valor(Chave::data_com, guardadas));
    EXPECT_FALSE(NotificationsSettingsPane::valor(Chave::proventos, guardadas));
}

TEST(NotificationsSettingsPaneTest, TheFooterFollowsTheModeAndWhatIsOffered)
{
    // The footer for an account that lacks nothing, and also for one whose preferences are not
    // loaded yet, since it is not known then whether anything is missing.
    const QString regras = QStringLiteral("Quiet hours from 9 PM to 8 AM (the market close arrives on the same day) "
                                          "· up to 3 a day · applies to iPhone and computer.");
    const QString mais = regras + QStringLiteral(" The other alert types arrive with the next server update.");
    PrefNotificacoes todas;
    for (Chave c : Chave::todos())
        todas.disponiveis.insert(c);
    // Just one key short of the full set, which is enough to bring the extra sentence.
    PrefNotificacoes semValores = todas;
    semValores.disponiveis.remove(Chave::mostrar_valores);

    struct Caso {
        Modo modo;
        std::optional<PrefNotificacoes> pref;
        QString rodape;
    };
    // Without an account the sign-in text wins and the preferences are not consulted, even when
    // every key is offered. The demonstration mode reads like an account.
    const Caso casos[] = {
        { Modo::semConta, std::nullopt, QStringLiteral("Sign in to choose your alerts. They’re saved in your account.") },
        { Modo::semConta, todas, QStringLiteral("Sign in to choose your alerts. They’re saved in your account.") },
        { Modo::conta, std::nullopt, regras },
        { Modo::conta, todas, regras },
        { Modo::conta, semValores, mais },
        { Modo::conta, oferecendo({ Chave::proventos, Chave::mostrar_valores }), mais },
        { Modo::demonstracao, todas, regras },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Modo(c.modo).rawValue().toStdString());
        EXPECT_EQ(NotificationsSettingsPane::rodape(c.modo, c.pref), c.rodape);
    }
}

} // namespace
