/*
 * Checks the widgets that surround or stand in for content: error notices, loading placeholders,
 * the footer, the lock cover and the two-column layout. Static functions are tested with plain
 * numbers where they exist, then widgets are built, shown and driven by clicks, resizes and store
 * changes. Work that finishes later is held open by fakes: a test starts it, asserts the state in
 * between, supplies the answer and waits with `esperarAte` for the change. Drawing is judged from
 * pixels, after `naAparencia` where colours matter, and the lock tests share one fixture whose
 * authenticator answers on command.
 */
#include "ApoioComponentes.h"
#include "ArvoreAcessivel.h"
#include "Base/Padroes.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/FaixaErro.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/LadoALado.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Protegido.h"
#include "Componentes/Rodape.h"
#include "Esperar.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/Bloqueio.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Instants are fixed in UTC so that they don't move with the machine's zone. The footer writes São
// Paulo time, three hours behind: `utc(6, 1, 30)` reads 22:30 on the 5th there.
QDateTime utc(int dia, int hora, int minuto, int segundo = 0)
{
    return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto, segundo), Qt::UTC);
}

} // namespace

TEST(FaixaErro, EachButtonCallsOnlyItsOwnAction)
{
    // One counter per callback, so swapped connections show up as the wrong counter moving and not
    // merely as a missing call.
    int tentativas = 0;
    int fechadas = 0;
    FaixaErro faixa(
        QStringLiteral("<b>Server</b> unavailable"), [&] { ++tentativas; }, [&] { ++fechadas; });
    // The message contains markup on purpose: in plain text format the label shows `<b>` literally
    // instead of interpreting text that it was handed.
    EXPECT_EQ(faixa.mensagem()->textFormat(), Qt::PlainText);
    EXPECT_EQ(faixa.botaoTentar()->text(), QStringLiteral("Try Again"));
    EXPECT_EQ(faixa.botaoFechar()->toolTip(), QStringLiteral("Dismiss"));
    // This button draws a symbol, so the accessible name is what tells a screen reader its
    // purpose.
    EXPECT_EQ(faixa.botaoFechar()->accessibleName(), QStringLiteral("Dismiss"));

    faixa.botaoFechar()->click();
    EXPECT_EQ(fechadas, 1);
    EXPECT_EQ(tentativas, 0);
    faixa.botaoTentar()->click();
    EXPECT_EQ(fechadas, 1);
    EXPECT_EQ(tentativas, 1);

    // Its warning symbol is in `alerta` and hidden from accessibility.
    naAparencia(faixa, false);
    auto* icone = faixa.findChild<IconeSimbolo*>();
    ASSERT_NE(icone, nullptr);
    // The expected hex belongs to the light appearance, which is why that appearance is set before
    // the colour is read.
    EXPECT_EQ(icone->cor(), corHex(0xC93400));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(icone)->state().invisible);
}

TEST(ErroCarregamento, FullAndCompactForms)
{
    // Both forms share this counter, so it must read 1 after the first click and 2 after the
    // second.
    int tentativas = 0;
    ErroCarregamento cheio(QStringLiteral("Couldn’t load dividends."), false, [&] { ++tentativas; });
    EXPECT_FALSE(cheio.compacto());
    EXPECT_EQ(cheio.mensagem()->text(), QStringLiteral("Couldn’t load dividends."));
    // The description is looked for among all the child labels, and the flag accumulates with
    // `||`, so one match anywhere is enough.
    bool temDescricao = false;
    for (QLabel* l : cheio.findChildren<QLabel*>())
        temDescricao = temDescricao || l->text() == QStringLiteral("Check your connection and try again.");
    EXPECT_TRUE(temDescricao);
    cheio.botaoTentar()->click();
    EXPECT_EQ(tentativas, 1);

    ErroCarregamento compacto(QStringLiteral("Couldn’t load news."), true, [&] { ++tentativas; });
    EXPECT_TRUE(compacto.compacto());
    EXPECT_TRUE(compacto.mensagem()->wordWrap());
    EXPECT_EQ(compacto.mensagem()->textFormat(), Qt::PlainText);
    // The reverse of the scan above: one label with the description would fail the compact form.
    for (QLabel* l : compacto.findChildren<QLabel*>())
        EXPECT_NE(l->text(), QStringLiteral("Check your connection and try again."));
    EXPECT_EQ(compacto.botaoTentar()->text(), QStringLiteral("Try Again"));
    compacto.botaoTentar()->click();
    EXPECT_EQ(tentativas, 2);
}

