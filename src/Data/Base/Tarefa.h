#pragma once

#include "Base/Resultado.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// Asynchronous results on the UI thread.
//
// A producer makes a `Promessa<T, E>`, hands out its `Tarefa<T, E>` and later
// keeps the promise with one `Resultado<T, E>`. Consumers attach continuations
// with `entao` (or chain a further step with `depois`) and may `cancelar()`.
//
// - Every task ends exactly once, with a value or an error. Cancelling ends it
//   with `E::cancelamento()` after running the producer's cancel hooks (which
//   abort whatever the producer was waiting on), so a cancellation travels
//   upstream through chained steps and every waiter hears about it.
// - A promise dropped unkept ends its task as cancelled: nobody waits forever.
// - A continuation attached to a running task runs when the producer keeps the
//   promise; one attached to a finished task runs from the event loop, never
//   inside `entao` itself. With a context object, the continuation is skipped
//   once that object is gone.
// - Single-threaded: producers and consumers live on the same (UI) thread.
template <class E>
concept ErroCancelavel = std::copyable<E> && requires {
    { E::cancelamento() } -> std::convertible_to<E>;
};

template <class T, ErroCancelavel E>
class Promessa;

template <class T, ErroCancelavel E>
class Tarefa;

namespace TarefaDetalhe {

template <class T, class E>
struct Estado {
    std::optional<Resultado<T, E>> resultado;
    std::vector<std::function<void(const Resultado<T, E>&)>> continuacoes;
    std::vector<std::function<void()>> aoCancelar;

    void concluir(Resultado<T, E> r)
    {
        if (resultado)
            return;
        resultado.emplace(std::move(r));
        aoCancelar.clear();
        auto pendentes = std::move(continuacoes);
        continuacoes.clear();
        for (auto& c : pendentes)
            c(*resultado);
    }
};

// Lives as long as some copy of the promise does.
template <class T, class E>
struct Guardiao {
    std::shared_ptr<Estado<T, E>> estado = std::make_shared<Estado<T, E>>();
    ~Guardiao()
    {
        if (!estado->resultado)
            estado->concluir(falha(E::cancelamento()));
    }
};

template <class>
struct EhTarefa : std::false_type {};
template <class T, class E>
struct EhTarefa<Tarefa<T, E>> : std::true_type {};

template <class>
struct EhResultado : std::false_type {};
template <class T, class E>
struct EhResultado<Resultado<T, E>> : std::true_type {};

} // namespace TarefaDetalhe

template <class T, ErroCancelavel E>
class Tarefa {
public:
    using Valor = T;
    using Erro = E;
    using Res = Resultado<T, E>;

    // A task that already ended as cancelled (a placeholder for members).
    Tarefa() : m_estado(std::make_shared<TarefaDetalhe::Estado<T, E>>())
    {
        m_estado->concluir(falha(E::cancelamento()));
    }

    static Tarefa pronta(Res r)
    {
        Tarefa t(std::make_shared<TarefaDetalhe::Estado<T, E>>());
        t.m_estado->concluir(std::move(r));
        return t;
    }

    bool concluida() const { return m_estado->resultado.has_value(); }
    // The outcome once ended; empty while running.
    const std::optional<Res>& resultado() const { return m_estado->resultado; }

    // Ends a running task with the cancellation error; a finished one stays as it is.
    void cancelar() const
    {
        auto estado = m_estado;
        if (estado->resultado)
            return;
        auto ganchos = std::move(estado->aoCancelar);
        estado->aoCancelar.clear();
        for (auto& g : ganchos)
            g();
        estado->concluir(falha(E::cancelamento()));
    }

    // f(const Resultado<T, E>&) runs once, when the task ends; skipped when
    // `contexto` is given and has been destroyed by then.
    template <class F>
    void entao(QObject* contexto, F&& f) const
    {
        std::function<void(const Res&)> chamar;
        if (contexto) {
            chamar = [alvo = QPointer<QObject>(contexto), f = std::forward<F>(f)](const Res& r) mutable {
                if (alvo)
                    f(r);
            };
        } else {
            chamar = std::forward<F>(f);
        }
        if (!m_estado->resultado) {
            m_estado->continuacoes.push_back(std::move(chamar));
            return;
        }
        QObject* fila = contexto ? contexto : QCoreApplication::instance();
        if (!fila) {
            chamar(*m_estado->resultado);
            return;
        }
        QMetaObject::invokeMethod(
            fila, [estado = m_estado, chamar = std::move(chamar)]() mutable { chamar(*estado->resultado); },
            Qt::QueuedConnection);
    }

    template <class F>
    void entao(F&& f) const
    {
        entao(nullptr, std::forward<F>(f));
    }

    // Chains a step: f(const Resultado<T, E>&) gives a further Tarefa<U, E2> or
    // a Resultado<U, E2>; the result is a task of that step. Cancelling it
    // cancels whichever step is running.
    template <class F>
    auto depois(QObject* contexto, F&& f) const
    {
        using Saida = std::invoke_result_t<F&, const Res&>;
        static_assert(TarefaDetalhe::EhTarefa<Saida>::value || TarefaDetalhe::EhResultado<Saida>::value,
                      "a step gives a Tarefa or a Resultado");
        using U = typename Saida::Valor;
        using E2 = typename Saida::Erro;
        Promessa<U, E2> promessa;
        Tarefa<U, E2> saida = promessa.tarefa();
        promessa.aoCancelar([etapa = *this] { etapa.cancelar(); });
        entao(contexto, [promessa, f = std::forward<F>(f)](const Res& r) mutable {
            if (promessa.concluida())
                return;
            if constexpr (TarefaDetalhe::EhTarefa<Saida>::value) {
                Saida proxima = f(r);
                promessa.aoCancelar([proxima] { proxima.cancelar(); });
                proxima.entao([promessa](const typename Saida::Res& r2) { promessa.cumprir(r2); });
            } else {
                promessa.cumprir(f(r));
            }
        });
        return saida;
    }

    template <class F>
    auto depois(F&& f) const
    {
        return depois(nullptr, std::forward<F>(f));
    }

private:
    friend class Promessa<T, E>;
    explicit Tarefa(std::shared_ptr<TarefaDetalhe::Estado<T, E>> estado) : m_estado(std::move(estado)) {}

    std::shared_ptr<TarefaDetalhe::Estado<T, E>> m_estado;
};

template <class T, ErroCancelavel E>
class Promessa {
public:
    Promessa() : m_guardiao(std::make_shared<TarefaDetalhe::Guardiao<T, E>>()) {}

    Tarefa<T, E> tarefa() const { return Tarefa<T, E>(m_guardiao->estado); }
    bool concluida() const { return m_guardiao->estado->resultado.has_value(); }

    // Ends the task; ignored once it has ended (cancelled meanwhile, say).
    void cumprir(Resultado<T, E> r) const
    {
        auto estado = m_guardiao->estado;
        estado->concluir(std::move(r));
    }

    // Runs when a consumer cancels the task before it ends.
    void aoCancelar(std::function<void()> gancho) const
    {
        if (!concluida())
            m_guardiao->estado->aoCancelar.push_back(std::move(gancho));
    }

private:
    std::shared_ptr<TarefaDetalhe::Guardiao<T, E>> m_guardiao;
};
