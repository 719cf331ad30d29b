/*
 * Holds the colour tables and resolves names from them into adaptive colours, fixed colours and
 * gradients. The tables are function-local statics, built on first use and constant afterwards.
 * Named accessors go through a lookup that aborts on an unknown name, while asset classes fall
 * back to grey. An adaptive colour carries its dark and light values together and becomes a plain
 * QColor once a palette is supplied.
 */
#include "Tema/CarteiraTheme.h"

#include <QPalette>
#include <QRectF>
#include <QtGlobal>

#include <cmath>

namespace CarteiraTheme {

namespace {

    constexpr CorHex opaca(quint32 rgb)
    {
        return CorHex { rgb, 255 };
    }

    // The reference points into the static table, so it outlives the call. An unlisted name ends
    // in qFatal, which does not return, so the end iterator is not dereferenced.
    const ParCor& doToken(QStringView nome)
    {
        const auto& tabela = paleta();
        const auto it = tabela.constFind(nome.toString());
        if (it == tabela.cend())
            qFatal("Unknown colour token: %s", qPrintable(nome.toString()));
        return *it;
    }

    CorAdaptativa fixa(const QColor& cor)
    {
        return dovaAdaptive(cor, cor);
    }

    const Financeira& financeira(QStringView nome)
    {
        const auto& tabela = financeiro();
        const auto it = tabela.constFind(nome.toString());
        if (it == tabela.cend())
            qFatal("Unknown financial colour: %s", qPrintable(nome.toString()));
        return *it;
    }

} // namespace

QLinearGradient Degrade::vertical(const QRectF& area, const QPalette& paleta) const
{
    // The gradient is in the coordinates of `area`, so the painter filling with it must use the
    // same system; equal x at both ends makes it vertical.
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, topo.em(paleta));
    g.setColorAt(1, base.em(paleta));
    return g;
}

QList<QColor> superficies(const QPalette& paleta)
{
    QList<QColor> cores;
    // In dark, the first three resolve to the same #0B0F1A, so the list can hold equal colours.
    for (QStringView nome : { u"fundo", u"painel", u"barraLateral", u"cartao", u"cartaoInterno" })
        cores.append(token(nome).em(paleta));
    return cores;
}

const QMap<QString, ParCor>& paleta()
{
    // Each row gives light first, then dark. A bare pair is RGB and alpha out of 255: 20 is about
    // 8 % opacity. A new token also needs its name in nomesDaPaleta.
    static const QMap<QString, ParCor> tabela = {
        { QStringLiteral("fundo"), { opaca(0xF4F7FB), opaca(0x0B0F1A) } },
        { QStringLiteral("painel"), { opaca(0xEEF2F7), opaca(0x0B0F1A) } },
        { QStringLiteral("barraLateral"), { opaca(0xE9EEF4), opaca(0x0B0F1A) } },
        { QStringLiteral("cartao"), { opaca(0xFFFFFF), opaca(0x1B2133) } },
        { QStringLiteral("cartaoInterno"), { opaca(0xF7F9FC), opaca(0x1F2638) } },
        { QStringLiteral("fio"), { { 0x0B1220, 20 }, { 0xFFFFFF, 20 } } },
        { QStringLiteral("divisor"), { { 0x0B1220, 23 }, opaca(0x262D42) } },
        { QStringLiteral("divisorLinha"), { { 0x0B1220, 15 }, opaca(0x262D42) } },
        { QStringLiteral("controle"), { { 0x0B1220, 15 }, { 0xFFFFFF, 18 } } },
        { QStringLiteral("selecao"), { { 0x0B1220, 18 }, { 0xFFFFFF, 20 } } },
        { QStringLiteral("anunciado"), { { 0x0B1220, 46 }, { 0xFFFFFF, 56 } } },
        { QStringLiteral("tinta"), { opaca(0x0B1220), opaca(0xE8EDF5) } },
        { QStringLiteral("tinta2"), { opaca(0x0B1220), opaca(0xC9CFDA) } },
        { QStringLiteral("mudo"), { opaca(0x5E6A7D), opaca(0x9AA9C2) } },
        { QStringLiteral("acaoTexto"), { opaca(0x1E68CA), opaca(0x7FC2FF) } },
        { QStringLiteral("alerta"), { opaca(0xC93400), opaca(0xFFB340) } },
        { QStringLiteral("erro"), { opaca(0xD60B00), opaca(0xFF6B6B) } },
    };
    return tabela;
}

