// The whole program as a user meets it: the application object and its parts
// built as the entry builds them (the real account service and HTTP client,
// the keychain, the snapshot on disk, the PAM lock), against the local
// backend on 127.0.0.1 with a generated account of 150 positions, in a
// throw-away home, and driven through its widgets: sign in, every page and
// the inspector, a purchase, an import, goals, hidden values, the lock, and
// sign out.

#include "Ajustes/AjustesApp.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSettingsTabsController.h"
#include "Ajustes/DovaSettingsWindowController.h"
#include "Ajustes/DovaToggle.h"
#include "Aparencia/AjustesDesktop.h"
#include "Aparencia/Aparencia.h"
#include "Aplicacao/AppDelegate.h"
#include "ArvoreAcessivel.h"
#include "BackendLocal.h"
#include "Bandeja/JanelaPopover.h"
#include "Bandeja/StatusItemController.h"
#include "Base/Padroes.h"
#include "Bloqueio/DialogoSenha.h"
#include "Carteira/ModeloPosicoes.h"
#include "Carteira/TabelaPosicoes.h"
#include "Componentes/SeletorSegmentado.h"
#include "Conta/GuardaSessaoKeychain.h"
#include "ContaDescartavel.h"
#include "Esperar.h"
#include "ExtratoExemplo.h"
#include "Folhas/FolhaImportar.h"
#include "Folhas/FolhaMetas.h"
#include "Folhas/FolhaRegistrar.h"
#include "Folhas/MolduraFolha.h"
#include "Formato/Formato.h"
#include "ItemKeychain.h"
#include "Janela/BarraLateral.h"
#include "Janela/ConteudoJanela.h"
#include "Janela/DivisaoJanela.h"
#include "Janela/JanelaAplicacao.h"
#include "Janela/JanelaPrincipal.h"
#include "Janela/MainWindowController.h"
#include "Memoria.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Navegacao/Pagina.h"
#include "Onboarding/Onboarding.h"
#include "Plataforma/AutenticadorPam.h"
#include "Rede/Ambiente.h"
#include "Rede/ClienteHTTPQt.h"
#include "Store/Bloqueio.h"
#include "Store/CacheDisco.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"
#include "Tema/TemaAplicacao.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A CI machine with two cores under load: every wait is generous. The limit
// only stops a broken run; nothing here measures time.
constexpr int limite = 60000;

// What a screen reader says of a window now: the names, values and
// descriptions of the accessibility tree's nodes that are on show.
QStringList falado(QAccessibleInterface* no, int fundo = 0)
{
    if (!no || !no->isValid() || fundo > 64 || no->state().invisible)
        return {};
    QStringList t { no->text(QAccessible::Name), no->text(QAccessible::Value),
        no->text(QAccessible::Description) };
    for (int i = 0; i < no->childCount(); ++i)
        t << falado(no->child(i), fundo + 1);
    t.removeAll(QString());
    return t;
}

// Every text a user can see or hear in a window: what its visible widgets
// show, and what its accessibility tree names, values and describes; with
// `tambemOcultos`, also the nodes the tree marks as not on show.
QStringList textos(QWidget* raiz, bool tambemOcultos = true)
{
    if (!raiz)
        return {};
    QStringList t = tambemOcultos ? ArvoreAcessivel::de(raiz).nomes
                                  : falado(QAccessible::queryAccessibleInterface(raiz));
    QList<QWidget*> widgets = raiz->findChildren<QWidget*>();
    widgets.prepend(raiz);
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisible())
            continue;
        t << w->windowTitle() << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        if (auto* l = qobject_cast<QLabel*>(w))
            t << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            t << b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            t << e->text();
    }
    t.removeAll(QString());
    return t;
}

// The visible widgets of a window that say a load failed, or that it is
// still loading.
QStringList estadosDeErro(QWidget* raiz)
{
    QStringList achados;
    for (QWidget* w : raiz->findChildren<QWidget*>())
        if (w->isVisible() && (w->inherits("ErroCarregamento") || w->inherits("FaixaErro")))
            achados << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u' '
                    + textos(w).join(u" | ");
    return achados;
}

