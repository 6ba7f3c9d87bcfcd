// Test main: a headless application for every test program.
#include <gtest/gtest.h>
#include <QApplication>
#include "platform/Program_Font.h"
#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Fonts::Use_Program_Font();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
