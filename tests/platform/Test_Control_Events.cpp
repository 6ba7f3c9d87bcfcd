// Focus and key events of a window's controls: LostFocus only when the focus moves to
// another control of the same window, keys for the widget that has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/Control_Events.h"

namespace {

// Builds a shown, active form holding two line edits and an editable combo box, each hooked to
// append its name and event to log; the constructor ends with the focus on first and log empty, so
// a test's log holds only what that test causes.
struct Window {
    // The form is held by unique_ptr so a test can destroy the whole window early with reset; the
    // three controls and the layout are its Qt children and go with it.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLineEdit* first = new QLineEdit(form.get());
    QLineEdit* second = new QLineEdit(form.get());
    QComboBox* combo = new QComboBox(form.get());
    std::string log;

    Window()
    {
        // Editable, so the combo has a line edit of its own, which the key test clicks into.
        combo->setEditable(true);
        auto* layout = new QVBoxLayout(form.get());
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(combo)})
            layout->addWidget(w);
        Control_Events::On_LostFocus(first, [this] { log += "first-lost "; });
        Control_Events::On_GotFocus(first, [this] { log += "first-got "; });
        Control_Events::On_LostFocus(second, [this] { log += "second-lost "; });
        Control_Events::On_GotFocus(second, [this] { log += "second-got "; });
        // The combo gets only a LostFocus hook, so the focus moving onto it adds nothing to log.
        Control_Events::On_LostFocus(combo, [this] { log += "combo-lost "; });
        form->show();
        form->activateWindow();
        // Activation is awaited before the focus is set, so setFocus lands in an active window;
        // log is then cleared to drop the hooks fired by that first focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        first->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        log.clear();
    }
};

// Opens a message box over the window, closed as soon as it is the active window.
void Message_Box_Over(QWidget* owner)
{
    // Runs a modal box and polls every millisecond; the box is closed only once it has really
    // become the active window, so the owner is known to have lost activation before it is given
    // back.
    QMessageBox box(owner);
    box.setText("Over the window");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&box] {
        if (QApplication::activeWindow() == &box) box.done(0);
    });
    poll.start(1);
    box.exec();
    // Activation is handed back so that later key clicks reach the owner's controls.
    owner->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(owner));
}

} // namespace

TEST(Control_Events, A_Message_Box_Over_The_Window_Is_No_Focus_Change_Of_Its_Controls)
{
    Window w;
    Message_Box_Over(w.form.get());
    // Losing and regaining window activation left the focus on first and fired no hook.
    EXPECT_EQ(QApplication::focusWidget(), w.first);
    EXPECT_EQ(w.log, "");
    QTest::keyClick(w.first, Qt::Key_Tab);
    EXPECT_EQ(w.log, "first-lost second-got ");
    EXPECT_EQ(Control_Events::Active_Control(w.form.get()), w.second);
}

TEST(Control_Events, A_LostFocus_That_Gives_The_Focus_Back_Keeps_It)
{
    Window w;
    int refusals = 0;
    // A second LostFocus hook on first; the constructor's hook still logs, so both run.
    Control_Events::On_LostFocus(w.first, [&] {
        // Only the first LostFocus refuses: it opens a box and puts the focus back on first, and
        // the Tab is then expected to end with first still focused and no second-got.
        if (refusals++ == 0) {
            Message_Box_Over(w.form.get());
            w.first->setFocus();
        }
    });
    QTest::keyClick(w.first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.first);
    EXPECT_EQ(w.log, "first-lost ");
    QTest::keyClick(w.first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.second);
    EXPECT_EQ(w.log, "first-lost first-lost second-got ");
}

TEST(Control_Events, Keys_Reach_The_Hooks_Of_The_Combo_Box_That_Has_The_Focus)
{
    Window w;
    std::string typed;
    int deletes = 0;
    // The hook gets the character by reference; setting it to 0 keeps that key out of the combo,
    // so typing "axb" leaves "ab".
    Control_Events::On_KeyPress(w.combo, [&](int& ascii) {
        typed += char(ascii);
        if (ascii == 'x') ascii = 0;   // dropped
    });
    // Counts key code 46; one Delete press is expected to be counted once.
    Control_Events::On_KeyDown(w.combo, [&](int& code, int) { deletes += code == 46; });
    // Clicking the combo's own line edit is expected to make the combo the focus widget, logging
    // only first-lost since the combo has no GotFocus hook.
    QTest::mouseClick(w.combo->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.combo);
    QTest::keyClicks(QApplication::focusWidget(), "axb");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // Return reaches the KeyPress hook as a carriage return.
    EXPECT_EQ(typed, "axb\r");
    EXPECT_EQ(w.combo->currentText(), "ab");
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(w.log, "first-lost ");
}

TEST(Control_Events, No_Handler_Runs_While_A_Closing_Window_Is_Destroyed)
{
    Window w;
    w.second->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w.log, "first-lost second-got ");
    // After Window_Closing, destroying the form while second has the focus must fire no LostFocus
    // or GotFocus hook; log lives in w, not in the form, so it outlives reset.
    Control_Events::Window_Closing(w.form.get());
    std::string* log = &w.log;
    log->clear();
    w.form.reset();
    EXPECT_EQ(*log, "");
}