bool carregando(QWidget* raiz)
{
    for (QWidget* w : raiz->findChildren<QWidget*>())
        if (w->isVisible() && w->inherits("EsqueletoLinhas"))
            return true;
    return false;
}

// The figures of the holdings that hidden values cover: each position's
// amount and (where it cannot be a count or a price) its quantity, matched as
// whole numbers so that a price or a percentage that contains them is not.
QRegularExpression figurasDasPosicoes(const QList<Ativo>& ativos)
{
    QStringList figuras;
    for (const Ativo& a : ativos) {
        const double qtd = a.qtd.value_or(0);
        // One unit is worth its price, which stays visible.
        if (qtd <= 1)
            continue;
        if (a.valorAtual && *a.valorAtual >= 100) {
            figuras << Formato::dinheiro(*a.valorAtual, true, false);
            figuras << Formato::dinheiro(*a.valorAtual, false, false);
        }
        if (qtd >= 1000 || qtd != std::floor(qtd))
            figuras << Formato::quantidade(qtd, false);
    }
    figuras.removeDuplicates();
    QStringList escapadas;
    for (const QString& f : std::as_const(figuras))
        escapadas << QRegularExpression::escape(f);
    return QRegularExpression(
        QStringLiteral("(?<![\\d.,])(?:") + escapadas.join(u'|') + QStringLiteral(")(?![\\d%]|[.,]\\d)"));
}

QStringList comFiguras(const QStringList& textos, const QRegularExpression& figuras)
{
    QStringList achados;
    for (const QString& t : textos)
        if (figuras.match(t).hasMatch())
            achados << t.left(160);
    return achados;
}

QWidget* visivel(const QString& nomeObjeto)
{
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela->isVisible()) {
            if (janela->objectName() == nomeObjeto)
                return janela;
            for (QWidget* w : janela->findChildren<QWidget*>(nomeObjeto))
                if (w->isVisible())
                    return w;
        }
    return nullptr;
}

template <class T> T* filho(QWidget* pai, const char* nome)
{
    return pai ? pai->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
}

void clicar(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Types as a user: focus, select what is there, then the keys.
void digitar(QLineEdit* campo, const QString& texto)
{
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    // Key by key, each with its text: the keyboard helpers know ASCII only,
    // and a password may hold "ç".
    for (QChar c : texto) {
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &aperta);
        QApplication::sendEvent(campo, &solta);
    }
}

