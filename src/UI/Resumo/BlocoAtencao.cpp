/*
 * Turns the attention items into a column of clickable rows on an outlined card. The constructor
 * asks textos() for the wording and colour kind of each item, then builds a row from a dot and two
 * wrapped labels. A click hands a copy of the item to abrir(), which selects something in the
 * inspector, changes page or opens a sheet. Both functions branch on the type held by the item's
 * variant, so a new kind needs a branch in each: without one the code still compiles, but the row
 * has no text and the click does nothing. The rows are fixed once built, so new data or a privacy
 * change needs a new block.
 */
#include "Resumo/BlocoAtencao.h"

#include "Base/Fuso.h"
#include "Calculos/ProventosCalc.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoLinha.h"
#include "Componentes/Divisores.h"
#include "Componentes/MarcaClasse.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/RotuloQuebrado.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Resumo/LinhaMercado.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int mostradosPorLista = 3;
// Used only in the wording of the concentration subtitle. The items arrive already chosen, so
// changing it here does not change which assets are listed.
constexpr double limiteConcentracao = 20;

QString textoDaData(const std::optional<QDateTime>& data, const QDateTime& agora)
{
    // An absent date still leaves a readable entry, with a dash in its place.
    return data ? Formato::diaMes(*data, agora) : QStringLiteral("—");
}

// "PETR4 on 5 mar, VALE3 on 12 mar, ITUB4 on — +2".
QString listaEventos(const QList<EventoProvento>& eventos, bool pelaDataCom, const QDateTime& agora)
{
    QStringList partes;
    // The bound is the smaller of the list's size and three, so short and empty lists are fine; an
    // empty one gives an empty text.
    for (qsizetype i = 0; i < std::min<qsizetype>(eventos.size(), mostradosPorLista); ++i) {
        const EventoProvento& e = eventos.at(i);
        // The same list serves two rows: record dates are read from the event's data_com text,
        // payment dates come from the day ProventosCalc works out.
        const std::optional<QDateTime> data = pelaDataCom ? Formato::dataISO(e.data_com.value_or(QString()))
                                                          : Fuso::inicioDoDia(ProventosCalc::diaPagamento(e));
        partes.append(
            e.ticker.value_or(QStringLiteral("—")) + QStringLiteral(" on ") + textoDaData(data, agora));
    }
    QString texto = partes.join(QStringLiteral(", "));
    // Five events list three and end in " +2"; exactly three get no suffix.
    if (eventos.size() > mostradosPorLista)
        texto += QStringLiteral(" +%1").arg(eventos.size() - mostradosPorLista);
    return texto;
}

// The dot of a row, 5 points below its top.
class PontoAtencao final : public QWidget {
public:
    PontoAtencao(const CorAdaptativa& cor, QWidget* pai) : QWidget(pai), m_cor(cor)
    {
        // The height is the 5 points left free above the dot plus its diameter of 8. With the row
        // aligning it to the top, this puts the dot beside the first line of the title even when
        // the text wraps.
        setFixedSize(8, 13);
        // Purely decorative: the row's accessible name already carries the title and subtitle.
        Acessivel::ocultar(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_cor.em(*this));
        p.drawEllipse(QRectF(0, 5, 8, 8));
    }

private:
    CorAdaptativa m_cor;
};

} // namespace

BlocoAtencao::Textos BlocoAtencao::textos(const ResumoDia::Atencao& item, const QDateTime& agora, bool oculto)
{
    Textos t;
    using A = ResumoDia::Atencao;
    // The branches are chosen at compile time for each type in the variant, which is why each can
    // use fields that the other types lack.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, A::FatoRelevante>) {
                const Artigo& a = v.artigo;
                QString ticker;
                // The first ticker the article lists as held wins over its main ticker, which may
                // be a company outside the portfolio.
                if (a.tickers_em_carteira && !a.tickers_em_carteira->isEmpty())
                    ticker = a.tickers_em_carteira->first();
                else
                    ticker = a.tickerPrincipal().value_or(QString());
                t.titulo = QStringLiteral("Material fact from ") + ticker;
                // The source is the server's own name if there is one, then the one the article
                // works out, then "CVM".
                QStringList partes { a.fonteServidor ? *a.fonteServidor
                                                     : a.fonte().value_or(QStringLiteral("CVM")) };
                // Without a publication date the subtitle is the source alone, with no dangling
                // separator.
                if (const std::optional<QDateTime> quando = a.publicadoEm())
                    partes.append(textoQuando(*quando, agora));
                t.subtitulo = partes.join(QStringLiteral(" · "));
                t.cor = Cor::alerta;
            } else if constexpr (std::is_same_v<T, A::Proventos>) {
                const qsizetype n = v.eventos.size();
                t.titulo = n == 1 ? QStringLiteral("1 payment in 30 days")
                                  : QStringLiteral("%1 payments in 30 days").arg(n);
                double total = 0;
                // An event without a total adds zero to the sum, yet still counts in the title and
                // appears in the list.
                for (const EventoProvento& e : v.eventos)
                    total += e.valor_total.value_or(0);
                // Only the sum follows oculto; the tickers and payment dates after it stay
                // readable.
                t.subtitulo = Formato::dinheiro(total, true, oculto) + QStringLiteral(" · ")
                    + listaEventos(v.eventos, false, agora);
                t.cor = Cor::acao;
            } else if constexpr (std::is_same_v<T, A::Concentracao>) {
                // Both values go into a single arg() call, so a percent sign followed by a digit
                // inside the asset's title is not taken for a placeholder.
                t.titulo = QStringLiteral("%1 is %2 of your portfolio")
                               .arg(v.titulo, Formato::percentual(v.peso, 1, false));
                t.subtitulo = QStringLiteral("Above %1, the risk sits in a single asset")
                                  .arg(Formato::percentual(limiteConcentracao, 0, false));
                t.cor = Cor::alerta;
            } else if constexpr (std::is_same_v<T, A::Evento>) {
                t.titulo = QStringLiteral("Split or reverse split in ") + v.titulo;
                t.subtitulo = QStringLiteral("Confirm the quantity adjustment");
                t.cor = Cor::acao;
            } else if constexpr (std::is_same_v<T, A::DataCom>) {
                const qsizetype n = v.eventos.size();
                t.titulo = n == 1 ? QStringLiteral("1 record date this week")
                                  : QStringLiteral("%1 record dates this week").arg(n);
                // Here the dates are record dates, unlike the payments branch, which passes false.
                t.subtitulo = listaEventos(v.eventos, true, agora);
                t.cor = Cor::acao;
            } else if constexpr (std::is_same_v<T, A::Sinal>) {
                t.titulo = v.titulo;
                t.subtitulo = v.texto;
                t.cor = Cor::alerta;
            } else if constexpr (std::is_same_v<T, A::Vencimento>) {
                t.titulo = v.titulo + QStringLiteral(" matures soon");
                t.subtitulo = v.texto;
                t.cor = Cor::acao;
            }
        },
        item.item);
    return t;
}

