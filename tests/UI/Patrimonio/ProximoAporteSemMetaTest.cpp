/*
 * Checks the card for the next contribution as its composition gains or loses an allocation goal:
 * without one it must show an invitation and a button, with one a field for the amount. The
 * fixture puts a composition view over the store and the page data, while the tests themselves
 * answer the service's composition requests, by index. A test therefore opens the view on one
 * composition first and may then feed it others, running pending events after each answer. Label
 * texts stand for what the user reads, and the request count shows whether anything was simulated.
 */
#include "Componentes/BotaoAcao.h"
#include "FixturaPatrimonio.h"
#include "Folhas/DialogoFolha.h"
#include "Folhas/FabricaFolhas.h"
#include "Folhas/FolhaMetas.h"
#include "Patrimonio/CartaoProximoAporte.h"
#include "Patrimonio/ComposicaoView.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const QString convite
    = QStringLiteral("Set your allocation goal and the app suggests where to put the next contribution.");
const QString rotuloCampo = QStringLiteral("How much you’ll invest");
const QString nota
    = QStringLiteral("Goes to the classes below the goal, the furthest first. It doesn’t pick assets.");

// isVisibleTo asks whether a label would show if `w` were shown, so the result doesn't depend on
// the window really being on screen.
QStringList visiveis(const QWidget& w)
{
    QStringList r;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w) && !l->text().isEmpty())
            r.append(l->text());
    return r;
}

// The composition the page holds, with or without an allocation goal.
ComposicaoCarteira composicao(bool temMeta)
{
    ComposicaoCarteira c = AmostrasPatrimonio::composicao();
    c.alocacao->tem_meta = temMeta;
    // The flag and the goal change together; otherwise a card without a goal would still find the
    // sample's goal in the data.
    if (!temMeta)
        c.alocacao->meta.reset();
    return c;
}

class ProximoAporteSemMeta : public FixturaPatrimonio {
protected:
    ~ProximoAporteSemMeta() override { view.reset(); }

    // The composition view over the page data, which holds `c`.
    CartaoProximoAporte& abrir(const ComposicaoCarteira& c)
    {
        // The composition is loaded and answered before the view exists, so the view starts with
        // `c` already in place. Index 0 is the first request, so this must run before any other
        // load.
        criarStore();
        auto carga = dados.carregarComposicao(*store);
        servico->composicoes.responder(0, c);
        passarEventos();
        view = std::make_unique<ComposicaoView>(*store, navegacao, dados, 0);
        view->resize(1000, 1400);
        view->show();
        passarEventos();
        EXPECT_TRUE(view->proximoAporte());
        return *view->proximoAporte();
    }

    // A further composition answer that the view takes up.
    void recarregar(const ComposicaoCarteira& c)
    {
        // Requests are numbered from 0, so the count before loading is the index of the new one:
        // after one request, the next is answered at 1.
        const qsizetype i = servico->composicoes.quantos();
        auto carga = dados.carregarComposicao(*store);
        passarEventos();
        servico->composicoes.responder(i, c);
        passarEventos();
    }

    std::unique_ptr<ComposicaoView> view;
};

} // namespace

// No goal: the invitation and "Set Goal…" instead of the amount, and the
// button opens the goals sheet on its allocation tab; nothing is simulated.
TEST_F(ProximoAporteSemMeta, InvitesToSetAGoalAndItsButtonOpensTheAllocationTab)
{
    CartaoProximoAporte& cartao = abrir(composicao(false));
    const qsizetype pedidos = servico->composicoes.quantos();
    const QStringList textos = visiveis(cartao);
    EXPECT_TRUE(textos.contains(QStringLiteral("Next contribution"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(convite)) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(rotuloCampo));
    EXPECT_FALSE(textos.contains(nota));
    // Both checks are needed: a field that was merely hidden would still turn up among the
    // children.
    EXPECT_FALSE(cartao.campo());
    EXPECT_TRUE(cartao.findChildren<QLineEdit*>().isEmpty());

    BotaoAcao* botao = cartao.botao();
    ASSERT_TRUE(botao);
    EXPECT_TRUE(botao->isVisibleTo(&cartao));
    EXPECT_EQ(botao->text(), QStringLiteral("Set Goal…"));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(botao);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Set Goal…"));
    // Below the invitation.
    QLabel* texto = nullptr;
    for (QLabel* l : cartao.findChildren<QLabel*>())
        if (l->text() == convite)
            texto = l;
    ASSERT_TRUE(texto);
    // Both positions are mapped into the card's coordinates, where y grows downwards, so the
    // larger y is the lower widget.
    EXPECT_GT(botao->mapTo(&cartao, QPoint()).y(), texto->mapTo(&cartao, QPoint()).y());

    EXPECT_FALSE(navegacao.folha());
    botao->click();
    ASSERT_EQ(navegacao.folha(), Folha::metas(AbaMetas::alocacao));
    FabricaFolhas fabrica(*store, navegacao, padroes, relogio.relogio(), &dados);
    std::unique_ptr<DialogoFolha> folha(fabrica.criar(*navegacao.folha(), nullptr));
    auto* metas = qobject_cast<FolhaMetas*>(folha.get());
    ASSERT_TRUE(metas);
    EXPECT_EQ(metas->aba(), AbaMetas::alocacao);
    // The sheet is destroyed before the count is compared, and events run in between, so a request
    // set off by the click or the sheet has had its chance to appear.
    folha.reset();

    passarEventos();
    EXPECT_EQ(servico->composicoes.quantos(), pedidos);
}

// The goal comes and goes with the compositions: the card changes form and
// keeps what was typed.
TEST_F(ProximoAporteSemMeta, AGoalArrivingBringsTheFieldAndLosingItTheInvitation)
{
    CartaoProximoAporte& cartao = abrir(composicao(false));
    recarregar(composicao(true));
    ASSERT_TRUE(cartao.campo());
    EXPECT_FALSE(cartao.botao());
    EXPECT_FALSE(visiveis(cartao).contains(convite));
    EXPECT_TRUE(visiveis(cartao).contains(rotuloCampo));
    cartao.campo()->setText(QStringLiteral("1500"));
    esperarAte([&] { return dados.simulando(); });
    // Closes what the simulation left open, so that the next reload is the one awaiting an answer.
    // Requests already answered are skipped.
    for (qsizetype k = 0; k < servico->composicoes.quantos(); ++k)
        if (!servico->composicoes.lista.at(k).promessa.tarefa().concluida())
            servico->composicoes.responder(k, composicao(true));
    passarEventos();

    recarregar(composicao(false));
    EXPECT_FALSE(cartao.campo());
    ASSERT_TRUE(cartao.botao());
    EXPECT_TRUE(visiveis(cartao).contains(convite));
    EXPECT_FALSE(visiveis(cartao).contains(nota));

    recarregar(composicao(true));
    ASSERT_TRUE(cartao.campo());
    // The field was gone in between, so the text has to outlive it.
    EXPECT_EQ(cartao.campo()->text(), QStringLiteral("1500"));
}
