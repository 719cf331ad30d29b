/*
 * Checks the card that measures a month's stock sales against the R$ 20,000 exemption limit, from
 * its texts up to the loads behind it. The first tests call the card's static functions with
 * made-up months, so they need no store. The load tests create a store, start a load, answer the
 * scripted service's requests by index and then read the result, the error and the incomplete
 * flag. A load first reads pages of all transactions and may fall back to one request per stock.
 * The last tests drive the real widget through showing, failing, retrying, reloading and hiding.
 */
#include "Componentes/ErroCarregamento.h"
#include "FixturaPatrimonio.h"
#include "Patrimonio/CargaIsentometro.h"
#include "Patrimonio/CartaoIsentometro.h"
#include "Patrimonio/ChavesPatrimonio.h"
#include "Componentes/Secao.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace IsencaoTest {

using Isentometro::Mes;

// Walks the edges of the limit: exactly 20,000 is still exempt and one centavo more is not. The
// progress stops at 1 above the limit, so 25,000 fills the bar and does not overflow it.
TEST(CartaoIsentometro, TheMonthAgainstTheLimit)
{
    // One month and the texts expected for it. An aviso of nullopt means that the card shows no
    // day trade notice.
    struct Caso {
        double vendido, dayTrade;
        bool isento;
        double progresso;
        QString vendidoTexto;
        QString barra;
        QString status;
        std::optional<QString> aviso;
    };
    const QString acima = QStringLiteral("Above the limit: the gain on this month’s stock sales is taxable");
    // Amounts are shown in whole reais unless rounding would mislead. For 19,999.40 the rounded
    // amount is 19.999 and the 0.60 left reads as R$ 1, so no cents are needed. For 19,999.60
    // rounding would give 20.000 with 0 left, so both get cents. The last two rows bracket the day
    // trade notice: 0.004 shows none, while 0.005 shows it even though its amount reads R$ 0.
    const std::vector<Caso> casos = {
        { 0, 0, true, 0, QStringLiteral("R$ 0"), QStringLiteral("0%"),
            QStringLiteral("R$ 20.000 left before the R$ 20,000 limit"), std::nullopt },
        { 20000.00, 0, true, 1, QStringLiteral("R$ 20.000"), QStringLiteral("100%"),
            QStringLiteral("R$ 0 left before the R$ 20,000 limit"), std::nullopt },
        // Whole reais that would read as the limit, or as nothing left, get
        // their cents.
        { 20000.01, 0, false, 1, QStringLiteral("R$ 20.000,01"), QStringLiteral("100%"), acima, std::nullopt },
        { 20000.40, 0, false, 1, QStringLiteral("R$ 20.000,40"), QStringLiteral("100%"), acima, std::nullopt },
        { 19999.60, 0, true, 0.99998, QStringLiteral("R$ 19.999,60"), QStringLiteral("100%"),
            QStringLiteral("R$ 0,40 left before the R$ 20,000 limit"), std::nullopt },
        { 19999.99, 0, true, 0.9999995, QStringLiteral("R$ 19.999,99"), QStringLiteral("100%"),
            QStringLiteral("R$ 0,01 left before the R$ 20,000 limit"), std::nullopt },
        { 19999.40, 0, true, 0.99997, QStringLiteral("R$ 19.999"), QStringLiteral("100%"),
            QStringLiteral("R$ 1 left before the R$ 20,000 limit"), std::nullopt },
        { 25000, 0.004, false, 1, QStringLiteral("R$ 25.000"), QStringLiteral("100%"), acima, std::nullopt },
        { 12345, 0.005, true, 0.61725, QStringLiteral("R$ 12.345"), QStringLiteral("62%"),
            QStringLiteral("R$ 7.655 left before the R$ 20,000 limit"),
            QStringLiteral("Possible day trade (R$ 0): it doesn’t count toward the exemption") },
    };
    for (const Caso& c : casos) {
        const CartaoIsentometro::Atual a = CartaoIsentometro::atual(Mes { QStringLiteral("2026-03"), c.vendido, c.dayTrade }, false);
        EXPECT_EQ(a.isento, c.isento) << c.vendido;
        // The progress is the unrounded fraction while the bar's reading is a rounded percentage:
        // 12,345 / 20,000 is 0.61725 and reads 62%.
        EXPECT_DOUBLE_EQ(a.progresso, c.progresso) << c.vendido;
        EXPECT_EQ(a.vendido, c.vendidoTexto);
        EXPECT_EQ(a.acessivelBarra, c.barra);
        EXPECT_EQ(a.status, c.status) << c.vendido;
        EXPECT_EQ(a.dayTrade, c.aviso) << c.vendido;
        // The limit is written with the same precision as the amount beside it. The comma is the
        // decimal mark here, so its presence in the expected amount tells whether the limit needs
        // ",00" too.
        EXPECT_EQ(a.limite, c.vendidoTexto.contains(u',') ? QStringLiteral("/ R$ 20.000,00") : QStringLiteral("/ R$ 20.000"))
            << c.vendido;
    }
    // Hidden: the amount, the bar, its reading and the status go; the limit stays.
    const auto oculto = CartaoIsentometro::atual(Mes { QStringLiteral("2026-03"), 20000.01, 500 }, true);
    EXPECT_EQ(oculto.vendido, QStringLiteral("R$ •••"));
    EXPECT_EQ(oculto.progresso, 0.0);
    EXPECT_EQ(oculto.acessivelBarra, QStringLiteral("•••"));
    EXPECT_EQ(oculto.status, QStringLiteral("•••"));
    EXPECT_EQ(oculto.dayTrade, std::nullopt);
    // Shown openly, 20,000.01 would put cents on the limit as well. Hidden, the limit stays in
    // whole reais, so its form does not give away that the amount has cents.
    EXPECT_EQ(oculto.limite, QStringLiteral("/ R$ 20.000"));
}

