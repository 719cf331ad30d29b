/*
 * Builds the stage at the top of the page and keeps it in step with PatrimonioDados. Static
 * functions turn the data into titles, notices and figures without touching a widget, and
 * renderizar puts their results on screen. Data signals and definirPatrimonio do not redraw at
 * once but ask m_redesenho for a pass, while the picker just writes the chosen period into
 * PatrimonioDados and lets its signals lead back here. The numbers area holds either a progress
 * indicator or a block of figures, and that block is replaced or updated in place depending on
 * what changed.
 */
#include "Patrimonio/PalcoPatrimonio.h"

#include "Componentes/Acessivel.h"
#include "Componentes/IndicadorProgresso.h"
#include "Componentes/ItemLegenda.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/SeletorSegmentado.h"
#include "Componentes/Palco.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloConceito.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CoresPalco.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shared by definir, resizeEvent and minimumSizeHint. The minimum width is promised on this scale,
// so a different floor in one of them would cut the text at a width the layout believes
// sufficient.
constexpr double escalaMinimaProtagonista = 0.6;

QFont fonteProtagonista()
{
    // Made once, so every copy shares its font engine.
    static const QFont f = [] {
        QFont t = Tipo::protagonista();
        t.setLetterSpacing(QFont::AbsoluteSpacing, -0.8);
        return t;
    }();
    return f;
}

// Gives both variants the same colour, so the result does not depend on which one is picked.
CorAdaptativa fixaPalco(const QColor& c)
{
    return CorAdaptativa { c, c };
}

} // namespace

// The big figure.

ValorPalcoPatrimonio::ValorPalcoPatrimonio(const QString& texto, QWidget* pai) : QWidget(pai)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    definir(texto);
}

void ValorPalcoPatrimonio::definir(const QString& texto)
{
    m_texto.definir(texto, fonteProtagonista());
    // The new text has to be fitted to the current width here, since a change of text alone brings
    // no resize event.
    m_texto.limitar(width(), escalaMinimaProtagonista);
    setAccessibleName(QStringLiteral("Net worth, ") + texto);
    // The hints depend on the text's natural width, so the layout has to ask for them again.
    updateGeometry();
    update();
}

QSize ValorPalcoPatrimonio::sizeHint() const
{
    return { int(std::ceil(m_texto.larguraNatural())), int(std::ceil(m_texto.altura())) };
}

QSize ValorPalcoPatrimonio::minimumSizeHint() const
{
    // A text 300 wide may shrink to 180. The height stays that of the full-size text, so the row
    // does not jump as the figure scales.
    return { int(std::ceil(m_texto.larguraNatural() * escalaMinimaProtagonista)), sizeHint().height() };
}

void ValorPalcoPatrimonio::resizeEvent(QResizeEvent*)
{
    m_texto.limitar(width(), escalaMinimaProtagonista);
}

void ValorPalcoPatrimonio::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_texto.desenhar(p, QPointF(0, 0), CarteiraTheme::palcoProtagonista());
}

// The growth's origin.

double OrigemCrescimento::aportesLiquidos(const BlocoRentabilidade::Origem& o)
{
    // Tests for presence, not for value: a server figure of 0 or below still wins over the
    // subtraction.
    if (o.aportes_novos)
        return *o.aportes_novos;
    const double cadastro = o.cadastro && *o.cadastro >= 0 ? *o.cadastro : 0;
    // Contributions of 1000 with a registration of 400 give 600; with a registration of -50 or
    // none they give 1000. Contributions of 300 with a registration of 400 give -100, which the
    // legend shows as it is.
    return o.aportes - cadastro;
}

QList<ParteBarra> OrigemCrescimento::partes(const BlocoRentabilidade::Origem& o)
{
    const double cadastro = o.cadastro && *o.cadastro >= 0 ? *o.cadastro : 0;
    // The net contributions are floored here and not in aportesLiquidos, so a result of -100 takes
    // no room in the bar while the legend still reports it. The names identify the parts and are
    // not shown as labels by this code.
    return {
        { QStringLiteral("cadastro"), cadastro, fixaPalco(CoresPalco::origemCadastro()) },
        { QStringLiteral("aportes"), std::max(0.0, aportesLiquidos(o)), fixaPalco(CoresPalco::origemAportes()) },
        { QStringLiteral("valorizacao"), o.valorizacao, CarteiraTheme::corDe(o.valorizacao, true) },
    };
}

