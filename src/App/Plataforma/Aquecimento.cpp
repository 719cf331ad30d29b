#include "Plataforma/Aquecimento.h"

#include "Base/Fases.h"
#include "Simbolos/DovaSymbol.h"
#include "Tema/Tipo.h"
#include "Tokens/DovaTheme.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <dlfcn.h>
#include <utility>

Aquecimento::Aquecimento(std::function<void()> configuracao, std::function<void()> chaveiro)
{
    // The font list is shared and serialises its users: the main thread, when
    // it needs it before it is read, waits for it instead of reading it again.
    m_linha.reset(QThread::create([configuracao = std::move(configuracao), chaveiro = std::move(chaveiro)] {
        if (configuracao)
            configuracao();
        QFontDatabase::families();
        Fases::marcar("fontes.sistema");
        // The interface face's files are mapped and registered here too (the
        // font database is thread-safe); the list is read again with them.
        DovaFonte::familia();
        QFontDatabase::families();
        Fases::marcar("fontes.interface");
        // The symbols' drawings, which the first window's toolbar, sidebar
        // and paint would otherwise parse on the main thread after the
        // keychain's answer. Read after the keychain's warm-up: read beside
        // it, they slowed it (measured).
        if (chaveiro)
            chaveiro();
        DovaSymbol::lerTodos();
        Fases::marcar("simbolos");
    }));
    m_linha->setObjectName(QStringLiteral("aquecimento"));
    m_linha->start();

    m_barramento.reset(QThread::create([] { QDBusConnection::sessionBus(); }));
    m_barramento->setObjectName(QStringLiteral("aquecimento.barramento"));
    m_barramento->start();
}

Aquecimento::~Aquecimento()
{
    m_linha->wait();
    m_barramento->wait();
}

LinhaAguardavel::LinhaAguardavel(std::function<void()> tarefa)
{
    std::promise<void> pronto;
    m_pronto = pronto.get_future().share();
    m_linha = std::thread([tarefa = std::move(tarefa), pronto = std::move(pronto)]() mutable {
        tarefa();
        pronto.set_value();
    });
}

LinhaAguardavel::~LinhaAguardavel()
{
    if (m_linha.joinable())
        m_linha.join();
}

std::function<void()> LinhaAguardavel::espera() const
{
    return [pronto = m_pronto] { pronto.wait(); };
}

AquecimentoFontes::AquecimentoFontes()
    : m_linha([] {
          // Already loaded with the interface's libraries; the font database
          // calls the same function, which then finds the configuration made.
          using Iniciar = int (*)();
          if (const auto iniciar = reinterpret_cast<Iniciar>(::dlsym(RTLD_DEFAULT, "FcInit")))
              iniciar();
          Fases::marcar("fontes.configuracao");
      })
{
}

namespace {

// The keychain library's handle on the Secret Service (its connection, the
// service's proxy and a session), made as its reads ask for it: the first
// read then finds it in the library's cache. That cache is not the one
// secret_service_get fills.
void aquecerSecretService(void* secret)
{
    using Pronto = void (*)(void* origem, void* resultado, void* dados);
    using Obter = void (*)(int flags, void* cancelavel, Pronto pronto, void* dados);
    using Concluir = void* (*)(void* resultado, void** erro);
    using NovoContexto = void* (*)();
    using Contexto = void (*)(void*);
    using Iterar = int (*)(void* contexto, int bloquear);
    const auto obter = reinterpret_cast<Obter>(::dlsym(secret, "secret_backend_get"));
    const auto concluir = reinterpret_cast<Concluir>(::dlsym(secret, "secret_backend_get_finish"));
    const auto novoContexto = reinterpret_cast<NovoContexto>(::dlsym(secret, "g_main_context_new"));
    const auto empurrar = reinterpret_cast<Contexto>(::dlsym(secret, "g_main_context_push_thread_default"));
    const auto retirar = reinterpret_cast<Contexto>(::dlsym(secret, "g_main_context_pop_thread_default"));
    const auto soltar = reinterpret_cast<Contexto>(::dlsym(secret, "g_main_context_unref"));
    const auto iterar = reinterpret_cast<Iterar>(::dlsym(secret, "g_main_context_iteration"));
    const auto liberarErro = reinterpret_cast<Contexto>(::dlsym(secret, "g_error_free"));
    if (!obter || !concluir || !novoContexto || !empurrar || !retirar || !soltar || !iterar || !liberarErro)
        return;

    // As the library's own blocking calls do: the answer comes in a context
    // of this thread's own, turned until it has.
    struct Espera {
        Concluir concluir;
        void* erro = nullptr;
        bool feita = false;
    } espera { concluir };
    constexpr int abrirSessao = 1 << 1; // SECRET_BACKEND_OPEN_SESSION
    void* contexto = novoContexto();
    empurrar(contexto);
    obter(
        abrirSessao, nullptr,
        [](void*, void* resultado, void* dados) {
            auto* e = static_cast<Espera*>(dados);
            // The reference handed back is the one the cache holds: kept.
            e->concluir(resultado, &e->erro);
            e->feita = true;
        },
        &espera);
    while (!espera.feita)
        iterar(contexto, 1);
    retirar(contexto);
    soltar(contexto);
    if (espera.erro)
        liberarErro(espera.erro);
}

} // namespace

AquecimentoChaveiro::AquecimentoChaveiro()
    : m_linha([] {
          // The name QtKeychain loads it by; the same library, once loaded.
          if (void* secret = ::dlopen("libsecret-1.so.0", RTLD_LAZY))
              aquecerSecretService(secret);
          Fases::marcar("chaveiro.aquecido");
      })
{
}

AquecimentoTipo::AquecimentoTipo(std::function<void()> antes, std::function<bool()> parar)
    : m_antes(std::move(antes)), m_parar(std::move(parar))
{
    m_vez.setInterval(0);
    QObject::connect(&m_vez, &QTimer::timeout, [this] {
        if (m_parar()) {
            terminar();
            return;
        }
        if (m_proxima < 0) {
            // First the painter's threads, which need no font: the theme
            // may wait a moment for the interface face's registration.
            iniciarLinhasDePintura();
            m_antes();
            m_fontes = Tipo::doPrimeiroQuadro();
            m_proxima = 0;
            return;
        }
        if (m_proxima < m_fontes.size()) {
            // The figures and letters every page starts with.
            QFontMetricsF(m_fontes[m_proxima++])
                .horizontalAdvance(QStringLiteral(
                    "R$ 0123456789,.%+− ▲▼ ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
            return;
        }
        // Then the symbols not read yet (the warm-up thread reads them too),
        // one per turn.
        if (DovaSymbol::lerAdiante())
            return;
        terminar();
    });
    m_vez.start();
}

void AquecimentoTipo::terminar()
{
    Fases::marcar("tipo");
    m_vez.stop();
    m_fontes.clear();
}

bool iniciarLinhasDePintura()
{
    static bool iniciadas = false;
    if (std::exchange(iniciadas, true))
        return false;
    // The painter splits a translucent fill of many lines among a pool of
    // threads, 64 lines to each; one as tall as all of them starts them.
    const int linhas = 64 * std::max(1, QThread::idealThreadCount());
    QImage imagem(1, linhas, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.fillRect(imagem.rect(), QColor(0, 0, 0, 1));
    return true;
}
