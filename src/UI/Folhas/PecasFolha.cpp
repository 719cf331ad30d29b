/*
 * Builds the parts the form sheets are put together from: plain factory functions, whose widgets
 * belong to the parent passed in, and small composite widgets. `SecaoForm` stacks rows on a
 * surface it paints itself through an event filter, and takes over the controls handed to it.
 * `CampoData` and `GrupoRadio` report what the user changes but stay silent when code sets their
 * value, so a sheet can write its state into them without hearing it back.
 */
#include "Folhas/PecasFolha.h"

#include "Base/Fuso.h"
#include "Componentes/IconeSimbolo.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CorSemantica.h"
#include "Tema/Tipo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace PecasFolha {

// The format is fixed before the text is set, so a text such as "<b>x</b>" appears literally
// instead of being taken for markup.
QLabel* rotulo(const QString& texto, const QFont& fonte, bool secundario, QWidget* pai)
{
    auto* r = new QLabel(pai);
    r->setTextFormat(Qt::PlainText);
    r->setText(texto);
    r->setFont(fonte);
    if (secundario)
        r->setForegroundRole(QPalette::PlaceholderText);
    return r;
}

// The explicit minimum of 1 by 1 replaces the label's own minimum hint; without it a long word
// could force the whole column wider. Height-for-width lets a layout ask how tall the text gets
// once wrapped.
void quebrar(QLabel* rotulo)
{
    rotulo->setWordWrap(true);
    QSizePolicy politica = rotulo->sizePolicy();
    politica.setHeightForWidth(true);
    rotulo->setSizePolicy(politica);
    rotulo->setMinimumSize(1, 1);
}

QProgressBar* indicador(const QString& nomeAcessivel, QWidget* pai)
{
    auto* p = new QProgressBar(pai);
    // An empty range makes Qt show a busy bar without a percentage.
    p->setRange(0, 0);
    p->setTextVisible(false);
    p->setFixedSize(28, 6);
    p->setAccessibleName(nomeAcessivel);
    return p;
}

QLineEdit* campoTexto(const QString& nome, const QString& exemplo, QWidget* pai)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setPlaceholderText(exemplo);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFont(Tipo::base());
    return c;
}

// Each pair is (value, text): the text is what the list shows, the value goes into the item's
// data, where `escolherValor` looks it up.
QComboBox* escolha(const QString& nome, const QList<std::pair<QString, QString>>& itens, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setFont(Tipo::base());
    // A value kept from the server may be any length: the box takes the
    // sheet's room, not its longest item's width, and elides what is longer.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(20);
    for (const auto& [valor, texto] : itens)
        c->addItem(texto, valor);
    return c;
}

// Selects by value and adds a value the list lacks as its own text. With "A" and "B" listed,
// asking for "C" finds -1, appends it and selects index 3 - 1 = 2; asking again finds it there and
// adds nothing. The box's signals are not blocked, so listeners hear the change.
void escolherValor(QComboBox* caixa, const QString& valor)
{
    int i = caixa->findData(valor);
    if (i < 0) {
        caixa->addItem(valor, valor);
        i = caixa->count() - 1;
        // The box may elide this text, so the tooltip carries it in full.
        caixa->setItemData(i, valor, Qt::ToolTipRole);
    }
    if (caixa->currentIndex() != i)
        caixa->setCurrentIndex(i);
}

} // namespace PecasFolha

// ---- RotuloCor

RotuloCor::RotuloCor(const QString& texto, const CorAdaptativa& cor, QWidget* pai) : QLabel(pai), m_cor(cor)
{
    setTextFormat(Qt::PlainText);
    setText(texto);
    CorSemantica::definir(*this, m_cor);
}

void RotuloCor::definirCor(const CorAdaptativa& cor)
{
    if (m_cor == cor)
        return;
    m_cor = cor;
    CorSemantica::definir(*this, m_cor);
}

// ---- LinhaSimbolo

LinhaSimbolo::LinhaSimbolo(const QString& simbolo, const QString& texto, const QFont& fonte,
    std::optional<CorAdaptativa> cor, QWidget* pai)
    : QWidget(pai)
{
    // Without a colour the text falls back to the secondary style, and the symbol gets the same
    // empty colour.
    if (cor)
        m_texto = new RotuloCor(texto, *cor, this);
    else
        m_texto = PecasFolha::rotulo(texto, fonte, true, this);
    m_texto->setFont(fonte);
    montar(simbolo, QFontMetricsF(fonte).height(), cor);
}

// Colours the symbol alone; the text keeps the normal text colour.
LinhaSimbolo::LinhaSimbolo(const QString& simbolo, const CorAdaptativa& corSimbolo, const QString& texto,
    const QFont& fonte, QWidget* pai)
    : QWidget(pai)
{
    m_texto = PecasFolha::rotulo(texto, fonte, false, this);
    montar(simbolo, QFontMetricsF(fonte).height(), corSimbolo);
}

