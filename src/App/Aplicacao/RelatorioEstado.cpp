/*
 * Reports the program's visible state as text lines on standard output and takes commands from
 * standard input, so that another process can follow and drive it. The constructor writes the
 * current mode, connects to the delegate, store, tray and window, and starts watching the input;
 * from then on the event loop drives the rest. The last tooltip and title are remembered, so a
 * signal that brings no new text writes nothing. The tray and window access must already exist in
 * the delegate, which has to outlive this object.
 */
#include "Aplicacao/RelatorioEstado.h"

#include "Aplicacao/AppDelegate.h"
#include "Bandeja/StatusItemController.h"
#include "Base/Fases.h"
#include "Janela/AcessoJanela.h"
#include "Store/CarteiraStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

bool RelatorioEstado::pedido()
{
    return qEnvironmentVariable("DOVA_RELATORIO") == QStringLiteral("1");
}

RelatorioEstado::RelatorioEstado(AppDelegate& app, QObject* pai) : QObject(pai), m_app(app)
{
    CarteiraStore& store = m_app.store();
    const auto modo = [this, &store] { escrever(QStringLiteral("modo ") + store.modo().rawValue()); };
    connect(&store, &CarteiraStore::modoMudou, this, modo);
    // Written at once because the signal only tells later changes; a reader would otherwise not
    // learn the starting mode.
    modo();
    connect(&m_app, &AppDelegate::primeiraCargaConcluida, this, [this] {
        Fases::marcar("carregado");
        escrever(QStringLiteral("carregado"));
    });
    connect(&store, &CarteiraStore::carregandoMudou, this, [this, &store] {
        // Only a change that leaves carregando() false is told, so the start of a load writes
        // nothing.
        if (!store.carregando())
            escrever(QStringLiteral("carga"));
    });

    StatusItemController& bandeja = m_app.statusItem();
    connect(&bandeja, &StatusItemController::estadoMudou, this, [this, &bandeja] {
        if (bandeja.rotulo() == m_dica)
            return;
        m_dica = bandeja.rotulo();
        escrever(QStringLiteral("dica ") + m_dica);
    });

    AcessoJanela& janela = m_app.janela();
    // The window may have been made before this object; the connection below covers one made
    // later.
    if (janela.window())
        observarJanela(janela.window());
    connect(&janela, &AcessoJanela::janelaCriada, this, &RelatorioEstado::observarJanela);

    m_entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_entrada, &QSocketNotifier::activated, this, &RelatorioEstado::ler);
}

RelatorioEstado::~RelatorioEstado() = default;

void RelatorioEstado::escrever(const QString& linha)
{
    const QByteArray bytes = linha.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Standard output is usually block-buffered on a pipe: without the flush, a waiting reader
    // would not see the line yet.
    std::fflush(stdout);
}

void RelatorioEstado::reaberta()
{
    escrever(QStringLiteral("reaberta"));
}

void RelatorioEstado::callback(bool aceito)
{
    escrever(aceito ? QStringLiteral("callback aceito") : QStringLiteral("callback ignorado"));
}

void RelatorioEstado::observarJanela(QWidget* janela)
{
    // A second call for the same window must not write its title again.
    if (!janela || m_janela == janela)
        return;
    m_janela = janela;
    janela->installEventFilter(this);
    if (!janela->windowTitle().isEmpty()) {
        m_titulo = janela->windowTitle();
        escrever(QStringLiteral("janela ") + m_titulo);
    }
}

bool RelatorioEstado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_janela) {
        if (evento->type() == QEvent::WindowTitleChange && m_janela->windowTitle() != m_titulo) {
            m_titulo = m_janela->windowTitle();
            escrever(QStringLiteral("janela ") + m_titulo);
        } else if (evento->type() == QEvent::Paint && !m_pintada) {
            // Told once the first paint has reached the screen's buffer; its
            // start (the window's background filled, nothing above it drawn) is
            // marked too.
            Fases::marcar("pintura");
            // Set before the queued call runs, so another Paint in between queues no second line.
            // It is not reset: a later window writes no "pintada".
            m_pintada = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Fases::marcar("pintada");
                    escrever(QStringLiteral("pintada"));
                },
                Qt::QueuedConnection);
        }
    }
    // The filter only watches: the base class's answer lets the event go on to the window.
    return QObject::eventFilter(objeto, evento);
}

void RelatorioEstado::ler()
{
    char bloco[256];
    const ssize_t lidos = ::read(STDIN_FILENO, bloco, sizeof bloco);
    // At the end of input the descriptor stays readable, so a notifier left enabled would fire
    // over and over.
    if (lidos <= 0) {
        // The other end went away: no more commands.
        m_entrada->setEnabled(false);
        return;
    }
    // A read can stop in the middle of a command: "jan" waits in the buffer until "ela" and a
    // newline arrive. One read can also bring several commands, which the loop runs in order.
    m_buffer.append(bloco, lidos);
    qsizetype fim;
    while ((fim = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray comando = m_buffer.left(fim).trimmed();
        m_buffer.remove(0, fim + 1);
        if (comando == "demo")
            m_app.store().verDemonstracao();
        else if (comando == "janela")
            m_app.janela().show();
        else if (comando == "sair")
            QCoreApplication::quit();
    }
}
