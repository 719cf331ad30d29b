/*
 * Lays out the alert switches from one static table and then only shows, hides, enables and flips
 * them. The constructor creates a row per table entry and files it in m_linhas by key; atualizar
 * later looks the rows up there and sets them from the store and the preferences. Clicks go the
 * other way, to the store for account switches and to Preferencias for this computer's. Store and
 * preference signals are gathered by m_redesenho into one redraw. Showing the pane starts a load
 * followed by a permission check, and m_geracao lets answers from an earlier showing be dropped.
 */
#include "Ajustes/NotificationsSettingsPane.h"

#include "Ajustes/DovaButtonStyle.h"
#include "Ajustes/DovaRowLabel.h"
#include "Ajustes/DovaSection.h"
#include "Ajustes/DovaToggle.h"
#include "Ajustes/PecasAjustes.h"
#include "Componentes/Adiado.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

using Chave = PrefNotificacoes::Chave;

} // namespace

// Drives both the layout and the redraw, so the order here is the order on screen. Group ids and
// keys must stay unique, because m_secoes and m_linhas are indexed by them: a repeated key would
// replace the earlier row in the map, and that row would no longer be updated. An id also ends up
// in the section's object name, so "metas" gives "notificacoes.grupo.metas".
const QList<GrupoPrefNotificacao>& GrupoPrefNotificacao::todos()
{
    // Built on the first call and kept for the whole run, which is what makes returning a
    // reference valid.
    static const QList<GrupoPrefNotificacao> grupos {
        { QStringLiteral("proventos"), QStringLiteral("Dividends"),
            {
                { Chave::proventos, QStringLiteral("Dividend received"),
                    QStringLiteral("On payment day, with the amount that came in") },
                { Chave::provento_anunciado, QStringLiteral("Dividend announced"),
                    QStringLiteral("When one of your assets announces a dividend, interest on equity or income") },
                { Chave::data_com, QStringLiteral("Record date"),
                    QStringLiteral("On the last day to be entitled to the dividend") },
            } },
        { QStringLiteral("carteira"), QStringLiteral("Portfolio"),
            {
                { Chave::movimento_dia, QStringLiteral("Market close"),
                    QStringLiteral("At the end of the trading session, only on days with a strong move (1.5% in "
                                   "the portfolio or 5% in an asset)") },
            } },
        { QStringLiteral("noticias"), QStringLiteral("News"),
            {
                { Chave::noticias, QStringLiteral("Material fact"),
                    QStringLiteral("A material fact filed with the CVM about one of your assets") },
            } },
        { QStringLiteral("metas"), QStringLiteral("Goals and risks"),
            {
                { Chave::meta, QStringLiteral("Goal reached"),
                    QStringLiteral("When your net worth passes your goal or a milestone") },
                { Chave::vencimento_rf, QStringLiteral("Fixed income maturing"),
                    QStringLiteral("30 days before and on the maturity date") },
                { Chave::concentracao, QStringLiteral("Concentration and FGC"),
                    QStringLiteral("When an asset passes 20% of the portfolio or a bank nears the FGC limit") },
            } },
        { QStringLiteral("resumo"), QStringLiteral("Summary"),
            {
                { Chave::resumo_semanal, QStringLiteral("Your week in the portfolio"),
                    QStringLiteral("Saturday at 9 AM: results, dividends and what’s coming next week") },
            } },
    };
    return grupos;
}

// Nothing loaded and nothing offered are different cases: the first gives the whole group, the
// second an empty list, which makes atualizar hide the section. If the server offers just
// proventos and data_com, Dividends keeps those two rows in table order and the Portfolio group
// comes out empty.
QList<LinhaPrefNotificacao> NotificationsSettingsPane::linhas(
    const GrupoPrefNotificacao& grupo, const std::optional<PrefNotificacoes>& pref)
{
    if (!pref)
        return grupo.linhas;
    QList<LinhaPrefNotificacao> oferecidas;
    for (const LinhaPrefNotificacao& linha : grupo.linhas)
        if (pref->disponiveis.contains(linha.chave))
            oferecidas.append(linha);
    return oferecidas;
}

// Until the account's switches are loaded the key's own default is shown, the same value the
// constructor gives the grouped rows, so they do not flip before the answer arrives.
bool NotificationsSettingsPane::valor(Chave chave, const std::optional<PrefNotificacoes>& pref)
{
    return pref ? pref->valor(chave) : chave.padrao();
}

// Applies the rule of linhas to the one key that stands outside the groups.
bool NotificationsSettingsPane::mostraValores(const std::optional<PrefNotificacoes>& pref)
{
    return !pref || pref->disponiveis.contains(Chave::mostrar_valores);
}

