/*
 * Builds a form from one recorded transaction, turns what is typed back into a corrected copy and
 * sends that copy to the service. The filled-in values are kept twice: one set stays as the
 * baseline, the other follows each edit, and comparing them shows which numbers the user changed.
 * An edit updates the second set and asks for a render, which recomputes the problem, the total
 * and the saving state from it. Saving runs the same check again, then chains the edit and a
 * portfolio load before closing.
 */
#include "Folhas/FolhaLancamento.h"

#include "Base/Fuso.h"
#include "Componentes/BotaoPrincipal.h"
#include "Folhas/FolhaRegistrar.h"
#include "Folhas/MolduraFolha.h"
#include "Folhas/PecasFolha.h"
#include "Formato/Formato.h"
#include "Formato/NumeroBR.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <limits>

// Members initialise in declaration order, so the transaction must be declared before the
// filled-in values, which read it after the parameter has been moved from.
FolhaLancamento::FolhaLancamento(
    ContextoFolhas& contexto, const Folha& folha, QString ticker, Lancamento original, QWidget* pai)
    : DialogoFolha(contexto, folha, pai), m_ticker(std::move(ticker)), m_original(std::move(original)),
      m_preenchidos(preencher(m_original, contexto.relogio())), m_campos(m_preenchidos)
{
    setObjectName(QStringLiteral("folha.lancamento"));
    m_moldura = emMoldura(460);
    connect(m_moldura, &MolduraFolha::confirmado, this, &FolhaLancamento::salvar);

    QVBoxLayout* coluna = colunaForm(m_moldura);
    QWidget* corpo = coluna->parentWidget();
    auto* dados = new SecaoForm(corpo);
    auto* soma = new SecaoForm(corpo);
    coluna->addWidget(dados);
    coluna->addWidget(soma);

    const auto texto = [this](const char* nome, const QString& exemplo, QString Campos::*campo) {
        QLineEdit* c = PecasFolha::campoTexto(QString::fromLatin1(nome), exemplo, this);
        c->setText(m_campos.*campo);
        // textEdited fires for typing but not for setText, so filling a field from code neither
        // writes back nor asks for a render.
        connect(c, &QLineEdit::textEdited, this, [this, campo](const QString& t) {
            m_campos.*campo = t;
            pedirRender();
        });
        return c;
    };
    dados->linha(QStringLiteral("Quantity"), texto("quantidade", QString(), &Campos::quantidade));
    dados->linha(QStringLiteral("Price (R$)"), texto("preco", QString(), &Campos::preco));
    auto* data = new CampoData(this);
    data->setObjectName(QStringLiteral("data"));
    data->definirMaximo(Fuso::diaEm(contexto.relogio()));
    data->definirDia(Fuso::diaEm(m_campos.data));
    connect(data, &CampoData::editada, this, [this](QDate dia) {
        m_campos.data = CampoData::instante(dia);
        pedirRender();
    });
    dados->linha(QStringLiteral("Date"), data);
    QLineEdit* nota = texto("observacao", QStringLiteral("Optional"), &Campos::observacao);
    nota->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dados->linha(QStringLiteral("Note"), nota);

    m_total = PecasFolha::rotulo(QStringLiteral("—"), Tipo::base(), false, this);
    m_total->setObjectName(QStringLiteral("total"));
    soma->linha(QStringLiteral("Total"), m_total);

    renderizar();
    ajustarBotoes(m_moldura->confirmar());
}

// The texts may carry fewer digits than the stored numbers, which is why the result also serves as
// the baseline for corrigido. A date that can't be parsed becomes agora.
FolhaLancamento::Campos FolhaLancamento::preencher(const Lancamento& original, const QDateTime& agora)
{
    return Campos { NumeroBR::campo(original.qtd, 8), NumeroBR::campo(original.preco, 2),
        Formato::dataISO(original.data).value_or(agora), original.observacao.value_or(QString()) };
}

