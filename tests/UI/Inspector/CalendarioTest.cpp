/*
 * Checks the dividends calendar of the inspector column: how payments are grouped into lists, what
 * rows paint and tell a screen reader, how they react to mouse and keyboard, and that they are
 * tall enough for their dates. The `Calendario` fixture loads a fixed set of payments, opens the
 * column on the Dividends page and finds the lists inside it. Lists are looked up again after the
 * panel changes, as pointers to an earlier panel's lists may no longer be valid. The tests at the
 * end build `ListaCalendario` alone, to check its geometry over many widths.
 */
#include "Componentes/LinhaProvento.h"
#include "FixturaInspector.h"
#include "Formato/Privacidade.h"
#include "Inspector/PaineisContexto.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

// The mask has the same length whatever the amount, so it gives no hint of its size.
const QString escondido = QStringLiteral("R$ \u2022\u2022\u2022");

// March 2026 (the clock's 10 March): one payment made, one to come; April:
// an estimated one; July: a later one.
ProventosResposta pagamentos()
{
    // Order and dates matter: the tests address rows by index, and the 10 March clock splits these
    // four payments into three lists of 2, 1 and 1 rows.
    ProventosResposta p;
    p.eventos.append(Registro::evento("VALE3", "2026-03-05", "pago", 50));
    p.eventos.append(Registro::evento("PETR4", "2026-03-20", "receber", 100));
    EventoProvento itub
        = Registro::evento("ITUB4", "2026-04-30", "receber", 173.25, "JUROS SOBRE CAPITAL PROPRIO");
    // The record date falls in March, yet the row belongs to April: the payment date decides the
    // group.
    itub.data_com = QStringLiteral("2026-03-15");
    itub.pagamento_estimado = true;
    p.eventos.append(itub);
    p.eventos.append(Registro::evento("BBAS3", "2026-07-10", "receber", 30, "JCP"));
    return p;
}

// Opens the calendar in a real column and reaches its lists by group index: 0 is the current
// month, 1 the next one, 2 what comes later.
class Calendario : public FixturaInspector {
protected:
    // The privacy switch is reached through a static call and outlives a test, so a test that hid
    // the values must not leave them hidden for the next.
    ~Calendario() override { Privacidade::definir(false); }

    // The calendar of `pagamentos` in the column, and its lists in order.
    QList<ListaCalendario*> abrir()
    {
        // The portfolio holds just PETR4, yet rows for the other tickers are expected: the
        // calendar shows the payments it is given and does not filter them by holding.
        carregar(Amostras::carteira({ "PETR4" }), pagamentos());
        navegacao.ir(Pagina::proventos);
        abrirColuna();
        return listas();
    }

    // Back to the calendar (nothing selected): the list of group `g`.
    ListaCalendario* voltar(qsizetype g)
    {
        // The panel is swapped later, through the event loop, so the lists are waited for and
        // looked up anew. An index out of range gives a null pointer.
        navegacao.selecionar(std::nullopt);
        ESPERAR_QUE(listas().size() == 3);
        return listas().value(g);
    }

    QList<ListaCalendario*> listas()
    {
        // Empty while the column shows another view, which lets callers wait on the result.
        auto* painel = qobject_cast<InspectorCalendario*>(coluna->vista());
        return painel ? painel->findChildren<ListaCalendario*>() : QList<ListaCalendario*>();
    }

    // Reads the names through the accessibility interface, as a screen reader would, not from the
    // list's own texts. Without an interface the result is empty.
    static QStringList nomesAcessiveis(ListaCalendario* lista)
    {
        QStringList r;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(lista);
        for (int k = 0; i && k < i->childCount(); ++k)
            r << i->child(k)->text(QAccessible::Name);
        return r;
    }
};

} // namespace

