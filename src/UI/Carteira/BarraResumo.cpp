/*
 * Computes and shows the portfolio's summary: net worth, change of the day, appreciation, the
 * collapse button or filter chip, and the allocation bar. mostrar() has figuras() turn the store's
 * data, the class filter and the saved collapsed groups into ready texts, keeps them in m_figuras
 * and passes them to the widgets. Linha then measures the blocks and picks one of three
 * arrangements by width. m_figuras is also what atualizarHora() and alternarGrupos() work from
 * between draws, so mostrar() has to run first. The row must be laid out again after any block's
 * text changes, which is why mostrar() ends with that.
 */
#include "Carteira/BarraResumo.h"

#include "Base/Padroes.h"
#include "Calculos/Posicoes.h"
#include "Calculos/Resumo.h"
#include "Calculos/RotuloDia.h"
#include "Carteira/Traducao.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Palco.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Rodape.h"
#include "Componentes/Variacao.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Store/CarteiraStore.h"
#include "Store/NomesGuardados.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double entreLargo = 36;
// The least width left for the flexible space before the right-hand block in the wide arrangement.
constexpr double folgaLargo = 8;
constexpr double entreMedio = 24;
constexpr double espacoLinhas = 10;
constexpr double espacoBarra = 14;
constexpr double alturaAlocacao = 6;
// Half a minute between refreshes of the "updated" text.
constexpr int tiqueMs = 30000;

// Zero gives no arrow and no space, so the caller can put the result in front of a number in every
// case.
QString setaDoSinal(double s)
{
    if (s > 0)
        return QStringLiteral("▲ ");
    if (s < 0)
        return QStringLiteral("▼ ");
    return QString();
}

} // namespace

