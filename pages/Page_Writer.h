#pragma once
// The one writer of the page being laid out (Page_Text): text lines with their mark, blank
// lines, rules and gaps, each ended by "~~", and what the layout reads back of the page's
// end. Line texts are stored escaped (Page_Store::Escape_Text).
#include <string>

namespace Page_Writer {

// Appends a text line: the mark ("^^", "^#", "$~", "$^" or "") and the escaped text.
// Returns the position in Page_Text at which the record begins (where its mark stands).
size_t Text_Line(const std::string& mark, const std::string& text);
void Blank();
void Rule();
void Gap();
// Commits the page being laid out (Page_Store::Commit_Page); true when it was stored.
bool Commit();

// The page's last record is a blank line (blanks after it ignored).
bool Ends_With_Blank();
// The page's last record is a rule.
bool Ends_With_Rule();
// The page ends with a file banner's gap and rule.
bool Ends_With_Banner_Rules();
// Nothing has been written on the page since its open-structure prefix.
bool Holds_Only_Prefix();

} // namespace Page_Writer
