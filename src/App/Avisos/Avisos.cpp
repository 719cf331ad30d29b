/*
 * Picks the alerts that deserve a notification and keeps the bounded list of handled ids. Both
 * functions work only on their arguments: the caller supplies the time and the stored ids, and
 * saves the returned list itself.
 */
#include "Avisos/Avisos.h"

#include <algorithm>

namespace Avisos {

namespace {

    // How far before and after now an alert may be dated to get a banner.
    constexpr qint64 janelaAntesSegundos = 7200;
    constexpr qint64 janelaDepoisSegundos = 300;
    constexpr qsizetype maximoBanners = 3;

} // namespace

QList<AvisoConta> paraBanner(
    const QList<AvisoConta>& avisos, const QSet<QString>& jaMostrados, const QDateTime& agora)
{
    struct Candidato {
        QDateTime quando;
        // Points into `avisos`, which outlives this list; only the chosen alerts are copied.
        const AvisoConta* aviso;
    };
    QList<Candidato> mantidos;
    const QDateTime inicio = agora.addSecs(-janelaAntesSegundos);
    const QDateTime fim = agora.addSecs(janelaDepoisSegundos);
    for (const AvisoConta& a : avisos) {
        if (a.entregue != true || a.visto == true || jaMostrados.contains(a.id))
            continue;
        // An alert without a date cannot be placed in the window, so it gets no banner.
        const std::optional<QDateTime> quando = data(a);
        if (!quando || *quando < inicio || *quando > fim)
            continue;
        mantidos.append({ *quando, &a });
    }
    std::stable_sort(mantidos.begin(), mantidos.end(),
        [](const Candidato& x, const Candidato& y) { return x.quando < y.quando; });
    // With five kept, this is 2 and entries 2, 3 and 4 go out; with two kept, max turns -1 into 0.
    const qsizetype primeiro = std::max<qsizetype>(0, mantidos.size() - maximoBanners);
    QList<AvisoConta> saida;
    for (qsizetype i = primeiro; i < mantidos.size(); ++i)
        saida.append(*mantidos.at(i).aviso);
    return saida;
}

// With [a, b, c] stored, [b, d] new and a limit of 3, b leaves its old place, the join gives [a,
// c, b, d], and cutting from the front leaves [c, b, d].
QStringList historico(const QStringList& guardados, const QStringList& novos, qsizetype limite)
{
    const QSet<QString> conjuntoNovos(novos.begin(), novos.end());
    QStringList juntos;
    juntos.reserve(guardados.size() + novos.size());
    for (const QString& id : guardados)
        if (!conjuntoNovos.contains(id))
            juntos.append(id);
    juntos.append(novos);
    QSet<QString> vistos;
    QStringList unicos;
    unicos.reserve(juntos.size());
    for (const QString& id : std::as_const(juntos)) {
        if (vistos.contains(id))
            continue;
        vistos.insert(id);
        unicos.append(id);
    }
    if (limite < 0)
        limite = 0;
    if (unicos.size() > limite)
        unicos = unicos.mid(unicos.size() - limite);
    return unicos;
}

} // namespace Avisos
