/*
 * Shows the payment events of a chosen time window as a list of two-line rows, with a picker for
 * the window and a line of text when nothing matches. The chosen window lives in the stored
 * preferences, not in a field: a choice is written there first, and the refresh reads it back,
 * filters the store's events by window and search text, and hands the list plus row positions to
 * the list widget. Rows are formatted and laid out when first drawn, then kept until the data or
 * the width changes. Selection lives in the navigation context; clicks write to it, and the list
 * keeps a copy of the selected event's id to tint the row. A selected event outside the current
 * window makes the card switch windows, at once when visible or else on its next show.
 */
#include "Proventos/CartaoEventos.h"

#include "Base/Padroes.h"
#include "Componentes/Adiado.h"
#include "Componentes/PrimeiroPlano.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/ApoioProventos.h"
#include "Componentes/SeletorSegmentado.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Two text lines with 2 points between them and the margin above and below, rounded up so
// fractional font heights are not cut. With lines of 16.5 and 13.2: 8 + 16.5 + 2 + 13.2 + 8 =
// 47.7, so 48. The drawing code places its texts by the same sums, so both must change together.
double alturaLinhaEvento()
{
    return std::ceil(ListaEventos::margemVertical + QFontMetricsF(Tipo::base()).height() + 2
        + QFontMetricsF(Tipo::legenda()).height() + ListaEventos::margemVertical);
}

// An empty id stands for "no event selected", which includes a context that holds something other
// than an event.
QString idSelecionado(const NavegacaoJanela& navegacao)
{
    const std::optional<NavegacaoJanela::Contexto> c = navegacao.contexto();
    const auto* e = c ? c->como<ContextoInspector::Evento>() : nullptr;
    return e ? e->evento.id() : QString();
}

} // namespace

QString ListaEventos::nome(const EventoProvento& evento, const CarteiraStore& store)
{
    if (!evento.ticker)
        return ApoioProventos::travessao();
    const std::optional<Ativo> ativo = store.ativo(evento.ticker);
    return ativo ? ativo->nomeNaLista() : *evento.ticker;
}

QString ListaEventos::dicaEstimada()
{
    return QStringLiteral("Estimated date: B3 hasn’t published the payment date yet.");
}

// Depends on its arguments alone for the date and the hidden-amounts flag, so the cached rows and
// the texts computed on demand agree as long as both pass the same values.
ListaEventos::Textos ListaEventos::textos(
    const EventoProvento& evento, const CarteiraStore& store, const QDateTime& hoje, bool oculto)
{
    Textos t;
    t.nome = nome(evento, store);
    if (evento.tipo) {
        // A type without a readable name leaves the field empty, and the row is then drawn and
        // read out without it.
        const QString tipo = ProventosTela::tipoPorExtenso(*evento.tipo);
        if (!tipo.isEmpty())
            t.tipo = QStringLiteral("· ") + tipo;
    }
    t.detalhe = ProventosTela::detalheEvento(evento, hoje);
    // A missing total is shown as an amount of zero, not as a dash.
    t.valor = Formato::dinheiro(evento.valor_total.value_or(0), true, oculto);
    t.estimado = evento.pagamento_estimado.value_or(false);
    return t;
}

