/*
 * Character tests and string helpers that hold no state: trimming, accent removal and cutting to a
 * length.
 */
#include "Importacao/TextoImportacao.h"

#include <QTextBoundaryFinder>

namespace TextoImportacao {

// A tab is a control character, not a space separator, so it needs its own test.
bool branco(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The result is a view into the caller's data, which must outlive it; all-blank input gives an
// empty view.
QStringView aparado(QStringView s)
{
    qsizetype i = 0, f = s.size();
    while (i < f && branco(s[i]))
        ++i;
    while (f > i && branco(s[f - 1]))
        --f;
    return s.mid(i, f - i);
}

QString semDiacriticos(const QString& s)
{
    // Decomposing splits "é" into "e" plus a combining accent, which the loop drops.
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString saida;
    saida.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            saida.append(c);
    return saida;
}

QString prefixo(const QString& s, int n)
{
    if (s.size() <= n)
        return s;
    // Only the start matters: a huge cell is not scanned whole.
    const QString inicio = s.left(qsizetype(n) * 32);
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, inicio);
    int contados = 0;
    qsizetype pos = 0;
    while (contados < n) {
        const qsizetype proximo = limites.toNextBoundary();
        // Fewer than n characters fit in the capped start, so all of it is returned.
        if (proximo < 0)
            return inicio;
        pos = proximo;
        ++contados;
    }
    return s.left(pos);
}

bool digitoAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool letraMaiusculaAscii(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

} // namespace TextoImportacao
