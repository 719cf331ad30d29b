#include "Noticias/NoticiasCalc.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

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

    QString tituloDoDia(const QDateTime& data, const QDateTime& hoje)
    {
        const QDate dia = Fuso::diaEm(data);
        const QDate diaDeHoje = Fuso::diaEm(hoje);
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
    for (const Datado& d : ordem) {
        QString titulo;
        if (por == Agrupamento::data)
            titulo = tituloDoDia(d.data, hoje);
        else
            titulo
                = d.artigo->tickerPrincipal().value_or(QCoreApplication::translate("NoticiasCalc", "Market"));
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
