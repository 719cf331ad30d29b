// troca-bench [ROUNDS]: the main window as the program builds it (every
// page, the inspector column, the sidebar and toolbar), 1320 × 800
// offscreen, over a portfolio of 500 positions with 10,000 dividend events
// and 1,000 articles, switching pages as the sidebar does. A switch is timed
// from the choice to the end of the frame that shows the page (the event
// loop idle again), and reported per page as the median of ROUNDS rounds
// (7 by default), each in a new window:
//   first visit    the page built on the switch, as before any was kept
//   ahead          the first visit once the window laid its pages out
//                  ahead of its first load (started from a snapshot), the
//                  server holding every request meanwhile
//   prepared       the first visit once the window prepared its pages
//   again          every later visit (the page kept)
// Budget: one frame, 16 ms. Also the resident memory once every page was
// shown, and how long preparing the pages took in all. `troca-bench ROUNDS
// prepared` runs only the window that prepared its pages (for a profile).

#include "Aleatorio.h"
#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Calculos/FeedNoticias.h"
#include "Conta.h"
#include "Entrada/FormularioConta.h"
#include "Janela/ConteudoJanela.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Composicao/Vistas.h"
#include "Patrimonio/CacheSeries.h"
#include "Patrimonio/PatrimonioDados.h"
#include "ServicoNulo.h"
#include "Store/AutenticacaoDono.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"
#include "Tema/TemaAplicacao.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

const QDateTime agora(QDate(2026, 11, 17), QTime(19, 0), Qt::UTC);

// Every read answered at once from the local backend's generated account
// (records as the API sends them), the dividends and news padded to the
// benchmark's sizes.
class ServicoDaConta final : public ServicoNuloDe<ServicoPatrimonio> {
public:
    explicit ServicoDaConta(const Backend::Conta& conta) : m_conta(conta)
    {
        m_carteira = ler<CarteiraResposta>(conta.carteira());
        m_proventos = ler<ProventosResposta>(proventosCom(conta.proventos(), 10000));
        Backend::ConsultaNoticias consulta;
        consulta.limite = 1000;
        m_noticias = ler<NoticiasResposta>(conta.noticias(consulta));
        for (qsizetype i = 0; m_noticias.artigos.size() < 1000 && !m_noticias.artigos.isEmpty(); ++i) {
            Artigo a = m_noticias.artigos.at(i);
            a.id = Json::TextoOuNumero { QStringLiteral("extra-%1").arg(i) };
            a.titulo = a.titulo.value_or(QString()) + QStringLiteral(" (%1)").arg(i);
            m_noticias.artigos.append(a);
        }
        m_noticias.total = m_noticias.artigos.size();
    }

