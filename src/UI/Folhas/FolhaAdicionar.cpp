/*
 * Collects a new position in a form and sends it to the store. The constructor fixes the kind and
 * builds that kind's fields, whose signals pass through mudar into m_cadastro, the single copy of
 * what was typed. A change asks for a render, and renderizar derives the title, the problem, the
 * button state and the fixed-income texts from that copy. salvar checks the same copy again and
 * writes it under a key that keeps equal entries apart, then selects the new ticker and closes the
 * sheet.
 */
#include "Folhas/FolhaAdicionar.h"

#include "Ajustes/DovaToggle.h"
#include "Base/Fuso.h"
#include "Base/Texto.h"
#include "Componentes/BotaoPrincipal.h"
#include "Folhas/MolduraFolha.h"
#include "Folhas/PecasFolha.h"
#include "Store/CarteiraStore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The pairs hold the stored value and the shown text, which are the same here. The list is built
// on the first call and then shared.
const QList<std::pair<QString, QString>>& tiposRendaFixa()
{
    static const QList<std::pair<QString, QString>> tipos = [] {
        QList<std::pair<QString, QString>> t;
        // One of the names has an accented letter, so the bytes must be read as UTF-8; Latin-1
        // would garble it both on screen and in the stored value.
        for (const char* codigo : { "CDB", "RDB", "LCI", "LCA", "Tesouro Direto", "Debênture", "CRI", "CRA" })
            t.append({ QString::fromUtf8(codigo), QString::fromUtf8(codigo) });
        return t;
    }();
    return tipos;
}

// Pairs the code that is stored with the name Cadastro gives it, so the combo shows a readable
// name while m_cadastro keeps the code.
QList<std::pair<QString, QString>> indexadoresRendaFixa()
{
    QList<std::pair<QString, QString>> itens;
    for (const char* codigo : { "CDI", "SELIC", "IPCA", "PREFIXADO" }) {
        const QString c = QString::fromLatin1(codigo);
        itens.append({ c, Cadastro::nomeIndexador(c) });
    }
    return itens;
}

QList<std::pair<QString, QString>> tiposFundo()
{
    QList<std::pair<QString, QString>> itens;
    for (const char* codigo : { "multimercado", "acoes", "imobiliario", "rf" }) {
        const QString c = QString::fromLatin1(codigo);
        itens.append({ c, Cadastro::nomeTipoFundo(c) });
    }
    return itens;
}

} // namespace

// The kind is written straight into m_cadastro, not through mudar, so that the sheet opens with
// m_editou false and shows no problem yet. The kind stays the same for the sheet's whole life,
// which is why one set of fields is enough.
FolhaAdicionar::FolhaAdicionar(ContextoFolhas& contexto, const Folha& folha, TipoCadastro tipoInicial, QWidget* pai)
    : DialogoFolha(contexto, folha, pai), m_cadastro(contexto.relogio())
{
    // The kind the sheet was opened for is no edit of the user's.
    m_cadastro.tipo = tipoInicial;
    setObjectName(QStringLiteral("folha.adicionar"));
    setAccessibleName(QStringLiteral("New Entry"));

    m_moldura = emMoldura(500);
    connect(m_moldura, &MolduraFolha::confirmado, this, &FolhaAdicionar::salvar);

    QVBoxLayout* coluna = colunaForm(m_moldura);
    QWidget* corpo = coluna->parentWidget();
    // The montar functions add their rows to this section, so it must exist before the switch.
    m_secao = new SecaoForm(corpo);
    coluna->addWidget(m_secao);

    switch (tipoInicial.caso()) {
    case TipoCadastro::rendaFixa:
        montarRendaFixa();
        break;
    case TipoCadastro::fundos:
        montarFundos();
        break;
    case TipoCadastro::outros:
        montarOutros();
        break;
    case TipoCadastro::cripto:
        montarCripto();
        break;
    case TipoCadastro::bolsa:
        // Exchange assets come through the search sheet: no fields here.
        m_secao->hide();
        break;
    }
    // The first render comes after the fields are built, because for fixed income it writes to the
    // rate and maturity rows.
    renderizar();
    ajustarBotoes(m_moldura->confirmar());
}

