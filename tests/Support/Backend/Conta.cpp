// The account's answers: computed from its registered assets and their
// transactions at each request.

#include "Conta.h"

#include "Aleatorio.h"
#include "ContaApoio.h"

#include "Base/Json.h"
#include "Formato/Formato.h"
#include "Base/Texto.h"
#include "Mercado/Mercado.h"
#include "Registros/Carteira.h"
#include "Registros/Composicao.h"
#include "Registros/Evolucao.h"
#include "Registros/Notificacoes.h"
#include "Registros/Tickers.h"
#include "Mercado/TopMovimentos.h"
#include "Patrimonio/IndicesMensais.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace Backend {

using namespace Apoio;

namespace Apoio {

// Monthly indices of a made-up but steady economy: the CDI between 0.7 and
// 1.1 % a month, the IPCA between 0.1 and 0.7 %, the Ibovespa a few percent
// either way.
double cdiMes(int ano, int m)
{
    const int k = ano * 12 + m;
    return casas(0.9 + 0.18 * std::sin(k / 7.0), 2);
}

double ipcaMes(int ano, int m)
{
    Aleatorio a = Aleatorio::para(11, QString::number(ano * 12 + m));
    return casas(0.38 + 0.18 * std::sin((ano * 12 + m) / 4.0) + a.entre(-0.08, 0.08), 2);
}

double ibovMes(int ano, int m)
{
    Aleatorio a = Aleatorio::para(13, QString::number(ano * 12 + m));
    return casas(0.6 + 3.4 * a.normal(), 2);
}

double cdiAnual()
{
    return 11.65;
}

} // namespace Apoio

namespace {

template <class T> QJsonValue json(const T& registro)
{
    auto v = Json::escrever(registro);
    return v ? v.valor() : QJsonValue();
}

QString dobrado(QStringView t)
{
    return Texto::semDiacriticos(t).toCaseFolded();
}

// The exchange's day the figures stand for: the last session up to today.
struct Sessao {
    QDate ultima;
    QDate anterior;
};

Sessao sessaoDe(QDate hoje)
{
    const QDate ultima = pregaoAte(hoje);
    return { ultima, pregaoAte(ultima.addDays(-1)) };
}

} // namespace

// ---- time and prices

Pregoes::Pregoes(QDate de, QDate ate)
{
    for (QDate d = de; d <= ate; d = d.addDays(1))
        if (CalendarioB3::ehPregao(d))
            m_dias.append(d);
}

qsizetype Pregoes::indice(QDate dia) const
{
    return std::upper_bound(m_dias.cbegin(), m_dias.cend(), dia) - m_dias.cbegin() - 1;
}

double Preco::em(const Pregoes& pregoes, QDate dia) const
{
    if (!fechamentos.isEmpty()) {
        const qsizetype i = pregoes.indice(dia);
        return fechamentos.value(std::clamp<qsizetype>(i, 0, fechamentos.size() - 1));
    }
    if (!desde.isValid() || dia <= desde)
        return base;
    return base * std::pow(1.0 + taxa, double(desde.daysTo(dia)) / 365.0);
}

double Preco::cotacao(const Pregoes& pregoes, QDate dia) const
{
    return casas(em(pregoes, dia), decimais);
}

QJsonObject Recusa::corpo() const
{
    QJsonObject o = extra;
    o.insert(QStringLiteral("error"), codigo);
    return o;
}

Conta::Saldo Conta::saldo(const QList<Lancamento>& lancamentos, std::optional<QDate> ate)
{
    // A day's purchases and sales are netted first: what matches is a day
    // trade and moves neither quantity nor average cost.
    struct Dia {
        double compra = 0;
        double custoCompra = 0;
        double venda = 0;
    };
    QMap<QDate, Dia> dias;
    for (const Lancamento& l : lancamentos) {
        const QDate d = deDia(l.data);
        if (ate && d > *ate)
            continue;
        Dia& x = dias[d];
        if (l.tipo == u"venda") {
            x.venda += l.qtd;
        } else {
            x.compra += l.qtd;
            x.custoCompra += l.qtd * l.preco;
        }
    }
    Saldo s;
    for (const Dia& x : dias) {
        const double dayTrade = std::min(x.compra, x.venda);
        if (x.compra > dayTrade) {
            s.custo += x.custoCompra / x.compra * (x.compra - dayTrade);
            s.qtd += x.compra - dayTrade;
        }
        if (x.venda > dayTrade && s.qtd > 0) {
            const double vendido = std::min(x.venda - dayTrade, s.qtd);
            s.custo -= s.custo / s.qtd * vendido;
            s.qtd -= vendido;
        }
    }
    // Fractions of crypto must not leave a speck behind.
    s.qtd = casas(s.qtd, 8);
    if (s.qtd <= 0)
        s = Saldo {};
    return s;
}

const Posicao* Conta::posicao(const QString& ticker) const
{
    for (const Posicao& p : m_posicoes)
        if (p.ticker() == ticker)
            return &p;
    return nullptr;
}

Posicao* Conta::posicaoMutavel(const QString& ticker)
{
    // Through the list's own non-const access, so that an account copied
    // from another (the tests' shared generated one) gets a list of its own
    // before a write, instead of writing into both.
    for (Posicao& p : m_posicoes)
        if (p.ticker() == ticker)
            return &p;
    return nullptr;
}

QDate Conta::ultimoPregao() const
{
    return pregaoAte(m_hoje);
}

double Conta::valorEm(const Posicao& p, QDate dia) const
{
    return saldo(p.lancamentos, dia).qtd * p.preco.cotacao(m_pregoes, dia);
}

QSet<QString> Conta::tickersComPosicao() const
{
    QSet<QString> t;
    for (const Posicao& p : m_posicoes)
        t.insert(p.ticker());
    return t;
}

// ---- positions

