/*
 * Draws net worth and invested money by month, turning the months held by PatrimonioDados into two
 * chart curves, a set of notes and a spoken summary. The constructor builds every widget once;
 * after that, data signals ask m_redesenho for a new renderizar, which picks a page of the stack
 * and refreshes the notes. m_meses holds the months last given to the chart, and clicks, balloons
 * and the selection mark all resolve against it. The static functions take plain values and return
 * texts or a choice of page.
 */
#include "Patrimonio/CartaoEvolucao.h"

#include "Componentes/EstiloEvolucao.h"
#include "Componentes/IndicadorProgresso.h"
#include "Componentes/Secao.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/MesesPatrimonio.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/SelecaoMes.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

// The order in which pages join m_pilha matters: renderizar selects them by number, 0 for the
// spinner, 1 for the chart and 2 for the text.
CartaoEvolucao::CartaoEvolucao(NavegacaoJanela& navegacao, PatrimonioDados& dados, QWidget* pai)
    : Cartao(20, pai), m_navegacao(navegacao), m_dados(dados)
{
    conteudo()->setSpacing(14);
    conteudo()->addWidget(new CabecalhoSecao(
        QStringLiteral("Evolution"), QStringLiteral("net worth and invested"), std::nullopt, Tipo::tituloCartao(), this));

    auto* area = new QWidget(this);
    // The height is fixed so that switching between spinner, chart and text doesn't move the
    // legend and notes below.
    area->setFixedHeight(alturaArea);
    m_pilha = new QStackedLayout(area);
    auto* moldura = new QWidget(area);
    auto* centro = new QVBoxLayout(moldura);
    m_progresso = new IndicadorProgresso(16, moldura);
    centro->addWidget(m_progresso, 0, Qt::AlignCenter);
    m_pilha->addWidget(moldura);

    const EstiloEvolucao estilo = EstiloEvolucao::cartao();
    GraficoMeses::Opcoes opcoes;
    opcoes.escala = GraficoMeses::Escala::espalhada;
    opcoes.marcasValor = 3;
    // Privacy is read inside the lambda, at each call, so the axis labels follow the current
    // setting instead of the one at construction.
    opcoes.rotuloValor = [](double v) { return Formato::dinheiroCompacto(v, Privacidade::ativo()); };
    opcoes.interativo = true;
    opcoes.grade = estilo.grade;
    opcoes.marcador = estilo.marcador;
    opcoes.ponto = estilo.ponto;
    m_grafico = new GraficoMeses(opcoes, area);
    m_grafico->setObjectName(QStringLiteral("patrimonio.evolucao.grafico"));
    m_grafico->setAccessibleName(rotuloAcessivel());
    m_grafico->setToolTip(QStringLiteral("Click a month to see it in the inspector"));
    m_grafico->definirBalao([this](qsizetype i) { return linhasBalao(i); });
    // The index counts into m_meses, the same list the curves were built from. Anything outside it
    // is ignored.
    connect(m_grafico, &GraficoMeses::mesClicado, this, [this](qsizetype i) {
        if (i >= 0 && i < m_meses.size())
            selecionarMes(m_meses.at(i), m_meses, m_navegacao);
    });
    m_pilha->addWidget(m_grafico);

    auto* molduraTexto = new QWidget(area);
    auto* centroTexto = new QVBoxLayout(molduraTexto);
    m_texto = new TextoCartao(QString(), Tipo::base(), TextoCartao::Tom::secundario, false, molduraTexto);
    m_texto->setAlignment(Qt::AlignCenter);
    centroTexto->addWidget(m_texto);
    m_pilha->addWidget(molduraTexto);
    conteudo()->addWidget(area);

    auto* legenda = new QHBoxLayout;
    legenda->setSpacing(18);
    legenda->addWidget(new LegendaEvolucao(estilo, this));
    legenda->addStretch(1);
    m_veioMenos = new TextoCartao(QString(), Tipo::legenda(), TextoCartao::Tom::secundario, false, this);
    legenda->addWidget(m_veioMenos);
    conteudo()->addLayout(legenda);

    m_notaCusto = new TextoCartao(QString(), Tipo::legenda(), TextoCartao::Tom::secundario, true, this);
    conteudo()->addWidget(m_notaCusto);
    m_notaReavaliacao = new TextoCartao(QString(), Tipo::legenda(), TextoCartao::Tom::secundario, true, this);
    conteudo()->addWidget(m_notaReavaliacao);

    // Each of these signals asks for a redraw through m_redesenho instead of calling renderizar
    // directly.
    for (auto sinal : { &PatrimonioDados::mesesMudou, &PatrimonioDados::carregandoMudou,
             &PatrimonioDados::falhouMudou, &PatrimonioDados::periodoMudou })
        connect(&m_dados, sinal, this, [this] { m_redesenho.pedir(); });
    // A change of context moves just the selection mark, so it skips renderizar and leaves curves
    // and notes alone.
    connect(&m_navegacao, &NavegacaoJanela::contextoMudou, this, &CartaoEvolucao::marcarSelecionado);
    // This first render has to come last, because renderizar uses the stack, the chart and all the
    // note labels without null checks.
    renderizar();
}

