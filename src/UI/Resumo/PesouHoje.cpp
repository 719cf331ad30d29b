/*
 * Lists what moved most today, either the user's own positions by their impact in money or the
 * market's movers by percentage, in rows that can be selected. The scope is read from the saved
 * settings, and montar() builds a fresh body through montarCarteira() or montarMercado() instead
 * of editing the old one. Portfolio data is read from the store at that moment, while market data
 * comes from buscar(), which keeps the last good answer in m_mercado. A click goes to the
 * navigation, not to the row: the highlight comes from the navigation's context when the rows are
 * next built.
 */
#include "Resumo/PesouHoje.h"

#include "Base/Padroes.h"
#include "Calculos/Posicoes.h"
#include "Calculos/RotuloDia.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraDivergente.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/Divisores.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/FundoLinha.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/SeletorSegmentado.h"
#include "Componentes/Variacao.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"
#include "Tokens/DovaTheme.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double raioSelecao = 6;

QString ajudaNaCarteira()
{
    return QStringLiteral("In your portfolio: show in the inspector");
}

QColor corDoSinal(const QWidget& w, double valor)
{
    return CarteiraTheme::corDe(valor, false).em(w);
}

} // namespace

// LinhaImpacto

LinhaImpacto::Textos LinhaImpacto::textos(const ResumoDia::Barra& barra, const QString& titulo, bool oculto)
{
    Textos t;
    t.nome = titulo;
    // A bar without a weight leaves the text empty; the column keeps its width, so the bars still
    // line up between rows.
    if (barra.peso)
        t.peso = QStringLiteral("weight %1").arg(Formato::percentual(*barra.peso, 1, false));
    // An impact of 250 reads "+R$ 250", and zero also gets the plus; a negative one takes its sign
    // from the money format. The hidden form has no plus.
    t.valor = oculto ? Formato::dinheiro(barra.impacto, false, true)
                     : (barra.impacto >= 0 ? QStringLiteral("+") : QString())
            + Formato::dinheiro(barra.impacto, false, false);
    t.sinal = barra.impacto;
    t.variacao = Formato::percentualSeta(barra.varPct, 2);
    return t;
}

