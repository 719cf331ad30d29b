/*
 * Imports a brokerage statement in two screens: one to choose a file, preview it and set the
 * options, the other for the outcome. Nearly everything shown comes from m_estado: handlers change
 * it, call seguirChave where the preview may depend on the change, and ask for a render. A file is
 * read by m_leitura and comes back in lida; the preview plan comes from the store's current
 * service and replaces the local one. Confirming goes through confirmar, which may ask first, to
 * enviar, and a result in m_estado switches the sheet to its second screen for good.
 */
#include "Folhas/FolhaImportar.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Cartao.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/IconeSimbolo.h"
#include "Folhas/EscolhaArquivo.h"
#include "Folhas/MolduraFolha.h"
#include "Folhas/PecasFolha.h"
#include "Folhas/PecasImportacao.h"
#include "Formato/Privacidade.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The exchange's investor area, where the consolidated report is downloaded.
const char* const enderecoAreaInvestidor = "https://www.investidor.b3.com.br";

// Sizes use decimal units with one decimal: 1500000 bytes become 1.5 MB, written with the system
// locale's separator.
QString tamanhoArquivo(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// The step number's disc.
class DiscoPasso final : public QLabel {
public:
    DiscoPasso(int numero, QWidget* pai) : QLabel(QString::number(numero), pai)
    {
        setFont(Tipo::mini());
        setAlignment(Qt::AlignCenter);
        setFixedSize(20, 20);
    }

protected:
    // The disc is painted first and the label's number over it. The painter must end before
    // QLabel::paintEvent, which opens its own on the same widget.
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(CarteiraTheme::selecao().em(*this));
        p.drawEllipse(QRectF(rect()));
        p.end();
        QLabel::paintEvent(e);
    }
};

} // namespace

// Both screens are created here, but the result screen stays hidden and without content until
// there is a result. The initial file is kept for showEvent and not read yet.
FolhaImportar::FolhaImportar(ContextoFolhas& contexto, const Folha& folha, std::optional<QUrl> arquivoInicial,
    QWidget* pai, LeituraExtrato::Leitor leitor)
    : DialogoFolha(contexto, folha, pai), m_arquivoInicial(std::move(arquivoInicial)), m_leitura(std::move(leitor))
{
    setObjectName(QStringLiteral("folha.importar"));
    m_moldura = emMoldura(580);
    // The same button confirms the import and, once there is a result, closes the sheet.
    connect(m_moldura, &MolduraFolha::confirmado, this, [this] {
        if (m_estado.resultado)
            fechar();
        else
            confirmar();
    });
    connect(&m_leitura, &LeituraExtrato::lida, this, &FolhaImportar::lida);

    m_telaArquivo = new QWidget(m_moldura);
    m_telaArquivo->setObjectName(QStringLiteral("telaArquivo"));
    auto* tela = new QVBoxLayout(m_telaArquivo);
    tela->setContentsMargins(20, 12, 20, 8);
    tela->setSpacing(14);
    m_demo = new LinhaSimbolo(QStringLiteral("info.circle"),
        QStringLiteral("Demo data: the import is simulated and nothing is saved."), Tipo::rotulo(), std::nullopt,
        m_telaArquivo);
    m_demo->setObjectName(QStringLiteral("demo"));
    tela->addWidget(m_demo);
    montarInstrucoes(tela);
    montarArquivo(tela);
    m_moldura->conteudo()->addWidget(m_telaArquivo);

    m_telaResultado = new QWidget(m_moldura);
    m_telaResultado->setObjectName(QStringLiteral("telaResultado"));
    m_telaResultado->hide();
    m_moldura->conteudo()->addWidget(m_telaResultado);

    // A dropped file is ignored while an import is being sent, and after the result, when the file
    // screen is gone.
    new AlvoSoltarExtrato(this, [this](const QString& caminho) {
        if (!m_estado.enviando && !m_estado.resultado)
            carregar(caminho);
    });
    // The held and new counts depend on the portfolio and the demo notice on the store's mode, so
    // a change to either renders the sheet again.
    connect(&contexto.store, &CarteiraStore::carteiraMudou, this, [this] { pedirRender(); });
    connect(&contexto.store, &CarteiraStore::modoMudou, this, [this] { pedirRender(); });
    seguirChave();
    renderizar();
    ajustarBotoes(m_moldura->confirmar());
}

// The preview is dropped with the sheet, since nobody would see it. An import already being sent
// is not cancelled here; it runs on copies and on the store.
FolhaImportar::~FolhaImportar()
{
    if (m_pedidoPlano)
        m_pedidoPlano->cancelar();
}

