/*
 * Shows the portfolio's accumulated return against three indices, as a chart with a legend and
 * notes, and replaces the card's body when its data changes. Signals from PatrimonioDados ask for
 * a redraw; renderizar gathers the curves, legend texts and other inputs into one Estado and stops
 * if it equals the last one. Otherwise it empties the body, leaving the heading alone, and builds
 * either a message or the chart with its legend and notes. Chart, line samples and spoken texts
 * are fed from the same list of curves, whose order matters.
 */
#include "Patrimonio/CartaoComparacao.h"

#include "Componentes/Acessivel.h"
#include "Componentes/Divisores.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/LadoALado.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Secao.h"
#include "Componentes/Variacao.h"
#include "Formato/Formato.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/TabelaRentabilidade.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int alturaGraficoComparacao = 220;

CorAdaptativa comOpacidadeAdaptativa(const CorAdaptativa& c, double opacidade)
{
    return { PrimeiroPlano::comOpacidade(c.escuro, opacidade), PrimeiroPlano::comOpacidade(c.claro, opacidade) };
}

// Qt counts a dash pattern in pen widths, while `traco` has the same unit as the width, hence the
// division: 5 and 4 at a width of 1.6 become 3.125 and 2.5. The round caps add half a width at
// each end of a dash, so it looks longer, and its gap shorter, than the numbers. A width of 0
// skips the pattern and so the division by it.
QPen canetaAmostra(const QColor& cor, double largura, const QList<double>& traco)
{
    QPen caneta(cor, largura, Qt::SolidLine, Qt::RoundCap);
    if (!traco.isEmpty() && largura > 0) {
        QList<qreal> padrao;
        for (double t : traco)
            padrao.append(t / largura);
        caneta.setDashPattern(padrao);
    }
    return caneta;
}

} // namespace

AmostraLinha::AmostraLinha(const CorAdaptativa& cor, double largura, QList<double> traco, QWidget* pai)
    : QWidget(pai), m_cor(cor), m_largura(largura), m_traco(std::move(traco))
{
    // The legend row around the sample carries the spoken name, so the sample would add nothing
    // for a screen reader.
    Acessivel::ocultar(this);
    setFixedSize(sizeHint());
}

void AmostraLinha::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(canetaAmostra(m_cor.em(*this), m_largura, m_traco));
    p.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
}

CartaoComparacao::CartaoComparacao(PatrimonioDados& dados, QWidget* pai)
    : Cartao(20, pai), m_dados(dados)
{
    conteudo()->setSpacing(14);
    conteudo()->addWidget(new CabecalhoSecao(QStringLiteral("Compared with indices"),
        QStringLiteral("accumulated in the period"), std::nullopt, Tipo::tituloCartao(), this));
    m_corpo = new QWidget(this);
    m_colunaCorpo = new QVBoxLayout(m_corpo);
    m_colunaCorpo->setContentsMargins(0, 0, 0, 0);
    m_colunaCorpo->setSpacing(14);
    conteudo()->addWidget(m_corpo);
    // The list compiles because its signals share one signature; a signal with other parameters
    // needs its own connect.
    for (auto sinal : { &PatrimonioDados::rentabilidadeMudou, &PatrimonioDados::carregandoMudou,
             &PatrimonioDados::mesesMudou, &PatrimonioDados::indicesMudou, &PatrimonioDados::avaliacaoMudou })
        connect(&m_dados, sinal, this, [this] { m_redesenho.pedir(); });
    renderizar();
}

