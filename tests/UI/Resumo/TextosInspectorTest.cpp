/*
 * Checks the wording, colours and click targets of the Overview inspector without building a
 * widget: the functions under test take plain data and return text, a short list or a navigation
 * change. The input events come from evento, and dates are judged against the fixed instant agora,
 * so results do not depend on the day of the run. Most tests walk a table of cases and compare
 * exact strings, Portuguese number format and dash included. A change of wording therefore has to
 * be made here as well. The navigation test instead drives a real NavegacaoJanela and reads back
 * its page, sheet and selection.
 */
#include "Base/Padroes.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "Resumo/BlocoAtencao.h"
#include "Resumo/InspectorResumo.h"
#include "Resumo/LinhaMercado.h"
#include "Resumo/MetaResumo.h"
#include "Resumo/ProximoPagamento.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace {

using A = ResumoDia::Atencao;

// A null pointer leaves its field as the default constructor made it, which is how the tests
// express a missing ticker or date. The texts go through Latin-1, so pass plain ASCII here. Dates
// are ISO text such as "2026-03-10", and the amount may be std::nullopt.
EventoProvento evento(
    const char* ticker, std::optional<double> valor, const char* pagto = nullptr, const char* com = nullptr)
{
    EventoProvento e;
    if (ticker)
        e.ticker = QString::fromLatin1(ticker);
    e.valor_total = valor;
    if (pagto)
        e.data_pagto = QString::fromLatin1(pagto);
    if (com)
        e.data_com = QString::fromLatin1(com);
    return e;
}

// Noon in São Paulo: the same day in every zone the suite runs in.
const QDateTime agora(QDate(2026, 3, 6), QTime(15, 0), Qt::UTC);

} // namespace

