/*
 * Reads small local records from JSON literals and writes them back, to fix how each kind of field
 * treats missing, null, mistyped and out-of-range values. A record's campos lists its keys once
 * and serves both directions: the visitor v gets the key and the member, and the member's type, or
 * a call to lista or leniente, picks the rule. A failure carries a kind and a path to the value.
 * Tests that expect success go through lerOk and escritoOk, while those that expect failure look
 * at the result itself.
 */
#include "Base/Json.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Json::Tolerante;

namespace {

struct Item {
    QString nome;
    std::optional<double> valor;
    bool operator==(const Item&) const = default;
    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v("nome", s.nome);
        v("valor", s.valor);
    }
};

// One field of every mode, as the records use them.
struct Amostra {
    // A plain member is required: if it fails, the whole record fails.
    QString id;
    std::optional<double> taxa;
    std::optional<qint64> dias;
    std::optional<bool> ativo;
    // A wrapped member that can't be read is left empty and the rest of the record is kept, where
    // std::optional would fail the record on a wrong kind.
    Tolerante<double> peso;
    Tolerante<Item> destaque;
    Tolerante<QList<Item>> embrulhada;
    QList<Item> avulsa;
    std::optional<Json::TextoOuNumero> codigo;
    bool operator==(const Amostra&) const = default;
    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v("id", s.id);
        v("taxa", s.taxa);
        v("dias", s.dias);
        v("ativo", s.ativo);
        v("peso", s.peso);
        v("destaque", s.destaque);
        v("embrulhada", s.embrulhada);
        // Going through lista makes two differences: bad items are dropped one by one on reading,
        // and the key is written even when the list is empty.
        v.lista("avulsa", s.avulsa);
        v("codigo", s.codigo);
    }
};

Amostra amostra(const char* id)
{
    Amostra a;
    a.id = QString::fromUtf8(id);
    return a;
}

// Hands back the result unchecked, so a test can look at the error.
Json::Lido<Amostra> ler(const char* texto)
{
    return Json::ler<Amostra>(json(texto));
}

TEST(Leitura, RequiredFieldMissingNullOrOfAnotherKindFailsTheRecord)
{
    // Null gives two different errors: under a required key it is valorAusente, but in place of
    // the record itself it is tipoErrado, like any other value that isn't an object.
    struct Caso {
        const char* json;
        Json::Erro::Tipo tipo;
    } casos[] = {
        {R"({})", Json::Erro::Tipo::chaveAusente},
        {R"({"id": null})", Json::Erro::Tipo::valorAusente},
        {R"({"id": 5})", Json::Erro::Tipo::tipoErrado},
        {R"([])", Json::Erro::Tipo::tipoErrado},
        {R"("x")", Json::Erro::Tipo::tipoErrado},
        {R"(null)", Json::Erro::Tipo::tipoErrado},
    };
    for (const auto& c : casos) {
        auto r = ler(c.json);
        ASSERT_FALSE(r) << c.json;
        EXPECT_EQ(r.erro().tipo, c.tipo) << c.json;
    }
}

TEST(Leitura, OptionalFieldIsEmptyWhenMissingOrNullAndFailsOnAnotherKind)
{
    EXPECT_FALSE(lerOk<Amostra>(R"({"id": "a"})").taxa);
    EXPECT_FALSE(lerOk<Amostra>(R"({"id": "a", "taxa": null})").taxa);

    // The long integers probe the edge of qint64. -9223372036854776832 is 1024 below the minimum
    // and, as a double, rounds to exactly -2^63, so a range check made after conversion to double
    // would let it in. The next one down, ending in 833, rounds away from it. Both must fail.
    for (const char* ruim : {R"({"id": "a", "taxa": "1,5"})", R"({"id": "a", "dias": 2.5})",
                             R"({"id": "a", "dias": 9223372036854775808})",
                             R"({"id": "a", "dias": -9223372036854775809})",
                             R"({"id": "a", "dias": -9223372036854776832})",
                             R"({"id": "a", "dias": -9223372036854776833})",
                             R"({"id": "a", "dias": -99999999999999999999})",
                             R"({"id": "a", "ativo": 1})", R"({"id": "a", "taxa": true})"}) {
        EXPECT_FALSE(ler(ruim)) << ruim;
    }
}