// The order is a contract: renderizar takes the first entry as the portfolio and the second as the
// CDI. A curve without data stays in the list with no points, so its legend row remains.
QList<CartaoComparacao::Linha> CartaoComparacao::linhas(const PatrimonioDados& dados)
{
    const std::optional<BlocoRentabilidade>& r = dados.rentabilidade();
    const QColor realce = DovaTheme::accent();
    return {
        { QStringLiteral("carteira"), QStringLiteral("Your portfolio"),
            r ? BlocoRentabilidade::pontos(r->curva) : QList<Rentabilidade::Ponto> {}, CorAdaptativa { realce, realce },
            2.5, {} },
        { QStringLiteral("cdi"), QStringLiteral("CDI"), dados.curva(IndicesMensais::Nome::cdi), CarteiraTheme::mudo(),
            1.6, {} },
        { QStringLiteral("ipca"), QStringLiteral("IPCA"), dados.curva(IndicesMensais::Nome::ipca),
            CarteiraTheme::mudo(), 1.6, { 5, 4 } },
        { QStringLiteral("ibov"), QStringLiteral("Ibovespa"), dados.curva(IndicesMensais::Nome::ibov),
            comOpacidadeAdaptativa(CarteiraTheme::tinta(), 0.7), 1.6, { 1.5, 3.5 } },
    };
}

// With no points the value stays unset and the line under the name says why. An index whose first
// or last month differs from the portfolio's shows its own span: beside a portfolio from January
// to December, an IPCA ending in November is labelled January to November. Only the ends are
// compared, not the months between. An index with the same ends gets no second line; the portfolio
// shows its percentage of the CDI there when it is known.
CartaoComparacao::ItemLegenda CartaoComparacao::itemLegenda(const Linha& linha,
    const QList<Rentabilidade::Ponto>& carteira, std::optional<double> percentualDoCDI, bool carregando)
{
    ItemLegenda i;
    i.nome = linha.nome;
    const bool ehCarteira = linha.id == u"carteira";
    if (linha.pontos.isEmpty()) {
        i.sublinha = carregando ? QStringLiteral("Loading…") : QStringLiteral("unavailable");
        return i;
    }
    if (!ehCarteira && !carteira.isEmpty()
        && (linha.pontos.first().chave != carteira.first().chave
            || linha.pontos.last().chave != carteira.last().chave))
        i.sublinha = MesesPatrimonio::rotuloMes(linha.pontos.first().chave) + QStringLiteral(" to ")
            + MesesPatrimonio::rotuloMes(linha.pontos.last().chave);
    else if (ehCarteira && percentualDoCDI)
        i.sublinha = Formato::percentual(*percentualDoCDI, 0, false) + QStringLiteral(" of CDI");
    i.ultimo = linha.pontos.last().valor;
    i.valor = Formato::percentualSeta(i.ultimo, 1);
    return i;
}

// Gives a month only when the index data marks the CDI as partial and its curve ends in that very
// month: a mark for March with a curve ending in February gives nothing, since no partial figure
// is on show. A missing level of the data, or a month text that yields no key, also gives nothing.
std::optional<Rentabilidade::ChaveMes> CartaoComparacao::mesParcialDoCDI(
    const std::optional<IndicesMensais>& indices, const QList<Rentabilidade::Ponto>& cdi)
{
    if (!indices || !indices->meta || !indices->meta->parciais || indices->meta->parciais->isEmpty())
        return std::nullopt;
    const auto it = indices->meta->parciais->constFind(QStringLiteral("cdi"));
    if (it == indices->meta->parciais->cend())
        return std::nullopt;
    const std::optional<Rentabilidade::ChaveMes> k = Rentabilidade::chave(*it);
    if (!k || cdi.isEmpty() || cdi.last().chave != *k)
        return std::nullopt;
    return k;
}

QString CartaoComparacao::notaFontes(bool proventosIncluidos)
{
    return proventosIncluidos
        ? QStringLiteral("CDI and IPCA from the Banco Central (SGS). Ibovespa by BOVA11, the last close of each month. Your portfolio net of contributions, with the dividends received.")
        : QStringLiteral("CDI and IPCA from the Banco Central (SGS). Ibovespa by BOVA11, the last close of each month. Your portfolio net of contributions, without dividends (the indices include them).");
}

