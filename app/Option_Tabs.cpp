// Placeholder: switching the option tabs.
#include "app/FrmMain.h"
void FrmMain::SSTab1_Click(int) {}
