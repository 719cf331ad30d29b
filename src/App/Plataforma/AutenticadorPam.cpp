/*
 * Runs a PAM conversation on a detached thread and carries its questions to a prompt on the UI
 * thread. autenticar builds the prompt, a Canal and a Ponte, then starts executar, which drives
 * PAM; PAM calls conversar for its messages, and conversar posts them to the Ponte and blocks on
 * the Canal until an answer or a withdrawal comes. The result goes back as the last queued
 * message, which settles the promise unless a withdrawal already did, and deletes the Ponte. The
 * Canal is shared by pointer, so either side may let go of it first.
 */
#include "Plataforma/AutenticadorPam.h"

#include <QFile>
#include <QPointer>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <security/pam_appl.h>
#include <thread>
#include <unistd.h>

namespace {

using TipoFalha = FalhaAutenticacao::Tipo;

void apagar(QByteArray& segredo)
{
    // The zeros go in before clear(), which lets go of the buffer and would leave nothing to
    // overwrite.
    if (!segredo.isEmpty())
        std::memset(segredo.data(), 0, size_t(segredo.size()));
    segredo.clear();
}

// What the thread and the UI share while one authentication runs.
class Canal {
public:
    // The thread waits here for the UI's answer; nothing when the person gave up.
    std::optional<QByteArray> esperar()
    {
        std::unique_lock trava(m_mutex);
        // The predicate is tested under the lock before sleeping, so an answer or a withdrawal
        // that came before this call is not missed.
        m_cv.wait(trava, [this] { return m_resposta.has_value() || m_abandonado; });
        // A withdrawal wins over an answer that is also there.
        if (m_abandonado)
            return std::nullopt;
        QByteArray r = std::move(*m_resposta);
        // A moved-from optional still holds a value; without the reset the next question would
        // return at once with an empty answer.
        m_resposta.reset();
        return r;
    }

    void responder(QByteArray resposta)
    {
        {
            std::lock_guard trava(m_mutex);
            m_resposta = std::move(resposta);
        }
        m_cv.notify_all();
    }

    void abandonar()
    {
        {
            std::lock_guard trava(m_mutex);
            m_abandonado = true;
            // An answer the thread has not taken yet is wiped here, since esperar will no longer
            // hand it out.
            if (m_resposta)
                apagar(*m_resposta);
        }
        m_cv.notify_all();
    }

    bool abandonado()
    {
        std::lock_guard trava(m_mutex);
        return m_abandonado;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::optional<QByteArray> m_resposta;
    // Never goes back to false: after a withdrawal each later esperar returns at once, and
    // executar stops before another try.
    bool m_abandonado = false;
};

// The UI side of one authentication: the prompt and the promise. Lives on
// the UI thread until the thread's last message, and then deletes itself, so
// the thread never posts to an object that is gone.
class Ponte final : public QObject {
public:
    Ponte(ConversaAutenticacao* conversa, std::shared_ptr<Canal> canal)
        : m_conversa(conversa), m_canal(std::move(canal))
    {
        // The callbacks hold a QPointer because the prompt or the task may outlive this object; a
        // late call then does nothing.
        m_conversa->aoDesistir([ponte = QPointer<Ponte>(this)] {
            if (ponte)
                ponte->desistir();
        });
        m_promessa.aoCancelar([ponte = QPointer<Ponte>(this)] {
            if (ponte)
                ponte->desistir();
        });
    }

    TarefaAutenticacao tarefa() const { return m_promessa.tarefa(); }

    void perguntar(const MensagemAutenticacao& mensagem)
    {
        // A question may still be queued when the person gives up. Nobody will answer it, so the
        // waiting thread is released instead.
        if (m_terminado) {
            m_canal->abandonar();
            return;
        }
        // The answer's callback holds the channel by shared pointer and touches no member of this
        // object.
        m_conversa->perguntar(mensagem).entao(
            this, [canal = m_canal](const Resultado<QString, FalhaAutenticacao>& r) {
                if (!r) {
                    canal->abandonar();
                    return;
                }
                // The bytes are wiped once handed to PAM.
                QByteArray bytes = r->toLocal8Bit();
                canal->responder(std::move(bytes));
            });
    }

