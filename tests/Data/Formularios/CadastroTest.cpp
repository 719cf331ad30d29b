/*
 * Checks the forms that add a position and edit one, from their starting values to the request
 * body. Cadastro holds the fields of every kind at once, and tipo decides which of them problema,
 * tickerResultante, corpo and ativoDemonstracao look at. EdicaoCadastro is filled from an existing
 * position with rounded texts, and comPrecisaoDe later restores the full amounts the user left
 * alone. Validation and building the body are separate steps: corpo sends unreadable amounts as 0,
 * so problema has to be asked first. Day limits follow the user's zone, while the dates sent
 * follow São Paulo.
 */
#include "Formularios/Cadastro.h"

#include "Formato/Formato.h"
#include "TesteJson.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// The user's own zone is the system zone: UTC, and Asia/Tokyo in the test
// command's second run. Day limits are stated in it (`local`).
namespace {

// This instant is noon on 5 March in São Paulo but already midnight starting 6 March in Tokyo.
// Bodies built from it must say 2026-03-05 in both runs.
const QDateTime agora(QDate(2026, 3, 5), QTime(15, 0), Qt::UTC);

QDateTime utc(int ano, int mes, int dia, int hora = 12, int minuto = 0, int segundo = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo), Qt::UTC);
}

// A wall-clock time in the user's own zone.
QDateTime local(int ano, int mes, int dia, int hora = 12, int minuto = 0, int segundo = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo), QTimeZone::systemTimeZone());
}

// A form of each kind that can be saved.
Cadastro valido(TipoCadastro tipo, const QDateTime& inicio = agora)
{
    // The start instant also becomes the purchase date of funds and other assets, so it has to fit
    // the day a test validates against.
    Cadastro c(inicio);
    // The fields of every kind are filled below whatever the kind is, so a test can switch tipo
    // later and still have a form that can be saved.
    c.tipo = tipo;
    // Spaces and lower case are deliberate input: the form has to come out with PETR4.
    c.ticker = QStringLiteral(" petr4 ");
    c.rfEmissor = QStringLiteral("Banco Inter");
    c.rfTaxa = QStringLiteral("110");
    c.rfValor = QStringLiteral("1.000,00");
    c.fundoNome = QStringLiteral("Fundo X");
    c.fundoValor = QStringLiteral("1000");
    c.fundoCota = QStringLiteral("2");
    c.outrosNome = QStringLiteral("Imóvel");
    c.outrosValor = QStringLiteral("1000");
    c.outrosJuros = QStringLiteral("6");
    c.criptoQtd = QStringLiteral("0,5");
    // One dot followed by three digits groups thousands, so this reads as 300000.
    c.criptoPM = QStringLiteral("300.000");
    return c;
}

// A case starts from a form that can be saved and mudar spoils it, so the message found is due to
// that change. An empty esperado means the form must still pass.
struct CasoProblema {
    const char* caso;
    TipoCadastro tipo;
    // A std::function is needed rather than a plain function pointer, because some cases capture
    // the long name.
    std::function<void(Cadastro&)> mudar;
    std::optional<QString> esperado;
};

TEST(Cadastro, NewFormStartsOnStocksWithTheDefaults)
{
    const Cadastro c(agora);
    EXPECT_EQ(c.tipo, TipoCadastro::bolsa);
    EXPECT_EQ(c.rfTipo, u"CDB"_qs);
    EXPECT_EQ(c.rfIndexador, u"CDI"_qs);
    // A new form proposes a maturity two years after its start, at the same time of day.
    EXPECT_EQ(c.rfVencimento, utc(2028, 3, 5, 15));
    EXPECT_FALSE(c.rfSemVencimento);
    EXPECT_EQ(c.fundoTipo, u"multimercado"_qs);
    EXPECT_EQ(c.fundoData, agora);
    EXPECT_EQ(c.outrosData, agora);
    EXPECT_EQ(c.cripto, u"BTC"_qs);
    EXPECT_FALSE(c.nomeBolsa);
    EXPECT_TRUE(c.ticker.isEmpty() && c.rfTaxa.isEmpty() && c.criptoQtd.isEmpty());
}

