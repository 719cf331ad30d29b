/*
 * Picks an index by name and turns month curves into chart points. Month texts are split and
 * parsed strictly, and a point that does not parse is skipped without stopping the rest.
 */
#include "Patrimonio/BlocoRentabilidade.h"

#include <limits>

namespace {

// ASCII digits with an optional leading "+"; nothing beyond the 64-bit range.
std::optional<qint64> inteiroDecimal(QStringView texto)
{
    if (texto.startsWith(u'+'))
        texto = texto.mid(1);
    if (texto.isEmpty())
        return std::nullopt;
    qint64 n = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int d = c.unicode() - u'0';
        // Tests before multiplying, as signed overflow is undefined. At 922337203685477580 a next
        // digit 7 still fits, while 8 gives nothing.
        if (n > (std::numeric_limits<qint64>::max() - d) / 10)
            return std::nullopt;
        n = n * 10 + d;
    }
    return n;
}

} // namespace

const std::optional<BlocoRentabilidade::Indice>& BlocoRentabilidade::Indices::indice(
    IndicesMensais::Nome nome) const
{
    switch (nome.caso()) {
    case IndicesMensais::Nome::cdi:
        return cdi;
    case IndicesMensais::Nome::ipca:
        return ipca;
    case IndicesMensais::Nome::ibov:
        return ibov;
    }
    // Reached only by a value outside the three cases.
    return cdi;
}

QList<Rentabilidade::Ponto> BlocoRentabilidade::pontos(const QList<PontoMes>& curva)
{
    QList<Rentabilidade::Ponto> saida;
    saida.reserve(curva.size());
    for (const PontoMes& p : curva) {
        // Parts after the second are ignored: "2024-05-31" counts as May 2024.
        const QList<QStringView> partes = QStringView(p.mes).split(u'-', Qt::SkipEmptyParts);
        if (partes.size() < 2)
            continue;
        const auto ano = inteiroDecimal(partes[0]);
        const auto mes = inteiroDecimal(partes[1]);
        if (!ano || !mes || *mes < 1 || *mes > 12)
            continue;
        saida.append(Rentabilidade::Ponto { { *ano, *mes }, p.valor });
    }
    return saida;
}
