/*
 * Builds two inspector panels, one explaining a concept with the user's own figure and one
 * explaining a decision filter with the rows or signals behind it. In both, the constructor
 * subscribes to data signals and then calls `atualizar`, which empties the body and builds it
 * again from the data of that moment. The static functions compute and word things apart from the
 * widgets. For a concept, `numeros` gathers the figures that `ExplicaConceito::texto` turns into
 * text; for a filter, `linhas` selects the rows, `ordenadas` sorts them and `numero` formats the
 * figure beside each one.
 */
#include "Inspector/PaineisExplicacao.h"

#include "Base/Fuso.h"
#include "Calculos/EstimativaProventos.h"
#include "Calculos/ExplicaFiltro.h"
#include "Calculos/ProventosCalc.h"
#include "Calculos/Resumo.h"
#include "Calculos/RotuloDia.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoLinha.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/PecasGrafico.h"
#include "Componentes/TextoLinhas.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Inspector/PecasInspector.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/Rentabilidade.h"
#include "Patrimonio/RentabilidadeMeses.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "Your number": the user's figure on a rounded `controle` box.
class CaixaNumero final : public QWidget {
public:
    // The two labels are hidden from assistive technology and the box carries one joined name
    // instead, so a screen reader meets a single static text rather than two loose pieces.
    CaixaNumero(const QString& texto, QWidget* pai) : QWidget(pai)
    {
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(12, 10, 12, 10);
        coluna->setSpacing(4);
        auto* titulo = new Rotulo(QStringLiteral("Your number"),
            Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold), Rotulo::Estilo::secundario, false, this);
        Acessivel::ocultar(titulo);
        coluna->addWidget(titulo);
        auto* corpo = new Rotulo(
            texto, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium), Rotulo::Estilo::primario, true, this);
        Acessivel::ocultar(corpo);
        coluna->addWidget(corpo);
        setAccessibleName(QStringLiteral("Your number: ") + texto);
        Acessivel::definirPapel(this, QAccessible::StaticText);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The colour is asked for at each paint, so no copy is kept here that a change of theme
        // could leave stale.
        FormaPronta::arredondado(p, QPointF(0, 0), size(), 16, CarteiraTheme::controle().em(*this));
    }
};

} // namespace

// Empty when `Rentabilidade::chave` finds no month in the text, so callers can assign the result
// straight to an optional figure.
std::optional<QString> InspectorConceito::rotuloMesAno(const std::optional<QString>& texto)
{
    const std::optional<Rentabilidade::ChaveMes> chave = Rentabilidade::chave(texto);
    if (!chave)
        return std::nullopt;
    // The date is an instant, so it is read in São Paulo's zone: near the edge of a month another
    // zone could name the neighbouring one. The short month may come with a full stop in Brazilian
    // Portuguese, as in "mar.", which is taken out before the year is joined: "mar." and 2024 give
    // "mar/2024".
    QString mes = Formato::ptBR().toString(chave->data().toTimeZone(Fuso::saoPaulo()), QStringLiteral("MMM"));
    mes.remove(u'.');
    return mes + u'/' + QString::number(chave->ano);
}

