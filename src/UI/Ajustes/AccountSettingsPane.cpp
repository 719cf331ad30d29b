/*
 * Keeps two views in one column: a sign-in form built once by the constructor, and a signed-in
 * view built when the store enters the account mode and dropped when it leaves. Signals from the
 * store, the shared form and the lock lead to aoMudarModo, aoMudarFormulario and seguirTrava, and
 * the first two end in atualizar, which works out what is enabled from the current state. Signing
 * in, creating an account and recovering a password run through executar, which holds
 * m_trabalhando so that one runs at a time. Signing out has its own path, guarded by its button.
 */
#include "Ajustes/AccountSettingsPane.h"

#include "Ajustes/DocumentosCarteira.h"
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Ajustes/ExcluirConta.h"
#include "Ajustes/PecasAjustes.h"
#include "Ajustes/PerfilEditavel.h"
#include "Base/Texto.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/RotuloElidido.h"
#include "Componentes/SeletorSegmentado.h"
#include "Conta/ContaService.h"
#include "Conta/DialogoNavegador.h"
#include "Entrada/FormularioConta.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace DovaSettingsMetrics;

namespace {

// No suggestion, completion or capital letter from an input method: what is
// typed here is a secret.
constexpr Qt::InputMethodHints dicasSenha
    = Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;

// Both password fields come from here, so they share the hidden echo, the input method hints and
// the missing context menu. The title serves twice, as placeholder and as accessible name, because
// the placeholder disappears once something is typed.
QLineEdit* campoSenha(const QString& titulo, const QString& nome, QWidget* pai)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setEchoMode(QLineEdit::Password);
    campo->setInputMethodHints(dicasSenha);
    campo->setPlaceholderText(titulo);
    campo->setAccessibleName(titulo);
    campo->setFont(DovaRow::titleFont());
    campo->setContextMenuPolicy(Qt::NoContextMenu);
    return campo;
}

// The account's symbol, in the control accent.
class IconeConta final : public QWidget {
public:
    explicit IconeConta(QWidget* pai) : QWidget(pai)
    {
        setFixedSize(34, 34);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        DovaSymbol::desenhar(p, QStringLiteral("person.crop.circle.fill"), DovaTheme::controlAccent(palette()),
            QRectF(rect()));
    }
};

// The mode picker's values.
const QString valorEntrar = QStringLiteral("entrar");
// These strings tie the picker to the form: aoMudarFormulario writes one of them into the picker,
// and the picker's handler compares the chosen value with this one to get the boolean the form
// stores.
const QString valorCriar = QStringLiteral("criar");

QString rodapeCriando()
{
    // The address is percent-encoded first and HTML-escaped second, so a quote or an ampersand in
    // it cannot end the attribute. Both values go into one arg call, which replaces in a single
    // pass: with chained calls, an encoded space, "%20", in the address could be taken for a place
    // marker.
    const auto link = [](const QUrl& url, const char* texto) {
        return QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), QString::fromUtf8(texto));
    };
    return QStringLiteral("By creating an account, you agree to the ")
        + link(DocumentosCarteira::termos(), "Terms of Use") + QStringLiteral(" and the ")
        + link(DocumentosCarteira::privacidade(), "Privacy Policy") + QStringLiteral(" of Dova Carteira.");
}

} // namespace