QList<Ativo> Conta::ativos() const
{
    const Sessao sessao = sessaoDe(m_hoje);
    const QDate inicio12 = m_hoje.addMonths(-12);
    QHash<QString, double> porCota12m;
    for (const EventoProvento& e : eventos())
        if (e.status == u"pago" && deDia(*e.data_pagto) > inicio12)
            porCota12m[*e.ticker] += e.valor_cota.value_or(0);

    QList<Ativo> saida;
    double total = 0;
    for (const Posicao& p : m_posicoes) {
        const ItemCatalogo& item = p.item;
        const Saldo s = saldo(p.lancamentos);
        const double preco = p.preco.cotacao(m_pregoes, m_hoje);
        const double anterior = p.preco.cotacao(m_pregoes, sessao.anterior);
        Ativo a;
        a.ticker = p.ticker();
        a.nome = item.nome;
        a.classe = item.classe();
        a.qtd = s.qtd;
        a.pm = casas(s.pm(), 6);
        a.preco = preco;
        a.investido = centavos(s.custo);
        a.valorAtual = centavos(s.qtd * preco);
        a.lucroAbs = centavos(*a.valorAtual - *a.investido);
        a.lucroPct = *a.investido > 0 ? casas(*a.lucroAbs / *a.investido * 100, 2) : 0.0;
        a.setor = item.setor;
        a.perfil = item.perfil;
        a.impactoDia = centavos(s.qtd * (preco - anterior));
        if (item.listado()) {
            a.tipo = item.tipoTexto();
            a.varPct = anterior > 0 ? casas((preco / anterior - 1) * 100, 2) : 0.0;
            a.preco_fonte = QStringLiteral("live");
            a.preco_data = dia(sessao.ultima);
            a.cotacao_fonte = item.tipo == ItemCatalogo::Tipo::cripto ? QStringLiteral("coingecko")
                                                                        : QStringLiteral("b3-intradia");
            a.cotado_em = instante(em(sessao.ultima, 18, 0));
            if (s.pm() > 0)
                a.razao_pm_preco = casas(s.pm() / preco, 4);
            // The last year of closes.
            const qsizetype fim = m_pregoes.indice(m_hoje);
            double minima = preco;
            double maxima = preco;
            for (qsizetype i = std::max<qsizetype>(0, fim - 251); i <= fim && i < p.preco.fechamentos.size(); ++i) {
                minima = std::min(minima, p.preco.fechamentos.at(i));
                maxima = std::max(maxima, p.preco.fechamentos.at(i));
            }
            a.faixa_52s = Faixa52 { minima, maxima };
            QList<Sinal> sinais;
            if (preco <= minima * 1.03)
                sinais.append(Sinal { QStringLiteral("minima_52s"), QStringLiteral("media"),
                    QStringLiteral("Cotação perto da mínima de 52 semanas (R$ %1)")
                        .arg(Formato::numero(minima, 2)) });
            else if (preco >= maxima * 0.98)
                sinais.append(Sinal { QStringLiteral("maxima_52s"), QStringLiteral("baixa"),
                    QStringLiteral("Cotação perto da máxima de 52 semanas (R$ %1)")
                        .arg(Formato::numero(maxima, 2)) });
            if (!sinais.isEmpty())
                a.sinais = sinais;
            const double doze = porCota12m.value(p.ticker());
            if (doze > 0) {
                a.proventos12m = casas(doze, 6);
                if (s.pm() > 0)
                    a.yoc = casas(doze / s.pm() * 100, 2);
            }
            if (item.tipo == ItemCatalogo::Tipo::acao) {
                Aleatorio r = Aleatorio::para(m_semente + 5, p.ticker());
                a.pl = casas(r.entre(4, 28), 1);
                a.pvp = casas(r.entre(0.6, 4.5), 2);
                a.roe = casas(r.entre(6, 30), 1);
                a.dy = casas(item.dividendos, 1);
            } else if (item.tipo == ItemCatalogo::Tipo::fii) {
                Aleatorio r = Aleatorio::para(m_semente + 5, p.ticker());
                a.pvp = casas(r.entre(0.8, 1.1), 2);
                a.dy = casas(item.dividendos, 1);
            }
        }
        if (p.rf) {
            Ativo::RendaFixa rf = *p.rf;
            const QDate compra = p.lancamentos.isEmpty() ? m_hoje : deDia(p.lancamentos.first().data);
            const QDate vencimento = rf.vencimento ? deDia(*rf.vencimento) : QDate();
            rf.acumulado_pct = s.custo > 0 ? casas((s.qtd * preco / s.custo - 1) * 100, 2) : 0.0;
            rf.benchmark_cdi_pct
                = casas((std::pow(1 + cdiAnual() / 100, double(compra.daysTo(m_hoje)) / 365.0) - 1) * 100, 2);
            if (*rf.benchmark_cdi_pct > 0)
                rf.vs_cdi_pct = casas(*rf.acumulado_pct / *rf.benchmark_cdi_pct * 100, 1);
            if (vencimento.isValid()) {
                rf.dias_para_vencer = m_hoje.daysTo(vencimento);
                const double noVencimento = centavos(s.qtd * p.preco.cotacao(m_pregoes, vencimento));
                rf.projetado = Ativo::RendaFixa::Projetado { noVencimento,
                    s.custo > 0 ? std::optional<double>(casas((noVencimento / s.custo - 1) * 100, 2)) : std::nullopt };
                if (*rf.dias_para_vencer <= 30)
                    a.sinais = QList<Sinal> { Sinal { QStringLiteral("vencimento_proximo"), QStringLiteral("alta"),
                        QStringLiteral("Vence em %1 dias").arg(*rf.dias_para_vencer) } };
            }
            a.rf = rf;
        }
        if (p.fundo) {
            Ativo::Fundo f = *p.fundo;
            f.preco_cota_atual = preco;
            f.preco_cota_compra = casas(s.pm(), 6);
            a.fundo = f;
        }
        if (p.outros) {
            Ativo::Outros o = *p.outros;
            if (o.dt_compra)
                o.dias_corridos = deDia(*o.dt_compra).daysTo(m_hoje);
            a.outros = o;
        }
        total += *a.valorAtual;
        saida.append(std::move(a));
    }
    for (Ativo& a : saida)
        a.peso = total > 0 ? casas(*a.valorAtual / total * 100, 2) : 0.0;
    return saida;
}

double Conta::patrimonio() const
{
    double total = 0;
    for (const Posicao& p : m_posicoes)
        total += centavos(valorEm(p, m_hoje));
    return total;
}

