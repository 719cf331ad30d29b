#pragma once

#include "Base/Resultado.h"
#include "Base/Texto.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <optional>

// Reading and writing of the backend's JSON records.
//
// A record declares its keys once, in a static `campos(self, visitor)`, and the
// same list drives reading, writing and so keeps them in step. The field's type
// says how it is read:
//   T                 required: missing, null or another kind fails the record
//   std::optional<T>  optional: missing or null is empty, another kind fails
//   Tolerante<T>      wrapped: anything wrong only empties the field
// and three explicit modes stand beside them: `v.lista(key, field)` (bad items
// dropped), `v.leniente(key, field, default)` (anything wrong gives the
// default) and `v.opcional(key, field)` (a list or map read as optional, empty
// when missing or null, always written). A text that reaches the screen is
// read with `v.texto(key, field, limit)`: as its type says, then cut to at
// most `limit` user-perceived characters (`Texto::Limite`). Writers leave out
// empty fields, never write null, and refuse non-finite numbers.
namespace Json {

struct Erro {
    enum class Tipo {
        chaveAusente,     // key not found
        valorAusente,     // JSON null where a value is required
        tipoErrado,       // value of another kind
        dadosCorrompidos, // not JSON at all, or not the shape expected
        numeroNaoFinito,  // NaN or infinity on its way out
    };

    Tipo tipo = Tipo::dadosCorrompidos;
    QString caminho; // where, as in ativos[3].qtd
    QString detalhe;

    // English text for logs of the caller's own error values and for tests.
    QString mensagem() const;

    // Prefixes the path with the segment the error passed through.
    Erro& dentro(const QString& segmento);
    Erro& dentro(qsizetype indice);

    bool operator==(const Erro&) const = default;
};

template <class T>
using Lido = Resultado<T, Erro>;

Erro tipoErrado(const char* esperado);

// A field that empties itself instead of failing its record. Reads like the
// std::optional it holds.
template <class T>
class Tolerante {
public:
    Tolerante() = default;
    Tolerante(std::nullopt_t) {}
    Tolerante(const T& v) : m_valor(v) {}
    Tolerante(T&& v) : m_valor(std::move(v)) {}
    Tolerante(std::optional<T> o) : m_valor(std::move(o)) {}

    const std::optional<T>& wrappedValue() const { return m_valor; }
    std::optional<T>& wrappedValue() { return m_valor; }
    operator const std::optional<T>&() const { return m_valor; }

    bool has_value() const { return m_valor.has_value(); }
    explicit operator bool() const { return m_valor.has_value(); }
    const T& operator*() const& { return *m_valor; }
    T& operator*() & { return *m_valor; }
    const T* operator->() const { return &*m_valor; }
    T* operator->() { return &*m_valor; }
    const T& value() const { return m_valor.value(); }
    template <class U>
    T value_or(U&& u) const
    {
        return m_valor.value_or(std::forward<U>(u));
    }
    void reset() { m_valor.reset(); }