const QStringList& nomesDaPaleta()
{
    // Kept apart from the map because QMap iterates in key order, which would put `acaoTexto`
    // first.
    static const QStringList nomes = {
        QStringLiteral("fundo"),
        QStringLiteral("painel"),
        QStringLiteral("barraLateral"),
        QStringLiteral("cartao"),
        QStringLiteral("cartaoInterno"),
        QStringLiteral("fio"),
        QStringLiteral("divisor"),
        QStringLiteral("divisorLinha"),
        QStringLiteral("controle"),
        QStringLiteral("selecao"),
        QStringLiteral("anunciado"),
        QStringLiteral("tinta"),
        QStringLiteral("tinta2"),
        QStringLiteral("mudo"),
        QStringLiteral("acaoTexto"),
        QStringLiteral("alerta"),
        QStringLiteral("erro"),
    };
    return nomes;
}

const QMap<QString, Financeira>& financeiro()
{
    static const QMap<QString, Financeira> tabela = {
        { QStringLiteral("ganho"), { opaca(0x207A36), opaca(0x3DD68C), opaca(0x5BE39A) } },
        { QStringLiteral("perda"), { opaca(0xD70015), opaca(0xFF6B6B), opaca(0xFF8A80) } },
    };
    return tabela;
}

const QMap<QString, quint32>& classes()
{
    // Both spellings of fixed income and both numbers of several classes
    // arrive from the server, so each has its row.
    static const QMap<QString, quint32> tabela = {
        { QStringLiteral("Ações"), 0x3499FF },
        { QStringLiteral("Ação"), 0x3499FF },
        { QStringLiteral("FIIs"), 0x5AC8D8 },
        { QStringLiteral("FII"), 0x5AC8D8 },
        { QStringLiteral("Cripto"), 0xFFD60A },
        { QStringLiteral("Renda fixa"), 0x7D7AFF },
        { QStringLiteral("Renda Fixa"), 0x7D7AFF },
        { QStringLiteral("Caixa"), 0xFFD60A },
        { QStringLiteral("BDRs"), 0xDA8FFF },
        { QStringLiteral("ETFs"), 0x00C7BE },
        { QStringLiteral("ETF"), 0x00C7BE },
        { QStringLiteral("Fundos"), 0xAC8E68 },
        { QStringLiteral("Outros"), 0x98989D },
    };
    return tabela;
}

namespace PalcoTokens {
    const std::array<Parada, 4>& fita()
    {
        static constexpr std::array<Parada, 4> paradas = { {
            { 0.0, opaca(0x1257D6) },
            { 0.45, opaca(0x12B8EE) },
            { 0.78, opaca(0x1ED9A8) },
            { 1.0, opaca(0x72E37A) },
        } };
        return paradas;
    }
} // namespace PalcoTokens

CorAdaptativa adaptativa(const ParCor& par)
{
    // dovaAdaptive takes the dark colour first, the reverse of ParCor's order; swapping the
    // arguments would exchange the two schemes.
    return dovaAdaptive(par.escuro.cor(), par.claro.cor());
}

CorAdaptativa token(QStringView nome)
{
    return adaptativa(doToken(nome));
}

QColor corDaClasse(const std::optional<QString>& classe)
{
    static constexpr quint32 cinza = 0x98989D;
    const QString nome = classe.value_or(QStringLiteral("Outros"));
    // The grey fallback equals the `Outros` row, so an unlisted class looks like no class at all;
    // change both together.
    return opaca(classes().value(nome, cinza)).cor();
}

CorAdaptativa corDe(double valor, bool palco)
{
    // On the stage the sign alone decides, not the scheme. For example, -0.3 gives #FF8A80 on the
    // stage, and off it #D70015 in light or #FF6B6B in dark.
    if (palco) {
        if (valor > 0)
            return fixa(ganhoPalco());
        if (valor < 0)
            return fixa(perdaPalco());
        return fixa(palcoTinta());
    }
    if (valor > 0)
        return ganho();
    if (valor < 0)
        return perda();
    // Zero and NaN both fail the two comparisons and end here.
    return mudo();
}