QList<OrigemCrescimento::ItemLegenda> OrigemCrescimento::legenda(const BlocoRentabilidade::Origem& o, bool oculto)
{
    QList<ItemLegenda> saida;
    // A registration below 1 gets no legend entry, although partes still passes it to the bar: 0.5
    // is a part there but has no line here.
    if (o.cadastro && *o.cadastro >= 1)
        saida.append({ QStringLiteral("Initial registration"), Formato::dinheiro(*o.cadastro, false, oculto),
            fixaPalco(CoresPalco::origemCadastro()), std::nullopt, true });
    const double liquidos = aportesLiquidos(o);
    // With values hidden no plus is put in front, so the prefix does not tell the direction.
    // Otherwise zero counts as positive and gets the plus.
    const QString aportes = oculto
        ? Formato::dinheiro(liquidos, false, true)
        : (liquidos >= 0 ? QStringLiteral("+") : QString()) + Formato::dinheiro(liquidos, false, false);
    saida.append({ QStringLiteral("Net contributions"), aportes, fixaPalco(CoresPalco::origemAportes()),
        std::nullopt, false });
    const CorAdaptativa sinal = CarteiraTheme::corDe(o.valorizacao, true);
    saida.append({ QStringLiteral("Appreciation"), Formato::dinheiroSeta(o.valorizacao, false, oculto), sinal, sinal,
        false });
    return saida;
}

// Shows one breakdown for its whole life. There is no setter, so renderizar creates a new widget
// when the breakdown differs.
OrigemCrescimento::OrigemCrescimento(
    const BlocoRentabilidade::Origem& origem, NavegacaoJanela& navegacao, QWidget* pai)
    : QWidget(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 110, 0);
    coluna->setSpacing(8);
    m_barra = new BarraPartes(partes(origem), 8, fixaPalco(CoresPalco::origemTrilho()), this);
    coluna->addWidget(m_barra);
    auto* itens = new LinhaOuColuna({ 18, 4, Qt::AlignVCenter, -1 });
    for (const ItemLegenda& i : legenda(origem, Privacidade::ativo())) {
        // The leading :: is needed: inside this class the bare name means the nested struct, not
        // the widget of the same name. Just the registration entry carries a concept to explain.
        itens->addWidget(new ::ItemLegenda(i.cor, i.rotulo, i.valor, i.corValor,
            i.explicaCadastro ? std::optional<Conceito>(Conceito::cadastro) : std::nullopt, &navegacao, this));
    }
    coluna->addLayout(itens);
    setAccessibleName(QStringLiteral("Where the growth came from"));
}

// The stage.

