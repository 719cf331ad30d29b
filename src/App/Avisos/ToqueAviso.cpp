/*
 * Converts an alert to the text map its notification carries and reads that map back after a
 * click. Both directions must use the same keys. Ids are written as text and come back as text,
 * and an empty text reads back as absent.
 */
#include "Avisos/ToqueAviso.h"

#include "Avisos/Avisos.h"

#include <QMetaType>

QMap<QString, QString> ToqueAviso::userInfo(const AvisoConta& aviso)
{
    QMap<QString, QString> mapa;
    mapa.insert(QStringLiteral("aviso_id"), aviso.id);
    mapa.insert(QStringLiteral("destino"), Avisos::destino(aviso).rawValue());
    // Without a route the map has just the alert's id and its destination.
    if (!aviso.rota)
        return mapa;
    const AvisoConta::Rota& r = *aviso.rota;
    if (r.ticker)
        mapa.insert(QStringLiteral("ticker"), *r.ticker);
    if (r.evento_id)
        mapa.insert(QStringLiteral("evento_id"), r.evento_id->texto);
    if (r.artigo_id)
        mapa.insert(QStringLiteral("artigo_id"), r.artigo_id->texto);
    if (r.card)
        mapa.insert(QStringLiteral("card"), *r.card);
    if (r.ativo_id)
        mapa.insert(QStringLiteral("ativo_id"), r.ativo_id->texto);
    return mapa;
}

ToqueAviso ToqueAviso::deUserInfo(const QVariantMap& userInfo)
{
    auto texto = [&](const char* chave) -> std::optional<QString> {
        // A missing key yields an invalid QVariant, whose type is not QString, so it is turned
        // away by the same check as a number or a list.
        const QVariant v = userInfo.value(QString::fromLatin1(chave));
        if (v.metaType() != QMetaType::fromType<QString>())
            return std::nullopt;
        QString s = v.toString();
        if (s.isEmpty())
            return std::nullopt;
        return s;
    };
    auto id = [&](const char* chave) -> std::optional<Json::TextoOuNumero> {
        if (auto t = texto(chave))
            return Json::TextoOuNumero { *t };
        return std::nullopt;
    };
    ToqueAviso toque;
    toque.avisoId = texto("aviso_id");
    toque.rota.destino = texto("destino");
    toque.rota.ticker = texto("ticker");
    toque.rota.evento_id = id("evento_id");
    toque.rota.artigo_id = id("artigo_id");
    toque.rota.card = texto("card");
    toque.rota.ativo_id = id("ativo_id");
    return toque;
}

ToqueAviso ToqueAviso::deUserInfo(const QMap<QString, QString>& userInfo)
{
    // Copied into variants so that both overloads share one reader; the values are QStrings and
    // pass its type check.
    QVariantMap mapa;
    for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it)
        mapa.insert(it.key(), it.value());
    return deUserInfo(mapa);
}
