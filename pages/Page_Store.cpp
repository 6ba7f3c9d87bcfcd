// The stored page format: one string per laid-out page, its open-structure prefix, its
// records ended by "~~" and the closing page-number trailer; and the per-page header and
// footer facts.
#include "pages/Page_Services.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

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
    if (L.Placed_Pages.size() < L.PageArray.size())
        L.Placed_Pages.resize(L.PageArray.size());
    L.Placed_Pages[L.Layout_Page] = std::move(L.Page_Placed);
    L.Page_Placed.clear();
}

const std::vector<std::pair<size_t, Placed_Line>>* Placed_Lines_Of(int page, const std::string& text)
{
    const auto& L = Listing();
    if (page < 0 || static_cast<size_t>(page) >= L.Placed_Pages.size() ||
        static_cast<size_t>(page) >= L.PageArray.size() || L.Placed_Pages[static_cast<size_t>(page)].empty())
        return nullptr;
    if (text != L.PageArray[static_cast<size_t>(page)])
        return nullptr;
    return &L.Placed_Pages[static_cast<size_t>(page)];
}

const Placed_Line* Placed_Line_At(const std::vector<std::pair<size_t, Placed_Line>>* lines, size_t at)
{
    if (!lines)
        return nullptr;
    const auto found = std::lower_bound(lines->begin(), lines->end(), at,
                                        [](const auto& line, size_t key) { return line.first < key; });
    return found != lines->end() && found->first == at ? &found->second : nullptr;
}

namespace {

std::string Escape_Name(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '`')
            out += "`b";
        else if (c == '~')
            out += "`t";
        else if (c == ',')
            out += "`c";
        else if (c == '*')
            out += "`s";
        else
            out += c;
    }
    return out;
}

// The mark a text line's record begins with, nullptr when it begins with none.
const char* Mark_Of(std::string_view record)
{
    static const char* const marks[] = {"^^", "^#", "^\"", "%^", "$^", "$~", "$#", "$_", "$\"", "$%"};
    if (record.size() >= 2)
        for (const char* m : marks)
            if (record[0] == m[0] && record[1] == m[1])
                return m;
    return nullptr;
}

// The one character of a blank line's, a rule's, a gap's or a structures' end record ('#',
// '^', '*' or '!'), with or without blanks before it; '\0' for a record of another shape.
char Only_Character(std::string_view record)
{
    const size_t lead = record.find_first_not_of(' ');
    return lead != std::string_view::npos && lead + 1 == record.size() ? record[lead] : '\0';
}

} // namespace

std::string Escape_Text(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '`')
            out += "`b";
        else if (c == '~')
            out += "`t";
        else
            out += c;
    }
    const char only = Only_Character(out);
    const bool recordChar = only == '#' || only == '^' || only == '*' || only == '!';
    if (recordChar || Mark_Of(out) || (!out.empty() && out[0] == '='))
        out.insert(0, "`.");
    return out;
}

namespace {

// Unescape_Text into `out`, which keeps its storage.
void Unescape_Into(std::string_view stored, std::string& out)
{
    if (stored.find('`') == std::string_view::npos) {
        out.assign(stored);
        return;
    }
    out.clear();
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '`' && i + 1 < stored.size()) {
            const char e = stored[++i];
            if (e == 'b')
                out += '`';
            else if (e == 't')
                out += '~';
            else if (e == 'c')
                out += ',';
            else if (e == 's')
                out += '*';
            else if (e != '.')
                out += stored.substr(i - 1, 2);
            continue;
        }
        out += c;
    }
}

} // namespace

std::string Unescape_Text(std::string_view stored)
{
    std::string out;
    Unescape_Into(stored, out);
    return out;
}

std::string Paragraph_Context(const std::string& before, const std::string& after)
{
    return "`<" + Escape_Text(before) + "`>" + Escape_Text(after);
}

std::string Page_Info_Record(const std::string& procedure, const std::string& file, int number, int index)
{
    return Escape_Name(procedure) + "," + Escape_Name(file) + "," + std::to_string(number) + "*" +
           std::to_string(index);
}

namespace {

// Whether a record's page index (after its last "*": names store theirs escaped) is the
// text `wanted`.
bool Of_Page(const std::string& r, const std::string& wanted)
{
    const size_t star = r.rfind('*');
    return star != std::string::npos && r.compare(star + 1, std::string::npos, wanted) == 0;
}

Page_Facts Facts_Of(const std::string& r)
{
    std::string facts = r.substr(0, r.rfind('*'));
    Page_Facts f;
    size_t c1 = facts.find(',');
    if (c1 == std::string::npos) {
        f.Procedure = Unescape_Text(facts);
        return f;
    }
    f.Procedure = Unescape_Text(facts.substr(0, c1));
    size_t c2 = facts.find(',', c1 + 1);
    if (c2 == std::string::npos) {
        f.File = Unescape_Text(facts.substr(c1 + 1));
        return f;
    }
    f.File = Unescape_Text(facts.substr(c1 + 1, c2 - c1 - 1));
    f.Page_Number = facts.substr(c2 + 1);
    return f;
}

// A list of this many records or fewer is searched from its start at every lookup.
constexpr size_t Scanned_Lists = 256;

// The first record of each page of a long list, built at the first lookup and built again
// when the list is another one or has changed: a print job looks up a header and a footer
// for every page, and a scan of every record for each would grow with the square of the
// pages. A change is seen by the list's place, size and a sample of its records.
struct Page_Index {
    const std::vector<std::string>* List = nullptr;
    const std::string* Data = nullptr;
    size_t Size = 0;
    size_t Sample = 0;
    // The first record of each page index written as a number (one more than the record,
    // 0 for none), and of every other page index text.
    std::vector<size_t> By_Number;
    std::unordered_map<std::string, size_t> Others;
};

// A page index text as std::to_string writes a number below `bound`; -1 for another text.
long Index_Number(std::string_view text, size_t bound)
{
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0'))
        return -1;
    size_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + size_t(c - '0');
    }
    return n < bound ? long(n) : -1;
}

