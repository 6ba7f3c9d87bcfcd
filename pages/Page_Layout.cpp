// The page services the listing engine runs on: margins in twips, the page header and
// footer with the commit of each finished page. While pages are laid out the header and
// footer record their facts and place the body; the text of a stored page is drawn when
// the page is replayed.
#include "pages/Page_Services.h"
#include "pages/Page_Drawing.h"
#include "pages/Page_Writer.h"
#include "listing/Listing_Host.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

#include <QDate>
#include <QLocale>

namespace Printing {

namespace {

Surface* Device()
{
    auto& L = Listing();
    if (L.To_Printer)
        return &Printer();
    return L.Layout_Picture;
}

bool Left_Half() { return Listing().Sheet_Page % 2 != 0; }

void Apply_Font(Surface& s, const Font_Setting& f)
{
    if (!f.Name.empty())
        s.FontName = f.Name;
    if (f.Size > 0)
        s.FontSize = f.Size;
    s.FontBold = f.Bold;
    s.FontItalic = f.Italic;
    s.FontStrikethru = f.Strikethru;
    s.FontUnderline = f.Underline;
    s.ForeColor = f.Color;
}

// The text of a header or footer: each chosen item followed by one blank, the page number
// last.
std::string Items_Text(int fileName, int currentSub, int date, int page, const Page_Store::Page_Facts& facts)
{
    std::string text;
    if (fileName == 1)
        text += facts.File + " ";
    if (currentSub == 1)
        text += facts.Procedure + " ";
    if (date == 1)
        text += QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString() + " ";
    if (page == 1)
        text += "Page " + facts.Page_Number;
    return text;
}

// The procedure named on a page that starts between two procedures of a file listed whole:
// the next procedure's node, found from the file's node and the procedures indexed so far.
void Current_Sub_From_Tree()
{
    auto& L = Listing();
    Listing_Host* host = Current_Listing_Host();
    if (!host)
        return;
    const int n = L.Node_Index, p = L.Procedure_Count, c = host->Node_Count();
    int k;
    if (c == n + 2)
        k = n + 2;
    else if (c == n + 1)
        k = n + 1;
    else if (c == n)
        k = n;
    else if (!L.No_Declarations)
        k = c == n + p + 1 ? n + p + 1 : c == n + p ? n + p : n + p + 2;
    else
        k = c == n + p ? n + p : n + p + 1;
    L.Current_Sub = (k >= 1 && k <= c) ? host->Node(k).Text : std::string();
}

// Draws the header text and its rule on the device (replay), or only moves the pen where
// they would stand (layout pass). The pen starts at the top margin and ends on the rule.
void Header_Lines(Surface& dev, const std::string& text, double wordHeight)
{
    auto& L = Listing();
    const bool draw = L.Replay_Mode != 0;
    const bool landscape = Print_Settings().Landscape != 0;
    const double w = dev.ScaleWidth();
    const double z = L.To_Printer ? 1 : L.Zoom;
    const double textWidth = text.empty() ? 0 : dev.TextWidth(text);
    double right, left;
    if (landscape && !Left_Half()) {
        if (draw) {
            dev.DrawWidth = 1;
            dev.Line(L.Right_Half_X, L.Top_Margin_Twips, L.Right_Half_X, dev.ScaleHeight() - L.Bottom_Margin_Twips, 0);
        }
        dev.CurrentY = L.Top_Margin_Twips;
        right = Vb::Round_Even(w - L.Right_Margin_Twips);
        left = Vb::Round_Even(L.Right_Half_X + L.Line_Start_X);
        dev.CurrentX = (w / 2 - textWidth) / 2 + L.Right_Half_X;
    } else {
        const double half = landscape ? w / 2 : w;
        right = Vb::Round_Even(half - L.Right_Margin_Twips);
        left = L.Line_Start_X;
        dev.CurrentX = (half - textWidth) / 2;
    }
    if (L.To_Printer) {
        if (landscape && !Left_Half())
            dev.CurrentY += 10;
        if (draw)
            dev.Print_Line(text);
        else
            dev.CurrentY += dev.TextHeight(text);
        if (!(landscape && !Left_Half()))
            dev.CurrentY += 10;
    } else {
        if (draw)
            dev.Print(text);
        else
            dev.Place(text, textWidth);
        dev.CurrentY += L.Zoom < 1 ? wordHeight * L.Zoom_Height_Ratio : wordHeight;
        dev.CurrentY += 10 * z;
    }
    dev.CurrentX = left;
    if (draw) {
        dev.DrawWidth = 1;
        dev.Line(left, dev.CurrentY, right, dev.CurrentY, 0);
    }
    dev.CurrentX = left;
}

// Draws the footer's rule and text (replay), or only moves the pen (layout pass). The pen
// starts on the rule's Y.
void Footer_Lines(Surface& dev, const std::string& text)
{
    auto& L = Listing();
    const bool draw = L.Replay_Mode != 0;
    const bool landscape = Print_Settings().Landscape != 0;
    const double w = dev.ScaleWidth();
    const double u = L.To_Printer ? 10 : 10 * L.Zoom;
    const double textWidth = text.empty() ? 0 : dev.TextWidth(text);
    double x1, x2, x;
    if (!landscape) {
        x1 = L.Line_Start_X;
        x2 = w - L.Right_Margin_Twips;
        x = (w - textWidth) / 2;
    } else if (Left_Half()) {
        x1 = L.Line_Start_X;
        x2 = w / 2 - L.Right_Margin_Twips;
        x = (w / 2 - textWidth) / 2;
    } else {
        x1 = L.Right_Half_X + L.Line_Start_X;
        x2 = w - L.Right_Margin_Twips;
        x = (w / 2 - textWidth) / 2 + L.Right_Half_X;
    }
    const double y = dev.CurrentY;
    if (draw) {
        dev.DrawWidth = 1;
        dev.Line(x1, y, x2, y, 0);
    }
    dev.CurrentX = x;
    dev.CurrentY = y + u;
    if (draw)
        dev.Print_Line(text);
    else
        dev.Place(text, textWidth);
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

void Landscape_Line()
{
    Trap_Errors("Printing.Landscape_Line", [] {
        auto& L = Listing();
        Surface* dev = Device();
        if (!dev)
            return;
        const double w = dev->ScaleWidth();
        dev->DrawWidth = 1;
        if (L.Sheet_Page % 2 == 1) {
            dev->CurrentX = L.Line_Start_X;
            dev->Line(L.Line_Start_X, dev->CurrentY, w / 2 - L.Right_Margin_Twips, dev->CurrentY, 0);
        } else {
            dev->CurrentX = L.Right_Half_X + L.Line_Start_X;
            dev->Line(dev->CurrentX, dev->CurrentY, w - L.Right_Margin_Twips, dev->CurrentY, 0);
        }
    });
}

void Print_Header()
{
    if (Listing().Replay_Mode)
        return Replay_Header();
    Trap_Errors("Printing.Print_Header", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        L.Declaration_Line = 0;
        Page_Store::Page_Facts facts;
        if (!L.Replay_Mode) {
            if (!L.In_Procedure && L.Whole_File)
                Current_Sub_From_Tree();
            L.Header_Info.push_back(
                Page_Store::Page_Info_Record(L.Current_Sub, L.Current_File, L.Page_Number, L.Layout_Page));
            L.Header_Info_Count = static_cast<int>(L.Header_Info.size());
        } else {
            facts = Page_Store::Lookup_Page_Info(L.Header_Info, L.Current_Page);
        }
        Surface* dev = Device();
        if (!dev)
            return;
        dev->CurrentY = L.Top_Margin_Twips;
        Apply_Font(*dev, S.Header_Font);
        double wordHeight = 0;
        if (L.To_Printer) {
            if (Printer().ColorMode() == 1)
                dev->ForeColor = 0;
        } else {
            PrintFontSize(S.Header_Font.Size);
            wordHeight = dev->TextHeight("Word");
            L.Line_Height = wordHeight;
            L.Blank_Just_Written = 0;
        }
        L.In_Code = 0;
        L.In_Declaration = 0;
        const std::string text =
            Items_Text(S.Header_File_Name, S.Header_Current_Sub, S.Header_Date, S.Header_Page, facts);
        L.Line_Start_X = L.Left_Margin_Twips;
        Header_Lines(*dev, text, wordHeight);
        dev->CurrentY += 200 * (L.To_Printer ? 1 : L.Zoom);
        L.Body_Top_Y = dev->CurrentY;
        if (!L.Replay_Mode && !L.To_Printer && L.Layout_Page > (L.Has_Title_Page ? 2 : 1)) {
            if (!L.Saved_Font_Name.empty()) {
                dev->FontName = L.Saved_Font_Name;
                dev->FontSize = L.Saved_Font_Size;
                dev->FontBold = L.Saved_Font_Bold != 0;
                dev->FontItalic = L.Saved_Font_Italic;
                dev->FontStrikethru = L.Saved_Font_Strikethru != 0;
                dev->FontUnderline = L.Saved_Font_Underline != 0;
                dev->ForeColor = L.Saved_Font_Color;
            }
            L.Font_Height = static_cast<int>(Vb::Round_Even(Line_Height_Of_Font()));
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
        Page_Store::Page_Facts facts;
        if (!L.Replay_Mode) {
            L.Footer_Info.push_back(
                Page_Store::Page_Info_Record(L.Current_Sub, L.Current_File, L.Page_Number, L.Layout_Page));
            L.Footer_Info_Count = static_cast<int>(L.Footer_Info.size());
        } else {
            facts = Page_Store::Lookup_Page_Info(L.Footer_Info, L.Current_Page);
        }
        Surface* dev = Device();
        if (dev) {
            Apply_Font(*dev, S.Footer_Font);
            if (L.To_Printer) {
                if (Printer().ColorMode() == 1)
                    dev->ForeColor = 0;
                double h = 0;
                if (L.Layout_Picture) {
                    Apply_Font(*L.Layout_Picture, S.Footer_Font);
                    h = L.Layout_Picture->TextHeight("Test");
                }
                dev->CurrentY = dev->ScaleHeight() - h - L.Bottom_Margin_Twips - dev->TwipsPerPixelY() - 10;
            } else {
                PrintFontSize(S.Footer_Font.Size);
                double h = dev->TextHeight("Test");
                if (L.Zoom != 1)
                    h *= L.Zoom_Height_Ratio;
                dev->CurrentY = L.Printer_Page_Height * L.Zoom - h - L.Bottom_Margin_Twips -
                                L.Printer_Twips_Per_Pixel_Y - 10 * L.Zoom;
            }
        }
        L.In_Code = 0;
        L.In_Declaration = 0;
        if (dev)
            Footer_Lines(*dev,
                         Items_Text(S.Footer_File_Name, S.Footer_Current_Sub, S.Footer_Date, S.Footer_Page, facts));
        L.Line_No = 0;

        if (!L.Replay_Mode && Page_Writer::Commit()) {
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
            if (L.Bracket_State == 4 && above < L.Bracket_Stack.size() && !L.Bracket_Stack[above].empty())
                L.Bracket_Level += 1;
            L.Open_Bracket_List = Open_Structures(L.Bracket_Level);
            L.Page_Text = L.Open_Bracket_List + "~|";
            if (lowered)
                L.Bracket_Level += 1;
            Surface* pic = L.Layout_Picture;
            if (S.Landscape && L.Sheet_Page % 2 == 1) {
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
        if (L.Replay_Mode) {
            if (S.Landscape && L.Sheet_Page % 2 == 1 && dev) {
                dev->CurrentY = 0;
                dev->CurrentX = L.Right_Half_X;
            }
            return;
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
