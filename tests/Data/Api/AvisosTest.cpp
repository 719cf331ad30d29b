/*
 * Checks how alerts and notification preferences are read from JSON and how changed preferences
 * are written back. Alerts pass through Json::decodificar, whose result either holds a value or
 * reports failure, while PrefNotificacoes::deJson hands back an object directly. The two treat bad
 * input differently: a wrongly typed member rejects an alert, and with it the list around it, but
 * a preference of the wrong type is just dropped and its default applies.
 */
#include "Api/Avisos.h"

#include "TesteJson.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Chave = PrefNotificacoes::Chave;

// The text of membros lands right before the closing brace, so a non-empty argument has to begin
// with its own comma. Passing a name the base already has, such as grupo, makes it occur twice in
// the object.
QByteArray comAviso(const char* membros)
{
    return QByteArray(R"({"id":"a1","tipo":"fato_relevante","grupo":"noticias","titulo":"T","corpo":"C")")
        + membros + "}";
}

TEST(AvisosTest, AnAlertReadsStrictly)
{
    struct Caso {
        QByteArray texto;
        bool le;
    };
    // Null is accepted for the optional members and an unknown member is ignored, but types are
    // not coerced: the text "true" and the number 1 are no booleans, and 12.5 is no id. An unknown
    // group or destination still decodes. The last three rows show that corpo must be present and
    // not null, and that id must be text.
    const std::vector<Caso> casos = {
        { comAviso(""), true },
        { comAviso(R"(,"corpo_sem_valores":null,"rota":null,"entregue":null,"extra":[1])"), true },
        { comAviso(R"(,"grupo":"desconhecido","rota":{"destino":"Proventos"})"), true },
        { comAviso(R"(,"rota":{"evento_id":12.5})"), false },
        { comAviso(R"(,"rota":{"artigo_id":true})"), false },
        { comAviso(R"(,"rota":[])"), false },
        { comAviso(R"(,"entregue":"true")"), false },
        { comAviso(R"(,"visto":1)"), false },
        { comAviso(R"(,"corpo_sem_valores":5)"), false },
        { comAviso(R"(,"criado_em":{})"), false },
        { R"({"id":"a1","tipo":"t","grupo":"g","titulo":"T"})", false },
        { R"({"id":"a1","tipo":"t","grupo":"g","titulo":"T","corpo":null})", false },
        { R"({"id":1,"tipo":"t","grupo":"g","titulo":"T","corpo":"C"})", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(Json::decodificar<AvisoConta>(c.texto).ok(), c.le);
    }

    // The expected value gives five fields and leaves the others at their defaults, which is what
    // an alert without optional members must equal.
    const AvisoConta so = Json::decodificar<AvisoConta>(comAviso("")).valor();
    EXPECT_EQ(so,
        (AvisoConta { QStringLiteral("a1"), QStringLiteral("fato_relevante"), QStringLiteral("noticias"),
            QStringLiteral("T"), QStringLiteral("C") }));

    const AvisoConta completo = Json::decodificar<AvisoConta>(
        comAviso(
            R"(,"corpo_sem_valores":"S","criado_em":"2026-03-10T12:00:00Z","liberado_em":"2026-03-10T13:00:00Z",)"
            R"("entregue":true,"visto":false,"rota":{"destino":"composicao","ticker":"PETR4","evento_id":123,)"
            R"("artigo_id":"abc","card":"hoje","ativo_id":-7})"))
                                    .valor();
    // A fatal check, because the lines below dereference rota.
    ASSERT_TRUE(completo.rota);
    // Ids may arrive as whole numbers or as text and end up as text either way: 123 becomes "123"
    // and -7 becomes "-7".
    EXPECT_EQ(completo.rota->evento_id->texto, QStringLiteral("123"));
    EXPECT_EQ(completo.rota->artigo_id->texto, QStringLiteral("abc"));
    EXPECT_EQ(completo.rota->ativo_id->texto, QStringLiteral("-7"));
    EXPECT_EQ(completo.rota->card, QStringLiteral("hoje"));
    EXPECT_EQ(completo.rota->pagina(), AvisoConta::Destino::composicao);
    EXPECT_EQ(completo.grupoConhecido(), AvisoConta::Grupo::noticias);
    EXPECT_EQ(completo.entregue, true);
    EXPECT_EQ(completo.visto, false);
    EXPECT_EQ(completo.liberado_em, QStringLiteral("2026-03-10T13:00:00Z"));
}

TEST(AvisosTest, OneBadAlertFailsTheWholeAnswer)
{
    struct Caso {
        QByteArray texto;
        std::optional<qsizetype> avisos; // empty: fails
        // Empty when the count is absent or null; in failing rows it is not compared.
        std::optional<qint64> naoVistos;
    };
    // The second row repeats one alert and both copies count, giving 2. In the third, the alert
    // without corpo also takes down the good one before it. The avisos member is required, whereas
    // nao_vistos may be missing or null but not 1.5 or "1".
    const std::vector<Caso> casos = {
        { R"({"avisos":[]})", 0, std::nullopt },
        { "{\"avisos\":[" + comAviso("") + "," + comAviso("") + "],\"nao_vistos\":2}", 2, 2 },
        { "{\"avisos\":[" + comAviso("") + R"(,{"id":"a2","tipo":"t","grupo":"g","titulo":"T"}]})",
            std::nullopt, std::nullopt },
        { "{\"avisos\":[" + comAviso(R"(,"rota":{"evento_id":12.5})") + "]}", std::nullopt, std::nullopt },
        { R"({"nao_vistos":1})", std::nullopt, std::nullopt },
        { R"({"avisos":null})", std::nullopt, std::nullopt },
        { R"({"avisos":[],"nao_vistos":1.5})", std::nullopt, std::nullopt },
        { R"({"avisos":[],"nao_vistos":"1"})", std::nullopt, std::nullopt },
        { R"({"avisos":[],"nao_vistos":null})", 0, std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const auto r = Json::decodificar<AvisosResposta>(c.texto);
        // Stops on a mismatch, so that c.avisos is known to hold a number when it is dereferenced
        // below.
        ASSERT_EQ(r.ok(), c.avisos.has_value());
        if (r) {
            EXPECT_EQ(r->avisos.size(), *c.avisos);
            EXPECT_EQ(r->nao_vistos, c.naoVistos);
        }
    }
}

TEST(AvisosTest, DestinationsGroupsAndKeysMatchTheirTextsExactly)
{
    // The round trip would break if two cases shared a text, since one would come back as the
    // other.
    for (auto d : AvisoConta::Destino::todos())
        EXPECT_EQ(AvisoConta::Destino::deRawValue(d.rawValue()), d);
    for (auto g : AvisoConta::Grupo::todos())
        EXPECT_EQ(AvisoConta::Grupo::deRawValue(g.rawValue()), g);
    for (auto k : Chave::todos())
        EXPECT_EQ(Chave::deRawValue(k.rawValue()), k);

    EXPECT_EQ(AvisoConta::Destino::deRawValue(u"composicao"), AvisoConta::Destino::composicao);
    // Fixes both ends of the list, so moving the first or last destination fails here.
    EXPECT_EQ(AvisoConta::Destino::todos().front().rawValue(), QStringLiteral("proventos"));
    EXPECT_EQ(AvisoConta::Destino::todos().back().rawValue(), QStringLiteral("inicio"));
    for (const char16_t* t : { u"Proventos", u"PROVENTOS", u"", u" proventos" }) {
        EXPECT_FALSE(AvisoConta::Destino::deRawValue(t));
        EXPECT_FALSE(AvisoConta::Grupo::deRawValue(t));
        EXPECT_FALSE(Chave::deRawValue(t));
    }
    EXPECT_EQ(Chave::todos().back().rawValue(), QStringLiteral("mostrar_valores"));
    EXPECT_FALSE((AvisoConta::Rota {}.pagina()));
}

TEST(AvisosTest, PreferencesKeepOnlyBooleansUnderTheirExactKeys)
{
    struct Caso {
        const char* texto;
        QMap<Chave, bool> valores;
    };
    // Numbers 1 and 0 are read as true and false, while 2 and 0.5 are dropped like texts, nulls,
    // arrays and objects. Keys that differ only in case are ignored.
    const std::vector<Caso> casos = {
        { "{}", {} },
        { R"({"data_com":true,"mostrar_valores":false})",
            { { Chave::data_com, true }, { Chave::mostrar_valores, false } } },
        { R"({"noticias":"false","meta":null,"concentracao":[],"vencimento_rf":{}})", {} },
        { R"({"proventos":1,"movimento_dia":0,"resumo_semanal":2,"provento_anunciado":0.5})",
            { { Chave::proventos, true }, { Chave::movimento_dia, false } } },
        { R"({"Data_Com":false,"DATA_COM":false,"outra":true})", {} },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const PrefNotificacoes p = PrefNotificacoes::deJson(json(c.texto).toObject());
        EXPECT_EQ(p.valores, c.valores);
        // A switch read as false is available too: the second row must list both of its keys.
        EXPECT_EQ(p.disponiveis, QSet<Chave>(c.valores.keyBegin(), c.valores.keyEnd()));
    }
}

TEST(AvisosTest, ASwitchTheServerDidNotSendShowsItsDefault)
{
    const PrefNotificacoes vazio = PrefNotificacoes::deJson({});
    for (Chave k : Chave::todos())
        EXPECT_EQ(vazio.valor(k), k != Chave::data_com) << k.rawValue().toStdString();
    EXPECT_TRUE(vazio.mostrarValores());

    // The two booleans sent are the opposite of their defaults, so these checks prove they were
    // read. The text "false" for noticias does not switch it off: valor falls back to true, and
    // only disponiveis tells that from a true the server sent.
    const PrefNotificacoes p = PrefNotificacoes::deJson(
        json(R"({"data_com":true,"mostrar_valores":false,"noticias":"false"})").toObject());
    EXPECT_TRUE(p.valor(Chave::data_com));
    EXPECT_TRUE(p.valor(Chave::meta));
    EXPECT_TRUE(p.valor(Chave::noticias));
    EXPECT_FALSE(p.disponiveis.contains(Chave::noticias));
    EXPECT_FALSE(p.mostrarValores());
}

TEST(AvisosTest, TheSaveBodyHoldsOneMemberPerSwitch)
{
    EXPECT_EQ(QJsonValue(PrefNotificacoes::corpo({ { Chave::meta, true } })), json(R"({"meta":true})"));
    EXPECT_EQ(QJsonValue(PrefNotificacoes::corpo({ { Chave::proventos, false }, { Chave::data_com, false },
                  { Chave::resumo_semanal, false } })),
        json(R"({"proventos":false,"data_com":false,"resumo_semanal":false})"));
    // An empty map gives an empty object, not null.
    EXPECT_EQ(QJsonValue(PrefNotificacoes::corpo({})), json("{}"));
}

} // namespace
