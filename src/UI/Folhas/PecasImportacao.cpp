/*
 * Shows the preview of an import as a scrolling card of painted rows, and a group of texts that
 * opens and closes. Preview lines and their plan items are first turned into display texts by
 * linhas; definir then stores them, sizes the box and updates a one-column model. The delegate
 * paints from that stored list by row number, through a pointer to the widget's own member, so
 * list and model must keep the same count. In the collapsible group, a new list and a toggled
 * title both end in mostrar, which takes the button's checked state as the record of being open.
 */
#include "Folhas/PecasImportacao.h"

#include "Componentes/Etiqueta.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinha.h"
#include "Folhas/PecasFolha.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHash>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Must stay equal to the 33 that TextosImportacao::alturaLista multiplies by, or the box height
// stops matching its rows. Seven rows need 231 and the view has 228 at most, so scrolling starts
// at the seventh.
constexpr int alturaLinhaPrevia = 33;
constexpr int margemLinhaPrevia = 12;

CorAdaptativa corEtiquetaPrevia(TextosImportacao::CorEtiqueta cor)
{
    // The highlight case leaves the switch on purpose, so the accent is also the answer for a
    // value outside the enum.
    switch (cor) {
    case TextosImportacao::CorEtiqueta::ganho:
        return CarteiraTheme::ganho();
    case TextosImportacao::CorEtiqueta::alerta:
        return CarteiraTheme::alerta();
    case TextosImportacao::CorEtiqueta::neutra:
        return CarteiraTheme::mudo();
    case TextosImportacao::CorEtiqueta::destaque:
        break;
    }
    return dovaAdaptive(DovaTheme::accent(), DovaTheme::accent());
}

// Draws one preview row from the list it is given; the model only carries
// the row count, the spoken text and the tooltip.
class DelegadoPrevia final : public QStyledItemDelegate {
public:
    explicit DelegadoPrevia(QObject* pai) : QStyledItemDelegate(pai) { }

