/*
 * Turns the portfolio and its income into the texts of the header stage and lays them out as a
 * large amount, badges, a day line and four key numbers. A portfolio or income signal asks
 * m_redesenho for a redraw; atualizar() then has textos() compute a full set of texts, compares it
 * with the set on screen and passes it to the widgets if it differs. The arrangement places the
 * numbers beside or under the amount according to the width that larguraCompacta() reports, and
 * definirCompactos() lays them out again when that choice changes.
 */
#include "Resumo/PalcoResumo.h"

#include "Calculos/Resumo.h"
#include "Componentes/FitaPalco.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/LinhaOuColuna.h"
#include "Componentes/Palco.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int espacoPrincipal = 40;
constexpr int espacoEmpilhado = 22;
// The compact gap is used both in larguraCompacta() and in the layout built by definirCompactos().
// The two must agree, or the row would be chosen for a width its numbers do not fit.
constexpr int espacoNumerosCompactos = 24;
constexpr int espacoNumerosAmplos = 28;
constexpr int espacoLinhasNumeros = 14;

QFont fonteInteiro()
{
    QFont f = Tipo::protagonista();
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.8);
    return f;
}

} // namespace

ValorProtagonista::ValorProtagonista(QWidget* pai) : QWidget(pai)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

std::pair<QString, QString> ValorProtagonista::partes(const QString& texto)
{
    // The comma stays with the second part, so "R$ 1.234,56" gives "R$ 1.234" and ",56", and
    // joining the parts gives back the text. Without a comma the second part is empty.
    const qsizetype virgula = texto.lastIndexOf(QLatin1Char(','));
    if (virgula < 0)
        return { texto, {} };
    return { texto.left(virgula), texto.mid(virgula) };
}

void ValorProtagonista::definir(const QString& texto, const QString& acessivel)
{
    const auto [inteiro, centavos] = partes(texto);
    m_inteiro.definir(inteiro, fonteInteiro());
    m_centavos.definir(centavos, Tipo::fonte(Tipo::Estilo::titulo));
    setAccessibleName(acessivel);
    // The size policy is fixed, so the layout has to be told that the hint changed. The repaint is
    // asked for separately, since a new amount can have the same size.
    updateGeometry();
    update();
}

QSize ValorProtagonista::sizeHint() const
{
    const double largura = m_inteiro.larguraNatural() + m_centavos.larguraNatural();
    // The cents are lowered by the difference in ascent so that both baselines meet, and their
    // bottom edge may then pass that of the whole part. With ascents of 40 and 20 and cents 26
    // high, they end at 46; a whole part 50 high still sets the height. paintEvent() uses the same
    // offset.
    const double baixoCentavos = m_inteiro.ascendente() - m_centavos.ascendente() + m_centavos.altura();
    return { int(std::ceil(largura)), int(std::ceil(std::max(m_inteiro.altura(), baixoCentavos))) };
}

void ValorProtagonista::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_inteiro.desenhar(p, QPointF(0, 0), CarteiraTheme::palcoProtagonista());
    if (!m_centavos.texto().isEmpty())
        m_centavos.desenhar(p,
            QPointF(m_inteiro.larguraNatural(), m_inteiro.ascendente() - m_centavos.ascendente()),
            PrimeiroPlano::comOpacidade(CarteiraTheme::palcoTinta(), 0.6));
}

QString PalcoResumo::textoSeloDia(const ResumoDia::Dia& dia, const QString& sufixo, bool oculto)
{
    const double g = dia.resultado != 0 ? dia.resultado : dia.pct;
    QString seta;
    if (g > 0)
        seta = QStringLiteral("▲ ");
    else if (g < 0)
        seta = QStringLiteral("▼ ");
    // Both figures are written without a sign, so the arrow alone gives the direction in the text:
    // a result of -120 with -0.85% reads "▼ R$ 120 · 0,85%" and the suffix. With both at zero
    // there is no arrow. Hiding values masks the money and keeps the percentage.
    return seta + Formato::dinheiro(std::abs(dia.resultado), false, oculto) + QStringLiteral(" · ")
        + Formato::percentual(std::abs(dia.pct), 2, false) + QLatin1Char(' ') + sufixo;
}

