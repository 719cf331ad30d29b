/*
 * Builds the inspector panels for an asset class, a net-worth month, an asset's dividends, a month
 * of dividends and the payment calendar. Static functions turn plain data into texts and grid
 * rows, and each panel's atualizar() clears the content, reads the current state and rebuilds the
 * widgets from those results. The constructors subscribe to the change signals they need and then
 * call atualizar() for the first build, so members it reads must be set in the initializer list.
 * In the panels fed by CarteiraStore the header is set before semDados() is asked, which keeps the
 * title in place during loading or after an error. Clicks go out through NavegacaoJanela, held by
 * reference in the handlers, so it must outlive the panels.
 */
#include "Inspector/PaineisContexto.h"

#include "Base/Fuso.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoLinha.h"
#include "Componentes/Divisores.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/LinhaProvento.h"
#include "Componentes/Secao.h"
#include "Componentes/TextoLinhas.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Inspector/PecasInspector.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Stands in for a figure or date that is missing, so that a grid row keeps its place instead of
// showing a false zero.
const QString travessaoContexto = QStringLiteral("\u2014");
const QString pontoMedioContexto = QStringLiteral(" \u00B7 ");

// The Portuguese locale writes month names in lower case, and they serve as headings here. The
// text is taken by value, so the caller's string stays as it was; the empty check is needed
// because texto[0] on an empty string is out of range.
QString capitalizado(QString texto)
{
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

// "+R$ 1.234" for zero or more, the money text (with its "−") below zero,
// "R$ •••" while values are hidden.
QString dinheiroComSinal(double valor, bool oculto)
{
    // Returns before the sign is chosen, so hidden text carries no "+" to tell a gain from a loss.
    if (oculto)
        return Formato::dinheiro(valor, false, true);
    const QString t = Formato::dinheiro(valor, false, false);
    // Only the "+" is added here: a negative amount already brings its own sign from Formato, and
    // adding one would double it.
    return valor >= 0 ? QStringLiteral("+") + t : t;
}

// A figure for a panel's total, in `totalPainel`.
Rotulo* totalPainel(const QString& texto)
{
    auto* r = new Rotulo(texto, Tipo::totalPainel(), Rotulo::Estilo::primario, false);
    r->setObjectName(QStringLiteral("inspector.total"));
    return r;
}

// Returns a widget without a parent, so the caller has to hand it to the panel or to another
// widget. The layout passed back belongs to that widget and is valid only as long as it is.
QWidget* colunaCom(int espaco, QVBoxLayout** layout)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco);
    *layout = l;
    return w;
}

QPushButton* botaoCarteira(QWidget* pai)
{
    auto* b = new QPushButton(QStringLiteral("Show in Portfolio"), pai);
    b->setObjectName(QStringLiteral("mostrarNaCarteira"));
    b->setFont(Tipo::base());
    return b;
}

// While the store has nothing yet for the panel: skeleton rows during the
// first load, the load's error with its retry after it failed. True when the
// panel has nothing else to show.
bool semDados(
    PainelInspector& painel, CarteiraStore& store, bool temDados, const std::optional<QString>& erro)
{
    // The order of the tests matters: data already loaded wins over a reload in progress or a
    // later error, so a refresh doesn't replace figures with a skeleton. Loading comes before the
    // error, so a retry shows the skeleton rather than the old failure.
    if (temDados)
        return false;
    if (store.carregando()) {
        painel.adicionar(new EsqueletoLinhas(4));
        return true;
    }
    if (erro) {
        // The retry handler keeps a reference to the store, not a copy, so the store must outlive
        // the error widget.
        painel.adicionar(new ErroCarregamento(*erro, true, [&store] { store.carregar(); }));
        return true;
    }
    // Also reached with no data, no load running and no error. The caller then goes on and builds
    // the panel from whatever the store holds.
    return false;
}

// The store's changes a panel of dividends follows.
void seguirProventos(PainelVivo& painel, const CarteiraStore& store)
{
    // The list is deduced as one type, so a signal added here must have the same signature as the
    // others or the loop won't compile. The loading and error signals are included because
    // semDados() depends on them.
    for (auto sinal : { &CarteiraStore::proventosMudou, &CarteiraStore::temProventosMudou,
             &CarteiraStore::carregandoMudou, &CarteiraStore::erroProventosMudou, &CarteiraStore::erroMudou })
        painel.seguir(&store, sinal);
}

// A push button on a row of its own, on the leading side.
QWidget* linhaDoBotao(QPushButton* botao)
{
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    // The button may arrive without a parent; from here on the row owns it and deletes it. The
    // stretch added after it takes the spare width, so the button keeps its natural size.
    botao->setParent(linha);
    h->addWidget(botao);
    h->addStretch(1);
    return linha;
}

// Decides whether a title shows the asset's display name or its ticker. Callers dereference
// nomeExibicao() straight after a true result, so the has_value() test has to remain part of the
// condition.
bool temNomeProprio(const Ativo& a)
{
    const TipoCadastro t = a.tipoCadastro();
    return (t == TipoCadastro::rendaFixa || t == TipoCadastro::fundos || t == TipoCadastro::outros)
        && a.nomeExibicao().has_value();
}

} // namespace

