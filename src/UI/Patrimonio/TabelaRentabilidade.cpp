/*
 * Paints monthly returns as a grid of years by twelve months plus a total, inside a card that
 * scrolls it sideways. The card's renderizar() turns the data, the selection and the privacy
 * setting into rows with montar(), and definir() hands them to the grid. Painting, hit tests, size
 * and assistive technology share the geometry of retangulo(), so a cell is in the same place for
 * each. A click goes through acionar() to the card, which changes the navigation context; that
 * change asks for a new render. Without years, a message takes the grid's place.
 */
#include "Patrimonio/TabelaRentabilidade.h"

#include "Componentes/ElementoAcessivel.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Secao.h"
#include "Componentes/Variacao.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/SelecaoMes.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QVBoxLayout>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace TextoRetorno {

// Loading comes before the other reasons. A block that came without years, or fewer than two
// months, reads as short history; no block with two or more months reads as unavailable.
QString semDados(bool carregando, bool temRentabilidade, qsizetype meses)
{
    if (carregando)
        return QStringLiteral("Loading…");
    if (temRentabilidade || meses < 2)
        return QStringLiteral("Not enough history yet.");
    return QStringLiteral("Return isn’t available right now.");
}

} // namespace TextoRetorno

namespace {

// A cell of the returns grid for assistive technology: a month is a button
// that reads "mar/25: up 1,5%"; a year's total is text.
class CelulaRentabilidadeAcessivel final : public ElementoAcessivel, public QAccessibleActionInterface {
public:
    // Holds only a position. The texts and the selection are looked up at each call, so an element
    // kept by a client reads the current rows.
    CelulaRentabilidadeAcessivel(GradeRentabilidade* grade, int linha, int coluna)
        : ElementoAcessivel(grade), m_linha(linha), m_coluna(coluna)
    {
    }

