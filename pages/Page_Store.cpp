// The stored page format: one string per laid-out page, its open-structure prefix, its
// records ended by "~~" and the closing page-number trailer; and the per-page header and
// footer facts.
#include "pages/Page_Services.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"

namespace Page_Store {

std::string Page_Prefix(int level)
{
    return Printing::Open_Structures(level) + "~|";
}

void Commit_Page()
{
    auto& L = Listing();
    if (L.Page_Text.size() <= 2)
        return;
    if (L.Layout_Page < 0)
        return;
    if (L.PageArray.size() < static_cast<size_t>(L.Layout_Page) + 1)
        L.PageArray.resize(static_cast<size_t>(L.Layout_Page) + 1);
    L.PageArray[L.Layout_Page] = L.Page_Text + "=" + std::to_string(L.Page_Number);
}

std::string Page_Info_Record(const std::string& procedure, const std::string& file, int number, int index)
{
    return procedure + "," + file + "," + std::to_string(number) + "*" + std::to_string(index);
}

Page_Facts Lookup_Page_Info(const std::vector<std::string>& records, int page)
{
    const std::string wanted = std::to_string(page);
    for (const std::string& r : records) {
        // The index follows the "*" found from the sixth character before the end on; a
        // record shorter than that is searched from its start.
        size_t from = r.size() >= 6 ? r.size() - 6 : 0;
        size_t star = r.find('*', from);
        if (star == std::string::npos)
            continue;
        if (r.compare(star + 1, std::string::npos, wanted) != 0)
            continue;
        std::string facts = r.substr(0, star);
        Page_Facts f;
        size_t c1 = facts.find(',');
        if (c1 == std::string::npos) {
            f.Procedure = facts;
            return f;
        }
        f.Procedure = facts.substr(0, c1);
        size_t c2 = facts.find(',', c1 + 1);
        if (c2 == std::string::npos) {
            f.File = facts.substr(c1 + 1);
            return f;
        }
        f.File = facts.substr(c1 + 1, c2 - c1 - 1);
        f.Page_Number = facts.substr(c2 + 1);
        return f;
    }
    return Page_Facts();
}

Read_Page Read_Stored_Page(const std::string& page)
{
    Read_Page result;
    std::string rest = page;
    size_t end = rest.find(",~|");
    if (end != std::string::npos) {
        std::string prefix = rest.substr(0, end + 1);
        size_t start = 0;
        while (start < prefix.size()) {
            size_t comma = prefix.find(',', start);
            std::string item = prefix.substr(start, comma - start);
            if (!item.empty())
                item.back() = '5';
            result.Prefix.push_back(item);
            start = comma + 1;
        }
    }
    size_t bar = rest.find("~|");
    if (bar != std::string::npos)
        rest.erase(0, bar + 2);

    size_t pos = 0;
    for (;;) {
        size_t stop = rest.find("~~", pos);
        if (stop == std::string::npos)
            break;
        std::string body = rest.substr(pos, stop - pos);
        pos = stop + 2;
        Page_Record rec;
        size_t lead = body.find_first_not_of(' ');
        std::string bare = lead == std::string::npos ? std::string() : body.substr(lead);
        if (bare == "#")
            rec.Kind_Of = Page_Record::Blank;
        else if (bare == "^")
            rec.Kind_Of = Page_Record::Rule;
        else if (bare == "*")
            rec.Kind_Of = Page_Record::Gap;
        else {
            static const char* const marks[] = {"^^", "^#", "%^", "$^", "$~"};
            rec.Text = body;
            for (const char* m : marks) {
                if (body.compare(0, 2, m) == 0) {
                    rec.Mark = m;
                    rec.Text = body.substr(2);
                    break;
                }
            }
        }
        rec.Before_Trailer = rest.compare(pos, 1, "=") == 0;
        result.Records.push_back(std::move(rec));
    }
    return result;
}

void Restore_Brackets(const std::vector<std::string>& prefix)
{
    auto& L = Listing();
    Printing::Clear_Brackets();
    if (prefix.size() + 1 > L.Bracket_Stack.size())
        L.Bracket_Stack.resize(prefix.size() + 1);
    for (size_t i = 0; i < prefix.size(); ++i)
        L.Bracket_Stack[i] = prefix[i];
    L.Bracket_Level = static_cast<int>(prefix.size()) - 1;
}

} // namespace Page_Store
