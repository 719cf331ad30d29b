/*
 * Reduces the goals, the saved net-worth goal, the current net worth and twelve months of figures
 * to a Modelo of display-ready strings, then builds the card's widgets from it. modelo() is static
 * and takes its inputs as arguments, so the choice of wording stays apart from the widgets.
 * Signals from the store and from PatrimonioDados ask m_redesenho for a redraw, which runs
 * renderizar(). That compares the new Modelo with the one on screen and rebuilds the whole content
 * only when they differ. Without a projection, a message takes the place of everything below the
 * header.
 */
#include "Patrimonio/CartaoMetaPatrimonio.h"

#include "Calculos/Resumo.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraCapsula.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/Divisores.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/RotuloConceito.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

CartaoMetaPatrimonio::CartaoMetaPatrimonio(
    CarteiraStore& store, PatrimonioDados& dados, NavegacaoJanela& navegacao, QWidget* pai)
    : Cartao(20, pai), m_store(store), m_dados(dados), m_navegacao(navegacao)
{
    // renderizar() empties and fills m_corpo, so it has to be set before the first draw at the end
    // of the constructor.
    m_corpo = conteudo();
    for (auto sinal : { &CarteiraStore::metasMudou, &CarteiraStore::carteiraMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    // The 12-month average comes from PatrimonioDados rather than the store, so it needs a
    // connection of its own.
    connect(&m_dados, &PatrimonioDados::meses12Mudou, this, [this] { m_redesenho.pedir(); });
    // The first draw is made directly, so the card has content before any signal arrives.
    renderizar();
}

QString CartaoMetaPatrimonio::mesAno(const Rentabilidade::ChaveMes& chave)
{
    // monthName() counts months from 1. The pt_BR short names can end in a dot, which is removed
    // so that month 3 of 2027 gives "mar/2027" and not "mar./2027".
    QString nome = Formato::ptBR().monthName(int(chave.mes), QLocale::ShortFormat);
    nome.remove(u'.');
    return nome + u'/' + QString::number(chave.ano);
}

CartaoMetaPatrimonio::Modelo CartaoMetaPatrimonio::modelo(const std::optional<MetasCarteira>& metas,
    std::optional<double> metaPatrimonio, double patrimonio, const QList<Rentabilidade::Mes>& meses12, bool oculto)
{
    Modelo m;
    // When the projection says whether its target is an automatic milestone, that answer alone
    // decides the button. Only when it does not say, or there is no projection, does the absence
    // of a saved goal decide. A projection with marco_automatico false therefore hides the button
    // even if metaPatrimonio is empty.
    const std::optional<ProjecaoMeta> projecao = metas ? metas->projecao : std::nullopt;
    if (projecao && projecao->marco_automatico)
        m.botao = *projecao->marco_automatico;
    else
        m.botao = !metaPatrimonio.has_value();
    // Goals that are held but lack a projection or target count as too little history; no goals at
    // all count as unavailable. The remaining fields keep their defaults, which renderizar() never
    // reads once mensagem is set.
    if (!projecao || !projecao->alvo) {
        m.mensagem = metas ? QStringLiteral("Not enough history yet.") : QStringLiteral("The goal isn’t available right now.");
        return m;
    }
    const ProjecaoMeta& p = *projecao;
    const double alvo = *p.alvo;
    const bool marco = p.marco_automatico.value_or(false);
    m.alvo = Formato::dinheiroCompacto(alvo, false);
    // The projection's own current value is preferred and patrimonio is the fallback. With a
    // target of 100000 and a current value of 62500, 37500 is left; with 120000 the difference is
    // negative and becomes 0.
    const double falta = std::max(0.0, alvo - p.atual.value_or(patrimonio));
    m.restante = (marco ? QStringLiteral("next milestone · ") : QString()) + Formato::dinheiro(falta, false, oculto)
        + QStringLiteral(" to go");
    // The progress is a fraction: 0.62 goes to the bar as it is and is multiplied by 100 for the
    // spoken text, giving 62%. A missing value counts as 0.
    m.progresso = p.progresso.value_or(0);
    m.progressoAcessivel = Formato::percentual(m.progresso * 100, 0, false);
    // The order of these tests matters. Zero months left means reached, even if a month is also
    // given; next comes a month that Rentabilidade::chave() can read; the notice is used only when
    // neither applies. If none holds, previsao stays nenhuma and no forecast line is drawn.
    if (p.meses && *p.meses == 0) {
        m.previsao = Previsao::alcancada;
        m.textoPrevisao = QStringLiteral("Goal reached. Set a new one to keep tracking.");
    } else if (const std::optional<Rentabilidade::ChaveMes> c = Rentabilidade::chave(p.mes_previsto)) {
        m.previsao = Previsao::mes;
        m.textoPrevisao = mesAno(*c);
    } else if (p.aviso) {
        m.previsao = Previsao::aviso;
        m.textoPrevisao = *p.aviso;
    }
    // The dash marks a figure that does not exist, which keeps it distinct from an amount of zero.
    const QString traco = QStringLiteral("—");
    m.tipico = p.aporte_tipico ? Formato::dinheiro(*p.aporte_tipico, false, oculto) : traco;
    const std::optional<double> media = Rentabilidade::mediaAportes(meses12);
    m.media = media ? Formato::dinheiro(*media, false, oculto) : traco;
    return m;
}

void CartaoMetaPatrimonio::renderizar()
{
    const Modelo m = modelo(m_store.metas(), m_store.metaPatrimonio(), Resumo::patrimonio(m_store.carteira()),
        m_dados.meses12(), Privacidade::ativo());
    // m_mostrado starts as a default Modelo that was never drawn, so m_feito keeps the first call
    // from relying on the comparison.
    if (m_feito && m == m_mostrado)
        return;
    m_feito = true;
    m_mostrado = m;
    esvaziar(m_corpo);
    // Both pointers belong to the previous drawing. Clearing them here makes botao() and fita()
    // return null on the paths below that create no button or bar.
    m_botao = nullptr;
    m_fita = nullptr;

    // Header: the title and, on its baseline, "Set Goal…".
    auto* cabeca = new QHBoxLayout;
    cabeca->setSpacing(8);
    auto* titulo = new TextoCartao(QStringLiteral("Goal"), Tipo::tituloCartao(), TextoCartao::Tom::primario, false, this);
    Acessivel::definirPapel(titulo, QAccessible::Heading);
    cabeca->addWidget(titulo, 0, Qt::AlignBottom);
    cabeca->addStretch(1);
    if (m.botao) {
        m_botao = new BotaoAcao(QStringLiteral("Set Goal…"), Tipo::rotulo(),
            [this] { m_navegacao.definirFolha(Folha::metas(AbaMetas::patrimonio)); }, this);
        m_botao->setObjectName(QStringLiteral("patrimonio.meta.definir"));
        cabeca->addWidget(m_botao, 0, Qt::AlignBottom);
    }
    m_corpo->addLayout(cabeca);
    m_corpo->addSpacing(10);

    // The header is already in place, so the button can still appear above the message. The return
    // skips the figures, which modelo() left unset.
    if (m.mensagem) {
        m_corpo->addWidget(new TextoCartao(*m.mensagem, Tipo::base(), TextoCartao::Tom::secundario, true, this));
        return;
    }
    auto* alvo = new TextoCartao(m.alvo, Tipo::fonte(Tipo::Estilo::secao, Tipo::Peso::bold), TextoCartao::Tom::primario, false, this);
    m_corpo->addWidget(alvo);
    m_corpo->addSpacing(2);
    m_corpo->addWidget(new TextoCartao(m.restante, Tipo::rotulo(), TextoCartao::Tom::secundario, false, this));
    m_corpo->addSpacing(12);
    m_fita = new BarraCapsula(8, std::nullopt, this);
    m_fita->definir({ m.progresso, 8, false });
    m_fita->definirAcessivel(QStringLiteral("Progress toward the goal"), m.progressoAcessivel);
    m_corpo->addWidget(m_fita);
    m_corpo->addSpacing(12);

    switch (m.previsao) {
    case Previsao::nenhuma:
        break;
    case Previsao::alcancada:
    case Previsao::aviso:
        m_corpo->addWidget(new TextoCartao(m.textoPrevisao, Tipo::rotulo(), TextoCartao::Tom::primario, true, this));
        break;
    case Previsao::mes: {
        auto* linha = new QHBoxLayout;
        linha->setSpacing(4);
        // A plain QLabel is used because only the month is bold, which needs rich text. The label
        // is escaped before it goes into the markup.
        auto* texto = new QLabel(this);
        texto->setTextFormat(Qt::RichText);
        texto->setFont(Tipo::rotulo());
        texto->setWordWrap(true);
        texto->setText(QStringLiteral("At the current pace, you get there in <b>%1</b>.").arg(m.textoPrevisao.toHtmlEscaped()));
        // The same sentence without tags serves twice: as the accessible name, and as the text
        // measured for the maximum width.
        const QString simples = QStringLiteral("At the current pace, you get there in %1.").arg(m.textoPrevisao);
        texto->setAccessibleName(simples);
        // On one line the info button follows the text; narrower, the text wraps.
        texto->setMaximumWidth(int(std::ceil(
            QFontMetricsF(Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::bold)).horizontalAdvance(simples))) + 2);
        // The label may stretch, but only up to its maximum width. That width is measured with the
        // whole sentence in bold, so the partly bold text has room on one line, and the button
        // stays beside it instead of moving to the far edge.
        linha->addWidget(texto, 1);
        // Only the info button shows: it needs a name of its own.
        auto* info = new RotuloConceito(QString(), Conceito::projecao, Tipo::rotulo(), m_navegacao, this);
        info->setAccessibleName(QStringLiteral("About the forecast"));
        linha->addWidget(info, 0, Qt::AlignTop);
        linha->setAlignment(Qt::AlignLeft);
        m_corpo->addLayout(linha);
        break;
    }
    }

    m_corpo->addSpacing(10);
    m_corpo->addWidget(new DivisorLinha(this));
    m_corpo->addWidget(new LinhaEstatistica(QStringLiteral("Typical contribution month"), m.tipico,
        CarteiraTheme::tinta(), std::nullopt, Conceito::aporteTipico, &m_navegacao, this));
    // Named for its months: the inspector's "Average contribution" is the
    // same mean over the period the page shows.
    m_corpo->addWidget(new LinhaEstatistica(QStringLiteral("12-month average"), m.media, CarteiraTheme::tinta(),
        std::nullopt, Conceito::aporteTipico, &m_navegacao, this));
    m_corpo->addSpacing(6);
    m_corpo->addWidget(new TextoCartao(
        QStringLiteral("Without the month you signed up"), Tipo::legenda(), TextoCartao::Tom::secundario, true, this));
}
