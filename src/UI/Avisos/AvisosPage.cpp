/*
 * Keeps the alerts page in step with the store, showing either a notice or a list of day sections
 * in a stacked layout. Store signals, the hidden-values preference and show events ask for a
 * deferred redraw, while the constructor and renderizarAgora draw at once. A pass picks the state,
 * marks alerts seen if the page is visible, builds a model and rebuilds the rows only when that
 * model differs from the last one drawn. Marking must come before the model is built, because it
 * fills the set of ids that the rows are tagged from.
 */
#include "Avisos/AvisosPage.h"

#include "Avisos/LinhaAviso.h"
#include "Avisos/RotaAviso.h"
#include "Componentes/Divisores.h"
#include "Componentes/RolagemPagina.h"
#include "Componentes/Secao.h"
#include "Componentes/VistaIndisponivel.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

AvisosPage::AvisosPage(CarteiraStore& store, NavegacaoJanela& navegacao, Preferencias& preferencias,
    AvisosCalc::Calendario calendario, QWidget* pai)
    : QWidget(pai), m_store(store), m_navegacao(navegacao), m_preferencias(preferencias),
      m_calendario(std::move(calendario))
{
    m_pilha = new QStackedLayout(this);
    m_pilha->setContentsMargins(0, 0, 0, 0);
    // The loop relies on the three signals sharing one signature, since the braces need a single
    // pointer type.
    for (auto sinal : { &CarteiraStore::avisosMudou, &CarteiraStore::avisosDisponiveisMudou,
             &CarteiraStore::avisosNaoVistosMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&m_preferencias, &Preferencias::ocultarValoresMudou, this, [this] { m_redesenho.pedir(); });
    // Sets a state and a current widget before the first show. The page is not visible yet, so
    // this pass marks nothing as seen.
    renderizar();
}

AvisosPage::~AvisosPage() = default;

AvisosPage::Estado AvisosPage::estadoPara(const CarteiraStore& store)
{
    // Availability is tested first, so a missing service is not reported as an empty list.
    if (!store.avisosDisponiveis())
        return Estado::indisponivel;
    return store.avisos().isEmpty() ? Estado::vazio : Estado::lista;
}

QString AvisosPage::tituloIndisponivel()
{
    return QStringLiteral("Alerts aren’t available yet");
}

QString AvisosPage::descricaoIndisponivel()
{
    return QStringLiteral("They arrive with the next server update.");
}

QString AvisosPage::tituloVazio()
{
    return QStringLiteral("No alerts in the last 30 days");
}

QString AvisosPage::descricaoVazio()
{
    return QStringLiteral(
        "Dividends, the market close on strong days, material facts and your goals show up here.");
}

void AvisosPage::renderizarAgora()
{
    renderizar();
}

void AvisosPage::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Alerts count as seen only once they are on screen (not behind the lock).
    m_redesenho.pedir();
}

void AvisosPage::renderizar()
{
    m_estado = estadoPara(m_store);
    switch (m_estado) {
    case Estado::indisponivel:
        // Forgets the last marking, so when alerts become available again they are marked anew
        // even if the same one heads the list.
        m_marcadoCom.reset();
        mostrarAviso(tituloIndisponivel(), descricaoIndisponivel());
        return;
    case Estado::vazio:
        // Unseen alerts older than the list's 30 days still count: they are
        // cleared here too, or the badge would never go.
        if (isVisible() && m_marcadoCom != QString())
            marcarVistos();
        mostrarAviso(tituloVazio(), descricaoVazio());
        return;
    case Estado::lista:
        // From here on the list has at least one alert, which the constFirst call below depends
        // on.
        break;
    }
    // Tagged before the store flags them seen, so the tags stay for the visit.
    if (isVisible() && m_marcadoCom != m_store.avisos().constFirst().id)
        marcarVistos();
    const QDateTime agora = m_store.relogio()();
    // The model carries the section titles, so a redraw on a later day sees "Today" turn into
    // "Yesterday" and rebuilds the list even if the alerts are the same.
    Modelo modelo { AvisosCalc::porDia(m_store.avisos(), agora, m_calendario), m_novos,
        m_preferencias.ocultarValores() };
    if (!m_rolagem) {
        m_rolagem = new RolagemPagina(16, this);
        m_rolagem->setObjectName(QStringLiteral("avisos.lista"));
        m_pilha->addWidget(m_rolagem);
    }
    m_pilha->setCurrentWidget(m_rolagem);
    // Before the first list is drawn m_modelo is empty and differs from any model, so the rows get
    // built. The move below must stay after this call, which still reads the model.
    if (m_modelo != modelo)
        montarLista(modelo);
    m_modelo = std::move(modelo);
}

