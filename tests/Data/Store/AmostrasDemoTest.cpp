// The demo's sample files: each decodes with nothing lost at any clock, their
// dates keep their distance from today, and they tell one story with the
// generated transactions and alerts.

#include "Api/ApiCarteiraService.h"
#include "Base/DataISO.h"
#include "Base/Fuso.h"
#include "Calculos/FiltroDecisao.h"
#include "Calculos/Isentometro.h"
#include "Calculos/Posicoes.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/RotuloDia.h"
#include "Esperar.h"
#include "Formato/Formato.h"
#include "Mercado/CalendarioB3.h"
#include "Registros/Movimento.h"
#include "RelogioTeste.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/RelogioDemonstracao.h"
#include "TesteJson.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

QDateTime emSaoPaulo(int ano, int mes, int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Fuso::saoPaulo());
}

// The recording, later that evening, both sides of a month end and of a year
// end, a leap day, and a clock set before the recording.
const std::vector<QDateTime>& relogios()
{
    static const std::vector<QDateTime> r = {
        RelogioDemonstracao::referencia(),
        emSaoPaulo(2026, 11, 17, 23, 30),
        emSaoPaulo(2026, 11, 30, 23, 30),
        emSaoPaulo(2026, 12, 1, 0, 30),
        emSaoPaulo(2026, 12, 31, 23, 0),
        emSaoPaulo(2027, 1, 1, 9),
        emSaoPaulo(2028, 2, 29, 12),
        emSaoPaulo(2026, 3, 6, 10),
    };
    return r;
}

QByteArray amostra(const QString& nome)
{
    QFile f(FixtureCarteiraService::pastaPadrao() + u'/' + nome + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no sample file " << nome.toStdString();
    return f.readAll();
}

// The first place where what the writer gives back differs from the file:
// empty when every key of the file was read and kept. Numbers compare by
// value; an identifier the file gives as a number comes back as its text.
QString diferenca(const QJsonValue& fonte, const QJsonValue& escrito, const QString& caminho)
{
    if (fonte.isDouble() && escrito.isString())
        return QString::number(fonte.toInteger()) == escrito.toString() ? QString() : caminho;
    if (fonte.type() != escrito.type())
        return caminho + QStringLiteral(" (kind)");
    if (fonte.isDouble())
        return fonte.toDouble() == escrito.toDouble() ? QString() : caminho;
    if (fonte.isArray()) {
        const QJsonArray a = fonte.toArray();
        const QJsonArray b = escrito.toArray();
        if (a.size() != b.size())
            return caminho + QStringLiteral(" (size)");
        for (qsizetype i = 0; i < a.size(); ++i)
            if (QString d = diferenca(a.at(i), b.at(i), caminho + QStringLiteral("[%1]").arg(i));
                !d.isEmpty())
                return d;
        return {};
    }
    if (fonte.isObject()) {
        const QJsonObject a = fonte.toObject();
        const QJsonObject b = escrito.toObject();
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key()))
                return caminho + u'.' + it.key() + QStringLiteral(" (dropped)");
            if (QString d = diferenca(it.value(), b.value(it.key()), caminho + u'.' + it.key()); !d.isEmpty())
                return d;
        }
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key()))
                return caminho + u'.' + it.key() + QStringLiteral(" (added)");
        return {};
    }
    return fonte == escrito ? QString() : caminho;
}

// Decodes the bytes as T and writes them back: nothing may be lost to a
// lenient reading rule (a key misspelt, a value of another kind).
template <class T> void decodificaSemPerdas(const QByteArray& bytes)
{
    auto lido = Json::decodificar<T>(bytes);
    ASSERT_TRUE(lido) << lido.erro().mensagem().toStdString();
    auto escrito = Json::escrever(lido.valor());
    ASSERT_TRUE(escrito);
    EXPECT_EQ(diferenca(Json::analisar(bytes).valor(), escrito.valor(), QStringLiteral("$")), QString());
}

struct Leitor {
    const char* nome;
    std::function<void(const QByteArray&)> decodifica;
};

const std::vector<Leitor>& leitores()
{
    using Aportes = QMap<QString, ComposicaoCarteira::ProximoAporte>;
    static const std::vector<Leitor> l = {
        { "carteira-get", decodificaSemPerdas<CarteiraResposta> },
        { "proventos-eventos", decodificaSemPerdas<ProventosResposta> },
        { "news-feed", decodificaSemPerdas<NoticiasResposta> },
        { "news-feed-mercado", decodificaSemPerdas<NoticiasResposta> },
        { "noticias-resumo", decodificaSemPerdas<NoticiasResumo> },
        { "evolucao-patrimonio-12m", decodificaSemPerdas<EvolucaoResposta> },
        { "evolucao-patrimonio-24m", decodificaSemPerdas<EvolucaoResposta> },
        { "evolucao-patrimonio-36m", decodificaSemPerdas<EvolucaoResposta> },
        { "evolucao-patrimonio-tudo", decodificaSemPerdas<EvolucaoResposta> },
        { "carteira-metas", decodificaSemPerdas<MetasCarteira> },
        { "carteira-composicao", decodificaSemPerdas<ComposicaoCarteira> },
        { "carteira-composicao-aportes", decodificaSemPerdas<Aportes> },
        { "indices-mensais", decodificaSemPerdas<IndicesMensais> },
    };
    return l;
}

TEST(AmostrasDemoTest, EveryFileDecodesWithNothingLostAtEveryClock)
{
    EXPECT_EQ(leitores().size(), 13u);
    for (const QDateTime& agora : relogios()) {
        for (const Leitor& l : leitores()) {
            SCOPED_TRACE(testing::Message() << l.nome << " at " << agora.toString(Qt::ISODate).toStdString());
            const QByteArray bytes = RelogioDemonstracao::ajustar(amostra(QString::fromUtf8(l.nome)), agora);
            l.decodifica(bytes);
        }
    }
}