TEST(EsqueletoLinhas, RowsAlternateTheirNamesAndLayOutFromBothEnds)
{
    // The order for rows 0 to 3 is short, long, long, short, so this is not a plain odd and even
    // rule: rows 1 and 2 share a name.
    EXPECT_EQ(EsqueletoLinhas::segundoTexto(0), QStringLiteral("Petrobras PN"));
    EXPECT_EQ(EsqueletoLinhas::segundoTexto(1), QStringLiteral("Banco do Brasil ON"));
    EXPECT_EQ(EsqueletoLinhas::segundoTexto(2), QStringLiteral("Banco do Brasil ON"));
    EXPECT_EQ(EsqueletoLinhas::segundoTexto(3), QStringLiteral("Petrobras PN"));

    // Every text measured as 50 points, rows 16 high, in a stack 400 wide.
    const auto f = EsqueletoLinhas::formas(2, 400, 16, [](int, int, const QString&) { return 50.0; });
    ASSERT_EQ(f.size(), 10);
    // Two shapes are placed from the left and three from the right. The last ends at 330 + 50 =
    // 380, which is 20 short of the 400 width, and going left each starts 50 + 16 = 66 earlier:
    // 264, then 198.
    EXPECT_EQ(f[0], QRectF(20, 20, 50, 16));
    EXPECT_EQ(f[1], QRectF(116, 20, 50, 16));
    EXPECT_EQ(f[2], QRectF(198, 20, 50, 16));
    EXPECT_EQ(f[3], QRectF(264, 20, 50, 16));
    EXPECT_EQ(f[4], QRectF(330, 20, 50, 16));
    EXPECT_EQ(f[5], QRectF(20, 50, 50, 16)); // 14 points below the first row
    // Longer names stay in their frames.
    const auto largo = EsqueletoLinhas::formas(1, 400, 16, [](int, int, const QString&) { return 200.0; });
    // A text measured at 200 is cut to the frame of its column, 80 for the first and 140 for the
    // second, so it can't run into its neighbour.
    EXPECT_DOUBLE_EQ(largo[0].width(), 80);
    EXPECT_DOUBLE_EQ(largo[1].width(), 140);

    // Zero rows is a valid input: no shapes, yet a height of 40 and a name that still announces
    // loading.
    EsqueletoLinhas vazio(0);
    EXPECT_EQ(vazio.sizeHint().height(), 40);
    EXPECT_TRUE(vazio.formasAtuais().isEmpty());
    EXPECT_EQ(vazio.accessibleName(), QStringLiteral("Loading"));
    EsqueletoLinhas quatro(4);
    quatro.resize(600, quatro.sizeHint().height());
    quatro.show();
    // Four rows of five shapes each.
    EXPECT_EQ(quatro.formasAtuais().size(), 20);
}

TEST(Rodape, TheLastUpdateText)
{
    struct Caso {
        QDateTime desde;
        QDateTime agora;
        const char* texto;
    };
    // 02:30 UTC on the 6th is still 23:30 on the 5th in São Paulo, so the base sits where the two
    // calendars disagree about the day.
    const QDateTime base = utc(6, 2, 30);
    // The cases sit close to the limits. 59 seconds is still "just now" while 61 gives one minute;
    // 59 * 60 + 59 = 3599 seconds is cut down to 59 minutes, the last second before the text
    // changes to a clock time. In the final case 15:07 UTC becomes 12:07.
    const Caso casos[] = {
        { base.addSecs(-30), base, "Updated just now" },
        { base.addSecs(-59), base, "Updated just now" },
        { base.addSecs(-61), base, "Updated 1 min ago" },
        { base.addSecs(-(59 * 60 + 59)), base, "Updated 59 min ago" },
        { base.addSecs(3600), base, "Updated just now" }, // from the future
        // An hour: the São Paulo time (the evening before, 22:30), no date on
        // the same day of the user's calendar (UTC and Tokyo alike).
        { utc(6, 1, 30), base, "Updated at 22:30" },
        // Another day: day and abbreviated month first.
        { utc(4, 15, 7), base, "Updated at 4 mar., 12:07" },
    };
    // The expected text is streamed into the failure message, which tells the cases of the table
    // apart.
    for (const Caso& c : casos)
        EXPECT_EQ(Rodape::texto(c.desde, c.agora), QString::fromUtf8(c.texto)) << c.texto;
}