TEST(CartaoIsentometro, EarlierMonthsMostRecentFirstAndAtMostFive)
{
    // Nine months go in, newest first: the current one, two earlier in 2026 and six in 2025.
    // Leaving out the current month and cutting at five gives 2026-02, 2026-01, 2025-12, 2025-11
    // and 2025-10.
    Isentometro::Resultado r;
    r.atual = { QStringLiteral("2026-03"), 100, 0 };
    r.meses.append(r.atual);
    for (int m = 2; m >= 1; --m)
        r.meses.append({ QString::asprintf("2026-%02d", m), 1000.0 * m, 0 });
    for (int m = 12; m >= 7; --m)
        r.meses.append({ QString::asprintf("2025-%02d", m), 500, 0 });
    const QList<Mes> antes = CartaoIsentometro::anteriores(r);
    ASSERT_EQ(antes.size(), 5);
    EXPECT_EQ(antes.first().mes, QStringLiteral("2026-02"));
    EXPECT_EQ(antes.last().mes, QStringLiteral("2025-10"));

    // A row: the month's label (the key when it is no month), the amount,
    // the tag; a month of day trades only is exempt with its icon.
    const auto linha = CartaoIsentometro::linha({ QStringLiteral("2025-06"), 0, 350 }, false);
    EXPECT_EQ(linha.rotulo, QStringLiteral("jun 2025"));
    EXPECT_EQ(linha.valor, QStringLiteral("R$ 0"));
    EXPECT_EQ(linha.etiqueta, QStringLiteral("exempt"));
    EXPECT_TRUE(linha.dayTrade);
    const auto acima = CartaoIsentometro::linha({ QStringLiteral("2025-13"), 20000.01, 0 }, false);
    EXPECT_EQ(acima.rotulo, QStringLiteral("2025-13"));
    EXPECT_EQ(acima.valor, QStringLiteral("R$ 20.000,01"));
    EXPECT_EQ(acima.etiqueta, QStringLiteral("above the limit"));
    // 25,000 is above the limit, yet the hidden row has no tag and no day trade icon, since either
    // would tell something about the masked amount.
    const auto oculta = CartaoIsentometro::linha({ QStringLiteral("2025-06"), 25000, 350 }, true);
    EXPECT_EQ(oculta.valor, QStringLiteral("R$ •••"));
    EXPECT_EQ(oculta.etiqueta, std::nullopt);
    EXPECT_FALSE(oculta.dayTrade);

    // The header's month is São Paulo's: 02:00 UTC on 1 April is still March there.
    EXPECT_EQ(CartaoIsentometro::detalhe(CarteiraStore::Modo::conta, QDateTime(QDate(2026, 4, 1), QTime(2, 0), Qt::UTC)),
        QStringLiteral("mar 2026"));
    // Without an account there is no month to name, whatever the time passed in.
    EXPECT_EQ(CartaoIsentometro::detalhe(CarteiraStore::Modo::semConta, QDateTime::currentDateTimeUtc()), std::nullopt);
}

