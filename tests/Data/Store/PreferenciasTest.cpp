/*
 * Checks user preferences kept in a key-value store: their defaults, how stored values are read,
 * what each assignment writes and signals, and how older notification switches are carried over. A
 * Preferencias takes its values from the store when it is built, so the tests fill the store first
 * and construct afterwards. Hiding values is also mirrored in a process-wide flag, which the
 * fixture resets after each of its tests. The migration tests work on stores alone, first reading
 * the older switches and then marking them as done.
 */
#include "Store/Preferencias.h"

#include "Base/Padroes.h"
#include "Formato/Privacidade.h"
#include "Store/MigracaoAvisos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace PreferenciasTest {

// Counts the change signals of one Preferencias. The connections capture this and have no context
// object to end them, so the counter must not be copied or moved, and must stay alive while the
// preferences can still emit.
struct Contagem {
    int textoBarra = 0;
    int travar = 0;
    int ocultar = 0;
    int avisos = 0;

    explicit Contagem(Preferencias& p)
    {
        QObject::connect(&p, &Preferencias::textoBarraMudou, [this] { ++textoBarra; });
        QObject::connect(&p, &Preferencias::travarComTouchIDMudou, [this] { ++travar; });
        QObject::connect(&p, &Preferencias::ocultarValoresMudou, [this] { ++ocultar; });
        QObject::connect(&p, &Preferencias::avisosNesteMacMudou, [this] { ++avisos; });
    }
};

class PreferenciasTeste : public ::testing::Test {
protected:
    // The privacy flag is shared by the whole process, so a test that leaves it on would change
    // the starting state of the next one.
    void TearDown() override { Privacidade::definir(false); }
    Padroes padroes;
};

TEST_F(PreferenciasTeste, FreshInstallReadsDefaultsAndWritesNothing)
{
    // Turned on beforehand so that the false expected below can only come from the constructor
    // applying the default.
    Privacidade::definir(true);
    Preferencias p(padroes);
    EXPECT_EQ(p.textoBarra(), Preferencias::TextoBarra::percentual);
    EXPECT_FALSE(p.travarComTouchID());
    EXPECT_FALSE(p.ocultarValores());
    EXPECT_TRUE(p.avisosNesteMac());
    EXPECT_FALSE(Privacidade::ativo());
    EXPECT_TRUE(padroes.chaves().isEmpty());
}

// What "carteira.barra.texto" and the older "carteira.barra.variacao" give.
TEST_F(PreferenciasTeste, TrayTextFromTheKeyElseFromTheOlderSwitch)
{
    // An empty optional means the key is not stored at all. The type held by the QVariant chooses
    // the setter used below, so a case can store a value of the wrong type on purpose.
    struct Caso {
        std::optional<QVariant> texto;
        std::optional<QVariant> variacao;
        Preferencias::TextoBarra esperado;
    };
    const QVariant falso(false), verdadeiro(true);
    const Caso casos[] = {
        { QStringLiteral("reais"), std::nullopt, Preferencias::TextoBarra::reais },
        { QStringLiteral("nada"), verdadeiro, Preferencias::TextoBarra::nada },
        { QStringLiteral("percentual"), falso, Preferencias::TextoBarra::percentual },
        { std::nullopt, falso, Preferencias::TextoBarra::nada },
        { std::nullopt, verdadeiro, Preferencias::TextoBarra::percentual },
        // Not a raw value: the older switch decides.
        { QStringLiteral("Reais"), falso, Preferencias::TextoBarra::nada },
        { QStringLiteral("Reais"), std::nullopt, Preferencias::TextoBarra::percentual },
        { QStringLiteral(" reais"), std::nullopt, Preferencias::TextoBarra::percentual },
        // A text "false" is no boolean, so the older switch is absent.
        { std::nullopt, QStringLiteral("false"), Preferencias::TextoBarra::percentual },
        { std::nullopt, 0, Preferencias::TextoBarra::percentual },
        // A boolean is no text.
        { true, falso, Preferencias::TextoBarra::nada },
    };
    for (const Caso& c : casos) {
        // A new store for each case, so that no key from an earlier case can decide the result.
        Padroes d;
        if (c.texto) {
            if (c.texto->typeId() == QMetaType::Bool)
                d.definirBooleano(Preferencias::chaveTextoBarra(), c.texto->toBool());
            else
                d.definirTexto(Preferencias::chaveTextoBarra(), c.texto->toString());
        }
        if (c.variacao) {
            // The stored type matters as much as the value: false as a boolean gives nada, but 0
            // as an integer counts as absent and gives percentual.
            if (c.variacao->typeId() == QMetaType::Bool)
                d.definirBooleano(Preferencias::chaveBarraVariacao(), c.variacao->toBool());
            else if (c.variacao->typeId() == QMetaType::Int)
                d.definirInteiro(Preferencias::chaveBarraVariacao(), c.variacao->toInt());
            else
                d.definirTexto(Preferencias::chaveBarraVariacao(), c.variacao->toString());
        }
        const QStringList antes = d.chaves();
        Preferencias p(d);
        EXPECT_EQ(p.textoBarra(), c.esperado)
            << c.texto.value_or(QVariant()).toString().toStdString() << " / "
            << c.variacao.value_or(QVariant()).toString().toStdString();
        // The older choice is recomputed at each start, never written.
        EXPECT_EQ(d.chaves(), antes);
    }
}

