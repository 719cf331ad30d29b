#include "Ajustes/AjustesApp.h"

#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsPage.h"
#include "Ajustes/DovaSettingsWindowController.h"
#include "Aparencia/DovaAppearanceRow.h"
#include "Enderecos/DovaAbridor.h"
#include "Sobre/DovaAboutView.h"

#include <QCoreApplication>
#include <QLabel>

QString SettingsTab::titulo() const
{
    switch (caso()) {
    case account:
        return QStringLiteral("Account");
    case general:
        return QStringLiteral("General");
    case notifications:
        return QStringLiteral("Notifications");
    case support:
        return QStringLiteral("Support");
    case about:
        return QStringLiteral("About");
    }
    return {};
}

namespace {

QString simbolo(SettingsTab aba)
{
    switch (aba.caso()) {
    case SettingsTab::account:
        return QStringLiteral("person.crop.circle");
    case SettingsTab::general:
        return QStringLiteral("gearshape");
    case SettingsTab::notifications:
        return QStringLiteral("bell.badge");
    case SettingsTab::support:
        return QStringLiteral("questionmark.bubble");
    case SettingsTab::about:
        return QStringLiteral("info.circle");
    }
    return {};
}

std::unique_ptr<QWidget> pendente(const QString& texto)
{
    auto pagina = std::make_unique<DovaSettingsPage>();
    auto* rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignCenter);
    pagina->adicionar(rotulo);
    return pagina;
}

} // namespace

AjustesApp::AjustesApp(Padroes& padroes, Aparencia& aparencia, const AjustesDesktop& desktop, QObject* pai)
    : QObject(pai), m_padroes(padroes), m_aparencia(aparencia), m_desktop(desktop)
{
}

AjustesApp::~AjustesApp()
{
    delete m_janela;
}

QWidget* AjustesApp::janela() const
{
    return m_janela;
}

void AjustesApp::show(std::optional<SettingsTab> aba)
{
    if (!m_janela) {
        const QSize tamanho(560, 420);
        QList<DovaSettingsPane> panes;
        for (SettingsTab t : SettingsTab::todos()) {
            std::function<std::unique_ptr<QWidget>()> conteudo;
            switch (t.caso()) {
            case SettingsTab::general:
                conteudo = [this] {
                    auto pagina = std::make_unique<DovaSettingsPage>();
                    auto* secao = new DovaSection;
                    secao->adicionarLinha(
                        new DovaAppearanceRow(m_padroes, m_aparencia, DovaLanguage::current()));
                    pagina->adicionar(secao);
                    return pagina;
                };
                break;
            case SettingsTab::about:
                conteudo = [] {
                    const DovaAboutInfo info { QStringLiteral("Dova Carteira"),
                        QStringLiteral("Your portfolio, dividends and news in the tray."),
                        QCoreApplication::applicationVersion(), QStringLiteral("carteira"), {}, {}, {} };
                    // No update framework here: the About box has no update row.
                    auto pagina = std::make_unique<DovaSettingsPage>();
                    pagina->adicionar(
                        new DovaAboutView(info, DovaLanguage::current(), DovaEnderecos::sistema()));
                    return pagina;
                };
                break;
            default:
                conteudo
                    = [t] { return pendente(t.titulo() + QStringLiteral(" settings are on their way.")); };
                break;
            }
            panes.append({ t.rawValue(), t.titulo(), simbolo(t), tamanho, conteudo });
        }
        m_janela = new DovaSettingsWindowController(QStringLiteral("Dova Carteira"), std::move(panes),
            DovaPaneMemory { DovaPaneMemory::defaultKey(), std::nullopt },
            DovaSettingsAmbiente { m_padroes, m_desktop });
        m_janela->setObjectName(QStringLiteral("carteira.ajustes"));
    }
    m_janela->mostrar(aba ? std::optional<QString>(aba->rawValue()) : std::nullopt);
}
