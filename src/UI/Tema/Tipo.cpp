/*
 * Turns a text style and an optional weight into a QFont. usoFixo holds the single table of sizes
 * and weights; the lookups by style or by name read it, and the named fonts choose a style and
 * sometimes another weight. Fonts are built on first request and kept per thread, so callers
 * receive copies of the same object. A new style needs a case in usoFixo and in nome, and an entry
 * in estilos(), which also sizes the font cache.
 */
#include "Tema/Tipo.h"

#include "Tokens/DovaTheme.h"

#include <QtGlobal>

#include <array>
#include <optional>

namespace Tipo {

QFont::Weight Peso::qt() const
{
    switch (caso()) {
    case regular:
        return QFont::Normal;
    case medium:
        return QFont::Medium;
    case semibold:
        return QFont::DemiBold;
    case bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

namespace {

    Uso usoFixo(Estilo estilo)
    {
        switch (estilo) {
        case Estilo::protagonista:
            return { 40, Peso::bold };
        case Estilo::titulo:
            return { 28, Peso::bold };
        case Estilo::secao:
            return { 20, Peso::semibold };
        case Estilo::tituloCartao:
            return { 15, Peso::semibold };
        case Estilo::base:
            return { 13, Peso::regular };
        case Estilo::rotulo:
            return { 12, Peso::regular };
        case Estilo::mini:
            return { 11, Peso::semibold };
        case Estilo::legenda:
            return { 11, Peso::regular };
        }
        // Reached only by a value outside the enumeration; it yields the defaults of Uso, 13 and
        // regular, the same as the base style.
        return {};
    }

} // namespace

QString nome(Estilo estilo)
{
    switch (estilo) {
    case Estilo::protagonista:
        return QStringLiteral("protagonista");
    case Estilo::titulo:
        return QStringLiteral("titulo");
    case Estilo::secao:
        return QStringLiteral("secao");
    case Estilo::tituloCartao:
        return QStringLiteral("tituloCartao");
    case Estilo::base:
        return QStringLiteral("base");
    case Estilo::rotulo:
        return QStringLiteral("rotulo");
    case Estilo::mini:
        return QStringLiteral("mini");
    case Estilo::legenda:
        return QStringLiteral("legenda");
    }
    return {};
}

const QMap<QString, Uso>& usos()
{
    // Built once, at the first call, and shared from then on. QMap orders by key, so walking it
    // goes alphabetically, from base to tituloCartao, and not by size as estilos() does.
    static const QMap<QString, Uso> tabela = [] {
        QMap<QString, Uso> t;
        for (Estilo e : estilos())
            t.insert(nome(e), usoFixo(e));
        return t;
    }();
    return tabela;
}

Uso uso(Estilo estilo)
{
    return usoFixo(estilo);
}

QFont fonte(Estilo estilo, std::optional<Peso> peso)
{
    const Uso u = usoFixo(estilo);
    const Peso p = peso.value_or(u.peso);
    // One font object per style and weight: its copies share the font engine
    // Qt looks up for it, a lookup that a fresh font repeats at its first use
    // and that costs more than laying out its text.
    thread_local std::array<std::array<std::optional<QFont>, 4>, estilos().size()> feitas;
    // The enumerators are used as indexes, so both enumerations must count up from zero without
    // gaps, and a fifth weight would need a wider inner array. Titulo in semibold, for example, is
    // feitas[1][2].
    std::optional<QFont>& f = feitas[size_t(estilo)][size_t(p.caso())];
    if (!f)
        f = DovaFonte::fonte(u.tamanho, p.qt());
    return *f;
}

QFont fonte(QStringView uso, std::optional<Peso> peso)
{
    // The match is exact, case included: "Titulo" finds nothing and ends in qFatal, which doesn't
    // return.
    for (Estilo e : estilos())
        if (uso == nome(e))
            return fonte(e, peso);
    qFatal("Unknown text style: %s", qPrintable(uso.toString()));
}

QFont protagonista()
{
    return fonte(Estilo::protagonista);
}
QFont precoPainel()
{
    return fonte(Estilo::titulo);
}
QFont patrimonio()
{
    return fonte(Estilo::titulo);
}
QFont saudacao()
{
    return fonte(Estilo::titulo);
}
QFont totalPainel()
{
    return fonte(Estilo::titulo, Peso::semibold);
}
QFont materia()
{
    return fonte(Estilo::secao, Peso::bold);
}
QFont tickerPainel()
{
    return fonte(Estilo::secao, Peso::bold);
}
QFont tituloPagina()
{
    return fonte(Estilo::secao);
}
QFont apoio()
{
    return fonte(Estilo::secao);
}
QFont tituloCartao()
{
    return fonte(Estilo::tituloCartao);
}
QFont manchete()
{
    return fonte(Estilo::tituloCartao, Peso::medium);
}
QFont base()
{
    return fonte(Estilo::base);
}
QFont rotulo()
{
    return fonte(Estilo::rotulo);
}
QFont mini()
{
    return fonte(Estilo::mini);
}
QFont legenda()
{
    return fonte(Estilo::legenda);
}

// Asking for these fonts also fills the cache in fonte, but only for the calling thread. The
// repeats among the groups below are dropped by incluir: the eight styles come first, the named
// fonts add three pairs (titulo semibold, secao bold, tituloCartao medium), and the rest add five,
// 16 style and weight pairs in all.
QList<QFont> doPrimeiroQuadro()
{
    QList<QFont> fontes;
    const auto incluir = [&fontes](const QFont& f) {
        if (!fontes.contains(f))
            fontes.append(f);
    };
    for (const Estilo estilo : estilos())
        incluir(fonte(estilo));
    for (const QFont& f : { protagonista(), precoPainel(), totalPainel(), materia(), tituloPagina(),
             tituloCartao(), manchete(), base(), rotulo(), mini(), legenda() })
        incluir(f);
    for (const Peso peso : { Peso::medium, Peso::semibold, Peso::bold })
        incluir(fonte(Estilo::base, peso));
    incluir(fonte(Estilo::rotulo, Peso::medium));
    incluir(fonte(Estilo::tituloCartao, Peso::bold));
    return fontes;
}

} // namespace Tipo
