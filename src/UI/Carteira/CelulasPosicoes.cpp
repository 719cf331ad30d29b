/*
 * Turns position rows into the text, colour role, marker and spoken form that the table shows,
 * without painting or storing anything. celula picks the content by column and leaves the asset
 * column to celulaAtivo, while subtotal adds up the rows of one class group. The caller passes the
 * display state in Contexto: the hidden-values flag, the kept tickers and the heaviest weight,
 * which pesoMaximo can compute and the weight bar divides by. Missing figures come out as the dash
 * from travessao.
 */
#include "Carteira/CelulasPosicoes.h"

#include "Carteira/Traducao.h"
#include "Componentes/Variacao.h"
#include "Formato/Formato.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>

namespace {

// Fixed income and "other" positions have no quantity or price of their own.
bool semCotacaoPropria(const LinhaAtivo& l)
{
    const TipoCadastro tipo = l.ativo->tipoCadastro();
    return tipo == TipoCadastro::rendaFixa || tipo == TipoCadastro::outros;
}

// Cents while below R$ 10,000.
QString textoPreco(double valor)
{
    return Formato::dinheiro(valor, valor < 10000, false);
}

// The markers exclude each other and are tested in order: closed, then suspected split, then
// signals. A closed asset with signals shows the closed marker, but its signals still reach the
// spoken label.
CelulasPosicoes::Celula celulaAtivo(const LinhaAtivo& l, const CelulasPosicoes::Contexto& ctx)
{
    using namespace CelulasPosicoes;
    Celula c;
    c.texto = l.titulo;
    c.segunda = l.subtitulo;
    c.semibold = true;
    const Encerramento* encerrado = l.ativo->encerrado ? &*l.ativo->encerrado : nullptr;
    if (encerrado) {
        c.marca = Marca::encerrado;
        c.etiqueta = trCarteira("Closed");
        c.ajudaMarca = encerrado->texto;
    } else if (l.ativo->evento_suspeito.value_or(false) && !ctx.mantidos.contains(l.ticker)) {
        // A ticker in ctx.mantidos skips this branch and can still get the marker of its signals.
        // A missing evento_suspeito counts as false.
        c.marca = Marca::revisar;
        c.etiqueta = trCarteira("Review");
        c.ajudaMarca = trCarteira("Possible split or reverse split not adjusted.");
    } else if (!l.sinais.isEmpty()) {
        // The first signal alone decides between the high and the normal marker; the tooltip joins
        // the texts of them all, one per line.
        c.marca = l.sinais.first().gravidade == u"alta" ? Marca::sinalAlto : Marca::sinal;
        QStringList textos;
        for (const Sinal& s : l.sinais)
            textos.append(s.texto);
        c.ajudaMarca = textos.join(u'\n');
    }

    QStringList partes { l.titulo, l.subtitulo, Posicoes::nomeClasse(l.classe) };
    if (encerrado)
        partes.append(encerrado->texto);
    for (const Sinal& s : l.sinais)
        partes.append(s.texto);
    // A null QString equals an empty one, so this drops empty parts that would leave a bare ", , "
    // in the spoken label.
    partes.removeAll(QString());
    c.acessivel = partes.join(QStringLiteral(", "));
    c.acessivelValor = trCarteira("value %1, today %2")
                           .arg(Formato::dinheiro(l.valor, false, ctx.oculto),
                               l.temDia ? Formato::percentual(l.diaPct, 2, true) : travessao());
    return c;
}

} // namespace