void FolhaImportar::montarInstrucoes(QVBoxLayout* tela)
{
    m_instrucoes = new QWidget(m_telaArquivo);
    m_instrucoes->setObjectName(QStringLiteral("instrucoes"));
    auto* coluna = new QVBoxLayout(m_instrucoes);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(14);

    auto* cartao = new Cartao(16, m_instrucoes);
    cartao->conteudo()->setSpacing(12);
    const auto passo = [cartao](int numero, const QString& texto) {
        auto* linha = new QWidget(cartao);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto* t = PecasFolha::rotulo(texto, Tipo::base(), false, linha);
        PecasFolha::quebrar(t);
        h->addWidget(new DiscoPasso(numero, linha), 0, Qt::AlignTop);
        h->addWidget(t, 1);
        cartao->conteudo()->addWidget(linha);
    };
    passo(1,
        QStringLiteral("In the B3 Investor Area (%1), download the consolidated report in Excel (.xlsx).")
            .arg(QString::fromLatin1(enderecoAreaInvestidor)));
    passo(2, QStringLiteral("Choose the file here. You see what comes in before anything is saved."));
    auto* nota = PecasFolha::rotulo(QStringLiteral("A CSV with the columns ticker, qtd and pm also works (comma or "
                                                   "semicolon). Up to 100 assets per file."),
        Tipo::legenda(), true, cartao);
    PecasFolha::quebrar(nota);
    // The indent lines the note up with the text of the steps: 20 for the number's disc plus 10
    // for the row's spacing.
    nota->setContentsMargins(30, 0, 0, 0);
    cartao->conteudo()->addWidget(nota);
    coluna->addWidget(cartao);

    auto* escolher = new QPushButton(QStringLiteral("Choose File…"), m_instrucoes);
    escolher->setObjectName(QStringLiteral("escolher"));
    escolher->setIcon(DovaSymbol::iconeDaPaleta(QStringLiteral("doc.badge.plus")));
    escolher->setIconSize(QSize(18, 18));
    escolher->setMinimumHeight(34);
    escolher->setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
    connect(escolher, &QPushButton::clicked, this, &FolhaImportar::escolher);
    coluna->addWidget(escolher, 0, Qt::AlignLeft);
    tela->addWidget(m_instrucoes);
}

