/*
 * Shows a short portfolio summary, or an invitation while the store has no account. The
 * constructor builds the fixed widgets once; atualizar() then fills them from the store, deleting
 * and remaking the rows of movers and payments on each pass. Store and preference signals ask
 * m_redesenho for a redraw. The curve's points come from a separate asynchronous request and stay
 * in m_serie between redraws. movimentos() and linhaDia() compute what is shown from the portfolio
 * alone, without touching a widget.
 */
#include "Bandeja/ConteudoPopover.h"

#include "Bandeja/CurvaPopover.h"
#include "Bandeja/SinoAvisos.h"
#include "Bandeja/StatusItemController.h"
#include "Calculos/Resumo.h"
#include "Calculos/RotuloDia.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Divisores.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/LinhaProvento.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Redigido.h"
#include "Componentes/Rodape.h"
#include "Componentes/RotuloElidido.h"
#include "Componentes/Variacao.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Menu/Compartilhar.h"
#include "Simbolos/DovaSymbol.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// 30 seconds between refreshes of the update time.
constexpr int intervaloTelaMs = 30000;

QLabel* textoPopover(const QString& t, const QFont& fonte, QWidget* pai, bool secundario = false)
{
    auto* l = new QLabel(t, pai);
    // By default QLabel guesses the format, and a text that looks like markup would be rendered as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte);
    // Secondary labels take their colour from the PlaceholderText role, so pintarTexto(), which
    // sets WindowText, would not change them.
    if (secundario)
        l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

// The platform text styles of the popover, as the theme has them.
QFont rubrica()
{
    return Tipo::fonte(Tipo::Estilo::legenda, Tipo::Peso::semibold);
}
QFont destaque()
{
    return Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
}

void pintarTexto(QLabel* l, const QColor& cor)
{
    QPalette p = l->palette();
    // Setting a palette makes the widget update, so an unchanged colour is skipped; redraws are
    // frequent.
    if (p.color(QPalette::WindowText) == cor)
        return;
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

QColor corDoSinal(const QWidget& w, double valor)
{
    return CarteiraTheme::corDe(valor, false).em(w);
}

void esvaziar(QLayout* layout)
{
    // takeAt() hands over the item, so both the item and its widget have to be deleted here. The
    // widgets go at once, and pointers obtained from linhas or pagamentos rows must not be kept
    // across a redraw.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

// BotaoAnaliseIA

BotaoAnaliseIA::BotaoAnaliseIA(CarteiraStore& store, bool compacto, QWidget* pai)
    : QPushButton(compacto ? QStringLiteral("Your AI") : QStringLiteral("Analyze with Your AI"), pai),
      m_store(store)
{
    setObjectName(QStringLiteral("carteira.popover.ia"));
    setIcon(DovaSymbol::iconeDaPaleta(QStringLiteral("sparkles")));
    setToolTip(ajuda());
    setAutoDefault(false);
    // The full version spans the column; the compact one keeps the button's usual width.
    if (!compacto)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] {
        // The same condition that enables the button, checked again at the click so that an empty
        // portfolio is not handed over.
        if (!m_store.carteira().ativos.isEmpty())
            Compartilhar::analiseIA(m_store.textoAnaliseIA(), this);
    });
    connect(&m_store, &CarteiraStore::carteiraMudou, this, &BotaoAnaliseIA::seguir);
    // The signal reports later changes; this call sets the state for the portfolio already in the
    // store.
    seguir();
}

QString BotaoAnaliseIA::ajuda()
{
    return QStringLiteral(
        "Copies your portfolio, ready to paste into the AI you prefer. The app doesn’t call any AI.");
}

void BotaoAnaliseIA::seguir()
{
    setEnabled(!m_store.carteira().ativos.isEmpty());
}

// ConteudoPopover

ConteudoPopover::Movimentos ConteudoPopover::movimentos(const CarteiraResposta& carteira)
{
    QList<Ativo> subiram;
    QList<Ativo> cairam;
    for (const Ativo& a : carteira.ativos) {
        // An asset without a day change, or with a change of exactly zero, appears in neither
        // list.
        const std::optional<double> v = a.varDia();
        if (!v)
            continue;
        if (*v > 0)
            subiram.append(a);
        else if (*v < 0)
            cairam.append(a);
    }
    // Reading the optional without a check relies on the loop above, which kept just assets that
    // have a value. Equal changes stay in portfolio order.
    std::stable_sort(subiram.begin(), subiram.end(),
        [](const Ativo& a, const Ativo& b) { return *a.varDia() > *b.varDia(); });
    // Ascending, so the largest fall comes first: changes of 1.2, -0.5, 0, 3 and -2 give 3 and 1.2
    // as rises, -2 and -0.5 as falls.
    std::stable_sort(cairam.begin(), cairam.end(),
        [](const Ativo& a, const Ativo& b) { return *a.varDia() < *b.varDia(); });
    // mid() returns a shorter list whole, so fewer assets than the maximum need no special case.
    return { subiram.mid(0, maximoMovimentos), cairam.mid(0, maximoMovimentos) };
}

ConteudoPopover::LinhaDia ConteudoPopover::linhaDia(const CarteiraResposta& carteira, bool oculto)
{
    LinhaDia l;
    const double v = Resumo::variacaoDia(carteira);
    l.sinal = v;
    // With no day change to show, the percentage stays empty, which atualizar() uses to hide its
    // label.
    if (!Resumo::temVariacaoDia(carteira)) {
        l.valor = QStringLiteral("—");
        return l;
    }
    // The plus sign is added here, also for zero, and just when values are visible. With values
    // hidden nothing is put in front of the masked amount.
    l.valor = oculto ? Formato::dinheiro(v, false, true)
                     : (v >= 0 ? QStringLiteral("+") : QString()) + Formato::dinheiro(v, false, false);
    double p = 0;
    // The response's own percentage is used when it comes together with a result; otherwise it is
    // worked out from the net worth.
    if (carteira.hoje && carteira.hoje->resultado && carteira.hoje->pct) {
        p = *carteira.hoje->pct;
    } else {
        // The base is the net worth before today's change: 1050 now with a change of 50 gives
        // 1000, hence 5 percent. A base of zero or less gives 0 and avoids the division.
        const double base = Resumo::patrimonio(carteira) - v;
        p = base > 0 ? v / base * 100 : 0;
    }
    l.percentual = QStringLiteral("(%1)").arg(Formato::percentual(p, 2, true));
    return l;
}

ConteudoPopover::ConteudoPopover(
    CarteiraStore& store, Preferencias& preferencias, QWidget* convite, Acoes acoes, QWidget* pai)
    : QWidget(pai), m_store(store), m_preferencias(preferencias), m_acoes(std::move(acoes)),
      m_pilha(new QStackedLayout(this)), m_convite(convite)
{
    // The invitation sits in the same inset as the summary.
    auto* molduraConvite = new QWidget(this);
    auto* colunaConvite = new QVBoxLayout(molduraConvite);
    colunaConvite->setContentsMargins(margem, margem, margem, margem);
    // Reparenting makes the frame the owner of the invitation, so it is destroyed with the
    // popover.
    m_convite->setParent(molduraConvite);
    colunaConvite->addWidget(m_convite);
    // The invitation must be added first: atualizar() selects it as index 0.
    m_pilha->addWidget(molduraConvite);
    // Built before the signals are connected and before atualizar(), which uses the labels and
    // layouts made here without checking them.
    m_resumo = montarResumo();
    m_pilha->addWidget(m_resumo);

    for (auto sinal : { &CarteiraStore::modoMudou, &CarteiraStore::carteiraMudou,
             &CarteiraStore::proventosMudou, &CarteiraStore::temDadosMudou, &CarteiraStore::temProventosMudou,
             &CarteiraStore::erroMudou, &CarteiraStore::erroProventosMudou, &CarteiraStore::carregandoMudou,
             &CarteiraStore::avisosNaoVistosMudou, &CarteiraStore::avisosDisponiveisMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&m_preferencias, &Preferencias::ocultarValoresMudou, this, [this] { m_redesenho.pedir(); });
    // A new update time means new data, and the curve has to be asked for again because it does
    // not come with the portfolio.
    connect(&m_store, &CarteiraStore::atualizadoEmMudou, this, [this] {
        m_redesenho.pedir();
        carregarSerie();
    });
    m_relogioTela.setInterval(intervaloTelaMs);
    // A tick refreshes the update time alone and rebuilds no rows. relogio() returns the clock,
    // and the second pair of parentheses reads it.
    connect(&m_relogioTela, &QTimer::timeout, this, [this] { atualizarHora(m_store.relogio()()); });

    // Return opens the window, wherever the focus is in the summary.
    for (Qt::Key tecla : { Qt::Key_Return, Qt::Key_Enter }) {
        // Qt has separate keys for the main Return and the keypad's Enter, so each gets a
        // shortcut. The context limits them to when the focus is inside the summary.
        auto* atalho = new QShortcut(QKeySequence(tecla), m_resumo);
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atalho, &QShortcut::activated, this, &ConteudoPopover::abrirJanela);
    }
    // Draws at once what the store already holds; the curve is added when its request is answered.
    atualizar();
    carregarSerie();
}

ConteudoPopover::~ConteudoPopover()
{
    // The request's callback uses this object, so a request still on its way is cancelled.
    m_busca.cancelar();
}

QWidget* ConteudoPopover::atual() const
{
    // The stack holds the invitation's frame, but callers get the invitation itself.
    return m_pilha->currentWidget() == m_resumo ? m_resumo : m_convite;
}

QWidget* ConteudoPopover::montarResumo()
{
    auto* resumo = new QWidget(this);
    resumo->setObjectName(QStringLiteral("carteira.popover.resumo"));
    resumo->setFocusPolicy(Qt::StrongFocus);
    auto* coluna = new QVBoxLayout(resumo);
    coluna->setContentsMargins(margem, margem, margem, margem);
    coluna->setSpacing(14);
    m_colunaResumo = coluna;

    // A load that failed before anything came: the heading and the error.
    m_tituloErro = textoPopover(QStringLiteral("Net worth").toUpper(), rubrica(), resumo, true);
    coluna->addWidget(m_tituloErro);
    // The callback is the retry: it asks the store to load again.
    m_erro = new ErroCarregamento(
        QString(), true, [this] { m_store.carregar(); }, resumo);
    coluna->addWidget(m_erro);

    // Made without a parent because it is handed to the Redigido below, once its contents are
    // complete. Rows added later take their parent from m_grupo->conteudo().
    auto* grupo = new QWidget;
    auto* colunaGrupo = new QVBoxLayout(grupo);
    colunaGrupo->setContentsMargins(0, 0, 0, 0);
    colunaGrupo->setSpacing(14);
    colunaGrupo->addWidget(montarCabecalho(grupo));
    m_blocoCurva = new QWidget(grupo);
    auto* colunaCurva = new QVBoxLayout(m_blocoCurva);
    colunaCurva->setContentsMargins(0, 0, 0, 0);
    colunaCurva->setSpacing(2);
    m_curva = new CurvaPopover(m_blocoCurva);
    // The curve and its caption are hidden from assistive technology; the block around them is
    // announced once, as a chart with a name.
    Acessivel::ocultar(m_curva);
    colunaCurva->addWidget(m_curva);
    QLabel* legenda
        = textoPopover(QStringLiteral("Net worth, last 6 months"), Tipo::legenda(), m_blocoCurva, true);
    Acessivel::ocultar(legenda);
    colunaCurva->addWidget(legenda);
    m_blocoCurva->setAccessibleName(QStringLiteral("Net worth, last 6 months"));
    Acessivel::definirPapel(m_blocoCurva, QAccessible::Chart);
    colunaGrupo->addWidget(m_blocoCurva);
    colunaGrupo->addWidget(new DivisorLinha(grupo));
    colunaGrupo->addWidget(montarHoje(grupo));
    colunaGrupo->addWidget(new DivisorLinha(grupo));
    colunaGrupo->addWidget(montarProventos(grupo));
    m_grupo = new Redigido(grupo, resumo);
    coluna->addWidget(m_grupo);

    // Takes up the spare height, which keeps the buttons at the bottom.
    coluna->addStretch(1);
    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(8);
    m_abrir = new BotaoPrincipal(QStringLiteral("Open Portfolio"), false, resumo);
    m_abrir->setObjectName(QStringLiteral("carteira.popover.abrir"));
    m_abrir->setIcon(DovaSymbol::iconeDaPaleta(QStringLiteral("rectangle.stack")));
    m_abrir->definirTamanho(TamanhoControle::large);
    m_abrir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_abrir->setAutoDefault(false);
    connect(m_abrir, &QPushButton::clicked, this, &ConteudoPopover::abrirJanela);
    botoes->addWidget(m_abrir);
    m_analise = new BotaoAnaliseIA(m_store, false, resumo);
    // Both buttons at the large size.
    definirTamanhoControle(*m_analise, TamanhoControle::large);
    botoes->addWidget(m_analise);
    coluna->addLayout(botoes);
    return resumo;
}

QWidget* ConteudoPopover::montarCabecalho(QWidget* pai)
{
    // The labels in the header are hidden from screen readers one by one, and atualizar() gives
    // this widget a single name that reads them as one sentence.
    m_cabecalho = new QWidget(pai);
    m_cabecalho->setObjectName(QStringLiteral("carteira.popover.cabecalho"));
    auto* coluna = new QVBoxLayout(m_cabecalho);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);

    auto* topo = new QHBoxLayout;
    topo->setSpacing(8);
    QLabel* titulo = textoPopover(QStringLiteral("Net worth").toUpper(), rubrica(), m_cabecalho, true);
    Acessivel::ocultar(titulo);
    topo->addWidget(titulo, 0, Qt::AlignVCenter);
    topo->addStretch(1);
    m_sino = new SinoAvisos(m_cabecalho);
    // The action is optional, and calling an empty std::function would throw.
    connect(m_sino, &QAbstractButton::clicked, this, [this] {
        if (m_acoes.abrirAvisos)
            m_acoes.abrirAvisos();
    });
    topo->addWidget(m_sino, 0, Qt::AlignVCenter);
    m_selo = new Etiqueta(Rodape::textoDemonstracao(), CarteiraTheme::mudo(), false, m_cabecalho);
    m_selo->setObjectName(QStringLiteral("carteira.popover.demo"));
    topo->addWidget(m_selo, 0, Qt::AlignVCenter);
    m_atualizado = textoPopover(QString(), Tipo::legenda(), m_cabecalho, true);
    m_atualizado->setObjectName(QStringLiteral("carteira.popover.atualizado"));
    Acessivel::ocultar(m_atualizado);
    topo->addWidget(m_atualizado, 0, Qt::AlignVCenter);
    coluna->addLayout(topo);

    m_patrimonio = textoPopover(QString(), Tipo::patrimonio(), m_cabecalho);
    m_patrimonio->setObjectName(QStringLiteral("carteira.popover.patrimonio"));
    Acessivel::ocultar(m_patrimonio);
    coluna->addWidget(m_patrimonio);

    auto* dia = new QHBoxLayout;
    dia->setSpacing(6);
    const QFont fonteDia = Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::medium);
    m_valorDia = textoPopover(QString(), fonteDia, m_cabecalho);
    m_valorDia->setObjectName(QStringLiteral("carteira.popover.dia"));
    m_percentualDia = textoPopover(QString(), fonteDia, m_cabecalho);
    m_sufixoDia = textoPopover(QString(), fonteDia, m_cabecalho, true);
    // Value, percentage and suffix are separate labels because the first two take the colour of
    // the change while the suffix stays secondary.
    for (QLabel* l : { m_valorDia, m_percentualDia, m_sufixoDia }) {
        Acessivel::ocultar(l);
        dia->addWidget(l);
    }
    dia->addStretch(1);
    coluna->addLayout(dia);
    return m_cabecalho;
}

