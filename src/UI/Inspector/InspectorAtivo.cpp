/*
 * Builds the inspector column for one asset, found in the store by its ticker. The constructor
 * sets up two permanent holders and puts the price chart between them and the transactions below
 * them when the asset's kind calls for these. From then on atualizar empties the two holders and
 * fills them again from a newly read asset, so the chart and the transactions stay in place
 * through a refresh. The static functions turn an asset into plain rows, cells and a yes or no for
 * the split notice, and the two fill methods turn those into widgets. Button clicks change nothing
 * here: they ask the navigation object for a sheet, a removal or a page.
 */
#include "Inspector/InspectorAtivo.h"

#include "Base/Padroes.h"
#include "Calculos/Posicoes.h"
#include "Calculos/Resumo.h"
#include "Componentes/Acessivel.h"
#include "Componentes/FaixaCinquentaDuasSemanas.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/TextoLinha.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Formularios/Cadastro.h"
#include "Inspector/CabecalhoAtivo.h"
#include "Inspector/GraficoPreco.h"
#include "Inspector/LancamentosDoAtivo.h"
#include "Inspector/PecasInspector.h"
#include "Inspector/SecoesAtivo.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Store/NomesGuardados.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Stands for a missing value in the rows below, so a field without data keeps its row instead of
// dropping out.
const QString travessaoAtivo = QStringLiteral("\u2014");

// "12,34" style days: "05/03/2026", "—" when the text reads no day.
QString diaCurto(const std::optional<QString>& texto)
{
    // An absent text and a text that does not parse end in the same dash, so callers can pass an
    // optional field on unchecked.
    if (!texto)
        return travessaoAtivo;
    const std::optional<QDateTime> d = Formato::dataISO(*texto);
    return d ? Formato::dataCurta(*d) : travessaoAtivo;
}

