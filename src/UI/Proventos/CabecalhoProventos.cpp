/*
 * Fills a card with the amount received in 12 months and its growth badge, the monthly income set
 * against a goal, and a wrapping grid of five figures. The constructor builds the frame without
 * data, so the card says nothing until `definir` is called with a projection. That call reads the
 * store, the clock and the privacy state, has `MetaRenda::textos` and `numeros` turn them into
 * finished strings, and hands these to widgets that only measure and draw. The income block is
 * rebuilt on each call, the figures only when their contents differ. Both `definir` and a resize
 * end in `ajustarLinha`, which decides whether the income block sits beside the amount or under
 * it.
 */
#include "Proventos/CabecalhoProventos.h"

#include "Calculos/ProventosCalc.h"
#include "Calculos/ProventosTela.h"
#include "Calculos/Resumo.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/Divisores.h"
#include "Componentes/PecasGrafico.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/Variacao.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/ApoioProventos.h"
#include "Proventos/TextoEncolhivel.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The growth badge: its text on a capsule of its colour, 2 points below the
// amount's column spacing. Hidden while there is no badge.
class SeloCrescimentoProventos final : public QWidget {
public:
    // Padding at each side of the text and above and below it, then the transparent strip over the
    // capsule. `sizeHint` and `paintEvent` both build on these three, so a change made in only one
    // of them would cut or shift the capsule.
    static constexpr double lados = 10;
    static constexpr double cima = 3;
    static constexpr double acima = 2;

    explicit SeloCrescimentoProventos(QWidget* pai) : QWidget(pai)
    {
        Acessivel::definirPapel(this, QAccessible::StaticText);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Hidden explicitly from the start, so `ajustarLinha`, which asks `isHidden`, counts no
        // badge width until a badge is set.
        setVisible(false);
    }

    // Without a badge the text and the accessible name are emptied as well as the widget hidden,
    // so nothing of the previous badge stays behind. The size policy is fixed, so the layout must
    // be told that the hint changed; the repaint is asked for separately because a new value can
    // change the colour while the size stays the same.
    void definir(const std::optional<ProventosTela::Selo>& selo)
    {
        m_selo = selo;
        m_texto.definir(selo ? selo->texto : QString(), Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold));
        setAccessibleName(selo ? Variacao::acessivel(selo->texto, selo->valor) : QString());
        setVisible(selo.has_value());
        updateGeometry();
        update();
    }
    QString texto() const { return m_selo ? m_selo->texto : QString(); }

    QSize sizeHint() const override
    {
        // Rounded up so that a fractional text width is not cut: a text 41.3 wide needs 61.3 with
        // its padding and gets 62.
        return { int(std::ceil(m_texto.larguraNatural() + 2 * lados)),
            int(std::ceil(acima + m_texto.altura() + 2 * cima)) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_selo)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double v = m_selo->valor;
        // The sign of the value picks the colour, and exactly zero takes the neutral secondary
        // one. The same colour paints the text at full strength and the capsule as a faint tint.
        const QColor cor = v > 0 ? CarteiraTheme::ganho().em(*this)
            : v < 0             ? CarteiraTheme::perda().em(*this)
                                : PrimeiroPlano::secundario(*this);
        // Starts below the transparent strip and uses the unrounded measures, so the capsule fits
        // its text and may end a fraction short of the widget's edge.
        const QRectF r(0, acima, m_texto.larguraNatural() + 2 * lados, m_texto.altura() + 2 * cima);
        p.setPen(Qt::NoPen);
        p.setBrush(PrimeiroPlano::comOpacidade(cor, v == 0 ? 0.10 : 0.12));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        m_texto.desenhar(p, QPointF(lados, acima + cima), cor);
    }

private:
    std::optional<ProventosTela::Selo> m_selo;
    TextoLinha m_texto;
};

