/*
 * Turns a portfolio, and its dividends and news when given, into a Portuguese Markdown prompt in
 * two steps. `contexto` computes the figures and writes the amounts as text, applying `oculto`
 * there, so `texto` needs neither the records nor the hiding flag and only lays out what it
 * receives. An optional left empty in `Contexto` becomes a missing line, and an empty list a
 * missing section. Positions and news travel whole between the steps and are cut when written,
 * while payers are already limited when gathered. Nothing is kept between calls.
 */
#include "Calculos/AnaliseIA.h"

#include "Base/Texto.h"
#include "Calculos/Posicoes.h"
#include "Calculos/Resumo.h"
#include "Calculos/ResumoApoio.h"
#include "Formato/Decimal.h"
#include "Formato/Formato.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace AnaliseIA {
namespace {

    // `texto` applies this limit and the news one; the payers limit is applied in `contexto`, so
    // `Contexto::pagadores` is already short.
    constexpr qsizetype maxPosicoes = 40;
    constexpr qsizetype maxPagadores = 5;
    constexpr qsizetype maxNoticias = 8;

    QString dinheiro(double valor, bool oculto)
    {
        return Formato::dinheiro(valor, false, oculto);
    }

    QString pct(double valor)
    {
        return Formato::percentual(valor, 1, true);
    }

    // "+R$ 1.200" and "−R$ 300"; hidden without a sign.
    QString dinheiroComSinal(double valor, bool oculto)
    {
        if (oculto)
            return Formato::dinheiro(valor, false, true);
        // Only the plus is added here; the minus of a negative amount is left to
        // `Formato::dinheiro`. Zero is not below zero, so it gets a plus too.
        return (valor < 0 ? QString() : QStringLiteral("+")) + Formato::dinheiro(valor, false, false);
    }

    // The weight to one decimal, halves away from zero: "8", "12,3", "0".
    QString peso(double p)
    {
        // Scaling by ten puts the first decimal at the units for `std::round`: 12.25 gives 122.5,
        // then 123, then 12.3. A weight of 0.04 gives 0.4 and ends as 0.
        const double w = std::round(p * 10) / 10;
        return Decimal::ptBR(w, 0, 20, false).value_or(QStringLiteral("0"));
    }

    // Absent fields add no part, so the joined line never shows an empty slot between separators.
    // The label and weight are always there.
    QString linha(const Posicao& p)
    {
        QStringList partes;
        QString nome = p.ticker;
        // The label may itself be a name, which would otherwise be repeated in parentheses.
        if (p.nome && *p.nome != p.ticker)
            nome += QStringLiteral(" (") + *p.nome + u')';
        partes.append(nome);
        if (p.tipo)
            partes.append(*p.tipo);
        partes.append(peso(p.peso) + QStringLiteral("% da carteira"));
        if (p.valor)
            partes.append(*p.valor);
        if (p.resultado)
            partes.append(QStringLiteral("valorização ") + *p.resultado);
        if (p.dia)
            partes.append(QStringLiteral("hoje ") + *p.dia);
        return QStringLiteral("- ") + partes.join(QStringLiteral(" · "));
    }

    std::optional<QString> primeiro(const std::optional<QList<QString>>& lista)
    {
        // An empty list counts as an absent one, which lets the caller move on to its next source.
        if (!lista || lista->isEmpty())
            return std::nullopt;
        return lista->first();
    }

} // namespace

QString rotulo(const Ativo& ativo)
{
    const TipoCadastro tipo = ativo.tipoCadastro();
    if (tipo == TipoCadastro::bolsa || tipo == TipoCadastro::cripto)
        return ativo.ticker;
    if (const auto nome = ativo.nomeExibicao())
        return *nome;
    if (ativo.rf) {
        QStringList partes;
        // Blank fields are dropped after trimming, so a type without an issuer leaves no stray
        // space, and two blank ones fall through to the class.
        for (const auto& campo : { ativo.rf->tipo, ativo.rf->emissor }) {
            const QString t = campo ? Texto::aparado(*campo) : QString();
            if (!t.isEmpty())
                partes.append(t);
        }
        if (!partes.isEmpty())
            return partes.join(u' ');
    }
    return Posicoes::classe(ativo);
}

