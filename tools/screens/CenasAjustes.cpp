#include "CenasAjustes.h"

#include "Ajustes/AjustesApp.h"
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsPage.h"
#include "Ajustes/ExcluirConta.h"
#include "Ajustes/PerfilEditavel.h"
#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "CenarioJanela.h"
#include "ServicoRoteirizado.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr DovaLanguage::Caso lingua = DovaLanguage::en;

// Shown only: the pictures open nothing.
const DovaAbridor naoAbre = [](const QUrl&) { return false; };

// The window dimmed behind a dialog, and the dialog on a card with a
// hairline, near the top as the window system would place it.
class VeuDialogo final : public QWidget {
public:
    VeuDialogo(QDialog* dialogo, QWidget* pai) : QWidget(pai), m_dialogo(dialogo)
    {
        setGeometry(pai->rect());
        dialogo->setParent(this, Qt::Widget);
        dialogo->setAutoFillBackground(false);
        dialogo->move((width() - dialogo->width()) / 2, 40);
        dialogo->show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 70));
        if (!m_dialogo)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(palette().color(QPalette::Window));
        p.drawRoundedRect(QRectF(m_dialogo->geometry()).adjusted(-10.5, -10.5, 10.5, 10.5), 10, 10);
    }

private:
    QPointer<QDialog> m_dialogo;
};

// The real settings window over a scene's store: its panes, sized as the
// program sizes them, on the tab given.
class CenaAjustes final : public QWidget {
public:
    CenaAjustes(ContextoCena& c, CarteiraStore::Modo modo, SettingsTab aba,
        const std::function<void(CenarioJanela&)>& preparo,
        std::shared_ptr<CarteiraService> servico = nullptr, bool semNotificacoes = false)
        : m_cenario(std::make_unique<CenarioJanela>(modo, std::move(servico)))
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
        if (semNotificacoes)
            s.podeNotificar = [] { return TarefaStore<bool>::pronta(false); };
        m_app = std::make_unique<AjustesApp>(std::move(s));
        m_app->show(aba);
        QWidget* janela = m_app->janela();
        janela->setParent(this, Qt::Widget);
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->addWidget(janela);
        janela->show();
        CenarioJanela::passar();
        if (semNotificacoes) {
            // The answer that no service is there comes after the pane
            // shows; the picture waits for the rows laid out around it.
            QWidget* aviso = janela->findChild<QWidget*>(QStringLiteral("notificacoes.permissao"));
            const QDeadlineTimer limite(3000);
            while (aviso && !aviso->isVisible() && !limite.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            for (int i = 0; i < 3; ++i)
                CenarioJanela::passar();
        }
        setFixedSize(janela->size());
    }
    ~CenaAjustes() override
    {
        // The window before the store and settings its panes read.
        delete m_folha;
        m_app.reset();
        m_cenario.reset();
    }

    QWidget* janela() const { return m_app->janela(); }

    // A dialog the window opened, drawn over it on a dimmed window: in this
    // widget, so the picture holds both.
    void mostrarFolha(QDialog* dialogo)
    {
        if (!dialogo)
            return;
        m_folha = dialogo;
        auto* veu = new VeuDialogo(dialogo, this);
        veu->show();
        veu->raise();
        CenarioJanela::passar();
    }

private:
    QPointer<QDialog> m_folha;
    std::unique_ptr<CenarioJanela> m_cenario;
    std::unique_ptr<AjustesApp> m_app;
};

Cena cenaAjustes(const char* nome, CarteiraStore::Modo modo, SettingsTab aba,
    std::function<void(CenarioJanela&)> preparo = {})
{
    return { QString::fromLatin1(nome), {},
        [modo, aba, preparo](ContextoCena& c) -> std::unique_ptr<QWidget> {
            return std::make_unique<CenaAjustes>(c, modo, aba, preparo);
        } };
}

// A signed-in account over a service the scene scripts: a full profile, and
// `ajustar` for what the scene needs to go wrong.
std::shared_ptr<ServicoRoteirizado> servicoConta(const std::function<void(ServicoRoteirizado&)>& ajustar)
{
    auto s = std::make_shared<ServicoRoteirizado>(true);
    s->respostasPadrao();
    s->perfilR.sempre(PerfilConta { QStringLiteral("Marina Costa"), QStringLiteral("marina@example.com"),
        QStringLiteral("11987654321"), QStringLiteral("marina@example.com"), std::nullopt });
    s->carteiraR.sempre(CarteiraResposta {});
    s->proventosR.sempre(ProventosResposta {});
    s->noticiasR.sempre(NoticiasResposta {});
    s->metasR.sempre(MetasCarteira {});
    if (ajustar)
        ajustar(*s);
    return s;
}