QString tituloMesAno(const QDateTime& instante)
{
    // The instant becomes a calendar day in the app's zone before the month is read. With São
    // Paulo at UTC-3, 01:00 UTC on 1 March 2025 is still 28 February there, and the title is
    // "Fevereiro de 2025". The quotes around 'de' matter, because a bare d would be read as the
    // day.
    const QDate dia = Fuso::diaEm(instante);
    return capitalizado(Formato::ptBR().toString(dia, QStringLiteral("MMMM 'de' yyyy")));
}

QString nomeMes(const QDateTime& instante)
{
    // Same day conversion as tituloMesAno(), without the year.
    return capitalizado(Formato::ptBR().toString(Fuso::diaEm(instante), QStringLiteral("MMMM")));
}

// ---- Class -----------------------------------------------------------------

QString InspectorClasse::subtitulo(const DetalheClasse& d)
{
    // A class with no group in the portfolio counts as 0.
    return QStringLiteral("%1 assets").arg(d.grupo ? d.grupo->linhas.size() : 0);
}

// Adds up the class's positions once and derives the percentages from the sums, not from an
// average of each position's percentage, so large positions weigh more. Without a group all sums
// stay at zero and the divisions are skipped.
QList<GradeEstatisticas::Item> InspectorClasse::itens(const DetalheClasse& d, bool oculto)
{
    double valor = 0, investido = 0, peso = 0, dia = 0, resultado = 0;
    bool temDia = false;
    if (d.grupo) {
        for (const LinhaAtivo& l : d.grupo->linhas) {
            valor += l.valor;
            investido += l.investido;
            peso += l.peso;
            dia += l.diaReais;
            resultado += l.resultado;
            // One position with a figure for the day is enough to show the class's change; the
            // dash appears only when none has it.
            temDia = temDia || l.temDia;
        }
    }
    // The day's change is measured against the value before it. With 1,020 now and +20 today,
    // antes is 1,000 and the result 2%, not the 1.96% that dividing by today's value would give. A
    // starting value of zero or less gives 0 instead of a meaningless ratio.
    const double antes = valor - dia;
    const double p = antes > 0 ? dia / antes * 100 : 0;
    // For example, a result of 250 on 1,000 invested gives 25%. Nothing invested gives 0 and
    // avoids a division by zero.
    const double pct = investido > 0 ? resultado / investido * 100 : 0;
    const CorAdaptativa primaria = CarteiraTheme::tinta();
    return {
        { QStringLiteral("Weight"), Formato::percentual(peso, 1, false), primaria },
        { QStringLiteral("Today"), temDia ? Formato::percentual(p, 2, true) : travessaoContexto,
            CarteiraTheme::corDe(p, false) },
        { QStringLiteral("Invested"), Formato::dinheiro(investido, false, oculto), primaria },
        { QStringLiteral("Appreciation"),
            dinheiroComSinal(resultado, oculto) + pontoMedioContexto + Formato::percentual(pct, 1, true),
            CarteiraTheme::corDe(resultado, false) },
        { QStringLiteral("Dividends 12m"), Formato::dinheiro(d.proventos12m, false, oculto), primaria },
    };
}

InspectorClasse::InspectorClasse(const QString& classe, const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, true, espaco, pai), m_classe(classe)
{
    setObjectName(QStringLiteral("inspector.classe"));
    seguir(&m_servicos.store, &CarteiraStore::carteiraMudou);
    seguir(&m_servicos.store, &CarteiraStore::temDadosMudou);
    // Runs this class's own atualizar(), and m_classe is already set by the initializer list,
    // which it needs to find the group.
    atualizar();
}