QJsonValue Conta::carteira() const
{
    const Sessao sessao = sessaoDe(m_hoje);
    CarteiraResposta r;
    r.ativos = ativos();
    CarteiraResposta::Agregados ag { 0.0, 0.0, 0.0, 0.0 };
    HojeCarteira hoje;
    double resultado = 0;
    qint64 subiram = 0;
    qint64 cairam = 0;
    QHash<QString, double> porPerfil;
    QList<HojeCarteira::Linha> barras;
    for (const Ativo& a : r.ativos) {
        *ag.investido += *a.investido;
        *ag.atual += *a.valorAtual;
        resultado += *a.impactoDia;
        porPerfil[a.perfil.value_or(QStringLiteral("equilibrio"))] += *a.valorAtual;
        if (a.varPct) {
            subiram += *a.varPct > 0 ? 1 : 0;
            cairam += *a.varPct < 0 ? 1 : 0;
        }
        if (*a.impactoDia != 0 && *a.valorAtual > 0)
            barras.append(HojeCarteira::Linha { a.ticker, *a.nome, a.varPct ? *a.varPct : Json::Tolerante<double>(),
                *a.impactoDia, *a.peso });
    }
    *ag.investido = centavos(*ag.investido);
    *ag.atual = centavos(*ag.atual);
    ag.lucroAbs = centavos(*ag.atual - *ag.investido);
    ag.lucroPct = *ag.investido > 0 ? casas(*ag.lucroAbs / *ag.investido * 100, 2) : 0.0;
    r.agregados = ag;
    if (*ag.atual > 0) {
        CarteiraResposta::Perfil perfil;
        perfil.renda = casas(porPerfil.value(QStringLiteral("renda")) / *ag.atual * 100, 0);
        perfil.valorizacao = casas(porPerfil.value(QStringLiteral("valorizacao")) / *ag.atual * 100, 0);
        perfil.equilibrio = casas(100 - *perfil.renda - *perfil.valorizacao, 0);
        perfil.descricao = *perfil.renda >= *perfil.valorizacao
            ? QStringLiteral("Carteira de renda: FIIs, bancos, elétricas e renda fixa pesam mais que o crescimento.")
            : QStringLiteral("Carteira de crescimento: ações de valorização e exterior pesam mais que a renda.");
        r.perfilCarteira = perfil;
    }
    r._atualizado_em = instante(m_agora);

    resultado = centavos(resultado);
    hoje.resultado = resultado;
    hoje.patrimonio_ontem = centavos(*ag.atual - resultado);
    hoje.pct = *hoje.patrimonio_ontem > 0 ? casas(resultado / *hoje.patrimonio_ontem * 100, 2) : 0.0;
    hoje.neutro = std::abs(*hoje.pct) < 0.05;
    hoje.subiram = subiram;
    hoje.cairam = cairam;
    std::stable_sort(barras.begin(), barras.end(),
        [](const HojeCarteira::Linha& x, const HojeCarteira::Linha& y) { return *x.impactoDia > *y.impactoDia; });
    QList<HojeCarteira::Linha> maiores;
    for (const HojeCarteira::Linha& l : barras)
        if (l.varPct)
            maiores.append(l);
    std::stable_sort(maiores.begin(), maiores.end(),
        [](const HojeCarteira::Linha& x, const HojeCarteira::Linha& y) { return *x.varPct > *y.varPct; });
    hoje.barras = barras;
    hoje.maiores = maiores.mid(0, 3);
    r.hoje = hoje;

    CotacoesCarteira cotacoes;
    cotacoes.fonte = QStringLiteral("b3");
    cotacoes.data_pregao = dia(sessao.ultima);
    const QDateTime local = m_agora.toTimeZone(Fuso::saoPaulo());
    QString estado = QStringLiteral("fechamento");
    if (sessao.ultima != m_hoje || local.time() < QTime(10, 0))
        estado = QStringLiteral("anterior");
    else if (local.time() < QTime(17, 55))
        estado = QStringLiteral("pregao");
    cotacoes.estado = estado;
    cotacoes.cotado_em = instante(estado == u"pregao" ? m_agora : em(sessao.ultima, 18, 0));
    r.cotacoes = cotacoes;
    return json(r);
}

// ---- dividends

QList<EventoProvento> Conta::eventos() const
{
    QList<std::pair<qint64, EventoProvento>> lista;
    const QDate anunciadoAte = m_hoje.addDays(15);
    for (const Posicao& p : m_posicoes) {
        for (const Declaracao& d : p.declaracoes) {
            if (d.dataCom > anunciadoAte)
                continue;
            const Saldo s = saldo(p.lancamentos, d.dataCom);
            if (!(s.qtd > 0))
                continue;
            EventoProvento e;
            e.ticker = p.ticker();
            e.tipo = d.tipo;
            e.classe = p.item.classeEvento();
            e.status = d.dataPagto <= m_hoje ? QStringLiteral("pago") : QStringLiteral("receber");
            e.data_pagto = dia(d.dataPagto);
            e.data_com = dia(d.dataCom);
            e.pagamento_estimado = false;
            e.qtd_posicao = s.qtd;
            e.evento_id = QStringLiteral("prov-%1").arg(d.numero);
            if (d.tipo == u"JCP") {
                const double aliquota = aliquotaJCP(d.dataPagto);
                const double bruto = centavos(d.porCota * s.qtd);
                const double ir = centavos(bruto * aliquota);
                e.valor_cota_bruto = d.porCota;
                e.valor_bruto = bruto;
                e.ir_retido = ir;
                e.valor_cota = casas(d.porCota * (1 - aliquota), 8);
                e.valor_total = centavos(bruto - ir);
            } else {
                e.valor_cota = d.porCota;
                e.valor_total = centavos(d.porCota * s.qtd);
            }
            if (s.pm() > 0)
                e.yoc_evento = casas(*e.valor_cota / s.pm() * 100, 4);
            lista.append({ d.numero, std::move(e) });
        }
    }
    std::stable_sort(lista.begin(), lista.end(), [](const auto& x, const auto& y) {
        if (*x.second.data_pagto != *y.second.data_pagto)
            return *x.second.data_pagto > *y.second.data_pagto;
        return x.first > y.first;
    });
    QList<EventoProvento> saida;
    saida.reserve(lista.size());
    for (auto& [n, e] : lista)
        saida.append(std::move(e));
    return saida;
}

