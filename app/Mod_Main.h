#pragma once
// Start-up and the shell's shared state.
#include <string>
class QWidget;

namespace Mod_Main {
// The start procedure: splash, main window, event loop. Returns the exit code.
int Main();
// Centres a window on the screen.
void CntrForm(QWidget* form);
}
