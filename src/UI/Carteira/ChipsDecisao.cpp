/*
 * Draws the filter chips and the sort menu, and turns clicks on them into state changes. A filter
 * click goes to the navigation state; a sort choice goes to the defaults store and then to the
 * m_definirOrdem callback. Titles, counts and checks are set in mostrar, which reads the store and
 * the navigation state back. The counts stay in m_contagens until esquecerContagens drops them or
 * mostrar receives groups to count. FormaChip holds the shape and font that the filter chips and
 * the sort button share.
 */
#include "Carteira/ChipsDecisao.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Base/Padroes.h"
#include "Calculos/RotuloDia.h"
#include "Carteira/Traducao.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Cartao.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double ladoChevronOrdem = 9;
constexpr double antesChevronOrdem = 6;

// The sort menu's label: an off chip with the ordering's title and a chevron.
class BotaoOrdem final : public QToolButton {
public:
    explicit BotaoOrdem(QWidget* pai) : QToolButton(pai)
    {
        setPopupMode(QToolButton::InstantPopup);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setFont(FormaChip::fonte());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The button is painted from m_titulo and sizeHint measures it too, so a new title needs
    // updateGeometry for the fixed width as well as update for the pixels.
    void definirTitulo(const QString& titulo)
    {
        m_titulo.definir(titulo, FormaChip::fonte());
        setText(titulo);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        // With sides of 12, a gap of 6 and a chevron of 9, a title 50.3 wide asks for 24 + 50.3 +
        // 6 + 9 = 89.3, rounded up to 90 so that nothing is cut.
        return { int(std::ceil(2 * FormaChip::lados + m_titulo.larguraNatural() + antesChevronOrdem
                     + ladoChevronOrdem)),
            int(FormaChip::altura) };
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (isDown())
            p.setOpacity(0.7);
        FormaChip::desenhar(p, QRectF(rect()), false, *this);
        const double meio = height() / 2.0;
        m_titulo.desenhar(
            p, QPointF(FormaChip::lados, meio - m_titulo.altura() / 2), PrimeiroPlano::primario(*this));
        const double x = FormaChip::lados + m_titulo.larguraNatural() + antesChevronOrdem;
        DovaSymbol::desenhar(p, QStringLiteral("chevron.down"), PrimeiroPlano::secundario(*this),
            QRectF(x, meio - ladoChevronOrdem / 2, ladoChevronOrdem, ladoChevronOrdem));
        if (DovaButtonStyle::focoVisivel(*this))
            FormaChip::desenharFoco(p, QRectF(rect()), *this);
    }

private:
    TextoLinha m_titulo;
};

} // namespace

namespace FormaChip {

QFont fonte()
{
    return Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium);
}

void desenhar(QPainter& p, const QRectF& quadro, bool ligado, const QWidget& w)
{
    // Both fills are opaque: the line is the outer capsule showing around
    // the inner one, each a shape rasterized once.
    const QColor fundo = ligado ? CarteiraTheme::tinta().em(w) : CarteiraTheme::cartao().em(w);
    // When on, the line takes the fill's colour, so the outer capsule alone is enough and the
    // inner one is skipped. When off, the divider colour is first blended over the card's.
    const QColor linha = ligado ? fundo : Cartao::sobre(CarteiraTheme::divisor().em(w), fundo);
    FormaPronta::arredondado(p, quadro.topLeft(), quadro.size(), quadro.height() / 2, linha);
    const QRectF dentro = quadro.adjusted(1, 1, -1, -1);
    if (!ligado)
        FormaPronta::arredondado(p, dentro.topLeft(), dentro.size(), dentro.height() / 2, fundo);
}

void desenharFoco(QPainter& p, const QRectF& quadro, const QWidget& w)
{
    p.save();
    // Undoes the 0.7 opacity that a pressed chip leaves on the painter, so the ring is drawn at
    // full strength; save and restore keep the change from the caller.
    p.setOpacity(1);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CarteiraTheme::anelFoco(w.palette()), 2));
    p.setBrush(Qt::NoBrush);
    // A 2-wide pen is centred on its path, so an inset of 1 keeps the whole stroke inside the
    // widget, from 0 to 2 points off the edge.
    const QRectF r = quadro.adjusted(1, 1, -1, -1);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.restore();
}

} // namespace FormaChip

