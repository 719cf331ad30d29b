// statement-bench: reads statement files the way the import sheet does
// (bounded read, kind detection, preview) and prints each preview line as
// ticker, quantity and average price separated by tabs, then the time taken
// and the process's peak resident memory.
//
//   statement-bench [-n RUNS] [--any-size] [--whole] FILE...
//       time is the median of RUNS reads (default 1); --any-size reads files
//       above the 5 MiB import limit too (the archive's and the workbook's
//       own limits still hold); --whole reads every sheet of a workbook to
//       its last row, keeping every row, and prints each sheet's row count
//       instead of a preview (what a full reader does, for comparisons)
//   statement-bench --example FILE [ROWS]
//       writes a generated six-sheet statement, or three sheets of ROWS rows each
//   statement-bench --hostile DIR
//       writes the small files built to make the readers work hard (the tests' set)

#include "ExtratoExemplo.h"
#include "ExtratoHostil.h"
#include "Importacao/ArquivoImportacao.h"
#include "Importacao/LeitorImportacao.h"
#include "Importacao/PlanilhaXLSX.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

struct Leitura {
    std::optional<PreviaImportacao> previa;
    std::optional<QList<PlanilhaXLSX::Aba>> abas;
    QString erro;
};

Resultado<QByteArray, QString> lerSemLimite(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return falha(f.errorString());
    return f.readAll();
}

Leitura ler(const QString& caminho, bool qualquerTamanho, bool inteiro)
{
    QByteArray dados;
    if (qualquerTamanho) {
        auto lidos = lerSemLimite(caminho);
        if (!lidos)
            return { std::nullopt, std::nullopt, lidos.erro() };
        dados = std::move(lidos).valor();
    } else {
        auto lidos = ArquivoImportacao::ler(caminho);
        if (!lidos)
            return { std::nullopt, std::nullopt, lidos.erro().descricao() };
        dados = std::move(lidos).valor().dados;
    }
    if (inteiro) {
        auto abas = PlanilhaXLSX::abas(dados);
        if (!abas)
            return { std::nullopt, std::nullopt, QStringLiteral("unreadable workbook") };
        return { std::nullopt, std::move(abas).valor(), {} };
    }
    auto tipo = TipoArquivoImportacao::detectar(QFileInfo(caminho).fileName(), dados);
    if (!tipo)
        return { std::nullopt, std::nullopt, tipo.erro().errorDescription() };
    auto previa = qualquerTamanho ? LeitorImportacao::previaSemLimite(dados, tipo.valor())
                                  : LeitorImportacao::previa(dados, tipo.valor());
    if (!previa)
        return { std::nullopt, std::nullopt, previa.erro().errorDescription() };
    return { std::move(previa).valor(), std::nullopt, {} };
}

bool gravar(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) < 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caminho), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

double residenteMB()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

int uso()
{
    std::fprintf(stderr,
        "usage: statement-bench [-n RUNS] [--any-size] [--whole] FILE...\n"
        "       statement-bench --example FILE [ROWS]\n"
        "       statement-bench --hostile DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if ((args.size() == 2 || args.size() == 3) && args[0] == u"--example") {
        const QByteArray livro
            = args.size() == 3 ? ExtratoExemplo::grande(args[2].toInt()) : ExtratoExemplo::realista();
        return gravar(args[1], livro) ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == u"--hostile") {
        if (!QDir().mkpath(args[1]))
            return 1;
        for (const ExtratoHostil::Arquivo& a : ExtratoHostil::todos()) {
            if (!gravar(QDir(args[1]).filePath(a.nome), a.gerar(Z_DEFAULT_COMPRESSION)))
                return 1;
        }
        return 0;
    }
    int vezes = 1;
    bool qualquerTamanho = false;
    bool inteiro = false;
    while (!args.isEmpty() && args[0].startsWith(u'-')) {
        if (args.size() >= 2 && args[0] == u"-n") {
            vezes = std::max(1, args[1].toInt());
            args = args.mid(2);
        } else if (args[0] == u"--any-size") {
            qualquerTamanho = true;
            args = args.mid(1);
        } else if (args[0] == u"--whole") {
            inteiro = true;
            args = args.mid(1);
        } else {
            return uso();
        }
    }
    if (args.isEmpty())
        return uso();

    int falhas = 0;
    for (const QString& caminho : args) {
        Leitura leitura;
        std::vector<double> tempos;
        for (int i = 0; i < vezes; ++i) {
            leitura = {}; // the last run's rows are freed outside the timing
            QElapsedTimer relogio;
            relogio.start();
            leitura = ler(caminho, qualquerTamanho, inteiro);
            tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        }
        std::sort(tempos.begin(), tempos.end());
        std::printf("# %s\n", qPrintable(caminho));
        if (leitura.abas) {
            qsizetype total = 0;
            for (const PlanilhaXLSX::Aba& aba : *leitura.abas) {
                std::printf("%s\t%lld rows\n", qPrintable(aba.nome), qlonglong(aba.linhas.size()));
                total += aba.linhas.size();
            }
            std::printf("# %lld rows\n", qlonglong(total));
        } else if (leitura.previa) {
            for (const PreviaImportacao::Linha& l : leitura.previa->linhas)
                std::printf("%s\t%s\t%s\n", qPrintable(l.ticker), qPrintable(QString::number(l.qtd, 'g', 15)),
                    qPrintable(QString::number(l.pm, 'g', 15)));
            for (const LinhaIgnorada& l : leitura.previa->ignoradas)
                std::printf("# skipped %s: %s\n", qPrintable(l.ticker), qPrintable(l.motivo));
        } else {
            std::printf("# error: %s\n", qPrintable(leitura.erro));
            ++falhas;
        }
        std::printf("# %.3f ms%s, peak resident %.1f MB\n", tempos[tempos.size() / 2],
            vezes > 1 ? " (median)" : "", residenteMB());
    }
    return falhas ? 1 : 0;
}
