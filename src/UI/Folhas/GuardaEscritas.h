#pragma once

#include "Api/FalhaServico.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class CarteiraStore;

// The portfolio writes the sheets start, one per key at a time (a ticker, or
// what stands for a write without one). A sheet closed while its save runs
// may be opened again for the same asset: its save waits until the first one
// ended. A write that failed without an answer from the server may have been
// applied there; the store loads the portfolio again before the key is free,
// so a retry starts from what the server holds and never doubles a trade.
class GuardaEscritas final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardaEscritas)

public:
    explicit GuardaEscritas(CarteiraStore& store, QObject* pai = nullptr);

    // The key of an asset's writes: its ticker, trimmed and upper-cased.
    static QString chave(const QString& ticker);

    // No write of this key runs and no reload after one is pending.
    bool livre(const QString& chave) const;

    // Starts `escrita` when the key is free; otherwise starts nothing and
    // answers a task that has already ended as cancelled.
    template <class T>
    TarefaServico<T> executar(const QString& chave, const std::function<TarefaServico<T>()>& escrita);

    // The failure may have left the write done on the server.
    static bool semResposta(const FalhaServico& falha);

Q_SIGNALS:
    // A key became busy or free.
    void mudou();

private:
    void ocupar(const QString& chave);
    void terminar(const QString& chave, const FalhaServico* falha);

    CarteiraStore& m_store;
    QSet<QString> m_ocupadas;
};

template <class T>
TarefaServico<T> GuardaEscritas::executar(const QString& chave, const std::function<TarefaServico<T>()>& escrita)
{
    if (!livre(chave))
        return TarefaServico<T>::pronta(falha(FalhaServico::cancelamento()));
    ocupar(chave);
    TarefaServico<T> tarefa = escrita();
    tarefa.entao(this, [this, chave](const Resultado<T, FalhaServico>& r) {
        terminar(chave, r ? nullptr : &r.erro());
    });
    return tarefa;
}