// Builds a sale worth qtd times preco on a day written as year-month-day. The load tests date
// their sales in March 2026 so that they fall in the current month, the one vendido() reads.
Lancamento venda(const char* dia, double qtd, double preco)
{
    return { QStringLiteral("v"), QStringLiteral("venda"), qtd, preco, std::nullopt, QString::fromUtf8(dia), std::nullopt };
}

// By default this is a last page. Passing temMais as true without proximo announces more while
// leaving the load to work out the next offset.
TodosLancamentosResposta pagina(QList<LancamentoComTicker> l, bool temMais = false, std::optional<qint64> proximo = std::nullopt)
{
    return { std::move(l), temMais, proximo };
}

LancamentosResposta doAtivo(QList<Lancamento> l)
{
    LancamentosResposta r;
    r.lancamentos = std::move(l);
    return r;
}

// Adds a load to the shared fixture. The load is a member of the derived class, so it is destroyed
// before the store it was built on.
class CargaIsentometroTeste : public FixturaPatrimonio {
protected:
    // Created on first use because it dereferences the store: a test must call criarStore() before
    // its first carga(). Later calls return the same load, so its state carries over within a
    // test.
    CargaIsentometro& carga()
    {
        if (!m_carga)
            m_carga = std::make_unique<CargaIsentometro>(*store);
        return *m_carga;
    }
    // Gives -1 when there is no load or no result, which keeps "nothing published" apart from a
    // real total of zero.
    double vendido() const { return m_carga && m_carga->resultado() ? m_carga->resultado()->atual.vendido : -1; }

    // The account's stocks: `n` positions of the class that counts.
    void acoes(int n)
    {
        // Fills the service's portfolio, so it has to run before the store loads it. The tickers
        // start at 3: ten stocks are ACAO3 to ACAO12.
        servico->carteiraFixa.ativos.clear();
        for (int i = 0; i < n; ++i) {
            Ativo a = Amostras::ativo(QString::asprintf("ACAO%d", i + 3).toUtf8().constData());
            a.classe = QStringLiteral("Ações");
            servico->carteiraFixa.ativos.append(a);
        }
    }

    std::unique_ptr<CargaIsentometro> m_carga;
};