QString CartaoComparacao::notaParcial(const Rentabilidade::ChaveMes& mes)
{
    return QStringLiteral("The CDI for %1 is partial: the Banco Central updates it every business day.")
        .arg(MesesPatrimonio::rotuloMes(mes));
}

QString CartaoComparacao::rotuloAcessivel()
{
    return QStringLiteral("Accumulated return of your portfolio, CDI, IPCA and Ibovespa");
}

// Reads each curve's last point, with two decimals where the legend has one; curves without points
// are left out of the sentence.
QString CartaoComparacao::valorAcessivel(const QList<Linha>& linhas)
{
    QStringList partes;
    for (const Linha& l : linhas)
        if (!l.pontos.isEmpty()) {
            const double v = l.pontos.last().valor;
            partes.append(l.nome + u' ' + Variacao::acessivel(Formato::percentualSeta(v, 2), v));
        }
    return partes.join(QStringLiteral("; "));
}

// The empty text keeps NaN or infinity from being written as a value label.
QString CartaoComparacao::rotuloValor(double v)
{
    return std::isfinite(v) ? Formato::percentual(v, 0, true) : QString();
}

// Notes not on show have null pointers, so the list has one to three labels in screen order beside
// a chart, and none while the message replaces it.
QList<QLabel*> CartaoComparacao::notas() const
{
    QList<QLabel*> saida;
    for (QLabel* l : { m_aviso, m_fontes, m_parcial })
        if (l)
            saida.append(l);
    return saida;
}

