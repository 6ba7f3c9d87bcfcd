// The writer of the page being laid out: every record of Page_Text is appended here.
#include "listing/Page_Composition.h"
#include "pages/Page_Services.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"

namespace Page_Writer {

namespace {

// A text line is written: the page now names its file and section. The page of a
// section's first line is noted for the function index.
void Note_Line()
{
    auto& L = Listing();
    if (!L.Section_Page)
        L.Section_Page = L.Page_Number;
    if (L.Page_Facts_Page != L.Layout_Page)
        return;
    if (!L.Page_Has_Lines) {
        L.Page_Has_Lines = -1;
        L.Page_First_File = L.Current_File;
        L.Page_First_File_Node = L.Current_File_Node;
        L.Page_First_Sub = L.Current_Sub;
    }
    L.Page_Last_File = L.Current_File;
    L.Page_Last_File_Node = L.Current_File_Node;
    L.Page_Last_Sub = L.Current_Sub;
}

// Appends a text record; returns where it begins.
size_t Append_Text(const std::string& mark, const std::string& text)
{
    std::string& page = Listing().Page_Text;
    const size_t at = page.size();
    page += mark;
    page += Page_Store::Escape_Text(text);
    page += "~~";
    return at;
}

} // namespace

size_t Text_Line(const std::string& mark, const std::string& text)
{
    Note_Line();
    return Append_Text(mark, text);
}

void Banner_Line(const std::string& text) { Append_Text(std::string(), text); }

void Blank() { Listing().Page_Text += "#~~"; }
void Rule() { Listing().Page_Text += "^~~"; }
void Gap() { Listing().Page_Text += "*~~"; }
void Structures_End() { Listing().Page_Text += "!~~"; }

bool Commit()
{
    auto& L = Listing();
    if (L.Page_Text.size() <= 2)
        return false;
    Page_Store::Commit_Page();
    return true;
}

namespace {

// The page ends with `records` (each ended by "~~"): whole records, not the end of a text
// line that happens to end in the same characters.
bool Ends_With_Record(const char* records)
{
    const std::string& t = Listing().Page_Text;
    if (!t.ends_with(records))
        return false;
    const size_t start = t.size() - std::char_traits<char>::length(records);
    return start == 0 || (start >= 2 && (t.compare(start - 2, 2, "~~") == 0 || t.compare(start - 2, 2, "~|") == 0));
}

} // namespace

bool Ends_With_Blank() { return Ends_With_Record("#~~"); }
bool Ends_With_Rule() { return Ends_With_Record("^~~"); }
bool Ends_With_Banner_Rules() { return Ends_With_Record("*~~^~~"); }
bool Holds_Only_Prefix() { return Listing().Page_Text.ends_with("~|"); }
bool Holds_Nothing() { return Listing().Page_Text.empty() || Holds_Only_Prefix(); }

} // namespace Page_Writer
