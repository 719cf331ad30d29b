#pragma once

#include "Base/Relogio.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class MonitorEnergia;
class QTimer;

// Reloads the portfolio about every fifteen minutes while the B3 session is
// open, and once shortly after the computer wakes. It knows the store only
// through two functions: the time of the last successful load, and the load
// itself (fire and forget: the store's load generations drop an older
// answer when two loads overlap).
class AtualizacaoAutomatica final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AtualizacaoAutomatica)

public:
    using UltimaCarga = std::function<std::optional<QDateTime>()>;
    using Carregar = std::function<void()>;

    static constexpr std::chrono::seconds intervalo { 60 };
    // A load newer than this is fresh enough: 895 s, so a tick every minute
    // that lands a few seconds early still reloads on the fifteenth.
    static constexpr std::chrono::seconds idadeMaxima { 895 };
    static constexpr std::chrono::milliseconds esperaAoAcordar { 4000 };

    AtualizacaoAutomatica(Relogio relogio, UltimaCarga atualizadoEm, Carregar carregar,
        MonitorEnergia& energia, QObject* pai = nullptr);
    ~AtualizacaoAutomatica() override;

    // Starts the timer and the wake watch; a second call does nothing.
    void iniciar();
    bool iniciada() const { return m_timer != nullptr; }

    // What a tick does: loads when the session is open and the last load is
    // missing or at least 895 s old.
    void verificar();

    // Tests shorten the wait after a wake; the load follows it in every case.
    void definirEsperaAoAcordar(std::chrono::milliseconds espera) { m_espera = espera; }

private:
    void acordou();

    Relogio m_relogio;
    UltimaCarga m_atualizadoEm;
    Carregar m_carregar;
    MonitorEnergia& m_energia;
    QTimer* m_timer = nullptr;
    std::chrono::milliseconds m_espera = esperaAoAcordar;
};