void CartaoComparacao::renderizar()
{
    const QList<Linha> ls = linhas(m_dados);
    // A reference into `ls`, which stays unchanged to the end of the method; the Estado below gets
    // its own copy.
    const QList<Rentabilidade::Ponto>& carteira = ls.first().pontos;
    const bool carregando = m_dados.carregando();
    QList<ItemLegenda> legenda;
    for (const Linha& l : ls)
        legenda.append(itemLegenda(l, carteira, m_dados.percentualDoCDI(), carregando));
    const std::optional<Rentabilidade::ChaveMes> parcial = mesParcialDoCDI(m_dados.indices(), ls.at(1).pontos);
    const bool indisponiveis = m_dados.indicesIndisponiveis();
    const bool proventos = m_dados.proventosIncluidos();
    const QString semDados = TextoRetorno::semDados(carregando, m_dados.rentabilidade().has_value(), m_dados.meses().size());
    // The message takes part in the comparison only while it is what the card shows, so a change
    // in it does not rebuild a drawn chart.
    Estado estado { ls, legenda, parcial, indisponiveis, proventos, carteira.size() < 2 ? semDados : QString() };
    if (m_estado == estado)
        return;
    m_estado = std::move(estado);
    m_legenda = legenda;
    esvaziar(m_colunaCorpo);
    // Reset before the early return below, or notas would hand out labels that have left the body.
    m_grafico = nullptr;
    m_mensagem = nullptr;
    m_aviso = nullptr;
    m_fontes = nullptr;
    m_parcial = nullptr;

    // One month gives a point, not a line, so with fewer than two the message stands alone,
    // without legend or notes on screen.
    if (carteira.size() < 2) {
        m_mensagem = new TextoCartao(semDados, Tipo::base(), TextoCartao::Tom::secundario, true, m_corpo);
        m_colunaCorpo->addWidget(m_mensagem);
        return;
    }

    GraficoMeses::Opcoes opcoes;
    opcoes.escala = GraficoMeses::Escala::comZero;
    opcoes.marcasValor = 4;
    opcoes.rotuloValor = rotuloValor;
    opcoes.regraZero = true;
    opcoes.grade = CarteiraTheme::divisor();
    opcoes.marcador = CarteiraTheme::divisor();
    m_grafico = new GraficoMeses(opcoes);
    m_grafico->setObjectName(QStringLiteral("patrimonio.comparacao.grafico"));
    m_grafico->setFixedHeight(alturaGraficoComparacao);
    QList<CurvaMeses> curvas;
    for (const Linha& l : ls)
        curvas.append({ l.id, l.pontos, l.cor, {}, l.largura, l.traco, {} });
    // The months given to the chart are the portfolio's, even where an index covers others.
    QList<Rentabilidade::ChaveMes> meses;
    for (const Rentabilidade::Ponto& p : carteira)
        meses.append(p.chave);
    m_grafico->definir(curvas, meses, carteira.size());
    m_grafico->setAccessibleName(rotuloAcessivel());
    m_grafico->setAccessibleDescription(valorAcessivel(ls));

    auto* colunaLegenda = new QWidget;
    auto* pilha = new QVBoxLayout(colunaLegenda);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    // `ls` and `legenda` were filled in the same order, so one index serves both.
    for (qsizetype i = 0; i < ls.size(); ++i) {
        const Linha& l = ls.at(i);
        const ItemLegenda& item = legenda.at(i);
        auto* linha = new QWidget(colunaLegenda);
        auto* fila = new QHBoxLayout(linha);
        fila->setContentsMargins(0, 8, 0, 8);
        fila->setSpacing(10);
        fila->addWidget(new AmostraLinha(l.cor, l.largura, l.traco, linha), 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(1);
        textos->addWidget(new TextoCartao(item.nome,
            Tipo::fonte(Tipo::Estilo::base, l.id == u"carteira" ? Tipo::Peso::semibold : Tipo::Peso::regular),
            TextoCartao::Tom::primario, false, linha));
        if (item.sublinha)
            textos->addWidget(new TextoCartao(*item.sublinha, Tipo::legenda(), TextoCartao::Tom::secundario, false, linha));
        fila->addLayout(textos);
        fila->addStretch(1);
        fila->addSpacing(6);
        if (item.valor) {
            fila->addWidget(new Variacao(*item.valor, item.ultimo, false,
                                Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), {}, linha),
                0, Qt::AlignVCenter);
        } else {
            auto* traco = new TextoCartao(QStringLiteral("—"), Tipo::base(), TextoCartao::Tom::terciario, false, linha);
            fila->addWidget(traco, 0, Qt::AlignVCenter);
        }
        // The row is spoken as one name with its parts in reading order; an index without data
        // reads "IPCA, unavailable, —" once loading is over.
        QStringList falado { item.nome };
        if (item.sublinha)
            falado.append(*item.sublinha);
        falado.append(item.valor ? Variacao::acessivel(*item.valor, item.ultimo) : QStringLiteral("—"));
        linha->setAccessibleName(falado.join(QStringLiteral(", ")));
        pilha->addWidget(linha);
        // Between rows only: four curves get three dividers.
        if (i + 1 < ls.size())
            pilha->addWidget(new DivisorLinha(colunaLegenda));
    }
    m_colunaCorpo->addWidget(new LadoALado(230, 320, m_grafico, colunaLegenda, m_corpo));

    // Placed below the chart, not instead of it, since the portfolio's curve can be drawn without
    // the indices.
    if (indisponiveis) {
        auto* linha = new QHBoxLayout;
        linha->setSpacing(6);
        linha->addWidget(new IconeSimbolo(QStringLiteral("wifi.exclamationmark"), 14, std::nullopt, m_corpo), 0,
            Qt::AlignTop);
        m_aviso = new TextoCartao(QStringLiteral("Indices unavailable right now. Your portfolio is still shown."),
            Tipo::rotulo(), TextoCartao::Tom::secundario, true, m_corpo);
        linha->addWidget(m_aviso, 1);
        m_colunaCorpo->addLayout(linha);
    }
    m_fontes = new TextoCartao(notaFontes(proventos), Tipo::legenda(), TextoCartao::Tom::secundario, true, m_corpo);
    m_colunaCorpo->addWidget(m_fontes);
    if (parcial) {
        m_parcial = new TextoCartao(notaParcial(*parcial), Tipo::legenda(), TextoCartao::Tom::secundario, true, m_corpo);
        m_colunaCorpo->addWidget(m_parcial);
    }
}
