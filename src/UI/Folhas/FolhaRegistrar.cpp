/*
 * Runs a dialog that records a purchase or a sale of an asset, previewing the total and the
 * position after the trade. preparar fills the draft m_rascunho, the widgets' handlers change it
 * and ask for a render, and renderizar derives the title, the problem, the total and the preview
 * from it. The preview also uses the trades already known for the ticker, which may arrive later
 * from the service. salvar turns the draft into a trade and hands it to the store.
 */
#include "Folhas/FolhaRegistrar.h"

#include "Base/Fuso.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/SeletorSegmentado.h"
#include "Formato/Formato.h"
#include "Formato/NumeroBR.h"
#include "Formato/Privacidade.h"
#include "Folhas/MolduraFolha.h"
#include "Folhas/PecasFolha.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

// The asset picker exists only when no ticker was given; otherwise m_ativo stays null, which
// preencherAtivos and preparar test for. The handlers are connected before preparar fills the
// fields, so they rely on signals that only the user's actions emit.
FolhaRegistrar::FolhaRegistrar(ContextoFolhas& contexto, const Folha& folha, std::optional<QString> tickerInicial,
    Movimento::Tipo tipoInicial, QWidget* pai)
    : DialogoFolha(contexto, folha, pai), m_tickerInicial(std::move(tickerInicial)), m_tipoInicial(tipoInicial)
{
    setObjectName(QStringLiteral("folha.registrar"));
    m_moldura = emMoldura(460);
    connect(m_moldura, &MolduraFolha::confirmado, this, &FolhaRegistrar::salvar);

    QVBoxLayout* coluna = colunaForm(m_moldura);
    QWidget* corpo = coluna->parentWidget();
    auto* dados = new SecaoForm(corpo);
    auto* resultado = new SecaoForm(corpo);
    coluna->addWidget(dados);
    coluna->addWidget(resultado);

    if (!m_tickerInicial) {
        m_ativo = PecasFolha::escolha(QStringLiteral("ativo"), { { QString(), QStringLiteral("Choose…") } }, this);
        preencherAtivos();
        // activated fires for the user's choice only, so selecting an entry from code doesn't call
        // escolherAtivo.
        connect(m_ativo, &QComboBox::activated, this,
            [this](int i) { escolherAtivo(m_ativo->itemData(i).toString()); });
        dados->linha(QStringLiteral("Asset"), m_ativo);
    }
    m_tipo = new SeletorSegmentado(QStringLiteral("Type"),
        { { QStringLiteral("compra"), QStringLiteral("Buy") }, { QStringLiteral("venda"), QStringLiteral("Sell") } },
        QStringLiteral("compra"), TamanhoControle::regular, this);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    connect(m_tipo, &SeletorSegmentado::escolhido, this, [this](const QString& valor) {
        m_rascunho.tipo = valor == u"venda" ? Movimento::Tipo::venda : Movimento::Tipo::compra;
        pedirRender();
    });
    dados->linha(QStringLiteral("Type"), m_tipo);
    m_quantidade = PecasFolha::campoTexto(QStringLiteral("quantidade"), QStringLiteral("100"), this);
    connect(m_quantidade, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_rascunho.quantidade = t;
        m_editou = true;
        pedirRender();
    });
    dados->linha(QStringLiteral("Quantity"), m_quantidade);
    m_preco = PecasFolha::campoTexto(QStringLiteral("preco"), QStringLiteral("31,50"), this);
    // Typing is the user's; the fills from the quote set the text silently.
    connect(m_preco, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_rascunho.preco = t;
        m_editou = true;
        pedirRender();
    });
    dados->linha(QStringLiteral("Price (R$)"), m_preco);
    m_data = new CampoData(this);
    m_data->setObjectName(QStringLiteral("data"));
    // The latest day allowed is today by the context's clock, taken once when the dialog opens.
    m_data->definirMaximo(Fuso::diaEm(contexto.relogio()));
    connect(m_data, &CampoData::editada, this, [this](QDate dia) {
        m_rascunho.data = CampoData::instante(dia);
        pedirRender();
    });
    dados->linha(QStringLiteral("Date"), m_data);

    m_total = PecasFolha::rotulo(QStringLiteral("—"), Tipo::tituloCartao(), false, this);
    m_total->setObjectName(QStringLiteral("total"));
    resultado->linha(QStringLiteral("Total"), m_total);
    m_depois = PecasFolha::rotulo(QString(), Tipo::base(), true, this);
    m_depois->setObjectName(QStringLiteral("posicaoDepois"));
    m_linhaDepois = resultado->linha(QStringLiteral("Position after"), m_depois);

    connect(&contexto.store, &CarteiraStore::carteiraMudou, this, [this] {
        preencherAtivos();
        pedirRender();
    });
    // preparar writes into the type, quantity, price and date widgets, so it can only run once
    // they all exist; renderizar then reads the draft it made.
    preparar();
    renderizar();
    ajustarBotoes(m_moldura->confirmar());
}

