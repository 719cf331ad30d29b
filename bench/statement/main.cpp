// statement-bench: reads statement files the way the import sheet does
// (bounded read, kind detection, preview) and prints each preview line as
// ticker, quantity and average price separated by tabs, then the time taken.
//
//   statement-bench [-n RUNS] FILE...   time is the median of RUNS reads (default 1)
//   statement-bench --example FILE [ROWS]  writes a generated six-sheet statement,
//                                          or three sheets of ROWS rows each

#include "ExtratoExemplo.h"
#include "Importacao/ArquivoImportacao.h"
#include "Importacao/LeitorImportacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Leitura {
    std::optional<PreviaImportacao> previa;
    QString erro;
};

Leitura ler(const QString& caminho)
{
    auto dados = ArquivoImportacao::ler(caminho);
    if (!dados)
        return { std::nullopt, dados.erro().descricao() };
    auto tipo = TipoArquivoImportacao::detectar(QFileInfo(caminho).fileName(), dados.valor());
    if (!tipo)
        return { std::nullopt, tipo.erro().errorDescription() };
    auto previa = LeitorImportacao::previa(dados.valor(), tipo.valor());
    if (!previa)
        return { std::nullopt, previa.erro().errorDescription() };
    return { std::move(previa).valor(), {} };
}

int uso()
{
    std::fprintf(stderr,
        "usage: statement-bench [-n RUNS] FILE...\n"
        "       statement-bench --example FILE [ROWS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if ((args.size() == 2 || args.size() == 3) && args[0] == u"--example") {
        QFile f(args[1]);
        const QByteArray livro
            = args.size() == 3 ? ExtratoExemplo::grande(args[2].toInt()) : ExtratoExemplo::realista();
        if (!f.open(QIODevice::WriteOnly) || f.write(livro) < 0) {
            std::fprintf(stderr, "%s\n", qPrintable(f.errorString()));
            return 1;
        }
        return 0;
    }
    int vezes = 1;
    if (args.size() >= 2 && args[0] == u"-n") {
        vezes = std::max(1, args[1].toInt());
        args = args.mid(2);
    }
    if (args.isEmpty())
        return uso();

    int falhas = 0;
    for (const QString& caminho : args) {
        Leitura leitura;
        std::vector<double> tempos;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer relogio;
            relogio.start();
            leitura = ler(caminho);
            tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        }
        std::sort(tempos.begin(), tempos.end());
        std::printf("# %s\n", qPrintable(caminho));
        if (leitura.previa) {
            for (const PreviaImportacao::Linha& l : leitura.previa->linhas)
                std::printf("%s\t%s\t%s\n", qPrintable(l.ticker), qPrintable(QString::number(l.qtd, 'g', 15)),
                    qPrintable(QString::number(l.pm, 'g', 15)));
            for (const LinhaIgnorada& l : leitura.previa->ignoradas)
                std::printf("# skipped %s: %s\n", qPrintable(l.ticker), qPrintable(l.motivo));
        } else {
            std::printf("# error: %s\n", qPrintable(leitura.erro));
            ++falhas;
        }
        std::printf("# %.3f ms%s\n", tempos[tempos.size() / 2], vezes > 1 ? " (median)" : "");
    }
    return falhas ? 1 : 0;
}
