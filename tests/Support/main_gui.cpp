#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run with a QApplication (offscreen platform, set by the test helper).
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
