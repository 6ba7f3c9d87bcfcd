#pragma once
// The program's window font. Every window is laid out in twips for an 8 point
// "MS Sans Serif"-like face; this makes such a face the application font and lets the
// Windows dialog faces named by the windows ("MS Sans Serif", "MS Shell Dlg") resolve
// to the same metric-compatible sans serif, so that captions fit where they are placed.
// Captions of buttons, check boxes, option buttons and labels that are too wide for one
// line wrap at a blank when their control is tall enough for more lines, as the windows
// were designed to show them ("Procedures/ Functions" on two lines).
// Call once, after the application object exists and before any window is made.
#include <QString>

namespace Fonts {
void Use_Program_Font();
// The family the program font resolves to ("Liberation Sans" where it is installed).
QString Program_Font_Family();
}
