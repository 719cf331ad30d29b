/*
 * Builds the General pane once and then keeps its controls in step with the preferences. User
 * actions write to Preferencias or go through Bloqueio, and atualizar reads the stored state back
 * into the controls, so what they show comes from the preferences and not from the click. Change
 * signals from both objects lead to the same redraw. Whether the lock's section shows is kept in
 * m_travaDisponivel, which verificarTrava recomputes when the pane is shown and when the lock
 * reports a change.
 */
#include "Ajustes/GeneralSettingsPane.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaToggle.h"
#include "Aparencia/DovaAppearanceRow.h"
#include "Store/Bloqueio.h"
#include "Store/Preferencias.h"
#include "Textos/DovaKitText.h"

#include <QKeySequence>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using TextoBarra = Preferencias::TextoBarra;

// Turns a stored choice into the picker's label. A value outside the listed cases yields an empty
// string, so a new case needs its own label here.
QString tituloTextoBarra(TextoBarra texto)
{
    switch (texto.caso()) {
    case TextoBarra::percentual:
        return QStringLiteral("Today’s change in %");
    case TextoBarra::reais:
        return QStringLiteral("Today’s change in R$");
    case TextoBarra::nada:
        return QStringLiteral("Name only");
    }
    return {};
}

} // namespace

// Trays here draw no text beside their icons: the choice sets what the
// icon's tooltip (and a screen reader) says after the program's name.
QString GeneralSettingsPane::tituloBarra()
{
    return QStringLiteral("In the tray icon’s tooltip");
}

QString GeneralSettingsPane::subtituloBarra()
{
    return QStringLiteral("Shown when you point at the icon, like +0,8% or +R$ 1.204.");
}

// The digital argument must be the same for this title and for subtituloTrava, or the two lines of
// the row would speak of different ways to unlock.
QString GeneralSettingsPane::tituloTrava(bool digital)
{
    return digital ? QStringLiteral("Require your fingerprint to open the window")
                   : QStringLiteral("Require your password to open the window");
}

QString GeneralSettingsPane::subtituloTrava(bool digital)
{
    const QString quando = QStringLiteral("It locks again when you close the window or the computer sleeps.");
    return digital ? QStringLiteral("Or your password. ") + quando : quando;
}

QString GeneralSettingsPane::subtituloOcultar()
{
    // NativeText spells the shortcut the way the platform does, such as Ctrl+Shift+H. This only
    // writes the text: the key combination itself is not bound here, so changing it means changing
    // both places.
    const QString atalho
        = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H).toString(QKeySequence::NativeText);
    return QStringLiteral("Your amounts become ••• (") + atalho + QStringLiteral("). Quotes stay visible.");
}