// The account pane signed in, then `acao` on the window built.
Cena cenaConta(const char* nome, std::function<void(ServicoRoteirizado&)> ajustar,
    std::function<void(CenaAjustes&)> acao)
{
    return { QString::fromLatin1(nome), {}, [ajustar, acao](ContextoCena& c) -> std::unique_ptr<QWidget> {
                auto cena = std::make_unique<CenaAjustes>(
                    c, CarteiraStore::Modo::conta, SettingsTab::account, nullptr, servicoConta(ajustar));
                acao(*cena);
                return cena;
            } };
}

// "Delete…" pressed: the question open (none without the deletion row).
ExcluirConta* perguntar(CenaAjustes& cena)
{
    auto* excluir = cena.janela()->findChild<ExcluirConta*>();
    if (excluir) {
        excluir->pedir();
        CenarioJanela::passar();
    }
    return excluir;
}

void primeiraPergunta(CenaAjustes& cena)
{
    if (ExcluirConta* excluir = perguntar(cena))
        cena.mostrarFolha(excluir->dialogo());
}

// "Continue" pressed and the word typed: the last step, ready to delete.
void segundaPergunta(CenaAjustes& cena)
{
    ExcluirConta* excluir = perguntar(cena);
    if (!excluir)
        return;
    if (QDialog* primeira = excluir->dialogo())
        if (auto* continuar = primeira->findChild<QPushButton*>(QStringLiteral("excluir.continuar")))
            continuar->click();
    CenarioJanela::passar();
    QDialog* segunda = excluir->dialogo();
    if (!segunda)
        return;
    if (auto* campo = segunda->findChild<QLineEdit*>(QStringLiteral("excluir.palavra")))
        campo->setText(ExcluirConta::palavra());
    cena.mostrarFolha(segunda);
}

// The server deleted the account but left data: signed out, the warning.
void dadosDeixados(CenaAjustes& cena)
{
    auto* excluir = cena.janela()->findChild<ExcluirConta*>();
    if (!excluir)
        return;
    excluir->excluir(ExcluirConta::palavra());
    for (int i = 0; i < 4; ++i)
        CenarioJanela::passar();
    cena.mostrarFolha(cena.findChild<QDialog*>(QStringLiteral("excluir.aviso")));
}

// A name changed and saved while the server is out of reach.
void perfilNaoSalvo(CenaAjustes& cena)
{
    auto* perfil = cena.janela()->findChild<PerfilEditavel*>();
    if (!perfil)
        return;
    // On screen first: showing the section fills the fields afresh.
    cena.show();
    CenarioJanela::passar();
    perfil->campoNome()->setText(QStringLiteral("Marina C. Souza"));
    perfil->salvar();
    for (int i = 0; i < 3; ++i)
        CenarioJanela::passar();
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
        cenaAjustes("ajustes-conta-demo", Modo::demonstracao, SettingsTab::account),
        cenaConta("ajustes-excluir-pergunta", nullptr, primeiraPergunta),
        cenaConta("ajustes-excluir-palavra", nullptr, segundaPergunta),
        cenaConta(
            "ajustes-excluir-restos",
            [](ServicoRoteirizado& s) { s.excluirContaR.sempre(QStringList { QStringLiteral("alertas") }); },
            dadosDeixados),
        cenaConta(
            "ajustes-perfil-erro",
            [](ServicoRoteirizado& s) {
                s.salvarPerfilR.sempre(
                    falha(FalhaServico(ErroHTTP { ErroHTTP::Tipo::semConexao, QString() })));
            },
            perfilNaoSalvo),
        cenaAjustes("ajustes-trava", Modo::semConta, SettingsTab::general,
            [](CenarioJanela& a) { a.preferencias.definirTravarComTouchID(true); }),
        cenaAjustes("ajustes-notificacoes", Modo::semConta, SettingsTab::notifications),
        cenaAjustes("ajustes-notificacoes-entrou", Modo::conta, SettingsTab::notifications),
        // No notification service answers: its notice wraps inside the pane.
        { QStringLiteral("ajustes-notificacoes-sem-servico"), {},
            [](ContextoCena& c) -> std::unique_ptr<QWidget> {
                return std::make_unique<CenaAjustes>(
                    c, Modo::conta, SettingsTab::notifications, nullptr, nullptr, true);
            } },
        cenaAjustes("ajustes-suporte", Modo::conta, SettingsTab::support),
        cenaAjustes("ajustes-sobre", Modo::semConta, SettingsTab::about),
        { QStringLiteral("ajustes-componentes"), QSize(600, 640), componentes },
    };
}
