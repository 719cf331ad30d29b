/*
 * Turns a flat list of transactions into monthly sale totals and tells whether a month stays
 * within the exemption. The entradas function groups transactions by ticker and labels each group
 * through classe; calcular hands the groups to porMes, which adds them up by ticker and day and
 * then folds the days into months. Text keys tie the steps together: the first seven characters of
 * a day key are its month key, in the same form that meses produces. Nothing is kept between calls
 * but constant tables.
 */
#include "Calculos/Isentometro.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace Isentometro {
namespace {

    // One ticker on one day.
    struct Dia {
        // Buys need only a quantity, since that is what gets matched against the day's sales;
        // vendaTotal is in reais and is later split in proportion.
        double compraQtd = 0;
        double vendaQtd = 0;
        double vendaTotal = 0;
    };

    // The text cut into user-perceived characters.
    QStringList caracteres(const QString& texto)
    {
        // Empty text gives an empty list, and no piece is empty, so classe can read the front of
        // each one.
        QStringList saida;
        QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
        qsizetype inicio = 0;
        while (limites.toNextBoundary() != -1) {
            saida.append(texto.mid(inicio, limites.position() - inicio));
            inicio = limites.position();
        }
        return saida;
    }

} // namespace

const QSet<QString>& classesIsentas()
{
    static const QSet<QString> classes { QStringLiteral("Ações"), QStringLiteral("Ação") };
    return classes;
}

// Rounding to cents comes before the comparison: 20000.004 becomes 2000000 cents and is exempt,
// 20000.01 becomes 2000001 and is not. Without the finite check, minus infinity would pass as
// exempt.
bool Mes::isento() const
{
    if (!std::isfinite(vendido))
        return false;
    // In doubles, so no amount can overflow a conversion to an integer.
    return std::round(vendido * 100) < 2'000'001.0;
}

// Zero padding keeps the width fixed, so the keys sort as dates do and porMes can cut the month
// off the front.
QString chaveDia(const QDateTime& data)
{
    const QDate dia = Fuso::diaEm(data);
    return QString::asprintf("%04d-%02d-%02d", dia.year(), dia.month(), dia.day());
}