QJsonValue Conta::proventos() const
{
    ProventosResposta r;
    r.eventos = eventos();
    const QDate inicio = QDate(m_hoje.year(), m_hoje.month(), 1).addMonths(-11);
    const QDate inicioAnterior = inicio.addMonths(-12);
    ProventosResposta::Resumo resumo;
    double pago12 = 0, anterior = 0, recebido = 0, aReceber = 0, ir12 = 0;
    QMap<QString, double> porAtivo;
    for (const EventoProvento& e : r.eventos) {
        const QDate pagto = deDia(*e.data_pagto);
        const double v = e.valor_total.value_or(0);
        if (e.status == u"receber") {
            aReceber += v;
            continue;
        }
        recebido += v;
        if (pagto >= inicio) {
            pago12 += v;
            porAtivo[*e.ticker] += v;
            ir12 += e.ir_retido.value_or(0);
        } else if (pagto >= inicioAnterior) {
            anterior += v;
        }
    }
    resumo.total_pago_12m = centavos(pago12);
    resumo.total_recebido = centavos(recebido);
    resumo.total_a_receber = centavos(aReceber);
    resumo.media_mensal = centavos(pago12 / 12);
    resumo.jcp_ir_12m = centavos(ir12);
    resumo.nota_jcp = QStringLiteral("JCP já chega líquido: 17,5% de IR retido na fonte desde 2026 (15% antes).");
    resumo.janela = ProventosResposta::Resumo::Janela { dia(inicio), dia(m_hoje) };
    resumo.total_pago_12m_anterior = centavos(anterior);
    QList<ProventosResposta::Resumo::PorAtivo> linhas;
    const QList<Ativo> carteira = ativos();
    for (auto it = porAtivo.cbegin(); it != porAtivo.cend(); ++it) {
        double investido = 0;
        for (const Ativo& a : carteira)
            if (a.ticker == it.key())
                investido = a.investido.value_or(0);
        linhas.append({ it.key(), centavos(*it), investido,
            investido > 0 ? std::optional<double>(casas(*it / investido * 100, 2)) : std::nullopt });
    }
    std::stable_sort(linhas.begin(), linhas.end(),
        [](const auto& x, const auto& y) { return *x.pago_12m > *y.pago_12m; });
    resumo.por_ativo = linhas;
    r.resumo = resumo;

    // The next twelve months: what is announced, and what the issuers paid
    // a year before, at today's holdings.
    const QDate janela = QDate(m_hoje.year(), m_hoje.month(), 1).addMonths(1);
    const QDate fimJanela = janela.addMonths(12);
    ProjecaoProventosServidor proj;
    QMap<QString, ProjecaoProventosServidor::Mes> meses;
    for (QDate m = janela; m < fimJanela; m = m.addMonths(1))
        meses.insert(mes(m), ProjecaoProventosServidor::Mes { mes(m), 0.0, 0.0, 0.0 });
    QList<ProjecaoProventosServidor::Item> itens;
    QMap<QString, ProjecaoProventosServidor::PorAtivo> porAtivoProj;
    // An announced payment counts what its event pays, to the cent; an
    // estimate, the amount per share times the shares held.
    auto somar = [&](const QString& ticker, const QString& tipo, QDate pagto, double porCota, double qtd,
                     std::optional<double> anunciado) {
        if (pagto < janela || pagto >= fimJanela || !(qtd > 0))
            return;
        const double valor = anunciado ? *anunciado : centavos(porCota * qtd);
        itens.append({ ticker, dia(pagto), mes(pagto), valor, porCota, qtd, tipo,
            anunciado ? QStringLiteral("anunciado") : QStringLiteral("estimado") });
        auto& m = meses[mes(pagto)];
        *m.valor += valor;
        *(anunciado ? m.anunciado : m.estimado) += valor;
        auto& pa = porAtivoProj[ticker];
        pa.ticker = ticker;
        pa.total = pa.total.value_or(0) + valor;
        if (anunciado)
            pa.anunciado = pa.anunciado.value_or(0) + valor;
        else
            pa.estimado = pa.estimado.value_or(0) + valor;
    };
    for (const EventoProvento& e : r.eventos)
        if (e.status == u"receber")
            somar(*e.ticker, *e.tipo, deDia(*e.data_pagto), *e.valor_cota, *e.qtd_posicao, e.valor_total);
    for (const Posicao& p : m_posicoes) {
        const double qtd = saldo(p.lancamentos).qtd;
        QDate ultimaDeclarada;
        for (const Declaracao& d : p.declaracoes) {
            ultimaDeclarada = std::max(ultimaDeclarada, d.dataPagto);
            const double liquido = d.tipo == u"JCP" ? d.porCota * (1 - aliquotaJCP(d.dataPagto)) : d.porCota;
            if (d.dataCom > m_hoje.addDays(15))
                somar(p.ticker(), d.tipo, d.dataPagto, casas(liquido, 8), qtd, std::nullopt);
        }
        for (const Declaracao& d : p.declaracoes) {
            const QDate repetida = d.dataPagto.addYears(1);
            if (repetida > ultimaDeclarada) {
                const double liquido = d.tipo == u"JCP" ? d.porCota * (1 - aliquotaJCP(repetida)) : d.porCota;
                somar(p.ticker(), d.tipo, pregaoDesde(repetida), casas(liquido, 8), qtd, std::nullopt);
            }
        }
    }
    std::stable_sort(itens.begin(), itens.end(), [](const auto& x, const auto& y) { return x.data < y.data; });
    double estimado = 0, anunciado = 0;
    QList<ProjecaoProventosServidor::Mes> listaMeses;
    for (auto m : meses) {
        m.valor = centavos(*m.valor);
        m.estimado = centavos(*m.estimado);
        m.anunciado = centavos(*m.anunciado);
        estimado += *m.estimado;
        anunciado += *m.anunciado;
        listaMeses.append(m);
    }
    QList<ProjecaoProventosServidor::PorAtivo> listaAtivos;
    for (auto pa : porAtivoProj) {
        pa.total = centavos(*pa.total);
        listaAtivos.append(pa);
    }
    std::stable_sort(listaAtivos.begin(), listaAtivos.end(),
        [](const auto& x, const auto& y) { return *x.total > *y.total; });
    proj.total_12m = centavos(estimado + anunciado);
    proj.estimado = centavos(estimado);
    proj.anunciado = centavos(anunciado);
    proj.inicio = mes(janela);
    proj.meses = listaMeses;
    proj.itens = itens;
    proj.por_ativo = listaAtivos;
    r.projecao = proj;
    return json(r);
}

// ---- transactions

Resposta<QJsonValue> Conta::lancamentos(const QString& ticker) const
{
    const Posicao* p = posicao(ticker);
    if (!p)
        return falha(Recusa { 404, QStringLiteral("ativo_nao_encontrado") });
    LancamentosResposta r;
    r.ticker = ticker;
    const Saldo s = saldo(p->lancamentos);
    r.posicao = LancamentosResposta::Posicao { s.qtd, casas(s.pm(), 6) };
    for (auto it = p->lancamentos.crbegin(); it != p->lancamentos.crend(); ++it)
        r.lancamentos.append(*it);
    return json(r);
}

QJsonValue Conta::todosLancamentos(qint64 limite, qint64 offset) const
{
    QList<std::pair<QString, const Lancamento*>> todos;
    for (const Posicao& p : m_posicoes)
        for (const Lancamento& l : p.lancamentos)
            todos.append({ p.ticker(), &l });
    std::stable_sort(todos.begin(), todos.end(), [](const auto& x, const auto& y) {
        if (x.second->data != y.second->data)
            return x.second->data > y.second->data;
        return x.second->id.mid(5).toLongLong() > y.second->id.mid(5).toLongLong();
    });
    limite = std::clamp<qint64>(limite, 1, 500);
    offset = std::max<qint64>(offset, 0);
    QJsonArray itens;
    for (qint64 i = offset; i < todos.size() && i < offset + limite; ++i) {
        QJsonObject o = json(*todos.at(i).second).toObject();
        o.insert(QStringLiteral("ticker"), todos.at(i).first);
        itens.append(o);
    }
    const bool mais = offset + limite < todos.size();
    QJsonObject r { { QStringLiteral("lancamentos"), itens }, { QStringLiteral("tem_mais"), mais } };
    if (mais)
        r.insert(QStringLiteral("proximo_offset"), offset + limite);
    return r;
}

// ---- prices, tickers, market

QJsonValue Conta::serie(const QString& ticker, const QString& range) const
{
    const Posicao* p = posicao(ticker);
    const std::optional<ItemCatalogo> item = p ? std::optional<ItemCatalogo>(p->item) : Catalogo::item(ticker);
    QJsonArray pontos;
    QJsonObject r;
    if (item) {
        const Preco& preco = p ? p->preco : precoDe(*item);
        const int dias = range == u"1m" ? 30
            : range == u"3m"          ? 90
            : range == u"6m"          ? 180
            : range == u"5y"          ? 1826
                                      : 365;
        const QDate desde = m_hoje.addDays(-dias);
        for (const QDate& d : m_pregoes.dias())
            if (d > desde && d <= m_hoje)
                pontos.append(QJsonObject { { QStringLiteral("data"), dia(d) },
                    { QStringLiteral("close"), preco.cotacao(m_pregoes, d) } });
        r.insert(QStringLiteral("ticker"), ticker);
    }
    r.insert(QStringLiteral("serie"), pontos);
    return r;
}

