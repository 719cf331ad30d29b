#pragma once

#include "Store/CacheDisco.h"

#include <QPointer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QObject;

// A snapshot read on a thread of its own, begun before anyone knows whose it
// must be: at start the keychain answers and the window's theme is set up
// meanwhile. What the first window shows comes first; the dividends and the
// news, most of a large account's file, are decoded on the same thread once
// asked to go on (after the first frame: decoded beside the keychain's answer
// and the window's build, they slowed both). Its destruction waits for the
// thread.
class LeituraAdiantada final {
    Q_DISABLE_COPY_MOVE(LeituraAdiantada)

public:
    struct Resto {
        ProventosResposta proventos;
        NoticiasResposta noticias;
    };
    using AoCompletar = std::function<void(std::optional<Resto>)>;

    explicit LeituraAdiantada(CacheDisco cache);
    ~LeituraAdiantada();

    // Waits for the first step; the snapshot only when it belongs to `conta`
    // (a non-empty identity), as `CacheDisco::lerDaConta` has it, with its
    // dividends and news when they were read with it (`completo`). Once.
    std::optional<CacheDisco::Partes> daConta(const QString& conta);
    // Calls `feito` on `contexto`'s thread, from its event loop, once the
    // dividends and news are decoded (none when they did not read); never
    // once `contexto` is gone.
    void aoCompletar(QObject* contexto, AoCompletar feito);
    // The dividends and news may be decoded now. Until then the thread waits
    // after the first step (and ends without them when the snapshot was not
    // the account's, or at destruction).
    void prosseguir();

private:
    void executar(const CacheDisco& cache);
    // On the thread: the rest, or none when it did not read.
    void publicarResto(std::optional<Resto> resto);
    // On the UI thread.
    void entregar();

    std::mutex m_trava;
    std::condition_variable m_sinal;
    bool m_primeiraPronta = false;
    bool m_prosseguir = false;
    bool m_dispensado = false; // the rest is not wanted: another account's, or the end
    bool m_restoPronto = false;
    std::optional<CacheDisco::Partes> m_partes; // the first step, until taken
    std::optional<Resto> m_resto;
    // Touched on the UI thread only.
    QPointer<QObject> m_contexto;
    AoCompletar m_feito;
    // Where the thread's news goes: lives on the UI thread, and outlives the thread.
    std::unique_ptr<QObject> m_correio;
    std::thread m_linha;
};
