/*
 * Lets the user correct a position for a split or reverse split, or keep it as it is once the
 * server refuses to confirm the event. The inputs change m_ajuste and ask for a render, which
 * works out the preview again from the position and the adjustment. The frame's confirmation goes
 * to salvar until a refusal sets m_naoConfirmado, and to manter after that. Both a successful
 * adjustment and keeping the position close the sheet.
 */
#include "Folhas/FolhaEvento.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/SeletorSegmentado.h"
#include "Folhas/MolduraFolha.h"
#include "Folhas/PecasFolha.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Store/CarteiraStore.h"
#include "Store/NomesGuardados.h"
#include "Tema/Tipo.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// m_ajuste reads m_ativo, not the parameter, which has been moved from by then; this relies on the
// header declaring m_ativo first. The proposal starts from the position's own event factor and
// falls back on the ratio of average price to price when there is none.
FolhaEvento::FolhaEvento(ContextoFolhas& contexto, const Folha& folha, Ativo ativo, QWidget* pai)
    : DialogoFolha(contexto, folha, pai), m_ativo(std::move(ativo)),
      m_ajuste(m_ativo.ticker, m_ativo.evento_fator ? m_ativo.evento_fator : m_ativo.razao_pm_preco)
{
    setObjectName(QStringLiteral("folha.evento"));
    m_moldura = emMoldura(460);
    connect(m_moldura, &MolduraFolha::confirmado, this, &FolhaEvento::confirmar);

    QVBoxLayout* coluna = colunaForm(m_moldura);
    QWidget* corpo = coluna->parentWidget();

    auto* texto = PecasFolha::rotulo(explicacao(m_ativo), Tipo::rotulo(), true, corpo);
    texto->setObjectName(QStringLiteral("explicacao"));
    PecasFolha::quebrar(texto);
    auto* explicacao = new SecaoForm(corpo);
    explicacao->linha(texto);
    coluna->addWidget(explicacao);

    auto* evento = new SecaoForm(corpo);
    m_tipo = new SeletorSegmentado(QStringLiteral("Event"),
        { { QStringLiteral("desdobramento"), QStringLiteral("Split") },
            { QStringLiteral("grupamento"), QStringLiteral("Reverse split") } },
        m_ajuste.tipo == AjusteEvento::Tipo::grupamento ? QStringLiteral("grupamento") : QStringLiteral("desdobramento"),
        TamanhoControle::regular, this);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    // The segment's value is the string given above, so these strings and the comparison must
    // change together. Anything but "grupamento" counts as a split.
    connect(m_tipo, &SeletorSegmentado::escolhido, this, [this](const QString& valor) {
        m_ajuste.tipo = valor == u"grupamento" ? AjusteEvento::Tipo::grupamento : AjusteEvento::Tipo::desdobramento;
        pedirRender();
    });
    evento->linha(QStringLiteral("Event"), m_tipo);
    QLineEdit* proporcao = PecasFolha::campoTexto(QStringLiteral("proporcao"), QString(), this);
    proporcao->setText(m_ajuste.proporcao);
    connect(proporcao, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_ajuste.proporcao = t;
        pedirRender();
    });
    m_linhaProporcao = evento->linha(QStringLiteral("Each share became"), proporcao);
    coluna->addWidget(evento);

    auto* previa = new SecaoForm(corpo);
    const auto valor = [this](const char* nome) {
        QLabel* l = PecasFolha::rotulo(QString(), Tipo::base(), false, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    m_quantidade = valor("quantidade");
    m_precoMedio = valor("precoMedio");
    m_precoAtual = valor("precoAtual");
    previa->linha(QStringLiteral("Quantity"), m_quantidade);
    previa->linha(QStringLiteral("Average price"), m_precoMedio);
    previa->linha(QStringLiteral("Current price"), m_precoAtual);
    coluna->addWidget(previa);

    renderizar();
    ajustarBotoes(m_moldura->confirmar());
}

// Both the status and the code must match: another 409 stays an ordinary error, and a failure
// without an API error is not this refusal.
bool FolhaEvento::eventoNaoConfirmado(const FalhaServico& falha)
{
    const ApiErro* api = falha.api();
    return api && api->status() == 409 && api->codigo() == QStringLiteral("evento_nao_confirmado");
}

// A missing ratio is written as 0. The text takes the ratio of the position as given, so it does
// not change as the user edits the proportion.
QString FolhaEvento::explicacao(const Ativo& ativo)
{
    return QStringLiteral("The average price is %1× the current price. That usually means a split or reverse "
                          "split the portfolio didn’t adjust. If you just made a big gain or loss, keep it as it is.")
        .arg(Formato::numero(ativo.razao_pm_preco.value_or(0), 2));
}

// Missing quantities and prices count as 0. A price that is not above 0, or a new value the
// adjustment cannot give, shows as a dash: with no average price and no valid proportion the row
// reads "— → —". The second argument to Formato::dinheiro is true below 10000, so 9999 and 10000
// are formatted differently.
FolhaEvento::Previa FolhaEvento::previa(const Ativo& ativo, const AjusteEvento& ajuste, bool oculto)
{
    const QString seta = QStringLiteral(" → ");
    const QString nada = QStringLiteral("—");
    const double q = ativo.qtd.value_or(0);
    const double pm = ativo.pm.value_or(0);
    const auto dinheiro = [](double v, bool esconder) { return Formato::dinheiro(v, v < 10000, esconder); };
    Previa p;
    const std::optional<double> novaQtd = ajuste.novaQuantidade(q);
    p.quantidade = Formato::quantidade(q, oculto) + seta + (novaQtd ? Formato::quantidade(*novaQtd, oculto) : nada);
    const std::optional<double> novoPM = ajuste.novoPM(pm);
    p.precoMedio = (pm > 0 ? dinheiro(pm, oculto) : nada) + seta
        + (novoPM && *novoPM > 0 ? dinheiro(*novoPM, oculto) : nada);
    // The market price is never hidden.
    const double preco = ativo.preco.value_or(0);
    p.precoAtual = preco > 0 ? dinheiro(preco, false) : nada;
    return p;
}

// Nothing in this class clears m_naoConfirmado, so after a refusal the button keeps the position
// even if the proportion is edited.
void FolhaEvento::confirmar()
{
    if (m_naoConfirmado)
        manter();
    else
        salvar();
}

// Without a valid factor, or with a save already running, nothing is sent. The factor and ticker
// are copied first, so later edits to the form do not reach the write.
void FolhaEvento::salvar()
{
    const std::optional<double> fator = m_ajuste.fator();
    if (!fator || salvando())
        return;
    CarteiraStore& store = m_ctx.store;
    const QString ticker = m_ativo.ticker;
    const double f = *fator;
    // The write can outlive the sheet, so it holds a guarded pointer that turns null when the
    // sheet is destroyed.
    QPointer<FolhaEvento> eu(this);
    gravar<Vazio>(
        GuardaEscritas::chave(ticker),
        [&store, ticker, f, eu] {
            TarefaServico<Vazio> t = store.ajustarEvento(ticker, f);
            // The refusal the server gives for an event it cannot confirm
            // turns the sheet to keeping the position.
            t.entao(eu, [eu](const Resultado<Vazio, FalhaServico>& r) {
                if (!r && eu && eventoNaoConfirmado(r.erro()))
                    eu->m_naoConfirmado = true;
            });
            return t;
        },
        [](DialogoFolha* folha, const Vazio&) {
            if (folha)
                folha->fechar();
        });
}

// The ticker goes into both the ignored and the kept list, and the sheet closes at once because
// there is no answer to wait for.
void FolhaEvento::manter()
{
    // Kept on this computer only: nothing goes to the store or the server.
    EventosDispensados::incluir(m_ativo.ticker, EventosDispensados::chaveIgnorados(), m_ctx.padroes);
    EventosDispensados::incluir(m_ativo.ticker, EventosDispensados::chaveMantidos(), m_ctx.padroes);
    fechar();
}

void FolhaEvento::renderizar()
{
    const bool grupamento = m_ajuste.tipo == AjusteEvento::Tipo::grupamento;
    MolduraFolha::Estado e;
    e.titulo = QStringLiteral("Review Quantity");
    e.subtitulo = m_ativo.ticker;
    // Keeping the position needs no factor, so an invalid proportion is no problem once the event
    // was refused.
    if (!m_ajuste.fator() && !m_naoConfirmado)
        e.problema = QStringLiteral("Enter a proportion greater than 1.");
    e.mostrarProblema = true;
    e.rotuloConfirmar = m_naoConfirmado ? QStringLiteral("Keep as It Is") : QStringLiteral("Adjust");
    e.salvando = salvando() || !chaveLivre(GuardaEscritas::chave(m_ativo.ticker));
    e.erroServidor = erro();
    m_moldura->definir(e);

    // The proportion reads in opposite directions for the two events. With 10, a split means one
    // share became ten and a reverse split means ten shares became one, so the label and the
    // accessible name follow the type.
    const QString rotulo = grupamento ? QStringLiteral("Shares that became 1") : QStringLiteral("Each share became");
    SecaoForm::rotuloDe(m_linhaProporcao)->setText(rotulo);
    // The field is found as a descendant of its row, so the row must go on containing a QLineEdit.
    m_linhaProporcao->findChild<QLineEdit*>()->setAccessibleName(rotulo);
    const Previa p = previa(m_ativo, m_ajuste, Privacidade::ativo());
    m_quantidade->setText(p.quantidade);
    m_precoMedio->setText(p.precoMedio);
    m_precoAtual->setText(p.precoAtual);
}