Contexto contexto(const CarteiraResposta& carteira, const std::optional<ProventosResposta>& proventos,
    const std::optional<NoticiasResposta>& noticias, const QDateTime& data, bool oculto)
{
    Contexto c;
    c.data = data;
    const double patrimonio = Resumo::patrimonio(carteira);
    const double aplicado = Resumo::aplicado(carteira);

    for (const Ativo& a : carteira.ativos) {
        Posicao p;
        p.ticker = rotulo(a);
        p.nome = a.subtitulo();
        p.tipo = a.classe;
        const double valor = ResumoApoio::valorPosicao(a);
        // The guard avoids dividing by zero in an empty portfolio. With a total of 1200, a
        // position of 300 weighs 25.
        p.peso = patrimonio > 0 ? valor / patrimonio * 100 : 0;
        p.valor = dinheiro(valor, oculto);
        if (const auto dia = a.varDia())
            p.dia = pct(*dia);
        // The percentage only accompanies an amount: a position with `lucroPct` but no `lucroAbs`
        // shows no gain at all.
        if (a.lucroAbs) {
            QString r = dinheiroComSinal(*a.lucroAbs, oculto);
            if (a.lucroPct)
                r += QStringLiteral(" (") + pct(*a.lucroPct) + u')';
            p.resultado = r;
        }
        c.posicoes.append(p);
    }

    c.patrimonio = dinheiro(patrimonio, oculto);
    // The gain is divided by the invested amount, so both fields stay empty unless that is
    // positive. For example, 1200 now over 1000 invested is a gain of 200, or 20%.
    if (aplicado > 0) {
        const double ganho = patrimonio - aplicado;
        c.aplicado = dinheiro(aplicado, oculto);
        c.ganho = dinheiroComSinal(ganho, oculto) + QStringLiteral(" (") + pct(ganho / aplicado * 100) + u')';
    }

    for (const Resumo::LinhaAlocacao& l : Resumo::alocacao(carteira))
        c.alocacao.append({ l.classe, l.pct });

    // Without dividend data `renda12m` stays empty and its line is left out, which differs from
    // data that adds up to zero, where an amount is still written.
    if (proventos) {
        c.renda12m = dinheiro(Resumo::recebido12m(*proventos, data), oculto);
        for (const Resumo::Pagador& p : Resumo::pagadores(*proventos, data, maxPagadores))
            c.pagadores.append({ p.ticker, dinheiro(p.valor, oculto) });
    }

    if (noticias) {
        for (const Artigo& a : noticias->artigos) {
            const QString titulo = Artigo::semEntidades(a.titulo.value_or(QString()));
            // A ticker the article lists as held in the portfolio wins over its general tickers,
            // and only the first of the chosen list is used.
            std::optional<QString> ticker = primeiro(a.tickers_em_carteira);
            if (!ticker)
                ticker = primeiro(a.tickers);
            // The title is tested after `semEntidades`, so one that ends up empty there is skipped
            // as well.
            if (!ticker || titulo.isEmpty())
                continue;
            c.noticias.append({ *ticker, titulo, a.fonte() });
        }
    }
    return c;
}

QString texto(const Contexto& c)
{
    QStringList linhas;
    linhas.append(QStringLiteral("Minha carteira de investimentos em ") + Formato::dataCurta(c.data)
        + QStringLiteral(" (dados da Dova Carteira)."));
    linhas.append(QStringLiteral(
        "Sou investidor pessoa física no Brasil. Analise a carteira abaixo: diversificação, concentração, "
        "renda passiva, riscos e o que eu deveria acompanhar. Explique em linguagem simples."));

    // The heading is written only if at least one line follows it. `contexto` always fills
    // `patrimonio`, so this matters for a `Contexto` built by other means.
    if (c.patrimonio || c.aplicado || c.ganho || c.renda12m) {
        linhas.append(QString());
        linhas.append(QStringLiteral("## Resumo"));
        if (c.patrimonio)
            linhas.append(QStringLiteral("- Patrimônio: ") + *c.patrimonio);
        if (c.aplicado)
            linhas.append(QStringLiteral("- Aplicado: ") + *c.aplicado);
        if (c.ganho)
            linhas.append(QStringLiteral("- Valorização: ") + *c.ganho);
        if (c.renda12m)
            linhas.append(QStringLiteral("- Proventos em 12 meses: ") + *c.renda12m);
    }

    if (!c.posicoes.isEmpty()) {
        linhas.append(QString());
        // The heading counts all positions, not the lines printed: with 45, it says 45, then come
        // 40 lines and a last one for the remaining 5.
        linhas.append(QStringLiteral("## Posições (%1)").arg(c.posicoes.size()));
        // Indices are sorted instead of positions, since `c` is const and this spares copying the
        // records.
        std::vector<qsizetype> ordem(size_t(c.posicoes.size()));
        std::iota(ordem.begin(), ordem.end(), 0);
        // Largest weight first, which is what makes the cut below drop the smaller positions. The
        // stable sort keeps the portfolio's order between equal weights.
        std::stable_sort(ordem.begin(), ordem.end(), [&](qsizetype a, qsizetype b) {
            return ResumoApoio::chaveDecrescente(c.posicoes.at(a).peso)
                > ResumoApoio::chaveDecrescente(c.posicoes.at(b).peso);
        });
        for (size_t i = 0; i < ordem.size() && qsizetype(i) < maxPosicoes; ++i)
            linhas.append(linha(c.posicoes.at(ordem[i])));
        if (c.posicoes.size() > maxPosicoes)
            linhas.append(
                QStringLiteral("- … e mais %1 posições menores").arg(c.posicoes.size() - maxPosicoes));
    }

    if (!c.alocacao.isEmpty()) {
        linhas.append(QString());
        linhas.append(QStringLiteral("## Alocação por classe"));
        for (const Alocacao& a : c.alocacao)
            linhas.append(
                QStringLiteral("- ") + a.classe + QStringLiteral(": ") + QString::number(a.pct) + u'%');
    }

    if (!c.pagadores.isEmpty()) {
        linhas.append(QString());
        linhas.append(QStringLiteral("## Maiores pagadores de proventos (12 meses)"));
        for (const Pagador& p : c.pagadores)
            linhas.append(QStringLiteral("- ") + p.ticker + QStringLiteral(": ") + p.valor);
    }

    if (!c.noticias.isEmpty()) {
        linhas.append(QString());
        linhas.append(QStringLiteral("## Notícias recentes dos meus ativos"));
        // Articles are not sorted here: the first eight in the order of `noticias` are written.
        for (qsizetype i = 0; i < c.noticias.size() && i < maxNoticias; ++i) {
            const Noticia& n = c.noticias.at(i);
            QString l = QStringLiteral("- ") + n.ticker + QStringLiteral(": ") + n.titulo;
            if (n.fonte)
                l += QStringLiteral(" (") + *n.fonte + u')';
            linhas.append(l);
        }
    }

    linhas.append(QString());
    linhas.append(QStringLiteral(
        "Lembre que isto é para eu entender a minha carteira, não uma recomendação de compra ou venda."));
    // The empty strings appended before each heading and before the closing sentence become blank
    // lines in this join.
    return linhas.join(u'\n');
}

} // namespace AnaliseIA