// Starts with nothing filled in and sets a figure only when its source is there, so the
// explanation can tell an unknown figure from a zero. `dados` may be null: the return, index and
// contribution figures are then left unset, while those from the store are still read.
NumerosConceito InspectorConceito::numeros(
    const CarteiraStore& store, const PatrimonioDados* dados, const QDateTime& hoje)
{
    NumerosConceito n;
    const std::optional<BlocoRentabilidade> bloco = dados ? dados->rentabilidade() : std::nullopt;
    if (bloco) {
        // The period needs both ends; with only one readable month it stays unset rather than
        // showing half a range.
        const auto desde = Rentabilidade::chave(bloco->desde);
        const auto ate = Rentabilidade::chave(bloco->ate);
        if (desde && ate)
            n.periodo = MesesPatrimonio::rotuloMes(*desde) + QStringLiteral(" \u2013 ")
                + MesesPatrimonio::rotuloMes(*ate);
        n.retorno = bloco->acumulado;
        if (bloco->indices && bloco->indices->cdi)
            n.cdi = bloco->indices->cdi->acumulado;
        if (bloco->origem) {
            const BlocoRentabilidade::Origem& o = *bloco->origem;
            // The server's own count of new contributions wins. Without it, the registered part is
            // taken off the total: contributions of 1000 with 300 in `cadastro` give 700, and a
            // missing `cadastro` takes off nothing.
            n.aportes = o.aportes_novos ? *o.aportes_novos : o.aportes - o.cadastro.value_or(0);
            n.valorizacao = o.valorizacao;
        }
        // The conditional yields a temporary optional, which the const reference keeps alive to
        // the end of this block.
        const auto& destaque = bloco->destaques ? bloco->destaques->cadastro : std::nullopt;
        const std::optional<double> origemCadastro = bloco->origem ? bloco->origem->cadastro : std::nullopt;
        if (destaque) {
            // The origin's amount is preferred from 1 real up; below that, or when absent, the
            // highlight's own value stands in. With 0.40 in the origin and 500 in the highlight
            // the figure is 500. Only the highlight knows the month, so without one the amount
            // goes alone, whatever its size.
            n.cadastro = origemCadastro && *origemCadastro >= 1 ? *origemCadastro : destaque->valor;
            n.cadastroMes = rotuloMesAno(destaque->mes);
        } else {
            n.cadastro = origemCadastro;
        }
    }
    if (dados) {
        n.pctCDI = dados->percentualDoCDI();
        n.crescimento = dados->crescimento();
        // The goal card's average: the last 12 months, whatever the period.
        n.aporteMedio = Rentabilidade::mediaAportes(dados->meses12());
    }
    // Must come after the block above, which sets `crescimento`: the starting net worth is today's
    // less the growth, so 12000 now with a growth of 2000 gives 10000.
    n.patrimonio = Resumo::patrimonio(store.carteira());
    if (n.crescimento)
        n.patrimonioInicial = *n.patrimonio - *n.crescimento;
    if (const auto& metas = store.metas(); metas && metas->projecao) {
        const ProjecaoMeta& p = *metas->projecao;
        n.aporteTipico = p.aporte_tipico;
        n.rentabilidade12m = p.rentabilidade_12m;
        n.mesPrevisto = rotuloMesAno(p.mes_previsto);
        n.mesesAteMeta = p.meses;
    }
    n.yoc = ProventosCalc::yieldOnCost(store.proventos().eventos, store.proventos().resumo, hoje);
    const EstimativaProventos::Resultado estimativa
        = EstimativaProventos::doServidor(store.proventos().projecao);
    // An estimate with no items leaves the three figures unset instead of reporting zeros as if
    // they were known.
    if (!estimativa.itens.isEmpty()) {
        n.estimativaTotal = estimativa.total;
        n.estimativaAnunciado = estimativa.anunciado;
        n.estimativaEstimado = estimativa.estimado;
    }
    return n;
}

// The net-worth data is optional, so its signals are followed only when it exists. The last call
// fills the panel at once; later changes arrive through `seguir`, which gathers them into one
// redraw.
InspectorConceito::InspectorConceito(Conceito conceito, const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, true, espaco, pai), m_conceito(conceito)
{
    setObjectName(QStringLiteral("inspector.conceito"));
    CarteiraStore& store = m_servicos.store;
    seguir(&store, &CarteiraStore::carteiraMudou);
    seguir(&store, &CarteiraStore::metasMudou);
    seguir(&store, &CarteiraStore::proventosMudou);
    if (PatrimonioDados* dados = m_servicos.patrimonio) {
        seguir(dados, &PatrimonioDados::rentabilidadeMudou);
        seguir(dados, &PatrimonioDados::mesesMudou);
    }
    atualizar();
}

