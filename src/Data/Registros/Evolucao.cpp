#include "Registros/Evolucao.h"

#include "Base/Fuso.h"

#include <QCoreApplication>

#include <limits>

namespace {

// ASCII digits with an optional sign; nothing beyond the 64-bit range.
std::optional<qint64> inteiroComSinal(QStringView texto)
{
    bool negativo = false;
    if (texto.startsWith(u'+') || texto.startsWith(u'-')) {
        negativo = texto.front() == u'-';
        texto = texto.mid(1);
    }
    if (texto.isEmpty())
        return std::nullopt;
    // Accumulate downwards so the smallest value fits too.
    constexpr qint64 menor = std::numeric_limits<qint64>::min();
    qint64 n = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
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

qint64 divisaoInteira(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

std::optional<QDateTime> EvolucaoResposta::Mes::data() const
{
    const QList<QStringView> partes = QStringView(mes).split(u'/', Qt::SkipEmptyParts);
    if (partes.size() != 2)
        return std::nullopt;
    const auto numeroMes = inteiroComSinal(partes[0]);
    const auto doisDigitos = inteiroComSinal(partes[1]);
    if (!numeroMes || !doisDigitos)
        return std::nullopt;
    qint64 ano = 0;
    if (__builtin_add_overflow(*doisDigitos, qint64(2000), &ano))
        return std::nullopt;
    // The calendar's carrying: month 13 is January of the next year, month 0
    // December of the one before.
    qint64 base = 0;
    if (__builtin_sub_overflow(*numeroMes, qint64(1), &base))
        return std::nullopt;
    const qint64 anos = divisaoInteira(base, 12);
    const qint64 mesNoAno = base - anos * 12 + 1;
    if (__builtin_add_overflow(ano, anos, &ano))
        return std::nullopt;
    if (ano <= std::numeric_limits<int>::min() || ano > std::numeric_limits<int>::max())
        return std::nullopt;
    // QDate has no year 0: the proleptic year 0 is its year -1 (1 BC).
    if (ano <= 0)
        --ano;
    const QDate dia(int(ano), int(mesNoAno), 1);
    if (!dia.isValid())
        return std::nullopt;
    const QDateTime inicio = Fuso::inicioDoDia(dia);
    if (!inicio.isValid())
        return std::nullopt;
    return inicio;
}

QString PeriodoEvolucao::rotulo() const
{
    switch (caso()) {
    case tres:
        return QCoreApplication::translate("PeriodoEvolucao", "3M");
    case seis:
        return QCoreApplication::translate("PeriodoEvolucao", "6M");
    case doze:
        return QCoreApplication::translate("PeriodoEvolucao", "12M");
    case vinteQuatro:
        return QCoreApplication::translate("PeriodoEvolucao", "24M");
    case trintaSeis:
        return QCoreApplication::translate("PeriodoEvolucao", "36M");
    case tudo:
        return QCoreApplication::translate("PeriodoEvolucao", "All time");
    }
    return {};
}