PalcoResumo::Textos PalcoResumo::textos(const CarteiraResposta& carteira, const ProventosResposta& proventos,
    const QDateTime& agora, const QDateTime& agoraRotulo, bool oculto)
{
    Textos t;
    const double patrimonio = Resumo::patrimonio(carteira);
    const double aplicado = Resumo::aplicado(carteira);
    const double lucro = patrimonio - aplicado;
    const std::optional<ResumoDia::Dia> dia = ResumoDia::dia(carteira);
    const RotuloDia rotulo(carteira.cotacoes, agoraRotulo);

    t.patrimonio = Formato::dinheiro(patrimonio, !oculto, oculto);
    t.patrimonioAcessivel = Formato::dinheiro(patrimonio, true, oculto);
    // Without a day's result the badge and the day line stay unset, and atualizar() hides them.
    // The line also needs a known state from the label.
    if (dia) {
        t.seloDia = textoSeloDia(*dia, rotulo.sufixo(), oculto);
        t.valorDia = dia->resultado;
        if (rotulo.estado)
            t.linhaDia = rotulo.linha();
    }
    // Guards the division: with nothing invested there is no badge. For 10000 invested and a net
    // worth of 11250 the gain is 1250, or 12.5%. A loss gives the same wording, its sign kept in
    // valorValorizacao.
    if (aplicado > 0) {
        t.seloValorizacao = QStringLiteral("Appreciation ")
            + Formato::percentual(std::abs(lucro / aplicado * 100), 1, false);
        t.valorValorizacao = lucro;
    }
    t.aplicado = Formato::dinheiro(aplicado, false, oculto);
    // The plus is added by hand, also for zero, while a loss takes its sign from the money format.
    // A hidden amount gets no plus.
    t.valorizacao = oculto
        ? Formato::dinheiro(lucro, false, true)
        : (lucro >= 0 ? QStringLiteral("+") : QString()) + Formato::dinheiro(lucro, false, false);
    t.sinalValorizacao = lucro;
    t.renda = Formato::dinheiro(Resumo::recebido12m(proventos, agora), false, oculto);
    t.ativos = QString::number(carteira.ativos.size());
    return t;
}

