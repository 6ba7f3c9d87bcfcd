#pragma once
// Page composition: the services the listing engine calls (listing/Page_Composition.h),
// the replay of a stored page, and the stored page format that the layout pass writes and
// the replay reads.
#include "listing/Page_Composition.h"
#include "listing/Listing_State.h"
#include <string>
#include <string_view>
#include <vector>

namespace Printing {
// Replays one stored page (an element of PageArray) onto the preview picture or, with
// To_Printer set, onto the printer.
void Feed_PageArray(std::string& page);
// Lets the print job's pending events run (the progress window's button and keys). A page
// replayed on the printer runs them again when they last ran a few hundredths of a second
// ago.
void Run_Print_Events();
}

namespace Page_Store {

// The open-structure prefix for the items of slots 0 to level: each item followed by ","
// and then "~|" (a bare "~|" when nothing is open).
std::string Page_Prefix(int level);
// Commits Page_Text as the element Layout_Page of PageArray, closed by "=" and the page
// number. A page text of two characters or less is not committed.
void Commit_Page();

// "procedure,file,number*index"; a "`", "~", "," or "*" in the procedure or file name is
// stored as "`b", "`t", "`c" or "`s", so that names holding them keep the fields apart.
std::string Page_Info_Record(const std::string& procedure, const std::string& file, int number, int index);
struct Page_Facts {
    std::string Procedure;
    std::string File;
    std::string Page_Number;
};
// The facts of the first record whose page index is `page`; all empty when none matches.
Page_Facts Lookup_Page_Info(const std::vector<std::string>& records, int page);

// One record of a stored page.
struct Page_Record {
    // Structures_End ("!~~"): every structure still open ends at the line before it (the
    // end of a listed file).
    enum Kind { Text_Line, Blank, Rule, Gap, Structures_End } Kind_Of = Text_Line;
    // "^^", "^#", "%^", "$^", "$~" or "" (text lines only); on a page's first line, which
    // goes on with a statement of the page before, "$#" (a Declare statement) or "$_" (the
    // statements after a Then); '^"', a declaration's later line that opens the page inside
    // a string literal
    std::string Mark;
    std::string Text;   // the line text without its mark (text lines only)
    // A line of a source line that holds right-to-left text and that the layout wrapped:
    // the source line's text before the line's and after it (stored after the text as "`<",
    // the text before, "`>" and the text after, each escaped); both empty for any other.
    std::string Before, After;
    bool Before_Trailer = false; // directly followed by the page-number trailer
    // Where the record begins, counted from the end of the page's open-structure prefix.
    size_t At = 0;
};
struct Read_Page {
    std::vector<std::string> Prefix; // the open structures, each with its digit set to 5
    std::vector<Page_Record> Records;
};
// Splits a stored page into its prefix items and records, as a replay reads it. Record
// texts come back as the source had them (Unescape_Text).
Read_Page Read_Stored_Page(const std::string& page);
// The prefix items of a stored page, as Read_Stored_Page gives them.
std::vector<std::string> Read_Prefix(const std::string& page);
// The records of a stored page one at a time, as Read_Stored_Page gives them; the reader
// keeps its own copy of the page. A replay reads every record into one record of its own.
class Record_Reader {
public:
    explicit Record_Reader(const std::string& page);
    // The next record into `rec`; false after the last.
    bool Next(Page_Record& rec);

private:
    std::string page_;
    size_t pos_ = 0;
    size_t base_ = 0; // where the records begin, after the prefix
};

// Source text as it is stored in a record: "~" becomes "`t" and "`" becomes "`b", so that
// no stored text holds a tilde (no record end "~~", no prefix end "~|", and nothing that
// runs on from a mark ending in "~"); a text that would be read as a mark, a blank line,
// a rule, a gap or the page trailer is led by "`.", which stands for nothing.
std::string Escape_Text(const std::string& text);
// The text a record stored: the inverse of Escape_Text.
std::string Unescape_Text(std::string_view stored);
// What a text record stores after its text of the source line around it (Page_Record).
std::string Paragraph_Context(const std::string& before, const std::string& after);
// The placed lines of stored page `page`, each with where its record begins (Page_Record::At),
// when `text` is that page as stored; nullptr when the text is another page's.
const std::vector<std::pair<size_t, Placed_Line>>* Placed_Lines_Of(int page, const std::string& text);
// Of those, the line of the record that begins at `at`: nullptr when the layout placed none
// there (an index row).
const Placed_Line* Placed_Line_At(const std::vector<std::pair<size_t, Placed_Line>>* lines, size_t at);
// Rebuilds the bracket stack from a page's prefix (every digit 5).
void Restore_Brackets(const std::vector<std::string>& prefix);

} // namespace Page_Store
