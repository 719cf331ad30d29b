/*
 * Builds an edit form whose rows depend on the kind of position and hands the result to the store.
 * Field signals go through mudar, which changes m_edicao and asks for a render; renderizar then
 * gives the frame its title, problem and saving state. The frame's confirmation runs salvar, which
 * uses the untouched copy m_preenchida to restore the precision of numbers left alone. A
 * successful save closes the sheet.
 */
#include "Folhas/FolhaEditarAtivo.h"

#include "Ajustes/DovaToggle.h"
#include "Base/Fuso.h"
#include "Componentes/BotaoPrincipal.h"
#include "Folhas/FolhaAdicionar.h"
#include "Folhas/MolduraFolha.h"
#include "Folhas/PecasFolha.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

// The header declares m_preenchida before m_edicao, which copies it, so the order of these members
// must stay. From here on changes go to m_edicao alone. The first renderizar comes after the rows
// are built, because it writes to m_moldura and to the maturity row.
FolhaEditarAtivo::FolhaEditarAtivo(ContextoFolhas& contexto, const Folha& folha, const Ativo& ativo, QWidget* pai)
    : DialogoFolha(contexto, folha, pai), m_ativo(ativo), m_preenchida(ativo, contexto.relogio()),
      m_edicao(m_preenchida)
{
    setObjectName(QStringLiteral("folha.editarAtivo"));
    m_moldura = emMoldura(460);
    connect(m_moldura, &MolduraFolha::confirmado, this, &FolhaEditarAtivo::salvar);

    QVBoxLayout* coluna = colunaForm(m_moldura);
    QWidget* corpo = coluna->parentWidget();
    m_secao = new SecaoForm(corpo);
    coluna->addWidget(m_secao);

    const auto nome = [this] { return campo("nome", &EdicaoCadastro::nome); };
    switch (m_edicao.tipo.caso()) {
    // No field is built for this kind, so m_edicao stays as it was filled from the position.
    case TipoCadastro::bolsa: {
        auto* aviso = PecasFolha::rotulo(
            QStringLiteral("Stocks change through purchases and sales."), Tipo::base(), true, this);
        PecasFolha::quebrar(aviso);
        m_secao->linha(aviso);
        break;
    }
    case TipoCadastro::rendaFixa: {
        m_secao->linha(QStringLiteral("Name"), nome());
        QComboBox* tipo = PecasFolha::escolha(QStringLiteral("rfTipo"), {}, this);
        // The item's data is what goes into rfTipo. The list is read as UTF-8 because of the
        // accent in "Debênture", which Latin-1 would garble.
        for (const char* c : { "CDB", "RDB", "LCI", "LCA", "Tesouro Direto", "Debênture", "CRI", "CRA" })
            tipo->addItem(QString::fromUtf8(c), QString::fromUtf8(c));
        PecasFolha::escolherValor(tipo, m_edicao.rfTipo);
        // The activated signal comes from a choice by the user and not from a value set in code,
        // so selecting the stored type does not count as a change.
        connect(tipo, &QComboBox::activated, this, [this, tipo](int i) {
            const QString v = tipo->itemData(i).toString();
            mudar([&](EdicaoCadastro& e) { e.rfTipo = v; });
        });
        m_secao->linha(QStringLiteral("Type"), tipo);
        m_secao->linha(QStringLiteral("Issuer"), campo("rfEmissor", &EdicaoCadastro::rfEmissor));
        QComboBox* indice = PecasFolha::escolha(QStringLiteral("rfIndexador"), {}, this);
        // Here text and data differ: the user sees the name from nomeIndexador, while rfIndexador
        // keeps the code, such as "PREFIXADO".
        for (const char* c : { "CDI", "SELIC", "IPCA", "PREFIXADO" })
            indice->addItem(Cadastro::nomeIndexador(QString::fromLatin1(c)), QString::fromLatin1(c));
        PecasFolha::escolherValor(indice, m_edicao.rfIndexador);
        connect(indice, &QComboBox::activated, this, [this, indice](int i) {
            const QString v = indice->itemData(i).toString();
            mudar([&](EdicaoCadastro& e) { e.rfIndexador = v; });
        });
        m_secao->linha(QStringLiteral("Index"), indice);
        m_secao->linha(QStringLiteral("Rate"), campo("rfTaxa", &EdicaoCadastro::rfTaxa));
        auto* liquidez = new DovaToggle(m_edicao.rfSemVencimento, this);
        liquidez->setObjectName(QStringLiteral("rfSemVencimento"));
        connect(liquidez, &DovaToggle::clicked, this,
            [this](bool ligado) { mudar([&](EdicaoCadastro& e) { e.rfSemVencimento = ligado; }); });
        m_secao->linha(QStringLiteral("Daily liquidity (no maturity)"), liquidez);
        auto* vencimento = new CampoData(this);
        vencimento->setObjectName(QStringLiteral("rfVencimento"));
        vencimento->definirDia(Fuso::diaEm(m_edicao.rfVencimento));
        connect(vencimento, &CampoData::editada, this, [this](QDate dia) {
            mudar([&](EdicaoCadastro& e) { e.rfVencimento = CampoData::instante(dia); });
        });
        // The row is kept so renderizar can hide it while daily liquidity is on. For the other
        // kinds the pointer stays null.
        m_linhaVencimento = m_secao->linha(QStringLiteral("Maturity"), vencimento);
        m_secao->linha(QStringLiteral("Amount (R$)"), campo("valor", &EdicaoCadastro::valor));
        break;
    }
    case TipoCadastro::fundos:
        m_secao->linha(QStringLiteral("Name"), nome());
        m_secao->linha(QStringLiteral("Share price now (R$)"), campo("cota", &EdicaoCadastro::cota));
        break;
    case TipoCadastro::outros:
        m_secao->linha(QStringLiteral("Name"), nome());
        m_secao->linha(QStringLiteral("Amount (R$)"), campo("valor", &EdicaoCadastro::valor));
        m_secao->linha(QStringLiteral("Interest (% a year)"), campo("juros", &EdicaoCadastro::juros));
        break;
    case TipoCadastro::cripto:
        m_secao->linha(QStringLiteral("Quantity"), campo("qtd", &EdicaoCadastro::qtd));
        m_secao->linha(QStringLiteral("Average price (R$)"), campo("pm", &EdicaoCadastro::pm));
        break;
    }
    // The title follows the store's position.
    connect(&contexto.store, &CarteiraStore::carteiraMudou, this, [this] { pedirRender(); });
    renderizar();
    ajustarBotoes(m_moldura->confirmar());
}

