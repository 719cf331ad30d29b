/*
 * Keeps one plain window in step with the navigation: `show` makes it on first use, and a change
 * of page or sheet reaches `atualizar`, which rewrites the title and the text. Closing the window
 * hides it, engages the lock and then emits `fechada`; the next `show` brings the same window back
 * and asks the lock to open.
 */
#include "Janela/JanelaProvisoria.h"

#include "Janela/NavegacaoJanela.h"
#include "Store/Bloqueio.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>

namespace {

class Janela final : public QMainWindow {
public:
    explicit Janela(std::function<void()> aoFechar) : m_aoFechar(std::move(aoFechar)) { }

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        // An ignored close event leaves the window alive, so it is hidden by hand and `m_janela`
        // stays valid for the next `show`.
        evento->ignore();
        hide();
        m_aoFechar();
    }

private:
    std::function<void()> m_aoFechar;
};

} // namespace

JanelaProvisoria::JanelaProvisoria(NavegacaoJanela& navegacao, Bloqueio& bloqueio, QObject* pai)
    : AcessoJanela(pai), m_navegacao(navegacao), m_bloqueio(bloqueio)
{
    connect(&m_navegacao, &NavegacaoJanela::paginaMudou, this, &JanelaProvisoria::atualizar);
    connect(&m_navegacao, &NavegacaoJanela::folhaMudou, this, &JanelaProvisoria::atualizar);
}

JanelaProvisoria::~JanelaProvisoria()
{
    // The window has no parent to delete it; when it was never made, the pointer is null and this
    // does nothing.
    delete m_janela;
}

QWidget* JanelaProvisoria::window() const
{
    return m_janela;
}

void JanelaProvisoria::show(std::optional<Pagina> pagina)
{
    if (!m_janela) {
        m_janela = new Janela([this] {
            m_bloqueio.travar();
            Q_EMIT fechada();
        });
        m_janela->setObjectName(QStringLiteral("carteira.janela"));
        m_janela->resize(1100, 700);
        m_texto = new QLabel;
        m_texto->setAlignment(Qt::AlignCenter);
        m_janela->setCentralWidget(m_texto);
        atualizar();
        Q_EMIT janelaCriada(m_janela);
    }
    if (pagina)
        m_navegacao.ir(*pagina);
    m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();
    m_bloqueio.destravar();
}

void JanelaProvisoria::novoAtivo()
{
    show();
    m_navegacao.definirFolha(Folha::adicionar(TipoCadastro::bolsa));
}

void JanelaProvisoria::registrar()
{
    show();
    m_navegacao.definirFolha(Folha::registrar(m_navegacao.tickerSelecionado(), Movimento::Tipo::compra));
}

void JanelaProvisoria::atualizar()
{
    // The navigation can change before the first `show`. `m_texto` belongs to the window, so this
    // one test covers both.
    if (!m_janela)
        return;
    const Pagina pagina = m_navegacao.pagina();
    m_janela->setWindowTitle(pagina.titulo());
    QString texto = QStringLiteral("The %1 page is on its way.").arg(pagina.titulo());
    if (const auto& folha = m_navegacao.folha())
        texto += QStringLiteral("\nOpen sheet: %1").arg(folha->id());
    m_texto->setText(texto);
}