PalcoPatrimonio::PalcoPatrimonio(PatrimonioDados& dados, double patrimonio, NavegacaoJanela& navegacao,
    const AjustesDesktop& desktop, QWidget* pai)
    : QWidget(pai), m_dados(dados), m_navegacao(navegacao), m_patrimonio(patrimonio)
{
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    m_palco = new Palco(QStringLiteral("patrimonio"), Palco::paddingAmplo(), desktop, {}, this);
    externo->addWidget(m_palco);

    QWidget* area = m_palco->areaConteudo();
    QVBoxLayout* conteudo = m_palco->conteudo();
    conteudo->setSpacing(18);

    // The net worth and the period picker: side by side when they fit.
    auto* topo = new QWidget(area);
    auto* linhaTopo = new LinhaOuColuna({ 16, 14, Qt::AlignTop, 0 }, topo); // the picker at the trailing edge
    auto* blocoValor = new QWidget(topo);
    auto* colunaValor = new QVBoxLayout(blocoValor);
    colunaValor->setContentsMargins(0, 0, 0, 0);
    colunaValor->setSpacing(4);
    colunaValor->addWidget(new TextoCartao(QStringLiteral("Net worth"),
        Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::medium), TextoCartao::Tom::secundario, false, blocoValor));
    // Starts empty, like the picker's selection below; the renderizar call at the end of the
    // constructor fills both.
    m_valor = new ValorPalcoPatrimonio(QString(), blocoValor);
    colunaValor->addWidget(m_valor);
    linhaTopo->addWidget(blocoValor);
    // Each period's value is its place in the list.
    QList<SeletorSegmentado::Opcao> opcoes;
    for (PeriodoEvolucao p : PeriodoEvolucao::doPatrimonio())
        opcoes.append({ QString::number(opcoes.size()), p.rotulo() });
    m_seletor = new SeletorSegmentado(QStringLiteral("Period"), opcoes, QString(), TamanhoControle::small, topo);
    m_seletor->setObjectName(QStringLiteral("patrimonio.periodo"));
    linhaTopo->addWidget(m_seletor);
    conteudo->addWidget(topo);
    connect(m_seletor, &SeletorSegmentado::escolhido, this, [this](const QString& valor) {
        // The option's value is its place in the list, so "2" means the third period. The bound
        // check must come before at(), which requires a valid index.
        const size_t i = valor.toUInt();
        if (i < PeriodoEvolucao::doPatrimonio().size())
            m_dados.definirPeriodo(PeriodoEvolucao::doPatrimonio().at(i));
    });

    auto* numeros = new QWidget(area);
    m_areaNumeros = new QVBoxLayout(numeros);
    m_areaNumeros->setContentsMargins(0, 0, 0, 0);
    conteudo->addWidget(numeros);

    m_aviso = new TextoCartao(QString(), Tipo::legenda(), TextoCartao::Tom::secundario, true, area);
    conteudo->addWidget(m_aviso);

    // One loop variable serves all five, which works because the signals have the same signature.
    // Passing this as context ends the connections when the stage is destroyed.
    for (auto sinal : { &PatrimonioDados::periodoMudou, &PatrimonioDados::mesesMudou,
             &PatrimonioDados::rentabilidadeMudou, &PatrimonioDados::carregandoMudou, &PatrimonioDados::falhouMudou })
        connect(&m_dados, sinal, this, [this] { m_redesenho.pedir(); });
    // Called directly and not through m_redesenho, so the stage is already filled when the
    // constructor returns.
    renderizar();
}

void PalcoPatrimonio::definirPatrimonio(double patrimonio)
{
    if (patrimonio == m_patrimonio)
        return;
    m_patrimonio = patrimonio;
    m_redesenho.pedir();
}

QString PalcoPatrimonio::titulo(PeriodoEvolucao periodo, const std::optional<Rentabilidade::ChaveMes>& comecaDepois)
{
    // A late start outranks the period: with 24 months chosen and a breakdown that begins in
    // mar/25, the title names mar/25, since the growth does not cover the whole period.
    if (comecaDepois)
        return QStringLiteral("Growth since ") + MesesPatrimonio::rotuloMes(*comecaDepois);
    switch (periodo.caso()) {
    case PeriodoEvolucao::vinteQuatro:
        return QStringLiteral("Growth in 24 months");
    case PeriodoEvolucao::trintaSeis:
        return QStringLiteral("Growth in 36 months");
    case PeriodoEvolucao::tudo:
        return QStringLiteral("Growth since the start");
    // These cases leave the switch and take the twelve-month text below. Spelling them out in
    // place of a default lets the compiler warn when a new case is not handled.
    case PeriodoEvolucao::tres:
    case PeriodoEvolucao::seis:
    case PeriodoEvolucao::doze:
        break;
    }
    return QStringLiteral("Growth in 12 months");
}

