/*
 * Marks a print job as running and disables the main window for as long as the guard lives;
 * destruction restores the earlier running flag and re-enables the main window only if this guard
 * disabled it.
 */
#include "output/Print_Job_Guard.h"
#include "app/FrmMain.h"
#include "listing/Listing_State.h"

Print_Job_Guard::Print_Job_Guard()
{
    previousRunning_ = Listing().Print_Job_Running;
    Listing().Print_Job_Running = -1;
    if (Forms::FrmMain_Exists() && Forms::FrmMain().isEnabled()) {
        Forms::FrmMain().setEnabled(false);
        disabledMain_ = true;
    }
}

Print_Job_Guard::~Print_Job_Guard()
{
    Listing().Print_Job_Running = previousRunning_;
    if (disabledMain_ && Forms::FrmMain_Exists()) Forms::FrmMain().setEnabled(true);
}
