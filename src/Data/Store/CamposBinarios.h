#pragma once

#include "Base/Json.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cstring>
#include <optional>
#include <type_traits>

// A compact binary form of the records that list their keys in `campos`:
// the fields in the order the list gives them, no keys, no text to parse.
// It keeps exactly what is in memory, so it only suits a file this program
// writes and reads back itself (the snapshot's first part); the reader
// stops at the first thing out of place and never reads past its bytes.
namespace CamposBinarios {

namespace Detalhe {

template <class T> struct EhOpcional : std::false_type { };
template <class T> struct EhOpcional<std::optional<T>> : std::true_type { };
template <class T> struct EhTolerante : std::false_type { };
template <class T> struct EhTolerante<Json::Tolerante<T>> : std::true_type { };
template <class T> struct EhLista : std::false_type { };
template <class T> struct EhLista<QList<T>> : std::true_type { };
template <class T> struct EhMapa : std::false_type { };
template <class T> struct EhMapa<QMap<QString, T>> : std::true_type { };

} // namespace Detalhe

class Escritor {
public:
    QByteArray dados;

    template <class T> void operator()(const char*, const T& campo) { valor(campo); }
    template <class T> void lista(const char*, const QList<T>& campo) { valor(campo); }
    template <class T> void opcional(const char*, const T& campo) { valor(campo); }
    template <class T> void texto(const char*, const T& campo, qsizetype) { valor(campo); }
    template <class T, class D> void leniente(const char*, const T& campo, D&&) { valor(campo); }
    template <class T> void leniente(const char*, const T& campo) { valor(campo); }

    template <class T> void valor(const T& v)
    {
        using namespace Detalhe;
        if constexpr (std::is_same_v<T, bool>) {
            bruto(quint8(v ? 1 : 0));
        } else if constexpr (std::is_same_v<T, double>) {
            bruto(v);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            bruto(qint64(v));
        } else if constexpr (std::is_same_v<T, QString>) {
            bruto(quint32(v.size()));
            dados.append(reinterpret_cast<const char*>(v.utf16()), v.size() * qsizetype(sizeof(char16_t)));
        } else if constexpr (std::is_same_v<T, Json::TextoOuNumero>) {
            valor(v.texto);
        } else if constexpr (EhOpcional<T>::value) {
            bruto(quint8(v ? 1 : 0));
            if (v)
                valor(*v);
        } else if constexpr (EhTolerante<T>::value) {
            valor(v.wrappedValue());
        } else if constexpr (EhLista<T>::value) {
            bruto(quint32(v.size()));
            for (const auto& item : v)
                valor(item);
        } else if constexpr (EhMapa<T>::value) {
            bruto(quint32(v.size()));
            for (auto it = v.cbegin(); it != v.cend(); ++it) {
                valor(it.key());
                valor(it.value());
            }
        } else {
            T::campos(v, *this);
        }
    }

    template <class T> void bruto(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        dados.append(reinterpret_cast<const char*>(&v), qsizetype(sizeof v));
    }
};

class Leitor {
public:
    Leitor(const char* dados, qsizetype tamanho) : m_p(dados), m_fim(dados + tamanho) { }

    // False once anything was out of place; what was read then is not to be used.
    bool ok() const { return m_ok; }
    bool noFim() const { return m_p == m_fim; }

    template <class T> void operator()(const char*, T& campo) { valor(campo); }
    template <class T> void lista(const char*, QList<T>& campo) { valor(campo); }
    template <class T> void opcional(const char*, T& campo) { valor(campo); }
    // Cut as the JSON reader cuts: the file may not be the one this program wrote.
    template <class T> void texto(const char*, T& campo, qsizetype limite)
    {
        valor(campo);
        Json::cortar(campo, limite);
    }
    template <class T, class D> void leniente(const char*, T& campo, D&&) { valor(campo); }
    template <class T> void leniente(const char*, T& campo) { valor(campo); }

    template <class T> void valor(T& v)
    {
        using namespace Detalhe;
        if (!m_ok)
            return;
        if constexpr (std::is_same_v<T, bool>) {
            quint8 b = 0;
            bruto(b);
            if (b > 1)
                m_ok = false;
            v = b == 1;
        } else if constexpr (std::is_same_v<T, double>) {
            bruto(v);
        } else if constexpr (std::is_integral_v<T>) {
            // No enumeration is read raw: it could hold a value it has no case for.
            qint64 n = 0;
            bruto(n);
            v = T(n);
        } else if constexpr (std::is_same_v<T, QString>) {
            quint32 n = 0;
            bruto(n);
            const qsizetype bytes = qsizetype(n) * qsizetype(sizeof(char16_t));
            if (!m_ok || bytes > m_fim - m_p) {
                m_ok = false;
                return;
            }
            v = QString(qsizetype(n), Qt::Uninitialized);
            std::memcpy(v.data(), m_p, size_t(bytes));
            m_p += bytes;
        } else if constexpr (std::is_same_v<T, Json::TextoOuNumero>) {
            valor(v.texto);
        } else if constexpr (EhOpcional<T>::value) {
            bool tem = false;
            valor(tem);
            if (!m_ok || !tem) {
                v.reset();
                return;
            }
            v.emplace();
            valor(*v);
        } else if constexpr (EhTolerante<T>::value) {
            valor(v.wrappedValue());
        } else if constexpr (EhLista<T>::value) {
            const quint32 n = contagem();
            if (!m_ok)
                return;
            v.clear();
            v.reserve(qsizetype(n));
            for (quint32 i = 0; i < n && m_ok; ++i)
                valor(v.emplace_back());
        } else if constexpr (EhMapa<T>::value) {
            const quint32 n = contagem();
            if (!m_ok)
                return;
            v.clear();
            for (quint32 i = 0; i < n && m_ok; ++i) {
                QString chave;
                valor(chave);
                typename T::mapped_type item {};
                valor(item);
                v.insert(chave, std::move(item));
            }
        } else {
            T::campos(v, *this);
        }
    }

    template <class T> void bruto(T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!m_ok || qsizetype(sizeof v) > m_fim - m_p) {
            m_ok = false;
            return;
        }
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
    }

private:
    // A list's or map's count; every item takes at least a byte, so a count
    // past the bytes left is damage.
    quint32 contagem()
    {
        quint32 n = 0;
        bruto(n);
        if (m_ok && qsizetype(n) > m_fim - m_p)
            m_ok = false;
        return n;
    }

    const char* m_p;
    const char* m_fim;
    bool m_ok = true;
};

} // namespace CamposBinarios
