/*
 * Builds the support pane from direct contact links, a message form and document links, and sends
 * the form's text through the store's current service. Edits to the message and mode changes in
 * the store lead to atualizar(), which derives the counter, the button, the busy indicator and the
 * footer from the current state. One limit serves the editor, the counter and the validity check.
 * Sending raises a flag, refreshes the form, and lowers the flag again when the result arrives.
 */
#include "Ajustes/SupportSettingsPane.h"

#include "Ajustes/ContatoSuporte.h"
#include "Ajustes/DocumentosCarteira.h"
#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaPicker.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Ajustes/PecasAjustes.h"
#include "Base/Texto.h"
#include "Store/CarteiraStore.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>

using namespace DovaSettingsMetrics;

namespace {

// The message editor holds at most `limite` user-perceived characters: what
// is typed, pasted, dropped or composed beyond them is left out before it
// reaches the document (a long paste would otherwise be laid out whole, one
// line of a megabyte taking a minute).
class EditorLimitado final : public QPlainTextEdit {
public:
    EditorLimitado(qsizetype limite, QWidget* pai) : QPlainTextEdit(pai), m_limite(limite) { }

protected:
    void insertFromMimeData(const QMimeData* fonte) override
    {
        // Data without text has nothing to count, so the base class decides what to do with it.
        if (!fonte || !fonte->hasText()) {
            QPlainTextEdit::insertFromMimeData(fonte);
            return;
        }
        // Carries nothing but the shortened text into the base insertion, which replaces the
        // selection; that is why espaco() counts the selected text as free.
        QMimeData cabe;
        cabe.setText(Texto::primeiros(fonte->text(), espaco()));
        QPlainTextEdit::insertFromMimeData(&cabe);
    }

