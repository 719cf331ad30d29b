/*
 * Chooses and words what the news screens show, from a summary or a single article. The list path
 * is porAtivo, which filters, sorts and cuts the rows, followed by legendaAtivo for each row's
 * caption; titulo and subtitulo word the summary as a whole. Captions are built as lists of parts
 * and joined at the end, so a missing part leaves no stray separator. Dates go through hora and
 * quando, which fonteEHora picks between.
 */
#include "Calculos/NoticiasTela.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace NoticiasTela {
namespace {

    const QString separador = QStringLiteral(" · ");

    QString numero(qint64 n)
    {
        return QString::number(n);
    }

    QString noticias(qint64 n)
    {
        // Only exactly 1 takes the singular; 0 reads "0 news items".
        return n == 1 ? QStringLiteral("1 news item") : QStringLiteral("%1 news items").arg(numero(n));
    }

    QString fatos(qint64 n)
    {
        return n == 1 ? QStringLiteral("1 material fact")
                      : QStringLiteral("%1 material facts").arg(numero(n));
    }

    QString altoImpacto(qint64 n)
    {
        return QStringLiteral("%1 high impact").arg(numero(n));
    }

    // Ticker order by Unicode code points (UTF-16 order differs above U+D7FF).
    bool antesPorCodigo(const QString& a, const QString& b)
    {
        // For example U+1F600 starts with the UTF-16 unit D83D and would sort before U+FF21,
        // though its code point is higher.
        return a.toStdU32String() < b.toStdU32String();
    }

} // namespace

QList<NoticiasResumo::PorTicker> porAtivo(const NoticiasResumo& resumo, qsizetype limite)
{
    QList<NoticiasResumo::PorTicker> linhas;
    if (resumo.por_ticker) {
        for (const NoticiasResumo::PorTicker& l : *resumo.por_ticker)
            if (l.ultima || l.assunto)
                linhas.append(l);
    }
    // Sorting comes before the cut, so the limit drops the lowest-ranked rows. A missing count of
    // material facts ranks as 0.
    std::stable_sort(linhas.begin(), linhas.end(),
        [](const NoticiasResumo::PorTicker& a, const NoticiasResumo::PorTicker& b) {
            if (a.n != b.n)
                return a.n > b.n;
            const qint64 fa = a.fatos.value_or(0);
            const qint64 fb = b.fatos.value_or(0);
            if (fa != fb)
                return fa > fb;
            return antesPorCodigo(a.ticker, b.ticker);
        });
    // The size check matters because resize would otherwise pad a short list with blank rows. A
    // negative limit counts as 0.
    if (linhas.size() > std::max<qsizetype>(limite, 0))
        linhas.resize(std::max<qsizetype>(limite, 0));
    return linhas;
}

QString legendaAtivo(const NoticiasResumo::PorTicker& linha)
{
    // The news count is shown even at 0, while the other counts appear only above 0.
    QStringList partes { noticias(linha.n) };
    if (linha.fatos && *linha.fatos > 0)
        partes.append(fatos(*linha.fatos));
    if (linha.alto && *linha.alto > 0)
        partes.append(altoImpacto(*linha.alto));
    if (linha.assunto && !linha.assunto->isEmpty())
        partes.append(*linha.assunto);
    return partes.join(separador);
}

QString titulo(const NoticiasResumo& resumo)
{
    const qint64 total = resumo.total.value_or(0);
    // Without a count from the summary, the rows of por_ticker stand in for it, including those
    // that porAtivo would leave out.
    const qint64 ativos = resumo.ativos_com_noticia ? *resumo.ativos_com_noticia
                                                    : (resumo.por_ticker ? resumo.por_ticker->size() : 0);
    return QStringLiteral("%1 about %2 of your assets").arg(noticias(total), numero(ativos));
}

QString subtitulo(const NoticiasResumo& resumo)
{
    // A summary that gives no window is worded as seven days.
    const qint64 dias = resumo.janela_dias.value_or(7);
    QStringList partes { dias == 1 ? QStringLiteral("in the last day")
                                   : QStringLiteral("in the last %1 days").arg(numero(dias)) };
    if (resumo.alto && *resumo.alto > 0)
        partes.append(altoImpacto(*resumo.alto));
    if (resumo.fatos_relevantes && *resumo.fatos_relevantes > 0)
        partes.append(fatos(*resumo.fatos_relevantes));
    return partes.join(separador);
}

bool abrePDF(const Artigo& artigo)
{
    if (!artigo.ehCVM())
        return false;
    const std::optional<QUrl> link = artigo.linkParaAbrir();
    if (!link)
        return false;
    // The path leaves out any query, and decoding turns "%2Epdf" into ".pdf" before the tests
    // below.
    QString caminho = link->path(QUrl::FullyDecoded);
    // "/a/doc.pdf/" names the same document as "/a/doc.pdf".
    while (caminho.size() > 1 && caminho.endsWith(u'/'))
        caminho.chop(1);
    if (caminho.endsWith(u"/documento-cvm"))
        return true;
    const QString ultimo = caminho.mid(caminho.lastIndexOf(u'/') + 1);
    // Only the text after the last dot counts, in any case: "doc.PDF" passes, "doc.pdf.zip" and a
    // name without a dot do not.
    const qsizetype ponto = ultimo.lastIndexOf(u'.');
    return ponto >= 0 && ultimo.mid(ponto + 1).toLower() == u"pdf";
}

QString hora(const QDateTime& data)
{
    const QTime t = data.toTimeZone(Fuso::saoPaulo()).time();
    return QString::asprintf("%dh%02d", t.hour(), t.minute());
}

QString quando(const QDateTime& data, const QDateTime& agora)
{
    const QString h = hora(data);
    // Calendar days are compared, not elapsed hours: an article from 23h50 read at 0h10 is already
    // "yesterday". A later day than today's gets the dated form.
    const QDate dia = Fuso::diaEm(data);
    const QDate hoje = Fuso::diaEm(agora);
    if (dia == hoje)
        return QStringLiteral("today %1").arg(h);
    if (dia == hoje.addDays(-1))
        return QStringLiteral("yesterday %1").arg(h);
    return Formato::diaMes(data, agora) + u' ' + h;
}

QString fonteEHora(const Artigo& artigo, bool soHora, const QDateTime& agora)
{
    // With neither source nor time the result is empty text.
    QStringList partes;
    if (const auto fonte = artigo.fonte())
        partes.append(*fonte);
    if (const auto publicado = artigo.publicadoEm())
        partes.append(soHora ? hora(*publicado) : quando(*publicado, agora));
    return partes.join(separador);
}

} // namespace NoticiasTela