// The second height is one point more than the first: that point between rows is where the divider
// is painted.
ListaEventos::ListaEventos(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : ListaLinhas(alturaLinhaEvento(), alturaLinhaEvento() + 1, pai), m_store(store), m_navegacao(navegacao)
{
    setAccessibleName(QStringLiteral("Events"));
    definirDuploClique(true);
    // Out of sight the card's refresh waits until it shows again; meanwhile
    // the store's old list would stay in memory beside the new one. Nothing
    // draws the rows while asleep, so they go now and come back on the refresh.
    connect(&m_store, &CarteiraStore::proventosMudou, this, [this] {
        if (!Adiado::dormente(this) || m_todos.isEmpty())
            return;
        // Events and positions go together, because a position is an index into that exact list;
        // the count drops to 0 as well so that no row is left to look up in empty lists.
        m_todos = {};
        m_posicoes = {};
        m_preparadas.clear();
        definirQuantidade(0);
    });
}

// Each position must be a valid index into the list passed with it. Date, privacy state and
// selected id are captured here, so rows prepared later, while scrolling for instance, match those
// already drawn.
void ListaEventos::definir(const QList<EventoProvento>& todos, const QList<qsizetype>& posicoes, const QDateTime& hoje)
{
    m_todos = todos;
    m_posicoes = posicoes;
    m_hoje = hoje;
    m_oculto = Privacidade::ativo();
    m_idSelecionado = idSelecionado(m_navegacao);
    // The cache is keyed by row number, and the same number may now mean another event.
    m_preparadas.clear();
    // No divider after the last row.
    definirMargens(0, posicoes.isEmpty() ? 0 : -1);
    // Set after the lists, so that a row asked for under the new count can already be found in
    // them.
    definirQuantidade(int(posicoes.size()));
}

QList<EventoProvento> ListaEventos::eventos() const
{
    QList<EventoProvento> r;
    r.reserve(m_posicoes.size());
    for (qsizetype i : m_posicoes)
        r.append(m_todos.at(i));
    return r;
}

// Row texts do not depend on the selection, so the prepared rows are kept and just the id is read
// again.
void ListaEventos::atualizarSelecao()
{
    m_idSelecionado = idSelecionado(m_navegacao);
    selecaoMudou();
}

// Reads a prepared row when there is one but does not add to the cache: asking for a row's words
// does not cost a text layout.
ListaEventos::Textos ListaEventos::textosLinha(int i) const
{
    if (const auto p = m_preparadas.constFind(i); p != m_preparadas.cend())
        return p->textos;
    return textos(evento(i), m_store, m_hoje, m_oculto);
}

// The returned reference points into the hash, so use it before the next call that inserts or
// clears rows.
const ListaEventos::Preparada& ListaEventos::preparada(int i)
{
    auto existente = m_preparadas.find(i);
    if (existente != m_preparadas.end())
        return *existente;
    Preparada& p = *m_preparadas.insert(i, Preparada {});
    {
        p.textos = textos(evento(i), m_store, m_hoje, m_oculto);
        const QFont forte = Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold);
        // The amount is laid out first because its natural width decides how much is left for the
        // other texts.
        p.valor.definir(p.textos.valor, forte);
        p.nome.definir(p.textos.nome, forte);
        p.tipo.definir(p.textos.tipo, Tipo::base());
        QFont detalhe = Tipo::legenda();
        detalhe.setItalic(p.textos.estimado);
        p.detalhe.definir(p.textos.detalhe, detalhe);
        // The texts on the left give way to the amount, 8 points from it.
        const double livre = std::max(0.0, width() - 2 * margemLateral - p.valor.larguraNatural() - 8);
        // In a list 300 wide with an amount of 80, 300 - 12 - 80 - 8 leaves 200. A name of 120
        // then leaves the type 200 - 120 - 5 = 75. The detail line has the full 200, as it shares
        // its line with nothing on the left.
        p.nome.limitar(livre);
        p.tipo.limitar(std::max(0.0, livre - p.nome.largura() - 5));
        p.detalhe.limitar(livre);
    }
    return p;
}

// The prepared texts were cut to the old width.
void ListaEventos::resizeEvent(QResizeEvent*)
{
    m_preparadas.clear();
}