// Two texts on one baseline, 4 points apart: the average and "of" the goal.
class ParNaLinhaDeBase final : public QWidget {
public:
    ParNaLinhaDeBase(const QString& a, const QFont& fa, const QString& b, const QFont& fb, QWidget* pai)
        : QWidget(pai), m_a(a, fa), m_b(b, fb)
    {
        setAccessibleName(a + u' ' + b);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The larger ascent and the larger descent are taken separately, since they may come from
        // different fonts. With ascents 12 and 9 and heights 15 and 14, the descents are 3 and 5
        // and the height is 12 + 5 = 17, more than either text alone.
        const double acima = std::max(m_a.ascendente(), m_b.ascendente());
        const double abaixo = std::max(m_a.altura() - m_a.ascendente(), m_b.altura() - m_b.ascendente());
        return { int(std::ceil(m_a.larguraNatural() + 4 + m_b.larguraNatural())), int(std::ceil(acima + abaixo)) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The shared baseline lies at the larger ascent, and each text is moved down by what its
        // own ascent lacks: with 12 and 9, the first is drawn at y 0 and the second at y 3.
        const double base = std::max(m_a.ascendente(), m_b.ascendente());
        m_a.desenhar(p, QPointF(0, base - m_a.ascendente()), PrimeiroPlano::primario(*this));
        m_b.desenhar(p, QPointF(m_a.larguraNatural() + 4, base - m_b.ascendente()), PrimeiroPlano::secundario(*this));
    }

private:
    TextoLinha m_a;
    TextoLinha m_b;
};

// One figure: its label (the term the inspector explains, when it has a
// concept), its value shrinking to 70 % before it is cut, and its caption.
// One element for assistive technology, apart from the term's button.
QWidget* figuraCabecalho(const CabecalhoProventos::Numero& n, NavegacaoJanela& navegacao, QWidget* pai)
{
    auto* w = new QWidget(pai);
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(3);
    coluna->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The term's label stays exposed to assistive technology because it can be operated. The plain
    // label is hidden there, as its text is already part of the accessible name put together
    // below.
    if (n.conceito) {
        auto* r = new RotuloConceito(n.rotulo, *n.conceito, Tipo::rotulo(), navegacao, w);
        coluna->addWidget(r, 0, Qt::AlignLeft);
    } else {
        auto* r = ApoioProventos::rotuloSecundario(n.rotulo, Tipo::rotulo(), w);
        // A wrapping label makes the figure's height depend on its width, which is why the grid
        // asks each item for its height at the column width.
        r->setWordWrap(true);
        Acessivel::ocultar(r);
        coluna->addWidget(r);
    }
    auto* valor = new TextoEncolhivel(Tipo::apoio(), 0.7, w);
    valor->definir(n.valor);
    Acessivel::ocultar(valor);
    coluna->addWidget(valor);
    auto* legenda = ApoioProventos::rotuloSecundario(n.legenda, Tipo::legenda(), w);
    legenda->setWordWrap(true);
    Acessivel::ocultar(legenda);
    coluna->addWidget(legenda);
    w->setAccessibleName(n.rotulo + QStringLiteral(", ") + n.valor + QStringLiteral(", ") + n.legenda);
    Acessivel::definirPapel(w, QAccessible::StaticText);
    return w;
}

// The figures in equal columns 18 points apart, all on one row while each
// still gets 110 points, else on as many rows as the columns that fit need
// (14 points apart), so a narrow window wraps them instead of cutting them.
class LayoutNumerosProventos final : public QLayout {
public:
    static constexpr int espaco = 18;
    static constexpr int entreLinhas = 14;
    static constexpr int minimo = 110;

    explicit LayoutNumerosProventos(QWidget* pai) : QLayout(pai) { setContentsMargins(0, 0, 0, 0); }
    // A QLayout subclass has to delete its own items. This frees the layout items only; the
    // figures are children of the parent widget. The loop ends when `takeAt(0)` returns null on
    // the empty list.
    ~LayoutNumerosProventos() override
    {
        while (QLayoutItem* i = takeAt(0))
            delete i;
    }

    // Starts with one column per figure and drops columns until each gets the minimum. Five
    // figures in 600 points would get (600 - 72) / 5 = 105, too little, so four columns of 136 are
    // used; all five fit from 622 points on. The result is at least 1, even with no figures, so
    // callers can divide by it.
    static int colunas(int n, int largura)
    {
        int c = std::max(1, n);
        while (c > 1 && (largura - espaco * (c - 1)) / c < minimo)
            --c;
        return c;
    }

