#include "Base/Padroes.h"

#include "Base/ArquivoPrivado.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace {

// JSON keeps the kinds apart, where INI files turn everything into text.
bool lerJson(QIODevice& dispositivo, QSettings::SettingsMap& mapa)
{
    const QByteArray dados = dispositivo.readAll();
    if (dados.trimmed().isEmpty())
        return true;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(dados, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject objeto = doc.object();
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        mapa.insert(it.key(), it.value().toVariant());
    return true;
}

bool escreverJson(QIODevice& dispositivo, const QSettings::SettingsMap& mapa)
{
    QJsonObject objeto;
    for (auto it = mapa.begin(); it != mapa.end(); ++it)
        objeto.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return dispositivo.write(QJsonDocument(objeto).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format formatoJson()
{
    static const QSettings::Format formato = QSettings::registerFormat(QStringLiteral("json"), lerJson,
                                                                       escreverJson);
    return formato;
}

bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

Padroes::Padroes() = default;

Padroes::Padroes(const QString& arquivo)
{
    // It holds what the user plans to invest: only they may read it. The
    // settings' writer keeps the mode of the file it replaces, so the file
    // exists, owner-only, before the first write.
    ArquivoPrivado::prepararPasta(QFileInfo(arquivo).absolutePath());
    ArquivoPrivado::prepararArquivo(arquivo, true);
    m_arquivo = std::make_unique<QSettings>(arquivo, formatoJson());
}

Padroes::~Padroes()
{
    if (m_arquivo)
        m_arquivo->sync();
}

Padroes& Padroes::padrao()
{
    static Padroes padroes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/dovacarteira/padroes.json"));
    return padroes;
}

QVariant Padroes::ler(const QString& chave) const
{
    return m_arquivo ? m_arquivo->value(chave) : m_memoria.value(chave);
}

void Padroes::gravar(const QString& chave, const QVariant& valor)
{
    if (m_arquivo)
        m_arquivo->setValue(chave, valor);
    else
        m_memoria.insert(chave, valor);
}

bool Padroes::contem(const QString& chave) const
{
    return m_arquivo ? m_arquivo->contains(chave) : m_memoria.contains(chave);
}

std::optional<bool> Padroes::booleano(const QString& chave) const
{
    const QVariant v = ler(chave);
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

std::optional<double> Padroes::numero(const QString& chave) const
{
    const QVariant v = ler(chave);
    if (!ehNumero(v))
        return std::nullopt;
    const double x = v.toDouble();
    if (!std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<qint64> Padroes::inteiro(const QString& chave) const
{
    const QVariant v = ler(chave);
    if (!ehNumero(v))
        return std::nullopt;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double x = v.toDouble();
        // 2^63 is the first double past the range.
        if (!std::isfinite(x) || std::trunc(x) != x || x < -9223372036854775808.0 || x >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<qint64>(x);
    }
    if (v.typeId() == QMetaType::ULongLong && v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return v.toLongLong();
}

std::optional<QString> Padroes::texto(const QString& chave) const
{
    const QVariant v = ler(chave);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> Padroes::textos(const QString& chave) const
{
    const QVariant v = ler(chave);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList lista;
    for (const QVariant& item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        lista.append(item.toString());
    }
    return lista;
}

QStringList Padroes::chaves() const
{
    return m_arquivo ? m_arquivo->allKeys() : m_memoria.keys();
}

void Padroes::definirBooleano(const QString& chave, bool valor)
{
    gravar(chave, QVariant(valor));
}

void Padroes::definirNumero(const QString& chave, double valor)
{
    if (!std::isfinite(valor)) {
        remover(chave);
        return;
    }
    gravar(chave, QVariant(valor));
}

void Padroes::definirInteiro(const QString& chave, qint64 valor)
{
    gravar(chave, QVariant(valor));
}

void Padroes::definirTexto(const QString& chave, const QString& valor)
{
    gravar(chave, QVariant(valor));
}

void Padroes::definirTextos(const QString& chave, const QStringList& valor)
{
    gravar(chave, QVariant(valor));
}

void Padroes::remover(const QString& chave)
{
    if (m_arquivo)
        m_arquivo->remove(chave);
    else
        m_memoria.remove(chave);
}

void Padroes::sincronizar()
{
    if (m_arquivo)
        m_arquivo->sync();
}