class PontaAPonta : public ::testing::Test {
protected:
    static void SetUpTestSuite() { contaSistema = new ContaDescartavel; }
    static void TearDownTestSuite()
    {
        delete contaSistema;
        contaSistema = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(casa.isValid());
        // A throw-away home: settings, the snapshot and caches are the run's own.
        for (const char* nome : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
            antes.append({ nome, qgetenv(nome) });
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", casa.filePath(QStringLiteral("cache")).toUtf8());

        backend = std::make_unique<Backend::BackendLocal>(Backend::BackendLocal::Opcoes {});
        const std::optional<Ambiente> local = Ambiente::local(backend->base().toString());
        ASSERT_TRUE(local) << backend->base().toString().toStdString();
        ambiente = *local;
        contaKeychain = ambiente.nomeDoHost();

        // The keychain must answer, and holds no session of an earlier run.
        GuardaSessaoKeychain sonda(contaKeychain);
        if (!esperar(sonda.carregar(), limite).ok())
            DOVA_SEM_KEYCHAIN();
        ASSERT_TRUE(esperar(sonda.apagar(), limite).ok());

        pam = std::make_unique<QTemporaryDir>();
        QFile servico(pam->filePath(QStringLiteral("dovacarteira")));
        ASSERT_TRUE(servico.open(QIODevice::WriteOnly));
        servico.write("auth required pam_unix.so nodelay\n");
        servico.close();
        const ConfigPam config = contaSistema->criada
            ? ConfigPam { QStringLiteral("dovacarteira"), contaSistema->nome, pam->path(), 3 }
            : ConfigPam::doSistema();
        autenticador = std::make_unique<AutenticadorPam>(config, [this](const QString& motivo, bool digital) {
            QWidget* janela = delegate ? delegate->janela().window() : nullptr;
            return new DialogoSenha(motivo, digital, janela && janela->isVisible() ? janela : nullptr);
        });
    }

    void TearDown() override
    {
        delegate.reset();
        producao.reset();
        passarEventos();
        for (const auto& [nome, valor] : antes)
            qputenv(nome, valor);
    }

    // The start-up as the entry runs it: the keychain read, then the
    // application, its first load and the introduction.
    void iniciar()
    {
        const auto demo = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
        const auto http = [] { return std::make_unique<ClienteHTTPQt>(); };
        auto inicial = esperar(CarteiraStore::inicial(padroes, demo, http, ambiente), limite);
        ASSERT_TRUE(inicial.ok());
        producao = *inicial;
        ASSERT_EQ(producao->store->modo(), CarteiraStore::Modo::semConta);
        AppDelegate::Partes partes { padroes, aparencia, desktop, *producao->store, producao->conta.get(),
            energia, *autenticador, Relogios::sistema() };
        partes.avisar = [this](const QString& t) { avisos.append(t); };
        partes.abrirNavegador = [](const QUrl&) { return false; };
        delegate = std::make_unique<AppDelegate>(std::move(partes));
        bool pronto = false;
        QObject::connect(delegate.get(), &AppDelegate::primeiraCargaConcluida, [&] { pronto = true; });
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(esperarAte([&] { return pronto; }, limite));
        // The introduction of a first run: the user closes it.
        ASSERT_TRUE(esperarAte([&] { return delegate->introducaoMostrada(); }, limite));
        delegate->onboarding().panel().close();
        passarEventos();
        ASSERT_NE(janela(), nullptr);
        ASSERT_TRUE(janela()->isVisible());
    }

    CarteiraStore& store() const { return *producao->store; }
    Backend::Conta& estado() const { return *backend->conta(backend->emailPrincipal()); }
    MainWindowController& controller() const
    {
        return static_cast<JanelaAplicacao&>(delegate->janela()).controller();
    }
    QWidget* janela() const { return delegate->janela().window(); }
    QAction* acaoMenu(const QString& id) const
    {
        auto* barra = qobject_cast<QMainWindow*>(janela())->menuBar();
        return barra->findChild<QAction*>(id);
    }

    // The settings window on a tab, chosen with its toolbar button.
    QWidget* ajustes(SettingsTab aba)
    {
        QAction* abrir = nullptr;
        for (QAction* a : qobject_cast<QMainWindow*>(janela())->menuBar()->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Comma))
                abrir = a;
        EXPECT_NE(abrir, nullptr);
        if (!abrir)
            return nullptr;
        abrir->trigger();
        DovaSettingsWindowController* c = delegate->ajustes().controller();
        EXPECT_TRUE(c && esperarAte([&] { return c->isVisible(); }, limite));
        if (!c)
            return nullptr;
        clicar(c->findChild<QWidget*>(QStringLiteral("dova.settings.tab.") + aba.rawValue()));
        EXPECT_EQ(c->tabs()->selectedPaneID(), aba.rawValue());
        return c;
    }

    // Chooses a page in the sidebar and waits for it to show the account,
    // past its skeleton.
    void abrirPagina(Pagina pagina)
    {
        SCOPED_TRACE(pagina.rawValue().toStdString());
        // Right after signing in the sidebar is still coming in.
        ItemLateral* linha = nullptr;
        ASSERT_TRUE(esperarAte(
            [&] {
                linha = controller().barraLateral()->linha(ItemBarra::pagina(pagina));
                return linha && linha->isVisible();
            },
            limite));
        clicar(linha);
        const QString nome = QStringLiteral("carteira.pagina.") + pagina.rawValue();
        ASSERT_TRUE(esperarAte(
            [&] {
                QWidget* p = controller().conteudo()->pagina();
                return p && p->objectName() == nome && !store().carregando() && !carregando(janela());
            },
            limite));
        passarEventos();
        // The table opens with its classes collapsed: the user opens them all.
        if (pagina == Pagina::carteira) {
            auto* grupos = janela()->findChild<QAbstractButton*>(QStringLiteral("carteira.resumo.grupos"));
            ASSERT_NE(grupos, nullptr);
            if (grupos->text() == QStringLiteral("Expand all")) {
                clicar(grupos);
                passarEventos();
            }
        }
    }