QString NotificationsSettingsPane::rodape(CarteiraStore::Modo modo, const std::optional<PrefNotificacoes>& pref)
{
    if (modo == CarteiraStore::Modo::semConta)
        return QStringLiteral("Sign in to choose your alerts. They’re saved in your account.");
    QString texto = QStringLiteral("Quiet hours from 9 PM to 8 AM (the market close arrives on the same day) "
                                   "· up to 3 a day · applies to iPhone and computer.");
    if (pref && pref->disponiveis.size() < qsizetype(Chave::todos().size()))
        texto += QStringLiteral(" The other alert types arrive with the next server update.");
    return texto;
}

// Every row is created here, including ones the server may not offer; later redraws change only
// visibility, state and text. The lambda given to m_redesenho calls atualizar, which uses these
// widgets, so no redraw may run before they all exist.
NotificationsSettingsPane::NotificationsSettingsPane(Servicos servicos, QWidget* pai)
    : QWidget(pai), m_servicos(std::move(servicos)), m_redesenho(this, [this] { atualizar(); })
{
    setObjectName(QStringLiteral("ajustes.notificacoes"));
    auto* pilha = new QVBoxLayout(this);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(12);

    // This computer.
    m_nesteComputador = new DovaToggleRow(QStringLiteral("Alerts on this computer"),
        QStringLiteral("Banners and the count on the tray icon. The alert types belong to your account, the "
                       "same on iPhone."),
        m_servicos.preferencias.avisosNesteMac());
    m_nesteComputador->setObjectName(QStringLiteral("notificacoes.nesteComputador"));
    auto* verificar = new DovaBotao(QStringLiteral("Check Again"), DovaControlSize::small);
    verificar->setObjectName(QStringLiteral("notificacoes.verificar"));
    // Created unconditionally; the atualizar call at the end of the constructor decides whether it
    // shows.
    m_permissao = new DovaRowWithControl(
        QStringLiteral("No notification service answers on this computer, so alerts can’t be shown."),
        std::nullopt, verificar);
    m_permissao->setObjectName(QStringLiteral("notificacoes.permissao"));
    auto* local = new DovaSection(std::nullopt, std::nullopt, this);
    local->adicionarLinha(m_nesteComputador);
    local->adicionarLinha(m_permissao);
    pilha->addWidget(local);

    // The account's switches.
    for (const GrupoPrefNotificacao& grupo : GrupoPrefNotificacao::todos()) {
        auto* secao = new DovaSection(grupo.titulo, std::nullopt, this);
        secao->setObjectName(QStringLiteral("notificacoes.grupo.") + grupo.id);
        for (const LinhaPrefNotificacao& l : grupo.linhas) {
            auto* linha = new DovaToggleRow(l.titulo, l.subtitulo, l.chave.padrao());
            linha->setObjectName(QStringLiteral("notificacoes.") + l.id());
            secao->adicionarLinha(linha);
            m_linhas.insert(l.chave, linha);
        }
        m_secoes.insert(grupo.id, secao);
        pilha->addWidget(secao);
    }

    // The amounts, the last failure and the rules.
    auto* valores = new DovaToggleRow(QStringLiteral("Show amounts in notifications"),
        QStringLiteral("When off, alerts don’t show amounts in R$."), true);
    valores->setObjectName(QStringLiteral("notificacoes.") + Chave(Chave::mostrar_valores).rawValue());
    // The amounts switch joins the same map as the grouped rows, so the loop below wires its click
    // and linha() finds it. It must therefore be inserted before that loop.
    m_linhas.insert(Chave::mostrar_valores, valores);
    auto* rodape = new QWidget;
    auto* colunaRodape = new QVBoxLayout(rodape);
    colunaRodape->setContentsMargins(0, 0, 0, 0);
    colunaRodape->setSpacing(4);
    m_erro = new TextoEstado(CarteiraTheme::erro(), rodape);
    m_erro->setObjectName(QStringLiteral("notificacoes.erro"));
    m_erro->hide();
    m_rodape = new QLabel(rodape);
    m_rodape->setObjectName(QStringLiteral("notificacoes.rodape"));
    m_rodape->setTextFormat(Qt::PlainText);
    m_rodape->setWordWrap(true);
    colunaRodape->addWidget(m_erro);
    colunaRodape->addWidget(m_rodape);
    auto* ultima = new DovaSection(nullptr, rodape, this);
    ultima->adicionarLinha(valores);
    pilha->addWidget(ultima);

    // The preference is written first, so the choice is stored whatever comes of the permission
    // request. An empty pedirPermissao is skipped.
    connect(m_nesteComputador->toggle(), &QAbstractButton::clicked, this, [this](bool ligado) {
        m_servicos.preferencias.definirAvisosNesteMac(ligado);
        // Only turning them on asks; the answer is read next time the pane shows.
        if (ligado && m_servicos.pedirPermissao)
            m_servicos.pedirPermissao();
    });
    // Passes the current generation, so the check counts as part of the present showing. It
    // repeats only the permission question and does not reload the account's switches.
    connect(verificar, &QAbstractButton::clicked, this, [this] { verificarPermissao(m_geracao); });
    // The key is copied into each lambda, because the iterator is gone once the constructor
    // returns.
    for (auto it = m_linhas.cbegin(); it != m_linhas.cend(); ++it) {
        const Chave chave = it.key();
        // The store moves the switch at once and back when the server refuses.
        connect(it.value()->toggle(), &QAbstractButton::clicked, this,
            [this, chave](bool ligada) { m_servicos.store.salvarPreferencia(chave, ligada); });
    }

    // A burst of changes (a load answering, a save moving a switch back)
    // redraws once.
    CarteiraStore& store = m_servicos.store;
    const auto pedir = [this] { m_redesenho.pedir(); };
    connect(&store, &CarteiraStore::prefNotificacoesMudou, this, pedir);
    connect(&store, &CarteiraStore::erroPrefNotificacoesMudou, this, pedir);
    connect(&store, &CarteiraStore::modoMudou, this, pedir);
    connect(&m_servicos.preferencias, &Preferencias::avisosNesteMacMudou, this, pedir);
    // The first redraw is direct and not queued, so the pane is already correct before it is first
    // shown.
    atualizar();
}