struct Caixa {
    QList<Item> itens;
    template <class S, class V>
    static void campos(S& s, V& v)
    {
        // A plain list is as strict as its items: one bad item fails the whole Caixa, unlike a
        // list read through lista.
        v("itens", s.itens);
    }
};

TEST(Leitura, ErrorSaysWhere)
{
    // The first item is good and leaves valor out, which is allowed. The second has a text there,
    // so the path counts from zero and names itens[1].
    auto r = Json::ler<Caixa>(json(R"({"itens": [{"nome": "a"}, {"nome": "b", "valor": "x"}]})"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erro().caminho, u"itens[1].valor");
    EXPECT_EQ(r.erro().mensagem(), u"Type mismatch at itens[1].valor: expected number");
}

TEST(Leitura, NumbersKeepTheirExactValue)
{
    // A whole number in a floating-point field, and 64-bit integers past 2^53.
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "taxa": 1234})").taxa, 1234.0);
    // This is 2^53 + 1, which no double can hold: read through one it would come out as
    // 9007199254740992.
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "dias": 9007199254740993})").dias, 9007199254740993LL);
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "dias": -9223372036854775808})").dias,
              std::numeric_limits<qint64>::min());
    // What counts is the value, not the spelling: 3.0 and 1e2 are whole and fit an integer field,
    // while 2.5 is refused.
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "dias": 3.0})").dias, 3);
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "dias": 1e2})").dias, 100);
    // Below the 64-bit range: still a number, never an integer; texts untouched.
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "taxa": -99999999999999999999})").taxa, -1e20);
    // The escaped quote puts digits that look like an out-of-range number right after a quote
    // inside a string, so a scan of the raw text that loses track of escapes would alter the id.
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "\"-9223372036854775809", "dias": 1})").id, u"\"-9223372036854775809"_qs);
}

TEST(Leitura, WrappedFieldEmptiesOnlyItself)
{
    const Amostra a = lerOk<Amostra>(R"({
        "id": "a", "taxa": 2,
        "peso": "1,5",
        "destaque": {"valor": 3},
        "embrulhada": 7
    })");
    EXPECT_EQ(a.id, u"a");
    EXPECT_EQ(a.taxa, 2.0);
    EXPECT_FALSE(a.peso);       // another kind
    EXPECT_FALSE(a.destaque);   // nested record missing its required key
    EXPECT_FALSE(a.embrulhada); // not an array

    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "peso": 0.5})").peso, 0.5);
    EXPECT_FALSE(lerOk<Amostra>(R"({"id": "a", "peso": null})").peso);
}

TEST(Leitura, WrappedListEmptiesWholeWhileListDropsOnlyTheBadItem)
{
    // The same item without nome is in both lists. It empties embrulhada whole, while avulsa loses
    // that item, the null and the 5, and keeps the first and last in order.
    const Amostra a = lerOk<Amostra>(R"({
        "id": "a",
        "embrulhada": [{"nome": "x"}, {"valor": 1}, {"nome": "z"}],
        "avulsa":     [{"nome": "x"}, {"valor": 1}, null, 5, {"nome": "z", "valor": 2}]
    })");
    EXPECT_FALSE(a.embrulhada);
    ASSERT_EQ(a.avulsa.size(), 2);
    EXPECT_EQ(a.avulsa[0].nome, u"x");
    EXPECT_EQ(a.avulsa[1], (Item{QStringLiteral("z"), 2.0}));
}

TEST(Leitura, ListOfAnythingButAnArrayIsEmpty)
{
    // A list read through lista has no failing case here: even an object or a number gives an
    // empty list, and the record still reads.
    for (const char* texto : {R"({"id": "a"})", R"({"id": "a", "avulsa": null})",
                              R"({"id": "a", "avulsa": {}})", R"({"id": "a", "avulsa": 3})"}) {
        auto r = ler(texto);
        ASSERT_TRUE(r) << texto;
        EXPECT_TRUE(r->avulsa.isEmpty()) << texto;
    }
}