// Only the fields of the chosen kind are checked, and the first problem found is the one reported.
// A name of spaces counts as empty, yet its length is measured untrimmed, so 80 letters and a
// space are too long. Length counts visible characters: 80 times e with a combining accent is 160
// code units and passes. Spaces around a ticker are removed, but a final line break is not and
// makes the format invalid.
TEST(Cadastro, FirstProblemInTheFixedOrder)
{
    const QString oitenta(80, u'a');
    const CasoProblema casos[] = {
        // Exchange-listed.
        { "ticker trimmed and upper-cased", TipoCadastro::bolsa, [](Cadastro&) {}, std::nullopt },
        { "two-digit ticker", TipoCadastro::bolsa, [](Cadastro& c) { c.ticker = u"BOVA11"_qs; },
            std::nullopt },
        { "only spaces", TipoCadastro::bolsa, [](Cadastro& c) { c.ticker = u" \t "_qs; },
            u"Type the ticker."_qs },
        { "no digits", TipoCadastro::bolsa, [](Cadastro& c) { c.ticker = u"PETR"_qs; },
            u"Invalid format. E.g. PETR4, MXRF11."_qs },
        { "three digits", TipoCadastro::bolsa, [](Cadastro& c) { c.ticker = u"PETR123"_qs; },
            u"Invalid format. E.g. PETR4, MXRF11."_qs },
        { "final line break", TipoCadastro::bolsa, [](Cadastro& c) { c.ticker = u"PETR4\n"_qs; },
            u"Invalid format. E.g. PETR4, MXRF11."_qs },
        { "accented letter", TipoCadastro::bolsa, [](Cadastro& c) { c.ticker = u"PÉTR4"_qs; },
            u"Invalid format. E.g. PETR4, MXRF11."_qs },
        { "other fields ignored", TipoCadastro::bolsa, [](Cadastro& c) { c.rfEmissor.clear(); },
            std::nullopt },
        // Fixed income.
        { "valid", TipoCadastro::rendaFixa, [](Cadastro&) {}, std::nullopt },
        { "issuer of spaces before any rate", TipoCadastro::rendaFixa,
            [](Cadastro& c) {
                // The issuer and the rate are both wrong here, and the issuer's message must win.
                c.rfEmissor = u"  "_qs;
                c.rfTaxa.clear();
            },
            u"Enter the issuer."_qs },
        { "rate 0", TipoCadastro::rendaFixa, [](Cadastro& c) { c.rfTaxa = u"0"_qs; }, u"Enter the rate."_qs },
        { "rate without digits", TipoCadastro::rendaFixa, [](Cadastro& c) { c.rfTaxa = u"abc"_qs; },
            u"Enter the rate."_qs },
        { "negative amount", TipoCadastro::rendaFixa, [](Cadastro& c) { c.rfValor = u"-10"_qs; },
            u"Enter the amount invested."_qs },
        { "maturity not checked", TipoCadastro::rendaFixa,
            [](Cadastro& c) { c.rfVencimento = utc(2000, 1, 1); }, std::nullopt },
        // Funds.
        { "valid", TipoCadastro::fundos, [](Cadastro&) {}, std::nullopt },
        { "no name", TipoCadastro::fundos, [](Cadastro& c) { c.fundoNome = u" "_qs; },
            u"Enter the fund’s name."_qs },
        { "80 characters", TipoCadastro::fundos, [&](Cadastro& c) { c.fundoNome = oitenta; }, std::nullopt },
        { "80 accented characters", TipoCadastro::fundos,
            [](Cadastro& c) { c.fundoNome = QString(80, u'e').replace(u"e"_qs, u"e\u0301"_qs); },
            std::nullopt },
        { "81 characters", TipoCadastro::fundos, [&](Cadastro& c) { c.fundoNome = oitenta + u'a'; },
            u"The name can have at most 80 characters."_qs },
        { "80 and a trailing space", TipoCadastro::fundos, [&](Cadastro& c) { c.fundoNome = oitenta + u' '; },
            u"The name can have at most 80 characters."_qs },
        { "later today", TipoCadastro::fundos,
            [](Cadastro& c) { c.fundoData = local(2026, 3, 5, 23, 59, 59); }, std::nullopt },
        { "tomorrow", TipoCadastro::fundos, [](Cadastro& c) { c.fundoData = local(2026, 3, 6, 0, 0, 0); },
            u"The date can’t be in the future."_qs },
        { "future date before the amounts", TipoCadastro::fundos,
            [](Cadastro& c) {
                // Both the date and the amount are wrong, so this pins the date check as coming
                // first.
                c.fundoData = utc(2027, 1, 1);
                c.fundoValor.clear();
            },
            u"The date can’t be in the future."_qs },
        { "no amount", TipoCadastro::fundos, [](Cadastro& c) { c.fundoValor.clear(); },
            u"Enter the amount invested."_qs },
        { "share price 0", TipoCadastro::fundos, [](Cadastro& c) { c.fundoCota = u"0,00"_qs; },
            u"Enter the share price."_qs },
        // Other assets.
        { "valid", TipoCadastro::outros, [](Cadastro&) {}, std::nullopt },
        { "no name", TipoCadastro::outros, [](Cadastro& c) { c.outrosNome.clear(); },
            u"Enter the asset’s name."_qs },
        { "81 characters", TipoCadastro::outros, [&](Cadastro& c) { c.outrosNome = oitenta + u'b'; },
            u"The name can have at most 80 characters."_qs },
        { "tomorrow", TipoCadastro::outros, [](Cadastro& c) { c.outrosData = local(2026, 3, 6, 9); },
            u"The date can’t be in the future."_qs },
        { "no amount", TipoCadastro::outros, [](Cadastro& c) { c.outrosValor = u"R$"_qs; },
            u"Enter the amount invested."_qs },
        { "interest 0", TipoCadastro::outros, [](Cadastro& c) { c.outrosJuros = u"0"_qs; },
            u"Enter the annual interest rate."_qs },
        // Crypto.
        { "valid", TipoCadastro::cripto, [](Cadastro&) {}, std::nullopt },
        { "coin code not checked", TipoCadastro::cripto, [](Cadastro& c) { c.cripto.clear(); },
            std::nullopt },
        { "no quantity", TipoCadastro::cripto,
            [](Cadastro& c) {
                // With the quantity and the price both empty, the quantity is reported.
                c.criptoQtd.clear();
                c.criptoPM.clear();
            },
            u"Enter the quantity."_qs },
        { "no average price", TipoCadastro::cripto, [](Cadastro& c) { c.criptoPM = u"x"_qs; },
            u"Enter the average price."_qs },
    };
    // 15:00 on 5 March where the user is.
    const QDateTime hoje = local(2026, 3, 5, 15);
    for (const auto& c : casos) {
        // The form must start at hoje and not at agora. In the Tokyo run agora is 00:00 on 6
        // March, just past the limit of 5 March 23:59:59, so the default purchase dates would be
        // in the future and the valid fund and other asset cases would fail.
        Cadastro form = valido(c.tipo, hoje);
        c.mudar(form);
        // The kind is part of the message because case names such as "valid" and "tomorrow" occur
        // under several kinds.
        EXPECT_EQ(form.problema(hoje), c.esperado) << c.tipo.rawValue().toStdString() << ": " << c.caso;
    }
}

