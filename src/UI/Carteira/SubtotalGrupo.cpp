/*
 * Measures, places and paints one class subtotal row. The constructor prepares the texts,
 * `medidas` reads their widths, `geometria` turns those into positions, and `desenhar` joins the
 * steps at each paint. `geometria` depends on nothing but its arguments, so the layout can be
 * computed without a painter. The four totals share one index order throughout: value, weight,
 * today, appreciation.
 */
#include "Carteira/SubtotalGrupo.h"

#include "Carteira/Traducao.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

SubtotalGrupo::Geometria SubtotalGrupo::geometria(
    const QRectF& linha, const Medidas& m, double alturaContagem)
{
    Geometria g;
    // As wide as the row, like the selection tint: a cap would leave the
    // card short of the table's edge in a wide window.
    g.cartao = QRectF(linha.left(), linha.top() + (linha.height() - alturaCartao) / 2, std::max(0.0, linha.width()),
        alturaCartao);
    const double meio = g.cartao.center().y();
    // `x` is a cursor that moves right past each piece. From a card starting at 0 the chevron
    // begins at 6, the mark at 24 and the name at 41. With a name 50 wide and a count 10 wide, the
    // capsule spans 97 to 119 and the totals start at 139.
    double x = g.cartao.left() + margem;
    g.chevron = QRectF(x, g.cartao.top(), larguraChevron, alturaCartao);
    x += larguraChevron;
    g.marca = QRectF(x, meio - ladoMarca / 2, ladoMarca, ladoMarca);
    x += ladoMarca + depoisMarca;
    g.nome = x;
    x += m.nome + antesContagem;
    const double capsula = m.contagem + 2 * ladoContagem;
    g.contagem = QRectF(
        x, meio - (alturaContagem + 2 * topoContagem) / 2, capsula, alturaContagem + 2 * topoContagem);
    x += capsula + antesTotais;

    const double limite = g.cartao.right() - margem;
    // The run with labels, then without.
    const auto dispor = [&](bool rotulado) {
        // Each call starts again from `x` and overwrites both arrays, so the second run leaves no
        // label positions from the first. The result is the right end of the run. Starting at 139,
        // a value 60 wide ends at 199 and the next total begins at 217; if that is 40 wide, its
        // label starts at 262.
        double y = x;
        for (size_t i = 0; i < 4; ++i) {
            if (i > 0)
                y += entreTotais;
            g.valores[i] = y;
            y += m.valores[i];
            g.rotulos[i] = 0;
            if (rotulado && m.rotulos[i] > 0) {
                g.rotulos[i] = y + antesRotulo;
                y += antesRotulo + m.rotulos[i];
            }
        }
        return y;
    };
    g.rotulado = dispor(true) <= limite;
    // The shorter run is not measured against the limit; whatever still does not fit is cut by the
    // clip in `desenhar`.
    if (!g.rotulado)
        dispor(false);
    return g;
}

SubtotalGrupo::SubtotalGrupo(const CelulasPosicoes::Subtotal& s, const QString& classe)
    : m_dados(s), m_classe(classe)
{
    const QFont base = Tipo::base();
    const QFont forte = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
    m_nome.definir(s.nome, Tipo::tituloCartao());
    m_contagem.definir(s.contagem, Tipo::mini());
    m_valores[0].definir(s.valor, forte);
    m_valores[1].definir(s.peso, base);
    m_valores[2].definir(s.hoje, base);
    m_valores[3].definir(s.resultado, forte);
    const QFont legenda = Tipo::legenda();
    m_rotulos[1].definir(trCarteira("of the portfolio"), legenda);
    m_rotulos[2].definir(trCarteira("today"), legenda);
    m_rotulos[3].definir(trCarteira("appreciation"), legenda);
}

SubtotalGrupo::Medidas SubtotalGrupo::medidas() const
{
    Medidas m;
    m.nome = m_nome.larguraNatural();
    m.contagem = m_contagem.larguraNatural();
    for (size_t i = 0; i < 4; ++i) {
        m.valores[i] = m_valores[i].larguraNatural();
        // The first label is never given a text, and its zero width makes `geometria` skip it.
        m.rotulos[i] = i == 0 ? 0 : m_rotulos[i].larguraNatural();
    }
    return m;
}

void SubtotalGrupo::desenhar(QPainter& p, const QRectF& linha, bool recolhido, const QWidget& w) const
{
    const Geometria g = geometria(linha, medidas(), m_contagem.altura());
    // `geometria` turns a negative width into zero, so this also covers rows narrower than
    // nothing. It returns before the painter state is saved.
    if (g.cartao.width() <= 0)
        return;
    p.save();
    const QColor cor = CarteiraTheme::corDaClasse(m_classe);
    FormaPronta::arredondado(
        p, g.cartao.topLeft(), g.cartao.size(), raio, PrimeiroPlano::comOpacidade(cor, opacidade));
    // Set after the card is painted, so the background keeps its full width while long contents
    // stop 6 points short of its right edge.
    p.setClipRect(g.cartao.adjusted(0, 0, -margem, 0));

    const QColor primaria = PrimeiroPlano::primario(w);
    const QColor secundaria = PrimeiroPlano::secundario(w);
    // The chevron points right when collapsed and down when open.
    p.save();
    // Moving the origin to the chevron's centre makes the rotation turn it in place. The inner
    // save and restore keep this transform away from the texts that follow.
    p.translate(g.chevron.center());
    if (!recolhido)
        p.rotate(90);
    DovaSymbol::desenhar(p, QStringLiteral("chevron.right"), secundaria,
        QRectF(-ladoChevron / 2, -ladoChevron / 2, ladoChevron, ladoChevron));
    p.restore();

    FormaPronta::circulo(p, g.marca.topLeft(), ladoMarca, cor);
    const double meio = g.cartao.center().y();
    m_nome.desenhar(p, QPointF(g.nome, meio - m_nome.altura() / 2), primaria);
    FormaPronta::arredondado(
        p, g.contagem.topLeft(), g.contagem.size(), g.contagem.height() / 2, CarteiraTheme::controle().em(w));
    m_contagem.desenhar(
        p, QPointF(g.contagem.left() + ladoContagem, g.contagem.top() + topoContagem), secundaria);

    // One baseline for the totals and their labels.
    const double linhaBase = meio - m_valores[0].altura() / 2 + m_valores[0].ascendente();
    // In the order of `m_valores`. Without a day figure, today's total takes the secondary colour
    // instead of one chosen by its value.
    const QColor cores[4] = {
        primaria,
        secundaria,
        m_dados.temDia ? CarteiraTheme::corDe(m_dados.hojeValor, false).em(w) : secundaria,
        CarteiraTheme::corDe(m_dados.resultadoValor, false).em(w),
    };
    for (size_t i = 0; i < 4; ++i) {
        m_valores[i].desenhar(p, QPointF(g.valores[i], linhaBase - m_valores[i].ascendente()), cores[i]);
        if (g.rotulado && g.rotulos[i] > 0)
            m_rotulos[i].desenhar(
                p, QPointF(g.rotulos[i], linhaBase - m_rotulos[i].ascendente()), secundaria);
    }
    p.restore();
}