// Works from its arguments alone and touches no widget. `agora` feeds the day's label, and
// `oculto` goes to the money formatting but not to the percentages.
BarraResumo::Figuras BarraResumo::figuras(const CarteiraResposta& carteira,
    const std::optional<QString>& filtro, const QString& recolhidos, const QDateTime& agora, bool oculto)
{
    Figuras f;
    // The class totals give every class in the groups' order, without a row
    // per position; the rows are made only for a filtered class.
    for (const TotalClasse& t : Posicoes::classes(carteira))
        f.todasClasses.append(t.classe);
    // Largest value first. The order makes no difference to the sums below.
    const QList<ComparadorLinha> porValor { { ChaveLinha::valor, SentidoOrdem::reversa } };
    const QList<GrupoClasse> filtrados = filtro
        ? Posicoes::grupos(carteira, filtro, QString(), std::nullopt, porValor)
        : QList<GrupoClasse>();
    const GrupoClasse* grupo = filtrados.isEmpty() ? nullptr : &filtrados.first();
    // The classes whose groups are on screen, used for the collapse button; a filter that matches
    // no group leaves this empty.
    const QStringList mostradas
        = filtro ? (grupo ? QStringList { grupo->classe } : QStringList()) : f.todasClasses;

    double v, d, p, i;
    bool t;
    if (grupo) {
        v = d = i = 0;
        t = false;
        for (const LinhaAtivo& l : grupo->linhas) {
            v += l.valor;
            d += l.diaReais;
            i += l.investido;
            // One position with a change for the day is enough for the class to show one.
            t = t || l.temDia;
        }
        // The change is measured against the value before it: 1050 now with a gain of 50 means
        // 1000 before, so 5 %. A base of zero or less gives 0 rather than a division that means
        // nothing.
        p = v - d > 0 ? d / (v - d) * 100 : 0;
    } else {
        v = Resumo::patrimonio(carteira);
        d = Resumo::variacaoDia(carteira);
        i = Resumo::aplicado(carteira);
        t = Resumo::temVariacaoDia(carteira);
        const auto& hoje = carteira.hoje;
        // The percentage that came with the data wins, but only when its result is present too;
        // otherwise it is derived as for a class.
        if (hoje && hoje->resultado && hoje->pct)
            p = *hoje->pct;
        else
            p = v - d > 0 ? d / (v - d) * 100 : 0;
    }
    const double g = v - i;

    f.rotuloPatrimonio = filtro ? Posicoes::nomeClasse(*filtro) : trCarteira("Net worth");
    f.patrimonio = Formato::dinheiro(v, true, oculto);

    const RotuloDia dia(carteira.cotacoes, agora);
    f.rotuloHoje = dia.curto();
    f.ajudaHoje = dia.linha();
    f.valorHoje = d;
    // The arrow carries the sign, so amount and percentage are given as absolute values: -12.5 and
    // -0.8 become a down arrow, 12.5 and 0.8 %. When the amount is exactly zero the percentage
    // decides the arrow. Without data for the day a dash stands in, so that "no change" and "not
    // known" look different.
    f.hoje = t ? setaDoSinal(d != 0 ? d : p) + Formato::dinheiro(std::abs(d), false, oculto)
            + QStringLiteral(" · ") + Formato::percentual(std::abs(p), 2, false)
               : QStringLiteral("\u2014");

    f.valorResultado = g;
    // A percentage needs a positive cost: a gain of 200 on 1000 invested gives 20 %. With nothing
    // invested the amount stands alone.
    if (i > 0) {
        const double pct = g / i * 100;
        f.resultado = setaDoSinal(g != 0 ? g : pct) + Formato::dinheiro(std::abs(g), false, oculto)
            + QStringLiteral(" · ") + Formato::percentual(std::abs(pct), 1, false);
    } else {
        f.resultado = Formato::dinheiroSeta(g, false, oculto);
    }

    // All collapsed: every group shown (the filtered class only) is in the set.
    const QSet<QString> conjunto = NomesGuardados::ler(recolhidos);
    // Starts false when no class is shown or none is saved, since the loop alone would call an
    // empty list collapsed. With A and B shown, a saved A gives false, while saved A, B and C give
    // true: extra names do no harm.
    f.todosRecolhidos = !mostradas.isEmpty() && !conjunto.isEmpty();
    for (const QString& classe : mostradas)
        f.todosRecolhidos = f.todosRecolhidos && conjunto.contains(classe);
    f.botaoGrupos = f.todosRecolhidos ? trCarteira("Expand all") : trCarteira("Collapse all");
    f.simboloGrupos = f.todosRecolhidos ? QStringLiteral("rectangle.expand.vertical")
                                        : QStringLiteral("rectangle.compress.vertical");
    f.ajudaGrupos = f.todosRecolhidos ? trCarteira("Show the assets of every class")
                                      : trCarteira("Show only the class totals");

    if (!filtro) {
        const QList<Resumo::LinhaAlocacao> alocacao = Resumo::alocacao(carteira);
        // A split needs two classes or more; with fewer the list stays empty, and mostrar() hides
        // the bar.
        if (alocacao.size() >= 2) {
            QStringList itens;
            for (const Resumo::LinhaAlocacao& a : alocacao) {
                // A class missing from the theme's table falls back to this grey, so its share
                // still takes its place in the bar.
                const quint32 rgb = CarteiraTheme::classes().value(a.classe, 0x98989D);
                const QColor cor = corHex(rgb);
                // The same colour fills both halves of the adaptive pair, so the part does not
                // change with the appearance.
                f.alocacao.append({ a.classe, a.valor, CorAdaptativa { cor, cor } });
                itens.append(Posicoes::nomeClasse(a.classe) + QLatin1Char(' ') + QString::number(a.pct)
                    + QLatin1Char('%'));
            }
            f.ajudaAlocacao = itens.join(QStringLiteral(" · "));
            f.valorAlocacao = itens.join(QStringLiteral(", "));
        }
    } else {
        // Its presence is the mark of a filtered view: mostrar() shows the chip by it, and
        // atualizarHora() hides the time.
        f.chipFiltro = Posicoes::nomeClasse(*filtro);
    }
    return f;
}

