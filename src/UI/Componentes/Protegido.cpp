/*
 * Puts the content and an opaque cover in the same grid cell and swaps which one shows as
 * `Bloqueio` changes. Its two signals lead to `seguir`, which reads the state afresh and sets
 * visibility, button and focus. The button and the Return key go the other way, through
 * `pedirDestravar`, which asks for the unlock but leaves the cover in place until `seguir` finds
 * the lock off. A custom accessible interface reads `coberto()` to leave the covered content out
 * of the tree.
 */
#include "Componentes/Protegido.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/ElementoAcessivel.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/Visibilidade.h"
#include "Store/Bloqueio.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

namespace {

// The surface over locked content: opaque, the window's own background.
// Return, unhandled by whatever has the focus inside it, is its default action.
class CoberturaBloqueio final : public QWidget {
public:
    explicit CoberturaBloqueio(QWidget* pai) : QWidget(pai) { }

    // Stays empty when there is no lock panel; Return is then passed on like other keys.
    std::function<void()> aoConfirmar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), CarteiraTheme::fundoDegrade().vertical(rect(), palette()));
    }
    void keyPressEvent(QKeyEvent* evento) override
    {
        // The Enter of the numeric keypad carries `KeypadModifier`, so that flag is masked out;
        // Return with Shift, Control or another modifier is not a confirmation.
        const bool confirmar = (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
            && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (confirmar && aoConfirmar) {
            aoConfirmar();
            evento->accept();
            return;
        }
        QWidget::keyPressEvent(evento);
    }
};

// What assistive technology sees of the overlay: while locked, the covered
// content is no child of it. Hidden widgets stay in the tree as invisible
// nodes whose texts can still be read; these are not there at all.
class InterfaceProtegido final : public FilhosEscolhidos {
public:
    explicit InterfaceProtegido(Protegido* p) : FilhosEscolhidos(p, QAccessible::Grouping) { }

private:
    // Lists the child widgets that are not windows, minus the content while covered. It depends on
    // `m_coberto`, so that flag must be current before assistive technology is told to look again.
    QList<QWidget*> filhos() const override
    {
        const auto* protegido = static_cast<const Protegido*>(widget());
        QList<QWidget*> lista;
        for (QObject* o : protegido->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !(protegido->coberto() && w == protegido->conteudo()))
                lista.append(w);
        }
        return lista;
    }
};

QAccessibleInterface* fabricaProtegido(const QString& classe, QObject* objeto)
{
    // Qt offers the factory other classes too; returning null leaves them to the other factories.
    if (classe != QLatin1String("Protegido"))
        return nullptr;
    auto* protegido = qobject_cast<Protegido*>(objeto);
    return protegido ? new InterfaceProtegido(protegido) : nullptr;
}

} // namespace

Protegido::Protegido(Bloqueio& bloqueio, bool mostrarBotao, QWidget* conteudo, QWidget* pai)
    : QWidget(pai), m_bloqueio(bloqueio), m_conteudo(conteudo)
{
    // A static local runs its initialiser once, so the factory is installed with the first
    // instance and not again for later ones.
    static const bool fabricaInstalada = [] {
        QAccessible::installFactory(fabricaProtegido);
        return true;
    }();
    Q_UNUSED(fabricaInstalada);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(0);
    // Hidden while locked, the content still holds its place.
    QSizePolicy politica = m_conteudo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    m_conteudo->setSizePolicy(politica);
    grade->addWidget(m_conteudo, 0, 0);

    auto* cobertura = new CoberturaBloqueio(this);
    m_cobertura = cobertura;
    m_cobertura->setObjectName(QStringLiteral("coberturaBloqueio"));
    // Ignored in both directions, the cover adds nothing to the cell's size; the content alone
    // decides it, so locking does not move the layout around.
    QSizePolicy livre(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_cobertura->setSizePolicy(livre);
    grade->addWidget(m_cobertura, 0, 0);

    if (mostrarBotao) {
        auto* painel = new QVBoxLayout(m_cobertura);
        painel->setSpacing(12);
        painel->addStretch(1);
        painel->addWidget(new IconeSimbolo(QStringLiteral("lock.fill"), 34, std::nullopt, m_cobertura), 0,
            Qt::AlignHCenter);
        auto* titulo = new QLabel(textoTravado(), m_cobertura);
        titulo->setFont(Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::semibold));
        titulo->setAlignment(Qt::AlignHCenter);
        painel->addWidget(titulo);
        m_botao = new BotaoPrincipal(m_bloqueio.textoDestravar(), true, m_cobertura);
        painel->addWidget(m_botao, 0, Qt::AlignHCenter);
        painel->addStretch(1);
        connect(m_botao, &QPushButton::clicked, this, &Protegido::pedirDestravar);
        cobertura->aoConfirmar = [this] { pedirDestravar(); };
        // The cover can hold the focus itself, so Return reaches `keyPressEvent` even when the
        // button does not have it.
        cobertura->setFocusPolicy(Qt::StrongFocus);
    }

    connect(&m_bloqueio, &Bloqueio::travadaMudou, this, &Protegido::seguir);
    connect(&m_bloqueio, &Bloqueio::pedindoMudou, this, &Protegido::seguir);
    // Takes up the state the lock already has, since the signals tell only of later changes.
    seguir();
}

QString Protegido::textoTravado()
{
    return QStringLiteral("Portfolio locked");
}

void Protegido::pedirDestravar()
{
    // A key fires from the state it was given; the rule is checked again here.
    if (!m_bloqueio.travada() || m_bloqueio.pedindo())
        return;
    m_bloqueio.destravar();
}

// Runs for both signals. When just the asking state changes, `mudou` is false: the button is
// refreshed, but no change of the accessible tree is announced.
void Protegido::seguir()
{
    // Applied at once, never queued: locked content must not be drawn again.
    const bool travada = m_bloqueio.travada();
    const bool mudou = travada != m_coberto;
    m_coberto = travada;
    if (travada) {
        // The cover is shown and raised before the content hides, and on unlocking the content
        // returns before the cover goes, so the cell is not left empty between the two calls.
        definirVisivel(m_cobertura, true);
        m_cobertura->raise();
        definirVisivel(m_conteudo, false);
        if (m_botao) {
            m_botao->setEnabled(!m_bloqueio.pedindo());
            m_botao->setText(m_bloqueio.textoDestravar());
            // A disabled button cannot take the focus, so it is given back once the asking ends
            // with the lock still on.
            if (m_botao->isEnabled() && isVisible())
                m_botao->setFocus(Qt::OtherFocusReason);
        }
    } else {
        definirVisivel(m_conteudo, true);
        definirVisivel(m_cobertura, false);
    }
    // Sent last, when the flag and the visibility are settled, so a client that asks for the
    // children at once gets the new list.
    if (mudou && QAccessible::isActive()) {
        QAccessibleEvent evento(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&evento);
    }
}