// Every dot of the footer has the same room on both sides, the source
// note's own included.
TEST(Rodape, EveryDotIsASeparatorOfItsOwn)
{
    const QString ponto = QStringLiteral("·");
    // The source note brings a spaced dot of its own, and `pecas` splits there too, so three items
    // come out as five pieces.
    EXPECT_EQ(Rodape::pecas({ QStringLiteral("Demo data"), ponto, Rodape::textoFonte() }),
        (QStringList { QStringLiteral("Demo data"), ponto, QStringLiteral("B3"), ponto,
            QStringLiteral("information, not investment advice") }));
    EXPECT_EQ(Rodape::pecas({ Rodape::textoFonte() }),
        (QStringList { QStringLiteral("B3"), ponto, QStringLiteral("information, not investment advice") }));
    // A dot without spaces around it is part of the text and does not split it.
    EXPECT_EQ(Rodape::pecas({ QStringLiteral("A·B") }), QStringList { QStringLiteral("A·B") });
    EXPECT_TRUE(Rodape::pecas({}).isEmpty());
}

TEST(Rodape, ItemsByStoreState)
{
    using M = CarteiraStore::Modo;
    const QDateTime agora = utc(6, 2, 30);
    // Written out instead of taken from `textoFonte()`, so a change in the note's wording fails
    // here.
    const QString fonte = QStringLiteral("B3 · information, not investment advice");
    const QString ponto = QStringLiteral("·");
    const QString agoraPouco = QStringLiteral("Updated just now");

    // Loading wins over the update time.
    EXPECT_EQ(Rodape::itens({ true, agora, M::conta }, true, agora),
        (Rodape::Itens { true, { QStringLiteral("Updating…"), ponto, fonte } }));
    EXPECT_EQ(Rodape::itens({ false, agora, M::conta }, true, agora),
        (Rodape::Itens { false, { agoraPouco, ponto, fonte } }));
    // The update text needs both the flag in the second argument and a known time. When either is
    // absent its dot goes too, so the list never starts with a separator.
    EXPECT_EQ(Rodape::itens({ false, agora, M::conta }, false, agora), (Rodape::Itens { false, { fonte } }));
    EXPECT_EQ(
        Rodape::itens({ false, std::nullopt, M::conta }, true, agora), (Rodape::Itens { false, { fonte } }));
    EXPECT_EQ(Rodape::itens({ false, agora, M::demonstracao }, true, agora),
        (Rodape::Itens { false, { agoraPouco, ponto, QStringLiteral("Demo data"), ponto, fonte } }));
    // Demo mode adds its label even without an update time, and the label brings one dot after it.
    EXPECT_EQ(Rodape::itens({ false, std::nullopt, M::demonstracao }, true, agora),
        (Rodape::Itens { false, { QStringLiteral("Demo data"), ponto, fonte } }));
}

