#pragma once

#include "Ajustes/DovaSettingsTabsController.h"

#include <QWidget>

#include <optional>

// The kit's settings window: titled and closable, without minimise or resize
// controls, holding the tabs. It opens on the remembered pane, titled and
// sized for it and centred on the screen; it survives closing, so the owner
// keeps one for the whole run and shows it again where it was left.
class DovaSettingsWindowController final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaSettingsWindowController)

public:
    DovaSettingsWindowController(QString appName, QList<DovaSettingsPane> panes, DovaPaneMemory memory,
        DovaSettingsAmbiente ambiente, QWidget* pai = nullptr);

    DovaSettingsTabsController* tabs() const { return m_tabs; }

    // Selects the pane when an id is given, then shows the window in front
    // and gives it the keyboard.
    void mostrar(const std::optional<QString>& paneID = std::nullopt);

    QSize sizeHint() const override;

private:
    DovaSettingsTabsController* m_tabs;
};