void InspectorClasse::atualizar()
{
    // Everything below adds to the panel, so without this each refresh would stack a second copy
    // under the first.
    limparConteudo();
    const CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    const bool oculto = Privacidade::ativo();
    const DetalheClasse d = Posicoes::detalheClasse(store.carteira(), m_classe);
    definirCabecalho(
        Posicoes::nomeClasse(m_classe), subtitulo(d), [&navegacao] { navegacao.selecionar(std::nullopt); });
    // semDados() runs first because it also adds the skeleton or the error. The test for d.grupo
    // then guards the dereferences below: a class that is no longer in the portfolio leaves just
    // the header.
    if (semDados(*this, m_servicos.store, store.temDados(), store.erroSemCarteira()) || !d.grupo)
        return;
    double valor = 0;
    for (const LinhaAtivo& l : d.grupo->linhas)
        valor += l.valor;
    adicionar(totalPainel(Formato::dinheiro(valor, true, oculto)));
    adicionar(new GradeEstatisticas(itens(d, oculto)));

    QVBoxLayout* coluna = nullptr;
    QWidget* lista = colunaCom(6, &coluna);
    coluna->addWidget(new TituloSecao(QStringLiteral("Largest positions"), lista));
    for (const LinhaAtivo& l : d.maiores) {
        const QString valorTexto = Formato::dinheiro(l.valor, false, oculto);
        const QString pesoTexto = Formato::percentual(l.peso, 1, false);
        // The button gets title, value and weight joined in one text, while the labels laid out
        // inside it show the same three parts separately. Both use the same strings, so hidden
        // values stay hidden in each.
        auto* b = new BotaoLinha(
            l.titulo + QStringLiteral(", ") + valorTexto + QStringLiteral(", ") + pesoTexto, lista);
        auto* h = new QHBoxLayout(b);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(8);
        // The title has the only stretch in the row, so it takes the spare width and pushes the
        // value and the weight to the trailing edge.
        h->addWidget(
            new TextoLinhas(l.titulo, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold), 1, b), 1);
        h->addWidget(new Rotulo(valorTexto, Tipo::rotulo(), Rotulo::Estilo::primario, false, b));
        auto* peso = new Rotulo(pesoTexto, Tipo::rotulo(), Rotulo::Estilo::secundario, false, b);
        // A fixed width with right alignment lines the percentages up as a column across rows,
        // since each row has a layout of its own.
        peso->setFixedWidth(44);
        peso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(peso);
        b->conteudoSoDesenha();
        b->setToolTip(QStringLiteral("Show in Portfolio"));
        b->setObjectName(QStringLiteral("ativo.") + l.ticker);
        // The handler runs after atualizar() has returned, when d and its rows are gone, so it
        // needs its own copy of the ticker and not a reference to l.
        const QString ticker = l.ticker;
        connect(b, &QAbstractButton::clicked, this, [&navegacao, ticker] { navegacao.abrir(ticker); });
        coluna->addWidget(b);
    }
    adicionar(lista);

    QPushButton* mostrar = botaoCarteira(nullptr);
    const QString classe = m_classe;
    connect(mostrar, &QPushButton::clicked, this, [&navegacao, classe] {
        // The filter is set before the page changes, so the class is already chosen when the
        // Portfolio page comes up.
        navegacao.definirFiltroClasse(classe);
        navegacao.definirPagina(Pagina::carteira);
    });
    adicionar(linhaDoBotao(mostrar));
}

// ---- Net-worth month ---------------------------------------------------------

QString InspectorMesEvolucao::nota()
{
    return QStringLiteral("Contributions are purchases minus sales in the month.");
}

QString InspectorMesEvolucao::titulo(const EvolucaoResposta::Mes& mes)
{
    const std::optional<QDateTime> data = mes.data();
    // If the month's text can't be read as a date, it is shown as it came, so the panel still has
    // a title.
    return data ? tituloMesAno(*data) : mes.mes;
}

// Builds the month's rows. The first four are present in every case, with a dash where a ratio or
// a contribution can't be worked out; dividends, return and indices are appended only when there
// is something to show.
QList<GradeEstatisticas::Item> InspectorMesEvolucao::itens(const EvolucaoResposta::Mes& mes,
    std::optional<double> aplicadoAnterior, std::optional<double> rentabilidade,
    const QList<MesesPatrimonio::LinhaIndice>& indices, bool oculto)
{
    // A missing amount counts as zero in the sums below, while the tests on mes.aplicado and
    // mes.ganho themselves still tell missing from zero.
    const double a = mes.aplicado.value_or(0);
    const double g = mes.ganho.value_or(0);
    const CorAdaptativa primaria = CarteiraTheme::tinta();
    // Without a gain the amount reads as zero, so the muted colour is what sets it apart from a
    // real result of zero.
    const CorAdaptativa corGanho
        = mes.ganho ? CarteiraTheme::corDe(*mes.ganho, false) : CarteiraTheme::mudo();
    // Gain % is the gain over the invested amount: 1,500 on 10,000 gives 15%. Contributions use
    // mes.fluxo if present; otherwise an invested amount going from 9,200 to 10,000 gives +800.
    // With neither a flow nor a previous amount, the row shows a dash.
    QList<GradeEstatisticas::Item> r {
        { QStringLiteral("Invested"), Formato::dinheiro(a, false, oculto), primaria },
        { QStringLiteral("Gain"), dinheiroComSinal(g, oculto), corGanho },
        { QStringLiteral("Gain %"),
            mes.aplicado && *mes.aplicado > 0 ? Formato::percentual(g / *mes.aplicado * 100, 1, true)
                                              : travessaoContexto,
            corGanho },
        // The month's purchases minus sales, as the returns table has it; the
        // change in the invested amount only without them: a sale takes its
        // cost out of the invested amount, not its price.
        { QStringLiteral("Contributions in the month"),
            mes.fluxo               ? dinheiroComSinal(*mes.fluxo, oculto)
                : aplicadoAnterior ? dinheiroComSinal(a - *aplicadoAnterior, oculto)
                                   : travessaoContexto,
            primaria },
    };
    if (mes.proventos)
        r.append({ QStringLiteral("Dividends received"), Formato::dinheiro(*mes.proventos, false, oculto),
            primaria });
    if (rentabilidade)
        r.append({ QStringLiteral("Return in the month"), Formato::percentualSeta(*rentabilidade, 2),
            CarteiraTheme::corDe(*rentabilidade, false) });
    for (const MesesPatrimonio::LinhaIndice& i : indices)
        r.append({ i.rotulo, i.valor, CarteiraTheme::token(i.cor) });
    return r;
}