    void addItem(QLayoutItem* item) override { m_itens.append(item); }
    int count() const override { return int(m_itens.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < m_itens.size() ? m_itens.at(i) : nullptr; }
    // Ownership of the item passes to the caller. Qt also goes through here to drop the item of a
    // widget that was deleted, so deleting a figure is enough to take it out of the grid.
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_itens.size() ? m_itens.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return dispor(QRect(0, 0, w, 0), false); }
    QSize sizeHint() const override
    {
        // Room for one row: five figures ask for 5 × 128 = 640 points, above the 622 that
        // `colunas` needs to keep them together.
        const int w = int(m_itens.size()) * (minimo + espaco);
        return { w, heightForWidth(w) };
    }
    // One column is the narrowest form. The height is left at 0 because the real one depends on
    // the width and comes from `heightForWidth`.
    QSize minimumSize() const override { return { minimo, 0 }; }
    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        dispor(r, true);
    }

private:
    // Measures and places with the same arithmetic, so the height promised by `heightForWidth` is
    // the one `setGeometry` uses. Items move only when `aplicar` is set. Returns the total height,
    // without the origin of `r`.
    int dispor(const QRect& r, bool aplicar) const
    {
        const int n = int(m_itens.size());
        // With no rows, the subtraction at the end would give a height of -14.
        if (n == 0)
            return 0;
        const int c = colunas(n, r.width());
        // Whole points only, so a few may stay free at the right edge: 600 points in four columns
        // leave 2. The clamp keeps a width below zero from reaching the items.
        const int largura = std::max(0, (r.width() - espaco * (c - 1)) / c);
        int y = r.y();
        for (int inicio = 0; inicio < n; inicio += c) {
            int altura = 0;
            for (int k = inicio; k < std::min(n, inicio + c); ++k) {
                QLayoutItem* i = m_itens.at(k);
                // The tallest figure sets the height of its row, so a caption that wraps pushes
                // the next row down for every column.
                altura = std::max(altura, i->hasHeightForWidth() ? i->heightForWidth(largura) : i->sizeHint().height());
            }
            if (aplicar)
                for (int k = inicio; k < std::min(n, inicio + c); ++k) {
                    QLayoutItem* i = m_itens.at(k);
                    // Each figure keeps its own height instead of the row's, so shorter ones stay
                    // aligned at the top.
                    const int h = i->hasHeightForWidth() ? i->heightForWidth(largura) : i->sizeHint().height();
                    i->setGeometry(QRect(r.x() + (k - inicio) * (largura + espaco), y, largura, h));
                }
            y += altura + entreLinhas;
        }
        // Every row added a gap after itself, so the last one is taken off. Rows of 60 and 50
        // bring y to 138 and the result is 124.
        return y - entreLinhas - r.y();
    }

    QList<QLayoutItem*> m_itens;
};

} // namespace

// A goal of zero or less counts as no goal, which also keeps the division below from having a zero
// divisor. A missing average reads as 0 when there is a goal, but as a dash when there is none.
MetaRenda::Textos MetaRenda::textos(std::optional<double> media, std::optional<double> meta, bool oculto)
{
    Textos t;
    if (meta && *meta > 0) {
        const double m = media.value_or(0);
        t.comMeta = true;
        t.media = Formato::dinheiro(m, false, oculto);
        t.deMeta = QStringLiteral("of ") + Formato::dinheiro(*meta, false, oculto);
        // Dividing by a minute goal can overflow to infinity; the fraction is then 0. An average
        // of 1500 against a goal of 2000 gives 0.75.
        t.fracao = std::isfinite(m / *meta) ? m / *meta : 0;
        // Only the text is capped: a fraction of 12.5 reads as 999 percent, while `fracao` keeps
        // 12.5 and goes to the progress bar as it is.
        t.progresso = Formato::percentual(std::min(t.fracao * 100, 999.0), 0, false) + QStringLiteral(" of the goal");
        return t;
    }
    t.media = media ? Formato::dinheiro(*media, false, oculto) : ApoioProventos::travessao();
    return t;
}

// The texts and the choice between the two forms are settled once, here. A new average, goal or
// privacy state needs a new object, which is what `CabecalhoProventos::definir` creates.
MetaRenda::MetaRenda(
    std::optional<double> media, std::optional<double> meta, std::function<void()> definir, QWidget* pai)
    : QWidget(pai), m_textos(textos(media, meta, Privacidade::ativo()))
{
    setMaximumWidth(300);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(ApoioProventos::rotuloSecundario(QStringLiteral("Income per month"), Tipo::rotulo(), this));
    if (m_textos.comMeta) {
        coluna->addWidget(new ParNaLinhaDeBase(m_textos.media, Tipo::apoio(), m_textos.deMeta, Tipo::rotulo(), this));
        coluna->addWidget(new BarraProgressoFita(m_textos.fracao, 6, this));
        auto* linha = new QHBoxLayout;
        linha->setSpacing(8);
        linha->addWidget(ApoioProventos::rotuloSecundario(m_textos.progresso, Tipo::legenda(), this));
        linha->addStretch(1);
        auto* editar = new BotaoAcao(QStringLiteral("Edit…"), Tipo::legenda(), definir, this);
        editar->setObjectName(QStringLiteral("proventos.meta.editar"));
        linha->addWidget(editar);
        coluna->addLayout(linha);
    } else {
        auto* valor = new QLabel(m_textos.media, this);
        valor->setTextFormat(Qt::PlainText);
        valor->setFont(Tipo::apoio());
        coluna->addWidget(valor);
        coluna->addWidget(ApoioProventos::rotuloSecundario(QStringLiteral("average of the last 12 months"), Tipo::legenda(), this));
        auto* definirMeta = new BotaoAcao(QStringLiteral("Set Income Goal…"), Tipo::rotulo(), definir, this);
        definirMeta->setObjectName(QStringLiteral("proventos.meta.definir"));
        coluna->addWidget(definirMeta, 0, Qt::AlignLeft);
    }
}

