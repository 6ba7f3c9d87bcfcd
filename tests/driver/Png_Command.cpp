// png N ZOOM PATH: page N of the preview at ZOOM percent (25, 50, 75 or 100) as a PNG
// file; in landscape the whole sheet that holds page N. The preview window lays the pages
// out when they are out of date and draws them as its zoom list does.
#include "Driver.h"
#include "listing/Listing_State.h"
#include "output/frmPrint_Preview.h"
#include "settings/Print_Settings.h"
#include <QComboBox>
#include <QImage>

namespace {
using namespace Driver;

Command png_command("png", [](const Args& args) {
    const int page = Int_Arg(args, 0, "png");
    const int zoom = Int_Arg(args, 1, "png");
    if (zoom != 25 && zoom != 50 && zoom != 75 && zoom != 100) Fail("png: ZOOM must be 25, 50, 75 or 100");
    if (args.size() < 3) Fail("png: missing file name");
    const std::string path = Path_Arg(args[2]);
    Window();
    frmPrint_Preview& form = Forms::frmPrint_Preview();
    auto& L = Listing();
    const int last = static_cast<int>(L.PageArray.size()) - 1;
    if (page < 1 || page > last) Fail("png: no page " + args[0]);

    // The window shows the sheet of its current page (in landscape the right-hand page) at
    // the zoom of its list.
    L.Current_Page = page;
    if (Print_Settings().Landscape && page % 2 == 1 && page + 1 <= last) L.Current_Page = page + 1;
    {
        const QSignalBlocker quiet(form.cboMagnify);
        form.cboMagnify->setCurrentText(QString::number(zoom) + "%");
    }
    form.cboMagnify_Click();
    const bool saved = form.Picture1.Image().save(QString::fromStdString(path), "PNG");
    Forms::Unload_frmPrint_Preview();
    if (!saved) Fail("png: cannot write " + path);
});

} // namespace
