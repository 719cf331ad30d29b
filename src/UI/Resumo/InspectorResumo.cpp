/*
 * Fills a scrolling column with the attention block, the goal block and the next payments, all
 * built anew by montar() from what the store holds at that moment. Store signals ask for a rebuild
 * through m_redesenho, while the hidden-values switch calls it directly. A refresh of the store
 * also starts a new news request, whose handle is kept in m_noticias so that it can be cancelled.
 */
#include "Resumo/InspectorResumo.h"

#include "Calculos/Resumo.h"
#include "Calculos/ResumoDiaAtencao.h"
#include "Resumo/BlocoAtencao.h"
#include "Resumo/MetaResumo.h"
#include "Resumo/ProximoPagamento.h"
#include "Store/Preferencias.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>
#include <QVBoxLayout>

QList<EventoProvento> InspectorResumo::pagamentos(const ProventosResposta& proventos, const QDateTime& agora)
{
    // mid() copes with fewer than three payments, or none, by returning what there is.
    return Resumo::proximos(proventos, agora).mid(0, maximoPagamentos);
}

InspectorResumo::InspectorResumo(
    CarteiraStore& store, NavegacaoJanela& navegacao, Preferencias* preferencias, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao)
{
    setObjectName(QStringLiteral("carteira.inspector.resumo"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addSpacing(1);
    m_rolagem = new QScrollArea(this);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->viewport()->setAutoFillBackground(false);
    coluna->addWidget(m_rolagem, 1);

    for (auto sinal : { &CarteiraStore::carteiraMudou, &CarteiraStore::proventosMudou,
             &CarteiraStore::resumoNoticiasMudou, &CarteiraStore::metasMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&m_store, &CarteiraStore::atualizadoEmMudou, this, [this] {
        m_redesenho.pedir();
        pedirNoticias();
    });
    // Without preferences, the owner has to call atualizar() when the switch changes.
    if (preferencias)
        connect(preferencias, &Preferencias::ocultarValoresMudou, this, &InspectorResumo::atualizar);
    // The panel is drawn first from what the store already holds. The signals are connected by
    // now, so news arriving later leads to a rebuild.
    montar();
    pedirNoticias();
}

InspectorResumo::~InspectorResumo()
{
    // Stops a request still running from outliving the panel that asked for it.
    m_noticias.cancelar();
}

void InspectorResumo::pedirNoticias()
{
    // Signed out there is nothing to ask for (the column never shows the
    // panel then); a newer request replaces one still on its way.
    m_noticias.cancelar();
    // The check comes after the cancel, so a call made once signed out also drops a pending
    // request.
    if (m_store.modo() == CarteiraStore::Modo::semConta)
        return;
    m_noticias = m_store.carregarResumoNoticias(diasNoticias);
}

void InspectorResumo::atualizar()
{
    montar();
}

void InspectorResumo::montar()
{
    // One reading of the store's clock serves the attention items and the payments, so both agree
    // on what today is.
    const QDateTime agora = m_store.relogio()();
    const QList<ResumoDia::Atencao> itens = ResumoDia::atencao(m_store.carteira(), m_store.proventos(),
        m_store.resumoNoticias(), agora, QTimeZone::systemTimeZone());

    // Replacing the content would lose the reader's place, so the scroll position is saved here
    // and put back at the end.
    const int rolado = m_rolagem->verticalScrollBar() ? m_rolagem->verticalScrollBar()->value() : 0;
    auto* interior = new QWidget;
    interior->setAutoFillBackground(false);
    auto* coluna = new QVBoxLayout(interior);
    coluna->setContentsMargins(20, 22, 20, 22);
    coluna->setSpacing(24);
    m_atencao = itens.isEmpty() ? nullptr : new BlocoAtencao(itens, m_navegacao, agora, interior);
    if (m_atencao)
        coluna->addWidget(m_atencao);
    m_meta = new MetaResumo(m_store, m_navegacao, interior);
    coluna->addWidget(m_meta);
    m_proximos = new ProximoPagamento(pagamentos(m_store.proventos(), agora), m_navegacao, agora, interior);
    coluna->addWidget(m_proximos);
    coluna->addStretch(1);
    // The old content goes with the scroll area's replacement.
    m_rolagem->setWidget(interior);
    m_interior = interior;
    // The scroll bar limits the value to its range, so shorter content simply ends at its bottom.
    m_rolagem->verticalScrollBar()->setValue(rolado);
}
