/*
 * Shows how much of the monthly exemption limit on stock sales has been used, followed by earlier
 * months. CargaIsentometro supplies the result; atual and linha turn its months into ready texts
 * and flags, and renderizar builds widgets from those. Loading is tied to visibility: showing the
 * card starts a load for the current key through preparar, and hiding it stops one still running.
 * Changes in the load or the store request a redraw, which empties the block and builds it anew
 * for one of four states: signed out, result, error or waiting.
 */
#include "Patrimonio/CartaoIsentometro.h"

#include "Base/Fuso.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraCapsula.h"
#include "Componentes/Divisores.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/NumeroApoio.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Patrimonio/CargaIsentometro.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shared by the real bar and the loading placeholder, so the two have the same thickness.
constexpr double alturaBarraIsencao = 7;

// An amount read against the limit: in whole reais, unless that would look
// like the limit itself (R$ 20.000,01 or R$ 19.999,60 read R$ 20.000 beside
// an exempt or a taxed month) or like nothing left (R$ 0,40): then with its
// cents.
bool precisaCentavos(double valor)
{
    // Amounts are compared in rounded cents, so floating-point noise around the limit doesn't
    // count as a difference. R$ 20.000,01 gives 2000001 against 2000000 and gets cents; exactly R$
    // 20.000 doesn't.
    const qint64 centavos = std::llround(valor * 100);
    const QString inteiro = Formato::dinheiro(valor, false, false);
    if (inteiro == Formato::dinheiro(CartaoIsentometro::limite, false, false))
        return centavos != std::llround(CartaoIsentometro::limite * 100);
    // R$ 0,40 is 40 cents but reads as zero in whole reais, so it gets cents. An amount of 0.001
    // rounds to 0 cents and stays a plain zero.
    return centavos != 0 && inteiro == Formato::dinheiro(0, false, false);
}

// When hidden, the cents flag stays off whatever the amount, so it gives no hint that the value is
// close to the limit or to zero.
QString dinheiroContraLimite(double valor, bool oculto)
{
    return Formato::dinheiro(valor, !oculto && precisaCentavos(valor), oculto);
}

// Fills both halves of the adaptive colour with the same accent, read at each call so that a new
// render picks up the current one.
CorAdaptativa corRealce()
{
    const QColor c = DovaTheme::accent();
    return { c, c };
}

