// The page services the listing engine runs on: margins in twips, the page header and
// footer with the commit of each finished page. The header and footer record their facts
// and keep the page bookkeeping; their drawing is kept to the rule and the text line.
#include "pages/Page_Services.h"
#include "pages/Page_Drawing.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace Printing {

namespace {

Surface* Device()
{
    auto& L = Listing();
    if (L.To_Printer)
        return &Printer();
    return L.Layout_Picture;
}

double To_Twips(double margin)
{
    const auto& S = Print_Settings();
    return S.Margin_Units_Mil ? margin * 56.7 : margin * 1440;
}


} // namespace

void Margins_To_Twips()
{
    Trap_Errors("Printing.Margins_To_Twips", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        const double z = L.To_Printer ? 1 : L.Zoom;
        L.Top_Margin_Twips = To_Twips(S.Margin_Top) * z;
        L.Bottom_Margin_Twips = To_Twips(S.Margin_Bottom) * z;
        L.Left_Margin_Twips = To_Twips(S.Margin_Left) * z;
        L.Right_Margin_Twips = To_Twips(S.Margin_Right) * z;
        L.Line_Start_X = L.Left_Margin_Twips;
        Surface* dev = Device();
        const double width = dev ? dev->ScaleWidth() : 12240 * z;
        if (S.Landscape) {
            L.Right_Half_X = width / 2;
            L.Left_Half_Limit = L.Right_Half_X - L.Right_Margin_Twips;
            L.Right_Half_Limit = width - L.Right_Margin_Twips;
            L.Right_Limit = L.Left_Half_Limit;
        } else {
            L.Right_Half_X = 0;
            L.Right_Limit = width - L.Right_Margin_Twips;
            L.Left_Half_Limit = L.Right_Limit;
            L.Right_Half_Limit = L.Right_Limit;
        }
        L.Pixel_Ratio_Y = 1;
    });
}

void Move_LandscapeX()
{
    auto& L = Listing();
    Surface* dev = Device();
    if (!dev)
        return;
    dev->CurrentX = (L.Sheet_Page % 2 == 1) ? L.Line_Start_X : L.Right_Half_X + L.Line_Start_X;
}

void Print_Header()
{
    if (Listing().Replay_Mode)
        return Replay_Header();
    Trap_Errors("Printing.Print_Header", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        L.Declaration_Line = 0;
        L.In_Code = 0;
        L.In_Declaration = 0;
        Surface* dev = Device();
        if (!L.Replay_Mode) {
            L.Header_Info.push_back(
                Page_Store::Page_Info_Record(L.Current_Sub, L.Current_File, L.Page_Number, L.Layout_Page));
            L.Header_Info_Count = static_cast<int>(L.Header_Info.size());
        }
        double y = L.Top_Margin_Twips;
        if (dev) {
            dev->FontName = S.Header_Font.Name.empty() ? dev->FontName : S.Header_Font.Name;
            if (S.Header_Font.Size > 0)
                dev->FontSize = S.Header_Font.Size;
            y += dev->TextHeight("Word");
        }
        if (!L.To_Printer)
            L.Blank_Just_Written = 0;
        const double gap = 200 * (L.To_Printer ? 1 : L.Zoom);
        y += gap;
        if (dev) {
            dev->CurrentY = y;
            dev->CurrentX = L.Left_Margin_Twips;
        }
        L.Body_Top_Y = y;
        L.Line_Start_X = L.Left_Margin_Twips;
        L.Line_Top_Y = y;
        if (dev && L.Font_Height == 0)
            L.Font_Height = static_cast<int>(Vb::Round_Even(dev->TextHeight("Word")));
        L.Line_Height = L.Font_Height;
        L.Header_Printed = -1;
        L.Footer_Printed = 0;
        L.At_Page_Top = -1;
    });
}

void Print_Footer(int)
{
    if (Listing().Replay_Mode && !Listing().Formatting_Source)
        return Replay_Footer();
    Trap_Errors("Printing.Print_Footer", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        if (L.Formatting_Source)
            return;
        L.Footer_Printed = -1;
        L.Line_Start_X = L.Left_Margin_Twips;
        L.In_Code = 0;
        L.In_Declaration = 0;
        if (L.Replay_Mode)
            return;
        L.Footer_Info.push_back(
            Page_Store::Page_Info_Record(L.Current_Sub, L.Current_File, L.Page_Number, L.Layout_Page));
        L.Footer_Info_Count = static_cast<int>(L.Footer_Info.size());
        L.Line_No = 0;
        Page_Store::Commit_Page();

        // The next page starts with the structures open at the break. A structure opened on
        // the line that starts the new page is left out; one that closes on that line is
        // kept, and the page-top step takes it off again.
        int level = L.Bracket_Level;
        if (L.Bracket_State == 4 && level + 1 >= 0 && level + 1 < static_cast<int>(L.Bracket_Stack.size()) &&
            !L.Bracket_Stack[level + 1].empty()) {
            L.Bracket_Level += 1;
            level = L.Bracket_Level;
        } else if (Innermost_State() == 1) {
            level -= 1;
        }
        L.Open_Bracket_List = Open_Structures(level);
        L.Page_Text = L.Open_Bracket_List + "~|";

        Surface* dev = Device();
        if (S.Landscape && L.Layout_Page % 2 == 1) {
            if (dev) {
                dev->CurrentX = L.Right_Half_X;
                dev->CurrentY = 0;
            }
        } else if (dev) {
            dev->Cls();
        }
        L.Layout_Page += 1;
        L.Sheet_Page = L.Layout_Page;
        L.Page_Number += 1;
        L.Line_Top_Y = 0;
        if (!L.Final_Footer || S.Proced_Sep_Page || S.File_Sep_Page)
            Print_Header();
    });
}

void Print_Final_Footer()
{
    auto& L = Listing();
    L.Final_Footer = -1;
    Print_Footer(0);
    L.Final_Footer = 0;
    L.Footer_Printed = 0;
}

} // namespace Printing