// The ticker joins type, issuer and maturity month with hyphens, in upper case and without
// accents, and is cut at 20 characters. CDB-BANCO-INTER-JAN27 has 21, so the last digit of the
// year is lost. Runs of spaces and tabs become one hyphen, ß becomes SS, and a letter with no
// ASCII form is dropped while the hyphen before it stays. Without a type or an issuer the result
// is empty, even when there is a maturity.
TEST(Cadastro, SyntheticFixedIncomeTicker)
{
    const struct {
        const char* tipo;
        const char* emissor;
        std::optional<QDateTime> vencimento;
        QString esperado;
    } casos[] = {
        { "CDB", "Banco Inter", utc(2027, 1, 15), u"CDB-BANCO-INTER-JAN2"_qs },
        { "LCI", "Caixa Econômica", std::nullopt, u"LCI-CAIXA-ECONOMICA"_qs },
        { "CDB", "Itaú Unibanco", std::nullopt, u"CDB-ITAU-UNIBANCO"_qs },
        { "CDB", "BTG", utc(2027, 3, 10), u"CDB-BTG-MAR27"_qs },
        // The month is São Paulo's: 02:00 UTC on 1 January is still December there.
        { "LCA", "BB", utc(2027, 1, 1, 2), u"LCA-BB-DEZ26"_qs },
        { "cdb", "banco  do\tBrasil S.A.", std::nullopt, u"CDB-BANCO-DO-BRASIL-"_qs },
        { "CRI", "Straße Ω", std::nullopt, u"CRI-STRASSE-"_qs },
        { "CDB", "", utc(2027, 1, 15), u""_qs },
        { "", "Banco Inter", std::nullopt, u""_qs },
    };
    for (const auto& c : casos) {
        const QString t
            = Cadastro::tickerRF(QString::fromUtf8(c.tipo), QString::fromUtf8(c.emissor), c.vencimento);
        EXPECT_EQ(t, c.esperado) << c.tipo << " " << c.emissor;
        // The limit is checked in every case, including those that are not cut.
        EXPECT_LE(t.size(), 20);
    }
}

TEST(Cadastro, ResultingTicker)
{
    // One form is reused and only its tipo changes, which works because valido fills every kind's
    // fields.
    Cadastro c = valido(TipoCadastro::bolsa);
    EXPECT_EQ(c.tickerResultante(), u"PETR4"_qs);
    c.tipo = TipoCadastro::rendaFixa;
    c.rfEmissor = u" Banco Inter "_qs;
    c.rfVencimento = utc(2027, 1, 15);
    EXPECT_EQ(c.tickerResultante(), u"CDB-BANCO-INTER-JAN2"_qs);
    // The flag wins over the date: rfVencimento is still set, but the month disappears from the
    // ticker.
    c.rfSemVencimento = true;
    EXPECT_EQ(c.tickerResultante(), u"CDB-BANCO-INTER"_qs);
    c.tipo = TipoCadastro::cripto;
    // The coin code is passed through untouched, with its space and lower case, unlike a stock
    // ticker.
    c.cripto = u" eth"_qs;
    EXPECT_EQ(c.tickerResultante(), u" eth"_qs);
    c.tipo = TipoCadastro::fundos;
    // Funds and other assets give no ticker here, which is different from an empty one. Only the
    // demo position makes one up for them.
    EXPECT_EQ(c.tickerResultante(), std::nullopt);
    c.tipo = TipoCadastro::outros;
    EXPECT_EQ(c.tickerResultante(), std::nullopt);
}

