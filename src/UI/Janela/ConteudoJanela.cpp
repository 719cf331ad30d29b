#include "Janela/ConteudoJanela.h"

#include "Componentes/FaixaErro.h"
#include "Componentes/PilhaVistas.h"
#include "Componentes/Preparavel.h"
#include "Componentes/Protegido.h"
#include "Componentes/Rodape.h"
#include "Componentes/Visibilidade.h"
#include "Entrada/TelaSemConta.h"
#include "Navegacao/EstadoVista.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The informative text of a message box as plain text: it may come from the
// server, and the box would otherwise read markup and open links.
void informarSimples(QMessageBox& caixa, const QString& texto)
{
    caixa.setInformativeText(texto);
    if (auto* rotulo = caixa.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        rotulo->setTextFormat(Qt::PlainText);
        rotulo->setOpenExternalLinks(false);
    }
}

// A dialog gone with the lock: hidden at once, nothing it emits reaches
// anyone (its answer, whatever it would have sent), deleted on the next turn
// (the lock may engage while one of its own events is being handled).
void recolherComATrava(QDialog* dialogo)
{
    if (!dialogo)
        return;
    dialogo->blockSignals(true);
    dialogo->setEnabled(false);
    dialogo->hide();
    dialogo->deleteLater();
}

} // namespace

ConteudoJanela::ConteudoJanela(const ServicosJanela& servicos, QWidget* pai)
    : QWidget(pai), m_servicos(servicos)
{
    setObjectName(QStringLiteral("carteira.conteudo"));
    CarteiraStore& store = m_servicos.store;
    NavegacaoJanela& navegacao = m_servicos.navegacao;

    auto* interior = new QWidget;
    m_enquadrada = new QWidget(interior);
    m_enquadrada->setObjectName(QStringLiteral("carteira.conteudo.pagina"));
    m_corpo = new QVBoxLayout(m_enquadrada);
    m_corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->setSpacing(0);

    m_molduraFaixa = new QWidget(m_enquadrada);
    auto* moldura = new QVBoxLayout(m_molduraFaixa);
    moldura->setContentsMargins(28, 12, 28, 0);
    m_faixa = new FaixaErro(
        QString(), [&store] { store.carregar(); }, [&store] { store.limparErros(); }, m_molduraFaixa);
    moldura->addWidget(m_faixa);
    m_corpo->addWidget(m_molduraFaixa);

    m_paginas = new PilhaVistas(m_enquadrada);
    m_paginas->setObjectName(QStringLiteral("carteira.paginas"));
    m_corpo->addWidget(m_paginas, 1);

    auto* molduraRodape = new QWidget(m_enquadrada);
    m_linhaRodape = new QVBoxLayout(molduraRodape);
    m_linhaRodape->setContentsMargins(28, 8, 28, 8);
    m_corpo->addWidget(molduraRodape);

    m_pilha = new QVBoxLayout(interior);
    m_pilha->setContentsMargins(0, 0, 0, 0);
    m_pilha->setSpacing(0);
    m_pilha->addWidget(m_enquadrada);

    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);
    externo->addWidget(new Protegido(m_servicos.bloqueio, true, interior, this));

    for (auto sinal : { &CarteiraStore::modoMudou, &CarteiraStore::temDadosMudou,
             &CarteiraStore::temProventosMudou, &CarteiraStore::temNoticiasMudou, &CarteiraStore::erroMudou,
             &CarteiraStore::erroProventosMudou, &CarteiraStore::erroNoticiasMudou })
        connect(&store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&navegacao, &NavegacaoJanela::paginaMudou, this, [this] { m_redesenho.pedir(); });
    // Every page starts over when values are hidden or shown, so each figure
    // is written anew (those out of sight too).
    connect(&m_servicos.preferencias, &Preferencias::ocultarValoresMudou, this, [this] {
        m_obsoletas = true;
        m_redesenho.pedir();
    });
    m_preparo.setSingleShot(true);
    m_preparo.setInterval(0);
    connect(&m_preparo, &QTimer::timeout, this, &ConteudoJanela::prepararProxima);
    // Directly, never queued: nothing may be pressed between the lock and this.
    connect(&m_servicos.bloqueio, &Bloqueio::travadaMudou, this, &ConteudoJanela::seguirTrava);
    connect(&navegacao, &NavegacaoJanela::folhaMudou, this, &ConteudoJanela::apresentarFolha);
    connect(&navegacao, &NavegacaoJanela::removendoMudou, this, &ConteudoJanela::apresentarRemocao);
    connect(&navegacao, &NavegacaoJanela::erroAcaoMudou, this, &ConteudoJanela::apresentarErro);
    // The confirmation names the position as the portfolio has it.
    connect(&store, &CarteiraStore::carteiraMudou, this, [this] {
        if (m_remocao)
            apresentarRemocao();
    });

    renderizar();
    // Whatever was asked for before the window existed shows once it does.
    QTimer::singleShot(0, this, [this] {
        apresentarFolha();
        apresentarRemocao();
        apresentarErro();
    });
}