// Every date of a file is written in a form that moves and reads as a date,
// and every day is a session; a date that did not move would stay behind
// while the rest of the demo moves on.
int datasLegiveis(const QString& nome, const QString& texto)
{
    QRegularExpressionMatchIterator it = RelogioDemonstracao::padrao().globalMatch(texto);
    int datas = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        ++datas;
        bool ok = false;
        if (m.hasCaptured(1))
            ok = DataISO::ler(m.capturedView(1)).has_value();
        else if (m.hasCaptured(2))
            // A session, so the day of the recording is where the clock
            // would put it too.
            ok = CalendarioB3::ehPregao(Formato::diaISO(m.captured(2)).value_or(QDate()));
        else if (m.hasCaptured(3))
            ok = Formato::dataISO(QString(m.captured(3) + QStringLiteral("-01"))).has_value();
        else
            ok = m.captured(4).toInt() >= 1 && m.captured(4).toInt() <= 12;
        EXPECT_TRUE(ok) << nome.toStdString() << ": " << m.captured().toStdString();
    }
    return datas;
}

TEST(AmostrasDemoTest, EveryDateReadsAndMovesWithTheClock)
{
    for (const Leitor& l : leitores()) {
        const QString nome = QString::fromUtf8(l.nome);
        const QByteArray bytes = amostra(nome);
        const int datas = datasLegiveis(nome, QString::fromUtf8(bytes));
        // The planned contributions are the one file without a date.
        if (nome == u"carteira-composicao-aportes")
            continue;
        EXPECT_GT(datas, 0) << l.nome;
        EXPECT_NE(RelogioDemonstracao::ajustar(bytes, emSaoPaulo(2027, 1, 1, 9)), bytes) << l.nome;
    }
}

// What the service answers from the compiled-in samples at one clock.
struct Demo {
    explicit Demo(const QDateTime& agora) : relogio(agora), servico(relogio.relogio()) { }

    template <class T> T ok(const TarefaServico<T>& tarefa)
    {
        auto r = esperar(tarefa);
        if (!r) {
            ADD_FAILURE() << r.erro().descricao().toStdString();
            return T {};
        }
        return std::move(r).valor();
    }

    RelogioTeste relogio;
    FixtureCarteiraService servico;
};

QSet<QString> conjunto(std::initializer_list<const char*> lista)
{
    QSet<QString> saida;
    for (const char* n : lista)
        saida.insert(QString::fromUtf8(n));
    return saida;
}

const Ativo* posicao(const CarteiraResposta& c, const QString& ticker)
{
    for (const Ativo& a : c.ativos)
        if (a.ticker == ticker)
            return &a;
    return nullptr;
}

TEST(AmostrasDemoTest, EveryOperationAnswersFromTheSamples)
{
    Demo d(emSaoPaulo(2027, 1, 1, 9));
    FixtureCarteiraService& s = d.servico;
    EXPECT_FALSE(d.ok(s.carteira()).ativos.isEmpty());
    EXPECT_FALSE(d.ok(s.proventos()).eventos.isEmpty());
    EXPECT_FALSE(d.ok(s.noticias()).artigos.isEmpty());
    EXPECT_TRUE(d.ok(s.noticiasResumo(7)));
    EXPECT_TRUE(d.ok(s.indicesMensais(std::nullopt)));
    EXPECT_TRUE(d.ok(s.composicao(std::nullopt)));
    EXPECT_FALSE(d.ok(s.metas()).alocacao.isEmpty());
    for (PeriodoEvolucao p : PeriodoEvolucao::todos())
        EXPECT_FALSE(d.ok(s.evolucao(p, TipoEvolucao::todos)).serie.isEmpty()) << p.rawValue().toStdString();
    EXPECT_EQ(d.ok(s.evolucao(PeriodoEvolucao::tres, TipoEvolucao::fiis)).serie.size(), 3);
    EXPECT_EQ(d.ok(s.serie(QStringLiteral("PETR4"), QStringLiteral("1m"))).serie.last().close, 40.38);
    EXPECT_EQ(d.ok(s.serie(QStringLiteral("PETR4"), QStringLiteral("1m"))).serie.last().data,
        QStringLiteral("2027-01-01"));
    EXPECT_FALSE(d.ok(s.topMovimentos()).tickers.isEmpty());
    EXPECT_EQ(d.ok(s.lancamentos(QStringLiteral("ITUB4"))).lancamentos.size(), 3);

    // Paging through the market feed reaches every article once.
    FiltroNoticias f;
    f.escopo = FiltroNoticias::Escopo::mercado;
    f.limite = 10;
    QSet<QString> vistos;
    qint64 total = 0;
    for (f.pagina = 1; f.pagina <= 10; ++f.pagina) {
        const NoticiasResposta r = d.ok(s.noticias(f));
        total = r.total.value_or(0);
        for (const Artigo& a : r.artigos)
            vistos.insert(a.identificador());
    }
    EXPECT_GT(total, 20);
    EXPECT_EQ(vistos.size(), total);

    f.escopo = FiltroNoticias::Escopo::carteira;
    f.pagina = 1;
    f.impacto = QStringLiteral("alto");
    for (const Artigo& a : d.ok(s.noticias(f)).artigos)
        EXPECT_EQ(a.impacto, QStringLiteral("alto"));
}

// ---- the demo agrees with itself at every clock ----

