#include "Plataforma/Aquecimento.h"

#include <QFontDatabase>

Aquecimento::Aquecimento()
{
    // The font database serialises its users: the main thread, when it needs
    // a font before the list is read, waits for it instead of reading it again.
    m_linha.reset(QThread::create([] { QFontDatabase::families(); }));
    m_linha->setObjectName(QStringLiteral("aquecimento"));
    m_linha->start();
}

Aquecimento::~Aquecimento()
{
    m_linha->wait();
}
