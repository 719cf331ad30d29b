/*
 * Shows the inspector's summary of the period: a heading, the span of months, and either rows of
 * figures or one message. Signals from `PatrimonioDados` ask `m_redesenho` for a redraw, and
 * `renderizar` turns the current data into a `Conteudo`, a plain value that `conteudo` and `itens`
 * build without touching a widget. Only when that value differs from `m_mostrado` are the widgets
 * in `m_corpo` replaced.
 */
#include "Patrimonio/InspectorPatrimonio.h"

#include "Componentes/Acessivel.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/MargensPainel.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QVBoxLayout>

InspectorPatrimonio::InspectorPatrimonio(
    CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados, QWidget* pai)
    : QWidget(pai), m_dados(dados)
{
    Q_UNUSED(store)
    Q_UNUSED(navegacao)
    auto* coluna = new QVBoxLayout(this);
    // The inspector column's own margins, as its other panels have them.
    coluna->setContentsMargins(
        MargensPainel::lados, MargensPainel::topo, MargensPainel::lados, MargensPainel::topo);
    coluna->setSpacing(0);
    auto* cabeca = new TextoCartao(titulo(), Tipo::tituloCartao(), TextoCartao::Tom::primario, false, this);
    Acessivel::definirPapel(cabeca, QAccessible::Heading);
    coluna->addWidget(cabeca);
    m_subtitulo = new TextoCartao(QString(), Tipo::rotulo(), TextoCartao::Tom::secundario, false, this);
    coluna->addWidget(m_subtitulo);
    coluna->addSpacing(12);
    // The changing part has a layout of its own, so `renderizar` can empty it without touching the
    // heading, the subtitle or the stretch that holds everything at the top.
    m_corpo = new QVBoxLayout;
    m_corpo->setSpacing(0);
    coluna->addLayout(m_corpo);
    coluna->addStretch(1);

    // The braced list works only while the three signals share one signature. With `this` as
    // context, Qt drops the connections when the panel is destroyed.
    for (auto sinal : { &PatrimonioDados::mesesMudou, &PatrimonioDados::rentabilidadeMudou,
             &PatrimonioDados::carregandoMudou })
        connect(&m_dados, sinal, this, [this] { m_redesenho.pedir(); });
    // Comes last because it writes to `m_subtitulo` and `m_corpo`, which must exist by then.
    renderizar();
}

QString InspectorPatrimonio::titulo()
{
    return QStringLiteral("In the period");
}

QString InspectorPatrimonio::dica()
{
    return QStringLiteral("Click a month in the chart or a card in Composition to see the detail here.");
}

// Takes the ends of the list as the ends of the period, so `meses` must be in calendar order. A
// single month is no span and gives none.
std::optional<QString> InspectorPatrimonio::subtitulo(const QList<Rentabilidade::Mes>& meses)
{
    if (meses.size() < 2)
        return std::nullopt;
    return MesesPatrimonio::rotuloMes(meses.first().chave) + QStringLiteral(" – ")
        + MesesPatrimonio::rotuloMes(meses.last().chave);
}

namespace {

// The month of a highlight, when its text is a month.
std::optional<QString> rotuloDestaque(const QString& mes)
{
    const std::optional<Rentabilidade::ChaveMes> c = Rentabilidade::chave(mes);
    if (!c)
        return std::nullopt;
    return MesesPatrimonio::rotuloMes(*c);
}

} // namespace