TEST_F(Calendario, EachGroupPaintsItsRowsAndNamesThemForAssistiveTechnology)
{
    const QList<ListaCalendario*> l = abrir();
    ASSERT_EQ(l.size(), 3);
    // The current month and the next are headed by their names; a payment further ahead goes under
    // its year.
    const QStringList titulos { QStringLiteral("Março"), QStringLiteral("Abril"), QStringLiteral("2026") };
    const QList<QStringList> tickers { { QStringLiteral("VALE3"), QStringLiteral("PETR4") },
        { QStringLiteral("ITUB4") }, { QStringLiteral("BBAS3") } };
    const QDateTime hoje = relogio.relogio()();
    for (qsizetype g = 0; g < l.size(); ++g) {
        ListaCalendario* lista = l.at(g);
        EXPECT_EQ(lista->accessibleName(), titulos.at(g));
        ASSERT_EQ(lista->quantidade(), tickers.at(g).size());
        QAccessibleInterface* acessivel = QAccessible::queryAccessibleInterface(lista);
        ASSERT_TRUE(acessivel);
        EXPECT_EQ(acessivel->role(), QAccessible::List);
        EXPECT_TRUE(acessivel->state().focusable);
        ASSERT_EQ(acessivel->childCount(), lista->quantidade());
        for (int i = 0; i < lista->quantidade(); ++i) {
            EXPECT_EQ(lista->textos(i).ticker, tickers.at(g).at(i));
            // Rebuilt from the event with the same clock, so the painted row and its accessible
            // name are held to one source of text.
            const LinhaCalendario::Textos t = LinhaCalendario::textos(lista->eventos().at(i), hoje, false);
            EXPECT_EQ(lista->textos(i), t);
            QAccessibleInterface* linha = acessivel->child(i);
            EXPECT_EQ(linha->role(), QAccessible::Button);
            EXPECT_EQ(linha->text(QAccessible::Name), LinhaCalendario::nomeAcessivel(t));
            EXPECT_EQ(linha->text(QAccessible::Description),
                t.estimada ? QStringLiteral("Estimated date") : QString());
        }
    }
    // The row as a screen reader says it, and the badge of each status.
    EXPECT_EQ(nomesAcessiveis(l.at(1)),
        QStringList {
            QStringLiteral("ITUB4, JCP, R$ 173,25, To receive, record\u00A0date\u00A015\u00A0de\u00A0"
                           "mar\u00E7o\u00A0\u00B7 pays\u00A030\u00A0de\u00A0abril") });
    EXPECT_EQ(l.at(0)->textos(0).situacao.rotulo(), QStringLiteral("Paid"));
    EXPECT_EQ(l.at(0)->textos(1).situacao.rotulo(), QStringLiteral("To receive"));
}

// In the column at each of its widths, growing and shrinking, every group's
// list is as tall as its rows and nothing above it cuts its last row.
TEST_F(Calendario, TheLastRowOfEachMonthIsWholeAtEveryWidthOfTheColumn)
{
    ASSERT_EQ(abrir().size(), 3);
    // Narrowing makes dates wrap and rows grow, so the widths go down again after going up: a
    // height kept from a wider column would cut the last row.
    for (const int largura : { 290, 310, 360, 420, 300, 290 }) {
        SCOPED_TRACE(largura);
        coluna->resize(largura, 900);
        // Qt posts its layout requests, so the new heights can be relied on once the events have
        // run.
        passarEventos();
        for (ListaCalendario* lista : listas()) {
            ASSERT_GT(lista->quantidade(), 0);
            EXPECT_GE(lista->height(), lista->heightForWidth(lista->width()));
            const QRectF ultima = lista->retangulo(lista->quantidade() - 1);
            EXPECT_LE(ultima.bottom(), lista->height());
            EXPECT_LE(lista->areaDatas(lista->quantidade() - 1).bottom(), ultima.bottom() + 0.5);
            // Its parent shows all of it.
            QWidget* pai = lista->parentWidget();
            // `geometry().bottom()` is top + height − 1, hence the − 1 on the right: a list 100
            // high at the top of a parent 100 high ends at 99.
            EXPECT_LE(lista->geometry().bottom(), pai->height() - 1) << pai->metaObject()->className();
        }
    }
}

TEST_F(Calendario, AClickOrTheKeyboardOnARowOpensItsAssetsDividends)
{
    QList<ListaCalendario*> l = abrir();
    ASSERT_EQ(l.size(), 3);
    // The click lands on the second row's dates.
    ListaCalendario* marco = l.first();
    QTest::mouseClick(marco, Qt::LeftButton, {}, marco->areaDatas(1).center().toPoint());
    EXPECT_EQ(navegacao.contexto(), ContextoInspector::proventosAtivo(QStringLiteral("PETR4")));
    ESPERAR_QUE(qobject_cast<InspectorProventosAtivo*>(coluna->vista()));

    // A press on one row released on another opens nothing.
    marco = voltar(0);
    ASSERT_TRUE(marco);
    QTest::mousePress(marco, Qt::LeftButton, {}, marco->retangulo(0).center().toPoint());
    QTest::mouseRelease(marco, Qt::LeftButton, {}, marco->retangulo(1).center().toPoint());
    // `voltar` cleared the selection, so a context that is still empty means that neither row
    // opened.
    EXPECT_EQ(navegacao.contexto(), std::nullopt);

    // Down moves between rows, Return opens the one with the focus.
    QTest::keyClick(marco, Qt::Key_Down);
    // Two presses reach index 1: with no row focused yet, the first goes to row 0.
    QTest::keyClick(marco, Qt::Key_Down);
    EXPECT_EQ(marco->linhaFoco(), 1);
    QTest::keyClick(marco, Qt::Key_Return);
    EXPECT_EQ(navegacao.contexto(), ContextoInspector::proventosAtivo(QStringLiteral("PETR4")));

    // Space does too; Up stops at the first row.
    marco = voltar(0);
    ASSERT_TRUE(marco);
    // End reaches index 1 of the two rows; the first Up gives 0 and the second changes nothing.
    QTest::keyClick(marco, Qt::Key_End);
    QTest::keyClick(marco, Qt::Key_Up);
    QTest::keyClick(marco, Qt::Key_Up);
    EXPECT_EQ(marco->linhaFoco(), 0);
    QTest::keyClick(marco, Qt::Key_Space);
    EXPECT_EQ(navegacao.contexto(), ContextoInspector::proventosAtivo(QStringLiteral("VALE3")));

    // And the accessible press action.
    QAccessibleInterface* abril = QAccessible::queryAccessibleInterface(voltar(1));
    // Each link is checked before the next is used; a null pointer followed here would end the
    // whole run instead of failing one test.
    ASSERT_TRUE(abril && abril->child(0) && abril->child(0)->actionInterface());
    abril->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(navegacao.contexto(), ContextoInspector::proventosAtivo(QStringLiteral("ITUB4")));
}