    void informar(const MensagemAutenticacao& mensagem)
    {
        if (!m_terminado)
            m_conversa->informar(mensagem);
    }

    // The thread's last message.
    void concluir(Resultado<Vazio, FalhaAutenticacao> resultado)
    {
        // After a withdrawal this result is dropped by terminar, but the object still has to be
        // deleted here, as desistir leaves it alive for the messages the thread may yet post.
        terminar(std::move(resultado));
        deleteLater();
    }

    void desistir()
    {
        // Wakes the thread first, then settles the promise without waiting for PAM to return,
        // which may take a while inside a module.
        m_canal->abandonar();
        terminar(falha(FalhaAutenticacao::cancelamento()));
    }

private:
    void terminar(Resultado<Vazio, FalhaAutenticacao> resultado)
    {
        if (m_terminado)
            return;
        // Set before the promise is settled and the prompt closed, so a call that comes back
        // through either of them returns above and nothing is settled twice.
        m_terminado = true;
        m_promessa.cumprir(std::move(resultado));
        m_conversa->encerrar();
    }

    ConversaAutenticacao* m_conversa;
    std::shared_ptr<Canal> m_canal;
    Promessa<Vazio, FalhaAutenticacao> m_promessa;
    bool m_terminado = false;
};

// What PAM hands back to conversar as its opaque pointer. It lives on the thread's stack for the
// whole of executar, so posted lambdas copy the pointer to the Ponte rather than refer to this.
struct Contexto {
    Ponte* ponte;
    std::shared_ptr<Canal> canal;
};

template <class F> void postar(Ponte* ponte, F&& f)
{
    // Queued, so the call runs in the event loop of the Ponte's thread and in the order posted:
    // concluir, posted last, runs after each perguntar and informar.
    QMetaObject::invokeMethod(ponte, std::forward<F>(f), Qt::QueuedConnection);
}

// Frees a reply array that PAM will not receive. Entries not yet answered are null, thanks to
// calloc, and are skipped.
void liberar(pam_response* respostas, int n)
{
    for (int i = 0; i < n; ++i) {
        if (respostas[i].resp) {
            std::memset(respostas[i].resp, 0, std::strlen(respostas[i].resp));
            std::free(respostas[i].resp);
        }
    }
    std::free(respostas);
}

// PAM's conversation callback, run on the authentication thread inside pam_authenticate. It
// answers the n messages in order, blocking at each prompt; on failure it frees what it gathered
// and leaves `saida` unset, and on success the array and its strings belong to PAM, which frees
// them with free().
int conversar(int n, const pam_message** mensagens, pam_response** saida, void* dados)
{
    auto* ctx = static_cast<Contexto*>(dados);
    if (n <= 0 || n > PAM_MAX_NUM_MSG || !saida)
        return PAM_CONV_ERR;
    auto* respostas = static_cast<pam_response*>(std::calloc(size_t(n), sizeof(pam_response)));
    if (!respostas)
        return PAM_BUF_ERR;
    for (int i = 0; i < n; ++i) {
        const pam_message* m = mensagens[i];
        MensagemAutenticacao mensagem;
        mensagem.texto = QString::fromLocal8Bit(m->msg ? m->msg : "");
        switch (m->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
        case PAM_PROMPT_ECHO_ON: {
            mensagem.tipo = m->msg_style == PAM_PROMPT_ECHO_OFF ? MensagemAutenticacao::Tipo::segredo
                                                                : MensagemAutenticacao::Tipo::pergunta;
            postar(ctx->ponte, [ponte = ctx->ponte, mensagem] { ponte->perguntar(mensagem); });
            std::optional<QByteArray> resposta = ctx->canal->esperar();
            if (!resposta) {
                liberar(respostas, n);
                return PAM_CONV_ERR;
            }
            // PAM releases the reply with free(), so it needs a malloc'd copy; the local bytes are
            // wiped right after, whether or not the copy succeeded.
            respostas[i].resp = strndup(resposta->constData(), size_t(resposta->size()));
            apagar(*resposta);
            if (!respostas[i].resp) {
                liberar(respostas, n);
                return PAM_BUF_ERR;
            }
            break;
        }
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            mensagem.tipo = m->msg_style == PAM_ERROR_MSG ? MensagemAutenticacao::Tipo::erro
                                                          : MensagemAutenticacao::Tipo::informacao;
            // Shown without waiting: these messages take no answer and their entry stays null.
            postar(ctx->ponte, [ponte = ctx->ponte, mensagem] { ponte->informar(mensagem); });
            break;
        default:
            liberar(respostas, n);
            return PAM_CONV_ERR;
        }
    }
    *saida = respostas;
    return PAM_SUCCESS;
}

// A stack that cannot run at all (its file or a module is missing) can check
// nobody. Anything else, a system error included, is a refusal: an outage
// of an account directory must not open the window.
bool pilhaQuebrada(int codigo)
{
    switch (codigo) {
    case PAM_ABORT:
    case PAM_MODULE_UNKNOWN:
    case PAM_OPEN_ERR:
    case PAM_SYMBOL_ERR:
    case PAM_SERVICE_ERR:
        return true;
    default:
        return false;
    }
}

// The PAM library, loaded at the first authentication rather than with the
// program: most starts never unlock, and its libraries would delay every
// first window. Null when it cannot be loaded. Never unloaded.
struct BibliotecaPam {
    decltype(&pam_start_confdir) iniciar = nullptr;
    decltype(&pam_authenticate) autenticar = nullptr;
    decltype(&pam_end) terminar = nullptr;
};

const BibliotecaPam* bibliotecaPam()
{
    // Loaded once, by the first caller; a failure is remembered too, so a missing library is not
    // looked for again until the program restarts.
    static const std::optional<BibliotecaPam> pam = []() -> std::optional<BibliotecaPam> {
        void* lib = ::dlopen("libpam.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return std::nullopt;
        const BibliotecaPam b {
            reinterpret_cast<decltype(&pam_start_confdir)>(::dlsym(lib, "pam_start_confdir")),
            reinterpret_cast<decltype(&pam_authenticate)>(::dlsym(lib, "pam_authenticate")),
            reinterpret_cast<decltype(&pam_end)>(::dlsym(lib, "pam_end")),
        };
        if (!b.iniciar || !b.autenticar || !b.terminar)
            return std::nullopt;
        return b;
    }();
    return pam ? &*pam : nullptr;
}

// Never destroyed: a thread may still wait in a module when the program exits.
std::mutex& umPorVez()
{
    static auto* m = new std::mutex;
    return *m;
}

Resultado<Vazio, FalhaAutenticacao> executar(const ConfigPam& config, Contexto& ctx)
{
    // Held for all the tries of one authentication. A second one waits here with its prompt
    // already built.
    std::lock_guard vez(umPorVez());
    const BibliotecaPam* const biblioteca = bibliotecaPam();
    if (!biblioteca)
        return falha(FalhaAutenticacao { TipoFalha::indisponivel });
    const QByteArray servico = config.servico.toLocal8Bit();
    const QByteArray usuario = config.usuario.toLocal8Bit();
    const QByteArray pasta = QFile::encodeName(config.pasta);
    const pam_conv conversa { conversar, &ctx };
    // Zero or a negative setting still gives one try.
    const int tentativas = std::max(1, config.tentativas);
    for (int tentativa = 1;; ++tentativa) {
        // Catches a withdrawal made while waiting for the lock or between tries, before PAM starts
        // again.
        if (ctx.canal->abandonado())
            return falha(FalhaAutenticacao::cancelamento());
        pam_handle_t* pam = nullptr;
        int codigo = biblioteca->iniciar(servico.constData(), usuario.constData(), &conversa,
            pasta.isEmpty() ? nullptr : pasta.constData(), &pam);
        if (codigo == PAM_SUCCESS) {
            codigo = biblioteca->autenticar(pam, 0);
            // Each try opens and closes its own handle; pam_end takes the last status so the
            // modules can clean up accordingly.
            biblioteca->terminar(pam, codigo);
        } else if (pam) {
            biblioteca->terminar(pam, codigo);
        }
        if (codigo == PAM_SUCCESS)
            return Vazio {};
        // Asked before the code is judged: a withdrawal makes conversar return PAM_CONV_ERR, which
        // would otherwise end as a refusal.
        if (ctx.canal->abandonado())
            return falha(FalhaAutenticacao::cancelamento());
        if (pilhaQuebrada(codigo))
            return falha(FalhaAutenticacao { TipoFalha::indisponivel });
        // Only a wrong answer earns another try. With tentativas at 3, failures 1 and 2 loop and
        // the third is refused; other codes, such as a locked account's, are refused at once.
        if (codigo != PAM_AUTH_ERR || tentativa >= tentativas)
            return falha(FalhaAutenticacao { TipoFalha::recusada });
        const MensagemAutenticacao denovo { MensagemAutenticacao::Tipo::erro,
            AutenticadorPam::textoTenteDeNovo() };
        postar(ctx.ponte, [ponte = ctx.ponte, denovo] { ponte->informar(denovo); });
    }
}

QString usuarioAtual()
{
    const long sugerido = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may answer -1 for no limit known, which gives 16384 bytes; a larger suggestion is
    // capped at 1048576.
    QByteArray buffer(sugerido > 0 ? int(std::min(sugerido, 1L << 20)) : 16384, '\0');
    passwd registro {};
    passwd* achado = nullptr;
    if (getpwuid_r(getuid(), &registro, buffer.data(), size_t(buffer.size()), &achado) != 0 || !achado)
        return {};
    return QString::fromLocal8Bit(achado->pw_name);
}

} // namespace

ConfigPam ConfigPam::doSistema()
{
    ConfigPam config;
    config.usuario = usuarioAtual();
    config.servico = PilhaPam::ler(QStringLiteral("dovacarteira")).encontrada ? QStringLiteral("dovacarteira")
                                                                              : QStringLiteral("login");
    return config;
}

// The stack is read from m_config, not from the moved-from parameter; this relies on m_config
// being declared before m_pilha. It is read once, so later changes to the service's file do not
// alter disponivel.
AutenticadorPam::AutenticadorPam(ConfigPam config, FabricaConversa fabrica, QObject* pai)
    : AutenticadorDono(pai), m_config(std::move(config)),
      m_pilha(PilhaPam::ler(m_config.servico, m_config.pasta)), m_fabrica(std::move(fabrica))
{
}

AutenticadorPam::~AutenticadorPam() = default;

bool AutenticadorPam::disponivel() const
{
    return m_pilha.encontrada && m_pilha.autentica && !m_config.usuario.isEmpty() && m_fabrica;
}

bool AutenticadorPam::ofereceDigital() const
{
    return m_pilha.digital;
}

TarefaAutenticacao AutenticadorPam::autenticar(const QString& motivo)
{
    if (!disponivel())
        return TarefaAutenticacao::pronta(falha(FalhaAutenticacao { TipoFalha::indisponivel }));
    ConversaAutenticacao* conversa = m_fabrica(motivo, m_pilha.digital);
    if (!conversa)
        return TarefaAutenticacao::pronta(falha(FalhaAutenticacao { TipoFalha::indisponivel }));
    auto canal = std::make_shared<Canal>();
    // Has no parent: it belongs to the thread's last message, concluir, which deletes it.
    auto* ponte = new Ponte(conversa, canal);
    TarefaAutenticacao tarefa = ponte->tarefa();
    // The configuration is copied into the thread, which may outlive this authenticator.
    std::thread([config = m_config, ponte, canal] {
        Contexto ctx { ponte, canal };
        Resultado<Vazio, FalhaAutenticacao> r = executar(config, ctx);
        postar(ponte, [ponte, r] { ponte->concluir(r); });
    }).detach();
    return tarefa;
}
