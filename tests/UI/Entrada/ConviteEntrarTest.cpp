/*
 * Checks the invitation to sign in, in its compact and full forms, over a store that starts
 * without an account. The invitation gets two callbacks, one to close its host and one to open the
 * account pane, and both write to the same list, so a test can compare the order of the steps as
 * well as their number. The demo button takes another path: it changes the store's mode and
 * touches neither callback.
 */
#include "Entrada/ConviteEntrar.h"

#include "Base/Padroes.h"
#include "ComEstilo.h"
#include "Entrada/FormularioConta.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Modo = CarteiraStore::Modo;

class ConviteEntrarTest : public ::testing::Test {
protected:
    ConviteEntrarTest()
    {
        store = std::make_unique<CarteiraStore>(
            fabrica(), Modo::semConta, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
        entrada.formulario = &formulario;
        // The form's mode is read at the moment the pane opens, so the invitation must set it
        // before this call; a mode set afterwards would be logged as the wrong word.
        entrada.abrirAjustesConta = [this] {
            passos << (formulario.criando() ? QStringLiteral("criar") : QStringLiteral("entrar"));
        };
    }

    // The test owns the result as a local, so it is destroyed before the store and the form it was
    // given, which belong to the fixture.
    std::unique_ptr<ConviteEntrar> convite(bool compacto)
    {
        auto c = std::make_unique<ConviteEntrar>(
            *store, entrada, compacto, [this] { passos << QStringLiteral("fechar"); });
        c->resize(360, 540);
        c->show();
        return c;
    }

    RelogioTeste relogio;
    Padroes padroes;
    // A default member initialiser, so it is ready when the constructor body calls it for the
    // first service. The store also receives the factory itself, for the demo.
    CarteiraStore::FabricaDemo fabrica = [] {
        auto s = std::make_shared<ServicoRoteirizado>(false);
        s->respostasPadrao();
        s->carteiraR.sempre(CarteiraResposta {});
        s->proventosR.sempre(ProventosResposta {});
        s->noticiasR.sempre(NoticiasResposta {});
        s->metasR.sempre(MetasCarteira {});
        return s;
    };
    std::unique_ptr<CarteiraStore> store;
    FormularioConta formulario;
    EntradaConta entrada;
    QStringList passos;
};

TEST_F(ConviteEntrarTest, CompactAndFullFormsHaveTheirMeasures)
{
    struct Caso {
        bool compacto;
        int icone, espaco, margem, tamanhoTitulo;
        QFont::Weight peso;
    };
    for (const Caso& c :
        { Caso { true, 34, 10, 8, 13, QFont::DemiBold }, Caso { false, 46, 14, 24, 15, QFont::DemiBold } }) {
        auto v = convite(c.compacto);
        EXPECT_EQ(v->icone()->size(), QSize(c.icone, c.icone));
        auto* coluna = qobject_cast<QVBoxLayout*>(v->layout());
        ASSERT_NE(coluna, nullptr);
        EXPECT_EQ(coluna->spacing(), c.espaco);
        EXPECT_EQ(coluna->contentsMargins(), QMargins(c.margem, c.margem, c.margem, c.margem));
        // pixelSize() is -1 for a font sized in points, so this also requires the title to be
        // sized in pixels.
        EXPECT_EQ(v->titulo()->font().pixelSize(), c.tamanhoTitulo);
        EXPECT_EQ(v->titulo()->font().weight(), c.peso);
        EXPECT_EQ(v->titulo()->text(), QStringLiteral("Sign in to see your portfolio"));
        EXPECT_EQ(v->botaoEntrar()->text(), QStringLiteral("Sign In…"));
        EXPECT_EQ(v->botaoCriar()->text(), QStringLiteral("Create Account…"));
        EXPECT_EQ(v->botaoDemo()->text(), QStringLiteral("See Demo"));
    }
}

TEST_F(ConviteEntrarTest, SignInAndCreateAccountCloseFirstThenOpenThePaneInTheirMode)
{
    auto v = convite(true);
    v->botaoEntrar()->click();
    v->botaoCriar()->click();
    EXPECT_EQ(passos,
        QStringList({ QStringLiteral("fechar"), QStringLiteral("entrar"), QStringLiteral("fechar"),
            QStringLiteral("criar") }));
}

TEST_F(ConviteEntrarTest, ReturnPressesSignIn)
{
    auto v = convite(false);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    // The focus is put on the demo button on purpose: Return must still sign in, and the mode
    // checked at the end shows that the demo did not start.
    v->botaoDemo()->setFocus();
    QTest::keyClick(v->botaoDemo(), Qt::Key_Return);
    EXPECT_EQ(passos, QStringList({ QStringLiteral("fechar"), QStringLiteral("entrar") }));
    EXPECT_EQ(store->modo(), Modo::semConta);
}

TEST_F(ConviteEntrarTest, SeeDemoSwitchesTheStoreWithoutClosing)
{
    auto v = convite(true);
    v->botaoDemo()->click();
    // The mode may change after the click returns, so it is waited for; the list is checked
    // afterwards, when a late close would have been logged.
    ASSERT_TRUE(esperarAte([&] { return store->modo() == Modo::demonstracao; }));
    EXPECT_TRUE(passos.isEmpty());
}

} // namespace

namespace {

// No button is squeezed below its own size: in the popover's width the
// buttons that do not fit go on to a second centred line; in the full form
// they stand in one row. Each keeps the padding of its size beside its label.
TEST_F(ConviteEntrarTest, ButtonsKeepTheirSizeAndWrapWhereTheRowDoesNotFit)
{
    ComEstilo estilo;
    // The compact case is 360 - 2 * 18 = 324 pixels wide and must wrap; the full one has 640 and
    // must not.
    const struct {
        bool compacto;
        int largura; // the invitation's, as its host gives it
        bool umaLinha;
    } casos[] = {
        { true, 360 - 2 * 18, false },
        { false, 640, true },
    };
    for (const auto& c : casos) {
        auto v = convite(c.compacto);
        // Replaces the 360 pixels set by convite(); the events are then processed so that the
        // layout has settled before positions are read.
        v->resize(c.largura, 540);
        passarEventos();
        const QList<QPushButton*> botoes = { v->botaoEntrar(), v->botaoCriar(), v->botaoDemo() };
        QList<QRect> lugares;
        for (QPushButton* b : botoes) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " at " << c.largura;
            // Mapped to the invitation's coordinates, since a button's own position is relative to
            // its direct parent.
            const QRect lugar(b->mapTo(v.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(v->rect().contains(lugar)) << b->text().toStdString() << " at " << c.largura;
            for (const QRect& outro : lugares)
                EXPECT_FALSE(lugar.intersects(outro)) << b->text().toStdString() << " at " << c.largura;
            // Added after the comparison, so a button is not tested against itself: the third
            // meets the first two.
            lugares.append(lugar);
        }
        // The first and last buttons are enough to tell the cases apart: a wrapped row puts the
        // last one lower, wherever the second lands.
        const bool mesmaLinha = lugares.at(0).top() == lugares.at(2).top();
        EXPECT_EQ(mesmaLinha, c.umaLinha) << c.largura;
    }
}

} // namespace
