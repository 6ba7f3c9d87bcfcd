// Driver commands that work the controls as a user does, on the main window or, while it
// is open, on the Format Source Code dialog (key source) or the Defaults dialog (key default):
//   focus NAME     clicks the named control (its object name) where a user would
//   type TEXT      types the text into the control that has the focus, key by key
//   paste TEXT     puts the text on the clipboard and pastes it into the control that has
//                  the focus through its context menu's Paste
//   select-all     selects all the text of the focused control through its context menu
//   press KEY      a key to the control that has the focus: Enter, Tab, Delete, Backspace,
//                  Escape, Space, Home, End, Up, Down
//   control NAME   one line: the control's name, text, value, checked and enabled state and
//                  list items, as far as it has them
//   dialog-snapshot PATH  a picture of the open dialog (Format Source Code) as a PNG
// Message boxes and dialogs that these commands open are real windows that take the focus
// and close with the scripted answer.
#include "Driver.h"
#include "app/FrmMain.h"
#include "platform/Dialogs.h"
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <map>
#include <sstream>

namespace Driver {
void Drive_Modal(const std::string& objectName, const std::function<void()>& start)
{
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&watch, objectName] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName().toStdString() != objectName) return;
        watch.stop();
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);
        QPointer<QWidget> open(modal);
        Run_Commands_While([&open] { return open && open->isVisible(); });
        if (open && open->isVisible()) {   // the script ended
            if (auto* dialog = qobject_cast<QDialog*>(open.data())) dialog->reject();
            else open->close();
        }
    });
    Keep_Open(objectName);
    watch.start();
    start();
    watch.stop();
    Keep_Open("");
}
}

namespace {
using namespace Driver;

// The window the commands work in: the driven modal window, else the main window.
QWidget* Working_Window()
{
    FrmMain& main = Window();
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return &main;
}

void Make_Active(QWidget* window)
{
    // Dialogs opened from now on are real windows that take the focus.
    Scripted().Real_Windows = true;
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) Fail("the window does not become active");
}

QWidget* Find_Control(const std::string& command, const Args& args)
{
    if (args.empty()) Fail(command + ": missing control name");
    QWidget* window = Working_Window();
    const QString name = QString::fromStdString(args[0]);
    QWidget* found = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(name)) {
        if (w->isVisible()) return w;
        if (!found) found = w;
    }
    if (!found) Fail(command + ": no control " + args[0]);
    return found;
}

QWidget* Focused(const std::string& command)
{
    QWidget* window = Working_Window();
    Make_Active(window);
    QWidget* w = QApplication::focusWidget();
    if (!w) Fail(command + ": no control has the focus");
    return w;
}

Command focus_command("focus", [](const Args& args) {
    QWidget* control = Find_Control("focus", args);
    if (!control->isVisible()) Fail("focus: " + args[0] + " is not shown (choose its tab first)");
    Make_Active(control->window());
    const QPoint at = control->rect().center();
    QWidget* target = control->childAt(at);
    if (!target) target = control;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(control, at));
    QApplication::processEvents();
});

Command type_command("type", [](const Args& args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) text += (i ? " " : "") + args[i];
    // Letters beyond Latin-1 (Cyrillic, Chinese...) come as the text of their key, as a
    // keyboard of that language types them.
    QWidget* target = Focused("type");
    for (QChar c : QString::fromStdString(text)) {
        if (c.unicode() < 0x100)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
});

// Opens the focused control's context menu with a right-click as a user does and clicks its
// entry of that caption ("Paste", "Select All").
void Context_Menu_Entry(const std::string& command, const char* entry)
{
    QWidget* target = Focused(command);
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit()) target = combo->lineEdit();
    // A right-click where a user clicks: the menu pops up there.
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QPointer<QMenu> menu;
    (void)QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return !menu.isNull();
    }, 5000);
    if (!menu) Fail(command + ": the focused control shows no context menu");
    for (QAction* action : menu->actions()) {
        const QString caption = action->text().remove('&').section('\t', 0, 0);
        if (caption != QLatin1String(entry) || !action->isEnabled()) continue;
        // The menu deletes itself once closed. Here it is deleted after the click has been
        // handled: a message box the entry opens runs an event loop of its own, in which the
        // closed menu would go while the test library still handles the click on it.
        menu->setAttribute(Qt::WA_DeleteOnClose, false);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        if (menu) {
            menu->close();
            delete menu.data();
        }
        QApplication::processEvents();
        return;
    }
    menu->close();
    Fail(command + ": the context menu of the focused control has no enabled " + entry + " entry");
}

Command paste_command("paste", [](const Args& args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) text += (i ? " " : "") + args[i];
    QApplication::clipboard()->setText(QString::fromStdString(text));
    Context_Menu_Entry("paste", "Paste");
});

Command select_all_command("select-all", [](const Args&) { Context_Menu_Entry("select-all", "Select All"); });

Command press_command("press", [](const Args& args) {
    static const std::map<std::string, Qt::Key> keys = {
        {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},   {"Delete", Qt::Key_Delete},
        {"Backspace", Qt::Key_Backspace}, {"Escape", Qt::Key_Escape}, {"Space", Qt::Key_Space},
        {"Home", Qt::Key_Home},    {"End", Qt::Key_End},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
    };
    if (args.empty()) Fail("press: missing key");
    auto it = keys.find(args[0]);
    if (it == keys.end()) Fail("press: unknown key '" + args[0] + "'");
    QTest::keyClick(Focused("press"), it->second);
    QApplication::processEvents();
});

std::string Quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

Command control_command("control", [](const Args& args) {
    QWidget* control = Find_Control("control", args);
    // A message box that has just closed gives the focus back only once its window is
    // active again: wait for that before telling which control has it.
    Make_Active(control->window());
    QApplication::processEvents();
    std::ostringstream line;
    line << args[0];
    if (auto* edit = qobject_cast<QLineEdit*>(control)) line << " text=" << Quoted(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        line << " text=" << Quoted(combo->currentText()) << " items=";
        for (int i = 0; i < combo->count(); ++i) line << (i ? "|" : "") << combo->itemText(i).toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        line << " text=" << Quoted(button->text());
        if (button->isCheckable()) line << " checked=" << (button->isChecked() ? 1 : 0);
    }
    if (auto* label = qobject_cast<QLabel*>(control)) line << " text=" << Quoted(label->text());
    if (auto* frame = qobject_cast<QGroupBox*>(control)) line << " text=" << Quoted(frame->title());
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) line << " value=" << slider->value();
    line << " enabled=" << (control->isEnabled() ? 1 : 0);
    line << " focus=" << (QApplication::focusWidget() == control ? 1 : 0);
    Out() << line.str() << '\n';
});

Command dialog_snapshot_command("dialog-snapshot", [](const Args& args) {
    if (args.empty()) Fail("dialog-snapshot: missing file name");
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) Fail("dialog-snapshot: no dialog is open");
    QApplication::processEvents();
    if (!modal->grab().save(QString::fromStdString(Path_Arg(args[0])), "PNG"))
        Fail("dialog-snapshot: cannot write " + args[0]);
});

} // namespace