// The spinner needs both no months and a load under way, so a reload with months already present
// keeps the chart. For example, area(0, true) gives progresso, area(1, true) gives texto and
// area(2, true) gives grafico.
CartaoEvolucao::Area CartaoEvolucao::area(qsizetype meses, bool carregando)
{
    if (meses == 0 && carregando)
        return Area::progresso;
    if (meses >= 2)
        return Area::grafico;
    return Area::texto;
}

QString CartaoEvolucao::textoArea(bool falhou)
{
    return falhou ? QStringLiteral("Couldn’t load the chart.") : QStringLiteral("Not enough history yet.");
}

QString CartaoEvolucao::textoVeioMenos(qsizetype meses)
{
    return QStringLiteral("Showing the %1 months available.").arg(meses);
}

QString CartaoEvolucao::notaCusto(const Rentabilidade::Mes& mes)
{
    return QStringLiteral("Through %1, stocks, REITs and ETFs are shown at cost (no price history yet), with no monthly return.")
        .arg(MesesPatrimonio::rotuloMes(mes.chave));
}

// The hidden form replaces the whole amount, sign included, so the text doesn't show whether the
// change was up or down. Otherwise zero and gains get an explicit plus.
QString CartaoEvolucao::notaReavaliacao(const Rentabilidade::Mes& mes, bool oculto)
{
    const double v = mes.reavaliacao;
    const QString valor = oculto ? QStringLiteral("R$ •••")
                                 : (v >= 0 ? QStringLiteral("+") : QString()) + Formato::dinheiro(v, false, false);
    // Both texts go in through a single arg call, which substitutes them in one pass, so a percent
    // sign in one can't be taken for a placeholder.
    return QStringLiteral("In %1, fixed income and funds go from cost to their current value. That change (%2) isn’t counted as the month’s return.")
        .arg(MesesPatrimonio::rotuloMes(mes.chave), valor);
}

// linhasBalao styles these texts by position, so their order is fixed: date, net worth, invested,
// then the return when the month has one. oculto masks the two amounts but isn't applied to the
// return, which is a percentage.
QStringList CartaoEvolucao::balao(const Rentabilidade::Mes& mes, bool oculto)
{
    QStringList linhas { Formato::ptBR().toString(mes.chave.data().date(), QStringLiteral("MMMM 'de' yyyy")),
        QStringLiteral("Net worth ") + Formato::dinheiro(mes.patrimonio, false, oculto),
        QStringLiteral("Invested ") + Formato::dinheiro(mes.aplicado, false, oculto) };
    if (mes.retorno)
        linhas.append(Formato::percentualSeta(*mes.retorno, 2));
    return linhas;
}

QString CartaoEvolucao::rotuloAcessivel()
{
    return QStringLiteral("Net worth and invested, by month");
}

// The empty check guards first() and last(), which need at least one element. With net worth going
// from 100 to 150 and 120 invested in the last month, the text reads from 100 to 150, invested
// 120, each formatted as money.
QString CartaoEvolucao::resumoAcessivel(const QList<Rentabilidade::Mes>& meses, bool oculto)
{
    if (meses.isEmpty())
        return QString();
    return QStringLiteral("from %1 to %2; invested %3")
        .arg(Formato::dinheiro(meses.first().patrimonio, false, oculto),
            Formato::dinheiro(meses.last().patrimonio, false, oculto),
            Formato::dinheiro(meses.last().aplicado, false, oculto));
}

