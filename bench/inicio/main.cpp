// inicio-bench [RUNS]: starts the program and a bare QMainWindow program,
// each RUNS times (5 by default), alternating, and prints the medians of:
// the time from process start to the first painted main window, and their
// ratio; for the program, the time its demo then takes to load (asked for
// once the window has painted: the demo is a choice made in the program,
// not a state it starts in) and the resident memory after that first load
// of the demo; for the bare window, its resident memory once painted. Both
// run on the same platform (QT_QPA_PLATFORM, offscreen when unset), the
// program on a throw-away home without a session bus, so it starts signed
// out over the demo's service and nothing of the user's is read or written.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

QProcessEnvironment ambiente(const QTemporaryDir& casa)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
    return env;
}

// The lines a program reported, read as they come.
struct Linhas {
    QByteArray pendente;
    QList<QByteArray> lidas;
    qsizetype desde = 0; // lines before this one belong to an earlier wait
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

struct Medida {
    double ms = 0;
    double mib = 0;
    double demoMs = 0;
};

std::optional<Medida> medir(const QString& programa, bool demo)
{
    QTemporaryDir casa;
    QProcess p;
    p.setProcessEnvironment(ambiente(casa));
    p.setProgram(programa);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer relogio;
    relogio.start();
    p.start();
    if (!p.waitForStarted())
        return std::nullopt;
    Linhas linhas;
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
    p.write("sair\n");
    if (!p.waitForFinished(10000))
        p.kill();
    p.waitForFinished(5000);
    return m;
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTextStream saida(stdout);
    QList<double> tPrograma, tNua, mPrograma, mNua, tDemo;
    for (int i = 0; i < rodadas; ++i) {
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
    }
    const double razao = mediana(tPrograma) / std::max(0.001, mediana(tNua));
    saida << "start to first painted window (median of " << rodadas << ", platform "
          << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) << ")\n";
    saida << QStringLiteral("  bare QMainWindow   %1 ms   %2 MiB resident\n")
                 .arg(mediana(tNua), 0, 'f', 1)
                 .arg(mediana(mNua), 0, 'f', 1);
    saida << QStringLiteral("  dovacarteira       %1 ms   %2 MiB resident after the demo's first load\n")
                 .arg(mediana(tPrograma), 0, 'f', 1)
                 .arg(mediana(mPrograma), 0, 'f', 1);
    saida << QStringLiteral("  the demo's first load: %1 ms from asking to its end\n")
                 .arg(mediana(tDemo), 0, 'f', 1);
    saida << QStringLiteral("  ratio %1 (goal: at most 2.0); memory goal: under 100 MiB\n")
                 .arg(razao, 0, 'f', 2);
    return 0;
}
