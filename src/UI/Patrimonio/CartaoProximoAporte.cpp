/*
 * Takes an amount from a text field, has PatrimonioDados simulate it and lists the split by class.
 * Each text change cancels the simulation held in m_simulacao and restarts m_pausa; when the timer
 * fires, pausaTerminou() starts a new simulation unless the stored one already answers it. The
 * signals of PatrimonioDados lead back to renderizar(), which turns the current state into a
 * Resultado and redraws only the result area when it differs. montar() builds the frame around
 * that area and runs again only when the allocation goal appears or disappears. m_texto lives
 * outside the field, so the typed amount survives such a rebuild.
 */
#include "Patrimonio/CartaoProximoAporte.h"

#include "Calculos/Posicoes.h"

#include "Componentes/Acessivel.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/Divisores.h"
#include "Componentes/IndicadorProgresso.h"
#include "Componentes/MarcaClasse.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Formato/NumeroBR.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

CartaoProximoAporte::CartaoProximoAporte(CarteiraStore& store, PatrimonioDados& dados, NavegacaoJanela& navegacao,
    bool temMeta, QMap<QString, double> meta, int pausaMs, QWidget* pai)
    : Cartao(20, pai), m_store(store), m_dados(dados), m_navegacao(navegacao), m_temMeta(temMeta),
      m_meta(std::move(meta))
{
    // The timer has to be set up before montar(), which may start it through textoMudou(). Single
    // shot gives one simulation per pause instead of a repeating one.
    m_pausa.setSingleShot(true);
    // A negative pause becomes 0, which fires as soon as control returns to the event loop.
    m_pausa.setInterval(std::max(0, pausaMs));
    connect(&m_pausa, &QTimer::timeout, this, &CartaoProximoAporte::pausaTerminou);
    for (auto sinal : { &PatrimonioDados::proximoAporteMudou, &PatrimonioDados::simulandoMudou })
        connect(&m_dados, sinal, this, [this] { m_redesenho.pedir(); });
    montar();
}

CartaoProximoAporte::~CartaoProximoAporte()
{
    // Cancels only the simulation started by the pause. One started with Return is not held in
    // m_simulacao and goes on without the card.
    m_simulacao.cancelar();
}

void CartaoProximoAporte::definirMeta(bool temMeta, QMap<QString, double> meta)
{
    if (temMeta == m_temMeta && meta == m_meta)
        return;
    // The comparison has to come before m_temMeta is overwritten. Only a change of the flag swaps
    // the invitation for the field; new target values alone affect just the result rows, so a
    // redraw is enough and the field keeps its focus and cursor.
    const bool refazer = temMeta != m_temMeta;
    m_temMeta = temMeta;
    m_meta = std::move(meta);
    if (refazer)
        montar();
    else
        m_redesenho.pedir();
}

bool CartaoProximoAporte::pular(std::optional<double> valor, std::optional<double> guardado, bool temResultado)
{
    // With 500 typed and 500 stored but no split held, the simulation runs again. With nothing
    // typed and 500 stored, the values differ, so the empty amount is passed on to simular() too.
    return valor == guardado && (!valor || temResultado);
}

CartaoProximoAporte::Resultado CartaoProximoAporte::resultado(std::optional<double> valor, bool simulando,
    const std::optional<ComposicaoCarteira::ProximoAporte>& proximo, const QMap<QString, double>& meta, bool oculto)
{
    Resultado r;
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // amounts.
    if (!valor || !(*valor > 0)) {
        r.mensagem = QStringLiteral("Type an amount to see where it goes.");
        return r;
    }
    // The progress indicator appears only while no split is held; a split already held keeps its
    // rows on screen even during a simulation.
    if (!proximo) {
        if (simulando)
            r.progresso = true;
        else
            r.mensagem = QStringLiteral("Couldn’t simulate this amount right now.");
        return r;
    }
    QStringList sugeridas;
    for (const ComposicaoCarteira::ProximoAporte::Sugestao& s : proximo->sugestao) {
        r.linhas.append({ s.classe, Posicoes::nomeClasse(s.classe), Formato::dinheiro(s.valor, false, oculto), true });
        sugeridas.append(s.classe);
    }
    // Classes with a target above 0 but no suggestion share one muted row. With targets A 50, B
    // 30, C 20 and D 0 and a suggestion only for A, the row names B and C with an amount of zero,
    // and D is left out.
    QStringList semNada;
    for (auto it = meta.cbegin(); it != meta.cend(); ++it)
        if (it.value() > 0 && !sugeridas.contains(it.key()))
            semNada.append(it.key());
    if (!semNada.isEmpty()) {
        std::sort(semNada.begin(), semNada.end());
        QStringList nomes;
        for (const QString& classe : std::as_const(semNada))
            nomes.append(Posicoes::nomeClasse(classe));
        // One row has room for a single class mark, so it takes that of the first class in key
        // order.
        r.linhas.append({ semNada.first(), nomes.join(QStringLiteral(" · ")), Formato::dinheiro(0, false, oculto), false });
    }
    return r;
}

