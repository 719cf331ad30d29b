#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// A purchase or sale to register.
struct Movimento {
    class Tipo final {
    public:
        enum Caso { compra, venda };

        constexpr Tipo(Caso caso) : m_caso(caso) {}
        static std::optional<Tipo> deRawValue(QStringView texto);
        static constexpr std::array<Tipo, 2> todos() { return {compra, venda}; }

        constexpr Caso caso() const { return m_caso; }
        constexpr operator Caso() const { return m_caso; }
        QString rawValue() const;

        friend constexpr bool operator==(Tipo a, Tipo b) { return a.m_caso == b.m_caso; }
        friend constexpr bool operator==(Tipo a, Caso b) { return a.m_caso == b; }

    private:
        Caso m_caso;
    };

    QString ticker;
    Tipo tipo = Tipo::compra;
    double quantidade = 0;
    double preco = 0; // unit price in reais
    QDateTime data;

    bool operator==(const Movimento&) const = default;

    // The body that registers it: the ticker upper-cased, the direction's
    // text, quantity and price as numbers and the São Paulo day of `data`.
    QJsonObject corpo() const;

    // The São Paulo day of an instant as yyyy-MM-dd (request bodies).
    static QString dia(const QDateTime& instante);
    static QString dia(QDate dia_);
};