// The store and the form are held by reference and the provider and the lock as plain pointers,
// none of them owned, so they must outlive the pane. The order matters: the column has to be
// installed before montarConectado adds to layout(), and the form's widgets must exist before a
// handler touches them.
AccountSettingsPane::AccountSettingsPane(CarteiraStore& store, FormularioConta& formulario,
    EntrarComProvedor* provedor, DovaAbridor abrir, Bloqueio* bloqueio, QWidget* pai)
    : QWidget(pai), m_store(store), m_formulario(formulario), m_provedor(provedor), m_abrir(std::move(abrir)),
      m_bloqueio(bloqueio)
{
    setObjectName(QStringLiteral("ajustes.conta"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    montarEntrar();
    coluna->addWidget(m_entrar);

    connect(&m_store, &CarteiraStore::modoMudou, this, &AccountSettingsPane::aoMudarModo);
    connect(&m_formulario, &FormularioConta::criandoMudou, this, &AccountSettingsPane::aoMudarFormulario);
    // Directly: nothing of the account may show after the lock engaged.
    if (m_bloqueio)
        connect(m_bloqueio, &Bloqueio::travadaMudou, this, &AccountSettingsPane::seguirTrava);
    // Signals report only later changes, so both handlers run once by hand to take up the state
    // the form and the store already have. If the store starts in the account mode, the second
    // call builds the signed-in view here.
    aoMudarFormulario();
    aoMudarModo();
}

AccountSettingsPane::~AccountSettingsPane()
{
    // The watched window is not owned and may already be gone; the QPointer is null then and there
    // is no filter to remove.
    if (m_janelaVigiada)
        m_janelaVigiada->removeEventFilter(this);
    // A profile editor set aside has no parent, so no widget would delete it. Inside the view it
    // is a child and goes with it, which is why the flag decides.
    if (m_perfilAparte)
        delete m_perfil;
}

bool AccountSettingsPane::travada() const
{
    return m_bloqueio && m_bloqueio->travada();
}

PerfilEditavel* AccountSettingsPane::perfil() const
{
    return m_perfil;
}

ExcluirConta* AccountSettingsPane::exclusao() const
{
    return m_exclusao;
}

// Builds the form once for the pane's whole life; aoMudarModo only hides and shows it, which is
// how a typed e-mail survives a sign-in and a sign-out. Texts and visibility that depend on the
// form's mode are left to aoMudarFormulario, which the constructor calls afterwards.
void AccountSettingsPane::montarEntrar()
{
    m_entrar = new QWidget(this);
    m_entrar->setObjectName(QStringLiteral("conta.entrar"));
    auto* pilha = new QVBoxLayout(m_entrar);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(rowSpacing);

    m_modo = new SeletorSegmentado(QStringLiteral("Sign In or Create Account"),
        { { valorEntrar, QStringLiteral("Sign In") }, { valorCriar, QStringLiteral("Create Account") } },
        m_formulario.criando() ? valorCriar : valorEntrar);
    m_modo->setObjectName(QStringLiteral("conta.modo"));
    m_modo->preencherLargura();
    pilha->addWidget(m_modo);

    // The form.
    auto* formulario = new QWidget;
    auto* campos = new QVBoxLayout(formulario);
    campos->setContentsMargins(0, 4, 0, 4);
    campos->setSpacing(10);
    m_email = new QLineEdit(formulario);
    m_email->setObjectName(QStringLiteral("conta.email"));
    m_email->setPlaceholderText(QStringLiteral("you@example.com"));
    m_email->setAccessibleName(QStringLiteral("Email"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_email->setFont(DovaRow::titleFont());
    m_senha = campoSenha(QStringLiteral("Password"), QStringLiteral("conta.senha"), formulario);
    m_confirmacao = campoSenha(QStringLiteral("Confirm password"), QStringLiteral("conta.confirmacao"), formulario);
    m_dica = new TextoEstado(textSecondary(), formulario);
    m_dica->setObjectName(QStringLiteral("conta.dica"));
    m_dica->setText(textoMinimo());
    campos->addWidget(m_email);
    campos->addWidget(m_senha);
    campos->addWidget(m_confirmacao);
    campos->addWidget(m_dica);

    auto* acoes = new QHBoxLayout;
    acoes->setContentsMargins(0, 0, 0, 0);
    m_esqueci = new BotaoAcao(QStringLiteral("Forgot password?"), DovaRow::subtitleFont(), [this] { esqueciSenha(); },
        formulario);
    m_esqueci->setObjectName(QStringLiteral("conta.esqueci"));
    m_indicador = indicadorOcupado(QStringLiteral("Working"), formulario);
    m_indicador->setObjectName(QStringLiteral("conta.indicador"));
    m_enviar = new DovaBotao(QStringLiteral("Sign In"), DovaControlSize::regular, formulario);
    m_enviar->setObjectName(QStringLiteral("conta.enviar"));
    acoes->addWidget(m_esqueci, 0, Qt::AlignVCenter);
    acoes->addStretch(1);
    acoes->addWidget(m_indicador, 0, Qt::AlignVCenter);
    acoes->addWidget(m_enviar, 0, Qt::AlignVCenter);
    campos->addLayout(acoes);

    m_textoMensagem = new TextoEstado(textSecondary(), formulario);
    m_textoMensagem->setObjectName(QStringLiteral("conta.mensagem"));
    m_textoMensagem->hide();
    campos->addWidget(m_textoMensagem);

    m_rodapeFormulario = new QLabel;
    m_rodapeFormulario->setObjectName(QStringLiteral("conta.rodape"));
    // QLabel emits linkActivated only while it does not open links itself, so this setting is what
    // sends the document links through m_abrir.
    m_rodapeFormulario->setOpenExternalLinks(false);
    m_rodapeFormulario->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_rodapeFormulario, &QLabel::linkActivated, this, [this](const QString& link) {
        // Calling an empty std::function would throw, so without an opener a click on a link does
        // nothing.
        if (m_abrir)
            m_abrir(QUrl(link, QUrl::StrictMode));
    });
    auto* secaoFormulario = new DovaSection(nullptr, m_rodapeFormulario, m_entrar);
    secaoFormulario->adicionarLinha(formulario);
    pilha->addWidget(secaoFormulario);

    // The providers.
    auto* provedores = new QWidget;
    auto* linhaProvedores = new QHBoxLayout(provedores);
    linhaProvedores->setContentsMargins(0, 4, 0, 4);
    linhaProvedores->setSpacing(8);
    const auto continuar = [](Provedor p) -> QString { return QStringLiteral("Continue with ") + nomeExibido(p); };
    m_apple = new DovaBotao(continuar(Provedor::apple), DovaControlSize::small, provedores);
    m_apple->setObjectName(QStringLiteral("conta.apple"));
    m_google = new DovaBotao(continuar(Provedor::google), DovaControlSize::small, provedores);
    m_google->setObjectName(QStringLiteral("conta.google"));
    linhaProvedores->addWidget(m_apple);
    linhaProvedores->addWidget(m_google);
    linhaProvedores->addStretch(1);

    m_rodapeProvedores = new QWidget;
    m_rodapeProvedores->setObjectName(QStringLiteral("conta.rodapeProvedores"));
    auto* linhaDemo = new QHBoxLayout(m_rodapeProvedores);
    linhaDemo->setContentsMargins(0, 0, 0, 0);
    // The demo reports nothing: its portfolio shows everywhere once loaded.
    auto* demo = new BotaoAcao(QStringLiteral("See Demo"), DovaRow::subtitleFont(),
        [this] { m_store.verDemonstracao(); }, m_rodapeProvedores);
    demo->setObjectName(QStringLiteral("conta.demo"));
    linhaDemo->addWidget(demo);
    linhaDemo->addStretch(1);
    auto* secaoProvedores = new DovaSection(nullptr, m_rodapeProvedores, m_entrar);
    secaoProvedores->adicionarLinha(provedores);
    pilha->addWidget(secaoProvedores);

    connect(m_modo, &SeletorSegmentado::escolhido, this, [this](const QString& valor) {
        // A click on the mode already chosen changes nothing.
        const bool criando = valor == valorCriar;
        if (criando == m_formulario.criando())
            return;
        // The form changes first, and its signal brings the texts and fields up to date. Then the
        // old message and both passwords go, since they belonged to the other mode; the e-mail is
        // kept because it is useful in both.
        m_formulario.definirCriando(criando);
        definirMensagem(std::nullopt, false);
        esquecerSenhas();
    });
    // textChanged also fires for changes made by code, unlike textEdited, so clearing the
    // passwords from esquecerSenhas turns the main button off without a further call.
    for (QLineEdit* campo : { m_email, m_senha, m_confirmacao })
        connect(campo, &QLineEdit::textChanged, this, &AccountSettingsPane::atualizar);
    // Return in a password field submits (and shows what is missing);
    // in the e-mail field it is the main button's default action.
    connect(m_senha, &QLineEdit::returnPressed, this, &AccountSettingsPane::enviar);
    // A password field calls enviar even while the button is disabled, so enviar has to repeat the
    // checks for empty fields, running work and sign-up problems instead of relying on the
    // button's state.
    connect(m_confirmacao, &QLineEdit::returnPressed, this, &AccountSettingsPane::enviar);
    connect(m_email, &QLineEdit::returnPressed, this, [this] {
        if (m_enviar->isEnabled())
            enviar();
    });
    connect(m_enviar, &QAbstractButton::clicked, this, &AccountSettingsPane::enviar);
    connect(m_apple, &QAbstractButton::clicked, this, [this] { entrar(Provedor::apple); });
    connect(m_google, &QAbstractButton::clicked, this, [this] { entrar(Provedor::google); });
}

// Builds the signed-in view as a new child of the pane and fills the QPointer members that the
// other methods test. The profile editor is the second item of the column, index 1, after the
// account section; seguirTrava and mostrarConectadoParaMedir put it back at that index, so a
// section added above it must change them too.
void AccountSettingsPane::montarConectado()
{
    auto* vista = new QWidget(this);
    vista->setObjectName(QStringLiteral("conta.conectado"));
    auto* pilha = new QVBoxLayout(vista);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(rowSpacing);

    auto* conta = new QWidget;
    auto* linha = new QHBoxLayout(conta);
    linha->setContentsMargins(0, 4, 0, 4);
    linha->setSpacing(12);
    linha->addWidget(new IconeConta(conta), 0, Qt::AlignVCenter);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    // Name and address are the server's: however long, they end in "…".
    auto* nome = new RotuloElidido(conta);
    nome->setObjectName(QStringLiteral("conta.nome"));
    nome->setFont(DovaFonte::fonte(15, QFont::DemiBold));
    tingir(*nome, textPrimary());
    auto* email = new RotuloElidido(conta);
    email->setObjectName(QStringLiteral("conta.emailConta"));
    email->setFont(DovaRow::subtitleFont());
    tingir(*email, textSecondary());
    textos->addWidget(nome);
    textos->addWidget(email);
    linha->addLayout(textos, 1);
    auto* sair = new DovaBotao(QStringLiteral("Sign Out"), DovaControlSize::small, conta);
    sair->setObjectName(QStringLiteral("conta.sair"));
    linha->addWidget(sair, 0, Qt::AlignVCenter);
    auto* secaoConta = new DovaSection(
        std::nullopt, QStringLiteral("Your portfolio syncs with Dova Carteira on iPhone."), vista);
    secaoConta->adicionarLinha(conta);
    pilha->addWidget(secaoConta);

    m_perfil = new PerfilEditavel(m_store, vista);
    pilha->addWidget(m_perfil);
    m_perfilAparte = false;
    m_exclusao = new ExcluirConta(m_store, m_bloqueio, vista);
    pilha->addWidget(m_exclusao);

    m_nomeConta = nome;
    m_emailConta = email;
    m_sair = sair;
    // The view is the context object of these two connections, so they end when it is deleted and
    // do not pile up as the account mode comes and goes.
    connect(&m_store, &CarteiraStore::perfilMudou, vista, [this] { mostrarConta(); });
    connect(&m_store, &CarteiraStore::emailMudou, vista, [this] { mostrarConta(); });
    connect(sair, &QAbstractButton::clicked, this, &AccountSettingsPane::sair);

    // Set before seguirTrava, which returns early without it. With the window already locked, that
    // call takes the new profile editor out at once, so the view starts with nothing of the
    // account.
    m_conectado = vista;
    layout()->addWidget(vista);
    seguirTrava();
}

// Fills both labels from the store and the lock, whichever of them changed. A missing profile, a
// missing name and an empty name all give "Signed in": a profile named "Ana" shows "Ana" unlocked
// and "Signed in" locked.
void AccountSettingsPane::mostrarConta()
{
    if (!m_nomeConta || !m_emailConta)
        return;
    // Locked, the view names no one: "Signed in" and no address.
    const std::optional<PerfilConta>& perfil = m_store.perfil();
    const bool temNome = !travada() && perfil && perfil->nome && !perfil->nome->isEmpty();
    m_nomeConta->setText(temNome ? *perfil->nome : QStringLiteral("Signed in"));
    m_emailConta->setText(travada() ? QString() : m_store.email().value_or(QString()));
}

void AccountSettingsPane::seguirTrava()
{
    // Comes before the early return, so the name and address follow the lock even when there is no
    // profile editor to move.
    mostrarConta();
    if (!m_perfil || !m_conectado)
        return;
    // The flag records where the editor is, so a repeated call in the same state does nothing: it
    // is taken out once per lock and put back once per unlock, with its typed text intact because
    // the widget itself is kept.
    if (travada() && !m_perfilAparte) {
        // Out of the view, not only hidden: a hidden field's text would
        // still be read out by assistive technology.
        m_perfilAparte = true;
        // Hidden before it loses its parent, because a widget without a parent is a window of its
        // own.
        m_perfil->hide();
        m_perfil->setParent(nullptr);
    } else if (!travada() && m_perfilAparte) {
        m_perfilAparte = false;
        static_cast<QVBoxLayout*>(m_conectado->layout())->insertWidget(1, m_perfil);
        // Changing a widget's parent leaves it hidden, so it needs an explicit show after going
        // back into the layout.
        m_perfil->show();
    }
}

void AccountSettingsPane::mostrarConectadoParaMedir()
{
    // montarConectado may itself set the editor aside when the window is locked, so the flag is
    // tested after this call and not before it.
    if (!m_conectado)
        montarConectado();
    // Measured whole, whatever the lock shows now.
    if (m_perfilAparte) {
        m_perfilAparte = false;
        static_cast<QVBoxLayout*>(m_conectado->layout())->insertWidget(1, m_perfil);
        m_perfil->show();
    }
    // The form would add its own height to the same column, so it has to be out of the layout
    // while the signed-in view is measured.
    m_entrar->hide();
    m_perfil->rodape()->show();
}

// Compares the store's mode with the view that exists, so calling it again in the same mode
// neither builds a second view nor drops the current one. Moving between signed out and the demo
// touches no view here, but atualizar still has to run for the demo row.
void AccountSettingsPane::aoMudarModo()
{
    const bool conta = m_store.modo() == CarteiraStore::Modo::conta;
    if (conta && !m_conectado)
        montarConectado();
    if (!conta && m_conectado) {
        // Made afresh next time: no dialog, typed word or error survives.
        QWidget* vista = m_conectado;
        // The member is cleared at once although the deletion is deferred, so a return to the
        // account mode before the event loop runs builds a new view. Deferring matters because the
        // mode can change while a signal from a widget inside this view is still being handled.
        m_conectado = nullptr;
        vista->hide();
        vista->deleteLater();
        // An editor set aside is no child of the view, so deleting the view does not reach it.
        // Clearing the flag also keeps the destructor from deleting it a second time.
        if (m_perfilAparte) {
            m_perfilAparte = false;
            m_perfil->deleteLater();
        }
    }
    m_entrar->setVisible(!conta);
    atualizar();
}

void AccountSettingsPane::aoMudarFormulario()
{
    const bool criando = m_formulario.criando();
    // The form holds the mode and the picker only mirrors it, so a change made in code, such as
    // the return to signing in after an account is created, also moves the picker. Its handler
    // ignores a value equal to the form's, so the two cannot chase each other.
    m_modo->definirAtual(criando ? valorCriar : valorEntrar);
    m_enviar->setText(criando ? QStringLiteral("Create Account") : QStringLiteral("Sign In"));
    // The two captions differ in length, so the layout is told to ask for the button's size again.
    m_enviar->updateGeometry();
    if (criando) {
        m_rodapeFormulario->setTextFormat(Qt::RichText);
        m_rodapeFormulario->setText(rodapeCriando());
    } else {
        m_rodapeFormulario->setTextFormat(Qt::PlainText);
        m_rodapeFormulario->setText(QStringLiteral(
            "Use the same account as Dova Carteira on iPhone: your portfolio syncs between both."));
    }
    m_confirmacao->setVisible(criando);
    m_dica->setVisible(criando);
    m_esqueci->setVisible(!criando);
    atualizar();
}

std::optional<QString> AccountSettingsPane::problemaCadastro(const QString& senha, const QString& confirmacao)
{
    // With a minimum of 8, "abcdefg" gives the length text whatever the confirmation says,
    // "abcdefgh" against "abcdefgi" gives the mismatch text, and "abcdefgh" typed twice gives no
    // problem. Two empty fields match but still fail on length.
    if (Texto::caracteres(senha) < minimoSenha)
        return textoMinimo();
    if (confirmacao != senha)
        return QStringLiteral("The passwords don’t match.");
    return std::nullopt;
}

std::optional<QString> AccountSettingsPane::problemaCadastro() const
{
    return problemaCadastro(m_senha->text(), m_confirmacao->text());
}

QString AccountSettingsPane::textoMinimo()
{
    return QStringLiteral("At least %1 characters.").arg(minimoSenha);
}

// Derives enabled states and visibility from the form, the fields, the provider, the store's mode
// and m_trabalhando, and keeps nothing of its own, so it can be called at any time after
// montarEntrar. Code that changes m_trabalhando must call it, because that flag has no signal.
void AccountSettingsPane::atualizar()
{
    const bool criando = m_formulario.criando();
    const bool problema = problemaCadastro().has_value();
    const bool preenchido = !m_email->text().isEmpty() && !m_senha->text().isEmpty();
    // Sign-up rules hold back only sign-up: with an e-mail and the password "abcdefg", Create
    // Account stays off, while Sign In is on, so an existing shorter password can still be tried.
    m_enviar->setEnabled(!m_trabalhando && preenchido && !(criando && problema));
    // An empty password is too short as well, but the hint turns to an error only once something
    // has been typed.
    m_dica->definirErro(problema && !m_senha->text().isEmpty());
    m_esqueci->setEnabled(!m_trabalhando);
    const bool comProvedor = m_provedor != nullptr;
    m_apple->setEnabled(!m_trabalhando && comProvedor);
    m_google->setEnabled(!m_trabalhando && comProvedor);
    m_indicador->setVisible(m_trabalhando);
    // The demo link shows only when signed out; in the demo itself the form is still visible, but
    // the link is not.
    m_rodapeProvedores->setVisible(m_store.modo() == CarteiraStore::Modo::semConta);
}

void AccountSettingsPane::definirMensagem(std::optional<QString> mensagem, bool erro)
{
    m_mensagem = std::move(mensagem);
    m_mensagemEhErro = erro;
    // Shows the member and not the parameter, which the move above has already given away.
    m_textoMensagem->mostrar(m_mensagem, erro);
}

// Does not check whether something is already running; each caller tests m_trabalhando first. A
// success message is set by the operation's own continuation, so the success path here leaves the
// message line alone.
void AccountSettingsPane::executar(const std::function<Tarefa<Vazio, FalhaConta>()>& operacao)
{
    // Flag, message and controls are set before the operation starts, because it may finish at
    // once. Clearing the message later could wipe what the operation had just reported.
    m_trabalhando = true;
    definirMensagem(std::nullopt, false);
    atualizar();
    operacao().entao(this, [this](const Resultado<Vazio, FalhaConta>& r) {
        if (!r && !r.erro().cancelada())
            definirMensagem(r.erro().descricao(), true);
        m_trabalhando = false;
        atualizar();
    });
}

// Sends the form in either mode. The fields are copied before the operation starts, so typing
// while it runs does not change what is sent or the address named in the confirmation message.
void AccountSettingsPane::enviar()
{
    // The e-mail is tested as typed: one of spaces passes and is trimmed below.
    if (m_email->text().isEmpty() || m_senha->text().isEmpty() || m_trabalhando)
        return;
    if (m_formulario.criando()) {
        if (const auto problema = problemaCadastro()) {
            definirMensagem(problema, true);
            return;
        }
        const QString email = Texto::aparado(m_email->text());
        const QString senha = m_senha->text();
        executar([this, email, senha] {
            return m_store.criarConta(email, senha).depois(this,
                [this, email](const Resultado<bool, FalhaConta>& r) -> Resultado<Vazio, FalhaConta> {
                    if (!r)
                        return falha(r.erro());
                    // Reached only on success; a failure returns earlier with the mode and
                    // passwords untouched, so the user can correct and retry. The e-mail stays in
                    // the field, ready for signing in.
                    esquecerSenhas();
                    m_formulario.definirCriando(false);
                    // The account exists, but its address must be confirmed
                    // before it can sign in.
                    if (!r.valor())
                        definirMensagem(QStringLiteral("We sent a link to ") + email
                                + QStringLiteral(". Confirm it and come back to sign in."),
                            false);
                    return Vazio {};
                });
        });
        return;
    }
    const QString email = m_email->text();
    const QString senha = m_senha->text();
    executar([this, email, senha] {
        return m_store.entrar(email, senha).depois(
            this, [this](const Resultado<Vazio, FalhaConta>& r) -> Resultado<Vazio, FalhaConta> {
                // A refused password stays in the field to be corrected; it goes only once it has
                // worked.
                if (r)
                    m_senha->clear();
                return r;
            });
    });
}

void AccountSettingsPane::esqueciSenha()
{
    if (m_trabalhando)
        return;
    if (m_email->text().isEmpty()) {
        definirMensagem(QStringLiteral("Type your email above first."), true);
        return;
    }
    const QString email = m_email->text();
    executar([this, email] {
        const auto enviado = [this](const Resultado<Vazio, FalhaConta>& r) -> Resultado<Vazio, FalhaConta> {
            // A failure passes through unchanged, and executar turns it into the error line.
            if (!r)
                return r;
            // The same words whether or not an account has this address.
            definirMensagem(QStringLiteral("If there’s an account for this email, a link to choose a new "
                                           "password is on its way."),
                false);
            return Vazio {};
        };
        ContaService* conta = m_store.conta();
        // Without an account service a finished, successful task takes the place of the request,
        // so the same continuation runs and the same words appear.
        const auto pedido = conta ? conta->recuperarSenha(email) : Tarefa<Vazio, FalhaConta>::pronta(Vazio {});
        return pedido.depois(this, enviado);
    });
}

void AccountSettingsPane::entrar(Provedor provedor)
{
    if (!m_provedor || m_trabalhando)
        return;
    EntrarComProvedor* fluxo = m_provedor;
    executar([this, fluxo, provedor] {
        // The sign-in starts before the dialog is considered, since a task that has already
        // finished leaves no browser step to wait for. The returned task still goes to executar,
        // which ends the working state.
        const auto tarefa = m_store.entrar(provedor, *fluxo);
        // While the browser has the sign-in, a dialog offers to open it
        // again or to cancel; cancelling shows nothing here.
        if (!tarefa.concluida())
            DialogoNavegador::acompanhar(*fluxo, provedor, window());
        return tarefa;
    });
}

// Runs outside executar, so m_trabalhando is not involved: the disabled button is the only guard
// against a second run, and every path that ends without the view going away has to enable it
// again.
void AccountSettingsPane::sair()
{
    if (!m_sair || !m_sair->isEnabled())
        return;
    // Off while it runs: a second click would end a session signed in meanwhile.
    m_sair->setEnabled(false);
    // A successful sign-out drops the signed-in view, and the button may be deleted before the
    // callback runs. The QPointer is null by then, and reativar does nothing.
    const QPointer<DovaBotao> botao = m_sair;
    const auto reativar = [botao] {
        if (botao)
            botao->setEnabled(true);
    };
    const auto seguir = [this, reativar] {
        m_store.sair().entao(this, [reativar](const Resultado<Vazio, Interrompida>&) { reativar(); });
    };
    // Being locked implies that m_bloqueio is not null, so the code below can use it without a
    // test. A refused or failed proof leaves the session as it was and only enables the button
    // again.
    if (!travada()) {
        seguir();
        return;
    }
    // Behind the lock, only the owner ends the session.
    m_bloqueio->provarDono(Bloqueio::motivoSair())
        .entao(this, [seguir, reativar](const Resultado<Vazio, FalhaAutenticacao>& r) {
            if (r)
                seguir();
            else
                reativar();
        });
}

void AccountSettingsPane::esquecerSenhas()
{
    m_senha->clear();
    m_confirmacao->clear();
}

void AccountSettingsPane::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The passwords are forgotten whenever the window they were typed in hides.
    QWidget* janela = window();
    // The pane can be moved to another window between two shows, so the window is looked up each
    // time and the filter follows it. Comparing first keeps a repeated show from doing the work
    // again.
    if (janela != m_janelaVigiada) {
        if (m_janelaVigiada)
            m_janelaVigiada->removeEventFilter(this);
        m_janelaVigiada = janela;
        if (janela && janela != this)
            janela->installEventFilter(this);
    }
}

bool AccountSettingsPane::eventFilter(QObject* objeto, QEvent* evento)
{
    // The window is watched and not the pane, so hiding the pane alone, with its window still
    // open, keeps what was typed. The event is only observed and goes on to the base class.
    if (objeto == m_janelaVigiada && evento->type() == QEvent::Hide)
        esquecerSenhas();
    return QWidget::eventFilter(objeto, evento);
}