QString classe(const QString& ticker, const QHash<QString, QString>& conhecidas)
{
    const QString codigo = ticker.toUpper();
    // The keys of conhecidas must be upper-case to be found. A known class wins over the guess
    // even when it is an empty string.
    if (const auto it = conhecidas.constFind(codigo); it != conhecidas.cend())
        return *it;
    const QString outros = QStringLiteral("Outros");
    const QStringList letras = caracteres(codigo);
    // Four letters plus at least one more character are needed. "ABCD4" leaves "4" and "ABCD34"
    // leaves "34"; "ABCD4F" leaves "4F", which is in neither set.
    if (letras.size() < 5)
        return outros;
    for (qsizetype i = 0; i < 4; ++i) {
        // A character is a letter by its first code point.
        const QString& c = letras.at(i);
        // A character above U+FFFF takes two UTF-16 units, which must be joined before isLetter
        // can judge it.
        const char32_t primeiro = c.front().isHighSurrogate() && c.size() > 1
            ? QChar::surrogateToUcs4(c.at(0), c.at(1))
            : c.front().unicode();
        if (!QChar::isLetter(primeiro))
            return outros;
    }
    const QString resto = letras.mid(4).join(QString());
    static const QSet<QString> acoes { QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
        QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8") };
    static const QSet<QString> bdrs { QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34"),
        QStringLiteral("35"), QStringLiteral("39") };
    if (acoes.contains(resto))
        return QStringLiteral("Ações");
    if (bdrs.contains(resto))
        return QStringLiteral("BDRs");
    return outros;
}

QMap<QString, Mes> porMes(const QList<Entrada>& entradas)
{
    QHash<QString, QMap<QString, Dia>> dias;
    for (const Entrada& e : entradas) {
        if (!classesIsentas().contains(e.classe))
            continue;
        QMap<QString, Dia>& doTicker = dias[e.ticker.toUpper()];
        for (const Lancamento& l : e.lancamentos) {
            const auto data = Formato::dataISO(l.data);
            if (!data || !(l.qtd > 0))
                continue;
            Dia& dia = doTicker[chaveDia(*data)];
            // Any type other than "venda" is added to the bought quantity. A recorded total wins
            // over quantity times price.
            if (l.tipo == u"venda") {
                dia.vendaQtd += l.qtd;
                dia.vendaTotal += l.total ? *l.total : l.qtd * l.preco;
            } else {
                dia.compraQtd += l.qtd;
            }
        }
    }

    QMap<QString, Mes> meses;
    for (const QMap<QString, Dia>& doTicker : std::as_const(dias)) {
        for (auto it = doTicker.cbegin(); it != doTicker.cend(); ++it) {
            const Dia& dia = it.value();
            // A day with buys only creates no month, and the division below never has a zero
            // divisor.
            if (!(dia.vendaQtd > 0))
                continue;
            const QString chave = it.key().first(7);
            Mes& mes = meses[chave];
            mes.mes = chave;
            // The share of the day's sales covered by the day's buys, by
            // quantity, is day trade; the rest counts toward the limit.
            const double coberto = std::min(dia.compraQtd, dia.vendaQtd);
            // With 40 bought and 100 sold for R$ 1,000, coberto is 40, contado is 60 × 1000 / 100
            // = 600, and the other 400 is day trade.
            const double contado = (dia.vendaQtd - coberto) * dia.vendaTotal / dia.vendaQtd;
            mes.vendido += contado;
            mes.dayTrade += dia.vendaTotal - contado;
        }
    }
    return meses;
}

QStringList meses(const QDateTime& ate, int quantos)
{
    const int n = quantos < 1 ? 1 : quantos;
    const QDate dia = Fuso::diaEm(ate);
    // An invalid `ate` gives an invalid first day and so an empty list.
    const QDate primeiro(dia.year(), dia.month(), 1);
    QStringList chaves;
    if (!primeiro.isValid())
        return chaves;
    for (int k = 0; k < n; ++k) {
        const QDate mes = primeiro.addMonths(-k);
        if (mes.isValid())
            chaves.append(QString::asprintf("%04d-%02d", mes.year(), mes.month()));
    }
    return chaves;
}

QList<Entrada> entradas(const QList<LancamentoComTicker>& lancamentos, const QHash<QString, QString>& conhecidas)
{
    QList<Entrada> saida;
    QHash<QString, qsizetype> indice;
    for (const LancamentoComTicker& l : lancamentos) {
        const QString ticker = l.ticker.toUpper();
        auto it = indice.constFind(ticker);
        if (it == indice.cend()) {
            // The position is stored before the append, while size() is still the index the new
            // entry will get.
            it = indice.insert(ticker, saida.size());
            saida.append(Entrada { ticker, classe(ticker, conhecidas), {} });
        }
        saida[*it].lancamentos.append(l.lancamento);
    }
    return saida;
}

Resultado calcular(const QList<Entrada>& entradas, const QDateTime& hoje)
{
    const QMap<QString, Mes> todos = porMes(entradas);
    const QStringList chaves = meses(hoje, 12);
    Resultado r;
    if (!chaves.isEmpty()) {
        const QString& agora = chaves.front();
        // The fallback carries the month key, so a month without sales is still labelled.
        r.atual = todos.value(agora, Mes { agora, 0, 0 });
    }
    for (const QString& chave : chaves) {
        const auto it = todos.constFind(chave);
        // Less than half a cent is no activity.
        if (it != todos.cend() && (it->vendido > 0.004 || it->dayTrade > 0.004))
            r.meses.append(*it);
    }
    return r;
}

} // namespace Isentometro