QJsonValue Conta::tickers(const QString& busca) const
{
    TickersResposta r;
    const QString procurado = dobrado(Texto::aparado(busca));
    if (!procurado.isEmpty()) {
        for (const ItemCatalogo& i : Catalogo::itens()) {
            if (!i.listado())
                continue;
            if (dobrado(i.ticker).contains(procurado) || dobrado(i.nome).contains(procurado))
                r.stocks.append(TickerSugestao { i.ticker, i.nome, i.tipoTexto() });
            if (r.stocks.size() == 20)
                break;
        }
    }
    return json(r);
}

QJsonValue Conta::topMovimentos() const
{
    const Sessao sessao = sessaoDe(m_hoje);
    QList<TopMovimentosResposta::Movimentacao> todos;
    for (const ItemCatalogo& i : Catalogo::itens()) {
        if (!i.listado() || i.tipo == ItemCatalogo::Tipo::cripto)
            continue;
        const Preco& preco = precoDe(i);
        const double hoje = preco.em(m_pregoes, sessao.ultima);
        const double antes = preco.em(m_pregoes, sessao.anterior);
        todos.append({ i.ticker, i.nome, antes > 0 ? casas((hoje / antes - 1) * 100, 2) : 0.0, hoje });
    }
    std::stable_sort(todos.begin(), todos.end(), [](const auto& x, const auto& y) { return *x.delta > *y.delta; });
    TopMovimentosResposta r;
    r.tickers = todos.mid(0, 5) + todos.mid(std::max<qsizetype>(5, todos.size() - 5));
    r.updated_at = instante(em(sessao.ultima, 18, 5));
    r.stale = sessao.ultima != m_hoje;
    return json(r);
}

QJsonValue Conta::mercado(const QStringList& chaves) const
{
    const Sessao sessao = sessaoDe(m_hoje);
    const QString atualizado = instante(m_agora.addSecs(-3600));
    const QList<std::pair<QString, double>> valores {
        { QStringLiteral("selic_atual"), 14.25 },
        { QStringLiteral("ipca_12m"), 4.68 },
        { QStringLiteral("usd_brl"), 5.43 },
        { QStringLiteral("ifix_dy_12m"), 11.2 },
        { QStringLiteral("ibov_acum_2026"), 8.9 },
    };
    QJsonArray linhas;
    for (const auto& [chave, valor] : valores) {
        if (!chaves.isEmpty() && !chaves.contains(chave))
            continue;
        QJsonObject payload { { QStringLiteral("valor"), valor }, { QStringLiteral("updated_at"), atualizado } };
        if (chave == u"ibov_acum_2026")
            payload.insert(QStringLiteral("data_pregao"), dia(sessao.ultima));
        linhas.append(QJsonObject { { QStringLiteral("key"), chave }, { QStringLiteral("payload"), payload } });
    }
    return linhas;
}

// ---- profile, alerts, preferences, goals

QJsonValue Conta::perfil() const
{
    return json(m_perfil);
}

QJsonValue Conta::avisos(qint64 limite) const
{
    AvisosResposta r;
    qint64 naoVistos = 0;
    for (AvisoConta a : m_avisos) {
        if (m_avisosVistos.contains(a.id))
            a.visto = true;
        naoVistos += a.visto == true ? 0 : 1;
        if (r.avisos.size() < std::clamp<qint64>(limite, 0, 200))
            r.avisos.append(a);
    }
    r.nao_vistos = naoVistos;
    return json(r);
}

QJsonValue Conta::preferencias() const
{
    QJsonObject o;
    for (auto it = m_preferencias.cbegin(); it != m_preferencias.cend(); ++it)
        o.insert(it.key(), *it);
    return o;
}

QJsonObject Conta::projecaoMeta(double atual) const
{
    ProjecaoMeta p;
    const double alvo = m_metas.patrimonio ? *m_metas.patrimonio
                                           : std::max(100000.0, std::ceil((atual + 1) / 100000.0) * 100000.0);
    p.alvo = alvo;
    p.atual = centavos(atual);
    p.progresso = alvo > 0 ? casas(atual / alvo, 4) : 0.0;
    p.marco_automatico = !m_metas.patrimonio.has_value();
    // A year of net purchases, month by month, and 10 % a year on top.
    double aportes = 0;
    const QDate inicio = m_hoje.addMonths(-12);
    for (const Posicao& pos : m_posicoes)
        for (const Lancamento& l : pos.lancamentos)
            if (deDia(l.data) > inicio)
                aportes += (l.tipo == u"venda" ? -1 : 1) * l.qtd * l.preco;
    const double aporte = std::max(0.0, std::round(aportes / 12 / 100) * 100);
    p.aporte_tipico = aporte;
    p.rentabilidade_12m = 10.0;
    qint64 meses = 0;
    double v = atual;
    while (v < alvo && meses < 600) {
        v = v * std::pow(1.10, 1.0 / 12) + aporte;
        ++meses;
    }
    if (v >= alvo) {
        p.meses = meses;
        p.mes_previsto = mes(m_hoje.addMonths(int(meses)));
    }
    p.aviso = QStringLiteral("Projeção com aporte de %1 por mês e rentabilidade de 10% ao ano.")
                  .arg(Formato::dinheiro(aporte, false, false));
    return json(p).toObject();
}

QJsonValue Conta::metas() const
{
    QJsonObject o = json(m_metas).toObject();
    o.insert(QStringLiteral("projecao"), projecaoMeta(patrimonio()));
    return o;
}