// Fixed income, funds and other assets go by their display name, or by the ticker when they have
// none. Exchange and crypto positions show the ticker, and so does a position the store no longer
// has.
QString FolhaEditarAtivo::titulo(const std::optional<Ativo>& ativo, const QString& ticker)
{
    if (!ativo)
        return QStringLiteral("Edit %1").arg(ticker);
    switch (ativo->tipoCadastro().caso()) {
    case TipoCadastro::rendaFixa:
    case TipoCadastro::fundos:
    case TipoCadastro::outros:
        return QStringLiteral("Edit %1").arg(ativo->nomeExibicao().value_or(ativo->ticker));
    case TipoCadastro::bolsa:
    case TipoCadastro::cripto:
        break;
    }
    return QStringLiteral("Edit %1").arg(ativo->ticker);
}

// The pointer to member ties the field to one text of EdicaoCadastro, so one method serves them
// all. It reads textEdited, which setText does not send, so filling the field causes no change.
// The given name is also the key the field is created under.
QWidget* FolhaEditarAtivo::campo(const char* nome, QString EdicaoCadastro::*texto)
{
    QLineEdit* c = PecasFolha::campoTexto(QString::fromLatin1(nome), QString(), this);
    c->setText(m_edicao.*texto);
    connect(c, &QLineEdit::textEdited, this,
        [this, texto](const QString& t) { mudar([&](EdicaoCadastro& e) { e.*texto = t; }); });
    return c;
}

// Edits from the form's fields pass through here, so a change to m_edicao cannot miss the render
// that checks it again.
void FolhaEditarAtivo::mudar(const std::function<void(EdicaoCadastro&)>& mudanca)
{
    mudanca(m_edicao);
    pedirRender();
}

// Does nothing while the edition has a problem or a save is running, so a second confirmation
// cannot send the same edit twice.
void FolhaEditarAtivo::salvar()
{
    if (m_edicao.problema() || salvando())
        return;
    // A number left as it was filled goes with all its decimals.
    const EdicaoCadastro edicao = m_edicao.comPrecisaoDe(m_ativo, m_preenchida);
    CarteiraStore& store = m_ctx.store;
    // The write captures the store and a copy of the edition, not the sheet, and the success
    // handler checks the sheet for null before closing it.
    gravar<Vazio>(
        GuardaEscritas::chave(edicao.ticker), [&store, edicao] { return store.editar(edicao); },
        [](DialogoFolha* folha, const Vazio&) {
            if (folha)
                folha->fechar();
        });
}

void FolhaEditarAtivo::renderizar()
{
    MolduraFolha::Estado e;
    e.titulo = titulo(m_ctx.store.ativo(m_edicao.ticker), m_edicao.ticker);
    e.subtitulo = m_edicao.tipo.titulo();
    e.problema = m_edicao.problema();
    e.mostrarProblema = true;
    e.rotuloConfirmar = QStringLiteral("Save");
    // The frame also shows as saving while another write holds this ticker's key, not just during
    // this sheet's own save.
    e.salvando = salvando() || !chaveLivre(GuardaEscritas::chave(m_edicao.ticker));
    e.erroServidor = erro();
    m_moldura->definir(e);
    if (m_linhaVencimento)
        m_linhaVencimento->setVisible(!m_edicao.rfSemVencimento);
}