// The recording, a weekday after it (the day this was written), a Saturday,
// New Year's Eve and Day (the exchange closed on both), and a leap day that
// falls on Carnival.
const std::vector<QDateTime>& relogiosDaDemo()
{
    static const std::vector<QDateTime> r = {
        RelogioDemonstracao::referencia(),
        emSaoPaulo(2026, 12, 16, 10),
        emSaoPaulo(2026, 12, 19, 11),
        emSaoPaulo(2026, 12, 31, 23),
        emSaoPaulo(2027, 1, 1, 9),
        emSaoPaulo(2028, 2, 29, 12),
    };
    return r;
}

const std::vector<const char*>& tickersComLancamentos()
{
    static const std::vector<const char*> t = { "PETR4", "ITUB4", "VALE3", "MGLU3" };
    return t;
}

// What the demo answers at one clock, read once.
struct Cena {
    explicit Cena(const QDateTime& agora) : demo(agora), hoje(Fuso::diaEm(agora))
    {
        pregao = Fuso::diaEm(CalendarioB3::ultimoPregaoAte(agora));
        carteira = demo.ok(demo.servico.carteira());
        proventos = demo.ok(demo.servico.proventos());
        evolucao = demo.ok(demo.servico.evolucao(PeriodoEvolucao::tudo, TipoEvolucao::todos));
        doze = demo.ok(demo.servico.evolucao(PeriodoEvolucao::doze, TipoEvolucao::todos));
        for (const char* t : tickersComLancamentos())
            lancamentos.insert(QString::fromUtf8(t),
                FixtureCarteiraService::lancamentosDemo(QString::fromUtf8(t), agora));
    }

    QDateTime agora() const { return demo.relogio.agora(); }

    mutable Demo demo;
    QDate hoje;
    QDate pregao; // the last session at or before today
    CarteiraResposta carteira;
    ProventosResposta proventos;
    EvolucaoResposta evolucao;
    EvolucaoResposta doze;
    QMap<QString, QList<Lancamento>> lancamentos;
};

QDate dia(const std::optional<QString>& texto)
{
    const auto d = texto ? Formato::diaISO(*texto) : std::nullopt;
    return d.value_or(QDate());
}

int numeroDoMes(QDate dia)
{
    return dia.year() * 12 + dia.month() - 1;
}

TEST(AmostrasDemoTest, TheDemoIsAsOfItsMarketDay)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        const QString pregao = Movimento::dia(c.pregao);

        // The session of the quotes is the market day: on a closed day the
        // day figures read as the last session's, not as today's close.
        EXPECT_EQ(c.carteira.cotacoes->data_pregao, pregao);
        for (const Ativo& a : c.carteira.ativos) {
            if (a.preco_data) {
                EXPECT_EQ(*a.preco_data, pregao) << a.ticker.toStdString();
            }
        }
        const RotuloDia rotulo(c.carteira.cotacoes, agora);
        if (CalendarioB3::ehPregao(c.hoje)) {
            EXPECT_EQ(rotulo.linha(), QStringLiteral("Today · Close"));
        } else {
            EXPECT_EQ(rotulo.titulo(),
                QStringLiteral("On the %1 session").arg(c.pregao.toString(QStringLiteral("dd/MM"))));
        }
        EXPECT_EQ(c.demo.ok(c.demo.servico.composicao(std::nullopt))->data, pregao);

        // Twelve months of dividends up to the market day.
        const auto& janela = c.proventos.resumo->janela;
        EXPECT_EQ(dia(janela->fim), c.pregao);
        EXPECT_EQ(numeroDoMes(dia(janela->inicio)), numeroDoMes(c.pregao) - 11);
        EXPECT_TRUE(CalendarioB3::ehPregao(dia(janela->inicio)));

        // The evolution and the indices end in the market day's month.
        const QString mes = pregao.left(7);
        ASSERT_EQ(c.doze.serie.size(), 12);
        EXPECT_EQ(c.doze.serie.last().data(), Fuso::inicioDoDia(QDate(c.pregao.year(), c.pregao.month(), 1)));
        EXPECT_EQ(c.doze.rentabilidade->ate, mes);
        const auto indices = c.demo.ok(c.demo.servico.indicesMensais(std::nullopt));
        ASSERT_TRUE(indices && indices->meta);
        EXPECT_EQ(indices->meta->ate, mes);
        EXPECT_EQ(
            indices->valor(IndicesMensais::Nome::cdi, { c.pregao.year(), c.pregao.month() })->parcial, true);

        // The income of the MXRF11 alert was paid in the last session.
        int pagos = 0;
        for (const EventoProvento& e : c.proventos.eventos)
            if (e.ticker == u"MXRF11" && e.data_pagto == pregao && e.status == u"pago" && e.valor_total == 42.10)
                ++pagos;
        EXPECT_EQ(pagos, 1);

        // The material fact of the VALE3 alert was published as long ago as the alert.
        const NoticiasResposta noticias = c.demo.ok(c.demo.servico.noticias());
        const QList<AvisoConta> avisos = FixtureCarteiraService::avisosDemo(agora);
        bool achou = false;
        for (const Artigo& a : noticias.artigos)
            if (a.titulo == avisos.at(2).corpo) {
                achou = true;
                EXPECT_TRUE(a.ehCVM());
                EXPECT_EQ(a.fato_relevante, true);
                EXPECT_EQ(a.publicadoEm(), DataISO::ler(*avisos.at(2).criado_em));
            }
        EXPECT_TRUE(achou);
    }
    // The window as the Dividends page names it.
    const Cena hoje(emSaoPaulo(2026, 12, 16, 10));
    EXPECT_EQ(ProventosCalc::rotuloJanela(hoje.proventos.resumo, hoje.agora()), QStringLiteral("jan/26 to dez/26"));
}

