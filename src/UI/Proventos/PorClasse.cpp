/*
 * Turns dividend events into shares by class and shows them as a label, a proportion bar and a
 * legend. definir computes the items, builds the legend texts, feeds the bar and places
 * everything; painting then reads the stored result without measuring again. The static dispor
 * holds the geometry and serves both heightForWidth and posicionar, so the height promised to the
 * parent layout agrees with where the pieces go. m_itens, m_entradas and the placed rectangles run
 * in parallel and are matched by index.
 */
#include "Proventos/PorClasse.h"

#include "Calculos/Posicoes.h"
#include "Calculos/ProventosCalc.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraProporcao.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Proventos/ApoioProventos.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QList<PorClasse::Item> PorClasse::itens(const QList<EventoProvento>& eventos,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    QList<ProventosCalc::SomaClasse> somas = ProventosCalc::porClasse(eventos, resumo, hoje);
    std::stable_sort(somas.begin(), somas.end(),
        [](const ProventosCalc::SomaClasse& a, const ProventosCalc::SomaClasse& b) { return a.valor > b.valor; });
    // The shares are taken against the sum of the listed classes, not a total from the summary. As
    // they are rounded separately they need not add up to 100: three equal amounts give 33 each.
    double total = 0;
    for (const auto& s : somas)
        total += s.valor;
    QList<Item> r;
    r.reserve(somas.size());
    for (const auto& s : somas)
        r.append({ s.classe, Posicoes::nomeClasse(s.classe), s.valor,
            total > 0 ? Formato::percentual(s.valor / total * 100, 0, false) : ApoioProventos::travessao() });
    return r;
}

// Tries one row first and falls back to two. With a width of 600, a label of 60 and entries of 90
// and 80, the legend needs 184 and one row needs 60 + 18 + 120 + 18 + 184 = 400, so it fits. The
// bar gets the remaining 320, starting at 78, and the entries start at 416 and 520, ending exactly
// at 600.
PorClasse::Disposicao PorClasse::dispor(double largura, double rotulo, const QList<double>& entradas, double altura)
{
    Disposicao d;
    double legenda = 0;
    for (double e : entradas)
        legenda += e;
    // Gaps lie between entries, so an empty list must skip this or the legend would get a negative
    // width.
    if (!entradas.isEmpty())
        legenda += entreEntradas * (entradas.size() - 1);
    const double fimLegenda = entradas.isEmpty() ? 0 : espaco + legenda;
    d.largo = largura >= rotulo + espaco + barraMinima + fimLegenda;
    d.rotulo = QRectF(0, 0, rotulo, altura);
    if (d.largo) {
        const double barra = std::max(barraMinima, largura - rotulo - espaco - fimLegenda);
        d.barra = QRectF(rotulo + espaco, 0, barra, altura);
        double x = rotulo + espaco + barra + espaco;
        for (double e : entradas) {
            d.entradas.append(QRectF(x, 0, e, altura));
            x += e + entreEntradas;
        }
        d.altura = altura;
        return d;
    }
    // In two rows the bar may shrink below its 120 minimum, down to 0 when the label alone fills
    // the width.
    d.barra = QRectF(rotulo + espaco, 0, std::max(0.0, largura - rotulo - espaco), altura);
    // The legend under them, wrapping when even its own row is too narrow.
    QList<QSizeF> ideais;
    for (double e : entradas)
        ideais.append(QSizeF(e, altura));
    const double topo = altura + 10;
    // The width and gaps here must match those given to medir below, or the reported height would
    // not fit the placed rows. The very tall rectangle leaves the width as the limit.
    d.entradas = FluxoLayout::posicionar(ideais, QRectF(0, topo, std::max(0.0, largura), 1e6), entreEntradas, 6);
    d.altura = topo + FluxoLayout::medir(ideais, std::max(0.0, largura), entreEntradas, 6).height();
    return d;
}