TEST(Rodape, FollowsTheStoreAndRereadsTheClockWhenShown)
{
    Padroes padroes;
    // One fake clock feeds both the store and the footer, so the time of the update and the "now"
    // it is compared with agree, and advancing it ages the text.
    RelogioTeste relogio(utc(6, 14, 0));
    QList<std::shared_ptr<ServicoRoteirizado>> demos;
    CarteiraStore::FabricaDemo fabrica = [&] {
        auto d = std::make_shared<ServicoRoteirizado>(false);
        d->respostasPadrao();
        demos.append(d);
        return d;
    };
    auto servico = std::make_shared<ServicoRoteirizado>(false);
    servico->respostasPadrao();
    CarteiraStore store(servico, CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes,
        relogio.relogio(), fabrica);
    Rodape rodape(store, true, relogio.relogio());
    rodape.resize(500, rodape.sizeHint().height());
    rodape.show();
    // Nothing has been loaded yet, so there is no update text and the line starts with the demo
    // label.
    EXPECT_EQ(rodape.itensAtuais().textos,
        QStringList({ QStringLiteral("Demo data"), QStringLiteral("·"), Rodape::textoFonte() }));
    // In the accessible name a comma takes the place of the dot between items.
    EXPECT_EQ(rodape.accessibleName(), QStringLiteral("Demo data, ") + Rodape::textoFonte());

    // The periodic timer is recognised by its 30-second interval among the footer's child timers,
    // and it has to be running while the footer is shown.
    const QTimer* tique = nullptr;
    for (const QTimer* t : rodape.findChildren<QTimer*>())
        if (t->interval() == 30000)
            tique = t;
    ASSERT_NE(tique, nullptr);
    EXPECT_TRUE(tique->isActive());

    // The load is left unfinished here, so the progress state can be observed before the four
    // answers below are given.
    auto carga = store.carregar();
    esperarAte([&] { return rodape.itensAtuais().progresso; });
    EXPECT_EQ(rodape.itensAtuais().textos.first(), QStringLiteral("Updating…"));
    EXPECT_TRUE(rodape.girando());
    servico->carteiraR.responder(CarteiraResposta {});
    servico->proventosR.responder(ProventosResposta {});
    servico->noticiasR.responder(NoticiasResposta {});
    servico->metasR.responder(MetasCarteira {});
    // Awaiting the load's own result first separates a failed load from a footer that did not
    // follow the store.
    EXPECT_TRUE(esperar(carga).ok());
    esperarAte([&] { return !rodape.itensAtuais().progresso; });
    EXPECT_FALSE(rodape.girando());
    EXPECT_EQ(rodape.itensAtuais().textos.first(), QStringLiteral("Updated just now"));

    // Five minutes pass on the fake clock while the footer is hidden. The real 30-second timer has
    // no time to fire in between, so the new text has to come from showing the footer again.
    rodape.hide();
    relogio.avancar(5 * 60);
    rodape.show();
    EXPECT_EQ(rodape.itensAtuais().textos.first(), QStringLiteral("Updated 5 min ago"));
}

namespace {

// Answers each owner check when the test says so.
class AutenticadorFalso final : public AutenticadorDono {
public:
    bool disponivel() const override { return true; }
    // With no fingerprint on offer, the unlock button is expected to speak of the password.
    bool ofereceDigital() const override { return false; }
    TarefaAutenticacao autenticar(const QString&) override
    {
        // `emplace` destroys the promise of an earlier request, so a test can answer just the
        // latest one.
        pendente.emplace();
        return pendente->tarefa();
    }
    // Empty until `autenticar` has been called. A test must start an unlock before it dereferences
    // this.
    std::optional<Promessa<Vazio, FalhaAutenticacao>> pendente;
};

// Content that paints itself in pure red, so any of it that shows is found.
class Vermelho final : public QWidget {
public:
    Vermelho() { setAutoFillBackground(false); }
    // Counts presses that reach the content, which catches a cover that hides the drawing but lets
    // input through.
    int cliques = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::red);
    }
    void mousePressEvent(QMouseEvent*) override { ++cliques; }
};

// Looks at every second pixel in both directions, which can't miss a red block of 2 by 2 or more.
// The thresholds accept near reds, so a slight colour shift in rendering doesn't hide a leak.
bool temVermelho(const QImage& img)
{
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

// Member order matters: `bloqueio` takes references to or values from the three before it, so it
// is declared last, built last and destroyed first.
struct Trava {
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorFalso autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };

    explicit Trava(bool ligada)
    {
        // The preference is set before `iniciar`, so the lock starts with it in place: with `true`
        // it is locked from the outset.
        preferencias.definirTravarComTouchID(ligada);
        bloqueio.iniciar();
    }
};

} // namespace

