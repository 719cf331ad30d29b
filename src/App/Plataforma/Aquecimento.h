#pragma once

#include <QThread>

#include <memory>

// Start-up work that depends on nothing the program decides, done on another
// thread while the main thread asks the keychain and builds the window, so
// the main thread finds it done: the system's font list and the interface
// face's registration, which the first text measured would otherwise do,
// and the image readers, which the first icon
// read from a file (the style's own) would otherwise load, every one. Only
// work whose result the main thread shares is worth doing here. Its
// destruction waits for the thread.
class Aquecimento final {
    Q_DISABLE_COPY_MOVE(Aquecimento)

public:
    // Only once the QGuiApplication exists.
    Aquecimento();
    ~Aquecimento();

private:
    std::unique_ptr<QThread> m_linha;
};
