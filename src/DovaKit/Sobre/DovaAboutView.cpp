/*
 * Lays out an About box in three blocks: an identity section with optional update rows, a section
 * of links and a footer. The constructors all lead to the one that takes an explicit list of
 * links, which builds everything. Clicking a link row hands its address to the opener passed in,
 * and the update button calls the caller's function; the view itself opens and checks nothing.
 * After construction, definirPodeProcurar switches the update button on or off.
 */
#include "Sobre/DovaAboutView.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Simbolos/DovaSymbol.h"
#include "Textos/DovaKitText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace DovaSettingsMetrics;

namespace {

constexpr int ladoIcone = 64;
// This side and the arrow's are used both in the link row's size hint and in its painting. The
// gaps of 8 between the parts are written out in both places and must be changed together.
constexpr int ladoSimboloLink = 16;
constexpr int ladoSeta = 10;

// The program's icon, stretched to its square; nothing for accessibility to
// read.
class IconePrograma final : public QWidget {
public:
    IconePrograma(QIcon icone, QWidget* pai) : QWidget(pai), m_icone(std::move(icone))
    {
        setObjectName(QStringLiteral("dova.about.icon"));
        setFixedSize(ladoIcone, ladoIcone);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        m_icone.paint(&p, rect());
    }

private:
    QIcon m_icone;
};

// A label in the About box's colours: plain text, never markup.
QLabel* rotulo(const QString& texto, const QFont& fonte, const CorAdaptativa& cor, QWidget* pai)
{
    auto* l = new QLabel(pai);
    // Set before the text, so that a name containing tags is shown as written; a QLabel otherwise
    // guesses the format from the text.
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    l->setFont(fonte);
    tingir(*l, cor);
    return l;
}

QPixmap marcaDesenhada(const QString& appName, int lado, qreal escala)
{
    QPixmap imagem(QSize(lado, lado) * escala);
    // The ratio is set before painting starts, so all that follows works in units of `lado`: at 64
    // and scale 2 the pixmap has 128 pixels a side but is drawn on as 64.
    imagem.setDevicePixelRatio(escala);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves a margin of 2 all round: a side of 64 gives a box of 60, with corners of radius 60 ×
    // 0.225 = 13.5.
    const QRectF caixa(2, 2, lado - 4, lado - 4);
    QPainterPath forma;
    forma.addRoundedRect(caixa, caixa.width() * 0.225, caixa.width() * 0.225);
    QLinearGradient degrade(caixa.topLeft(), caixa.bottomRight());
    degrade.setColorAt(0, DovaTheme::accent());
    degrade.setColorAt(1, DovaTheme::accentDeep());
    p.fillPath(forma, degrade);
    // Trimmed first, so that a leading space is not taken for the initial. An empty name gives an
    // empty string, and the square stays without a letter.
    const QString inicial = appName.trimmed().left(1).toUpper();
    QFont fonte = DovaFonte::fonte(lado * 0.5, QFont::Bold);
    p.setFont(fonte);
    p.setPen(QColor(Qt::white));
    p.drawText(caixa, Qt::AlignCenter, inicial);
    return imagem;
}

} // namespace

