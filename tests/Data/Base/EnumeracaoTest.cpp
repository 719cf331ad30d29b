/*
 * Checks the base that ties an enumeration to a table of texts, and pins the texts of the
 * application's own enumerations. Small enumerations declared here exercise the table rules and
 * constant expressions at compile time, then reading, comparing and hashing at run time. The last
 * test turns each real enumeration into a list of its texts through a shared helper and compares
 * it with a literal list. A renamed, added, removed or reordered case therefore fails there.
 */
#include "Base/Enumeracao.h"

#include "Api/Avisos.h"
#include "Api/CarteiraService.h"
#include "Formularios/AjusteEvento.h"
#include "Importacao/Importacao.h"
#include "Noticias/NoticiasCalc.h"
#include "Patrimonio/IndicesMensais.h"
#include "Registros/AssuntoContato.h"
#include "Registros/Evolucao.h"
#include "Registros/Movimento.h"
#include "Registros/TipoCadastro.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The texts of two cases carry accents that their C++ names lack, so a mix-up between name and
// text shows up in the tests.
class Cor final : public Enumeracao::ComTexto<Cor> {
public:
    enum Caso { azul, verde, acafrao };
    // The rows follow the order of the enumerators, which the table check demands and the list of
    // cases reproduces.
    static constexpr Enumeracao::Tabela<Caso, 3> textos { {
        { azul, u"azul" },
        { verde, u"verde-água" },
        { acafrao, u"açafrão" },
    } };
    using ComTexto::ComTexto;

    // A member of its own, as enumerations with titles have.
    bool fria() const { return caso() != acafrao; }
};

// A case named `todos` hides the list, which then takes another name.
class Alcance final : public Enumeracao::ComTexto<Alcance> {
public:
    enum Caso { todos, alguns };
    static constexpr Enumeracao::Tabela<Caso, 2> textos { {
        { todos, u"todos" },
        { alguns, u"alguns" },
    } };
    using ComTexto::ComTexto;

    // Inside this class the plain name finds the enumerator, so the inherited function has to be
    // reached through the base.
    static constexpr auto casos() { return ComTexto::todos(); }
};

// Serves only the table checks below. They pass tables straight to the check instead of declaring
// a class with a bad one, so a rejected table gives false rather than a compile error.
enum class Ab { a, b };

// The table checks that reject a mistaken table at compile time.
static_assert(Enumeracao::tabelaValida(Enumeracao::Tabela<Ab, 2> { { { Ab::a, u"a" }, { Ab::b, u"b" } } }));
// Right cases and texts, but not in the order of the enumerators.
static_assert(!Enumeracao::tabelaValida(Enumeracao::Tabela<Ab, 2> { { { Ab::b, u"b" }, { Ab::a, u"a" } } }));
// Two cases sharing a text could not be told apart when reading it back.
static_assert(!Enumeracao::tabelaValida(Enumeracao::Tabela<Ab, 2> { { { Ab::a, u"x" }, { Ab::b, u"x" } } }));
// An empty text is refused even when it is unique.
static_assert(!Enumeracao::tabelaValida(Enumeracao::Tabela<Ab, 2> { { { Ab::a, u"a" }, { Ab::b, u"" } } }));
// One case appears twice, which leaves the other without a row.
static_assert(!Enumeracao::tabelaValida(Enumeracao::Tabela<Ab, 2> { { { Ab::a, u"a" }, { Ab::a, u"b" } } }));

// Values, cases and comparisons work in constant expressions.
constexpr Cor verdeConstante = Cor::verde;
static_assert(verdeConstante == Cor::verde && Cor::verde == verdeConstante);
static_assert(verdeConstante != Cor::azul && verdeConstante.caso() == Cor::verde);
// The index in the list matches the table row, so 2 is the third and last case.
static_assert(Cor::todos().size() == 3 && Cor::todos()[2] == Cor::acafrao);

// Shows that a value can be switched on directly, through its conversion to the plain enumeration.
// With no default label, compilers can warn about a case left out; the final return is for values
// outside the three.
int numero(Cor c)
{
    switch (c) {
    case Cor::azul:
        return 1;
    case Cor::verde:
        return 2;
    case Cor::acafrao:
        return 3;
    }
    return 0;
}

