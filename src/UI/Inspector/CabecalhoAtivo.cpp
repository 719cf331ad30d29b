/*
 * Builds the top of the asset inspector: the header with name, number, change and time stamp, plus
 * one card for signals and one for a closed position. For the header, textos first settles each
 * string from the asset, the moment and the hidden-values switch, and the constructor then only
 * lays out labels for the parts that are present. The cards separate what is seen from what is
 * spoken: their labels are hidden from screen readers and the same texts are joined into one
 * accessible name on the card.
 */
#include "Inspector/CabecalhoAtivo.h"

#include "Base/Fuso.h"
#include "Calculos/Posicoes.h"
#include "Calculos/RotuloDia.h"
#include "Componentes/Acessivel.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/PecasGrafico.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Variacao.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Inspector/PecasInspector.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString pontoMedio = QStringLiteral(" \u00B7 ");

// "▲ " for a positive sign, "▼ " for a negative one, nothing at zero.
QString seta(double sinal)
{
    // A value that is not a number fails both comparisons and gets no arrow, like zero.
    if (sinal > 0)
        return QStringLiteral("\u25B2 ");
    if (sinal < 0)
        return QStringLiteral("\u25BC ");
    return {};
}

bool naoBolsa(TipoCadastro tipo)
{
    return tipo == TipoCadastro::rendaFixa || tipo == TipoCadastro::fundos || tipo == TipoCadastro::outros;
}

// A card with rounded corners under a column of content.
void cartaoSuave(
    QPainter& p, const QRectF& area, const QColor& fundo, std::optional<QColor> borda = std::nullopt)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fundo);
    p.setPen(borda ? QPen(*borda, 1) : Qt::NoPen);
    // With a border the rectangle shrinks by half a pixel a side, so the 1-wide stroke isn't cut
    // at the widget's edge. Without one, the fill uses the whole area.
    p.drawRoundedRect(borda ? area.adjusted(0.5, 0.5, -0.5, -0.5) : area, 16, 16);
}

} // namespace

// Joins subtitle and sector with a middle dot. Empty strings count as absent, so no dot is left
// hanging, and with neither there is no line at all.
std::optional<QString> CabecalhoAtivo::linhaNome(const Ativo& ativo)
{
    QStringList partes;
    if (const auto s = ativo.subtitulo(); s && !s->isEmpty())
        partes << *s;
    if (ativo.setor && !ativo.setor->isEmpty())
        partes << *ativo.setor;
    if (partes.isEmpty())
        return std::nullopt;
    return partes.join(pontoMedio);
}

std::optional<QString> CabecalhoAtivo::carimbo(const Ativo& ativo, const QDateTime& agora)
{
    const std::optional<QString>& fonte = ativo.preco_fonte;
    if (!fonte)
        return RotuloDia::carimbo(ativo, agora);
    // A live price prefers the stamp from RotuloDia. When there is none, it goes on to the plain
    // "Live" label below.
    if (*fonte == u"live") {
        if (const auto c = RotuloDia::carimbo(ativo, agora))
            return c;
    }
    QString rotulo;
    if (*fonte == u"live")
        rotulo = QStringLiteral("Live");
    else if (*fonte == u"cache")
        rotulo = QStringLiteral("Delayed");
    else if (*fonte == u"fechamento")
        rotulo = QStringLiteral("Close");
    else if (*fonte == u"custo")
        rotulo = QStringLiteral("No quote: average price");
    else
        return std::nullopt;
    if (!ativo.preco_data)
        return rotulo;
    const QString& texto = *ativo.preco_data;
    // Two readers are tried in turn. When neither understands the text, the source label still
    // shows, without a time.
    std::optional<QDateTime> data = RotuloDia::instante(texto);
    if (!data)
        data = Formato::dataISO(texto);
    if (!data)
        return rotulo;
    // A bare day such as YYYY-MM-DD has 10 characters and shows no hour; 11 or more are taken to
    // include a time.
    const QString padrao = texto.size() < 11 ? QStringLiteral("d MMM") : QStringLiteral("d MMM, HH:mm");
    // The instant is moved to São Paulo time before formatting, so the day shown can differ from
    // the one written in the text. Dots go afterwards, as in a month abbreviated "mai.".
    QString quando = Formato::ptBR().toString(data->toTimeZone(Fuso::saoPaulo()), padrao);
    quando.remove(u'.');
    return rotulo + pontoMedio + quando;
}

