// Placeholder: reading and writing settings files.
#include "app/FrmMain.h"
void FrmMain::Do_Input() {}
void FrmMain::Load_Default() {}
void FrmMain::Set_Defaults() {}