TEST(Leitura, TextoOuNumero)
{
    struct Caso {
        const char* json;
        // No value here means the read must fail. An empty string is a valid text, so it can't
        // serve as that mark.
        std::optional<const char*> texto;
    } casos[] = {
        {R"(123)", "123"},
        {R"(-7)", "-7"},
        {R"(-9223372036854775808)", "-9223372036854775808"},
        {R"(9223372036854775807)", "9223372036854775807"},
        {R"(-9223372036854775809)", std::nullopt},
        {R"(9223372036854775808)", std::nullopt},
        {R"("-9223372036854775809")", "-9223372036854775809"}, // a text stays as sent
        {R"("abc")", "abc"},
        {R"("")", ""},
        {R"(" 42 ")", " 42 "},
        {R"(1.5)", std::nullopt},
        {R"(1e300)", std::nullopt},
        {R"(true)", std::nullopt},
        {R"({})", std::nullopt},
        {R"([])", std::nullopt},
    };
    for (const auto& c : casos) {
        auto r = Json::ler<Json::TextoOuNumero>(json(c.json));
        if (c.texto) {
            ASSERT_TRUE(r) << c.json;
            EXPECT_EQ(r->texto, QString::fromUtf8(*c.texto)) << c.json;
        } else {
            EXPECT_FALSE(r) << c.json;
        }
    }
    // A number is written back as a string and reads as the same text.
    const Amostra a = lerOk<Amostra>(R"({"id": "a", "codigo": 42})");
    // The number 42 is held as the text "42", so the kind it came in is lost on writing.
    EXPECT_EQ(escritoOk(a), json(R"({"id": "a", "codigo": "42", "avulsa": []})"));
    EXPECT_EQ(lerOk<Amostra>(R"({"id": "a", "codigo": "42"})"), a);
    // Equal values must hash alike, or a hash keyed by them would miss a code sent once as a
    // number and once as a string.
    EXPECT_EQ(qHash(Json::TextoOuNumero{QStringLiteral("42")}),
              qHash(a.codigo.value()));
}

TEST(Escrita, EmptyFieldsAreLeftOutAndRequiredListsWrittenEmpty)
{
    EXPECT_EQ(escritoOk(amostra("a")), json(R"({"id": "a", "avulsa": []})"));

    Amostra cheio;
    cheio.id = QStringLiteral("b");
    cheio.taxa = 1.5;
    cheio.dias = 9007199254740993LL;
    // False is a value, not an empty field, so it must be written.
    cheio.ativo = false;
    cheio.peso = 0.25;
    cheio.destaque = Item{QStringLiteral("d"), std::nullopt};
    // A wrapper that holds an empty list is filled and is written as []. An empty wrapper leaves
    // its key out.
    cheio.embrulhada = QList<Item>{};
    cheio.avulsa = {Item{QStringLiteral("e"), 3.0}};
    cheio.codigo = Json::TextoOuNumero{QStringLiteral("7")};
    const QJsonValue escrito = escritoOk(cheio);
    EXPECT_EQ(escrito, json(R"({"id": "b", "taxa": 1.5, "dias": 9007199254740993, "ativo": false,
        "peso": 0.25, "destaque": {"nome": "d"}, "embrulhada": [], "avulsa": [{"nome": "e", "valor": 3}],
        "codigo": "7"})"));
    // Equality covers each member, so a field lost or changed on the way out or back shows here.
    EXPECT_EQ(Json::ler<Amostra>(escrito).valor(), cheio);
}

