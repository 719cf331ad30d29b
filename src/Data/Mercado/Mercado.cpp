/*
 * Turns rows of a key/payload table into one snapshot of market figures and works out which
 * closing day they stand for. Rows come in from JSON through the codecs, and `deLinhas` then pairs
 * them with figures by their position in `chaves()`. The update times kept in `atualizados` drive
 * the rest: the newest one gives the closing day when no readable trading day came with the rows,
 * and it is the measure by which a single row counts as late. A lenient payload reader sits inside
 * a strict row reader, while the snapshot has a strict codec of its own.
 */
#include "Mercado/Mercado.h"

#include "Base/DataISO.h"
#include "Base/Fuso.h"
#include "Mercado/CalendarioB3.h"
#include "Formato/Formato.h"

#include <QCoreApplication>

namespace {

const QString& chaveIbovespa()
{
    static const QString k = QStringLiteral("ibov_acum_2026");
    return k;
}

// Gives nothing for an empty map; `fechamento` then has no closing day to return.
std::optional<QDateTime> maisRecente(const QMap<QString, QDateTime>& datas)
{
    std::optional<QDateTime> ultimo;
    for (const QDateTime& d : datas)
        if (!ultimo || d > *ultimo)
            ultimo = d;
    return ultimo;
}

} // namespace

const QStringList& Mercado::chaves()
{
    // `deLinhas` picks each figure by its index here, 0 for `selic` up to 4 for `ibovAno`, so
    // inserting or reordering a key means changing those indexes too.
    static const QStringList k { QStringLiteral("selic_atual"), QStringLiteral("ipca_12m"),
        QStringLiteral("usd_brl"), QStringLiteral("ifix_dy_12m"), chaveIbovespa() };
    return k;
}

Mercado Mercado::deLinhas(const QList<Linha>& linhas)
{
    Mercado m;

    // The first row of a key gives its value, even when that row has none.
    QHash<QString, std::optional<double>> valores;
    for (const Linha& l : linhas)
        if (!valores.contains(l.key))
            valores.insert(l.key, l.payload.valor);
    const auto valor = [&](qsizetype i) { return valores.value(chaves().at(i)); };
    m.selic = valor(0);
    m.ipca12m = valor(1);
    m.dolar = valor(2);
    m.ifixDY = valor(3);
    m.ibovAno = valor(4);

    // Update times of every row, the last readable one of a key winning.
    for (const Linha& l : linhas) {
        // A row with no time, or with one that does not parse, leaves an earlier time of the same
        // key in place. Keys outside `chaves()` are stored too and count in the search for the
        // newest time.
        if (!l.payload.updated_at)
            continue;
        if (auto quando = DataISO::ler(*l.payload.updated_at))
            m.atualizados.insert(l.key, *quando);
    }

    // The trading day comes from the first Ibovespa row only.
    for (const Linha& l : linhas) {
        if (l.key != chaveIbovespa())
            continue;
        if (l.payload.data_pregao && Formato::dataISO(*l.payload.data_pregao))
            m.dataPregao = l.payload.data_pregao;
        // Stops at the first matching row even when its day was unreadable; `dataPregao` then
        // stays empty and `fechamento` falls back on the update times.
        break;
    }
    return m;
}

std::optional<QDateTime> Mercado::fechamento() const
{
    // A trading day from the table is taken as it is, without a calendar test.
    if (dataPregao) {
        if (auto dia = Formato::dataISO(*dataPregao))
            return dia;
    }
    const auto ultimo = maisRecente(atualizados);
    if (!ultimo)
        return std::nullopt;
    // The day's figures are final from 21:00 on; before that they stand for
    // the trading day before.
    const int hora = ultimo->toTimeZone(CalendarioB3::fuso()).time().hour();
    // With no holidays near, Monday 20:59 in São Paulo gives Friday and Monday 21:00 gives Monday.
    // A Saturday gives Friday at either hour, since both calls step back over closed days.
    const QDateTime dia
        = hora < 21 ? CalendarioB3::pregaoAnterior(*ultimo) : CalendarioB3::ultimoPregaoAte(*ultimo);
    if (!dia.isValid())
        return std::nullopt;
    return dia;
}

std::optional<QString> Mercado::rotuloFechamento() const
{
    const auto dia = fechamento();
    if (!dia)
        return std::nullopt;
    const QDate d = Fuso::diaEm(*dia);
    const QString ddMM = QString::asprintf("%02d/%02d", d.day(), d.month());
    return QCoreApplication::translate("Mercado", "Close of %1 \u00b7 BCB and B3").arg(ddMM);
}