// Creates the widgets once, in the order they appear on screen, mostly without text.
// renderizarArquivo fills, shows and hides them, so a widget added here needs its visibility
// decided there.
void FolhaImportar::montarArquivo(QVBoxLayout* tela)
{
    auto* cartao = new Cartao(12, m_telaArquivo);
    m_linhaArquivo = cartao;
    m_linhaArquivo->setObjectName(QStringLiteral("linhaArquivo"));
    auto* linha = new QHBoxLayout;
    linha->setSpacing(10);
    m_iconeArquivo = new QLabel(cartao);
    m_iconeArquivo->setFixedWidth(28);
    m_iconeArquivo->setAlignment(Qt::AlignCenter);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    m_nomeArquivo = PecasFolha::rotulo(QString(), Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), false, cartao);
    m_nomeArquivo->setObjectName(QStringLiteral("nomeArquivo"));
    m_detalheArquivo = PecasFolha::rotulo(QString(), Tipo::legenda(), true, cartao);
    m_detalheArquivo->setObjectName(QStringLiteral("detalheArquivo"));
    textos->addWidget(m_nomeArquivo);
    textos->addWidget(m_detalheArquivo);
    m_outro = new QPushButton(QStringLiteral("Choose Another…"), cartao);
    m_outro->setObjectName(QStringLiteral("escolherOutro"));
    connect(m_outro, &QPushButton::clicked, this, &FolhaImportar::escolher);
    linha->addWidget(m_iconeArquivo);
    linha->addLayout(textos, 1);
    linha->addWidget(m_outro, 0, Qt::AlignVCenter);
    cartao->conteudo()->addLayout(linha);
    tela->addWidget(m_linhaArquivo);

    m_erroArquivo = new LinhaSimbolo(QStringLiteral("exclamationmark.triangle.fill"), QString(), Tipo::base(),
        CarteiraTheme::perda(), m_telaArquivo);
    m_erroArquivo->setObjectName(QStringLiteral("erroArquivo"));
    tela->addWidget(m_erroArquivo);

    m_previa = new QWidget(m_telaArquivo);
    m_previa->setObjectName(QStringLiteral("previa"));
    auto* coluna = new QVBoxLayout(m_previa);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(6);
    m_tituloPrevia = PecasFolha::rotulo(QString(), Tipo::tituloCartao(), false, m_previa);
    m_tituloPrevia->setObjectName(QStringLiteral("tituloPrevia"));
    // Left empty with a layout of its own, so renderizarArquivo can replace the labels without
    // touching the title beside them.
    m_etiquetas = new QWidget(m_previa);
    auto* etiquetas = new QHBoxLayout(m_etiquetas);
    etiquetas->setContentsMargins(0, 0, 0, 0);
    etiquetas->setSpacing(6);
    cabecalho->addWidget(m_tituloPrevia);
    cabecalho->addStretch(1);
    cabecalho->addWidget(m_etiquetas);
    coluna->addLayout(cabecalho);
    m_lista = new ListaPreviaImportacao(m_previa);
    coluna->addWidget(m_lista);
    m_ignoradas = new GrupoRecolhivel(m_previa);
    m_ignoradas->setObjectName(QStringLiteral("ignoradas"));
    coluna->addWidget(m_ignoradas);
    tela->addWidget(m_previa);

    m_avisos = new QWidget(m_telaArquivo);
    m_avisos->setObjectName(QStringLiteral("avisos"));
    auto* avisos = new QVBoxLayout(m_avisos);
    avisos->setContentsMargins(0, 0, 0, 0);
    avisos->setSpacing(6);
    tela->addWidget(m_avisos);

    auto* escolhas = new QWidget(m_telaArquivo);
    escolhas->setObjectName(QStringLiteral("escolhas"));
    auto* e = new QVBoxLayout(escolhas);
    e->setContentsMargins(0, 0, 0, 0);
    e->setSpacing(6);
    m_modo = new GrupoRadio(
        QStringLiteral("Import as"), { QStringLiteral("Add to my portfolio"), QStringLiteral("Replace my portfolio") },
        escolhas);
    m_modo->setObjectName(QStringLiteral("modo"));
    // Index 1 is the second text, "Replace my portfolio". The order of the texts, this test and
    // the definirIndice call in renderizarArquivo must agree, or the sheet would replace when the
    // user chose to add.
    connect(m_modo, &GrupoRadio::escolhido, this,
        [this](int i) { definirModo(i == 1 ? ModoImportacao::replace : ModoImportacao::merge); });
    m_avisoSubstituir = new RotuloCor(QStringLiteral("Deletes every asset in your portfolio, with its purchases "
                                                     "and sales, before importing. This can’t be undone."),
        CarteiraTheme::perda(), escolhas);
    m_avisoSubstituir->setObjectName(QStringLiteral("avisoSubstituir"));
    m_avisoSubstituir->setFont(Tipo::rotulo());
    PecasFolha::quebrar(m_avisoSubstituir);
    m_quantidade = new GrupoRadio(QStringLiteral("Assets you already have"),
        { QStringLiteral("Add the quantities"), QStringLiteral("Use the statement’s quantity") }, escolhas);
    m_quantidade->setObjectName(QStringLiteral("quantidade"));
    m_quantidade->setContentsMargins(0, 4, 0, 0);
    // The same agreement holds here: index 1 is the statement's quantity and 0 adds the
    // quantities.
    connect(m_quantidade, &GrupoRadio::escolhido, this, [this](int i) {
        definirQuantidade(i == 1 ? QuantidadeImportacao::definir : QuantidadeImportacao::somar);
    });
    m_explicaDefinir = PecasFolha::rotulo(QStringLiteral("Each asset ends up with the quantity in the statement. "
                                                         "The difference is saved as a purchase or a sale, and a "
                                                         "sale doesn’t change the average price."),
        Tipo::rotulo(), true, escolhas);
    m_explicaDefinir->setObjectName(QStringLiteral("explicaDefinir"));
    PecasFolha::quebrar(m_explicaDefinir);
    e->addWidget(m_modo);
    e->addWidget(m_avisoSubstituir);
    e->addWidget(m_quantidade);
    e->addWidget(m_explicaDefinir);
    m_escolhas = escolhas;
    tela->addWidget(escolhas);

    m_recusadas = new GrupoRecolhivel(m_telaArquivo);
    m_recusadas->setObjectName(QStringLiteral("recusadas"));
    tela->addWidget(m_recusadas);
}