InspectorMesEvolucao::InspectorMesEvolucao(const EvolucaoResposta::Mes& mes,
    std::optional<double> aplicadoAnterior, bool naPagina, const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, true, espaco, pai), m_mes(mes), m_aplicadoAnterior(aplicadoAnterior),
      m_naPagina(naPagina)
{
    setObjectName(QStringLiteral("inspector.mes"));
    // patrimonio is a pointer that may be null, unlike the store. The same condition is repeated
    // in atualizar(), so the panel follows these signals exactly when it reads the return and the
    // indices from there.
    if (m_naPagina && m_servicos.patrimonio) {
        seguir(m_servicos.patrimonio, &PatrimonioDados::mesesMudou);
        seguir(m_servicos.patrimonio, &PatrimonioDados::indicesMudou);
    }
    atualizar();
}

void InspectorMesEvolucao::atualizar()
{
    limparConteudo();
    const bool oculto = Privacidade::ativo();
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    definirCabecalho(titulo(m_mes), QStringLiteral("End of the month"),
        [&navegacao] { navegacao.selecionar(std::nullopt); });
    // Stays empty unless the panel is on the page and has patrimonio; itens() then leaves out the
    // return and index rows.
    std::optional<double> rentabilidade;
    QList<MesesPatrimonio::LinhaIndice> indices;
    if (m_naPagina && m_servicos.patrimonio) {
        rentabilidade = m_servicos.patrimonio->retorno(m_mes);
        indices = MesesPatrimonio::indicesDoMes(m_mes, *m_servicos.patrimonio);
    }
    // There is no semDados() step here: the month was handed to the constructor, so the total and
    // the main rows don't wait for a load.
    adicionar(totalPainel(Formato::dinheiro(m_mes.patrimonio(), true, oculto)));
    adicionar(new GradeEstatisticas(itens(m_mes, m_aplicadoAnterior, rentabilidade, indices, oculto)));
    adicionar(new Rotulo(nota(), Tipo::legenda(), Rotulo::Estilo::secundario, true));
}

// ---- Event detail and asset dividends ----------------------------------------

QString DetalheEvento::porCota(const std::optional<double>& valor)
{
    // Written as !(x > 0) so that zero, negative values and NaN all end up as the dash.
    if (!valor || !(*valor > 0))
        return travessaoContexto;
    // Below 10,000 the amount is written with cents; from there on it takes the shorter form, so
    // 9,999.50 keeps its cents and 10,000 doesn't. It ignores the hidden mode, as an amount per
    // share doesn't reveal how much is held.
    return Formato::dinheiro(*valor, *valor < 10000, false);
}

QList<GradeEstatisticas::Item> DetalheEvento::itens(const EventoProvento& e, bool oculto)
{
    const CorAdaptativa primaria = CarteiraTheme::tinta();
    // Gives the dash both for a missing date and for a text that can't be read as one.
    const auto dia = [](const std::optional<QString>& texto) {
        const auto d = texto ? Formato::dataISO(*texto) : std::nullopt;
        return d ? Formato::dataCurta(*d) : travessaoContexto;
    };
    // Takes the first date that is present, with the record date as the last resort. Presence
    // decides, not readability: an unreadable data_pagto gives the dash and doesn't fall through
    // to the next field. The reference points into e, so nothing is copied.
    const std::optional<QString>& pagamento
        = e.data_pagto ? e.data_pagto : (e.data_pagamento ? e.data_pagamento : e.data_com);
    QList<GradeEstatisticas::Item> r {
        { QStringLiteral("Type"), e.tipo.value_or(travessaoContexto), primaria },
        { QStringLiteral("Payment"), dia(pagamento), primaria },
        { QStringLiteral("Record date"), dia(e.data_com), primaria },
        { QStringLiteral("Quantity"), e.qtd_posicao ? Formato::quantidade(*e.qtd_posicao, oculto) : travessaoContexto,
            primaria },
    };
    // The same valor_total is labelled Net for JCP and Total for other types. A missing one counts
    // as zero, whereas a missing gross or tax amount gets the dash.
    const QString total = Formato::dinheiro(e.valor_total.value_or(0), true, oculto);
    // Compared in upper case, so "jcp" matches as well. These events get separate rows for gross,
    // tax and net, since the amount paid is not the amount declared.
    if (e.tipo && e.tipo->toUpper() == u"JCP") {
        QString rotuloImposto = QStringLiteral("Tax withheld");
        if (const std::optional<double> aliquota = ProventosTela::aliquotaJCP(e)) {
            // The rate is already a percentage, so it isn't multiplied by 100. A whole rate such
            // as 15 is written without decimals; 17.5 keeps one, which rounding to none would
            // lose. With no rate the label stays "Tax withheld".
            const bool inteira = *aliquota == std::floor(*aliquota);
            rotuloImposto = QStringLiteral("Income tax (%1)")
                                .arg(Formato::percentual(*aliquota, inteira ? 0 : 1, false));
        }
        r += {
            { QStringLiteral("Gross per share"), porCota(e.valor_cota_bruto), primaria },
            { QStringLiteral("Net per share"), porCota(e.valor_cota), primaria },
            { QStringLiteral("Gross"),
                e.valor_bruto ? Formato::dinheiro(*e.valor_bruto, true, oculto) : travessaoContexto, primaria },
            { rotuloImposto,
                e.ir_retido ? QStringLiteral("\u2212") + Formato::dinheiro(*e.ir_retido, true, oculto)
                            : travessaoContexto,
                CarteiraTheme::mudo() },
            { QStringLiteral("Net"), total, primaria },
        };
    } else {
        r += {
            { QStringLiteral("Per share"), porCota(e.valor_cota), primaria },
            { QStringLiteral("Total"), total, primaria },
        };
    }
    return r;
}

