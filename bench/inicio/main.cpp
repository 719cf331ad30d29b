// inicio-bench [RUNS] [--full-speed-cores]: starts the program and a bare
// QMainWindow program, each RUNS times (5 by default), alternating, and
// prints the system's load average as it begins and ends, how many of its
// cores ran at full speed then and before each round (with that round's
// times beside), and the medians of: the time from process start to the
// first painted main window, and their ratio (with the range of each round's
// own); for the program, the time its demo then takes to load (asked for
// once the window has painted: the demo is a choice made in the program, not
// a state it starts in) and the resident memory after that first load of the
// demo; for the bare window, its resident memory once painted. Both run on
// the same platform (QT_QPA_PLATFORM, offscreen when unset), the program on
// a throw-away home without a session bus, so it starts signed out over the
// demo's service and nothing of the user's is read or written. With
// --full-speed-cores it first keeps itself, and so both programs, to the
// cores that run at full speed as it begins (a host that shares some of a
// virtual machine's cores with its other work slows whatever lands there).
//
// Built with the tests, it also measures the program signed in with a large
// portfolio: the test build of the program against dova-backend (an account
// of 500 positions on 127.0.0.1), starting from that account's snapshot on
// disk and its session in the keychain, to the first painted Portfolio page
// and then to the end of its first load, with its resident memory then.
// That needs a session bus with an unlocked Secret Service (as the test
// command gives one); without it those lines are left out.
//
// Every program runs with DOVA_FASES=1 and tells when it reached each step
// of its start (main, the application object, the single instance, the
// theme, the event loop, the keychain's answer, the snapshot, the store, the
// window, the first paint, the first load): the medians of those are
// printed too, in ms from the process's start, beside the bare window's.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include <sched.h>

#ifdef DOVA_PROGRAMA_TESTES
#include "Api/ApiCarteiraService.h"
#include "Conta/ContaService.h"
#include "Rede/Ambiente.h"
#include "Rede/ClienteHTTPQt.h"
#include "Store/CacheDisco.h"

#include <QEventLoop>
#include <QTimer>
#endif

namespace {

QProcessEnvironment ambiente(const QTemporaryDir& casa, bool comBarramento = false)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!comBarramento)
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    for (const char* pasta : { "config", "data", "cache", "run" })
        QDir().mkpath(casa.filePath(QString::fromLatin1(pasta)));
    QFile::setPermissions(casa.filePath(QStringLiteral("run")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), casa.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("DOVA_RELATORIO"), QStringLiteral("1"));
    env.insert(QStringLiteral("DOVA_FASES"), QStringLiteral("1"));
    return env;
}

// The lines a program reported, read as they come.
struct Linhas {
    QByteArray pendente;
    QList<QByteArray> lidas;
    qsizetype desde = 0; // lines before this one belong to an earlier wait
    std::chrono::steady_clock::time_point inicio; // when the process was started

    // Each "fase <name> <ns>" line, in ms from the start (the last of a name).
    QMap<QString, double> fases() const
    {
        QMap<QString, double> f;
        const qint64 zero = std::chrono::duration_cast<std::chrono::nanoseconds>(inicio.time_since_epoch()).count();
        for (const QByteArray& l : lidas) {
            const QList<QByteArray> partes = l.split(' ');
            if (partes.size() == 3 && partes[0] == "fase")
                f.insert(QString::fromUtf8(partes[1]), double(partes[2].toLongLong() - zero) / 1e6);
        }
        return f;
    }
};

// Waits for a line equal to `linha` among those after the last wait's;
// false when the process ended or took longer than 60 s.
bool esperarLinha(QProcess& p, Linhas& l, const QByteArray& linha)
{
    QElapsedTimer limite;
    limite.start();
    while (limite.elapsed() < 60000) {
        qsizetype fim;
        while ((fim = l.pendente.indexOf('\n')) >= 0) {
            l.lidas.append(l.pendente.left(fim));
            l.pendente.remove(0, fim + 1);
        }
        for (qsizetype i = l.desde; i < l.lidas.size(); ++i)
            if (l.lidas[i] == linha)
                return true;
        if (p.state() == QProcess::NotRunning)
            return false;
        if (p.waitForReadyRead(1000))
            l.pendente += p.readAllStandardOutput();
    }
    return false;
}

// VmRSS of a running process, in MiB.
std::optional<double> residente(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return std::nullopt;
}

