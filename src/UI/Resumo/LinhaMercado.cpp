/*
 * Shows market indicators as one wrapping line, with an optional closing note below. indicadores()
 * turns the data into label, value, delay mark and colour kind; texto() joins these as plain text
 * for accessibility, and montar() joins the same list as rich text for the screen. definir()
 * stores the data and rebuilds only when something visible can differ. Since the colours are
 * written into the rich text, a palette change also has to go through montar().
 */
#include "Resumo/LinhaMercado.h"

#include "Calculos/ResumoDia.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Visibilidade.h"
#include "Formato/Formato.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QChar espacoFixo(0x00A0);

QString semQuebra(QString texto)
{
    // With its spaces made non-breaking, a label or value cannot be split when the line wraps.
    return texto.replace(QLatin1Char(' '), espacoFixo);
}

} // namespace

QString textoQuando(const QDateTime& data, const QDateTime& agora, const QTimeZone& calendario)
{
    const QTime t = data.toTimeZone(calendario).time();
    // Both parts are padded to two digits, so five past nine reads "09h05". An invalid time reads
    // "00h00".
    const QString hora
        = QString::asprintf("%02dh%02d", t.isValid() ? t.hour() : 0, t.isValid() ? t.minute() : 0);
    // Today and yesterday are judged in the given time zone, the same one the hour was converted
    // to.
    switch (ResumoDia::DiaRelativo::de(data, agora, calendario).caso) {
    case ResumoDia::DiaRelativo::hoje:
        return QStringLiteral("today at %1").arg(hora);
    case ResumoDia::DiaRelativo::ontem:
        return QStringLiteral("yesterday at %1").arg(hora);
    case ResumoDia::DiaRelativo::outro:
        break;
    }
    return QStringLiteral("on %1 at %2").arg(Formato::diaMes(data, agora), hora);
}

QString LinhaMercado::separador()
{
    // Non-breaking space, middle dot, ordinary space: the line can break only after the dot, so a
    // wrapped line never starts with one.
    return QString(espacoFixo) + QChar(0x00B7) + QLatin1Char(' ');
}

QList<LinhaMercado::Indicador> LinhaMercado::indicadores(
    const Mercado& m, const QDateTime& agora, const QTimeZone& calendario)
{
    QList<Indicador> r;
    const auto item = [&](const QString& rotulo, const std::optional<QString>& valor, const QString& chave,
                          Indicador::Cor cor) {
        // An indicator without a value is left out altogether, with no placeholder.
        if (!valor)
            return;
        Indicador i;
        i.chave = chave;
        i.rotulo = semQuebra(rotulo + QLatin1Char(' '));
        i.valor = semQuebra(*valor);
        i.cor = cor;
        // Only a late value gets a mark, such as " (yesterday)", or the date when it is older or
        // otherwise not yesterday's.
        if (const std::optional<QDateTime> desde = m.atrasado(chave, calendario)) {
            const bool ontem
                = ResumoDia::DiaRelativo::de(*desde, agora, calendario).caso == ResumoDia::DiaRelativo::ontem;
            const QString dia = ontem ? QStringLiteral("yesterday") : Formato::diaMes(*desde, agora);
            // The leading space becomes non-breaking as well, which ties the mark to its value.
            i.marca = semQuebra(QStringLiteral(" (") + dia + QLatin1Char(')'));
        }
        r.append(i);
    };
    const auto pct = [](const std::optional<double>& v, int casas) -> std::optional<QString> {
        if (!v)
            return std::nullopt;
        return Formato::percentual(*v, casas, false);
    };
    // The keys are taken by position, so the calls below depend on the order of Mercado::chaves().
    // value() gives an empty key instead of failing if the list is shorter.
    const QStringList& chaves = Mercado::chaves();
    item(QStringLiteral("Selic"), pct(m.selic, 2), chaves.value(0), Indicador::Cor::linha);
    item(QStringLiteral("IPCA 12m"), pct(m.ipca12m, 2), chaves.value(1), Indicador::Cor::linha);
    item(QStringLiteral("Dollar"),
        m.dolar ? std::optional<QString>(QStringLiteral("R$ ") + Formato::numero(*m.dolar, 2)) : std::nullopt,
        chaves.value(2), Indicador::Cor::linha);
    item(QStringLiteral("IFIX DY"), pct(m.ifixDY, 1), chaves.value(3), Indicador::Cor::linha);
    if (m.ibovAno) {
        const double v = *m.ibovAno;
        // The sign picks the colour: 3.2 is a gain, -3.2 a loss, and exactly zero takes the
        // secondary colour.
        const Indicador::Cor cor
            = v > 0 ? Indicador::Cor::ganho : (v < 0 ? Indicador::Cor::perda : Indicador::Cor::secundaria);
        item(QStringLiteral("Ibovespa this year"), Formato::percentualSeta(v, 2), chaves.value(4), cor);
    }
    return r;
}