// The texts, the selection and the hidden-values state are taken once here, so showing a change in
// them takes a new row.
LinhaImpacto::LinhaImpacto(
    const ResumoDia::Barra& barra, const QString& titulo, double escala, bool selecionada, QWidget* pai)
    : QAbstractButton(pai), m_barra(barra), m_escala(escala), m_selecionada(selecionada),
      m_textos(textos(barra, titulo, Privacidade::ativo()))
{
    m_nome.definir(m_textos.nome, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    m_peso.definir(m_textos.peso, Tipo::rotulo());
    m_valor.definir(m_textos.valor, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    m_variacao.definir(m_textos.variacao, Tipo::rotulo());
    // Measured on a wide sample instead of the row's own text, so rows with the same fonts get
    // equal columns and their bars start at the same place. The fonts must already be set by the
    // calls above. The constant acts as a floor.
    m_larguraPeso = std::max(
        larguraPeso, QFontMetricsF(m_peso.fonte()).horizontalAdvance(QStringLiteral("weight 88,8%")));
    m_larguraValor = std::max(
        larguraValor, QFontMetricsF(m_valor.fonte()).horizontalAdvance(QStringLiteral("+R$ 88.888")));
    m_nome.limitar(m_larguraNome, 1.0, Qt::ElideMiddle);
    m_peso.limitar(m_larguraPeso);
    m_valor.limitar(m_larguraValor);
    m_variacao.limitar(larguraVariacao);
    setText(m_textos.nome);
    // Read in the order of the columns, skipping a missing weight so that no empty item is spoken.
    // The percentage goes through Variacao::acessivel() instead of being added as drawn.
    QStringList partes { m_textos.nome };
    if (!m_textos.peso.isEmpty())
        partes.append(m_textos.peso);
    partes.append(m_textos.valor);
    partes.append(Variacao::acessivel(m_textos.variacao, barra.varPct));
    setAccessibleName(partes.join(QStringLiteral(", ")));
    Acessivel::definirSelecionado(this, selecionada);
    setToolTip(ajudaNaCarteira());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(altura));
}

QSize LinhaImpacto::sizeHint() const
{
    // Five columns have four gaps between them; 80 is the width wished for the bar, which has no
    // natural width of its own.
    return { int(std::ceil(2 * lados + larguraNome + m_larguraPeso + 80 + m_larguraValor + larguraVariacao
                 + 4 * espaco)),
        int(altura) };
}

double LinhaImpacto::larguraSemNome() const
{
    // What the row needs besides the name, with the bar at its smallest, 5. Both the minimum size
    // and the name's width on resize start from this sum, so a column added to the row must be
    // counted here too.
    return 2 * lados + m_larguraPeso + m_larguraValor + larguraVariacao + 4 * espaco + 5;
}

QSize LinhaImpacto::minimumSizeHint() const
{
    return { int(std::ceil(larguraSemNome() + larguraNomeMinima)), int(altura) };
}

void LinhaImpacto::resizeEvent(QResizeEvent*)
{
    // The name is the first to give way. If the rest needs 300 and the name may go from 60 to 160,
    // a row 400 wide gives it 100 and leaves the bar at 5; at 600 the name stops at 160 and the
    // bar grows to 145.
    m_larguraNome = std::clamp(width() - larguraSemNome(), larguraNomeMinima, larguraNome);
    // Cutting in the middle keeps both the start and the end of a long name readable.
    m_nome.limitar(m_larguraNome, 1.0, Qt::ElideMiddle);
}

void LinhaImpacto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    FundoLinha::pintar(p, *this, rect(), raioSelecao, m_selecionada);
    const double meio = height() / 2.0;
    const auto topo = [meio](const TextoLinha& t) { return meio - t.altura() / 2; };
    // The name and the weight are placed from the left and the two figures from the right; the bar
    // takes what remains between them.
    double x = lados;
    m_nome.desenhar(p, QPointF(x, topo(m_nome)), PrimeiroPlano::primario(*this));
    x += m_larguraNome + espaco;
    m_peso.desenhar(p, QPointF(x, topo(m_peso)), PrimeiroPlano::secundario(*this));
    x += m_larguraPeso + espaco;
    const double fim = width() - lados;
    const double inicioValor = fim - larguraVariacao - espaco - m_larguraValor;
    // Below the minimum width the remainder would turn negative, so it stops at zero.
    const double larguraBarra = std::max(0.0, inicioValor - espaco - x);
    // The scale was computed over the whole list, which makes the lengths comparable from row to
    // row.
    BarraDivergente::desenhar(
        p, QPointF(x, meio - BarraDivergente::altura / 2), larguraBarra, m_barra.impacto, m_escala, *this);
    // Both figures are aligned to the right by their drawn width. Each takes the colour of its own
    // number, the impact here and the percentage below.
    m_valor.desenhar(p, QPointF(inicioValor + m_larguraValor - m_valor.largura(), topo(m_valor)),
        corDoSinal(*this, m_textos.sinal));
    m_variacao.desenhar(
        p, QPointF(fim - m_variacao.largura(), topo(m_variacao)), corDoSinal(*this, m_barra.varPct));
}

// LinhaMovimentoMercado