// The sort is stable, so assets with the same ticker keep the order they came in.
QList<Ativo> FolhaRegistrar::ativosBolsa(const QList<Ativo>& ativos)
{
    QList<Ativo> bolsa;
    for (const Ativo& a : ativos)
        if (a.tipoCadastro() == TipoCadastro::bolsa)
            bolsa.append(a);
    std::stable_sort(bolsa.begin(), bolsa.end(), [](const Ativo& a, const Ativo& b) { return a.ticker < b.ticker; });
    return bolsa;
}

// An absent average price counts as 0 and shows as a dash. The second argument of dinheiro
// switches at 10000: 9999.99 passes true, 10000 passes false.
QString FolhaRegistrar::subtitulo(const Ativo& ativo, bool oculto)
{
    QString texto = ativo.ticker;
    if (const std::optional<QString> nome = ativo.nomeExibicao())
        texto += QStringLiteral(" · ") + *nome;
    const double pm = ativo.pm.value_or(0);
    const QString preco = pm > 0 ? Formato::dinheiro(pm, pm < 10000, oculto) : QStringLiteral("—");
    return texto
        + QStringLiteral(" · you have %1, avg. price %2")
              .arg(Formato::quantidade(ativo.qtd.value_or(0), oculto), preco);
}

// Unreadable or empty text counts as 0, so the product is 0 and a dash shows until both fields
// hold a number: "100" and "31,50" give 3150.
QString FolhaRegistrar::total(const QString& quantidade, const QString& preco)
{
    const double q = NumeroBR::ler(quantidade).value_or(0);
    const double p = NumeroBR::ler(preco).value_or(0);
    // What the user is typing is never hidden.
    return q * p > 0 ? Formato::dinheiro(q * p, true, false) : QStringLiteral("—");
}

// Simulates the trade on the asset and describes the result, without recording anything. None
// means there is nothing to preview: no asset, or a quantity or price that is missing or not above
// 0.
std::optional<QString> FolhaRegistrar::posicaoDepois(const std::optional<Ativo>& ativo,
    const RascunhoMovimento& r, bool oculto, const QList<Lancamento>& lancamentos)
{
    const std::optional<double> q = NumeroBR::ler(r.quantidade);
    const std::optional<double> p = NumeroBR::ler(r.preco);
    // Written as a negated "above 0" so that NaN is turned away too.
    if (!ativo || !q || !(*q > 0) || !p || !(*p > 0))
        return std::nullopt;
    const Ativo depois
        = CarteiraStore::aplicando(Movimento { r.ticker, r.tipo, *q, *p, r.data }, *ativo, lancamentos);
    const double pm = depois.pm.value_or(0);
    return Formato::quantidade(depois.qtd.value_or(0), oculto) + QStringLiteral(" · PM ")
        + (pm > 0 ? Formato::dinheiro(pm, pm < 10000, oculto) : QStringLiteral("—"));
}