QJsonValue Conta::composicao(std::optional<double> aporte) const
{
    const QList<Ativo> carteira = ativos();
    ComposicaoCarteira c;
    double total = 0;
    QMap<QString, double> porClasse;
    for (const Ativo& a : carteira) {
        total += *a.valorAtual;
        const QString classe = a.classe == u"Caixa" ? QStringLiteral("Outros") : *a.classe;
        porClasse[classe] += *a.valorAtual;
    }
    c.data = dia(m_hoje);
    c.patrimonio = centavos(total);

    ComposicaoCarteira::Alocacao alocacao;
    alocacao.tem_meta = !m_metas.alocacao.isEmpty();
    QMap<QString, double> meta;
    for (auto it = m_metas.alocacao.cbegin(); it != m_metas.alocacao.cend(); ++it)
        meta.insert(it.key(), double(*it));
    if (!meta.isEmpty())
        alocacao.meta = meta;
    QSet<QString> classes(porClasse.keyBegin(), porClasse.keyEnd());
    for (auto it = meta.cbegin(); it != meta.cend(); ++it)
        classes.insert(it.key());
    for (const QString& classe : classes) {
        ComposicaoCarteira::Alocacao::Linha l;
        l.classe = classe;
        l.valor = centavos(porClasse.value(classe));
        l.atual = total > 0 ? casas(*l.valor / total * 100, 2) : 0;
        if (meta.contains(classe)) {
            l.meta = meta.value(classe);
            l.desvio = casas(l.atual - *l.meta, 2);
            l.na_meta = std::abs(*l.desvio) <= 2.5;
        }
        alocacao.linhas.append(l);
    }
    std::stable_sort(alocacao.linhas.begin(), alocacao.linhas.end(),
        [](const auto& x, const auto& y) { return *x.valor > *y.valor || (*x.valor == *y.valor && x.classe < y.classe); });
    c.alocacao = alocacao;

    // The planned contribution goes to the classes furthest below their goal.
    const double valorAporte = aporte && *aporte > 0 ? *aporte : 1500.0;
    ComposicaoCarteira::ProximoAporte proximo;
    proximo.valor = valorAporte;
    QMap<QString, double> falta;
    double faltaTotal = 0;
    for (auto it = meta.cbegin(); it != meta.cend(); ++it) {
        const double f = std::max(0.0, *it / 100 * (total + valorAporte) - porClasse.value(it.key()));
        if (f > 0) {
            falta.insert(it.key(), f);
            faltaTotal += f;
        }
    }
    for (auto it = falta.cbegin(); it != falta.cend(); ++it)
        proximo.sugestao.append({ it.key(), std::round(*it / faltaTotal * valorAporte) });
    std::stable_sort(proximo.sugestao.begin(), proximo.sugestao.end(),
        [](const auto& x, const auto& y) { return x.valor > y.valor; });
    c.proximo_aporte = proximo;

    ComposicaoCarteira::Liquidez liquidez;
    double rapido = 0, vencimento = 0, depende = 0;
    ComposicaoCarteira::Vencimentos vencimentos;
    vencimentos.meses = 12;
    double totalVencimentos = 0;
    ComposicaoCarteira::Indexadores indexadores;
    QMap<QString, double> porIndexador;
    double totalRF = 0;
    QMap<QString, double> porEmissor;
    for (const Posicao& p : m_posicoes) {
        const double v = centavos(valorEm(p, m_hoje));
        switch (p.item.tipo) {
        case ItemCatalogo::Tipo::fundo: depende += v; break;
        case ItemCatalogo::Tipo::rendaFixa:
        case ItemCatalogo::Tipo::outros: vencimento += v; break;
        default: rapido += v; break;
        }
        if (p.rf && v > 0) {
            totalRF += v;
            porIndexador[p.rf->indexador.value_or(QStringLiteral("CDI"))] += v;
            if (p.item.tipo == ItemCatalogo::Tipo::rendaFixa && p.rf->emissor)
                porEmissor[*p.rf->emissor] += v;
            const QDate vence = p.rf->vencimento ? deDia(*p.rf->vencimento) : QDate();
            if (vence.isValid() && vence <= m_hoje.addMonths(12)) {
                const double noVencimento = centavos(saldo(p.lancamentos).qtd * p.preco.cotacao(m_pregoes, vence));
                vencimentos.itens.append({ p.ticker(), p.item.nome, dia(vence), noVencimento });
                totalVencimentos += noVencimento;
            }
        }
    }
    auto faixa = [total](double v) {
        return ComposicaoCarteira::Faixa { centavos(v), total > 0 ? std::optional<double>(casas(v / total * 100, 2)) : std::nullopt };
    };
    liquidez.total = centavos(total);
    liquidez.rapido = faixa(rapido);
    liquidez.vencimento = faixa(vencimento);
    liquidez.depende = faixa(depende);
    c.liquidez = liquidez;
    std::stable_sort(vencimentos.itens.begin(), vencimentos.itens.end(),
        [](const auto& x, const auto& y) { return x.data < y.data; });
    vencimentos.total = centavos(totalVencimentos);
    c.vencimentos = vencimentos;
    indexadores.total = centavos(totalRF);
    for (auto it = porIndexador.cbegin(); it != porIndexador.cend(); ++it)
        indexadores.itens.append({ it.key(), centavos(*it), totalRF > 0 ? std::optional<double>(casas(*it / totalRF * 100, 2)) : std::nullopt });
    std::stable_sort(indexadores.itens.begin(), indexadores.itens.end(),
        [](const auto& x, const auto& y) { return x.valor > y.valor; });
    c.renda_fixa_indexador = indexadores;

    ComposicaoCarteira::FGC fgc;
    constexpr double limite = 250000.0;
    constexpr double teto = 1000000.0;
    fgc.limite = limite;
    fgc.teto_global = teto;
    double garantido = 0;
    for (auto it = porEmissor.cbegin(); it != porEmissor.cend(); ++it) {
        ComposicaoCarteira::FGC::Instituicao i;
        i.instituicao = it.key();
        i.valor = centavos(*it);
        i.uso = casas(*it / limite, 4);
        if (*i.uso > 1)
            i.alerta = QStringLiteral("acima");
        else if (*i.uso >= 0.8)
            i.alerta = QStringLiteral("perto");
        i.sem_cobertura = centavos(std::max(0.0, *it - limite));
        garantido += std::min(*it, limite);
        fgc.instituicoes.append(i);
    }
    std::stable_sort(fgc.instituicoes.begin(), fgc.instituicoes.end(),
        [](const auto& x, const auto& y) { return x.valor > y.valor; });
    fgc.total_garantido = centavos(std::min(garantido, teto));
    fgc.acima_teto_global = garantido > teto;
    c.fgc = fgc;

    ComposicaoCarteira::Concentracao concentracao;
    QList<const Ativo*> ordem;
    for (const Ativo& a : carteira)
        ordem.append(&a);
    std::stable_sort(ordem.begin(), ordem.end(), [](const Ativo* x, const Ativo* y) { return *x->valorAtual > *y->valorAtual; });
    double soma = 0;
    for (qsizetype i = 0; i < ordem.size() && i < 5; ++i) {
        const Ativo& a = *ordem.at(i);
        concentracao.itens.append({ a.ticker, a.nome, a.valorAtual, *a.peso });
        soma += *a.peso;
    }
    concentracao.soma_pct = casas(soma, 2);
    concentracao.maior_pct = concentracao.itens.isEmpty() ? 0.0 : concentracao.itens.first().peso;
    concentracao.limiar_pct = 10.0;
    concentracao.alerta = *concentracao.maior_pct > 10.0;
    c.concentracao = concentracao;
    return json(c);
}

