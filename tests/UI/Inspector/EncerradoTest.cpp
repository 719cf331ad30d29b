/*
 * Checks the card for a closed asset, first alone and then in its place in the asset's view. The
 * first two tests build the card straight from a record and look at its labels, accessibility and
 * heights. The others put the record into a portfolio answer, load it, select OIBR3 through the
 * navigation and read the view from the inspector column. A change of settings or data can replace
 * that view, so widgets are looked up again afterwards.
 */
#include "FixturaInspector.h"
#include "Formato/Privacidade.h"
#include "Inspector/CabecalhoAtivo.h"
#include "Inspector/InspectorAtivo.h"

#include <QAccessible>
#include <QLayout>

namespace {

// The server's words, markup included: they must read as typed.
const QString manchete = QStringLiteral("<b>Trading suspended</b> by B3 & co");
// Starts with a letter and the headline with a less-than sign, so a sorted list of the two has the
// headline first. It must stay long enough to need more height at width 180 than at 900.
const QString detalheLongo = QStringLiteral("The company is under <i>judicial recovery</i>; B3 suspended "
                                            "trading until the creditors approve the plan.");

// The three fixed strings before the headline hold the words the first test searches the labels
// for; change one here and that search must change too.
Encerramento encerramento(std::optional<QString> detalhe)
{
    return Encerramento { QStringLiteral("recuperacao"), QStringLiteral("OIBR4"),
        QStringLiteral("2026-11-13"), manchete, std::move(detalhe) };
}

// Takes labels at any depth, hidden ones included, so a word that must stay off the card is found
// even in a label that is not showing.
QStringList rotulosDe(QWidget* w)
{
    QStringList r;
    for (QLabel* l : w->findChildren<QLabel*>())
        r << l->text();
    return r;
}

} // namespace

// The headline, the detail when there is one, nothing else of the record;
// as plain text, read as one element.
TEST(AtivoEncerrado, ShowsTheHeadlineAndDetailAsPlainTextAndReadsAsOne)
{
    struct Caso {
        const char* nome;
        std::optional<QString> detalhe;
        QStringList textos;
        QString falado;
    };
    // An empty detail must act like a missing one: a single visible label, and a spoken name that
    // ends with the headline, without the ". " that joins the two texts.
    const Caso casos[] = {
        { "with a detail", detalheLongo, { manchete, detalheLongo },
            manchete + QStringLiteral(". ") + detalheLongo },
        { "an empty detail", QString(), { manchete }, manchete },
        { "no detail", std::nullopt, { manchete }, manchete },
    };
    for (const Caso& c : casos) {
        AtivoEncerrado cartao(encerramento(c.detalhe));
        cartao.resize(280, cartao.heightForWidth(280));
        cartao.show();
        passarEventos();
        QStringList vistos = textosVisiveis(&cartao);
        vistos.sort();
        QStringList esperados = c.textos;
        esperados.sort();
        EXPECT_EQ(vistos, esperados) << c.nome;
        // QLabel::text() returns the same string in any format, so the comparison above cannot
        // catch this. Under the default, Qt::AutoText, the bold marks in the headline would be
        // taken as formatting and vanish from the screen.
        for (QLabel* l : cartao.findChildren<QLabel*>())
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << c.nome << ' ' << l->text().toStdString();
        // The reason, the successor and the last session are not for this card.
        for (const QString& t : rotulosDe(&cartao)) {
            EXPECT_FALSE(t.contains(QStringLiteral("recuperacao"))) << c.nome;
            EXPECT_FALSE(t.contains(QStringLiteral("OIBR4"))) << c.nome;
            EXPECT_FALSE(t.contains(QStringLiteral("2026"))) << c.nome;
        }

        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&cartao);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::StaticText) << c.nome;
        EXPECT_EQ(i->text(QAccessible::Name), c.falado) << c.nome;
        // The labels are on screen but marked invisible to accessibility, so a screen reader meets
        // the card's one name and does not read the texts a second time.
        for (QLabel* l : cartao.findChildren<QLabel*>())
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(l)->state().invisible) << c.nome;
    }
}

// A long headline and detail wrap inside the card: narrower takes more
// height, and the card is never shorter than its text needs.
TEST(AtivoEncerrado, LongTextWrapsInsteadOfBeingCut)
{
    AtivoEncerrado cartao(encerramento(detalheLongo));
    // QWidget::heightForWidth gives -1 when there is no such height, so the comparisons below mean
    // something only once this holds.
    ASSERT_TRUE(cartao.hasHeightForWidth());
    const int largo = cartao.heightForWidth(900);
    const int estreito = cartao.heightForWidth(180);
    EXPECT_GT(estreito, largo);
    cartao.resize(180, estreito);
    cartao.show();
    passarEventos();
    for (QLabel* l : cartao.findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
        // geometry() is in the parent's coordinates, so this comparison relies on the labels being
        // direct children of the card.
        EXPECT_LE(l->geometry().bottom(), cartao.rect().bottom()) << l->text().toStdString();
    }
}