// Entry 0 is the "Choose…" placeholder, so both the comparison and the removal below leave it out.
// When the tickers are unchanged the list isn't touched.
void FolhaRegistrar::preencherAtivos()
{
    if (!m_ativo)
        return;
    QStringList tickers;
    for (const Ativo& a : ativosBolsa(m_ctx.store.carteira().ativos))
        tickers.append(a.ticker);
    QStringList atuais;
    for (int i = 1; i < m_ativo->count(); ++i)
        atuais.append(m_ativo->itemData(i).toString());
    if (tickers == atuais)
        return;
    // A refresh that adds or drops a position changes the list; the choice
    // stays (shown by itself when its position left).
    const QSignalBlocker bloqueio(m_ativo);
    while (m_ativo->count() > 1)
        m_ativo->removeItem(m_ativo->count() - 1);
    for (const QString& t : std::as_const(tickers))
        m_ativo->addItem(t, t);
    PecasFolha::escolherValor(m_ativo, m_rascunho.ticker);
}

// Without a server the store's local trades are used. Otherwise only those loaded for the draft's
// ticker count; the list is empty while they are on their way.
QList<Lancamento> FolhaRegistrar::lancamentosConhecidos() const
{
    if (!m_ctx.store.service().gravaNoServidor())
        return m_ctx.store.lancamentosLocais(m_rascunho.ticker);
    if (m_tickerLancamentos == m_rascunho.ticker && m_lancamentos)
        return *m_lancamentos;
    return {};
}

// Loads once per ticker. The ticker is noted before anything else, so a repeated call returns at
// once, and the previous list and request are dropped so they can't be mixed with the new asset.
void FolhaRegistrar::carregarLancamentos()
{
    if (m_tickerLancamentos == m_rascunho.ticker)
        return;
    m_tickerLancamentos = m_rascunho.ticker;
    m_lancamentos.reset();
    m_tarefaLancamentos.cancelar();
    if (m_rascunho.ticker.isEmpty() || !m_ctx.store.service().gravaNoServidor())
        return;
    // Until they arrive (or when they cannot be read) the position after
    // knows no trade of the day.
    m_tarefaLancamentos = m_ctx.store.service().lancamentos(m_rascunho.ticker);
    m_tarefaLancamentos.entao(
        this, [this, ticker = m_rascunho.ticker](const Resultado<LancamentosResposta, FalhaServico>& r) {
            // An answer for a ticker that is no longer the chosen one is dropped, and so is a
            // failed one.
            if (ticker != m_tickerLancamentos || !r)
                return;
            m_lancamentos = r->lancamentos;
            pedirRender();
        });
}

// Sets the initial draft. Without a given ticker, the asset is chosen beforehand only when there
// is exactly one candidate; with none or several it stays empty.
void FolhaRegistrar::preparar()
{
    QString ticker;
    if (m_tickerInicial) {
        ticker = *m_tickerInicial;
    } else {
        const QList<Ativo> bolsa = ativosBolsa(m_ctx.store.carteira().ativos);
        if (bolsa.size() == 1)
            ticker = bolsa.first().ticker;
    }
    const std::optional<Ativo> ativo = m_ctx.store.ativo(ticker);
    m_rascunho = RascunhoMovimento { ticker, m_tipoInicial, QString(), QString(), m_ctx.relogio(),
        ativo ? ativo->qtd.value_or(0) : 0 };
    // Has to come after the draft is assigned, which would otherwise erase the price filled here.
    preencherPreco(ativo);

    if (m_ativo)
        PecasFolha::escolherValor(m_ativo, ticker);
    m_tipo->definirAtual(m_tipoInicial == Movimento::Tipo::venda ? QStringLiteral("venda") : QStringLiteral("compra"));
    m_quantidade->clear();
    m_data->definirDia(Fuso::diaEm(m_rascunho.data));
    carregarLancamentos();
}

