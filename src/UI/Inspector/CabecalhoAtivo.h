#pragma once

#include "Registros/Ativo.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

// The first section of the asset inspector: the title (the ticker, or the
// name of fixed income, funds and others) with the class tag, a second line
// (name and sector, or the code), and the one figure that matters: the price
// with today's change per share for a listed asset, else the position's
// value with its appreciation since purchase; under it the quote's stamp.
class CabecalhoAtivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CabecalhoAtivo)

public:
    // A change badge: its text and the value that colours and speaks it.
    struct Selo {
        QString texto;
        double valor = 0;
        bool operator==(const Selo&) const = default;
    };

    struct Textos {
        QString titulo;
        QString classe; // the tag
        std::optional<QString> segundaLinha;
        bool segundaEhCodigo = false; // the ticker under a name
        QString numero;
        std::optional<Selo> selo;
        std::optional<QString> legendaSelo; // "today" (always, listed) or "since purchase"
        std::optional<QString> carimbo;
        bool operator==(const Textos&) const = default;
    };

    static Textos textos(const Ativo& ativo, const QDateTime& agora, bool oculto);
    // The subtitle and the sector that are present and not empty, " · " apart.
    static std::optional<QString> linhaNome(const Ativo& ativo);
    // The quote's source and time of a listed asset.
    static std::optional<QString> carimbo(const Ativo& ativo, const QDateTime& agora);
    // Today's change per share; only for a change above −100 % with a price.
    static std::optional<Selo> seloDia(const Ativo& ativo);
    static std::optional<Selo> seloValorizacao(const Ativo& ativo, bool oculto);

    CabecalhoAtivo(const Ativo& ativo, const QDateTime& agora, QWidget* pai = nullptr);

    const Textos& textosAtuais() const { return m_textos; }

private:
    Textos m_textos;
};

// The signals the server attached to a position, high severity first (the
// rest in the order received), each a dot and its text, on a soft `alerta`
// card; read as one element.
class SinaisDoAtivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SinaisDoAtivo)

public:
    // A stable order: "alta" (exactly) before everything else.
    static QList<Sinal> ordenados(const QList<Sinal>& sinais);

    explicit SinaisDoAtivo(const QList<Sinal>& sinais, QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// That the asset no longer trades: the server's headline and detail on a
// soft grey card; read as one element.
class AtivoEncerrado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AtivoEncerrado)

public:
    explicit AtivoEncerrado(const Encerramento& encerrado, QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};