QWidget* ConteudoPopover::montarHoje(QWidget* pai)
{
    auto* bloco = new QWidget(pai);
    auto* coluna = new QVBoxLayout(bloco);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(textoPopover(QStringLiteral("Today in your portfolio"), destaque(), bloco));
    m_semMovimentos = textoPopover(QStringLiteral("No moves yet."), Tipo::rotulo(), bloco, true);
    coluna->addWidget(m_semMovimentos);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(16);
    // The loop variable is a reference to the pointer, so this fills m_colunas itself: column 0
    // gets the rises and column 1 the falls.
    for (QVBoxLayout*& c : m_colunas) {
        c = new QVBoxLayout;
        c->setSpacing(4);
        // Columns of different length start at the same height.
        c->setAlignment(Qt::AlignTop);
        linha->addLayout(c);
    }
    linha->addStretch(1);
    coluna->addLayout(linha);
    return bloco;
}

QWidget* ConteudoPopover::montarProventos(QWidget* pai)
{
    auto* bloco = new QWidget(pai);
    auto* coluna = new QVBoxLayout(bloco);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    auto* topo = new QHBoxLayout;
    topo->addWidget(textoPopover(QStringLiteral("Next payments"), destaque(), bloco));
    topo->addStretch(1);
    m_total12m = textoPopover(QString(), Tipo::legenda(), bloco, true);
    m_total12m->setObjectName(QStringLiteral("carteira.popover.total12m"));
    topo->addWidget(m_total12m);
    coluna->addLayout(topo);
    // Carries either the load error or the note that nothing is announced; atualizarProventos()
    // chooses and hides it when neither applies.
    m_avisoProventos = textoPopover(QString(), Tipo::rotulo(), bloco, true);
    m_avisoProventos->setWordWrap(true);
    coluna->addWidget(m_avisoProventos);
    // The shape of a payment row until the dividends arrive.
    m_exemploProvento = new LinhaRedigida(QStringLiteral("PETR4 · 14 nov · R$ 120,00"), Tipo::rotulo(), bloco);
    coluna->addWidget(m_exemploProvento);
    m_linhasProventos = new QVBoxLayout;
    m_linhasProventos->setSpacing(0);
    coluna->addLayout(m_linhasProventos);
    return bloco;
}

