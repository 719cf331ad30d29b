#include "Plataforma/Aquecimento.h"

#include "Tokens/DovaTheme.h"

#include <QFontDatabase>
#include <QImageReader>

Aquecimento::Aquecimento()
{
    // Both lists are shared and serialise their users: the main thread, when
    // it needs one before it is read, waits for it instead of reading it again.
    // The fonts come first, as the window measures text before any icon.
    m_linha.reset(QThread::create([] {
        QFontDatabase::families();
        // The interface face's files are read and registered here too (the
        // font database is thread-safe); the list is read again with them.
        DovaFonte::familia();
        QFontDatabase::families();
        QImageReader::supportedImageFormats();
    }));
    m_linha->setObjectName(QStringLiteral("aquecimento"));
    m_linha->start();
}

Aquecimento::~Aquecimento()
{
    m_linha->wait();
}
