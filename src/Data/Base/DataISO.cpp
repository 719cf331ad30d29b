/*
 * Reads a timestamp from left to right with a cursor and gives the instant in UTC. Both public
 * readers share one parser, told whether the fraction is required or refused. It takes date, time,
 * fraction and zone in that order, insists that nothing follows, and checks the calendar and clock
 * ranges only once the whole text has matched.
 */
#include "Base/DataISO.h"


namespace DataISO {
namespace {

    struct Cursor {
        QStringView t;
        qsizetype i = 0;

        bool fim() const { return i >= t.size(); }
        // Moves on only when the character matches, so a caller may test for one and then try
        // another at the same place.
        bool caractere(char16_t c)
        {
            if (fim() || t[i] != c)
                return false;
            ++i;
            return true;
        }
        // Exactly n ASCII digits.
        std::optional<int> digitos(int n)
        {
            // The length is checked before any access, and the position moves only after all n
            // digits were read.
            if (i + n > t.size())
                return std::nullopt;
            int v = 0;
            for (int k = 0; k < n; ++k) {
                const char16_t c = t[i + k].unicode();
                if (c < u'0' || c > u'9')
                    return std::nullopt;
                v = v * 10 + (c - u'0');
            }
            i += n;
            return v;
        }
    };

    std::optional<QDateTime> analisar(QStringView texto, bool fracao)
    {
        Cursor c{texto};
        const auto ano = c.digitos(4);
        if (!ano || !c.caractere(u'-'))
            return std::nullopt;
        const auto mes = c.digitos(2);
        if (!mes || !c.caractere(u'-'))
            return std::nullopt;
        const auto dia = c.digitos(2);
        if (!dia || !c.caractere(u'T'))
            return std::nullopt;
        const auto hora = c.digitos(2);
        if (!hora || !c.caractere(u':'))
            return std::nullopt;
        const auto minuto = c.digitos(2);
        if (!minuto || !c.caractere(u':'))
            return std::nullopt;
        const auto segundo = c.digitos(2);
        if (!segundo)
            return std::nullopt;

        int milissegundos = 0;
        if (fracao) {
            if (!c.caractere(u'.'))
                return std::nullopt;
            int casas = 0;
            while (!c.fim() && c.t[c.i] >= u'0' && c.t[c.i] <= u'9') {
                // Precision past the millisecond is read and dropped.
                if (casas < 3)
                    milissegundos = milissegundos * 10 + (c.t[c.i].unicode() - u'0');
                ++casas;
                ++c.i;
            }
            // One to nine digits are accepted. Short fractions are scaled up below: ".5" gives 5,
            // then 50, then 500 ms, while ".123987" is cut to 123, not rounded.
            if (casas == 0 || casas > 9)
                return std::nullopt;
            for (int k = casas; k < 3; ++k)
                milissegundos *= 10;
        }

        int deslocamento = 0; // seconds east of UTC
        // Z leaves the offset at zero, so there is nothing to do in its branch.
        if (c.caractere(u'Z')) {
        } else if (!c.fim() && (c.t[c.i] == u'+' || c.t[c.i] == u'-')) {
            const int sinal = c.t[c.i] == u'-' ? -1 : 1;
            ++c.i;
            const auto h = c.digitos(2);
            if (!h || !c.caractere(u':'))
                return std::nullopt;
            const auto m = c.digitos(2);
            if (!m || *h > 23 || *m > 59)
                return std::nullopt;
            // "-03:00" gives -10800. Subtracting it further down turns 14:30 local time into 17:30
            // UTC.
            deslocamento = sinal * (*h * 3600 + *m * 60);
        } else {
            return std::nullopt;
        }
        if (!c.fim())
            return std::nullopt;

        const QDate data(*ano, *mes, *dia);
        // digitos checks only the form, so values such as month 13 or hour 99 get this far. A leap
        // second, written as 60, is refused.
        if (!data.isValid() || *hora > 23 || *minuto > 59 || *segundo > 59)
            return std::nullopt;
        const QTime hora_(*hora, *minuto, *segundo, milissegundos);
        const QDateTime instante = QDateTime(data, hora_, Qt::UTC).addSecs(-deslocamento);
        if (!instante.isValid())
            return std::nullopt;
        return instante;
    }

} // namespace

std::optional<QDateTime> comFracao(QStringView texto)
{
    return analisar(texto, true);
}

std::optional<QDateTime> semFracao(QStringView texto)
{
    return analisar(texto, false);
}

std::optional<QDateTime> ler(QStringView texto)
{
    // The order does not affect the result: one reader demands the point and the other finds it
    // where the zone should be and fails, so no text suits both.
    if (auto d = comFracao(texto))
        return d;
    return semFracao(texto);
}

} // namespace DataISO