// Also finds the amounts switch. A key without a row gives null, the default QMap::value returns
// for a missing pointer.
DovaToggleRow* NotificationsSettingsPane::linha(Chave chave) const
{
    return m_linhas.value(chave);
}

void NotificationsSettingsPane::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    carregar();
}

void NotificationsSettingsPane::carregar()
{
    // A newer showing's answers win over an older one's.
    const quint64 geracao = ++m_geracao;
    // The permission check follows the load whether it succeeded or was interrupted, since the two
    // answers do not depend on each other. Shown twice in quick succession, the pane uses
    // generations 1 and 2; when load 1 answers, verificarPermissao(1) sees m_geracao at 2 and
    // stops.
    m_servicos.store.carregarPreferenciasNotificacao().entao(
        this, [this, geracao](const Resultado<Vazio, Interrompida>&) { verificarPermissao(geracao); });
}

void NotificationsSettingsPane::verificarPermissao(quint64 geracao)
{
    if (geracao != m_geracao)
        return;
    // Without a way to ask, alerts count as possible, so any earlier warning is cleared.
    if (!m_servicos.podeNotificar) {
        m_permissaoNegada = false;
        atualizar();
        return;
    }
    m_servicos.podeNotificar().entao(this, [this, geracao](const Resultado<bool, Interrompida>& r) {
        // The generation is compared again because the pane may have been shown anew while the
        // question was pending. An interrupted question gives no answer, so the previous one stays
        // in place.
        if (geracao != m_geracao || !r)
            return;
        m_permissaoNegada = !r.valor();
        atualizar();
    });
}

// Takes the whole pane from the store and the preferences, so it does not matter which signal
// asked for the redraw or how many were merged into it.
void NotificationsSettingsPane::atualizar()
{
    const CarteiraStore& store = m_servicos.store;
    const std::optional<PrefNotificacoes>& pref = store.prefNotificacoes();
    const bool semConta = store.modo() == CarteiraStore::Modo::semConta;
    const bool nesteComputador = m_servicos.preferencias.avisosNesteMac();

    m_nesteComputador->mostrarLigado(nesteComputador);
    // The warning needs both conditions: with alerts turned off on this computer, a missing
    // notification service makes no difference to the user.
    m_permissao->setVisible(m_permissaoNegada && nesteComputador);

    for (const GrupoPrefNotificacao& grupo : GrupoPrefNotificacao::todos()) {
        const QList<LinhaPrefNotificacao> mostradas = linhas(grupo, pref);
        for (const LinhaPrefNotificacao& l : grupo.linhas) {
            DovaToggleRow* linha = m_linhas.value(l.chave);
            // contains compares key, title and subtitle through the defaulted operator==. This
            // works because both lists are copied from the same table entries.
            linha->setVisible(mostradas.contains(l));
            // Signed out, the rows are disabled but not hidden for that reason, so the user still
            // sees which alerts exist.
            linha->setEnabled(!semConta);
            linha->mostrarLigado(valor(l.chave, pref));
        }
        // A group left without rows disappears with its header instead of leaving an empty box.
        m_secoes.value(grupo.id)->setVisible(!mostradas.isEmpty());
    }
    // Handled apart from the loop because the group table does not contain this key, yet it
    // follows the same three steps: visibility, enabled state, value.
    DovaToggleRow* valores = m_linhas.value(Chave::mostrar_valores);
    valores->setVisible(mostraValores(pref));
    valores->setEnabled(!semConta);
    valores->mostrarLigado(valor(Chave::mostrar_valores, pref));

    m_erro->mostrar(store.erroPrefNotificacoes(), true);
    // The text depends on both the mode and the offered keys, so it is rebuilt on each redraw.
    m_rodape->setText(rodape(store.modo(), pref));
}
