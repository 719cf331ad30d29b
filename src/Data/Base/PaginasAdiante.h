#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

// Makes a fresh buffer's pages present on a thread of its own, so that the
// thread that first writes the buffer does not stop at every page for the
// kernel (and, in a virtual machine, for its host) to map it. Each page is
// asked of the kernel in batches and then touched once from user space with a
// write that keeps its value. The buffer must stay mapped, and no one else may
// use it, until parar() has returned (the destructor calls it).
class PaginasAdiante final {
    Q_DISABLE_COPY_MOVE(PaginasAdiante)

public:
    PaginasAdiante(void* inicio, qsizetype bytes);
    ~PaginasAdiante();

    // Stops at the end of the page in hand and waits for it.
    void parar();
    // Every page is present (false when stopped before the last).
    bool concluidas() const { return m_concluidas.load(std::memory_order_acquire); }

private:
    void percorrer(char* inicio, qsizetype bytes);

    std::atomic<bool> m_parar { false };
    std::atomic<bool> m_concluidas { false };
    std::thread m_linha;
};
