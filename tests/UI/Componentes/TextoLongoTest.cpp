// Texts from the server, a file or the user may be of any length and hold no
// space to break at: the shared pieces that show them ask for a bounded
// width, end in "…" (the whole text in the tooltip and the accessible name)
// or wrap inside the long word, and a field keeps what is typed or pasted to
// its limit.

#include "ApoioComponentes.h"
#include "Base/Texto.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/LimiteCaracteres.h"
#include "Componentes/LinhaNoticia.h"
#include "Componentes/RotuloElidido.h"
#include "Componentes/RotuloQuebrado.h"
#include "Componentes/TextoCorrido.h"
#include "Componentes/TextoLinhas.h"
#include "Componentes/VistaIndisponivel.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>

namespace {

const QString reticencias(QChar(0x2026));

// A name of 2,000 letters after its first word, with nothing to break at.
QString longo(const QString& inicio = QStringLiteral("Boa"))
{
    return inicio + QString(2000, u'W') + QStringLiteral(" fim");
}

QString nomeAcessivel(QWidget& w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&w);
    return i ? i->text(QAccessible::Name) : QString();
}

double largura(const QString& texto, const QFont& fonte)
{
    return QFontMetricsF(fonte).horizontalAdvance(texto);
}

} // namespace

TEST(RotuloElidido, ALongTextAsksForBoundedRoomAndEndsInAnEllipsisWithItsWholeTextInTheTooltip)
{
    RotuloElidido rotulo(longo());
    rotulo.setFont(Tipo::saudacao());
    rotulo.definirLarguraPreferida(300);
    EXPECT_LE(rotulo.sizeHint().width(), 300);
    EXPECT_LE(rotulo.minimumSizeHint().width(), 40);
    rotulo.resize(200, rotulo.sizeHint().height());
    rotulo.show();
    desenho(rotulo);
    EXPECT_TRUE(rotulo.elidido());
    EXPECT_TRUE(rotulo.visivel().startsWith(QStringLiteral("BoaW")));
    EXPECT_TRUE(rotulo.visivel().endsWith(reticencias));
    EXPECT_LE(largura(rotulo.visivel(), rotulo.font()), 200);
    EXPECT_EQ(rotulo.toolTip(), longo());
    EXPECT_EQ(nomeAcessivel(rotulo), longo());

    // Room for a short text: whole, and no tooltip repeating it.
    rotulo.setText(QStringLiteral("Good evening, Ana"));
    rotulo.resize(rotulo.sizeHint());
    desenho(rotulo);
    EXPECT_FALSE(rotulo.elidido());
    EXPECT_EQ(rotulo.visivel(), QStringLiteral("Good evening, Ana"));
    EXPECT_TRUE(rotulo.toolTip().isEmpty());

    // A tooltip of the caller's own stays, cut or not.
    rotulo.setToolTip(QStringLiteral("Greeting"));
    rotulo.setText(longo());
    rotulo.resize(120, rotulo.height());
    desenho(rotulo);
    EXPECT_TRUE(rotulo.elidido());
    EXPECT_EQ(rotulo.toolTip(), QStringLiteral("Greeting"));
}

// The cut text and the measures are kept between paints and layouts: each
// follows a new width, text or font, never showing the last one's.
TEST(RotuloElidido, TheCutTextFollowsTheWidthTheTextAndTheFont)
{
    RotuloElidido rotulo(longo());
    rotulo.setFont(Tipo::base());
    rotulo.resize(300, rotulo.sizeHint().height());
    rotulo.show();
    desenho(rotulo);
    const QString largo = rotulo.visivel();
    ASSERT_TRUE(largo.endsWith(reticencias));

    rotulo.resize(150, rotulo.height());
    desenho(rotulo);
    EXPECT_LT(rotulo.visivel().size(), largo.size());
    EXPECT_LE(largura(rotulo.visivel(), rotulo.font()), 150);

    // Another text as long, at the same width.
    rotulo.setText(longo(QStringLiteral("Xyz")));
    desenho(rotulo);
    EXPECT_TRUE(rotulo.visivel().startsWith(QStringLiteral("XyzW")));

    // A larger font holds fewer letters in the same width.
    const QString antes = rotulo.visivel();
    rotulo.setFont(Tipo::saudacao());
    desenho(rotulo);
    EXPECT_LT(rotulo.visivel().size(), antes.size());
    EXPECT_LE(largura(rotulo.visivel(), rotulo.font()), 150);
}