// A dialog can be shown more than once, so m_mostrada limits the initial file to the first time. A
// file already chosen takes precedence over it, and an address that is not a local file is passed
// over.
void FolhaImportar::showEvent(QShowEvent* evento)
{
    DialogoFolha::showEvent(evento);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (m_arquivoInicial && !m_estado.arquivo && m_arquivoInicial->isLocalFile())
        carregar(m_arquivoInicial->toLocalFile());
}

// The state takes the new path before the read starts, because lida compares results against it.
// Following the key at this point lets go of a preview that belongs to the previous file.
void FolhaImportar::carregar(const QString& caminho)
{
    m_estado.iniciarLeitura(caminho);
    // The read runs on a worker; a newer file makes this one's result stale.
    m_leitura.ler(caminho);
    seguirChave();
    pedirRender();
}

// Example: if A is being read when B is chosen, the state already holds B's path, so A's late
// result is dropped and B's is applied.
void FolhaImportar::lida(const LeituraArquivo& leitura)
{
    if (leitura.caminho != m_estado.arquivo)
        return;
    m_estado.aplicar(leitura);
    seguirChave();
    pedirRender();
}

// Sending is checked twice because the choice arrives later through a callback: an import may have
// begun, or the sheet may have been destroyed, while the file chooser was open.
void FolhaImportar::escolher()
{
    if (m_estado.enviando)
        return;
    QPointer<FolhaImportar> folha(this);
    m_ctx.escolha.escolher(this, [folha](const QString& caminho) {
        if (folha && !folha->m_estado.enviando)
            folha->carregar(caminho);
    });
}

// The mode changes what the import does to the portfolio, so a new one follows the key to get a
// plan for it. Choosing the current mode again, or any mode during a send, leaves the state
// untouched.
void FolhaImportar::definirModo(ModoImportacao modo)
{
    if (m_estado.enviando || m_estado.modo == modo)
        return;
    m_estado.modo = modo;
    seguirChave();
    pedirRender();
}

// Works as definirModo does. The raw choice is stored here, while requests use quantidadeEfetiva.
void FolhaImportar::definirQuantidade(QuantidadeImportacao quantidade)
{
    if (m_estado.enviando || m_estado.quantidade == quantidade)
        return;
    m_estado.quantidade = quantidade;
    seguirChave();
    pedirRender();
}

// Asks for a preview when the state's key differs from the last one followed, so handlers can call
// it freely without repeating a request. The first call goes through whatever the key is, because
// no generation has been counted yet.
void FolhaImportar::seguirChave()
{
    const QString chave = m_estado.chavePrevia();
    if (chave == m_chave && m_geracaoPlano > 0)
        return;
    m_chave = chave;
    pedirPrevia();
}

// The generation goes up before the old request is cancelled, so an answer that still arrives is
// recognised as stale.
void FolhaImportar::pedirPrevia()
{
    // A new key drops the request of the old one and shows the local plan.
    const quint64 geracao = ++m_geracaoPlano;
    if (m_pedidoPlano) {
        m_pedidoPlano->cancelar();
        m_pedidoPlano.reset();
    }
    m_estado.plano.reset();
    const std::optional<ExtratoLido> extrato = m_estado.extrato();
    // With nothing read, no usable rows or no account there is nothing to ask. The old request and
    // plan have already been dropped by then, so no plan from an earlier file remains.
    if (!extrato || extrato->previa.linhas.isEmpty() || m_ctx.store.modo() == CarteiraStore::Modo::semConta)
        return;
    const ModoImportacao m = m_estado.modo;
    const QuantidadeImportacao q = m_estado.quantidadeEfetiva();
    // The callback holds this shared pointer too, so the service that was asked lives until its
    // answer is handled, even if the store moves to another.
    std::shared_ptr<CarteiraService> servico = m_ctx.store.servicoAtual();
    m_pedidoPlano = servico->previaImportacao(*extrato, m, q);
    m_pedidoPlano->entao(
        this, [this, geracao, m, q, servico](const Resultado<std::optional<PlanoImportacao>, FalhaServico>& r) {
            // If request 3 is pending when the user switches the mode, the generation becomes 4
            // and the answer to 3 is ignored. The mode and quantity are compared as well, since a
            // plan is valid just for the pair it was asked with.
            if (geracao != m_geracaoPlano || m_estado.modo != m || m_estado.quantidadeEfetiva() != q)
                return;
            m_pedidoPlano.reset();
            // A failure counts as no plan, and shows nothing.
            const std::optional<PlanoImportacao> plano = r ? r.valor() : std::nullopt;
            // Only a plan made by the server turns this on, and it is what lets renderizarArquivo
            // offer the quantity choice. A failed preview leaves it as it was.
            if (plano && plano->doServidor)
                m_estado.servidorTemPrevia = true;
            m_estado.plano = plano;
            pedirRender();
        });
}

