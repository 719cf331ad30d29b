/*
 * Describes the columns of the positions table and keeps a layout of them: visibility, width and
 * place. todas is the fixed table the rest reads from, looked up by index, id or sort key. A
 * LayoutColunas starts from padrao, ler lays stored JSON over it and json writes it out again. In
 * a layout, colunas is indexed by column while ordem is indexed by place, and ordem must hold each
 * column once.
 */
#include "Carteira/ColunasPosicoes.h"

#include "Carteira/Traducao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

std::array<DescricaoColuna, ColunasPosicoes::quantidade> montarColunas()
{
    using C = ColunaPosicao;
    using K = ChaveLinha;
    // Entries must stand in the order of the enum, because de uses the enum value as the array
    // index. The three numbers are the minimum, ideal and maximum width; the first and last limit
    // what ler accepts.
    return { {
        { C::ativo, QStringLiteral("ativo"), trCarteira("Asset"), 96, 118, 170, K::titulo, true, false,
            false },
        { C::classe, QStringLiteral("classe"), trCarteira("Class"), 60, 80, 80, K::classe, false, true,
            false },
        { C::qtd, QStringLiteral("qtd"), trCarteira("Qty."), 36, 48, 48, K::qtd, true, true, true },
        { C::pm, QStringLiteral("pm"), trCarteira("Avg. price"), 56, 70, 70, K::pm, true, true, true },
        { C::preco, QStringLiteral("preco"), trCarteira("Price"), 60, 72, 76, K::preco, true, true, true },
        { C::valor, QStringLiteral("valor"), trCarteira("Value"), 70, 84, 84, K::valor, true, true, true },
        { C::peso, QStringLiteral("peso"), trCarteira("Weight"), 84, 96, 96, K::peso, true, true, false },
        { C::diaPct, QStringLiteral("diaPct"), trCarteira("Today"), 54, 64, 64, K::diaPct, true, true, true },
        { C::diaReais, QStringLiteral("diaReais"), trCarteira("Day R$"), 60, 80, 80, K::diaReais, false, true,
            true },
        { C::resultado, QStringLiteral("resultado"), trCarteira("Appreciation"), 76, 92, 92, K::resultado,
            true, true, true },
        { C::resultadoPct, QStringLiteral("resultadoPct"), trCarteira("Return %"), 56, 66, 66,
            K::resultadoPct, false, true, true },
        { C::proventos, QStringLiteral("proventos"), trCarteira("Dividends 12m"), 66, 84, 84, K::proventos12m,
            false, true, true },
        { C::yoc, QStringLiteral("yoc"), trCarteira("Yield on cost"), 60, 80, 80, K::yoc, false, true, true },
    } };
}

} // namespace

namespace ColunasPosicoes {

const std::array<DescricaoColuna, quantidade>& todas()
{
    // Built on the first call and then kept, titles included, so a change of language after that
    // does not reach them.
    static const std::array<DescricaoColuna, quantidade> colunas = montarColunas();
    return colunas;
}

const DescricaoColuna& de(ColunaPosicao coluna)
{
    return todas()[size_t(coluna)];
}

const DescricaoColuna& de(int coluna)
{
    // There is no range check: the index must lie from 0 to quantidade - 1, and a negative one
    // would wrap to a huge size_t.
    return todas()[size_t(coluna)];
}

std::optional<ColunaPosicao> porId(QStringView id)
{
    for (const DescricaoColuna& d : todas())
        if (d.id == id)
            return d.coluna;
    return std::nullopt;
}

std::optional<ColunaPosicao> porChave(ChaveLinha chave)
{
    for (const DescricaoColuna& d : todas())
        if (d.chave == chave)
            return d.coluna;
    return std::nullopt;
}

} // namespace ColunasPosicoes

QString LayoutColunas::chave()
{
    return QStringLiteral("carteira.tabela.colunas.v2");
}

LayoutColunas LayoutColunas::padrao()
{
    LayoutColunas l;
    for (const DescricaoColuna& d : ColunasPosicoes::todas()) {
        l.colunas[size_t(d.coluna)] = { d.visivelPadrao, d.ideal };
        l.ordem[size_t(d.coluna)] = d.coluna;
    }
    return l;
}

