// The windows that the shell opens, reached through the names their parts give them.
#include "app/Shell_Windows.h"
#include "app/FrmMain.h"

#if __has_include("output/frmPrint_Preview.h")
#include "output/frmPrint_Preview.h"
#define HAVE_PREVIEW 1
#endif
#if __has_include("formatter/frmSource.h")
#include "formatter/frmSource.h"
#define HAVE_SOURCE 1
#endif
#if __has_include("app/frmAbout.h")
#include "app/frmAbout.h"
#define HAVE_ABOUT 1
#endif
#if __has_include("app/frmSplash.h")
#include "app/frmSplash.h"
#define HAVE_SPLASH 1
#endif

namespace Shell_Windows {

void Show_Preview_Modal()
{
#ifdef HAVE_PREVIEW
    frmPrint_Preview::Show_Modal();
    // Closing the window unloads it: the next preview loads it afresh.
    if (Forms::frmPrint_Preview_Exists() && !Forms::frmPrint_Preview().isVisible())
        Forms::Unload_frmPrint_Preview();
#endif
}

void Load_Preview_Hidden()
{
#ifdef HAVE_PREVIEW
    frmPrint_Preview& preview = Forms::frmPrint_Preview();
    preview.show();
    preview.hide();
#endif
}

void Unload_Preview()
{
#ifdef HAVE_PREVIEW
    if (Forms::frmPrint_Preview_Exists()) Forms::Unload_frmPrint_Preview();
#endif
}

void Show_Source_Modal()
{
#ifdef HAVE_SOURCE
    frmSource::Show_Modal();
#endif
}

void Show_About_Modal()
{
#ifdef HAVE_ABOUT
    frmAbout::Show_Modal(Forms::FrmMain_Exists() ? &Forms::FrmMain() : nullptr);
#endif
}

void Show_Splash()
{
#ifdef HAVE_SPLASH
    Forms::frmSplash().show();
#endif
}

void Unload_Splash()
{
#ifdef HAVE_SPLASH
    if (Forms::frmSplash_Exists()) Forms::Unload_frmSplash();
#endif
}

}
