/*
 * Presents one allocation class as a button that paints its own line of text and leaves the bar
 * below to a child widget. The texts are measured once at construction; after that the figures on
 * the right keep their natural width and the name is shortened on each resize to what they leave.
 * The size hint, the resize and the painting share alturaTexto and larguraDireita, so a change to
 * the spacing has to be made in all three.
 */
#include "Componentes/LinhaAlocacao.h"

#include "Componentes/Acessivel.h"
#include "Componentes/BarraCapsula.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/FundoLinha.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

LinhaAlocacao::LinhaAlocacao(const Modelo& modelo, const Medidas& medidas, bool selecionada, QWidget* pai)
    : QAbstractButton(pai), m_modelo(modelo), m_medidas(medidas), m_selecionada(selecionada),
      m_nome(modelo.nome, Tipo::rotulo()),
      m_atual(modelo.atual, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold))
{
    if (modelo.meta)
        m_meta.emplace(*modelo.meta, Tipo::rotulo());
    if (modelo.desvio)
        m_desvio.emplace(*modelo.desvio,
            modelo.desvioSemibold ? Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold) : Tipo::rotulo());
    setText(modelo.nome);
    setAccessibleName(modelo.acessivel);
    Acessivel::definirSelecionado(this, selecionada);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QColor cor = CarteiraTheme::corDaClasse(modelo.classe);
    m_barra = new BarraCapsula(alturaCapsula, CorAdaptativa { cor, cor }, this);
    m_barra->definir({ modelo.fracaoAtual, medidas.minimoPreenchido, false }, modelo.fracaoMeta);
    // Has to come after the bar is created, because sizeHint reads the bar's height.
    setFixedHeight(sizeHint().height());
}

double LinhaAlocacao::alturaTexto() const
{
    // The dot takes part too, so the line is at least 8 high even if both texts are shorter.
    return std::max({ m_nome.altura(), m_atual.altura(), ponto });
}

double LinhaAlocacao::larguraDireita() const
{
    double w = m_atual.larguraNatural();
    if (m_meta)
        w += espaco + m_meta->larguraNatural();
    // The difference takes at least its column's width. A share of 30, a goal of 50 and a
    // difference of 20 in a column of 34 give 30 + 6 + 50 + 6 + 34 = 126.
    if (m_desvio)
        w += espaco + std::max(m_medidas.larguraMinimaDesvio, m_desvio->larguraNatural());
    return w;
}

QSize LinhaAlocacao::sizeHint() const
{
    // The dot, the name, a flexible space of at least one gap, then the figures.
    const double largura = 2 * m_medidas.lados + ponto + espaco + m_nome.larguraNatural() + 2 * espaco
        + larguraDireita();
    const double altura
        = 2 * m_medidas.topo + alturaTexto() + m_medidas.espacoBarra + m_barra->sizeHint().height();
    return { int(std::ceil(largura)), int(std::ceil(altura)) };
}

QSize LinhaAlocacao::minimumSizeHint() const
{
    // The width may fall far below the ideal one, since the name can be shortened down to nothing;
    // the height may not.
    return { 10, sizeHint().height() };
}

void LinhaAlocacao::resizeEvent(QResizeEvent*)
{
    // The three gaps are the one after the dot and the two between name and figures, as in
    // sizeHint. At 300 wide with sides of 10 and figures of 126, the name gets 300 - 20 - 8 - 18 -
    // 126 = 128.
    const double resto = width() - 2 * m_medidas.lados - ponto - 3 * espaco - larguraDireita();
    m_nome.limitar(std::max(0.0, resto));
    const double lados = m_medidas.lados;
    const int topoBarra = int(std::ceil(m_medidas.topo + alturaTexto() + m_medidas.espacoBarra));
    m_barra->setGeometry(
        int(lados), topoBarra, std::max(0, int(width() - 2 * lados)), m_barra->sizeHint().height());
}

void LinhaAlocacao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Painted first so that the dot and the texts lie over the background.
    FundoLinha::pintar(p, *this, rect(), m_medidas.raioFundo, m_selecionada);
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    const double h = alturaTexto();
    const double topo = m_medidas.topo;
    // Each text's top: centred in the line, or on the name's baseline.
    const double base = topo + (m_medidas.centrada ? 0 : m_nome.ascendente());
    const auto y = [&](const TextoLinha& t) {
        // Subtracting each text's own ascent puts texts of different fonts on one baseline.
        return m_medidas.centrada ? topo + (h - t.altura()) / 2 : base - t.ascendente();
    };
    double x = m_medidas.lados;
    const double yPonto = m_medidas.centrada ? topo + (h - ponto) / 2 : base - ponto;
    FormaPronta::circulo(p, QPointF(x, yPonto), ponto, CarteiraTheme::corDaClasse(m_modelo.classe));
    x += ponto + espaco;
    m_nome.desenhar(p, QPointF(x, y(m_nome)), primaria);

    // The figures are laid out from the right edge inwards; `fim` is the right edge of the next
    // one to draw.
    double fim = width() - m_medidas.lados;
    if (m_desvio) {
        const QColor cor = m_modelo.corDesvio ? m_modelo.corDesvio->em(*this) : secundaria;
        m_desvio->desenhar(p, QPointF(fim - m_desvio->largura(), y(*m_desvio)), cor);
        // Steps back by the whole column, not by the drawn text, so goals line up between rows
        // whose differences fit the same minimum width.
        fim -= std::max(m_medidas.larguraMinimaDesvio, m_desvio->larguraNatural()) + espaco;
    }
    if (m_meta) {
        m_meta->desenhar(p, QPointF(fim - m_meta->largura(), y(*m_meta)), secundaria);
        fim -= m_meta->largura() + espaco;
    }
    m_atual.desenhar(p, QPointF(fim - m_atual.largura(), y(m_atual)), primaria);
}
