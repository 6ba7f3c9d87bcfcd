// Placeholder: the main window's load and unload.
#include "app/FrmMain.h"
void FrmMain::Form_Load() {}
void FrmMain::Form_Unload(int&) {}