TEST(TextoCorrido, TheSizeAskedForFollowsTheFont)
{
    TextoCorrido texto(QStringLiteral("Dividends paid in March"), Tipo::legenda(), 4, TextoCorrido::Tom::primario,
        false);
    const QSize pequeno = texto.sizeHint();
    EXPECT_GE(pequeno.width(), int(largura(texto.texto(), Tipo::legenda())));
    texto.setFont(Tipo::saudacao());
    const QSize grande = texto.sizeHint();
    EXPECT_GE(grande.width(), int(largura(texto.texto(), Tipo::saudacao())));
    EXPECT_GT(grande.height(), pequeno.height());
    EXPECT_LE(texto.minimumSizeHint().width(), grande.width());
}

TEST(RotuloQuebrado, AWordTooLongForTheRoomBreaksInsideItAndTheHeightHoldsItsLines)
{
    RotuloQuebrado rotulo(QStringLiteral("Sold ") + longo(QStringLiteral("PETR")) + QStringLiteral(" today"));
    rotulo.setFont(Tipo::base());
    rotulo.setWordWrap(true);
    ASSERT_TRUE(rotulo.quebraPropria());
    EXPECT_LE(rotulo.sizeHint().width(), 420 + 1);
    EXPECT_LE(rotulo.minimumSizeHint().width(), 80);
    for (const int w : { 120, 290, 400 }) {
        SCOPED_TRACE(w);
        const QStringList linhas = rotulo.linhas(w);
        ASSERT_GT(linhas.size(), 1);
        for (const QString& l : linhas)
            EXPECT_LE(largura(l, rotulo.font()), w + 0.5) << l.toStdString();
        // Nothing is left out.
        EXPECT_EQ(linhas.join(QString()).remove(u' '), rotulo.text().remove(u' '));
        // Lines drawn a line spacing apart, the last one whole.
        const QFontMetricsF f(rotulo.font());
        EXPECT_GE(rotulo.heightForWidth(w), int((linhas.size() - 1) * f.lineSpacing() + f.height()));
    }

    // The shared wrapped text reckons the same lines it draws.
    TextoLinhas texto(rotulo.text(), Tipo::base());
    for (const int w : { 120, 290, 400 }) {
        SCOPED_TRACE(w);
        const QStringList linhas = TextoLinhas::linhas(rotulo.text(), Tipo::base(), w, 0);
        const QFontMetricsF f(Tipo::base());
        EXPECT_GE(texto.heightForWidth(w), int((linhas.size() - 1) * f.lineSpacing() + f.height()));
    }

    // Ordinary words: the plain label's own wrapping and measures.
    RotuloQuebrado comum(QStringLiteral("Your allocation drifted from the goal in two classes"));
    QLabel plano(comum.text());
    for (QLabel* l : { static_cast<QLabel*>(&comum), &plano }) {
        l->setFont(Tipo::base());
        l->setWordWrap(true);
    }
    EXPECT_FALSE(comum.quebraPropria());
    EXPECT_EQ(comum.heightForWidth(150), plano.heightForWidth(150));
    EXPECT_EQ(comum.sizeHint(), plano.sizeHint());
}