QString CabecalhoProventos::eventosAnunciados(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 announced event") : QString::number(n) + QStringLiteral(" announced events");
}

// Pure function of its arguments, and it returns the same five figures in the same order whatever
// is missing. An absent value becomes a dash instead of dropping its figure, so the grid keeps its
// shape.
QList<CabecalhoProventos::Numero> CabecalhoProventos::numeros(const ProventosResposta& proventos,
    const EstimativaProventos::Resultado& projecao, const QDateTime& hoje, bool oculto)
{
    const std::optional<ProventosResposta::Resumo>& resumo = proventos.resumo;
    QList<Numero> r;

    const std::optional<double> yoc = ProventosCalc::yieldOnCost(proventos.eventos, resumo, hoje);
    r.append({ QStringLiteral("Yield on cost"), yoc ? Formato::percentual(*yoc, 1, false) : ApoioProventos::travessao(),
        QStringLiteral("received in 12 months ÷ amount invested"), Conceito(Conceito::yoc) });

    // The one list feeds two figures, its size giving the event count and its first item the next
    // payment, so the order `aReceber` returns matters here.
    const QList<EventoProvento> aReceber = ProventosTela::aReceber(proventos.eventos, hoje);
    r.append({ QStringLiteral("To receive"),
        Formato::dinheiro(ProventosTela::totalAReceber(proventos, hoje), true, oculto),
        eventosAnunciados(aReceber.size()), std::nullopt });

    if (aReceber.isEmpty())
        r.append({ QStringLiteral("Next payment"), ApoioProventos::travessao(), QStringLiteral("nothing announced"), std::nullopt });
    else
        r.append({ QStringLiteral("Next payment"),
            Formato::dinheiro(aReceber.first().valor_total.value_or(0), true, oculto),
            ProventosTela::legendaProximo(aReceber.first(), hoje), std::nullopt });

    // An empty projection shows a dash, so having no estimate is not mistaken for an estimate of
    // zero.
    r.append({ QStringLiteral("Next 12 months"),
        projecao.itens.isEmpty() ? ApoioProventos::travessao() : QStringLiteral("≈ ") + Formato::dinheiro(projecao.total, false, oculto),
        QStringLiteral("server estimate"), Conceito(Conceito::estimativa) });

    // The dash stands for an unknown amount, from a missing summary or a missing field. A tax of
    // exactly 0 is known and is shown as money.
    const std::optional<double> ir = resumo ? resumo->jcp_ir_12m : std::nullopt;
    r.append({ QStringLiteral("Tax withheld on JCP"), ir ? Formato::dinheiro(*ir, true, oculto) : ApoioProventos::travessao(),
        ProventosTela::legendaIR(hoje), std::nullopt });
    return r;
}

