#include "CenasAjustes.h"

#include "Ajustes/AjustesApp.h"
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsPage.h"
#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "CenarioJanela.h"

#include <QHBoxLayout>

namespace {

constexpr DovaLanguage::Caso lingua = DovaLanguage::en;

// Shown only: the pictures open nothing.
const DovaAbridor naoAbre = [](const QUrl&) { return false; };

// The real settings window over a scene's store: its panes, sized as the
// program sizes them, on the tab given.
class CenaAjustes final : public QWidget {
public:
    CenaAjustes(ContextoCena& c, CarteiraStore::Modo modo, SettingsTab aba,
        const std::function<void(CenarioJanela&)>& preparo)
        : m_cenario(std::make_unique<CenarioJanela>(modo))
    {
        if (preparo)
            preparo(*m_cenario);
        // What the store loads after its first answers (the profile) is
        // there when the panes are measured, as in a running program.
        CenarioJanela::passar();
        CenarioJanela& a = *m_cenario;
        ServicosAjustes s { c.padroes, c.aparencia, c.aparencia.desktop(), *a.store, a.formulario,
            a.preferencias, a.bloqueio, a.autenticador };
        s.provedor = &a.provedor;
        s.abrir = naoAbre;
        s.lingua = [] { return lingua; };
        m_app = std::make_unique<AjustesApp>(std::move(s));
        m_app->show(aba);
        QWidget* janela = m_app->janela();
        janela->setParent(this, Qt::Widget);
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->addWidget(janela);
        janela->show();
        CenarioJanela::passar();
        setFixedSize(janela->size());
    }
    ~CenaAjustes() override
    {
        // The window before the store and settings its panes read.
        m_app.reset();
        m_cenario.reset();
    }

private:
    std::unique_ptr<CenarioJanela> m_cenario;
    std::unique_ptr<AjustesApp> m_app;
};

Cena cenaAjustes(const char* nome, CarteiraStore::Modo modo, SettingsTab aba,
    std::function<void(CenarioJanela&)> preparo = {})
{
    return { QString::fromLatin1(nome), {}, [modo, aba, preparo](ContextoCena& c) -> std::unique_ptr<QWidget> {
                return std::make_unique<CenaAjustes>(c, modo, aba, preparo);
            } };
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
    using Modo = CarteiraStore::Modo;
    return {
        cenaAjustes("ajustes", Modo::semConta, SettingsTab::general),
        cenaAjustes("ajustes-conta", Modo::semConta, SettingsTab::account),
        cenaAjustes("ajustes-conta-criar", Modo::semConta, SettingsTab::account,
            [](CenarioJanela& a) { a.formulario.definirCriando(true); }),
        cenaAjustes("ajustes-conta-entrou", Modo::conta, SettingsTab::account),
        cenaAjustes("ajustes-notificacoes", Modo::semConta, SettingsTab::notifications),
        cenaAjustes("ajustes-notificacoes-entrou", Modo::conta, SettingsTab::notifications),
        cenaAjustes("ajustes-suporte", Modo::conta, SettingsTab::support),
        cenaAjustes("ajustes-sobre", Modo::semConta, SettingsTab::about),
        { QStringLiteral("ajustes-componentes"), QSize(600, 640), componentes },
    };
}