// The whole body is rebuilt each time. Clearing comes first, or every redraw would append a second
// copy of the blocks.
void InspectorConceito::atualizar()
{
    limparConteudo();
    const CarteiraStore& store = m_servicos.store;
    const ExplicaConceito::Texto t
        = ExplicaConceito::texto(m_conceito, numeros(store, m_servicos.patrimonio, store.relogio()()));
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    // The action holds a reference to the navigation object, which therefore has to outlive this
    // panel.
    definirCabecalho(t.titulo, std::nullopt, [&navegacao] { navegacao.selecionar(std::nullopt); });
    adicionar(Explicacao::bloco(QStringLiteral("What it is"), t.oQueE, CarteiraTheme::tinta2()));
    // The box is left out when the text has no user figure. It is created without a parent because
    // `adicionar` gives it one.
    if (t.seuNumero)
        adicionar(new CaixaNumero(*t.seuNumero, nullptr));
    adicionar(Explicacao::bloco(QStringLiteral("How to read it"), t.comoLer, CarteiraTheme::tinta2()));
    adicionar(Explicacao::regra({ t.regra }, false));
}

// Flattening the groups keeps the value order inside each class only: groups worth 90, 10 and 50,
// 40 come out as 90, 10, 50, 40. Callers that need one order over the whole list pass it through
// `ordenadas`.
QList<LinhaAtivo> InspectorFiltro::linhas(const CarteiraResposta& carteira, FiltroDecisao filtro)
{
    QList<LinhaAtivo> r;
    const QList<ComparadorLinha> porValor { { ChaveLinha::valor, SentidoOrdem::reversa } };
    for (const GrupoClasse& g : Posicoes::grupos(carteira, std::nullopt, QString(), filtro, porValor))
        r += g.linhas;
    return r;
}

// Falling rows go in ascending order, so a day of -50 comes before one of -10; the other filters
// put the heaviest first. The sort is stable, so ties keep the order they came in.
QList<LinhaAtivo> InspectorFiltro::ordenadas(const QList<LinhaAtivo>& linhas, FiltroDecisao filtro)
{
    QList<LinhaAtivo> r = linhas;
    if (filtro == FiltroDecisao::caindo)
        std::stable_sort(r.begin(), r.end(),
            [](const LinhaAtivo& a, const LinhaAtivo& b) { return a.diaReais < b.diaReais; });
    else
        std::stable_sort(
            r.begin(), r.end(), [](const LinhaAtivo& a, const LinhaAtivo& b) { return a.peso > b.peso; });
    return r;
}

// The weight filter shows a percentage in the label's primary style, the falling filter the day's
// change in its own colour. Signals and pending average prices leave the switch and share the
// muted position value at the end.
InspectorFiltro::Numero InspectorFiltro::numero(const LinhaAtivo& l, FiltroDecisao filtro, bool oculto)
{
    switch (filtro.caso()) {
    case FiltroDecisao::peso:
        return { Formato::percentual(l.peso, 1, false), std::nullopt };
    case FiltroDecisao::caindo: {
        // The plus sign is added by hand for zero and gains, and left off when amounts are hidden.
        // The percentage asks its formatter for a sign.
        QString dinheiro = Formato::dinheiro(l.diaReais, false, oculto);
        if (!oculto && l.diaReais >= 0)
            dinheiro.prepend(u'+');
        return { dinheiro + QStringLiteral(" \u00B7 ") + Formato::percentual(l.diaPct, 2, true),
            CarteiraTheme::corDe(l.diaReais, false) };
    }
    case FiltroDecisao::sinais:
    case FiltroDecisao::pmPendente:
        break;
    }
    return { Formato::dinheiro(l.valor, false, oculto), CarteiraTheme::mudo() };
}