    // Null for the total column, 13, and for an element no longer valid. Role, state and actions
    // use that null to tell a month from plain text.
    const GradeRentabilidade::Celula* celula() const
    {
        if (!isValid() || m_coluna < 1 || m_coluna > 12)
            return nullptr;
        return &grade()->linhas().at(m_linha).celulas.at(m_coluna - 1);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        if (const auto* c = celula())
            return c->acessivel;
        return grade()->linhas().at(m_linha).acessivelTotal;
    }
    QAccessible::Role role() const override { return celula() ? QAccessible::Button : QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s = ElementoAcessivel::state();
        if (const auto* c = celula()) {
            s.selectable = true;
            s.selected = c->selecionado;
        } else {
            s.readOnly = true;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // A total offers no action interface, in line with its text role.
        return tipo == QAccessible::ActionInterface && celula() ? static_cast<QAccessibleActionInterface*>(this)
                                                                 : nullptr;
    }
    QStringList actionNames() const override { return celula() ? QStringList { pressAction() } : QStringList {}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& acao) override
    {
        // The same path as a mouse click, with the same range and value checks.
        if (acao == pressAction() && celula())
            grade()->acionar(m_linha, m_coluna);
    }

protected:
    // Rows can go away when the data changes; an element past the last one then no longer exists.
    bool existe() const override { return m_linha < grade()->linhas().size(); }
    QRectF retangulo() const override
    {
        // The header height must be worked out as in alturaCabecalho(), or the reported rectangles
        // would shift from the painted cells.
        return GradeRentabilidade::retangulo(m_linha, m_coluna, std::ceil(QFontMetricsF(Tipo::mini()).height()));
    }

private:
    GradeRentabilidade* grade() const { return static_cast<GradeRentabilidade*>(dono()); }

    int m_linha;
    int m_coluna;
};

// The grid: its month cells with a value and its totals, row by row.
class GradeRentabilidadeAcessivel final : public QAccessibleWidget {
public:
    explicit GradeRentabilidadeAcessivel(GradeRentabilidade* g) : QAccessibleWidget(g, QAccessible::Table) { }
    ~GradeRentabilidadeAcessivel() override
    {
        // child() registered these elements under their ids; they are released along with the
        // grid's own interface.
        for (QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
    }

    // (row, column) of each element: columns 1 to 12 are months, 13 the total.
    QList<std::pair<int, int>> elementos() const
    {
        // Made anew at each call, so child numbers follow the data. A first year with values in
        // January and March and a total gives (0,1), (0,3), (0,13): the total is child 2.
        QList<std::pair<int, int>> e;
        const auto& linhas = grade()->linhas();
        for (int l = 0; l < linhas.size(); ++l) {
            for (int m = 1; m <= 12; ++m)
                if (linhas.at(l).celulas.at(m - 1).valor)
                    e.append({ l, m });
            if (linhas.at(l).total)
                e.append({ l, 13 });
        }
        return e;
    }

    int childCount() const override { return int(elementos().size()); }
    QAccessibleInterface* child(int indice) const override
    {
        const auto e = elementos();
        if (indice < 0 || indice >= e.size())
            return nullptr;
        const auto chave = e.at(indice);
        // Kept by position and not by child number: when an earlier month gains a value the
        // numbers shift, but each cell keeps its interface.
        auto it = m_ids.constFind(chave);
        if (it == m_ids.cend()) {
            auto* c = new CelulaRentabilidadeAcessivel(grade(), chave.first, chave.second);
            it = m_ids.insert(chave, QAccessible::registerAccessibleInterface(c));
        }
        return QAccessible::accessibleInterface(*it);
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        const auto e = elementos();
        for (int i = 0; i < e.size(); ++i) {
            const auto it = m_ids.constFind(e.at(i));
            // An element not yet asked for through child() has no id, so it cannot be the one
            // looked for.
            if (it != m_ids.cend() && QAccessible::accessibleInterface(*it) == filho)
                return i;
        }
        return -1;
    }

private:
    GradeRentabilidade* grade() const { return static_cast<GradeRentabilidade*>(widget()); }
    mutable QMap<std::pair<int, int>, QAccessible::Id> m_ids;
};

QAccessibleInterface* fabricaGradeRentabilidade(const QString& classe, QObject* objeto)
{
    // Qt asks the factory about other classes too; null leaves those to the other factories.
    if (classe == u"GradeRentabilidade")
        if (auto* g = qobject_cast<GradeRentabilidade*>(objeto))
            return new GradeRentabilidadeAcessivel(g);
    return nullptr;
}

QColor corQuaternaria(const QWidget& w)
{
    // The fainter of the two tones, for the dot of a month without a value; the next one is for a
    // missing yearly total.
    return PrimeiroPlano::comOpacidade(PrimeiroPlano::secundario(w), 0.45);
}

QColor corTerciaria(const QWidget& w)
{
    return PrimeiroPlano::comOpacidade(PrimeiroPlano::secundario(w), 0.7);
}

// The grid's horizontal scroll view: as high as the grid, plus the scroll bar
// only while the grid is wider than the card.
class RolagemGrade final : public QScrollArea {
public:
    explicit RolagemGrade(QWidget* pai) : QScrollArea(pai)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
        // The height is fixed because ajustar() sets it from the grid; only the width follows the
        // card.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void ajustar()
    {
        if (!widget())
            return;
        const QSize g = widget()->sizeHint();
        // The bar needs height of its own, or it would cover the last row. A grid 200 high with a
        // bar 12 high makes 212 when wider than the area, and 200 otherwise.
        const bool barra = g.width() > width();
        setFixedHeight(g.height() + (barra ? horizontalScrollBar()->sizeHint().height() : 0));
    }

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        QScrollArea::resizeEvent(evento);
        // Changing the height here brings another resize, but the outcome depends on the width
        // alone, so the second pass asks for the same height.
        ajustar();
    }
};

} // namespace

GradeRentabilidade::GradeRentabilidade(std::function<void(const Celula&)> clicar, QWidget* pai)
    : QWidget(pai), m_clicar(std::move(clicar))
{
    // A static local, so the factory is installed once per process, by the first grid made.
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaGradeRentabilidade);
        return true;
    }();
    Q_UNUSED(instalada);
    setAccessibleName(QStringLiteral("Monthly returns"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
}

QString GradeRentabilidade::dica(double aporte, bool oculto)
{
    // Hiding drops the sign along with the amount, so the tooltip doesn't tell a deposit from a
    // withdrawal. Zero gets a plus.
    const QString valor = oculto
        ? QStringLiteral("R$ •••")
        : (aporte >= 0 ? QStringLiteral("+") : QString()) + Formato::dinheiro(aporte, false, false);
    return QStringLiteral("Contribution in the month: ") + valor;
}

QString GradeRentabilidade::cabecalhoMes(int mes)
{
    QString nome = Formato::ptBR().monthName(mes, QLocale::ShortFormat);
    // The Brazilian short names can end in a dot: "mar." becomes "mar".
    nome.remove(u'.');
    return nome;
}

// Each row gets exactly twelve cells, with or without values. The painting, the hit test and the
// accessible elements index celulas by month minus one and depend on that.
QList<GradeRentabilidade::Linha> GradeRentabilidade::montar(const QList<BlocoRentabilidade::Ano>& anos,
    const QList<Rentabilidade::Mes>& meses, const std::optional<QString>& escolhido, bool oculto)
{
    QList<Linha> linhas;
    linhas.reserve(anos.size());
    // The pointers look into `meses` and serve only during this call. Of two months with the same
    // key the first counts, as in SelecaoMes::contexto().
    QHash<Rentabilidade::ChaveMes, const Rentabilidade::Mes*> porChave;
    for (const Rentabilidade::Mes& m : meses)
        if (!porChave.contains(m.chave))
            porChave.insert(m.chave, &m);
    // Thirteen places so that the month number is the index; place 0 stays empty.
    std::array<QString, 13> abreviacoes;
    for (int m = 1; m <= 12; ++m)
        abreviacoes[size_t(m)] = cabecalhoMes(m);
    for (const BlocoRentabilidade::Ano& a : anos) {
        // Two digits with a leading zero: 2025 gives "/25" and 2007 "/07". Adding 100 before the
        // second remainder keeps a negative year in 0 to 99: −1 gives 99.
        const QString doAno = u'/' + QString::asprintf("%02lld", static_cast<long long>(((a.ano % 100) + 100) % 100));
        Linha l;
        l.ano = a.ano;
        for (int m = 1; m <= 12; ++m) {
            Celula c;
            c.ano = a.ano;
            c.mes = m;
            // A year with fewer than twelve entries leaves its last months without a value.
            if (m <= a.meses.size())
                c.valor = a.meses.at(m - 1);
            // Such a cell gets only its dot: no tooltip and no accessible text, and acionar()
            // ignores it.
            if (!c.valor) {
                c.texto = QStringLiteral("·");
                l.celulas.append(c);
                continue;
            }
            c.texto = Formato::percentualSeta(*c.valor, 1);
            // A return whose month is not in `meses` still shows its value, but it is neither
            // marked as selected nor given a tooltip.
            if (const Rentabilidade::Mes* carregado = porChave.value({ a.ano, m })) {
                c.carregado = true;
                // Compares the month text, as SelecaoMes::selecionado() does, so the grid and the
                // arrow keys agree on the selected month.
                c.selecionado = escolhido && *escolhido == carregado->original.mes;
                c.dica = dica(carregado->aporte, oculto);
            }
            // The short month label ("mar/25") of `rotuloMes`, from a table made once.
            c.acessivel = abreviacoes[size_t(m)] + doAno + QStringLiteral(": ") + Variacao::acessivel(c.texto, *c.valor);
            l.celulas.append(c);
        }
        l.total = a.total;
        // Without a total acessivelTotal stays empty, which goes unread because elementos() lists
        // only totals with a value.
        if (a.total) {
            l.textoTotal = Formato::percentualSeta(*a.total, 1);
            l.acessivelTotal
                = QString::number(a.ano) + QStringLiteral(": ") + Variacao::acessivel(l.textoTotal, *a.total);
        } else {
            l.textoTotal = QStringLiteral("—");
        }
        linhas.append(l);
    }
    return linhas;
}

// Column 0 is the year, 1 to 12 the months and any higher one the total. Month 3 starts two steps
// of larguraMes + espacoH after month 1. The row is not checked, and sizeHint() and paintEvent()
// make use of that.
QRectF GradeRentabilidade::retangulo(int linha, int coluna, double alturaCabecalho)
{
    const double y = alturaCabecalho + espacoV + linha * (alturaCelula + espacoV);
    if (coluna <= 0)
        return QRectF(0, y, larguraAno, alturaCelula);
    const double xMes = larguraAno + espacoH;
    if (coluna <= 12)
        return QRectF(xMes + (coluna - 1) * (larguraMes + espacoH), y, larguraMes, alturaCelula);
    return QRectF(xMes + 12 * (larguraMes + espacoH), y, larguraTotal, alturaCelula);
}

double GradeRentabilidade::alturaCabecalho() const
{
    // Rounded up to a whole number, so the header text fits and the rows below start on a whole
    // pixel offset from it.
    return std::ceil(QFontMetricsF(Tipo::mini()).height());
}

// The header, the year, the total and the gaps between cells give none. A month without a value is
// still found; callers deal with that.
std::optional<std::pair<int, int>> GradeRentabilidade::celulaEm(const QPointF& ponto) const
{
    const double cab = alturaCabecalho();
    for (int l = 0; l < m_linhas.size(); ++l)
        for (int m = 1; m <= 12; ++m)
            if (retangulo(l, m, cab).contains(ponto))
                return std::pair { l, m };
    return std::nullopt;
}

void GradeRentabilidade::definir(QList<Linha> linhas)
{
    // Equal rows stop here, so a render that changed nothing costs no repaint.
    if (linhas == m_linhas)
        return;
    const bool mesmasLinhas = linhas.size() == m_linhas.size();
    m_linhas = std::move(linhas);
    // The size depends on the number of rows and not on their values, so new values alone need
    // just a repaint.
    if (!mesmasLinhas)
        updateGeometry();
    update();
}

QSize GradeRentabilidade::sizeHint() const
{
    // With no rows this asks for row −1, whose bottom works out to the header height: the hint is
    // then the header plus folgaBaixo.
    const QRectF ultima = retangulo(int(m_linhas.size()) - 1, 13, alturaCabecalho());
    return { int(std::ceil(ultima.right())), int(std::ceil(ultima.bottom() + folgaBaixo)) };
}

void GradeRentabilidade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cab = alturaCabecalho();
    const QColor secundaria = PrimeiroPlano::secundario(*this);

    p.setFont(Tipo::mini());
    p.setPen(secundaria);
    for (int m = 1; m <= 12; ++m) {
        // Row 0 is used only for its left edge and width, so the header can be painted even
        // without rows.
        const QRectF r = retangulo(0, m, cab);
        p.drawText(QRectF(r.left(), 0, r.width(), cab), Qt::AlignCenter, cabecalhoMes(m));
    }
    const QRectF t = retangulo(0, 13, cab);
    p.drawText(QRectF(t.left(), 0, t.width(), cab), Qt::AlignCenter, QStringLiteral("Year"));

    const QFont ano = Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold);
    const QFont total = Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::bold);
    const QFont mini = Tipo::mini();
    const QColor realce = DovaTheme::accent();
    const QColor selecao = CarteiraTheme::selecao().em(*this);
    for (int l = 0; l < m_linhas.size(); ++l) {
        const Linha& linha = m_linhas.at(l);
        p.setFont(ano);
        p.setPen(PrimeiroPlano::primario(*this));
        p.drawText(retangulo(l, 0, cab), Qt::AlignLeft | Qt::AlignVCenter, QString::number(linha.ano));
        for (const Celula& c : linha.celulas) {
            const QRectF r = retangulo(l, c.mes, cab);
            if (!c.valor) {
                p.setFont(mini);
                p.setPen(corQuaternaria(*this));
                p.drawText(r, Qt::AlignCenter, c.texto);
                continue;
            }
            const QColor cor = CarteiraTheme::corDe(*c.valor, false).em(*this);
            p.setPen(Qt::NoPen);
            // The selection colour replaces the faint gain or loss tint; the text keeps its own
            // colour in both cases.
            p.setBrush(c.selecionado ? selecao : PrimeiroPlano::comOpacidade(cor, 0.09));
            p.drawRoundedRect(r, raio, raio);
            if (c.selecionado) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(realce, 1.5));
                // The inset is half of the 1.5 pen, so the outer edge of the stroke falls on the
                // cell's edge. The radius shrinks by the same amount to stay parallel.
                p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), raio - 0.75, raio - 0.75);
            }
            QFont f = mini;
            const double w = QFontMetricsF(f).horizontalAdvance(c.texto);
            // Text wider than the cell less 4 shrinks in proportion, by a factor of at least 0.8.
            // With room for 40, a width of 45 gives 0.89, so a 10 pixel font becomes 8 after
            // rounding down; a width of 60 would need 0.67 but stays at 0.8.
            if (w > r.width() - 4)
                f.setPixelSize(int(std::floor(f.pixelSize() * std::max(0.8, (r.width() - 4) / w))));
            p.setFont(f);
            p.setPen(cor);
            p.drawText(r, Qt::AlignCenter, c.texto);
        }
        const QRectF rt = retangulo(l, 13, cab);
        p.setFont(total);
        p.setPen(linha.total ? CarteiraTheme::corDe(*linha.total, false).em(*this) : corTerciaria(*this));
        p.drawText(rt, Qt::AlignCenter, linha.textoTotal);
    }
}