// The notice of a possible unadjusted split, on a soft warning card.
class AvisoEvento final : public QWidget {
public:
    // The callback is moved into the connection, with the card as its context object, so it goes
    // away when the card is destroyed. The label takes the stretch of 1, which leaves the button
    // at its own width.
    AvisoEvento(std::function<void()> revisar, QWidget* pai) : QWidget(pai)
    {
        setObjectName(QStringLiteral("inspector.avisoEvento"));
        auto* linha = new QHBoxLayout(this);
        linha->setContentsMargins(12, 9, 12, 9);
        linha->setSpacing(8);
        linha->addWidget(
            new IconeSimbolo(QStringLiteral("exclamationmark.triangle"), 14, CarteiraTheme::alerta(), this));
        linha->addWidget(
            new Rotulo(InspectorAtivo::textoAviso(), Tipo::base(), Rotulo::Estilo::primario, true, this), 1);
        linha->addSpacing(4);
        auto* botao = new QPushButton(QStringLiteral("Review\u2026"), this);
        botao->setObjectName(QStringLiteral("revisar"));
        botao->setFont(Tipo::rotulo());
        connect(botao, &QPushButton::clicked, this, std::move(revisar));
        linha->addWidget(botao);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor alerta = CarteiraTheme::alerta().em(*this);
        p.setBrush(PrimeiroPlano::comOpacidade(alerta, 0.1));
        p.setPen(QPen(PrimeiroPlano::comOpacidade(alerta, 0.22), 1));
        // The outline is 1 wide and centred on its path. The half-pixel inset keeps it inside the
        // widget; without it the outer half of the line would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// One fundamental: its label over its value (shrinking to 70 % before it is
// cut) on a rounded `controle` cell; read as one element.
class CelulaFundamento final : public QWidget {
public:
    // The name joins label and value, so a label "P/E" with a value V is read as "P/E, V". The
    // texts are painted, not child labels, so this name is what carries them to assistive
    // technology.
    CelulaFundamento(const InspectorAtivo::Fundamento& f, QWidget* pai)
        : QWidget(pai), m_rotulo(f.rotulo, Tipo::legenda()), m_valor(f.valor, Tipo::tituloCartao())
    {
        setAccessibleName(f.rotulo + QStringLiteral(", ") + f.valor);
        Acessivel::definirPapel(this, QAccessible::StaticText);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Lets the grid squeeze the cell below the natural width of its texts; resizeEvent then
        // fits them to what is left.
        setMinimumWidth(10);
    }

    QSize sizeHint() const override
    {
        // The 24 is the 12 of margin on both sides, and the 20 is the 10 above and below;
        // paintEvent draws with the same numbers, so change them together. Rounding up avoids
        // losing a fraction of a pixel: widths of 40.2 and 55.5 give 79.5, hence 80.
        return { int(std::ceil(std::max(m_rotulo.larguraNatural(), m_valor.larguraNatural()) + 24)),
            int(std::ceil(m_rotulo.altura() + 4 + m_valor.altura() + 20)) };
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Takes off the same side margins, so a cell 100 wide leaves 76 for text. Below 24 the
        // limit stops at 0 instead of going negative.
        m_rotulo.limitar(std::max(0.0, width() - 24.0));
        m_valor.limitar(std::max(0.0, width() - 24.0), 0.7);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        FormaPronta::arredondado(p, QPointF(0, 0), size(), 10, CarteiraTheme::controle().em(*this));
        m_rotulo.desenhar(p, QPointF(12, 10), PrimeiroPlano::secundario(*this));
        m_valor.desenhar(p, QPointF(12, 10 + m_rotulo.altura() + 4), PrimeiroPlano::primario(*this));
    }

private:
    TextoLinha m_rotulo;
    TextoLinha m_valor;
};

// Returns the section widget, owned by pai, and hands its layout back through corpo, with the
// title already in it. The caller appends the content there and must pass a valid pointer, as it
// is written unchecked.
QWidget* secao(const QString& titulo, int espaco, QWidget* pai, QVBoxLayout** corpo)
{
    auto* w = new QWidget(pai);
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(espaco);
    coluna->addWidget(new TituloSecao(titulo, w));
    *corpo = coluna;
    return w;
}

void esvaziar(QVBoxLayout* layout)
{
    // takeAt gives up ownership of the item, and deleting a widget's item does not delete the
    // widget. That is why the widget is handed over separately, and before the item that knows it
    // is gone.
    while (QLayoutItem* item = layout->takeAt(0)) {
        descartar(item->widget());
        delete item;
    }
}

} // namespace

QString InspectorAtivo::textoAviso()
{
    return QStringLiteral("Possible split or reverse split not adjusted.");
}

QString InspectorAtivo::dicaRegistrar()
{
    // NativeText spells the keys the platform's way, such as Ctrl+L on Windows and the Command
    // symbol on macOS. This is only the wording of the tip; it binds no shortcut.
    return QStringLiteral("Record a purchase or sale (%1)")
        .arg(QKeySequence(Qt::CTRL | Qt::Key_L).toString(QKeySequence::NativeText));
}

// Picks the rows by the asset's kind; their order in the list is their order on screen. The total
// goes to LinhaAtivo, from which the weight is read. Hiding reaches the money and quantity
// formatters, while percentages, names and dates are written out even when oculto is true.
QList<GradeEstatisticas::Item> InspectorAtivo::estatisticas(const Ativo& ativo, double total, bool oculto)
{
    const LinhaAtivo l(ativo, total);
    const CorAdaptativa primaria = CarteiraTheme::tinta();
    // A missing value gets the muted colour, which keeps it apart from a real result of zero,
    // coloured by corDe.
    const auto cor
        = [](std::optional<double> v) { return v ? CarteiraTheme::corDe(*v, false) : CarteiraTheme::mudo(); };
    const GradeEstatisticas::Item investido { QStringLiteral("Invested"),
        Formato::dinheiro(l.investido, false, oculto), primaria };
    const GradeEstatisticas::Item valor { QStringLiteral("Value"), Formato::dinheiro(l.valor, false, oculto),
        primaria };
    // The percentage loses its sign, so -3.2 is written as 3.2. Its direction is left to the money
    // half and to the colour, both made from resultado.
    const GradeEstatisticas::Item valorizacao { QStringLiteral("Appreciation"),
        Formato::dinheiroSeta(l.resultado, false, oculto) + QStringLiteral(" \u00B7 ")
            + Formato::percentual(std::fabs(l.resultadoPct), 1, false),
        cor(l.resultado) };
    const QString peso = Formato::percentual(l.peso, 1, false);

    // Three kinds return a list of their own. Exchange-listed assets and crypto break out to the
    // shared list after the switch.
    switch (ativo.tipoCadastro().caso()) {
    case TipoCadastro::rendaFixa: {
        const auto& rf = ativo.rf;
        QString taxa = travessaoAtivo;
        if (rf && rf->taxa) {
            const QString indexador = rf->indexador.value_or(QString());
            const QString maiusculo = indexador.toUpper();
            // For CDI and SELIC the rate is written without decimals and followed by the index,
            // since it is a share of that index: 110 with "cdi" gives 110 percent, then "cdi". The
            // comparison ignores case but the stored spelling is shown. With another index, or
            // none, the rate is a yearly one with two decimals, such as 6.5 written to two places
            // before "a.a.".
            taxa = maiusculo == u"CDI" || maiusculo == u"SELIC"
                ? QString(Formato::percentual(*rf->taxa, 0, false) + u' ' + indexador)
                : QString(Formato::percentual(*rf->taxa, 2, false) + QStringLiteral(" a.a."));
        }
        // The answer for an investment without a maturity date; it is replaced only once a date
        // has been read.
        QString vencimento = QStringLiteral("Daily liquidity");
        if (rf && rf->vencimento) {
            if (const auto d = Formato::dataISO(*rf->vencimento))
                vencimento = Formato::dataCurta(*d);
        }
        const std::optional<double> vsCdi = rf ? rf->vs_cdi_pct : std::nullopt;
        // Both the fixed-income block and its projection can be absent, so each is checked before
        // the next is read; either gap leads to the dash.
        const std::optional<double> noVencimento = rf && rf->projetado ? rf->projetado->valor : std::nullopt;
        return {
            { QStringLiteral("Type"), rf && rf->tipo ? *rf->tipo : travessaoAtivo, primaria },
            { QStringLiteral("Issuer"), rf && rf->emissor ? *rf->emissor : travessaoAtivo, primaria },
            { QStringLiteral("Index"),
                rf && rf->indexador ? Cadastro::nomeIndexador(*rf->indexador) : travessaoAtivo, primaria },
            { QStringLiteral("Rate"), taxa, primaria },
            { QStringLiteral("Maturity"), vencimento, primaria },
            investido,
            valor,
            valorizacao,
            { QStringLiteral("vs. CDI"), vsCdi ? Formato::percentual(*vsCdi, 2, true) : travessaoAtivo,
                cor(vsCdi) },
            { QStringLiteral("Weight"), peso, primaria },
            { QStringLiteral("At maturity"),
                noVencimento ? Formato::dinheiro(*noVencimento, false, oculto) : travessaoAtivo, primaria },
            { QStringLiteral("Days to maturity"),
                rf && rf->dias_para_vencer ? QString::number(*rf->dias_para_vencer) : travessaoAtivo, primaria },
        };
    }
    case TipoCadastro::fundos: {
        const auto& f = ativo.fundo;
        // The missing value is tested before formatting, so an unknown price shows the dash
        // whether or not amounts are hidden.
        const auto dinheiro
            = [&](std::optional<double> v) { return v ? Formato::dinheiro(*v, true, oculto) : travessaoAtivo; };
        return {
            { QStringLiteral("Type"), f && f->tipo ? Cadastro::nomeTipoFundo(*f->tipo) : travessaoAtivo,
                primaria },
            { QStringLiteral("Bought on"), diaCurto(f ? f->dt_compra : std::nullopt), primaria },
            { QStringLiteral("Shares"), Formato::quantidade(l.qtd, oculto), primaria },
            { QStringLiteral("Share price paid"), dinheiro(f ? f->preco_cota_compra : std::nullopt),
                primaria },
            { QStringLiteral("Share price now"), dinheiro(f ? f->preco_cota_atual : std::nullopt), primaria },
            investido,
            valor,
            valorizacao,
            { QStringLiteral("Weight"), peso, primaria },
        };
    }
    case TipoCadastro::outros: {
        const auto& o = ativo.outros;
        return {
            { QStringLiteral("Bought on"), diaCurto(o ? o->dt_compra : std::nullopt), primaria },
            { QStringLiteral("Interest"),
                o && o->juros_anual ? Formato::percentual(*o->juros_anual, 2, false) + QStringLiteral(" a.a.")
                                    : travessaoAtivo,
                primaria },
            investido,
            valor,
            valorizacao,
            { QStringLiteral("Weight"), peso, primaria },
        };
    }
    case TipoCadastro::bolsa:
    case TipoCadastro::cripto:
        break;
    }
    // An average price that is not above zero counts as unknown and shows the dash. The second
    // argument of dinheiro turns at 10000: 9999.99 passes true and 10000 passes false.
    return {
        { QStringLiteral("Quantity"), Formato::quantidade(l.qtd, oculto), primaria },
        { QStringLiteral("Avg. price"), l.pm > 0 ? Formato::dinheiro(l.pm, l.pm < 10000, oculto) : travessaoAtivo,
            primaria },
        investido,
        valor,
        valorizacao,
        { QStringLiteral("Weight in portfolio"), peso, primaria },
    };
}

// A metric without a value is left out instead of getting a dash, so the list can be empty. A
// stored zero is a value and stays. The order here decides the place of each cell in the grid.
QList<InspectorAtivo::Fundamento> InspectorAtivo::fundamentos(const Ativo& ativo)
{
    QList<Fundamento> r;
    if (ativo.pl)
        r.append({ QStringLiteral("P/E"), Formato::numero(*ativo.pl, 2) });
    if (ativo.pvp)
        r.append({ QStringLiteral("P/BV"), Formato::numero(*ativo.pvp, 2) });
    if (ativo.dy)
        r.append({ QStringLiteral("Dividend yield"), Formato::percentual(*ativo.dy, 2, false) });
    if (ativo.roe)
        r.append({ QStringLiteral("ROE"), Formato::percentual(*ativo.roe, 1, false) });
    return r;
}

// An unset flag counts as no suspicion. A flagged asset still gets no notice once its ticker is in
// the list read from mantidos.
bool InspectorAtivo::mostraAviso(const Ativo& ativo, const QString& mantidos)
{
    return ativo.evento_suspeito.value_or(false)
        && !EventosDispensados::lista(mantidos).contains(ativo.ticker);
}

// The kind is read once, here, and settles whether the chart and the transactions exist for the
// life of the panel; atualizar does not revisit that choice. A ticker absent from the store is
// treated as exchange-listed.
InspectorAtivo::InspectorAtivo(const QString& ticker, const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, false, espacoSecoes, pai), m_ticker(ticker)
{
    setObjectName(QStringLiteral("inspector.ativo"));
    CarteiraStore& store = m_servicos.store;
    const std::optional<Ativo> ativo = store.ativo(m_ticker);
    const TipoCadastro tipo = ativo ? ativo->tipoCadastro() : TipoCadastro(TipoCadastro::bolsa);

    m_antes = new QWidget;
    m_layoutAntes = new QVBoxLayout(m_antes);
    m_layoutAntes->setContentsMargins(0, 0, 0, 0);
    m_layoutAntes->setSpacing(espacoSecoes);
    adicionar(m_antes);
    // The series cache is optional among the services. Without it there is no chart, and the check
    // is what makes the dereference below valid.
    if (tipo == TipoCadastro::bolsa && m_servicos.series) {
        m_grafico = new GraficoPreco(m_ticker, store, *m_servicos.series, m_servicos.padroes);
        adicionar(m_grafico);
    }
    m_meio = new QWidget;
    m_layoutMeio = new QVBoxLayout(m_meio);
    m_layoutMeio->setContentsMargins(0, 0, 0, 0);
    m_layoutMeio->setSpacing(espacoSecoes);
    adicionar(m_meio);
    if (tipo == TipoCadastro::bolsa || tipo == TipoCadastro::cripto) {
        m_lancamentos = new LancamentosDoAtivo(m_ticker, store, m_servicos.navegacao);
        adicionar(m_lancamentos);
    }

    seguir(&store, &CarteiraStore::carteiraMudou);
    seguir(&store, &CarteiraStore::proventosMudou);
    seguir(&store, &CarteiraStore::noticiasMudou);
    // Of the content built here, only this button depends on the current page, so its visibility
    // is changed in place instead of rebuilding the holders.
    connect(&m_servicos.navegacao, &NavegacaoJanela::paginaMudou, this, [this] {
        if (m_mostrar)
            m_mostrar->setHidden(m_servicos.navegacao.pagina() == Pagina::carteira);
    });
    // The event sheet keeps a quantity as it is when it closes.
    seguir(&m_servicos.navegacao, &NavegacaoJanela::folhaMudou);
    // The first fill comes last because it needs both layouts to exist.
    atualizar();
}

void InspectorAtivo::atualizar()
{
    // Both holders are emptied before the asset is looked up, so one that has left the portfolio
    // leaves no old content behind. Widgets in them are recreated at each refresh and must not
    // hold state that has to last.
    esvaziar(m_layoutAntes);
    esvaziar(m_layoutMeio);
    const std::optional<Ativo> ativo = m_servicos.store.ativo(m_ticker);
    // Gone from the portfolio: the column shows its empty state instead.
    if (!ativo)
        return;
    preencherAntes(*ativo);
    preencherMeio(*ativo);
}

// Appends from top to bottom and expects an empty layout, which atualizar provides; calling it
// twice in a row would double the content.
void InspectorAtivo::preencherAntes(const Ativo& ativo)
{
    CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    // relogio returns the clock itself, and the second pair of parentheses reads the time from it.
    m_layoutAntes->addWidget(new CabecalhoAtivo(ativo, store.relogio()(), m_antes));
    // The kept list is read again at each fill, so a ticker added to it since the last one loses
    // its card.
    if (mostraAviso(
            ativo, m_servicos.padroes.texto(EventosDispensados::chaveMantidos()).value_or(QString()))) {
        // The ticker is copied for the lambda because ativo refers to a local of atualizar, which
        // is gone by the time the button is clicked.
        const QString ticker = ativo.ticker;
        m_layoutAntes->addWidget(new AvisoEvento(
            [&navegacao, ticker] { navegacao.definirFolha(Folha::evento(ticker)); }, m_antes));
    }
    if (ativo.encerrado)
        m_layoutAntes->addWidget(new AtivoEncerrado(*ativo.encerrado, m_antes));
    if (ativo.sinais && !ativo.sinais->isEmpty())
        m_layoutAntes->addWidget(new SinaisDoAtivo(*ativo.sinais, m_antes));

    // One row while it fits the column; else "Show in Portfolio" goes under
    // the other two, as wide as they are together.
    auto* acoes = new QWidget(m_antes);
    acoes->setObjectName(QStringLiteral("inspector.acoes"));
    auto* arranjo = new LinhaOuColuna({ 8, 8, Qt::AlignVCenter, -1, 0 }, acoes);
    // The first two buttons share a widget of their own, so the outer arrangement sees two items,
    // the pair and "Show in Portfolio", and never splits the pair.
    auto* principais = new QWidget(acoes);
    principais->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* linha = new QHBoxLayout(principais);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(8);
    arranjo->addWidget(principais);
    // Creates the button but places it nowhere; the caller adds it to a layout.
    const auto botao = [principais](const QString& titulo, const char* nome) {
        auto* b = new QPushButton(titulo, principais);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFont(Tipo::base());
        b->setMinimumHeight(28);
        return b;
    };
    const QString ticker = ativo.ticker;
    // Exchange-listed assets open the transaction sheet, set to a purchase at first. The other
    // kinds, crypto included, open the edit sheet.
    if (ativo.tipoCadastro() == TipoCadastro::bolsa) {
        QPushButton* registrar = botao(QStringLiteral("Buy or Sell"), "registrar");
        registrar->setToolTip(dicaRegistrar());
        connect(registrar, &QPushButton::clicked, this, [&navegacao, ticker] {
            navegacao.definirFolha(Folha::registrar(ticker, Movimento::Tipo::compra));
        });
        linha->addWidget(registrar, 1);
    } else {
        QPushButton* editar = botao(QStringLiteral("Edit"), "editar");
        connect(editar, &QPushButton::clicked, this,
            [&navegacao, ticker] { navegacao.definirFolha(Folha::editarAtivo(ticker)); });
        linha->addWidget(editar, 1);
    }
    // The click only marks the ticker as being removed in the navigation object; nothing is
    // deleted from the store here. Having no stretch, the button leaves the spare width to its
    // neighbour.
    QPushButton* remover = botao(QStringLiteral("Remove"), "remover");
    remover->setToolTip(QStringLiteral("Remove from your portfolio"));
    connect(
        remover, &QPushButton::clicked, this, [&navegacao, ticker] { navegacao.definirRemovendo(ticker); });
    linha->addWidget(remover);
    m_mostrar = botao(QStringLiteral("Show in Portfolio"), "mostrar");
    // The helper made the button a child of the pair's widget; it moves to the outer one, whose
    // arrangement places it.
    m_mostrar->setParent(acoes);
    m_mostrar->setSizePolicy(QSizePolicy::Expanding, m_mostrar->sizePolicy().verticalPolicy());
    // Each refresh makes a new button, so its visibility has to be set here as well as in the page
    // handler.
    m_mostrar->setHidden(navegacao.pagina() == Pagina::carteira);
    connect(m_mostrar, &QPushButton::clicked, this, [&navegacao, ticker] { navegacao.abrir(ticker); });
    arranjo->addWidget(m_mostrar);
    m_layoutAntes->addWidget(acoes);
}

// Like preencherAntes, it appends to a layout already emptied. The privacy setting is read once,
// so the rows of one fill agree on it.
void InspectorAtivo::preencherMeio(const Ativo& ativo)
{
    CarteiraStore& store = m_servicos.store;
    const bool oculto = Privacidade::ativo();
    const TipoCadastro tipo = ativo.tipoCadastro();
    // The position on the range needs a price, so a missing or zero one drops the whole section.
    if (ativo.faixa_52s && ativo.preco && *ativo.preco > 0) {
        QVBoxLayout* corpo = nullptr;
        QWidget* s = secao(QStringLiteral("52 weeks"), 8, m_meio, &corpo);
        corpo->addWidget(new FaixaCinquentaDuasSemanas(*ativo.faixa_52s, *ativo.preco, s));
        m_layoutMeio->addWidget(s);
    }

    // This pointer is reused: the next call to secao overwrites it, so a section's content must be
    // added before another section is started.
    QVBoxLayout* corpo = nullptr;
    QWidget* posicao = secao(QStringLiteral("Your position"), 6, m_meio, &corpo);
    posicao->setObjectName(QStringLiteral("inspector.posicao"));
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(0);
    // The weight is measured against the worth of the whole portfolio, computed once for the list
    // and not per row.
    for (const GradeEstatisticas::Item& item :
        estatisticas(ativo, Resumo::patrimonio(store.carteira()), oculto))
        linhas->addWidget(new LinhaEstatistica(
            item.rotulo, item.valor, item.cor, std::nullopt, std::nullopt, nullptr, posicao));
    corpo->addLayout(linhas);
    m_layoutMeio->addWidget(posicao);

    const QList<Fundamento> f = fundamentos(ativo);
    if (tipo == TipoCadastro::bolsa && !f.isEmpty()) {
        QWidget* s = secao(QStringLiteral("Fundamentals"), 10, m_meio, &corpo);
        s->setObjectName(QStringLiteral("inspector.fundamentos"));
        auto* grade = new QGridLayout;
        grade->setHorizontalSpacing(8);
        grade->setVerticalSpacing(8);
        // Fills two columns row by row: index 3 lands in row 1, column 1. With three metrics the
        // last one, index 2, sits alone at the left of row 1.
        for (qsizetype i = 0; i < f.size(); ++i)
            grade->addWidget(new CelulaFundamento(f.at(i), s), int(i / 2), int(i % 2));
        // Equal stretch shares the spare width evenly between the columns, whatever the length of
        // their texts.
        grade->setColumnStretch(0, 1);
        grade->setColumnStretch(1, 1);
        corpo->addLayout(grade);
        m_layoutMeio->addWidget(s);
    }

    // One instant serves both the choice of the dividend content and its widget, so the two cannot
    // disagree about what is past. No content means no section.
    const QDateTime agora = store.relogio()();
    if (const auto c = ProventosDoAtivo::conteudo(ativo, store.proventos().eventos, agora))
        m_layoutMeio->addWidget(new ProventosDoAtivo(*c, agora, m_meio));
    const QList<Artigo> artigos = NoticiasDoAtivo::artigos(ativo.ticker, store.noticias().artigos);
    if (!artigos.isEmpty()) {
        // Without an opener among the services, links fall back to the system's. The news widget
        // gets the clock and not an instant, so it can read the time again later.
        DovaAbridor abrir = m_servicos.abrir ? m_servicos.abrir : DovaEnderecos::sistema();
        m_layoutMeio->addWidget(new NoticiasDoAtivo(artigos, store.relogio(), abrir, m_meio));
    }
}