// Keeps both the full quote and its text with two decimals. A quote of 31.4567 appears shortened
// in the field, but salvar sends 31.4567 as long as the text is still the one filled here.
void FolhaRegistrar::preencherPreco(const std::optional<Ativo>& ativo)
{
    m_precoOriginal = ativo ? ativo->preco : std::nullopt;
    m_precoPreenchido = NumeroBR::campo(m_precoOriginal, 2);
    m_rascunho.preco = m_precoPreenchido;
    m_preco->setText(m_precoPreenchido);
}

void FolhaRegistrar::escolherAtivo(const QString& ticker)
{
    if (ticker == m_rascunho.ticker)
        return;
    m_rascunho.ticker = ticker;
    const std::optional<Ativo> ativo = m_ctx.store.ativo(ticker);
    // The position in the draft follows the new asset, and is 0 when the store has no such asset
    // or no quantity for it.
    m_rascunho.posicao = ativo ? ativo->qtd.value_or(0) : 0;
    // A price the user may have typed stays.
    if (m_rascunho.preco.isEmpty() || !m_editou)
        preencherPreco(ativo);
    carregarLancamentos();
    pedirRender();
}

// Puts the cursor in the quantity, the field preparar leaves empty.
void FolhaRegistrar::showEvent(QShowEvent* evento)
{
    DialogoFolha::showEvent(evento);
    m_quantidade->setFocus(Qt::OtherFocusReason);
}

// With a problem in the draft or a write under way nothing is sent. Setting m_editou makes
// renderizar show the problem, which an untouched form keeps hidden.
void FolhaRegistrar::salvar()
{
    if (m_rascunho.problema(m_ctx.relogio()) || salvando()) {
        m_editou = true;
        pedirRender();
        return;
    }
    Movimento movimento = m_rascunho.movimento();
    // The quote as filled is sent with all its decimals, not as the field
    // rounds it.
    if (m_rascunho.preco == m_precoPreenchido && m_precoOriginal)
        movimento.preco = *m_precoOriginal;
    // The store and the navigation are captured instead of the dialog, because the handler still
    // has to select the asset when the dialog is gone.
    CarteiraStore& store = m_ctx.store;
    NavegacaoJanela& navegacao = m_ctx.navegacao;
    gravar<Vazio>(
        GuardaEscritas::chave(movimento.ticker), [&store, movimento] { return store.registrar(movimento); },
        [&navegacao, ticker = movimento.ticker](DialogoFolha* folha, const Vazio&) {
            // The table and the inspector show the asset, also when the sheet
            // was cancelled while the trade was on its way.
            navegacao.definirSelecao({ ticker });
            if (folha)
                folha->fechar();
        });
}

void FolhaRegistrar::renderizar()
{
    const bool oculto = Privacidade::ativo();
    const std::optional<Ativo> ativo = m_ctx.store.ativo(m_rascunho.ticker);
    MolduraFolha::Estado e;
    e.titulo = m_rascunho.tipo == Movimento::Tipo::venda ? QStringLiteral("Record Sale")
                                                          : QStringLiteral("Record Purchase");
    if (ativo)
        e.subtitulo = subtitulo(*ativo, oculto);
    // The problem is always worked out, but the message waits for the first edit or an attempt to
    // save.
    e.problema = m_rascunho.problema(m_ctx.relogio());
    e.mostrarProblema = m_editou;
    e.rotuloConfirmar = QStringLiteral("Record");
    // Also busy when another write holds this ticker's key, the same key salvar uses, so two
    // trades of one asset don't overlap.
    e.salvando = salvando() || !chaveLivre(GuardaEscritas::chave(m_rascunho.ticker));
    e.erroServidor = erro();
    m_moldura->definir(e);

    m_total->setText(total(m_rascunho.quantidade, m_rascunho.preco));
    // The row disappears when there is no preview, instead of showing an empty value.
    const std::optional<QString> depois = posicaoDepois(ativo, m_rascunho, oculto, lancamentosConhecidos());
    m_linhaDepois->setVisible(depois.has_value());
    m_depois->setText(depois.value_or(QString()));
}
