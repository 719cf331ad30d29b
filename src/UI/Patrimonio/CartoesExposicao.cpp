/*
 * Fills three cards about what the portfolio is exposed to: fixed income by index, use of the FGC
 * guarantee by institution, and concentration in the largest positions. Each constructor calls
 * definir() with no data, so a card shows its empty state until a composition arrives. Every
 * definir() returns early when nothing changed; otherwise it empties the card and builds it again
 * from the shared title and either a note or the figures. The figures and alert flags come ready
 * in the data; the code here formats them, picks colours and supplies fallbacks for missing
 * values.
 */
#include "Patrimonio/CartoesExposicao.h"

#include "Componentes/Acessivel.h"
#include "Componentes/BarraCapsula.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Patrimonio/LinhaComposicao.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The title every small composition card starts with, 8 points above its body.
void tituloExposicao(Cartao& cartao, const QString& titulo)
{
    auto* t = new TextoCartao(titulo, Tipo::tituloCartao(), TextoCartao::Tom::primario, false, &cartao);
    // The heading role lets screen readers move from card to card by title.
    Acessivel::definirPapel(t, QAccessible::Heading);
    cartao.conteudo()->addWidget(t);
    cartao.conteudo()->addSpacing(8);
}

TextoCartao* notaExposicao(Cartao& cartao, const QString& texto)
{
    auto* l = new TextoCartao(texto, Tipo::rotulo(), TextoCartao::Tom::secundario, true, &cartao);
    cartao.conteudo()->addWidget(l);
    return l;
}

} // namespace

// Indexers.

CartaoIndexadores::CartaoIndexadores(QWidget* pai) : Cartao(20, pai)
{
    definir(std::nullopt);
}

void CartaoIndexadores::definir(const std::optional<ComposicaoCarteira::Indexadores>& indexadores)
{
    // Setting the same data again leaves the existing rows alone, so pointers kept in m_linhas
    // stay usable.
    if (m_mostrados && *m_mostrados == indexadores)
        return;
    m_mostrados = indexadores;
    esvaziar(conteudo());
    // The list points at rows of the content just emptied, so both are cleared together, before
    // the early return for an empty portfolio.
    m_linhas.clear();
    tituloExposicao(*this, QStringLiteral("Fixed income by index"));
    if (!indexadores || indexadores->itens.isEmpty()) {
        notaExposicao(*this, QStringLiteral("No fixed income in the portfolio."));
        return;
    }
    for (const ComposicaoCarteira::Indexadores::Item& i : indexadores->itens) {
        // A missing share leaves the complement out altogether instead of showing 0%.
        std::optional<QString> complemento;
        if (i.pct)
            complemento = Formato::percentual(*i.pct, 0, false);
        auto* l = new LinhaComposicao(
            i.nome, Formato::dinheiro(i.valor, false, Privacidade::ativo()), complemento, std::nullopt, nullptr, this);
        conteudo()->addWidget(l);
        m_linhas.append(l);
    }
}

// FGC.

CartaoFGC::CartaoFGC(QWidget* pai) : Cartao(20, pai)
{
    definir(std::nullopt);
}

CorAdaptativa CartaoFGC::cor(const std::optional<QString>& alerta)
{
    // Only these two values raise a colour. A missing alert, or a text not known here, falls
    // through to the gain colour.
    if (alerta == u"acima")
        return CarteiraTheme::perda();
    if (alerta == u"perto")
        return CarteiraTheme::alerta();
    return CarteiraTheme::ganho();
}

double CartaoFGC::fracao(std::optional<double> uso)
{
    // The bar needs a fraction from 0 to 1. Missing, NaN, infinite, zero and negative usage all
    // give an empty bar, while 1.2 gives a full one.
    if (!uso || !std::isfinite(*uso) || *uso <= 0)
        return 0;
    return std::min(*uso, 1.0);
}

QString CartaoFGC::rodape(const ComposicaoCarteira::FGC& fgc)
{
    // Takes the usage of the first institution in the order received; nothing is sorted here.
    // Unlike the bar, the text is not capped: 0.423 reads as 42.3 percent and 1.2 as 120.
    const double uso = fgc.instituicoes.isEmpty() ? 0 : fgc.instituicoes.first().uso.value_or(0);
    // Passing all four strings to a single arg() call replaces the markers in one pass, so percent
    // signs inside the inserted values cannot be taken for further markers. Without a limit in the
    // data, 250000 is used.
    return QStringLiteral("%1 of %2 per institution · alert at %3 and %4")
        .arg(Formato::percentual(uso * 100, 1, false), Formato::dinheiroCompacto(fgc.limite.value_or(250000), false),
            Formato::percentual(80, 0, false), Formato::percentual(100, 0, false));
}

QString CartaoFGC::acimaDoTeto()
{
    return QStringLiteral("Covered total above the FGC’s R$ 1 million ceiling.");
}