// Each wrongly typed value says the opposite of its default: the text "false" where the default is
// on, the text "true" and the integer 1 where it is off. A lenient conversion would therefore show
// up as a flipped switch.
TEST_F(PreferenciasTeste, SwitchesReadOnlyBooleans)
{
    padroes.definirTexto(Preferencias::chaveAvisosNesteMac(), QStringLiteral("false"));
    padroes.definirTexto(Preferencias::chaveTravar(), QStringLiteral("true"));
    padroes.definirInteiro(Preferencias::chaveOcultarValores(), 1);
    Preferencias p(padroes);
    EXPECT_TRUE(p.avisosNesteMac());
    EXPECT_FALSE(p.travarComTouchID());
    EXPECT_FALSE(p.ocultarValores());

    Padroes d;
    d.definirBooleano(Preferencias::chaveAvisosNesteMac(), false);
    d.definirBooleano(Preferencias::chaveTravar(), true);
    d.definirBooleano(Preferencias::chaveOcultarValores(), true);
    d.definirTexto(Preferencias::chaveTextoBarra(), QStringLiteral("nada"));
    Preferencias q(d);
    EXPECT_FALSE(q.avisosNesteMac());
    EXPECT_TRUE(q.travarComTouchID());
    EXPECT_TRUE(q.ocultarValores());
    EXPECT_EQ(q.textoBarra(), Preferencias::TextoBarra::nada);
    EXPECT_TRUE(Privacidade::ativo());
}

// The first assignment repeats the default percentual, so the key appears in the store while the
// counter stays at 0. Moving on to reais writes again and raises it to 1.
TEST_F(PreferenciasTeste, EveryAssignmentWritesItsKeyAndOnlyChangesSignal)
{
    Preferencias p(padroes);
    Contagem n(p);

    p.definirTextoBarra(Preferencias::TextoBarra::percentual);
    EXPECT_EQ(padroes.texto(Preferencias::chaveTextoBarra()), QStringLiteral("percentual"));
    EXPECT_EQ(n.textoBarra, 0);
    p.definirTextoBarra(Preferencias::TextoBarra::reais);
    EXPECT_EQ(padroes.texto(Preferencias::chaveTextoBarra()), QStringLiteral("reais"));
    EXPECT_EQ(n.textoBarra, 1);

    p.definirAvisosNesteMac(true);
    EXPECT_EQ(padroes.booleano(Preferencias::chaveAvisosNesteMac()), true);
    EXPECT_EQ(n.avisos, 0);
    p.definirAvisosNesteMac(false);
    EXPECT_EQ(padroes.booleano(Preferencias::chaveAvisosNesteMac()), false);
    EXPECT_EQ(n.avisos, 1);

    // With no guard installed the change is accepted, which the return value reports.
    EXPECT_TRUE(p.definirTravarComTouchID(true));
    EXPECT_EQ(padroes.booleano(Preferencias::chaveTravar()), true);
    EXPECT_EQ(n.travar, 1);

    // The same value: written and mirrored again, no observer told.
    padroes.remover(Preferencias::chaveOcultarValores());
    // The flag now disagrees with the preferences, which still hold false. Assigning false again
    // must bring the flag back as well as restore the removed key.
    Privacidade::definir(true);
    p.definirOcultarValores(false);
    EXPECT_EQ(padroes.booleano(Preferencias::chaveOcultarValores()), false);
    EXPECT_FALSE(Privacidade::ativo());
    EXPECT_EQ(n.ocultar, 0);
    p.definirOcultarValores(true);
    EXPECT_TRUE(Privacidade::ativo());
    EXPECT_TRUE(p.ocultarValores());
    EXPECT_EQ(n.ocultar, 1);
}