PalcoResumo::PalcoResumo(
    CarteiraStore& store, const AjustesDesktop& desktop, SinaisPalco sinais, QWidget* pai)
    : QWidget(pai), m_store(store)
{
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    m_palco = new Palco(QStringLiteral("resumo"), Palco::paddingAmplo(), desktop, sinais, this);
    externo->addWidget(m_palco);

    auto* area = new QWidget(m_palco->areaConteudo());
    // Growing with the stage keeps the stacked numbers inside it: the
    // stage's column would otherwise hold it to the row's height.
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_arranjo = new LinhaOuColuna({ espacoPrincipal, espacoEmpilhado, Qt::AlignBottom, -1 }, area);
    m_palco->conteudo()->addWidget(area);

    // The amount, its badges and the day line.
    auto* principal = new QWidget(area);
    principal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* coluna = new QVBoxLayout(principal);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    auto* rotulo = new QLabel(QStringLiteral("Net worth"), principal);
    rotulo->setFont(Tipo::base());
    rotulo->setForegroundRole(QPalette::PlaceholderText);
    coluna->addWidget(rotulo);
    m_valor = new ValorProtagonista(principal);
    m_valor->setObjectName(QStringLiteral("carteira.resumo.patrimonio"));
    coluna->addWidget(m_valor);
    m_selos = new QWidget(principal);
    auto* linhaSelos = new QHBoxLayout(m_selos);
    linhaSelos->setContentsMargins(0, 8, 0, 0);
    linhaSelos->setSpacing(8);
    m_seloDia = new SeloPalco(QString(), 0, m_selos);
    m_seloDia->setObjectName(QStringLiteral("carteira.resumo.seloDia"));
    m_seloValorizacao = new SeloPalco(QString(), 0, m_selos);
    m_seloValorizacao->setObjectName(QStringLiteral("carteira.resumo.seloValorizacao"));
    linhaSelos->addWidget(m_seloDia);
    linhaSelos->addWidget(m_seloValorizacao);
    linhaSelos->addStretch(1);
    coluna->addWidget(m_selos);
    m_linhaDia = new QLabel(principal);
    m_linhaDia->setObjectName(QStringLiteral("carteira.resumo.linhaDia"));
    m_linhaDia->setTextFormat(Qt::PlainText);
    m_linhaDia->setFont(Tipo::rotulo());
    m_linhaDia->setContentsMargins(0, 2, 0, 0);
    QPalette p = m_linhaDia->palette();
    p.setColor(QPalette::WindowText, PrimeiroPlano::comOpacidade(CarteiraTheme::palcoTinta(), 0.7));
    m_linhaDia->setPalette(p);
    coluna->addWidget(m_linhaDia);
    m_arranjo->addWidget(principal);

    // The key numbers; the room the ribbon takes stays clear at their end.
    m_blocoNumeros = new QWidget(area);
    m_blocoNumeros->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The order matters: atualizar() fills these by position, 0 to 3.
    for (const QString& r : { QStringLiteral("Invested"), QStringLiteral("Appreciation"),
             QStringLiteral("Income in 12 months"), QStringLiteral("Assets") })
        m_numeros.append(new NumeroPalco(r, QString(), std::nullopt, std::nullopt, nullptr, m_blocoNumeros));
    // The block needs a layout from the start, as the callback set below acts on a change of
    // arrangement.
    definirCompactos(true);
    m_arranjo->addWidget(m_blocoNumeros);
    // Item 0 is the amount, added first, and asks for its own hint; the numbers ask for their
    // width on a single line.
    m_arranjo->definirLarguraEmLinha(
        [this](int i) { return i == 0 ? m_arranjo->itemAt(0)->sizeHint().width() : larguraCompacta(); });
    m_arranjo->definirAoMudar([this](bool emLinha) { definirCompactos(emLinha); });

    for (auto sinal : { &CarteiraStore::carteiraMudou, &CarteiraStore::proventosMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    atualizar();
}

bool PalcoResumo::numerosAoLado() const
{
    return m_arranjo->emLinha();
}

int PalcoResumo::larguraCompacta() const
{
    // The width on one line is the ribbon's reserve, the four hints and three gaps: with a reserve
    // of 60 and hints of 90, 100, 120 and 50 it is 60 + 360 + 72 = 492. It uses the compact gap
    // even while the numbers are stacked, so the answer does not depend on the current
    // arrangement.
    int largura = int(std::ceil(PalcoFita::reservaResumo()));
    for (int i = 0; i < m_numeros.size(); ++i)
        largura += m_numeros.at(i)->sizeHint().width() + (i > 0 ? espacoNumerosCompactos : 0);
    return largura;
}

void PalcoResumo::definirCompactos(bool compactos)
{
    // At their ideal sizes, each whole: under the amount, on a narrow stage,
    // they go on to a second line rather than being cut.
    delete m_blocoNumeros->layout();
    // The old layout had to go first, because a widget that has a layout does not accept another.
    // Deleting it leaves the numbers alive as children of the block, ready to be added again.
    auto* fluxo = new FluxoLayout(
        compactos ? espacoNumerosCompactos : espacoNumerosAmplos, espacoLinhasNumeros, m_blocoNumeros);
    fluxo->setContentsMargins(0, 0, int(std::ceil(PalcoFita::reservaResumo())), 0);
    for (NumeroPalco* n : m_numeros)
        fluxo->addWidget(n);
}

void PalcoResumo::atualizar()
{
    const QDateTime agora = m_store.relogio()();
    const Textos t = textos(m_store.carteira(), m_store.proventos(), agora, agora, Privacidade::ativo());
    // Unchanged texts cost no layout work. The second test lets the first call through while the
    // amount is still empty.
    if (t == m_textos && !m_valor->inteiro().isEmpty())
        return;
    m_textos = t;
    m_valor->definir(t.patrimonio, t.patrimonioAcessivel);
    m_seloDia->definir(t.seloDia.value_or(QString()), t.valorDia);
    definirVisivel(m_seloDia, t.seloDia.has_value());
    m_seloValorizacao->definir(t.seloValorizacao.value_or(QString()), t.valorValorizacao);
    definirVisivel(m_seloValorizacao, t.seloValorizacao.has_value());
    // With both badges gone their row is hidden too, so its top margin takes no room.
    definirVisivel(m_selos, t.seloDia || t.seloValorizacao);
    m_linhaDia->setText(t.linhaDia.value_or(QString()));
    definirVisivel(m_linhaDia, t.linhaDia.has_value());
    m_numeros.at(0)->definir(t.aplicado, std::nullopt);
    m_numeros.at(1)->definir(t.valorizacao, t.sinalValorizacao);
    m_numeros.at(2)->definir(t.renda, std::nullopt);
    m_numeros.at(3)->definir(t.ativos, std::nullopt);
    // New texts have new widths, which can change whether the numbers still fit beside the amount.
    m_arranjo->invalidate();
}