ConteudoJanela::~ConteudoJanela()
{
    // The dialogs belong to the window; they go with the content.
    for (QDialog* d : { static_cast<QDialog*>(m_folha.data()), static_cast<QDialog*>(m_remocao.data()),
             static_cast<QDialog*>(m_alerta.data()) })
        if (d) {
            d->disconnect(this);
            delete d;
        }
}

std::optional<QString> ConteudoJanela::faixaErro(const CarteiraStore& store, Pagina pagina)
{
    if (pagina == Pagina::noticias && store.temNoticias() && store.erroNoticias())
        return store.erroNoticias();
    if (pagina == Pagina::proventos && store.temProventos() && store.erroProventos())
        return store.erroProventos();
    if (store.temDados())
        return store.erro();
    return std::nullopt;
}

QString ConteudoJanela::nomeParaRemover(const CarteiraStore& store, const QString& ticker)
{
    const std::optional<Ativo> ativo = store.ativo(ticker);
    return ativo ? ativo->nomeNaLista() : ticker;
}

void ConteudoJanela::renderizar()
{
    CarteiraStore& store = m_servicos.store;
    const Pagina pagina = m_servicos.navegacao.pagina();

    if (store.modo() == CarteiraStore::Modo::semConta) {
        // The pages of the account that ended go, so nothing of it stays
        // behind the signed-out screen, not even for a screen reader; the
        // next account's pages start afresh.
        descartarPaginas(false);
        m_estados.clear();
        definirVisivel(m_enquadrada, false);
        if (!m_telaSemConta) {
            m_telaSemConta = new TelaSemConta(store, m_servicos.entrada, m_servicos.desktop, {}, this);
            m_pilha->addWidget(m_telaSemConta);
        }
        definirVisivel(m_telaSemConta, true);
        return;
    }
    if (m_telaSemConta) {
        // Its state is not kept: a later sign-out starts a fresh screen.
        delete m_telaSemConta;
        m_telaSemConta = nullptr;
    }
    definirVisivel(m_enquadrada, true);

    const std::optional<QString> faixa = faixaErro(store, pagina);
    definirVisivel(m_molduraFaixa, faixa.has_value());
    m_faixa->definirMensagem(faixa.value_or(QString()));

    if (m_obsoletas) {
        m_obsoletas = false;
        descartarPaginas(true);
    }
    QWidget* feita = m_feitas.value(pagina);
    if (!feita)
        feita = construir(pagina);
    m_paginas->mostrar(feita);
    // A page on show needs no preparing, now or once it is left.
    m_etapas[pagina] = 2;
    if ((m_preparar || m_adiantar) && m_pintada)
        m_preparo.start();
    // Only News and Dividends tell when they were updated.
    const bool comAtualizacao = pagina == Pagina::noticias || pagina == Pagina::proventos;
    if (!m_rodape || m_rodapeComAtualizacao != comAtualizacao) {
        delete m_rodape;
        m_rodape = new Rodape(store, comAtualizacao, store.relogio(), m_linhaRodape->parentWidget());
        m_rodape->setObjectName(QStringLiteral("carteira.rodape"));
        m_linhaRodape->addWidget(m_rodape);
        m_rodapeComAtualizacao = comAtualizacao;
    }
}

