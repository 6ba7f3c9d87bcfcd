#pragma once
// The main window shown and active, driven as a user drives it: clicks and keys sent with
// QTest to the widget under the mouse or to the widget that has the focus, message boxes and
// dialogs opened as real modal windows (answered by the scripted service).
#include "support/Settings_Fixture.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

class Shown_Window_Fixture : public Defaults_Fixture {
protected:
    void SetUp() override
    {
        Defaults_Fixture::SetUp();
        dialogs->Real_Windows = true;
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // A click where a user would click: the middle of the control, given to the widget
    // found there.
    static void Click(QWidget* control, QPoint at = QPoint(-1, -1))
    {
        if (at.x() < 0) at = control->rect().center();
        QWidget* target = control->childAt(at);
        if (!target) target = control;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(control, at));
        QApplication::processEvents();
    }
    // Chooses an option tab by clicking its caption.
    void Show_Tab(int index)
    {
        QTabBar* bar = w->SSTab1->tabBar();
        Click(bar, bar->tabRect(index).center());
        ASSERT_EQ(w->SSTab1->currentIndex(), index);
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Type(const QString& text)
    {
        ASSERT_TRUE(Focused());
        QTest::keyClicks(Focused(), text);
        QApplication::processEvents();
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_TRUE(Focused());
        QTest::keyClick(Focused(), key, modifiers);
        QApplication::processEvents();
    }
    // Selects the whole text of the focused box, as a user does before typing over it.
    static void Select_All()
    {
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
    }
    // Does `open`, which shows a modal window, and runs fn on that window once `current`
    // gives it and it is the active window. True when fn ran.
    template <class Window>
    static bool While_Shown(Window* (*current)(), const std::function<void()>& open,
                            const std::function<void(Window&)>& fn)
    {
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            Window* form = current();
            if (!form || QApplication::activeWindow() != form) return;
            poll.stop();
            ran = true;
            fn(*form);
        });
        poll.start(1);
        open();
        return ran;
    }
};
