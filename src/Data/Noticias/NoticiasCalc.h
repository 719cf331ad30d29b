#pragma once

#include "Noticias/Noticias.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The News page's sections: the feed's articles by São Paulo day or by asset.
namespace NoticiasCalc {

class Agrupamento final {
public:
    enum Caso { ativo, data };

    constexpr Agrupamento(Caso caso) : m_caso(caso) { }
    static std::optional<Agrupamento> deRawValue(QStringView texto);
    // The page's stored choice: "ativo" groups by asset, anything else by day.
    static Agrupamento daPreferencia(QStringView texto);
    static constexpr std::array<Agrupamento, 2> todos() { return { ativo, data }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rawValue() const;

    friend constexpr bool operator==(Agrupamento a, Agrupamento b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(Agrupamento a, Caso b) { return a.m_caso == b; }

private:
    Caso m_caso;
};

struct Secao {
    QString titulo;
    QList<Artigo> artigos; // newest first

    bool operator==(const Secao&) const = default;
};

// The sections in display order: the section of the newest article first,
// and within each the articles newest first (ties keep their input order).
// Articles without a readable date come last.
QList<Secao> agrupar(const QList<Artigo>& artigos, Agrupamento por, const QDateTime& hoje);

} // namespace NoticiasCalc