// The stock name is sent as typed but left out when empty, whereas issuer, fund and asset names
// are trimmed. Without a maturity the rf_vencimento key is absent, not null. Fixed income goes out
// as one unit, with the whole amount in the pm key.
TEST(Cadastro, RequestBodyOfEachKind)
{
    const struct {
        const char* caso;
        TipoCadastro tipo;
        std::function<void(Cadastro&)> mudar;
        const char* esperado;
    } casos[] = {
        { "stock", TipoCadastro::bolsa, [](Cadastro&) {}, R"({"ticker": "PETR4"})" },
        { "stock with an empty name", TipoCadastro::bolsa, [](Cadastro& c) { c.nomeBolsa = u""_qs; },
            R"({"ticker": "PETR4"})" },
        { "stock with its name", TipoCadastro::bolsa, [](Cadastro& c) { c.nomeBolsa = u" Petrobras"_qs; },
            R"({"ticker": "PETR4", "nome": " Petrobras"})" },
        { "fixed income", TipoCadastro::rendaFixa,
            [](Cadastro& c) {
                // The spaces around the issuer must vanish from the ticker, the name and the
                // issuer key alike.
                c.rfEmissor = u" Banco Inter "_qs;
                c.rfIndexador = u"IPCA"_qs;
                c.rfTaxa = u"6,5"_qs;
                // The currency sign and the thousands dot are dropped on reading, so the body
                // carries 1000.5.
                c.rfValor = u"R$ 1.000,50"_qs;
                c.rfVencimento = utc(2027, 1, 1, 2); // 31 December in São Paulo
            },
            R"({"ticker": "CDB-BANCO-INTER-DEZ2", "nome": "CDB — Banco Inter", "classe": "Renda Fixa",
             "rf_tipo": "CDB", "rf_emissor": "Banco Inter", "rf_indexador": "IPCA", "rf_taxa": 6.5,
             "qtd": 1, "pm": 1000.5, "rf_vencimento": "2026-12-31"})" },
        { "fixed income without maturity", TipoCadastro::rendaFixa,
            [](Cadastro& c) { c.rfSemVencimento = true; },
            R"({"ticker": "CDB-BANCO-INTER", "nome": "CDB — Banco Inter", "classe": "Renda Fixa",
             "rf_tipo": "CDB", "rf_emissor": "Banco Inter", "rf_indexador": "CDI", "rf_taxa": 110,
             "qtd": 1, "pm": 1000})" },
        { "fund", TipoCadastro::fundos,
            [](Cadastro& c) {
                c.fundoNome = u" Fundo X "_qs;
                c.fundoTipo = u"acoes"_qs;
                c.fundoCota = u"2,5"_qs;
            },
            R"({"classe": "Fundos", "nome": "Fundo X", "fundo_tipo": "acoes", "dt_compra": "2026-03-05",
             "valor_investido": 1000, "preco_cota": 2.5})" },
        { "other asset, unreadable amounts sent as 0", TipoCadastro::outros,
            [](Cadastro& c) {
                // There are no digits to read here, so the amount is sent as 0. The body is built
                // without complaint, and refusing such a form is up to problema.
                c.outrosValor = u"mil"_qs;
                c.outrosJuros.clear();
            },
            R"({"classe": "Outros", "nome": "Imóvel", "dt_compra": "2026-03-05", "valor_investido": 0,
             "juros_anual": 0})" },
        { "crypto", TipoCadastro::cripto, [](Cadastro& c) { c.cripto = u"eth"_qs; },
            R"({"classe": "Cripto", "ticker": "eth", "qtd": 0.5, "pm": 300000})" },
    };
    for (const auto& c : casos) {
        // These forms start at agora, so the purchase dates below show that São Paulo's day is
        // sent: in Tokyo it is already the 6th.
        Cadastro form = valido(c.tipo);
        c.mudar(form);
        // Both sides are compared as JSON values, so key order and spacing don't matter, but an
        // extra or missing key fails the case.
        EXPECT_EQ(QJsonValue(form.corpo()), json(c.esperado)) << c.caso;
    }
}

TEST(Cadastro, AmountsTooLargeToBeFiniteAreSentAsZero)
{
    Cadastro c = valido(TipoCadastro::cripto);
    // 400 nines exceed the largest double, and JSON has no way to write infinity.
    c.criptoQtd = QString(400, u'9');
    const QJsonObject corpo = c.corpo();
    EXPECT_EQ(corpo[u"qtd"], QJsonValue(0));
    // The loop goes over every key, so a number added to this body later is covered too.
    for (const QJsonValue& v : corpo)
        EXPECT_TRUE(!v.isDouble() || std::isfinite(v.toDouble()));
}