PorClasse::PorClasse(QWidget* pai) : QWidget(pai)
{
    m_rotulo.definir(QStringLiteral("By class"), Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
    m_barra = new BarraProporcao({}, 8, nullptr, this);
    Acessivel::definirPapel(this, QAccessible::StaticText);
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

void PorClasse::definir(const QList<EventoProvento>& eventos,
    const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    m_itens = itens(eventos, resumo, hoje);
    m_entradas.clear();
    QList<BarraProporcao::Segmento> segmentos;
    QStringList partes;
    const QFont nome = Tipo::base();
    const QFont parte = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
    // Every list is filled in the same pass, which keeps item, legend entry and bar segment at the
    // same index.
    for (const Item& i : std::as_const(m_itens)) {
        m_entradas.append({ TextoLinha(i.nome, nome), TextoLinha(i.parte, parte) });
        const QColor cor = CarteiraTheme::corDaClasse(i.classe);
        segmentos.append({ i.classe, i.valor, CorAdaptativa { cor, cor }, false });
        partes.append(i.nome + u' ' + i.parte);
    }
    m_barra->definirSegmentos(segmentos);
    // Reads like "By class: Stocks 60%, REITs 40%", or just the label when there are no items.
    setAccessibleName(m_rotulo.texto() + (partes.isEmpty() ? QString() : QStringLiteral(": ") + partes.join(QStringLiteral(", "))));
    // New texts can change the height needed, so the parent layout is told. Placing the pieces
    // here as well covers the case where the widget keeps its size and no resize event follows.
    updateGeometry();
    posicionar();
    update();
}

QList<double> PorClasse::largurasEntradas() const
{
    QList<double> r;
    for (const Entrada& e : m_entradas)
        r.append(std::ceil(e.largura()));
    return r;
}

double PorClasse::alturaLinha() const
{
    return std::ceil(std::max(m_rotulo.altura(), QFontMetricsF(Tipo::base()).height()));
}

int PorClasse::heightForWidth(int largura) const
{
    return int(std::ceil(dispor(largura, std::ceil(m_rotulo.larguraNatural()), largurasEntradas(), alturaLinha()).altura));
}

// Asks for a little more than one row needs, since it counts 18 after each entry where dispor puts
// 14 between them: 404 instead of 400 for entries of 90 and 80 beside a label of 60. At this width
// the single row therefore fits.
QSize PorClasse::sizeHint() const
{
    const QList<double> e = largurasEntradas();
    double w = std::ceil(m_rotulo.larguraNatural()) + espaco + barraMinima;
    for (double x : e)
        w += x + espaco;
    return { int(w), int(alturaLinha()) };
}

// Leaves room for the label and 40 points of bar; the legend is not counted because it can wrap
// below.
QSize PorClasse::minimumSizeHint() const
{
    return { int(std::ceil(m_rotulo.larguraNatural() + espaco + 40)), int(alturaLinha()) };
}

void PorClasse::posicionar()
{
    m_disposicao = dispor(width(), std::ceil(m_rotulo.larguraNatural()), largurasEntradas(), alturaLinha());
    const QRectF b = m_disposicao.barra;
    // Centres an 8 point bar on the row. The aligned rectangle grows outwards to whole pixels when
    // the centre falls on a half point.
    m_barra->setGeometry(QRectF(b.left(), b.center().y() - 4, b.width(), 8).toAlignedRect());
}

void PorClasse::resizeEvent(QResizeEvent*)
{
    posicionar();
}

void PorClasse::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    const QRectF r = m_disposicao.rotulo;
    m_rotulo.desenhar(p, QPointF(r.left(), r.center().y() - m_rotulo.altura() / 2), secundaria);
    // The offsets repeat the sum in Entrada::largura (mark, gap, name, gap, share); changing one
    // without the other would make entries overlap or drift apart.
    for (qsizetype i = 0; i < m_entradas.size() && i < m_disposicao.entradas.size(); ++i) {
        const QRectF e = m_disposicao.entradas.at(i);
        const Entrada& entrada = m_entradas.at(i);
        FormaPronta::circulo(p, QPointF(e.left(), e.center().y() - marca / 2), marca,
            CarteiraTheme::corDaClasse(m_itens.at(i).classe));
        double x = e.left() + marca + dentroEntrada;
        entrada.nome.desenhar(p, QPointF(x, e.center().y() - entrada.nome.altura() / 2), primaria);
        x += entrada.nome.larguraNatural() + dentroEntrada;
        entrada.parte.desenhar(p, QPointF(x, e.center().y() - entrada.parte.altura() / 2), primaria);
    }
}
