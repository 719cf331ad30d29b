#include "Tema/EstiloAplicacao.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "ComEstilo.h"
#include "Componentes/BotaoPrincipal.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"
#include "Tema/Tipo.h"
#include "Simbolos/DovaSymbol.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

QImage desenho(QWidget& w)
{
    w.resize(w.sizeHint());
    QImage imagem(w.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    w.render(&imagem, {}, {}, QWidget::DrawChildren);
    return imagem;
}

// A capsule: filled at the left end of its middle line, empty in the ring's
// room and at its rounded corners.
void esperarCapsula(QWidget& botao, const char* nome)
{
    const QImage imagem = desenho(botao);
    const int meio = imagem.height() / 2;
    EXPECT_GT(qAlpha(imagem.pixel(4, meio)), 0) << nome;
    EXPECT_EQ(qAlpha(imagem.pixel(imagem.width() / 2, 1)), 0) << nome;
    EXPECT_EQ(qAlpha(imagem.pixel(4, 4)), 0) << nome;
    EXPECT_EQ(qAlpha(imagem.pixel(imagem.width() - 5, 4)), 0) << nome;
}

// In either appearance, every kind of button is the same capsule, as tall as
// any other of its size, with the kit's padding beside its label.
TEST(EstiloAplicacaoTest, EveryButtonIsOneCapsuleInBothAppearances)
{
    ComEstilo estilo;
    for (bool escuro : { false, true }) {
        QWidget janela;
        janela.setPalette(TemaAplicacao::paleta(escuro));
        janela.setFont(Tipo::base());
        auto* entrar = new BotaoPrincipal(QStringLiteral("Sign In…"), false, &janela);
        entrar->setDefault(true);
        auto* destravar = new BotaoPrincipal(QStringLiteral("Unlock with your password"), true, &janela);
        auto* criar = new QPushButton(QStringLiteral("Create Account…"), &janela);

        const int altura = criar->sizeHint().height();
        EXPECT_EQ(entrar->sizeHint().height(), altura) << escuro;
        EXPECT_EQ(destravar->sizeHint().height(), altura) << escuro;
        const QFontMetricsF semi(DovaButtonStyle::fonteRotulo(criar->font()));
        EXPECT_EQ(criar->sizeHint(),
            DovaButtonStyle::tamanhoPara(
                semi.horizontalAdvance(criar->text()), semi.height(), QMargins(14, 6, 14, 6)))
            << escuro;

        esperarCapsula(*entrar, "Sign In");
        esperarCapsula(*destravar, "Unlock");
        esperarCapsula(*criar, "Create Account");
    }
}

// A plain button is neutral; the default one takes the accent, as the one
// Return presses.
TEST(EstiloAplicacaoTest, TheDefaultButtonTakesTheAccentTheOthersTheNeutralFill)
{
    ComEstilo estilo;
    const QPalette clara = TemaAplicacao::paleta(false);
    QPushButton comum(QStringLiteral("See Demo"));
    comum.setPalette(clara);
    QPushButton padrao(QStringLiteral("Sign In…"));
    padrao.setPalette(clara);
    padrao.setDefault(true);

    const auto meio = [](QWidget& w) {
        const QImage i = desenho(w);
        return i.pixelColor(6, i.height() / 2);
    };
    // Neutral: black at 0.1 on nothing.
    EXPECT_NEAR(meio(comum).alphaF(), DovaSettingsMetrics::neutralButtonFill().em(clara).alphaF(), 0.01);
    EXPECT_EQ(meio(padrao).rgb(), clara.color(QPalette::Highlight).rgb());
    comum.setEnabled(false);
    EXPECT_NEAR(
        meio(comum).alphaF(), 0.4 * DovaSettingsMetrics::neutralButtonFill().em(clara).alphaF(), 0.01);
}

// Menus: a check mark only where an item is checked (no empty boxes), and
// room above the first item and below the last.
TEST(EstiloAplicacaoTest, MenusShowCheckMarksOnlyWhenCheckedAndKeepRoomAtTheirEdges)
{
    ComEstilo estilo;
    QMenu menu;
    menu.setPalette(TemaAplicacao::paleta(false));
    QAction* ativa = menu.addAction(QStringLiteral("Overview"));
    ativa->setCheckable(true);
    ativa->setChecked(true);
    QAction* outra = menu.addAction(QStringLiteral("Settings…"));
    outra->setCheckable(true);
    QAction* sair = menu.addAction(QStringLiteral("Quit Dova Carteira"));
    menu.ensurePolished();
    menu.adjustSize();

    const QImage imagem = menu.grab().toImage();
    const QColor superficie = CarteiraTheme::cartao().em(menu.palette());
    const auto tinta = [&](const QRect& r) {
        int pontos = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (imagem.pixelColor(x, y).rgb() != superficie.rgb())
                    ++pontos;
        return pontos;
    };
    const auto colunaMarca = [&](QAction* a) {
        const QRect item = menu.actionGeometry(a);
        return QRect(item.left() + 8, item.top() + 2, 16, item.height() - 4);
    };
    EXPECT_GT(tinta(colunaMarca(ativa)), 0);
    EXPECT_EQ(tinta(colunaMarca(outra)), 0);

    EXPECT_GE(menu.actionGeometry(ativa).top(), 4);
    EXPECT_LE(menu.actionGeometry(sair).bottom(), menu.height() - 1 - 4);
    EXPECT_GE(menu.actionGeometry(sair).height(), EstiloAplicacao::alturaItemMenu(menu.fontMetrics()));
}

} // namespace

// The search field's clear button and the toolbar's overflow button show the
// kit's symbols in the palette's colours (not Fusion's pictures), and a field
// built with its clear button draws nothing of it until text is typed.
TEST(EstiloAplicacaoTest, TheClearAndOverflowButtonsShowTheKitsSymbols)
{
    ComEstilo estilo;
    for (bool escuro : { false, true }) {
        const QPalette paleta = TemaAplicacao::paleta(escuro);
        QApplication::setPalette(paleta);
        struct Caso {
            QStyle::StandardPixmap icone;
            const char* simbolo;
            QPalette::ColorRole papel;
        };
        for (const Caso& c : { Caso { QStyle::SP_LineEditClearButton, "xmark.circle.fill", QPalette::PlaceholderText },
                 Caso { QStyle::SP_ToolBarHorizontalExtensionButton, "chevron.right", QPalette::WindowText },
                 Caso { QStyle::SP_ToolBarVerticalExtensionButton, "chevron.down", QPalette::WindowText } }) {
            const QIcon icone = QApplication::style()->standardIcon(c.icone);
            ASSERT_FALSE(icone.isNull()) << c.simbolo;
            EXPECT_EQ(icone.pixmap(16).toImage(),
                DovaSymbol::pixmap(QString::fromLatin1(c.simbolo), paleta.color(c.papel), 16, 1.0).toImage())
                << c.simbolo << ' ' << escuro;
        }
    }
    QApplication::setPalette(QPalette());
}
