#pragma once

#include "Base/Enumeracao.h"
#include "Noticias/Noticias.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The News page's sections: the feed's articles by São Paulo day or by asset.
namespace NoticiasCalc {

class Agrupamento final : public Enumeracao::ComTexto<Agrupamento> {
public:
    enum Caso { ativo, data };
    static constexpr Enumeracao::Tabela<Caso, 2> textos { {
        { ativo, u"ativo" },
        { data, u"data" },
    } };
    using ComTexto::ComTexto;

    // The page's stored choice: "ativo" groups by asset, anything else by day.
    static Agrupamento daPreferencia(QStringView texto);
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
