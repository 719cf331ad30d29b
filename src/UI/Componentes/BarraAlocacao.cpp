/*
 * Shows the classes of a portfolio as one proportional bar over two columns of clickable rows,
 * both in the same order of falling weight. Every update goes through montar, which hands the bar
 * new segments and rebuilds the rows from nothing, so a row never changes its class, weight or
 * selection after it is made. Clicks on the bar and on the rows end in the same callback with the
 * class; the widget does not change its own selection, which arrives through definir.
 */
#include "Componentes/BarraAlocacao.h"

#include "Componentes/Acessivel.h"
#include "Componentes/BarraProporcao.h"
#include "Componentes/Divisores.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/FundoLinha.h"
#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

LinhaClasse::LinhaClasse(
    const TotalClasse& classe, bool selecionada, const std::optional<QString>& ajuda, QWidget* pai)
    : QAbstractButton(pai), m_classe(classe.classe), m_selecionada(selecionada),
      m_nome(Posicoes::nomeClasse(classe.classe), Tipo::base()),
      m_peso(
          Formato::percentual(classe.peso, 0, false), Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold))
{
    setText(m_nome.texto());
    // The name is set explicitly so that the weight is read along with the class; the button's
    // text alone has only the class.
    setAccessibleName(m_nome.texto() + QStringLiteral(", ") + m_peso.texto());
    Acessivel::definirSelecionado(this, selecionada);
    // A help text given by the owner serves every row alike; without one, each row names its own
    // class.
    setToolTip(ajuda.value_or(BarraAlocacao::ajudaPadrao(classe.classe)));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(altura));
}

QSize LinhaClasse::sizeHint() const
{
    return { int(std::ceil(2 * lados + marca + espaco + m_nome.larguraNatural() + espacoMinimo
                 + m_peso.larguraNatural())),
        int(altura) };
}

QSize LinhaClasse::minimumSizeHint() const
{
    // The class name is left out because it can be cut with an ellipsis, while the weight always
    // keeps its full width.
    return { int(std::ceil(2 * lados + marca + espaco + espacoMinimo + m_peso.larguraNatural())),
        int(altura) };
}

void LinhaClasse::resizeEvent(QResizeEvent*)
{
    // The name gets what the marker, the gaps and the weight leave over. The floor at zero matters
    // in a very narrow row, because a negative limit would mean unlimited room and draw the name
    // uncut over the weight.
    m_nome.limitar(
        std::max(0.0, width() - 2 * lados - marca - espaco - espacoMinimo - m_peso.larguraNatural()));
}

void LinhaClasse::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FundoLinha::pintar(p, *this, rect(), raio, m_selecionada);
    FormaPronta::circulo(
        p, QPointF(lados, (height() - marca) / 2), marca, CarteiraTheme::corDaClasse(m_classe));
    const QColor tinta = PrimeiroPlano::primario(*this);
    const double topo = (height() - m_nome.altura()) / 2;
    m_nome.desenhar(p, QPointF(lados + marca + espaco, topo), tinta);
    // The weight is placed from the right edge by its natural width, so the figures of a column
    // line up on their right side.
    m_peso.desenhar(p, QPointF(width() - lados - m_peso.larguraNatural(), topo), tinta);
}

BarraAlocacao::BarraAlocacao(const CarteiraResposta& carteira, const std::optional<QString>& selecionada,
    const std::optional<QString>& ajuda, std::function<void(const QString&)> escolher, QWidget* pai)
    : QWidget(pai), m_selecionada(selecionada), m_ajuda(ajuda), m_escolher(std::move(escolher))
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(14);
    m_barra = new BarraProporcao(
        {}, 9,
        [this](const QString& classe) {
            if (m_escolher)
                m_escolher(classe);
        },
        this);
    coluna->addWidget(m_barra);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(28);
    for (int i = 0; i < 2; ++i) {
        m_colunas[i] = new QWidget(this);
        m_layouts[i] = new QVBoxLayout(m_colunas[i]);
        m_layouts[i]->setContentsMargins(0, 0, 0, 0);
        m_layouts[i]->setSpacing(0);
        m_layouts[i]->setAlignment(Qt::AlignTop);
        linha->addWidget(m_colunas[i], 1, Qt::AlignTop);
    }
    coluna->addLayout(linha);
    // Comes last because it fills the bar and the two column layouts made above.
    montar(carteira);
}