// Adding, or replacing an empty portfolio, deletes nothing and is sent at once. Replacing a
// portfolio that has positions asks first.
void FolhaImportar::confirmar()
{
    if (m_estado.problema() || m_estado.enviando)
        return;
    const qsizetype posicoes = m_ctx.store.carteira().ativos.size();
    if (m_estado.modo != ModoImportacao::replace || posicoes == 0) {
        enviar();
        return;
    }
    // The question is already open, so a second one is not stacked on it.
    if (m_substituir)
        return;
    auto* caixa = new QMessageBox(this);
    caixa->setObjectName(QStringLiteral("carteira.substituir"));
    caixa->setIcon(QMessageBox::Warning);
    caixa->setTextFormat(Qt::PlainText);
    caixa->setText(QStringLiteral("Replace your whole portfolio?"));
    caixa->setInformativeText(QStringLiteral("The %1 assets in your portfolio, with their purchases and sales, are "
                                             "deleted and replaced by the file. This can’t be undone.")
                                  .arg(posicoes));
    QPushButton* apagar = caixa->addButton(QStringLiteral("Delete and Import"), QMessageBox::DestructiveRole);
    apagar->setObjectName(QStringLiteral("apagarEImportar"));
    caixa->addButton(QMessageBox::Cancel)->setObjectName(QStringLiteral("cancelar"));
    // Cancel is the default, so pressing Return does not delete the portfolio.
    caixa->setDefaultButton(QMessageBox::Cancel);
    caixa->setWindowModality(Qt::WindowModal);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    m_substituir = caixa;
    // The box is window modal and opened without blocking, so the answer arrives here. Anything
    // but the destructive button, Escape included, sends nothing; enviar then repeats its own
    // checks, as time has passed since confirmar.
    connect(caixa, &QMessageBox::finished, this, [this, caixa, apagar] {
        if (caixa->clickedButton() == apagar)
            enviar();
    });
    caixa->open();
}

// Sends the previewed statement and keeps the sheet locked until the outcome. It checks the
// extract, the file's mark and the write key in that order, and sets enviando after all three
// pass, so an early return cannot leave the sheet locked.
void FolhaImportar::enviar()
{
    const std::optional<ExtratoLido> extrato = m_estado.extrato();
    if (!extrato || m_estado.enviando)
        return;
    // What is sent is what was previewed; a file saved again since then
    // would import something the user has not seen.
    if (!m_estado.marca || ArquivoImportacao::marca(*m_estado.arquivo) != m_estado.marca) {
        m_estado.erro = ArquivoImportacao::textoMudouDepois();
        pedirRender();
        return;
    }
    // One fixed key covers the whole import, unlike the edit sheets, whose keys come from a
    // ticker.
    const QString chave = QStringLiteral("+importar");
    if (!chaveLivre(chave))
        return;
    // From here on a new file, a change of options and a second confirmation are refused. The
    // error and refused rows of an earlier attempt are cleared so they do not stand beside the new
    // one.
    m_estado.enviando = true;
    m_estado.erro.reset();
    m_estado.recusadas.clear();
    m_estado.recusadasDoServidor = false;
    pedirRender();

    // The options and service are taken before the write starts, and its closure does not use the
    // sheet, so it can finish without it.
    const ModoImportacao m = m_estado.modo;
    const QuantidadeImportacao q = m_estado.quantidadeEfetiva();
    CarteiraStore& store = m_ctx.store;
    std::shared_ptr<CarteiraService> servico = store.servicoAtual();
    m_ctx.escritas
        .executar<ResultadoImportacao>(chave,
            [&store, servico, extrato, m, q] {
                // A server import shows once the whole portfolio is loaded
                // again; the demo's simulation changes nothing to load.
                Promessa<ResultadoImportacao, FalhaServico> fim;
                // The continuation is tied to the store and not to the sheet, so the reload still
                // follows an import whose sheet was destroyed.
                servico->importar(*extrato, m, q, true)
                    .entao(&store, [&store, servico, fim](const Resultado<ResultadoImportacao, FalhaServico>& r) {
                        // A failed import, or one by a service that does not write to the server,
                        // ends at once with its own outcome and no reload.
                        if (!r || !servico->gravaNoServidor()) {
                            fim.cumprir(r);
                            return;
                        }
                        // The promise is kept with the import's result whatever the reload gives,
                        // so a failed reload does not make a finished import look like a failed
                        // one.
                        store.carregar().entao(&store, [fim, r](const auto&) { fim.cumprir(r); });
                    });
                return fim.tarefa();
            })
        .entao(this, [this](const Resultado<ResultadoImportacao, FalhaServico>& r) {
            // Cleared on success and failure alike; otherwise a failed attempt would leave the
            // sheet locked and without a way to cancel.
            m_estado.enviando = false;
            if (r) {
                m_estado.resultado = r.valor();
            } else {
                m_estado.erro = r.erro().descricao();
                const ErroImportacao* e = r.erro().importacao();
                // Just the error for no imported asset brings its skipped rows. Any other failure
                // empties the list, and renderizarArquivo then hides the group.
                m_estado.recusadas = e && e->caso() == ErroImportacao::nenhumAtivo ? e->ignoradas()
                                                                                  : QList<LinhaIgnorada> {};
                m_estado.recusadasDoServidor = true;
            }
            pedirRender();
        });
}