QStringList ConteudoPopover::linhas(int coluna) const
{
    QStringList r;
    // Reads the "texto" property that atualizarMovimentos() puts on its rows. The column must be 0
    // or 1, as the index is not checked.
    for (int i = 0; i < m_colunas[coluna]->count(); ++i)
        if (QWidget* w = m_colunas[coluna]->itemAt(i)->widget())
            r.append(w->property("texto").toString());
    return r;
}

QList<LinhaProvento*> ConteudoPopover::pagamentos() const
{
    // The pointers are good until the next redraw, which deletes the rows.
    QList<LinhaProvento*> r;
    for (int i = 0; i < m_linhasProventos->count(); ++i)
        if (auto* l = qobject_cast<LinhaProvento*>(m_linhasProventos->itemAt(i)->widget()))
            r.append(l);
    return r;
}

void ConteudoPopover::atualizar()
{
    if (m_store.modo() == CarteiraStore::Modo::semConta) {
        m_pilha->setCurrentIndex(0);
        // Nothing of the account that ended stays behind the invitation,
        // not even for a screen reader.
        esvaziar(m_colunas[0]);
        esvaziar(m_colunas[1]);
        esvaziar(m_linhasProventos);
        for (QLabel* l : { m_patrimonio, m_valorDia, m_percentualDia, m_atualizado })
            l->clear();
        m_cabecalho->setAccessibleName(QString());
        // Cleared so that the curve of the ended account is not drawn when the summary comes back.
        m_serie.clear();
        m_curva->definir(m_serie);
        return;
    }
    m_pilha->setCurrentWidget(m_resumo);

    const QDateTime agora = m_store.relogio()();
    // Read once per redraw, so that the amounts drawn in this pass are either all hidden or all
    // visible.
    const bool oculto = Privacidade::ativo();
    const CarteiraResposta& carteira = m_store.carteira();

    const std::optional<QString> erro = m_store.erroSemCarteira();
    // The error and the summary group exclude each other: with an error the heading and message
    // take the group's place, while the buttons below stay.
    definirVisivel(m_tituloErro, erro.has_value());
    definirVisivel(m_erro, erro.has_value());
    definirVisivel(m_grupo, !erro);
    if (erro)
        m_erro->mensagem()->setText(*erro);
    // The group is put in its redacted state as long as the store has no data, so it keeps its
    // layout while loading.
    m_grupo->definirAtivo(!m_store.temDados());

    // Header.
    const bool demo = m_store.modo() == CarteiraStore::Modo::demonstracao;
    m_sino->definir(m_store.avisosNaoVistos());
    definirVisivel(m_sino, StatusItemController::temAvisos(m_store));
    definirVisivel(m_selo, demo);
    // Has to come before the accessible name is put together, which reads this label's text and
    // visibility.
    atualizarHora(agora);
    m_patrimonio->setText(Formato::dinheiro(Resumo::patrimonio(carteira), true, oculto));
    const LinhaDia dia = linhaDia(carteira, oculto);
    m_valorDia->setText(dia.valor);
    m_percentualDia->setText(dia.percentual);
    // Empty when there is no day change, so a dash is not followed by a gap.
    definirVisivel(m_percentualDia, !dia.percentual.isEmpty());
    m_sufixoDia->setText(RotuloDia(carteira.cotacoes, agora).sufixo());
    const QColor corDia = corDoSinal(*this, dia.sinal);
    pintarTexto(m_valorDia, corDia);
    pintarTexto(m_percentualDia, corDia);
    // An empty percentage leaves two spaces between the value and the suffix; simplified() reduces
    // them to one.
    QStringList falado { QStringLiteral("Net worth"), m_patrimonio->text(),
        QStringList { dia.valor, dia.percentual, m_sufixoDia->text() }.join(QLatin1Char(' ')).simplified() };
    // isVisibleTo() asks whether the label would show if the header did. isVisible() would be
    // false while the popover is closed, and the time would be left out of the name.
    if (m_atualizado->isVisibleTo(m_cabecalho))
        falado.append(m_atualizado->text());
    m_cabecalho->setAccessibleName(falado.join(QStringLiteral(", ")));

    // A line needs two points, so a series with no month or a single one hides the whole block,
    // caption included.
    definirVisivel(m_blocoCurva, m_serie.size() >= 2);
    m_curva->definir(m_serie);
    atualizarMovimentos(carteira);
    atualizarProventos(agora, oculto);
}

