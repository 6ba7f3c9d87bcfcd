// The title page: the project name, the code authors, the client, the report author and
// the date of the print-out, each centred on a line of its own, drawn from the settings.
#include "pages/Page_Drawing.h"
#include "pages/Page_Services.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "listing/Replay.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace Printing {

namespace {

// The title page's fonts: the code font's face, bold, neither struck through nor
// underlined, not italic, black.
void Title_Font(Surface& d, double size)
{
    const std::string& face = Print_Settings().Code_Font.Name;
    if (!face.empty())
        d.FontName = face;
    d.FontBold = true;
    d.FontStrikethru = false;
    d.FontUnderline = false;
    d.FontItalic = false;
    d.ForeColor = 0;
    PrintFontSize(size);
}

// Prints a centred line made of a label and a value.
void Centred(Surface& d, const std::string& label, const std::string& value)
{
    const double width = d.TextWidth(label) + (value.empty() ? 0 : d.TextWidth(value));
    Center_Line(static_cast<int>(Vb::Round_Even(width)));
    d.Print_Line(label + value);
}

void Blank_Step(Surface& d)
{
    d.CurrentY += d.TextHeight("Test");
}

} // namespace

void Center_Line(int width)
{
    Trap_Errors("Printing.Center_Line", [width] {
        Surface* d = Replay_Device();
        if (!d)
            return;
        const double w = d->ScaleWidth();
        if (Print_Settings().Landscape)
            d->CurrentX = static_cast<float>((w / 2 - width) / 2);
        else
            d->CurrentX = static_cast<float>((w - width) / 2);
    });
}

void Print_Title_Page()
{
    Trap_Errors("Printing.Print_Title_Page", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        Surface* d = Replay_Device();
        if (d) {
            Title_Font(*d, 14);
            d->CurrentY += 0.2 * d->ScaleHeight();
            Centred(*d, S.Project_Name, "");
            Blank_Step(*d);
            const std::string* authors[] = {&S.Code_Author1, &S.Code_Author2, &S.Code_Author3, &S.Code_Author4};
            bool any = false;
            for (const std::string* a : authors)
                any = any || !a->empty();
            if (any) {
                Centred(*d, "Code Author(s):", "");
                for (const std::string* a : authors)
                    if (!a->empty())
                        Centred(*d, *a, "");
                Blank_Step(*d);
            }
            if (!S.Client.empty())
                Centred(*d, "Produced For:  ", S.Client);
            if (!S.Report_Author.empty())
                Centred(*d, "Report Author:  ", S.Report_Author);
            Blank_Step(*d);
            Title_Font(*d, 10);
            Centred(*d, "Code Print Out From:  ", Today_Text());
        }
        if (!L.Replay_Mode) {
            L.Layout_Page = 1;
            L.Sheet_Page = 1;
        }
    });
}

} // namespace Printing