QString InspectorProventosAtivo::titulo(const QString& ticker, const std::optional<Ativo>& ativo)
{
    // An asset the store doesn't have, such as one no longer held, is still named by its ticker.
    if (!ativo)
        return ticker;
    return temNomeProprio(*ativo) ? *ativo->nomeExibicao() : ativo->ticker;
}

QString InspectorProventosAtivo::subtitulo(const std::optional<Ativo>& ativo)
{
    if (ativo) {
        if (const auto s = ativo->subtitulo())
            return *s;
    }
    return QStringLiteral("Dividends");
}

// Combines what the dividend events say (yield on cost, payments) with what the asset itself says
// (dividend yield, quantity). The second pair turns to dashes when the store has no such asset.
// Payments counts all of f.pagos, so it can be higher than the number of rows in the history,
// which is capped.
QList<GradeEstatisticas::Item> InspectorProventosAtivo::itens(
    const ProventosCalc::ProventosDoAtivo& f, const std::optional<Ativo>& ativo, bool oculto)
{
    const CorAdaptativa primaria = CarteiraTheme::tinta();
    // What was received, as the total above and Top payers: not the
    // Portfolio's yield at today's quantity.
    return {
        { QStringLiteral("Yield on cost (received)"),
            f.yoc ? Formato::percentual(*f.yoc, 2, false) : travessaoContexto, primaria },
        { QStringLiteral("Payments"), QString::number(f.pagos.size()), primaria },
        { QStringLiteral("Dividend yield"),
            ativo && ativo->dy ? Formato::percentual(*ativo->dy, 2, false) : travessaoContexto, primaria },
        { QStringLiteral("Quantity"), ativo ? Formato::quantidade(ativo->qtd.value_or(0), oculto) : travessaoContexto,
            primaria },
    };
}

InspectorProventosAtivo::InspectorProventosAtivo(const QString& ticker, std::optional<EventoProvento> evento,
    const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, true, espaco, pai), m_ticker(ticker), m_evento(std::move(evento))
{
    setObjectName(QStringLiteral("inspector.proventosAtivo"));
    // atualizar() reads both the asset and its dividends, so the panel has to follow the portfolio
    // as well as the dividend signals.
    seguir(&m_servicos.store, &CarteiraStore::carteiraMudou);
    seguirProventos(*this, m_servicos.store);
    atualizar();
}

