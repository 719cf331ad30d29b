#pragma once

#include <QFont>
#include <QList>
#include <QThread>
#include <QTimer>

#include <functional>
#include <future>
#include <memory>
#include <thread>

// Start-up work that depends on nothing the program decides, done on other
// threads while the main thread asks the keychain and builds the window, so
// the main thread finds it done: the system's font list and the interface
// face's registration, which the first text measured would otherwise do, the
// session bus, which the desktop portal asks first, and the symbols'
// drawings. (No image reader: the first window reads no picture from a
// file.) Only work whose result the main thread shares is worth doing here.
// Its destruction waits for the threads.
class Aquecimento final {
    Q_DISABLE_COPY_MOVE(Aquecimento)

public:
    // Only once the QGuiApplication exists. `configuracao` blocks until the
    // font configuration is made (`AquecimentoFontes::espera`): the font
    // list, read before it is, would make a second one of its own.
    // `chaveiro` blocks until the keychain's warm-up ended: the symbols,
    // needed only once the keychain has answered, are read after it.
    explicit Aquecimento(std::function<void()> configuracao = {}, std::function<void()> chaveiro = {});
    ~Aquecimento();

private:
    std::unique_ptr<QThread> m_linha;
    std::unique_ptr<QThread> m_barramento;
};

// One task on a thread of its own, begun at construction. Its destruction
// waits for the thread.
class LinhaAguardavel final {
    Q_DISABLE_COPY_MOVE(LinhaAguardavel)

public:
    explicit LinhaAguardavel(std::function<void()> tarefa);
    ~LinhaAguardavel();

    // Blocks, when called, until the task ended; on any thread, this object
    // gone or not.
    std::function<void()> espera() const;

private:
    std::shared_future<void> m_pronto;
    std::thread m_linha;
};

// The font configuration (its files and its cache of the system's faces),
// which the font database reads first when it fills: begun first thing,
// before the application object (it needs none), so the theme's font and the
// interface face's registration do not wait for it. The library is the one
// the interface already uses; without it this ends at once. The library
// takes no lock while it makes it: a thread that asks for it meanwhile makes
// a whole one too and drops it, so the font list waits for `espera` first.
// Its destruction waits for the thread.
class AquecimentoFontes final {
    Q_DISABLE_COPY_MOVE(AquecimentoFontes)

public:
    AquecimentoFontes();

    // Blocks, when called, until the configuration is made (or could not
    // be); on any thread, this object gone or not.
    std::function<void()> espera() const { return m_linha.espera(); }

private:
    LinhaAguardavel m_linha;
};

// The keychain's library, its own connection to the session bus and its
// session with the Secret Service (a key exchange): the first read of the
// stored session would otherwise do all of it after the single-instance
// check. Begun first thing, before the application object (it needs none);
// libsecret keeps that service for the whole process, and QtKeychain's first
// job finds it (the program's first job waits for it, so as not to make a
// second one meanwhile). Without a session bus or a service it ends at once.
// Its destruction waits for the thread.
class AquecimentoChaveiro final {
    Q_DISABLE_COPY_MOVE(AquecimentoChaveiro)

public:
    AquecimentoChaveiro();

    // Blocks, when called, until the service is made (or could not be); on
    // any thread, this object gone or not.
    std::function<void()> espera() const { return m_linha.espera(); }

private:
    LinhaAguardavel m_linha;
};

// The type scale's fonts, loaded on the main thread (each thread keeps its
// own engines) while it has nothing else to do: one style per turn of the
// event loop, so an event that comes meanwhile (the keychain's answer) waits
// for one style at most. The window built next then measures its text with
// engines ready. The painter's threads, which the first paint would otherwise
// start, come first, before `antes` (the theme, which may wait for the
// interface face); after the styles, one per turn too, the symbols' drawings
// the warm-up thread has not read yet. It ends when all is done or when
// `parar` answers true.
class AquecimentoTipo final {
    Q_DISABLE_COPY_MOVE(AquecimentoTipo)

public:
    AquecimentoTipo(std::function<void()> antes, std::function<bool()> parar);

private:
    void terminar();

    QTimer m_vez;
    QList<QFont> m_fontes;
    qsizetype m_proxima = -1;
    std::function<void()> m_antes;
    std::function<bool()> m_parar;
};

// Starts the painter's pool of threads for large translucent fills (the first
// paint would otherwise start them, ~0.5 ms each on a virtual machine). True
// the first time, on the interface's thread.
bool iniciarLinhasDePintura();