// Picks the roomiest arrangement that fits. With widths of 200, 150, 150 and 200, the wide one
// needs 200 + 150 + 150 + 8 + 200 + 4 × 36 = 852. The medium one needs the larger of 200 and 150 +
// 150 + 200 + 3 × 24 = 572. So 852 and above is wide, 572 up to that is medium, and anything less
// is narrow.
BarraResumo::Arranjo BarraResumo::arranjo(
    double largura, double patrimonio, double hoje, double resultado, double direita)
{
    // The spacing also stands on both sides of the flexible space.
    if (patrimonio + hoje + resultado + folgaLargo + direita + 4 * entreLargo <= largura)
        return Arranjo::largo;
    if (std::max(patrimonio, hoje + resultado + direita + 3 * entreMedio) <= largura)
        return Arranjo::medio;
    return Arranjo::estreito;
}

// A labelled change: the label over the change in `tituloCartao`, in the
// stage's colours; read as one element.
class BarraResumo::Figura final : public QWidget {
public:
    Figura(SinaisPalco sinais, QWidget* pai) : QWidget(pai)
    {
        m_rotulo = new QLabel(this);
        m_rotulo->setTextFormat(Qt::PlainText);
        m_rotulo->setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
        m_rotulo->setForegroundRole(QPalette::PlaceholderText);
        m_variacao = new Variacao(QString(), 0, false, Tipo::tituloCartao(), sinais, this);
        // Both children are hidden from accessibility because definir() puts label and change
        // together in this widget's own name.
        Acessivel::ocultar(m_rotulo);
        Acessivel::ocultar(m_variacao);
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(4);
        coluna->addWidget(m_rotulo);
        coluna->addWidget(m_variacao);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Changes the size hint, and nothing here moves the neighbours; the caller has to have the row
    // laid out again.
    void definir(const QString& rotulo, const QString& texto, double valor, const QString& ajuda)
    {
        m_rotulo->setText(rotulo);
        m_variacao->definir(texto, valor);
        setToolTip(ajuda);
        setAccessibleName(rotulo + QStringLiteral(", ") + Variacao::acessivel(texto, valor));
        adjustSize();
    }

    Variacao* variacao() const { return m_variacao; }
    QLabel* rotulo() const { return m_rotulo; }

private:
    QLabel* m_rotulo;
    Variacao* m_variacao;
};

// The net worth: its label over the amount in `patrimonio`, which shrinks to
// 70 % before it is cut.
class BarraResumo::Patrimonio final : public QWidget {
public:
    static constexpr double espaco = 2;

    explicit Patrimonio(QWidget* pai) : QWidget(pai)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void definir(const QString& rotulo, const QString& valor)
    {
        m_rotulo.definir(rotulo, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
        m_valor.definir(valor, Tipo::patrimonio());
        setAccessibleName(rotulo + QStringLiteral(", ") + valor);
        // Needed here as well as in resizeEvent(): a new amount in an unchanged width brings no
        // resize event, and would otherwise be drawn without its limit.
        m_valor.limitar(width(), 0.7);
        updateGeometry();
        update();
    }

    const TextoLinha& valor() const { return m_valor; }

    QSize sizeHint() const override
    {
        return { int(std::ceil(std::max(m_rotulo.larguraNatural(), m_valor.larguraNatural()))),
            int(std::ceil(m_rotulo.altura() + espaco + m_valor.altura())) };
    }
    QSize minimumSizeHint() const override
    {
        // The narrowest width at which the shrunk amount is still whole: a natural 200 gives 140.
        return { int(std::ceil(m_valor.larguraNatural() * 0.7)), sizeHint().height() };
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_valor.limitar(width(), 0.7); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_rotulo.desenhar(p, QPointF(0, 0), PrimeiroPlano::secundario(*this));
        m_valor.desenhar(p, QPointF(0, m_rotulo.altura() + espaco), CarteiraTheme::palcoProtagonista());
    }

private:
    TextoLinha m_rotulo;
    TextoLinha m_valor;
};

// The figures row in whichever arrangement fits its width.
class BarraResumo::Linha final : public QWidget {
public:
    Linha(BarraResumo& barra, QWidget* pai) : QWidget(pai), m_barra(barra)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The layout asks for heightForWidth() only when the size policy carries this flag;
        // overriding the method is not enough.
        QSizePolicy politica = sizePolicy();
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override { return int(std::ceil(calcular(largura).altura)); }
    // 600 is a nominal width for the hint. The minimum width of 0 lets the window shrink freely,
    // and its height is that of the narrow arrangement.
    QSize sizeHint() const override { return { 600, heightForWidth(600) }; }
    QSize minimumSizeHint() const override { return { 0, heightForWidth(0) }; }