    // The sheet on show, once it is of the given kind.
    template <class T> T* folhaAberta()
    {
        T* folha = nullptr;
        EXPECT_TRUE(esperarAte(
            [&] {
                folha = qobject_cast<T*>(controller().conteudo()->folha());
                return folha && folha->isVisible();
            },
            limite))
            << T::staticMetaObject.className();
        return folha;
    }

    // The folder's files that hold anything of the account.
    QStringList arquivosDaConta(const QString& pasta) const
    {
        QStringList achados;
        const QByteArray email = backend->emailPrincipal().toUtf8();
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(email))
                achados << f.fileName();
        }
        return achados;
    }

    QTemporaryDir casa;
    QList<std::pair<const char*, QByteArray>> antes;
    std::unique_ptr<Backend::BackendLocal> backend;
    Ambiente ambiente;
    QString contaKeychain;
    std::unique_ptr<QTemporaryDir> pam;
    static inline ContaDescartavel* contaSistema = nullptr;

    Padroes padroes { casa.filePath(QStringLiteral("config/dovacarteira/padroes.json")) };
    AjustesDesktopFixos desktop;
    Aparencia aparencia { desktop };
    TemaAplicacao tema { aparencia, *qApp };
    MonitorEnergia energia;
    std::unique_ptr<AutenticadorPam> autenticador;
    std::shared_ptr<CarteiraStore::Producao> producao;
    std::unique_ptr<AppDelegate> delegate;
    QStringList avisos;
};

