#pragma once
// What the listing engine calls of page composition: the margins in device twips, the
// title page, the page header and footer with the commit of each finished page, the
// function index, and the one writer of the page being laid out. Page composition
// implements them (pages/); the listing engine includes nothing of it.
#include <cstddef>
#include <string>

namespace Printing {
// Converts the margins of Print_Settings to twips on the layout surface for the zoom and
// sets the line start, the half-sheet origin and the wrap limits.
void Margins_To_Twips();
// Draws the title page (layout pass: the listing then starts at page index 2).
void Print_Title_Page();
// Starts a page: records its Page_Info, leaves the pen under the header.
void Print_Header();
// Ends the page: records its Page_Info, commits Page_Text to PageArray and starts the next
// page's text with the open structures. Does nothing in format mode.
void Print_Footer(int unused);
// Ends the page at a break between files or procedures, or at the end of the listing: the
// footer as the last of its section, after which the new page has no footer yet.
void Print_Final_Footer();
// Puts the pen at the line start of the current half sheet.
void Move_LandscapeX();
// Lays out the function index pages.
void Print_FunctionIndex();
}

// The writer of the page being laid out (Page_Text): text lines with their mark, blank
// lines, rules and gaps, each ended by "~~", and what the layout reads back of the page's
// end. Line texts are stored escaped (Page_Store::Escape_Text).
namespace Page_Writer {

// Appends a text line: the mark ("^^", "^#", "%^", "$^", "$~" or "") and the escaped text.
// Returns the position in Page_Text at which the record begins (where its mark stands).
// An output line of a source line that holds right-to-left text and that the layout wrapped
// is stored with the source line's text before and after it (Page_Store::Page_Record).
size_t Text_Line(const std::string& mark, const std::string& text);
// A source line is being laid out: from here on its output lines are the text lines written.
void Paragraph_Starts(const std::string& line);
// A file banner's name line: a text record that no header or footer names (it belongs to no
// section; the file's first line, which follows it, does).
void Banner_Line(const std::string& text);
void Blank();
void Rule();
void Gap();
// Every structure still open ends with the line before: "!~~".
void Structures_End();
// Commits the page being laid out (Page_Store::Commit_Page); true when it was stored.
bool Commit();

// The page's last record is a blank line.
bool Ends_With_Blank();
// The page's last record is a rule.
bool Ends_With_Rule();
// The page ends with a file banner's gap and rule.
bool Ends_With_Banner_Rules();
// Nothing has been written on the page since its open-structure prefix.
bool Holds_Only_Prefix();
// Nothing has been written on the page: no record after its prefix, if it has one.
bool Holds_Nothing();

} // namespace Page_Writer