    // For changes in the blocks' content, which leave the row's own width alone and so cause no
    // resize event.
    void refazer()
    {
        updateGeometry();
        aplicar();
    }

protected:
    void resizeEvent(QResizeEvent*) override { aplicar(); }

private:
    struct Disposicao {
        Arranjo arranjo = Arranjo::largo;
        double altura = 0;
        QRect patrimonio, hoje, resultado, direita;
    };

    // Where the blocks go in `largura`, and the height they take.
    Disposicao calcular(double largura) const
    {
        const QSize sp = m_barra.m_blocoPatrimonio->sizeHint(), sh = m_barra.m_blocoHoje->sizeHint(),
                    sr = m_barra.m_blocoResultado->sizeHint(), sd = m_barra.m_direita->sizeHint();
        Disposicao d;
        d.arranjo = arranjo(largura, sp.width(), sh.width(), sr.width(), sd.width());
        switch (d.arranjo) {
        case Arranjo::largo: {
            // One row on the last baselines (the blocks end on their figures).
            d.altura = std::max({ sp.height(), sh.height(), sr.height() });
            // Aligns the blocks at the bottom: in a row 50 high, a block of 40 starts at 10.
            const auto base = [&](const QSize& s) { return int(d.altura - s.height()); };
            d.patrimonio = QRect(0, base(sp), int(std::min<double>(sp.width(), largura)), sp.height());
            int x = sp.width() + int(entreLargo);
            d.hoje = QRect(x, base(sh), sh.width(), sh.height());
            x += sh.width() + int(entreLargo);
            d.resultado = QRect(x, base(sr), sr.width(), sr.height());
            // Placed from the right edge, so the spare width falls between it and the
            // appreciation.
            d.direita
                = QRect(int(largura) - sd.width(), int(d.altura) - sd.height(), sd.width(), sd.height());
            break;
        }
        case Arranjo::medio: {
            d.patrimonio = QRect(0, 0, int(std::min<double>(sp.width(), largura)), sp.height());
            // The second row starts below the net worth: a height of 50 puts it at 60, and blocks
            // of 40 make the whole 100 high.
            const double topo = sp.height() + espacoLinhas;
            const double linha = std::max(sh.height(), sr.height());
            d.hoje = QRect(0, int(topo + linha - sh.height()), sh.width(), sh.height());
            d.resultado = QRect(
                sh.width() + int(entreMedio), int(topo + linha - sr.height()), sr.width(), sr.height());
            d.direita
                = QRect(int(largura) - sd.width(), int(topo + linha - sd.height()), sd.width(), sd.height());
            d.altura = topo + linha;
            break;
        }
        case Arranjo::estreito:
            d.patrimonio = QRect(0, 0, int(std::max(0.0, largura)), sp.height());
            d.hoje = QRect(0, sp.height() + int(espacoLinhas), sh.width(), sh.height());
            // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a net
            // worth 50 high and blocks of 40, today spans 60 to 99, appreciation starts at 110 and
            // the height is 150.
            d.resultado = QRect(0, d.hoje.bottom() + 1 + int(espacoLinhas), sr.width(), sr.height());
            d.altura = d.resultado.bottom() + 1;
            break;
        }
        return d;
    }