void ConteudoPopover::atualizarHora(const QDateTime& agora)
{
    const bool demo = m_store.modo() == CarteiraStore::Modo::demonstracao;
    // Empty until something has been loaded, and the label is then hidden. In demonstration mode
    // it is hidden as well, where the header shows its demonstration label instead.
    const std::optional<QDateTime> quando = m_store.atualizadoEm();
    m_atualizado->setText(quando ? Rodape::texto(*quando, agora) : QString());
    definirVisivel(m_atualizado, !demo && quando.has_value());
}

void ConteudoPopover::atualizarMovimentos(const CarteiraResposta& carteira)
{
    const Movimentos m = movimentos(carteira);
    definirVisivel(m_semMovimentos, m.subiram.isEmpty() && m.cairam.isEmpty());
    // The order has to match m_colunas, rises first, because the loop uses one index for both.
    const QList<Ativo>* listas[2] = { &m.subiram, &m.cairam };
    for (int c = 0; c < 2; ++c) {
        // The old rows are deleted before new ones are made, otherwise redraws would pile them up.
        esvaziar(m_colunas[c]);
        for (const Ativo& a : *listas[c]) {
            const double v = a.varDia().value_or(0);
            auto* linha = new QWidget(m_grupo->conteudo());
            auto* fila = new QHBoxLayout(linha);
            fila->setContentsMargins(0, 0, 0, 0);
            fila->setSpacing(6);
            // A ticker from the server gives way to its change, which is never cut.
            auto* ticker = new RotuloElidido(a.ticker, linha);
            ticker->setFont(Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold));
            const QString pct = Formato::percentual(v, 2, true);
            QLabel* valor = textoPopover(pct, Tipo::rotulo(), linha);
            pintarTexto(valor, corDoSinal(*this, v));
            // The cast gives both elements of the list the same type, which the loop over a braced
            // list needs.
            for (QLabel* l : { static_cast<QLabel*>(ticker), valor }) {
                Acessivel::ocultar(l);
                fila->addWidget(l);
            }
            fila->addStretch(1);
            // linhas() reads this property back as the row's text.
            linha->setProperty("texto", QString(a.ticker + QLatin1Char(' ') + pct));
            // The two labels are hidden from screen readers, so the row speaks for them, with the
            // change put into words by Variacao::acessivel().
            linha->setAccessibleName(a.ticker + QStringLiteral(", ") + Variacao::acessivel(pct, v));
            m_colunas[c]->addWidget(linha);
            // A widget created under a parent that is already visible starts hidden, so it is
            // shown explicitly.
            linha->show();
        }
    }
}