std::optional<QString> FolhaLancamento::problema(
    const QString& quantidade, const QString& preco, const QDateTime& data, const QDateTime& agora)
{
    // Any ticker will do: the asset is fixed. An infinite holding switches
    // the sale's ceiling off.
    const RascunhoMovimento r { QStringLiteral("-"), Movimento::Tipo::compra, quantidade, preco, data,
        std::numeric_limits<double>::infinity() };
    return r.problema(agora);
}

Lancamento FolhaLancamento::corrigido(const Lancamento& original, const Campos& preenchidos, const Campos& atuais)
{
    Lancamento l = original;
    const auto numero = [](const QString& atual, const QString& preenchido, double antes) {
        // Compares text, not values: if a stored 10.3333 was filled in as 10,33 and left alone,
        // 10.3333 goes back, while typing 10,34 sends the newly read number. Unreadable text also
        // falls back to the original.
        if (atual == preenchido)
            return antes;
        return NumeroBR::ler(atual).value_or(antes);
    };
    l.qtd = numero(atuais.quantidade, preenchidos.quantidade, original.qtd);
    l.preco = numero(atuais.preco, preenchidos.preco, original.preco);
    l.data = Movimento::dia(atuais.data);
    // The trimmed copy only decides whether there is a note at all; the stored text keeps its
    // outer blanks.
    QString aparada = atuais.observacao;
    while (!aparada.isEmpty() && (aparada.front() == u' ' || aparada.front() == u'\t'))
        aparada.remove(0, 1);
    while (!aparada.isEmpty() && (aparada.back() == u' ' || aparada.back() == u'\t'))
        aparada.chop(1);
    l.observacao = aparada.isEmpty() ? std::nullopt : std::optional<QString>(atuais.observacao);
    return l;
}

void FolhaLancamento::salvar()
{
    if (problema(m_campos.quantidade, m_campos.preco, m_campos.data, m_ctx.relogio()) || salvando())
        return;
    const Lancamento lancamento = corrigido(m_original, m_preenchidos, m_campos);
    // The write captures the store and copies, not this sheet, so it doesn't depend on the sheet
    // still existing; the closing callback tests its pointer for the same reason.
    CarteiraStore& store = m_ctx.store;
    const QString ticker = m_ticker;
    gravar<Vazio>(
        GuardaEscritas::chave(ticker),
        [&store, lancamento, ticker]() {
            // The edit, then the full load that shows its effect.
            Promessa<Vazio, FalhaServico> fim;
            store.servicoAtual()->editar(lancamento, ticker).entao(&store, [&store, fim](const auto& r) {
                // A failed edit ends here with its error and loads nothing.
                if (!r) {
                    fim.cumprir(r);
                    return;
                }
                // The load's own result is ignored: the edit is already recorded, so the sheet
                // closes even if the reload fails.
                store.carregar().entao(&store, [fim](const auto&) { fim.cumprir(Vazio {}); });
            });
            return fim.tarefa();
        },
        [](DialogoFolha* folha, const Vazio&) {
            if (folha)
                folha->fechar();
        });
}

void FolhaLancamento::renderizar()
{
    MolduraFolha::Estado e;
    e.titulo = m_original.tipo == u"venda" ? QStringLiteral("Edit Sale") : QStringLiteral("Edit Purchase");
    e.subtitulo = m_ticker;
    e.problema = problema(m_campos.quantidade, m_campos.preco, m_campos.data, m_ctx.relogio());
    e.mostrarProblema = true;
    e.rotuloConfirmar = QStringLiteral("Save");
    // Also shows as saving while another write holds this ticker's key.
    e.salvando = salvando() || !chaveLivre(GuardaEscritas::chave(m_ticker));
    e.erroServidor = erro();
    m_moldura->definir(e);
    m_total->setText(FolhaRegistrar::total(m_campos.quantidade, m_campos.preco));
}
