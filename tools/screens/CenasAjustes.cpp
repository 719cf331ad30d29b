#include "CenasAjustes.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsPage.h"
#include "Ajustes/DovaSettingsWindowController.h"
#include "Aparencia/Aparencia.h"
#include "Aparencia/DovaAppearanceRow.h"
#include "Base/Padroes.h"
#include "Sobre/DovaAboutView.h"
#include "Textos/DovaKitText.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>

namespace {

constexpr DovaLanguage::Caso lingua = DovaLanguage::en;

// Shown only: the pictures open nothing.
const DovaAbridor naoAbre = [](const QUrl&) { return false; };

std::unique_ptr<QWidget> paneGeral(ContextoCena& c)
{
    auto pagina = std::make_unique<DovaSettingsPage>();
    auto* aparencia = new DovaSection;
    aparencia->adicionarLinha(new DovaAppearanceRow(c.padroes, c.aparencia, lingua));
    pagina->adicionar(aparencia);

    auto* bandeja = new DovaSection;
    bandeja->adicionarLinha(new DovaRowWithControl(QStringLiteral("Next to the tray icon"),
        QStringLiteral("Like +0,8% or +R$ 1.204."),
        new DovaPicker({ { QStringLiteral("percentual"), QStringLiteral("Today’s change in %") },
                           { QStringLiteral("reais"), QStringLiteral("Today’s change in R$") },
                           { QStringLiteral("nada"), QStringLiteral("Icon only") } },
            QStringLiteral("percentual"))));
    bandeja->adicionarLinha(new DovaToggleRow(QStringLiteral("Hide values"),
        QStringLiteral("Your amounts become ••• (%1). Quotes stay visible.")
            .arg(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H).toString(QKeySequence::NativeText)),
        false));
    pagina->adicionar(bandeja);

    auto* trava
        = new DovaSection(std::nullopt, QStringLiteral("The lock never keeps the tray from updating."));
    trava->adicionarLinha(new DovaToggleRow(QStringLiteral("Require your password to open the window"),
        QStringLiteral("It locks again when you close the window or the computer sleeps."), true));
    pagina->adicionar(trava);

    auto* introducao = new DovaSection;
    const QString rever = DovaKitStrings::text(DovaKitText::reviewIntroduction, lingua);
    introducao->adicionarLinha(new DovaRowWithControl(rever, std::nullopt, new DovaBotao(rever)));
    pagina->adicionar(introducao);
    return pagina;
}

std::unique_ptr<QWidget> paneAvisos(ContextoCena&)
{
    auto pagina = std::make_unique<DovaSettingsPage>();
    auto* locais = new DovaSection(QStringLiteral("On this computer"),
        QStringLiteral("Notifications appear for alerts of the last two hours, at most three at a time."));
    locais->adicionarLinha(new DovaToggleRow(QStringLiteral("Account alerts"),
        QStringLiteral("Dividends, material facts and price targets."), true));
    locais->adicionarLinha(new DovaToggleRow(QStringLiteral("Daily summary"), std::nullopt, false));
    pagina->adicionar(locais);
    return pagina;
}

DovaAboutInfo infoExemplo()
{
    return { QStringLiteral("Dova Carteira"),
        QStringLiteral("Your portfolio, dividends and news in the tray."), QStringLiteral("0.1.0"),
        QStringLiteral("carteira"), {}, {}, {} };
}

std::unique_ptr<QWidget> paneSobre(ContextoCena&)
{
    auto pagina = std::make_unique<DovaSettingsPage>();
    pagina->adicionar(new DovaAboutView(infoExemplo(), lingua, naoAbre));
    return pagina;
}

std::unique_ptr<DovaSettingsWindowController> janela(ContextoCena& c, const QString& pane)
{
    // The scene's store remembers the pane to open on.
    const DovaPaneMemory memoria { DovaPaneMemory::defaultKey(), std::nullopt };
    memoria.saveIdentifier(pane, c.padroes);
    ContextoCena* contexto = &c;
    QList<DovaSettingsPane> panes {
        { QStringLiteral("general"), QStringLiteral("General"), QStringLiteral("gearshape"), QSize(560, 420),
            [contexto] { return paneGeral(*contexto); } },
        { QStringLiteral("notifications"), QStringLiteral("Notifications"), QStringLiteral("bell.badge"),
            QSize(560, 260), [contexto] { return paneAvisos(*contexto); } },
        { QStringLiteral("about"), QStringLiteral("About"), QStringLiteral("info.circle"), QSize(560, 430),
            [contexto] { return paneSobre(*contexto); } },
    };
    return std::make_unique<DovaSettingsWindowController>(QStringLiteral("Dova Carteira"), std::move(panes),
        memoria, DovaSettingsAmbiente { c.padroes, c.aparencia.desktop(), nullptr, [] { return lingua; } });
}

// Every state of the components side by side: buttons by size and enabled,
// switches, a picker whose selection is none of its options, a section
// without rows, a subtitle that wraps.
std::unique_ptr<QWidget> componentes(ContextoCena&)
{
    auto pagina = std::make_unique<DovaSettingsPage>();

    auto* botoes = new DovaSection(QStringLiteral("Buttons"),
        QStringLiteral("Regular, small and mini; the second "
                       "of each pair disabled."));
    for (DovaControlSize tamanho :
        { DovaControlSize::regular, DovaControlSize::small, DovaControlSize::mini }) {
        auto* par = new QWidget;
        auto* linha = new QHBoxLayout(par);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(8);
        linha->addWidget(new DovaBotao(QStringLiteral("Check for Updates"), tamanho));
        auto* desligado = new DovaBotao(QStringLiteral("Send Message"), tamanho);
        desligado->setEnabled(false);
        linha->addWidget(desligado);
        const QString nome = tamanho == DovaControlSize::regular ? QStringLiteral("Regular")
            : tamanho == DovaControlSize::small                  ? QStringLiteral("Small")
                                                                 : QStringLiteral("Mini");
        botoes->adicionarLinha(new DovaRowWithControl(nome, std::nullopt, par));
    }
    pagina->adicionar(botoes);

    auto* controles = new DovaSection(QStringLiteral("Switches and pickers"));
    controles->adicionarLinha(new DovaToggleRow(QStringLiteral("On"), std::nullopt, true));
    auto* desligada = new DovaToggleRow(QStringLiteral("Off, disabled"),
        QStringLiteral("A subtitle long enough to wrap onto a second line when the column is narrow, as "
                       "settings explanations often are."),
        false);
    desligada->setEnabled(false);
    controles->adicionarLinha(desligada);
    controles->adicionarLinha(new DovaRowWithControl(QStringLiteral("Picker without a match"), std::nullopt,
        new DovaPicker({ { 1, QStringLiteral("One") }, { 2, QStringLiteral("Two") } }, 3)));
    pagina->adicionar(controles);

    pagina->adicionar(new DovaSection(QStringLiteral("A section without rows"),
        QStringLiteral("Shows its header and footer, and no box.")));
    return pagina;
}

} // namespace

QList<Cena> cenasAjustes()
{
    return {
        { QStringLiteral("ajustes"), {},
            [](ContextoCena& c) { return janela(c, QStringLiteral("general")); } },
        { QStringLiteral("ajustes-sobre"), {},
            [](ContextoCena& c) { return janela(c, QStringLiteral("about")); } },
        { QStringLiteral("ajustes-componentes"), QSize(600, 640), componentes },
    };
}
