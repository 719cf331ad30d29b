/*
 * Lays out the signed-out screen on a fixed dark background: the animated mark on one side, and
 * text, sign-in buttons and links on the other. Provider buttons go through one sign-in routine,
 * which locks the buttons, starts the store's task, shows the browser dialog if the task is still
 * pending, and unlocks when it ends. The email button and the create link only open the account
 * form, and the demo link switches the store. The working flag and the error text are each changed
 * through one setter that also updates the widgets showing them.
 */
#include "Entrada/TelaSemConta.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Conta/DialogoNavegador.h"
#include "Entrada/MarcaD.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/TemaAplicacao.h"
#include "Tema/Tipo.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The fixed colours of the screen (it is always dark).
QColor acaoEscuro()
{
    // Takes the dark variant directly instead of resolving it from a palette, because the screen
    // stays dark in a light window.
    return CarteiraTheme::acaoTexto().escuro;
}
QColor acaoClaro()
{
    return CarteiraTheme::acaoTexto().claro;
}

// One full-width sign-in button: symbol and title on a rounded rectangle.
class BotaoEntrada final : public QAbstractButton {
public:
    BotaoEntrada(const QString& titulo, QString simbolo, QColor fundo, QColor tinta, bool borda, QWidget* pai)
        : QAbstractButton(pai), m_simbolo(std::move(simbolo)), m_fundo(std::move(fundo)),
          m_tinta(std::move(tinta)), m_borda(borda)
    {
        setText(titulo);
        setAccessibleName(titulo);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    }

    // Symbol 14, gap 8, the text, and 32 of side padding: a text 100 wide asks for 154 × 40. The
    // width is only a hint, as the size policy lets the button expand.
    QSize sizeHint() const override { return { 14 + 8 + fontMetrics().horizontalAdvance(text()) + 32, 40 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The disabled look wins over the pressed one. The opacity applies to all that follows,
        // including the symbol and the text.
        if (!isEnabled())
            p.setOpacity(0.45);
        else if (isDown())
            p.setOpacity(0.8);
        const QRectF area = QRectF(rect());
        QPainterPath forma;
        forma.addRoundedRect(area, 10, 10);
        p.fillPath(forma, m_fundo);
        if (m_borda) {
            p.setPen(QPen(corHex(0xFFFFFF, 51 / 255.0), 1));
            // A pen is centred on its path, so insetting by half its width keeps the whole line
            // inside the button. The radius shrinks by the same amount to stay parallel to the
            // edge.
            p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);
        }
        if (DovaButtonStyle::focoVisivel(*this)) {
            // The ring is 2 wide, hence an inset of 1 and a radius of 9 by the same reasoning as
            // the border.
            p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
            p.drawRoundedRect(area.adjusted(1, 1, -1, -1), 9, 9);
        }
        // Centres symbol, gap and text as one group. In a button 320 wide with a text of 120, the
        // group is 142, so the symbol starts at 89 and the text at 111.
        const QFontMetricsF fm(font());
        const double largura = 14 + 8 + fm.horizontalAdvance(text());
        const double x = (area.width() - largura) / 2;
        DovaSymbol::desenhar(p, m_simbolo, m_tinta, QRectF(x, (area.height() - 14) / 2, 14, 14));
        p.setPen(m_tinta);
        p.setFont(font());
        p.drawText(QRectF(x + 22, 0, area.width() - x - 22, area.height()), Qt::AlignVCenter | Qt::AlignLeft,
            text());
    }

private:
    QString m_simbolo;
    QColor m_fundo;
    QColor m_tinta;
    bool m_borda;
};