DovaAboutLinkRow::DovaAboutLinkRow(DovaAboutInfo::Link link, QWidget* pai)
    : QAbstractButton(pai), m_link(std::move(link))
{
    setObjectName(QStringLiteral("dova.about.link"));
    setText(m_link.title);
    setFont(DovaRow::titleFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The address is given as the description and the tooltip, since the row itself shows only the
    // title.
    const QString endereco = m_link.url.toString();
    setAccessibleName(m_link.title);
    setAccessibleDescription(endereco);
    setToolTip(endereco);
}

QSize DovaAboutLinkRow::sizeHint() const
{
    // Symbol, gap, title, gap and arrow side by side: a title 50 wide gives 16 + 8 + 50 + 8 + 10 =
    // 92. The height is at least 20, even with a small font.
    const QFontMetrics m(font());
    return { ladoSimboloLink + 8 + m.horizontalAdvance(text()) + 8 + ladoSeta, std::max(m.height(), 20) };
}

QSize DovaAboutLinkRow::minimumSizeHint() const
{
    return sizeHint();
}

void DovaAboutLinkRow::paintEvent(QPaintEvent*)
{
    const QPalette& paleta = palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Dims the symbols and the title together while the row is pressed.
    if (isDown())
        p.setOpacity(0.6);
    const QColor primaria = textPrimary().em(paleta);
    const double meio = height() / 2.0;
    DovaSymbol::desenhar(p, m_link.systemImage, primaria,
        QRectF(0, meio - ladoSimboloLink / 2.0, ladoSimboloLink, ladoSimboloLink));
    p.setFont(font());
    p.setPen(primaria);
    const int xTexto = ladoSimboloLink + 8;
    // The title gets what the symbol, the arrow and both gaps leave: 158 in a row 200 wide,
    // starting at x = 24.
    p.drawText(QRect(xTexto, 0, width() - xTexto - ladoSeta - 8, height()),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    // Placed from the right edge, so the arrows line up across rows of equal width whatever their
    // titles.
    DovaSymbol::desenhar(p, QStringLiteral("arrow.up.right"), textTertiary().em(paleta),
        QRectF(width() - ladoSeta, meio - ladoSeta / 2.0, ladoSeta, ladoSeta));
    if (DovaButtonStyle::focoVisivel(*this)) {
        // Undoes the dimming of a pressed row, so the focus ring keeps its full strength.
        p.setOpacity(1);
        p.setPen(QPen(DovaTheme::controlAccent(paleta), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(-4, -2, 4, 2).intersected(QRectF(rect())), 4, 4);
    }
}

QIcon DovaAboutView::iconePrograma(const QString& appName)
{
    const QIcon daAplicacao = QGuiApplication::windowIcon();
    if (!daAplicacao.isNull())
        return daAplicacao;
    QIcon marca;
    for (qreal escala : { 1.0, 2.0 })
        marca.addPixmap(marcaDesenhada(appName, ladoIcone, escala));
    return marca;
}

// `info` is copied here, not moved: the same argument list calls info.links, and C++ does not fix
// the order in which arguments are evaluated, so a move could empty the fields first.
DovaAboutView::DovaAboutView(
    DovaAboutInfo info, DovaLanguage lingua, DovaAbridor abrir, Atualizacoes atualizacoes, QWidget* pai)
    : DovaAboutView(info, lingua, info.links(lingua), std::move(abrir), std::move(atualizacoes), pai)
{
}

DovaAboutView::DovaAboutView(DovaAboutInfo info, DovaLanguage lingua, QList<DovaAboutInfo::Link> links,
    DovaAbridor abrir, Atualizacoes atualizacoes, QWidget* pai)
    : QWidget(pai), m_info(std::move(info)), m_abrir(std::move(abrir))
{
    // The parameters `info` and `abrir` have been moved from by now; the rest of the body must
    // read m_info and m_abrir.
    setObjectName(QStringLiteral("dova.about"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(12);

    // Identity, then the update row when there is one, then the caller's own.
    m_identidade = new DovaSection(std::nullopt, std::nullopt, this);
    auto* identidade = new QWidget;
    identidade->setObjectName(QStringLiteral("dova.about.identity"));
    auto* linha = new QHBoxLayout(identidade);
    linha->setContentsMargins(0, 4, 0, 4);
    linha->setSpacing(14);
    linha->addWidget(new IconePrograma(iconePrograma(m_info.appName), identidade), 0, Qt::AlignVCenter);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    m_nome = rotulo(m_info.appName, DovaFonte::fonte(22, QFont::DemiBold), textPrimary(), identidade);
    m_nome->setObjectName(QStringLiteral("dova.about.name"));
    m_tagline = rotulo(m_info.tagline, DovaFonte::fonte(13), textSecondary(), identidade);
    m_tagline->setObjectName(QStringLiteral("dova.about.tagline"));
    m_tagline->setWordWrap(true);
    m_versao = rotulo(m_info.versionLine(lingua), DovaRow::subtitleFont(), textTertiary(), identidade);
    m_versao->setObjectName(QStringLiteral("dova.about.version"));
    // Lets the user select and copy the version, by mouse or keyboard.
    m_versao->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textos->addWidget(m_nome);
    textos->addWidget(m_tagline);
    textos->addWidget(m_versao);
    // The stretch gives the texts the width beside the icon, which the wrapping tagline needs.
    linha->addLayout(textos, 1);
    m_identidade->adicionarLinha(identidade);

    // The update row exists only when there is a function to call, so the button cannot run an
    // empty one.
    if (atualizacoes.onCheckForUpdates) {
        m_botaoAtualizar = new DovaBotao(DovaKitStrings::text(DovaKitText::checkForUpdatesButton, lingua));
        m_botaoAtualizar->setObjectName(QStringLiteral("dova.about.checkForUpdates"));
        m_botaoAtualizar->setEnabled(atualizacoes.canCheckForUpdates);
        // The function is copied into the connection, because `atualizacoes` is a parameter and is
        // gone once the constructor returns.
        connect(m_botaoAtualizar, &QAbstractButton::clicked, this,
            [procurar = atualizacoes.onCheckForUpdates] { procurar(); });
        m_identidade->adicionarLinha(
            new DovaRowWithControl(DovaKitStrings::text(DovaKitText::updates, lingua),
                DovaKitStrings::text(DovaKitText::updatesDetail, lingua), m_botaoAtualizar));
    }
    // Independent of the update button: the caller's own row is added even when no function was
    // given.
    if (atualizacoes.updatesExtra)
        m_identidade->adicionarLinha(atualizacoes.updatesExtra);
    coluna->addWidget(m_identidade);

    m_links = new DovaSection(DovaKitStrings::text(DovaKitText::linksHeader, lingua), std::nullopt, this);
    for (const DovaAboutInfo::Link& link : links) {
        auto* linhaLink = new DovaAboutLinkRow(link);
        // The address is captured by value, since `link` lasts only for one turn of the loop. The
        // opener is read at the click, and without one the click does nothing.
        connect(linhaLink, &QAbstractButton::clicked, this, [this, url = link.url] {
            if (m_abrir)
                m_abrir(url);
        });
        m_linhasLinks.append(linhaLink);
        m_links->adicionarLinha(linhaLink);
    }
    coluna->addWidget(m_links);

    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("dova.about.footer"));
    auto* linhasRodape = new QVBoxLayout(rodape);
    linhasRodape->setContentsMargins(0, 2, 0, 0);
    linhasRodape->setSpacing(6);
    const QFont nota = DovaFonte::fonte(10);
    // A program based on no other project has no credit to give: the line
    // would be only its fixed words around empty places.
    if (m_info.temCredito()) {
        // m_credito is assigned only in this branch, so code that uses the label must allow for a
        // program without a credit.
        m_credito = rotulo(m_info.creditLine(lingua), nota, textTertiary(), rodape);
        m_credito->setObjectName(QStringLiteral("dova.about.credit"));
        m_credito->setAlignment(Qt::AlignHCenter);
        m_credito->setWordWrap(true);
        linhasRodape->addWidget(m_credito);
    }
    m_assinatura = rotulo(DovaAboutInfo::signatureLine(lingua), nota, textTertiary(), rodape);
    m_assinatura->setObjectName(QStringLiteral("dova.about.signature"));
    m_assinatura->setAlignment(Qt::AlignHCenter);
    m_assinatura->setWordWrap(true);
    linhasRodape->addWidget(m_assinatura);
    coluna->addWidget(rodape);
}

// Nothing else in this argument list reads `info`, so here it can be moved.
DovaAboutView::DovaAboutView(DovaAboutInfo info, DovaLanguage lingua, DovaAbridor abrir, QWidget* pai)
    : DovaAboutView(std::move(info), lingua, std::move(abrir), Atualizacoes(), pai)
{
}

// Updates what canCheckForUpdates set at construction, for instance while a check is running.
// Without an update button the call has no effect.
void DovaAboutView::definirPodeProcurar(bool pode)
{
    if (m_botaoAtualizar)
        m_botaoAtualizar->setEnabled(pode);
}
