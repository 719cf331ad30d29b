/*
 * Converts sets of names to and from one comma-joined text, and builds the collapsed groups and
 * the dismissed events on that pair. Changes go through a full cycle: read the text, alter the
 * set, write the whole text again. Only the event functions touch the store; the group functions
 * take and return text, which the caller must save.
 */
#include "Store/NomesGuardados.h"

#include "Base/Padroes.h"

#include <algorithm>

namespace {

// Code-point order: UTF-16 units misplace characters beyond the BMP against
// those from U+E000 up.
bool antesPorCodigo(const QString& a, const QString& b)
{
    // Decoding joins surrogate pairs: U+1F600 begins with the unit D83D, which is below U+FF5E,
    // though its code point is above.
    const auto ua = a.toUcs4();
    const auto ub = b.toUcs4();
    return std::lexicographical_compare(ua.cbegin(), ua.cend(), ub.cbegin(), ub.cend());
}

} // namespace

namespace NomesGuardados {

QSet<QString> ler(const QString& texto)
{
    QSet<QString> nomes;
    for (const QString& pedaco : texto.split(u',', Qt::SkipEmptyParts))
        nomes.insert(pedaco);
    return nomes;
}

// A name must hold no comma, or it would read back as two.
QString escrever(const QSet<QString>& nomes)
{
    QStringList lista(nomes.cbegin(), nomes.cend());
    // An empty name would leave a stray comma that reading drops anyway.
    lista.removeAll(QString());
    std::sort(lista.begin(), lista.end(), antesPorCodigo);
    return lista.join(u',');
}

} // namespace NomesGuardados

namespace GruposRecolhidos {

QString chave()
{
    return QStringLiteral("carteira.tabela.gruposRecolhidos");
}

QString todos(const QStringList& classes)
{
    return NomesGuardados::escrever(QSet<QString>(classes.cbegin(), classes.cend()));
}

QString alternar(const QString& classe, const QString& texto)
{
    QSet<QString> nomes = NomesGuardados::ler(texto);
    // The removal itself tells whether the name was there: toggling B in "A,B" gives "A", and
    // toggling it again gives "A,B".
    if (!nomes.remove(classe))
        nomes.insert(classe);
    return NomesGuardados::escrever(nomes);
}

} // namespace GruposRecolhidos

namespace EventosDispensados {

QString chaveIgnorados()
{
    return QStringLiteral("carteira.avisos.eventoIgnorado");
}

QString chaveMantidos()
{
    return QStringLiteral("carteira.avisos.eventoMantido");
}

QSet<QString> lista(const QString& texto)
{
    return NomesGuardados::ler(texto);
}

QSet<QString> lista(const Padroes& padroes, const QString& chave)
{
    return lista(padroes.texto(chave).value_or(QString()));
}

void incluir(const QString& ticker, const QString& chave, Padroes& padroes)
{
    incluir(QStringList { ticker }, chave, padroes);
}

void incluir(const QStringList& tickers, const QString& chave, Padroes& padroes)
{
    QSet<QString> nomes = lista(padroes, chave);
    for (const QString& t : tickers)
        nomes.insert(t);
    padroes.definirTexto(chave, NomesGuardados::escrever(nomes));
}

} // namespace EventosDispensados
