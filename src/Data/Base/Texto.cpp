#include "Base/Texto.h"

#include <QTextBoundaryFinder>

#include <limits>
#include <utility>

namespace Texto {
namespace {

    bool soAscii(const QString& s)
    {
        for (const QChar c : s)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }

} // namespace

// Every space separator lies in the BMP, so UTF-16 units can be tested alone.
bool branco(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView aparadoVista(QStringView texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && branco(texto[inicio]))
        ++inicio;
    while (fim > inicio && branco(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString aparado(QStringView texto)
{
    return aparadoVista(texto).toString();
}

qsizetype caracteres(QStringView texto)
{
    if (texto.isEmpty())
        return 0;
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto.data(), texto.size());
    qsizetype n = 0;
    while (limites.toNextBoundary() > 0)
        ++n;
    return n;
}

namespace {

    // Where the first `n` characters of `texto` end, and where the first
    // n - 1 end (`n` > 0, `texto` longer than `n` units). Only the start is
    // looked at: a huge cell or field is not scanned whole.
    struct Fins {
        qsizetype anterior = 0;
        qsizetype fim = 0;
    };
    Fins finsDosPrimeiros(QStringView texto, qsizetype n)
    {
        texto = texto.first(n > texto.size() / 32 ? texto.size() : n * 32);
        QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto.data(), texto.size());
        Fins f;
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype proximo = limites.toNextBoundary();
            if (proximo < 0)
                break;
            f.anterior = std::exchange(f.fim, proximo);
        }
        return f;
    }

} // namespace

QString primeiros(QStringView texto, qsizetype n)
{
    if (n <= 0 || texto.isEmpty())
        return QString();
    if (texto.size() <= n)
        return texto.toString();
    return texto.first(finsDosPrimeiros(texto, n).fim).toString();
}

QString cortado(const QString& texto, qsizetype limite)
{
    // Never more characters than UTF-16 units: a short text is not looked at.
    if (texto.size() <= limite)
        return texto;
    return primeiros(texto, limite);
}

QString abreviado(const QString& texto, qsizetype limite)
{
    if (limite <= 0)
        return QString();
    if (texto.size() <= limite)
        return texto;
    // One pass finds both where the text would be cut and where it is cut
    // to leave room for the "…".
    const Fins f = finsDosPrimeiros(texto, limite);
    if (f.fim == texto.size())
        return texto;
    return texto.first(f.anterior) + QChar(0x2026);
}

QString semDiacriticos(QStringView texto)
{
    const QString decomposto = texto.toString().normalized(QString::NormalizationForm_D);
    QString saida;
    saida.reserve(decomposto.size());
    for (qsizetype i = 0; i < decomposto.size(); ++i) {
        char32_t c = decomposto[i].unicode();
        qsizetype n = 1;
        if (decomposto[i].isHighSurrogate() && i + 1 < decomposto.size()
            && decomposto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposto[i], decomposto[i + 1]);
            n = 2;
        }
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            saida.append(decomposto.mid(i, n));
        i += n - 1;
    }
    // Back to composed form, so what is left reads as the user typed it.
    return saida.normalized(QString::NormalizationForm_C);
}

bool equivalentes(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    // ASCII texts are already in every normal form: different means different.
    if (soAscii(a) && soAscii(b))
        return false;
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

std::optional<qint64> inteiro(QStringView texto)
{
    bool negativo = false;
    if (texto.startsWith(u'+') || texto.startsWith(u'-')) {
        negativo = texto.front() == u'-';
        texto = texto.mid(1);
    }
    if (texto.isEmpty())
        return std::nullopt;
    // Accumulated downwards so the smallest value fits too.
    constexpr qint64 menor = std::numeric_limits<qint64>::min();
    qint64 n = 0;
    for (QChar c : texto) {
        if (!digitoAscii(c))
            return std::nullopt;
        const int d = c.unicode() - u'0';
        if (n < (menor + d) / 10)
            return std::nullopt;
        n = n * 10 - d;
    }
    if (!negativo) {
        if (n == menor)
            return std::nullopt;
        n = -n;
    }
    return n;
}

} // namespace Texto