class EncerradoNoInspector : public FixturaInspector {
protected:
    // The setting is not held by the fixture, so it is put back after each test, even one that an
    // ASSERT ended early; otherwise the next test could start with values hidden.
    ~EncerradoNoInspector() override { Privacidade::definir(false); }

    // The asset's view for OIBR3, a stock with the record given.
    InspectorAtivo* abrir(std::optional<Encerramento> encerrado, bool comSinais)
    {
        CarteiraResposta c = Amostras::carteira({ "OIBR3" });
        Ativo& a = c.ativos[0];
        a.classe = QStringLiteral("Ações");
        // Set with or without a closing record, which is why inspector.avisoEvento is in both
        // orders expected after abrir().
        a.evento_suspeito = true;
        if (encerrado)
            a.encerrado = *encerrado;
        if (comSinais)
            a.sinais = QList<Sinal> { { QStringLiteral("queda_30d"), QStringLiteral("alta"),
                QStringLiteral("Down 28% in 30 days") } };
        carregar(c);
        navegacao.ir(Pagina::carteira);
        navegacao.definirTickerSelecionado(QStringLiteral("OIBR3"));
        InspectorJanela& col = abrirColuna();
        // Null when the column shows some other view, so callers assert the result before using
        // it.
        return qobject_cast<InspectorAtivo*>(col.vista());
    }

    // The object names of the sections at the top, top to bottom.
    static QStringList ordem(InspectorAtivo* v)
    {
        // The sections are read from the layout that holds the header. Without a header the list
        // is empty, and the caller's comparison fails instead of crashing.
        QWidget* cabecalho = achar(v, QStringLiteral("inspector.cabecalho"));
        if (!cabecalho || !cabecalho->parentWidget() || !cabecalho->parentWidget()->layout())
            return {};
        QLayout* l = cabecalho->parentWidget()->layout();
        QStringList r;
        // Items that are not widgets, such as spacers, are skipped. isVisibleTo() asks whether a
        // section would show if the view did, so hidden sections drop out whether or not the
        // window is on screen.
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = l->itemAt(i)->widget(); w && w->isVisibleTo(v))
                r << w->objectName();
        return r;
    }
};

TEST_F(EncerradoNoInspector, AClosedPositionShowsTheCardWhereTheSignalsStart)
{
    InspectorAtivo* v = abrir(encerramento(detalheLongo), true);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(ordem(v),
        textos({ "inspector.cabecalho", "inspector.avisoEvento", "inspector.encerrado", "inspector.sinais",
            "inspector.acoes" }));
    auto* cartao = achar(v, QStringLiteral("inspector.encerrado"));
    ASSERT_NE(cartao, nullptr);
    EXPECT_TRUE(textosVisiveis(cartao).contains(manchete));

    // Values hidden: the closing words are no amount and stay.
    preferencias.definirOcultarValores(true);
    // The setting makes the column build a new view, so v and the old card must not be used from
    // here on. A null view also ends this wait, hence the assert below.
    ESPERAR_QUE(qobject_cast<InspectorAtivo*>(coluna->vista()) != v);
    auto* oculto = qobject_cast<InspectorAtivo*>(coluna->vista());
    ASSERT_NE(oculto, nullptr);
    cartao = achar(oculto, QStringLiteral("inspector.encerrado"));
    ASSERT_NE(cartao, nullptr);
    QStringList vistos = textosVisiveis(cartao);
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList { manchete, detalheLongo }));
}

TEST_F(EncerradoNoInspector, WithoutSignalsItStandsAloneAndAnOpenPositionHasNone)
{
    InspectorAtivo* v = abrir(encerramento(std::nullopt), false);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(ordem(v),
        textos({ "inspector.cabecalho", "inspector.avisoEvento", "inspector.encerrado", "inspector.acoes" }));

    // The next answer no longer closes it: the card goes with the refresh.
    CarteiraResposta aberta = Amostras::carteira({ "OIBR3" });
    // A fresh answer with neither the closing record nor evento_suspeito set, so the warning has
    // to go along with the card.
    aberta.ativos[0].classe = QStringLiteral("Ações");
    api->carteiraR.sempre(aberta);
    relogio.avancar(60);
    ASSERT_TRUE(esperar(store->carregar()).ok());
    ESPERAR_QUE(
        !achar(qobject_cast<InspectorAtivo*>(coluna->vista()), QStringLiteral("inspector.encerrado")));
    EXPECT_EQ(ordem(qobject_cast<InspectorAtivo*>(coluna->vista())),
        textos({ "inspector.cabecalho", "inspector.acoes" }));
}
