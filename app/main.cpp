#include <QApplication>
#include "app/Mod_Main.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("Tamberlox");
    return Mod_Main::Main();
}
