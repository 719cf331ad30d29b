#include "Base/Json.h"

#include <QJsonDocument>
#include <QVariant>

#include <cmath>

namespace Json {

QString Erro::mensagem() const
{
    const QString onde = caminho.isEmpty() ? QStringLiteral("the top level") : caminho;
    switch (tipo) {
    case Tipo::chaveAusente:
        return QStringLiteral("Key not found: %1").arg(onde);
    case Tipo::valorAusente:
        return QStringLiteral("Value not found at %1").arg(onde);
    case Tipo::tipoErrado:
        return QStringLiteral("Type mismatch at %1: expected %2").arg(onde, detalhe);
    case Tipo::dadosCorrompidos:
        return QStringLiteral("Data corrupted at %1: %2").arg(onde, detalhe);
    case Tipo::numeroNaoFinito:
        return QStringLiteral("Number that is not finite at %1").arg(onde);
    }
    return {};
}

Erro& Erro::dentro(const QString& segmento)
{
    if (caminho.isEmpty())
        caminho = segmento;
    else if (caminho.startsWith(u'['))
        caminho = segmento + caminho;
    else
        caminho = segmento + u'.' + caminho;
    return *this;
}

Erro& Erro::dentro(qsizetype indice)
{
    const QString segmento = u'[' + QString::number(indice) + u']';
    if (caminho.isEmpty() || caminho.startsWith(u'['))
        caminho = segmento + caminho;
    else
        caminho = segmento + u'.' + caminho;
    return *this;
}

Erro tipoErrado(const char* esperado)
{
    return Erro{Erro::Tipo::tipoErrado, {}, QString::fromLatin1(esperado)};
}

std::optional<qint64> inteiro(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const QVariant var = v.toVariant();
    if (var.typeId() == QMetaType::LongLong)
        return var.toLongLong();
    // A double with no fraction inside the 64-bit range counts as whole too.
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d)
        return std::nullopt;
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(d);
}

Lido<QString> Codec<QString>::ler(const QJsonValue& v)
{
    if (!v.isString())
        return falha(tipoErrado("string"));
    return v.toString();
}

Lido<double> Codec<double>::ler(const QJsonValue& v)
{
    if (!v.isDouble())
        return falha(tipoErrado("number"));
    return v.toDouble();
}

Lido<QJsonValue> Codec<double>::escrever(double d)
{
    // QJsonValue would silently turn these into null.
    if (!std::isfinite(d))
        return falha(Erro{Erro::Tipo::numeroNaoFinito, {}, {}});
    return QJsonValue(d);
}

Lido<qint64> Codec<qint64>::ler(const QJsonValue& v)
{
    if (auto n = inteiro(v))
        return *n;
    return falha(tipoErrado("whole number"));
}

Lido<bool> Codec<bool>::ler(const QJsonValue& v)
{
    if (!v.isBool())
        return falha(tipoErrado("boolean"));
    return v.toBool();
}

Lido<TextoOuNumero> Codec<TextoOuNumero>::ler(const QJsonValue& v)
{
    if (auto n = inteiro(v))
        return TextoOuNumero{QString::number(*n)};
    if (v.isString())
        return TextoOuNumero{v.toString()};
    return falha(tipoErrado("string or whole number"));
}

Lido<QJsonValue> analisar(const QByteArray& corpo)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error == QJsonParseError::NoError) {
        if (doc.isObject())
            return QJsonValue(doc.object());
        return QJsonValue(doc.array());
    }
    // A scalar or null at the top: read it as the only item of an array.
    QByteArray embrulhado;
    embrulhado.reserve(corpo.size() + 2);
    embrulhado.append('[').append(corpo).append(']');
    QJsonParseError erro2{};
    const QJsonDocument doc2 = QJsonDocument::fromJson(embrulhado, &erro2);
    if (erro2.error == QJsonParseError::NoError && doc2.isArray() && doc2.array().size() == 1) {
        const QJsonValue v = doc2.array().at(0);
        if (!v.isObject() && !v.isArray())
            return v;
    }
    return falha(Erro{Erro::Tipo::dadosCorrompidos, {},
                      QStringLiteral("%1 at offset %2").arg(erro.errorString()).arg(erro.offset)});
}

QByteArray texto(const QJsonValue& valor)
{
    if (valor.isObject())
        return QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact);
    if (valor.isArray())
        return QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact);
    // Scalars: write them inside an array and cut the brackets off.
    QByteArray s = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    return s.mid(1, s.size() - 2);
}

} // namespace Json