// A result takes priority over the rest of the state, and this class does not clear it, so the
// file screen does not come back once the outcome is shown.
void FolhaImportar::renderizar()
{
    MolduraFolha::Estado e;
    if (m_estado.resultado) {
        e.titulo = m_estado.resultado->simulado ? QStringLiteral("Import Simulated") : QStringLiteral("Import Complete");
        if (m_estado.arquivo)
            e.subtitulo = QFileInfo(*m_estado.arquivo).fileName();
        e.rotuloConfirmar = QStringLiteral("Done");
        // Nothing is left to cancel at this point, and the confirm button, now "Done", closes the
        // sheet.
        e.mostrarCancelar = false;
        m_moldura->definir(e);
        m_telaArquivo->hide();
        renderizarResultado();
        m_telaResultado->show();
        return;
    }
    e.titulo = QStringLiteral("Import from B3");
    e.subtitulo = QStringLiteral("Brings the positions in your B3 statement into the portfolio.");
    e.problema = m_estado.problema();
    // The problem goes to the frame with its display turned off, so a sheet just opened does not
    // greet the user with a complaint about a missing file.
    e.mostrarProblema = false;
    // The ellipsis announces the question confirmar asks before it replaces a portfolio with
    // positions.
    e.rotuloConfirmar = m_estado.modo == ModoImportacao::replace ? QStringLiteral("Replace and Import…")
                                                                 : QStringLiteral("Import");
    e.salvando = m_estado.enviando;
    e.erroServidor = m_estado.erro;
    // A replace's outcome is always seen: no way out while it is sent.
    e.cancelarHabilitado = !m_estado.enviando;
    m_moldura->definir(e);
    renderizarArquivo();
}