TEST(Escrita, NonFiniteNumberIsRefusedNotWrittenAsNull)
{
    // JSON has no spelling for these. Written as null, the value would read back as an empty field
    // with no error.
    for (double ruim : {std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        Amostra a = amostra("a");
        // Placed inside a list item, so that the error's path has to carry both the index and the
        // key.
        a.avulsa = {Item{QStringLiteral("x"), ruim}};
        auto escrito = Json::codificar(a);
        ASSERT_FALSE(escrito);
        EXPECT_EQ(escrito.erro().tipo, Json::Erro::Tipo::numeroNaoFinito);
        EXPECT_EQ(escrito.erro().caminho, u"avulsa[0].valor");

        Amostra b = amostra("a");
        b.peso = ruim;
        // Tolerance is for reading: a wrapped field with a number that can't be written still
        // fails the record.
        EXPECT_FALSE(Json::escrever(b));
    }
}

TEST(Tolerante, EqualityTellsEmptyFromFilled)
{
    EXPECT_EQ(Tolerante<double>(), Tolerante<double>());
    EXPECT_EQ(Tolerante<double>(1.0), Tolerante<double>(1.0));
    // Zero is a filled value and must not compare equal to empty.
    EXPECT_NE(Tolerante<double>(), Tolerante<double>(0.0));
    EXPECT_NE(Tolerante<double>(1.0), Tolerante<double>(2.0));
}

TEST(Analisar, AcceptsAnyTopLevelValueAndRefusesTheRest)
{
    EXPECT_TRUE(Json::analisar("null").valor().isNull());
    EXPECT_EQ(Json::analisar(" 12 ").valor(), QJsonValue(12));
    EXPECT_EQ(Json::analisar("\"x\"").valor(), QJsonValue(QStringLiteral("x")));
    EXPECT_TRUE(Json::analisar("{\"a\":1}").valor().isObject());
    EXPECT_TRUE(Json::analisar("[1]").valor().isArray());

    // Several of these would slip through a parser that wraps the text in brackets to accept bare
    // values: "1,2" would become an array of two. Text after a complete value is refused as well.
    for (const char* ruim : {"", "   ", "1,2", "1],[2", "]", "{", "{\"a\":1}x", "nul", "<html>"}) {
        auto r = Json::analisar(ruim);
        ASSERT_FALSE(r) << ruim;
        EXPECT_EQ(r.erro().tipo, Json::Erro::Tipo::dadosCorrompidos) << ruim;
    }
    // Null parses as JSON, but a record needs an object.
    EXPECT_FALSE(Json::decodificar<Amostra>("null"));
}

} // namespace

namespace {

// A hand-written lenient field with its stated default.
struct ComPadrao {
    QString titulo;
    // This initial value is not the default for a failed read: campos passes 1, and that is what
    // an empty object gives.
    qint64 pagina = 0;
    std::optional<QString> rotulo;
    template <class S, class V>
    static void campos(S& s, V& v)
    {
        v.leniente("titulo", s.titulo, QStringLiteral("Sem título"));
        v.leniente("pagina", s.pagina, 1);
        // With no default given, a failed read leaves the optional empty.
        v.leniente("rotulo", s.rotulo);
    }
};

TEST(Leitura, LenientFieldTakesItsDefaultOnAnyFailure)
{
    // Fields fall back one by one: with pagina at 2.5, pagina becomes 1 while titulo and rotulo
    // keep what was sent.
    struct Caso {
        const char* json;
        const char* titulo;
        qint64 pagina;
        bool rotulo;
    } casos[] = {
        {R"({})", "Sem título", 1, false},
        {R"({"titulo": null, "pagina": null, "rotulo": null})", "Sem título", 1, false},
        {R"({"titulo": 5, "pagina": "2", "rotulo": []})", "Sem título", 1, false},
        {R"({"titulo": "A", "pagina": 2.5, "rotulo": "r"})", "A", 1, true},
        {R"({"titulo": "A", "pagina": 3})", "A", 3, false},
    };
    for (const auto& c : casos) {
        const ComPadrao r = lerOk<ComPadrao>(c.json);
        EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo)) << c.json;
        EXPECT_EQ(r.pagina, c.pagina) << c.json;
        EXPECT_EQ(r.rotulo.has_value(), c.rotulo) << c.json;
    }
    // Leniency stops at the fields: a value that isn't an object still fails.
    EXPECT_FALSE(Json::ler<ComPadrao>(json("[]")));
}

} // namespace