// Besides the wording, the cases pin the split of colours: a concentration and a signal use
// alerta, the other kinds in this table use acao. Singular and plural titles are separate cases,
// because one event reads "1 payment" and two read "2 record dates".
TEST(BlocoAtencao, HowEachKindOfItemReads)
{
    using C = BlocoAtencao::Cor;
    struct Caso {
        A item;
        const char* titulo;
        const char* subtitulo;
        C cor;
    };
    // The expected texts hold characters outside ASCII ("·", "—"), so they are decoded with
    // fromUtf8 in the loop, unlike the tickers built by evento. Amounts use the decimal comma:
    // 120.5 becomes "R$ 120,50" and 23.4 becomes "23,4%".
    const QList<Caso> casos {
        { { A::Proventos { { evento("PETR4", 120.5, "2026-03-10") } } }, "1 payment in 30 days",
            "R$ 120,50 · PETR4 on 10 mar", C::acao },
        // Five events: three listed and "+2"; the total covers all five; a
        // missing amount counts as 0, a missing ticker or date reads "—".
        { { A::Proventos { { evento("PETR4", 10, "2026-03-10"), evento(nullptr, 20, "2026-03-11"),
              evento("VALE3", std::nullopt), evento("ITUB4", 30, "2026-03-20"),
              evento("BBAS3", 40, "2026-04-01") } } },
            "5 payments in 30 days", "R$ 100,00 · PETR4 on 10 mar, — on 11 mar, VALE3 on — +2", C::acao },
        // Record dates read only the record date, whatever the payment date.
        { { A::DataCom { { evento("HGLG11", 5, "2026-03-20", "2026-03-09") } } }, "1 record date this week",
            "HGLG11 on 9 mar", C::acao },
        { { A::DataCom {
              { evento("HGLG11", 5, nullptr, "2026-03-09"), evento("MXRF11", 1, nullptr, "2026-03-10") } } },
            "2 record dates this week", "HGLG11 on 9 mar, MXRF11 on 10 mar", C::acao },
        { { A::Concentracao { QStringLiteral("PETR4"), QStringLiteral("PETR4"), 23.4 } },
            "PETR4 is 23,4% of your portfolio", "Above 20%, the risk sits in a single asset", C::alerta },
        { { A::Evento { QStringLiteral("MGLU3"), QStringLiteral("MGLU3") } },
            "Split or reverse split in MGLU3", "Confirm the quantity adjustment", C::acao },
        { { A::Sinal {
              QStringLiteral("VALE3"), QStringLiteral("VALE3"), QStringLiteral("Fell 12% in a week") } },
            "VALE3", "Fell 12% in a week", C::alerta },
        { { A::Vencimento {
              QStringLiteral("CDB-X"), QStringLiteral("CDB Banco X"), QStringLiteral("On 20 mar") } },
            "CDB Banco X matures soon", "On 20 mar", C::acao },
    };
    for (const Caso& c : casos) {
        // The last argument is the hidden flag. It stays false for the whole table, and the first
        // case is run again after the loop with true.
        const BlocoAtencao::Textos t = BlocoAtencao::textos(c.item, agora, false);
        EXPECT_EQ(t.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(t.subtitulo, QString::fromUtf8(c.subtitulo)) << c.titulo;
        EXPECT_EQ(t.cor, c.cor) << c.titulo;
    }
    // Hidden values mask the total, never the tickers or dates.
    EXPECT_EQ(BlocoAtencao::textos(casos.first().item, agora, true).subtitulo,
        QStringLiteral("R$ ••• · PETR4 on 10 mar"));
}

TEST(BlocoAtencao, AMaterialFactNamesItsTickerSourceAndTime)
{
    // The article carries both a ticker of its own (ITUB4) and held ones (PETR4, VALE3). The title
    // must name PETR4, so the first held ticker wins over the article's own.
    Artigo a;
    a.fato_relevante = true;
    a.tickers = QStringList { QStringLiteral("ITUB4") };
    a.tickers_em_carteira = QStringList { QStringLiteral("PETR4"), QStringLiteral("VALE3") };
    a.fonteServidor = QStringLiteral("B3");
    const QDateTime quando = agora.addSecs(-2 * 3600);
    // The time travels as ISO text in whole seconds. agora has no milliseconds, so parsing it back
    // gives the same instant, and the expected subtitle can be built from quando itself.
    a.publicado_em = quando.toString(Qt::ISODate);
    BlocoAtencao::Textos t = BlocoAtencao::textos({ A::FatoRelevante { a } }, agora, false);
    EXPECT_EQ(t.titulo, QStringLiteral("Material fact from PETR4"));
    EXPECT_EQ(t.subtitulo, QStringLiteral("B3 · ") + textoQuando(quando, agora));
    EXPECT_EQ(t.cor, BlocoAtencao::Cor::alerta);

    // No held tickers: the main ticker; no time: the source alone; no
    // source at all: "CVM".
    a.tickers_em_carteira.reset();
    a.publicado_em.reset();
    a.fonteServidor.reset();
    t = BlocoAtencao::textos({ A::FatoRelevante { a } }, agora, false);
    EXPECT_EQ(t.titulo, QStringLiteral("Material fact from ITUB4"));
    // The expected text goes through a.fonte(), so this line follows whatever source the article
    // works out for itself once fonteServidor is gone. The bare article below then pins the
    // literal fallback.
    EXPECT_EQ(t.subtitulo, a.fonte().value_or(QStringLiteral("CVM")));
    Artigo nu;
    EXPECT_EQ(
        BlocoAtencao::textos({ A::FatoRelevante { nu } }, agora, false).subtitulo, QStringLiteral("CVM"));
}

// Kinds about income or balance change the page, while those about one asset or article stay on
// the Overview and open a selection or a sheet there. The table states all three outcomes for a
// case, so an unexpected sheet fails too.
TEST(BlocoAtencao, EachKindOpensWhereTheUserActsOnIt)
{
    Padroes padroes;
    RelogioTeste relogio;
    Artigo artigo;
    artigo.titulo = QStringLiteral("Fato relevante");
    struct Caso {
        A item;
        // Every case must fill this in, since the loop dereferences it without a check. In the two
        // fields below, std::nullopt is a real expectation: no selection, or no sheet. The
        // expected selection is compared just for cases that end on the Overview.
        std::optional<Pagina> pagina;
        std::optional<NavegacaoJanela::Contexto> contexto;
        std::optional<Folha> folha;
    };
    // The loop starts on this page, so a case that expects it says that the click must not
    // navigate away.
    const std::optional<Pagina> aqui = Pagina(Pagina::resumo);
    for (const Caso& c : QList<Caso> {
             { { A::FatoRelevante { artigo } }, aqui, NavegacaoJanela::Contexto::noticia(artigo),
                 std::nullopt },
             { { A::Proventos { { evento("PETR4", 1) } } }, Pagina(Pagina::proventos), std::nullopt,
                 std::nullopt },
             { { A::DataCom { { evento("PETR4", 1) } } }, Pagina(Pagina::proventos), std::nullopt,
                 std::nullopt },
             { { A::Concentracao { QStringLiteral("PETR4"), QStringLiteral("PETR4"), 30 } },
                 Pagina(Pagina::patrimonio), std::nullopt, std::nullopt },
             { { A::Evento { QStringLiteral("MGLU3"), QStringLiteral("MGLU3") } }, aqui, std::nullopt,
                 Folha::evento(QStringLiteral("MGLU3")) },
             { { A::Sinal { QStringLiteral("VALE3"), QStringLiteral("VALE3"), QString() } }, aqui,
                 NavegacaoJanela::Contexto::ativo(QStringLiteral("VALE3")), std::nullopt },
             { { A::Vencimento { QStringLiteral("CDB-X"), QString(), QString() } }, aqui,
                 NavegacaoJanela::Contexto::ativo(QStringLiteral("CDB-X")), std::nullopt },
         }) {
        // A new navigator for each case keeps the selection or sheet opened by one item from
        // satisfying the check of the next. Going to the Overview first gives abrir a known
        // starting page.
        NavegacaoJanela n(padroes, relogio.relogio());
        n.ir(Pagina::resumo);
        BlocoAtencao::abrir(c.item, n);
        EXPECT_EQ(n.pagina(), *c.pagina) << c.item.id().toStdString();
        EXPECT_EQ(n.folha(), c.folha) << c.item.id().toStdString();
        // Selections go into the Overview's own context.
        if (n.pagina() == Pagina::resumo) {
            EXPECT_EQ(n.contexto(), c.contexto) << c.item.id().toStdString();
        }
    }
}

// The third title field picks the wording: true reads "Next milestone", false reads "Goal of". The
// middle figure, 0.6 or 0.4, does not show in the title. Large amounts are shortened, so 1500000
// becomes "R$ 1,5 mi".
TEST(MetaResumo, TheGoalAndTheSentenceUnderItsBar)
{
    EXPECT_EQ(MetaResumo::titulo({ 200000, 0.6, true }), QStringLiteral("Next milestone: R$ 200 mil"));
    EXPECT_EQ(MetaResumo::titulo({ 1500000, 0.4, false }), QStringLiteral("Goal of R$ 1,5 mi"));

    // Taken from the class rather than typed out, so rewording the reminder does not break the
    // table. What the cases pin is where it appears: after a sentence, alone, or not at all once
    // the goal is reached.
    const QString r = MetaResumo::lembrete();
    // Returns an optional so that these entries can stand in the same list as a plain
    // std::nullopt, the case with no projection.
    const auto projecao
        = [](std::optional<qint64> meses, std::optional<double> aporte, std::optional<QString> aviso) {
              ProjecaoMeta p;
              p.meses = meses;
              p.aporte_tipico = aporte;
              p.aviso = std::move(aviso);
              return std::optional<ProjecaoMeta>(p);
          };
    struct Caso {
        std::optional<ProjecaoMeta> p;
        bool oculto;
        QString texto;
    };
    // Zero months means the goal is reached, and that sentence drops both the notice and the
    // reminder. One month is singular. The pace is rounded to whole reais, 2500.4 to "R$ 2.500",
    // and hiding values masks it but keeps the months. With 7 months but no typical contribution
    // there is no pace sentence, and the notice takes its place.
    for (const Caso& c : QList<Caso> {
             { std::nullopt, false, r },
             { projecao(0, 2500, QStringLiteral("ignored")), false,
                 QStringLiteral("Goal reached. Set a new one to keep tracking.") },
             { projecao(1, 2500, std::nullopt), false,
                 QStringLiteral("In about 1 month, at a pace of R$ 2.500 a month. ") + r },
             { projecao(7, 2500.4, std::nullopt), false,
                 QStringLiteral("In about 7 months, at a pace of R$ 2.500 a month. ") + r },
             { projecao(7, 2500, std::nullopt), true,
                 QStringLiteral("In about 7 months, at a pace of R$ ••• a month. ") + r },
             { projecao(7, std::nullopt, QStringLiteral("Not enough history.")), false,
                 QStringLiteral("Not enough history. ") + r },
             { projecao(std::nullopt, std::nullopt, std::nullopt), false, r },
         })
        EXPECT_EQ(MetaResumo::texto(c.p, c.oculto), c.texto);
}

TEST(ProximoPagamento, TheHighlightedCardsSubtitle)
{
    // One event is changed step by step, so the expectations depend on their order: a field set
    // for one check stays for the next unless it is reset.
    EventoProvento e = evento("PETR4", 50, "2026-03-10");
    e.tipo = QStringLiteral("Dividendo");
    EXPECT_EQ(ProximoPagamento::subtituloDestaque(e, agora), QStringLiteral("Dividendo · pays on 10 de mar"));
    e.pagamento_estimado = true;
    EXPECT_EQ(ProximoPagamento::subtituloDestaque(e, agora),
        QStringLiteral("Dividendo · pays on 10 de mar · estimated date"));
    e.tipo = QString();
    e.pagamento_estimado = false;
    // The year is written when it differs from the year of agora. A payment in 2026 reads "10 de
    // mar", this one "5 de jan de 2027".
    e.data_pagto = QStringLiteral("2027-01-05");
    EXPECT_EQ(ProximoPagamento::subtituloDestaque(e, agora), QStringLiteral("pays on 5 de jan de 2027"));
    e.data_pagto.reset();
    EXPECT_EQ(ProximoPagamento::subtituloDestaque(e, agora), QStringLiteral("pays on —"));
}

// The dates are given out of order to show that the result is sorted as well as cut. Against 6
// March, 2026-02-01 is past and drops out, four remain, and the latest of them, 2026-04-02, falls
// to the limit of three.
TEST(InspectorResumo, TheFirstThreePaymentsStillToCome)
{
    ProventosResposta p;
    for (const char* d : { "2026-03-20", "2026-03-08", "2026-02-01", "2026-04-02", "2026-03-30" })
        p.eventos.append(evento("PETR4", 1, d));
    QStringList datas;
    // The date is dereferenced unchecked because every event built above has one.
    for (const EventoProvento& e : InspectorResumo::pagamentos(p, agora))
        datas.append(*e.data_pagto);
    EXPECT_EQ(datas,
        (QStringList {
            QStringLiteral("2026-03-08"), QStringLiteral("2026-03-20"), QStringLiteral("2026-03-30") }));
    // Keeps the first three as entered: 20 March, 8 March and the past 1 February. Two are still
    // to come, so a short list is returned as it is, without past payments to fill it up.
    p.eventos.resize(3);
    EXPECT_EQ(InspectorResumo::pagamentos(p, agora).size(), 2);
}