void GradeRentabilidade::acionar(int linha, int mes)
{
    // Mouse and assistive technology both come in here, the latter with a position it may have
    // kept from earlier rows.
    if (linha < 0 || linha >= m_linhas.size() || mes < 1 || mes > 12)
        return;
    // A copy: the action may change the rows.
    const Celula celula = m_linhas.at(linha).celulas.at(mes - 1);
    if (celula.valor && m_clicar)
        m_clicar(celula);
}

void GradeRentabilidade::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        if (const auto c = celulaEm(evento->position()))
            acionar(c->first, c->second);
    QWidget::mouseReleaseEvent(evento);
}

bool GradeRentabilidade::event(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(evento);
        const auto c = celulaEm(ajuda->pos());
        // The cells are painted and not widgets, so each tooltip text is looked up from the
        // pointer's position.
        const QString texto = c ? m_linhas.at(c->first).celulas.at(c->second - 1).dica : QString();
        // Also takes away a tip left over from the cell before, when the pointer is on a gap or a
        // cell without one.
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ajuda->globalPos(), texto, this);
        return true;
    }
    return QWidget::event(evento);
}

// The card.

TabelaRentabilidade::TabelaRentabilidade(NavegacaoJanela& navegacao, PatrimonioDados& dados, QWidget* pai)
    : Cartao(20, pai), m_navegacao(navegacao), m_dados(dados)
{
    conteudo()->setSpacing(14);
    conteudo()->addWidget(new CabecalhoSecao(QStringLiteral("Monthly returns"), QStringLiteral("net of contributions"),
        std::nullopt, Tipo::tituloCartao(), this));
    // The callback captures the card; the grid ends up inside the card's scroll area and so
    // doesn't outlive it.
    m_grade = new GradeRentabilidade([this](const GradeRentabilidade::Celula& c) { clicar(c); });
    m_grade->setObjectName(QStringLiteral("patrimonio.rentabilidade.grade"));
    m_rolagem = new RolagemGrade(this);
    m_rolagem->setWidget(m_grade);
    // Has to follow setWidget(), which turns the filling on.
    m_grade->setAutoFillBackground(false); // the scroll view fills what it holds
    conteudo()->addWidget(m_rolagem);
    m_nota = new TextoCartao(nota(), Tipo::legenda(), TextoCartao::Tom::secundario, true, this);
    conteudo()->addWidget(m_nota);
    m_mensagem = new TextoCartao(QString(), Tipo::base(), TextoCartao::Tom::secundario, true, this);
    conteudo()->addWidget(m_mensagem);

    for (auto sinal : { &PatrimonioDados::rentabilidadeMudou, &PatrimonioDados::carregandoMudou,
             &PatrimonioDados::mesesMudou })
        connect(&m_dados, sinal, this, [this] { m_redesenho.pedir(); });
    // The selection can also change from outside the grid, for instance by the arrow keys, and the
    // marked cell must follow.
    connect(&m_navegacao, &NavegacaoJanela::contextoMudou, this, [this] { m_redesenho.pedir(); });
    renderizar();
}