ChipFiltro::ChipFiltro(QWidget* pai) : QAbstractButton(pai)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChipFiltro::definir(const QString& titulo, qsizetype contagem, bool ligado)
{
    // Title and count are measured here in the fonts they are painted with; sizeHint and
    // paintEvent both rely on these widths.
    m_titulo.definir(titulo, FormaChip::fonte());
    m_contagem.definir(QString::number(contagem), Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    m_ligado = ligado;
    setText(titulo);
    setAccessibleName(titulo + QStringLiteral(", ") + QString::number(contagem));
    Acessivel::definirSelecionado(this, ligado);
    updateGeometry();
    update();
}

QColor ChipFiltro::corTexto() const
{
    // The on state is tested before the enabled one, so an active filter whose count fell to zero
    // keeps its on colours although mostrar disables the chip.
    if (m_ligado)
        return CarteiraTheme::fundo().em(*this);
    return isEnabled() ? PrimeiroPlano::primario(*this) : PrimeiroPlano::secundario(*this);
}

QColor ChipFiltro::corContagem() const
{
    if (m_ligado)
        return PrimeiroPlano::comOpacidade(CarteiraTheme::fundo().em(*this), 0.7);
    return PrimeiroPlano::secundario(*this);
}

QSize ChipFiltro::sizeHint() const
{
    return { int(std::ceil(
                 2 * FormaChip::lados + m_titulo.larguraNatural() + espaco + m_contagem.larguraNatural())),
        int(FormaChip::altura) };
}

bool ChipFiltro::hitButton(const QPoint& ponto) const
{
    // The widget is a rectangle but the visible chip is a capsule, so clicks in the corners
    // outside the rounded ends are not hits.
    QPainterPath capsula;
    capsula.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return capsula.contains(ponto);
}

void ChipFiltro::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (isDown())
        p.setOpacity(0.7);
    FormaChip::desenhar(p, QRectF(rect()), m_ligado, *this);
    const double meio = height() / 2.0;
    m_titulo.desenhar(p, QPointF(FormaChip::lados, meio - m_titulo.altura() / 2), corTexto());
    m_contagem.desenhar(p,
        QPointF(FormaChip::lados + m_titulo.larguraNatural() + espaco, meio - m_contagem.altura() / 2),
        corContagem());
    if (DovaButtonStyle::focoVisivel(*this))
        FormaChip::desenharFoco(p, QRectF(rect()), *this);
}

QString ChipsDecisao::chaveOrdem()
{
    return QStringLiteral("carteira.tabela.ordem");
}

OrdemCarteira ChipsDecisao::ordemGuardada(const Padroes& padroes)
{
    // A missing entry and a text that deRawValue does not know both end in the weight ordering.
    const std::optional<QString> texto = padroes.texto(chaveOrdem());
    if (texto)
        if (const auto o = OrdemCarteira::deRawValue(*texto))
            return *o;
    return OrdemCarteira::peso;
}

QString ChipsDecisao::rotuloOrdem(const QList<ComparadorLinha>& ordem)
{
    if (const std::optional<OrdemCarteira> o = OrdemCarteira::atual(ordem))
        return o->titulo();
    return trCarteira("Column");
}

QString ChipsDecisao::ajudaOrdem()
{
    return trCarteira("Weight: largest first. Appreciation and Today: worst first.");
}