TEST_F(PontaAPonta, AUserSignsInUsesEveryPageAndSheetAndSignsOutLeavingNothing)
{
    QElapsedTimer relogio;
    relogio.start();
    QStringList etapas;
    const auto etapa = [&](const char* nome) {
        etapas << QStringLiteral("%1 %2 ms").arg(QString::fromLatin1(nome)).arg(relogio.restart());
    };
    ASSERT_NO_FATAL_FAILURE(iniciar());
    etapa("start");

    // ---- 1. Sign in with e-mail and password in the Account pane.
    {
        QWidget* w = ajustes(SettingsTab::account);
        ASSERT_NE(w, nullptr);
        digitar(filho<QLineEdit>(w, "conta.email"), backend->emailPrincipal());
        digitar(filho<QLineEdit>(w, "conta.senha"), backend->senha());
        clicar(filho<QAbstractButton>(w, "conta.enviar"));
        ASSERT_TRUE(esperarAte(
            [&] {
                return store().modo() == CarteiraStore::Modo::conta && store().temDados()
                    && !store().carregando();
            },
            limite))
            << "mode " << int(store().modo()) << ", " << textos(w).join(u" | ").toStdString();
        ASSERT_EQ(store().carteira().ativos.size(), estado().posicoes().size());
        ASSERT_TRUE(esperarAte([&] { return filho<QLabel>(w, "conta.emailConta") != nullptr; }, limite));
        EXPECT_EQ(filho<QLabel>(w, "conta.emailConta")->text(), backend->emailPrincipal());
        // The session is in the keychain, the snapshot on disk.
        ASSERT_TRUE(esperarAte(
            [&] { return itemKeychain(GuardaSessaoKeychain::servicoPadrao(), contaKeychain).has_value(); },
            limite));
        const QString snapshot = CacheDisco(ambiente).arquivo();
        ASSERT_TRUE(esperarAte([&] { return QFile::exists(snapshot); }, limite)) << snapshot.toStdString();
        w->close();
    }
    etapa("sign-in");

    // ---- 2. Every page shows the account; the inspector shows an asset.
    QStringList tickers;
    for (const Backend::Posicao& p : estado().posicoes())
        tickers << p.ticker();
    const auto mencionaConta = [&](const QStringList& ts) {
        const QString tudo = ts.join(u'\n');
        for (const QString& t : std::as_const(tickers))
            if (tudo.contains(t))
                return true;
        return false;
    };
    ASSERT_TRUE(esperarAte([&] { return store().avisosDisponiveis(); }, limite));
    const QList<Pagina> paginas = Pagina::visiveis(store());
    ASSERT_EQ(paginas.size(), 6);
    for (Pagina pagina : paginas) {
        SCOPED_TRACE(pagina.rawValue().toStdString());
        ASSERT_NO_FATAL_FAILURE(abrirPagina(pagina));
        const bool ok = esperarAte([&] { return mencionaConta(textos(controller().conteudo())); }, limite);
        EXPECT_TRUE(ok) << "no ticker of the account on the page: "
                        << textos(controller().conteudo()).join(u" | ").left(2000).toStdString();
        EXPECT_TRUE(estadosDeErro(janela()).isEmpty()) << estadosDeErro(janela()).join(u'\n').toStdString();
    }
    etapa("pages");

    ASSERT_NO_FATAL_FAILURE(abrirPagina(Pagina::carteira));
    // The Portfolio page is made afresh each time it shows: its table is looked up each time.
    const auto tabela = [&] { return janela()->findChild<TabelaPosicoes*>(); };
    ASSERT_NE(tabela(), nullptr);
    const auto modelo = [&] { return qobject_cast<ModeloPosicoes*>(tabela()->model()); };
    ASSERT_NE(modelo(), nullptr);
    const auto linhaDe = [&](const QString& ticker) {
        QStringList celulas;
        const QModelIndex i = modelo()->indiceDe(ticker);
        for (int c = 0; i.isValid() && c < modelo()->columnCount(i.parent()); ++c)
            celulas << modelo()->index(i.row(), c, i.parent()).data().toString();
        return celulas;
    };
    int linhas = 0;
    for (const QString& t : std::as_const(tickers))
        linhas += modelo()->indiceDe(t).isValid() ? 1 : 0;
    EXPECT_EQ(linhas, tickers.size());

    // A listed stock the account holds: the asset of the inspector and of the purchase.
    QString acao;
    for (const Backend::Posicao& p : estado().posicoes())
        if (p.item.tipo == Backend::ItemCatalogo::Tipo::acao
            && Backend::Conta::saldo(p.lancamentos).qtd > 1) {
            acao = p.ticker();
            break;
        }
    ASSERT_FALSE(acao.isEmpty());
    // A click on the asset's row, scrolled into view first.
    const auto escolher = [&](const QString& ticker) {
        const QModelIndex i = modelo()->indiceDe(ticker);
        ASSERT_TRUE(i.isValid());
        tabela()->scrollTo(i);
        passarEventos();
        QTest::mouseClick(
            tabela()->viewport(), Qt::LeftButton, Qt::NoModifier, tabela()->visualRect(i).center());
        ASSERT_TRUE(esperarAte([&] { return delegate->navegacao().tickerSelecionado() == ticker; }, limite));
    };
    {
        ASSERT_NO_FATAL_FAILURE(escolher(acao));
        if (controller().itemInspector()->recolhida())
            clicar(controller().barra()->widgetForAction(
                controller().barra()->findChild<QAction*>(QStringLiteral("carteira.toolbar.inspector"))));
        ASSERT_TRUE(esperarAte(
            [&] {
                QWidget* ativo = visivel(QStringLiteral("inspector.ativo"));
                return ativo && textos(ativo).join(u'\n').contains(acao) && !carregando(ativo);
            },
            limite));
        EXPECT_TRUE(estadosDeErro(controller().inspector()).isEmpty())
            << estadosDeErro(controller().inspector()).join(u'\n').toStdString();
    }
    etapa("inspector");
    // Reported, never asserted: the whole program's resident memory once
    // every page and an asset's inspector were shown.
    QTextStream(stdout) << "resident memory after every page: " << memoriaResidenteKiB() / 1024 << " MiB\n";

    // ---- 3. A purchase through its sheet: in the table and in the backend.
    {
        const double antesLocal = store().ativo(acao)->qtd.value_or(0);
        const double antesServidor = Backend::Conta::saldo(estado().posicao(acao)->lancamentos).qtd;
        ASSERT_DOUBLE_EQ(antesLocal, antesServidor);
        clicar(controller().barra()->widgetForAction(
            controller().barra()->findChild<QAction*>(QStringLiteral("carteira.toolbar.registrar"))));
        auto* folha = folhaAberta<FolhaRegistrar>();
        ASSERT_NE(folha, nullptr);
        // Opened on the selected asset; without one, the user picks it.
        if (auto* ativo = filho<QComboBox>(folha, "ativo")) {
            const int indice = ativo->findData(acao);
            ASSERT_GE(indice, 0);
            ativo->setFocus();
            ativo->setCurrentIndex(indice);
            Q_EMIT ativo->activated(indice);
            passarEventos();
        }
        EXPECT_TRUE(folha->moldura()->subtitulo()->text().startsWith(acao))
            << folha->moldura()->subtitulo()->text().toStdString();
        digitar(filho<QLineEdit>(folha, "quantidade"), QStringLiteral("7"));
        if (filho<QLineEdit>(folha, "preco")->text().isEmpty())
            digitar(filho<QLineEdit>(folha, "preco"), QStringLiteral("25,40"));
        MolduraFolha* moldura = folha->moldura();
        ASSERT_TRUE(esperarAte([&] { return moldura->confirmar()->isEnabled(); }, limite))
            << moldura->linhaMensagem()->text().toStdString();
        clicar(moldura->confirmar());
        ASSERT_TRUE(esperarAte([&] { return !controller().conteudo()->folha(); }, limite))
            << moldura->linhaMensagem()->text().toStdString();
        ASSERT_TRUE(esperarAte(
            [&] { return store().ativo(acao) && store().ativo(acao)->qtd.value_or(0) == antesLocal + 7; },
            limite));
        EXPECT_EQ(Backend::Conta::saldo(estado().posicao(acao)->lancamentos).qtd, antesServidor + 7);
        const QString quantidade = Formato::quantidade(antesLocal + 7, false);
        EXPECT_TRUE(esperarAte([&] { return linhaDe(acao).contains(quantidade); }, limite))
            << linhaDe(acao).join(u" | ").toStdString() << " lacks " << quantidade.toStdString();
    }
    etapa("purchase");

    // ---- 4. A B3 statement through the import sheet.
    {
        const QString arquivo = casa.filePath(QStringLiteral("posicao-b3.xlsx"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            ZipEscrita::xlsx({ ExtratoExemplo::listados(QStringLiteral("Posição - Ações"), 0, 3, 1, 3) }));
        f.close();
        const QStringList novos { ExtratoExemplo::ticker(0, 3), ExtratoExemplo::ticker(1, 3),
            ExtratoExemplo::ticker(2, 3) };
        for (const QString& t : novos)
            ASSERT_EQ(estado().posicao(t), nullptr) << t.toStdString();

        acaoMenu(QStringLiteral("carteira.menu.importar"))->trigger();
        auto* importar = folhaAberta<FolhaImportar>();
        ASSERT_NE(importar, nullptr);
        clicar(filho<QAbstractButton>(importar, "escolher"));
        QFileDialog* dialogo = nullptr;
        ASSERT_TRUE(esperarAte(
            [&] {
                return (
                    dialogo = qobject_cast<QFileDialog*>(visivel(QStringLiteral("carteira.escolhaExtrato"))));
            },
            limite));
        dialogo->selectFile(arquivo);
        static_cast<QDialog*>(dialogo)->accept(); // its Choose button
        ASSERT_TRUE(esperarAte(
            [&] { return importar->estado().previa && importar->moldura()->confirmar()->isEnabled(); },
            limite));
        EXPECT_EQ(importar->estado().previa->linhas.size(), 3);
        clicar(importar->moldura()->confirmar());
        ASSERT_TRUE(esperarAte([&] { return importar->estado().resultado.has_value(); }, limite))
            << importar->moldura()->linhaMensagem()->text().toStdString();
        EXPECT_EQ(importar->estado().resultado->imported, 3);
        EXPECT_TRUE(esperarAte([&] { return importar->moldura()->confirmar()->isEnabled(); }, limite))
            << importar->moldura()->confirmar()->text().toStdString() << " | "
            << textos(importar).join(u" | ").toStdString();
        clicar(importar->moldura()->confirmar()); // Done
        ASSERT_TRUE(esperarAte([&] { return !controller().conteudo()->folha(); }, limite));
        for (const QString& t : novos) {
            EXPECT_NE(estado().posicao(t), nullptr) << t.toStdString();
            EXPECT_TRUE(esperarAte([&] { return modelo()->indiceDe(t).isValid(); }, limite))
                << t.toStdString();
        }
    }
    etapa("import");

    // ---- 5. Goals through their sheet.
    {
        acaoMenu(QStringLiteral("carteira.menu.metas"))->trigger();
        auto* folha = folhaAberta<FolhaMetas>();
        ASSERT_NE(folha, nullptr);
        ASSERT_TRUE(esperarAte([&] { return filho<QLineEdit>(folha, "patrimonio") != nullptr; }, limite));
        digitar(filho<QLineEdit>(folha, "patrimonio"), QStringLiteral("2.345.000"));
        auto* salvar = filho<QAbstractButton>(folha, "salvar");
        ASSERT_TRUE(esperarAte([&] { return salvar->isEnabled(); }, limite));
        clicar(salvar);
        ASSERT_TRUE(esperarAte([&] { return !controller().conteudo()->folha(); }, limite));
        EXPECT_EQ(estado().metas().toObject().value(QStringLiteral("patrimonio")).toDouble(), 2'345'000.0);
        ASSERT_TRUE(esperarAte(
            [&] { return store().metas() && store().metas()->patrimonio == std::optional(2'345'000.0); },
            limite));
    }
    etapa("goals");

    // ---- 6. Hidden values: no holding on any page, in its texts or its
    // accessibility tree, nor in the inspector or the tray.
    {
        const QRegularExpression figuras = figurasDasPosicoes(store().carteira().ativos);
        ASSERT_TRUE(figuras.isValid()) << figuras.errorString().toStdString();
        ASSERT_NO_FATAL_FAILURE(abrirPagina(Pagina::carteira));
        // Shown, the table reads them: the check below can see them.
        ASSERT_FALSE(comFiguras(textos(janela()), figuras).isEmpty());

        acaoMenu(QStringLiteral("carteira.menu.ocultar"))->trigger();
        ASSERT_TRUE(delegate->preferencias().ocultarValores());
        for (Pagina pagina : Pagina::visiveis(store())) {
            SCOPED_TRACE(pagina.rawValue().toStdString());
            ASSERT_NO_FATAL_FAILURE(abrirPagina(pagina));
            const QStringList achados = comFiguras(textos(janela()), figuras);
            EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(abrirPagina(Pagina::carteira));
        ASSERT_NO_FATAL_FAILURE(escolher(acao));
        ASSERT_TRUE(
            esperarAte([&] { return visivel(QStringLiteral("inspector.ativo")) != nullptr; }, limite));
        const QStringList noInspector = comFiguras(textos(controller().inspector()), figuras);
        EXPECT_TRUE(noInspector.isEmpty()) << noInspector.join(u'\n').toStdString();
        EXPECT_FALSE(figuras.match(delegate->statusItem().rotulo()).hasMatch());
        const QStringList noPopover = comFiguras(textos(delegate->statusItem().garantirPopover()), figuras);
        EXPECT_TRUE(noPopover.isEmpty()) << noPopover.join(u'\n').toStdString();
    }
    etapa("hidden values");

    // ---- 7. Lock and unlock through the system's password check.
    if (contaSistema->criada) {
        QWidget* w = ajustes(SettingsTab::general);
        ASSERT_NE(w, nullptr);
        auto* trava = filho<DovaToggleRow>(w, "geral.trava");
        ASSERT_NE(trava, nullptr);
        clicar(trava->toggle());
        ASSERT_TRUE(delegate->preferencias().travarComTouchID());
        w->close();

        // The computer going to sleep locks the window (closing it would end
        // a program without a tray).
        Q_EMIT energia.vaiDormir();
        ASSERT_TRUE(delegate->bloqueio().travada());
        passarEventos();
        EXPECT_FALSE(mencionaConta(ArvoreAcessivel::de(janela()).nomes));
        // The Unlock button of the cover over the page.
        QPushButton* destravar = nullptr;
        for (QWidget* cobertura : janela()->findChildren<QWidget*>(QStringLiteral("coberturaBloqueio")))
            if (cobertura->isVisible())
                for (QPushButton* b : cobertura->findChildren<QPushButton*>())
                    if (b->isVisible())
                        destravar = b;
        clicar(destravar);
        DialogoSenha* senha = nullptr;
        ASSERT_TRUE(esperarAte(
            [&] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<DialogoSenha*>(t);
                        d && d->isVisible() && d->campo()->isEnabled())
                        senha = d;
                return senha != nullptr;
            },
            limite));
        digitar(senha->campo(), contaSistema->senha);
        clicar(senha->botaoOk());
        ASSERT_TRUE(esperarAte([&] { return !delegate->bloqueio().travada(); }, limite));
        ASSERT_NO_FATAL_FAILURE(abrirPagina(Pagina::carteira));
        EXPECT_TRUE(mencionaConta(textos(janela())));
        etapa("lock");
    } else {
        std::fputs(
            "[ SKIPPED  ] lock step: making a throw-away system account for PAM needs root and useradd\n",
            stdout);
    }

    // ---- 8. Sign out: nothing of the account in the windows, the tray, the
    // keychain or the snapshot folder.
    {
        QWidget* w = ajustes(SettingsTab::account);
        ASSERT_NE(w, nullptr);
        clicar(filho<QAbstractButton>(w, "conta.sair"));
        ASSERT_TRUE(esperarAte([&] { return store().modo() == CarteiraStore::Modo::semConta; }, limite));
        passarEventos();
        ASSERT_TRUE(esperarAte(
            [&] { return !itemKeychain(GuardaSessaoKeychain::servicoPadrao(), contaKeychain).has_value(); },
            limite));
        EXPECT_EQ(backend->sessoesAtivas(), 0);
        EXPECT_FALSE(QFile::exists(CacheDisco(ambiente).arquivo()));
        EXPECT_EQ(arquivosDaConta(CacheDisco::pastaPadrao()), QStringList {});
        EXPECT_EQ(arquivosDaConta(casa.filePath(QStringLiteral("cache"))), QStringList {});

        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (!t->isVisible())
                continue;
            SCOPED_TRACE(t->objectName().toStdString());
            // Also what the accessibility tree keeps of hidden widgets.
            QStringList ts = textos(t);
            // The e-mail typed into the sign-in form stays there, as the user left it.
            ts.removeAll(backend->emailPrincipal());
            EXPECT_FALSE(mencionaConta(ts)) << ts.join(u" | ").left(2000).toStdString();
            EXPECT_FALSE(ts.join(u'\n').contains(backend->emailPrincipal()));
            EXPECT_FALSE(ts.join(u'\n').contains(QStringLiteral("Ana Beatriz")));
        }
        EXPECT_EQ(delegate->statusItem().rotulo(), QStringLiteral("Dova Carteira"));
        if (QSystemTrayIcon* bandeja = delegate->statusItem().statusItem()) {
            EXPECT_EQ(bandeja->toolTip(), QStringLiteral("Dova Carteira"));
        }
        JanelaPopover* popover = delegate->statusItem().garantirPopover();
        popover->show();
        passarEventos();
        const QStringList tp = textos(popover);
        EXPECT_FALSE(mencionaConta(tp)) << tp.join(u" | ").toStdString();
        popover->hide();
    }
    etapa("sign-out");

    EXPECT_EQ(avisos, QStringList {});
    QTextStream(stdout) << "steps: " << etapas.join(QStringLiteral(", ")) << '\n';
}

} // namespace