CabecalhoProventos::CabecalhoProventos(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : Cartao(20, pai), m_store(store), m_navegacao(navegacao)
{
    m_linha = new QHBoxLayout;
    m_linha->setSpacing(24);
    m_linha->setAlignment(Qt::AlignTop);

    m_blocoRecebido = new QVBoxLayout;
    m_blocoRecebido->setSpacing(6);
    m_blocoRecebido->setAlignment(Qt::AlignTop);
    m_blocoRecebido->addWidget(ApoioProventos::rotuloSecundario(QStringLiteral("Received in 12 months"), Tipo::rotulo(), this));
    m_recebido = new TextoEncolhivel(Tipo::protagonista(), 0.6, this);
    m_recebido->definirEspacamento(-1);
    m_recebido->setObjectName(QStringLiteral("proventos.recebido"));
    m_blocoRecebido->addWidget(m_recebido);
    auto* selo = new SeloCrescimentoProventos(this);
    selo->setObjectName(QStringLiteral("proventos.selo"));
    // Kept under a more general type, as the badge class is local to this file. The casts in
    // `definir` and `selo` rely on this member holding exactly that class.
    m_selo = selo;
    m_blocoRecebido->addWidget(selo, 0, Qt::AlignLeft);
    // The amount takes the free width: it shrinks only when that runs out.
    m_linha->addLayout(m_blocoRecebido, 1);
    conteudo()->addLayout(m_linha);

    conteudo()->addSpacing(18);
    conteudo()->addWidget(new DivisorSecao(this));
    conteudo()->addSpacing(18);

    auto* numeros = new QWidget(this);
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    numeros->setSizePolicy(politica);
    // The layout is installed on `numeros`, and `definir` later reaches that widget through
    // `parentWidget()` to make it the parent of the figures.
    m_linhaNumeros = new LayoutNumerosProventos(numeros);
    conteudo()->addWidget(numeros);
}

void CabecalhoProventos::abrirMetas()
{
    m_navegacao.definirFolha(Folha::metas(AbaMetas::renda));
}

void CabecalhoProventos::definir(const EstimativaProventos::Resultado& projecao)
{
    // Privacy and the time are read once, so all the texts of one refresh agree, even when it runs
    // across midnight.
    const bool oculto = Privacidade::ativo();
    const QDateTime hoje = m_store.relogio()();
    const ProventosResposta& proventos = m_store.proventos();

    m_recebido->definir(Formato::dinheiro(Resumo::recebido12m(proventos, hoje), false, oculto));

    static_cast<SeloCrescimentoProventos*>(m_selo)->definir(ProventosTela::seloCrescimento(proventos.resumo, oculto));

    // Deleting the old block also removes it from `m_linha`, so the row never holds two. The
    // replacement is added last and therefore comes after the amount, to its right or below it.
    delete m_meta;
    const std::optional<double> media = proventos.resumo ? proventos.resumo->media_mensal : std::nullopt;
    const std::optional<double> meta = m_store.metas() ? m_store.metas()->renda_mensal : std::nullopt;
    m_meta = new MetaRenda(media, meta, [this] { abrirMetas(); }, this);
    m_meta->setObjectName(QStringLiteral("proventos.metaRenda"));
    m_linha->addWidget(m_meta, 0, Qt::AlignTop | Qt::AlignLeft);
    // Has to follow the insertion: the form with a goal and the one without have different widths,
    // so the side-by-side test may now come out differently.
    ajustarLinha();

    const QList<Numero> numeros = CabecalhoProventos::numeros(proventos, projecao, hoje, oculto);
    // Unchanged figures keep their widgets, and with them the keyboard focus on a term. Otherwise
    // all are replaced, and the old ones are deleted first so that the grid holds only the new
    // set.
    if (numeros != m_numeros) {
        qDeleteAll(m_figuras);
        m_figuras.clear();
        for (const Numero& n : numeros) {
            QWidget* f = figuraCabecalho(n, m_navegacao, m_linhaNumeros->parentWidget());
            m_linhaNumeros->addWidget(f);
            m_figuras.append(f);
        }
        m_numeros = numeros;
    }
}

QString CabecalhoProventos::recebido() const
{
    return m_recebido->texto();
}

QString CabecalhoProventos::selo() const
{
    return static_cast<SeloCrescimentoProventos*>(m_selo)->texto();
}

void CabecalhoProventos::ajustarLinha()
{
    // The goal goes under the amount when the two no longer fit side by
    // side (the badge and 200 points for the amount). Before its first
    // layout its width is unknown: side by side, as in a window of the usual
    // width, rather than laid out twice.
    const int largura = width() - 2 * int(padding());
    // `isHidden` tells whether the badge itself was hidden, so it gives the right answer even
    // while the whole card is not yet on screen. With a badge 90 wide the amount still reserves
    // 200, and an income block of 180 needs 200 + 24 + 180 = 404 points to stay beside it.
    const int recebido = std::max(200, m_selo->isHidden() ? 0 : m_selo->sizeHint().width());
    // The test uses the gap of 24 even while the blocks are stacked with 18, so the switch happens
    // at the same width in both directions and the layout can't flip back and forth.
    const bool lado = !m_meta || !m_disposto || largura >= recebido + 24 + m_meta->sizeHint().width();
    const auto direcao = lado ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Acts only on a real change, so ordinary resizes don't invalidate the layout again. The
    // spacing set in the constructor matches the initial left-to-right direction.
    if (m_linha->direction() != direcao) {
        m_linha->setDirection(direcao);
        m_linha->setSpacing(lado ? 24 : 18);
    }
}

void CabecalhoProventos::resizeEvent(QResizeEvent* evento)
{
    Cartao::resizeEvent(evento);
    // Set before the call below, which would otherwise still take the width as unknown and keep
    // the blocks side by side.
    m_disposto = true;
    ajustarLinha();
}
