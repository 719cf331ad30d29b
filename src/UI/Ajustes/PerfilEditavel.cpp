/*
 * Edits the account's name, contact email and phone, and sends them to the store when they differ
 * from what it holds. Every change to a field's text ends in atualizar(), which decides from the
 * store and the saving flag whether Save is on and whether the footer shows. A save runs through
 * recusa(), then the store's asynchronous call, then a notice with the outcome. Profile changes in
 * the store refill the fields, replacing what was typed.
 */
#include "Ajustes/PerfilEditavel.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaSettingsMetrics.h"
#include "Ajustes/PecasAjustes.h"
#include "Ajustes/Telefone.h"
#include "Base/Texto.h"
#include "Componentes/LimiteCaracteres.h"
#include "Store/CarteiraStore.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The title becomes the accessible name, which the constructor reads back for the visible label,
// so the two cannot differ.
QLineEdit* campoPerfil(const QString& titulo, const QString& nome, QWidget* pai)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setAccessibleName(titulo);
    campo->setFont(DovaRow::titleFont());
    return campo;
}

// Missing and empty text become the same thing here; code that must tell them apart has to test
// the optional itself.
QString textoDe(const std::optional<QString>& texto)
{
    return texto.value_or(QString());
}

} // namespace

PerfilEditavel::PerfilEditavel(CarteiraStore& store, QWidget* pai) : QWidget(pai), m_store(store)
{
    setObjectName(QStringLiteral("perfil"));

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 4, 0, 4);
    coluna->setSpacing(8);

    auto* campos = new QFormLayout;
    campos->setContentsMargins(0, 0, 0, 0);
    campos->setHorizontalSpacing(12);
    campos->setVerticalSpacing(8);
    campos->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    campos->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nome = campoPerfil(QStringLiteral("Name"), QStringLiteral("perfil.nome"), conteudo);
    m_email = campoPerfil(QStringLiteral("Contact email"), QStringLiteral("perfil.email"), conteudo);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // Typed or pasted, a name and an address stay within what the program
    // keeps of them from the server.
    m_nome->setValidator(new LimiteCaracteres(Texto::Limite::nome, m_nome));
    m_email->setValidator(new LimiteCaracteres(Texto::Limite::titulo, m_email));
    m_telefone = campoPerfil(QStringLiteral("Phone"), QStringLiteral("perfil.telefone"), conteudo);
    m_telefone->setPlaceholderText(QStringLiteral("(44) 99999-9999"));
    m_telefone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    for (QLineEdit* campo : { m_nome, m_email, m_telefone }) {
        auto* titulo = new QLabel(campo->accessibleName(), conteudo);
        titulo->setFont(DovaRow::titleFont());
        DovaSettingsMetrics::tingir(*titulo, DovaSettingsMetrics::textPrimary());
        // Ties the label to its field, so assistive technology and label shortcuts lead to the
        // input.
        titulo->setBuddy(campo);
        campos->addRow(titulo, campo);
    }
    coluna->addLayout(campos);

    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    m_textoAviso = new TextoEstado(DovaSettingsMetrics::textSecondary(), conteudo);
    m_textoAviso->setObjectName(QStringLiteral("perfil.aviso"));
    m_textoAviso->hide();
    m_indicador = indicadorOcupado(QStringLiteral("Saving"), conteudo);
    m_indicador->setObjectName(QStringLiteral("perfil.indicador"));
    m_salvar = new DovaBotao(QStringLiteral("Save"), DovaControlSize::regular, conteudo);
    m_salvar->setObjectName(QStringLiteral("perfil.salvar"));
    linha->addWidget(m_textoAviso, 1);
    // Keeps "Save" at the trailing edge while no notice takes the room.
    linha->addStretch();
    linha->addWidget(m_indicador, 0, Qt::AlignVCenter);
    linha->addWidget(m_salvar, 0, Qt::AlignVCenter);
    coluna->addLayout(linha);

    m_rodape = new QLabel;
    m_rodape->setObjectName(QStringLiteral("perfil.rodape"));
    m_rodape->setTextFormat(Qt::PlainText);
    m_rodape->setText(QStringLiteral(
        "Complete your profile: your name for the greeting and a contact email for account notices."));
    m_secao = new DovaSection(new DovaSectionHeader(QStringLiteral("Profile")), m_rodape, this);
    m_secao->adicionarLinha(conteudo);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(m_secao);

    // The field always shows the mask: a character that is no digit changes
    // nothing, and a pasted "+55 …" loses its country code.
    connect(m_telefone, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Calling setText() re-enters this handler with the masked text. The second pass finds
        // nothing to change and stops, which relies on the mask returning its own output
        // unaltered.
        const QString mascarado = Telefone::mascara(texto);
        if (mascarado != texto)
            m_telefone->setText(mascarado);
        atualizar();
    });
    // Connected after the button and footer exist, because atualizar() touches both and the first
    // fill below already emits textChanged.
    connect(m_nome, &QLineEdit::textChanged, this, &PerfilEditavel::atualizar);
    connect(m_email, &QLineEdit::textChanged, this, &PerfilEditavel::atualizar);
    connect(m_salvar, &QAbstractButton::clicked, this, &PerfilEditavel::salvar);
    for (QLineEdit* campo : { m_nome, m_email, m_telefone })
        connect(campo, &QLineEdit::returnPressed, this, [this] {
            // salvar() does not check for changes itself, so Enter has to respect the button's
            // state or it would send an unchanged profile.
            if (m_salvar->isEnabled())
                salvar();
        });
    connect(&m_store, &CarteiraStore::perfilMudou, this, [this] {
        // Filling emits textChanged only where a text really differs. The explicit update that
        // follows covers a profile whose change leaves the visible texts alone but alters what
        // they are compared with.
        preencher();
        atualizar();
    });
    connect(&m_store, &CarteiraStore::modoMudou, this, &PerfilEditavel::atualizar);

    preencher();
    atualizar();
}

