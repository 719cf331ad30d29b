/*
 * Puts the tab controller into a top-level window of fixed size. The tabs are built in the
 * initialiser list, so the restored pane is already known when the constructor sets the title,
 * size and position. After that, mostrar may be called again and again to change pane and bring
 * the same window forward.
 */
#include "Ajustes/DovaSettingsWindowController.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

DovaSettingsWindowController::DovaSettingsWindowController(QString appName, QList<DovaSettingsPane> panes,
    DovaPaneMemory memory, DovaSettingsAmbiente ambiente, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_tabs(new DovaSettingsTabsController(
          std::move(appName), std::move(panes), std::move(memory), std::move(ambiente), this))
{
    setObjectName(QStringLiteral("dova.settings.window"));
    // Closing hides the window; the owner shows the same one again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(m_tabs);

    // Opens titled and sized for the restored pane, whether or not a
    // selection was reported while the tabs were built.
    const DovaSettingsPane& pane = m_tabs->selectedPane();
    setWindowTitle(m_tabs->windowTitle(pane));
    setFixedSize(m_tabs->tamanhoPara(pane));
    // rect() has the size fixed just above, so taking its centre from the screen's centres the
    // window in the area left free by panels.
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    auto* fechar = new QShortcut(QKeySequence::Close, this);
    connect(fechar, &QShortcut::activated, this, &QWidget::close);
}

QSize DovaSettingsWindowController::sizeHint() const
{
    return m_tabs->tamanhoPara(m_tabs->selectedPane());
}

void DovaSettingsWindowController::mostrar(const std::optional<QString>& paneID)
{
    // Selecting comes first, so that a hidden window appears already on the pane asked for.
    if (paneID)
        m_tabs->select(*paneID);
    show();
    raise();
    activateWindow();
}
