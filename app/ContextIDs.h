#pragma once
// The program's help: the help file in the program folder, opened at a context number.
#include <string>
class QWidget;

namespace ContextIDs {
// Help contexts of the program.
constexpr int Help_Contents = 10;        // toolbar Help, Help menu item
constexpr int Help_Format_Source = 20;   // Format Source Code dialog
constexpr int Help_General = 60;         // General tab
constexpr int Help_Fonts = 110;          // Fonts tab
constexpr int Help_Brackets = 120;       // Brackets tab
constexpr int Help_Project_Info = 260;   // Project Info. tab
constexpr int Help_Defaults = 280;       // Defaults dialog
constexpr int Help_Page_Layout = 290;    // Page Layout tab

// Makes the window the owner of help and names the help file "TAMBER~1.HLP" in the
// program folder.
void Init_Help(QWidget* owner);
// Opens the help file at a context number. Errors reach the caller.
void Show_Help_Context(long context);
// Closes the help window, if help was opened.
void Quit_Help();

// The help context of a window or control (0: none). F1 opens help at the context of the
// focused control, or of the nearest window or control around it that has one.
void Set_HelpContextID(QWidget* widget, long context);
long HelpContextID(const QWidget* widget);
long Help_Context_For(const QWidget* focused);

// The help file and its owner as Init_Help set them ("" and null before).
std::string Help_File();
QWidget* Help_Owner();
// Back to the state before Init_Help (tests).
void reset();
}