void PerfilEditavel::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // No update call is needed here: fields whose text changes trigger it through their signals.
    preencher();
}

void PerfilEditavel::preencher()
{
    const std::optional<PerfilConta>& perfil = m_store.perfil();
    m_nome->setText(perfil ? textoDe(perfil->nome) : QString());
    // A present but empty contact address is the user's choice: the login
    // address stands in only for a missing one.
    QString email;
    if (perfil)
        email = perfil->email_contato ? *perfil->email_contato : textoDe(perfil->email_login);
    m_email->setText(email);
    // The stored phone is masked before it enters the field, so the comparison in the field's
    // handler already matches.
    m_telefone->setText(Telefone::mascara(perfil ? textoDe(perfil->telefone) : QString()));
}

bool PerfilEditavel::mudou() const
{
    const std::optional<PerfilConta>& perfil = m_store.perfil();
    const QString nome = perfil ? textoDe(perfil->nome) : QString();
    // Compares with the contact address alone, while preencher() may have shown the login address
    // in its place. With no contact address stored and a login address on display, this reports a
    // change, so Save is on and pressing it stores that address as the contact.
    const QString email = perfil ? textoDe(perfil->email_contato) : QString();
    const QString telefone = perfil ? textoDe(perfil->telefone) : QString();
    // Punctuation in the phone does not count: a stored 44999999999 equals a field showing (44)
    // 99999-9999. Name and email are compared untrimmed, so a trailing space is enough to turn
    // Save on.
    return m_nome->text() != nome || m_email->text() != email
        || Telefone::numeros(m_telefone->text()) != Telefone::numeros(telefone);
}

std::optional<QString> PerfilEditavel::recusa(
    const QString& nome, const QString& email, const std::optional<PerfilConta>& perfil)
{
    // A field counts as clearable when nothing was stored in it. With "Ana" stored, a name of two
    // spaces is refused; with no name stored, or no profile at all, an empty one passes.
    const bool tinhaEmail = perfil && !textoDe(perfil->email_contato).isEmpty();
    const bool tinhaNome = perfil && !textoDe(perfil->nome).isEmpty();
    if ((Texto::aparado(email).isEmpty() && tinhaEmail) || (Texto::aparado(nome).isEmpty() && tinhaNome))
        return QStringLiteral("Name and contact email can be changed, but not left empty.");
    return std::nullopt;
}

void PerfilEditavel::salvar()
{
    // A second call during a save would start a parallel request, so it is ignored.
    if (m_salvando)
        return;
    // Refusal comes before the saving state is set, so the fields stay as typed and can be
    // corrected at once.
    if (const auto motivo = recusa(m_nome->text(), m_email->text(), m_store.perfil())) {
        definirAviso(motivo, true);
        return;
    }
    // Removes the notice of an earlier attempt, which would otherwise stand beside the busy
    // indicator as if it were about this save.
    definirAviso(std::nullopt, false);
    definirSalvando(true);
    // What is sent is read now: a fill while the save runs changes nothing of it.
    m_store
        .salvarPerfil(Texto::aparado(m_nome->text()), Texto::aparado(m_email->text()), m_telefone->text())
        .entao(this, [this](const Resultado<PerfilConta, FalhaServico>& r) {
            if (r)
                definirAviso(QStringLiteral("Saved."), false);
            else
                definirAviso(r.erro().descricao(), true);
            // Runs after success and failure alike. The button is then judged afresh by mudou(),
            // so a failed save whose fields still differ can be tried again.
            definirSalvando(false);
        });
}

void PerfilEditavel::definirAviso(std::optional<QString> aviso, bool erro)
{
    m_aviso = std::move(aviso);
    m_erro = erro;
    // Passes the member, since the parameter has been moved from by now.
    m_textoAviso->mostrar(m_aviso, m_erro);
}

void PerfilEditavel::definirSalvando(bool salvando)
{
    // Must be stored before atualizar(), which reads it to turn Save off or on.
    m_salvando = salvando;
    m_indicador->setVisible(salvando);
    atualizar();
}

void PerfilEditavel::atualizar()
{
    // The single place where Save is switched, so a new condition for saving belongs here; Enter
    // follows it through the button's state.
    m_salvar->setEnabled(!m_salvando && mudou());
    // The footer asks for the missing details, so it goes away once the profile is complete, and
    // it is not shown to accounts that signed in with Apple.
    m_rodape->setVisible(m_store.perfilIncompleto() && !m_store.entrouComApple());
}