std::optional<CabecalhoAtivo::Selo> CabecalhoAtivo::seloDia(const Ativo& ativo)
{
    const std::optional<double> v = ativo.varDia();
    // Written as "not greater than zero" so that a price that is not a number is rejected as well.
    if (!v || !ativo.preco || !(*ativo.preco > 0))
        return std::nullopt;
    // At −100 % the price before the change would be infinite.
    if (!std::isfinite(*v) || !(*v > -100))
        return std::nullopt;
    const double p = *ativo.preco;
    // The percentage is undone to find the earlier price, and the difference is the change in
    // money. At 110 after +10 %, the earlier price is 110 / 1.1 = 100 and the change is 10; at 90
    // after -10 %, it is also 100 and the change is -10.
    const double d = p - p / (*v / 100 + 1);
    // A change that comes out as exactly zero in money takes its arrow from the percentage.
    const double sinal = d != 0 ? d : *v;
    // The money is never hidden here, since it is a market quote and not what the user holds. The
    // badge's value is the percentage.
    return Selo { seta(sinal) + Formato::dinheiro(std::fabs(d), true, false) + pontoMedio
            + Formato::percentual(std::fabs(*v), 2, false),
        *v };
}

std::optional<CabecalhoAtivo::Selo> CabecalhoAtivo::seloValorizacao(const Ativo& ativo, bool oculto)
{
    if (!ativo.lucroAbs)
        return std::nullopt;
    const double a = *ativo.lucroAbs;
    // A missing percentage counts as 0 and is shown that way; only a missing amount suppresses the
    // badge.
    const double q = ativo.lucroPct.value_or(0);
    const double sinal = a != 0 ? a : q;
    // The amount obeys the hidden-values switch, while the percentage stays visible. Unlike the
    // day's badge, the value passed along is the amount.
    return Selo { seta(sinal) + Formato::dinheiro(std::fabs(a), true, oculto) + pontoMedio
            + Formato::percentual(std::fabs(q), 2, false),
        a };
}

CabecalhoAtivo::Textos CabecalhoAtivo::textos(const Ativo& ativo, const QDateTime& agora, bool oculto)
{
    Textos t;
    const TipoCadastro tipo = ativo.tipoCadastro();
    t.titulo = ativo.ticker;
    // Assets not traded on the exchange are titled by their display name when they have one;
    // otherwise the ticker stays.
    if (naoBolsa(tipo)) {
        if (const auto nome = ativo.nomeExibicao())
            t.titulo = *nome;
    }
    t.classe = Posicoes::nomeClasse(Posicoes::classe(ativo));
    // The ticker must remain readable somewhere. If a display name took its place in the title and
    // there is no name line, it becomes the second line, flagged as a code for the fixed-width
    // font.
    if (const auto nome = linhaNome(ativo)) {
        t.segundaLinha = nome;
    } else if (t.titulo != ativo.ticker) {
        t.segundaLinha = ativo.ticker;
        t.segundaEhCodigo = true;
    }
    if (tipo == TipoCadastro::bolsa) {
        const double preco = ativo.preco.value_or(0);
        // Cents are dropped from 10,000 on: 9,999.50 keeps them, 10,000 doesn't. A missing or zero
        // price shows a dash.
        t.numero = preco > 0 ? Formato::dinheiro(preco, preco < 10000, false) : QStringLiteral("\u2014");
        t.selo = seloDia(ativo);
        t.legendaSelo = QStringLiteral("today");
        t.carimbo = carimbo(ativo, agora);
    } else {
        // Off the exchange, the number is the value of the user's position rather than a quote, so
        // it does follow the hidden-values switch.
        t.numero = Formato::dinheiro(ativo.valorPosicao(), true, oculto);
        t.selo = seloValorizacao(ativo, oculto);
        if (t.selo)
            t.legendaSelo = QStringLiteral("since purchase");
        t.carimbo = RotuloDia::carimbo(ativo, agora);
    }
    return t;
}