// Needs `m_texto` to exist already, so both constructors create it first. It installs the widget's
// layout and must run once.
void LinhaSimbolo::montar(const QString& simbolo, double lado, std::optional<CorAdaptativa> corSimbolo)
{
    PecasFolha::quebrar(m_texto);
    m_texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapped text: its height follows the width it gets.
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    m_texto->setSizePolicy(politica);
    auto* icone = new IconeSimbolo(simbolo, lado, corSimbolo, this);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(6);
    linha->addWidget(icone, 0, Qt::AlignTop);
    linha->addWidget(m_texto, 1);
}

QString LinhaSimbolo::texto() const
{
    return m_texto->text();
}

void LinhaSimbolo::definirTexto(const QString& texto)
{
    if (m_texto->text() != texto)
        m_texto->setText(texto);
}

// ---- SecaoForm

namespace {

constexpr int raioSecaoForm = 10;

} // namespace

SecaoForm::SecaoForm(QWidget* pai) : QWidget(pai)
{
    // The surface is a child of its own so that the painted card ends above the footer.
    m_superficie = new QWidget(this);
    m_superficie->installEventFilter(this);
    m_linhas = new QVBoxLayout(m_superficie);
    m_linhas->setContentsMargins(0, 0, 0, 0);
    m_linhas->setSpacing(0);

    m_rodape = PecasFolha::rotulo(QString(), Tipo::legenda(), true, this);
    PecasFolha::quebrar(m_rodape);
    m_rodape->setContentsMargins(10, 0, 10, 0);
    m_rodape->hide();

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(m_superficie);
    coluna->addWidget(m_rodape);
}

// The row becomes the control's parent and so its owner. The row is returned so that the caller
// can show or hide label and control together.
QWidget* SecaoForm::linha(const QString& rotulo, QWidget* controle)
{
    auto* l = new QWidget(m_superficie);
    auto* h = new QHBoxLayout(l);
    h->setContentsMargins(12, 7, 12, 7);
    h->setSpacing(12);
    auto* r = PecasFolha::rotulo(rotulo, Tipo::base(), false, l);
    r->setObjectName(QStringLiteral("rotulo"));
    r->setBuddy(controle);
    controle->setParent(l);
    h->addWidget(r, 0, Qt::AlignVCenter);
    // A control whose policy has the expand flag fills the rest of the row; another keeps its size
    // and is pushed to the right edge by the stretch.
    if (controle->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) {
        h->addWidget(controle, 1);
    } else {
        h->addStretch(1);
        h->addWidget(controle, 0, Qt::AlignVCenter);
    }
    if (controle->accessibleName().isEmpty())
        controle->setAccessibleName(rotulo);
    // A composite field (the date) is reached through its focus proxy,
    // which is what a screen reader names.
    if (QWidget* proxy = controle->focusProxy(); proxy && proxy->accessibleName().isEmpty())
        proxy->setAccessibleName(controle->accessibleName());
    // The filter on the row is what lets `eventFilter` notice it being shown or hidden.
    l->installEventFilter(this);
    m_linhas->addWidget(l);
    // The labels share one column, so the fields beside them line up.
    m_rotulos.append(r);
    // Measured again over all labels on each addition: after widths 40 and 70, a third of 55
    // leaves all three at 70, while one of 90 widens the earlier ones too. Labels of hidden rows
    // count as well.
    int largura = 0;
    for (QLabel* cada : std::as_const(m_rotulos))
        largura = std::max(largura, cada->sizeHint().width());
    for (QLabel* cada : std::as_const(m_rotulos))
        cada->setMinimumWidth(largura);
    return l;
}

// A row without a label takes no part in the shared label column.
QWidget* SecaoForm::linha(QWidget* conteudo)
{
    auto* l = new QWidget(m_superficie);
    auto* h = new QHBoxLayout(l);
    h->setContentsMargins(12, 8, 12, 8);
    conteudo->setParent(l);
    h->addWidget(conteudo, 1);
    l->installEventFilter(this);
    m_linhas->addWidget(l);
    return l;
}

// The search stops at direct children, so a label of the same name deeper inside the control is
// not mistaken for the row's own. A null row gives null.
QLabel* SecaoForm::rotuloDe(QWidget* linha)
{
    return linha ? linha->findChild<QLabel*>(QStringLiteral("rotulo"), Qt::FindDirectChildrenOnly) : nullptr;
}