void AvisosPage::mostrarAviso(const QString& titulo, const QString& descricao)
{
    // The title alone decides whether the notice on hand can be reused. The two notices have
    // different titles, so a change of state replaces the widget, while a repeated redraw keeps
    // it.
    if (m_aviso && m_aviso->titulo()->text() != titulo) {
        m_pilha->removeWidget(m_aviso);
        delete m_aviso;
        m_aviso = nullptr;
    }
    if (!m_aviso) {
        m_aviso = new VistaIndisponivel(QStringLiteral("bell"), titulo, descricao, this);
        m_aviso->setObjectName(QStringLiteral("avisos.aviso"));
        m_pilha->addWidget(m_aviso);
    }
    m_pilha->setCurrentWidget(m_aviso);
}

void AvisosPage::marcarVistos()
{
    const QList<AvisoConta>& avisos = m_store.avisos();
    // Recorded before the store is told, so the next redraw with the same alert at the head does
    // not mark again.
    m_marcadoCom = avisos.isEmpty() ? QString() : avisos.constFirst().id;
    // With 5 unseen alerts on the server and 3 of them in the list, the store is called without
    // ids. With 3 and 3 it gets the three ids, and with none on either side it is not called.
    QStringList ids;
    for (const AvisoConta& a : avisos)
        if (a.visto != true) {
            ids.append(a.id);
            m_novos.insert(a.id);
        }
    // The server counts unseen alerts the list did not bring (older than its
    // 30 days, past its length): nobody can open those, so every alert is
    // marked. Otherwise only the ids shown, so an alert that reached the
    // server after this load stays unseen.
    if (m_store.avisosNaoVistos() > ids.size())
        m_store.marcarAvisosVistos(std::nullopt);
    else if (!ids.isEmpty())
        m_store.marcarAvisosVistos(ids);
}

void AvisosPage::montarLista(const Modelo& modelo)
{
    // A row that had the focus keeps it across the redraw.
    QString focado;
    for (LinhaAviso* l : std::as_const(m_linhas))
        if (l->hasFocus())
            focado = l->aviso().id;

    QVBoxLayout* conteudo = m_rolagem->conteudo();
    // Deleting a section also destroys its rows, so the focused id has to be read before this loop
    // and both lists emptied right after it.
    for (Secao* s : std::as_const(m_secoes)) {
        conteudo->removeWidget(s);
        delete s;
    }
    m_secoes.clear();
    m_linhas.clear();

    // The click handlers capture these references, which name the store and the navigation
    // themselves, so they stay valid after this method returns. The route is copied into each
    // handler.
    CarteiraStore& store = m_store;
    NavegacaoJanela& navegacao = m_navegacao;
    // Stays null when the alert that had the focus is no longer listed, and then no row takes the
    // focus.
    QWidget* foco = nullptr;
    for (const AvisosCalc::Dia& dia : modelo.dias) {
        auto* secao = new Secao(
            dia.titulo, AvisosCalc::contagem(dia.avisos.size()), std::nullopt, 20, m_rolagem->coluna());
        auto* corpo = new QWidget(secao);
        auto* coluna = new QVBoxLayout(corpo);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(2);
        for (qsizetype i = 0; i < dia.avisos.size(); ++i) {
            const AvisoConta& aviso = dia.avisos.at(i);
            auto* linha = new LinhaAviso(
                aviso, modelo.novos.contains(aviso.id), modelo.oculto,
                [&store, &navegacao, rota = aviso.rota] { Avisos::abrirRota(navegacao, rota, store); },
                corpo);
            linha->setObjectName(QStringLiteral("avisos.linha.") + aviso.id);
            coluna->addWidget(linha);
            m_linhas.append(linha);
            if (!focado.isEmpty() && aviso.id == focado)
                foco = linha;
            if (i + 1 < dia.avisos.size())
                coluna->addWidget(new DivisorLinha(corpo));
        }
        secao->adicionar(corpo);
        conteudo->addWidget(secao);
        m_secoes.append(secao);
    }
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}