// The element type cannot be deduced from the arguments, so callers name it. This form takes the
// list itself, for enumerations where a case hides the usual function.
template <class E, class Lista> QStringList textosDe(const Lista& lista)
{
    QStringList l;
    for (E e : lista)
        l << e.rawValue();
    return l;
}

template <class E> QStringList textosDe()
{
    return textosDe<E>(E::todos());
}

} // namespace

TEST(Enumeracao, TextsCasesAndListInTableOrder)
{
    EXPECT_EQ(textosDe<Cor>(), (QStringList { u"azul"_qs, u"verde-água"_qs, u"açafrão"_qs }));
    EXPECT_EQ(Cor::todos(), (std::array<Cor, 3> { Cor::azul, Cor::verde, Cor::acafrao }));
    // The bytes are spelled out in UTF-8, so the check does not rest on how the compiler reads
    // accents in this source. The letters a and f are escaped too, because a hex escape swallows
    // every hex digit that follows it; r and o are not hex digits and can stay plain.
    EXPECT_EQ(Cor(Cor::acafrao).rawValue(), QString::fromUtf8("a\xc3\xa7\x61\x66r\xc3\xa3o"));

    const Cor c = Cor::verde;
    const Cor::Caso caso = c; // implicit conversion
    EXPECT_EQ(caso, Cor::verde);
    EXPECT_EQ(c.caso(), Cor::verde);
    EXPECT_EQ(numero(Cor::acafrao), 3);
    EXPECT_TRUE(c.fria());
    EXPECT_FALSE(Cor(Cor::acafrao).fria());
}

TEST(Enumeracao, ReadsOnlyTheExactText)
{
    EXPECT_EQ(Cor::deRawValue(u"azul"), Cor::azul);
    EXPECT_EQ(Cor::deRawValue(u"verde-água"), Cor::verde);
    EXPECT_EQ(Cor::deRawValue(u"açafrão"), Cor::acafrao);
    // Near misses: other capitals, spaces at either end, a shortened and a lengthened word,
    // missing accents, the enumerator's own name, nothing at all, and a number in place of a text.
    for (const char16_t* errado :
        { u"Azul", u"AZUL", u"azul ", u" azul", u"azu", u"azuis", u"verde-agua", u"acafrao", u"", u"0" })
        EXPECT_EQ(Cor::deRawValue(errado), std::nullopt) << QString::fromUtf16(errado).toStdString();
    EXPECT_EQ(Enumeracao::porRawValue<Cor>(u"verde-água"), Cor::verde);
    EXPECT_EQ(Enumeracao::porRawValue<Cor>(u"Verde-água"), std::nullopt);
}

TEST(Enumeracao, EqualityAndHashing)
{
    const Cor a = Cor::azul;
    const Cor v = Cor::verde;
    EXPECT_TRUE(a == Cor(Cor::azul));
    EXPECT_TRUE(a == Cor::azul);
    EXPECT_TRUE(Cor::azul == a);
    EXPECT_FALSE(a == v);
    EXPECT_TRUE(a != Cor::verde);

    // Azul is given twice and must be stored once, which needs equality and hash to agree.
    QSet<Cor> conjunto { Cor::azul, Cor::verde, Cor::azul };
    EXPECT_EQ(conjunto.size(), 2);
    EXPECT_TRUE(conjunto.contains(Cor::verde));
    EXPECT_FALSE(conjunto.contains(Cor::acafrao));
    QHash<Cor, int> contagem;
    // A new key starts at 0, so acafrao goes to 1 and then 2, while azul stays at 1.
    for (Cor c : { Cor::acafrao, Cor::azul, Cor::acafrao })
        ++contagem[c];
    EXPECT_EQ(contagem.value(Cor::acafrao), 2);
    EXPECT_EQ(contagem.value(Cor::azul), 1);
    // Colliding hashes would not break a set; this asks only that these two cases differ.
    EXPECT_NE(qHash(Cor(Cor::azul)), qHash(Cor(Cor::verde)));
}