TEST(Cadastro, DemoPositionOfEachKind)
{
    {
        Cadastro c = valido(TipoCadastro::bolsa);
        c.nomeBolsa = u"Petrobras"_qs;
        // A stock starts with no shares and zero amounts. Fields not named in the expected Ativo
        // keep their defaults and are compared as well, so the profit fields must stay at theirs
        // here, while the other kinds set them to 0.
        const Ativo a = c.ativoDemonstracao();
        EXPECT_EQ(a,
            (Ativo { .ticker = u"PETR4"_qs,
                .nome = u"Petrobras"_qs,
                .classe = u"Ações"_qs,
                .qtd = 0.0,
                .pm = 0.0,
                .preco = 0.0,
                .valorAtual = 0.0,
                .investido = 0.0 }));
    }
    {
        Cadastro c = valido(TipoCadastro::rendaFixa);
        // The trailing space stays in the demo position's name, although the ticker loses it. The
        // request body trims both.
        c.rfEmissor = u"Banco Inter "_qs;
        c.rfSemVencimento = true;
        EXPECT_EQ(c.ativoDemonstracao(),
            (Ativo { .ticker = u"CDB-BANCO-INTER"_qs,
                .nome = u"CDB — Banco Inter "_qs,
                .classe = u"Renda Fixa"_qs,
                .qtd = 1.0,
                .pm = 1000.0,
                .preco = 0.0,
                .valorAtual = 1000.0,
                .investido = 1000.0,
                .lucroAbs = 0.0,
                .lucroPct = 0.0 }));
    }
    {
        Cadastro c = valido(TipoCadastro::fundos);
        // The made-up ticker is FND- and the first 16 letters of the name in upper case without
        // its spaces, 20 characters in total. The quantity is the amount divided by the share
        // price: 1000 / 2 is 500.
        c.fundoNome = u"Fundo de Investimento Imobiliário 2"_qs;
        EXPECT_EQ(c.ativoDemonstracao(),
            (Ativo { .ticker = u"FND-FUNDODEINVESTIME"_qs,
                .nome = u"Fundo de Investimento Imobiliário 2"_qs,
                .classe = u"Fundos"_qs,
                .qtd = 500.0,
                .pm = 2.0,
                .preco = 2.0,
                .valorAtual = 1000.0,
                .investido = 1000.0,
                .lucroAbs = 0.0,
                .lucroPct = 0.0 }));
        // A share price of 0 must give a quantity of 0 and not a division by zero, since the demo
        // position can be asked for without validating first.
        c.fundoCota = u"0"_qs;
        EXPECT_EQ(c.ativoDemonstracao().qtd, 0.0);
    }
    {
        Cadastro c = valido(TipoCadastro::outros);
        // Digits, spaces and the dash are left out of this ticker, but accented letters stay,
        // unlike in tickerRF, which reduces them to plain ones.
        c.outrosNome = u"Sala 12 – Ação"_qs;
        EXPECT_EQ(c.ativoDemonstracao(),
            (Ativo { .ticker = u"OUT-SALAAÇÃO"_qs,
                .nome = u"Sala 12 – Ação"_qs,
                .classe = u"Outros"_qs,
                .qtd = 1.0,
                .pm = 1000.0,
                .preco = 0.0,
                .valorAtual = 1000.0,
                .investido = 1000.0,
                .lucroAbs = 0.0,
                .lucroPct = 0.0 }));
    }
    // Known coin codes get their full name after a dash. The match is case-sensitive, and a code
    // that isn't known, such as DOGE or btc, is its own name.
    const struct {
        const char* codigo;
        const char* nome;
    } moedas[] = {
        { "BTC", "BTC — Bitcoin" },
        { "ETH", "ETH — Ethereum" },
        { "SOL", "SOL — Solana" },
        { "DOGE", "DOGE" },
        { "btc", "btc" },
    };
    for (const auto& m : moedas) {
        Cadastro c = valido(TipoCadastro::cripto);
        c.cripto = QString::fromUtf8(m.codigo);
        // Both values are powers of two, so their product, 1, is exact and can be compared without
        // a tolerance.
        c.criptoQtd = u"2"_qs;
        c.criptoPM = u"0,5"_qs;
        EXPECT_EQ(c.ativoDemonstracao(),
            (Ativo { .ticker = c.cripto,
                .nome = QString::fromUtf8(m.nome),
                .classe = u"Cripto"_qs,
                .qtd = 2.0,
                .pm = 0.5,
                .preco = 0.5,
                .valorAtual = 1.0,
                .investido = 1.0,
                .lucroAbs = 0.0,
                .lucroPct = 0.0 }))
            << m.codigo;
    }
}

TEST(Cadastro, DemoPositionStaysWritableWhenItsProductOverflows)
{
    Cadastro c = valido(TipoCadastro::cripto);
    // Quantity and price are 1e200 each, which a double can hold, but their product of 1e400 can't
    // be held. The totals must then fall back to 0, because an infinite one couldn't be written as
    // JSON.
    c.criptoQtd = u"1" % QString(200, u'0');
    c.criptoPM = c.criptoQtd;
    const Ativo a = c.ativoDemonstracao();
    EXPECT_EQ(a.valorAtual, 0.0);
    EXPECT_EQ(a.investido, 0.0);
    EXPECT_TRUE(Json::escrever(a));
}

