// Placeholder: marking the project tree.
#include "app/FrmMain.h"
// Each handler has an empty body, so clicks, collapses and keys leave every mark as it is.
void FrmMain::TreeView1_NodeClick(int) {}
void FrmMain::TreeView1_Collapse(int) {}
void FrmMain::TreeView1_KeyDown(int, int) {}
void FrmMain::cmdMark_All_Click() {}
void FrmMain::cmdUnmark_All_Click() {}
void Check_Tree() {}
