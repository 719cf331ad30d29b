#pragma once

#include "Base/Tarefa.h"
#include "Conta/Sessao.h"

#include <QMutex>
#include <QString>

#include <optional>

// A store of the session that could not do what was asked.
struct ErroGuarda {
    bool cancelado = false;
    QString detalhe; // the store's own words, for diagnostics only

    static ErroGuarda cancelamento() { return {true, {}}; }
    QString descricao() const;

    bool operator==(const ErroGuarda& o) const { return cancelado == o.cancelado; }
};

using TarefaGuarda = Tarefa<Vazio, ErroGuarda>;

// Where the signed-in session is kept.
//
// `ler()` never blocks and may be called from any thread: it answers from
// memory. `gravar` and `apagar` change that memory at once (the next `ler()`
// sees the change) and give a task that ends when the change is durable, or
// with the store's failure; they are called on the UI thread.
class GuardaSessao {
public:
    virtual ~GuardaSessao() = default;

    // Fills memory from durable storage, once, before the first `ler()`
    // that matters (start-up). Stores kept only in memory have nothing to do.
    virtual TarefaGuarda carregar() { return TarefaGuarda::pronta(Vazio{}); }

    virtual std::optional<Sessao> ler() const = 0;
    virtual TarefaGuarda gravar(const Sessao& sessao) = 0;
    virtual TarefaGuarda apagar() = 0;
};

// Keeps the session in memory only; every change is durable at once.
class GuardaSessaoMemoria final : public GuardaSessao {
public:
    explicit GuardaSessaoMemoria(std::optional<Sessao> inicial = std::nullopt);

    std::optional<Sessao> ler() const override;
    TarefaGuarda gravar(const Sessao& sessao) override;
    TarefaGuarda apagar() override;

private:
    mutable QMutex m_trava;
    std::optional<Sessao> m_sessao;
};