TEST_F(CargaIsentometroTeste, TheKeyOfTheLoad)
{
    criarStore();
    Ativo fii = Amostras::ativo("HGLG11");
    fii.classe = QStringLiteral("FIIs");
    QList<Ativo> ativos = store->carteira().ativos;
    ativos.append(fii);
    const QString t = ChavesPatrimonio::tempo(store->atualizadoEm());
    // The key joins the signed-out flag, the demo flag, the time of the store's last update and
    // the tickers of the stocks. HGLG11 is in the list but not in the key, because its class does
    // not count toward the limit. A missing time is written as 0.0.
    EXPECT_EQ(CargaIsentometro::chave(CarteiraStore::Modo::conta, store->atualizadoEm(), ativos),
        QStringLiteral("false-false-") + t + QStringLiteral("-PETR4,VALE3"));
    EXPECT_EQ(CargaIsentometro::chave(CarteiraStore::Modo::semConta, std::nullopt, {}), QStringLiteral("true-false-0.0-"));
    EXPECT_EQ(CargaIsentometro::chave(CarteiraStore::Modo::demonstracao, std::nullopt, { fii }),
        QStringLiteral("false-true-0.0-"));
    // The first of two positions with one ticker names its class.
    Ativo outra = Amostras::ativo("petr4");
    outra.classe = QStringLiteral("ETF");
    // The lookup is by upper-case ticker and the class is normalised: "petr4" with class "ETF" is
    // found as PETR4 with "ETFs", and the later PETR4 does not replace it.
    EXPECT_EQ(CargaIsentometro::conhecidas({ outra, ativos.first() }).value(QStringLiteral("PETR4")), QStringLiteral("ETFs"));
}

TEST_F(CargaIsentometroTeste, SignedOutAsksNothing)
{
    criarStore(CarteiraStore::Modo::semConta);
    // Being signed out is not a failure: the load ends well, leaving neither a result nor an
    // error.
    EXPECT_TRUE(esperar(carga().carregar(false)).ok());
    EXPECT_EQ(servico->todos.quantos(), 0);
    EXPECT_FALSE(carga().resultado());
    EXPECT_FALSE(carga().erro());
}

TEST_F(CargaIsentometroTeste, PagesUntilTheLastThenTheResultIsKeptForTheKey)
{
    criarStore();
    auto t = carga().carregar(false);
    passarEventos();
    ASSERT_EQ(servico->todos.quantos(), 1);
    EXPECT_EQ(servico->todos.args(0), 0);
    // More to come, no next offset: the next page starts after what came.
    servico->todos.responder(0, pagina({ { QStringLiteral("petr4"), venda("2026-03-02", 100, 100) },
                                            { QStringLiteral("PETR4"), venda("2026-03-03", 50, 100) } },
                                    true));
    passarEventos();
    ASSERT_EQ(servico->todos.quantos(), 2);
    // Two transactions came on the first page, so the second is asked from offset 2.
    EXPECT_EQ(servico->todos.args(1), 2);
    servico->todos.responder(1, pagina({ { QStringLiteral("VALE3"), venda("2026-03-04", 10, 100) } }));
    EXPECT_TRUE(esperar(t).ok());
    // 100 x 100 plus 50 x 100 plus 10 x 100 makes 16,000.
    EXPECT_DOUBLE_EQ(vendido(), 16000); // petr4 and PETR4 are one stock
    EXPECT_FALSE(carga().incompleto());
    ASSERT_TRUE(CargaIsentometro::guardado());
    EXPECT_EQ(CargaIsentometro::guardado()->chave, carga().chave());

    // Another card under the same key asks nothing; a retry asks again.
    CargaIsentometro outra(*store);
    // The kept result is shared between loads: this new one finds it under the same key and fills
    // its own result without a request.
    EXPECT_TRUE(esperar(outra.carregar(false)).ok());
    EXPECT_EQ(servico->todos.quantos(), 2);
    EXPECT_DOUBLE_EQ(outra.resultado()->atual.vendido, 16000);
    auto forcada = outra.carregar(true);
    passarEventos();
    EXPECT_EQ(servico->todos.quantos(), 3);
    servico->todos.responder(2, pagina({}));
    EXPECT_TRUE(esperar(forcada).ok());
}