    friend bool operator==(const Tolerante&, const Tolerante&) = default;
    friend bool operator==(const Tolerante& a, const std::optional<T>& b) { return a.m_valor == b; }
    template <class U>
        requires(!std::is_same_v<U, Tolerante> && !std::is_same_v<U, std::optional<T>>
                 && !std::is_same_v<U, std::nullopt_t>
                 && requires(const T& t, const U& u) { static_cast<bool>(t == u); })
    friend bool operator==(const Tolerante& a, const U& b)
    {
        return a.m_valor && *a.m_valor == b;
    }
    friend bool operator==(const Tolerante& a, std::nullopt_t) { return !a.m_valor; }

private:
    std::optional<T> m_valor;
};

// One item of a lenient list: empty when the item did not read.
template <class T>
struct Talvez {
    std::optional<T> valor;
};

// An identifier sent sometimes as a string and sometimes as a number.
struct TextoOuNumero {
    QString texto;
    bool operator==(const TextoOuNumero&) const = default;
};

inline size_t qHash(const TextoOuNumero& t, size_t seed = 0)
{
    return ::qHash(t.texto, seed);
}

template <class T>
struct Codec; // ler(const QJsonValue&) -> Lido<T>; escrever(const T&) -> Lido<QJsonValue>

// Whole number within the 64-bit range (3.0 and 1e2 count as whole).
std::optional<qint64> inteiro(const QJsonValue& v);

template <>
struct Codec<QString> {
    static Lido<QString> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(const QString& s) { return QJsonValue(s); }
};

template <>
struct Codec<double> {
    static Lido<double> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(double d);
};

template <>
struct Codec<qint64> {
    static Lido<qint64> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(qint64 n) { return QJsonValue(n); }
};

template <>
struct Codec<bool> {
    static Lido<bool> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(bool b) { return QJsonValue(b); }
};

template <>
struct Codec<TextoOuNumero> {
    static Lido<TextoOuNumero> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(const TextoOuNumero& t) { return QJsonValue(t.texto); }
};

template <class T>
struct Codec<QList<T>> {
    static Lido<QList<T>> ler(const QJsonValue& v)
    {
        if (!v.isArray())
            return falha(tipoErrado("array"));
        const QJsonArray a = v.toArray();
        QList<T> saida;
        saida.reserve(a.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            auto item = Codec<T>::ler(a.at(i));
            if (!item)
                return falha(std::move(item).erro().dentro(i));
            saida.append(std::move(item).valor());
        }
        return saida;
    }

    static Lido<QJsonValue> escrever(const QList<T>& lista)
    {
        QJsonArray a;
        for (qsizetype i = 0; i < lista.size(); ++i) {
            auto item = Codec<T>::escrever(lista.at(i));
            if (!item)
                return falha(std::move(item).erro().dentro(i));
            a.append(std::move(item).valor());
        }
        return QJsonValue(a);
    }
};

// A JSON object whose values are all T; one bad value fails the whole map.
template <class T>
struct Codec<QMap<QString, T>> {
    static Lido<QMap<QString, T>> ler(const QJsonValue& v)
    {
        if (!v.isObject())
            return falha(tipoErrado("object"));
        const QJsonObject o = v.toObject();
        QMap<QString, T> saida;
        for (auto it = o.begin(); it != o.end(); ++it) {
            auto item = Codec<T>::ler(it.value());
            if (!item)
                return falha(std::move(item).erro().dentro(it.key()));
            saida.insert(it.key(), std::move(item).valor());
        }
        return saida;
    }

    static Lido<QJsonValue> escrever(const QMap<QString, T>& mapa)
    {
        QJsonObject o;
        for (auto it = mapa.begin(); it != mapa.end(); ++it) {
            auto item = Codec<T>::escrever(it.value());
            if (!item)
                return falha(std::move(item).erro().dentro(it.key()));
            o.insert(it.key(), std::move(item).valor());
        }
        return QJsonValue(o);
    }
};

// A value that may be JSON null: a whole answer that the server may send as
// null, or the items of a list that keeps its gaps. Null is written for empty.
template <class T>
struct Codec<std::optional<T>> {
    static Lido<std::optional<T>> ler(const QJsonValue& v)
    {
        if (v.isNull())
            return std::optional<T>{};
        auto lido = Codec<T>::ler(v);
        if (!lido)
            return falha(std::move(lido).erro());
        return std::optional<T>(std::move(lido).valor());
    }

    static Lido<QJsonValue> escrever(const std::optional<T>& o)
    {
        if (!o)
            return QJsonValue(QJsonValue::Null);
        return Codec<T>::escrever(*o);
    }
};

template <class T>
struct Codec<Talvez<T>> {
    static Lido<Talvez<T>> ler(const QJsonValue& v)
    {
        auto item = Codec<T>::ler(v);
        if (!item)
            return Talvez<T>{};
        return Talvez<T>{std::move(item).valor()};
    }
};

template <class T>
QList<T> lista(const QJsonObject& objeto, const char* chave);

// Cuts a text read, in whatever wrapper it came: a text, an optional one, a
// tolerant one or a list of texts.
inline void cortar(QString& texto, qsizetype limite)
{
    if (texto.size() > limite)
        texto = Texto::cortado(texto, limite);
}
inline void cortar(QList<QString>& textos, qsizetype limite)
{
    for (QString& t : textos)
        cortar(t, limite);
}
template <class T>
void cortar(std::optional<T>& campo, qsizetype limite)
{
    if (campo)
        cortar(*campo, limite);
}
template <class T>
void cortar(Tolerante<T>& campo, qsizetype limite)
{
    cortar(campo.wrappedValue(), limite);
}

// Reads the fields of one JSON object; the first failure sticks.
class LeitorCampos {
public:
    explicit LeitorCampos(const QJsonObject& objeto) : m_objeto(objeto) {}

