/*
 * Paints a reference sheet of the theme's colours, gradients, text styles and corner radii, and
 * works out its own height with the same code. desenhar() walks down the sheet with one cursor, y,
 * which each section moves by the height it takes. With no painter the helpers draw nothing but
 * the arithmetic still runs, and sizeHint() takes its height from that. Painting and measuring
 * agree only as long as y never depends on whether there is a painter. Theme colours are resolved
 * against the widget's palette, so the same code gives the light and the dark sheet.
 */
#include "FolhaTokens.h"

#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"
#include "Tokens/DovaTheme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// Fixed sheet width. Less a margin on each side it leaves 1180 - 64 = 1116 pixels for content,
// which the column sums below divide up.
constexpr int largura = 1180;
constexpr int margem = 32;

using namespace CarteiraTheme;

// Writes one line at (x, y) (its top) and gives its height.
int linha(QPainter* p, const QFont& fonte, const QColor& cor, int x, int y, const QString& texto)
{
    // Measured from the font alone and not from the painter, so the height is the same in both
    // passes. drawText() places the baseline, hence the ascent added to the top.
    const QFontMetrics m(fonte);
    if (p) {
        p->setFont(fonte);
        p->setPen(cor);
        p->drawText(QPoint(x, y + m.ascent()), texto);
    }
    return m.height();
}

QString hex(const QColor& c)
{
    // rgb() carries a full alpha in its top byte, so opaque red is 0xFFFF0000; the mask leaves
    // 0xFF0000 and the real alpha is passed separately.
    return CorHex { quint32(c.rgb() & 0xFFFFFF), quint8(c.alpha()) }.description();
}

void caixa(QPainter* p, const QRectF& r, double raio, const QBrush& fundo, const QColor& borda)
{
    if (!p)
        return;
    // Fills first and outlines after, so the border lies over the edge of the fill. The brush is
    // cleared because drawPath() would otherwise fill again with the one left by an earlier
    // drawing. Boxes give back no height: the caller moves y itself.
    QPainterPath caminho;
    caminho.addRoundedRect(r, raio, raio);
    p->fillPath(caminho, fundo);
    p->setPen(QPen(borda, 1));
    p->setBrush(Qt::NoBrush);
    p->drawPath(caminho);
}

} // namespace

FolhaTokens::FolhaTokens(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("folhaTokens"));
}

QSize FolhaTokens::sizeHint() const
{
    // A dry run of the painting code, so a section added there changes the height here too. It
    // depends on the fonts, as some rows grow with their text.
    return { largura, desenhar(nullptr) };
}

void FolhaTokens::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    desenhar(&p);
}

