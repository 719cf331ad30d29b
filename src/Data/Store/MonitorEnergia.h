#pragma once

#include <QObject>

// The computer going to sleep and waking. This base reports neither: it is
// the backend where the platform tells nothing, and tests emit its signals
// themselves. Signals arrive on the UI thread.
class MonitorEnergia : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonitorEnergia)

public:
    explicit MonitorEnergia(QObject* pai = nullptr);
    ~MonitorEnergia() override;

Q_SIGNALS:
    // The computer is about to sleep. Handlers run before it does: a backend
    // that can hold the sleep back waits for them and for the screen to be
    // redrawn. A backend that learns of a sleep only afterwards emits this
    // right before `acordou`.
    void vaiDormir();
    // The computer woke from sleep.
    void acordou();
};