    // The list is borrowed, not copied: it has to stay at the same address for as long as the view
    // can paint.
    void definir(const QList<ListaPreviaImportacao::Linha>* linhas) { m_linhas = linhas; }

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex&) const override
    {
        return { opcao.rect.width(), alturaLinhaPrevia };
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        // The list is replaced before the model's row count follows, so a row past the new end is
        // skipped instead of read.
        if (!m_linhas || indice.row() >= m_linhas->size())
            return;
        const ListaPreviaImportacao::Linha& l = m_linhas->at(indice.row());
        const QPalette& paleta = opcao.palette;
        const QRect r = opcao.rect.adjusted(margemLinhaPrevia, 0, -margemLinhaPrevia, 0);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // For a 33-high row starting at 0, the integer centre is 16, and the added half gives the
        // true middle, 16.5.
        const double meio = r.center().y() + 0.5;

        p->setPen(Qt::NoPen);
        p->setBrush(CarteiraTheme::corDaClasse(l.classe));
        p->drawEllipse(QRectF(r.left(), meio - 4, 8, 8));
        int x = r.left() + 8 + 10;

        const QFont fonteTicker = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
        // The ticker column has a fixed width per kind of row, so names start at the same place
        // however short the ticker is. Longer tickers are elided.
        const int larguraTicker = l.rendaFixa ? 170 : 70;
        p->setFont(fonteTicker);
        p->setPen(PrimeiroPlano::primario(paleta));
        p->drawText(QRect(x, r.top(), larguraTicker, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(fonteTicker).elidedText(l.ticker, Qt::ElideRight, larguraTicker));
        x += larguraTicker + 10;

        // From the trailing edge: the tag, then the amount.
        TextoLinha& tag = texto(l.etiqueta.texto);
        // The tag keeps its own width against the trailing edge, but its column is at least 70
        // wide. A tag of 50 leaves 20 empty before it, and the amounts of such rows still end on
        // one line.
        const QSizeF tamanhoTag = Etiqueta::medir(tag);
        const double larguraTag = std::max(70.0, tamanhoTag.width());
        const CorAdaptativa cor = corEtiquetaPrevia(l.etiqueta.cor);
        // QRect::right() is the last pixel inside the rectangle, hence the 1 added to reach the
        // real edge.
        Etiqueta::pintar(*p, QPointF(r.right() + 1 - tamanhoTag.width(), meio - tamanhoTag.height() / 2), tag,
            Etiqueta::corTexto(cor, l.etiqueta.neutra, paleta), Etiqueta::corFundo(cor, l.etiqueta.neutra, paleta));
        const QFont base = Tipo::base();
        const QFontMetrics mBase(base);
        const int larguraQuantia = mBase.horizontalAdvance(l.quantia);
        const int fimQuantia = r.right() + 1 - int(larguraTag) - 10;
        p->setFont(base);
        p->setPen(PrimeiroPlano::primario(paleta));
        p->drawText(QRect(fimQuantia - larguraQuantia, r.top(), larguraQuantia, r.height()),
            Qt::AlignVCenter | Qt::AlignRight, l.quantia);

        const QFont fonteNome = Tipo::rotulo();
        // The name gets what is left between ticker and amount. With x at 200, the amount ending
        // at 400 and 60 wide, that is 400 - 60 - 8 - 200 = 132. The floor of 0 keeps a narrow row
        // from asking for a negative width.
        const int larguraNome = std::max(0, fimQuantia - larguraQuantia - 8 - x);
        p->setFont(fonteNome);
        p->setPen(PrimeiroPlano::secundario(paleta));
        p->drawText(QRect(x, r.top(), larguraNome, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(fonteNome).elidedText(l.nome, Qt::ElideRight, larguraNome));

        // The last row has no divider, as the card's border closes it. Antialiasing goes off so
        // the hairline stays sharp.
        if (indice.row() + 1 < m_linhas->size()) {
            p->setRenderHint(QPainter::Antialiasing, false);
            p->setPen(QPen(CarteiraTheme::divisorLinha().em(paleta), 1));
            p->drawLine(r.left(), opcao.rect.bottom(), r.right(), opcao.rect.bottom());
        }
        p->restore();
    }

private:
    TextoLinha& texto(const QString& t) const
    {
        // Text layouts are kept by their text alone, which is enough because they all use the same
        // font. The reference returned may be invalidated by the next insertion, so use it before
        // asking for another.
        auto it = m_tags.find(t);
        if (it == m_tags.end())
            it = m_tags.insert(t, TextoLinha(t, Tipo::mini()));
        return it.value();
    }

    const QList<ListaPreviaImportacao::Linha>* m_linhas = nullptr;
    // Mutable because the cache is filled while painting, and paint is const.
    mutable QHash<QString, TextoLinha> m_tags;
};

} // namespace

ListaPreviaImportacao::ListaPreviaImportacao(QWidget* pai) : QWidget(pai)
{
    m_modelo = new QStandardItemModel(this);
    m_vista = new QListView(this);
    m_vista->setObjectName(QStringLiteral("linhas"));
    m_vista->setAccessibleName(QStringLiteral("Assets in the file"));
    m_vista->setModel(m_modelo);
    auto* delegado = new DelegadoPrevia(m_vista);
    delegado->definir(&m_linhas);
    m_vista->setItemDelegate(delegado);
    // Holds because sizeHint gives the same height for each row; the view can then measure one row
    // and reuse it.
    m_vista->setUniformItemSizes(true);
    m_vista->setFrameShape(QFrame::NoFrame);
    m_vista->setSelectionMode(QAbstractItemView::NoSelection);
    m_vista->setFocusPolicy(Qt::NoFocus);
    m_vista->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view and its viewport are made transparent so that the rounded card drawn by paintEvent
    // shows behind the rows.
    m_vista->viewport()->setAutoFillBackground(false);
    m_vista->setAutoFillBackground(false);
    m_vista->setStyleSheet(QString());
    QPalette transparente = m_vista->palette();
    transparente.setColor(QPalette::Base, Qt::transparent);
    m_vista->setPalette(transparente);
    auto* coluna = new QVBoxLayout(this);
    // These margins, 2 above and 2 below, are the 4 that alturaLista adds to the rows.
    coluna->setContentsMargins(0, 2, 0, 2);
    coluna->addWidget(m_vista);
}

