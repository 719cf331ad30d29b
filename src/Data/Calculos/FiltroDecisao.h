#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

// The four decision filters of the positions list; the active one's raw
// value travels in the window's navigation state.
class FiltroDecisao final {
public:
    enum Caso { caindo, sinais, peso, pmPendente };

    constexpr FiltroDecisao(Caso caso) : m_caso(caso) { }
    static std::optional<FiltroDecisao> deRawValue(QStringView texto);
    static constexpr std::array<FiltroDecisao, 4> todos() { return { caindo, sinais, peso, pmPendente }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;
    QString id() const { return rawValue(); }

    friend constexpr bool operator==(FiltroDecisao a, FiltroDecisao b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(FiltroDecisao a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(FiltroDecisao f, size_t seed = 0) { return ::qHash(int(f.m_caso), seed); }

private:
    Caso m_caso;
};
