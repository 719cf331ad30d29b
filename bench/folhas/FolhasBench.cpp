// From choosing a statement to its preview on screen, in the import sheet
// over the demo: the file is read and previewed on a worker, planned and
// drawn on the UI thread. A zero-interval timer ticks at every turn of the
// event loop; the longest gap between two ticks is the longest the window
// went without answering (the budget is 16 ms, one frame). On a busy machine
// that gap also holds the time the thread waited for a processor, so the UI
// thread's own processor time between two ticks is kept beside it: the work
// that kept the loop from turning. Files: the
// largest workbook the reader accepts (just under 5 MiB), a realistic one,
// and the hostile files of the readers' tests.

#include "Base/Padroes.h"
#include "Base/Relogio.h"
#include "ExtratoExemplo.h"
#include "ExtratoHostil.h"
#include "Folhas/FabricaFolhas.h"
#include "Folhas/FolhaImportar.h"
#include "Importacao/Importacao.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

// The calling thread's processor time, in nanoseconds.
qint64 tempoDaThread()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

class EscolhaNenhumaBench final : public EscolhaArquivo {
public:
    void escolher(QWidget*, std::function<void(const QString&)>) override { }
};

// The demo store, the builder and a folder of statements, made once.
struct Ambiente {
    QTemporaryDir pasta;
    Padroes padroes;
    NavegacaoJanela navegacao { padroes, Relogios::sistema() };
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<FabricaFolhas> fabrica;
    QList<std::pair<QString, QString>> arquivos; // name, path

    Ambiente()
    {
        auto demo = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
        store = std::make_unique<CarteiraStore>(demo(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt,
            padroes, Relogios::sistema(), demo);
        bool pronto = false;
        store->carregar().entao([&pronto](const auto&) { pronto = true; });
        while (!pronto)
            QCoreApplication::processEvents();
        fabrica = std::make_unique<FabricaFolhas>(
            *store, navegacao, padroes, Relogios::sistema(), nullptr, std::make_unique<EscolhaNenhumaBench>());

        escrever(QStringLiteral("maior.xlsx"), maior());
        escrever(QStringLiteral("realista.xlsx"), ExtratoExemplo::realista());
        for (const ExtratoHostil::Arquivo& h : ExtratoHostil::todos())
            escrever(h.nome, h.gerar(6));
    }

    // The largest generated workbook under the import limit (its size grows
    // with its rows, so a sample sets the count; a few steps down then fit it).
    static const QByteArray& maior()
    {
        static const QByteArray livro = [] {
            const int amostra = 10000;
            const qsizetype tamanho = ExtratoExemplo::grande(amostra).size();
            int linhas = int(double(amostra) * double(CorpoImportacao::limiteArquivo) / double(tamanho));
            QByteArray l = ExtratoExemplo::grande(linhas);
            while (l.size() > CorpoImportacao::limiteArquivo) {
                linhas = int(linhas * 0.99);
                l = ExtratoExemplo::grande(linhas);
            }
            return l;
        }();
        return livro;
    }

    void escrever(const QString& nome, const QByteArray& dados)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(dados);
        arquivos.append({ nome, caminho });
    }

    static Ambiente& instancia()
    {
        static Ambiente a;
        return a;
    }
};

void BM_EscolherAtePrevia(benchmark::State& state)
{
    Ambiente& a = Ambiente::instancia();
    const auto& [nome, caminho] = a.arquivos.at(state.range(0));
    state.SetLabel(nome.toStdString());
    double pausaMaxima = 0;
    double trabalhoMaximo = 0;
    qint64 bytes = QFile(caminho).size();
    for (auto _ : state) {
        a.navegacao.definirFolha(Folha::importar());
        std::unique_ptr<DialogoFolha> dialogo(a.fabrica->criar(Folha::importar(), nullptr));
        auto* folha = static_cast<FolhaImportar*>(dialogo.get());
        folha->show();
        QCoreApplication::processEvents();

        QElapsedTimer relogio;
        QElapsedTimer tique;
        qint64 maior = 0;
        qint64 cpuTique = 0;
        qint64 maiorTrabalho = 0;
        QTimer vigia;
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            maior = std::max(maior, tique.nsecsElapsed());
            tique.restart();
            const qint64 agora = tempoDaThread();
            maiorTrabalho = std::max(maiorTrabalho, agora - cpuTique);
            cpuTique = agora;
        });
        vigia.start();
        relogio.start();
        tique.start();
        cpuTique = tempoDaThread();
        folha->carregar(caminho);
        const auto mostrada = [folha] {
            const EstadoImportacao& e = folha->estado();
            return !e.lendo && (e.erroArquivo || (e.previa && e.plano));
        };
        while (!mostrada())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Its redraw and paint are part of showing it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        maior = std::max(maior, tique.nsecsElapsed());
        maiorTrabalho = std::max(maiorTrabalho, tempoDaThread() - cpuTique);
        vigia.stop();
        state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
        pausaMaxima = std::max(pausaMaxima, double(maior) / 1e6);
        trabalhoMaximo = std::max(trabalhoMaximo, double(maiorTrabalho) / 1e6);
        benchmark::DoNotOptimize(folha->estado().previa);
    }
    state.counters["pausa_max_ms"] = pausaMaxima;
    state.counters["trabalho_max_ms"] = trabalhoMaximo;
    state.counters["bytes"] = double(bytes);
}

// The files by their place in `Ambiente::arquivos` (counted here, since the
// files are written only once the program runs).
void arquivos(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < 2 + int(ExtratoHostil::todos().size()); ++i)
        b->Arg(i);
}
BENCHMARK(BM_EscolherAtePrevia)->Apply(arquivos)->UseManualTime()->Unit(benchmark::kMillisecond);

// What an account's plan and import requests do on the UI thread with the
// bytes: the request body (Base64 inside JSON) of the largest statement.
void BM_CorpoDoMaior(benchmark::State& state)
{
    const QByteArray& livro = Ambiente::maior();
    for (auto _ : state) {
        auto corpo = CorpoImportacao::montar(
            livro, TipoArquivoImportacao::xlsxB3, ModoImportacao::merge, QuantidadeImportacao::somar, true);
        QByteArray json = QJsonDocument(corpo.valor()).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(json.constData());
    }
    state.counters["bytes"] = double(livro.size());
}
BENCHMARK(BM_CorpoDoMaior)->Unit(benchmark::kMillisecond);

} // namespace
