/*
 * Writes a session as compact JSON and reads it back, names the account it belongs to, and picks
 * the sign-in providers out of a token. The two storage methods mirror each other: both measure
 * the expiry from referencia(), and daFormaGuardada refuses the whole object rather than return a
 * half-filled session. provedores works on its argument alone and answers an unreadable token with
 * an empty set.
 */
#include "Conta/Sessao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

namespace {

// The stored form counts seconds from this instant, not from 1970.
const QDateTime& referencia()
{
    static const QDateTime r(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return r;
}

// A missing key and a null both mean "no value" and leave `ok` alone; another type clears it. `ok`
// is never set to true here, so one flag can gather the outcome of several calls.
std::optional<QString> textoOpcional(const QJsonObject& o, QLatin1String chave, bool* ok)
{
    const QJsonValue v = o.value(chave);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString()) {
        *ok = false;
        return std::nullopt;
    }
    return v.toString();
}

} // namespace

QString Sessao::conta() const
{
    if (usuarioID && !usuarioID->isEmpty())
        return QStringLiteral("id:") + *usuarioID;
    // Trimmed and case-folded, so that spacing and capitals in the e-mail do not make a second
    // account.
    if (email && !email->trimmed().isEmpty())
        return QStringLiteral("email:") + email->trimmed().toCaseFolded();
    return {};
}

QByteArray Sessao::formaGuardada() const
{
    QJsonObject o;
    o.insert(QLatin1String("tokenAcesso"), tokenAcesso);
    o.insert(QLatin1String("tokenRenovacao"), tokenRenovacao);
    // Dividing by 1000.0 keeps the milliseconds: 1500 ms after the reference is stored as 1.5.
    o.insert(QLatin1String("expiraEm"), double(referencia().msecsTo(expiraEm)) / 1000.0);
    // An absent optional gets no key at all; textoOpcional reads that back as absent.
    if (usuarioID)
        o.insert(QLatin1String("usuarioID"), *usuarioID);
    if (email)
        o.insert(QLatin1String("email"), *email);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Sessao> Sessao::daFormaGuardada(const QByteArray& bytes)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue acesso = o.value(QLatin1String("tokenAcesso"));
    const QJsonValue renovacao = o.value(QLatin1String("tokenRenovacao"));
    const QJsonValue expira = o.value(QLatin1String("expiraEm"));
    if (!acesso.isString() || !renovacao.isString() || !expira.isDouble())
        return std::nullopt;
    const double segundos = expira.toDouble();
    // Beyond a few thousand years the instant means nothing; QDateTime would overflow.
    if (!std::isfinite(segundos) || std::abs(segundos) > 1e11)
        return std::nullopt;

    Sessao s;
    s.tokenAcesso = acesso.toString();
    s.tokenRenovacao = renovacao.toString();
    // Rounded, not truncated: a product that lands just under a whole millisecond would otherwise
    // lose it.
    s.expiraEm = referencia().addMSecs(qint64(std::llround(segundos * 1000.0)));
    bool ok = true;
    s.usuarioID = textoOpcional(o, QLatin1String("usuarioID"), &ok);
    s.email = textoOpcional(o, QLatin1String("email"), &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

QSet<QString> Sessao::provedores(const QString& token)
{
    QStringList pedacos = token.split(u'.', Qt::SkipEmptyParts);
    if (pedacos.size() != 3)
        return {};
    QString meio = pedacos.at(1);
    meio.replace(u'-', u'+').replace(u'_', u'/');
    // Puts back the padding that tokens leave off: 10 characters get two "=", and 12 get none
    // because the outer % 4 turns 4 into 0.
    meio.append(QString((4 - meio.size() % 4) % 4, u'='));

    const auto decodificado
        = QByteArray::fromBase64Encoding(meio.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A character outside Latin-1 turned into "?" above, which the strict decoder refuses.
    if (!decodificado)
        return {};

    const QJsonDocument doc = QJsonDocument::fromJson(*decodificado);
    if (!doc.isObject())
        return {};
    const QJsonValue meta = doc.object().value(QLatin1String("app_metadata"));
    if (!meta.isObject())
        return {};
    const QJsonObject m = meta.toObject();

    QSet<QString> nomes;
    const QJsonValue lista = m.value(QLatin1String("providers"));
    if (lista.isArray()) {
        // One entry that is not text discards the whole list; the single "provider" below is still
        // read.
        const QJsonArray a = lista.toArray();
        bool todosTexto = true;
        for (const QJsonValue& v : a)
            todosTexto = todosTexto && v.isString();
        if (todosTexto)
            for (const QJsonValue& v : a)
                nomes.insert(v.toString());
    }
    const QJsonValue provedor = m.value(QLatin1String("provider"));
    if (provedor.isString())
        nomes.insert(provedor.toString());
    return nomes;
}