TEST(AmostrasDemoTest, PaymentsAndTradesFallOnSessions)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        for (const EventoProvento& e : c.proventos.eventos) {
            SCOPED_TRACE(e.id().toStdString());
            const QDate pagamento = dia(e.data_pagto);
            EXPECT_TRUE(CalendarioB3::ehPregao(pagamento));
            EXPECT_TRUE(CalendarioB3::ehPregao(dia(e.data_com)));
            EXPECT_LE(dia(e.data_com), pagamento);
            // Paid up to the market day; still to come after today.
            if (ProventosCalc::aReceber(e)) {
                EXPECT_GT(pagamento, c.hoje);
            } else {
                EXPECT_LE(pagamento, c.pregao);
            }
        }
        for (const auto& i : *c.proventos.projecao->itens) {
            EXPECT_TRUE(CalendarioB3::ehPregao(dia(i.data))) << i.ticker.toStdString() << " " << i.data.toStdString();
            EXPECT_GT(dia(i.data), c.hoje) << i.ticker.toStdString();
        }
        for (auto it = c.lancamentos.cbegin(); it != c.lancamentos.cend(); ++it) {
            for (const Lancamento& l : *it) {
                EXPECT_TRUE(CalendarioB3::ehPregao(dia(l.data))) << l.id.toStdString() << " " << l.data.toStdString();
                EXPECT_LE(dia(l.data), c.pregao) << l.id.toStdString();
            }
        }
    }
}

TEST(AmostrasDemoTest, EveryFigureOfAMonthAgrees)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        const QList<EventoProvento>& eventos = c.proventos.eventos;

        // The Dividends bars and the net-worth evolution: the same dividends
        // in every month both cover.
        QMap<QDateTime, ProventosCalc::Barra> barras;
        for (const ProventosCalc::Barra& b :
            ProventosCalc::barras(eventos, ProventosCalc::Periodo::tudo, c.proventos.resumo, agora, {}))
            barras.insert(b.mes, b);
        ASSERT_FALSE(barras.isEmpty());
        int meses = 0;
        for (const EvolucaoResposta::Mes& m : c.evolucao.serie) {
            if (*m.data() < barras.firstKey())
                continue;
            ++meses;
            EXPECT_NEAR(barras.value(*m.data()).pago, *m.proventos, 0.005) << m.mes.toStdString();
        }
        EXPECT_GE(meses, 23);

        // The summary's twelve months are the paid events of its window.
        double janela = 0;
        QHash<QString, double> porAtivo;
        for (const EventoProvento& e : ProventosCalc::pagosNaJanela(c.proventos, agora)) {
            janela += *e.valor_total;
            porAtivo[*e.ticker] += *e.valor_total;
        }
        const auto& resumo = *c.proventos.resumo;
        EXPECT_NEAR(*resumo.total_pago_12m, janela, 0.005);
        EXPECT_NEAR(*resumo.media_mensal, janela / 12, 0.005);
        for (const auto& a : *resumo.por_ativo)
            EXPECT_NEAR(*a.pago_12m, porAtivo.value(a.ticker), 0.005) << a.ticker.toStdString();
        EXPECT_EQ(resumo.por_ativo->size(), porAtivo.size());
        // The 12-month evolution counts the same dividends as the window.
        EXPECT_NEAR(*c.doze.rentabilidade->origem->proventos, janela, 0.005);

        // The projection starts the month after the market day's; each item
        // is dated in its month, and the announced part of a month is what
        // is still to be received in it.
        const ProjecaoProventosServidor& projecao = *c.proventos.projecao;
        ASSERT_TRUE(projecao.inicio && projecao.meses);
        const QDate inicio = dia(*projecao.inicio + QStringLiteral("-01"));
        EXPECT_EQ(numeroDoMes(inicio), numeroDoMes(c.pregao) + 1);
        QHash<QString, double> anunciado;
        for (const EventoProvento& e : eventos)
            if (ProventosCalc::aReceber(e))
                anunciado[e.data_pagto->left(7)] += *e.valor_total;
        for (qsizetype i = 0; i < projecao.meses->size(); ++i) {
            const auto& m = projecao.meses->at(i);
            EXPECT_EQ(numeroDoMes(dia(m.mes + QStringLiteral("-01"))), numeroDoMes(inicio) + i) << i;
            EXPECT_NEAR(*m.anunciado, anunciado.value(m.mes), 0.005) << m.mes.toStdString();
        }
        for (const auto& i : *projecao.itens)
            EXPECT_EQ(i.mes, i.data.left(7)) << i.ticker.toStdString() << " " << i.data.toStdString();
    }
}

TEST(AmostrasDemoTest, JcpIsWithheldAtTheRateOfTheYearItIsPaidIn)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        int jcp = 0;
        for (const EventoProvento& e : c.proventos.eventos) {
            if (e.tipo != u"JCP")
                continue;
            ++jcp;
            SCOPED_TRACE(e.id().toStdString());
            const double aliquota = dia(e.data_pagto).year() >= 2026 ? 0.175 : 0.15;
            EXPECT_NEAR(*e.ir_retido, *e.valor_bruto * aliquota, 0.0051);
            EXPECT_NEAR(*e.valor_total, *e.valor_bruto - *e.ir_retido, 0.0001);
            EXPECT_NEAR(*e.valor_cota, *e.valor_cota_bruto * (1 - aliquota), 0.000001);
        }
        EXPECT_GT(jcp, 10);
    }
}

// How many shares the transactions leave at the end of a day.
double quantidadeEm(const QList<Lancamento>& lancamentos, QDate ate)
{
    double qtd = 0;
    for (const Lancamento& l : lancamentos)
        if (dia(l.data) <= ate)
            qtd += l.tipo == u"compra" ? l.qtd : -l.qtd;
    return qtd;
}