std::optional<QDateTime> Mercado::atrasado(const QString& chave, const QTimeZone& calendario) const
{
    const auto linha = atualizados.constFind(chave);
    if (linha == atualizados.cend())
        return std::nullopt;
    // The row found above proves the map is not empty, so `ultimo` holds a value here. Dates are
    // compared, not durations: 23:00 on the 4th is late against 01:00 on the 5th, only two hours
    // later.
    const auto ultimo = maisRecente(atualizados);
    // Whole days in the caller's calendar: the same day is never late.
    if (linha->toTimeZone(calendario).date() < ultimo->toTimeZone(calendario).date())
        return *linha;
    return std::nullopt;
}

namespace Json {

// There is no failing path here, and the row codec relies on that when it takes `.valor()` without
// a test.
Lido<Mercado::Payload> Codec<Mercado::Payload>::ler(const QJsonValue& v)
{
    Mercado::Payload p;
    if (!v.isObject())
        return p;
    const QJsonObject o = v.toObject();
    LeitorCampos leitor(o);
    leitor.leniente("valor", p.valor);
    leitor.leniente("updated_at", p.updated_at);
    leitor.leniente("data_pregao", p.data_pregao);
    return p;
}

Lido<Mercado::Linha> Codec<Mercado::Linha>::ler(const QJsonValue& v)
{
    if (!v.isObject())
        return falha(tipoErrado("object"));
    const QJsonObject o = v.toObject();
    Mercado::Linha linha;
    LeitorCampos leitor(o);
    leitor("key", linha.key);
    if (leitor.erro())
        return falha(*leitor.erro());
    // The key must be there; its value, even null, never fails.
    const QJsonValue payload = o.value(QLatin1String("payload"));
    if (payload.isUndefined())
        return falha(Erro { Erro::Tipo::chaveAusente, QStringLiteral("payload"), {} });
    linha.payload = Codec<Mercado::Payload>::ler(payload).valor();
    return linha;
}

Lido<Mercado> Codec<Mercado>::ler(const QJsonValue& v)
{
    if (!v.isObject())
        return falha(tipoErrado("object"));
    const QJsonObject o = v.toObject();
    Mercado m;
    LeitorCampos leitor(o);
    leitor("selic", m.selic);
    leitor("ipca12m", m.ipca12m);
    leitor("dolar", m.dolar);
    leitor("ifixDY", m.ifixDY);
    leitor("ibovAno", m.ibovAno);
    leitor("dataPregao", m.dataPregao);
    if (leitor.erro())
        return falha(*leitor.erro());
    const QJsonValue valorDatas = o.value(QLatin1String("atualizados"));
    if (valorDatas.isUndefined())
        return falha(Erro { Erro::Tipo::chaveAusente, QStringLiteral("atualizados"), {} });
    if (valorDatas.isNull())
        return falha(Erro { Erro::Tipo::valorAusente, QStringLiteral("atualizados"), {} });
    if (!valorDatas.isObject())
        return falha(tipoErrado("object").dentro(QStringLiteral("atualizados")));
    const QJsonObject datas = valorDatas.toObject();
    for (auto it = datas.constBegin(); it != datas.constEnd(); ++it) {
        // A value that is not text ends as the same empty result as text that does not parse, and
        // one such entry fails the whole snapshot.
        const auto quando = it->isString() ? DataISO::ler(it->toString()) : std::nullopt;
        if (!quando)
            return falha(tipoErrado("ISO 8601 date").dentro(it.key()).dentro(QStringLiteral("atualizados")));
        m.atualizados.insert(it.key(), *quando);
    }
    return m;
}

Lido<QJsonValue> Codec<Mercado>::escrever(const Mercado& m)
{
    EscritorCampos escritor;
    escritor("selic", m.selic);
    escritor("ipca12m", m.ipca12m);
    escritor("dolar", m.dolar);
    escritor("ifixDY", m.ifixDY);
    escritor("ibovAno", m.ibovAno);
    QJsonObject datas;
    for (auto it = m.atualizados.cbegin(); it != m.atualizados.cend(); ++it) {
        if (!it->isValid())
            return falha(Erro { Erro::Tipo::dadosCorrompidos, QStringLiteral("atualizados.") + it.key(),
                QStringLiteral("invalid date") });
        // Written in UTC, so the date part can differ from São Paulo's: 22:00 on the 5th there, at
        // UTC-3, becomes 01:00 on the 6th.
        datas.insert(it.key(), it->toUTC().toString(Qt::ISODateWithMs));
    }
    escritor("dataPregao", m.dataPregao);
    auto objeto = std::move(escritor).concluir();
    if (!objeto)
        return falha(std::move(objeto).erro());
    objeto->insert(QLatin1String("atualizados"), datas); // required: written even when empty
    return QJsonValue(std::move(objeto).valor());
}

} // namespace Json
