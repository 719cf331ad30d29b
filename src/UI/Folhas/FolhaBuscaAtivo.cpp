/*
 * Finds what the user bought and leads on to the purchase sheet. Typing sets the term, which
 * restarts a short wait; the request sent after it fills m_achados, and itens merges those
 * suggestions with the holdings that match. renderizar rebuilds the rows when that merged list
 * changes and otherwise just moves the highlight. Return, a click on a row and its button all meet
 * in acionar, which opens the purchase at once for a held asset and first registers a new one. A
 * generation counter, raised with each change of the term, keeps late answers out.
 */
#include "Folhas/FolhaBuscaAtivo.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Divisores.h"
#include "Componentes/FluxoLayout.h"
#include "Folhas/PecasFolha.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One result: the ticker and name, the holding's detail, and its button.
// The whole row is the click target; the pointer over it moves the
// highlight, as the arrows do.
class LinhaResultadoBusca final : public QWidget {
public:
    // The row knows nothing of the sheet: acionar and pairar are its only ways out, for a click
    // and for the pointer entering.
    LinhaResultadoBusca(const BuscaAdicionar::Item& item, std::optional<QString> detalhe,
        std::function<void()> acionar, std::function<void()> pairar, QWidget* pai)
        : QWidget(pai), m_acionar(std::move(acionar)), m_pairar(std::move(pairar))
    {
        setObjectName(item.id());
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        Acessivel::definirPapel(this, QAccessible::Button);
        const bool aporte = item.tipo == BuscaAdicionar::Item::Tipo::aporte;

        auto* texto = new QVBoxLayout;
        texto->setSpacing(1);
        auto* primeira = new QHBoxLayout;
        primeira->setSpacing(6);
        auto* ticker = PecasFolha::rotulo(item.ticker, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), false, this);
        primeira->addWidget(ticker);
        if (item.nome) {
            auto* nome = PecasFolha::rotulo(*item.nome, Tipo::base(), true, this);
            // The width the name would like is ignored, so a long name gets the space that is left
            // instead of widening the row past the sheet.
            nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            nome->setObjectName(QStringLiteral("nome"));
            primeira->addWidget(nome, 1);
        } else {
            primeira->addStretch(1);
        }
        texto->addLayout(primeira);
        if (aporte && detalhe) {
            auto* d = PecasFolha::rotulo(*detalhe, Tipo::rotulo(), true, this);
            d->setObjectName(QStringLiteral("detalhe"));
            texto->addWidget(d);
        }
        // The two buttons have different classes, so one side is cast to give the conditional a
        // common type.
        QPushButton* botao = aporte ? static_cast<QPushButton*>(new BotaoPrincipal(QStringLiteral("Top Up"), true, this))
                                    : new QPushButton(QStringLiteral("New Asset"), this);
        botao->setObjectName(QStringLiteral("acao"));
        // In a dialog a push button would otherwise become a candidate for Return, which belongs
        // to the search field here.
        botao->setAutoDefault(false);
        botao->setFocusPolicy(Qt::NoFocus); // the field keeps the keyboard
        connect(botao, &QPushButton::clicked, this, [this] { m_acionar(); });

        auto* linha = new QHBoxLayout(this);
        linha->setContentsMargins(10, 6, 10, 6);
        linha->setSpacing(8);
        linha->addLayout(texto, 1);
        linha->addWidget(botao, 0, Qt::AlignVCenter);

        // Joins the parts into one spoken name, such as the ticker, the name and the holding
        // separated by commas, since the row acts as a single button.
        QString falado = item.ticker;
        if (item.nome)
            falado += QStringLiteral(", ") + *item.nome;
        if (aporte && detalhe)
            falado += QStringLiteral(", ") + *detalhe;
        setAccessibleName(falado);
    }

    void definirDestaque(bool destaque)
    {
        // A render calls this on each row, so rows whose state is unchanged skip the repaint and
        // the accessibility update.
        if (m_destaque == destaque)
            return;
        m_destaque = destaque;
        Acessivel::definirSelecionado(this, destaque);
        update();
    }
    bool destaque() const { return m_destaque; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_destaque)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(CarteiraTheme::selecao().em(*this));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    void enterEvent(QEnterEvent*) override { m_pairar(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acts on release and only inside the row, so dragging off it before letting go cancels
        // the click. A press on the inner button is handled by that button and doesn't act twice.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_acionar();
    }

private:
    std::function<void()> m_acionar;
    std::function<void()> m_pairar;
    bool m_destaque = false;
};