// A text link.
class LinkTexto final : public QAbstractButton {
public:
    LinkTexto(const QString& titulo, QWidget* pai) : QAbstractButton(pai)
    {
        setText(titulo);
        setAccessibleName(titulo);
        setAccessibleDescription(QStringLiteral("Link"));
        setCursor(Qt::PointingHandCursor);
        setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // The 2 extra pixels leave a little room around the text, which is painted into the full
        // rectangle.
        return { fm.horizontalAdvance(text()) + 2, fm.height() + 2 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(acaoEscuro());
        if (isDown())
            p.setOpacity(0.7);
        QFont f = font();
        // The underline marks both hover and visible keyboard focus, as the link draws no focus
        // ring.
        f.setUnderline(DovaButtonStyle::focoVisivel(*this) || underMouse());
        p.setFont(f);
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    void enterEvent(QEnterEvent* e) override
    {
        QAbstractButton::enterEvent(e);
        // Repaints so that the underline, which depends on the pointer being over the link,
        // appears on entry; the leave handler removes it the same way.
        update();
    }
    void leaveEvent(QEvent* e) override
    {
        QAbstractButton::leaveEvent(e);
        update();
    }
};

// Gives the label its colour through a palette of its own, so it does not follow the text colour
// of the parent. Wrapping is on because the column has a fixed width.
QLabel* rotulo(const QString& texto, const QFont& fonte, const QColor& cor, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setFont(fonte);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    l->setWordWrap(true);
    return l;
}

} // namespace

TelaSemConta::TelaSemConta(CarteiraStore& store, EntradaConta entrada, const AjustesDesktop& desktop,
    SinaisPalco sinais, QWidget* pai)
    : QWidget(pai), m_store(store), m_entrada(std::move(entrada))
{
    setObjectName(QStringLiteral("carteira.semConta"));
    // Dark whatever the window's appearance; everything within is on the stage.
    setPalette(TemaAplicacao::paleta(true));
    setAutoFillBackground(false);
    sinais = sinais.noPalco();

    m_marca = new MarcaD(sinais.fitaPronta, desktop, this);
    m_marca->setObjectName(QStringLiteral("entrada.marca"));
    m_marca->setFixedSize(180, 180);

    auto* texto = new QWidget(this);
    texto->setFixedWidth(360);
    auto* coluna = new QVBoxLayout(texto);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(14);

    QFont fonteOlho = Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::bold);
    fonteOlho.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    coluna->addWidget(rotulo(QStringLiteral("WELCOME TO DOVA CARTEIRA"), fonteOlho, acaoEscuro(), texto));

    QFont fonteTitulo = Tipo::fonte(Tipo::Estilo::titulo);
    fonteTitulo.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
    auto* titulo
        = rotulo(QStringLiteral("Your whole portfolio, <span style=\"color:%1\">in one place.</span>")
                     .arg(corHex(0x1ED9A8).name()),
            fonteTitulo, CarteiraTheme::palcoTinta(), texto);
    // Rich text is needed for the coloured span in the title.
    titulo->setTextFormat(Qt::RichText);
    // Gives screen readers the sentence without its markup.
    titulo->setAccessibleName(QStringLiteral("Your whole portfolio, in one place."));
    coluna->addWidget(titulo);

    const QFont fonteSub = Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::regular);
    const double linha = QFontMetricsF(fonteSub).lineSpacing();
    // Rich text takes line height as a percentage, so 4 extra pixels per line are converted: a
    // line spacing of 20 gives 100 × 24 / 20 = 120%.
    const int proporcao = int(std::lround(100 * (linha + 4) / linha));
    auto* subtitulo
        = rotulo(QStringLiteral("<p style=\"line-height:%1%\">Net worth, dividends and news about your "
                                "assets. Free, on iPhone and on this computer.</p>")
                     .arg(proporcao),
            fonteSub, CarteiraTheme::palcoMudo(), texto);
    subtitulo->setTextFormat(Qt::RichText);
    coluna->addWidget(subtitulo);

    auto* botoes = new QVBoxLayout;
    botoes->setContentsMargins(0, 10, 0, 0);
    botoes->setSpacing(10);
    const auto continuar = [](Provedor p) { return QStringLiteral("Continue with %1").arg(nomeExibido(p)); };
    auto* apple = new BotaoEntrada(continuar(Provedor::apple), QStringLiteral("apple.logo"),
        CarteiraTheme::palcoTinta(), corHex(0x0A1426), false, texto);
    apple->setObjectName(QStringLiteral("entrada.apple"));
    auto* google = new BotaoEntrada(continuar(Provedor::google), QStringLiteral("globe"),
        corHex(0xFFFFFF, 20 / 255.0), CarteiraTheme::palcoTinta(), true, texto);
    google->setObjectName(QStringLiteral("entrada.google"));
    auto* email = new BotaoEntrada(QStringLiteral("Sign In with Email"), QStringLiteral("envelope"),
        acaoClaro(), CarteiraTheme::botaoTinta(), false, texto);
    email->setObjectName(QStringLiteral("entrada.email"));
    // The order matters beyond the layout: the setter for the working state treats index 2 as the
    // email button, which needs no provider.
    for (QAbstractButton* b : { static_cast<QAbstractButton*>(apple), static_cast<QAbstractButton*>(google),
             static_cast<QAbstractButton*>(email) }) {
        botoes->addWidget(b);
        m_botoes.append(b);
    }
    coluna->addLayout(botoes);

    auto* links = new QHBoxLayout;
    links->setContentsMargins(0, 2, 0, 0);
    links->setSpacing(18);
    auto* criar = new LinkTexto(QStringLiteral("Create Account…"), texto);
    criar->setObjectName(QStringLiteral("entrada.criarConta"));
    auto* demo = new LinkTexto(QStringLiteral("See with sample data"), texto);
    demo->setObjectName(QStringLiteral("entrada.demo"));
    m_indicador = new QProgressBar(texto);
    m_indicador->setObjectName(QStringLiteral("entrada.indicador"));
    // An empty range turns a QProgressBar into a busy indicator, as the sign-in has no measurable
    // progress.
    m_indicador->setRange(0, 0);
    m_indicador->setTextVisible(false);
    m_indicador->setFixedSize(28, 6);
    m_indicador->setAccessibleName(QStringLiteral("Signing in"));
    m_indicador->hide();
    links->addWidget(criar);
    links->addWidget(demo);
    links->addWidget(m_indicador, 0, Qt::AlignVCenter);
    links->addStretch(1);
    coluna->addLayout(links);

    m_textoErro = rotulo(QString(), Tipo::rotulo(), CarteiraTheme::perdaPalco(), texto);
    m_textoErro->setObjectName(QStringLiteral("entrada.erro"));
    // Shows a failure's description literally, even if it contains characters that look like
    // markup.
    m_textoErro->setTextFormat(Qt::PlainText);
    m_textoErro->hide();
    coluna->addWidget(m_textoErro);

    auto* linhaPrincipal = new QHBoxLayout;
    linhaPrincipal->setContentsMargins(40, 0, 40, 0);
    linhaPrincipal->setSpacing(56);
    linhaPrincipal->addStretch(1);
    linhaPrincipal->addWidget(m_marca, 0, Qt::AlignVCenter);
    linhaPrincipal->addWidget(texto, 0, Qt::AlignVCenter);
    linhaPrincipal->addStretch(1);
    // Equal stretches above and below centre the row vertically, as those at its ends do
    // horizontally.
    auto* externo = new QVBoxLayout(this);
    externo->addStretch(1);
    externo->addLayout(linhaPrincipal);
    externo->addStretch(1);

    // Without a provider flow the Apple and Google buttons stay disabled, while email, account
    // creation and the demo still work.
    const bool comProvedor = m_entrada.provedor != nullptr;
    apple->setEnabled(comProvedor);
    google->setEnabled(comProvedor);
    connect(apple, &QAbstractButton::clicked, this, [this] { entrar(Provedor::apple); });
    connect(google, &QAbstractButton::clicked, this, [this] { entrar(Provedor::google); });
    connect(email, &QAbstractButton::clicked, this, [this] { m_entrada.abrirFormulario(false); });
    connect(criar, &QAbstractButton::clicked, this, [this] { m_entrada.abrirFormulario(true); });
    connect(demo, &QAbstractButton::clicked, this, [this] { m_store.verDemonstracao(); });
}