    // required
    template <class T>
    void operator()(const char* chave, T& campo)
    {
        if (m_erro)
            return;
        const QJsonValue v = m_objeto.value(QLatin1String(chave));
        if (v.isUndefined())
            return falhar(Erro{Erro::Tipo::chaveAusente, QString::fromLatin1(chave), {}});
        if (v.isNull())
            return falhar(Erro{Erro::Tipo::valorAusente, QString::fromLatin1(chave), {}});
        auto lido = Codec<T>::ler(v);
        if (!lido)
            return falhar(std::move(lido).erro().dentro(QString::fromLatin1(chave)));
        campo = std::move(lido).valor();
    }

    // optional
    template <class T>
    void operator()(const char* chave, std::optional<T>& campo)
    {
        if (m_erro)
            return;
        const QJsonValue v = m_objeto.value(QLatin1String(chave));
        if (v.isUndefined() || v.isNull()) {
            campo.reset();
            return;
        }
        auto lido = Codec<T>::ler(v);
        if (!lido)
            return falhar(std::move(lido).erro().dentro(QString::fromLatin1(chave)));
        campo = std::move(lido).valor();
    }

    // wrapped
    template <class T>
    void operator()(const char* chave, Tolerante<T>& campo)
    {
        campo.reset();
        const QJsonValue v = m_objeto.value(QLatin1String(chave));
        if (v.isUndefined() || v.isNull())
            return;
        auto lido = Codec<T>::ler(v);
        if (lido)
            campo = std::move(lido).valor();
    }

    // optional with an empty default: missing or null gives T{}, another kind
    // fails the record (a list or map that the record always holds)
    template <class T>
    void opcional(const char* chave, T& campo)
    {
        std::optional<T> lido;
        (*this)(chave, lido);
        campo = std::move(lido).value_or(T{});
    }

    // lenient list: bad items are dropped, anything but an array is empty
    template <class T>
    void lista(const char* chave, QList<T>& campo)
    {
        campo = Json::lista<T>(m_objeto, chave);
    }

    // a text that is shown: read as its type says, then cut to `limite`
    template <class T>
    void texto(const char* chave, T& campo, qsizetype limite)
    {
        (*this)(chave, campo);
        Json::cortar(campo, limite);
    }

    // lenient: anything wrong gives the default
    template <class T, class D>
    void leniente(const char* chave, T& campo, D&& padrao)
    {
        const QJsonValue v = m_objeto.value(QLatin1String(chave));
        if (!v.isUndefined() && !v.isNull()) {
            auto lido = Codec<T>::ler(v);
            if (lido) {
                campo = std::move(lido).valor();
                return;
            }
        }
        campo = std::forward<D>(padrao);
    }
    template <class T>
    void leniente(const char* chave, std::optional<T>& campo)
    {
        campo.reset();
        const QJsonValue v = m_objeto.value(QLatin1String(chave));
        if (v.isUndefined() || v.isNull())
            return;
        if (auto lido = Codec<T>::ler(v))
            campo = std::move(lido).valor();
    }

    const std::optional<Erro>& erro() const { return m_erro; }
    const QJsonObject& objeto() const { return m_objeto; }

private:
    void falhar(Erro e) { m_erro = std::move(e); }