// A rate on CDI or SELIC is a share of the index, so 110 means 110% of it. For the other codes,
// such as IPCA or PREFIXADO, the number is read as a yearly percentage.
QString FolhaAdicionar::rotuloTaxa(const QString& indexador)
{
    if (indexador == u"CDI" || indexador == u"SELIC")
        return QStringLiteral("Rate (% of the index)");
    return QStringLiteral("Rate (% a year)");
}

QString FolhaAdicionar::exemploTaxa(const QString& indexador)
{
    return indexador == u"CDI" ? QStringLiteral("110") : QStringLiteral("6,5");
}

// Builds the identifier from the type, the trimmed issuer and the maturity, so the user sees it
// change while typing.
std::optional<QString> FolhaAdicionar::rodapeRendaFixa(const Cadastro& c)
{
    // With daily liquidity on, the date still held in rfVencimento is left out, so a hidden
    // maturity can't end up in the identifier.
    const std::optional<QDateTime> vencimento
        = c.rfSemVencimento ? std::nullopt : std::optional<QDateTime>(c.rfVencimento);
    const QString identificador = Cadastro::tickerRF(c.rfTipo, Texto::aparado(c.rfEmissor), vencimento);
    if (identificador.isEmpty())
        return std::nullopt;
    return QStringLiteral("Identifier: %1").arg(identificador);
}

// The member pointer ties the field to one text of Cadastro. The name serves as the object name,
// and the text is kept as typed, without parsing.
QLineEdit* FolhaAdicionar::campo(const char* nome, const QString& exemplo, QString Cadastro::*texto)
{
    QLineEdit* c = PecasFolha::campoTexto(QString::fromLatin1(nome), exemplo, this);
    // textEdited fires for the user's typing and not for setText, so filling a field from code
    // would not count as an edit.
    connect(c, &QLineEdit::textEdited, this, [this, texto](const QString& t) {
        mudar([&](Cadastro& cad) { cad.*texto = t; });
    });
    return c;
}

// Ties a date field to one instant of Cadastro. The field works in calendar days, so the instant
// is turned into a day to show it and the chosen day back into an instant to store it.
CampoData* FolhaAdicionar::data(const char* nome, QDateTime Cadastro::*data, bool ateHoje)
{
    auto* c = new CampoData(this);
    c->setObjectName(QString::fromLatin1(nome));
    // With ateHoje the latest day is today by the sheet's clock, as for an investment already
    // made. A maturity passes false and may lie in the future.
    c->definirMaximo(ateHoje ? std::optional<QDate>(Fuso::diaEm(m_ctx.relogio())) : std::nullopt);
    c->definirDia(Fuso::diaEm(m_cadastro.*data));
    connect(c, &CampoData::editada, this,
        [this, data](QDate dia) { mudar([&](Cadastro& cad) { cad.*data = CampoData::instante(dia); }); });
    return c;
}

// Keeps the rate field, its row and the maturity row in members because renderizar changes them
// later; for the other kinds these stay null.
void FolhaAdicionar::montarRendaFixa()
{
    QComboBox* tipo = PecasFolha::escolha(QStringLiteral("rfTipo"), tiposRendaFixa(), this);
    PecasFolha::escolherValor(tipo, m_cadastro.rfTipo);
    // activated is sent for the user's choice and not when escolherValor sets the starting value.
    // The stored code is read from the item's data, not from its text.
    connect(tipo, &QComboBox::activated, this, [this, tipo](int i) {
        const QString v = tipo->itemData(i).toString();
        mudar([&](Cadastro& c) { c.rfTipo = v; });
    });
    m_secao->linha(QStringLiteral("Type"), tipo);
    m_secao->linha(
        QStringLiteral("Issuer"), campo("rfEmissor", QStringLiteral("E.g. Itaú, XP, Treasury"), &Cadastro::rfEmissor));

    QComboBox* indice = PecasFolha::escolha(QStringLiteral("rfIndexador"), indexadoresRendaFixa(), this);
    PecasFolha::escolherValor(indice, m_cadastro.rfIndexador);
    connect(indice, &QComboBox::activated, this, [this, indice](int i) {
        const QString v = indice->itemData(i).toString();
        mudar([&](Cadastro& c) { c.rfIndexador = v; });
    });
    m_secao->linha(QStringLiteral("Index"), indice);
    // The label and example start from the default index; renderizar replaces them when the index
    // changes.
    m_taxa = campo("rfTaxa", exemploTaxa(m_cadastro.rfIndexador), &Cadastro::rfTaxa);
    m_linhaTaxa = m_secao->linha(rotuloTaxa(m_cadastro.rfIndexador), m_taxa);
    m_secao->linha(QStringLiteral("Amount (R$)"), campo("rfValor", QStringLiteral("10.000"), &Cadastro::rfValor));

    auto* liquidez = new DovaToggle(m_cadastro.rfSemVencimento, this);
    liquidez->setObjectName(QStringLiteral("rfSemVencimento"));
    connect(liquidez, &DovaToggle::clicked, this,
        [this](bool ligado) { mudar([&](Cadastro& c) { c.rfSemVencimento = ligado; }); });
    m_secao->linha(QStringLiteral("Daily liquidity (no maturity)"), liquidez);
    // The row is always built and only hidden when there is no maturity, so a date already chosen
    // comes back when the toggle is switched off again.
    m_linhaVencimento = m_secao->linha(QStringLiteral("Maturity"), data("rfVencimento", &Cadastro::rfVencimento, false));
}