LinhaMovimentoMercado::LinhaMovimentoMercado(const TopMovimentosResposta::Movimentacao& mover,
    const std::optional<Ativo>& posicao, bool selecionada, QWidget* pai)
    : QAbstractButton(pai), m_naCarteira(posicao.has_value()), m_selecionada(selecionada),
      m_delta(mover.delta.value_or(0))
{
    m_ticker.definir(mover.ticker, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    QString sub;
    // The position's own subtitle wins; a position without one falls back to the market's name,
    // and with neither the text stays empty.
    if (posicao && posicao->subtitulo())
        sub = *posicao->subtitulo();
    else if (mover.nome)
        sub = *mover.nome;
    m_subtitulo.definir(sub, Tipo::base());
    m_variacao.definir(
        Formato::percentualSeta(m_delta, 2), Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
    setText(mover.ticker);
    QStringList partes { mover.ticker };
    if (m_naCarteira)
        partes.append(QStringLiteral("in your portfolio"));
    if (!sub.isEmpty())
        partes.append(sub);
    partes.append(Variacao::acessivel(m_variacao.texto(), m_delta));
    setAccessibleName(partes.join(QStringLiteral(", ")));
    // A row for an asset not held only informs: arrow cursor, no place in the tab order, and a
    // tooltip with the name, or the ticker when there is none. montarMercado() likewise connects
    // no click to it.
    setToolTip(m_naCarteira ? ajudaNaCarteira() : mover.nome.value_or(mover.ticker));
    setCursor(m_naCarteira ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_naCarteira ? Qt::TabFocus : Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(altura));
}

QSize LinhaMovimentoMercado::sizeHint() const
{
    return { int(std::ceil(2 * lados + larguraTicker + 2 * espaco + m_subtitulo.larguraNatural() + 8
                 + m_variacao.larguraNatural())),
        int(altura) };
}

QSize LinhaMovimentoMercado::minimumSizeHint() const
{
    // The subtitle is left out because resizeEvent() can cut it down to nothing; the ticker column
    // and the change are what must fit.
    return { int(std::ceil(2 * lados + larguraTicker + 2 * espaco + 8 + m_variacao.larguraNatural())),
        int(altura) };
}

void LinhaMovimentoMercado::resizeEvent(QResizeEvent*)
{
    // The column widens when the ticker and its dot outgrow it: a ticker 52 wide with a dot of 6
    // needs 52 + 6 + 6 = 64, so a column of 60 becomes 64 and one of 70 stays. paintEvent()
    // repeats this sum, and the two must change together or the subtitle would run into the
    // change.
    const double inicioTicker
        = std::max(larguraTicker, m_ticker.larguraNatural() + (m_naCarteira ? 6 + ponto : 0));
    m_subtitulo.limitar(std::max(0.0,
        width() - 2 * lados - inicioTicker - espaco - std::max(8.0, espaco) - m_variacao.larguraNatural()));
}

void LinhaMovimentoMercado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    FundoLinha::pintar(p, *this, rect(), raioSelecao, m_selecionada);
    const double meio = height() / 2.0;
    double x = lados;
    m_ticker.desenhar(p, QPointF(x, meio - m_ticker.altura() / 2), PrimeiroPlano::primario(*this));
    // The dot marks an asset the user holds, 6 after the ticker's natural width.
    if (m_naCarteira)
        FormaPronta::circulo(
            p, QPointF(x + m_ticker.larguraNatural() + 6, meio - ponto / 2), ponto, DovaTheme::accent());
    x += std::max(larguraTicker, m_ticker.larguraNatural() + (m_naCarteira ? 6 + ponto : 0)) + espaco;
    m_subtitulo.desenhar(p, QPointF(x, meio - m_subtitulo.altura() / 2), PrimeiroPlano::secundario(*this));
    m_variacao.desenhar(p, QPointF(width() - lados - m_variacao.largura(), meio - m_variacao.altura() / 2),
        corDoSinal(*this, m_delta));
}

// PesouHoje

QString PesouHoje::Escopo::rotulo() const
{
    switch (caso()) {
    case carteira:
        return QStringLiteral("Portfolio");
    case mercado:
        return QStringLiteral("Market");
    }
    return {};
}

QString PesouHoje::chave()
{
    return QStringLiteral("carteira.resumo.movimentos");
}

PesouHoje::Escopo PesouHoje::escopoDe(const std::optional<QString>& bruto)
{
    // A missing or unknown saved value counts as the portfolio, so an odd setting still gives a
    // usable card.
    return bruto && *bruto == Escopo(Escopo::mercado).rawValue() ? Escopo::mercado : Escopo::carteira;
}

QList<TopMovimentosResposta::Movimentacao> PesouHoje::ordenar(
    QList<TopMovimentosResposta::Movimentacao> lista)
{
    const auto tamanho = [](const TopMovimentosResposta::Movimentacao& m) {
        const double d = m.delta.value_or(0);
        // A missing, infinite or NaN change counts as zero and sinks to the end. NaN must not
        // reach the comparison, since it would break the ordering that the sort requires.
        return std::isfinite(d) ? std::abs(d) : 0.0;
    };
    // Sorted by size whatever the direction: +1.2, -3.4, none, +0.5 becomes -3.4, +1.2, +0.5,
    // none. Equal sizes keep the order of the answer.
    std::stable_sort(
        lista.begin(), lista.end(), [&](const auto& a, const auto& b) { return tamanho(a) > tamanho(b); });
    return lista;
}

QString PesouHoje::textoVazio()
{
    return QStringLiteral("No moves yet.");
}

PesouHoje::PesouHoje(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai)
    : Cartao(22, pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes)
{
    setObjectName(QStringLiteral("carteira.resumo.pesou"));
    auto* cabecalho = new QHBoxLayout;
    cabecalho->setContentsMargins(0, 0, 0, 6);
    m_titulo = new QLabel(this);
    m_titulo->setTextFormat(Qt::PlainText);
    // After a session the title names it and outgrows a narrow card.
    m_titulo->setWordWrap(true);
    m_titulo->setFont(Tipo::tituloCartao());
    Acessivel::definirPapel(m_titulo, QAccessible::Heading);
    cabecalho->addWidget(m_titulo, 1);
    cabecalho->addSpacing(8);
    QList<SeletorSegmentado::Opcao> opcoes;
    // The raw value is the key of each option; it is also what escolher() saves and escopoDe()
    // reads back.
    for (Escopo e : Escopo::todos())
        opcoes.append({ e.rawValue(), e.rotulo() });
    m_seletor = new SeletorSegmentado(
        QStringLiteral("Show"), opcoes, escopo().rawValue(), TamanhoControle::small, this);
    m_seletor->setObjectName(QStringLiteral("carteira.resumo.escopo"));
    cabecalho->addWidget(m_seletor, 0, Qt::AlignVCenter);
    conteudo()->addLayout(cabecalho);
    m_colunaCorpo = new QVBoxLayout;
    m_colunaCorpo->setContentsMargins(0, 0, 0, 0);
    m_colunaCorpo->setSpacing(0);
    conteudo()->addLayout(m_colunaCorpo, 1);

    connect(m_seletor, &SeletorSegmentado::escolhido, this, &PesouHoje::escolher);
    for (auto sinal : { &CarteiraStore::carteiraMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&m_navegacao, &NavegacaoJanela::contextoMudou, this, [this] { m_selecao.pedir(); });
    connect(&m_store, &CarteiraStore::atualizadoEmMudou, this, [this] { m_novaBusca.pedir(); });
    // The first build does not depend on the answer, which asks for a redraw of its own when it
    // comes.
    buscar();
    montar();
}

PesouHoje::~PesouHoje()
{
    m_busca.cancelar();
}

PesouHoje::Escopo PesouHoje::escopo() const
{
    return escopoDe(m_padroes.texto(chave()));
}

void PesouHoje::escolher(const QString& bruto)
{
    // Compared with the saved text rather than with escopo(): when nothing is saved yet, picking
    // the portfolio is still written down.
    if (m_padroes.texto(chave()) == bruto)
        return;
    m_padroes.definirTexto(chave(), bruto);
    m_redesenho.pedir();
}

void PesouHoje::buscar()
{
    // Each refresh of the store asks again; an answer to an older request
    // (cancelled, or late) never replaces a newer one.
    m_busca.cancelar();
    const quint64 geracao = ++m_geracao;
    const std::shared_ptr<CarteiraService> servico = m_store.servicoAtual();
    m_busca = servico->topMovimentos();
    // The service is captured so that it lives at least as long as this callback, even if the
    // store moves on to another one.
    m_busca.entao(this, [this, geracao, servico](const Resultado<TopMovimentosResposta, FalhaServico>& r) {
        // If request 3 answers after request 4 has begun, 3 no longer matches the counter and is
        // dropped. A failure also ends here, leaving the previous list and its label in place.
        if (geracao != m_geracao || !r)
            return;
        // Sorted once on arrival, so montarMercado() can simply take the first rows.
        m_mercado = ordenar(r->tickers);
        // A label is kept just for an answer marked as stale; a fresh one clears the label left by
        // the last.
        m_rotuloMercado = r->stale == true ? r->rotulo(m_store.relogio()()) : std::nullopt;
        m_redesenho.pedir();
    });
}

QLabel* PesouHoje::rotulo(const QString& texto, const QFont& fonte)
{
    // The parent is the current body, so montar() must have created it before this is called, and
    // the label is deleted along with it.
    auto* l = new QLabel(texto, m_corpo);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte);
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

QList<QAbstractButton*> PesouHoje::linhas() const
{
    return m_linhas;
}

void PesouHoje::alternar(const QString& ticker)
{
    const std::optional<NavegacaoJanela::Contexto> atual = m_navegacao.contexto();
    const auto contexto = NavegacaoJanela::Contexto::ativo(ticker);
    // Clicking the selected row again clears the selection. The test uses the navigation's live
    // context, not the one the rows were built with.
    if (atual == contexto)
        m_navegacao.selecionar(std::nullopt);
    else
        m_navegacao.selecionar(contexto);
}

std::optional<ContextoInspector> PesouHoje::contextoDaPagina() const
{
    // The Overview's own: a card built out of sight (the page prepared while
    // Portfolio shows) must not mark the asset selected there.
    return m_navegacao.contextoDe(Pagina::resumo);
}

void PesouHoje::seguirSelecao()
{
    // Rebuilds just when this page's selection differs from the one drawn, so a context change
    // that leaves it alone does no work.
    if (contextoDaPagina() != m_contextoMontado)
        montar();
}

void PesouHoje::montar()
{
    const RotuloDia dia(m_store.carteira().cotacoes, m_store.relogio()());
    m_titulo->setText(dia.tituloPesou());
    m_seletor->definirAtual(escopo().rawValue());
    // Recorded before the rows are made, because both builders read it to decide which row is
    // highlighted.
    m_contextoMontado = contextoDaPagina();

    // The new list replaces the old one in the same turn, shown at once, so
    // no frame is drawn without it.
    QWidget* anterior = m_corpo;
    // These point into the body about to be deleted. They are cleared first because a build fills
    // some of them and not others: the market has no count and no portfolio button, for example.
    m_linhas.clear();
    m_contagem = nullptr;
    m_verNaCarteira = nullptr;
    m_vazio = nullptr;
    m_legenda = nullptr;
    m_corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(m_corpo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    if (escopo() == Escopo::mercado)
        montarMercado();
    else
        montarCarteira();
    delete anterior;
    m_colunaCorpo->addWidget(m_corpo);
    m_corpo->show();
}

void PesouHoje::montarCarteira()
{
    // Relies on montar() having just given the body a vertical layout.
    auto* coluna = static_cast<QVBoxLayout*>(m_corpo->layout());
    const std::optional<ResumoDia::Dia> dia = ResumoDia::dia(m_store.carteira());
    // Without a day's result the list is empty, which leads to the empty text below and to a
    // footer without the count.
    const QList<ResumoDia::Barra> barras = dia ? dia->maisPesaram(5) : QList<ResumoDia::Barra> {};
    // Taken over the bars about to be shown and handed to each row, so that they share one scale.
    const double escala = ResumoDia::Dia::escala(barras);

    m_legenda = rotulo(
        QStringLiteral("Impact in reais on your net worth (the day’s change × position)."), Tipo::rotulo());
    m_legenda->setWordWrap(true);
    m_legenda->setContentsMargins(0, 0, 0, 6);
    coluna->addWidget(m_legenda);
    if (barras.isEmpty()) {
        m_vazio = rotulo(textoVazio(), Tipo::base());
        m_vazio->setContentsMargins(0, 8, 0, 8);
        coluna->addWidget(m_vazio);
    }
    const std::optional<NavegacaoJanela::Contexto> contexto = m_contextoMontado;
    for (const ResumoDia::Barra& b : barras) {
        coluna->addWidget(new DivisorLinha(m_corpo));
        const std::optional<Ativo> ativo = m_store.ativo(b.ticker);
        const bool selecionada = contexto == NavegacaoJanela::Contexto::ativo(b.ticker);
        // Named as the positions table names it.
        const QString nome = ativo ? LinhaAtivo(*ativo, 0).titulo : b.ticker;
        auto* linha = new LinhaImpacto(b, nome, escala, selecionada, m_corpo);
        // The ticker is copied into the handler, since the bar belongs to a list that is gone when
        // this method returns.
        connect(linha, &QAbstractButton::clicked, this, [this, t = b.ticker] { alternar(t); });
        coluna->addWidget(linha);
        m_linhas.append(linha);
    }
    // Pushes the footer to the bottom of the card when there are few rows.
    coluna->addStretch(1);
    coluna->addSpacing(10);
    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(0, 4, 0, 0);
    // Depends on the day rather than on the rows, so a day with no bars can show both the empty
    // text and the count.
    if (dia) {
        m_contagem
            = rotulo(QStringLiteral("%1 up · %2 down").arg(dia->subiram).arg(dia->cairam), Tipo::rotulo());
        rodape->addWidget(m_contagem, 0, Qt::AlignBaseline);
    }
    rodape->addStretch(1);
    rodape->addSpacing(8);
    m_verNaCarteira = new BotaoAcao(
        QStringLiteral("See in portfolio"), Tipo::rotulo(), [this] { m_navegacao.ir(Pagina::carteira); },
        m_corpo);
    rodape->addWidget(m_verNaCarteira, 0, Qt::AlignBaseline);
    coluna->addLayout(rodape);
}

void PesouHoje::montarMercado()
{
    auto* coluna = static_cast<QVBoxLayout*>(m_corpo->layout());
    if (m_rotuloMercado) {
        m_legenda = rotulo(*m_rotuloMercado, Tipo::legenda());
        m_legenda->setContentsMargins(0, 0, 0, 6);
        coluna->addWidget(m_legenda);
    }
    // Takes at most five: a list of three gives three, and an empty one, as before the first
    // answer, leads to the empty text.
    const QList<TopMovimentosResposta::Movimentacao> lista = m_mercado.mid(0, 5);
    if (lista.isEmpty()) {
        m_vazio = rotulo(textoVazio(), Tipo::base());
        m_vazio->setContentsMargins(0, 8, 0, 8);
        coluna->addWidget(m_vazio);
    }
    const std::optional<NavegacaoJanela::Contexto> contexto = m_contextoMontado;
    for (const TopMovimentosResposta::Movimentacao& m : lista) {
        coluna->addWidget(new DivisorLinha(m_corpo));
        // Looked up at each build, so the dot and the click follow the portfolio as it stands
        // then.
        const std::optional<Ativo> posicao = m_store.ativo(m.ticker);
        const bool selecionada = contexto == NavegacaoJanela::Contexto::ativo(m.ticker);
        auto* linha = new LinhaMovimentoMercado(m, posicao, selecionada, m_corpo);
        // A row without a position gets no handler and never changes the selection.
        if (posicao)
            connect(linha, &QAbstractButton::clicked, this, [this, t = m.ticker] { alternar(t); });
        coluna->addWidget(linha);
        m_linhas.append(linha);
    }
    // Keeps the rows at the top, as this scope has no footer.
    coluna->addStretch(1);
}