void InspectorProventosAtivo::atualizar()
{
    limparConteudo();
    const CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    const bool oculto = Privacidade::ativo();
    // The first call fetches the store's clock and the second reads it. One reading serves both
    // the sums and the label of the window, so the two can't fall on different sides of a date
    // change.
    const QDateTime agora = store.relogio()();
    const ProventosResposta& proventos = store.proventos();
    const ProventosCalc::ProventosDoAtivo f
        = ProventosCalc::doAtivo(proventos.eventos, m_ticker, proventos.resumo, agora);
    const std::optional<Ativo> ativo = store.ativo(m_ticker);
    // Comes from the server's projection, not from the events. When it is empty, the row for the
    // next 12 months is left out instead of showing zero.
    const std::optional<double> esperado
        = EstimativaProventos::doServidor(proventos.projecao).doAtivo(m_ticker);
    definirCabecalho(
        titulo(m_ticker, ativo), subtitulo(ativo), [&navegacao] { navegacao.selecionar(std::nullopt); });
    if (semDados(*this, m_servicos.store, store.temProventos(), store.erroSemProventos()))
        return;

    auto* janela
        = new Rotulo(QStringLiteral("received in ") + ProventosCalc::rotuloJanela(proventos.resumo, agora),
            Tipo::rotulo(), Rotulo::Estilo::secundario, false);
    adicionarJuntos(totalPainel(Formato::dinheiro(f.total12m, true, oculto)), janela, espaco - 14);
    // Present only when the panel was opened for one event; the rest of the panel is about the
    // asset as a whole and is the same either way.
    if (m_evento) {
        QVBoxLayout* coluna = nullptr;
        QWidget* detalhe = colunaCom(6, &coluna);
        detalhe->setObjectName(QStringLiteral("inspector.evento"));
        coluna->addWidget(new TituloSecao(QStringLiteral("Selected event"), detalhe));
        coluna->addWidget(new GradeEstatisticas(DetalheEvento::itens(*m_evento, oculto), detalhe));
        adicionar(detalhe);
    }
    auto* grade = new GradeEstatisticas(itens(f, ativo, oculto));
    if (esperado) {
        adicionarJuntos(grade,
            new LinhaEstatistica(QStringLiteral("Next 12 months (estimated)"),
                Formato::dinheiro(*esperado, true, oculto), CarteiraTheme::tinta(),
                InspectorMesProventos::nota()),
            espaco - 12);
    } else {
        adicionar(grade);
    }

    // The dividend rows receive the clock itself and not the reading taken above.
    const Relogio relogio = store.relogio();
    if (!f.proximos.isEmpty()) {
        QVBoxLayout* coluna = nullptr;
        QWidget* proximos = colunaCom(6, &coluna);
        proximos->setObjectName(QStringLiteral("inspector.proximos"));
        coluna->addWidget(new TituloSecao(QStringLiteral("Next payments"), proximos));
        for (const EventoProvento& e : f.proximos) {
            auto* item = new QWidget(proximos);
            auto* l = new QVBoxLayout(item);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(1);
            l->addWidget(new LinhaProvento(e, false, true, relogio, item));
            if (e.data_com) {
                const auto d = Formato::dataISO(*e.data_com);
                // A record date that can't be read is printed as it came, unlike in DetalheEvento,
                // where it becomes a dash. An event without one gets no line.
                l->addWidget(
                    new Rotulo(QStringLiteral("Record date ") + (d ? Formato::dataCurta(*d) : *e.data_com),
                        Tipo::legenda(), Rotulo::Estilo::secundario, false, item));
            }
            coluna->addWidget(item);
        }
        adicionar(proximos);
    }
    QVBoxLayout* coluna = nullptr;
    QWidget* historico = colunaCom(6, &coluna);
    historico->setObjectName(QStringLiteral("inspector.historico"));
    coluna->addWidget(new TituloSecao(QStringLiteral("History"), historico));
    // The section stays in place without payments and says so, whereas the next payments section
    // is left out when empty.
    if (f.pagos.isEmpty())
        coluna->addWidget(new Rotulo(QStringLiteral("No payments yet."), Tipo::rotulo(),
            Rotulo::Estilo::secundario, false, historico));
    // Shows the first limiteHistorico payments, in the order doAtivo() returned them; both bounds
    // are needed because the list may be shorter than the limit.
    for (qsizetype i = 0; i < f.pagos.size() && i < limiteHistorico; ++i)
        coluna->addWidget(new LinhaProvento(f.pagos.at(i), false, false, relogio, historico));
    adicionar(historico);

    // The button opens the asset in the portfolio, so it is offered only if the store has that
    // asset.
    if (ativo) {
        QPushButton* mostrar = botaoCarteira(nullptr);
        const QString ticker = m_ticker;
        connect(mostrar, &QPushButton::clicked, this, [&navegacao, ticker] { navegacao.abrir(ticker); });
        adicionar(linhaDoBotao(mostrar));
    }
}

// ---- Dividends month -------------------------------------------------------------

InspectorMesProventos::Valores InspectorMesProventos::valores(
    const ProventosResposta& proventos, const QDateTime& mes)
{
    Valores v;
    // Splits the month's events into announced and paid, and keeps the estimate as a third figure
    // that is never added to them. Events of 100 already paid and 40 with status "receber", plus
    // an estimate of 85, give pago 100, anunciado 40 and estimado 85.
    v.eventos = ProventosCalc::doMes(proventos.eventos, mes);
    for (const EventoProvento& e : std::as_const(v.eventos)) {
        // Any status other than "receber" counts as paid.
        if (e.status == QStringLiteral("receber"))
            v.anunciado += e.valor_total.value_or(0);
        else
            v.pago += e.valor_total.value_or(0);
    }
    v.estimativa = EstimativaProventos::doServidor(proventos.projecao).doMes(mes);
    for (const EstimativaProventos::Item& i : std::as_const(v.estimativa))
        v.estimado += i.valor;
    return v;
}

QString InspectorMesProventos::total(const Valores& v, bool oculto)
{
    // The estimate replaces the total only when the events add up to zero: 85 estimated alone
    // reads "≈ R$ 85,00", but with 100 paid the total is "R$ 100,00" and the estimate shows only
    // in its own section.
    const double eventos = v.pago + v.anunciado;
    if (eventos == 0 && v.estimado > 0)
        return QStringLiteral("\u2248 ") + Formato::dinheiro(v.estimado, true, oculto);
    return Formato::dinheiro(eventos, true, oculto);
}

QString InspectorMesProventos::nota()
{
    return QStringLiteral(
        "Estimate based on what each asset paid in the last 12 months. Not a guarantee or a recommendation.");
}

QString InspectorMesProventos::nomeEstimativa(const QString& ticker, const CarteiraStore& store)
{
    const std::optional<Ativo> a = store.ativo(ticker);
    if (!a)
        return ticker;
    // Follows the same rule as the title of InspectorProventosAtivo, so a row and the panel it
    // opens carry the same name.
    return temNomeProprio(*a) ? *a->nomeExibicao() : a->ticker;
}

InspectorMesProventos::InspectorMesProventos(
    const QDateTime& mes, const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, true, espaco, pai), m_mes(mes)
{
    setObjectName(QStringLiteral("inspector.mesProventos"));
    seguirProventos(*this, m_servicos.store);
    // The dividend signals alone aren't enough: the names in the estimate rows come from the
    // portfolio's assets.
    seguir(&m_servicos.store, &CarteiraStore::carteiraMudou);
    atualizar();
}