// Whether a label breaks its own lines depends on its longest word, found
// between any run of white space, at either end too.
TEST(RotuloQuebrado, TheLongestWordIsFoundBetweenAnyRunOfWhiteSpace)
{
    const QString comprido = longo(QStringLiteral("PETR"));
    const struct {
        const char* nome;
        QString texto;
        bool propria;
    } casos[] = {
        { "between spaces", QStringLiteral("Sold ") + comprido + QStringLiteral(" today"), true },
        { "at the start, then a tab", comprido + QStringLiteral("\t\ttoday"), true },
        { "at the end, after a line break", QStringLiteral("Sold\n\n") + comprido, true },
        { "after a no-break space", QStringLiteral("Sold\u00A0") + comprido, true },
        { "alone", comprido, true },
        { "short words, runs of blanks", QStringLiteral("  Sold \t 100\n shares  "), false },
        { "blanks only", QStringLiteral(" \t\n "), false },
        { "empty", QString(), false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RotuloQuebrado rotulo(c.texto);
        rotulo.setFont(Tipo::base());
        rotulo.setWordWrap(true);
        EXPECT_EQ(rotulo.quebraPropria(), c.propria);
    }
}

// The lines are kept between paints: a new text or font at the same width
// breaks anew.
TEST(RotuloQuebrado, TheLinesFollowTheTextAndTheFontAtTheSameWidth)
{
    RotuloQuebrado rotulo(QStringLiteral("Sold ") + longo(QStringLiteral("PETR")));
    rotulo.setFont(Tipo::base());
    rotulo.setWordWrap(true);
    const QStringList antes = rotulo.linhas(200);
    ASSERT_GT(antes.size(), 1);

    rotulo.setText(QStringLiteral("Bought ") + longo(QStringLiteral("VALE")));
    const QStringList outro = rotulo.linhas(200);
    ASSERT_FALSE(outro.isEmpty());
    EXPECT_TRUE(outro.first().startsWith(QStringLiteral("Bought"))) << outro.first().toStdString();

    rotulo.setFont(Tipo::saudacao());
    for (const QString& l : rotulo.linhas(200))
        EXPECT_LE(largura(l, rotulo.font()), 200 + 0.5) << l.toStdString();
    EXPECT_GT(rotulo.linhas(200).size(), outro.size());
}

TEST(LimiteCaracteres, TypedOrPastedTextStopsAtTheLimitOnACharactersBoundary)
{
    const QString acento = QStringLiteral("e\u0301"); // "é" as a letter and its accent
    const QString emoji = QStringLiteral("\U0001F44D\U0001F3FD"); // a thumb and its skin tone
    struct Caso {
        const char* nome;
        QString colado;
        QString esperado;
    } casos[] = {
        { "a megabyte", QString(1 << 20, u'x'), QString(10, u'x') },
        { "an accent across the limit", QString(9, u'a') + acento + QStringLiteral("bc"), QString(9, u'a') + acento },
        { "an emoji across the limit", QString(9, u'a') + emoji + QStringLiteral("bc"), QString(9, u'a') + emoji },
        { "within the limit", QStringLiteral("Ana"), QStringLiteral("Ana") },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QLineEdit campo;
        campo.setValidator(new LimiteCaracteres(10, &campo));
        QApplication::clipboard()->setText(c.colado);
        campo.paste();
        EXPECT_EQ(campo.text(), c.esperado);
        EXPECT_LE(campo.cursorPosition(), campo.text().size());
    }
    // Typing past the limit adds nothing.
    QLineEdit campo;
    campo.setValidator(new LimiteCaracteres(3, &campo));
    campo.insert(QStringLiteral("abc"));
    campo.insert(QStringLiteral("d"));
    EXPECT_EQ(campo.text(), QStringLiteral("abc"));
}

TEST(FonteEHoraNoticia, ALongSourceGivesWayAndTheTimeStaysWhole)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC);
    Artigo a;
    a.titulo = QStringLiteral("Petrobras announces dividends");
    a.fonteServidor = longo(QStringLiteral("Money"));
    a.publicado_em = QStringLiteral("2026-03-10T13:00:00Z");
    FonteEHoraNoticia linha(a, false, agora);
    linha.definirLarguraPreferida(240);
    EXPECT_LE(linha.sizeHint().width(), 240);
    ASSERT_TRUE(linha.texto().startsWith(*a.fonteServidor));
    const QString hora = linha.texto().mid(a.fonteServidor->size());
    ASSERT_FALSE(hora.isEmpty());
    // Room for the time and an ellipsis at least.
    EXPECT_LE(linha.minimumSizeHint().width(), int(std::ceil(largura(hora + reticencias, Tipo::rotulo()))) + 1);
    linha.resize(200, linha.sizeHint().height());
    linha.show();
    desenho(linha);
    EXPECT_TRUE(linha.fonteVisivel().startsWith(QStringLiteral("MoneyW")));
    EXPECT_TRUE(linha.fonteVisivel().endsWith(reticencias));
    EXPECT_LE(largura(linha.fonteVisivel() + hora, Tipo::rotulo()), 200 + 0.5);
    EXPECT_EQ(linha.toolTip(), linha.texto());

    // Neither source nor time: no line at all, not an empty line's height.
    Artigo vazio;
    vazio.titulo = QStringLiteral("Untitled");
    FonteEHoraNoticia nada(vazio, false, agora);
    EXPECT_TRUE(nada.texto().isEmpty());
    EXPECT_EQ(nada.sizeHint().height(), 0);
    EXPECT_EQ(nada.minimumSizeHint().height(), 0);
}