// When adding a section, move y outside any "if (p)" block; otherwise the measured height falls
// short and the end of the sheet is cut off.
int FolhaTokens::desenhar(QPainter* p) const
{
    const QPalette& pal = palette();
    const bool escuro = ehAparenciaEscura(pal);
    const QColor corTinta = tinta().em(pal);
    const QColor corMudo = mudo().em(pal);
    const QColor corBorda = bordaCartao().em(pal);

    if (p)
        p->fillRect(rect(), fundoDegrade().vertical(rect(), pal));

    int y = margem;
    y += linha(p, Tipo::fonte(Tipo::Estilo::titulo), corTinta, margem, y,
        escuro ? QStringLiteral("Tokens · dark") : QStringLiteral("Tokens · light"));
    y += 4;
    y += linha(p, Tipo::rotulo(), corMudo, margem, y,
        QStringLiteral("Every colour and text style the interface draws with."));

    // Captures y by reference: each call leaves 28 pixels above the title and 12 below it, and the
    // section's content starts at the new y.
    const auto secao = [&](const QString& titulo) {
        y += 28;
        y += linha(p, Tipo::tituloPagina(), corTinta, margem, y, titulo);
        y += 12;
    };

    // The palette: each token on a card, so translucent ones show as drawn.
    secao(QStringLiteral("Palette"));
    {
        // Six cells and five gaps of 12 fill the width exactly: (1116 - 60) / 6 = 176.
        const int colunas = 6, celula = (largura - 2 * margem - 5 * 12) / colunas, alto = 104;
        int i = 0;
        for (const QString& nome : nomesDaPaleta()) {
            // Cells run left to right and then down. Index 7 is column 1 of row 1: x = 32 + 188 =
            // 220, and 116 pixels below the first row.
            const int x = margem + (i % colunas) * (celula + 12);
            const int topo = y + (i / colunas) * (alto + 12);
            caixa(p, QRectF(x, topo, celula, alto), DovaRadius::row, cartao().em(pal), corBorda);
            const QColor cor = token(nome).em(pal);
            caixa(p, QRectF(x + 10, topo + 10, celula - 20, 40), DovaRadius::small, cor, corBorda);
            linha(p, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold), corTinta, x + 10, topo + 58,
                nome);
            linha(p, Tipo::legenda(), corMudo, x + 10, topo + 78, hex(cor));
            ++i;
        }
        // Rounds the rows up, so a part-filled last row counts: 17 tokens give (17 + 5) / 6 = 3
        // rows, and 3 * 116 - 12 = 336 pixels. The 12 taken off is the gap after the last row.
        y += ((i + colunas - 1) / colunas) * (alto + 12) - 12;
    }

    // Gain and loss, on the page and on the stage.
    secao(QStringLiteral("Gain and loss"));
    {
        // The numbers given to corDe() only choose a colour by sign, one positive, one negative
        // and one zero; the texts are fixed. Its second argument picks the variant for the stage,
        // used in the box on the right.
        caixa(p, QRectF(margem, y, 540, 84), DovaRadius::card, cartao().em(pal), corBorda);
        linha(p, Tipo::tituloCartao(), corDe(3.5, false).em(pal), margem + 20, y + 16,
            QStringLiteral("▲ 3,50%  ganho"));
        linha(p, Tipo::tituloCartao(), corDe(-1.2, false).em(pal), margem + 20, y + 46,
            QStringLiteral("▼ 1,20%  perda"));
        linha(p, Tipo::tituloCartao(), corDe(0, false).em(pal), margem + 300, y + 16,
            QStringLiteral("0,00%  neutral"));

        const QRectF palco(margem + 560, y, 560, 84);
        caixa(p, palco, DovaRadius::card, palcoBase().em(pal), palcoBorda().em(pal));
        linha(p, Tipo::tituloCartao(), corDe(3.5, true).em(pal), margem + 580, y + 16,
            QStringLiteral("▲ 3,50%  ganhoPalco"));
        linha(p, Tipo::tituloCartao(), corDe(-1.2, true).em(pal), margem + 580, y + 46,
            QStringLiteral("▼ 1,20%  perdaPalco"));
        linha(p, Tipo::tituloCartao(), corDe(0, true).em(pal), margem + 880, y + 16,
            QStringLiteral("0,00%  palcoTinta"));
        y += 84;
    }

    // The page header stage with its ribbon.
    secao(QStringLiteral("Stage"));
    {
        const QRectF palco(margem, y, largura - 2 * margem, 150);
        if (p) {
            // The shadow is the same shape drawn first and 3 pixels lower, so the stage covers all
            // but its bottom edge.
            caixa(p, palco.translated(0, 3), DovaRadius::card, sombraPalco().em(pal), Qt::transparent);
            QLinearGradient g(palco.topLeft(), palco.bottomLeft());
            g.setColorAt(0, palcoAlto().em(pal));
            g.setColorAt(1, palcoBase().em(pal));
            caixa(p, palco, DovaRadius::card, g, palcoBorda().em(pal));
        }
        // These heights are ignored, as the block is always 150 pixels tall; a larger font would
        // need new offsets here.
        linha(p, Tipo::rotulo(), palcoMudo(), margem + 24, y + 20, QStringLiteral("Net worth · palcoMudo"));
        linha(p, Tipo::protagonista(), palcoProtagonista(), margem + 24, y + 40,
            QStringLiteral("R$ 1.234.567,89"));
        linha(p, Tipo::base(), palcoTinta(), margem + 24, y + 98,
            QStringLiteral("palcoTinta · palcoProtagonista · palcoAlto → palcoBase"));
        if (p) {
            // The gradient spans the same stretch as the bar, from 32 + 24 = 56 to 1148 - 24 =
            // 1124, so its first and last stops fall on the bar's ends. Equal y values make it
            // purely horizontal.
            QLinearGradient fita(palco.left() + 24, 0, palco.right() - 24, 0);
            fita.setStops(gradienteFita());
            p->setPen(Qt::NoPen);
            p->setBrush(fita);
            p->drawRoundedRect(QRectF(palco.left() + 24, palco.bottom() - 22, palco.width() - 48, 6), 3, 3);
        }
        y += 150;
    }

    // Column backgrounds and the primary button.
    secao(QStringLiteral("Gradients"));
    {
        const std::pair<QString, Degrade> degrades[] = {
            { QStringLiteral("fundoDegrade"), fundoDegrade() },
            { QStringLiteral("painelDegrade"), painelDegrade() },
            { QStringLiteral("barraLateralDegrade"), barraLateralDegrade() },
        };
        // Moves across while y stays put until the section ends. Samples are 250 wide with a gap
        // of 16, so after three of them x is 32 + 3 * 266 = 830 and the button starts at 850.
        int x = margem;
        for (const auto& [nome, degrade] : degrades) {
            const QRectF r(x, y, 250, 120);
            caixa(p, r, DovaRadius::row, degrade.vertical(r, pal), corBorda);
            linha(p, Tipo::rotulo(), corTinta, x + 12, y + 92, nome);
            x += 266;
        }
        const QRectF botao(x + 20, y + 38, 220, 40);
        caixa(p, botao, 20, gradienteBotao().vertical(botao, pal), Qt::transparent);
        const QFont fonteBotao = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
        // linha() writes from a left edge, so centring takes half the text width off the button's
        // centre, x = 960.
        const int larguraTexto = QFontMetrics(fonteBotao).horizontalAdvance(QStringLiteral("gradienteBotao"));
        linha(p, fonteBotao, botaoTinta(), int(botao.center().x()) - larguraTexto / 2, y + 49,
            QStringLiteral("gradienteBotao"));
        if (p) {
            p->setPen(QPen(anelFoco(pal), 2));
            p->setBrush(Qt::NoBrush);
            // The ring lies 3 pixels outside the button, which makes it 46 tall; a radius of 23
            // keeps its ends fully round, as 20 does for the 40 pixel button.
            p->drawRoundedRect(botao.adjusted(-3, -3, 3, 3), 23, 23);
        }
        y += 120;
    }

    // Class colours, as the server names the classes.
    secao(QStringLiteral("Class colours"));
    {
        // Whole-number division: 1116 / 5 gives columns of 223. The hex value starts 130 into its
        // column, so a long class name has about 108 pixels before it runs into it.
        const int colunas = 5, celula = (largura - 2 * margem) / colunas;
        int i = 0;
        for (auto it = classes().cbegin(); it != classes().cend(); ++it, ++i) {
            const int x = margem + (i % colunas) * celula;
            const int topo = y + (i / colunas) * 30;
            if (p) {
                p->setPen(Qt::NoPen);
                p->setBrush(corDaClasse(it.key()));
                p->drawEllipse(QRectF(x, topo + 3, 14, 14));
            }
            linha(p, Tipo::base(), corTinta, x + 22, topo, it.key());
            linha(p, Tipo::legenda(), corMudo, x + 130, topo + 2, hex(corDaClasse(it.key())));
        }
        // Rounded up as in the palette: 13 classes give (13 + 4) / 5 = 3 rows, or 90 pixels.
        y += ((i + colunas - 1) / colunas) * 30;
        linha(p, Tipo::legenda(), corMudo, margem, y + 4,
            QStringLiteral("Any other class, or none, is drawn as Outros: ")
                + hex(corDaClasse(std::nullopt)));
        y += 20;
    }

    // The type scale, with figures that must line up.
    secao(QStringLiteral("Text styles"));
    for (Tipo::Estilo estilo : Tipo::estilos()) {
        const QFont fonte = Tipo::fonte(estilo);
        const Tipo::Uso uso = Tipo::uso(estilo);
        linha(p, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold), corTinta, margem, y + 4,
            Tipo::nome(estilo));
        linha(p, Tipo::legenda(), corMudo, margem, y + 22,
            QStringLiteral("%1 pt · %2").arg(uso.tamanho).arg(uso.peso.rawValue()));
        const int alto
            = linha(p, fonte, corTinta, margem + 170, y, QStringLiteral("Patrimônio R$ 1.111.888,00 ▲ 3,5%"));
        // The two labels on the left need about 40 pixels, so a small style still gets 40 + 6 =
        // 46, while a sample 52 tall takes 58. This is where the sheet's height follows the fonts.
        y += std::max(alto, 40) + 6;
    }

    // The kit's own tokens, meant for dark panels.
    secao(QStringLiteral("Kit"));
    {
        // The panel has a fixed height of 200 and everything in it is placed by offsets from its
        // top, so new items do not make it grow.
        const QRectF painel(margem, y, largura - 2 * margem, 200);
        caixa(p, painel, DovaRadius::panel, DovaTheme::panel(), corBorda);
        const std::pair<const char*, QColor> cores[] = {
            { "accent", DovaTheme::accent() },
            { "controlAccent", DovaTheme::controlAccent(pal) },
            { "accentPale", DovaTheme::accentPale() },
            { "accentBright", DovaTheme::accentBright() },
            { "accentDeep", DovaTheme::accentDeep() },
            { "surface", DovaTheme::surface() },
            { "surfaceRaised", DovaTheme::surfaceRaised() },
            { "textSecondary", DovaTheme::textSecondary() },
            { "textDetail", DovaTheme::textDetail() },
            { "placeholder", DovaTheme::placeholder() },
            { "statusGranted", DovaTheme::statusGranted() },
            { "statusDenied", DovaTheme::statusDenied() },
        };
        int i = 0;
        for (const auto& [nome, cor] : cores) {
            // Six to a row, 50 pixels apart. The twelve colours end at y + 102; a thirteenth would
            // start a row at y + 124 and run into the radius samples at y + 128.
            const int x = margem + 24 + (i % 6) * 182;
            const int topo = y + 24 + (i / 6) * 50;
            caixa(p, QRectF(x, topo, 28, 28), DovaRadius::small, cor, DovaTheme::surfaceRaised());
            linha(p, DovaTheme::Font::rowDetail(), DovaTheme::textPrimary(), x + 36, topo + 6,
                QString::fromLatin1(nome));
            ++i;
        }
        int x = margem + 24;
        // One box for each radius, 80 pixels apart. Four end at x = 360, clear of the title sample
        // at 392; a fifth would reach under it.
        for (double raio : DovaRadius::all) {
            caixa(p, QRectF(x, y + 128, 64, 52), raio, DovaTheme::surfaceRaised(), DovaTheme::surface());
            x += 80;
        }
        linha(p, DovaTheme::Font::title(), DovaTheme::textPrimary(), margem + 360, y + 122,
            QStringLiteral("Title 26"));
        linha(p, DovaTheme::Font::instruction(), DovaTheme::textDetail(), margem + 560, y + 130,
            QStringLiteral("Instruction 15"));
        const QRectF pilula(margem + 760, y + 126, 180, 36);
        caixa(p, pilula, 18, DovaTheme::accent(), Qt::transparent);
        linha(p, DovaTheme::Font::button(), DovaTheme::textPrimary(), int(pilula.left()) + 44,
            int(pilula.top()) + 9, QStringLiteral("Get Started"));
        y += 200;
    }
    // The cursor is now at the end of the last section, so adding the bottom margin gives the full
    // height of the sheet.
    return y + margem;
}
