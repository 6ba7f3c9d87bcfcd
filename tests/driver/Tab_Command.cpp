// Driver commands for looking at windows:
//   tab N                     shows option tab N (0 Fonts ... 4 Project Info.), as a click would
//   window-snapshot NAME PATH a picture of the about or splash window ("about", "splash")
#include "Driver.h"
#include "app/FrmMain.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include <QApplication>
#include <QPixmap>
#include <QTabWidget>

namespace {
using namespace Driver;

Command tab_command("tab", [](const Args& args) {
    FrmMain& form = Window();
    const int index = Int_Arg(args, 0, "tab");
    if (index < 0 || index >= form.SSTab1->count()) Fail("tab: no tab " + args[0]);
    form.SSTab1->setCurrentIndex(index);
    QApplication::processEvents();
});

Command window_snapshot_command("window-snapshot", [](const Args& args) {
    if (args.size() < 2) Fail("window-snapshot: usage window-snapshot about|splash PATH");
    const QString path = QString::fromStdString(Path_Arg(args[1]));
    QPixmap picture;
    if (args[0] == "about") {
        frmAbout about(Started() ? &Window() : nullptr);
        about.show();
        QApplication::processEvents();
        picture = about.grab();
        about.close();
    } else if (args[0] == "splash") {
        frmSplash splash;
        splash.show();
        QApplication::processEvents();
        picture = splash.grab();
        splash.hide();
    } else {
        Fail("window-snapshot: unknown window '" + args[0] + "' (about or splash)");
    }
    if (!picture.save(path, "PNG")) Fail("window-snapshot: cannot write " + args[1]);
});
}
