#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

// The inspector column's panel for the Alerts page while nothing is
// selected: what the alerts are and the way to the notification settings.
class InspectorAvisos final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorAvisos)

public:
    // `abrirAjustes` opens the settings on their Notifications tab.
    explicit InspectorAvisos(std::function<void()> abrirAjustes, QWidget* pai = nullptr);

    static QString titulo(); // "Alerts from your account"
    static QString descricao();
    static QString textoBotao(); // "Notification Settings…"

    QPushButton* botao() const { return m_botao; }

private:
    QPushButton* m_botao;
};
