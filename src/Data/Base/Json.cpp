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

namespace {

    // Qt reads a whole number just below −2^63 (down to −2^63 − 1024) as the
    // double −2^63, then stores that, whole and in range, as the integer
    // −2^63: it would read as a valid 64-bit number instead of failing. Each
    // such number is replaced by the next double below −2^63, which stays a
    // double, fails every whole-number read and is within one step of the
    // value for a number read.
    QByteArray semInteiroAbaixoDoLimite(const QByteArray& corpo)
    {
        static constexpr QByteArrayView limite = "9223372036854775808";
        static constexpr QByteArrayView ultimoArredondado = "9223372036854776832";
        QByteArray saida;
        qsizetype copiado = 0;
        const qsizetype n = corpo.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char c = corpo[i];
            if (c == '"') {
                for (++i; i < n && corpo[i] != '"'; ++i)
                    if (corpo[i] == '\\')
                        ++i;
                continue;
            }
            if (c != '-')
                continue;
            qsizetype fim = i + 1;
            while (fim < n && corpo[fim] >= '0' && corpo[fim] <= '9')
                ++fim;
            const QByteArrayView digitos(corpo.constData() + i + 1, fim - i - 1);
            const bool inteiro = fim == n || (corpo[fim] != '.' && corpo[fim] != 'e' && corpo[fim] != 'E');
            // Same length, so the texts compare as the numbers do.
            if (inteiro && digitos.size() == limite.size() && digitos.compare(limite) > 0
                && digitos.compare(ultimoArredondado) <= 0) {
                saida.append(corpo.constData() + copiado, i - copiado);
                saida.append("-9223372036854777856");
                copiado = fim;
            }
            i = fim - 1;
        }
        if (copiado == 0)
            return corpo;
        saida.append(corpo.constData() + copiado, n - copiado);
        return saida;
    }

} // namespace

Lido<QJsonValue> analisar(const QByteArray& bruto)
{
    const QByteArray corpo = semInteiroAbaixoDoLimite(bruto);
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