QList<ListaPreviaImportacao::Linha> ListaPreviaImportacao::linhas(
    const PreviaImportacao& previa, const PlanoImportacao& plano, bool oculto)
{
    QList<Linha> r;
    r.reserve(previa.linhas.size());
    for (qsizetype i = 0; i < previa.linhas.size(); ++i) {
        const PreviaImportacao::Linha& l = previa.linhas.at(i);
        // The plan is asked by position and ticker together. Without an item, the row is tagged as
        // a new position and has no tooltip.
        const std::optional<PlanoImportacao::Item> item = plano.item(i, l.ticker);
        r.append(Linha { l.ticker, TextosImportacao::nome(l), TextosImportacao::quantia(l, oculto),
            TextosImportacao::classeNormalizada(l), TextosImportacao::rendaFixa(l),
            TextosImportacao::etiqueta(l, item, oculto), TextosImportacao::dica(item, oculto) });
    }
    return r;
}

void ListaPreviaImportacao::definir(const QList<Linha>& linhas)
{
    // Set before the equality check, so that a first call with an empty list still fixes the box
    // at its height of 4.
    const int altura = TextosImportacao::alturaLista(linhas.size());
    setFixedHeight(altura);
    if (linhas == m_linhas)
        return;
    // The model is resized only when the count changes; otherwise the existing items are kept and
    // just get new texts.
    const bool mesmasLinhas = linhas.size() == m_linhas.size();
    m_linhas = linhas;
    if (!mesmasLinhas) {
        m_modelo->setRowCount(int(linhas.size()));
        m_modelo->setColumnCount(1);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas.at(i);
        QStandardItem* item = m_modelo->item(i);
        // Growing the row count adds rows without items, so they are created here the first time.
        if (!item) {
            item = new QStandardItem;
            item->setEditable(false);
            m_modelo->setItem(i, item);
        }
        item->setText(l.ticker + QStringLiteral(", ") + l.nome + QStringLiteral(", ") + l.quantia
            + QStringLiteral(", ") + l.etiqueta.texto);
        item->setToolTip(l.dica);
    }
    // Rows are painted from the list, not the model. A change of class or tag colour alone leaves
    // the item's texts equal and would not make the view repaint by itself.
    m_vista->viewport()->update();
}

void ListaPreviaImportacao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CarteiraTheme::bordaCartao().em(*this), 1));
    p.setBrush(CarteiraTheme::cartao().em(*this));
    // The half-pixel inset keeps the 1-wide border inside the widget and on whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

GrupoRecolhivel::GrupoRecolhivel(QWidget* pai) : QWidget(pai)
{
    m_titulo = new QToolButton(this);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setCheckable(true);
    m_titulo->setAutoRaise(true);
    m_titulo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_titulo->setArrowType(Qt::RightArrow);
    m_titulo->setFont(Tipo::rotulo());
    m_texto = PecasFolha::rotulo(QString(), Tipo::rotulo(), true, this);
    m_texto->setObjectName(QStringLiteral("linhas"));
    PecasFolha::quebrar(m_texto);
    m_texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_texto->hide();
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(m_titulo, 0, Qt::AlignLeft);
    coluna->addWidget(m_texto);
    // The signal covers both a click and abrir, so the arrow and the text follow the button
    // whichever changed it.
    connect(m_titulo, &QToolButton::toggled, this, [this](bool) { mostrar(); });
}

void GrupoRecolhivel::definir(const QString& titulo, const QStringList& linhas)
{
    m_titulo->setText(titulo);
    m_titulo->setAccessibleName(titulo);
    // The title may change with the same lines, for instance with its count, so it is set before
    // this early return.
    if (m_linhas == linhas)
        return;
    m_linhas = linhas;
    mostrar();
}

bool GrupoRecolhivel::aberto() const
{
    return m_titulo->isChecked();
}

void GrupoRecolhivel::abrir(bool aberto)
{
    // Asking for the state it already has emits no signal and redraws nothing.
    m_titulo->setChecked(aberto);
}

QString GrupoRecolhivel::titulo() const
{
    return m_titulo->text();
}

QString GrupoRecolhivel::texto() const
{
    return m_texto->text();
}

// Closing empties the label as well as hiding it, so texto answers an empty string while the group
// is closed.
void GrupoRecolhivel::mostrar()
{
    const bool aberto = m_titulo->isChecked();
    m_titulo->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
    // The text is laid out only once someone opens the group.
    m_texto->setText(aberto ? m_linhas.join(u'\n') : QString());
    m_texto->setVisible(aberto);
}