// The privacy switch is read once, as the texts are computed, before any label exists.
CabecalhoAtivo::CabecalhoAtivo(const Ativo& ativo, const QDateTime& agora, QWidget* pai)
    : QWidget(pai), m_textos(textos(ativo, agora, Privacidade::ativo()))
{
    setObjectName(QStringLiteral("inspector.cabecalho"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);

    auto* linhaTitulo = new QHBoxLayout;
    linhaTitulo->setSpacing(8);
    auto* titulo = new Rotulo(m_textos.titulo, Tipo::tickerPainel(), Rotulo::Estilo::primario, true, this);
    titulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titulo->setObjectName(QStringLiteral("inspector.cabecalho.titulo"));
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    // The title takes all the spare width, which keeps the class tag at the trailing edge while a
    // long title wraps.
    linhaTitulo->addWidget(titulo, 1);
    const QColor corClasse = CarteiraTheme::corDaClasse(ativo.classe);
    linhaTitulo->addWidget(new Etiqueta(m_textos.classe, CorAdaptativa { corClasse, corClasse }, false, this),
        0, Qt::AlignVCenter);
    coluna->addLayout(linhaTitulo);

    if (m_textos.segundaLinha) {
        if (m_textos.segundaEhCodigo) {
            QFont codigo = Tipo::legenda();
            // The style hint lets the system choose another fixed-width font where the named
            // family isn't installed.
            codigo.setStyleHint(QFont::Monospace);
            codigo.setFamily(QStringLiteral("DejaVu Sans Mono"));
            auto* r = new Rotulo(*m_textos.segundaLinha, codigo, Rotulo::Estilo::secundario, false, this);
            r->setTextInteractionFlags(Qt::TextSelectableByMouse);
            coluna->addWidget(r);
        } else {
            coluna->addWidget(
                new Rotulo(*m_textos.segundaLinha, Tipo::base(), Rotulo::Estilo::secundario, true, this));
        }
    }

    auto* numero = new Rotulo(m_textos.numero, Tipo::precoPainel(), Rotulo::Estilo::primario, false, this);
    numero->setObjectName(QStringLiteral("inspector.cabecalho.numero"));
    numero->setContentsMargins(0, 6, 0, 0);
    coluna->addWidget(numero);
    // The caption decides whether this row exists; the badge goes before it when there is one.
    if (m_textos.legendaSelo) {
        auto* linhaSelo = new QHBoxLayout;
        linhaSelo->setSpacing(8);
        if (m_textos.selo)
            linhaSelo->addWidget(new Variacao(m_textos.selo->texto, m_textos.selo->valor, true,
                Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold), {}, this));
        linhaSelo->addWidget(
            new Rotulo(*m_textos.legendaSelo, Tipo::base(), Rotulo::Estilo::secundario, false, this));
        linhaSelo->addStretch(1);
        coluna->addLayout(linhaSelo);
    }
    if (m_textos.carimbo)
        coluna->addWidget(
            new Rotulo(*m_textos.carimbo, Tipo::legenda(), Rotulo::Estilo::secundario, false, this));
}

QList<Sinal> SinaisDoAtivo::ordenados(const QList<Sinal>& sinais)
{
    QList<Sinal> r = sinais;
    // High-severity signals come first, and the stable sort keeps the given order within each
    // group: medium A, high B, medium C, high D becomes B, D, A, C.
    std::stable_sort(r.begin(), r.end(),
        [](const Sinal& a, const Sinal& b) { return a.gravidade == u"alta" && b.gravidade != u"alta"; });
    return r;
}

SinaisDoAtivo::SinaisDoAtivo(const QList<Sinal>& sinais, QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("inspector.sinais"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(12, 10, 12, 10);
    coluna->setSpacing(7);
    QStringList falado;
    // One sorted list feeds both the rows and the spoken text, so the two keep the same order.
    for (const Sinal& s : ordenados(sinais)) {
        auto* linha = new QHBoxLayout;
        linha->setSpacing(8);
        linha->addWidget(new PontoSinal(s.gravidade == u"alta", 7, this), 0, Qt::AlignVCenter);
        auto* texto = new Rotulo(s.texto, Tipo::base(), Rotulo::Estilo::primario, true, this);
        // The card speaks for all its rows, so a visible label would otherwise be read a second
        // time.
        Acessivel::ocultar(texto);
        linha->addWidget(texto, 1);
        coluna->addLayout(linha);
        falado << s.texto;
    }
    setAccessibleName(falado.join(QStringLiteral(". ")));
    Acessivel::definirPapel(this, QAccessible::StaticText);
}

void SinaisDoAtivo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The alert colour at 7 % opacity leaves a light tint, over which the primary text stays
    // legible.
    cartaoSuave(p, QRectF(rect()), PrimeiroPlano::comOpacidade(CarteiraTheme::alerta().em(*this), 0.07));
}

AtivoEncerrado::AtivoEncerrado(const Encerramento& encerrado, QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("inspector.encerrado"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(12, 10, 12, 10);
    coluna->setSpacing(4);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    linha->addWidget(
        new IconeSimbolo(QStringLiteral("archivebox"), 14, std::nullopt, this), 0, Qt::AlignVCenter);
    auto* titulo = new Rotulo(encerrado.texto, Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold),
        Rotulo::Estilo::primario, true, this);
    Acessivel::ocultar(titulo);
    linha->addWidget(titulo, 1);
    coluna->addLayout(linha);
    QString falado = encerrado.texto;
    // An empty detail is treated as none. Otherwise it is added to the spoken text in the same
    // step as its label, so what is heard matches what is shown.
    if (encerrado.detalhe && !encerrado.detalhe->isEmpty()) {
        auto* detalhe
            = new Rotulo(*encerrado.detalhe, Tipo::legenda(), Rotulo::Estilo::secundario, true, this);
        Acessivel::ocultar(detalhe);
        coluna->addWidget(detalhe);
        falado += QStringLiteral(". ") + *encerrado.detalhe;
    }
    setAccessibleName(falado);
    Acessivel::definirPapel(this, QAccessible::StaticText);
}

void AtivoEncerrado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A closed position gets a grey tint from the secondary text colour, not the alert colour of
    // the signals card.
    cartaoSuave(p, QRectF(rect()), PrimeiroPlano::comOpacidade(PrimeiroPlano::secundario(*this), 0.1));
}
