// The generated account's news, regulator filings, goals and alerts.

#include "Aleatorio.h"
#include "Conta.h"
#include "ContaApoio.h"

#include "Base/Texto.h"
#include "Formato/Formato.h"

#include <algorithm>

namespace Backend {

using namespace Apoio;

namespace {

// A news outlet. The code goes into an article's raw data and the name into its source; the site
// is a prefix to which artigo() appends directly, so it must end with a slash.
struct Fonte {
    const char16_t* codigo;
    const char16_t* nome;
    const char16_t* site;
};

constexpr Fonte fontes[] = {
    { u"infomoney", u"InfoMoney", u"https://www.infomoney.com.br/mercados/" },
    { u"moneytimes", u"Money Times", u"https://www.moneytimes.com.br/" },
    { u"braziljournal", u"Brazil Journal", u"https://braziljournal.com/" },
    { u"suno", u"Suno", u"https://www.suno.com.br/noticias/" },
    { u"valor", u"Valor Econômico", u"https://valor.globo.com/financas/noticia/" },
};

// A template for artigo(), which fills in the title alone; placeholders in the description would
// stay as they are.
struct Modelo {
    const char16_t* titulo; // %1 name, %2 a percent, %3 an amount
    const char16_t* descricao;
    const char16_t* impacto;
    const char16_t* sentimento;
    const char16_t* tag;
};

// Titles may use any subset of the placeholders. Lists are sized with std::size, so entries can be
// added without touching the code that picks from them.
constexpr Modelo modelosAcao[] = {
    { u"%1 sobe %2% após balanço do trimestre acima do esperado",
        u"Lucro e margens vieram melhores que o consenso, e analistas revisaram estimativas para cima.", u"alto",
        u"positivo", u"resultados" },
    { u"%1 recua %2% com revisão de recomendação",
        u"Casa de análise rebaixou a recomendação para neutra, citando valuation esticado.", u"medio",
        u"negativo", u"recomendação" },
    { u"%1 aprova proventos de R$ %3 por ação",
        u"O pagamento contempla acionistas posicionados até a data com informada no comunicado.", u"medio",
        u"positivo", u"dividendos" },
    { u"Analistas elevam preço-alvo de %1 para R$ %3",
        u"O novo preço-alvo reflete a melhora operacional e a geração de caixa acima do previsto.", u"baixo",
        u"positivo", u"preço-alvo" },
    { u"%1 anuncia investimento de R$ %3 bilhões até 2030",
        u"O plano prioriza expansão de capacidade e eficiência, sem mudar a política de dividendos.", u"medio",
        u"neutro", u"investimentos" },
};

constexpr Modelo modelosFii[] = {
    { u"%1 mantém rendimento de R$ %3 por cota",
        u"O fundo manteve a distribuição mensal, em linha com o guidance do semestre.", u"baixo", u"neutro",
        u"rendimentos" },
    { u"%1 conclui aquisição de novo ativo",
        u"A aquisição foi paga com caixa e deve acrescentar receita recorrente a partir do próximo mês.",
        u"medio", u"positivo", u"aquisição" },
    { u"%1 reduz vacância para %2% no trimestre",
        u"Novas locações compensaram as saídas, e a gestora vê espaço para reajuste de aluguéis.", u"baixo",
        u"positivo", u"vacância" },
};

// Serves every listed asset that is neither a stock nor a real-estate fund, which includes ETFs as
// well as BDRs.
constexpr Modelo modelosExterior[] = {
    { u"%1 renova máxima com alta de %2% em Nova York",
        u"O papel subiu após resultado acima do esperado e revisão positiva das projeções.", u"medio",
        u"positivo", u"exterior" },
    { u"%1 cai %2% após guidance abaixo do consenso",
        u"A companhia projetou crescimento menor para o próximo trimestre.", u"medio", u"negativo",
        u"exterior" },
};

// Only %1 is replaced in these titles, by the first word of the company's name.
constexpr const char16_t* fatos[] = {
    u"%1 comunica aprovação de programa de recompra de ações",
    u"%1 informa declaração de juros sobre capital próprio",
    u"%1 divulga fato relevante sobre reorganização societária",
    u"%1 comunica mudança na diretoria financeira",
    u"%1 informa aquisição de participação relevante",
};

// These titles must not use %1, because gerarNoticias() passes an empty name for market news.
constexpr Modelo modelosMercado[] = {
    { u"Ibovespa fecha em alta de %2% puxado por bancos e commodities",
        u"O índice teve o melhor pregão da semana com fluxo estrangeiro positivo.", u"alto", u"positivo",
        u"ibovespa" },
    { u"Ibovespa cai %2% com cautela fiscal e juros futuros em alta",
        u"Investidores reagiram a sinais de piora nas contas públicas.", u"alto", u"negativo", u"ibovespa" },
    { u"Dólar recua a R$ %3 com fluxo estrangeiro", u"A moeda americana fechou no menor nível em um mês.",
        u"medio", u"positivo", u"câmbio" },
    { u"Copom mantém Selic em %3% ao ano", u"O comitê indicou cautela e manteve a porta aberta para cortes.",
        u"alto", u"neutro", u"juros" },
    { u"IPCA do mês sobe %2%, abaixo das projeções", u"Serviços desaceleraram, e alimentos seguiram em queda.",
        u"medio", u"positivo", u"inflação" },
    { u"IFIX renova máxima com queda dos juros longos", u"Fundos de papel e logística lideraram as altas.",
        u"medio", u"positivo", u"fii" },
};

QString t(const char16_t* s)
{
    // No length is given, so the text is read up to its terminating zero, which the literals in
    // the tables have.
    return QString::fromUtf16(s);
}

QString slug(const QString& titulo)
{
    QString s;
    // Accents are removed first, so an accented letter stays in the slug as a plain one. Each run
    // of other characters becomes one dash: "Ibovespa cai 2,5% com" gives "ibovespa-cai-2-5-com".
    for (QChar c : Texto::semDiacriticos(titulo).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            s.append(c);
        else if (!s.endsWith(u'-'))
            s.append(u'-');
    }
    // A title that ends in a symbol leaves a dash behind, which would double up with the one
    // artigo() adds before the id.
    while (s.endsWith(u'-'))
        s.chop(1);
    return s.left(80);
}

// Builds one article from a template: the source and the figures are drawn, and the rest is copied
// from the template and the arguments.
Artigo artigo(Aleatorio& a, qint64 id, const Modelo& m, const QString& nome, const QStringList& tickers,
    const QDateTime& quando)
{
    // The upper bound of the draw is inclusive, hence the minus one.
    const Fonte& f = fontes[a.inteiro(0, int(std::size(fontes)) - 1)];
    QString titulo = t(m.titulo);
    titulo.replace(QStringLiteral("%1"), nome);
    // Both figures are drawn even when the title has no place for them, so each article takes the
    // same number of draws whatever its template.
    titulo.replace(QStringLiteral("%2"), Formato::numero(a.entre(0.6, 6.5), 1));
    titulo.replace(QStringLiteral("%3"), Formato::numero(a.entre(0.4, 18.0), 2));
    Artigo r;
    r.id = Json::TextoOuNumero { QString::number(id) };
    r.titulo = titulo;
    r.tickers = tickers;
    r.tags = QList<QString> { t(m.tag) };
    r.categoria = QStringLiteral("mercado");
    r.impacto = t(m.impacto);
    r.sentimento = t(m.sentimento);
    r.publicado_em = instante(quando);
    // The id at the end keeps addresses apart when two articles get the same title.
    r.url_canonica = t(f.site) + slug(titulo) + u'-' + QString::number(id) + u'/';
    r.urlServidor = r.url_canonica;
    r.descricao = t(m.descricao);
    r.raw = Artigo::Raw { t(f.codigo) };
    r.fonteServidor = t(f.nome);
    return r;
}

} // namespace

void Conta::gerarNoticias(Aleatorio& a)
{
    // These point into m_posicoes, which must not change while the method runs.
    QList<const Posicao*> listados, acoes;
    for (const Posicao& p : m_posicoes)
        if (p.item.listado() && p.item.tipo != ItemCatalogo::Tipo::cripto) {
            listados.append(&p);
            if (p.item.tipo == ItemCatalogo::Tipo::acao)
                acoes.append(&p);
        }
    // Without a listed asset there is no market news either, since the method ends here.
    if (listados.isEmpty())
        return;

    // Portfolio news over the last 45 days, newest first, and regulator
    // filings among them (two of the last three days).
    qint64 id = 52000;
    // 72 articles over 45 days are 54000 seconds, or 15 hours, apart.
    const int quantas = 72;
    for (int i = 0; i < quantas; ++i) {
        // Two of the newest are filings, so the week always has one.
        const bool doRegulador = (i == 1 || i == 4) && !acoes.isEmpty();
        // Filings need a stock as their company, so the forced ones draw from the stocks alone.
        const QList<const Posicao*>& entre = doRegulador ? acoes : listados;
        const Posicao& p = *entre.at(a.inteiro(0, int(entre.size()) - 1));
        // The random part, 10 minutes to 2 hours, is shorter than the 15-hour step, so the
        // articles come out newest first without sorting. Multiplying before dividing keeps the
        // step exact, and the 64-bit type leaves room for the product.
        const QDateTime quando = m_agora.addSecs(-qint64(i) * 45 * 86400 / quantas - a.inteiro(600, 7200));
        // Besides the two forced ones, 9% of the news about stocks become filings. The chance
        // isn't drawn for other assets or for forced filings.
        const bool fato = p.item.tipo == ItemCatalogo::Tipo::acao && (doRegulador || a.chance(0.09));
        if (fato) {
            // Derived from the running id, so it is as unique as the id: 52001 gives 1632001.
            const qint64 protocolo = 1580000 + id;
            QString titulo = t(fatos[a.inteiro(0, int(std::size(fatos)) - 1)]);
            titulo.replace(QStringLiteral("%1"), p.item.nome.section(u' ', 0, 0));
            Artigo r;
            r.id = Json::TextoOuNumero { QStringLiteral("cvm-%1").arg(protocolo) };
            r.titulo = titulo;
            r.tickers = QList<QString> { p.ticker() };
            r.tags = QList<QString> { QStringLiteral("fato relevante") };
            r.categoria = QStringLiteral("cvm");
            r.impacto = QStringLiteral("alto");
            r.sentimento = QStringLiteral("neutro");
            r.publicado_em = instante(quando);
            r.url_canonica = QStringLiteral(
                "https://www.rad.cvm.gov.br/ENET/frmExibirArquivoIPEExterno.aspx?NumeroProtocoloEntrega=%1")
                                 .arg(protocolo);
            r.urlServidor = r.url_canonica;
            r.descricao = QStringLiteral("Comunicado ao mercado protocolado na CVM pela companhia.");
            r.raw = Artigo::Raw { QStringLiteral("cvm") };
            r.fonteServidor = QStringLiteral("CVM");
            r.fato_relevante = true;
            m_artigos.append(r);
            // The other branch advances the id in its call to artigo(), so each pass uses up one
            // id whichever way it goes.
            ++id;
            continue;
        }
        // The template lists differ in length. Taking the array by reference with auto keeps its
        // size known to std::size.
        const auto escolher = [&a](const auto& modelos) -> const Modelo& {
            return modelos[a.inteiro(0, int(std::size(modelos)) - 1)];
        };
        const Modelo& m = p.item.tipo == ItemCatalogo::Tipo::fii ? escolher(modelosFii)
            : p.item.tipo == ItemCatalogo::Tipo::acao            ? escolher(modelosAcao)
                                                                 : escolher(modelosExterior);
        QStringList tickers { p.ticker() };
        // A quarter of the articles try to mention a second asset; if the draw lands on the same
        // one, the article keeps a single ticker.
        if (a.chance(0.25)) {
            const QString outro = listados.at(a.inteiro(0, int(listados.size()) - 1))->ticker();
            if (outro != p.ticker())
                tickers.append(outro);
        }
        m_artigos.append(artigo(a, id++, m, p.item.nome, tickers, quando));
    }
    // General market news: 40 articles, 12 hours apart over 20 days. The random part is at most an
    // hour, so these are in order too, and their ids carry on from the portfolio's.
    for (int i = 0; i < 40; ++i) {
        const QDateTime quando = m_agora.addSecs(-qint64(i) * 20 * 86400 / 40 - a.inteiro(300, 3600));
        const Modelo& m = modelosMercado[a.inteiro(0, int(std::size(modelosMercado)) - 1)];
        // Kept apart from m_artigos, which is the list gerarAvisos() searches for filings. With no
        // company involved, an index fund's ticker stands for the market.
        m_mercado.append(artigo(a, id++, m, QString(), { QStringLiteral("BOVA11") }, quando));
    }
}

void Conta::gerarMetas()
{
    const double atual = patrimonio();
    // The goal is 1.6 times the present value, rounded up to a multiple of 50,000: 400,000 gives
    // 640,000 and then 650,000.
    m_metas.patrimonio = std::ceil(atual * 1.6 / 50000.0) * 50000.0;
    // Target shares in percent. They add up to 100, so raising one means lowering another.
    m_metas.alocacao = QMap<QString, qint64> { { QStringLiteral("Ações"), 30 }, { QStringLiteral("FIIs"), 20 },
        { QStringLiteral("ETFs"), 8 }, { QStringLiteral("BDRs"), 7 }, { QStringLiteral("Renda Fixa"), 25 },
        { QStringLiteral("Fundos"), 4 }, { QStringLiteral("Cripto"), 3 }, { QStringLiteral("Outros"), 3 } };
    double pagos = 0;
    // Sums what was paid in the last 12 months. The status is tested first, so the payment date is
    // read for paid events alone.
    for (const EventoProvento& e : eventos())
        if (e.status == u"pago" && deDia(*e.data_pagto) > m_hoje.addMonths(-12))
            pagos += *e.valor_total;
    // The monthly average times 1.8, rounded up to a multiple of 500: 12,000 in a year is 1,000 a
    // month, then 1,800, then 2,000. An account without payments gets 500.
    m_metas.renda_mensal = std::max(500.0, std::ceil(pagos / 12 * 1.8 / 500.0) * 500.0);
    m_metas.atualizado_em = instante(m_agora.addDays(-40));
}

void Conta::gerarAvisos()
{
    qint64 n = 1;
    // Adds one alert dated the given number of hours ago. Each carries a second text for showing
    // without amounts of money, so callers must keep those out of semValores. The last flag is set
    // for alerts older than 24 hours.
    auto aviso = [&](const QString& tipo, const QString& grupo, const QString& titulo, const QString& corpo,
                     const QString& semValores, AvisoConta::Rota rota, qint64 horas) {
        const QString quando = instante(m_agora.addSecs(-horas * 3600));
        m_avisos.append(AvisoConta { QStringLiteral("aviso-%1").arg(n++), tipo, grupo, titulo, corpo, semValores,
            rota, quando, quando, true, horas > 24 });
    };
    auto dinheiro = [](double v) { return Formato::dinheiro(v, true, false); };

    // Both lists are kept for the whole method, because the pointers to the best and the heaviest
    // asset refer to elements of carteira.
    const QList<EventoProvento> todos = eventos();
    const QList<Ativo> carteira = ativos();
    double resultado = 0, atual = 0;
    const Ativo* maior = nullptr;
    for (const Ativo& a : carteira) {
        resultado += *a.impactoDia;
        atual += *a.valorAtual;
        // Assets without a variation are passed over, and the first one wins a tie.
        if (a.varPct && (!maior || *a.varPct > *maior->varPct))
            maior = &a;
    }
    // The change is measured against the value before today's result: 101,000 now with a gain of
    // 1,000 is 1% of 100,000. If that earlier value is not positive, the percentage is 0.
    const double pct = atual - resultado > 0 ? resultado / (atual - resultado) * 100 : 0;
    if (maior) {
        // The verb carries the sign, which is why the percentage is shown as an absolute value
        // below.
        const QString direcao = resultado >= 0 ? QStringLiteral("subiu") : QStringLiteral("caiu");
        const QString destaque = QStringLiteral("Maior alta: %1 %2.")
                                     .arg(maior->ticker, Formato::percentual(*maior->varPct, 1, true));
        aviso(QStringLiteral("fechamento"), QStringLiteral("carteira"), QStringLiteral("Hoje na sua carteira"),
            QStringLiteral("Sua carteira %1 %2 hoje (%3). %4")
                .arg(direcao, Formato::percentual(std::abs(pct), 1, false), dinheiro(resultado), destaque),
            QStringLiteral("Sua carteira %1 %2 hoje. %3")
                .arg(direcao, Formato::percentual(std::abs(pct), 1, false), destaque),
            AvisoConta::Rota { QStringLiteral("carteira"), std::nullopt, std::nullopt, std::nullopt,
                QStringLiteral("hoje"), std::nullopt },
            2);
    }
    int recebidos = 0;
    for (const EventoProvento& e : todos) {
        // Takes the first two paid events in the order eventos() returns them. They are dated 6
        // and 36 hours ago whatever their payment dates are.
        if (e.status != u"pago" || recebidos == 2)
            continue;
        aviso(QStringLiteral("provento_recebido"), QStringLiteral("proventos"), QStringLiteral("Provento recebido"),
            QStringLiteral("%1 pagou %2 (%3).").arg(*e.ticker, dinheiro(*e.valor_total), e.tipo->toLower()),
            QStringLiteral("%1 pagou um provento.").arg(*e.ticker),
            AvisoConta::Rota { QStringLiteral("proventos"), *e.ticker, Json::TextoOuNumero { *e.evento_id } }, 6 + 30 * recebidos);
        ++recebidos;
    }
    // Searches from the end and stops at the first event still to be paid, so there is at most one
    // such alert.
    for (auto it = todos.crbegin(); it != todos.crend(); ++it) {
        if (it->status != u"receber")
            continue;
        aviso(QStringLiteral("provento_anunciado"), QStringLiteral("proventos"), QStringLiteral("Provento anunciado"),
            QStringLiteral("%1 vai pagar %2 em %3.")
                .arg(*it->ticker, dinheiro(*it->valor_total), Formato::dataCurta(em(deDia(*it->data_pagto), 12))),
            QStringLiteral("%1 anunciou um provento.").arg(*it->ticker),
            AvisoConta::Rota { QStringLiteral("proventos"), *it->ticker, Json::TextoOuNumero { *it->evento_id } }, 30);
        break;
    }
    for (const Artigo& a : m_artigos) {
        const auto quando = a.publicadoEm();
        // Only filings of the last seven days raise an alert. The two that gerarNoticias() forces
        // lie about 15 and 60 hours back, so an account with stocks has some to show.
        if (!a.ehCVM() || !quando || *quando < m_agora.addDays(-7))
            continue;
        // Whole hours, rounded down; a filing less than an hour old counts as one hour.
        const qint64 horas = std::max<qint64>(1, quando->secsTo(m_agora) / 3600);
        const QString ticker = a.tickers->value(0);
        aviso(QStringLiteral("fato_relevante"), QStringLiteral("noticias"), QStringLiteral("Fato relevante: ") + ticker,
            *a.titulo, *a.titulo,
            AvisoConta::Rota { QStringLiteral("noticias"), ticker, std::nullopt, *a.id }, horas);
    }
    for (const Ativo& a : carteira) {
        // Keeps maturities from today up to 60 days ahead, both ends included. The missing values
        // are ruled out before the number is read.
        if (!a.rf || !a.rf->dias_para_vencer || *a.rf->dias_para_vencer > 60 || *a.rf->dias_para_vencer < 0)
            continue;
        // The amount is the projected value at maturity, or 0 when there is no projection.
        aviso(QStringLiteral("vencimento_rf"), QStringLiteral("metas"),
            QStringLiteral("%1 vence em %2 dias").arg(*a.nome).arg(*a.rf->dias_para_vencer),
            QStringLiteral("%1 no vencimento.").arg(dinheiro(a.rf->projetado ? a.rf->projetado->valor.value_or(0) : 0)),
            QStringLiteral("Faltam %1 dias para o vencimento.").arg(*a.rf->dias_para_vencer),
            AvisoConta::Rota { QStringLiteral("ativo"), a.ticker }, 26);
    }
    // Finds the asset with the largest weight; on a tie the first stays. It is null for an empty
    // portfolio, and the alert is then left out.
    const Ativo* pesado = nullptr;
    for (const Ativo& a : carteira)
        if (!pesado || *a.peso > *pesado->peso)
            pesado = &a;
    if (pesado)
        aviso(QStringLiteral("concentracao"), QStringLiteral("carteira"), QStringLiteral("Concentração na carteira"),
            QStringLiteral("%1 é %2 do seu patrimônio (%3).")
                .arg(pesado->ticker, Formato::percentual(*pesado->peso, 1, false), dinheiro(*pesado->valorAtual)),
            QStringLiteral("%1 é %2 do seu patrimônio.")
                .arg(pesado->ticker, Formato::percentual(*pesado->peso, 1, false)),
            AvisoConta::Rota { QStringLiteral("composicao"), std::nullopt, std::nullopt, std::nullopt,
                QStringLiteral("concentracao") },
            74);
    // Reads the goal set by gerarMetas(), so it depends on that having run. With 400,000 of
    // 650,000 the text says 62%.
    if (m_metas.patrimonio)
        aviso(QStringLiteral("meta"), QStringLiteral("metas"), QStringLiteral("Sua meta de patrimônio"),
            QStringLiteral("Você chegou a %1 da meta de %2.")
                .arg(Formato::percentual(atual / *m_metas.patrimonio * 100, 0, false), dinheiro(*m_metas.patrimonio)),
            QStringLiteral("Você chegou a %1 da meta.")
                .arg(Formato::percentual(atual / *m_metas.patrimonio * 100, 0, false)),
            AvisoConta::Rota { QStringLiteral("patrimonio"), std::nullopt, std::nullopt, std::nullopt,
                QStringLiteral("meta") },
            100);
    // The two weekly summaries are dated 76 and 244 hours ago, exactly one week apart.
    for (int semana = 0; semana < 2; ++semana)
        aviso(QStringLiteral("resumo_semanal"), QStringLiteral("resumo"), QStringLiteral("Sua semana na carteira"),
            QStringLiteral("Confira o resumo da semana: proventos, altas e baixas e o que vem por aí."),
            QStringLiteral("Confira o resumo da semana."),
            AvisoConta::Rota { QStringLiteral("inicio") }, 76 + 168 * semana);
    // Puts the newest first. The alerts were numbered as they were added, so their ids don't
    // follow the final order, and alerts with the same time stay in the order they were added.
    std::stable_sort(m_avisos.begin(), m_avisos.end(),
        [](const AvisoConta& x, const AvisoConta& y) { return *x.liberado_em > *y.liberado_em; });
}

} // namespace Backend
