#include "Componentes/LinhaEstatistica.h"

#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

LinhaEstatistica::LinhaEstatistica(const QString& rotulo, const QString& valor, const CorAdaptativa& cor,
    const std::optional<QString>& dica, std::optional<Conceito> conceito, NavegacaoJanela* navegacao,
    QWidget* pai)
    : QWidget(pai), m_cor(cor)
{
    setFont(Tipo::base());
    setToolTip(dica.value_or(QString()));
    if (conceito) {
        if (!navegacao)
            qFatal("A statistic that explains a concept needs the navigation state");
        m_conceito = new RotuloConceito(rotulo, *conceito, Tipo::base(), *navegacao, this);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    definir(rotulo, valor, cor);
}

void LinhaEstatistica::definir(const QString& rotulo, const QString& valor, const CorAdaptativa& cor)
{
    m_rotulo.definir(rotulo, Tipo::base());
    m_valor.definir(valor, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
    m_cor = cor;
    setAccessibleName(rotulo + QStringLiteral(", ") + valor);
    preparar();
    updateGeometry();
    update();
}

double LinhaEstatistica::larguraRotulo() const
{
    return m_conceito ? m_conceito->sizeHint().width() : m_rotulo.larguraNatural();
}

double LinhaEstatistica::alturaLinha() const
{
    return std::max(
        m_valor.altura(), m_conceito ? double(m_conceito->sizeHint().height()) : m_rotulo.altura());
}

void LinhaEstatistica::preparar()
{
    // The value keeps its ideal size; the label gives way.
    m_rotulo.limitar(std::max(0.0, width() - espacoMinimo - m_valor.larguraNatural()));
    if (m_conceito) {
        const QSize s = m_conceito->sizeHint();
        m_conceito->setGeometry(0, int(margem), s.width(), s.height());
    }
}

QSize LinhaEstatistica::sizeHint() const
{
    return { int(std::ceil(larguraRotulo() + espacoMinimo + m_valor.larguraNatural())),
        int(std::ceil(2 * margem + alturaLinha())) + 1 };
}

QSize LinhaEstatistica::minimumSizeHint() const
{
    return { int(std::ceil(espacoMinimo + m_valor.larguraNatural())), sizeHint().height() };
}

void LinhaEstatistica::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_conceito)
        m_rotulo.desenhar(p, QPointF(0, margem), PrimeiroPlano::secundario(*this));
    m_valor.desenhar(p, QPointF(width() - m_valor.largura(), margem), m_cor.em(*this));
    p.fillRect(QRectF(0, height() - 1, width(), 1), CarteiraTheme::divisorLinha().em(*this));
}

void LinhaEstatistica::resizeEvent(QResizeEvent*)
{
    preparar();
}

GradeEstatisticas::GradeEstatisticas(const QList<Item>& itens, QWidget* pai) : QWidget(pai)
{
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    definir(itens);
}

void GradeEstatisticas::definir(const QList<Item>& itens)
{
    while (m_linhas.size() > itens.size())
        delete m_linhas.takeLast();
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const Item& item = itens.at(i);
        if (i < m_linhas.size()) {
            m_linhas.at(i)->definir(item.rotulo, item.valor, item.cor);
        } else {
            auto* linha = new LinhaEstatistica(
                item.rotulo, item.valor, item.cor, std::nullopt, std::nullopt, nullptr, this);
            linha->show();
            m_linhas.append(linha);
        }
    }
    updateGeometry();
    posicionar();
}

int GradeEstatisticas::naEsquerda(int n)
{
    return std::max(0, (n + 1) / 2);
}

bool GradeEstatisticas::cabemDuas(const QList<double>& ideais, double largura)
{
    const int h = naEsquerda(int(ideais.size()));
    double esquerda = 0;
    double direita = 0;
    for (qsizetype i = 0; i < ideais.size(); ++i)
        (i < h ? esquerda : direita) = std::max(i < h ? esquerda : direita, ideais.at(i));
    return esquerda + espacoColunas + direita <= largura;
}

QList<double> GradeEstatisticas::ideais() const
{
    QList<double> r;
    r.reserve(m_linhas.size());
    for (const LinhaEstatistica* l : m_linhas)
        r.append(l->sizeHint().width());
    return r;
}

int GradeEstatisticas::alturaColuna(int de, int ate) const
{
    int h = 0;
    for (int i = de; i < ate; ++i)
        h += m_linhas.at(i)->sizeHint().height();
    return h;
}

int GradeEstatisticas::heightForWidth(int largura) const
{
    const int n = int(m_linhas.size());
    if (cabemDuas(ideais(), largura)) {
        const int h = naEsquerda(n);
        return std::max(alturaColuna(0, h), alturaColuna(h, n));
    }
    return alturaColuna(0, n);
}

QSize GradeEstatisticas::sizeHint() const
{
    const QList<double> w = ideais();
    const int h = naEsquerda(int(w.size()));
    double esquerda = 0;
    double direita = 0;
    for (qsizetype i = 0; i < w.size(); ++i)
        (i < h ? esquerda : direita) = std::max(i < h ? esquerda : direita, w.at(i));
    const int largura = int(std::ceil(esquerda + espacoColunas + direita));
    return { largura, heightForWidth(largura) };
}

QSize GradeEstatisticas::minimumSizeHint() const
{
    int largura = 0;
    for (const LinhaEstatistica* l : m_linhas)
        largura = std::max(largura, l->minimumSizeHint().width());
    return { largura, alturaColuna(0, int(m_linhas.size())) };
}

void GradeEstatisticas::posicionar()
{
    const int n = int(m_linhas.size());
    m_duas = cabemDuas(ideais(), width());
    const int h = m_duas ? naEsquerda(n) : n;
    const double larguraColuna = m_duas ? (width() - espacoColunas) / 2 : width();
    int y = 0;
    for (int i = 0; i < n; ++i) {
        if (i == h)
            y = 0;
        const bool direita = i >= h;
        const int x = direita ? int(std::round(larguraColuna + espacoColunas)) : 0;
        const int w = direita ? width() - x : int(std::round(larguraColuna));
        const int alt = m_linhas.at(i)->sizeHint().height();
        m_linhas.at(i)->setGeometry(x, y, w, alt);
        y += alt;
    }
}

void GradeEstatisticas::resizeEvent(QResizeEvent*)
{
    posicionar();
}