// A kind that is not traded on the exchange: its class colour and label on
// a clear rounded rectangle with a hairline border.
class ChipOutraClasse final : public QAbstractButton {
public:
    // classe picks the colour of the dot and is not shown; rotulo is the text and also ends the
    // object name.
    ChipOutraClasse(const QString& rotulo, const QString& classe, QWidget* pai)
        : QAbstractButton(pai), m_classe(classe)
    {
        setText(rotulo);
        setObjectName(QStringLiteral("chip.") + rotulo);
        setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium));
        setCursor(Qt::PointingHandCursor);
        // Reached with Tab but not focused by a click, so clicking a chip doesn't take the
        // keyboard from the search field.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const int texto = fontMetrics().horizontalAdvance(text());
        // Left margin 12, dot 8, gap 7, the text and right margin 14: a text 40 pixels wide gives
        // 81 by 34. paintEvent repeats the first three numbers, so they must change together.
        return { 12 + 8 + 7 + texto + 14, 34 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the one-pixel border on whole pixels and keeps it from being
        // cut off at the edge.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(CarteiraTheme::divisor().em(*this), 1));
        p.setBrush(isDown() ? CarteiraTheme::selecao().em(*this) : QColor(Qt::transparent));
        p.drawRoundedRect(area, 10, 10);
        if (DovaButtonStyle::focoVisivel(*this)) {
            p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
            p.setBrush(Qt::NoBrush);
            // One pixel further in, with the radius reduced from 10 to 9, so the ring's curve runs
            // parallel to the border.
            p.drawRoundedRect(area.adjusted(1, 1, -1, -1), 9, 9);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(CarteiraTheme::corDaClasse(m_classe));
        // Centred vertically: at a height of 34 the dot covers 13 to 21.
        p.drawEllipse(QRectF(12, height() / 2.0 - 4, 8, 8));
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        // The text starts at 27, after the margin, the dot and the gap, and uses the rest of the
        // width.
        p.drawText(QRectF(12 + 8 + 7, 0, width() - 27, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_classe;
};

} // namespace

// Builds all widgets first, then connects the timer and the store, and ends with a search and a
// render for the empty term, which sends no request.
FolhaBuscaAtivo::FolhaBuscaAtivo(ContextoFolhas& contexto, const Folha& folha, QWidget* pai)
    : DialogoFolha(contexto, folha, pai)
{
    setObjectName(QStringLiteral("folha.buscaAtivo"));
    setAccessibleName(QStringLiteral("What did you buy?"));
    setWindowTitle(QStringLiteral("What did you buy?"));
    // The wait fires once, 250 ms after the last change of the term, so a word typed quickly costs
    // one request.
    m_espera.setSingleShot(true);
    m_espera.setInterval(250);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(22, 22, 22, 22);
    coluna->setSpacing(14);
    coluna->setSizeConstraint(QLayout::SetNoConstraint);

    auto* titulo = PecasFolha::rotulo(
        QStringLiteral("What did you buy?"), Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::bold), false, this);
    titulo->setObjectName(QStringLiteral("titulo"));
    coluna->addWidget(titulo);

    auto* busca = new QVBoxLayout;
    busca->setSpacing(6);
    busca->addWidget(PecasFolha::rotulo(QStringLiteral("Ticker or name"), Tipo::rotulo(), true, this));
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("termo"));
    m_campo->setPlaceholderText(QStringLiteral("PETR4, MXRF11"));
    m_campo->setAccessibleName(QStringLiteral("Ticker or name"));
    m_campo->setFont(Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::regular));
    m_campo->setMinimumHeight(32);
    // The filter lets the sheet see the arrow keys before the field does, so they can move the
    // highlight while the focus stays in the field.
    m_campo->installEventFilter(this);
    connect(m_campo, &QLineEdit::textEdited, this, &FolhaBuscaAtivo::definirTermo);
    connect(m_campo, &QLineEdit::returnPressed, this, &FolhaBuscaAtivo::confirmar);
    busca->addWidget(m_campo);
    coluna->addLayout(busca);

    m_lista = new QWidget(this);
    m_lista->setObjectName(QStringLiteral("lista"));
    m_linhasLista = new QVBoxLayout(m_lista);
    m_linhasLista->setContentsMargins(0, 0, 0, 0);
    m_linhasLista->setSpacing(0);
    coluna->addWidget(m_lista);
    m_buscandoIndicador = PecasFolha::indicador(QStringLiteral("Searching"), this);
    m_buscandoIndicador->hide();
    coluna->addWidget(m_buscandoIndicador);

    coluna->addWidget(cabecalho(QStringLiteral("Not from the exchange?")));
    auto* chips = new QWidget(this);
    auto* fluxo = new FluxoLayout(8, 8, chips);
    // A chip leaves the search and hands over to the form for its kind. Two chips can lead to the
    // same form.
    for (const OutraClasse& o : outrasClasses()) {
        auto* chip = new ChipOutraClasse(o.rotulo, o.classe, chips);
        const TipoCadastro tipo = o.tipo;
        connect(chip, &QAbstractButton::clicked, this, [this, tipo] { entregar(Folha::adicionar(tipo)); });
        fluxo->addWidget(chip);
    }
    coluna->addWidget(chips);

    m_erro = new LinhaSimbolo(
        QStringLiteral("exclamationmark.triangle.fill"), QString(), Tipo::base(), CarteiraTheme::perda(), this);
    m_erro->setObjectName(QStringLiteral("erro"));
    m_erro->hide();
    coluna->addWidget(m_erro);
    coluna->addWidget(new DivisorSecao(this));

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(10);
    auto* importar = new BotaoAcao(QStringLiteral("Import the B3 statement…"), Tipo::base(),
        [this] { entregar(Folha::importar()); }, this);
    importar->setObjectName(QStringLiteral("importar"));
    m_salvandoIndicador = PecasFolha::indicador(QStringLiteral("Adding"), this);
    m_salvandoIndicador->hide();
    auto* cancelar = new QPushButton(QStringLiteral("Cancel"), this);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    connect(cancelar, &QPushButton::clicked, this, &DialogoFolha::reject);
    botoes->addWidget(importar, 0, Qt::AlignVCenter);
    botoes->addStretch(1);
    botoes->addWidget(m_salvandoIndicador, 0, Qt::AlignVCenter);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);

    // The list is fixed to the sheet's width: 560 less the margins.
    m_lista->setFixedWidth(560 - 44);
    chips->setFixedWidth(560 - 44);

    // The generation is read when the wait ends, not when it began.
    connect(&m_espera, &QTimer::timeout, this, [this] { pesquisar(m_geracao); });
    // A reload can add or remove holdings, which moves items between the two groups, so the list
    // is worked out again.
    connect(&contexto.store, &CarteiraStore::carteiraMudou, this, [this] { pedirRender(); });
    buscar();
    renderizar();
    // No button takes Return: the field's own Return is the only one.
    ajustarBotoes(nullptr);
}

