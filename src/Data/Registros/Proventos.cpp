/*
 * Reads and writes the dividends answer and gives its events their identities. `ler` fills the
 * record from the key list, fails on a reader error, and only then passes the events to `numerar`,
 * which groups them by `id()`. Since `id()` includes `ocorrencia`, ids taken before the numbering
 * can differ from the final ones.
 */
#include "Registros/Proventos.h"

#include <QHash>

#include <algorithm>
#include <charconv>

namespace {

// The shortest decimal text that reads back as the same double, always with a
// fraction or an exponent: 0.0, 70.0, 0.35, 1e+16.
QString textoNumero(double valor)
{
    char buffer[64];
    const auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, valor);
    if (erro != std::errc())
        return QString::number(valor, 'g', 17);
    QString texto = QString::fromLatin1(buffer, fim - buffer);
    // The letters n and i catch "nan" and "inf", which must not gain a fraction; 70 is printed as
    // "70" and does gain one.
    const bool inteiro = std::find_if(buffer, fim, [](char c) {
        return c == '.' || c == 'e' || c == 'n' || c == 'i';
    }) == fim;
    if (inteiro)
        texto += QLatin1String(".0");
    return texto;
}

} // namespace

QString EventoProvento::id() const
{
    // The first date present wins, even if its text is empty.
    const QString pagamento = data_pagto.value_or(data_pagamento.value_or(data_com.value_or(QString())));
    QString base = ticker.value_or(QStringLiteral("?")) + u'|' + pagamento + u'|'
        + data_com.value_or(QString()) + u'|' + tipo.value_or(QString()) + u'|' + status.value_or(QString())
        + u'|' + textoNumero(valor_cota.value_or(0)) + u'|' + textoNumero(valor_total.value_or(0));
    if (ocorrencia && *ocorrencia >= 1)
        base += u'#' + QString::number(*ocorrencia);
    return base;
}

QList<EventoProvento> ProventosResposta::numerar(QList<EventoProvento> eventos)
{
    QHash<QString, qint64> vistos;
    for (EventoProvento& evento : eventos) {
        // Cleared before `id()` is called, or a leftover number would put equal events in
        // different groups.
        evento.ocorrencia.reset();
        // Three equal events meet the counts 0, 1 and 2: the first keeps the plain id, the others
        // end in "#1" and "#2".
        qint64& n = vistos[evento.id()];
        if (n >= 1)
            evento.ocorrencia = n;
        ++n;
    }
    return eventos;
}

namespace Json {

Lido<ProventosResposta> Codec<ProventosResposta>::ler(const QJsonValue& v)
{
    if (!v.isObject())
        return falha(tipoErrado("object"));
    const QJsonObject objeto = v.toObject();
    LeitorCampos leitor(objeto);
    ProventosResposta resposta;
    ProventosResposta::campos(resposta, leitor);
    if (leitor.erro())
        return falha(*leitor.erro());
    resposta.eventos = ProventosResposta::numerar(std::move(resposta.eventos));
    return resposta;
}

Lido<QJsonValue> Codec<ProventosResposta>::escrever(const ProventosResposta& r)
{
    EscritorCampos escritor;
    ProventosResposta::campos(r, escritor);
    auto objeto = std::move(escritor).concluir();
    if (!objeto)
        return falha(std::move(objeto).erro());
    return QJsonValue(std::move(objeto).valor());
}

} // namespace Json