// The falling filter's title depends on the quotes and the present moment, so it is worked out at
// each redraw; the others have a fixed one.
QString InspectorFiltro::titulo(
    FiltroDecisao filtro, const CarteiraResposta& carteira, const QDateTime& agora)
{
    if (filtro == FiltroDecisao::caindo)
        return RotuloDia(carteira.cotacoes, agora).filtroCaindo();
    return filtro.titulo();
}

// Counts and sums the full list it is given, not just the rows the panel has room for. Weights are
// already in percent, so 3.0 and 1.5 read as 4,5%.
QString InspectorFiltro::subtitulo(const QList<LinhaAtivo>& linhas, bool oculto)
{
    if (linhas.isEmpty())
        return QStringLiteral("No asset in this filter");
    double valor = 0;
    double peso = 0;
    for (const LinhaAtivo& l : linhas) {
        valor += l.valor;
        peso += l.peso;
    }
    // All three texts go into one `arg` call, which replaces the markers in a single pass; chained
    // calls could take a percent sign inside an inserted text for a marker.
    return QStringLiteral("%1 assets \u00B7 %2 \u00B7 %3 of the portfolio")
        .arg(QString::number(linhas.size()), Formato::dinheiro(valor, false, oculto),
            Formato::percentual(peso, 1, false));
}

InspectorFiltro::InspectorFiltro(FiltroDecisao filtro, const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, true, espaco, pai), m_filtro(filtro)
{
    setObjectName(QStringLiteral("inspector.filtro"));
    seguir(&m_servicos.store, &CarteiraStore::carteiraMudou);
    atualizar();
}

// Wraps a prepared row in a button that selects the asset. The ticker is captured by value, since
// the caller's string may be gone by the time of the click.
QWidget* InspectorFiltro::botaoAtivo(const QString& ticker, QWidget* conteudo, const QString& falado)
{
    auto* b = new BotaoLinha(falado);
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(0, 5, 0, 5);
    l->addWidget(conteudo);
    b->conteudoSoDesenha();
    b->setToolTip(QStringLiteral("Open ") + ticker);
    b->setObjectName(QStringLiteral("ativo.") + ticker);
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    connect(b, &QAbstractButton::clicked, this,
        [&navegacao, ticker] { navegacao.selecionar(ContextoInspector::ativo(ticker)); });
    return b;
}