QList<GraficoMeses::LinhaBalao> CartaoEvolucao::linhasBalao(qsizetype indice) const
{
    if (indice < 0 || indice >= m_meses.size())
        return {};
    const Rentabilidade::Mes& mes = m_meses.at(indice);
    const QStringList textos = balao(mes, Privacidade::ativo());
    QList<GraficoMeses::LinhaBalao> linhas {
        { textos.at(0), Tipo::legenda(), std::nullopt },
        { textos.at(1), Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold), CarteiraTheme::tinta() },
        { textos.at(2), Tipo::rotulo(), std::nullopt },
    };
    // balao adds a fourth text exactly when mes.retorno has a value, so the size check also makes
    // the dereference below valid.
    if (textos.size() > 3)
        linhas.append({ textos.at(3), Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold),
            CarteiraTheme::corDe(*mes.retorno, false) });
    return linhas;
}

// Also runs when nothing relevant changed, so the costly part, the curves, is guarded on its own
// while texts and visibility are set again each time.
void CartaoEvolucao::renderizar()
{
    const QList<Rentabilidade::Mes>& meses = m_dados.meses();
    const bool oculto = Privacidade::ativo();
    m_area = area(meses.size(), m_dados.carregando());
    switch (m_area) {
    case Area::progresso:
        m_pilha->setCurrentIndex(0);
        break;
    case Area::grafico: {
        // m_meses changes in this branch alone. While the spinner or the text is up it keeps the
        // months charted before, which still match the curves in the hidden chart.
        if (meses != m_meses || m_grafico->curvas().isEmpty()) {
            m_meses = meses;
            const EstiloEvolucao estilo = EstiloEvolucao::cartao();
            // Net worth is a thick line with a filled area under it; invested is a thinner dashed
            // line without fill.
            CurvaMeses patrimonio { QStringLiteral("patrimonio"), {}, std::nullopt, estilo.linha, 3, {}, estilo.area };
            CurvaMeses aplicado { QStringLiteral("aplicado"), {}, estilo.aplicado, {}, 1.5, { 4, 4 }, {} };
            QList<Rentabilidade::ChaveMes> chaves;
            for (const Rentabilidade::Mes& m : meses) {
                patrimonio.pontos.append({ m.chave, m.patrimonio });
                aplicado.pontos.append({ m.chave, m.aplicado });
                chaves.append(m.chave);
            }
            m_grafico->definir({ patrimonio, aplicado }, chaves, meses.size());
        }
        // Set outside the guard above because the summary also depends on privacy, which can
        // change while the months stay equal.
        m_grafico->setAccessibleDescription(resumoAcessivel(m_meses, oculto));
        // Has to follow the update of m_meses, where the selected month is looked up.
        marcarSelecionado();
        m_pilha->setCurrentIndex(1);
        break;
    }
    case Area::texto:
        m_texto->setText(textoArea(m_dados.falhou()));
        m_pilha->setCurrentIndex(2);
        break;
    }

    const bool menos = m_dados.veioMenos();
    // The notes don't depend on the page chosen above. Each one is emptied and hidden when its
    // condition doesn't hold, so no stale text stays in the label.
    m_veioMenos->setText(menos ? textoVeioMenos(meses.size()) : QString());
    definirVisivel(m_veioMenos, menos);
    const std::optional<Rentabilidade::Mes> custo = m_dados.ultimoPeloCusto();
    m_notaCusto->setText(custo ? notaCusto(*custo) : QString());
    definirVisivel(m_notaCusto, custo.has_value());
    const std::optional<Rentabilidade::Mes> reavaliado = m_dados.mesReavaliado();
    m_notaReavaliacao->setText(reavaliado ? notaReavaliacao(*reavaliado, oculto) : QString());
    definirVisivel(m_notaReavaliacao, reavaliado.has_value());
}

// Turns the index found in m_meses into the month's key before handing it to the chart. With no
// match it passes nullopt, which leaves no month selected.
void CartaoEvolucao::marcarSelecionado()
{
    const std::optional<qsizetype> i = SelecaoMes::selecionado(m_meses, m_navegacao.contexto());
    m_grafico->definirSelecionado(i ? std::optional(m_meses.at(*i).chave) : std::nullopt);
}