TEST(Protegido, LockedContentIsNeitherDrawnNorReachable)
{
    Trava trava(true);
    ASSERT_TRUE(trava.bloqueio.travada());
    auto* conteudo = new Vermelho;
    Protegido protegido(trava.bloqueio, true, conteudo);
    naAparencia(protegido, false);
    protegido.resize(500, 400);
    protegido.show();

    // Being covered is not enough: the content itself must be hidden. The image and the click
    // below check the same rule from the outside.
    EXPECT_FALSE(conteudo->isVisible());
    EXPECT_TRUE(protegido.cobertura()->isVisible());
    EXPECT_EQ(protegido.cobertura()->geometry(), protegido.rect());
    EXPECT_FALSE(temVermelho(desenho(protegido)));
    // The point lies inside the 500 by 400 area that the content would fill if it were shown.
    clicar(protegido, QPointF(250, 10));
    EXPECT_EQ(conteudo->cliques, 0);

    // The panel: "Portfolio locked" and the unlock button in this system's words.
    bool titulo = false;
    for (QLabel* l : protegido.cobertura()->findChildren<QLabel*>())
        titulo = titulo || l->text() == QStringLiteral("Portfolio locked");
    EXPECT_TRUE(titulo);
    ASSERT_NE(protegido.botao(), nullptr);
    EXPECT_EQ(protegido.botao()->text(), QStringLiteral("Unlock with your password"));
    EXPECT_TRUE(protegido.botao()->isEnabled());

    // Unlocking: the button is unavailable while the owner is asked.
    protegido.botao()->click();
    EXPECT_TRUE(trava.bloqueio.pedindo());
    EXPECT_FALSE(protegido.botao()->isEnabled());
    // Asking reveals nothing by itself; the content stays hidden until the owner check succeeds.
    EXPECT_FALSE(conteudo->isVisible());
    trava.autenticador.pendente->cumprir(Vazio {});
    // The answer may take effect through the event loop, so the lock state is waited for before
    // the widgets are read.
    esperarAte([&] { return !trava.bloqueio.travada(); });
    EXPECT_TRUE(conteudo->isVisible());
    EXPECT_FALSE(protegido.cobertura()->isVisible());
    EXPECT_TRUE(temVermelho(desenho(protegido)));

    // Locking again hides it at once, without waiting for the event loop.
    trava.bloqueio.travar();
    EXPECT_FALSE(conteudo->isVisible());
    EXPECT_FALSE(temVermelho(desenho(protegido)));
}

// A hidden widget stays in the accessibility tree as an invisible node whose
// name a screen reader still reads: covered content is not in it at all.
TEST(Protegido, CoveredContentIsOutOfTheAccessibilityTree)
{
    Trava trava(true);
    auto* conteudo = new QWidget;
    // The amount is in both the text and the accessible name, so the search for "89.656" below
    // would find either one.
    auto* valor = new QLabel(QStringLiteral("R$ 89.656,91"), conteudo);
    valor->setAccessibleName(QStringLiteral("Net worth R$ 89.656,91"));
    Protegido protegido(trava.bloqueio, true, conteudo);
    protegido.resize(400, 300);
    protegido.show();

    const auto coberta = ArvoreAcessivel::de(&protegido);
    EXPECT_FALSE(coberta.alcanca(conteudo));
    EXPECT_FALSE(coberta.alcanca(valor));
    EXPECT_FALSE(coberta.menciona(QStringLiteral("89.656")));
    // Someone using a screen reader needs this button to unlock. It also proves that the tree
    // isn't simply empty, which would let the three checks above pass for nothing.
    EXPECT_TRUE(coberta.alcanca(protegido.botao()));

    trava.bloqueio.destravar();
    trava.autenticador.pendente->cumprir(Vazio {});
    // An assertion that stops the test, because the checks after it mean nothing while the lock is
    // still on.
    ASSERT_TRUE(esperarAte([&] { return !trava.bloqueio.travada(); }));
    EXPECT_TRUE(ArvoreAcessivel::de(&protegido).alcanca(valor));
    trava.bloqueio.travar();
    // The tree is built anew after each change of state, and no wait follows `travar`: the content
    // must leave it at once.
    EXPECT_FALSE(ArvoreAcessivel::de(&protegido).alcanca(valor));
}