    bool gravaNoServidor() const override { return true; }
    TarefaServico<CarteiraResposta> carteira() override
    {
        return pronta([&] { return m_carteira; });
    }
    TarefaServico<ProventosResposta> proventos() override
    {
        return pronta([&] { return m_proventos; });
    }
    TarefaServico<NoticiasResposta> noticias() override
    {
        return pronta([&] { return m_noticias; });
    }
    TarefaServico<NoticiasResposta> noticias(const FiltroNoticias&) override
    {
        return pronta([&] { return m_noticias; });
    }
    TarefaServico<MetasCarteira> metas() override
    {
        return pronta([&] { return ler<MetasCarteira>(m_conta.metas()); });
    }
    TarefaServico<PerfilConta> perfil() override
    {
        return pronta([&] { return ler<PerfilConta>(m_conta.perfil()); });
    }
    TarefaServico<std::optional<AvisosResposta>> avisos(qint64 limite) override
    {
        return pronta(
            [&] { return std::optional<AvisosResposta>(ler<AvisosResposta>(m_conta.avisos(limite))); });
    }
    TarefaServico<PrefNotificacoes> preferenciasNotificacao() override
    {
        return pronta([&] { return PrefNotificacoes::deJson(m_conta.preferencias().toObject()); });
    }
    TarefaServico<QList<NotificacoesResposta::Notificacao>> notificacoesNaoLidas() override
    {
        return pronta([&] { return QList<NotificacoesResposta::Notificacao> {}; });
    }
    TarefaServico<std::optional<NoticiasResumo>> noticiasResumo(qint64 dias) override
    {
        return pronta([&] { return ler<std::optional<NoticiasResumo>>(m_conta.noticiasResumo(dias)); });
    }
    TarefaServico<TopMovimentosResposta> topMovimentos() override
    {
        return pronta([&] { return ler<TopMovimentosResposta>(m_conta.topMovimentos()); });
    }
    TarefaServico<SerieResposta> serie(const QString& ticker, const QString& range) override
    {
        return pronta([&] { return ler<SerieResposta>(m_conta.serie(ticker, range)); });
    }
    TarefaServico<LancamentosResposta> lancamentos(const QString& ticker) override
    {
        return pronta([&] {
            const auto r = m_conta.lancamentos(ticker);
            return r ? ler<LancamentosResposta>(*r) : LancamentosResposta {};
        });
    }
    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo) override
    {
        return pronta([&] {
            const auto r = m_conta.evolucao(periodo.rawValue(), tipo.rawValue());
            return r ? ler<EvolucaoResposta>(*r) : EvolucaoResposta {};
        });
    }
    TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) override
    {
        return pronta([&] {
            return std::optional<ComposicaoCarteira>(ler<ComposicaoCarteira>(m_conta.composicao(aporte)));
        });
    }
    TarefaServico<std::optional<IndicesMensais>> indicesMensais(
        std::optional<Rentabilidade::ChaveMes> desde) override
    {
        const QString mes = desde ? IndicesMensais::textoMes(*desde) : QString();
        return pronta(
            [&] { return std::optional<IndicesMensais>(ler<IndicesMensais>(m_conta.indices(mes))); });
    }

    qsizetype eventos() const { return m_proventos.eventos.size(); }
    // Held, no request answers (a slow server) until let go.
    void segurar(bool sim)
    {
        m_segurar = sim;
        if (!sim)
            m_retidas.clear();
    }
    qsizetype artigos() const { return m_noticias.artigos.size(); }

private:
    template <class T> static T ler(const QJsonValue& v)
    {
        auto r = Json::ler<T>(v);
        return r ? *r : T {};
    }
    // The answer, made only when the server answers.
    template <class F, class T = std::invoke_result_t<F>> TarefaServico<T> pronta(F resposta)
    {
        Promessa<T, FalhaServico> p;
        if (m_segurar)
            m_retidas.push_back(std::make_shared<Promessa<T, FalhaServico>>(p));
        else
            p.cumprir(resposta());
        return p.tarefa();
    }
    // The account's events, repeated a year earlier each time until there
    // are `quantos`.
    static QJsonValue proventosCom(const QJsonValue& resposta, qsizetype quantos)
    {
        QJsonObject o = resposta.toObject();
        const QJsonArray base = o.value(QStringLiteral("eventos")).toArray();
        QJsonArray eventos = base;
        for (int anos = 1; eventos.size() < quantos && !base.isEmpty(); ++anos)
            for (qsizetype i = 0; i < base.size() && eventos.size() < quantos; ++i) {
                QJsonObject e = base.at(i).toObject();
                for (const char* chave : { "data_com", "data_pagto", "data_pagamento" }) {
                    const QString k = QString::fromLatin1(chave);
                    const QDate d = QDate::fromString(e.value(k).toString().left(10), Qt::ISODate);
                    if (d.isValid())
                        e.insert(k, d.addYears(-anos).toString(Qt::ISODate));
                }
                e.insert(QStringLiteral("status"), QStringLiteral("pago"));
                eventos.append(e);
            }
        o.insert(QStringLiteral("eventos"), eventos);
        return o;
    }

    const Backend::Conta& m_conta;
    bool m_segurar = false;
    std::vector<std::shared_ptr<void>> m_retidas;
    CarteiraResposta m_carteira;
    ProventosResposta m_proventos;
    NoticiasResposta m_noticias;
};