TEST_F(Calendario, HiddenValuesMaskEveryAmountTheRowsShowAndSay)
{
    QList<ListaCalendario*> l = abrir();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l.first()->textos(1).valor, QStringLiteral("R$ 100,00"));

    preferencias.definirOcultarValores(true);
    // Hiding values replaces the panel, so a different first list marks the new one. The old
    // pointer is compared, not followed.
    ESPERAR_QUE(!listas().isEmpty() && listas().first() != l.first());
    l = listas();
    ASSERT_EQ(l.size(), 3);
    for (ListaCalendario* lista : l) {
        const QStringList nomes = nomesAcessiveis(lista);
        ASSERT_EQ(nomes.size(), lista->quantidade());
        for (int i = 0; i < lista->quantidade(); ++i) {
            EXPECT_EQ(lista->textos(i).valor, escondido);
            EXPECT_TRUE(nomes.at(i).contains(escondido)) << nomes.at(i).toStdString();
            // "R$ 1" begins both R$ 100,00 and R$ 173,25, so this finds either amount if it is
            // left in a name beside the mask.
            EXPECT_FALSE(nomes.at(i).contains(QStringLiteral("R$ 1"))) << nomes.at(i).toStdString();
            // The per-share dates stay.
            EXPECT_EQ(lista->textos(i).datas,
                LinhaCalendario::textos(lista->eventos().at(i), relogio.relogio()(), true).datas);
        }
    }
}