TEST(AmostrasDemoTest, EachEventCountsTheSharesHeldOnItsRecordDay)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        int contados = 0;
        for (const EventoProvento& e : c.proventos.eventos) {
            const auto it = c.lancamentos.constFind(*e.ticker);
            if (it == c.lancamentos.cend())
                continue;
            ++contados;
            EXPECT_EQ(*e.qtd_posicao, quantidadeEm(*it, dia(e.data_com))) << e.id().toStdString();
        }
        EXPECT_GT(contados, 20);
    }
}

TEST(AmostrasDemoTest, APositionsDividendsArePerShareAndAgreeWithItsYieldOnCost)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        QHash<QString, double> porCota;
        for (const EventoProvento& e : ProventosCalc::pagosNaJanela(c.proventos, agora))
            porCota[*e.ticker] += *e.valor_cota;
        const double total = *c.carteira.agregados->atual;
        int comProventos = 0;
        for (const Ativo& a : c.carteira.ativos) {
            SCOPED_TRACE(a.ticker.toStdString());
            if (!porCota.contains(a.ticker)) {
                EXPECT_FALSE(a.proventos12m);
                continue;
            }
            ++comProventos;
            ASSERT_TRUE(a.proventos12m && a.yoc);
            EXPECT_NEAR(*a.proventos12m, porCota.value(a.ticker), 0.0001);
            EXPECT_NEAR(*a.yoc, *a.proventos12m / *a.pm * 100, 0.005);
            // The Portfolio's "Dividends 12m": the shares held times that.
            EXPECT_NEAR(LinhaAtivo(a, total).proventos12m, *a.qtd * porCota.value(a.ticker), 0.01);
        }
        EXPECT_EQ(comProventos, porCota.size());
        EXPECT_GE(comProventos, 10);
    }
}

TEST(AmostrasDemoTest, TheReturnsTableFollowsTheMonths)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        for (const EvolucaoResposta* e : { &c.evolucao, &c.doze }) {
            QHash<qint64, BlocoRentabilidade::Ano> anos;
            for (const BlocoRentabilidade::Ano& a : e->rentabilidade->anos) {
                anos.insert(a.ano, a);
                double fator = 1;
                for (const auto& m : a.meses)
                    fator *= 1 + m.value_or(0) / 100;
                EXPECT_NEAR(*a.total, (fator - 1) * 100, 0.006) << a.ano;
            }
            int comRetorno = 0;
            for (const EvolucaoResposta::Mes& m : e->serie) {
                if (!m.retorno)
                    continue;
                ++comRetorno;
                const QDate mes = Fuso::diaEm(*m.data());
                const BlocoRentabilidade::Ano a = anos.value(mes.year());
                ASSERT_GE(a.meses.size(), mes.month()) << m.mes.toStdString();
                EXPECT_EQ(a.meses.at(mes.month() - 1), m.retorno) << m.mes.toStdString();
            }
            EXPECT_GE(comRetorno, 12);
            // The latest year runs to the market day's month.
            EXPECT_EQ(e->rentabilidade->anos.last().ano, c.pregao.year());
            EXPECT_EQ(e->rentabilidade->anos.last().meses.size(), c.pregao.month());
        }
    }
}

// Average cost over the transactions: a purchase moves the average, a sale
// keeps it, and a day trade (a purchase and a sale of the same day, as far as
// they match) stays out of it, as the exemption tracker leaves it out of the
// month's sales.
TEST(AmostrasDemoTest, PositionsAreWhatTheTransactionsAddUpTo)
{
    const Cena c(RelogioDemonstracao::referencia());
    for (const char* t : tickersComLancamentos()) {
        SCOPED_TRACE(t);
        const QString ticker = QString::fromUtf8(t);
        struct Dia {
            double compra = 0;
            double custoCompra = 0;
            double venda = 0;
        };
        QMap<QDate, Dia> dias;
        for (const Lancamento& l : c.lancamentos.value(ticker)) {
            Dia& d = dias[dia(l.data)];
            if (l.tipo == u"compra") {
                d.compra += l.qtd;
                d.custoCompra += l.qtd * l.preco;
            } else {
                d.venda += l.qtd;
            }
        }
        double qtd = 0;
        double custo = 0;
        for (const Dia& d : dias) {
            const double dayTrade = std::min(d.compra, d.venda);
            if (d.compra > dayTrade) {
                custo += d.custoCompra / d.compra * (d.compra - dayTrade);
                qtd += d.compra - dayTrade;
            }
            if (d.venda > dayTrade) {
                ASSERT_LE(d.venda - dayTrade, qtd);
                custo -= custo / qtd * (d.venda - dayTrade);
                qtd -= d.venda - dayTrade;
            }
        }
        const Ativo* a = posicao(c.carteira, ticker);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->qtd, qtd);
        EXPECT_NEAR(*a->pm, custo / qtd, 0.0001);
        EXPECT_NEAR(*a->investido, custo, 0.005);
    }
    EXPECT_EQ(posicao(c.carteira, QStringLiteral("PETR4"))->qtd, 230);
    EXPECT_EQ(posicao(c.carteira, QStringLiteral("ITUB4"))->qtd, 200);
    EXPECT_EQ(posicao(c.carteira, QStringLiteral("VALE3"))->qtd, 110);
    EXPECT_EQ(posicao(c.carteira, QStringLiteral("MGLU3"))->qtd, 310);
    // The day trade is the exemption tracker's too.
    const QList<Isentometro::Entrada> entradas
        = { { QStringLiteral("MGLU3"), QStringLiteral("Ações"), c.lancamentos.value(QStringLiteral("MGLU3")) } };
    EXPECT_NEAR(Isentometro::calcular(entradas, c.agora()).atual.dayTrade, 200 * 9.40, 0.005);
}