class AutenticadorNenhum final : public AutenticadorDono {
public:
    bool disponivel() const override { return false; }
    TarefaAutenticacao autenticar(const QString&) override { return {}; }
};

// Runs the event loop until nothing is left to do now: what a switch sets
// off (the queued redraws, the layouts, the frame) has then all run.
void esvaziar()
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    int ociosas = 0;
    while (ociosas < 2) {
        QCoreApplication::sendPostedEvents();
        ociosas = d->processEvents(QEventLoop::AllEvents) ? 0 : ociosas + 1;
    }
}

void esperar(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        esvaziar();
    }
}

// One window over the store, as the program makes it.
struct Janela {
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorNenhum autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, [] { return agora; } };
    FormularioConta formulario;
    PatrimonioDados patrimonio { padroes };
    CacheSeries series { [] { return agora; } };
    FeedNoticias feed;
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<MainWindowController> controller;

    Janela(std::shared_ptr<CarteiraService> servico, Pagina inicial)
    {
        desktop.definirReduzirMovimento(true);
        store = std::make_unique<CarteiraStore>(
            servico, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes, [] { return agora; },
            [servico] { return servico; });
        series.acompanhar(*store);
        const auto carga = store->carregar();
        while (!carga.concluida())
            esvaziar();
        navegacao.definirPagina(inicial);
        ServicosVistas vistas { *store, navegacao, preferencias, bloqueio, padroes, desktop,
            [] { return agora; } };
        vistas.patrimonio = &patrimonio;
        vistas.series = &series;
        vistas.feed = &feed;
        EntradaConta entrada;
        entrada.formulario = &formulario;
        controller = std::make_unique<MainWindowController>(ServicosJanela { *store, navegacao, preferencias,
            bloqueio, padroes, desktop, entrada, fabricasVistas(std::move(vistas)) });
        controller->show();
        esperar(300);
    }
    ~Janela()
    {
        controller.reset();
        store.reset();
    }

    // The switch as the sidebar makes it, to the end of its frame (ms).
    double ir(Pagina p)
    {
        const qint64 inicio = monotonico();
        QElapsedTimer t;
        t.start();
        navegacao.ir(p);
        esvaziar();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        marcar(p, inicio);
        return ms;
    }

    // DOVA_MARCAS=1: each switch as "marca <page> <start> <end>" on stderr,
    // CLOCK_MONOTONIC ns, to cut a profile (`perf record -k CLOCK_MONOTONIC`)
    // into switches.
    static qint64 monotonico()
    {
        timespec ts {};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    void marcar(Pagina p, qint64 inicio)
    {
        static const bool ligado = qEnvironmentVariableIntValue("DOVA_MARCAS") == 1;
        if (ligado)
            fprintf(stderr, "marca %s %lld %lld\n", qPrintable(p.rawValue()), inicio, monotonico());
    }
};