QWidget* ConteudoJanela::pagina() const
{
    return m_paginas->atual();
}

QWidget* ConteudoJanela::construir(Pagina pagina)
{
    const auto& fabrica = m_servicos.fabricas.pagina;
    QWidget* w = fabrica ? fabrica(pagina, m_paginas) : nullptr;
    if (!w)
        w = new QWidget(m_paginas);
    w->setObjectName(QStringLiteral("carteira.pagina.") + pagina.rawValue());
    if (auto* comEstado = dynamic_cast<EstadoVista*>(w); comEstado && m_estados.contains(pagina))
        comEstado->restaurarVista(m_estados.take(pagina));
    m_paginas->adicionar(w);
    m_feitas.insert(pagina, w);
    return w;
}

void ConteudoJanela::descartarPaginas(bool guardarEstado)
{
    for (auto it = m_feitas.cbegin(); it != m_feitas.cend(); ++it) {
        if (!it.value())
            continue;
        if (auto* comEstado = dynamic_cast<EstadoVista*>(it.value().data()); comEstado && guardarEstado)
            m_estados.insert(it.key(), comEstado->estadoVista());
        m_paginas->descartar(it.value());
    }
    m_feitas.clear();
    m_etapas.clear();
    m_adiantadas.clear();
    m_outroPronto = false;
}

void ConteudoJanela::prepararPaginas()
{
    // The inspector stepped ahead of the first load is laid out again for
    // what the load brought.
    if (Preparavel* outro = outroPreparavel(); outro && !m_preparar && m_adiantar) {
        outro->recomecar();
        m_outroPronto = false;
    }
    // Not before the window's first frame, which it would only delay.
    m_preparar = true;
    if (m_pintada)
        m_preparo.start();
}

void ConteudoJanela::adiantarPaginas()
{
    m_adiantar = true;
    if (m_pintada)
        m_preparo.start();
}

void ConteudoJanela::prepararTambem(QWidget* outro)
{
    m_outro = outro;
    m_outroPronto = false;
    // Built after the pages were prepared (a collapsed inspector): its turn comes now.
    if ((m_preparar || m_adiantar) && m_pintada)
        m_preparo.start();
}

void ConteudoJanela::prepararProxima()
{
    // Signed out there is nothing to prepare; a pass still waiting builds
    // the page on show first.
    CarteiraStore& store = m_servicos.store;
    if (store.modo() == CarteiraStore::Modo::semConta || m_redesenho.pendente() || m_obsoletas)
        return;
    // Ahead of the first load, only over data already on screen: skeletons
    // would only be built again.
    if (!m_preparar && !store.temDados())
        return;
    const QList<Pagina> paginas = Pagina::visiveis(store);
    for (Pagina p : paginas) {
        if (m_feitas.value(p))
            continue;
        construir(p);
        m_preparo.start();
        return;
    }
    // Each step in a turn of its own, so none holds the window for long:
    // every page once, the inspector, every page again. Ahead of the first
    // load a page's own early work waits for the load (only what needs no
    // load is done), and the passes are counted apart.
    const bool adiantando = !m_preparar;
    QHash<Pagina, int>& passos = adiantando ? m_adiantadas : m_etapas;
    const auto passar = [&](int vez) {
        for (Pagina p : paginas) {
            if (m_etapas.value(p) >= vez || passos.value(p) >= vez)
                continue;
            QWidget* w = m_feitas.value(p);
            if (auto* preparavel = dynamic_cast<Preparavel*>(w); preparavel && vez == 1) {
                if (adiantando)
                    preparavel->adiantar();
                else
                    while (preparavel->prepararPasso()) { }
            }
            m_paginas->preparar(w);
            passos[p] = vez;
            m_preparo.start();
            return true;
        }
        return false;
    };
    if (passar(1))
        return;
    if (Preparavel* outro = outroPreparavel(); outro && !m_outroPronto) {
        m_outroPronto = !outro->prepararPasso();
        m_preparo.start();
        return;
    }
    passar(2);
}