Degrade fundoColuna(QStringView nomeToken)
{
    const ParCor& par = doToken(nomeToken);
    // In light both ends are the token's light value, so the column is flat; in dark `painel` runs
    // from #171D30 to #0B0F1A.
    return { dovaAdaptive(opaca(0x171D30).cor(), par.claro.cor()), adaptativa(par) };
}

CorAdaptativa ganho()
{
    const Financeira& f = financeira(u"ganho");
    return adaptativa({ f.claro, f.escuro });
}

CorAdaptativa perda()
{
    const Financeira& f = financeira(u"perda");
    return adaptativa({ f.claro, f.escuro });
}

QColor ganhoPalco()
{
    return financeira(u"ganho").palco.cor();
}
QColor perdaPalco()
{
    return financeira(u"perda").palco.cor();
}
CorAdaptativa fundo()
{
    return token(u"fundo");
}
CorAdaptativa cartao()
{
    return token(u"cartao");
}
CorAdaptativa cartaoInterno()
{
    return token(u"cartaoInterno");
}
CorAdaptativa divisor()
{
    return token(u"divisor");
}
CorAdaptativa divisorLinha()
{
    return token(u"divisorLinha");
}
CorAdaptativa controle()
{
    return token(u"controle");
}
CorAdaptativa selecao()
{
    return token(u"selecao");
}
CorAdaptativa anunciado()
{
    return token(u"anunciado");
}
CorAdaptativa tinta()
{
    return token(u"tinta");
}
CorAdaptativa tinta2()
{
    return token(u"tinta2");
}
CorAdaptativa mudo()
{
    return token(u"mudo");
}
CorAdaptativa acaoTexto()
{
    return token(u"acaoTexto");
}
CorAdaptativa alerta()
{
    return token(u"alerta");
}
CorAdaptativa erro()
{
    return token(u"erro");
}
CorAdaptativa bordaCartao()
{
    // The card border has no token of its own: changing `fio` changes it.
    return token(u"fio");
}
QColor palcoTinta()
{
    return opaca(0xEEF2F8).cor();
}
QColor palcoMudo()
{
    // Alpha 204 of 255 is 80 % opacity, so the result depends on what lies beneath.
    return CorHex { 0xE2EAF8, 204 }.cor();
}
QColor palcoProtagonista()
{
    return opaca(0xF5F8FC).cor();
}
CorAdaptativa sombraPalco()
{
    return adaptativa({ opaca(0x0A1426), opaca(0x000000) });
}
CorAdaptativa palcoAlto()
{
    return adaptativa({ opaca(0x12264A), opaca(0x1F2A45) });
}
CorAdaptativa palcoBase()
{
    return adaptativa({ opaca(0x0A1426), opaca(0x1B2133) });
}
CorAdaptativa palcoBorda()
{
    // Alpha 0 hides the border in light; dark gets white at about 8 %.
    return adaptativa({ { 0xFFFFFF, 0 }, { 0xFFFFFF, 20 } });
}
CorAdaptativa fundoFolha()
{
    // Transparent in light, so whatever is behind shows through; dark reuses the card's dark value
    // and follows it.
    return adaptativa({ { 0xFFFFFF, 0 }, doToken(u"cartao").escuro });
}
QColor anelFoco(const QPalette& paleta)
{
    // The Active group is asked for by name, so the ring keeps its colour when the palette's
    // current group is inactive or disabled.
    return paleta.color(QPalette::Active, QPalette::Highlight);
}
QColor botaoTinta()
{
    return opaca(0xFFFFFF).cor();
}

Degrade gradienteBotao()
{
    return { fixa(opaca(0x2873DD).cor()), fixa(opaca(0x1A5FC0).cor()) };
}

QGradientStops gradienteFita()
{
    QGradientStops paradas;
    for (const PalcoTokens::Parada& p : PalcoTokens::fita())
        paradas.append({ p.posicao, p.cor.cor() });
    return paradas;
}

Degrade fundoDegrade()
{
    return fundoColuna(u"fundo");
}
Degrade painelDegrade()
{
    return fundoColuna(u"painel");
}
Degrade barraLateralDegrade()
{
    return fundoColuna(u"barraLateral");
}

CorAdaptativa nsFundoAlto()
{
    // The same pair as the top of fundoDegrade, so the two match where they meet; #171D30 must
    // change here and in fundoColuna together.
    return dovaAdaptive(opaca(0x171D30).cor(), doToken(u"fundo").claro.cor());
}

} // namespace CarteiraTheme
