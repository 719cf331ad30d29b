#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class Padroes;

// Small sets of names the Portfolio page keeps on this computer and never
// sends to the server. Each is one text in the defaults store: the members
// sorted by code point, without repetitions, joined by "," with no blanks
// (the empty set is the empty text). Reading splits on "," and drops empty
// pieces, so order and repetitions in a stored text do not matter. Views read
// the stored text each time and write a whole new one; nothing is cached.
namespace NomesGuardados {

QSet<QString> ler(const QString& texto);
QString escrever(const QSet<QString>& nomes);

} // namespace NomesGuardados

// The classes whose groups are collapsed in the positions table, as the
// server names them ("Ações", not "Stocks"). Survives sign-out.
namespace GruposRecolhidos {

QString chave(); // "carteira.tabela.gruposRecolhidos"

// The stored text of exactly these classes.
QString todos(const QStringList& classes);
// The stored text with `classe` removed when present, inserted when not.
QString alternar(const QString& classe, const QString& texto);

} // namespace GruposRecolhidos

// Tickers of the corporate-event notices, exactly as the asset's `ticker`
// gives them: the notices dismissed on this computer, and the positions whose
// quantity the user chose to keep after a suspected split. Both belong to the
// account: signing out removes them.
namespace EventosDispensados {

QString chaveIgnorados(); // "carteira.avisos.eventoIgnorado"
QString chaveMantidos(); // "carteira.avisos.eventoMantido"

QSet<QString> lista(const QString& texto);
// The set under `chave` in `padroes`.
QSet<QString> lista(const Padroes& padroes, const QString& chave);
// Adds the tickers to the set under `chave` and writes it back whole.
void incluir(const QString& ticker, const QString& chave, Padroes& padroes);
void incluir(const QStringList& tickers, const QString& chave, Padroes& padroes);

} // namespace EventosDispensados