LayoutColunas LayoutColunas::ler(const QString& json)
{
    // The defaults come first, so text that is not valid JSON, a missing field or a column without
    // an entry leaves them in place.
    LayoutColunas l = padrao();
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isObject() || !doc.object().value(u"colunas").isArray())
        return l;

    // Each column's stored position, when it gave a whole number.
    std::array<std::optional<qint64>, ColunasPosicoes::quantidade> posicoes {};
    std::array<bool, ColunasPosicoes::quantidade> vistas {};
    for (const QJsonValue& v : doc.object().value(u"colunas").toArray()) {
        const QJsonObject o = v.toObject();
        const std::optional<ColunaPosicao> coluna = ColunasPosicoes::porId(o.value(u"id").toString());
        // Unknown ids are skipped, and of repeated ones the first wins.
        if (!coluna || vistas[size_t(*coluna)])
            continue;
        vistas[size_t(*coluna)] = true;
        const DescricaoColuna& d = ColunasPosicoes::de(*coluna);
        Coluna& c = l.colunas[size_t(*coluna)];
        // A column that cannot be hidden stays visible even when the stored value is false.
        if (o.value(u"visivel").isBool())
            c.visivel = o.value(u"visivel").toBool() || !d.ocultavel;
        const QJsonValue largura = o.value(u"largura");
        // For qtd, limited to 36 to 48, a stored 200 becomes 48 and 40.6 becomes 41.
        if (largura.isDouble() && std::isfinite(largura.toDouble()))
            c.largura = int(std::lround(std::clamp(largura.toDouble(), double(d.minimo), double(d.maximo))));
        const QVariant posicao = o.value(u"posicao").toVariant();
        // A fraction such as 1.5 arrives as a double instead, and its column then counts as having
        // no stored place.
        if (posicao.typeId() == QMetaType::LongLong)
            posicoes[size_t(*coluna)] = posicao.toLongLong();
    }

    // Stored places: distinct and within the columns, or none of them count.
    // Columns without one fill the free places in their default order.
    std::array<std::optional<ColunaPosicao>, ColunasPosicoes::quantidade> lugares {};
    QList<ColunaPosicao> semLugar;
    for (const DescricaoColuna& d : ColunasPosicoes::todas()) {
        const std::optional<qint64>& p = posicoes[size_t(d.coluna)];
        if (!p) {
            semLugar.append(d.coluna);
            continue;
        }
        // Two columns at place 3, or one at -1, discard the whole stored order, while the
        // visibility and widths already read are kept.
        if (*p < 0 || *p >= ColunasPosicoes::quantidade || lugares[size_t(*p)])
            return LayoutColunas { l.colunas, padrao().ordem };
        lugares[size_t(*p)] = d.coluna;
    }
    qsizetype proxima = 0;
    // Each placed column takes a distinct place, so the free places match semLugar in number and
    // proxima cannot run past its end. With yoc alone stored, at 0, yoc leads and ativo, classe
    // and the others follow.
    for (int i = 0; i < ColunasPosicoes::quantidade; ++i)
        l.ordem[size_t(i)] = lugares[size_t(i)] ? *lugares[size_t(i)] : semLugar[proxima++];
    return l;
}

QString LayoutColunas::json() const
{
    QJsonArray lista;
    for (const DescricaoColuna& d : ColunasPosicoes::todas()) {
        const Coluna& c = colunas[size_t(d.coluna)];
        lista.append(QJsonObject { { QStringLiteral("id"), d.id }, { QStringLiteral("visivel"), c.visivel },
            { QStringLiteral("largura"), c.largura }, { QStringLiteral("posicao"), posicao(d.coluna) } });
    }
    return QString::fromUtf8(
        QJsonDocument(QJsonObject { { QStringLiteral("colunas"), lista } }).toJson(QJsonDocument::Compact));
}

int LayoutColunas::posicao(ColunaPosicao coluna) const
{
    const auto it = std::find(ordem.cbegin(), ordem.cend(), coluna);
    // A column missing from ordem would give quantidade, a place that ler rejects.
    return int(it - ordem.cbegin());
}