QJsonValue Conta::indices(const QString& desde) const
{
    IndicesMensais r;
    QMap<QString, double> cdi, ipca, ibov;
    const QDate atual(m_hoje.year(), m_hoje.month(), 1);
    QDate primeiro(m_hoje.year() - 6, 1, 1);
    const QDate pedido = QDate::fromString(desde + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (pedido.isValid())
        primeiro = std::max(primeiro, pedido);
    for (QDate m = primeiro; m <= atual; m = m.addMonths(1)) {
        // The month under way is partial for the CDI and the Ibovespa, and
        // has no IPCA yet.
        const double fracao = m == atual ? double(m_hoje.day()) / m.daysInMonth() : 1.0;
        cdi.insert(mes(m), casas(cdiMes(m.year(), m.month()) * fracao, 2));
        ibov.insert(mes(m), casas(ibovMes(m.year(), m.month()) * fracao, 2));
        if (m < atual)
            ipca.insert(mes(m), ipcaMes(m.year(), m.month()));
    }
    r.cdi = cdi;
    r.ipca = ipca;
    r.ibov = ibov;
    IndicesMensais::Meta meta;
    meta.desde = mes(primeiro);
    meta.ate = mes(atual);
    meta.parciais = QMap<QString, QString> { { QStringLiteral("cdi"), mes(atual) }, { QStringLiteral("ibov"), mes(atual) } };
    meta.atualizado_em = instante(m_agora.addSecs(-1800));
    meta.vencido = false;
    r.meta = meta;
    return json(r);
}

// ---- news

QJsonValue Conta::noticias(const ConsultaNoticias& consulta) const
{
    const QSet<QString> carteira = tickersComPosicao();
    const QString busca = dobrado(Texto::aparado(consulta.busca));
    QList<Artigo> filtrados;
    for (Artigo a : consulta.mercado ? m_mercado : m_artigos) {
        const QList<QString> tickers = a.tickers.value_or(QList<QString>());
        QList<QString> naCarteira;
        for (const QString& t : tickers)
            if (carteira.contains(t))
                naCarteira.append(t);
        if (!consulta.mercado && naCarteira.isEmpty())
            continue;
        if (!consulta.ticker.isEmpty() && !tickers.contains(consulta.ticker))
            continue;
        if (!busca.isEmpty() && !dobrado(a.titulo.value_or(QString())).contains(busca)
            && !dobrado(a.descricao.value_or(QString())).contains(busca))
            continue;
        if (!consulta.impacto.isEmpty() && a.impacto != consulta.impacto)
            continue;
        if (!consulta.tags.isEmpty()) {
            bool alguma = false;
            for (const QString& t : consulta.tags)
                alguma = alguma || a.tags.value_or(QList<QString>()).contains(t);
            if (!alguma)
                continue;
        }
        a.tickers_em_carteira = naCarteira;
        filtrados.append(std::move(a));
    }
    const qint64 limite = std::clamp<qint64>(consulta.limite, 1, 50);
    const qint64 inicio = (std::max<qint64>(consulta.pagina, 1) - 1) * limite;
    NoticiasResposta r;
    r.artigos = filtrados.mid(std::min<qint64>(inicio, filtrados.size()), limite);
    r.total = filtrados.size();
    QList<QString> lista(carteira.cbegin(), carteira.cend());
    std::sort(lista.begin(), lista.end());
    r.tickers_carteira = lista;
    r.escopo = consulta.mercado ? QStringLiteral("mercado") : QStringLiteral("carteira");
    return json(r);
}

QJsonValue Conta::noticiasResumo(qint64 dias) const
{
    dias = std::clamp<qint64>(dias, 1, 30);
    const QSet<QString> carteira = tickersComPosicao();
    const QDateTime desde = m_agora.addDays(-dias);
    NoticiasResumo r;
    qint64 total = 0, alto = 0, fatos = 0;
    QMap<QString, NoticiasResumo::PorTicker> porTicker;
    QList<Artigo> atencao;
    for (const Artigo& a : m_artigos) {
        const auto quando = a.publicadoEm();
        if (!quando || *quando < desde)
            continue;
        bool daCarteira = false;
        for (const QString& t : a.tickers.value_or(QList<QString>())) {
            if (!carteira.contains(t))
                continue;
            daCarteira = true;
            NoticiasResumo::PorTicker& l = porTicker[t];
            if (l.ticker.isEmpty()) {
                l.ticker = t;
                l.fatos = 0;
                l.alto = 0;
                l.assunto = a.tags.value_or(QList<QString>()).value(0);
                l.ultima = NoticiasResumo::PorTicker::Ultima { *a.titulo, a.publicado_em };
            }
            ++l.n;
            if (a.ehCVM())
                l.fatos = *l.fatos + 1;
            if (a.impacto == u"alto")
                l.alto = *l.alto + 1;
        }
        if (!daCarteira)
            continue;
        ++total;
        alto += a.impacto == u"alto" ? 1 : 0;
        fatos += a.ehCVM() ? 1 : 0;
        if ((a.ehCVM() || a.impacto == u"alto") && atencao.size() < 5)
            atencao.append(a);
    }
    QList<NoticiasResumo::PorTicker> linhas = porTicker.values();
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& x, const auto& y) { return x.n > y.n; });
    r.janela_dias = dias;
    r.total = total;
    r.ativos_com_noticia = linhas.size();
    r.alto = alto;
    r.fatos_relevantes = fatos;
    r.por_ticker = linhas;
    r.atencao = atencao;
    r.gerado_em = instante(m_agora);
    return json(r);
}

QJsonValue Conta::notificacoes() const
{
    const QSet<QString> carteira = tickersComPosicao();
    NotificacoesResposta r;
    for (const Artigo& a : m_artigos) {
        if (r.notificacoes.size() == 6)
            break;
        const QString ticker = a.tickers.value_or(QList<QString>()).value(0);
        if (!carteira.contains(ticker))
            continue;
        const QString id = QStringLiteral("n-") + a.id->texto;
        if (m_lidas.contains(id))
            continue;
        r.notificacoes.append({ Json::TextoOuNumero { id }, Json::TextoOuNumero { a.id->texto }, ticker });
    }
    return json(r);
}

// ---- net worth through the months

