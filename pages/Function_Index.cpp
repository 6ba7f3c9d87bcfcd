// The function index: every listed section (procedure, Declarations, File Attributes) with
// its file and page, sorted by name without regard to case, laid out as page texts after
// the listing's last page and drawn in three columns whenever an index page is shown.
#include "pages/Page_Drawing.h"
#include "pages/Page_Services.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "listing/Page_Composition.h"
#include "listing/Replay.h"
#include "settings/Print_Settings.h"
#include "platform/Code_Page.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <algorithm>

namespace Printing {

namespace {

// The pen at the line start of the current half sheet.
void To_Line_Start(Surface& pic)
{
    if (Print_Settings().Landscape)
        Move_LandscapeX();
    else
        pic.CurrentX = Listing().Line_Start_X;
}

struct Entry_Parts {
    std::string name, file, page;
};

// name "," file "," page: split at the first two commas.
Entry_Parts Split_Entry(const std::string& entry)
{
    Entry_Parts p;
    size_t c1 = entry.find(',');
    p.name = entry.substr(0, c1);
    if (c1 == std::string::npos)
        return p;
    size_t c2 = entry.find(',', c1 + 1);
    p.file = entry.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    if (c2 != std::string::npos)
        p.page = entry.substr(c2 + 1);
    return p;
}

} // namespace

void Print_FunctionIndex()
{
    Trap_Errors("Printing.Print_FunctionIndex", [] {
        auto& L = Listing();
        // Nothing listed: no index page.
        if (L.Function_List.empty())
            return;
        // Its pages name no file or procedure of the listing.
        L.Current_File = "Function Index";
        L.Current_File_Node = 0;
        L.Current_Sub.clear();
        Print_Header();
        CodeLine();
        // Its rows are drawn in columns from their records: no word of them is kept placed.
        Begin_Placed_Line();
        Surface* pic = L.Layout_Picture;
        if (!pic)
            return;
        pic->CurrentY += pic->TextHeight("Test");
        Page_Writer::Blank();
        To_Line_Start(*pic);
        pic->Print_Line("FUNCTION INDEX");
        Page_Writer::Text_Line("", "FUNCTION INDEX ");
        pic->CurrentY += pic->TextHeight("Test");
        Page_Writer::Blank();
        To_Line_Start(*pic);
        pic->Print_Line("Name of Function, File Name, Page Number");
        Page_Writer::Text_Line("%^", "Name of Function, File Name, Page ");
        To_Line_Start(*pic);
        pic->CurrentY += pic->TextHeight("Test");
        Page_Writer::Blank();
        L.Function_Last = static_cast<int>(L.Function_List.size()) - 1;
        SortList();
    });
}

void SortList()
{
    Trap_Errors("Printing.SortList", [] { SelectionSortStr(0, Listing().Function_Last); });
}

void SelectionSortStr(int first, int last)
{
    Trap_Errors("Printing.SelectionSortStr", [first, last] {
        auto& L = Listing();
        auto& list = L.Function_List;
        const int top = std::min(last, static_cast<int>(list.size()) - 1);
        if (first >= 0 && first < top) {
            // Sorted without regard to case, each entry's key made once; entries that compare
            // equal keep the order in which they were collected.
            std::vector<std::pair<QString, std::string>> keyed;
            keyed.reserve(static_cast<size_t>(top - first + 1));
            for (int i = first; i <= top; ++i) {
                const std::string& entry = list[static_cast<size_t>(i)];
                keyed.emplace_back(Files::Decode(entry).toCaseFolded(), entry);
            }
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
                return a.first.localeAwareCompare(b.first) < 0;
            });
            for (size_t k = 0; k < keyed.size(); ++k)
                list[static_cast<size_t>(first) + k] = std::move(keyed[k].second);
        }
        Surface* pic = L.Layout_Picture;
        for (const std::string& entry : list) {
            const Entry_Parts p = Split_Entry(entry);
            if (pic && pic->CurrentY > static_cast<float>(0.75 * pic->ScaleHeight()))
                Check_Footer(static_cast<int>(Vb::Round_Even(pic->TextHeight("Test"))));
            if (L.At_Page_Top)
                CodeLine();
            const std::string row = p.name + ", " + p.file + ", " + p.page;
            if (pic)
                pic->Print_Line(row);
            Page_Writer::Text_Line("%^", row + " ");
        }
        if (!L.Footer_Printed) {
            L.Final_Footer = -1;
            Print_Footer(0);
            L.Final_Footer = 0;
            L.Footer_Printed = 0;
        }
    });
}

void Align_Function_Index(std::string text)
{
    Trap_Errors("Printing.Align_Function_Index", [&text] {
        auto& L = Listing();
        Surface* d = Replay_Device();
        if (!d)
            return;
        if (!L.In_Code) {
            CodeLine();
            if (d->FontSize > 10)
                d->FontSize = 10;
        }
        const double w = d->ScaleWidth();
        double c1 = L.Line_Start_X, c2 = (w - L.Line_Start_X - L.Right_Margin_Twips) / 2,
               c3 = w - L.Right_Margin_Twips - 1000;
        // On a half sheet the page column holds the widest page number or its title and
        // ends at the half's right margin.
        const double pageColumn = std::max(d->TextWidth("Page "), d->TextWidth("00000"));
        if (Left_Hand_Page()) {
            c2 = 0.5 * L.Right_Half_X + 300;
            c3 = std::min(L.Right_Half_X - L.Right_Margin_Twips - 500, w / 2 - L.Right_Margin_Twips - pageColumn);
        } else if (Right_Hand_Page()) {
            c1 = L.Right_Half_X + L.Line_Start_X;
            c2 = 1.5 * L.Right_Half_X + 300;
            c3 = w - L.Right_Margin_Twips - pageColumn;
        }
        // Each part up to ", " in its column; the last part ends the line. A name or file
        // name too long for its column is cut to end in "..." a blank's width before the next
        // column.
        const double gap = d->TextWidth(" ");
        // A column has room for the first dozen characters of its part at least (narrow
        // text between wide side margins): the columns after it move right, the page
        // column no further than it still ends inside the right margin.
        {
            const double right = Left_Hand_Page() ? w / 2 - L.Right_Margin_Twips : w - L.Right_Margin_Twips;
            const auto dozen = [&](size_t from) {
                const size_t end = text.find(", ", from);
                const std::string part = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
                const std::string head = part.substr(0, Code_Page::Bytes_Of_Chars(part, 12));
                return d->TextWidth(head + (head.size() < part.size() ? "..." : "")) + gap;
            };
            c2 = std::max(c2, c1 + dozen(0));
            const size_t file = text.find(", ");
            if (file != std::string::npos)
                c3 = std::max(c3, std::min(c2 + dozen(file + 2), right - pageColumn));
        }
        d->CurrentX = c1;
        double at = c1;
        for (const double next : {c2, c3}) {
            const size_t comma = text.find(", ");
            if (comma == std::string::npos)
                break;
            std::string part = text.substr(0, comma);
            const double end = next - gap;
            if (at + d->TextWidth(part) > end)
                Cut_To_Fit(part, [&](const std::string& cut) { return at + d->TextWidth(cut) <= end; });
            d->Print(part);
            text.erase(0, comma + 2);
            d->CurrentX = at = next;
        }
        d->Print_Line(text);
    });
}

} // namespace Printing