// Cancels a request still on its way, as nobody is left to show its answer.
FolhaBuscaAtivo::~FolhaBuscaAtivo()
{
    if (m_pedido)
        m_pedido->cancelar();
}

// classe is the portfolio's own class name, used for the colour, while rotulo is the shown text.
// Cash and Other differ in both but register as the same kind.
const QList<FolhaBuscaAtivo::OutraClasse>& FolhaBuscaAtivo::outrasClasses()
{
    static const QList<OutraClasse> classes {
        { QStringLiteral("Fixed Income"), QStringLiteral("Renda Fixa"), TipoCadastro::rendaFixa },
        { QStringLiteral("Funds"), QStringLiteral("Fundos"), TipoCadastro::fundos },
        { QStringLiteral("Crypto"), QStringLiteral("Cripto"), TipoCadastro::cripto },
        { QStringLiteral("Cash"), QStringLiteral("Caixa"), TipoCadastro::outros },
        { QStringLiteral("Other"), QStringLiteral("Outros"), TipoCadastro::outros },
    };
    return classes;
}

// Describes a holding by quantity and average price; an item without a quantity has no detail.
// Shares are called shares, and the other classes units.
std::optional<QString> FolhaBuscaAtivo::detalhe(const BuscaAdicionar::Item& item, bool oculto)
{
    if (!item.qtd)
        return std::nullopt;
    const double pm = item.pm.value_or(0);
    // A missing or zero average price shows as a dash, not as a price of zero. The second argument
    // turns false from 10000 on: 9999.99 still passes true.
    const QString preco = pm > 0 ? Formato::dinheiro(pm, pm < 10000, oculto) : QStringLiteral("—");
    const QString meio = item.classe == QStringLiteral("Ações") ? QStringLiteral(" shares · average price ")
                                                                : QStringLiteral(" units · average price ");
    return Formato::quantidade(*item.qtd, oculto) + meio + preco;
}