TEST(AmostrasDemoTest, TheAlertsTellWhatTheSamplesHold)
{
    Demo d(RelogioDemonstracao::referencia());
    const CarteiraResposta carteira = d.ok(d.servico.carteira());
    int comTicker = 0;
    for (const AvisoConta& a : FixtureCarteiraService::avisosDemo(d.relogio.agora())) {
        if (a.rota && a.rota->ticker) {
            ++comTicker;
            EXPECT_TRUE(posicao(carteira, *a.rota->ticker)) << a.id.toStdString();
        }
    }
    EXPECT_EQ(comTicker, 3);
    // The suggestions that name a ticker held, and the transactions' tickers.
    for (const char* t : { "PETR4", "ITUB4", "VALE3", "MGLU3", "MXRF11" })
        EXPECT_TRUE(posicao(carteira, QString::fromUtf8(t))) << t;

    // "Sua carteira subiu 2,1% hoje (+R$ 1.840,20). Maior alta: PETR4 +6,2%."
    ASSERT_TRUE(carteira.hoje);
    EXPECT_EQ(carteira.hoje->resultado, 1840.20);
    EXPECT_EQ(std::round(*carteira.hoje->pct * 10) / 10, 2.1);
    const Ativo* maior = nullptr;
    for (const Ativo& a : carteira.ativos)
        if (a.varDia() && (!maior || *a.varDia() > *maior->varDia()))
            maior = &a;
    ASSERT_TRUE(maior);
    EXPECT_EQ(maior->ticker, QStringLiteral("PETR4"));
    EXPECT_EQ(std::round(*maior->varDia() * 10) / 10, 6.2);

    // "Tesouro Selic 2029 vence em 30 dias", "R$ 20.400,00 no vencimento."
    const Ativo* selic = posicao(carteira, QStringLiteral("TESOURO-SELIC-2029"));
    EXPECT_EQ(selic->rf->dias_para_vencer, 30);
    EXPECT_EQ(selic->rf->projetado->valor, 20400.0);

    // "R$ 210,00 em proventos e 2 pagamentos na próxima semana", as of Saturday.
    const ProventosResposta proventos = d.ok(d.servico.proventos());
    double semana = 0;
    int proxima = 0;
    for (const EventoProvento& e : proventos.eventos) {
        const QString dia = e.data_pagto.value_or(QString());
        if (dia >= u"2026-11-09" && dia <= u"2026-11-13")
            semana += *e.valor_total;
        if (dia >= u"2026-11-16" && dia <= u"2026-11-20")
            ++proxima;
    }
    EXPECT_NEAR(semana, 210.0, 0.001);
    EXPECT_EQ(proxima, 2);
}

