/*
 * Turns the composition's liquidity and maturity blocks into cards. The static functions work out
 * texts, shares and colours from their arguments alone, and the two definir methods draw the
 * result. Each definir compares its new input with what is on screen and, only when it differs,
 * empties the layout and builds the widgets anew. Both constructors call definir with no data, so
 * a card has content before the first load arrives.
 */
#include "Patrimonio/CartoesLiquidez.h"

#include "Componentes/ColunasProporcionais.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraCapsula.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/LinhaComposicao.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

CorAdaptativa corDeClasseLiquidez(const QString& classe)
{
    // A class has a single colour, so both halves of the pair get the same one.
    const QColor c = CarteiraTheme::corDaClasse(classe);
    return { c, c };
}

} // namespace

CartoesLiquidez::CartoesLiquidez(QWidget* pai) : QWidget(pai)
{
    // The layout has to be in place before the first definir, which empties and fills layout().
    new ColunasProporcionais({ 1, 1, 1 }, 600, this);
    definir(std::nullopt, std::nullopt);
}

QString CartoesLiquidez::dataVencimento(const QString& data)
{
    const std::optional<QDateTime> dia = Formato::dataISO(data);
    if (!dia)
        return data;
    // Against the distant past the year is always written.
    return Formato::diaMes(*dia, QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
}

// Either sign is enough: the issuer's whole name, or a type that begins with "Tesouro", both in
// any letter case. A missing issuer or type is compared as empty text and matches neither; an
// asset without a fixed-income block is ruled out first.
bool CartoesLiquidez::resgateRapido(const Ativo& ativo)
{
    if (!ativo.rf)
        return false;
    return ativo.rf->emissor.value_or(QString()).compare(u"Tesouro Nacional", Qt::CaseInsensitive) == 0
        || ativo.rf->tipo.value_or(QString()).startsWith(u"Tesouro", Qt::CaseInsensitive);
}

// Takes the first item in list order whose ticker is not in the set. No dates are compared here,
// so it is the earliest maturity only when the items come sorted by date.
std::optional<QString> CartoesLiquidez::proximoVencimento(
    const std::optional<ComposicaoCarteira::Vencimentos>& v, const QSet<QString>& rapidos)
{
    if (!v)
        return std::nullopt;
    for (const ComposicaoCarteira::Vencimentos::Item& i : v->itens)
        if (!rapidos.contains(i.ticker))
            return i.nome.value_or(i.ticker) + QStringLiteral(", ") + dataVencimento(i.data);
    return std::nullopt;
}

// Gives three models in a fixed order, even without data. The privacy flag is an argument and goes
// into the amount's text, so definir can compare finished models.
QList<CartoesLiquidez::Modelo> CartoesLiquidez::modelos(const std::optional<ComposicaoCarteira::Liquidez>& liquidez,
    const std::optional<ComposicaoCarteira::Vencimentos>& vencimentos, bool oculto, const QSet<QString>& rapidos)
{
    struct Balde {
        QString titulo;
        std::optional<ComposicaoCarteira::Faixa> faixa;
        CorAdaptativa cor;
        std::optional<QString> detalhe;
    };
    // A missing liquidity block and a missing band both end up as an empty band. The second card's
    // detail may also be empty, when each maturity belongs to a quick-redemption ticker or there
    // are none.
    const QList<Balde> baldes {
        { QStringLiteral("Quick redemption · up to 2 days"), liquidez ? liquidez->rapido : std::nullopt,
            CarteiraTheme::acaoTexto(), QStringLiteral("stocks, Treasury and daily liquidity") },
        { QStringLiteral("Until maturity"), liquidez ? liquidez->vencimento : std::nullopt,
            corDeClasseLiquidez(QStringLiteral("Renda Fixa")), proximoVencimento(vencimentos, rapidos) },
        { QStringLiteral("Funds and others"), liquidez ? liquidez->depende : std::nullopt,
            corDeClasseLiquidez(QStringLiteral("Fundos")), std::nullopt },
    };
    QList<Modelo> saida;
    for (const Balde& b : baldes) {
        Modelo m;
        m.titulo = b.titulo;
        m.cor = b.cor;
        const double valor = b.faixa ? b.faixa->valor : 0;
        const double pct = b.faixa ? b.faixa->pct.value_or(0) : 0;
        // The amount alone decides: zero, a negative number or NaN gives the dash card, whatever
        // the percentage says.
        m.temValor = valor > 0;
        if (m.temValor) {
            m.valor = Formato::dinheiro(valor, false, oculto);
            const QString parte = Formato::percentual(pct, 1, false);
            m.linha = b.detalhe ? QString(parte + QStringLiteral(" · ") + *b.detalhe) : QString(parte + QStringLiteral(" of the portfolio"));
            // The bar's share stays within 0 and 1: 12.5 gives 0.125, 130 gives 1, and a negative
            // or non-finite percentage gives 0. The text beside it keeps the percentage uncapped.
            m.fracao = std::isfinite(pct) && pct > 0 ? std::min(pct, 100.0) / 100 : 0;
        } else {
            m.valor = QStringLiteral("—");
            m.linha = QStringLiteral("Nothing in this range");
        }
        saida.append(m);
    }
    return saida;
}

void CartoesLiquidez::definir(const std::optional<ComposicaoCarteira::Liquidez>& liquidez,
    const std::optional<ComposicaoCarteira::Vencimentos>& vencimentos, const QSet<QString>& rapidos)
{
    const QList<Modelo> ms = modelos(liquidez, vencimentos, Privacidade::ativo(), rapidos);
    if (m_feito && ms == m_mostrados)
        return;
    m_feito = true;
    m_mostrados = ms;
    // The old cards go first, or the three new ones would be added after them.
    esvaziar(layout());
    for (const Modelo& m : ms) {
        auto* cartao = new Cartao(20, this);
        cartao->conteudo()->setSpacing(4);
        // The title and the line under the figure wrap: three cards side by
        // side leave each too little room for them on one line.
        cartao->conteudo()->addWidget(new TextoCartao(m.titulo, Tipo::rotulo(), TextoCartao::Tom::secundario, true, cartao));
        auto* valor = new TextoCartao(m.valor, Tipo::fonte(Tipo::Estilo::secao, Tipo::Peso::bold),
            m.temValor ? TextoCartao::Tom::primario : TextoCartao::Tom::secundario, false, cartao);
        cartao->conteudo()->addWidget(valor);
        cartao->conteudo()->addWidget(new TextoCartao(m.linha, Tipo::rotulo(), TextoCartao::Tom::secundario, true, cartao));
        if (m.temValor) {
            cartao->conteudo()->addSpacing(6);
            auto* barra = new BarraCapsula(6, m.cor, cartao);
            barra->definir({ m.fracao, 4, false });
            cartao->conteudo()->addWidget(barra);
        }
        // One name for the whole card, read as a sentence by assistive tools: "Funds and others,
        // —, Nothing in this range".
        cartao->setAccessibleName(m.titulo + QStringLiteral(", ") + m.valor + QStringLiteral(", ") + m.linha);
        layout()->addWidget(cartao);
    }
}

// The navigation is kept by reference and used on later clicks, so it must outlive the card.
CartaoVencimentos::CartaoVencimentos(NavegacaoJanela& navegacao, QWidget* pai)
    : Cartao(20, pai), m_navegacao(navegacao)
{
    definir(std::nullopt);
}

void CartaoVencimentos::definir(const std::optional<ComposicaoCarteira::Vencimentos>& vencimentos)
{
    // Two levels of optional: the outer one is empty until something has been drawn, the inner one
    // when what was drawn had no data. That lets the constructor's empty call through, while a
    // second empty call stops here.
    if (m_mostrados && *m_mostrados == vencimentos)
        return;
    m_mostrados = vencimentos;
    esvaziar(conteudo());
    // These pointers belong to the rows just removed; they are cleared before the early return
    // below, so linhas() is empty when there is nothing to list.
    m_linhas.clear();
    auto* titulo = new TextoCartao(QStringLiteral("Maturities"), Tipo::tituloCartao(), TextoCartao::Tom::primario, false, this);
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    conteudo()->addWidget(titulo);
    conteudo()->addSpacing(2);
    conteudo()->addWidget(
        new TextoCartao(QStringLiteral("next 12 months"), Tipo::rotulo(), TextoCartao::Tom::secundario, false, this));
    conteudo()->addSpacing(8);
    if (!vencimentos || vencimentos->itens.isEmpty()) {
        conteudo()->addWidget(new TextoCartao(QStringLiteral("Nothing matures in the next 12 months."), Tipo::rotulo(),
            TextoCartao::Tom::secundario, true, this));
        return;
    }
    const bool oculto = Privacidade::ativo();
    for (const ComposicaoCarteira::Vencimentos::Item& i : vencimentos->itens) {
        // The click handler runs long after this loop, when the item may be gone, so it holds its
        // own copy of the ticker.
        const QString ticker = i.ticker;
        auto* linha = new LinhaComposicao(i.nome.value_or(i.ticker), Formato::dinheiro(i.valor, false, oculto),
            std::nullopt, CartoesLiquidez::dataVencimento(i.data),
            [this, ticker] { m_navegacao.selecionar(ContextoInspector::ativo(ticker)); }, this);
        conteudo()->addWidget(linha);
        m_linhas.append(linha);
    }
}