void CartaoFGC::definir(const std::optional<ComposicaoCarteira::FGC>& fgc)
{
    if (m_mostrado && *m_mostrado == fgc)
        return;
    m_mostrado = fgc;
    esvaziar(conteudo());
    m_linhas.clear();
    // Both labels are created only when there are institutions, and m_teto only above the ceiling,
    // so they have to be null on the other paths.
    m_rodape = nullptr;
    m_teto = nullptr;
    tituloExposicao(*this, QStringLiteral("FGC guarantee"));
    if (!fgc || fgc->instituicoes.isEmpty()) {
        notaExposicao(*this, QStringLiteral("No CDB, LCI, LCA or other bonds covered by the FGC."));
        return;
    }
    const bool oculto = Privacidade::ativo();
    for (const ComposicaoCarteira::FGC::Instituicao& i : fgc->instituicoes) {
        auto* l = new LinhaComposicao(
            i.instituicao, Formato::dinheiro(i.valor, false, oculto), std::nullopt, std::nullopt, nullptr, this);
        conteudo()->addWidget(l);
        m_linhas.append(l);
        // The colour follows the alert sent with the data, not the length of the bar; the two are
        // not checked against each other.
        auto* barra = new BarraCapsula(8, cor(i.alerta), this);
        barra->definir({ fracao(i.uso), 4, false });
        conteudo()->addWidget(barra);
        conteudo()->addSpacing(6);
    }
    m_rodape = new TextoCartao(rodape(*fgc), Tipo::legenda(), TextoCartao::Tom::secundario, true, this);
    conteudo()->addWidget(m_rodape);
    // The ceiling is a separate flag on the whole portfolio, and a missing flag counts as not
    // exceeded.
    if (fgc->acima_teto_global.value_or(false)) {
        conteudo()->addSpacing(4);
        m_teto = new TextoCartao(acimaDoTeto(), Tipo::legenda(), CarteiraTheme::alerta(), true, this);
        conteudo()->addWidget(m_teto);
    }
}

// Concentration.

CartaoConcentracao::CartaoConcentracao(QWidget* pai) : Cartao(20, pai)
{
    definir(std::nullopt);
}

CartaoConcentracao::Modelo CartaoConcentracao::modelo(const std::optional<ComposicaoCarteira::Concentracao>& c)
{
    Modelo m;
    if (!c || c->itens.isEmpty()) {
        m.mensagem = QStringLiteral("Not enough history yet.");
        return m;
    }
    m.soma = Formato::percentual(c->soma_pct.value_or(0), 1, false);
    const QString limiar = Formato::percentual(c->limiar_pct.value_or(20), 0, false);
    // Whether there is an alert is read from the data, not worked out by comparing weights with
    // the threshold. With the alert on and a threshold of 20, the text names the first item as the
    // one above 20%; otherwise it says that none is. A missing threshold counts as 20.
    m.alerta = c->alerta.value_or(false);
    m.limiar = m.alerta
        ? QStringLiteral("the 5 largest add up to · %1 above %2").arg(c->itens.first().ticker, limiar)
        : QStringLiteral("the 5 largest add up to · none above %1").arg(limiar);
    QStringList posicoes;
    // Every item received is listed, in the order given, as ticker and weight with one decimal.
    for (const ComposicaoCarteira::Concentracao::Item& i : c->itens)
        posicoes.append(i.ticker + u' ' + Formato::numero(i.peso, 1));
    m.posicoes = posicoes.join(QStringLiteral(" · "));
    return m;
}

void CartaoConcentracao::definir(const std::optional<ComposicaoCarteira::Concentracao>& concentracao)
{
    // The comparison is made on the formatted model, so a change too small to alter any text
    // causes no rebuild.
    const Modelo m = modelo(concentracao);
    if (m_feito && m == m_mostrado)
        return;
    m_feito = true;
    m_mostrado = m;
    esvaziar(conteudo());
    tituloExposicao(*this, QStringLiteral("Concentration"));
    if (m.mensagem) {
        notaExposicao(*this, *m.mensagem);
        return;
    }
    conteudo()->addWidget(new TextoCartao(
        m.soma, Tipo::fonte(Tipo::Estilo::secao, Tipo::Peso::bold), TextoCartao::Tom::primario, false, this));
    // The warning uses a theme colour and the normal text a tone. These are different argument
    // types, so each case has its own constructor call.
    if (m.alerta)
        conteudo()->addWidget(new TextoCartao(m.limiar, Tipo::rotulo(), CarteiraTheme::alerta(), true, this));
    else
        conteudo()->addWidget(new TextoCartao(m.limiar, Tipo::rotulo(), TextoCartao::Tom::secundario, true, this));
    conteudo()->addSpacing(6);
    conteudo()->addWidget(new TextoCartao(m.posicoes, Tipo::legenda(), TextoCartao::Tom::secundario, true, this));
}