    // Places the blocks for the present width and records the arrangement in the bar.
    void aplicar()
    {
        const Disposicao d = calcular(width());
        // Another arrangement has another height: the stage lays out again.
        if (d.altura != m_altura) {
            m_altura = d.altura;
            updateGeometry();
        }
        m_barra.m_arranjo = d.arranjo;
        m_barra.m_blocoPatrimonio->setGeometry(d.patrimonio);
        m_barra.m_blocoHoje->setGeometry(d.hoje);
        m_barra.m_blocoResultado->setGeometry(d.resultado);
        // The narrow arrangement has no place for the right-hand block. It is still measured while
        // hidden, so it returns once the width allows.
        definirVisivel(m_barra.m_direita, d.arranjo != Arranjo::estreito);
        if (d.arranjo != Arranjo::estreito)
            m_barra.m_direita->setGeometry(d.direita);
    }

    BarraResumo& m_barra;
    // Below any real height, so the first pass always reports its height to the layout. Later
    // passes report only a change, which keeps the layout from being asked again without need.
    double m_altura = -1;
};

BarraResumo::BarraResumo(CarteiraStore& store, Padroes& padroes, const AjustesDesktop& desktop,
    std::function<void()> limparFiltro, QWidget* pai)
    : QWidget(pai), m_store(store), m_padroes(padroes), m_limparFiltro(std::move(limparFiltro))
{
    setObjectName(QStringLiteral("carteira.resumo"));
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    m_palco = new Palco(QStringLiteral("carteira"), Palco::paddingCarteira(), desktop, {}, this);
    externo->addWidget(m_palco);
    QWidget* area = m_palco->areaConteudo();

    // The row reads all four blocks whenever it is measured, so each must exist before the row
    // joins the stage's layout further down.
    m_linha = new Linha(*this, area);
    m_blocoPatrimonio = new Patrimonio(m_linha);
    m_blocoPatrimonio->setObjectName(QStringLiteral("carteira.resumo.patrimonio"));
    m_blocoHoje = new Figura(m_palco->sinais(), m_linha);
    m_blocoHoje->setObjectName(QStringLiteral("carteira.resumo.hoje"));
    m_blocoResultado = new Figura(m_palco->sinais(), m_linha);
    m_blocoResultado->setObjectName(QStringLiteral("carteira.resumo.valorizacao"));

    m_direita = new QWidget(m_linha);
    auto* direita = new QHBoxLayout(m_direita);
    direita->setContentsMargins(0, 0, 0, 0);
    direita->setSpacing(10);
    m_botaoGrupos = new BotaoPalco(QString(), QString(), m_direita);
    m_botaoGrupos->setObjectName(QStringLiteral("carteira.resumo.grupos"));
    connect(m_botaoGrupos, &QPushButton::clicked, this, &BarraResumo::alternarGrupos);
    m_chip = new BotaoPalco(QString(), QStringLiteral("xmark.circle.fill"), m_direita);
    m_chip->setObjectName(QStringLiteral("carteira.resumo.filtro"));
    m_chip->setToolTip(trCarteira("Show all classes"));
    connect(m_chip, &QPushButton::clicked, this, [this] {
        // The callback may be empty, in which case a click on the chip does nothing.
        if (m_limparFiltro)
            m_limparFiltro();
    });
    m_atualizado = new QLabel(m_direita);
    m_atualizado->setObjectName(QStringLiteral("carteira.resumo.atualizado"));
    m_atualizado->setTextFormat(Qt::PlainText);
    m_atualizado->setFont(Tipo::base());
    m_atualizado->setForegroundRole(QPalette::PlaceholderText);
    direita->addWidget(m_botaoGrupos);
    direita->addWidget(m_chip);
    direita->addWidget(m_atualizado);

    m_alocacao = new QWidget(area);
    m_alocacao->setObjectName(QStringLiteral("carteira.resumo.alocacao"));
    m_alocacao->setAccessibleName(trCarteira("Allocation"));
    auto* alocacao = new QVBoxLayout(m_alocacao);
    alocacao->setContentsMargins(0, 0, 0, 0);
    const QColor trilha(255, 255, 255, 20);
    m_barra = new BarraPartes({}, alturaAlocacao, CorAdaptativa { trilha, trilha }, m_alocacao);
    alocacao->addWidget(m_barra);

    m_palco->conteudo()->setSpacing(int(espacoBarra));
    m_palco->conteudo()->addWidget(m_linha);
    m_palco->conteudo()->addWidget(m_alocacao);

    // Only set up here; atualizarHora() starts and stops it.
    m_relogio.setInterval(tiqueMs);
    connect(&m_relogio, &QTimer::timeout, this, &BarraResumo::atualizarHora);
}

// Reads everything afresh from the store, the settings and the privacy state, so a change in any
// of them shows after one call.
void BarraResumo::mostrar(const std::optional<QString>& filtro)
{
    const QString recolhidos = m_padroes.texto(GruposRecolhidos::chave()).value_or(QString());
    m_figuras = figuras(m_store.carteira(), filtro, recolhidos, m_store.relogio()(), Privacidade::ativo());
    const Figuras& f = m_figuras;

    m_blocoPatrimonio->definir(f.rotuloPatrimonio, f.patrimonio);
    m_blocoHoje->definir(f.rotuloHoje, f.hoje, f.valorHoje, f.ajudaHoje);
    m_blocoResultado->definir(trCarteira("Appreciation"), f.resultado, f.valorResultado, QString());

    m_botaoGrupos->setText(f.botaoGrupos);
    m_botaoGrupos->definirSimbolo(f.simboloGrupos);
    m_botaoGrupos->setToolTip(f.ajudaGrupos);
    m_botaoGrupos->setAccessibleName(f.botaoGrupos);
    m_botaoGrupos->updateGeometry();
    definirVisivel(m_chip, f.chipFiltro.has_value());
    // Without a filter the chip keeps its old text, which does not matter while it is hidden.
    if (f.chipFiltro) {
        m_chip->setText(*f.chipFiltro);
        m_chip->setAccessibleName(*f.chipFiltro);
        m_chip->updateGeometry();
    }
    // After m_figuras and before the right-hand block is measured: the filter decides whether the
    // time is shown, and the label counts towards the block's width.
    atualizarHora();

    definirVisivel(m_alocacao, !f.alocacao.isEmpty());
    m_barra->definirPartes(f.alocacao);
    m_alocacao->setToolTip(f.ajudaAlocacao);
    m_alocacao->setAccessibleDescription(f.valorAlocacao);

    // The texts and visible parts above set the width of this block, so it is sized before the row
    // chooses an arrangement from it.
    m_direita->adjustSize();
    m_linha->refazer();
}

// Runs both from mostrar() and from the timer. The time appears when there is one and no filter is
// on, and the timer runs just as long as it is visible.
void BarraResumo::atualizarHora()
{
    const std::optional<QDateTime>& em = m_store.atualizadoEm();
    const bool mostra = !m_figuras.chipFiltro && em.has_value();
    definirVisivel(m_atualizado, mostra);
    if (mostra) {
        m_atualizado->setText(Rodape::texto(*em, m_store.relogio()()));
        // Starting an active timer would begin its interval again, so frequent redraws could keep
        // putting off the tick.
        if (!m_relogio.isActive())
            m_relogio.start();
    } else {
        m_relogio.stop();
    }
}

// Collapsing saves every class of the portfolio, even when a filter shows one; expanding saves the
// empty list. The button's own text changes at the next mostrar().
void BarraResumo::alternarGrupos()
{
    // From the state shown when the bar was last drawn.
    const QString novo = m_figuras.todosRecolhidos ? GruposRecolhidos::todos({})
                                                   : GruposRecolhidos::todos(m_figuras.todasClasses);
    // Saved before the signal, so that a listener which draws again reads the new value.
    m_padroes.definirTexto(GruposRecolhidos::chave(), novo);
    Q_EMIT recolhidosMudaram();
}

void BarraResumo::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // Lays the row out for each new size of the bar, including one that leaves the row's own size
    // as it was.
    m_linha->refazer();
}