// A tag and a card's text action naming something from the server: bounded,
// cut with "…", whole in the tooltip and the accessible name.
TEST(TextoLongoComponentes, TagsAndTextActionsNeverFollowTheirTextsLength)
{
    Etiqueta etiqueta(longo(QStringLiteral("PETR")), CarteiraTheme::alerta());
    EXPECT_LE(etiqueta.sizeHint().width(), int(std::ceil(Etiqueta::larguraMaximaTexto)) + 12);
    EXPECT_EQ(etiqueta.toolTip(), longo(QStringLiteral("PETR")));
    EXPECT_EQ(etiqueta.accessibleName(), longo(QStringLiteral("PETR")));
    Etiqueta curta(QStringLiteral("PETR4"), CarteiraTheme::alerta());
    EXPECT_TRUE(curta.toolTip().isEmpty());

    const QString titulo = QStringLiteral("See all news about ") + longo(QStringLiteral("VALE"));
    BotaoAcao botao(titulo, Tipo::rotulo(), [] {});
    EXPECT_LE(botao.minimumSizeHint().width(), int(std::ceil(BotaoAcao::larguraMinima)));
    botao.resize(150, botao.sizeHint().height());
    botao.show();
    desenho(botao);
    EXPECT_EQ(botao.toolTip(), titulo);
    botao.resize(botao.sizeHint());
    desenho(botao);
    // Wide enough again: nothing is cut, so no tooltip.
    EXPECT_TRUE(botao.toolTip().isEmpty());
}

// A search as long as a line edit holds, or a server's error with no space
// in it: the empty and unavailable views keep to their room, the search
// named by its start.
TEST(VistaIndisponivel, ALongSearchOrMessageNeverWidensTheView)
{
    const QString busca(32767, u'Z');
    VistaIndisponivel v(QStringLiteral("magnifyingglass"), VistaIndisponivel::tituloSemResultados(busca),
        QStringLiteral("Erro:") + QString(400, u'x'));
    EXPECT_LE(v.minimumSizeHint().width(), 300);
    v.resize(420, 700);
    v.show();
    desenho(v);
    for (QLabel* rotulo : { v.titulo(), v.descricao() }) {
        EXPECT_LE(rotulo->geometry().right(), v.width()) << rotulo->text().left(20).toStdString();
        EXPECT_GE(rotulo->height(), rotulo->heightForWidth(rotulo->width()));
    }
    EXPECT_TRUE(v.titulo()->text().startsWith(QStringLiteral("No Results for “ZZZ")));
    EXPECT_TRUE(v.titulo()->text().endsWith(reticencias + QStringLiteral("”")));
    EXPECT_LE(v.titulo()->text().size(), Texto::Limite::nome + 20);
}