namespace CelulasPosicoes {

QString travessao()
{
    return QStringLiteral("\u2014");
}

Tinta porSinal(double x)
{
    // Both comparisons are false for a NaN, which therefore falls through to the neutral role.
    if (x > 0)
        return Tinta::ganho;
    if (x < 0)
        return Tinta::perda;
    return Tinta::secundaria;
}

double pesoMaximo(const QList<GrupoClasse>& grupos)
{
    // Tells an empty list apart from rows that all weigh zero: the first returns 1, the second the
    // 0.01 floor. Either way the result is above zero and can be divided by.
    bool algum = false;
    double maximo = 0;
    for (const GrupoClasse& g : grupos)
        for (const LinhaAtivo& l : g.linhas) {
            algum = true;
            if (l.peso > maximo)
                maximo = l.peso;
        }
    if (!algum)
        return 1;
    return std::max(maximo, 0.01);
}

Celula celula(const LinhaAtivo& l, ColunaPosicao coluna, const Contexto& ctx)
{
    Celula c;
    switch (coluna) {
    case ColunaPosicao::ativo:
        return celulaAtivo(l, ctx);
    case ColunaPosicao::classe:
        c.texto = Posicoes::nomeClasse(l.classe);
        c.tinta = Tinta::secundaria;
        break;
    case ColunaPosicao::qtd:
        c.texto = semCotacaoPropria(l) ? travessao() : Formato::quantidade(l.qtd, ctx.oculto);
        break;
    case ColunaPosicao::pm:
        // Written as !(x > 0) so that a NaN average price shows the dash, as zero or a negative
        // one does.
        c.texto = semCotacaoPropria(l) || !(l.pm > 0) ? travessao()
                                                      : Formato::dinheiro(l.pm, l.pm < 10000, ctx.oculto);
        c.tinta = Tinta::secundaria;
        break;
    case ColunaPosicao::preco:
        // A market price: never hidden.
        c.texto = semCotacaoPropria(l) || !(l.preco > 0) ? travessao() : textoPreco(l.preco);
        c.tinta = semCotacaoPropria(l) ? Tinta::secundaria : Tinta::primaria;
        break;
    case ColunaPosicao::valor:
        c.texto = Formato::dinheiro(l.valor, false, ctx.oculto);
        c.semibold = true;
        break;
    case ColunaPosicao::peso: {
        // The bar is relative to the heaviest position, not to 100%: a weight of 12.5 against a
        // maximum of 25 fills 0.5 × 44 = 22 points.
        const double fracao = ctx.pesoMaximo > 0 ? l.peso / ctx.pesoMaximo : 0;
        // A non-finite fraction is replaced before clamping, because std::clamp would let a NaN
        // through. The floor of 2 leaves a sliver for a zero weight.
        c.barra = std::clamp(std::isfinite(fracao) ? fracao * larguraBarra : 0.0, 2.0, larguraBarra);
        c.texto = Formato::percentual(l.peso, 1, false);
        c.tinta = Tinta::secundaria;
        break;
    }
    case ColunaPosicao::diaPct:
        if (l.temDia) {
            c.texto = Formato::percentualSeta(l.diaPct, 2);
            c.tinta = porSinal(l.diaPct);
            c.acessivel = Variacao::acessivel(c.texto, l.diaPct);
        } else {
            c.texto = travessao();
            c.tinta = Tinta::secundaria;
        }
        break;
    case ColunaPosicao::diaReais:
        c.texto = l.temDia ? Formato::dinheiroSeta(l.diaReais, false, ctx.oculto) : travessao();
        c.tinta = porSinal(l.diaReais);
        break;
    case ColunaPosicao::resultado:
        c.texto = Formato::dinheiroSeta(l.resultado, false, ctx.oculto);
        // The arrow of the first line carries the direction.
        c.segunda = Formato::percentual(std::abs(l.resultadoPct), 1, false);
        c.tinta = porSinal(l.resultado);
        c.semibold = true;
        // The spoken form has no arrow beside the percentage, so it gets the signed value rather
        // than the absolute one shown.
        c.acessivel = Variacao::acessivel(c.texto, l.resultado) + QStringLiteral(", ")
            + Formato::percentual(l.resultadoPct, 1, true);
        break;
    case ColunaPosicao::resultadoPct:
        c.texto = Formato::percentualSeta(l.resultadoPct, 1);
        c.tinta = porSinal(l.resultadoPct);
        break;
    case ColunaPosicao::proventos:
        c.texto = l.proventos12m > 0 ? Formato::dinheiro(l.proventos12m, false, ctx.oculto) : travessao();
        break;
    case ColunaPosicao::yoc:
        c.texto = l.yoc > 0 ? Formato::percentual(l.yoc, 2, false) : travessao();
        break;
    }
    return c;
}

QList<Figura> figurasMaisLargas(ColunaPosicao coluna)
{
    using F = Figura::Face;
    switch (coluna) {
    case ColunaPosicao::ativo:
    case ColunaPosicao::classe:
        // Names: they end in "…" and say themselves whole in the tooltip.
        return {};
    case ColunaPosicao::qtd:
        return { { Formato::quantidade(1'234'567, false), F::base },
            { Formato::quantidade(0.00012345, false), F::base } };
    case ColunaPosicao::pm:
    case ColunaPosicao::preco:
        // One price on each side of the cents limit: the smaller number carries decimals, so which
        // text is wider depends on the font.
        return { { textoPreco(9'999.99), F::base }, { textoPreco(999'999), F::base } };
    case ColunaPosicao::valor:
        return { { Formato::dinheiro(9'999'999, false, false), F::forte } };
    case ColunaPosicao::peso:
        return { { Formato::percentual(100, 1, false), F::base } };
    case ColunaPosicao::diaPct:
        return { { Formato::percentualSeta(-99.99, 2), F::base } };
    case ColunaPosicao::diaReais:
        // A position worth millions moves by a million on a bad day.
        return { { Formato::dinheiroSeta(-9'999'999, false, false), F::base } };
    case ColunaPosicao::resultado:
        return { { Formato::dinheiroSeta(-9'999'999, false, false), F::forte },
            { Formato::percentual(999.9, 1, false), F::legenda } };
    case ColunaPosicao::resultadoPct:
        return { { Formato::percentualSeta(-999.9, 1), F::base } };
    case ColunaPosicao::proventos:
        return { { Formato::dinheiro(999'999, false, false), F::base } };
    case ColunaPosicao::yoc:
        return { { Formato::percentual(99.99, 2, false), F::base } };
    }
    return {};
}

Subtotal subtotal(const GrupoClasse& grupo, bool recolhido, bool oculto)
{
    // The raw numbers are summed and formatted once at the end, so the rounding of single rows
    // does not add up. recolhido changes just the tooltip and the spoken state, not the totals.
    Subtotal s;
    s.nome = Posicoes::nomeClasse(grupo.classe);
    s.contagem = QString::number(grupo.linhas.size());
    double valor = 0, peso = 0, dia = 0, resultado = 0;
    for (const LinhaAtivo& l : grupo.linhas) {
        valor += l.valor;
        peso += l.peso;
        dia += l.diaReais;
        resultado += l.resultado;
        s.temDia = s.temDia || l.temDia;
    }
    s.valor = Formato::dinheiro(valor, false, oculto);
    s.peso = Formato::percentual(peso, 1, false);
    if (s.temDia) {
        // Value less today's change is the value before it: with 1,050 now and 50 gained, 50 /
        // 1,000 gives 5%. This weighs rows by size, which averaging their percentages would not.
        const double base = valor - dia;
        s.hojeValor = base > 0 ? dia / base * 100 : 0;
        s.hoje = Formato::percentualSeta(s.hojeValor, 2);
    } else {
        s.hoje = travessao();
    }
    s.resultadoValor = resultado;
    s.resultado = Formato::dinheiroSeta(resultado, false, oculto);

    const QString tecla = teclaTodosGrupos();
    s.ajuda = recolhido ? trCarteira("Show the assets (%1-click: all groups)").arg(tecla)
                        : trCarteira("Hide the assets (%1-click: all groups)").arg(tecla);
    QStringList partes { s.nome, trCarteira("%1 assets").arg(grupo.linhas.size()), s.valor,
        s.peso + QLatin1Char(' ') + trCarteira("of the portfolio") };
    // Without a day change this part is left out, instead of having the dash read aloud.
    if (s.temDia)
        partes.append(trCarteira("today") + QLatin1Char(' ') + Variacao::acessivel(s.hoje, s.hojeValor));
    partes.append(
        trCarteira("appreciation") + QLatin1Char(' ') + Variacao::acessivel(s.resultado, resultado));
    s.acessivel = partes.join(QStringLiteral(", "));
    s.acessivelValor = recolhido ? trCarteira("collapsed") : trCarteira("expanded");
    return s;
}

QString teclaTodosGrupos()
{
    // Qt writes a lone modifier with its joining sign, as in "Ctrl+". The sign is cut only when
    // present, so a platform symbol without it stays whole.
    QString nome = QKeySequence(Qt::CTRL).toString(QKeySequence::NativeText);
    if (nome.endsWith(u'+'))
        nome.chop(1);
    return nome;
}

} // namespace CelulasPosicoes