// Starts a program on the throw-away home's environment, its errors
// dropped, and the clock with it; false when it did not start.
bool iniciar(
    QProcess& p, const QString& programa, const QProcessEnvironment& env, QElapsedTimer& relogio, Linhas& linhas)
{
    p.setProcessEnvironment(env);
    p.setProgram(programa);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    linhas.inicio = std::chrono::steady_clock::now();
    relogio.start();
    p.start();
    return p.waitForStarted();
}

// Asks a program to end, and ends it when it does not.
void encerrar(QProcess& p)
{
    p.write("sair\n");
    if (!p.waitForFinished(10000))
        p.kill();
    p.waitForFinished(5000);
}

struct Medida {
    double ms = 0;
    double mib = 0;
    double demoMs = 0;
    QMap<QString, double> fases;
};

std::optional<Medida> medir(const QString& programa, bool demo)
{
    QTemporaryDir casa;
    QProcess p;
    QElapsedTimer relogio;
    Linhas linhas;
    if (!iniciar(p, programa, ambiente(casa), relogio, linhas))
        return std::nullopt;
    Medida m;
    if (!esperarLinha(p, linhas, "pintada"))
        return std::nullopt;
    m.ms = double(relogio.nsecsElapsed()) / 1e6;
    if (demo) {
        // The start-up's own first load ends first; then the demo opens.
        if (!esperarLinha(p, linhas, "carregado"))
            return std::nullopt;
        QElapsedTimer carga;
        carga.start();
        linhas.desde = linhas.lidas.size();
        p.write("demo\n");
        if (!esperarLinha(p, linhas, "carga"))
            return std::nullopt;
        m.demoMs = double(carga.nsecsElapsed()) / 1e6;
    }
    m.mib = residente(p.processId()).value_or(0);
    m.fases = linhas.fases();
    encerrar(p);
    return m;
}

#ifdef DOVA_PROGRAMA_TESTES

// The signed-in start: a backend of 500 positions, served for every run.
class ContaGrande final {
public:
    bool iniciar()
    {
        m_backend.setProgram(QStringLiteral(DOVA_BACKEND_PROGRAMA));
        m_backend.setArguments({ QStringLiteral("--posicoes"), QStringLiteral("500") });
        m_backend.setStandardErrorFile(QProcess::nullDevice());
        m_backend.start();
        if (!m_backend.waitForStarted() || !m_backend.waitForReadyRead(60000))
            return false;
        const auto ambiente = Ambiente::local(QString::fromUtf8(m_backend.readLine().trimmed()));
        if (!ambiente)
            return false;
        m_ambiente = *ambiente;
        m_conta = std::make_unique<ContaService>(m_ambiente, m_http);
        return esperar(m_conta->carregar()).has_value();
    }

    ~ContaGrande()
    {
        // The session goes from the keychain with the account's sign-out.
        if (m_conta && m_conta->sessaoGuardada())
            (void)esperar(m_conta->sair());
        encerrar(m_backend);
    }

    const Ambiente& ambiente() const { return m_ambiente; }

    // Signs in (the session lands in the keychain, where the program reads
    // it) and writes the account's snapshot into `casa`'s data folder, as the
    // program would have after its last load. False when a step fails.
    bool prepararCasa(const QTemporaryDir& casa)
    {
        const auto sessao = esperar(m_conta->entrar(QStringLiteral("investidora@example.com"),
            QStringLiteral("senha-de-teste-1")));
        if (!sessao)
            return false;
        ApiCarteiraService api(*m_conta, m_http);
        CacheDisco::Conteudo c;
        const auto carteira = esperar(api.carteira());
        const auto proventos = esperar(api.proventos());
        const auto noticias = esperar(api.noticias());
        const auto metas = esperar(api.metas());
        if (!carteira || !proventos || !noticias || !metas || carteira->ativos.size() != 500)
            return false;
        c.carteira = *carteira;
        c.proventos = *proventos;
        c.noticias = *noticias;
        c.metas = *metas;
        c.salvoEm = QDateTime::currentDateTimeUtc();
        c.conta = CacheDisco::contaDa(*sessao);
        const QString pasta = casa.filePath(QStringLiteral("data/dovacarteira"));
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const CacheDisco cache(pasta + u'/' + CacheDisco::nomeArquivo(m_ambiente));
        cache.gravar(c);
        return cache.lerDaConta(c.conta).has_value();
    }

private:
    // The value of a task that succeeded, the event loop run meanwhile; none
    // after a failure or a minute.
    template <class T, class E> std::optional<T> esperar(const Tarefa<T, E>& tarefa)
    {
        QEventLoop laco;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
        limite.start(60000);
        tarefa.entao(&laco, [&laco](const Resultado<T, E>&) { laco.quit(); });
        if (!tarefa.concluida())
            laco.exec();
        if (!tarefa.concluida() || !*tarefa.resultado())
            return std::nullopt;
        return tarefa.resultado()->valor();
    }

