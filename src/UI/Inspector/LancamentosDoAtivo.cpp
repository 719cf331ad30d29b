/*
 * Lists one asset's transactions under a heading and lets the user edit or delete them. Showing
 * the section, or a refresh of the store while it is visible, calls `carregar`, which asks the
 * service only when the load key has changed. What is on screen comes from the list, the loading
 * flag, the error and the set of deletions under way; code that changes one of these then calls
 * `reconstruir`, which builds the rows anew. A deletion passes from the row's menu through a
 * confirmation to the service, and on success the store is refreshed, which gives a new key.
 */
#include "Inspector/LancamentosDoAtivo.h"

#include "Componentes/Acessivel.h"
#include "Componentes/Divisores.h"
#include "Componentes/IndicadorAtividade.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Inspector/PecasInspector.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One transaction: direction, quantity × price over the date, the amount and
// the actions button; its context menu offers the same actions.
class LinhaLancamento final : public QWidget {
public:
    // The row keeps a plain pointer to `menu` and does not own it. `reconstruir` gives the row and
    // its menu the same parent, so both go away together.
    LinhaLancamento(const LancamentosDoAtivo::Linha& l, QMenu* menu, QWidget* pai)
        : QWidget(pai), m_menu(menu)
    {
        auto* linha = new QHBoxLayout(this);
        linha->setContentsMargins(0, 3, 0, 3);
        linha->setSpacing(8);
        auto* direcao = new Rotulo(l.direcao, Tipo::fonte(Tipo::Estilo::mini, Tipo::Peso::bold),
            Rotulo::Estilo::secundario, false, this);
        // A fixed width starts the texts at the same x in each row, whether it says BUY or SELL.
        direcao->setFixedWidth(44);
        linha->addWidget(direcao, 0, Qt::AlignTop);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(1);
        textos->addWidget(
            new Rotulo(l.quantidadePreco, Tipo::rotulo(), Rotulo::Estilo::primario, false, this));
        textos->addWidget(new Rotulo(l.data, Tipo::legenda(), Rotulo::Estilo::secundario, false, this));
        linha->addLayout(textos, 1);
        linha->addWidget(
            new Rotulo(l.valor, Tipo::rotulo(), Rotulo::Estilo::primario, false, this), 0, Qt::AlignTop);
        auto* acoes = new QToolButton(this);
        acoes->setAutoRaise(true);
        acoes->setPopupMode(QToolButton::InstantPopup);
        acoes->setMenu(menu);
        acoes->setIcon(
            DovaSymbol::iconeDaPaleta(QStringLiteral("ellipsis.circle"), QPalette::PlaceholderText));
        acoes->setIconSize(QSize(16, 16));
        acoes->setAccessibleName(QStringLiteral("Actions"));
        acoes->setToolTip(QStringLiteral("Actions"));
        // Qt draws a small arrow on a button that has a menu; the ellipsis icon already says so.
        acoes->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
        acoes->setObjectName(QStringLiteral("acoes"));
        linha->addWidget(acoes, 0, Qt::AlignTop);
        setAccessibleName(l.direcao + QStringLiteral(", ") + l.quantidadePreco + QStringLiteral(", ") + l.data
            + QStringLiteral(", ") + l.valor);
    }

protected:
    // `popup` returns at once, so no nested event loop runs inside a row that an action may lead
    // to being replaced.
    void contextMenuEvent(QContextMenuEvent* evento) override { m_menu->popup(evento->globalPos()); }

private:
    QMenu* m_menu;
};

} // namespace

QString LancamentosDoAtivo::textoEntrar()
{
    return QStringLiteral("Transactions appear when you sign in.");
}

QString LancamentosDoAtivo::textoVazio()
{
    return QStringLiteral("No transactions yet.");
}

QString LancamentosDoAtivo::textoFalhou()
{
    return QStringLiteral("Couldn\u2019t load the transactions.");
}

QString LancamentosDoAtivo::tituloExcluir()
{
    return QStringLiteral("Delete this transaction?");
}

QString LancamentosDoAtivo::textoExcluir()
{
    return QStringLiteral(
        "The average price and the quantity are recalculated from the remaining transactions.");
}

// Only "venda" gives SELL; any other type, an empty one included, reads as BUY. With `oculto` set,
// the quantity, price and amount are formatted as hidden, while the direction and date stay as
// they are.
LancamentosDoAtivo::Linha LancamentosDoAtivo::linha(const Lancamento& l, bool oculto)
{
    Linha r;
    r.direcao = l.tipo == u"venda" ? QStringLiteral("SELL") : QStringLiteral("BUY");
    r.quantidadePreco = Formato::quantidade(l.qtd, oculto) + QStringLiteral(" \u00D7 ")
        + Formato::dinheiro(l.preco, true, oculto);
    const std::optional<QDateTime> data = Formato::dataISO(l.data);
    r.data = data ? Formato::dataCurta(*data) : l.data;
    // The total sent wins over the product. Without one, 100 units at 38.50 give 3850.
    r.valor = Formato::dinheiro(l.total.value_or(l.qtd * l.preco), true, oculto);
    return r;
}

