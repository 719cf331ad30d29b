#include "Formato/Planilha.h"

#include "Base/Texto.h"

namespace {

bool pedeAspas(const QString& texto, QChar separador)
{
    for (QChar c : texto)
        if (c == separador || c == u'"' || Texto::quebraDeLinha(c))
            return true;
    return false;
}

QString escrever(const QString& texto, QChar separador, bool comoTexto)
{
    const bool formula = comoTexto && Planilha::pareceFormula(texto);
    if (!formula && !pedeAspas(texto, separador))
        return texto;
    QString saida;
    saida.reserve(texto.size() + 4);
    saida += u'"';
    if (formula)
        saida += u'\'';
    for (QChar c : texto) {
        if (c == u'"')
            saida += u'"';
        saida += c;
    }
    saida += u'"';
    return saida;
}

} // namespace

namespace Planilha {

bool pareceFormula(const QString& texto)
{
    // Spreadsheets skip the blanks in front of a formula, and some read one
    // after a tab or a line break as well.
    for (QChar c : texto) {
        if (c.isSpace())
            continue;
        return c == u'=' || c == u'+' || c == u'-' || c == u'@';
    }
    return false;
}

QString celula(const QString& texto, QChar separador)
{
    return escrever(texto, separador, true);
}

QString numero(const QString& texto, QChar separador)
{
    return escrever(texto, separador, false);
}

} // namespace Planilha