// Codes are matched with their exact case, and one without a name of its own comes back as it is:
// IPCA becomes "IPCA +" but ipca stays ipca.
TEST(Cadastro, IndexerAndFundTypeNames)
{
    const std::pair<const char*, const char*> indexadores[] = { { "IPCA", "IPCA +" },
        { "PREFIXADO", "Fixed rate" }, { "CDI", "CDI" }, { "ipca", "ipca" }, { "SELIC", "SELIC" } };
    for (const auto& [codigo, nome] : indexadores)
        EXPECT_EQ(Cadastro::nomeIndexador(QString::fromUtf8(codigo)), QString::fromUtf8(nome));
    const std::pair<const char*, const char*> fundos[]
        = { { "multimercado", "Multi-market" }, { "acoes", "Equity" }, { "imobiliario", "Real estate" },
              { "rf", "Fixed Income" }, { "cambial", "cambial" } };
    for (const auto& [codigo, nome] : fundos)
        EXPECT_EQ(Cadastro::nomeTipoFundo(QString::fromUtf8(codigo)), QString::fromUtf8(nome));
}

// The edit form.

Ativo posicao(const char* texto)
{
    return lerOk<Ativo>(texto);
}

// Amounts are shown rounded, with ties to the even digit: two decimals for money and rates, six
// for a share price and eight for a crypto quantity. The fixed income amount comes from investido,
// or from pm when that is missing, and the share price from the fund's details before preco. A
// maturity that can't be read keeps the default date and does not set rfSemVencimento; only
// missing details set it.
TEST(EdicaoCadastro, FilledFromThePosition)
{
    const struct {
        const char* caso;
        const char* ativo;
        std::function<void(EdicaoCadastro&)> esperado; // changes to the base values
    } casos[] = {
        { "stock", R"({"ticker": "PETR4", "nome": "Petrobras", "qtd": 10, "pm": 30})",
            [](EdicaoCadastro& e) { e.nome = u"Petrobras"_qs; } },
        { "fixed income", R"({"ticker": "LCI-CAIXA", "classe": "Renda Fixa", "investido": 1000.456, "pm": 5,
             "rf": {"tipo": "LCI", "emissor": "Caixa", "indexador": "ipca", "taxa": 6.456, "vencimento": "2030-01-15"}})",
            [](EdicaoCadastro& e) {
                e.tipo = TipoCadastro::rendaFixa;
                e.rfTipo = u"LCI"_qs;
                e.rfEmissor = u"Caixa"_qs;
                // The position has ipca in lower case, and the form changes it to the spelling
                // nomeIndexador recognises.
                e.rfIndexador = u"IPCA"_qs;
                e.rfTaxa = u"6,46"_qs;
                e.rfVencimento = *Formato::dataISO(u"2030-01-15");
                // The position also has a pm of 5, so this shows that investido is preferred.
                e.valor = u"1000,46"_qs;
            } },
        { "fixed income without details", R"({"ticker": "X", "classe": "Renda Fixa", "pm": 250})",
            [](EdicaoCadastro& e) {
                e.tipo = TipoCadastro::rendaFixa;
                e.rfSemVencimento = true;
                e.valor = u"250"_qs;
            } },
        { "fixed income with an unreadable maturity",
            R"({"ticker": "X", "classe": "Renda Fixa", "rf": {"vencimento": "15/13/2030"}})",
            [](EdicaoCadastro& e) { e.tipo = TipoCadastro::rendaFixa; } },
        { "fund",
            R"({"ticker": "FND-X", "classe": "Fundos", "preco": 9, "fundo": {"preco_cota_atual": 1.2345678}})",
            [](EdicaoCadastro& e) {
                e.tipo = TipoCadastro::fundos;
                e.cota = u"1,234568"_qs;
            } },
        { "fund without current share price",
            R"({"ticker": "FND-X", "classe": "Fundos", "preco": 9, "fundo": {}})",
            [](EdicaoCadastro& e) {
                e.tipo = TipoCadastro::fundos;
                // The fund's details are there but hold no share price, so the position's preco of
                // 9 is used.
                e.cota = u"9"_qs;
            } },
        { "other asset",
            R"({"ticker": "OUT-X", "classe": "Outros", "investido": 5000, "outros": {"juros_anual": 12.345}})",
            [](EdicaoCadastro& e) {
                e.tipo = TipoCadastro::outros;
                e.valor = u"5000"_qs;
                // 12.345 is a tie between 12,34 and 12,35, and the even digit wins.
                e.juros = u"12,34"_qs;
            } },
        { "crypto", R"({"ticker": "BTC", "classe": "Cripto", "qtd": 0.123456789, "pm": 350000.555})",
            [](EdicaoCadastro& e) {
                e.tipo = TipoCadastro::cripto;
                e.qtd = u"0,12345679"_qs;
                e.pm = u"350000,56"_qs;
            } },
    };
    for (const auto& c : casos) {
        const Ativo a = posicao(c.ativo);
        // The expected form starts from a position with only the ticker. A field that the case
        // doesn't name must therefore keep its base value, so a kind that fills too much fails as
        // well.
        EdicaoCadastro esperado(Ativo { .ticker = a.ticker }, agora);
        c.esperado(esperado);
        EXPECT_EQ(EdicaoCadastro(a, agora), esperado) << c.caso;
    }
    // The base values themselves.
    const EdicaoCadastro base(Ativo { .ticker = u"X"_qs }, agora);
    EXPECT_EQ(base.rfTipo, u"CDB"_qs);
    EXPECT_EQ(base.rfIndexador, u"CDI"_qs);
    // Unlike a new form, which proposes two years ahead, an edit without a maturity starts at the
    // moment it is opened.
    EXPECT_EQ(base.rfVencimento, agora);
    EXPECT_FALSE(base.rfSemVencimento);
    EXPECT_TRUE(base.nome.isEmpty() && base.rfTaxa.isEmpty() && base.valor.isEmpty() && base.cota.isEmpty());
}

