// The writer of the page being laid out: every record of Page_Text is appended here.
#include "listing/Page_Composition.h"
#include "pages/Page_Services.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "platform/Bidi.h"
#include <string_view>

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

// Appends a text record, with the text of its source line around it when it has some;
// returns where it begins.
size_t Append_Text(const std::string& mark, const std::string& text, const std::string* before = nullptr,
                   const std::string* after = nullptr)
{
    auto& L = Listing();
    std::string& page = L.Page_Text;
    const size_t at = page.size();
    page += mark;
    page += Page_Store::Escape_Text(text);
    if (before)
        page += Page_Store::Paragraph_Context(*before, *after);
    page += "~~";
    // The places of the line's words go with the record, taken from the line. A record
    // written where records were taken back (a line laid out again) replaces their places.
    const size_t bar = page.find("~|");
    const size_t key = at - (bar == std::string::npos || bar > at ? 0 : bar + 2);
    auto& placed = L.Page_Placed;
    while (!placed.empty() && placed.back().first >= key)
        placed.pop_back();
    if (!L.Line_Placed.Words.empty()) {
        placed.emplace_back(key, std::move(L.Line_Placed));
        L.Line_Placed = Placed_Line();
        L.Line_Placed.Words.reserve(16);
    }
    return at;
}

bool Blank_Text(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Where in the source line being laid out the text of an output line stands, the lines
// before it showing `shown` of it: the text is the source's next characters, the blanks
// between them aside, and may end with the mark " _" of a line the layout wrapped. `first`
// is set where its first character stands, `shown` after its last. False when the text is
// not the source's.
bool Show(const std::string& paragraph, const std::string& text, size_t& first, size_t& shown)
{
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    // (a "_" that ends the text is the source's own only where the source ends with it)
    const bool mark = end > 0 && text[end - 1] == '_';
    size_t at = shown;
    first = std::string::npos;
    for (size_t i = 0; i < end - (mark ? 1 : 0); ++i) {
        if (text[i] == ' ')
            continue;
        while (at < paragraph.size() && paragraph[at] == ' ')
            ++at;
        if (at == paragraph.size() || paragraph[at] != text[i])
            return false;
        if (first == std::string::npos)
            first = at;
        ++at;
    }
    if (mark) {
        size_t next = at;
        while (next < paragraph.size() && paragraph[next] == ' ')
            ++next;
        if (next < paragraph.size() && paragraph[next] == '_' && Blank_Text(std::string_view(paragraph).substr(next + 1))) {
            if (first == std::string::npos)
                first = next;
            at = next + 1;
        }
    }
    if (first == std::string::npos)
        return false;
    shown = at;
    return true;
}

} // namespace

void Paragraph_Starts(const std::string& line)
{
    auto& L = Listing();
    L.Paragraph.clear();
    L.Paragraph_Shown = 0;
    L.Paragraph_Records.clear();
    if (Bidi::Has_Right_To_Left(line))
        L.Paragraph = line;
}

size_t Text_Line(const std::string& mark, const std::string& text)
{
    Note_Line();
    auto& L = Listing();
    if (L.Paragraph.empty() || Blank_Text(text))
        return Append_Text(mark, text);
    // A record written again where the line's records were taken back (the line laid out
    // again at a taller word's height) goes on from where they began.
    const size_t at = L.Page_Text.size();
    while (!L.Paragraph_Records.empty() && L.Paragraph_Records.back().Page == L.Layout_Page &&
           L.Paragraph_Records.back().At >= at) {
        L.Paragraph_Shown = L.Paragraph_Records.back().Shown;
        L.Paragraph_Records.pop_back();
    }
    size_t first = 0, shown = L.Paragraph_Shown;
    if (!Show(L.Paragraph, text, first, shown))
        return Append_Text(mark, text);
    L.Paragraph_Records.push_back({L.Layout_Page, at, L.Paragraph_Shown});
    L.Paragraph_Shown = shown;
    const std::string before = L.Paragraph.substr(0, first);
    std::string after = L.Paragraph.substr(shown);
    if (Blank_Text(after))
        after.clear();
    // A source line that one record shows whole is stored as it is.
    if (Blank_Text(before) && after.empty())
        return Append_Text(mark, text);
    return Append_Text(mark, text, &before, &after);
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