Preparavel* ConteudoJanela::outroPreparavel() const
{
    return dynamic_cast<Preparavel*>(m_outro.data());
}

bool ConteudoJanela::concluida(const QHash<Pagina, int>& passos) const
{
    if (m_preparo.isActive() || m_redesenho.pendente())
        return false;
    for (Pagina p : Pagina::visiveis(m_servicos.store))
        if (!m_feitas.value(p) || (m_etapas.value(p) < 2 && passos.value(p) < 2))
            return false;
    return !outroPreparavel() || m_outroPronto;
}

bool ConteudoJanela::adiantamentoConcluido() const
{
    if (m_preparar)
        return preparacaoConcluida();
    return m_adiantar && concluida(m_adiantadas);
}

bool ConteudoJanela::preparacaoConcluida() const
{
    return !m_preparar || concluida(m_etapas);
}

void ConteudoJanela::seguirTrava()
{
    if (!m_servicos.bloqueio.travada()) {
        apresentarFolha();
        apresentarRemocao();
        apresentarErro();
        return;
    }
    // Behind the lock a sheet or a box would stay readable and its buttons
    // pressable ("Remove" would still remove). The sheet is only hidden: it
    // keeps what was typed, and a save that ends meanwhile still closes it or
    // shows its failure there, seen once the window unlocks.
    if (m_folha && !m_folhaRetida) {
        for (QDialog* dialogo : m_folha->findChildren<QDialog*>()) {
            if (dialogo->isVisible())
                dialogo->reject();
        }
        m_folha->setEnabled(false);
        m_folha->hide();
        m_folhaRetida = true;
    }
    recolherComATrava(m_remocao);
    recolherComATrava(m_alerta);
    m_remocao = nullptr;
    m_alerta = nullptr;
    // Boxes other parts of the window opened (the inspector's "Delete this
    // transaction?") end as cancelled, so what they would send is not sent.
    // The owner's own prompt is what unlocks, so it stays.
    for (QDialog* dialogo : window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (dialogo->isVisible() && !dialogo->inherits("DialogoSenha"))
            dialogo->reject();
    }
}

void ConteudoJanela::apresentarFolha()
{
    const bool travada = m_servicos.bloqueio.travada();
    const std::optional<Folha>& folha = m_servicos.navegacao.folha();
    const QString id = folha ? folha->id() : QString();
    if (m_folha && m_idFolha == id) {
        // The sheet the lock hid comes back as it was left.
        if (m_folhaRetida && !travada) {
            m_folhaRetida = false;
            m_folha->setEnabled(true);
            m_folha->show();
        }
        return;
    }
    if (m_folha) {
        // Replaced or closed by the state (also behind the lock): nothing is
        // written back.
        QDialog* anterior = m_folha;
        m_folha = nullptr;
        m_folhaRetida = false;
        anterior->disconnect(this);
        anterior->close();
        anterior->deleteLater();
    }
    m_idFolha.clear();
    if (!folha || travada)
        return;
    const auto& fabrica = m_servicos.fabricas.folha;
    QDialog* dialogo = fabrica ? fabrica(*folha, window()) : nullptr;
    if (!dialogo)
        return;
    dialogo->setObjectName(QStringLiteral("carteira.folha"));
    dialogo->setWindowModality(Qt::WindowModal);
    m_folha = dialogo;
    m_idFolha = id;
    connect(dialogo, &QDialog::finished, this, [this, dialogo] {
        if (m_folha != dialogo)
            return;
        m_folha = nullptr;
        m_folhaRetida = false;
        m_idFolha.clear();
        dialogo->deleteLater();
        m_servicos.navegacao.definirFolha(std::nullopt);
    });
    dialogo->open();
}

