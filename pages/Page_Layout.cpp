// The page services the listing engine runs on: margins in twips, the page header and
// footer with the commit of each finished page. While pages are laid out the header and
// footer record their facts and place the body; the text of a stored page is drawn when
// the page is replayed.
#include "pages/Page_Services.h"
#include "pages/Page_Drawing.h"
#include "listing/Page_Composition.h"
#include "listing/Listing_Host.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "settings/Print_Settings.h"
#include "settings/Surface_Font.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <algorithm>
#include <cmath>


namespace Printing {

namespace {

Surface* Device()
{
    auto& L = Listing();
    if (L.To_Printer)
        return &Printer();
    return L.Layout_Picture;
}

// The page index a Page_Info record belongs to: the number after its last "*" (a "*" of a
// name is stored escaped).
int Page_Of_Record(const std::string& record)
{
    const size_t star = record.rfind('*');
    if (star == std::string::npos)
        return -1;
    try {
        return std::stoi(record.substr(star + 1));
    } catch (const std::exception&) {
        return -1;
    }
}

// Where the header puts the pen in the layout pass: its line and its rule take their
// room, from the top margin down to the rule; nothing is drawn, since the picture is
// cleared before a page is shown. Text and rule are drawn when the page is replayed.
void Place_Header(Surface& pic, const std::string& text)
{
    auto& L = Listing();
    const double w = pic.ScaleWidth();
    const double textWidth = text.empty() ? 0 : pic.TextWidth(text);
    double left = L.Line_Start_X;
    if (Right_Hand_Page()) {
        pic.CurrentY = L.Top_Margin_Twips;
        left = Vb::Round_Even(L.Right_Half_X + L.Line_Start_X);
        pic.CurrentX = (w / 2 - textWidth) / 2 + L.Right_Half_X;
    } else {
        pic.CurrentX = ((Left_Hand_Page() ? w / 2 : w) - textWidth) / 2;
    }
    pic.Place(text, textWidth);
    pic.CurrentY += pic.TextHeight("Word");
    pic.CurrentY += 10 * L.Zoom;
    pic.CurrentX = left;
}

// Where the footer puts the pen in the layout pass: its line under its rule, from the
// rule's Y.
void Place_Footer(Surface& pic, const std::string& text)
{
    auto& L = Listing();
    const double w = pic.ScaleWidth();
    const double textWidth = text.empty() ? 0 : pic.TextWidth(text);
    if (Right_Hand_Page())
        pic.CurrentX = (w / 2 - textWidth) / 2 + L.Right_Half_X;
    else if (Left_Hand_Page())
        pic.CurrentX = (w / 2 - textWidth) / 2;
    else
        pic.CurrentX = (w - textWidth) / 2;
    pic.CurrentY += 10 * L.Zoom;
    pic.Place(text, textWidth);
}

} // namespace

void Margins_To_Twips()
{
    Trap_Errors("Printing.Margins_To_Twips", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        const double z = L.Zoom;
        auto margin = [&](float value, double gap) {
            double twips = S.Margin_Units_Inch == -1 ? static_cast<double>(static_cast<float>(value * 1440.0f))
                                                     : static_cast<double>(value) * 56.7;
            double m = static_cast<float>(z * (twips - gap / 2));
            return m < 0 ? 0.0 : m;
        };
        L.Top_Margin_Twips = margin(S.Margin_Top, L.Gap_Top_Bottom);
        L.Bottom_Margin_Twips = margin(S.Margin_Bottom, L.Gap_Top_Bottom);
        const double left = margin(S.Margin_Left, L.Gap_Left_Right);
        L.Right_Margin_Twips = margin(S.Margin_Right, L.Gap_Left_Right);
        L.Line_Start_X = left;
        L.Left_Margin_Twips = left;
        Surface* pic = L.Layout_Picture;
        const double picWidth = pic ? pic->ScaleWidth() : 12240 * z;
        // The printer's page; without a printer, the picture's at 100 percent.
        double printerWidth = z > 0 ? picWidth / z : picWidth;
        L.Printer_Page_Height = pic && z > 0 ? pic->ScaleHeight() / z : 15840;
        L.Printer_Twips_Per_Pixel_Y = 1.2;
        try {
            Printer_Object& p = Printer();
            printerWidth = p.ScaleWidth();
            L.Printer_Page_Height = p.ScaleHeight();
            L.Printer_Twips_Per_Pixel_Y = p.TwipsPerPixelY();
            L.Printer_Color_Mode = p.ColorMode();
        } catch (const VbError&) {
        }
        const double devWidth = (L.To_Printer || z == 1) ? printerWidth : picWidth;
        L.Right_Half_X = devWidth / 2 + L.Gap_Left_Right / 2;
        const long screen = Vb::Round_Even(15);
        const long printer = Vb::Round_Even(L.Printer_Twips_Per_Pixel_Y);
        // A printer finer than 2880 dots per inch counts as one twip per pixel.
        L.Pixel_Ratio_Y = static_cast<float>(static_cast<double>(screen) / static_cast<double>(printer > 0 ? printer : 1));
        // Indentation leaves at least a third of the line, measured on the page at 100
        // percent so that every zoom indents a line alike.
        {
            const double unzoom = z > 0 ? 1 / z : 1;
            const double page = S.Landscape ? printerWidth / 2 - L.Gap_Left_Right / 2 : printerWidth;
            const double line = page - (left + L.Right_Margin_Twips) * unzoom;
            const double step = S.Brack_Indent * 150.0;
            L.Deepest_Indent_Level =
                step > 0 ? std::max(0, static_cast<int>(std::floor(line * 2 / 3 / step))) : (1 << 20);
        }
        L.Right_Limit = picWidth - L.Right_Margin_Twips;
        L.Left_Half_Limit = picWidth / 2 - L.Right_Margin_Twips - L.Gap_Left_Right / 2;
        L.Right_Half_Limit = picWidth - L.Right_Margin_Twips - L.Gap_Left_Right / 2;
        Clear_Measures();
    });
}