void InspectorMesProventos::atualizar()
{
    limparConteudo();
    const CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    const bool oculto = Privacidade::ativo();
    const QDateTime agora = store.relogio()();
    const Valores v = valores(store.proventos(), m_mes);
    definirCabecalho(tituloMesAno(m_mes), QStringLiteral("%1 payments").arg(v.eventos.size()),
        [&navegacao] { navegacao.selecionar(std::nullopt); });
    if (semDados(*this, m_servicos.store, store.temProventos(), store.erroSemProventos()))
        return;

    // The class name is required here: the local variable total is already in scope in its own
    // initializer and hides the method.
    auto* total = totalPainel(InspectorMesProventos::total(v, oculto));
    // The split is worth a line only if part of the total is still to come. With 100 paid and 40
    // announced, the total of 140 gets "100 paid · 40 announced" beside it; with nothing announced
    // the line would just repeat the total.
    if (v.anunciado > 0) {
        adicionarJuntos(total,
            new Rotulo(QStringLiteral("%1 paid \u00B7 %2 announced")
                           .arg(Formato::dinheiro(v.pago, true, oculto),
                               Formato::dinheiro(v.anunciado, true, oculto)),
                Tipo::rotulo(), Rotulo::Estilo::secundario, false),
            espaco - 12);
    } else {
        adicionar(total);
    }

    auto* lista = new ListaCalendario(v.eventos, agora, 6);
    lista->setObjectName(QStringLiteral("inspector.eventos"));
    lista->setAccessibleName(tituloMesAno(m_mes));
    // The index refers to the list's own events, so the handler asks the list for them. v is local
    // to this method and no longer exists when a click arrives.
    connect(lista, &ListaCalendario::escolhida, this, [&navegacao, lista](int i) {
        navegacao.selecionar(ContextoInspector::evento(lista->eventos().at(i)));
    });
    adicionar(lista);

    QVBoxLayout* coluna = nullptr;

    // Shown whenever there is an estimate, even when the month has events and the total above
    // leaves the estimate out.
    if (v.estimado > 0) {
        QWidget* estimativa = colunaCom(6, &coluna);
        estimativa->setObjectName(QStringLiteral("inspector.estimativa"));
        coluna->addWidget(new CabecalhoSecao(QStringLiteral("Estimate"),
            QStringLiteral("\u2248 ") + Formato::dinheiro(v.estimado, true, oculto), std::nullopt,
            Tipo::tituloCartao(), estimativa));
        for (const EstimativaProventos::Item& item : v.estimativa) {
            const QString nome = nomeEstimativa(item.ticker, store);
            const QString valor = Formato::dinheiro(item.valor, true, oculto);
            auto* b = new BotaoLinha(nome + QStringLiteral(", ") + valor, estimativa);
            auto* h = new QHBoxLayout(b);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(6);
            b->setFixedHeight(30);
            h->addWidget(new TextoLinhas(nome, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold), 1, b),
                0, Qt::AlignVCenter);
            // The label is created even without a type: it has the row's stretch, and without it
            // the value would move away from the trailing edge.
            auto* tipo = new TextoLinhas(item.tipo.value_or(QString()), Tipo::base(), 1, b);
            tipo->setForegroundRole(QPalette::PlaceholderText);
            h->addWidget(tipo, 1, Qt::AlignVCenter);
            h->addWidget(
                new Rotulo(valor, Tipo::base(), Rotulo::Estilo::secundario, false, b), 0, Qt::AlignVCenter);
            b->conteudoSoDesenha();
            // Copied for the handler, since item belongs to v, which is gone once the method
            // returns.
            const QString ticker = item.ticker;
            connect(b, &QAbstractButton::clicked, this,
                [&navegacao, ticker] { navegacao.selecionar(ContextoInspector::proventosAtivo(ticker)); });
            coluna->addWidget(b);
            coluna->addWidget(new DivisorLinha(estimativa));
        }
        coluna->addWidget(new Rotulo(nota(), Tipo::legenda(), Rotulo::Estilo::secundario, true, estimativa));
        adicionar(estimativa);
    }
}

// ---- Payment calendar -------------------------------------------------------------