QString TabelaRentabilidade::nota()
{
    return QStringLiteral("Each month: the change in net worth minus contributions, over the net worth at the start plus half the contributions (modified Dietz).");
}

void TabelaRentabilidade::clicar(const GradeRentabilidade::Celula& celula)
{
    // The cell carries only year and month, so the full month is looked up again; one the data
    // doesn't hold is ignored.
    const std::optional<Rentabilidade::Mes> mes = m_dados.mes({ celula.ano, celula.mes });
    if (!mes)
        return;
    // A second click on the selected month clears the selection.
    if (celula.selecionado)
        m_navegacao.selecionar(std::nullopt);
    else
        selecionarMes(*mes, m_dados.meses(), m_navegacao);
}

void TabelaRentabilidade::renderizar()
{
    const std::optional<BlocoRentabilidade>& r = m_dados.rentabilidade();
    const QList<BlocoRentabilidade::Ano> anos = r ? r->anos : QList<BlocoRentabilidade::Ano> {};
    // A missing block and a block without years both lead to the message; semDados() then tells
    // them apart.
    const bool temAnos = !anos.isEmpty();
    definirVisivel(m_rolagem, temAnos);
    definirVisivel(m_nota, temAnos);
    definirVisivel(m_mensagem, !temAnos);
    if (!temAnos) {
        m_mensagem->setText(TextoRetorno::semDados(m_dados.carregando(), r.has_value(), m_dados.meses().size()));
        // The grid keeps its old rows while hidden; the next definir() compares against them.
        return;
    }
    // Stays empty when the context is of another kind, and then no cell is marked.
    std::optional<QString> escolhido;
    if (const std::optional<ContextoInspector> c = m_navegacao.contexto())
        if (const auto* m = c->como<ContextoInspector::Mes>())
            escolhido = m->mes.mes;
    m_grade->definir(GradeRentabilidade::montar(anos, m_dados.meses(), escolhido, Privacidade::ativo()));
    // The scroll area doesn't resize its widget, so the grid must take its new size itself, or
    // added years would be cut off. Only then is the area's height matched to it.
    m_grade->adjustSize();
    static_cast<RolagemGrade*>(m_rolagem)->ajustar();
}