void Move_LandscapeX()
{
    Trap_Errors("Printing.Move_LandscapeX", [] {
        auto& L = Listing();
        Surface* dev = Device();
        if (!dev)
            return;
        dev->CurrentX = (L.Sheet_Page % 2 == 1) ? L.Line_Start_X : L.Right_Half_X + L.Line_Start_X;
    });
}

void Print_Header()
{
    if (Listing().Replay_Mode)
        return Replay_Header();
    Trap_Errors("Printing.Print_Header", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        // The header names the section being listed; the page's first text line may name
        // another one when the page ends (Print_Footer).
        L.Header_Info.push_back(
            Page_Store::Page_Info_Record(L.Current_Sub, L.Current_File, L.Page_Number, L.Layout_Page));
        L.Header_Info_Count = static_cast<int>(L.Header_Info.size());
        // The page's first header names the page until its first text line is written; a
        // header drawn again on a page that holds nothing yet is not the one that is read.
        if (L.Page_Facts_Page != L.Layout_Page) {
            L.Page_Facts_Page = L.Layout_Page;
            L.Page_Has_Lines = 0;
            L.Page_First_File = L.Current_File;
            L.Page_First_File_Node = L.Current_File_Node;
            L.Page_First_Sub = L.Current_Sub;
            L.Page_Header_Record = L.Header_Info.size() - 1;
        }
        Surface* pic = L.Layout_Picture;
        if (!pic)
            return;
        pic->CurrentY = L.Top_Margin_Twips;
        Apply_Font_Where_Set(*pic, S.Header_Font);
        PrintFontSize(S.Header_Font.Size);
        L.Line_Height = pic->TextHeight("Word");
        L.Blank_Just_Written = 0;
        L.In_Code = 0;
        L.In_Declaration = 0;
        L.Line_Start_X = L.Left_Margin_Twips;
        // The facts are drawn when the page is replayed: here the items are empty.
        Place_Header(*pic, Header_Text(std::string(), std::string(), std::string()));
        pic->CurrentY += 200 * L.Zoom;
        L.Body_Top_Y = pic->CurrentY;
        if (L.Layout_Page > (L.Has_Title_Page ? 2 : 1)) {
            // After a page break the body goes on in the font it had before the footer.
            Restore_Saved_Font();
            L.Font_Height = static_cast<int>(Vb::Round_Even(Line_Height_Of_Font()));
            // and at that font's size: the next word is lowered to the base of the line's
            // tallest font, never to the header's
            L.Font_Twips = static_cast<int>(Vb::Round_Even(pic->FontSize / 72 * 1440));
        }
        L.Header_Printed = -1;
        L.At_Page_Top = -1;
        L.Footer_Printed = 0;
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
        // The footer names the file and procedure of the page's last text line, the header
        // those of its first; both carry the number the page ends with, so a page numbered
        // again when a file starts on it shows one number.
        const bool lines = L.Page_Facts_Page == L.Layout_Page && L.Page_Has_Lines;
        const std::string footer = Page_Store::Page_Info_Record(lines ? L.Page_Last_Sub : L.Current_Sub,
                                                                lines ? L.Page_Last_File : L.Current_File,
                                                                L.Page_Number, L.Layout_Page);
        // A page ended before anything was written on it is ended again later: the record
        // of its last footer is the one kept.
        if (!L.Footer_Info.empty() && Page_Of_Record(L.Footer_Info.back()) == L.Layout_Page)
            L.Footer_Info.back() = footer;
        else
            L.Footer_Info.push_back(footer);
        L.Footer_Info_Count = static_cast<int>(L.Footer_Info.size());
        if (L.Page_Facts_Page == L.Layout_Page && L.Page_Header_Record < L.Header_Info.size())
            L.Header_Info[L.Page_Header_Record] =
                Page_Store::Page_Info_Record(L.Page_First_Sub, L.Page_First_File, L.Page_Number, L.Layout_Page);
        Surface* pic = L.Layout_Picture;
        if (pic) {
            Apply_Font_Where_Set(*pic, S.Footer_Font);
            PrintFontSize(S.Footer_Font.Size);
            double h = pic->TextHeight("Test");
            if (L.Zoom != 1)
                h *= L.Zoom_Height_Ratio;
            pic->CurrentY = L.Printer_Page_Height * L.Zoom - h - L.Bottom_Margin_Twips - L.Printer_Twips_Per_Pixel_Y -
                            10 * L.Zoom;
        }
        L.In_Code = 0;
        L.In_Declaration = 0;
        if (pic)
            Place_Footer(*pic, Footer_Text(std::string(), std::string(), std::string()));
        L.Line_No = 0;

        if (Page_Writer::Commit()) {
            L.Page_Text.clear();
            L.Open_Bracket_List.clear();
            // The next page starts with the structures open at the break. A structure opened
            // on the line that broke the page is left out, unless a structure was popped at
            // that line's start; one that closes on that line is kept, and the page-top step
            // takes it off again.
            bool lowered = false;
            if (L.Bracket_Level >= 0 && Innermost_State() == 1 && !L.Bracket_Popped) {
                L.Bracket_Level -= 1;
                lowered = true;
            }
            const size_t above = static_cast<size_t>(L.Bracket_Level + 1);
            const bool closing = L.Bracket_State == 4 && above < L.Bracket_Stack.size() && !L.Bracket_Stack[above].empty();
            if (closing)
                L.Bracket_Level += 1;
            L.Open_Bracket_List = Open_Structures(L.Bracket_Level);
            // A "Next j, i" that begins the page: the inner loops it closes stand inside the
            // loop kept above, and the page's replay takes them off with it.
            // (The loop kept above is the innermost one, closing on this line, also when a
            // blank line before the line was what ended the page.)
            if (closing || L.Open_Bracket_List.ends_with("4,"))
                for (const std::string& loop : L.Loops_Closed)
                    L.Open_Bracket_List += loop + ",";
            L.Page_Text = L.Open_Bracket_List + "~|";
            if (lowered)
                L.Bracket_Level += 1;
            if (Left_Hand_Page()) {
                if (pic) {
                    pic->CurrentY = 0;
                    pic->CurrentX = L.Right_Half_X;
                }
            } else if (pic) {
                pic->Cls();
            }
            L.Layout_Page += 1;
            L.Sheet_Page = L.Layout_Page;
            L.Page_Number += 1;
            L.Line_Top_Y = 0;
        }
        if (L.Page_Number_Restarts) {
            L.Page_Number = 1;
            L.Page_Number_Restarts = 0;
        }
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