// Runs one provider sign-in from click to result. The outcome is handled here only as far as the
// error and the busy state; a success changes nothing else on this screen.
void TelaSemConta::entrar(Provedor provedor)
{
    EntrarComProvedor* fluxo = m_entrada.provedor;
    // Stops a second sign-in from starting while one is in progress, whatever way the call came.
    if (!fluxo || m_trabalhando)
        return;
    // Locks the buttons and clears the last error before the task starts, so a task that ends at
    // once cannot have its outcome overwritten by these two lines.
    definirTrabalhando(true);
    definirErro(std::nullopt);
    const auto tarefa = m_store.entrar(provedor, *fluxo);
    // While the browser has the sign-in, the "continue in your browser"
    // dialog offers to open it again or to cancel.
    if (!tarefa.concluida())
        DialogoNavegador::acompanhar(*fluxo, provedor, window());
    // The screen is the callback's context object. A cancelled sign-in is the user's own choice,
    // so it unlocks the buttons without showing an error.
    tarefa.entao(this, [this](const Resultado<Vazio, FalhaConta>& r) {
        if (!r && !r.erro().cancelada())
            definirErro(r.erro().descricao());
        definirTrabalhando(false);
    });
}

void TelaSemConta::definirTrabalhando(bool trabalhando)
{
    m_trabalhando = trabalhando;
    const bool comProvedor = m_entrada.provedor != nullptr;
    // Each button returns to what its own condition allows, not simply to enabled: with no
    // provider flow, only the email button at index 2 comes back.
    for (qsizetype i = 0; i < m_botoes.size(); ++i)
        m_botoes.at(i)->setEnabled(!trabalhando && (i == 2 || comProvedor));
    m_indicador->setVisible(trabalhando);
}

// Passing no value clears the text and hides the label, so that an absent error takes no room in
// the column.
void TelaSemConta::definirErro(std::optional<QString> erro)
{
    m_erro = std::move(erro);
    m_textoErro->setText(m_erro.value_or(QString()));
    m_textoErro->setVisible(m_erro.has_value());
}

void TelaSemConta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPointF centro(0.7 * width(), 0.3 * height());
    // The radius is a fixed 700 pixels, whatever the window's size. In a window of 1000 × 700 the
    // centre is at (700, 210), and anything farther than 700 from it gets the plain outer colour.
    QRadialGradient fundo(centro, 700);
    fundo.setColorAt(0, corHex(0x12264A));
    fundo.setColorAt(1, corHex(0x0A1426));
    p.fillRect(rect(), fundo);
}