// Capitalizes the first letter after anything that is not a letter or digit and lowers the rest:
// "BANCO DO SUL S.A." becomes "Banco Do Sul S.A.", where the dot starts a new word. A digit counts
// as the start of its word, so "3R" becomes "3r".
QString FolhaBuscaAtivo::capitalizado(const QString& nome)
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    QString r;
    r.reserve(nome.size());
    bool inicio = true;
    for (const QChar c : nome) {
        if (c.isLetterOrNumber()) {
            r += inicio ? ptBR.toUpper(QString(c)) : ptBR.toLower(QString(c));
            inicio = false;
        } else {
            r += c;
            inicio = true;
        }
    }
    return r;
}

// Moves the highlight without wrapping: of 5 rows, one step down from 4 stays at 4 and one step up
// from 0 stays at 0. An empty list gives 0 before the clamp, whose upper bound would otherwise be
// -1, below its lower one.
int FolhaBuscaAtivo::mover(int selecao, int passo, int quantos)
{
    if (quantos <= 0)
        return 0;
    return std::clamp(selecao + passo, 0, quantos - 1);
}

// Computed from the current portfolio, term and suggestions at each call and not cached, so Return
// and the arrows work on the newest list even when a render is still pending.
QList<BuscaAdicionar::Item> FolhaBuscaAtivo::itens() const
{
    return BuscaAdicionar::itens(m_ctx.store.carteira().ativos, m_termo, m_achados);
}

void FolhaBuscaAtivo::definirTermo(const QString& termo)
{
    // Lets code set the term as well as typing. setText doesn't send textEdited, so this can't
    // call itself again, and skipping an equal text keeps the caret where the user has it.
    if (m_campo->text() != termo)
        m_campo->setText(termo);
    if (termo == m_termo)
        return;
    m_termo = termo;
    // The old position means nothing in a new list, so the highlight returns to the first row, and
    // an error about the previous term goes too.
    m_selecao = 0;
    definirErro(std::nullopt);
    buscar();
    pedirRender();
}

void FolhaBuscaAtivo::buscar()
{
    // Every change of the term starts over: an older wait or request is
    // dropped, and its answer with it.
    ++m_geracao;
    m_espera.stop();
    if (m_pedido) {
        m_pedido->cancelar();
        m_pedido.reset();
    }
    const QString t = m_termo.trimmed();
    // Under two characters, not counting spaces around them, nothing is asked and old suggestions
    // are cleared, so "P" or "P  " sends no request.
    if (t.size() < 2) {
        m_achados.clear();
        m_buscando = false;
        pedirRender();
        return;
    }
    // Searching counts from the start of the wait, so the indicator doesn't lag behind the typing.
    // The previous suggestions stay in m_achados until the new answer replaces them.
    m_buscando = true;
    m_espera.start();
    pedirRender();
}

// Sends the request for the current term. geracao identifies the search it belongs to and is
// checked here and again when the answer arrives.
void FolhaBuscaAtivo::pesquisar(quint64 geracao)
{
    if (geracao != m_geracao)
        return;
    // The term as it is when the wait ends.
    const QString t = m_termo.trimmed();
    std::shared_ptr<CarteiraService> servico = m_ctx.store.servicoAtual();
    m_pedido = servico->tickers(t);
    m_pedido->entao(this, [this, geracao, servico](const Resultado<QList<TickerSugestao>, FalhaServico>& r) {
        // The term changed while the request was out, so this answer belongs to an older search.
        // m_pedido may already hold the newer request, which must not be reset here.
        if (geracao != m_geracao)
            return;
        m_pedido.reset();
        // A failed request counts as no suggestions and sets no error; Return can still use the
        // ticker as typed.
        m_achados = r ? r.valor() : QList<TickerSugestao> {};
        m_buscando = false;
        pedirRender();
    });
}