    const QJsonObject& m_objeto;
    std::optional<Erro> m_erro;
};

// The list reader: the items that read, in order; never fails.
template <class T>
QList<T> lista(const QJsonObject& objeto, const char* chave)
{
    const QJsonValue v = objeto.value(QLatin1String(chave));
    QList<T> saida;
    if (!v.isArray())
        return saida;
    const QJsonArray a = v.toArray();
    saida.reserve(a.size());
    for (const QJsonValue& item : a) {
        Talvez<T> t = Codec<Talvez<T>>::ler(item).valor();
        if (t.valor)
            saida.append(std::move(*t.valor));
    }
    return saida;
}

// Writes the fields of one record into a JSON object.
class EscritorCampos {
public:
    template <class T>
    void operator()(const char* chave, const T& campo)
    {
        por(chave, Codec<T>::escrever(campo));
    }

    template <class T>
    void operator()(const char* chave, const std::optional<T>& campo)
    {
        if (campo)
            por(chave, Codec<T>::escrever(*campo));
    }

    template <class T>
    void operator()(const char* chave, const Tolerante<T>& campo)
    {
        if (campo)
            por(chave, Codec<T>::escrever(*campo));
    }

    template <class T>
    void lista(const char* chave, const QList<T>& campo)
    {
        por(chave, Codec<QList<T>>::escrever(campo));
    }

    // always written, empty or not
    template <class T>
    void opcional(const char* chave, const T& campo)
    {
        (*this)(chave, campo);
    }

    template <class T>
    void texto(const char* chave, const T& campo, qsizetype)
    {
        (*this)(chave, campo);
    }

    template <class T, class D>
    void leniente(const char* chave, const T& campo, D&&)
    {
        (*this)(chave, campo);
    }
    template <class T>
    void leniente(const char* chave, const T& campo)
    {
        (*this)(chave, campo);
    }

    // A key written with JSON null: only request bodies clear values so.
    void nulo(const char* chave) { m_objeto.insert(QLatin1String(chave), QJsonValue::Null); }

    Lido<QJsonObject> concluir() &&
    {
        if (m_erro)
            return falha(std::move(*m_erro));
        return std::move(m_objeto);
    }

private:
    void por(const char* chave, Lido<QJsonValue> valor)
    {
        if (m_erro)
            return;
        if (!valor) {
            m_erro = std::move(valor).erro().dentro(QString::fromLatin1(chave));
            return;
        }
        m_objeto.insert(QLatin1String(chave), std::move(valor).valor());
    }

    QJsonObject m_objeto;
    std::optional<Erro> m_erro;
};

// Records that list their keys in `campos` read and write through it.
template <class T>
concept ComCampos = requires(T& r, const T& c, LeitorCampos& l, EscritorCampos& e) {
    T::campos(r, l);
    T::campos(c, e);
};

template <ComCampos T>
struct Codec<T> {
    static Lido<T> ler(const QJsonValue& v)
    {
        if (!v.isObject())
            return falha(tipoErrado("object"));
        const QJsonObject o = v.toObject();
        LeitorCampos leitor(o);
        T registro{};
        T::campos(registro, leitor);
        if (leitor.erro())
            return falha(*leitor.erro());
        return registro;
    }

    static Lido<QJsonValue> escrever(const T& registro)
    {
        EscritorCampos escritor;
        T::campos(registro, escritor);
        auto objeto = std::move(escritor).concluir();
        if (!objeto)
            return falha(std::move(objeto).erro());
        return QJsonValue(std::move(objeto).valor());
    }
};

// Parses a body whatever its top-level value: an object, an array, a scalar
// or a bare null (which QJsonDocument alone refuses).
Lido<QJsonValue> analisar(const QByteArray& corpo);

template <class T>
Lido<T> ler(const QJsonValue& v)
{
    return Codec<T>::ler(v);
}

template <class T>
Lido<T> decodificar(const QByteArray& corpo)
{
    auto valor = analisar(corpo);
    if (!valor)
        return falha(std::move(valor).erro());
    return Codec<T>::ler(valor.valor());
}

template <class T>
Lido<QJsonValue> escrever(const T& valor)
{
    return Codec<T>::escrever(valor);
}

// Compact JSON text of an object or array.
QByteArray texto(const QJsonValue& valor);

template <class T>
Lido<QByteArray> codificar(const T& valor)
{
    auto v = Codec<T>::escrever(valor);
    if (!v)
        return falha(std::move(v).erro());
    return texto(v.valor());
}

} // namespace Json