    QProcess m_backend;
    Ambiente m_ambiente;
    ClienteHTTPQt m_http;
    std::unique_ptr<ContaService> m_conta;
};

struct MedidaConta {
    double ms = 0; // to the first painted window
    double cargaMs = 0; // to the end of the first load
    double mib = 0; // after it
    QMap<QString, double> fases;
};

std::optional<MedidaConta> medirConta(ContaGrande& conta)
{
    QTemporaryDir casa;
    QProcessEnvironment env = ambiente(casa, true);
    if (!conta.prepararCasa(casa))
        return std::nullopt;
    env.insert(QStringLiteral("DOVA_BACKEND"), conta.ambiente().api.toString());
    QProcess p;
    QElapsedTimer relogio;
    Linhas linhas;
    if (!iniciar(p, QStringLiteral(DOVA_PROGRAMA_TESTES), env, relogio, linhas))
        return std::nullopt;
    MedidaConta m;
    // Started from the snapshot, in the account's mode.
    if (!esperarLinha(p, linhas, "modo conta") || !esperarLinha(p, linhas, "pintada"))
        return std::nullopt;
    m.ms = double(relogio.nsecsElapsed()) / 1e6;
    if (!esperarLinha(p, linhas, "carregado"))
        return std::nullopt;
    m.cargaMs = double(relogio.nsecsElapsed()) / 1e6;
    m.mib = residente(p.processId()).value_or(0);
    m.fases = linhas.fases();
    encerrar(p);
    return m;
}

#endif

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// The system's load average over the last minute, as /proc/loadavg gives it.
QString carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine().split(' ').value(0)).trimmed();
}

// The time a fixed piece of work takes on each core the benchmark may run on,
// in ms (the best of three, so an interrupt does not count). The load average
// does not see a host that gives a virtual machine's cores less than a whole
// core of their own: such a core runs the program's kind of work at about
// half speed, and which cores do changes within seconds.
QMap<int, double> tempoPorNucleo()
{
    cpu_set_t original;
    QMap<int, double> tempos;
    if (::sched_getaffinity(0, sizeof original, &original) != 0)
        return tempos;
    for (int nucleo = 0; nucleo < CPU_SETSIZE; ++nucleo) {
        if (!CPU_ISSET(nucleo, &original))
            continue;
        cpu_set_t um;
        CPU_ZERO(&um);
        CPU_SET(nucleo, &um);
        if (::sched_setaffinity(0, sizeof um, &um) != 0)
            continue;
        double melhor = 0;
        for (int vez = 0; vez < 3; ++vez) {
            QElapsedTimer relogio;
            relogio.start();
            // Through memory at each step, as the program's work is: a core
            // that shares its unit with a busy neighbour does this at 2/3 of
            // the speed or less (a chain of multiplications alone it does at
            // full speed, so that would not tell).
            volatile quint64 x = 0;
            for (quint64 i = 0; i < 5'000'000; ++i)
                x = x + i * i;
            const double ms = double(relogio.nsecsElapsed()) / 1e6;
            melhor = vez == 0 ? ms : std::min(melhor, ms);
        }
        tempos.insert(nucleo, melhor);
    }
    ::sched_setaffinity(0, sizeof original, &original);
    return tempos;
}

// Whether a core did the work at full speed: within a fifth of the quickest
// time any core took.
bool inteiro(double tempo, double referencia)
{
    return tempo <= referencia * 6 / 5;
}

int nucleosInteiros(const QMap<int, double>& tempos, double referencia)
{
    return int(std::count_if(tempos.cbegin(), tempos.cend(), [&](double t) { return inteiro(t, referencia); }));
}

// Keeps the benchmark, and so every program it starts, to the cores that ran
// at full speed in `tempos`; those cores with their times, or none when it
// could not.
QMap<int, double> ficarNosInteiros(const QMap<int, double>& tempos)
{
    if (tempos.isEmpty())
        return {};
    const double referencia = *std::min_element(tempos.cbegin(), tempos.cend());
    cpu_set_t inteiros;
    CPU_ZERO(&inteiros);
    QMap<int, double> escolhidos;
    for (auto it = tempos.cbegin(); it != tempos.cend(); ++it)
        if (inteiro(it.value(), referencia)) {
            CPU_SET(it.key(), &inteiros);
            escolhidos.insert(it.key(), it.value());
        }
    if (::sched_setaffinity(0, sizeof inteiros, &inteiros) != 0)
        return {};
    return escolhidos;
}

