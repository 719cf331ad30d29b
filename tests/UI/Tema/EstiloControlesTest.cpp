#include "Ajustes/DovaButtonStyle.h"
#include "AnelFoco.h"
#include "ComEstilo.h"
#include "Componentes/BotaoLinha.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/SeletorSegmentado.h"
#include "Tema/Contraste.h"
#include "Inspector/PecasInspector.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CorSemantica.h"
#include "Tema/EstiloAplicacao.h"
#include "Tema/TemaAplicacao.h"
#include "Tema/Tipo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window in a scheme, with a plain label to click on beside the control
// and a field that has the focus when the window opens.
struct Janela {
    explicit Janela(bool escuro)
    {
        janela.setPalette(TemaAplicacao::paleta(escuro));
        janela.setFont(Tipo::base());
        janela.setAutoFillBackground(true);
        auto* coluna = new QVBoxLayout(&janela);
        primeiro = new QLineEdit(&janela);
        coluna->addWidget(primeiro);
        nada = new QLabel(QStringLiteral("Nothing to focus here"), &janela);
        coluna->addWidget(nada);
    }
    void por(QWidget* w) { janela.layout()->addWidget(w); }

    QWidget janela;
    QLineEdit* primeiro;
    QLabel* nada;
};

QImage desenho(QWidget& w, const QColor& fundo)
{
    w.ensurePolished();
    w.resize(w.sizeHint());
    QImage imagem(w.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(fundo);
    w.render(&imagem, {}, {}, QWidget::DrawChildren);
    return imagem;
}

// The most a pixel of `area` stands out from `fundo`.
double destaque(const QImage& imagem, const QRect& area, const QColor& fundo)
{
    double maior = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            maior = std::max(maior, Contraste::razao(imagem.pixelColor(x, y), fundo));
    return maior;
}

int pixelsDe(const QImage& imagem, const QColor& cor)
{
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (imagem.pixelColor(x, y).rgb() == cor.rgb())
                ++n;
    return n;
}

// Every control the keyboard can reach: a ring after Tab, none once the user
// clicks (on the control or elsewhere in its window).
TEST(FocoDosControles, ARingShowsAfterTheKeyboardAndNeverAfterAClick)
{
    ComEstilo estilo;
    const struct {
        const char* nome;
        std::function<QWidget*(QWidget*)> criar; // gives the control that takes the focus
        bool clicavel; // a click on it has no other effect in the test
    } casos[] = {
        { "stage button (Expand all)",
            [](QWidget*) {
                return new BotaoPalco(
                    QStringLiteral("Expand all"), QStringLiteral("rectangle.expand.vertical"));
            },
            true },
        { "segmented picker",
            [](QWidget* janela) {
                auto* s = new SeletorSegmentado(QStringLiteral("Type"),
                    { { QStringLiteral("compra"), QStringLiteral("Buy") },
                        { QStringLiteral("venda"), QStringLiteral("Sell") } },
                    QStringLiteral("compra"));
                janela->layout()->addWidget(s);
                return s->segmentos().first();
            },
            true },
        { "inspector row",
            [](QWidget*) {
                auto* b = new BotaoLinha(QStringLiteral("PETR4"));
                auto* l = new QVBoxLayout(b);
                l->addWidget(new QLabel(QStringLiteral("Petrobras PN")));
                b->conteudoSoDesenha();
                return b;
            },
            true },
        { "push button", [](QWidget*) { return new QPushButton(QStringLiteral("Create Account…")); }, true },
        { "check box", [](QWidget*) { return new QCheckBox(QStringLiteral("Daily liquidity")); }, true },
        { "radio button", [](QWidget*) { return new QRadioButton(QStringLiteral("Add to my portfolio")); },
            true },
        { "line edit (read only: no caret)",
            [](QWidget*) {
                auto* campo = new QLineEdit(QStringLiteral("25.000"));
                campo->setReadOnly(true);
                return campo;
            },
            true },
        { "combo box",
            [](QWidget*) {
                auto* c = new QComboBox;
                c->addItems({ QStringLiteral("CDB"), QStringLiteral("LCI") });
                return c;
            },
            false },
    };
    for (const bool escuro : { false, true }) {
        for (const auto& c : casos) {
            Janela j(escuro);
            QWidget* controle = c.criar(&j.janela);
            if (!controle->parentWidget())
                j.por(controle);
            AnelFoco::ativar(j.janela);
            ASSERT_TRUE(j.primeiro->hasFocus());

            QTest::keyClick(j.primeiro, Qt::Key_Tab);
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco == controle || controle->isAncestorOf(foco)) << c.nome;
            EXPECT_TRUE(AnelFoco::pintaFoco(*foco)) << c.nome << " after Tab, dark " << escuro;

            QTest::mouseClick(j.nada, Qt::LeftButton);
            EXPECT_TRUE(foco->hasFocus()) << c.nome;
            EXPECT_FALSE(AnelFoco::pintaFoco(*foco)) << c.nome << " after a click beside it, dark " << escuro;

            if (c.clicavel) {
                j.primeiro->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(j.primeiro, Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), foco) << c.nome;
                QTest::mouseClick(foco, Qt::LeftButton, {}, foco->rect().center());
                EXPECT_FALSE(AnelFoco::pintaFoco(*foco)) << c.nome << " after a click on it, dark " << escuro;
            }
        }
    }
}