// More announced but no way forward: what came is shown, flagged as
// possibly short, and not kept as complete.
TEST_F(CargaIsentometroTeste, APageThatCannotAdvanceGivesAnIncompleteResultNotKept)
{
    criarStore();
    auto t = carga().carregar(false);
    passarEventos();
    servico->todos.responder(0, pagina({ { QStringLiteral("PETR4"), venda("2026-03-02", 100, 100) } }, true, 500));
    passarEventos();
    ASSERT_EQ(servico->todos.quantos(), 2);
    EXPECT_EQ(servico->todos.args(1), 500);
    // The page asked at 500 names 400 as the next offset. Following it would go back over earlier
    // transactions, so paging ends with the 10,000 already read.
    servico->todos.responder(1, pagina({}, true, 400));
    EXPECT_TRUE(esperar(t).ok());
    EXPECT_DOUBLE_EQ(vendido(), 10000);
    EXPECT_TRUE(carga().incompleto());
    EXPECT_FALSE(CargaIsentometro::guardado());
    EXPECT_EQ(servico->porTicker.quantos(), 0); // not the per-stock path
}

TEST_F(CargaIsentometroTeste, FiftyPagesThatKeepGoingFallBackWithoutAFiftyFirst)
{
    criarStore();
    auto t = carga().carregar(false);
    for (int i = 0; i < 50; ++i) {
        esperarAte([&] { return servico->todos.quantos() > i; });
        // Each page moves the offset forward by 500, so only the page count can end the paging.
        // The fiftieth still announces offset 25,000, which is not asked for.
        servico->todos.responder(i, pagina({ { QStringLiteral("PETR4"), venda("2026-03-02", 1, 1) } }, true, (i + 1) * 500));
    }
    esperarAte([&] { return servico->porTicker.quantos() == 2; });
    EXPECT_EQ(servico->todos.quantos(), 50);
    EXPECT_EQ(servico->porTicker.args(0), QStringLiteral("PETR4"));
    servico->porTicker.responder(0, doAtivo({ venda("2026-03-02", 10, 10) }));
    servico->porTicker.responder(1, doAtivo({}));
    EXPECT_TRUE(esperar(t).ok());
    // The fifty pages hold 50 reais in all; had they been added to the per-stock sale of 10 x 10,
    // the total would be 150.
    EXPECT_DOUBLE_EQ(vendido(), 100); // the pages were dropped
    EXPECT_TRUE(carga().incompleto()); // the account mode misses the stocks sold off
    EXPECT_FALSE(CargaIsentometro::guardado());
}

TEST_F(CargaIsentometroTeste, ThePerStockPathKeepsAtMostFourRequestsInFlight)
{
    acoes(10);
    criarStore();
    auto t = carga().carregar(false);
    passarEventos();
    // A failure of the first page also leads to the per-stock path.
    servico->todos.falhar(0);
    esperarAte([&] { return servico->porTicker.quantos() == 4; });
    // Running the events once more gives a fifth request the chance to appear, so the count of
    // four is a ceiling and not just a moment on the way up.
    passarEventos();
    EXPECT_EQ(servico->porTicker.quantos(), 4);
    // The third request is answered first, to show that whichever one ends makes room for the next
    // without waiting for the older ones.
    servico->porTicker.responder(2, doAtivo({}));
    esperarAte([&] { return servico->porTicker.quantos() == 5; });
    passarEventos();
    EXPECT_EQ(servico->porTicker.quantos(), 5);
    // Requests follow the portfolio's order, so the fifth is ACAO7; sorted as text, ACAO10 would
    // come before ACAO3.
    EXPECT_EQ(servico->porTicker.args(4), QStringLiteral("ACAO7"));
    for (qsizetype i = 0; i < 10; ++i) {
        // Later requests exist only once earlier ones have ended, so the loop waits for each
        // before failing it. Index 2 is skipped because it was answered above.
        esperarAte([&] { return servico->porTicker.quantos() > i; });
        if (i != 2)
            servico->porTicker.falhar(i);
        int emVoo = 0;
        for (qsizetype k = 0; k < servico->porTicker.quantos(); ++k)
            emVoo += servico->porTicker.lista.at(k).promessa.tarefa().concluida() ? 0 : 1;
        EXPECT_LE(emVoo, 4);
    }
    EXPECT_TRUE(esperar(t).ok());
    // One of ten answered: a result, flagged short.
    EXPECT_TRUE(carga().resultado());
    EXPECT_TRUE(carga().incompleto());
}

