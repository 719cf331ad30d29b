#include "Ambiente.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Every test program runs with a Qt application object, so event loops,
// timers and the network work as in the program.
int main(int argc, char** argv)
{
    aplicarAmbienteDeTeste();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