// Radio buttons and check boxes stand out from the sheet they sit on in
// both schemes (the dark radio was nearly invisible): their outline meets
// the 3 : 1 of a control's boundary; when on they are filled in the accent.
TEST(EstiloControles, RadioButtonsAndCheckBoxesStandOutInBothSchemes)
{
    ComEstilo estilo;
    for (const bool escuro : { false, true }) {
        const QPalette paleta = TemaAplicacao::paleta(escuro);
        const QColor fundo = escuro ? CarteiraTheme::cartao().escuro : paleta.color(QPalette::Window);
        for (const bool radio : { true, false }) {
            std::unique_ptr<QAbstractButton> b;
            if (radio)
                b = std::make_unique<QRadioButton>(QStringLiteral("Replace my portfolio"));
            else
                b = std::make_unique<QCheckBox>(QStringLiteral("Show cents"));
            b->setPalette(paleta);
            b->setFont(Tipo::base());
            const QImage desligado = desenho(*b, fundo);
            QStyleOptionButton opcao;
            opcao.initFrom(b.get());
            const QRect marca = b->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opcao, b.get());
            ASSERT_FALSE(marca.isEmpty());
            EXPECT_GE(destaque(desligado, marca, fundo), 3.0)
                << (radio ? "radio" : "check") << " dark " << escuro;

            b->setChecked(true);
            const QImage ligado = desenho(*b, fundo);
            EXPECT_EQ(ligado.pixelColor(marca.left() + 3, marca.center().y()).rgb(),
                paleta.color(QPalette::Highlight).rgb())
                << (radio ? "radio" : "check") << " dark " << escuro;
            // Rounded: the mark's corner is the sheet's.
            EXPECT_EQ(ligado.pixelColor(marca.topLeft()).rgb(), fundo.rgb()) << (radio ? "radio" : "check");
        }
    }
}

// A combo box is the kit's pill, as tall as the capsule of a push button
// beside it; an editable one and a line edit are fields of that height, with
// room inside for the caret at the end of a number aligned to the right.
TEST(EstiloControles, CombosAndFieldsAreAsTallAsTheCapsulesAndKeepRoomForTheCaret)
{
    ComEstilo estilo;
    for (const bool escuro : { false, true }) {
        Janela j(escuro);
        auto* botao = new QPushButton(QStringLiteral("Cancel"));
        auto* caixa = new QComboBox;
        caixa->addItems({ QStringLiteral("CDB"), QStringLiteral("Tesouro IPCA+") });
        auto* editavel = new QComboBox;
        editavel->setEditable(true);
        editavel->addItem(QStringLiteral("Banco Inter"));
        auto* numero = new QLineEdit(QStringLiteral("25.000"));
        numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QWidget* w : { static_cast<QWidget*>(botao), static_cast<QWidget*>(caixa),
                 static_cast<QWidget*>(editavel), static_cast<QWidget*>(numero) })
            j.por(w);
        j.janela.ensurePolished();

        const int capsula = botao->sizeHint().height() - 2 * int(DovaButtonStyle::margemFoco);
        EXPECT_EQ(caixa->sizeHint().height(), capsula) << escuro;
        EXPECT_EQ(editavel->sizeHint().height(), capsula) << escuro;
        EXPECT_EQ(numero->sizeHint().height(), capsula) << escuro;

        // Round ends: the corner is clear, the middle of the left end is not.
        const QImage pilula = desenho(*caixa, Qt::transparent);
        EXPECT_EQ(qAlpha(pilula.pixel(1, 1)), 0) << escuro;
        EXPECT_GT(qAlpha(pilula.pixel(2, pilula.height() / 2)), 0) << escuro;
        const QImage campo = desenho(*numero, Qt::transparent);
        EXPECT_EQ(qAlpha(campo.pixel(0, 0)), 0) << escuro;

        numero->resize(numero->sizeHint());
        numero->end(false);
        const QRect cursor = numero->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret stands at the end of the last digit, inside the border.
        EXPECT_GE(numero->rect().right() - cursor.center().x(), EstiloAplicacao::recuoCampo - 2) << escuro;
    }
}