// Brings the file screen in line with m_estado. It runs after many kinds of change, so it must
// give the same result when repeated and must not rebuild widgets whose content is the same.
void FolhaImportar::renderizarArquivo()
{
    const EstadoImportacao& s = m_estado;
    const QList<Ativo>& carteira = m_ctx.store.carteira().ativos;
    const bool oculto = Privacidade::ativo();
    m_demo->setVisible(m_ctx.store.modo() == CarteiraStore::Modo::demonstracao);
    m_instrucoes->setVisible(!s.arquivo);
    m_linhaArquivo->setVisible(s.arquivo.has_value());
    if (s.arquivo) {
        const QString nome = QFileInfo(*s.arquivo).fileName();
        // Cutting the middle keeps the start of the name and its extension in view within 330
        // pixels; the tooltip has the whole name.
        m_nomeArquivo->setText(m_nomeArquivo->fontMetrics().elidedText(nome, Qt::ElideMiddle, 330));
        m_nomeArquivo->setToolTip(nome);
        m_iconeArquivo->setPixmap(DovaSymbol::pixmap(
            s.tipo == TipoArquivoImportacao::csv ? QStringLiteral("doc.text") : QStringLiteral("tablecells"),
            palette().color(QPalette::PlaceholderText), 22, devicePixelRatioF()));
        QStringList detalhe;
        // The type and size are shown once the read has ended, for example as type, middle dot,
        // size. A file whose type is unknown shows the size alone.
        if (s.lendo)
            detalhe.append(QStringLiteral("Reading…"));
        else {
            if (s.tipo)
                detalhe.append(s.tipo->titulo());
            detalhe.append(tamanhoArquivo(s.tamanho));
        }
        m_detalheArquivo->setText(detalhe.join(QStringLiteral(" · ")));
    }
    m_outro->setEnabled(!s.enviando);
    m_erroArquivo->setVisible(s.erroArquivo.has_value());
    m_erroArquivo->definirTexto(s.erroArquivo.value_or(QString()));

    // A file whose rows were all skipped counts as having none, so the preview, warnings and
    // options stay hidden together.
    const bool comLinhas = s.previa && !s.previa->linhas.isEmpty();
    m_previa->setVisible(comLinhas);
    m_avisos->setVisible(comLinhas);
    m_escolhas->setVisible(comLinhas);
    if (comLinhas) {
        const PreviaImportacao& previa = *s.previa;
        // The plan is worked out again at each render because the portfolio can change while the
        // sheet is open.
        const PlanoImportacao plano = s.planoEfetivo(carteira);
        m_tituloPrevia->setText(TextosImportacao::tituloPrevia(previa.linhas.size()));
        // Rebuilt only when their texts change: each rebuild lays the sheet out again.
        const int novos = plano.novos();
        // Rows that are not new belong to assets already held: 12 rows with 5 new leave 7. A count
        // of zero gives an empty text, which keeps "New" at index 0 and "Already held" at index 1.
        const qsizetype mantidos = previa.linhas.size() - novos;
        const QStringList etiquetas { novos > 0 ? QStringLiteral("New: ") + QString::number(novos) : QString(),
            mantidos >= 1 ? QStringLiteral("Already held: ") + QString::number(mantidos) : QString() };
        if (etiquetas != m_etiquetasMostradas) {
            // takeAt hands over the layout item but not its widget, so both are deleted. Without
            // deleting the widget the old labels would stay on screen as children of m_etiquetas.
            while (QLayoutItem* i = m_etiquetas->layout()->takeAt(0)) {
                delete i->widget();
                delete i;
            }
            if (novos > 0)
                m_etiquetas->layout()->addWidget(new Etiqueta(etiquetas.at(0), CarteiraTheme::ganho(), false, m_etiquetas));
            if (mantidos >= 1)
                m_etiquetas->layout()->addWidget(new Etiqueta(etiquetas.at(1), CarteiraTheme::mudo(), true, m_etiquetas));
            m_etiquetasMostradas = etiquetas;
        }
        m_lista->definir(ListaPreviaImportacao::linhas(previa, plano, oculto));
        m_ignoradas->setVisible(!previa.ignoradas.isEmpty());
        QStringList ignoradas;
        for (const LinhaIgnorada& l : previa.ignoradas)
            ignoradas.append(TextosImportacao::linhaIgnorada(l));
        m_ignoradas->definir(TextosImportacao::tituloIgnoradas(previa.ignoradas.size()), ignoradas);

        QStringList avisos;
        if (auto a = TextosImportacao::avisoSemPM(previa.semPM()))
            avisos.append(*a);
        if (auto a = TextosImportacao::avisoSemTaxa(previa.semTaxa()))
            avisos.append(*a);
        const bool temPosicao = s.temPosicaoDeLinha(carteira);
        // Adding quantities matters just when a row meets a position already held, so the warning
        // needs the merge mode, the effective quantity rule and such a position.
        if (s.modo == ModoImportacao::merge && s.quantidadeEfetiva() == QuantidadeImportacao::somar && temPosicao)
            avisos.append(TextosImportacao::avisoSoma());
        // The texts last shown are compared as a whole, so a change in one warning rebuilds the
        // group and an unchanged list costs nothing.
        if (avisos != m_avisosMostrados) {
            while (QLayoutItem* i = m_avisos->layout()->takeAt(0)) {
                delete i->widget();
                delete i;
            }
            for (const QString& a : std::as_const(avisos))
                m_avisos->layout()->addWidget(new LinhaSimbolo(
                    QStringLiteral("exclamationmark.triangle.fill"), CarteiraTheme::alerta(), a, Tipo::rotulo(), m_avisos));
            m_avisosMostrados = avisos;
        }
        // Narrows the visibility set above: with rows but no warnings the empty group is hidden,
        // so it takes no spacing.
        m_avisos->setVisible(!avisos.isEmpty());

        m_modo->definirIndice(s.modo == ModoImportacao::replace ? 1 : 0);
        m_modo->setEnabled(!s.enviando);
        m_avisoSubstituir->setVisible(s.modo == ModoImportacao::replace);
        // The choice has meaning when adding to a portfolio that holds one of the rows, and it is
        // offered once the server has shown it can preview. The radio shows the user's own choice,
        // even where quantidadeEfetiva decides otherwise.
        const bool quantidade = s.modo == ModoImportacao::merge && s.servidorTemPrevia && temPosicao;
        m_quantidade->setVisible(quantidade);
        m_quantidade->definirIndice(s.quantidade == QuantidadeImportacao::definir ? 1 : 0);
        m_quantidade->setEnabled(!s.enviando);
        m_explicaDefinir->setVisible(quantidade && s.quantidade == QuantidadeImportacao::definir);
    }

    // Kept outside the block above because refused rows can exist when the file has no usable row
    // and thus no preview.
    m_recusadas->setVisible(!s.recusadas.isEmpty());
    QStringList recusadas;
    for (const LinhaIgnorada& l : s.recusadas)
        recusadas.append(TextosImportacao::linhaIgnorada(l));
    // Rows the reader refused are the file's skipped rows, not the server's.
    m_recusadas->definir(s.recusadasDoServidor ? QStringLiteral("Rows the server refused")
                                               : TextosImportacao::tituloIgnoradas(s.recusadas.size()),
        recusadas);
}