TEST_F(Calendario, TheEstimateTooltipAnswersOverAnEstimatedRowsDatesOnly)
{
    const QList<ListaCalendario*> l = abrir();
    ASSERT_EQ(l.size(), 3);
    // Sends the tooltip event straight to the list, without waiting for a mouse to hover, and
    // reads what is shown afterwards; no visible tooltip counts as an empty text.
    const auto ajuda = [](ListaCalendario* lista, const QPointF& ponto) {
        QHelpEvent e(QEvent::ToolTip, ponto.toPoint(), lista->mapToGlobal(ponto.toPoint()));
        QApplication::sendEvent(lista, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    ListaCalendario* abril = l.at(1);
    ASSERT_TRUE(abril->textos(0).estimada);
    // Over the ticker, and over a row whose date is known: nothing.
    EXPECT_EQ(ajuda(abril, abril->retangulo(0).topLeft() + QPointF(4, 12)), QString());
    // The empty answers are asked for before the real one: tooltip visibility is shared by the
    // whole application, and one already showing could be mistaken for the answer here.
    EXPECT_EQ(ajuda(l.first(), l.first()->areaDatas(1).center()), QString());
    EXPECT_EQ(ajuda(abril, abril->areaDatas(0).center()), LinhaProvento::dicaEstimada());
}

TEST(ListaCalendario, RowsTakeTheHeightTheirDatesNeedAndTileWithoutGaps)
{
    EventoProvento longa
        = Registro::evento("ITUB4", "2026-04-30", "receber", 173.25, "JUROS SOBRE CAPITAL PROPRIO");
    longa.data_com = QStringLiteral("2026-03-15");
    longa.pagamento_estimado = true;
    const EventoProvento curta = Registro::evento("VALE3", "2026-03-05", "pago", 50);
    const QDateTime hoje = diaSP(2026, 3, 10);
    for (const double espacamento : { 0.0, 6.0 }) {
        // No layout manages this list, so each resize has to pass the height that `heightForWidth`
        // gives for the new width.
        ListaCalendario lista({ curta, longa, curta }, hoje, espacamento);
        // Narrow, the long dates take a second line and never more.
        lista.resize(200, lista.heightForWidth(200));
        lista.show();
        EXPECT_EQ(lista.linhasDatas(0).size(), 1);
        // The dates hold one ordinary space, after the dot that parts the record date from the
        // payment; the others are non-breaking. One place to break means two lines at most.
        EXPECT_EQ(lista.linhasDatas(1).size(), 2);
        // With both kinds of space removed, the joined lines must equal the full text: wrapping
        // loses nothing and repeats nothing.
        EXPECT_EQ(lista.linhasDatas(1).join(u' ').remove(u'\u00A0').remove(u' '),
            QString(lista.textos(1).datas).remove(u'\u00A0').remove(u' '));
        EXPECT_GT(lista.retangulo(1).height(), lista.retangulo(0).height());
        EXPECT_EQ(lista.retangulo(0).height(), lista.retangulo(2).height());
        EXPECT_GT(lista.heightForWidth(200), lista.heightForWidth(900));
        // Each row: its rectangle, its hairline, the room; the last hairline
        // ends the list.
        for (int i = 0; i + 1 < lista.quantidade(); ++i)
            EXPECT_DOUBLE_EQ(lista.retangulo(i + 1).top(), lista.retangulo(i).bottom() + 1 + espacamento)
                << i;
        // The spacing goes between rows and not after the last one, which is followed by its
        // hairline of 1 alone.
        EXPECT_DOUBLE_EQ(lista.retangulo(2).bottom() + 1, lista.height());
        for (int i = 0; i < lista.quantidade(); ++i) {
            const QRectF r = lista.retangulo(i);
            EXPECT_EQ(lista.linhaEm(QPointF(10, r.top())), i);
            // Half a pixel inside the lower edge still belongs to the row.
            EXPECT_EQ(lista.linhaEm(QPointF(10, r.bottom() - 0.5)), i);
            EXPECT_TRUE(r.contains(lista.areaDatas(i))) << i;
        }
        EXPECT_EQ(lista.linhaEm(QPointF(10, lista.height() + 1)), -1);
        // Wide, every row's dates fit on one line.
        lista.resize(900, lista.heightForWidth(900));
        EXPECT_EQ(lista.linhasDatas(1).size(), 1);
        EXPECT_DOUBLE_EQ(lista.retangulo(1).height(), lista.retangulo(0).height());
    }
}

// At every width of the column, each row is as tall as the dates it draws:
// the last row of a month is never cut off at the list's end.
TEST(ListaCalendario, EveryRowHoldsTheDatesItDrawsAtEveryWidth)
{
    const QDateTime hoje = diaSP(2026, 3, 10);
    QList<EventoProvento> eventos;
    // Type names of different lengths, each with a payment to come, one whose dates cross the year
    // and one already paid: 4 × 3 = 12 rows that need not wrap at the same width.
    for (const char* tipo : { "JUROS SOBRE CAPITAL PROPRIO", "DIVIDENDO", "RENDIMENTO", "JCP" }) {
        EventoProvento e = Registro::evento("ITUB4", "2026-04-30", "receber", 173.25, tipo);
        e.data_com = QStringLiteral("2026-03-15");
        e.pagamento_estimado = QString::fromLatin1(tipo) == u"DIVIDENDO";
        eventos.append(e);
        EventoProvento outro = Registro::evento("TAEE11", "2027-01-05", "receber", 1234.56, tipo);
        outro.data_com = QStringLiteral("2026-12-28");
        eventos.append(outro);
        eventos.append(Registro::evento("VALE3", "2026-03-05", "pago", 50, tipo));
    }
    for (const double espacamento : { 0.0, 6.0 }) {
        ListaCalendario lista(eventos, hoje, espacamento);
        lista.show();
        // Widths from 120 to 519 in steps of 3, starting well below the column's 290. The fine
        // steps look for widths close to a line break, where the height given to a row and the
        // lines it draws could disagree.
        for (int largura = 120; largura <= 520; largura += 3) {
            lista.resize(largura, lista.heightForWidth(largura));
            for (int i = 0; i < lista.quantidade(); ++i) {
                const QRectF r = lista.retangulo(i);
                const QRectF datas = lista.areaDatas(i);
                // Half a pixel of tolerance leaves room for rounding, far less than a line of
                // text.
                EXPECT_LE(datas.bottom(), r.bottom() + 0.5)
                    << "width " << largura << ", row " << i << ": "
                    << lista.linhasDatas(i).join(u'|').toStdString();
            }
            EXPECT_DOUBLE_EQ(lista.retangulo(lista.quantidade() - 1).bottom() + 1, lista.height()) << largura;
        }
    }
}
