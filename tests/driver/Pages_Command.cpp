// Driver commands for the laid-out listing:
//   pages    lays out the marked listing as Preview does and prints the number of stored
//            pages (the title page included)
//   page N   prints stored page N as it is stored, on one line
#include "Driver.h"
#include "app/FrmMain.h"
#include "app/Shell_Windows.h"
#include "listing/Listing_State.h"

namespace {
using namespace Driver;

Command pages_command("pages", [](const Args&) {
    FrmMain& form = Window();
    Listing().Formatting_Source = 0;
    form.Check_Paper();
    form.Move_Margin();
    Shell_Windows::Load_Preview_Hidden();
    Shell_Windows::Unload_Preview();
    const size_t stored = Listing().PageArray.empty() ? 0 : Listing().PageArray.size() - 1;
    Out() << stored << '\n';
});

Command page_command("page", [](const Args& args) {
    const int n = Int_Arg(args, 0, "page");
    const auto& pages = Listing().PageArray;
    if (n < 1 || static_cast<size_t>(n) >= pages.size()) Fail("page: no stored page " + args[0]);
    Out() << pages[static_cast<size_t>(n)] << '\n';
});

} // namespace