void BlocoAtencao::abrir(const ResumoDia::Atencao& item, NavegacaoJanela& navegacao)
{
    using A = ResumoDia::Atencao;
    // News, signals and maturities stay on the page and fill the inspector; payments, record dates
    // and concentration move to another page; a split opens a sheet.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, A::FatoRelevante>)
                navegacao.selecionar(NavegacaoJanela::Contexto::noticia(v.artigo));
            else if constexpr (std::is_same_v<T, A::Proventos> || std::is_same_v<T, A::DataCom>)
                navegacao.ir(Pagina::proventos);
            else if constexpr (std::is_same_v<T, A::Concentracao>)
                navegacao.ir(Pagina::patrimonio);
            else if constexpr (std::is_same_v<T, A::Evento>)
                navegacao.definirFolha(Folha::evento(v.ticker));
            else if constexpr (std::is_same_v<T, A::Sinal> || std::is_same_v<T, A::Vencimento>)
                navegacao.selecionar(NavegacaoJanela::Contexto::ativo(v.ticker));
        },
        item.item);
}

BlocoAtencao::BlocoAtencao(
    const QList<ResumoDia::Atencao>& itens, NavegacaoJanela& navegacao, const QDateTime& agora, QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("carteira.resumo.atencao"));
    auto* coluna = new QVBoxLayout(this);
    const int m = int(margem);
    coluna->setContentsMargins(m, m, m, m);
    coluna->setSpacing(0);
    auto* titulo = new QLabel(QStringLiteral("Attention"), this);
    titulo->setFont(Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::bold));
    titulo->setContentsMargins(0, 0, 0, 4);
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    coluna->addWidget(titulo);

    // Read once, so that every row of the block hides or shows amounts alike.
    const bool oculto = Privacidade::ativo();
    for (qsizetype i = 0; i < itens.size(); ++i) {
        // Dividers go between rows only, so three items get two.
        if (i > 0)
            coluna->addWidget(new DivisorLinha(this));
        const ResumoDia::Atencao& item = itens.at(i);
        const Textos t = textos(item, agora, oculto);
        // The row is announced as one button, named by title and subtitle together; the two labels
        // inside it are hidden from accessibility below so that nothing is read twice.
        auto* linha = new BotaoLinha(t.titulo + QStringLiteral(", ") + t.subtitulo, this);
        linha->setObjectName(QStringLiteral("atencao.") + item.id());
        auto* fila = new QHBoxLayout(linha);
        fila->setContentsMargins(0, 8, 0, 8);
        fila->setSpacing(10);
        fila->addWidget(
            new PontoAtencao(
                t.cor == Cor::alerta ? CarteiraTheme::alerta() : CarteiraTheme::acaoTexto(), linha),
            0, Qt::AlignTop);
        auto* textosRow = new QVBoxLayout;
        textosRow->setSpacing(2);
        // Both may name assets from the server: they wrap within the column.
        auto* l1 = new RotuloQuebrado(t.titulo, linha);
        l1->setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
        l1->setWordWrap(true);
        auto* l2 = new RotuloQuebrado(t.subtitulo, linha);
        l2->setFont(Tipo::rotulo());
        l2->setForegroundRole(QPalette::PlaceholderText);
        l2->setWordWrap(true);
        for (QLabel* l : { l1, l2 }) {
            Acessivel::ocultar(l);
            textosRow->addWidget(l);
        }
        // The stretch gives the texts all the width the dot leaves, and it is within this width
        // that they wrap.
        fila->addLayout(textosRow, 1);
        // Acting on it may replace this whole panel: after the click is over.
        QObject::connect(linha, &QAbstractButton::clicked, &navegacao, [&navegacao, item] {
            // The item is copied into both lambdas and the queued call belongs to navegacao, so it
            // still runs if this row has been deleted in the meantime.
            QMetaObject::invokeMethod(
                &navegacao, [&navegacao, item] { abrir(item, navegacao); }, Qt::QueuedConnection);
        });
        coluna->addWidget(linha);
        m_linhas.append(linha);
    }
}

void BlocoAtencao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on its path. Moving the path in by half a point keeps the whole
    // outline inside the widget, and taking the same half off the radius (16 to 15.5) leaves the
    // outer edge with a radius of 16.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(CarteiraTheme::cartao().em(*this));
    p.setPen(QPen(PrimeiroPlano::comOpacidade(CarteiraTheme::alerta().em(*this), 0.3), 1));
    p.drawRoundedRect(r, raio - 0.5, raio - 0.5);
}