// Return acts on the highlighted row. With no row at that position, as when the list is empty, the
// typed text is tried as a ticker, so an asset can be added without the search finding it.
void FolhaBuscaAtivo::confirmar()
{
    const QList<BuscaAdicionar::Item> lista = itens();
    if (m_selecao >= 0 && m_selecao < lista.size()) {
        acionar(lista.at(m_selecao));
        return;
    }
    const std::optional<QString> digitado = BuscaAdicionar::tickerDigitado(m_termo, m_ctx.store.carteira().ativos);
    if (!digitado)
        return;
    // Such an item has no name, so the registration goes out without one.
    BuscaAdicionar::Item novo;
    novo.tipo = BuscaAdicionar::Item::Tipo::novo;
    novo.ticker = *digitado;
    acionar(novo);
}

// A held asset is selected and its purchase sheet opened with no write. A new one is checked,
// registered and only then followed by the purchase, because that sheet works on a ticker the
// store has accepted.
void FolhaBuscaAtivo::acionar(const BuscaAdicionar::Item& item)
{
    // Covers Return, which still reaches this point while the rows are disabled during a write.
    if (salvando())
        return;
    NavegacaoJanela& navegacao = m_ctx.navegacao;
    if (item.tipo == BuscaAdicionar::Item::Tipo::aporte) {
        navegacao.definirTickerSelecionado(item.ticker);
        entregar(Folha::registrar(item.ticker, Movimento::Tipo::compra));
        return;
    }
    Cadastro cadastro(m_ctx.relogio());
    cadastro.tipo = TipoCadastro::bolsa;
    cadastro.ticker = item.ticker;
    if (item.nome)
        cadastro.nomeBolsa = capitalizado(*item.nome);
    // A ticker the form refuses is no registration: its reason shows here
    // and no purchase sheet opens.
    if (const std::optional<QString> problema = cadastro.problema(m_ctx.relogio())) {
        definirErro(problema);
        return;
    }
    CarteiraStore& store = m_ctx.store;
    // The clock is copied for the callback, which must not reach into the sheet because the sheet
    // may be closed by then.
    const Relogio relogio = m_ctx.relogio;
    gravar<std::optional<QString>>(
        GuardaEscritas::chave(item.ticker), [&store, cadastro] { return store.adicionar(cadastro); },
        [&navegacao, cadastro, relogio](DialogoFolha* folha, const std::optional<QString>& ticker) {
            // The store gave no ticker, so the form's own check is asked again for the reason.
            // With the sheet closed the cast gives null and nothing is shown.
            if (!ticker) {
                if (auto* busca = qobject_cast<FolhaBuscaAtivo*>(folha))
                    busca->definirErro(cadastro.problema(relogio()).value_or(QString()));
                return;
            }
            // The asset now exists, so it is selected even if the sheet is gone; the purchase
            // sheet follows only from an open one.
            navegacao.definirTickerSelecionado(*ticker);
            if (folha)
                folha->entregar(Folha::registrar(*ticker, Movimento::Tipo::compra));
        });
}

// Shown in capitals but announced in its normal spelling, since some screen readers spell out
// capitals letter by letter.
QWidget* FolhaBuscaAtivo::cabecalho(const QString& titulo)
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    auto* c = PecasFolha::rotulo(ptBR.toUpper(titulo), Tipo::mini(), true, this);
    c->setAccessibleName(titulo);
    Acessivel::definirPapel(c, QAccessible::Heading);
    return c;
}