// Fills the second screen with its widgets. It must run once, since a second call would try to
// give m_telaResultado another layout.
void FolhaImportar::montarResultado()
{
    auto* tela = new QVBoxLayout(m_telaResultado);
    tela->setContentsMargins(20, 12, 20, 8);
    tela->setSpacing(14);
    m_contagens = new SecaoForm(m_telaResultado);
    m_contagens->setObjectName(QStringLiteral("contagens"));
    tela->addWidget(m_contagens);
    m_motivos = new GrupoRecolhivel(m_telaResultado);
    m_motivos->setObjectName(QStringLiteral("motivos"));
    tela->addWidget(m_motivos);
    m_avisoSemPM = new LinhaSimbolo(QStringLiteral("exclamationmark.triangle.fill"), CarteiraTheme::alerta(),
        QStringLiteral("Assets without an average price show no gain or loss until you edit their purchase in the "
                       "inspector."),
        Tipo::rotulo(), m_telaResultado);
    m_avisoSemPM->setObjectName(QStringLiteral("avisoSemPM"));
    tela->addWidget(m_avisoSemPM);
    m_demoResultado = new LinhaSimbolo(QStringLiteral("info.circle"),
        QStringLiteral("Demo data: nothing was saved. Sign in to import into your portfolio."), Tipo::rotulo(),
        std::nullopt, m_telaResultado);
    m_demoResultado->setObjectName(QStringLiteral("demo"));
    tela->addWidget(m_demoResultado);
}

void FolhaImportar::renderizarResultado()
{
    // A null m_contagens marks the first render with a result. Later renders skip the block,
    // because the result does not change and the count rows would otherwise be added again.
    if (!m_contagens) {
        montarResultado();
        const ResultadoImportacao& r = *m_estado.resultado;
        for (const TextosImportacao::LinhaResultado& l : TextosImportacao::linhasResultado(r)) {
            // A placeholder that the primary case leaves unused, since that number is a plain
            // label and not a RotuloCor.
            CorAdaptativa cor = dovaAdaptive(QColor(), QColor());
            bool primaria = false;
            switch (l.cor) {
            case TextosImportacao::CorNumero::primaria:
                primaria = true;
                break;
            case TextosImportacao::CorNumero::ganho:
                cor = CarteiraTheme::ganho();
                break;
            case TextosImportacao::CorNumero::perda:
                cor = CarteiraTheme::perda();
                break;
            case TextosImportacao::CorNumero::alerta:
                cor = CarteiraTheme::alerta();
                break;
            }
            const QFont fonte = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
            QLabel* numero = primaria ? PecasFolha::rotulo(QString::number(l.valor), fonte, false, m_contagens)
                                      : new RotuloCor(QString::number(l.valor), cor, m_contagens);
            // RotuloCor is not given a font when created, so it is set here for both kinds of
            // label and the numbers look alike.
            numero->setFont(fonte);
            numero->setObjectName(QStringLiteral("numero"));
            m_contagens->linha(l.titulo, numero)->setMinimumHeight(32);
        }
        QStringList motivos;
        for (const LinhaIgnorada& l : r.skipped_details)
            motivos.append(TextosImportacao::linhaIgnorada(l));
        m_motivos->definir(QStringLiteral("Why rows were skipped"), motivos);
        m_motivos->setVisible(!r.skipped_details.isEmpty());
        // One asset without an average price is enough to show the notice.
        m_avisoSemPM->setVisible(r.requires_pm_input >= 1);
        m_demoResultado->setVisible(r.simulado);
    }
}
