#pragma once

#include "Registros/Ativo.h"
#include "Registros/Carteira.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Which trading day the day figures refer to and how fresh the quotes are,
// from the quote status of the portfolio answer and the current instant. A
// value: the views build a new one on every render, and the same answer can
// read differently once the São Paulo day has changed.
class RotuloDia final {
public:
    class Estado final {
    public:
        enum Caso { pregao, previa, fechamento, anterior };

        constexpr Estado(Caso caso) : m_caso(caso) { }

        static std::optional<Estado> deRawValue(QStringView texto);
        static constexpr std::array<Estado, 4> todos() { return { pregao, previa, fechamento, anterior }; }

        constexpr Caso caso() const { return m_caso; }
        constexpr operator Caso() const { return m_caso; }
        QString rawValue() const;

        friend constexpr bool operator==(Estado a, Estado b) { return a.m_caso == b.m_caso; }
        friend constexpr bool operator==(Estado a, Caso b) { return a.m_caso == b; }
        friend size_t qHash(Estado e, size_t seed = 0) { return ::qHash(int(e.m_caso), seed); }

    private:
        Caso m_caso;
    };

    RotuloDia() = default;
    RotuloDia(const std::optional<CotacoesCarteira>& cotacoes, const QDateTime& agora);

    // Absent when the answer has no state this program knows.
    std::optional<Estado> estado;
    // The session day the server named, as its first instant in São Paulo.
    std::optional<QDateTime> dataPregao;
    // The last quote; only while the session is running (`pregao`).
    std::optional<QDateTime> cotadoEm;

    bool operator==(const RotuloDia&) const = default;

    QString titulo() const; // "Today", "On the 05/03 session"
    QString sufixo() const; // for running text: "today", "on the 05/03 session"
    std::optional<QString> detalhe() const; // the quote delay or "Close"
    QString linha() const; // titulo · detalhe
    QString curto() const; // titulo · quote time
    QString tituloPesou() const; // the card of the day's movers
    QString filtroCaindo() const; // the decision filter of falling positions

    // "Quote at 10h05 · B3, 15 min delay", "Quote of 06/03, 17h08 · CoinGecko";
    // nothing without a readable quote time or a known source.
    static std::optional<QString> carimbo(const Ativo& ativo, const QDateTime& agora);

    // An RFC 3339 instant, with or without a fraction of a second.
    static std::optional<QDateTime> instante(QStringView texto);
    // "09h05" and "07/03", São Paulo time.
    static QString hora(const QDateTime& instante);
    static QString diaMes(const QDateTime& instante);
};
