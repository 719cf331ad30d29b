/*
 * Passes the calls of the menus, the tray and the start-up on to the window's controller, turning
 * its possibly missing columns, search field and content into plain answers or no action. The
 * controller makes the window on demand, so its pointers are fetched anew at each use rather than
 * kept. `m_preparar` carries a request for page preparation over to the moment the window is made.
 */
#include "Janela/JanelaAplicacao.h"

#include "Janela/BarraFerramentasJanela.h"
#include "Janela/ConteudoJanela.h"
#include "Janela/DivisaoJanela.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"

JanelaAplicacao::JanelaAplicacao(ServicosJanela servicos, QObject* pai)
    : AcessoJanela(pai), m_controller(std::make_unique<MainWindowController>(std::move(servicos)))
{
    connect(m_controller.get(), &MainWindowController::janelaCriada, this, [this] {
        JanelaPrincipal* janela = m_controller->window();
        connect(janela, &JanelaPrincipal::fechada, this, &AcessoJanela::fechada);
        // Listeners get the window before its pages are prepared.
        Q_EMIT janelaCriada(janela);
        if (m_preparar)
            m_controller->conteudo()->prepararPaginas();
    });
}

// Defined here because the header only declares MainWindowController, and unique_ptr needs the
// whole type to delete it.
JanelaAplicacao::~JanelaAplicacao() = default;

void JanelaAplicacao::show(std::optional<Pagina> pagina)
{
    m_controller->show(pagina);
}

QWidget* JanelaAplicacao::window() const
{
    return m_controller->window();
}

bool JanelaAplicacao::temInspector() const
{
    return m_controller->itemInspector() != nullptr;
}

bool JanelaAplicacao::inspectorRecolhido() const
{
    const ColunaDivisao* inspector = m_controller->itemInspector();
    return !inspector || inspector->recolhida();
}

void JanelaAplicacao::alternarInspector()
{
    m_controller->alternarInspectorAcao();
}

bool JanelaAplicacao::barraLateralRecolhida() const
{
    const ColunaDivisao* barra = m_controller->itemBarra();
    return !barra || barra->recolhida();
}

void JanelaAplicacao::alternarBarraLateral()
{
    if (ColunaDivisao* barra = m_controller->itemBarra())
        barra->alternar(true);
}

bool JanelaAplicacao::buscar()
{
    m_controller->show();
    CampoBusca* campo = m_controller->itemBusca();
    // A widget is visible only when its window is, hence the `show` before this test.
    if (!campo || !campo->isEnabled() || !campo->isVisible())
        return false;
    campo->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old search lets typing replace it.
    campo->selectAll();
    return true;
}

void JanelaAplicacao::novoAtivo()
{
    m_controller->novoAtivo(TipoCadastro::bolsa);
}

void JanelaAplicacao::registrar()
{
    m_controller->registrar();
}

void JanelaAplicacao::adiantarPaginas()
{
    if (ConteudoJanela* conteudo = m_controller->conteudo())
        conteudo->adiantarPaginas();
}

void JanelaAplicacao::prepararPaginas()
{
    m_preparar = true;
    if (ConteudoJanela* conteudo = m_controller->conteudo())
        conteudo->prepararPaginas();
}