void FolhaAdicionar::montarFundos()
{
    QComboBox* tipo = PecasFolha::escolha(QStringLiteral("fundoTipo"), tiposFundo(), this);
    PecasFolha::escolherValor(tipo, m_cadastro.fundoTipo);
    connect(tipo, &QComboBox::activated, this, [this, tipo](int i) {
        const QString v = tipo->itemData(i).toString();
        mudar([&](Cadastro& c) { c.fundoTipo = v; });
    });
    m_secao->linha(QStringLiteral("Type"), tipo);
    m_secao->linha(
        QStringLiteral("Fund name"), campo("fundoNome", QStringLiteral("XP Macro Plus FIC"), &Cadastro::fundoNome));
    // The last argument caps the date at today.
    m_secao->linha(QStringLiteral("Investment date"), data("fundoData", &Cadastro::fundoData, true));
    m_secao->linha(QStringLiteral("Amount (R$)"), campo("fundoValor", QStringLiteral("10.000"), &Cadastro::fundoValor));
    m_secao->linha(
        QStringLiteral("Share price (R$)"), campo("fundoCota", QStringLiteral("1,234567"), &Cadastro::fundoCota));
    m_secao->definirRodape(
        QStringLiteral("Investment funds outside the exchange. Listed REITs (FIIs) go in Stocks and REITs."));
}

// Asks for a yearly rate in place of a share price, since the current value is projected from it.
void FolhaAdicionar::montarOutros()
{
    m_secao->linha(
        QStringLiteral("Asset name"), campo("outrosNome", QStringLiteral("E.g. Savings at Itaú"), &Cadastro::outrosNome));
    m_secao->linha(QStringLiteral("Investment date"), data("outrosData", &Cadastro::outrosData, true));
    m_secao->linha(QStringLiteral("Amount (R$)"), campo("outrosValor", QStringLiteral("5.000"), &Cadastro::outrosValor));
    m_secao->linha(
        QStringLiteral("Interest (% a year)"), campo("outrosJuros", QStringLiteral("6,17"), &Cadastro::outrosJuros));
    m_secao->definirRodape(QStringLiteral(
        "Savings, COE or assets that yield an annual interest rate. The current value is projected from the rate."));
}

void FolhaAdicionar::montarCripto()
{
    // The value stored is the ticker alone; the longer text is only for display.
    QComboBox* moeda = PecasFolha::escolha(QStringLiteral("cripto"),
        { { QStringLiteral("BTC"), QStringLiteral("BTC — Bitcoin") },
            { QStringLiteral("ETH"), QStringLiteral("ETH — Ethereum") },
            { QStringLiteral("SOL"), QStringLiteral("SOL — Solana") } },
        this);
    PecasFolha::escolherValor(moeda, m_cadastro.cripto);
    connect(moeda, &QComboBox::activated, this, [this, moeda](int i) {
        const QString v = moeda->itemData(i).toString();
        mudar([&](Cadastro& c) { c.cripto = v; });
    });
    m_secao->linha(QStringLiteral("Crypto"), moeda);
    m_secao->linha(QStringLiteral("Quantity"), campo("criptoQtd", QStringLiteral("0,0015"), &Cadastro::criptoQtd));
    m_secao->linha(
        QStringLiteral("Average price (R$)"), campo("criptoPM", QStringLiteral("200.000,00"), &Cadastro::criptoPM));
    m_secao->definirRodape(QStringLiteral("BTC, ETH and SOL · up to 3 per portfolio."));
}