Resposta<QJsonValue> Conta::evolucao(const QString& periodo, const QString& tipo) const
{
    static const QHash<QString, int> periodos { { QStringLiteral("3m"), 3 }, { QStringLiteral("6m"), 6 },
        { QStringLiteral("12m"), 12 }, { QStringLiteral("24m"), 24 }, { QStringLiteral("36m"), 36 },
        { QStringLiteral("tudo"), 0 } };
    static const QHash<QString, QStringList> tipos { { QStringLiteral("todos"), {} },
        { QStringLiteral("acoes"), { QStringLiteral("Ações") } }, { QStringLiteral("fiis"), { QStringLiteral("FIIs") } },
        { QStringLiteral("rf"), { QStringLiteral("Renda Fixa") } } };
    if (!periodos.contains(periodo))
        return falha(Recusa { 400, QStringLiteral("periodo_invalido") });
    if (!tipos.contains(tipo))
        return falha(Recusa { 400, QStringLiteral("tipo_invalido") });
    const QStringList classes = tipos.value(tipo);
    QList<const Posicao*> posicoes;
    QDate primeira;
    for (const Posicao& p : m_posicoes) {
        if (!classes.isEmpty() && !classes.contains(p.item.classe()))
            continue;
        posicoes.append(&p);
        for (const Lancamento& l : p.lancamentos) {
            const QDate d = deDia(l.data);
            if (!primeira.isValid() || d < primeira)
                primeira = d;
        }
    }
    const QDate atual(m_hoje.year(), m_hoje.month(), 1);
    QDate inicio = primeira.isValid() ? QDate(primeira.year(), primeira.month(), 1) : atual;
    if (const int n = periodos.value(periodo); n > 0)
        inicio = std::max(inicio, atual.addMonths(-(n - 1)));

    QHash<QString, QMap<QString, double>> pagosPorMes; // month → paid
    QMap<QString, double> pagos;
    for (const EventoProvento& e : eventos())
        if (e.status == u"pago") {
            const Posicao* p = posicao(*e.ticker);
            if (p && (classes.isEmpty() || classes.contains(p->item.classe())))
                pagos[e.data_pagto->left(7)] += *e.valor_total;
        }

    auto estado = [&](QDate fim) {
        double valor = 0, custo = 0;
        for (const Posicao* p : posicoes) {
            const Saldo s = saldo(p->lancamentos, fim);
            valor += s.qtd * p->preco.cotacao(m_pregoes, fim);
            custo += s.custo;
        }
        return std::pair<double, double>(valor, custo);
    };
    EvolucaoResposta r;
    BlocoRentabilidade bloco;
    const double valorInicial = estado(inicio.addDays(-1)).first;
    double valorAntes = valorInicial;
    double acumulado = 1;
    double aportes = 0, proventosTotal = 0;
    QMap<int, QList<std::optional<double>>> anos;
    QMap<int, double> totalAno;
    qint64 comRetorno = 0, positivos = 0;
    std::optional<BlocoRentabilidade::MesRetorno> melhor, pior;
    std::optional<BlocoRentabilidade::MesValor> maiorAporte;
    for (QDate m = inicio; m <= atual; m = m.addMonths(1)) {
        const QDate fim = m == atual ? m_hoje : QDate(m.year(), m.month(), m.daysInMonth());
        const auto [valor, custo] = estado(fim);
        double fluxo = 0;
        for (const Posicao* p : posicoes)
            for (const Lancamento& l : p->lancamentos) {
                const QDate d = deDia(l.data);
                if (d >= m && d <= fim)
                    fluxo += (l.tipo == u"venda" ? -1 : 1) * l.qtd * l.preco;
            }
        const double proventosMes = pagos.value(mes(m));
        const double ganho = valor - custo;
        EvolucaoResposta::Mes linha;
        linha.mes = m.toString(QStringLiteral("MM/yy"));
        linha.ganho = centavos(ganho);
        linha.aplicado = centavos(custo);
        linha.fluxo = centavos(fluxo);
        linha.proventos = centavos(proventosMes);
        // Every month is valued at its prices: nothing goes from cost to a
        // current value, which is what a revaluation tells.
        linha.reavaliacao = 0.0;
        linha.pelocusto = false;
        if (m == inicio && !primeira.isValid())
            linha.cadastro = true;
        // Modified Dietz, as the returns table states it: (end − start −
        // contributions) ÷ (start + half the contributions).
        const double base = valorAntes + fluxo / 2;
        std::optional<double> retorno;
        if (base > 0 && valorAntes > 0) {
            retorno = casas((valor - valorAntes - fluxo) / base * 100, 2);
            linha.retorno = retorno;
        }
        r.serie.append(linha);
        aportes += fluxo;
        proventosTotal += proventosMes;
        auto& ano = anos[m.year()];
        if (ano.isEmpty())
            ano = QList<std::optional<double>>(12);
        if (retorno) {
            ano[m.month() - 1] = *retorno;
            totalAno[m.year()] = (1 + totalAno.value(m.year())) * (1 + *retorno / 100) - 1;
            acumulado *= 1 + *retorno / 100;
            ++comRetorno;
            positivos += *retorno > 0 ? 1 : 0;
            if (!melhor || *retorno > *melhor->retorno)
                melhor = BlocoRentabilidade::MesRetorno { mes(m), *retorno };
            if (!pior || *retorno < *pior->retorno)
                pior = BlocoRentabilidade::MesRetorno { mes(m), *retorno };
        }
        bloco.curva.append({ mes(m), casas((acumulado - 1) * 100, 2) });
        if (fluxo > 0 && (!maiorAporte || fluxo > maiorAporte->valor))
            maiorAporte = BlocoRentabilidade::MesValor { mes(m), centavos(fluxo) };
        valorAntes = valor;
    }
    const int meses = int(r.serie.size());
    EvolucaoResposta::Avaliacao meta;
    meta.cotacoes_desde = mes(inicio);
    meta.meses_com_cotacao = meses;
    meta.meses_disponiveis = meses;
    meta.proventos_incluidos = true;
    meta.reavaliados = QList<QString>();
    meta.mes_cadastro = primeira.isValid() ? mes(primeira) : mes(atual);
    r.meta = meta;

    bloco.metodo = QStringLiteral("twr");
    bloco.acumulado = casas((acumulado - 1) * 100, 2);
    bloco.desde = mes(inicio);
    bloco.ate = mes(atual);
    for (auto it = anos.cbegin(); it != anos.cend(); ++it)
        bloco.anos.append({ it.key(), *it,
            totalAno.contains(it.key()) ? std::optional<double>(casas(totalAno.value(it.key()) * 100, 2)) : std::nullopt });
    BlocoRentabilidade::Origem origem;
    origem.desde = mes(inicio);
    origem.aportes = centavos(aportes);
    origem.crescimento = centavos(valorAntes - valorInicial);
    // Growth is contributions plus appreciation, to the cent: what the
    // prices did, gains the sales realised included.
    origem.valorizacao = centavos(*origem.crescimento - origem.aportes);
    origem.proventos = centavos(proventosTotal);
    origem.proventos_da_serie = true;
    origem.aportes_novos = origem.aportes;
    bloco.origem = origem;
    BlocoRentabilidade::Destaques destaques;
    destaques.meses_com_retorno = comRetorno;
    destaques.positivos = positivos;
    destaques.melhor = melhor;
    destaques.pior = pior;
    destaques.aporte_medio = meses > 0 ? centavos(aportes / meses) : 0.0;
    destaques.maior_aporte = maiorAporte;
    bloco.destaques = destaques;

    BlocoRentabilidade::Indices indices;
    indices.janela = BlocoRentabilidade::Janela { mes(inicio), mes(atual) };
    auto indice = [&](double (*valorMes)(int, int), bool comAtual) {
        BlocoRentabilidade::Indice i;
        QMap<QString, double> mensal;
        double acc = 1;
        QDate ultimo;
        for (QDate m = inicio; m <= atual; m = m.addMonths(1)) {
            if (m == atual && !comAtual)
                break;
            const double fracao = m == atual ? double(m_hoje.day()) / m.daysInMonth() : 1.0;
            const double v = casas(valorMes(m.year(), m.month()) * fracao, 2);
            mensal.insert(mes(m), v);
            acc *= 1 + v / 100;
            i.curva.append({ mes(m), casas((acc - 1) * 100, 2) });
            ultimo = m;
        }
        i.mensal = mensal;
        i.acumulado = casas((acc - 1) * 100, 2);
        i.desde = mes(inicio);
        if (ultimo.isValid())
            i.ate = mes(ultimo);
        return i;
    };
    indices.cdi = indice(&cdiMes, true);
    indices.ipca = indice(&ipcaMes, false);
    indices.ibov = indice(&ibovMes, true);
    if (*indices.cdi->acumulado > 0)
        indices.pct_cdi = casas(*bloco.acumulado / *indices.cdi->acumulado * 100, 1);
    indices.fontes = QMap<QString, QString> { { QStringLiteral("cdi"), QStringLiteral("BCB") },
        { QStringLiteral("ipca"), QStringLiteral("IBGE") }, { QStringLiteral("ibov"), QStringLiteral("B3") } };
    indices.atualizado_em = instante(m_agora.addSecs(-1800));
    bloco.indices = indices;
    r.rentabilidade = bloco;
    return json(r);
}

} // namespace Backend
