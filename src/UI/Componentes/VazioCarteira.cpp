/*
 * Shows the empty notice with one button, and turns both a click and an unhandled Return into the
 * same request to the navigation state, which is held by reference and must outlive this widget.
 */
#include "Componentes/VazioCarteira.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/VistaIndisponivel.h"
#include "Navegacao/NavegacaoJanela.h"

#include <QKeyEvent>
#include <QVBoxLayout>

VazioCarteira::VazioCarteira(NavegacaoJanela& navegacao, QWidget* pai) : QWidget(pai), m_navegacao(navegacao)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    m_vista = new VistaIndisponivel(QStringLiteral("chart.pie"), titulo(), descricao(), this);
    m_botao = new BotaoPrincipal(textoBotao(), false, m_vista);
    // Return is its action, and it shows as the default button does.
    m_botao->setDefault(true);
    m_vista->adicionarAcao(m_botao);
    coluna->addWidget(m_vista);
    // Lets the notice itself take the focus by Tab or click, so Return reaches it even when the
    // button lacks the focus.
    setFocusPolicy(Qt::StrongFocus);
    connect(m_botao, &QPushButton::clicked, this, &VazioCarteira::adicionar);
}

QString VazioCarteira::titulo()
{
    return QStringLiteral("No assets yet");
}

QString VazioCarteira::descricao()
{
    return QStringLiteral("Add stocks, REITs, fixed income, funds or crypto to follow your portfolio here.");
}

QString VazioCarteira::textoBotao()
{
    return QStringLiteral("Add Asset…");
}

void VazioCarteira::adicionar()
{
    m_navegacao.definirFolha(Folha::adicionar(TipoCadastro::bolsa));
}

void VazioCarteira::keyPressEvent(QKeyEvent* evento)
{
    // Return, unhandled by whatever has the focus inside, is the default action.
    const bool confirmar = (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Keypad Enter carries the keypad modifier, which is masked out above; Shift+Return still goes
    // to the base class. Clicking the button, rather than calling the action, keeps one path for
    // mouse and keyboard.
    if (confirmar && m_botao->isEnabled()) {
        m_botao->click();
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}