// Scroll bars have no arrow buttons: the thumb runs the whole length.
TEST(EstiloControles, ScrollBarsHaveNoArrowButtons)
{
    ComEstilo estilo;
    QScrollBar barra(Qt::Vertical);
    barra.setRange(0, 1000);
    barra.setPageStep(100);
    barra.resize(barra.sizeHint().width(), 300);
    EXPECT_EQ(barra.sizeHint().width(), EstiloAplicacao::larguraRolagem);
    QStyleOptionSlider opcao;
    opcao.initFrom(&barra);
    opcao.orientation = Qt::Vertical;
    opcao.minimum = 0;
    opcao.maximum = 1000;
    opcao.pageStep = 100;
    for (const int valor : { 0, 1000 }) {
        opcao.sliderPosition = opcao.sliderValue = valor;
        const QStyle* s = barra.style();
        EXPECT_TRUE(
            s->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarAddLine, &barra).isEmpty());
        EXPECT_TRUE(
            s->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarSubLine, &barra).isEmpty());
        const QRect polegar
            = s->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarSlider, &barra);
        if (valor == 0)
            EXPECT_EQ(polegar.top(), 0);
        else
            EXPECT_EQ(polegar.bottom(), barra.height() - 1);
    }
}

// A colour of meaning is the text's colour of a push button (over its
// capsule) and of a label inside a button, in both schemes, and follows a
// change of scheme.
TEST(CorSemanticaTest, ButtonLabelsAndLabelsInsideButtonsTakeTheColourInBothSchemes)
{
    ComEstilo estilo;
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    auto* remover = new QPushButton(QStringLiteral("Remove Goal"));
    remover->setFont(Tipo::base());
    CorSemantica::definir(*remover, CarteiraTheme::perda());
    auto* linha = new BotaoLinha(QStringLiteral("PETR4"));
    auto* dentro = new QVBoxLayout(linha);
    auto* figura = new Rotulo(QStringLiteral("R$ 1.234"), Tipo::base());
    figura->definirCor(CarteiraTheme::mudo());
    dentro->addWidget(figura);
    coluna->addWidget(remover);
    coluna->addWidget(linha);
    for (const bool escuro : { false, true }) {
        janela.setPalette(TemaAplicacao::paleta(escuro));
        janela.adjustSize();
        const QColor perda = escuro ? CarteiraTheme::perda().escuro : CarteiraTheme::perda().claro;
        const QColor mudo = escuro ? CarteiraTheme::mudo().escuro : CarteiraTheme::mudo().claro;
        const QColor tinta = escuro ? CarteiraTheme::tinta().escuro : CarteiraTheme::tinta().claro;
        EXPECT_GT(pixelsDe(remover->grab().toImage(), perda), 0) << escuro;
        EXPECT_EQ(pixelsDe(remover->grab().toImage(), tinta), 0) << escuro;
        EXPECT_EQ(figura->palette().color(figura->foregroundRole()), mudo) << escuro;
        EXPECT_GT(pixelsDe(figura->grab().toImage(), mudo), 0) << escuro;
    }
    ASSERT_TRUE(CorSemantica::de(remover).has_value());
    EXPECT_EQ(*CorSemantica::de(remover), CarteiraTheme::perda());
}

} // namespace