void ListaEventos::desenharLinha(QPainter& p, int i, const QRectF& r)
{
    // Painted before the texts so that the tint lies beneath them.
    desenharSelecao(p, i, r, 6);
    const Preparada& t = preparada(i);
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    const double x = r.left() + margemLateral;
    const double topo = r.top() + margemVertical;
    t.nome.desenhar(p, QPointF(x, topo), primaria);
    if (!t.textos.tipo.isEmpty())
        t.tipo.desenhar(p, QPointF(x + t.nome.largura() + 5, topo), secundaria);
    t.detalhe.desenhar(p, QPointF(x, topo + t.nome.altura() + 2), secundaria);
    t.valor.desenhar(
        p, QPointF(r.right() - margemLateral - t.valor.largura(), r.center().y() - t.valor.altura() / 2), primaria);
    // The bottom of the row is where the extra point of the pitch begins; the last row has no
    // divider.
    if (i + 1 < quantidade())
        p.fillRect(QRectF(r.left(), r.bottom(), r.width(), 1), CarteiraTheme::divisorLinha().em(*this));
}

QString ListaEventos::textoLinha(int i) const
{
    const Textos t = textosLinha(i);
    QString texto = t.nome;
    // Skips the two characters of "· ", which are there for the eye, so the text reads "name,
    // type, detail, amount".
    if (!t.tipo.isEmpty())
        texto += QStringLiteral(", ") + t.tipo.mid(2);
    if (!t.detalhe.isEmpty())
        texto += QStringLiteral(", ") + t.detalhe;
    return texto + QStringLiteral(", ") + t.valor;
}

// Without the check for an empty id, an event whose own id is empty would look selected when
// nothing is.
bool ListaEventos::selecionada(int i) const
{
    return !m_idSelecionado.isEmpty() && evento(i).id() == m_idSelecionado;
}

void ListaEventos::clicada(int i)
{
    if (selecionada(i))
        m_navegacao.selecionar(std::nullopt);
    else
        m_navegacao.selecionar(ContextoInspector::evento(evento(i)));
}

// Unlike a click this does not toggle: repeating it on the selected row leaves it selected.
void ListaEventos::acaoAcessivel(int i)
{
    m_navegacao.selecionar(ContextoInspector::evento(evento(i)));
}

// Does nothing for an event without a ticker, or whose ticker the store has no asset for.
void ListaEventos::duploClique(int i)
{
    const EventoProvento& e = evento(i);
    if (e.ticker && m_store.ativo(e.ticker))
        m_navegacao.abrir(*e.ticker);
}

void ListaEventos::keyPressEvent(QKeyEvent* evento)
{
    // Return and the keypad's Enter are two different keys in Qt. With a modifier held or no
    // focused row, the key goes on to the base class.
    const bool abrir = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (abrir && evento->modifiers() == Qt::NoModifier && linhaFoco() >= 0) {
        duploClique(linhaFoco());
        return;
    }
    ListaLinhas::keyPressEvent(evento);
}

QString ListaEventos::dica(int i) const
{
    return evento(i).pagamento_estimado.value_or(false) ? dicaEstimada() : QString();
}

QString CartaoEventos::chavePrazo()
{
    return QStringLiteral("carteira.proventos.prazo");
}

ProventosTela::Prazo CartaoEventos::prazo(const std::optional<QString>& bruto)
{
    if (bruto)
        if (const auto p = ProventosTela::Prazo::deRawValue(*bruto))
            return *p;
    return ProventosTela::Prazo::esteMes;
}

// Windows can overlap, so the order of the full list decides which one wins. Returning the current
// window when none fits lets the caller read "same as before" as "nothing to do".
ProventosTela::Prazo CartaoEventos::prazoPara(
    ProventosTela::Prazo atual, const EventoProvento& evento, const QDateTime& hoje)
{
    if (ProventosTela::contem(atual, evento, hoje))
        return atual;
    for (ProventosTela::Prazo p : ProventosTela::Prazo::todos())
        if (ProventosTela::contem(p, evento, hoje))
            return p;
    return atual;
}