GeneralSettingsPane::GeneralSettingsPane(Servicos servicos, QWidget* pai)
    : QWidget(pai), m_servicos(std::move(servicos))
{
    setObjectName(QStringLiteral("ajustes.geral"));
    Preferencias& preferencias = m_servicos.preferencias;
    Bloqueio& bloqueio = m_servicos.bloqueio;
    // An empty function falls back to the current language. The value is read once, so the texts
    // built from it below stay in that language for the life of the pane.
    const DovaLanguage lingua = m_servicos.lingua ? m_servicos.lingua() : DovaLanguage::current();

    auto* pilha = new QVBoxLayout(this);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(12);

    auto* aparencia = new DovaSection(std::nullopt, std::nullopt, this);
    aparencia->adicionarLinha(new DovaAppearanceRow(m_servicos.padroes, m_servicos.aparencia, lingua));
    pilha->addWidget(aparencia);

    QList<DovaPicker::Opcao> opcoes;
    // Each option carries its raw value as the key. The same value selects the current entry here
    // and in atualizar, and is turned back into a TextoBarra when the user picks one.
    for (TextoBarra t : TextoBarra::todos())
        opcoes.append({ t.rawValue(), tituloTextoBarra(t) });
    m_barra = new DovaPicker(opcoes, preferencias.textoBarra().rawValue());
    m_barra->setObjectName(QStringLiteral("geral.barra"));
    m_barra->setAccessibleName(tituloBarra());
    m_ocultar = new DovaToggleRow(QStringLiteral("Hide values"), subtituloOcultar(), preferencias.ocultarValores());
    m_ocultar->setObjectName(QStringLiteral("geral.ocultar"));
    auto* bandeja = new DovaSection(std::nullopt, std::nullopt, this);
    bandeja->adicionarLinha(new DovaRowWithControl(tituloBarra(), subtituloBarra(), m_barra));
    bandeja->adicionarLinha(m_ocultar);
    pilha->addWidget(bandeja);

    const bool digital = m_servicos.autenticador.ofereceDigital();
    m_trava = new DovaToggleRow(tituloTrava(digital), subtituloTrava(digital), preferencias.travarComTouchID());
    m_trava->setObjectName(QStringLiteral("geral.trava"));
    m_secaoTrava = new DovaSection(std::nullopt, std::nullopt, this);
    m_secaoTrava->setObjectName(QStringLiteral("geral.secaoTrava"));
    m_secaoTrava->adicionarLinha(m_trava);
    pilha->addWidget(m_secaoTrava);

    const QString rever = DovaKitStrings::text(DovaKitText::reviewIntroduction, lingua);
    m_introducao = new DovaBotao(rever, DovaControlSize::small);
    m_introducao->setObjectName(QStringLiteral("geral.introducao"));
    auto* introducao = new DovaSection(std::nullopt, std::nullopt, this);
    introducao->adicionarLinha(new DovaRowWithControl(rever, std::nullopt, m_introducao));
    pilha->addWidget(introducao);

    // deRawValue gives an empty result for an unknown string, in which case the preference is left
    // as it is.
    connect(m_barra, &DovaPicker::escolhido, this, [this](const QVariant& valor) {
        if (const auto escolha = TextoBarra::deRawValue(valor.toString()))
            m_servicos.preferencias.definirTextoBarra(*escolha);
    });
    // Uses clicked, which Qt emits for a press but not for setChecked. The redraw is called
    // directly because a refused write need not send any change signal, and the switch has already
    // moved under the user's finger.
    connect(m_ocultar->toggle(), &QAbstractButton::clicked, this, [this](bool ligado) {
        // Behind the lock showing them is refused: the switch goes back.
        m_servicos.preferencias.definirOcultarValores(ligado);
        atualizar();
    });
    // Turning the lock on is written at once, while turning it off goes through Bloqueio, which
    // may have to wait for an answer. Writing the preference directly in both cases would skip the
    // proof of ownership.
    connect(m_trava->toggle(), &QAbstractButton::clicked, this, [this](bool ligado) {
        if (ligado) {
            m_servicos.preferencias.definirTravarComTouchID(true);
            atualizar();
            return;
        }
        // While the window is locked this asks for the owner first; the
        // switch shows the preference again however that ends.
        m_servicos.bloqueio.desligarTrava().entao(
            this, [this](const Resultado<Vazio, FalhaAutenticacao>&) { atualizar(); });
    });
    // The callback is optional; without one the button does nothing.
    connect(m_introducao, &QAbstractButton::clicked, this, [this] {
        if (m_servicos.mostrarIntroducao)
            m_servicos.mostrarIntroducao();
    });

    connect(&preferencias, &Preferencias::textoBarraMudou, this, &GeneralSettingsPane::atualizar);
    connect(&preferencias, &Preferencias::ocultarValoresMudou, this, &GeneralSettingsPane::atualizar);
    connect(&preferencias, &Preferencias::travarComTouchIDMudou, this, &GeneralSettingsPane::atualizar);
    // Locking or unlocking can change whether hidden values may be shown again, so the Hide values
    // switch has to be redrawn even though no preference changed.
    connect(&bloqueio, &Bloqueio::travadaMudou, this, &GeneralSettingsPane::atualizar);
    // Goes to verificarTrava and not to atualizar, since atualizar only reads m_travaDisponivel
    // and would keep the old answer.
    connect(&bloqueio, &Bloqueio::disponivelMudou, this, &GeneralSettingsPane::verificarTrava);

    // Must come before atualizar: the member starts as false, and the first redraw would otherwise
    // hide the lock's section.
    m_travaDisponivel = bloqueio.disponivel() && m_servicos.autenticador.disponivel();
    atualizar();
}

// The zero timer runs the check once control is back in the event loop, so a slow answer does not
// hold up the show event. With the pane as context, the call is dropped if the pane is destroyed
// first.
void GeneralSettingsPane::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Asked again each time the pane shows, after it is drawn.
    QTimer::singleShot(0, this, &GeneralSettingsPane::verificarTrava);
}

// Both sides have to agree: the lock must be usable and the authenticator must be available. If
// either says no, the redraw hides the section.
void GeneralSettingsPane::verificarTrava()
{
    // The system is asked afresh (a fingerprint reader or the PAM stack may
    // have changed); the lock may also have found the owner uncheckable.
    m_travaDisponivel = m_servicos.bloqueio.disponivel() && m_servicos.autenticador.disponivel();
    atualizar();
}

// Reads everything afresh and writes no preference, so it can be called at any time and repeated
// without harm.
void GeneralSettingsPane::atualizar()
{
    const Preferencias& preferencias = m_servicos.preferencias;
    m_barra->definirSelecao(preferencias.textoBarra().rawValue());
    // The switch's state and whether it can be moved are separate. Values shown: it can be moved.
    // Values hidden and podeMostrarValores true: it can be moved. Values hidden and
    // podeMostrarValores false: it shows on but is disabled.
    m_ocultar->mostrarLigado(preferencias.ocultarValores());
    // Hidden behind the lock, the values stay hidden until the owner unlocks.
    m_ocultar->setEnabled(!preferencias.ocultarValores() || preferencias.podeMostrarValores());
    m_trava->mostrarLigado(preferencias.travarComTouchID());
    // Where the owner cannot be checked, a lock turned on earlier stays
    // stored but cannot be changed here.
    m_secaoTrava->setVisible(m_travaDisponivel);
}