// Builds the rows in a fixed order and leaves out those whose figure is missing or whose month
// text cannot be parsed, so the list may be empty. `oculto` reaches only the amounts of money;
// counts and percentages are shown either way.
QList<InspectorPatrimonio::Item> InspectorPatrimonio::itens(const BlocoRentabilidade::Destaques& d, bool oculto)
{
    QList<Item> saida;
    if (d.positivos && d.meses_com_retorno)
        saida.append({ QStringLiteral("Positive months"),
            QStringLiteral("%1 of %2").arg(*d.positivos).arg(*d.meses_com_retorno), CarteiraTheme::tinta() });
    const auto extremo = [&](const QString& rotulo, const std::optional<BlocoRentabilidade::MesRetorno>& m) {
        if (!m || !m->retorno)
            return;
        const std::optional<QString> mes = rotuloDestaque(m->mes);
        if (!mes)
            return;
        saida.append({ rotulo, *mes + QStringLiteral(" · ") + Formato::percentualSeta(*m->retorno, 1),
            CarteiraTheme::corDe(*m->retorno, false) });
    };
    extremo(QStringLiteral("Best month"), d.melhor);
    extremo(QStringLiteral("Worst month"), d.pior);
    if (d.aporte_medio) {
        const double v = *d.aporte_medio;
        // The plus sign is added by hand for zero and above, and left out of the hidden form.
        const QString valor = oculto ? Formato::dinheiro(v, false, true)
                                     : (v >= 0 ? QStringLiteral("+") : QString()) + Formato::dinheiro(v, false, false);
        saida.append({ QStringLiteral("Average contribution"), valor, CarteiraTheme::tinta() });
    }
    const auto mesValor = [&](const QString& rotulo, const std::optional<BlocoRentabilidade::MesValor>& m) {
        if (!m)
            return;
        const std::optional<QString> mes = rotuloDestaque(m->mes);
        if (!mes)
            return;
        saida.append(
            { rotulo, Formato::dinheiro(m->valor, false, oculto) + QStringLiteral(" · ") + *mes, CarteiraTheme::tinta() });
    };
    mesValor(QStringLiteral("Largest contribution"), d.maior_aporte);
    mesValor(QStringLiteral("Initial registration"), d.cadastro);
    return saida;
}

// The order of the cases decides what is seen: figures already at hand win over the loading
// message, so a reload does not blank the panel. With two or more months and no return data the
// message says it is unavailable; a single month, or data without highlights, ends at the last
// message.
InspectorPatrimonio::Conteudo InspectorPatrimonio::conteudo(const QList<Rentabilidade::Mes>& meses,
    const std::optional<BlocoRentabilidade>& rentabilidade, bool carregando, bool oculto)
{
    if (rentabilidade && rentabilidade->destaques && meses.size() >= 2) {
        // The average contribution is the goal card's, over the period's
        // months: one definition for both figures on the page.
        BlocoRentabilidade::Destaques d = *rentabilidade->destaques;
        // Changes the local copy, so the highlights held by the data keep their own average.
        d.aporte_medio = Rentabilidade::mediaAportes(meses);
        return { itens(d, oculto), std::nullopt };
    }
    if (carregando)
        return { {}, QStringLiteral("Loading…") };
    if (!rentabilidade && meses.size() >= 2)
        return { {}, QStringLiteral("Return isn’t available right now.") };
    return { {}, QStringLiteral("Not enough history yet.") };
}

void InspectorPatrimonio::renderizar()
{
    // The subtitle is not part of `Conteudo`, so it is set before the comparison below can return
    // early.
    const std::optional<QString> sub = subtitulo(m_dados.meses());
    m_subtitulo->setText(sub.value_or(QString()));
    m_subtitulo->setVisible(sub.has_value());

    const Conteudo c = conteudo(m_dados.meses(), m_dados.rentabilidade(), m_dados.carregando(), Privacidade::ativo());
    // Signals often arrive with nothing new to show; returning here keeps the existing widgets
    // instead of building equal ones.
    if (m_mostrado == c)
        return;
    m_mostrado = c;
    esvaziar(m_corpo);
    // A message stands alone: the rows and the closing hint are skipped. Without a message the
    // hint is added even if there are no rows.
    if (c.mensagem) {
        m_corpo->addWidget(new TextoCartao(*c.mensagem, Tipo::base(), TextoCartao::Tom::secundario, true, this));
        return;
    }
    for (const Item& i : c.itens)
        m_corpo->addWidget(new LinhaEstatistica(i.rotulo, i.valor, i.cor, std::nullopt, std::nullopt, nullptr, this));
    m_corpo->addSpacing(10);
    m_corpo->addWidget(new TextoCartao(dica(), Tipo::legenda(), TextoCartao::Tom::secundario, true, this));
}