size_t Sample_Of(const std::vector<std::string>& records)
{
    std::hash<std::string> hash;
    size_t h = records.size();
    const size_t step = std::max<size_t>(1, records.size() / 16);
    for (size_t i = 0; i < records.size(); i += step)
        h = h * 31 + hash(records[i]);
    return h * 31 + hash(records.back());
}

Page_Index& Index_Of(const std::vector<std::string>& records, bool rebuild)
{
    // Two lists are looked up in turn (headers and footers): one index for each.
    static Page_Index indexes[2];
    static size_t last = 0;
    const size_t sample = Sample_Of(records);
    for (size_t i = 0; i < 2; ++i) {
        Page_Index& x = indexes[i];
        if (!rebuild && x.List == &records && x.Data == records.data() && x.Size == records.size() &&
            x.Sample == sample) {
            last = i;
            return x;
        }
    }
    last = indexes[0].List == &records ? 0 : indexes[1].List == &records ? 1 : 1 - last;
    Page_Index& x = indexes[last];
    x.List = &records;
    x.Data = records.data();
    x.Size = records.size();
    x.Sample = sample;
    x.By_Number.clear();
    x.Others.clear();
    const size_t bound = 4 * records.size() + 1024;
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t star = records[i].rfind('*');
        if (star == std::string::npos)
            continue;
        const std::string_view key = std::string_view(records[i]).substr(star + 1);
        const long n = Index_Number(key, bound);
        if (n < 0) {
            x.Others.emplace(key, i);
            continue;
        }
        if (size_t(n) >= x.By_Number.size())
            x.By_Number.resize(size_t(n) + 1, 0);
        if (x.By_Number[size_t(n)] == 0)
            x.By_Number[size_t(n)] = i + 1;
    }
    return x;
}

} // namespace

Page_Facts Lookup_Page_Info(const std::vector<std::string>& records, int page)
{
    const std::string wanted = std::to_string(page);
    if (records.size() > Scanned_Lists) {
        for (bool rebuild : {false, true}) {
            const Page_Index& x = Index_Of(records, rebuild);
            size_t first = 0;
            if (page >= 0 && size_t(page) < x.By_Number.size()) {
                first = x.By_Number[size_t(page)];
            } else {
                const auto found = x.Others.find(wanted);
                if (found != x.Others.end())
                    first = found->second + 1;
            }
            if (first == 0)
                return Page_Facts();
            if (Of_Page(records[first - 1], wanted))
                return Facts_Of(records[first - 1]);
        }
        return Page_Facts();
    }
    for (const std::string& r : records)
        if (Of_Page(r, wanted))
            return Facts_Of(r);
    return Page_Facts();
}

std::vector<std::string> Read_Prefix(const std::string& page)
{
    std::vector<std::string> items;
    const std::string_view all(page);
    const size_t end = all.find(",~|");
    if (end != std::string_view::npos) {
        const std::string_view prefix = all.substr(0, end + 1);
        size_t start = 0;
        while (start < prefix.size()) {
            const size_t comma = prefix.find(',', start);
            std::string item(prefix.substr(start, comma - start));
            if (!item.empty())
                item.back() = '5';
            items.push_back(std::move(item));
            start = comma + 1;
        }
    }
    return items;
}

Record_Reader::Record_Reader(const std::string& page) : page_(page)
{
    const size_t bar = page_.find("~|");
    pos_ = bar == std::string::npos ? 0 : bar + 2;
    base_ = pos_;
}

bool Record_Reader::Next(Page_Record& rec)
{
    const std::string_view all(page_);
    const size_t stop = all.find("~~", pos_);
    if (stop == std::string_view::npos)
        return false;
    const size_t start = pos_;
    pos_ = stop + 2;
    rec.At = start - base_;
    rec.Kind_Of = Page_Record::Text_Line;
    rec.Mark.clear();
    rec.Text.clear();
    rec.Before.clear();
    rec.After.clear();
    std::string_view body = all.substr(start, stop - start);
    // (no escaped text holds "`<" or "`>")
    if (const size_t context = body.find("`<"); context != std::string_view::npos) {
        const std::string_view around = body.substr(context + 2);
        const size_t split = around.find("`>");
        Unescape_Into(around.substr(0, split), rec.Before);
        if (split != std::string_view::npos)
            Unescape_Into(around.substr(split + 2), rec.After);
        body = body.substr(0, context);
    }
    const char only = Only_Character(body);
    if (only == '#')
        rec.Kind_Of = Page_Record::Blank;
    else if (only == '^')
        rec.Kind_Of = Page_Record::Rule;
    else if (only == '*')
        rec.Kind_Of = Page_Record::Gap;
    else if (only == '!')
        rec.Kind_Of = Page_Record::Structures_End;
    else if (const char* mark = Mark_Of(body)) {
        rec.Mark.assign(mark, 2); // every mark is two characters
        Unescape_Into(body.substr(2), rec.Text);
    } else {
        Unescape_Into(body, rec.Text);
    }
    rec.Before_Trailer = pos_ < all.size() && all[pos_] == '=';
    return true;
}

Read_Page Read_Stored_Page(const std::string& page)
{
    Read_Page result;
    result.Prefix = Read_Prefix(page);
    Record_Reader reader(page);
    Page_Record rec;
    while (reader.Next(rec))
        result.Records.push_back(rec);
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
