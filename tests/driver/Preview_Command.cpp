// Driver commands for the preview window:
//   preview               runs the Preview command; the script's next commands run while the
//                         window is open (the end of the script closes it)
//   preview-key KEY       a button, click or key of the open preview: next, previous, first,
//                         last, select (a click on the page), check, print, exit, zoom N
//                         (N 25, 50, 75 or 100, chosen in the zoom list), or a key sent to the
//                         focused control: F2 ... F8, Esc, Enter, Plus, Minus (keypad), Left,
//                         Right, Up, Down, PgUp, PgDn, Home, End, P, each may be Ctrl+KEY
//   preview-state         one line: pages shown, current page, zoom, chosen pages, enabled
//                         buttons and whether the shown page is chosen
//   preview-snapshot PATH the open preview window as a PNG file
#include "Driver.h"
#include "app/FrmMain.h"
#include "listing/Listing_State.h"
#include "output/frmPrint_Preview.h"
#include "platform/Toolbar.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTest>
#include <map>

namespace {
using namespace Driver;

frmPrint_Preview& Open_Preview(const std::string& command)
{
    if (!Forms::frmPrint_Preview_Exists() || !Forms::frmPrint_Preview().isVisible())
        Fail(command + ": the preview window is not open");
    return Forms::frmPrint_Preview();
}

QWidget* Focused(frmPrint_Preview& form)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != &form) w = form.focusWidget();
    return w ? w : &form;
}

Command preview_command("preview", [](const Args&) {
    FrmMain& main = Window();
    Drive_Modal("frmPrint_Preview", [&main] { main.Toolbar1->Click("preview"); });
});

const std::map<std::string, Qt::Key>& Key_Names()
{
    static const std::map<std::string, Qt::Key> names = {
        {"F2", Qt::Key_F2},       {"F3", Qt::Key_F3},       {"F4", Qt::Key_F4},     {"F5", Qt::Key_F5},
        {"F6", Qt::Key_F6},       {"F8", Qt::Key_F8},       {"Esc", Qt::Key_Escape}, {"Enter", Qt::Key_Return},
        {"Plus", Qt::Key_Plus},   {"Minus", Qt::Key_Minus}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},   {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown},
        {"Home", Qt::Key_Home},   {"End", Qt::Key_End},     {"P", Qt::Key_P},
    };
    return names;
}

Command preview_key_command("preview-key", [](const Args& args) {
    if (args.empty()) Fail("preview-key: missing key");
    frmPrint_Preview& form = Open_Preview("preview-key");
    const std::string& key = args[0];
    static const std::map<std::string, std::string> buttons = {
        {"next", "Next"}, {"previous", "Previous"}, {"first", "First"}, {"last", "Last"},
        {"check", "Check"}, {"print", "Print"}, {"exit", "Exit"}};
    if (auto b = buttons.find(key); b != buttons.end()) {
        QAction* action = form.Toolbar1->Button(b->second)->Action;
        QTest::mouseClick(form.Toolbar1->widgetForAction(action), Qt::LeftButton);
    } else if (key == "select") {
        QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, form.Picture1_View->rect().center());
    } else if (key == "zoom") {
        const int zoom = Int_Arg(args, 1, "preview-key zoom");
        const int index = form.cboMagnify->findText(QString::number(zoom) + "%");
        if (index < 0) Fail("preview-key: zoom must be 25, 50, 75 or 100");
        // Chosen in the list from the keyboard: to the top, then down to the item.
        form.cboMagnify->setFocus();
        QTest::keyClick(form.cboMagnify, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(form.cboMagnify, Qt::Key_Down);
    } else {
        std::string name = key;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        if (name.rfind("Ctrl+", 0) == 0) {
            mods |= Qt::ControlModifier;
            name = name.substr(5);
        }
        auto k = Key_Names().find(name);
        if (k == Key_Names().end()) Fail("preview-key: unknown key '" + key + "'");
        if (name == "Plus" || name == "Minus") mods |= Qt::KeypadModifier;
        QTest::keyClick(Focused(form), k->second, mods);
    }
    QApplication::processEvents();
});

std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out.empty() ? "-" : out;
}

Command preview_state_command("preview-state", [](const Args&) {
    frmPrint_Preview& form = Open_Preview("preview-state");
    std::vector<std::string> shown, chosen, enabled;
    for (int p : form.Shown_Pages) shown.push_back(std::to_string(p));
    for (const PageSelect& p : Listing().Selected_Pages) chosen.push_back(p.SelectPage);
    for (const char* b : {"Print", "Check", "First", "Previous", "Next", "Last", "Exit"})
        if (form.Toolbar1->Enabled(b)) enabled.push_back(b);
    Out() << "shown " << Joined(shown) << " current " << Listing().Current_Page << " of "
          << frmPrint_Preview::Page_Count() << " zoom " << form.cboMagnify->currentText().toStdString()
          << " chosen " << Joined(chosen) << " enabled " << Joined(enabled) << " page "
          << (form.BackColor == frmPrint_Preview::Chosen_Color ? "chosen" : "not-chosen") << '\n';
});

Command preview_snapshot_command("preview-snapshot", [](const Args& args) {
    if (args.empty()) Fail("preview-snapshot: missing file name");
    frmPrint_Preview& form = Open_Preview("preview-snapshot");
    QApplication::processEvents();
    if (!form.grab().save(QString::fromStdString(Path_Arg(args[0])), "PNG"))
        Fail("preview-snapshot: cannot write " + args[0]);
});

} // namespace
