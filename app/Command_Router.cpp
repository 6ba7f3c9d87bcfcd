// Placeholder: the command router, menus and keys.
#include "app/FrmMain.h"
void FrmMain::Toolbar1_ButtonClick(const std::string&) {}
void FrmMain::openitem_Click() {}
void FrmMain::previewitem_Click() {}
void FrmMain::printitem_Click() {}
void FrmMain::defaultitem_Click() {}
void FrmMain::sourceitem_Click() {}
void FrmMain::helpitem_Click() {}
void FrmMain::Form_KeyDown(int, int) {}