// Builds the widgets without data. The picker starts on the first window until definir() reads the
// stored one.
CartaoEventos::CartaoEventos(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai)
    : Cartao(20, pai), m_store(store), m_navegacao(navegacao), m_padroes(padroes)
{
    conteudo()->setSpacing(8);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(0);
    cabecalho->addWidget(ApoioProventos::titulo(QStringLiteral("Events"), this), 0, Qt::AlignVCenter);
    cabecalho->addSpacing(8);
    cabecalho->addStretch(1);
    QList<SeletorSegmentado::Opcao> opcoes;
    // The raw value serves as the option's key, so what the picker reports can be stored as it is.
    for (ProventosTela::Prazo p : ProventosTela::Prazo::todos())
        opcoes.append({ p.rawValue(), p.rotulo() });
    m_seletor = new SeletorSegmentado(QStringLiteral("Period"), opcoes,
        ProventosTela::Prazo::todos().front().rawValue(), TamanhoControle::small, this);
    m_seletor->setObjectName(QStringLiteral("proventos.eventos.periodo"));
    connect(m_seletor, &SeletorSegmentado::escolhido, this, &CartaoEventos::escolher);
    cabecalho->addWidget(m_seletor, 0, Qt::AlignVCenter);
    conteudo()->addLayout(cabecalho);

    m_lista = new ListaEventos(store, navegacao, this);
    m_lista->setObjectName(QStringLiteral("proventos.eventos.lista"));
    conteudo()->addWidget(m_lista);

    m_vazio = ApoioProventos::rotuloSecundario(QStringLiteral("No events in this period."), Tipo::base(), this);
    m_vazio->setContentsMargins(0, 8, 0, 8);
    m_vazio->setObjectName(QStringLiteral("proventos.eventos.vazio"));
    conteudo()->addWidget(m_vazio);
}

void CartaoEventos::escolher(const QString& valor)
{
    if (!ProventosTela::Prazo::deRawValue(valor))
        return;
    // Must come before the refresh, which takes the window from the stored text.
    m_padroes.definirTexto(chavePrazo(), valor);
    definir();
}

void CartaoEventos::definir()
{
    // One reading of the clock serves both the filter and the row texts, so they cannot fall on
    // different sides of midnight.
    const QDateTime hoje = m_store.relogio()();
    const ProventosTela::Prazo atual = prazo(m_padroes.texto(chavePrazo()));
    m_seletor->definirAtual(atual.rawValue());
    const QList<EventoProvento>& todos = m_store.proventos().eventos;
    const QList<qsizetype> posicoes = ProventosTela::posicoesEventos(todos, atual, hoje, m_navegacao.busca());
    m_lista->definir(todos, posicoes, hoje);
    // List and empty text share the same place: exactly one of them is shown.
    m_lista->setVisible(!posicoes.isEmpty());
    m_vazio->setVisible(posicoes.isEmpty());
}

// Stores the new window but leaves the list alone, so the caller must refresh when this returns
// true. The search text plays no part in the choice.
bool CartaoEventos::mostrarSelecionado()
{
    const std::optional<NavegacaoJanela::Contexto> c = m_navegacao.contexto();
    const auto* e = c ? c->como<ContextoInspector::Evento>() : nullptr;
    if (!e)
        return false;
    const QDateTime hoje = m_store.relogio()();
    const std::optional<QString> bruto = m_padroes.texto(chavePrazo());
    const ProventosTela::Prazo atual = prazo(bruto);
    const ProventosTela::Prazo alvo = prazoPara(atual, e->evento, hoje);
    // An unreadable stored text stays until a window really changes.
    if (alvo == atual)
        return false;
    m_padroes.definirTexto(chavePrazo(), alvo.rawValue());
    return true;
}

// A full refresh also reads the selected id again, so the lighter update is needed only when the
// window stays. While hidden, the stored window is left as it is until the card is shown.
void CartaoEventos::selecaoMudou()
{
    if (isVisible() && mostrarSelecionado()) {
        definir();
        return;
    }
    m_lista->atualizarSelecao();
}

void CartaoEventos::showEvent(QShowEvent* evento)
{
    // Catches up with a selection made while the card was hidden, before the base class handles
    // the show.
    if (mostrarSelecionado())
        definir();
    Cartao::showEvent(evento);
}