// The fields show a few decimals; sending those back would round the
// position's own numbers whenever the user changed something else.
TEST(EdicaoCadastro, AnAmountLeftAsFilledIsSentInFull)
{
    const struct {
        const char* caso;
        const char* ativo;
        std::function<void(EdicaoCadastro&)> editar;
        std::function<void(EdicaoCadastro&)> enviado; // from the form as edited
    } casos[] = {
        { "fixed income, name changed", R"({"ticker": "LCI-X", "classe": "Renda Fixa", "investido": 1000.456,
             "rf": {"emissor": "Caixa", "taxa": 6.456}})",
            [](EdicaoCadastro& e) { e.nome = u"LCI Caixa"_qs; },
            [](EdicaoCadastro& e) {
                e.rfTaxa = u"6,456"_qs;
                e.valor = u"1000,456"_qs;
            } },
        { "fixed income, rate typed", R"({"ticker": "LCI-X", "classe": "Renda Fixa", "investido": 1000.456,
             "rf": {"emissor": "Caixa", "taxa": 6.456}})",
            [](EdicaoCadastro& e) { e.rfTaxa = u"7"_qs; }, [](EdicaoCadastro& e) { e.valor = u"1000,456"_qs; } },
        { "fund", R"({"ticker": "FND-X", "classe": "Fundos", "fundo": {"preco_cota_atual": 1.23456789}})",
            [](EdicaoCadastro& e) { e.nome = u"F"_qs; }, [](EdicaoCadastro& e) { e.cota = u"1,23456789"_qs; } },
        { "other, interest typed",
            R"({"ticker": "OUT-X", "classe": "Outros", "investido": 5000.125, "outros": {"juros_anual": 12.345}})",
            [](EdicaoCadastro& e) { e.juros = u"13"_qs; }, [](EdicaoCadastro& e) { e.valor = u"5000,125"_qs; } },
        { "crypto, both kept", R"({"ticker": "BTC", "classe": "Cripto", "qtd": 0.123456789, "pm": 350000.555})",
            [](EdicaoCadastro&) {},
            [](EdicaoCadastro& e) {
                e.qtd = u"0,123456789"_qs;
                e.pm = u"350000,555"_qs;
            } },
    };
    for (const auto& c : casos) {
        const Ativo a = posicao(c.ativo);
        // The form as first filled is kept unchanged, because comPrecisaoDe needs it to tell which
        // fields were edited.
        const EdicaoCadastro preenchida(a, agora);
        EdicaoCadastro editada = preenchida;
        c.editar(editada);
        // The expectation starts from the edited form, so typed values and fields that enviado
        // doesn't touch must come through unchanged.
        EdicaoCadastro esperada = editada;
        c.enviado(esperada);
        EXPECT_EQ(editada.comPrecisaoDe(a, preenchida), esperada) << c.caso;
    }
}

