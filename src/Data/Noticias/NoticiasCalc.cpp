#include "Noticias/NoticiasCalc.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>

namespace NoticiasCalc {
namespace {

    // An article without a date sorts after every other: the first day of
    // year 1 in São Paulo, so its section reads "1 jan 0001" and not a day of
    // the year before.
    const QDateTime& passadoDistante()
    {
        static const QDateTime instante = Fuso::inicioDoDia(QDate(1, 1, 1));
        return instante;
    }

    // `dia` is the São Paulo day of `data`.
    QString tituloDoDia(const QDate& dia, const QDate& diaDeHoje, const QDateTime& data, const QDateTime& hoje)
    {
        if (dia.isValid() && dia == diaDeHoje)
            return QCoreApplication::translate("NoticiasCalc", "Today");
        const QDate ontem = diaDeHoje.addDays(-1);
        if (ontem.isValid() && dia == ontem)
            return QCoreApplication::translate("NoticiasCalc", "Yesterday");
        return Formato::diaMes(data, hoje);
    }

} // namespace

Agrupamento Agrupamento::daPreferencia(QStringView texto)
{
    return texto == u"ativo" ? ativo : data;
}

QList<Secao> agrupar(const QList<Artigo>& artigos, Agrupamento por, const QDateTime& hoje)
{
    struct Datado {
        QDateTime data;
        const Artigo* artigo;
    };
    QList<Datado> ordem;
    ordem.reserve(artigos.size());
    for (const Artigo& a : artigos)
        ordem.append({ a.publicadoEm().value_or(passadoDistante()), &a });
    std::stable_sort(
        ordem.begin(), ordem.end(), [](const Datado& a, const Datado& b) { return a.data > b.data; });

    QList<Secao> secoes;
    QHash<QString, qsizetype> indice;
    const QDate diaDeHoje = por == Agrupamento::data ? Fuso::diaEm(hoje) : QDate();
    // In date order a day's articles follow one another: its title is made once.
    std::optional<std::pair<QDate, QString>> ultimoDia;
    for (const Datado& d : ordem) {
        QString titulo;
        if (por == Agrupamento::data) {
            const QDate dia = Fuso::diaEm(d.data);
            if (!ultimoDia || ultimoDia->first != dia)
                ultimoDia.emplace(dia, tituloDoDia(dia, diaDeHoje, d.data, hoje));
            titulo = ultimoDia->second;
        } else {
            titulo
                = d.artigo->tickerPrincipal().value_or(QCoreApplication::translate("NoticiasCalc", "Market"));
        }
        auto it = indice.constFind(titulo);
        if (it == indice.cend()) {
            it = indice.insert(titulo, secoes.size());
            secoes.append({ titulo, {} });
        }
        secoes[*it].artigos.append(*d.artigo);
    }
    return secoes;
}

} // namespace NoticiasCalc