TEST_F(CargaIsentometroTeste, ThePerStockPathInTheDemoIsCompleteAndKept)
{
    criarStore(CarteiraStore::Modo::demonstracao);
    auto t = carga().carregar(false);
    passarEventos();
    servico->todos.falhar(0);
    esperarAte([&] { return servico->porTicker.quantos() == 2; });
    servico->porTicker.responder(0, doAtivo({ venda("2026-03-02", 100, 100) }));
    servico->porTicker.responder(1, doAtivo({}));
    EXPECT_TRUE(esperar(t).ok());
    // The same answers in account mode would leave the result incomplete, since stocks sold off
    // are not in the portfolio to be asked about. The demo does not carry that doubt, so its
    // result can be kept.
    EXPECT_FALSE(carga().incompleto());
    EXPECT_TRUE(CargaIsentometro::guardado());
}

TEST_F(CargaIsentometroTeste, EveryStockFailingIsTheCardsErrorAndNothingHeldIsAZeroResult)
{
    criarStore();
    auto t = carga().carregar(false);
    passarEventos();
    servico->todos.falhar(0);
    esperarAte([&] { return servico->porTicker.quantos() == 2; });
    servico->porTicker.falhar(0);
    servico->porTicker.falhar(1);
    // The task itself ends well even when every stock fails; the failure is published through
    // erro() instead.
    EXPECT_TRUE(esperar(t).ok());
    EXPECT_EQ(carga().erro(), QStringLiteral("Couldn’t load the transactions."));
    EXPECT_FALSE(carga().resultado());

    // No stock held: the current month at zero, no error, short in an account.
    servico->carteiraFixa.ativos.clear();
    // The store must reload to see the emptied portfolio, as the load takes its stocks from the
    // store.
    EXPECT_TRUE(esperar(store->carregar()).ok());
    auto vazia = carga().carregar(false);
    passarEventos();
    servico->todos.falhar(1);
    EXPECT_TRUE(esperar(vazia).ok());
    EXPECT_FALSE(carga().erro());
    ASSERT_TRUE(carga().resultado());
    EXPECT_EQ(carga().resultado()->atual.vendido, 0);
    EXPECT_TRUE(carga().incompleto());
}

// A cancelled load and an older load that ends late publish nothing.
TEST_F(CargaIsentometroTeste, OnlyTheLatestLoadStartedPublishes)
{
    criarStore();
    auto primeira = carga().carregar(false);
    passarEventos();
    auto retentativa = carga().carregar(true);
    passarEventos();
    // Both requests are open at once: index 0 belongs to the first load and index 1 to the retry.
    ASSERT_EQ(servico->todos.quantos(), 2);
    servico->todos.responder(1, pagina({ { QStringLiteral("PETR4"), venda("2026-03-02", 10, 100) } }));
    EXPECT_TRUE(esperar(retentativa).ok());
    EXPECT_DOUBLE_EQ(vendido(), 1000);
    // The older load would make the total 9,900 if it published. It still ends well, so its caller
    // can't tell from the outcome that its result was dropped.
    servico->todos.responder(0, pagina({ { QStringLiteral("PETR4"), venda("2026-03-02", 99, 100) } }));
    EXPECT_TRUE(esperar(primeira).ok());
    EXPECT_DOUBLE_EQ(vendido(), 1000);

    auto cancelada = carga().carregar(true);
    passarEventos();
    cancelada.cancelar();
    EXPECT_TRUE(servico->todos.cancelado(2));
    // The service answers even after the cancellation, to show that a late reply does not reach
    // the published result.
    servico->todos.responder(2, pagina({ { QStringLiteral("PETR4"), venda("2026-03-02", 1, 1) } }));
    passarEventos();
    EXPECT_DOUBLE_EQ(vendido(), 1000);
}