TEST(Protegido, ReturnUnlocksAndTheSidebarFormHasNoPanel)
{
    Trava trava(true);
    Protegido protegido(trava.bloqueio, true, new Vermelho);
    protegido.resize(400, 300);
    protegido.show();
    protegido.activateWindow();
    protegido.botao()->setFocus();
    // The key goes straight to the button, so the result doesn't depend on the window system
    // granting focus. `sendEvent` does not take ownership, which is why the event can live on the
    // stack.
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent* evento = &tecla;
    QApplication::sendEvent(protegido.botao(), evento);
    EXPECT_TRUE(trava.bloqueio.pedindo());

    // A fresh lock, since the first one is now waiting for its owner check.
    Trava outra(true);
    Protegido lateral(outra.bloqueio, false, new Vermelho);
    lateral.resize(200, 300);
    lateral.show();
    // Without the panel there is no button, so callers must expect null here. The cover itself
    // still exists and still hides the content.
    EXPECT_EQ(lateral.botao(), nullptr);
    EXPECT_TRUE(lateral.cobertura()->findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(temVermelho(desenho(lateral)));

    // With the lock off nothing covers the content.
    Trava desligada(false);
    auto* conteudo = new Vermelho;
    Protegido livre(desligada.bloqueio, true, conteudo);
    livre.resize(200, 100);
    livre.show();
    EXPECT_TRUE(conteudo->isVisible());
    EXPECT_FALSE(livre.cobertura()->isVisible());
}

namespace {

// How many fully covered pixels are exactly `cor`, and how many are another colour.
std::pair<int, int> tinta(const QImage& img, const QColor& cor)
{
    int daCor = 0;
    int outras = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() == 255)
                ++(c.rgb() == cor.rgb() ? daCor : outras);
        }
    return { daCor, outras };
}

} // namespace

TEST(SimbolosDosEstados, EachStateDrawsItsKitSymbolInItsColourInBothAppearances)
{
    // Empty callbacks will do, as no button is clicked in this test.
    FaixaErro faixa(QStringLiteral("Server unavailable"), {}, {});
    ErroCarregamento compacto(QStringLiteral("Couldn’t load news."), true, {});
    ErroCarregamento cheio(QStringLiteral("Couldn’t load dividends."), false, {});
    Trava trava(true);
    Protegido protegido(trava.bloqueio, true, new Vermelho);
    struct Caso {
        QWidget* dono;
        const char* nome;
        int lado;
    };
    const Caso casos[] = {
        { &faixa, "exclamationmark.triangle.fill", 15 },
        { &compacto, "exclamationmark.triangle.fill", 14 },
        { &cheio, "exclamationmark.triangle", 44 },
        { &protegido, "lock.fill", 34 },
    };
    // The same widgets go through light and then dark, so an icon that kept its first colour would
    // fail on the second pass.
    for (bool escuro : { false, true })
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (escuro ? " dark" : " light"));
            naAparencia(*c.dono, escuro);
            auto* icone = c.dono->findChild<IconeSimbolo*>();
            ASSERT_NE(icone, nullptr);
            EXPECT_EQ(icone->nome(), QLatin1String(c.nome));
            EXPECT_EQ(icone->size(), QSize(c.lado, c.lado));
            // A name the kit lacks would draw nothing at all.
            const auto [daCor, outras] = tinta(desenho(*icone), icone->cor());
            // The floor grows with the symbol, for example more than 44 solid pixels for the
            // 44-point one. A blank drawing counts 0 and fails, although its `outras` would be 0
            // as well.
            EXPECT_GT(daCor, c.lado);
            EXPECT_EQ(outras, 0);
        }

    // The dismiss button's thin cross (no pixel of it fully covered at 10
    // points) is tinted again when the appearance changes: every inked pixel
    // is nearer the secondary colour of the appearance shown than the other's.
    BotaoSimbolo* fechar = faixa.botaoFechar();
    EXPECT_EQ(fechar->nome(), QStringLiteral("xmark"));
    naAparencia(faixa, false);
    // Each colour is read while its own appearance is applied to the banner, since `secundario`
    // answers for the widget's present state.
    const QColor claro = PrimeiroPlano::secundario(*fechar);
    naAparencia(faixa, true);
    const QColor escuro = PrimeiroPlano::secundario(*fechar);
    // If both colours were equal, no pixel could be nearer to one than to the other and the counts
    // below would say nothing.
    ASSERT_NE(claro.rgb(), escuro.rgb());
    // Sum of the differences per channel: from (10, 10, 10) to (20, 5, 10) it is 10 + 5 + 0 = 15.
    const auto distancia = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // Light, dark and light again, so the tint has to follow the appearance in both directions.
    for (bool noEscuro : { false, true, false }) {
        naAparencia(faixa, noEscuro);
        const QColor cor = noEscuro ? escuro : claro;
        const QColor outra = noEscuro ? claro : escuro;
        const QImage cruz
            = fechar->icon().pixmap(QSize(10, 10), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        int tintos = 0;
        int perto = 0;
        for (int y = 0; y < cruz.height(); ++y)
            for (int x = 0; x < cruz.width(); ++x) {
                const QColor c = cruz.pixelColor(x, y);
                // Pixels below about a quarter of full opacity are skipped, because their colour
                // is too coarse to compare.
                if (c.alpha() < 64)
                    continue;
                ++tintos;
                // The comparison adds 1 or 0. A tie counts as not near, so it makes the final
                // equality fail.
                perto += distancia(c, cor) < distancia(c, outra);
            }
        // Without this minimum an empty image would pass the next check as 0 equal to 0.
        EXPECT_GE(tintos, 10) << noEscuro;
        EXPECT_EQ(perto, tintos) << noEscuro;
    }
}

