#pragma once

#include "Base/Enumeracao.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// A purchase or sale to register.
struct Movimento {
    class Tipo final : public Enumeracao::ComTexto<Tipo> {
    public:
        enum Caso { compra, venda };
        static constexpr Enumeracao::Tabela<Caso, 2> textos { {
            { compra, u"compra" },
            { venda, u"venda" },
        } };
        using ComTexto::ComTexto;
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