void ConteudoJanela::apresentarRemocao()
{
    if (m_servicos.bloqueio.travada())
        return;
    NavegacaoJanela& navegacao = m_servicos.navegacao;
    const std::optional<QString>& ticker = navegacao.removendo();
    if (!ticker) {
        if (m_remocao) {
            QMessageBox* caixa = m_remocao;
            m_remocao = nullptr;
            caixa->disconnect(this);
            caixa->close();
            caixa->deleteLater();
        }
        return;
    }
    const QString titulo
        = QStringLiteral("Remove %1 from your portfolio?").arg(nomeParaRemover(m_servicos.store, *ticker));
    if (m_remocao) {
        m_remocao->setText(titulo);
        return;
    }
    auto* caixa = new QMessageBox(window());
    caixa->setObjectName(QStringLiteral("carteira.remocao"));
    caixa->setIcon(QMessageBox::Warning);
    caixa->setTextFormat(Qt::PlainText);
    caixa->setText(titulo);
    informarSimples(*caixa, QStringLiteral("Its purchases and sales are removed too."));
    QPushButton* remover = caixa->addButton(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
    remover->setObjectName(QStringLiteral("remover"));
    caixa->addButton(QMessageBox::Cancel)->setObjectName(QStringLiteral("cancelar"));
    caixa->setDefaultButton(QMessageBox::Cancel);
    caixa->setWindowModality(Qt::WindowModal);
    m_remocao = caixa;
    connect(caixa, &QMessageBox::finished, this, [this, caixa, remover] {
        if (m_remocao != caixa)
            return;
        m_remocao = nullptr;
        caixa->deleteLater();
        // What is pending is read when "Remove" is pressed; the dialog clears
        // it at once while the removal goes on.
        const std::optional<QString> pendente = m_servicos.navegacao.removendo();
        const bool confirmou = caixa->clickedButton() == remover;
        m_servicos.navegacao.definirRemovendo(std::nullopt);
        if (confirmou && pendente)
            removerConfirmado(*pendente);
    });
    caixa->open();
}

void ConteudoJanela::removerConfirmado(const QString& ticker)
{
    // The selection changes only once the store has answered.
    m_servicos.store.remover(ticker).entao(this, [this, ticker](const Resultado<Vazio, FalhaServico>& r) {
        NavegacaoJanela& navegacao = m_servicos.navegacao;
        if (!r) {
            navegacao.definirErroAcao(r.erro().descricao());
            return;
        }
        QSet<QString> selecao = navegacao.selecao();
        if (selecao.remove(ticker))
            navegacao.definirSelecao(std::move(selecao));
    });
}

void ConteudoJanela::apresentarErro()
{
    if (m_servicos.bloqueio.travada())
        return;
    const std::optional<QString>& erro = m_servicos.navegacao.erroAcao();
    if (!erro) {
        if (m_alerta) {
            QMessageBox* caixa = m_alerta;
            m_alerta = nullptr;
            caixa->disconnect(this);
            caixa->close();
            caixa->deleteLater();
        }
        return;
    }
    if (m_alerta) {
        informarSimples(*m_alerta, *erro);
        return;
    }
    auto* caixa = new QMessageBox(window());
    caixa->setObjectName(QStringLiteral("carteira.erroAcao"));
    caixa->setIcon(QMessageBox::Warning);
    caixa->setTextFormat(Qt::PlainText);
    caixa->setText(QStringLiteral("Couldn’t complete the action."));
    // The message may come from the server: plain text only.
    informarSimples(*caixa, *erro);
    caixa->setStandardButtons(QMessageBox::Ok);
    caixa->setWindowModality(Qt::WindowModal);
    m_alerta = caixa;
    connect(caixa, &QMessageBox::finished, this, [this, caixa] {
        if (m_alerta != caixa)
            return;
        m_alerta = nullptr;
        caixa->deleteLater();
        m_servicos.navegacao.definirErroAcao(std::nullopt);
    });
    caixa->open();
}

void ConteudoJanela::paintEvent(QPaintEvent*)
{
    if (!m_pintada) {
        m_pintada = true;
        if (m_preparar || m_adiantar)
            m_preparo.start();
        Q_EMIT pintadaPrimeiraVez();
    }
    QPainter p(this);
    p.fillRect(rect(), CarteiraTheme::fundoDegrade().vertical(rect(), palette()));
}