std::optional<QString> PalcoPatrimonio::aviso(bool carregando, bool falhou, qsizetype meses, bool temRentabilidade)
{
    // The order of the tests is the priority of the notices. A failed load with no months reports
    // the failure, not a short history, and one month without returns reports the short history.
    if (carregando)
        return std::nullopt;
    if (falhou)
        return QStringLiteral("Couldn’t load the chart.");
    if (meses < 2)
        return QStringLiteral("Not enough history yet.");
    if (!temRentabilidade)
        return QStringLiteral("Return isn’t available right now.");
    return std::nullopt;
}

PalcoPatrimonio::Numeros PalcoPatrimonio::numeros(const PatrimonioDados& dados, bool oculto)
{
    const QString traco = QStringLiteral("—");
    Numeros n;
    // The optional number travels beside its text and is empty exactly when the dash is shown; the
    // return below follows the same rule.
    const std::optional<double> crescimento = dados.crescimento();
    n.crescimento = crescimento ? Formato::dinheiroSeta(*crescimento, false, oculto) : traco;
    n.sinalCrescimento = crescimento;
    const std::optional<BlocoRentabilidade>& r = dados.rentabilidade();
    const std::optional<double> acumulado = r ? r->acumulado : std::nullopt;
    // Percentages are formatted without the hidden flag, so the return and the CDI share stay
    // readable while money amounts are passed through it.
    n.retorno = acumulado ? Formato::percentualSeta(*acumulado, 2) : traco;
    n.sinalRetorno = acumulado;
    // Left unset when there is no share, not replaced by a dash, because renderizar then leaves
    // the whole label out.
    if (const std::optional<double> p = dados.percentualDoCDI())
        n.percentualDoCDI = Formato::percentual(*p, 0, false) + QStringLiteral(" of CDI");
    // Needs the returns block, its breakdown and the dividends in it; if one is absent, the dash
    // is shown.
    n.proventos = r && r->origem && r->origem->proventos ? Formato::dinheiro(*r->origem->proventos, false, oculto) : traco;
    return n;
}

// The reverse of the picker's handler: it yields the list place that the options use as value. On
// no match renderizar leaves the picker's selection alone.
std::optional<int> PalcoPatrimonio::segmento(PeriodoEvolucao periodo)
{
    const auto periodos = PeriodoEvolucao::doPatrimonio();
    for (size_t i = 0; i < periodos.size(); ++i)
        if (periodos[i] == periodo)
            return int(i);
    return std::nullopt;
}

QList<NumeroPalco*> PalcoPatrimonio::figuras() const
{
    // m_numeros decides whether the three pointers may be used: when the block is deleted they are
    // not reset and would point to destroyed widgets.
    if (!m_numeros)
        return {};
    return { m_crescimento, m_retorno, m_proventos };
}