TEST(LadoALado, TwoColumnsFromTheSumOfTheWidthsAndOneBelowIt)
{
    // The limit is 300 + 18 + 420 = 738 and belongs to the two-column side; a tenth of a point
    // less stacks the parts.
    EXPECT_TRUE(LadoALado::ladoALado(738, 300, 420));
    EXPECT_FALSE(LadoALado::ladoALado(737.9, 300, 420));
    EXPECT_TRUE(LadoALado::ladoALado(10000, 300, 420));

    auto* principal = new QLabel(QStringLiteral("main"));
    auto* lateral = new QLabel(QStringLiteral("side"));
    LadoALado lado(300, 420, principal, lateral);
    // Before the first layout the width is taken as 10000, so the widget starts in columns.
    EXPECT_DOUBLE_EQ(lado.disponivel(), 10000);
    EXPECT_TRUE(lado.emColunas());

    lado.resize(800, 200);
    lado.show();
    EXPECT_TRUE(lado.emColunas());
    EXPECT_EQ(principal->geometry().x(), 0);
    // The side column keeps its 300 and the main one takes what is left: 800 - 18 - 300 = 482.
    EXPECT_EQ(principal->width(), 800 - 18 - 300);
    EXPECT_EQ(lateral->geometry().x(), 800 - 300);
    EXPECT_EQ(lateral->width(), 300);
    EXPECT_EQ(lateral->y(), 0);

    // One point under the limit of 738: the main part takes the full width and the side part moves
    // 18 below it.
    lado.resize(737, 200);
    EXPECT_FALSE(lado.emColunas());
    EXPECT_EQ(principal->width(), 737);
    EXPECT_EQ(lateral->x(), 0);
    EXPECT_EQ(lateral->y(), principal->height() + 18);
    EXPECT_EQ(lateral->width(), lateral->sizeHint().width()); // its natural width
}

TEST(LadoALado, HalvesSideBySideWhileEachGetsItsMinimumElseStackedAtFullWidth)
{
    // Two halves of 330 and a gap of 16 make 676, again counted as fitting.
    EXPECT_TRUE(LadoALado::ladoALado(676, LadoALado::Metades { 330 }));
    EXPECT_FALSE(LadoALado::ladoALado(675, LadoALado::Metades { 330 }));

    auto* a = new QWidget;
    auto* b = new QWidget;
    // Bare widgets have no size hint of their own, so the minimum heights give the layout
    // something to work with.
    a->setMinimumHeight(40);
    b->setMinimumHeight(60);
    LadoALado m(LadoALado::Metades { 330 }, a, b);
    EXPECT_TRUE(m.emColunas()); // before any layout
    m.resize(676, 200);
    m.show();
    // Lets pending layout events run before geometry is read.
    passarEventos();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 330, a->height()));
    // 330 for the first half plus the gap of 16.
    EXPECT_EQ(b->geometry().left(), 346);
    EXPECT_EQ(b->width(), 330);
    m.resize(675, 200);
    passarEventos();
    EXPECT_FALSE(m.emColunas());
    EXPECT_EQ(a->width(), 675);
    EXPECT_EQ(b->width(), 675);
    EXPECT_EQ(b->y(), a->height() + 16);
}