TEST(AmostrasDemoTest, TheFilesAgreeWithEachOther)
{
    Demo d(RelogioDemonstracao::referencia());
    const CarteiraResposta carteira = d.ok(d.servico.carteira());
    QSet<QString> tickers;
    double valor = 0;
    double investido = 0;
    double impacto = 0;
    for (const Ativo& a : carteira.ativos) {
        tickers.insert(a.ticker);
        EXPECT_NEAR(*a.valorAtual, *a.qtd * *a.preco, 0.006) << a.ticker.toStdString();
        valor += *a.valorAtual;
        investido += *a.investido;
        impacto += a.impactoDia.value_or(0);
    }
    EXPECT_EQ(tickers.size(), carteira.ativos.size());
    EXPECT_NEAR(*carteira.agregados->atual, valor, 0.005);
    EXPECT_NEAR(*carteira.agregados->investido, investido, 0.005);
    EXPECT_NEAR(*carteira.hoje->resultado, impacto, 0.005);
    const double patrimonio = *carteira.agregados->atual;

    // Every class of asset, cash included.
    QSet<QString> classes;
    for (const Ativo& a : carteira.ativos)
        classes.insert(*a.classe);
    EXPECT_EQ(
        classes, conjunto({ "Ações", "FIIs", "ETFs", "BDRs", "Renda Fixa", "Fundos", "Cripto", "Caixa" }));

    // Goals: whole classes summing to 100, as the composition shows them.
    const MetasCarteira metas = d.ok(d.servico.metas());
    qint64 soma = 0;
    for (qint64 p : metas.alocacao)
        soma += p;
    EXPECT_EQ(soma, 100);
    const ComposicaoCarteira comp = *d.ok(d.servico.composicao(std::nullopt));
    EXPECT_EQ(comp.patrimonio, patrimonio);
    double linhas = 0;
    for (const auto& l : comp.alocacao->linhas) {
        EXPECT_EQ(l.meta, double(metas.alocacao.value(l.classe, -1))) << l.classe.toStdString();
        linhas += *l.valor;
    }
    EXPECT_EQ(comp.alocacao->linhas.size(), metas.alocacao.size());
    EXPECT_NEAR(linhas, patrimonio, 0.01);
    EXPECT_NEAR(
        comp.liquidez->rapido->valor + comp.liquidez->vencimento->valor + comp.liquidez->depende->valor,
        patrimonio, 0.01);
    for (const auto& i : comp.concentracao->itens)
        EXPECT_TRUE(tickers.contains(i.ticker)) << i.ticker.toStdString();
    for (const auto& i : comp.vencimentos->itens)
        EXPECT_TRUE(tickers.contains(i.ticker)) << i.ticker.toStdString();
    QSet<QString> emissores;
    for (const Ativo& a : carteira.ativos)
        if (a.rf && a.rf->emissor != u"Tesouro Nacional")
            emissores.insert(*a.rf->emissor);
    QSet<QString> instituicoes;
    for (const auto& i : comp.fgc->instituicoes)
        instituicoes.insert(i.instituicao);
    EXPECT_EQ(instituicoes, emissores);

    // Each planned contribution is keyed as its request would send it and split whole.
    const auto aportes = Json::decodificar<QMap<QString, ComposicaoCarteira::ProximoAporte>>(
        amostra(QStringLiteral("carteira-composicao-aportes")));
    ASSERT_TRUE(aportes);
    EXPECT_GE(aportes->size(), 4);
    for (auto it = aportes->cbegin(); it != aportes->cend(); ++it) {
        EXPECT_EQ(ApiCarteiraService::consultaAporte(it->valor).value(0).second, it.key());
        double s = 0;
        for (const auto& p : it->sugestao)
            s += p.valor;
        EXPECT_NEAR(s, *it->valor, 0.001) << it.key().toStdString();
    }

    // The evolution ends at today's net worth, month after month without gaps.
    for (PeriodoEvolucao p : { PeriodoEvolucao::doze, PeriodoEvolucao::vinteQuatro,
             PeriodoEvolucao::trintaSeis, PeriodoEvolucao::tudo }) {
        SCOPED_TRACE(p.rawValue().toStdString());
        const EvolucaoResposta e = d.ok(d.servico.evolucao(p, TipoEvolucao::todos));
        EXPECT_NEAR(e.serie.last().patrimonio(), patrimonio, 0.005);
        for (qsizetype i = 1; i < e.serie.size(); ++i)
            EXPECT_EQ(e.serie.at(i).data(), e.serie.at(i - 1).data()->addMonths(1)) << i;
        ASSERT_TRUE(e.rentabilidade && e.rentabilidade->indices);
        for (IndicesMensais::Nome n : IndicesMensais::Nome::todos())
            EXPECT_TRUE(e.rentabilidade->indices->indice(n)) << n.texto().toStdString();
        EXPECT_EQ(BlocoRentabilidade::pontos(e.rentabilidade->curva).size(), e.rentabilidade->curva.size());
    }
    EXPECT_GE(d.ok(d.servico.evolucao(PeriodoEvolucao::tudo, TipoEvolucao::todos)).serie.size(), 36);

    // Dividends: paid, to receive and announced, JCP and fund income among them.
    const ProventosResposta proventos = d.ok(d.servico.proventos());
    QSet<QString> tipos;
    QSet<QString> estados;
    double pagos12 = 0;
    for (const EventoProvento& e : proventos.eventos) {
        EXPECT_TRUE(tickers.contains(*e.ticker)) << e.ticker->toStdString();
        tipos.insert(*e.tipo);
        estados.insert(*e.status);
        if (e.status == u"pago" && *e.data_pagto >= *proventos.resumo->janela->inicio
            && *e.data_pagto <= *proventos.resumo->janela->fim)
            pagos12 += *e.valor_total;
    }
    EXPECT_EQ(tipos, conjunto({ "Dividendo", "JCP", "Rendimento" }));
    EXPECT_EQ(estados, conjunto({ "pago", "receber" }));
    EXPECT_NEAR(*proventos.resumo->total_pago_12m, pagos12, 0.005);
    ASSERT_TRUE(proventos.projecao);
    EXPECT_EQ(proventos.projecao->meses->size(), 12);

    // News about the assets held, with a material fact filed at the CVM.
    const NoticiasResposta noticias = d.ok(d.servico.noticias());
    EXPECT_LE(noticias.artigos.size(), 20);
    bool cvm = false;
    for (const Artigo& a : noticias.artigos) {
        EXPECT_FALSE(a.tickers_em_carteira->isEmpty());
        for (const QString& t : *a.tickers_em_carteira)
            EXPECT_TRUE(tickers.contains(t)) << t.toStdString();
        cvm = cvm || (a.ehCVM() && a.fato_relevante == true);
    }
    EXPECT_TRUE(cvm);
}

// ---- the figures follow the rules the pages state, at every clock ----

