#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Backend {

// A small generator of its own (splitmix64): the standard library's
// distributions differ between implementations, and the generated account
// must be the same wherever it is built.
class Aleatorio final {
public:
    explicit Aleatorio(std::uint64_t semente) : m_estado(semente) { }

    // A generator for one name (a ticker), independent of the order in which
    // names are drawn.
    static Aleatorio para(std::uint64_t semente, const QString& nome)
    {
        std::uint64_t h = semente ^ 0x9E3779B97F4A7C15ULL;
        for (QChar c : nome)
            h = (h ^ c.unicode()) * 0x100000001B3ULL;
        return Aleatorio(h);
    }

    std::uint64_t proximo()
    {
        std::uint64_t z = (m_estado += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // In [0, 1).
    double uniforme() { return double(proximo() >> 11) * 0x1.0p-53; }
    double entre(double a, double b) { return a + (b - a) * uniforme(); }
    // In [a, b].
    int inteiro(int a, int b) { return a + int(proximo() % std::uint64_t(b - a + 1)); }
    bool chance(double p) { return uniforme() < p; }
    // A standard normal draw (Box-Muller).
    double normal()
    {
        const double u = std::max(uniforme(), 1e-12);
        const double v = uniforme();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    std::uint64_t m_estado;
};

} // namespace Backend
