#include "Store/RelogioDemonstracao.h"

#include "Base/DataISO.h"
#include "Base/Fuso.h"
#include "Formato/Formato.h"

#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace RelogioDemonstracao {
namespace {

    QString diaISO(QDate dia)
    {
        return QString::asprintf("%04d-%02d-%02d", dia.year(), dia.month(), dia.day());
    }

    // A timestamp keeps its exact distance from now; it comes back in UTC,
    // with milliseconds when it had a fraction.
    std::optional<QString> timestamp(QStringView texto, const Deslocamento& d)
    {
        const bool fracao = texto.contains(u'.');
        const std::optional<QDateTime> lido = fracao ? DataISO::comFracao(texto) : DataISO::semFracao(texto);
        if (!lido || !std::isfinite(d.segundos))
            return std::nullopt;
        const QDateTime movido = lido->addMSecs(std::llround(d.segundos * 1000)).toUTC();
        if (!movido.isValid())
            return std::nullopt;
        const QString formato
            = fracao ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
        return movido.toString(formato) + u'Z';
    }

    std::optional<QString> dia(QStringView texto, const Deslocamento& d)
    {
        const std::optional<QDateTime> lido = Formato::dataISO(texto);
        if (!lido)
            return std::nullopt;
        const QDate movido = Fuso::diaEm(*lido).addDays(d.dias);
        if (!movido.isValid())
            return std::nullopt;
        return diaISO(movido);
    }

    std::optional<QString> mes(QStringView texto, const Deslocamento& d)
    {
        const std::optional<QDateTime> lido
            = Formato::dataISO(QString(texto.toString() + QStringLiteral("-01")));
        if (!lido)
            return std::nullopt;
        const QDate movido = Fuso::diaEm(*lido).addMonths(d.meses);
        if (!movido.isValid())
            return std::nullopt;
        return diaISO(movido).left(7);
    }

    std::optional<QString> mesAno(QStringView textoMes, QStringView textoAno, const Deslocamento& d)
    {
        bool okMes = false;
        bool okAno = false;
        const qint64 m = textoMes.toLongLong(&okMes);
        const qint64 a = textoAno.toLongLong(&okAno);
        if (!okMes || !okAno || m < 1 || m > 12)
            return std::nullopt;
        const qint64 t = (2000 + a) * 12 + (m - 1) + d.meses;
        // A month before the year 0 has no two-digit writing.
        if (t < 0)
            return std::nullopt;
        return QString::asprintf("%02d/%02d", int(t % 12 + 1), int((t / 12) % 100));
    }

    std::optional<QString> substituto(const QRegularExpressionMatch& m, const Deslocamento& d)
    {
        if (m.hasCaptured(1))
            return timestamp(m.capturedView(1), d);
        if (m.hasCaptured(2))
            return dia(m.capturedView(2), d);
        if (m.hasCaptured(3))
            return mes(m.capturedView(3), d);
        if (m.hasCaptured(4) && m.hasCaptured(5))
            return mesAno(m.capturedView(4), m.capturedView(5), d);
        return std::nullopt;
    }

} // namespace

QDateTime referencia()
{
    static const QDateTime instante = QDateTime::fromSecsSinceEpoch(1794952800, Qt::UTC);
    return instante;
}

const QRegularExpression& padrao()
{
    static const QRegularExpression expressao(QStringLiteral(
        R"RX("(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(?:\.\d+)?(?:Z|[+-]\d{2}:\d{2}))"|"(\d{4}-\d{2}-\d{2})"|"(\d{4}-\d{2})"|"(\d{2})/(\d{2})")RX"));
    Q_ASSERT(expressao.isValid());
    return expressao;
}

Deslocamento deslocamento(const QDateTime& agora)
{
    if (!agora.isValid())
        return {};
    const QDateTime ref = referencia();
    const QDate diaRef = Fuso::diaEm(ref);
    const QDate diaAgora = Fuso::diaEm(agora);
    Deslocamento d;
    if (diaRef.isValid() && diaAgora.isValid()) {
        d.dias = diaRef.daysTo(diaAgora);
        d.meses = (qint64(diaAgora.year()) - diaRef.year()) * 12 + (diaAgora.month() - diaRef.month());
    }
    d.segundos = double(ref.msecsTo(agora)) / 1000.0;
    return d;
}

QByteArray ajustar(const QByteArray& dados, const QDateTime& agora)
{
    const Deslocamento d = deslocamento(agora);
    if (d == Deslocamento {})
        return dados;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(dados);
    if (utf8.hasError())
        return dados;
    return ajustar(texto, d).toUtf8();
}

QString ajustar(const QString& texto, const Deslocamento& d)
{
    QString saida;
    saida.reserve(texto.size());
    qsizetype depois = 0;
    QRegularExpressionMatchIterator it = padrao().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        saida.append(QStringView(texto).sliced(depois, m.capturedStart() - depois));
        if (const std::optional<QString> novo = substituto(m, d))
            saida.append(u'"' + *novo + u'"');
        else
            saida.append(m.capturedView());
        depois = m.capturedEnd();
    }
    saida.append(QStringView(texto).sliced(depois));
    return saida;
}

} // namespace RelogioDemonstracao
