// Test main: a headless application for every test program, printing through the test
// queue.
#include "platform/Code_Page.h"
#include <gtest/gtest.h>
#include <QApplication>
#include "platform/Program_Font.h"
#include "platform/Pdf_Tools.h"
#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The default destination of this process is the test queue, named, whatever the
    // machine's default printer: nothing a test prints reaches a real printer.
    setenv("LPDEST", Pdf_Tools::Test_Queue, 1);
    // Western text unless a test says otherwise, whatever the locale the tests run under.
    Code_Page::Set_Active(1252);
    QApplication app(argc, argv);
    Fonts::Use_Program_Font();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
