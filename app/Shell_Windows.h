#pragma once
// The windows of other parts of the program as the shell opens and closes them: the
// splash and about windows, the preview window, the Format Source Code dialog.
namespace Shell_Windows {
// Shows the preview window modally; returns when it is closed.
void Show_Preview_Modal();
// Loads the preview window (which lays out the pages when they are out of date) and keeps
// it loaded and hidden. False, with the window unloaded, when its load refused the
// printer's paper: there are no pages to print.
bool Load_Preview_Hidden();
// Unloads the preview window when it is loaded.
void Unload_Preview();
// Shows the Format Source Code dialog modally.
void Show_Source_Modal();
// Shows the about window modally.
void Show_About_Modal();
// Shows the splash window (not modal) and unloads it.
void Show_Splash();
void Unload_Splash();
}