// Requests nothing yet: the first load waits for `showEvent`. `m_carregando` starts true, so the
// `reconstruir` at the end shows the spinner and not the text for an empty list.
LancamentosDoAtivo::LancamentosDoAtivo(
    const QString& ticker, CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : QWidget(pai), m_ticker(ticker), m_store(store), m_navegacao(navegacao)
{
    setObjectName(QStringLiteral("inspector.lancamentos"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new TituloSecao(QStringLiteral("Transactions"), this));
    cabecalho->addStretch(1);
    m_girando = new IndicadorAtividade(12, this);
    cabecalho->addWidget(m_girando, 0, Qt::AlignVCenter);
    coluna->addLayout(cabecalho);
    m_mensagem = new Rotulo(QString(), Tipo::rotulo(), Rotulo::Estilo::secundario, true, this);
    m_mensagem->setObjectName(QStringLiteral("inspector.lancamentos.mensagem"));
    coluna->addWidget(m_mensagem);
    m_linhas = new QVBoxLayout;
    m_linhas->setSpacing(0);
    coluna->addLayout(m_linhas);

    // A refresh of the store is a new key: the list loads again.
    connect(&m_store, &CarteiraStore::atualizadoEmMudou, this, [this] {
        // A hidden section skips the load. Its key is then out of date, so the next `showEvent`
        // loads.
        if (isVisible())
            carregar();
    });
    reconstruir();
}

LancamentosDoAtivo::~LancamentosDoAtivo()
{
    // The number moves before the cancel, so a reply that still arrives no longer matches the one
    // it was asked under.
    ++m_geracao;
    m_tarefa.cancelar();
}

QString LancamentosDoAtivo::chaveCarga() const
{
    // Before the first refresh there is no time and the key ends in 0, as in "PETR4-0".
    const std::optional<QDateTime>& em = m_store.atualizadoEm();
    return m_ticker + u'-' + QString::number(em ? em->toSecsSinceEpoch() : 0);
}

// The order is the priority: the sign-in hint hides an error, and an error hides the text for an
// empty list. That last text waits for the load to end, so it never claims there are no
// transactions while they are being fetched. An error can stand above rows from an earlier load.
QString LancamentosDoAtivo::mensagem() const
{
    if (!m_store.service().gravaNoServidor())
        return textoEntrar();
    if (m_erro)
        return *m_erro;
    if (m_lancamentos.isEmpty() && !m_carregando)
        return textoVazio();
    return {};
}

void LancamentosDoAtivo::showEvent(QShowEvent*)
{
    carregar();
}

// Does nothing when the key is the one last asked for, which makes it cheap to call on each show.
// The key is recorded before the request goes out, so showing the section again during a load does
// not start a second one.
void LancamentosDoAtivo::carregar()
{
    const QString chave = chaveCarga();
    if (chave == m_chaveCarregada)
        return;
    m_chaveCarregada = chave;
    ++m_geracao;
    m_tarefa.cancelar();
    // With no server to ask, the load ends here and `mensagem` gives the sign-in hint.
    if (!m_store.service().gravaNoServidor()) {
        m_carregando = false;
        reconstruir();
        return;
    }
    // An earlier error stays on screen while the new load runs.
    m_carregando = true;
    reconstruir();
    // The reply carries its own copy of the number. If load 3 answers after load 4 has begun, 3
    // differs from 4 and the late reply changes nothing, not even the spinner.
    const quint64 geracao = m_geracao;
    m_tarefa = m_store.service().lancamentos(m_ticker);
    m_tarefa.entao(this, [this, geracao](const Resultado<LancamentosResposta, FalhaServico>& r) {
        if (geracao != m_geracao)
            return;
        m_carregando = false;
        // Success replaces the rows and clears the error. A failure keeps the earlier rows, and a
        // cancelled request leaves the error as it was.
        if (r) {
            m_lancamentos = r->lancamentos;
            m_erro.reset();
        } else if (!r.erro().cancelada()) {
            m_erro = textoFalhou();
        }
        reconstruir();
    });
}

// Returns a copy, so the caller's transaction stays valid when a load replaces the list.
std::optional<Lancamento> LancamentosDoAtivo::porId(const QString& id) const
{
    for (const Lancamento& l : m_lancamentos)
        if (l.id == id)
            return l;
    return std::nullopt;
}

void LancamentosDoAtivo::editar(const QString& id)
{
    // The row may have gone since its menu was built; then nothing opens.
    if (const auto l = porId(id))
        m_navegacao.definirFolha(Folha::editarLancamento(m_ticker, *l));
}

void LancamentosDoAtivo::pedirExclusao(const QString& id)
{
    const std::optional<Lancamento> alvo = porId(id);
    if (!alvo || m_emExclusao.contains(id))
        return;
    if (m_confirmacao) {
        m_confirmacao->close();
        m_confirmacao->deleteLater();
    }
    auto* caixa = new QMessageBox(window());
    caixa->setObjectName(QStringLiteral("inspector.excluirLancamento"));
    caixa->setIcon(QMessageBox::Warning);
    caixa->setTextFormat(Qt::PlainText);
    caixa->setText(tituloExcluir());
    caixa->setInformativeText(textoExcluir());
    QPushButton* excluir = caixa->addButton(QStringLiteral("Delete"), QMessageBox::DestructiveRole);
    excluir->setObjectName(QStringLiteral("excluir"));
    caixa->addButton(QMessageBox::Cancel)->setObjectName(QStringLiteral("cancelar"));
    // Return falls on Cancel, so a stray key press does not delete.
    caixa->setDefaultButton(QMessageBox::Cancel);
    caixa->setWindowModality(Qt::WindowModal);
    m_confirmacao = caixa;
    // A copy, since the list may be reloaded while the question is open.
    const Lancamento lancamento = *alvo;
    connect(caixa, &QMessageBox::finished, this, [this, caixa, excluir, lancamento] {
        caixa->deleteLater();
        if (m_confirmacao == caixa)
            m_confirmacao = nullptr;
        // Closing the box in any other way than with the Delete button leaves the transaction
        // alone.
        if (caixa->clickedButton() == excluir)
            excluirConfirmado(lancamento);
    });
    caixa->open();
}

void LancamentosDoAtivo::excluirConfirmado(const Lancamento& lancamento)
{
    // A second confirmation of the same row while the first is on its way
    // would ask the server to delete it twice.
    if (m_emExclusao.contains(lancamento.id))
        return;
    m_emExclusao.insert(lancamento.id);
    // Rebuilding now greys out Delete in this row's menu while the request runs.
    reconstruir();
    // The deletion runs to its end even when the section goes away; only
    // what touches the section waits for it to be there.
    QPointer<LancamentosDoAtivo> secao(this);
    // The store and the navigation are captured as plain pointers, so both must outlive the
    // request. The service is captured as a shared pointer, which keeps it alive until the reply
    // even if the store moves to another one.
    CarteiraStore* store = &m_store;
    NavegacaoJanela* navegacao = &m_navegacao;
    const std::shared_ptr<CarteiraService> servico = m_store.servicoAtual();
    // Unlike in `carregar`, `entao` gets no context object here: the reply must still refresh the
    // store or report the error after the section is gone.
    servico->excluir(lancamento, m_ticker)
        .entao([secao, store, navegacao, lancamento, servico](const Resultado<Vazio, FalhaServico>& r) {
            if (secao) {
                // Cleared on failure too, so that the row can be deleted again.
                secao->m_emExclusao.remove(lancamento.id);
                // Gone from the server: gone from the list, whatever the refresh does.
                if (r)
                    secao->m_lancamentos.removeIf([&](const Lancamento& l) { return l.id == lancamento.id; });
                secao->reconstruir();
            }
            if (!r) {
                if (!r.erro().cancelada())
                    navegacao->definirErroAcao(r.erro().descricao());
                return;
            }
            store->carregar();
        });
}

// Brings the spinner, message and rows in line with the current state. The rows, dividers and
// menus are children of one body widget, so replacing that widget replaces the lot.
void LancamentosDoAtivo::reconstruir()
{
    m_girando->setVisible(m_carregando);
    const QString texto = mensagem();
    m_mensagem->setText(texto);
    m_mensagem->setVisible(!texto.isEmpty());

    if (m_corpo) {
        m_linhas->removeWidget(m_corpo);
        descartar(m_corpo);
        m_corpo = nullptr;
    }
    if (m_lancamentos.isEmpty())
        return;
    m_corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(m_corpo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // Read on each rebuild, so the rows follow the privacy setting as it stands at that moment.
    const bool oculto = Privacidade::ativo();
    for (const Lancamento& l : std::as_const(m_lancamentos)) {
        auto* menu = new QMenu(m_corpo);
        // The actions hold the id and not the transaction: `porId` looks it up when the action
        // runs, so a sheet opens with the data of the latest load.
        const QString id = l.id;
        menu->addAction(QStringLiteral("Edit\u2026"), this, [this, id] { editar(id); })
            ->setObjectName(QStringLiteral("editar"));
        QAction* excluir
            = menu->addAction(QStringLiteral("Delete\u2026"), this, [this, id] { pedirExclusao(id); });
        excluir->setObjectName(QStringLiteral("excluir"));
        excluir->setEnabled(!m_emExclusao.contains(id));
        auto* item = new LinhaLancamento(linha(l, oculto), menu, m_corpo);
        item->setObjectName(QStringLiteral("lancamento.") + id);
        coluna->addWidget(item);
        coluna->addWidget(new DivisorLinha(m_corpo));
    }
    m_linhas->addWidget(m_corpo);
}
