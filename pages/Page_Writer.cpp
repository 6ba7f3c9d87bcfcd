// The writer of the page being laid out: every record of Page_Text is appended here.
#include "listing/Page_Composition.h"
#include "pages/Page_Services.h"
#include "listing/Listing_State.h"

namespace Page_Writer {

namespace {

bool Ends_With(const std::string& s, const char* tail)
{
    const size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

} // namespace

size_t Text_Line(const std::string& mark, const std::string& text)
{
    std::string& page = Listing().Page_Text;
    const size_t at = page.size();
    page += mark;
    page += Page_Store::Escape_Text(text);
    page += "~~";
    return at;
}

void Blank() { Listing().Page_Text += "#~~"; }
void Rule() { Listing().Page_Text += "^~~"; }
void Gap() { Listing().Page_Text += "*~~"; }

bool Commit()
{
    auto& L = Listing();
    if (L.Page_Text.size() <= 2)
        return false;
    Page_Store::Commit_Page();
    return true;
}

// The page ends with the record `body` followed by "~~": a whole record, not the end of a
// text line that happens to end in the same character.
bool Ends_With_Record(const char* record)
{
    const std::string& t = Listing().Page_Text;
    if (!Ends_With(t, record))
        return false;
    const size_t start = t.size() - std::char_traits<char>::length(record);
    return start == 0 || (start >= 2 && (t.compare(start - 2, 2, "~~") == 0 || t.compare(start - 2, 2, "~|") == 0));
}

bool Ends_With_Blank() { return Ends_With_Record("#~~"); }
bool Ends_With_Rule() { return Ends_With_Record("^~~"); }
bool Ends_With_Banner_Rules() { return Ends_With_Record("*~~^~~"); }
bool Holds_Only_Prefix() { return Ends_With(Listing().Page_Text, "~|"); }

} // namespace Page_Writer