// Replaces all rows. The items are expected grouped by kind: a heading goes before the first of
// each kind and is not repeated if the kinds alternate.
void FolhaBuscaAtivo::montarLista(const QList<BuscaAdicionar::Item>& itens)
{
    // takeAt hands over the layout item but doesn't delete its widget, so both are deleted here.
    // The loop ends when the layout is empty and returns null.
    while (QLayoutItem* i = m_linhasLista->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    // These pointers refer to rows just deleted, so they must be dropped before anything walks the
    // list.
    m_linhas.clear();
    const bool oculto = Privacidade::ativo();
    bool aportes = false;
    bool novos = false;
    for (int indice = 0; indice < itens.size(); ++indice) {
        const BuscaAdicionar::Item& item = itens.at(indice);
        const bool aporte = item.tipo == BuscaAdicionar::Item::Tipo::aporte;
        if (aporte && !aportes) {
            m_linhasLista->addWidget(cabecalho(QStringLiteral("In your portfolio")));
            aportes = true;
        }
        if (!aporte && !novos) {
            QWidget* c = cabecalho(QStringLiteral("From the exchange"));
            // Extra space above the second heading only when holdings come before it.
            if (aportes)
                c->setContentsMargins(0, 10, 0, 0);
            m_linhasLista->addWidget(c);
            novos = true;
        }
        // Equal rows share the first one's highlight.
        const int primeiro = int(itens.indexOf(item));
        // The row's callback keeps its own copy of the item, so it stays valid when the list
        // passed in is gone.
        auto* linha = new LinhaResultadoBusca(
            item, aporte ? detalhe(item, oculto) : std::nullopt, [this, item] { acionar(item); },
            [this, primeiro] {
                // The pointer entering the row already highlighted changes nothing and asks for no
                // render.
                if (m_selecao != primeiro) {
                    m_selecao = primeiro;
                    pedirRender();
                }
            },
            m_lista);
        // renderizar compares this number with m_selecao. If rows 2 and 3 are equal, both carry 2
        // and light up together.
        linha->setProperty("indice", primeiro);
        m_linhasLista->addWidget(linha);
        m_linhas.append(linha);
    }
    // Remembered so that the next render can tell whether the rows still match.
    m_itensMostrados = itens;
    m_listaFeita = true;
}

void FolhaBuscaAtivo::renderizar()
{
    const QList<BuscaAdicionar::Item> lista = itens();
    // Rebuilding only on a change keeps the row widgets alive while the highlight moves or a write
    // runs. The flag forces the first build, when an empty list would equal the empty list
    // remembered.
    if (!m_listaFeita || lista != m_itensMostrados)
        montarLista(lista);
    for (QWidget* w : std::as_const(m_linhas)) {
        // montarLista puts nothing but result rows in m_linhas, which makes the static cast valid.
        // The row class has no Q_OBJECT, so qobject_cast is not available for it.
        auto* linha = static_cast<LinhaResultadoBusca*>(w);
        linha->definirDestaque(linha->property("indice").toInt() == m_selecao);
        linha->setEnabled(!salvando());
    }
    const bool temNovos = std::any_of(lista.begin(), lista.end(),
        [](const BuscaAdicionar::Item& i) { return i.tipo == BuscaAdicionar::Item::Tipo::novo; });
    // Hidden once new assets are listed, even if a newer search is still running, so the indicator
    // doesn't flicker under results while typing.
    m_buscandoIndicador->setVisible(!temNovos && m_buscando);
    m_erro->setVisible(erro().has_value());
    m_erro->definirTexto(erro().value_or(QString()));
    m_salvandoIndicador->setVisible(salvando());
}

void FolhaBuscaAtivo::showEvent(QShowEvent* evento)
{
    DialogoFolha::showEvent(evento);
    // Typing can start right away, without a click in the field.
    m_campo->setFocus(Qt::OtherFocusReason);
}

bool FolhaBuscaAtivo::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == m_campo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            // Always handled: the caret never moves.
            const int passo = tecla == Qt::Key_Up ? -1 : 1;
            // Counts the items afresh, so the limit matches the current term and portfolio.
            const int novo = mover(m_selecao, passo, int(itens().size()));
            if (novo != m_selecao) {
                m_selecao = novo;
                pedirRender();
            }
            // Stops the key here, at the ends of the list too. Other keys go on to the field.
            return true;
        }
    }
    return DialogoFolha::eventFilter(alvo, evento);
}
