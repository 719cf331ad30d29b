// The program's entry: one instance per user (a second launch hands over its
// URL, or asks for the window, and exits), the appearance before any window,
// the keychain read before the first window, then the application.

#include "Aparencia/AjustesDesktopPortal.h"
#include "Aparencia/Aparencia.h"
#include "Aparencia/DovaAppearance.h"
#include "Aplicacao/AppDelegate.h"
#include "Aplicacao/RelatorioEstado.h"
#include "Base/Fases.h"
#include "Base/HeapArranque.h"
#include "Base/Padroes.h"
#include "Bloqueio/DialogoSenha.h"
#include "Conta/EntrarComProvedor.h"
#include "Conta/InstanciaUnica.h"
#include "Conta/LinhaChaveiro.h"
#include "Entrada/MarcaD.h"
#include "Janela/AcessoJanela.h"
#include "Plataforma/Aquecimento.h"
#include "Plataforma/AutenticadorPam.h"
#include "Plataforma/Plataforma.h"
#include "Rede/Ambiente.h"
#include "Rede/ClienteHTTPModulo.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Tema/TemaAplicacao.h"
#include "Tokens/DovaTheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The URL a launch carries: the browser starts the program with the sign-in
// callback. Anything else on the command line is not ours to hand over.
QUrl urlDaChamada(const QStringList& argumentos)
{
    for (const QString& argumento : argumentos.mid(1)) {
        const QUrl url(argumento, QUrl::StrictMode);
        if (url.isValid() && url.scheme() == EntrarComProvedor::esquema())
            return url;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    Fases::marcar("main");
    // Before any other thread: the first window's small blocks come from few,
    // large pages (the allocator's usual ways come back with the first frame
    // and the first load).
    HeapArranque::preparar(HeapArranque::inicial);
    // The backend is the build's. Only the test build of the program
    // (dovacarteira-testes) reads DOVA_BACKEND, once, here: a local backend
    // at http://127.0.0.1:<port>; any other value stops it.
    Ambiente ambiente = Ambiente::producao();
#ifdef DOVA_TESTES_BACKEND
    if (const QString local = qEnvironmentVariable("DOVA_BACKEND"); !local.isEmpty()) {
        const std::optional<Ambiente> escolhido = Ambiente::local(local);
        if (!escolhido) {
            std::fputs("DOVA_BACKEND takes http://127.0.0.1:<port> only\n", stderr);
            return 2;
        }
        ambiente = *escolhido;
    }
#endif

    // The keychain's connection and the font configuration are made meanwhile.
    const AquecimentoChaveiro chaveiro;
    const AquecimentoFontes fontes;
    QApplication app(argc, argv);
    Fases::marcar("aplicacao");
    // What the first window needs of the system starts now, beside the rest
    // (a second launch, which ends below, waits for it as it ends).
    const Aquecimento aquecimento(fontes.espera(), chaveiro.espera());
    QApplication::setApplicationName(QStringLiteral("dovacarteira"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dova Carteira"));
    QApplication::setApplicationVersion(QStringLiteral(DOVA_VERSAO));
    QGuiApplication::setDesktopFileName(QStringLiteral("dovacarteira"));
    // The brand mark of the signed-out screen: the windows' and the About box's icon.
    QApplication::setWindowIcon(MarcaD::icone());

    // A second launch: the running instance takes the URL (or shows its
    // window) and this one ends.
    const QUrl url = urlDaChamada(QCoreApplication::arguments());
    const QString nome = InstanciaUnica::nomePadrao();
    if (InstanciaUnica::entregar(nome, url))
        return 0;
    InstanciaUnica instancia(nome);
    if (!instancia.escutar())
        // Another instance began listening meanwhile.
        return InstanciaUnica::entregar(nome, url) ? 0 : 1;
    Fases::marcar("instancia");

    QApplication::setQuitOnLastWindowClosed(false);
    Padroes& padroes = Padroes::padrao();

    // The keychain is asked first: its answer is waited for while the rest
    // is set up, and it comes before the first window (or, from a keychain
    // that does not answer, a few seconds later signed out).
    const auto demo = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
    // The transport comes from the module beside the program, at the first request.
    const auto http = [] {
        return std::make_unique<ClienteHTTPModulo>(
            QCoreApplication::applicationDirPath() + QStringLiteral("/dovacarteira-rede.so"));
    };
    LinhaChaveiro::esperarAntesDoPrimeiro(chaveiro.espera());
    const auto inicial = CarteiraStore::inicial(padroes, demo, http, ambiente);

    // The desktop's scheme is read before our palette replaces the platform's.
    AjustesDesktopPortal desktop(
        QDBusConnection::sessionBus(), ehAparenciaEscura(QGuiApplication::palette()));
    Aparencia aparencia(desktop);
    DovaAppearance::applyStored(padroes, aparencia);
    // The theme (style, palette, typeface) comes before the first widget:
    // while the keychain answers, or with its answer when that comes first.
    // The interface face's registration, which it waits for, runs meanwhile.
    std::unique_ptr<TemaAplicacao> tema;
    const auto aplicarTema = [&] {
        if (tema)
            return;
        tema = std::make_unique<TemaAplicacao>(aparencia, app);
        Fases::marcar("tema");
    };

    // Sleep and wake are watched from a while after the first frame on.
    std::unique_ptr<MonitorEnergia> energia = Plataforma::monitorEnergiaAdiado(500);
    std::unique_ptr<AppDelegate> delegate;
    AutenticadorPam autenticador(ConfigPam::doSistema(), [&delegate](const QString& motivo, bool digital) {
        QWidget* janela = delegate ? delegate->janela().window() : nullptr;
        return new DialogoSenha(motivo, digital, janela && janela->isVisible() ? janela : nullptr);
    });

    std::shared_ptr<CarteiraStore::Producao> producao;
    std::unique_ptr<RelatorioEstado> relatorio;
    // A launch while this one still waits for the keychain asks for the
    // window all the same: it comes once the application exists. A sign-in
    // callback then has no sign-in here to finish.
    bool reabrir = false;
    const auto reaberta = [&] {
        delegate->applicationShouldHandleReopen();
        if (relatorio)
            relatorio->reaberta();
    };
    QObject::connect(&instancia, &InstanciaUnica::ativacaoPedida, &app, [&] {
        if (delegate)
            reaberta();
        else
            reabrir = true;
    });
    QObject::connect(&instancia, &InstanciaUnica::urlRecebida, &app, [&](const QUrl& recebida) {
        const bool aceito = delegate && delegate->abrirUrl(recebida);
        if (relatorio)
            relatorio->callback(aceito);
    });
    inicial.entao(&app, [&](const Resultado<std::shared_ptr<CarteiraStore::Producao>, Interrompida>& r) {
        Fases::marcar("store");
        if (!r) {
            QCoreApplication::exit(1);
            return;
        }
        producao = *r;
        aplicarTema();
        AppDelegate::Partes partes { padroes, aparencia, desktop, *producao->store, producao->conta.get(),
            *energia, autenticador, Relogios::sistema() };
        delegate = std::make_unique<AppDelegate>(std::move(partes));
        Fases::marcar("delegate");
        if (RelatorioEstado::pedido())
            relatorio = std::make_unique<RelatorioEstado>(*delegate);
        delegate->applicationDidFinishLaunching();
        Fases::marcar("janela");
        if (std::exchange(reabrir, false))
            reaberta();
    });

    // While the keychain answers (on a thread of its own), the theme and the
    // type scale's fonts, which the window would otherwise load as it is built.
    const AquecimentoTipo tipo(aplicarTema, [&] { return producao != nullptr; });

    QTimer::singleShot(0, &app, [] { Fases::marcar("laco"); });
    const int codigo = QApplication::exec();
    relatorio.reset();
    delegate.reset();
    producao.reset();
    tema.reset();
    return codigo;
}