// Collects the labels that would be seen if the widget itself were shown, at any depth. Text
// painted by other kinds of widget is not found.
QStringList textosVisiveis(const QWidget& w)
{
    QStringList r;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w))
            r.append(l->text());
    return r;
}

// Gives the widget's tests a suite name of their own while reusing the load's fixture and helpers.
class CartaoIsentometroTeste : public CargaIsentometroTeste { };

TEST_F(CartaoIsentometroTeste, LoadsWhenShownAgainWhenTheStoreReloadsAndRetriesOnRequest)
{
    criarStore();
    CartaoIsentometro cartao(*store);
    EXPECT_EQ(servico->todos.quantos(), 0); // not on screen yet
    cartao.show();
    passarEventos();
    ASSERT_EQ(servico->todos.quantos(), 1);
    // Loading: the placeholder, and the footnote in every state.
    EXPECT_TRUE(textosVisiveis(cartao).contains(CartaoIsentometro::rodape()));
    servico->todos.falhar(0);
    esperarAte([&] { return servico->porTicker.quantos() == 2; });
    servico->porTicker.falhar(0);
    servico->porTicker.falhar(1);
    esperarAte([&] { return cartao.findChild<ErroCarregamento*>() != nullptr; });
    // Valid only while the error is on screen: the successful retry below removes this widget, so
    // the pointer must not be used after that.
    ErroCarregamento* erro = cartao.findChild<ErroCarregamento*>();
    ASSERT_TRUE(erro);
    EXPECT_TRUE(erro->compacto());
    EXPECT_EQ(erro->mensagem()->text(), QStringLiteral("Couldn’t load the transactions."));

    // The retry keeps the error on screen until its load ends.
    erro->botaoTentar()->click();
    passarEventos();
    ASSERT_EQ(servico->todos.quantos(), 2);
    EXPECT_TRUE(cartao.findChild<ErroCarregamento*>());
    // 100 x 200.0001 is 20,000.01, one centavo over the limit, so the status must change to the
    // taxable text.
    servico->todos.responder(1, pagina({ { QStringLiteral("PETR4"), venda("2026-03-02", 100, 200.0001) } }));
    esperarAte([&] { return !cartao.findChild<ErroCarregamento*>(); });
    EXPECT_TRUE(textosVisiveis(cartao).contains(
        QStringLiteral("Above the limit: the gain on this month’s stock sales is taxable")));

    // A finished reload of the store changes the key: the card loads again.
    relogio.avancar(60);
    // The stocks are the same as before, so only the later update time makes the key differ.
    // Without moving the clock first, the kept result would still match.
    EXPECT_TRUE(esperar(store->carregar()).ok());
    esperarAte([&] { return servico->todos.quantos() == 3; });
    EXPECT_EQ(servico->todos.quantos(), 3);
    cartao.hide();
    // The third request was left unanswered on purpose, so that hiding the card has a running load
    // to cancel.
    EXPECT_TRUE(servico->todos.cancelado(2)); // off screen: the load stops
}

TEST_F(CartaoIsentometroTeste, SignedOutTheCardInvitesToSignIn)
{
    criarStore(CarteiraStore::Modo::semConta);
    CartaoIsentometro cartao(*store);
    cartao.show();
    passarEventos();
    EXPECT_EQ(servico->todos.quantos(), 0);
    EXPECT_TRUE(textosVisiveis(cartao).contains(QStringLiteral("Your monthly stock sales appear when you sign in.")));
    // The header names no month either, as there is no amount for it to refer to.
    EXPECT_FALSE(cartao.cabecalho()->detalhe());
}

} // namespace IsencaoTest