    void keyPressEvent(QKeyEvent* evento) override
    {
        const QString texto = evento->text();
        // Return is recognised by key because its text is a control character and would fail the
        // isPrint() test below, yet it adds a character to the message.
        const bool quebra = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
        const bool atalho = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Arrows, Backspace and shortcuts do not count as writing, so a full editor can still be
        // navigated, shortened and copied from.
        const bool escreve = !atalho && (quebra || (!texto.isEmpty() && texto.front().isPrint()));
        if (escreve && espaco() < 1) {
            // Accepting the swallowed key keeps it from travelling on to the parent widget. With
            // text selected there is room again, so typing over a selection works even at the
            // limit.
            evento->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(evento);
    }

    void inputMethodEvent(QInputMethodEvent* evento) override
    {
        const QString texto = evento->commitString();
        const qsizetype cabe = espaco();
        // Text still being composed passes unmeasured; the limit applies when the input method
        // commits it.
        if (texto.isEmpty() || Texto::caracteres(texto) <= cabe) {
            QPlainTextEdit::inputMethodEvent(evento);
            return;
        }
        // Rebuilds the event with the same composition text and replacement range but a shorter
        // commit. With room for 2, a commit of 3 characters inserts the first 2.
        QInputMethodEvent cortado(evento->preeditString(), evento->attributes());
        cortado.setCommitString(
            Texto::primeiros(texto, cabe), evento->replacementStart(), evento->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cortado);
    }

private:
    // Room left for what replaces the selection.
    qsizetype espaco() const
    {
        // With a limit of 2000, 1990 characters in the editor and 5 of them selected, 1985 count
        // as used and 15 may come in.
        const qsizetype usados
            = Texto::caracteres(toPlainText()) - Texto::caracteres(textCursor().selection().toPlainText());
        // Text set from code does not pass through the overrides above and may exceed the limit;
        // the room is then zero, not negative.
        return std::max<qsizetype>(0, m_limite - usados);
    }

    qsizetype m_limite;
};

} // namespace

bool SupportSettingsPane::mensagemValida(const QString& mensagem)
{
    // Measures the trimmed text, unlike the counter: 2000 letters followed by a line break count
    // as 2000 here and as 2001 there.
    const QString aparada = mensagem.trimmed();
    return !aparada.isEmpty() && Texto::caracteres(aparada) <= limite;
}

QString SupportSettingsPane::contador(const QString& mensagem)
{
    return QString::number(Texto::caracteres(mensagem)) + u'/' + QString::number(limite);
}

QString SupportSettingsPane::detalhe(const QUrl& endereco)
{
    // The encoded forms keep percent escapes in the path and show an international host name in
    // its ASCII form.
    return endereco.host(QUrl::FullyEncoded) + endereco.path(QUrl::FullyEncoded);
}

SupportSettingsPane::SupportSettingsPane(CarteiraStore& store, DovaAbridor abrir, QWidget* pai)
    : QWidget(pai), m_store(store)
{
    setObjectName(QStringLiteral("ajustes.suporte"));
    auto* pilha = new QVBoxLayout(this);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(12);

    // Creates a row and records it in m_links, whose order is therefore the order of these calls.
    // The callback is captured by value, so the rows do not depend on the constructor's parameter
    // staying alive.
    const auto link = [this, abrir](const QString& titulo, const QString& simbolo, const QUrl& endereco,
                          const QString& detalheLink, std::optional<QString> prazo) {
        auto* linha = new LinhaLink(titulo, simbolo, endereco, detalheLink, std::move(prazo), abrir);
        // The symbol completes the object name, so two rows with the same symbol could not be told
        // apart by name.
        linha->setObjectName(QStringLiteral("suporte.link.") + simbolo);
        m_links.append(linha);
        return linha;
    };

    auto* direto = new DovaSection(QStringLiteral("Talk to us directly"), std::nullopt, this);
    direto->adicionarLinha(link(QStringLiteral("WhatsApp"), QStringLiteral("message"), ContatoSuporte::whatsapp(),
        ContatoSuporte::telefone(), QStringLiteral("quick reply")));
    direto->adicionarLinha(link(QStringLiteral("Email"), QStringLiteral("envelope"), ContatoSuporte::mailto(),
        ContatoSuporte::email(), QStringLiteral("within 24 h")));
    pilha->addWidget(direto);

    // The form.
    auto* formulario = new QWidget;
    auto* coluna = new QVBoxLayout(formulario);
    coluna->setContentsMargins(0, 4, 0, 4);
    coluna->setSpacing(10);

    QList<DovaPicker::Opcao> assuntos;
    // The raw value identifies the option and the label is what is read; enviar() turns the
    // selected raw value back into a subject.
    for (AssuntoContato a : AssuntoContato::todos())
        assuntos.append({ a.rawValue(), a.rotulo() });
    m_assunto = new DovaPicker(assuntos, AssuntoContato(AssuntoContato::duvida).rawValue(), formulario);
    m_assunto->setObjectName(QStringLiteral("suporte.assunto"));
    m_assunto->setAccessibleName(QStringLiteral("Subject"));
    auto* linhaAssunto = new QHBoxLayout;
    auto* tituloAssunto = new QLabel(QStringLiteral("Subject"), formulario);
    tituloAssunto->setFont(DovaRow::titleFont());
    tingir(*tituloAssunto, textPrimary());
    linhaAssunto->addWidget(tituloAssunto);
    linhaAssunto->addWidget(m_assunto);
    linhaAssunto->addStretch(1);
    coluna->addLayout(linhaAssunto);

    m_editor = new EditorLimitado(limite, formulario);
    m_editor->setObjectName(QStringLiteral("suporte.mensagem"));
    m_editor->setAccessibleName(QStringLiteral("Message"));
    m_editor->setPlaceholderText(QStringLiteral("Tell us what happened or what you’d like"));
    m_editor->setFont(DovaRow::titleFont());
    m_editor->setFixedHeight(96);
    // Tab moves on to the next control instead of putting a tab character into the message.
    m_editor->setTabChangesFocus(true);
    coluna->addWidget(m_editor);

    auto* acoes = new QHBoxLayout;
    m_contador = new TextoEstado(textTertiary(), formulario);
    m_contador->setObjectName(QStringLiteral("suporte.contador"));
    // TextoEstado wraps by default, which could break the short counter over two lines beside the
    // button.
    m_contador->setWordWrap(false);
    m_indicador = indicadorOcupado(QStringLiteral("Sending"), formulario);
    m_indicador->setObjectName(QStringLiteral("suporte.indicador"));
    m_enviar = new DovaBotao(QStringLiteral("Send Message"), DovaControlSize::regular, formulario);
    m_enviar->setObjectName(QStringLiteral("suporte.enviar"));
    acoes->addWidget(m_contador, 0, Qt::AlignVCenter);
    acoes->addStretch(1);
    acoes->addWidget(m_indicador, 0, Qt::AlignVCenter);
    acoes->addWidget(m_enviar, 0, Qt::AlignVCenter);
    coluna->addLayout(acoes);

    m_textoResultado = new TextoEstado(textSecondary(), formulario);
    m_textoResultado->setObjectName(QStringLiteral("suporte.resultado"));
    m_textoResultado->hide();
    coluna->addWidget(m_textoResultado);

    // Created without text: atualizar() fills it at the end of the constructor and again when the
    // mode changes.
    m_rodape = new QLabel;
    m_rodape->setObjectName(QStringLiteral("suporte.rodape"));
    m_rodape->setTextFormat(Qt::PlainText);
    auto* escrever = new DovaSection(new DovaSectionHeader(QStringLiteral("Or write here")), m_rodape, this);
    escrever->adicionarLinha(formulario);
    pilha->addWidget(escrever);

    auto* documentos = new DovaSection(QStringLiteral("Documents"), std::nullopt, this);
    documentos->adicionarLinha(link(QStringLiteral("Privacy Policy"), QStringLiteral("hand.raised"),
        DocumentosCarteira::privacidade(), detalhe(DocumentosCarteira::privacidade()), std::nullopt));
    documentos->adicionarLinha(link(QStringLiteral("Terms of Use"), QStringLiteral("doc.text"),
        DocumentosCarteira::termos(), detalhe(DocumentosCarteira::termos()), std::nullopt));
    pilha->addWidget(documentos);

    connect(m_editor, &QPlainTextEdit::textChanged, this, &SupportSettingsPane::atualizar);
    connect(m_enviar, &QAbstractButton::clicked, this, &SupportSettingsPane::enviar);
    // Signing in elsewhere while the pane is open enables sending at once.
    connect(&m_store, &CarteiraStore::modoMudou, this, &SupportSettingsPane::atualizar);
    // Sets the first state, and has to come last because it uses the editor, counter, button,
    // indicator and footer.
    atualizar();
}

void SupportSettingsPane::enviar()
{
    const QString mensagem = m_editor->toPlainText();
    // Repeats the button's conditions because this method is public and can be called without a
    // click.
    if (m_store.modo() != CarteiraStore::Modo::conta || m_enviando || !mensagemValida(mensagem))
        return;
    // Raised before atualizar(), which turns the button off and shows the indicator from it; it
    // also stops a second call until the result is in.
    m_enviando = true;
    definirResultado(std::nullopt, false);
    atualizar();
    // A selection that matches no known subject gives no value, and the message then goes out
    // under the same subject the picker starts with.
    const std::optional<AssuntoContato> assunto = AssuntoContato::deRawValue(m_assunto->selecao().toString());
    // The service trims the message; it keeps its own copy of the pointer
    // should the store change service meanwhile.
    m_store.servicoAtual()
        ->enviarContato(assunto.value_or(AssuntoContato::duvida), mensagem)
        .entao(this, [this](const Resultado<Vazio, FalhaServico>& r) {
            if (r) {
                // Clearing emits textChanged, so atualizar() already runs here with the sending
                // flag still up; the later call is the one that hides the indicator.
                m_editor->clear();
                definirResultado(QStringLiteral("Message sent. Thank you!"), false);
            } else {
                // The message stays for another try.
                definirResultado(r.erro().descricao(), true);
            }
            // Lowered on success and failure alike, and before the refresh. After a failure the
            // kept message is still valid, so the button comes back on if the account mode still
            // holds.
            m_enviando = false;
            atualizar();
        });
}

void SupportSettingsPane::definirResultado(std::optional<QString> resultado, bool erro)
{
    m_resultado = std::move(resultado);
    m_erro = erro;
    // Uses the member because the parameter was moved from above; a missing result hides the line.
    m_textoResultado->mostrar(m_resultado, erro);
}

void SupportSettingsPane::atualizar()
{
    const QString mensagem = m_editor->toPlainText();
    const bool conta = m_store.modo() == CarteiraStore::Modo::conta;
    m_contador->setText(contador(mensagem));
    // The counter turns to the error colour above the limit: 2000 is still normal, 2001 is not. It
    // counts the text as typed, so surrounding spaces are included.
    m_contador->definirErro(Texto::caracteres(mensagem) > limite);
    // Sending needs the account mode, no request in progress and a valid message; a change to this
    // rule has to be made in enviar() as well.
    m_enviar->setEnabled(conta && !m_enviando && mensagemValida(mensagem));
    m_indicador->setVisible(m_enviando);
    m_rodape->setText(conta ? QStringLiteral("The reply goes to the contact email in your profile.")
                            : QStringLiteral("Sign in to send a message, or use the links above."));
}