void PalcoPatrimonio::renderizar()
{
    const bool oculto = Privacidade::ativo();
    m_valor->definir(Formato::dinheiro(m_patrimonio, true, oculto));
    if (const std::optional<int> i = segmento(m_dados.periodo()))
        m_seletor->definirAtual(QString::number(*i));

    // Waiting means loading with no returns held. A reload that still has the earlier returns
    // keeps the figures on screen instead of swapping them for the indicator.
    const bool esperando = m_dados.carregando() && !m_dados.rentabilidade();
    if (esperando) {
        if (m_numeros) {
            // Deleting the block destroys its children too, so m_origem is cleared with it;
            // origem() hands that pointer out unchecked.
            delete m_numeros;
            m_numeros = nullptr;
            m_origem = nullptr;
            m_origemMostrada.reset();
        }
        // Several passes can run during one wait, and they share the same indicator.
        if (!m_progresso) {
            m_progresso = new IndicadorProgresso(16, m_areaNumeros->parentWidget());
            m_areaNumeros->addWidget(m_progresso, 0, Qt::AlignLeft);
        }
    } else {
        // Deleting null does nothing, so this needs no test when no indicator was shown.
        delete m_progresso;
        m_progresso = nullptr;
        const QString rotulo = titulo(m_dados.periodo(), m_dados.origemComecaDepois());
        const Numeros n = numeros(m_dados, oculto);
        const std::optional<BlocoRentabilidade::Origem> origem
            = m_dados.rentabilidade() ? m_dados.rentabilidade()->origem : std::nullopt;
        // Rebuilt only when a label or the breakdown changed; figures change in place.
        const bool refazer = !m_numeros || rotulo != m_rotuloMostrado || n.percentualDoCDI != m_cdiMostrado
            || origem != m_origemMostrada;
        // A NumeroPalco gets its label at construction, and definir changes just the figure and
        // its sign. Going from 24 to 36 months changes the title and so rebuilds the block, while
        // growth moving from 1000 to 1200 under the same labels and breakdown is written in place.
        if (refazer) {
            delete m_numeros;
            m_numeros = new QWidget(m_areaNumeros->parentWidget());
            auto* coluna = new QVBoxLayout(m_numeros);
            coluna->setContentsMargins(0, 0, 0, 0);
            coluna->setSpacing(16);
            // One row of three, 24 apart; in a room too narrow for the
            // three, the last ones go under the first, never squeezed.
            auto* grade = new FluxoLayout(24, 14);
            m_crescimento = new NumeroPalco(
                rotulo, n.crescimento, n.sinalCrescimento, Conceito::crescimento, &m_navegacao, m_numeros);
            m_crescimento->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            grade->addWidget(m_crescimento);
            auto* celulaRetorno = new QWidget(m_numeros);
            auto* colunaRetorno = new QVBoxLayout(celulaRetorno);
            colunaRetorno->setContentsMargins(0, 0, 0, 0);
            colunaRetorno->setSpacing(2);
            m_retorno = new NumeroPalco(QStringLiteral("Return"), n.retorno, n.sinalRetorno, Conceito::rentabilidade,
                &m_navegacao, celulaRetorno);
            m_retorno->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            colunaRetorno->addWidget(m_retorno);
            // The previous label went with the deleted block. Without this reset the pointer would
            // dangle whenever the new figures have no CDI share; m_origem below is reset for the
            // same reason.
            m_cdi = nullptr;
            if (n.percentualDoCDI) {
                m_cdi = new RotuloConceito(
                    *n.percentualDoCDI, Conceito::pctCDI, Tipo::legenda(), m_navegacao, celulaRetorno);
                colunaRetorno->addWidget(m_cdi, 0, Qt::AlignLeft);
            }
            grade->addWidget(celulaRetorno);
            // Dividends have no sign to colour and no concept to explain, hence the empty options
            // and the null navigation.
            m_proventos = new NumeroPalco(
                QStringLiteral("Dividends received"), n.proventos, std::nullopt, std::nullopt, nullptr, m_numeros);
            m_proventos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            grade->addWidget(m_proventos);
            coluna->addLayout(grade);
            m_origem = nullptr;
            if (origem) {
                m_origem = new OrigemCrescimento(*origem, m_navegacao, m_numeros);
                coluna->addWidget(m_origem);
            }
            // These three record what the block was built from and are what the next pass compares
            // against. A new input that is fixed at construction needs a record here and a test in
            // refazer.
            m_origemMostrada = origem;
            m_rotuloMostrado = rotulo;
            m_cdiMostrado = n.percentualDoCDI;
            m_areaNumeros->addWidget(m_numeros);
        } else {
            // The CDI label needs no update in this branch, because a different text would have
            // forced a rebuild.
            m_crescimento->definir(n.crescimento, n.sinalCrescimento);
            m_retorno->definir(n.retorno, n.sinalRetorno);
            m_proventos->definir(n.proventos, std::nullopt);
        }
    }

    // Worked out on each pass, whichever branch ran above. During loading it is empty, so the
    // indicator does not appear beside a notice.
    const std::optional<QString> texto
        = aviso(m_dados.carregando(), m_dados.falhou(), m_dados.meses().size(), m_dados.rentabilidade().has_value());
    // The text is cleared as well as hidden, so rotuloAviso does not return a label holding an
    // outdated notice.
    m_aviso->setText(texto.value_or(QString()));
    definirVisivel(m_aviso, texto.has_value());
}
