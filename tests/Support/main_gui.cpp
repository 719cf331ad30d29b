#include "Ambiente.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run with a QApplication (on the offscreen platform).
int main(int argc, char** argv)
{
    aplicarAmbienteDeTeste();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