// Stocks are refused whatever the fields hold. The other kinds report the first problem in order,
// and an empty name is allowed here, though a new fund or other asset needs one.
TEST(EdicaoCadastro, FirstProblemInTheFixedOrder)
{
    const QString oitenta(80, u'n');
    const struct {
        const char* caso;
        TipoCadastro tipo;
        std::function<void(EdicaoCadastro&)> mudar;
        std::optional<QString> esperado;
    } casos[] = {
        { "stock always", TipoCadastro::bolsa, [](EdicaoCadastro&) {},
            u"Stocks change through purchases and sales."_qs },
        { "valid", TipoCadastro::rendaFixa, [](EdicaoCadastro&) {}, std::nullopt },
        { "no issuer", TipoCadastro::rendaFixa, [](EdicaoCadastro& e) { e.rfEmissor = u"\t"_qs; },
            u"Enter the issuer."_qs },
        { "no rate", TipoCadastro::rendaFixa, [](EdicaoCadastro& e) { e.rfTaxa.clear(); },
            u"Enter the rate."_qs },
        { "no amount", TipoCadastro::rendaFixa, [](EdicaoCadastro& e) { e.valor = u"0"_qs; },
            u"Enter the amount invested."_qs },
        { "valid, empty name allowed", TipoCadastro::fundos, [](EdicaoCadastro& e) { e.nome.clear(); },
            std::nullopt },
        { "81 characters", TipoCadastro::fundos, [&](EdicaoCadastro& e) { e.nome = oitenta + u'n'; },
            u"The name can have at most 80 characters."_qs },
        { "no share price", TipoCadastro::fundos, [](EdicaoCadastro& e) { e.cota = u"-1"_qs; },
            u"Enter the share price."_qs },
        { "valid", TipoCadastro::outros, [](EdicaoCadastro&) {}, std::nullopt },
        { "long name before the amount", TipoCadastro::outros,
            [&](EdicaoCadastro& e) {
                // The name is too long only because of the trailing space, and the amount is
                // missing too, so this pins both the untrimmed length and the order.
                e.nome = oitenta + u' ';
                e.valor.clear();
            },
            u"The name can have at most 80 characters."_qs },
        { "no amount", TipoCadastro::outros, [](EdicaoCadastro& e) { e.valor.clear(); },
            u"Enter the amount invested."_qs },
        { "no interest", TipoCadastro::outros, [](EdicaoCadastro& e) { e.juros = u"0"_qs; },
            u"Enter the annual interest rate."_qs },
        { "valid", TipoCadastro::cripto, [](EdicaoCadastro&) {}, std::nullopt },
        { "no quantity", TipoCadastro::cripto, [](EdicaoCadastro& e) { e.qtd.clear(); },
            u"Enter the quantity."_qs },
        { "no average price", TipoCadastro::cripto, [](EdicaoCadastro& e) { e.pm = u"abc"_qs; },
            u"Enter the average price."_qs },
    };
    for (const auto& c : casos) {
        EdicaoCadastro e(Ativo { .ticker = u"X"_qs }, agora);
        // The kind is set directly, since the bare position has no class that would choose it.
        e.tipo = c.tipo;
        e.nome = u"Nome"_qs;
        e.rfEmissor = u"Caixa"_qs;
        e.rfTaxa = u"6"_qs;
        // Each amount starts as 1, the same for every kind, so a case fails only on the field it
        // changes.
        e.valor = e.cota = e.juros = e.qtd = e.pm = u"1"_qs;
        c.mudar(e);
        EXPECT_EQ(e.problema(), c.esperado) << c.tipo.rawValue().toStdString() << ": " << c.caso;
    }
}

// An edit sends null for a maturity that was removed, where a new form leaves the key out, so that
// a removed date differs from one not mentioned. The ticker goes back exactly as the position had
// it, with its leading space, while the name and issuer are trimmed.
TEST(EdicaoCadastro, RequestBodyClearsAMaturityWithNull)
{
    const struct {
        const char* caso;
        TipoCadastro tipo;
        bool semVencimento;
        const char* esperado;
    } casos[] = {
        { "stock", TipoCadastro::bolsa, false, R"({"ticker": " X"})" },
        { "fixed income", TipoCadastro::rendaFixa, false,
            R"({"ticker": " X", "nome": "Nome", "rf_tipo": "CDB", "rf_emissor": "Caixa", "rf_indexador": "CDI",
             "rf_taxa": 6.5, "rf_vencimento": "2029-06-30", "pm": 1000})" },
        { "fixed income without maturity", TipoCadastro::rendaFixa, true,
            R"({"ticker": " X", "nome": "Nome", "rf_tipo": "CDB", "rf_emissor": "Caixa", "rf_indexador": "CDI",
             "rf_taxa": 6.5, "rf_vencimento": null, "pm": 1000})" },
        { "fund", TipoCadastro::fundos, false, R"({"ticker": " X", "nome": "Nome", "preco_cota": 1.25})" },
        { "other asset", TipoCadastro::outros, false,
            R"({"ticker": " X", "nome": "Nome", "pm": 1000, "juros_anual": 0})" },
        { "crypto", TipoCadastro::cripto, false, R"({"ticker": " X", "qtd": 0.5, "pm": 0})" },
    };
    for (const auto& c : casos) {
        EdicaoCadastro e(Ativo { .ticker = u" X"_qs }, agora);
        e.tipo = c.tipo;
        e.nome = u" Nome\t"_qs;
        e.rfEmissor = u" Caixa "_qs;
        e.rfTaxa = u"6,5"_qs;
        e.rfVencimento = utc(2029, 7, 1, 1); // 30 June in São Paulo
        e.rfSemVencimento = c.semVencimento;
        // Reads as 1000. Fixed income and other assets both send this amount in the pm key.
        e.valor = u"1.000"_qs;
        e.cota = u"1,25"_qs;
        // This text has no digits, so other assets send an interest of 0.
        e.juros = u"nenhum"_qs;
        e.qtd = u"0,5"_qs;
        // An empty field is also sent as 0 and not left out, which the crypto case shows.
        e.pm = u""_qs;
        EXPECT_EQ(QJsonValue(e.corpo()), json(c.esperado)) << c.caso;
    }
}

} // namespace