void InspectorFiltro::atualizar()
{
    limparConteudo();
    const CarteiraStore& store = m_servicos.store;
    const bool oculto = Privacidade::ativo();
    const QList<LinhaAtivo> todas = linhas(store.carteira(), m_filtro);
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    // Clearing here turns the decision filter off, unlike the concept panel, which drops the
    // selection.
    definirCabecalho(titulo(m_filtro, store.carteira(), store.relogio()()), subtitulo(todas, oculto),
        [&navegacao] { navegacao.definirFiltroDecisao(std::nullopt); });
    const ExplicaFiltro::Texto t = ExplicaFiltro::texto(m_filtro);
    adicionar(Explicacao::bloco(QStringLiteral("What it shows"), t.oQueE, std::nullopt));
    adicionar(Explicacao::bloco(QStringLiteral("How to read it"), t.comoLer, std::nullopt));

    // Signals are grouped by type straight from the portfolio, so this branch does not depend on
    // `todas` and has no row limit. The legend comes first because the dots in the rows carry no
    // words.
    if (m_filtro == FiltroDecisao::sinais) {
        auto* legenda = new QWidget;
        auto* l = new QHBoxLayout(legenda);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(16);
        for (const bool alta : { true, false }) {
            auto* par = new QHBoxLayout;
            par->setSpacing(6);
            par->addWidget(new PontoSinal(alta, 7, legenda), 0, Qt::AlignVCenter);
            par->addWidget(new Rotulo(alta ? QStringLiteral("high") : QStringLiteral("medium"),
                Tipo::rotulo(), Rotulo::Estilo::secundario, false, legenda));
            l->addLayout(par);
        }
        l->addStretch(1);
        adicionar(legenda);
        for (const ExplicaFiltro::Grupo& g : ExplicaFiltro::porTipo(store.carteira())) {
            auto* grupo = new QWidget;
            auto* coluna = new QVBoxLayout(grupo);
            coluna->setContentsMargins(0, 0, 0, 0);
            coluna->setSpacing(6);
            auto* cabecalho = new QHBoxLayout;
            cabecalho->addWidget(new TituloSecao(g.tipo.rotulo, grupo), 1);
            cabecalho->addWidget(new Rotulo(QString::number(g.itens.size()), Tipo::rotulo(),
                                     Rotulo::Estilo::secundario, false, grupo),
                0, Qt::AlignBottom);
            coluna->addLayout(cabecalho);
            for (const ExplicaFiltro::ItemSinal& item : g.itens) {
                auto* linha = new QWidget;
                auto* h = new QHBoxLayout(linha);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(8);
                h->addWidget(new PontoSinal(item.alta, 7, linha), 0, Qt::AlignVCenter);
                // The name keeps its width (up to a dozen characters' room: a
                // longer one from the server ends in "…"); the signal's text
                // gives way.
                auto* titulo = new TextoLinhas(
                    item.titulo, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), 1, linha);
                // The smaller of the natural width and twelve times the pixel size: at 13 pixels
                // the cap is 156, so a name 90 wide asks for 90 and one 200 wide for 156.
                // `QFontInfo` gives the resolved size, where a font set in points would report -1.
                titulo->setMinimumWidth(std::min(titulo->sizeHint().width(), 12 * QFontInfo(titulo->font()).pixelSize()));
                h->addWidget(titulo);
                h->addSpacing(6);
                auto* texto = new TextoLinhas(item.texto, Tipo::rotulo(), 1, linha);
                texto->setForegroundRole(QPalette::PlaceholderText);
                texto->definirAlinhamento(Qt::AlignRight);
                h->addWidget(texto, 1, Qt::AlignVCenter);
                coluna->addWidget(
                    botaoAtivo(item.ticker, linha, item.titulo + QStringLiteral(", ") + item.texto));
            }
            adicionar(grupo);
        }
    } else if (!todas.isEmpty()) {
        auto* lista = new QWidget;
        auto* coluna = new QVBoxLayout(lista);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(6);
        coluna->addWidget(new TituloSecao(QStringLiteral("In your portfolio"), lista));
        const QList<LinhaAtivo> ordem = ordenadas(todas, m_filtro);
        // Sorting comes before the cut, so the rows shown are the largest falls or weights. With
        // 15 rows, 12 are listed and the line below says "+3 in the table".
        for (qsizetype i = 0; i < ordem.size() && i < limite; ++i) {
            const LinhaAtivo& l = ordem.at(i);
            const Numero n = numero(l, m_filtro, oculto);
            auto* linha = new QWidget;
            auto* h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(8);
            h->addWidget(
                new TextoLinhas(l.titulo, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), 1, linha),
                1);
            h->addSpacing(6);
            auto* fig = new Rotulo(n.texto, Tipo::rotulo(), Rotulo::Estilo::primario, false, linha);
            if (n.cor)
                fig->definirCor(*n.cor);
            h->addWidget(fig);
            coluna->addWidget(botaoAtivo(l.ticker, linha, l.titulo + QStringLiteral(", ") + n.texto));
        }
        if (ordem.size() > limite)
            coluna->addWidget(new Rotulo(QStringLiteral("+%1 in the table").arg(ordem.size() - limite),
                Tipo::legenda(), Rotulo::Estilo::secundario, false, lista));
        adicionar(lista);
    }
    // The rule closes the panel for every filter, even when no row was listed.
    adicionar(Explicacao::regra(t.regras, true));
}