void ConteudoPopover::atualizarProventos(const QDateTime& agora, bool oculto)
{
    const bool tem = m_store.temProventos();
    // The text is set even before the payments have loaded; the label stays hidden until then.
    m_total12m->setText(
        QStringLiteral("12 months: %1")
            .arg(Formato::dinheiro(Resumo::recebido12m(m_store.proventos(), agora), false, oculto)));
    definirVisivel(m_total12m, tem);

    esvaziar(m_linhasProventos);
    // There are four cases. An error shows its message, payments not yet loaded show the sample
    // row, a loaded list with nothing ahead shows the note, and otherwise the rows are made.
    const std::optional<QString> erro = m_store.erroSemProventos();
    const QList<EventoProvento> proximos = tem
        ? Resumo::proximos(m_store.proventos(), agora).mid(0, maximoPagamentos)
        : QList<EventoProvento> {};
    QString aviso;
    if (erro)
        aviso = *erro;
    else if (tem && proximos.isEmpty())
        aviso = QStringLiteral("No payments announced.");
    m_avisoProventos->setText(aviso);
    definirVisivel(m_avisoProventos, !aviso.isEmpty());
    definirVisivel(m_exemploProvento, !erro && !tem);
    // The old rows are already gone, so an error leaves just its message.
    if (erro)
        return;
    for (const EventoProvento& e : proximos) {
        auto* linha = new LinhaProvento(e, true, false, m_store.relogio(), m_grupo->conteudo());
        m_linhasProventos->addWidget(linha);
        linha->show();
    }
}