// The window's preparation of its pages (none in a build without it).
template <class C> bool preparar(C& conteudo)
{
    if constexpr (requires { conteudo.prepararPaginas(); }) {
        conteudo.prepararPaginas();
        return true;
    } else {
        return false;
    }
}
// The window's pages laid out ahead of the first load (none in a build without it).
template <class C> bool adiantar(C& conteudo)
{
    if constexpr (requires { conteudo.adiantarPaginas(); }) {
        conteudo.adiantarPaginas();
        while (!conteudo.adiantamentoConcluido())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return true;
    } else {
        return false;
    }
}
template <class C> bool feita(C& conteudo, Pagina p)
{
    if constexpr (requires { conteudo.paginaFeita(p); })
        return conteudo.paginaFeita(p) != nullptr;
    else
        return true;
}
// Everything the window prepares after building its pages is done.
template <class C> bool concluida(C& conteudo)
{
    if constexpr (requires { conteudo.preparacaoConcluida(); })
        return conteudo.preparacaoConcluida();
    else
        return true;
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double residente()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's style, typeface and palette: the switches draw what it draws.
    TemaAplicacao::aplicar(app, false);
    const int rodadas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    // `prepared` after the rounds: only the window that prepared its pages
    // (what a profile of the prepared switches wants).
    const bool soPreparada = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("prepared");
    QTextStream saida(stdout);

    Backend::Parametros parametros;
    parametros.posicoes = 500;
    parametros.agora = agora;
    const Backend::Conta conta = Backend::Conta::gerada(parametros);
    auto servico = std::make_shared<ServicoDaConta>(conta);

    // The Portfolio page with one asset selected starts every round; the
    // others are visited in the sidebar's order, then twice more.
    const auto paginas = Pagina::todos();
    QHash<Pagina, QList<double>> primeira, adiantada, preparada, denovo;
    QList<double> preparo, memoria;
    for (int r = 0; r < rodadas; ++r) {
        if (!soPreparada) {
            Janela j(servico, Pagina::carteira);
            j.navegacao.definirTickerSelecionado(j.store->carteira().ativos.value(0).ticker);
            esperar(50);
            for (Pagina p : paginas)
                if (p != Pagina::carteira)
                    primeira[p].append(j.ir(p));
            primeira[Pagina::carteira].append(j.ir(Pagina::carteira));
        }
        if (!soPreparada) {
            Janela j(servico, Pagina::carteira);
            j.navegacao.definirTickerSelecionado(j.store->carteira().ativos.value(0).ticker);
            servico->segurar(true);
            j.store->carregar();
            if (adiantar(*j.controller->conteudo())) {
                esperar(50);
                for (Pagina p : paginas)
                    if (p != Pagina::carteira)
                        adiantada[p].append(j.ir(p));
                adiantada[Pagina::carteira].append(j.ir(Pagina::carteira));
            }
        }
        servico->segurar(false);
        {
            Janela j(servico, Pagina::carteira);
            j.navegacao.definirTickerSelecionado(j.store->carteira().ativos.value(0).ticker);
            QElapsedTimer t;
            t.start();
            ConteudoJanela& conteudo = *j.controller->conteudo();
            if (preparar(conteudo))
                for (Pagina p : paginas)
                    while (!feita(conteudo, p) || !concluida(conteudo))
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            preparo.append(double(t.nsecsElapsed()) / 1e6);
            esperar(50);
            for (Pagina p : paginas)
                if (p != Pagina::carteira)
                    preparada[p].append(j.ir(p));
            preparada[Pagina::carteira].append(j.ir(Pagina::carteira));
            for (int volta = 0; volta < 2; ++volta)
                for (Pagina p : paginas)
                    denovo[p].append(j.ir(p));
            memoria.append(residente());
        }
    }

    saida << "page switches in the main window, 1320 x 800 offscreen, " << conta.posicoes().size()
          << " positions, " << servico->eventos() << " dividend events, " << servico->artigos()
          << " articles (median of " << rodadas << " rounds, ms; budget 16)\n";
    saida << QStringLiteral("  %1 %2 %3 %4 %5\n")
                 .arg(QStringLiteral("page"), -12)
                 .arg(QStringLiteral("first visit"), 12)
                 .arg(QStringLiteral("ahead"), 8)
                 .arg(QStringLiteral("prepared"), 10)
                 .arg(QStringLiteral("again"), 8);
    for (Pagina p : paginas)
        saida << QStringLiteral("  %1 %2 %3 %4 %5\n")
                     .arg(p.titulo(), -12)
                     .arg(mediana(primeira[p]), 12, 'f', 1)
                     .arg(mediana(adiantada[p]), 8, 'f', 1)
                     .arg(mediana(preparada[p]), 10, 'f', 1)
                     .arg(mediana(denovo[p]), 8, 'f', 1);
    saida << QStringLiteral("  preparing every page: %1 ms in all; %2 MiB resident after every page\n")
                 .arg(mediana(preparo), 0, 'f', 1)
                 .arg(mediana(memoria), 0, 'f', 1);
    return 0;
}