// All field signals end here. The change runs on a copy, which makes it possible to compare before
// and after: choosing the item already selected leaves the two equal, so it neither marks the
// sheet as edited nor renders.
void FolhaAdicionar::mudar(const std::function<void(Cadastro&)>& mudanca)
{
    Cadastro novo = m_cadastro;
    mudanca(novo);
    if (novo == m_cadastro)
        return;
    // Only the kind changes without the user (when the sheet opens), and that
    // clears an old failure instead of counting as an edit.
    if (novo.tipo == m_cadastro.tipo)
        m_editou = true;
    else
        definirErro(std::nullopt);
    m_cadastro = std::move(novo);
    pedirRender();
}

// Names the write so that the same entry can't be in flight twice. A known ticker uses the shared
// ticker key, the one the search sheet uses too, so both sheets block each other for that ticker.
// Without one, the key is a plus sign and the kind, so two new funds wait for each other but a
// fund doesn't wait for another asset.
QString FolhaAdicionar::chaveEscrita() const
{
    if (const std::optional<QString> t = m_cadastro.tickerResultante(); t && !t->isEmpty())
        return GuardaEscritas::chave(*t);
    // Funds and other assets get their ticker from the server.
    return QStringLiteral("+") + m_cadastro.tipo.rawValue();
}

void FolhaAdicionar::salvar()
{
    // Confirming an incomplete form counts as an edit, so the render then shows the reason even if
    // nothing was typed. A second confirm during a write also ends here.
    if (m_cadastro.problema(m_ctx.relogio()) || salvando()) {
        m_editou = true;
        pedirRender();
        return;
    }
    // The write gets its own copy of the entry and references to the store and navigation, not to
    // the sheet, so it doesn't depend on the sheet staying open.
    const Cadastro cadastro = m_cadastro;
    CarteiraStore& store = m_ctx.store;
    NavegacaoJanela& navegacao = m_ctx.navegacao;
    gravar<std::optional<QString>>(
        chaveEscrita(), [&store, cadastro] { return store.adicionar(cadastro); },
        [&navegacao](DialogoFolha* folha, const std::optional<QString>& ticker) {
            // The sheet pointer can be null when the write ends, so the new ticker is selected
            // first, whether or not there is a sheet to close.
            if (ticker)
                navegacao.definirTickerSelecionado(*ticker);
            if (folha)
                folha->fechar();
        });
}

void FolhaAdicionar::renderizar()
{
    const TipoCadastro tipo = m_cadastro.tipo;
    MolduraFolha::Estado e;
    e.titulo = QStringLiteral("New Entry");
    e.subtitulo = tipo.titulo();
    // The problem is worked out on each render but shown only once m_editou is set.
    e.problema = m_cadastro.problema(m_ctx.relogio());
    e.mostrarProblema = m_editou;
    e.rotuloConfirmar = QStringLiteral("Add");
    // Shown as busy also when another sheet is writing under the same key. The key follows the
    // typed values, so this can change with an edit.
    e.salvando = salvando() || !chaveLivre(chaveEscrita());
    e.erroServidor = erro();
    m_moldura->definir(e);

    // The rate and maturity rows exist for this kind alone; without the check the pointers below
    // would be null.
    if (tipo == TipoCadastro::rendaFixa) {
        const QString indexador = m_cadastro.rfIndexador;
        SecaoForm::rotuloDe(m_linhaTaxa)->setText(rotuloTaxa(indexador));
        m_taxa->setPlaceholderText(exemploTaxa(indexador));
        // The accessible name has to follow the visible label, or a screen reader would announce
        // the old unit.
        m_taxa->setAccessibleName(rotuloTaxa(indexador));
        m_linhaVencimento->setVisible(!m_cadastro.rfSemVencimento);
        const std::optional<QString> rodape = rodapeRendaFixa(m_cadastro);
        m_secao->definirRodape(rodape, true);
    }
}
