#include <QApplication>
#include "app/Mod_Main.h"
#include "platform/Code_Page.h"

int main(int argc, char** argv)
{
    // Text is read and written in the ANSI code page of the locale's language.
    Code_Page::Set_Active(Code_Page::For_Locale(Code_Page::Locale_Name()));
    QApplication app(argc, argv);
    app.setApplicationName("Tamberlox");
    return Mod_Main::Main();
}