// Each run against the bare window's run of the same round, lowest to
// highest: the host's phases move both, and the medians alone hide how far.
QString faixaRazoes(const QList<double>& programa, const QList<double>& nua)
{
    QList<double> r;
    for (qsizetype i = 0; i < std::min(programa.size(), nua.size()); ++i)
        if (nua[i] > 0)
            r.append(programa[i] / nua[i]);
    if (r.isEmpty())
        return QStringLiteral("-");
    const auto [menor, maior] = std::minmax_element(r.cbegin(), r.cend());
    return QStringLiteral("%1-%2").arg(*menor, 0, 'f', 2).arg(*maior, 0, 'f', 2);
}

// The steps of a start in the order they come, each program's runs by name.
using Fases = QMap<QString, QList<double>>;

void juntar(Fases& fases, const QMap<QString, double>& uma)
{
    for (auto it = uma.cbegin(); it != uma.cend(); ++it)
        fases[it.key()].append(it.value());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    const bool soInteiros = argumentos.contains(QStringLiteral("--full-speed-cores"));
    const QStringList numeros = argumentos.filter(QRegularExpression(QStringLiteral("^[0-9]+$")));
    const int rodadas = numeros.isEmpty() ? 5 : std::max(1, numeros.first().toInt());
    QTextStream saida(stdout);
    const QString cargaInicio = carga();
    // Kept to the cores at full speed, the start's times are those cores' own.
    const QMap<int, double> nucleosInicio = soInteiros ? ficarNosInteiros(tempoPorNucleo()) : tempoPorNucleo();
    if (soInteiros && nucleosInicio.isEmpty()) {
        QTextStream(stderr) << "inicio-bench: could not keep to the cores at full speed\n";
        return 1;
    }
    QList<QMap<int, double>> nucleosRodada;
    QList<double> tPrograma, tNua, mPrograma, mNua, tDemo, tConta, tCarga, mConta;
    Fases fNua, fPrograma, fConta;
#ifdef DOVA_PROGRAMA_TESTES
    ContaGrande contaGrande;
    const bool comConta = contaGrande.iniciar();
    if (!comConta)
        QTextStream(stderr) << "inicio-bench: no local backend or no keychain; the signed-in start is left out\n";
#endif
    for (int i = 0; i < rodadas; ++i) {
        nucleosRodada.append(tempoPorNucleo());
#ifdef DOVA_PROGRAMA_TESTES
        if (comConta) {
            const auto conta = medirConta(contaGrande);
            if (!conta) {
                QTextStream(stderr) << "inicio-bench: the signed-in run did not reach its first load\n";
                return 1;
            }
            tConta.append(conta->ms);
            tCarga.append(conta->cargaMs);
            mConta.append(conta->mib);
            juntar(fConta, conta->fases);
        }
#endif
        const auto nua = medir(QStringLiteral(DOVA_JANELA_NUA), false);
        const auto programa = medir(QStringLiteral(DOVA_PROGRAMA), true);
        if (!nua || !programa) {
            QTextStream(stderr) << "inicio-bench: a run did not reach its painted window\n";
            return 1;
        }
        tNua.append(nua->ms);
        mNua.append(nua->mib);
        tPrograma.append(programa->ms);
        mPrograma.append(programa->mib);
        tDemo.append(programa->demoMs);
        juntar(fNua, nua->fases);
        juntar(fPrograma, programa->fases);
    }
    const QMap<int, double> nucleosFim = tempoPorNucleo();
    double referencia = std::numeric_limits<double>::max();
    for (const QMap<int, double>& tempos : nucleosRodada + QList { nucleosInicio, nucleosFim })
        for (double t : tempos)
            referencia = std::min(referencia, t);
    const double razao = mediana(tPrograma) / std::max(0.001, mediana(tNua));
    saida << "start to first painted window (median of " << rodadas << ", platform "
          << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) << ")\n";
    saida << QStringLiteral("  load average (1 min): %1 at the start, %2 at the end\n")
                 .arg(cargaInicio, carga());
    saida << QStringLiteral("  cores at full speed (the same work timed on each): %1 of %2 at the start, "
                            "%3 at the end\n")
                 .arg(nucleosInteiros(nucleosInicio, referencia))
                 .arg(nucleosInicio.size())
                 .arg(nucleosInteiros(nucleosFim, referencia));
    if (soInteiros) {
        QStringList nomes;
        for (int n : nucleosInicio.keys())
            nomes.append(QString::number(n));
        saida << QStringLiteral("  kept to the cores at full speed when it began: %1\n").arg(nomes.join(u','));
    }
    saida << QStringLiteral("  bare QMainWindow   %1 ms   %2 MiB resident\n")
                 .arg(mediana(tNua), 0, 'f', 1)
                 .arg(mediana(mNua), 0, 'f', 1);
    saida << QStringLiteral("  dovacarteira       %1 ms   %2 MiB resident after the demo's first load\n")
                 .arg(mediana(tPrograma), 0, 'f', 1)
                 .arg(mediana(mPrograma), 0, 'f', 1);
    saida << QStringLiteral("  the demo's first load: %1 ms from asking to its end\n")
                 .arg(mediana(tDemo), 0, 'f', 1);
    saida << QStringLiteral("  ratio %1 (goal: at most 2.0; round by round %2); memory goal: under 100 MiB\n")
                 .arg(razao, 0, 'f', 2)
                 .arg(faixaRazoes(tPrograma, tNua));
    if (!tConta.isEmpty()) {
        saida << QStringLiteral("  signed in, from a 500-position snapshot: %1 ms to the painted window (ratio %2, "
                                "goal: at most 2.5; round by round %3)\n")
                     .arg(mediana(tConta), 0, 'f', 1)
                     .arg(mediana(tConta) / std::max(0.001, mediana(tNua)), 0, 'f', 2)
                     .arg(faixaRazoes(tConta, tNua));
        saida << QStringLiteral("    %1 ms to the end of its first load, %2 MiB resident then (goal: under 100 MiB)\n")
                     .arg(mediana(tCarga), 0, 'f', 1)
                     .arg(mediana(mConta), 0, 'f', 1);
    }
    // Each round beside how many cores ran at full speed just before it.
    saida << QStringLiteral("  round by round: cores at full speed before it, bare ms, ratio signed out%1\n")
                 .arg(tConta.isEmpty() ? QString() : QStringLiteral(", ratio 500 pos."));
    for (qsizetype i = 0; i < nucleosRodada.size() && i < tNua.size(); ++i) {
        saida << QStringLiteral("    %1 %2 %3 %4")
                     .arg(i + 1, 5)
                     .arg(nucleosInteiros(nucleosRodada[i], referencia), 5)
                     .arg(tNua[i], 8, 'f', 1)
                     .arg(tPrograma[i] / std::max(0.001, tNua[i]), 6, 'f', 2);
        if (i < tConta.size())
            saida << QStringLiteral(" %1").arg(tConta[i] / std::max(0.001, tNua[i]), 6, 'f', 2);
        saida << '\n';
    }
    // Every step any program reported, in the order a start passes them
    // (by its median time in the signed-in start, else the signed-out one).
    QList<QPair<double, QString>> passos;
    for (const Fases* f : { &fConta, &fPrograma, &fNua })
        for (auto it = f->cbegin(); it != f->cend(); ++it)
            if (std::none_of(passos.cbegin(), passos.cend(), [&](const auto& p) { return p.second == it.key(); }))
                passos.append({ mediana(*it), it.key() });
    std::sort(passos.begin(), passos.end());
    const auto coluna = [](const Fases& f, const QString& nome) {
        const auto it = f.constFind(nome);
        return it == f.cend() ? QStringLiteral("%1").arg(QStringLiteral("-"), 10)
                              : QStringLiteral("%1").arg(mediana(*it), 10, 'f', 1);
    };
    saida << "  steps, ms from the process's start (median):\n";
    saida << QStringLiteral("    %1 %2 %3 %4\n")
                 .arg(QStringLiteral("step"), -18)
                 .arg(QStringLiteral("bare"), 10)
                 .arg(QStringLiteral("signed out"), 10)
                 .arg(fConta.isEmpty() ? QString() : QStringLiteral("500 pos."), 10);
    for (const auto& [ms, nome] : passos)
        saida << QStringLiteral("    %1 %2 %3 %4\n")
                     .arg(nome, -18)
                     .arg(coluna(fNua, nome))
                     .arg(coluna(fPrograma, nome))
                     .arg(fConta.isEmpty() ? QString() : coluna(fConta, nome));
    return 0;
}