void SecaoForm::definirRodape(const std::optional<QString>& texto, bool monoespacado)
{
    QFont fonte = Tipo::legenda();
    if (monoespacado) {
        const QFont legenda = fonte;
        fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The fixed font takes the caption's size. Qt reports a pixel size of -1 for a font sized
        // in points, so the caption has to be sized in pixels.
        fonte.setPixelSize(legenda.pixelSize());
    }
    m_rodape->setFont(fonte);
    m_rodape->setText(texto.value_or(QString()));
    m_rodape->setVisible(texto.has_value());
}

bool SecaoForm::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == m_superficie && evento->type() == QEvent::Paint) {
        pintarSuperficie();
        // Stops the surface's own paint handling; the rows are child widgets and still paint
        // themselves on top.
        return true;
    }
    // A row shown or hidden moves the lines between rows.
    if (alvo != m_superficie && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide))
        m_superficie->update();
    return QWidget::eventFilter(alvo, evento);
}

// Must run while the surface handles its paint event, since a widget can't be painted on at other
// times.
void SecaoForm::pintarSuperficie()
{
    QPainter p(m_superficie);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& paleta = m_superficie->palette();
    const bool escuro = ehAparenciaEscura(paleta);
    // A pen of width 1 is centred on its path: on a surface 200 wide the path runs from 0.5 to
    // 199.5, so the border stays inside instead of being cut in half.
    const QRectF area = QRectF(m_superficie->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(CarteiraTheme::bordaCartao().em(paleta), 1));
    p.setBrush(escuro ? CarteiraTheme::cartaoInterno().em(paleta) : CarteiraTheme::cartao().em(paleta));
    p.drawRoundedRect(area, raioSecaoForm, raioSecaoForm);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(CarteiraTheme::divisorLinha().em(paleta), 1));
    // A divider goes above every shown row but the first shown one: with rows A (hidden), B and C,
    // the one line is at the top of C.
    bool primeira = true;
    for (int i = 0; i < m_linhas->count(); ++i) {
        QWidget* w = m_linhas->itemAt(i)->widget();
        if (!w || w->isHidden())
            continue;
        if (!primeira)
            p.drawLine(12, w->y(), m_superficie->width() - 1, w->y());
        primeira = false;
    }
}

// ---- CampoData

CampoData::CampoData(QWidget* pai) : QWidget(pai)
{
    m_editor = new QDateEdit(this);
    m_editor->setCalendarPopup(true);
    m_editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_editor->setTimeSpec(Qt::LocalTime);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(m_editor);
    // Focus given to the field lands in the editor, and `SecaoForm::linha` follows this proxy to
    // name it.
    setFocusProxy(m_editor);
    // `dateChanged` fires for changes by code too; `m_programa` tells them apart, which works
    // because the signal arrives before the setter returns.
    connect(m_editor, &QDateEdit::dateChanged, this, [this](QDate dia) {
        if (!m_programa)
            Q_EMIT editada(dia);
    });
}

QDate CampoData::dia() const
{
    return m_editor->date();
}

void CampoData::definirDia(QDate dia)
{
    m_programa = true;
    m_editor->setDate(dia);
    m_programa = false;
}

// Lowering the maximum can move the day: with the 20th chosen and a maximum of the 15th, the
// editor goes to the 15th. No `editada` is emitted for that, so the caller has to read `dia`
// again.
void CampoData::definirMaximo(std::optional<QDate> maximo)
{
    m_programa = true;
    if (maximo)
        m_editor->setMaximumDate(*maximo);
    else
        m_editor->clearMaximumDate();
    m_programa = false;
}

QDateTime CampoData::instante(QDate dia)
{
    return Fuso::inicioDoDia(dia);
}

// ---- GrupoRadio

GrupoRadio::GrupoRadio(const QString& rotulo, const QStringList& opcoes, QWidget* pai) : QWidget(pai)
{
    setAccessibleName(rotulo);
    m_grupo = new QButtonGroup(this);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(14);
    h->addWidget(PecasFolha::rotulo(rotulo, Tipo::base(), false, this));
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes.at(i), this);
        b->setFont(Tipo::base());
        // The id is the option's position, so `checkedId` is directly the index, or -1 when there
        // are no options.
        m_grupo->addButton(b, i);
        h->addWidget(b);
    }
    h->addStretch(1);
    if (!opcoes.isEmpty())
        m_grupo->button(0)->setChecked(true);
    // `idClicked` comes from clicks and not from `setChecked`, so `definirIndice` emits nothing.
    // Clicking the option already chosen does emit again.
    connect(m_grupo, &QButtonGroup::idClicked, this, &GrupoRadio::escolhido);
}

int GrupoRadio::indice() const
{
    return m_grupo->checkedId();
}

// An index without a button is ignored and the present choice stays.
void GrupoRadio::definirIndice(int indice)
{
    if (QAbstractButton* b = m_grupo->button(indice))
        b->setChecked(true);
}

QList<QAbstractButton*> GrupoRadio::botoes() const
{
    return m_grupo->buttons();
}