QList<InspectorCalendario::Grupo> InspectorCalendario::agrupar(
    const QList<EventoProvento>& eventos, const QDateTime& hoje)
{
    // Sorts events under headings: this month, next month, or just the year for anything later.
    // With today in December 2025, events of November and December go under "Dezembro", January
    // 2026 under "Janeiro" and March 2026 under "2026". A later month of the current year also
    // goes under its year.
    QList<Grupo> r;
    // Months are São Paulo months, whatever the machine's zone.
    const QDate diaHoje = Fuso::diaEm(hoje);
    // Months are represented by their first day, so comparing dates compares months, and
    // addMonths(1) carries December over into January of the next year.
    const QDate mesHoje(diaHoje.year(), diaHoje.month(), 1);
    const QDate proximoMes = mesHoje.addMonths(1);
    for (const EventoProvento& e : eventos) {
        const std::optional<QString>& texto
            = e.data_pagto ? e.data_pagto : (e.data_pagamento ? e.data_pagamento : e.data_com);
        const std::optional<QDate> lido = texto ? Formato::diaISO(*texto) : std::nullopt;
        // An event with a missing or unreadable date is treated as due today, so it lands in this
        // month's group instead of being dropped.
        const QDate dia = lido ? *lido : diaHoje;
        const QDate mes(dia.year(), dia.month(), 1);
        QString titulo;
        if (mes <= mesHoje || mes == proximoMes) {
            // Past months are raised to the current one, so an earlier payment doesn't open a
            // group of its own.
            const QDate nomeado = std::max(mes, mesHoje);
            titulo = capitalizado(Formato::ptBR().toString(nomeado, QStringLiteral("MMMM")));
        } else {
            titulo = QString::number(mes.year());
        }
        // Groups are matched by title and keep the order in which they first appear, so the order
        // of the events decides the order of the headings. Month names and years can't collide.
        auto it = std::find_if(r.begin(), r.end(), [&titulo](const Grupo& g) { return g.titulo == titulo; });
        if (it == r.end()) {
            r.append({ titulo, {} });
            // Appending may move the list's storage and invalidate it, so the iterator is taken
            // again from the end.
            it = r.end() - 1;
        }
        it->eventos.append(e);
    }
    return r;
}

QString InspectorCalendario::subtitulo(
    const QList<EventoProvento>& eventos, const QDateTime& hoje, bool oculto)
{
    qsizetype n = 0;
    double soma = 0;
    for (const EventoProvento& e : eventos) {
        // Only events still to be received are counted and summed, so the subtitle can show fewer
        // events than the list below it.
        if (ProventosTela::situacao(e, hoje) == ProventosTela::Situacao::aReceber) {
            ++n;
            soma += e.valor_total.value_or(0);
        }
    }
    return QStringLiteral("%1 announced \u00B7 %2 to receive")
        .arg(QString::number(n), Formato::dinheiro(soma, true, oculto));
}

InspectorCalendario::InspectorCalendario(const ServicosInspector& servicos, QWidget* pai)
    : PainelVivo(servicos, true, espaco, pai)
{
    setObjectName(QStringLiteral("inspector.calendario"));
    seguirProventos(*this, m_servicos.store);
    atualizar();
}

void InspectorCalendario::atualizar()
{
    limparConteudo();
    const CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    const bool oculto = Privacidade::ativo();
    const QDateTime hoje = store.relogio()();
    // The cut to limite is requested here, before the subtitle and the groups are worked out, so
    // both describe the same events.
    const QList<EventoProvento> eventos
        = ProventosTela::calendarioPainel(store.proventos().eventos, hoje, limite);
    definirCabecalho(QStringLiteral("Payment calendar"), subtitulo(eventos, hoje, oculto), {});
    if (semDados(*this, m_servicos.store, store.temProventos(), store.erroSemProventos()))
        return;
    // Tested only after semDados(), because an empty list before the first load means "not known
    // yet" and not "no payments".
    if (eventos.isEmpty()) {
        adicionar(new Rotulo(
            QStringLiteral("No payments announced."), Tipo::base(), Rotulo::Estilo::secundario, true));
        return;
    }
    for (const Grupo& g : agrupar(eventos, hoje)) {
        QVBoxLayout* coluna = nullptr;
        QWidget* bloco = colunaCom(0, &coluna);
        double soma = 0;
        // Sums the whole group whatever the state of its events, so the group sums may add up to
        // more than the "to receive" amount in the subtitle.
        for (const EventoProvento& e : g.eventos)
            soma += e.valor_total.value_or(0);
        auto* cabecalho = new QWidget(bloco);
        auto* h = new QHBoxLayout(cabecalho);
        h->setContentsMargins(0, 0, 0, 4);
        h->addWidget(new Rotulo(g.titulo, Tipo::mini(), Rotulo::Estilo::secundario, false, cabecalho));
        h->addStretch(1);
        const QString somaTexto = Formato::dinheiro(soma, true, oculto);
        h->addWidget(new Rotulo(somaTexto, Tipo::mini(), Rotulo::Estilo::secundario, false, cabecalho));
        // Both labels are hidden from assistive technology and the row is exposed as one heading
        // named "month, sum", so a screen reader doesn't read the parts again. This has to come
        // after the labels are added, as findChildren() sees only those already there.
        for (QWidget* filho : cabecalho->findChildren<QWidget*>())
            Acessivel::ocultar(filho);
        cabecalho->setAccessibleName(g.titulo + QStringLiteral(", ") + somaTexto);
        Acessivel::definirPapel(cabecalho, QAccessible::Heading);
        coluna->addWidget(cabecalho);
        coluna->addWidget(new DivisorLinha(bloco));
        auto* lista = new ListaCalendario(g.eventos, hoje, 0, bloco);
        lista->setAccessibleName(g.titulo);
        // Opens the dividends of the event's asset, while the list in InspectorMesProventos
        // selects the event itself. The index is looked up in this group's own list, since each
        // group numbers its rows from zero.
        connect(lista, &ListaCalendario::escolhida, this, [&navegacao, lista](int i) {
            navegacao.selecionar(
                ContextoInspector::proventosAtivo(lista->eventos().at(i).ticker.value_or(QString())));
        });
        coluna->addWidget(lista);
        adicionar(bloco);
    }
}