// The evolution ends at what the portfolio holds (invested at cost, the gain
// the Portfolio's); growth is contributions plus appreciation; each month's
// return is modified Dietz, as the returns table states it, and the months at
// cost and the registration month have none; the highlights, the curve and
// the share of CDI come from those returns.
TEST(AmostrasDemoTest, TheEvolutionEndsAtThePortfolioAndFollowsItsRules)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        QHash<QString, double> patrimonio; // by month text, over the whole history
        for (const EvolucaoResposta::Mes& m : c.evolucao.serie)
            patrimonio.insert(m.mes, m.patrimonio());
        for (PeriodoEvolucao p : { PeriodoEvolucao::doze, PeriodoEvolucao::vinteQuatro,
                 PeriodoEvolucao::trintaSeis, PeriodoEvolucao::tudo }) {
            SCOPED_TRACE(p.rawValue().toStdString());
            const EvolucaoResposta e = c.demo.ok(c.demo.servico.evolucao(p, TipoEvolucao::todos));
            ASSERT_FALSE(e.serie.isEmpty());
            ASSERT_TRUE(e.rentabilidade && e.rentabilidade->origem && e.rentabilidade->destaques);
            EXPECT_NEAR(*e.serie.last().aplicado, *c.carteira.agregados->investido, 0.005);
            EXPECT_NEAR(*e.serie.last().ganho, *c.carteira.agregados->lucroAbs, 0.005);

            const QString mesAnterior
                = Fuso::diaEm(*e.serie.first().data()).addMonths(-1).toString(QStringLiteral("MM/yy"));
            const double inicial = patrimonio.value(mesAnterior, 0);
            double antes = inicial, fluxos = 0, proventos = 0, fator = 1;
            qint64 comRetorno = 0, positivos = 0;
            std::optional<double> melhor, pior;
            for (const EvolucaoResposta::Mes& m : e.serie) {
                SCOPED_TRACE(m.mes.toStdString());
                fluxos += *m.fluxo;
                proventos += *m.proventos;
                if (m.cadastro.value_or(false) || m.pelocusto.value_or(false) || !(antes > 0)) {
                    EXPECT_FALSE(m.retorno);
                } else {
                    ASSERT_TRUE(m.retorno);
                    // (end − start − contributions) ÷ (start + half the contributions).
                    EXPECT_NEAR(
                        *m.retorno, (m.patrimonio() - antes - *m.fluxo) / (antes + *m.fluxo / 2) * 100, 0.006);
                    fator *= 1 + *m.retorno / 100;
                    ++comRetorno;
                    positivos += *m.retorno > 0 ? 1 : 0;
                    melhor = std::max(melhor.value_or(*m.retorno), *m.retorno);
                    pior = std::min(pior.value_or(*m.retorno), *m.retorno);
                }
                antes = m.patrimonio();
            }
            const BlocoRentabilidade& r = *e.rentabilidade;
            const BlocoRentabilidade::Origem& o = *r.origem;
            EXPECT_NEAR(*o.crescimento, e.serie.last().patrimonio() - inicial, 0.011);
            EXPECT_NEAR(o.aportes, fluxos, 0.011);
            EXPECT_NEAR(*o.crescimento, o.aportes + o.valorizacao, 0.011);
            EXPECT_NEAR(*o.proventos, proventos, 0.011);

            EXPECT_NEAR(*r.acumulado, (fator - 1) * 100, 0.006);
            EXPECT_EQ(r.curva.last().valor, *r.acumulado);
            EXPECT_EQ(r.destaques->meses_com_retorno, comRetorno);
            EXPECT_EQ(r.destaques->positivos, positivos);
            EXPECT_EQ(r.destaques->melhor->retorno, melhor);
            EXPECT_EQ(r.destaques->pior->retorno, pior);
            const auto& cdi = r.indices->cdi;
            EXPECT_EQ(cdi->desde, r.desde);
            EXPECT_NEAR(*r.indices->pct_cdi, *r.acumulado / *cdi->acumulado * 100, 0.05);
        }
        // The goal's 12-month return is the 12-month evolution's.
        EXPECT_EQ(c.demo.ok(c.demo.servico.metas()).projecao->rentabilidade_12m, c.doze.rentabilidade->acumulado);
    }
}

// "13 up · 3 down" counts the rows whose day change the Portfolio shows up or
// down, the same rows "Falling today" keeps.
TEST(AmostrasDemoTest, TheDaysRisersAndFallersAreThePortfoliosRows)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        const double total = *c.carteira.agregados->atual;
        qint64 subiram = 0, cairam = 0;
        for (const Ativo& a : c.carteira.ativos) {
            const LinhaAtivo l(a, total);
            subiram += l.temDia && l.diaPct > 0 ? 1 : 0;
            cairam += FiltroDecisao(FiltroDecisao::caindo).passa(l) ? 1 : 0;
        }
        EXPECT_EQ(c.carteira.hoje->subiram, subiram);
        EXPECT_EQ(c.carteira.hoje->cairam, cairam);
        EXPECT_EQ(FiltroDecisao::contagens(c.carteira).value(FiltroDecisao::caindo), cairam);
    }
}

// The maturities are what each fixed-income holding of the next 12 months is
// worth at its maturity, in date order; the liquidity buckets hold today's
// values: Treasury bonds in quick redemption with the listed assets and cash,
// the other fixed income until maturity, funds apart.
TEST(AmostrasDemoTest, MaturitiesAndLiquidityTellOneStory)
{
    for (const QDateTime& agora : relogiosDaDemo()) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Cena c(agora);
        const ComposicaoCarteira comp = *c.demo.ok(c.demo.servico.composicao(std::nullopt));
        QStringList esperados;
        double rapido = 0, vencimento = 0, depende = 0;
        for (const Ativo& a : c.carteira.ativos) {
            const bool tesouro = a.rf && a.rf->emissor == u"Tesouro Nacional";
            if (a.classe == u"Fundos")
                depende += *a.valorAtual;
            else if (a.rf && !tesouro)
                vencimento += *a.valorAtual;
            else
                rapido += *a.valorAtual;
            if (a.rf && *a.rf->dias_para_vencer <= 365)
                esperados.append(a.ticker);
        }
        QStringList tickers;
        double total = 0;
        QString dataAnterior;
        for (const auto& i : comp.vencimentos->itens) {
            SCOPED_TRACE(i.ticker.toStdString());
            tickers.append(i.ticker);
            const Ativo* a = posicao(c.carteira, i.ticker);
            ASSERT_TRUE(a && a->rf);
            EXPECT_EQ(i.data, *a->rf->vencimento);
            EXPECT_EQ(i.valor, a->rf->projetado->valor);
            EXPECT_GE(i.data, dataAnterior);
            dataAnterior = i.data;
            total += i.valor;
        }
        std::sort(esperados.begin(), esperados.end());
        QStringList ordenados = tickers;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(ordenados, esperados);
        EXPECT_NEAR(*comp.vencimentos->total, total, 0.005);
        EXPECT_NEAR(comp.liquidez->rapido->valor, rapido, 0.005);
        EXPECT_NEAR(comp.liquidez->vencimento->valor, vencimento, 0.005);
        EXPECT_NEAR(comp.liquidez->depende->valor, depende, 0.005);
    }
}

} // namespace
