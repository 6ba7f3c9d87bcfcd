#pragma once
// The focus and key events of a window's controls, delivered as the program's handlers
// expect them:
// - LostFocus runs when the focus moves from a control to another control of the same
//   window (a click, Tab, a handler's setFocus, a tab page hiding it), before the other
//   control's click is handled. A message box, dialog or popup list that opens over the
//   window takes the focus without the control losing it: when the focus comes back to the
//   same control nothing runs, when it comes back to another control of the window the
//   first one's LostFocus runs then. GotFocus runs for the control that receives it.
// - A LostFocus handler may give the focus back to its control: the other control then
//   never had it, and neither its GotFocus nor its LostFocus runs. While a handler of a
//   window runs, focus changes inside that window are settled when it returns.
// - KeyDown and KeyPress run for the widget that has the focus, the one Qt sends the keys
//   to: a control's hooks cover its inner widgets (an editable combo box's text field).
//   KeyDown gets the key code and shift state (Keys.h); KeyPress gets the character code
//   (its byte in the ANSI code page, the first of a double-byte character) of a key that
//   types one: Enter 13, Backspace 8, Esc 27, control characters for Ctrl+letter; Tab,
//   Delete and keys that type nothing give no KeyPress.
//   Setting the code to 0 drops the key: the control never sees it; setting it to another
//   character's code types that character in its place.
// - Once a window is closing (Window_Closing), no handler of its controls runs any more:
//   nothing writes into a window while it is destroyed.
// Handlers trap their own errors; an exception that leaves one is dropped here.
#include <functional>

class QWidget;

namespace Control_Events {
void On_GotFocus(QWidget* control, std::function<void()> handler);
void On_LostFocus(QWidget* control, std::function<void()> handler);
void On_KeyDown(QWidget* control, std::function<void(int& keyCode, int shift)> handler);
void On_KeyPress(QWidget* control, std::function<void(int& keyAscii)> handler);

// The control of the window that has the focus, or had it last while another window has
// it (null before any control of the window had it).
QWidget* Active_Control(const QWidget* window);

// The window is being destroyed: from now on none of its controls' handlers runs.
void Window_Closing(QWidget* window);
}