void BarraAlocacao::definir(const CarteiraResposta& carteira, const std::optional<QString>& selecionada)
{
    // Stored before the rebuild, which reads it for both the bar's segments and the rows.
    m_selecionada = selecionada;
    montar(carteira);
}

QList<TotalClasse> BarraAlocacao::ordenar(QList<TotalClasse> classes)
{
    // The stable sort keeps classes of equal weight in the order they came, so they do not swap
    // places between updates.
    std::stable_sort(classes.begin(), classes.end(),
        [](const TotalClasse& a, const TotalClasse& b) { return a.peso > b.peso; });
    return classes;
}

int BarraAlocacao::naPrimeira(int n)
{
    // The first column takes the extra row of an odd count: 5 classes give 3 and 2, 4 give 2 and
    // 2, and none gives 0.
    return std::max(0, (n + 1) / 2);
}

QString BarraAlocacao::ajudaPadrao(const QString& classe)
{
    return QStringLiteral("Show only ") + Posicoes::nomeClasse(classe);
}

QList<LinhaClasse*> BarraAlocacao::linhas(int coluna) const
{
    QList<LinhaClasse*> r;
    if (coluna < 0 || coluna > 1)
        return r;
    // The layout also holds the dividers between rows; the cast skips them, so only rows are
    // returned.
    for (int i = 0; i < m_layouts[coluna]->count(); ++i)
        if (auto* l = qobject_cast<LinhaClasse*>(m_layouts[coluna]->itemAt(i)->widget()))
            r.append(l);
    return r;
}

void BarraAlocacao::montar(const CarteiraResposta& carteira)
{
    const QList<TotalClasse> classes = ordenar(Posicoes::classes(carteira));

    QList<BarraProporcao::Segmento> segmentos;
    segmentos.reserve(classes.size());
    for (const TotalClasse& c : classes) {
        const QColor cor = CarteiraTheme::corDaClasse(c.classe);
        // The last field is true for the classes other than the selected one, and false for all of
        // them when nothing is selected.
        segmentos.append(
            { c.classe, c.peso, dovaAdaptive(cor, cor), m_selecionada && *m_selecionada != c.classe });
    }
    m_barra->definirSegmentos(segmentos);

    for (QVBoxLayout* layout : m_layouts)
        while (QLayoutItem* item = layout->takeAt(0)) {
            // takeAt hands the item over without deleting its widget, so both are deleted here.
            // Row pointers obtained from linhas do not outlive this loop.
            delete item->widget();
            delete item;
        }
    const int primeira = naPrimeira(int(classes.size()));
    for (int i = 0; i < classes.size(); ++i) {
        const int coluna = i < primeira ? 0 : 1;
        QVBoxLayout* layout = m_layouts[coluna];
        // The last row of each column gets no divider. With 5 classes, rows 0 to 2 go left and 3
        // and 4 go right, so rows 2 and 4 go without.
        const bool ultimaDaColuna = coluna == 0 ? i == primeira - 1 : i == classes.size() - 1;
        const TotalClasse& c = classes.at(i);
        auto* linha = new LinhaClasse(c, m_selecionada == c.classe, m_ajuda, m_colunas[coluna]);
        // The class is captured by value, since the list it comes from ends with this call while
        // the row lives on.
        connect(linha, &QAbstractButton::clicked, this, [this, classe = c.classe] {
            if (m_escolher)
                m_escolher(classe);
        });
        layout->addWidget(linha);
        if (!ultimaDaColuna)
            layout->addWidget(new DivisorLinha(m_colunas[coluna]));
    }
}