TEST(Enumeracao, ACaseNamedTodosKeepsItsName)
{
    const Alcance t = Alcance::todos;
    EXPECT_EQ(t.rawValue(), u"todos"_qs);
    // The list comes from the renamed function, since the shorter helper form would find the
    // enumerator instead.
    EXPECT_EQ(textosDe<Alcance>(Alcance::casos()), (QStringList { u"todos"_qs, u"alguns"_qs }));
    EXPECT_EQ(Alcance::deRawValue(u"alguns"), Alcance::alguns);
}

// Every enumeration of the data layer with its texts, in order: the wire and
// stored texts must not change.
TEST(Enumeracao, EveryEnumerationKeepsItsTexts)
{
    EXPECT_EQ(textosDe<AvisoConta::Destino>(),
        (QStringList { u"proventos"_qs, u"carteira"_qs, u"noticias"_qs, u"patrimonio"_qs, u"composicao"_qs,
            u"ativo"_qs, u"inicio"_qs }));
    EXPECT_EQ(textosDe<AvisoConta::Grupo>(),
        (QStringList { u"proventos"_qs, u"carteira"_qs, u"noticias"_qs, u"metas"_qs, u"resumo"_qs }));
    EXPECT_EQ(textosDe<PrefNotificacoes::Chave>(),
        (QStringList { u"proventos"_qs, u"provento_anunciado"_qs, u"data_com"_qs, u"movimento_dia"_qs,
            u"noticias"_qs, u"meta"_qs, u"vencimento_rf"_qs, u"concentracao"_qs, u"resumo_semanal"_qs,
            u"mostrar_valores"_qs }));
    EXPECT_EQ(textosDe<TipoEvolucao>(TipoEvolucao::casos()),
        (QStringList { u"todos"_qs, u"acoes"_qs, u"fiis"_qs, u"rf"_qs }));
    EXPECT_EQ(textosDe<AjusteEvento::Tipo>(), (QStringList { u"desdobramento"_qs, u"grupamento"_qs }));
    EXPECT_EQ(textosDe<TipoArquivoImportacao>(), (QStringList { u"csv"_qs, u"xlsx_b3"_qs }));
    EXPECT_EQ(textosDe<ModoImportacao>(), (QStringList { u"merge"_qs, u"replace"_qs }));
    EXPECT_EQ(textosDe<QuantidadeImportacao>(), (QStringList { u"somar"_qs, u"definir"_qs }));
    EXPECT_EQ(textosDe<PlanoImportacao::Efeito>(),
        (QStringList { u"novo"_qs, u"soma"_qs, u"ajuste"_qs, u"igual"_qs, u"duplicado"_qs, u"ignorado"_qs }));
    EXPECT_EQ(textosDe<NoticiasCalc::Agrupamento>(), (QStringList { u"ativo"_qs, u"data"_qs }));
    EXPECT_EQ(textosDe<FiltroNoticias::Escopo>(), (QStringList { u"carteira"_qs, u"mercado"_qs }));
    EXPECT_EQ(textosDe<IndicesMensais::Nome>(), (QStringList { u"cdi"_qs, u"ipca"_qs, u"ibov"_qs }));
    // These texts hold spaces, accents and a slash, and are compared whole like the short codes.
    EXPECT_EQ(textosDe<AssuntoContato>(),
        (QStringList {
            u"Dúvida técnica"_qs, u"Problema na conta"_qs, u"Sugestão"_qs, u"Parceria / outro"_qs }));
    EXPECT_EQ(textosDe<PeriodoEvolucao>(),
        (QStringList { u"3m"_qs, u"6m"_qs, u"12m"_qs, u"24m"_qs, u"36m"_qs, u"tudo"_qs }));
    EXPECT_EQ(textosDe<Movimento::Tipo>(), (QStringList { u"compra"_qs, u"venda"_qs }));
    EXPECT_EQ(textosDe<TipoCadastro>(),
        (QStringList { u"bolsa"_qs, u"rendaFixa"_qs, u"fundos"_qs, u"outros"_qs, u"cripto"_qs }));
}