ChipsDecisao::ChipsDecisao(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes,
    std::function<void(QList<ComparadorLinha>)> definirOrdem, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes),
      m_definirOrdem(std::move(definirOrdem))
{
    setObjectName(QStringLiteral("carteira.chips"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(12);

    auto* area = new QWidget(this);
    auto* fluxo = new FluxoLayout(8, 8, area);
    fluxo->setContentsMargins(0, 0, 0, 0);
    auto* todos = new ChipFiltro(area);
    todos->setObjectName(QStringLiteral("carteira.chips.todos"));
    connect(
        todos, &QAbstractButton::clicked, this, [this] { m_navegacao.definirFiltroDecisao(std::nullopt); });
    fluxo->addWidget(todos);
    m_chips.append(todos);
    for (FiltroDecisao f : FiltroDecisao::todos()) {
        auto* chip = new ChipFiltro(area);
        chip->setObjectName(QStringLiteral("carteira.chips.") + f.rawValue());
        // Clicking the active filter clears it. The current filter is read at the click, not when
        // the chip is made, so the toggle follows changes made elsewhere.
        connect(chip, &QAbstractButton::clicked, this, [this, f] {
            m_navegacao.definirFiltroDecisao(
                m_navegacao.filtroDecisao() == f ? std::nullopt : std::optional<FiltroDecisao>(f));
        });
        fluxo->addWidget(chip);
        m_chips.append(chip);
    }
    linha->addWidget(area, 1, Qt::AlignTop);

    auto* ordem = new QWidget(this);
    auto* linhaOrdem = new QHBoxLayout(ordem);
    linhaOrdem->setContentsMargins(0, 0, 0, 0);
    linhaOrdem->setSpacing(8);
    auto* rotulo = new QLabel(trCarteira("Sort:"), ordem);
    rotulo->setFont(Tipo::base());
    rotulo->setForegroundRole(QPalette::PlaceholderText);
    linhaOrdem->addWidget(rotulo);
    auto* botao = new BotaoOrdem(ordem);
    m_ordem = botao;
    m_ordem->setObjectName(QStringLiteral("carteira.chips.ordem"));
    m_ordem->setToolTip(ajudaOrdem());
    rotulo->setBuddy(m_ordem);
    auto* menu = new QMenu(m_ordem);
    menu->setObjectName(QStringLiteral("carteira.chips.ordem.menu"));
    m_opcoes = new QActionGroup(menu);
    // Lets the group have no checked entry, which is needed when the table is sorted by a column
    // that matches no named ordering.
    m_opcoes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (OrdemCarteira o : OrdemCarteira::todos()) {
        QAction* a = menu->addAction(o.titulo());
        a->setObjectName(QStringLiteral("carteira.chips.ordem.") + o.rawValue());
        a->setCheckable(true);
        a->setData(o.rawValue());
        m_opcoes->addAction(a);
        // triggered comes from a user's choice and not from the setChecked calls in mostrar, so
        // refreshing the checks does not store or install an order again.
        connect(a, &QAction::triggered, this, [this, o] { escolher(o); });
    }
    m_ordem->setMenu(menu);
    linhaOrdem->addWidget(m_ordem);
    linha->addWidget(ordem, 0, Qt::AlignTop);
}

// The counts come from one of three places: the groups handed in, which replace the kept counts;
// else the kept counts; else a fresh count from the portfolio. Groups narrowed by a search must
// not be passed, or the chips would show and keep the narrowed numbers.
void ChipsDecisao::mostrar(const QList<ComparadorLinha>& ordem, const QList<GrupoClasse>* todas)
{
    const CarteiraResposta& carteira = m_store.carteira();
    if (todas) {
        // A row adds one to each filter it passes, so a row that passes two is counted in both and
        // the chips need not sum to "All".
        QHash<FiltroDecisao, qsizetype> n;
        for (const GrupoClasse& g : *todas)
            for (const LinhaAtivo& l : g.linhas)
                for (FiltroDecisao f : FiltroDecisao::todos())
                    n[f] += f.passa(l) ? 1 : 0;
        m_contagens = n;
    } else if (!m_contagens) {
        m_contagens = FiltroDecisao::contagens(carteira);
    }
    const QHash<FiltroDecisao, qsizetype>& contagens = *m_contagens;
    const std::optional<FiltroDecisao> ativo = m_navegacao.filtroDecisao();
    m_chips[0]->definir(trCarteira("All"), carteira.ativos.size(), !ativo);
    // The falling filter's title depends on the quotes and the clock, so it is made anew at each
    // showing.
    const RotuloDia dia(carteira.cotacoes, m_store.relogio()());
    int k = 1;
    for (FiltroDecisao f : FiltroDecisao::todos()) {
        ChipFiltro* chip = m_chips[k++];
        const qsizetype n = contagens.value(f, 0);
        const QString titulo = f == FiltroDecisao::caindo ? dia.filtroCaindo() : f.titulo();
        chip->definir(titulo, n, ativo == f);
        // A filter with no positions cannot be clicked, even while it is the active one; "All" is
        // not disabled here and remains the way out.
        chip->setEnabled(n > 0);
        chip->setToolTip(n > 0 ? trCarteira("Show only: ") + titulo : trCarteira("No asset in this filter"));
    }

    static_cast<BotaoOrdem*>(m_ordem)->definirTitulo(rotuloOrdem(ordem));
    m_ordem->setAccessibleName(trCarteira("Sort: ") + rotuloOrdem(ordem));
    const std::optional<OrdemCarteira> atual = OrdemCarteira::atual(ordem);
    for (QAction* a : m_opcoes->actions())
        a->setChecked(atual && a->data().toString() == atual->rawValue());
}

void ChipsDecisao::escolher(std::optional<OrdemCarteira> ordem)
{
    if (!ordem)
        return;
    // The raw value written here is what ordemGuardada reads back. With an empty callback the
    // order is stored but no table is told.
    m_padroes.definirTexto(chaveOrdem(), ordem->rawValue());
    if (m_definirOrdem)
        m_definirOrdem(ordem->comparadores());
}
