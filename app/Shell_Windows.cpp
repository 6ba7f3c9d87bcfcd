// The windows that the shell opens, reached through the names their parts give them.
#include "app/Shell_Windows.h"
#include "app/FrmMain.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "formatter/frmSource.h"
#include "output/frmPrint_Preview.h"

namespace Shell_Windows {

void Show_Preview_Modal()
{
    frmPrint_Preview::Show_Modal();
    // Closing the window unloads it: the next preview loads it afresh.
    if (Forms::frmPrint_Preview_Exists() && !Forms::frmPrint_Preview().isVisible())
        Forms::Unload_frmPrint_Preview();
}

bool Load_Preview_Hidden()
{
    frmPrint_Preview& preview = Forms::frmPrint_Preview();
    if (preview.Paper_Unsupported) {
        Forms::Unload_frmPrint_Preview();
        return false;
    }
    preview.show();
    preview.hide();
    return true;
}

void Unload_Preview()
{
    if (Forms::frmPrint_Preview_Exists()) Forms::Unload_frmPrint_Preview();
}

void Show_Source_Modal()
{
    frmSource::Show_Modal();
}

void Show_About_Modal()
{
    frmAbout::Show_Modal(Forms::FrmMain_Exists() ? &Forms::FrmMain() : nullptr);
}

void Show_Splash()
{
    Forms::frmSplash().show();
}

void Unload_Splash()
{
    if (Forms::frmSplash_Exists()) Forms::Unload_frmSplash();
}

}
