// Writes snapshots of a large portfolio to one file, one after the other,
// printing the number of each finished write, until it is killed (or after
// 2,000 writes). Used by the snapshot's crash-safety test.

#include "Store/CacheDisco.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

int main(int argc, char** argv)
{
    // Never outlive the test that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const CacheDisco cache(args.at(1));
    const int posicoes = args.at(2).toInt();

    CacheDisco::Conteudo c;
    c.salvoEm = QDateTime(QDate(2026, 3, 6), QTime(13, 0), Qt::UTC);
    c.conta = QStringLiteral("id:u1");
    for (int i = 0; i < posicoes; ++i) {
        Ativo a;
        a.ticker = QStringLiteral("TCK%1").arg(i);
        a.nome = QStringLiteral("Position number %1 with a long enough name").arg(i);
        a.qtd = i;
        a.pm = 10.5;
        a.preco = 11.25;
        c.carteira.ativos.append(a);
    }
    for (int n = 1; n <= 2000; ++n) {
        c.carteira._atualizado_em = QString::number(n);
        cache.gravar(c);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