QString LinhaMercado::texto(const QList<Indicador>& indicadores)
{
    QString t;
    for (const Indicador& i : indicadores) {
        if (!t.isEmpty())
            t += separador();
        t += i.rotulo + i.valor + i.marca;
    }
    return t;
}

LinhaMercado::LinhaMercado(Qt::Alignment alinhamento, QWidget* pai)
    : QWidget(pai), m_linha(new QLabel(this)), m_nota(new QLabel(this))
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    // Only the horizontal part of the caller's alignment is used; the vertical one is set here.
    const Qt::Alignment lado = alinhamento & Qt::AlignHorizontal_Mask;
    m_linha->setObjectName(QStringLiteral("carteira.resumo.mercado"));
    m_linha->setTextFormat(Qt::RichText);
    m_linha->setWordWrap(true);
    m_linha->setFont(Tipo::rotulo());
    m_linha->setAlignment(lado | Qt::AlignBottom);
    m_linha->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    coluna->addWidget(m_linha);
    m_nota->setObjectName(QStringLiteral("carteira.resumo.fechamento"));
    m_nota->setTextFormat(Qt::PlainText);
    m_nota->setFont(Tipo::rotulo());
    m_nota->setForegroundRole(QPalette::PlaceholderText);
    m_nota->setAlignment(lado);
    coluna->addWidget(m_nota, 0, lado);
    // Starts hidden, because there is nothing to show until definir() receives data.
    setVisible(false);
}

void LinhaMercado::definirAlinhamento(Qt::Alignment alinhamento)
{
    const Qt::Alignment lado = alinhamento & Qt::AlignHorizontal_Mask;
    if ((m_linha->alignment() & Qt::AlignHorizontal_Mask) == lado)
        return;
    m_linha->setAlignment(lado | Qt::AlignBottom);
    m_nota->setAlignment(lado);
    // The note was added to the layout with its own alignment, so aligning its text is not enough:
    // the label itself has to move too.
    layout()->setAlignment(m_nota, lado);
}

void LinhaMercado::definir(const std::optional<Mercado>& mercado, const QDateTime& agora)
{
    // The moment matters only through its day, which decides between "yesterday" and a date. The
    // same data later on the same day needs no work; after midnight it is built again.
    if (mercado == m_mercado && agora.date() == m_agora.date())
        return;
    m_mercado = mercado;
    m_agora = agora;
    montar();
}

void LinhaMercado::montar()
{
    if (!m_mercado) {
        definirVisivel(this, false);
        return;
    }
    const QList<Indicador> lista = indicadores(*m_mercado, m_agora);
    // An empty result means no colour of its own: the value then follows the label's text colour.
    const auto cor = [this](Indicador::Cor c) -> QString {
        switch (c) {
        case Indicador::Cor::linha:
            return {};
        case Indicador::Cor::ganho:
            return CarteiraTheme::ganho().em(*this).name();
        case Indicador::Cor::perda:
            return CarteiraTheme::perda().em(*this).name();
        case Indicador::Cor::secundaria:
            return PrimeiroPlano::secundario(*this).name();
        }
        return {};
    };
    const QString secundaria = PrimeiroPlano::secundario(*this).name();
    QString html;
    for (const Indicador& i : lista) {
        if (!html.isEmpty())
            html += separador();
        // The line is rich text, so every label, value and mark is escaped before it joins the
        // markup.
        html += i.rotulo.toHtmlEscaped();
        const QString c = cor(i.cor);
        html += QStringLiteral("<span style=\"font-weight:600;%1\">%2</span>")
                    .arg(c.isEmpty() ? QString() : QStringLiteral("color:") + c, i.valor.toHtmlEscaped());
        if (!i.marca.isEmpty())
            html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                        .arg(secundaria, i.marca.toHtmlEscaped());
    }
    m_linha->setText(html);
    // Assistive tools get the plain version, without the markup, built from the same list.
    m_linha->setAccessibleName(texto(lista));
    m_linha->setVisible(!lista.isEmpty());
    // The note is independent of the indicators: it can show while the line above is empty, and
    // the reverse.
    const std::optional<QString> fechamento = m_mercado->rotuloFechamento();
    m_nota->setText(fechamento.value_or(QString()));
    m_nota->setVisible(fechamento.has_value());
    definirVisivel(this, true);
}

void LinhaMercado::changeEvent(QEvent* evento)
{
    // Without data there are no colours to renew, and montar() would only hide the widget again.
    if (evento->type() == QEvent::PaletteChange && m_mercado)
        montar();
    QWidget::changeEvent(evento);
}
