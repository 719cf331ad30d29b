/*
 * Keeps settings in an in-memory map and, when the store has a file, mirrors the whole map to it
 * as JSON. Typed getters check the kind of the stored QVariant before converting it, and setters
 * change the map and mark it as pending. A zero-delay timer then hands a serialized snapshot to a
 * shared writer, which a pool thread runs, while sincronizar and the destructor do that work on
 * the calling thread. The map and the pending flag have no lock, so calls on one store belong to a
 * single thread, whose event loop must run for the timed writes.
 */
#include "Base/Padroes.h"

#include "Base/ArquivoPrivado.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <optional>
#include <utility>

// The file and the latest bytes meant for it. Writes take `escrita`, so two
// never overlap, and each writes the newest bytes handed over: whichever
// task runs last, the file ends with the last values. Handing bytes over
// takes only `mutex`, never waiting for a write.
struct Padroes::Gravacao {
    QString arquivo;
    QMutex escrita;
    QMutex mutex;
    std::optional<QByteArray> bytes;

    void escrever()
    {
        // Taken before `mutex` and held through the disk write; entregar releases `mutex` before
        // calling here, so the two locks cannot deadlock.
        const QMutexLocker escrevendo(&escrita);
        QByteArray dados;
        {
            const QMutexLocker trava(&mutex);
            if (!bytes)
                return;
            // Taking the bytes leaves the slot empty. If two tasks are queued and the first picks
            // up the newer snapshot, the second finds nothing and returns without touching the
            // file.
            dados = *std::exchange(bytes, std::nullopt);
        }
        ArquivoPrivado::substituir(arquivo, dados);
    }
};

namespace {

// JSON keeps the kinds apart, where INI files turn everything into text.
QVariantMap lerJson(const QByteArray& dados)
{
    QVariantMap mapa;
    if (dados.trimmed().isEmpty())
        return mapa;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(dados, &erro);
    // Malformed JSON, or a top level that is not an object, gives an empty map just as an empty
    // file does, so loading never reports an error.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return mapa;
    const QJsonObject objeto = doc.object();
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        mapa.insert(it.key(), it.value().toVariant());
    return mapa;
}

QByteArray escreverJson(const QVariantMap& mapa)
{
    QJsonObject objeto;
    for (auto it = mapa.begin(); it != mapa.end(); ++it)
        objeto.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return QJsonDocument(objeto).toJson(QJsonDocument::Indented);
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

// Leaves m_gravacao null, which is how mudou, sincronizar and the destructor recognize a store
// without a file.
Padroes::Padroes() = default;

Padroes::Padroes(const QString& arquivo)
    : m_gravacao(std::make_shared<Gravacao>()), m_contexto(std::make_unique<QObject>())
{
    // It holds what the user plans to invest: only they may read it. The
    // file exists, owner-only, before the first write.
    ArquivoPrivado::prepararPasta(QFileInfo(arquivo).absolutePath());
    ArquivoPrivado::prepararArquivo(arquivo, true);
    m_gravacao->arquivo = arquivo;
    // A larger file is not this program's: read as empty.
    constexpr qint64 maximo = 16 * 1024 * 1024;
    if (const std::optional<QByteArray> dados = ArquivoPrivado::ler(arquivo, maximo);
        dados && dados->size() <= maximo)
        m_memoria = lerJson(*dados);
}

Padroes::~Padroes()
{
    // A pending change exists only in m_memoria, so it is serialized and written here. Otherwise a
    // worker may still hold or be writing the last snapshot: escrever waits for `escrita`, then
    // writes whatever is left. The timer's lambda uses `this`, but dies with m_contexto.
    if (m_pendente)
        entregar(true);
    else if (m_gravacao)
        m_gravacao->escrever(); // what a worker has not written yet
}

Padroes& Padroes::padrao()
{
    static Padroes padroes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/dovacarteira/padroes.json"));
    return padroes;
}

QVariant Padroes::ler(const QString& chave) const
{
    return m_memoria.value(chave);
}

void Padroes::gravar(const QString& chave, const QVariant& valor)
{
    m_memoria.insert(chave, valor);
    mudou();
}

void Padroes::mudou()
{
    if (!m_gravacao || m_pendente)
        return;
    // Further changes before the timer fires return early above, so ten setters in a row cost one
    // serialization, taken after the last of them.
    m_pendente = true;
    // Once per turn of the event loop, whatever changed in it.
    QTimer::singleShot(0, m_contexto.get(), [this] {
        // sincronizar may have delivered the change already and cleared the flag, leaving this
        // timer nothing to do.
        if (m_pendente)
            entregar(false);
    });
}

void Padroes::entregar(bool agora)
{
    m_pendente = false;
    {
        const QMutexLocker trava(&m_gravacao->mutex);
        m_gravacao->bytes = escreverJson(m_memoria);
    }
    if (agora) {
        m_gravacao->escrever();
        return;
    }
    // The task holds its own reference to the writer and not to the store, so it stays valid if
    // the store is destroyed first.
    QThreadPool::globalInstance()->start([gravacao = m_gravacao] { gravacao->escrever(); });
}

bool Padroes::contem(const QString& chave) const
{
    return m_memoria.contains(chave);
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
        // The range is checked before the cast, which is undefined for a double that does not fit.
        // 3.0 gives 3, 2.5 is absent because trunc gives 2, and -2^63 is still accepted.
        const double x = v.toDouble();
        // 2^63 is the first double past the range.
        if (!std::isfinite(x) || std::trunc(x) != x || x < -9223372036854775808.0 || x >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<qint64>(x);
    }
    // Without this check, an unsigned value above the signed maximum would wrap to a negative
    // number in toLongLong.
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
    // A list set in this run is still a QStringList, while one loaded from JSON arrives as a
    // QVariantList, so both forms are accepted. In the second, one member that is not text makes
    // the whole list absent; an empty list stays a present, empty value.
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
    return m_memoria.keys();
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
    // Removing a key that is not there changes nothing and schedules no write.
    if (m_memoria.remove(chave) > 0)
        mudou();
}

void Padroes::sincronizar()
{
    // Serializes and writes even when no change is pending, which also waits out a worker's write
    // in progress.
    if (m_gravacao)
        entregar(true);
}