// The inner scope destroys the first store and its preferences before the second store opens the
// same path, so the values read later can only come from the file.
TEST_F(PreferenciasTeste, ValuesSurviveARestartOnDisk)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("padroes.json"));
    {
        Padroes disco(arquivo);
        Preferencias p(disco);
        p.definirTextoBarra(Preferencias::TextoBarra::nada);
        p.definirTravarComTouchID(true);
        p.definirAvisosNesteMac(false);
        p.definirOcultarValores(true);
    }
    // Cleared so that the last check proves the second Preferencias sets the flag, not the first
    // one.
    Privacidade::definir(false);
    Padroes disco(arquivo);
    Preferencias p(disco);
    EXPECT_EQ(p.textoBarra(), Preferencias::TextoBarra::nada);
    EXPECT_TRUE(p.travarComTouchID());
    EXPECT_FALSE(p.avisosNesteMac());
    EXPECT_TRUE(p.ocultarValores());
    EXPECT_TRUE(Privacidade::ativo());
}

TEST_F(PreferenciasTeste, TheLockGuardRefusesOnlyTurningTheLockOff)
{
    Preferencias p(padroes);
    bool travada = true;
    // The guard holds a reference to travada and is asked again on a later call, so changing the
    // variable is enough to change the answer. While it returns true, switching on still works,
    // but switching off returns false and leaves both the value and the stored key as they were.
    p.definirGuardaTrava([&] { return travada; });
    EXPECT_TRUE(p.definirTravarComTouchID(true));
    EXPECT_FALSE(p.definirTravarComTouchID(false));
    EXPECT_TRUE(p.travarComTouchID());
    EXPECT_EQ(padroes.booleano(Preferencias::chaveTravar()), true);
    travada = false;
    EXPECT_TRUE(p.definirTravarComTouchID(false));
    EXPECT_FALSE(p.travarComTouchID());
}

TEST(TextoBarra, RawValuesInOrder)
{
    QStringList brutos;
    for (auto t : Preferencias::TextoBarra::todos())
        brutos << t.rawValue();
    EXPECT_EQ(brutos,
        (QStringList { QStringLiteral("percentual"), QStringLiteral("reais"), QStringLiteral("nada") }));
    EXPECT_EQ(Preferencias::TextoBarra::deRawValue(u"reais"), Preferencias::TextoBarra::reais);
    EXPECT_EQ(Preferencias::TextoBarra::deRawValue(u"REAIS"), std::nullopt);
}

// Of three stored switches only one is carried: proventoPago is true and movimentoDia is a text,
// so both are left out of the map. The map's keys have their own names, with noticiaRelevante
// becoming noticias.
TEST(MigracaoAvisos, OnlySwitchesStoredAsFalseAreCarried)
{
    using Chave = PrefNotificacoes::Chave;
    Padroes vazio;
    EXPECT_TRUE(Avisos::migracaoLocal(vazio).isEmpty());

    Padroes d;
    d.definirBooleano(QStringLiteral("carteira.aviso.noticiaRelevante"), false);
    d.definirBooleano(QStringLiteral("carteira.aviso.proventoPago"), true);
    d.definirTexto(QStringLiteral("carteira.aviso.movimentoDia"), QStringLiteral("false"));
    EXPECT_EQ(Avisos::migracaoLocal(d), (QMap<Chave, bool> { { Chave::noticias, false } }));

    Padroes todos;
    todos.definirBooleano(QStringLiteral("carteira.aviso.movimentoDia"), false);
    todos.definirBooleano(QStringLiteral("carteira.aviso.noticiaRelevante"), false);
    todos.definirBooleano(QStringLiteral("carteira.aviso.proventoPago"), false);
    EXPECT_EQ(Avisos::migracaoLocal(todos),
        (QMap<Chave, bool> {
            { Chave::movimento_dia, false }, { Chave::noticias, false }, { Chave::proventos, false } }));
}

// The older switches go whatever their type or value, even the text "x", while nesteMac stays
// because it is a current preference.
TEST(MigracaoAvisos, MarkingSetsTheMarkAndRemovesTheOlderSwitches)
{
    Padroes d;
    d.definirBooleano(QStringLiteral("carteira.aviso.movimentoDia"), false);
    d.definirTexto(QStringLiteral("carteira.aviso.noticiaRelevante"), QStringLiteral("x"));
    d.definirBooleano(QStringLiteral("carteira.aviso.proventoPago"), true);
    d.definirBooleano(QStringLiteral("carteira.avisos.nesteMac"), false);
    Avisos::marcarMigracao(d);
    EXPECT_EQ(d.booleano(QStringLiteral("carteira.avisos.migrouLocais")), true);
    EXPECT_EQ(d.chaves(),
        (QStringList {
            QStringLiteral("carteira.avisos.migrouLocais"), QStringLiteral("carteira.avisos.nesteMac") }));
    // With the older switches gone, reading them again yields nothing to carry a second time.
    EXPECT_TRUE(Avisos::migracaoLocal(d).isEmpty());
}

} // namespace PreferenciasTest