void ConteudoPopover::carregarSerie()
{
    // A newer request replaces one still on its way; a failed one removes
    // the curve.
    m_busca.cancelar();
    // Marks this request. If request 4 is on its way when request 5 starts, an answer to 4 finds
    // m_geracao at 5 and is dropped, even if cancelling came too late.
    const quint64 geracao = ++m_geracao;
    const std::shared_ptr<CarteiraService> servico = m_store.servicoAtual();
    m_busca = servico->evolucao(PeriodoEvolucao::seis, TipoEvolucao::todos);
    // The callback holds the shared pointer so that the service lives until the answer, even if
    // the store changes to another one meanwhile.
    m_busca.entao(this, [this, geracao, servico](const Resultado<EvolucaoResposta, FalhaServico>& r) {
        if (geracao != m_geracao)
            return;
        // A failure empties the series, and the next redraw hides the curve.
        m_serie = r ? r->serie : QList<EvolucaoResposta::Mes> {};
        m_redesenho.pedir();
    });
}

void ConteudoPopover::abrirJanela()
{
    // The window is opened from the summary alone; while the invitation is in front the call does
    // nothing.
    if (m_pilha->currentWidget() != m_resumo)
        return;
    if (m_acoes.abrirJanela)
        m_acoes.abrirJanela();
}

void ConteudoPopover::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The update time is read when shown and kept current while shown.
    atualizarHora(m_store.relogio()());
    // Runs just while the popover is on screen; hideEvent() stops it.
    m_relogioTela.start();
    // The Return shortcuts need the focus inside the summary. It is given only when no widget in
    // the window has it, so a focus already set is not moved.
    if (m_pilha->currentWidget() == m_resumo && !m_resumo->window()->focusWidget())
        m_resumo->setFocus(Qt::PopupFocusReason);
}

void ConteudoPopover::hideEvent(QHideEvent* evento)
{
    m_relogioTela.stop();
    QWidget::hideEvent(evento);
}