void CartaoProximoAporte::montar()
{
    esvaziar(conteudo());
    // The pointers refer to the emptied content. Without a goal they stay null, and renderizar()
    // uses the null m_resultado as its sign to do nothing.
    m_campo = nullptr;
    m_resultado = nullptr;
    m_botao = nullptr;
    // The new result area starts empty. Without this reset, a result equal to the last one would
    // be skipped and the area would stay blank.
    m_mostradoValido = false;
    conteudo()->addWidget(new CabecalhoSecao(QStringLiteral("Next contribution"), std::nullopt, std::nullopt,
        Tipo::tituloCartao(), this));
    conteudo()->addSpacing(12);
    if (!m_temMeta) {
        conteudo()->addWidget(new TextoCartao(
            QStringLiteral("Set your allocation goal and the app suggests where to put the next contribution."),
            Tipo::base(), TextoCartao::Tom::secundario, true, this));
        conteudo()->addSpacing(8);
        m_botao = new BotaoAcao(QStringLiteral("Set Goal…"), Tipo::rotulo(),
            [this] { m_navegacao.definirFolha(Folha::metas(AbaMetas::alocacao)); }, this);
        conteudo()->addWidget(m_botao, 0, Qt::AlignLeft);
        return;
    }
    conteudo()->addWidget(new TextoCartao(
        QStringLiteral("How much you’ll invest"), Tipo::rotulo(), TextoCartao::Tom::secundario, false, this));
    conteudo()->addSpacing(4);
    // The amount simulated last comes back into the field.
    if (m_texto.isEmpty() && m_dados.aporte())
        m_texto = NumeroBR::campo(m_dados.aporte(), 2);
    // The text is passed in before textChanged is connected, so restoring it triggers nothing; the
    // textoMudou() call at the end does that work.
    m_campo = new QLineEdit(m_texto, this);
    m_campo->setObjectName(QStringLiteral("patrimonio.aporte.valor"));
    m_campo->setPlaceholderText(QStringLiteral("R$ 0,00"));
    m_campo->setFont(Tipo::tituloCartao());
    m_campo->setAccessibleName(QStringLiteral("How much you’ll invest"));
    connect(m_campo, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_texto = t;
        textoMudou();
    });
    connect(m_campo, &QLineEdit::returnPressed, this, [this] {
        // Not tied to the card: it runs to its end.
        m_dados.simular(NumeroBR::ler(m_texto), m_store);
    });
    conteudo()->addWidget(m_campo);
    conteudo()->addSpacing(12);
    // The results get a widget and layout of their own so that renderizar() can empty them without
    // touching the field being typed in.
    auto* area = new QWidget(this);
    m_resultado = new QVBoxLayout(area);
    m_resultado->setContentsMargins(0, 0, 0, 0);
    m_resultado->setSpacing(0);
    conteudo()->addWidget(area);
    conteudo()->addSpacing(6);
    conteudo()->addWidget(new TextoCartao(
        QStringLiteral("Goes to the classes below the goal, the furthest first. It doesn’t pick assets."),
        Tipo::legenda(), TextoCartao::Tom::secundario, true, this));
    renderizar();
    // Starts the pause for a restored amount as well. If its split is already held, pular() ends
    // the matter there.
    textoMudou();
}

void CartaoProximoAporte::showEvent(QShowEvent* evento)
{
    // Fills in an amount that was simulated after the card was built, but never replaces typed
    // text. setText() emits textChanged, so this takes the same path as typing.
    if (m_campo && m_texto.isEmpty() && m_dados.aporte())
        m_campo->setText(NumeroBR::campo(m_dados.aporte(), 2));
    Cartao::showEvent(evento);
}

void CartaoProximoAporte::textoMudou()
{
    // start() on a running timer begins the interval again, so typing 1, 15 and 150 in quick
    // succession simulates only 150.
    m_simulacao.cancelar();
    m_pausa.start();
    m_redesenho.pedir();
}

void CartaoProximoAporte::pausaTerminou()
{
    const std::optional<double> valor = NumeroBR::ler(m_texto);
    if (pular(valor, m_dados.aporte(), m_dados.proximoAporte().has_value()))
        return;
    // Keeping the returned task is what lets the next text change or the destructor cancel it.
    m_simulacao = m_dados.simular(valor, m_store);
}

void CartaoProximoAporte::renderizar()
{
    if (!m_resultado)
        return;
    const Resultado r = resultado(
        NumeroBR::ler(m_texto), m_dados.simulando(), m_dados.proximoAporte(), m_meta, Privacidade::ativo());
    // Signals and keystrokes often lead to the same Resultado; returning here leaves the existing
    // rows in place.
    if (m_mostradoValido && r == m_mostrado)
        return;
    m_mostrado = r;
    m_mostradoValido = true;
    esvaziar(m_resultado);
    QWidget* area = m_resultado->parentWidget();
    if (r.mensagem) {
        m_resultado->addWidget(new TextoCartao(*r.mensagem, Tipo::rotulo(), TextoCartao::Tom::secundario, true, area));
        return;
    }
    if (r.progresso) {
        m_resultado->addWidget(new IndicadorProgresso(14, area), 0, Qt::AlignLeft);
        return;
    }
    for (const Linha& l : r.linhas) {
        m_resultado->addWidget(new DivisorLinha(area));
        auto* linha = new QWidget(area);
        auto* fila = new QHBoxLayout(linha);
        fila->setContentsMargins(0, 7, 0, 7);
        fila->setSpacing(6);
        fila->addWidget(new MarcaClasse(l.classe, 8, linha), 0, Qt::AlignVCenter);
        fila->addWidget(new TextoCartao(l.titulo, Tipo::base(),
            l.forte ? TextoCartao::Tom::primario : TextoCartao::Tom::secundario, false, linha));
        fila->addStretch(1);
        fila->addSpacing(6);
        fila->addWidget(new TextoCartao(l.valor,
            l.forte ? Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold) : Tipo::base(),
            l.forte ? TextoCartao::Tom::primario : TextoCartao::Tom::secundario, false, linha));
        // Gives the row one name made of title and amount, so assistive technology can announce
        // them together.
        linha->setAccessibleName(l.titulo + QStringLiteral(", ") + l.valor);
        m_resultado->addWidget(linha);
    }
}