// The loading placeholder: the shapes of the month's figure, its bar and
// what is left, drawn as redacted text.
class EsperaIsentometro final : public QWidget {
public:
    explicit EsperaIsentometro(QWidget* pai) : QWidget(pai)
    {
        setAccessibleName(QStringLiteral("Loading"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // This sum has to mirror the steps of y in paintEvent: text, gap of 10, bar, gap of 10,
        // text. With font heights of 30 and 16 it is 30 + 10 + 7 + 10 + 16 = 73. Rounding up keeps
        // a fractional height from cutting off the last shape.
        setFixedHeight(int(std::ceil(alturaTexto(Tipo::apoio()) + 10 + alturaBarraIsencao + 10 + alturaTexto(Tipo::base()))));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor forma = PrimeiroPlano::comOpacidade(PrimeiroPlano::primario(*this), 0.1);
        p.setBrush(forma);
        double y = 0;
        // The string is measured, not drawn: its width sets the length of the shape. The shape
        // takes 70% of the line height, with 15% left above and below, and y then moves past the
        // whole line plus the gap.
        const auto texto = [&](const QString& t, const QFont& f) {
            const QFontMetricsF fm(f);
            const QRectF r(0, y + fm.height() * 0.15, fm.horizontalAdvance(t), fm.height() * 0.7);
            p.drawRoundedRect(r, 4, 4);
            y += fm.height() + 10;
        };
        texto(QStringLiteral("R$ 12.345"), Tipo::apoio());
        p.setBrush(CarteiraTheme::controle().em(*this));
        p.drawRoundedRect(QRectF(0, y, width(), alturaBarraIsencao), alturaBarraIsencao / 2, alturaBarraIsencao / 2);
        y += alturaBarraIsencao + 10;
        // The lambda paints with whatever brush is set, so the text colour has to be put back
        // after the bar.
        p.setBrush(forma);
        texto(QStringLiteral("R$ 7.655 left this month"), Tipo::base());
    }

private:
    static double alturaTexto(const QFont& f) { return QFontMetricsF(f).height(); }
};

} // namespace

CartaoIsentometro::CartaoIsentometro(CarteiraStore& store, QWidget* pai) : Cartao(20, pai), m_store(store)
{
    m_carga = new CargaIsentometro(store, this);
    conteudo()->setSpacing(14);
    m_cabecalho = new CabecalhoSecao(QStringLiteral("Exemption tracker"),
        detalhe(m_store.modo(), m_store.relogio()()), std::nullopt, Tipo::tituloCartao(), this);
    conteudo()->addWidget(m_cabecalho);
    // What changes with the state lives in this inner block, which renderizar empties. The header
    // and footer stay outside it and survive each redraw.
    auto* bloco = new QWidget(this);
    m_bloco = new QVBoxLayout(bloco);
    m_bloco->setContentsMargins(0, 0, 0, 0);
    m_bloco->setSpacing(14);
    conteudo()->addWidget(bloco);
    conteudo()->addWidget(new TextoCartao(rodape(), Tipo::legenda(), TextoCartao::Tom::secundario, true, this));

    // Progress in the load calls for a redraw alone, while the store changes below also go to
    // m_chave.
    connect(m_carga, &CargaIsentometro::mudou, this, [this] { m_redesenho.pedir(); });
    for (auto sinal : { &CarteiraStore::modoMudou, &CarteiraStore::carteiraMudou, &CarteiraStore::atualizadoEmMudou })
        connect(&m_store, sinal, this, [this] {
            m_redesenho.pedir();
            m_chave.pedir();
        });
    // Draws the first state without starting a load; that waits for showEvent.
    renderizar();
}

// Stops the load before the members go, since the function given to m_tarefa captures this card.
CartaoIsentometro::~CartaoIsentometro()
{
    m_tarefa.parar();
}

// Gives the month beside the title, or nothing when signed out or when the clock's date can't be
// parsed. The first seven characters of the day key are the year and month, so 2024-03-14 becomes
// 2024-03, and adding -01 makes a full date to check.
std::optional<QString> CartaoIsentometro::detalhe(CarteiraStore::Modo modo, const QDateTime& agora)
{
    if (modo == CarteiraStore::Modo::semConta)
        return std::nullopt;
    const QString mes = Isentometro::chaveDia(agora).left(7);
    if (!Formato::dataISO(QString(mes + QStringLiteral("-01"))))
        return std::nullopt;
    return rotuloMes(mes);
}

// Takes a key such as 2024-03 and gives mar 2024. A key that doesn't parse or isn't seven
// characters long comes back unchanged, so the row still has a label.
QString CartaoIsentometro::rotuloMes(const QString& mes)
{
    const std::optional<QDateTime> dia = Formato::dataISO(QString(mes + QStringLiteral("-01")));
    if (!dia || mes.size() != 7)
        return mes;
    QString texto = Formato::ptBR().toString(Fuso::diaEm(*dia), QStringLiteral("MMM yyyy"));
    // Brazilian Portuguese abbreviates months with a full stop, which is dropped here.
    texto.remove(u'.');
    return texto;
}

// Prepares all the texts of the current month, so renderizar makes no calculation. With 12345 sold
// against 20000, the share is 0.617, the bar's spoken value 62% and the rest R$ 7.655. The limit
// is public and stays readable when amounts are hidden.
CartaoIsentometro::Atual CartaoIsentometro::atual(const Isentometro::Mes& m, bool oculto)
{
    Atual a;
    // Cents on one side of the slash, cents on the other.
    const bool centavos = !oculto && precisaCentavos(m.vendido);
    a.vendido = Formato::dinheiro(m.vendido, centavos, oculto);
    a.limite = QStringLiteral("/ ") + Formato::dinheiro(limite, centavos, false);
    const double parte = m.vendido / limite;
    // Sales over the limit stop at a full bar: 25000 of 20000 is 1.25 and becomes 1. A quotient
    // that isn't finite counts as 0.
    const double presa = std::isfinite(parte) ? std::clamp(parte, 0.0, 1.0) : 0;
    // Hidden amounts leave the bar empty, as its length would show the share sold.
    a.progresso = oculto ? 0 : presa;
    a.isento = m.isento();
    a.acessivelBarra = oculto ? QStringLiteral("•••") : Formato::percentual(presa * 100, 0, false);
    // The order matters: hiding wins over both other texts, and the remaining amount is worked out
    // just for an exempt month. At R$ 19.999,60 sold, what is left reads R$ 0,40 with its cents.
    if (oculto)
        a.status = QStringLiteral("•••");
    else if (!a.isento)
        a.status = QStringLiteral("Above the limit: the gain on this month’s stock sales is taxable");
    else
        a.status = dinheiroContraLimite(std::max(limite - m.vendido, 0.0), false)
            + QStringLiteral(" left before the R$ 20,000 limit");
    // Values up to 0.004 round to zero cents and give no notice. Hiding drops the notice
    // altogether, since its text contains an amount.
    if (m.dayTrade > 0.004 && !oculto)
        a.dayTrade = QStringLiteral("Possible day trade (%1): it doesn’t count toward the exemption")
                         .arg(Formato::dinheiro(m.dayTrade, false, false));
    return a;
}

// The list's counterpart of atual. When hidden, the tag and the day trade mark are left out and
// the amount is masked; renderizar reads isento only when there is a tag.
CartaoIsentometro::Linha CartaoIsentometro::linha(const Isentometro::Mes& m, bool oculto)
{
    Linha l;
    l.rotulo = rotuloMes(m.mes);
    l.dayTrade = m.dayTrade > 0.004 && !oculto;
    l.valor = dinheiroContraLimite(m.vendido, oculto);
    l.isento = m.isento();
    if (!oculto)
        l.etiqueta = l.isento ? QStringLiteral("exempt") : QStringLiteral("above the limit");
    return l;
}

// Picks the first mesesAnteriores months other than the current one, in the order the result lists
// them. Nothing is sorted here, so that order decides which months appear.
QList<Isentometro::Mes> CartaoIsentometro::anteriores(const Isentometro::Resultado& resultado)
{
    QList<Isentometro::Mes> saida;
    for (const Isentometro::Mes& m : resultado.meses) {
        if (m.mes == resultado.atual.mes)
            continue;
        saida.append(m);
        if (saida.size() == mesesAnteriores)
            break;
    }
    return saida;
}

QString CartaoIsentometro::rodape()
{
    return QStringLiteral("Only stock sales on the spot market count. REITs, ETFs and BDRs don’t have this exemption. Information, not tax advice.");
}

QString CartaoIsentometro::avisoIncompleto()
{
    return QStringLiteral("Some transactions couldn’t be loaded; the total may be lower than the real one.");
}

// Passes true where preparar passes false, and keeps the load in m_retentativa instead of
// m_tarefa, so hideEvent doesn't stop it.
void CartaoIsentometro::tentarDeNovo()
{
    // Not tied to the key: it runs to its end unless the card goes.
    m_retentativa = m_carga->carregar(true);
}

// A card out of sight doesn't load. It catches up with the current key when showEvent calls this
// again.
void CartaoIsentometro::acompanharChave()
{
    if (isVisible())
        preparar();
}

// Hands over the key and a function rather than a load already started, so m_tarefa can decide
// whether this key needs one.
void CartaoIsentometro::preparar()
{
    m_tarefa.executar(m_carga->chave(), [this] { return m_carga->carregar(false); });
}

void CartaoIsentometro::showEvent(QShowEvent* evento)
{
    // Qt marks a widget visible before delivering its show event, so the isVisible check in
    // acompanharChave passes here.
    acompanharChave();
    Cartao::showEvent(evento);
}

void CartaoIsentometro::hideEvent(QHideEvent* evento)
{
    // A load that ended is kept for a return with the same key.
    if (m_tarefa.emCurso())
        m_tarefa.parar();
    Cartao::hideEvent(evento);
}

// The states are tested in order and each returns early: signed out, result, error, then the
// placeholder. An error is therefore shown only when there is no result to show.
void CartaoIsentometro::renderizar()
{
    const bool oculto = Privacidade::ativo();
    m_cabecalho->definirDetalhe(detalhe(m_store.modo(), m_store.relogio()()));
    esvaziar(m_bloco);
    // New widgets take the block as their parent, not the card, so they belong to the part that is
    // rebuilt.
    QWidget* area = m_bloco->parentWidget();

    // Comes before any look at m_carga, so a result still held from an earlier session isn't drawn
    // after signing out.
    if (m_store.modo() == CarteiraStore::Modo::semConta) {
        m_bloco->addWidget(new TextoCartao(QStringLiteral("Your monthly stock sales appear when you sign in."),
            Tipo::base(), TextoCartao::Tom::secundario, true, area));
        return;
    }
    if (const std::optional<Isentometro::Resultado>& r = m_carga->resultado()) {
        const Atual a = atual(r->atual, oculto);
        auto* mes = new QWidget(area);
        auto* coluna = new QVBoxLayout(mes);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(10);
        auto* topo = new QHBoxLayout;
        topo->setSpacing(8);
        topo->addWidget(new NumeroApoio(QStringLiteral("Stocks sold this month"), a.vendido, CarteiraTheme::tinta(),
                            std::nullopt, std::nullopt, mes),
            0, Qt::AlignBottom);
        topo->addStretch(1);
        topo->addWidget(new TextoCartao(a.limite, Tipo::rotulo(), TextoCartao::Tom::secundario, false, mes), 0,
            Qt::AlignBottom);
        coluna->addLayout(topo);
        auto* barra = new BarraCapsula(alturaBarraIsencao, a.isento ? corRealce() : CarteiraTheme::alerta(), mes);
        barra->setObjectName(QStringLiteral("patrimonio.isencao.barra"));
        barra->definir({ a.progresso, alturaBarraIsencao, true });
        barra->definirAcessivel(QStringLiteral("Exemption limit used"), a.acessivelBarra);
        coluna->addWidget(barra);
        // With amounts hidden the status is just dots, so it takes the plain branch even above the
        // limit, without the warning icon.
        if (!oculto && !a.isento) {
            auto* linha = new QHBoxLayout;
            linha->setSpacing(6);
            linha->addWidget(new IconeSimbolo(QStringLiteral("exclamationmark.triangle.fill"), 14, CarteiraTheme::alerta(), mes),
                0, Qt::AlignTop);
            linha->addWidget(new TextoCartao(a.status, Tipo::base(), CarteiraTheme::alerta(), true, mes), 1);
            coluna->addLayout(linha);
        } else {
            coluna->addWidget(new TextoCartao(a.status, Tipo::base(), TextoCartao::Tom::secundario, true, mes));
        }
        // atual leaves this empty when amounts are hidden, so no separate privacy check is needed.
        if (a.dayTrade) {
            auto* linha = new QHBoxLayout;
            linha->setSpacing(6);
            linha->addWidget(new IconeSimbolo(QStringLiteral("arrow.left.arrow.right"), 13, CarteiraTheme::alerta(), mes),
                0, Qt::AlignTop);
            auto* texto = new TextoCartao(*a.dayTrade, Tipo::rotulo(), CarteiraTheme::alerta(), true, mes);
            texto->setToolTip(QStringLiteral("A buy and a sell of the same stock on the same day. Day trades are always taxed and don’t use the R$ 20,000 limit."));
            linha->addWidget(texto, 1);
            coluna->addLayout(linha);
        }
        m_bloco->addWidget(mes);

        if (m_carga->incompleto()) {
            auto* linha = new QHBoxLayout;
            linha->setSpacing(6);
            linha->addWidget(
                new IconeSimbolo(QStringLiteral("exclamationmark.triangle.fill"), 13, std::nullopt, area), 0, Qt::AlignTop);
            linha->addWidget(new TextoCartao(avisoIncompleto(), Tipo::rotulo(), TextoCartao::Tom::secundario, true, area), 1);
            // This goes into the block as a bare layout, so esvaziar has to clear nested layouts
            // as well as widgets.
            m_bloco->addLayout(linha);
        }

        const QList<Isentometro::Mes> antes = anteriores(*r);
        // Without earlier months the heading is left out too.
        if (!antes.isEmpty()) {
            auto* lista = new QWidget(area);
            auto* pilha = new QVBoxLayout(lista);
            pilha->setContentsMargins(0, 0, 0, 0);
            pilha->setSpacing(0);
            pilha->addWidget(new TextoCartao(QStringLiteral("Previous months"), Tipo::mini(), TextoCartao::Tom::secundario, false, lista));
            pilha->addSpacing(4);
            for (const Isentometro::Mes& m : antes) {
                const Linha l = linha(m, oculto);
                auto* fila = new QWidget(lista);
                auto* h = new QHBoxLayout(fila);
                h->setContentsMargins(0, 7, 0, 7);
                h->setSpacing(8);
                auto* rotulo = new TextoCartao(l.rotulo, Tipo::base(), TextoCartao::Tom::primario, false, fila);
                // The minimum width keeps the day trade icons in one column when month names
                // differ in length.
                rotulo->setMinimumWidth(70);
                h->addWidget(rotulo);
                if (l.dayTrade) {
                    auto* icone = new IconeSimbolo(QStringLiteral("arrow.left.arrow.right"), 11, CarteiraTheme::alerta(), fila);
                    icone->setToolTip(QStringLiteral("Possible day trade, not counted"));
                    h->addWidget(icone);
                }
                h->addStretch(1);
                h->addWidget(new TextoCartao(l.valor, Tipo::base(), TextoCartao::Tom::primario, false, fila));
                if (l.etiqueta) {
                    auto* moldura = new QWidget(fila);
                    // The frame has a minimum width and pushes its tag to the right, so the
                    // amounts before it line up across rows while the tags fit in 96 points.
                    moldura->setMinimumWidth(96);
                    auto* m2 = new QHBoxLayout(moldura);
                    m2->setContentsMargins(0, 0, 0, 0);
                    m2->addStretch(1);
                    m2->addWidget(l.isento ? new Etiqueta(*l.etiqueta, CarteiraTheme::mudo(), true, moldura)
                                           : new Etiqueta(*l.etiqueta, CarteiraTheme::alerta(), false, moldura));
                    h->addWidget(moldura);
                }
                // Gathers the row into one spoken name, such as mar 2024, R$ 12.345, exempt. The
                // day trade part is spelled out because on screen it is an icon with a tooltip.
                QStringList falado { l.rotulo };
                if (l.dayTrade)
                    falado.append(QStringLiteral("Possible day trade, not counted"));
                falado.append(l.valor);
                if (l.etiqueta)
                    falado.append(*l.etiqueta);
                fila->setAccessibleName(falado.join(QStringLiteral(", ")));
                pilha->addWidget(fila);
                pilha->addWidget(new DivisorLinha(lista));
            }
            m_bloco->addWidget(lista);
        }
        return;
    }
    if (const std::optional<QString>& erro = m_carga->erro()) {
        m_bloco->addWidget(new ErroCarregamento(*erro, true, [this] { tentarDeNovo(); }, area));
        return;
    }
    // Neither result nor error yet, which includes the time before the card is first shown and its
    // load begins.
    m_bloco->addWidget(new EsperaIsentometro(area));
}
